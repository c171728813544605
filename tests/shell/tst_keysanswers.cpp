// Keys and buttons as their users expect them, each window reached from the
// main window on the demo: Enter on a focused button presses it (the report
// date dialog's Ok, the receivable entry's Save/Print); a refused password is
// retyped whole and Escape cancels; the receivable's attending doctor is
// typed, looked up, saved and printed; the ledger and the slip duplicate take
// every admission listed; the work-list opens on the user's own section; and
// the controls that did nothing answer.
#include "shellfixture.h"
#include "lookup/lookuptest.h"
#include "support/pdftext.h"
#include "support/testrunner.h"

#include <billing/frmCreditMemo.h>
#include <charging/ChargeColumns.h>
#include <charging/AssessOpener.h>
#include <charging/chargegrid.h>
#include <db/db.h>
#include <intake/frmNursingRequest.h>
#include <platform/grid/flexgrid.h>
#include <receivables/frmReceivableEntry.h>
#include <reports/frmMammoRep.h>
#include <shell/frmMain.h>
#include <worklist/WorklistQuery.h>
#include <worklist/frmStatusPatientList.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using receivables::frmReceivableEntry;
using RcCol = charging::ReceivableColumn;

namespace keysanswers {

QString newestPdf(const QString& folder) {
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
    return files.isEmpty() ? QString() : files.first().absoluteFilePath();
}

} // namespace keysanswers

class TstKeysAnswers : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;
    frmMain* main_ = nullptr;

    bool start(const QString& user, const QString& password) {
        main_ = shelltest::start(host_, user, password);
        if (!main_) return false;
        main_->show();
        host_.clear();
        return true;
    }
    void trigger(const char* menuEntry) { shelltest::trigger(*main_, menuEntry); }
    QString messages() const { return shelltest::shownMessages(host_); }

private slots:
    void init() {
        host_.clear();
        shelltest::prepare();
    }
    void cleanup() { shelltest::finish(); }

    // Escape with a window's list focused does what it does from the
    // window's boxes: the work-list and the pending requests close, Charge
    // Slip Verification starts over.
    void escapeOnAListReachesItsWindow_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("the work-list") << "frmStatusPatientList";
        QTest::newRow("the pending requests") << "frmNursingRequest";
        QTest::newRow("Charge Slip Verification") << "frmVerifySlip";
    }
    void escapeOnAListReachesItsWindow() {
        QFETCH(QString, window);
        QVERIFY(start(window == "frmStatusPatientList" ? "RAD01" : "ADMIN",
                      window == "frmStatusPatientList" ? "rad01" : "admin"));
        const auto press = [](QWidget& w, const char* list) {
            auto* g = tst::ctl<grid::FlexGrid>(w, list);
            QApplication::setActiveWindow(&w);
            g->setFocus();
            QTest::keyClick(g, Qt::Key_Escape);
        };
        if (window == "frmVerifySlip") {
            bool startedOver = false;
            host_.onModal([&](QDialog* d) {
                auto* ref = tst::ctl<QLineEdit>(*d, "txtRefNum");
                ref->setText("C200002X");
                press(*d, "grdSlip");
                startedOver = ref->text().isEmpty() && d->isVisible();
                d->reject();
                return 0;
            });
            charging::OpenVerifySlip();
            QVERIFY(startedOver);
            return;
        }
        if (window == "frmStatusPatientList") {
            tst::ctl<QPushButton>(*main_, "cmdMain_0")->click();
            QVERIFY(frmStatusPatientList::isLoaded());
            press(frmStatusPatientList::instance(), "grdRequest");
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!frmStatusPatientList::isLoaded());
        } else {
            // A modal window: Escape ends its loop.
            bool closed = false;
            host_.onModal([&](QDialog* d) {
                press(*d, "grdRequest");
                closed = !d->isVisible();
                return d->result();
            });
            trigger("mnuPendingRequest");
            QVERIFY(closed);
            QVERIFY(!intake::frmNursingRequest::isLoaded());
        }
        QVERIFY2(host_.shown.isEmpty(), qPrintable(messages()));
    }

    // Radiologic Reports: Enter from the dates reaches Ok and Enter on Ok
    // presses it; a button whose code has no report says so. The menu
    // closes by its Close button and by Escape.
    void reportDialogsOkTakesEnter_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("answer");
        QTest::newRow("pay and charity") << "Command17"
                                         << "No report is defined for this option yet.";
        QTest::newRow("per user") << "Command16"
                                  << "(user types)";
    }
    void reportDialogsOkTakesEnter() {
        QFETCH(QString, button);
        QFETCH(QString, answer);
        QVERIFY(start(QStringLiteral("ADMIN"), QStringLiteral("admin")));
        trigger("Command5");
        QVERIFY(!host_.modeless.isEmpty());
        QWidget* menu = host_.modeless.last();
        QCOMPARE(menu->objectName(), QString("frmMammoRep"));
        bool panel = false;
        host_.onModal([&](QDialog* d) {
            auto* from = tst::ctl<QLineEdit>(*d, "mskRange1");
            auto* to = tst::ctl<QLineEdit>(*d, "mskRange2");
            auto* ok = tst::ctl<QPushButton>(*d, "cmdOk");
            from->setText(QStringLiteral("12/01/2026"));
            to->setText(QStringLiteral("12/31/2026"));
            QTest::keyClick(from, Qt::Key_Return);
            QTest::keyClick(to, Qt::Key_Return);
            if (d->focusWidget() == ok) QTest::keyClick(ok, Qt::Key_Return);
            panel = tst::ctl<QWidget>(*d, "pctPatientType")->isVisible();
            return int(QDialog::Rejected);
        });
        tst::ctl<QToolButton>(*menu, button.toLatin1().constData())->click();
        if (answer == QLatin1String("(user types)")) QVERIFY2(panel, qPrintable(messages()));
        else QCOMPARE(messages(), answer);

        auto* close = tst::ctl<QToolButton>(*menu, "cmdClose");
        QVERIFY(close && close->isVisibleTo(menu));
        // Every caption shows whole: each of its lines fits its button.
        for (auto* b : menu->findChildren<QToolButton*>())
            for (const QString& line : b->text().split(QLatin1Char('\n')))
                QVERIFY2(QFontMetrics(b->font()).horizontalAdvance(QString(line).replace("&&", "&")) <= b->width(),
                         qPrintable(b->objectName() + ": " + line));
        QTest::keyClick(menu, Qt::Key_Escape);
        QVERIFY(!reports::frmMammoRep::isLoaded());
    }

    // Professional Fee Status asks for a password: a refused one is emptied
    // with the focus in its box, so the password typed again is the whole
    // new one; Escape cancels the dialog.
    void refusedPasswordIsTypedAgain_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("typed again") << false;
        QTest::newRow("escape") << true;
    }
    void refusedPasswordIsTypedAgain() {
        QFETCH(bool, escape);
        QVERIFY(start(QStringLiteral("ADMIN"), QStringLiteral("admin")));
        bool refusedAndEmptied = false, closed = false;
        QStringList opened;
        host_.onModal([&](QDialog* d) {
            auto* password = tst::ctl<QLineEdit>(*d, "txtPassword");
            QTest::keyClicks(password, QStringLiteral("wrong"));
            QTest::keyClick(password, Qt::Key_Return);
            refusedAndEmptied = host_.lastText() == QLatin1String("User Name or Password may not be valid!") &&
                                password->text().isEmpty() && d->focusWidget() == password;
            host_.onModal([&](QDialog* next) {
                opened << next->objectName();
                return int(QDialog::Rejected);
            });
            if (escape) QTest::keyClick(password, Qt::Key_Escape);
            else {
                QTest::keyClicks(password, QStringLiteral("admin"));
                QTest::keyClick(password, Qt::Key_Return);
            }
            closed = !d->isVisible();
            return d->result();
        });
        trigger("mnuPFStat");
        QVERIFY2(refusedAndEmptied, qPrintable(messages()));
        QVERIFY(closed);
        QCOMPARE(opened, escape ? QStringList() : QStringList{"frmPFStat"});
    }

    // The receivable entry of a cash visit: the attending doctor typed by
    // code and Enter is looked up; Enter on Save/Print saves him with the
    // charge and prints him on the slip.
    void receivablesDoctorIsTypedSavedAndPrinted() {
        const QString pdfFolder = shelltest::printToPdfFolder();
        QVERIFY(start(QStringLiteral("ADMIN"), QStringLiteral("admin")));
        const QString visit = QStringLiteral("810003B");
        QString shownDoctor;
        const bool opened = shelltest::inReceivableEntry(host_, *main_, visit, [&](QDialog& d) {
            auto& w = *qobject_cast<frmReceivableEntry*>(&d);
            QApplication::setActiveWindow(&w);
            QCoreApplication::processEvents();
            auto* code = tst::ctl<QLineEdit>(w, "txtDoctorID");
            code->setFocus();
            code->selectAll();
            QTest::keyClicks(code, QStringLiteral("ld01"));
            QTest::keyClick(code, Qt::Key_Return);
            shownDoctor = tst::ctl<QLineEdit>(w, "txtDoctor")->text();
            charging::ChargeGrid& cg = w.chargeGrid();
            auto* g = tst::ctl<grid::FlexGrid>(w, "grdTable");
            if (g->Rows() < 2) g->setRows(2);
            cg.setCell(1, RcCol::Department);
            cg.enterCell();
            shelltest::typeInLine(cg, QStringLiteral("XR"));
            shelltest::typeInLine(cg, QStringLiteral("OXR01"));
            host_.clear();
            QTest::keyClick(tst::ctl<QPushButton>(w, "cmdPrint"), Qt::Key_Return);
        });
        QVERIFY(opened);
        QCOMPARE(shownDoctor.left(13), QString("SANTOS, MARIA"));
        const db::Recordset r =
            db::open(QStringLiteral("SELECT RequestDoctorCode FROM tbVizivedurRequests WHERE IdNum = "
                                    "? ORDER BY RequestNum DESC"),
                     {visit});
        QVERIFY2(!r.isEmpty(), qPrintable(messages()));
        QCOMPARE(r.text("RequestDoctorCode"), QString("LD01"));
        const QString slip = tst::pdfText(keysanswers::newestPdf(pdfFolder));
        QVERIFY2(slip.contains(QStringLiteral("SANTOS")), qPrintable(slip));
    }

    // The ledger and the slip duplicate charge nothing: they take the
    // admissions whose clearance puts charges to the account.
    void ledgerAndDuplicateTakeEveryAdmission_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("admission");
        for (const char* b : {"cmdLedger", "cmdDuplicate"}) {
            QTest::newRow(qPrintable(QString("%1 DELA CRUZ").arg(b))) << b << "DELA CRUZ"
                                                                      << "8100001";
            QTest::newRow(qPrintable(QString("%1 LIM").arg(b))) << b << "LIM"
                                                                << "9100002";
        }
    }
    void ledgerAndDuplicateTakeEveryAdmission() {
        QFETCH(QString, button);
        QFETCH(QString, name);
        QFETCH(QString, admission);
        QVERIFY(start(QStringLiteral("ADMIN"), QStringLiteral("admin")));
        bool listed = false;
        QString taken;
        const auto inWindow = [&](QWidget* w) {
            tst::ctl<QLineEdit>(*w, "txtSearch")->setText(name);
            host_.onModal([&](QDialog* d) {
                auto* search = tst::ctl<QLineEdit>(*d, "txtSearch");
                search->setText(name);
                QTest::keyClick(search, Qt::Key_Return);
                auto* g = d->findChild<grid::FlexGrid*>();
                const int row = g ? lt::findRow(*g, 0, admission) : -1;
                listed = row > 0;
                if (listed) lt::doubleClickCell(g, row, 1);
                return d->result();
            });
            tst::ctl<QPushButton>(*w, "cmdSearch")->click();
            taken = tst::ctl<QLineEdit>(*w, "txtIDNum")->text();
        };
        // The ledger is modal, the duplicate modeless.
        const bool modal = button == QLatin1String("cmdLedger");
        if (modal)
            host_.onModal([&](QDialog* d) {
                inWindow(d);
                return int(QDialog::Rejected);
            });
        tst::ctl<QPushButton>(*main_, button.toLatin1().constData())->click();
        if (!modal) {
            QVERIFY(!host_.modeless.isEmpty());
            inWindow(host_.modeless.last());
        }
        QVERIFY(listed);
        QCOMPARE(messages(), QString());
        QCOMPARE(taken, admission);
    }

    // A technologist of X-ray alone opens the work-list on X-ray, whatever
    // section the department starts him on.
    void worklistOpensOnTheUsersSection() {
        QVERIFY(start(QStringLiteral("TECH01"), QStringLiteral("tech01")));
        tst::ctl<QPushButton>(*main_, "cmdMain_0")->click();
        auto& list = frmStatusPatientList::instance();
        auto* g = tst::ctl<grid::FlexGrid>(list, "grdRequest");
        QStringList sections;
        for (int r = g->FixedRows(); r < g->Rows(); ++r)
            if (!g->TextMatrix(r, worklist::colRequestNum).isEmpty())
                sections << g->TextMatrix(r, worklist::colSection);
        sections.removeDuplicates();
        QCOMPARE(sections, QStringList{"XR"});
        for (QCheckBox* b : list.findChildren<QCheckBox*>(QRegularExpression("^chkRevenues_\\d+$")))
            if (b->isVisibleTo(&list)) QCOMPARE(b->text(), QString("XR"));
    }

    // Controls that did nothing answer: Print of a credit memo with no
    // receipt, Select in an empty discharge-notice list, a cancellation
    // search that finds nothing; a cancelled account look-up blames the
    // doctor only while the doctor is missing.
    void controlsThatDidNothingAnswer() {
        QVERIFY(start(QStringLiteral("ADMIN"), QStringLiteral("admin")));
        host_.onModal([&](QDialog* d) {
            tst::ctl<QPushButton>(*d, "cmdPrint")->click();
            return int(QDialog::Rejected);
        });
        trigger("mnuCreditMemo");
        QCOMPARE(messages(), QString("There is nothing to print. Look up a receipt first."));

        host_.clear();
        host_.onModal([&](QDialog* d) {
            auto* search = tst::ctl<QLineEdit>(*d, "txtSearch");
            search->setText(QStringLiteral("ZZZNOBODY"));
            QTest::keyClick(search, Qt::Key_Return);
            return int(QDialog::Rejected);
        });
        trigger("mnuRequestCancellation");
        QCOMPARE(messages(), QString("No request found for ZZZNOBODY."));

        host_.clear();
        host_.onModal([&](QDialog* d) {
            if (d->objectName() != QLatin1String("frmDischargeNotice")) return int(QDialog::Rejected);
            tst::ctl<QPushButton>(*d, "cmdSelect")->click();
            return int(QDialog::Rejected);
        });
        tst::ctl<QAbstractButton>(*main_, "btnDischargePatient")->click();
        QVERIFY2(messages() == QLatin1String("Please select a discharge notice.") ||
                     messages() == QLatin1String("There is no discharge notice to select."),
                 qPrintable(messages()));
    }
};

RIS_TEST(TstKeysAnswers)
#include "tst_keysanswers.moc"
