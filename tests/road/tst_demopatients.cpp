// The demo patients README names for the windows no other demo patient
// reaches, walked from the main window on the demo database as the program
// makes it: the out-patient window shows the HMO visit's plan (DELA CRUZ,
// 810001B) and names a line's reader and professional fee (REYES,
// 910010B); the receivable entry takes late charges for the billed HMO
// admission (GALVEZ, 9200007) and the billed ER visit charged to a company
// (HERNANDEZ, 910013E); the cash patient list hands the walk-in's open
// receipt (PASCUAL, OR300002) to the cash patient window, whose walk-in search
// finds her and fills the out-patient window with the paid exam; and the
// spell-check options re-create the dictionary from the program folder's
// word list.
#include "shell/shellfixture.h"
#include "support/testrunner.h"

#include <charging/ChargeColumns.h>
#include <charging/chargegrid.h>
#include <charging/frmOutPatient.h>
#include <db/db.h>
#include <editor/frmSpellCheckOptions.h>
#include <platform/grid/flexgrid.h>
#include <platform/os.h>
#include <platform/uihost.h>
#include <receivables/frmReceivableEntry.h>
#include <shell/frmMain.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using receivables::frmReceivableEntry;
using RcCol = charging::ReceivableColumn;

namespace {

// A weekday morning within the department's regular hours.
const QDateTime kMorning(QDate(2026, 12, 14), QTime(10, 0));

QString cents(const QVariant& v) { return QString::number(v.toDouble(), 'f', 2); }

} // namespace

class TstDemoPatients : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;

    QString messages() const { return shelltest::shownMessages(host_); }

private slots:
    void init() {
        shelltest::prepare();
        db::Connection::setServerNowForTests(kMorning);
        host_.clear();
    }
    void cleanup() { shelltest::finish(); }

    // The billed-patient search lists each account; the window shows the
    // patient at the account's rate (the cash visit at the cash rate), prices
    // a chest X-ray for the account and saves it as a late charge of that
    // admission or visit.
    void receivableEntryTakesTheBilledAccounts_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("patient");
        QTest::addColumn<QString>("patientType");
        QTest::addColumn<QString>("rateShown");
        QTest::newRow("HMO admission") << "9200007"
                                       << "GALVEZ"
                                       << "I"
                                       << "CHARGE RATE";
        QTest::newRow("ER visit of a company") << "910013E"
                                               << "HERNANDEZ"
                                               << "O"
                                               << "CHARGE RATE";
        QTest::newRow("admission without an account") << "9200006"
                                                      << "FLORES"
                                                      << "I"
                                                      << "CHARGE RATE";
        QTest::newRow("cash visit") << "810003B"
                                    << "GARCIA"
                                    << "O"
                                    << "CASH RATE";
    }
    void receivableEntryTakesTheBilledAccounts() {
        QFETCH(QString, account);
        QFETCH(QString, patient);
        QFETCH(QString, patientType);
        QFETCH(QString, rateShown);
        frmMain* main = shelltest::start(host_, QStringLiteral("ADMIN"), QStringLiteral("admin"));
        QVERIFY(main);
        main->show();
        host_.clear();
        QString shownName, rate, amount;
        const bool opened = shelltest::inReceivableEntry(host_, *main, account, [&](QDialog& d) {
            auto& w = *qobject_cast<frmReceivableEntry*>(&d);
            QApplication::setActiveWindow(&w);
            QCoreApplication::processEvents(); // the window's activation
            shownName = tst::ctl<QLineEdit>(w, "txtSname")->text();
            rate = tst::ctl<QLabel>(w, "lblChargeType")->text().trimmed();
            auto* doctor = tst::ctl<QLineEdit>(w, "txtDoctorID");
            if (doctor->text().trimmed().isEmpty()) {
                shelltest::pickDoctor(host_, QStringLiteral("LD03"));
                tst::ctl<QPushButton>(w, "cmdDoctor")->click();
            }
            charging::ChargeGrid& cg = w.chargeGrid();
            auto* g = tst::ctl<grid::FlexGrid>(w, "grdTable");
            cg.setCell(1, RcCol::Department);
            cg.enterCell();
            shelltest::typeInLine(cg, QStringLiteral("XR"));
            shelltest::typeInLine(cg, QStringLiteral("OXR01"));
            amount = g->TextMatrix(1, RcCol::Amount);
            tst::ctl<QPushButton>(w, "cmdSave")->click();
        });
        QVERIFY2(opened, qPrintable(messages()));
        QCOMPARE(shownName, patient);
        QCOMPARE(rate, rateShown);
        QCOMPARE(messages(), QString("Requests have been saved."));
        QVERIFY2(amount.toDouble() > 0, qPrintable(amount));
        const db::Recordset r = db::open(
            QStringLiteral(
                "SELECT ItemID, Amount, PatientType FROM tbRadioCharges WHERE IdNum = ? AND ReversalOf IS NULL"),
            {account});
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.text("ItemID"), QString("OXR01"));
        QCOMPARE(cents(r.value("Amount")), amount);
        QCOMPARE(r.text("PatientType"), patientType);
        QCOMPARE(db::open(QStringLiteral("SELECT LateCharges FROM tbReceivableOtherInfo WHERE IdNum = ?"), {account})
                     .text(0),
                 QString("1"));
    }

    // The out-patient window names a line's reader and professional-fee
    // doctor: REYES's CT scan with LD01 reading and LD02's professional fee,
    // each fee the price list's, charged with the exam under the doctor's code.
    void outPatientLineNamesItsReaderAndProfessionalFee() {
        using OutCol = charging::OutPatientColumn;
        frmMain* main = shelltest::start(host_, QStringLiteral("REC01"), QStringLiteral("rec01"));
        QVERIFY(main);
        main->show();
        host_.clear();
        QStringList headings, fees;
        QString total;
        shelltest::pickOutPatient(host_, QStringLiteral("910010B"));
        host_.onModal([&](QDialog* w) {
            auto* g = tst::ctl<grid::FlexGrid>(*w, "grdTable");
            for (int c : {OutCol::Reader, OutCol::ReaderFee, OutCol::PF, OutCol::PFFee})
                if (g->ColWidth(c) > 0) headings << g->TextMatrix(0, c);
            charging::ChargeGrid& cg = qobject_cast<charging::frmOutPatient*>(w)->chargeGrid();
            cg.setCell(1, OutCol::Department);
            cg.enterCell();
            shelltest::typeInLine(cg, QStringLiteral("CT"));
            shelltest::typeInLine(cg, QStringLiteral("OCT01"));
            if (g->Col() == OutCol::Price) QTest::keyClick(cg.entry(), Qt::Key_Return);
            shelltest::typeInLine(cg, QStringLiteral("1"));
            if (g->Col() != OutCol::Reader) return 0;
            shelltest::typeInLine(cg, QStringLiteral("LD01"));
            if (g->Col() == OutCol::ReaderFee) QTest::keyClick(cg.entry(), Qt::Key_Return);
            if (g->Col() != OutCol::PF) return 0;
            shelltest::typeInLine(cg, QStringLiteral("LD02"));
            if (g->Col() == OutCol::PFFee) QTest::keyClick(cg.entry(), Qt::Key_Return);
            fees = QStringList{g->TextMatrix(1, OutCol::ReaderFee), g->TextMatrix(1, OutCol::PFFee)};
            total = tst::ctl<QLineEdit>(*w, "txtTotal")->text();
            tst::ctl<QPushButton>(*w, "cmdSave")->click();
            return 0;
        });
        tst::ctl<QPushButton>(*main, "cmdCharge")->click();
        QCOMPARE(headings, (QStringList{"Reader", "ReaderFee", "PF", "PFFee"}));
        QCOMPARE(fees, (QStringList{"750.00", "1000.00"}));
        QCOMPARE(total, QString("6250.25"));
        const db::Recordset r = db::open(QStringLiteral("SELECT ItemID, Amount FROM tbRadioCharges WHERE IdNum = "
                                                        "'910010B' AND ReversalOf IS NULL ORDER BY ItemID"));
        QStringList charged;
        for (int i = 0; i < r.rowCount(); ++i) charged << r.textAt(i, "ItemID") + " " + cents(r.valueAt(i, 1));
        QCOMPARE(charged, (QStringList{"LD01 750.00", "LD02 1000.00", "OCT01 4500.25"}));
    }

    // The receptionist's cash patient list shows the walk-in's open receipt; the cash
    // patient window finds her among the walk-ins, and Display fills the
    // out-patient window with the paid exam, which Save charges under the
    // receipt. The receipt is then taken: the list has nothing open.
    void walkInTakesTheOpenReceipt() {
        frmMain* main = shelltest::start(host_, QStringLiteral("REC01"), QStringLiteral("rec01"));
        QVERIFY(main);
        main->show();
        host_.clear();
        QStringList listed;
        QString walkIn, receipt, code, amount;
        host_.onModal([&](QDialog* d) {
            auto* g = tst::ctl<grid::FlexGrid>(*d, "grdResult");
            for (int r = 1; r < g->Rows(); ++r) listed << g->TextMatrix(r, 1) + " " + g->TextMatrix(r, 2);
            const int row = lt::findRow(*g, 1, "OR300002");
            if (row < 0) return 0;
            g->setRow(row);
            host_.onModal([&](QDialog* c) {
                auto* found = tst::ctl<grid::FlexGrid>(*c, "grdOutPatient");
                walkIn = found->TextMatrix(1, 1) + " " + found->TextMatrix(1, 3);
                found->setRow(1);
                host_.onModal([&](QDialog* o) {
                    receipt = tst::ctl<QLineEdit>(*o, "txtORNo")->text();
                    code = tst::ctl<grid::FlexGrid>(*o, "grdTable")->TextMatrix(1, 2);
                    amount = tst::ctl<grid::FlexGrid>(*o, "grdTable")->TextMatrix(1, 6);
                    shelltest::pickDoctor(host_, QStringLiteral("LD03"));
                    tst::ctl<QPushButton>(*o, "cmdDoctor")->click();
                    tst::ctl<QPushButton>(*o, "cmdSave")->click();
                    return 0;
                });
                tst::ctl<QPushButton>(*c, "cmdDisplay")->click();
                return 0;
            });
            emit g->DblClick();
            return 0;
        });
        main->findChild<QAction*>(QStringLiteral("mnuCashList"))->trigger();
        QCOMPARE(messages(), QString());
        QCOMPARE(listed, QStringList{"OR300002 PASCUAL, NENITA CRUZ"});
        QCOMPARE(walkIn, QString("W900 PASCUAL"));
        QCOMPARE(receipt, QString("OR300002"));
        QCOMPARE(code, QString("OCT01"));
        QCOMPARE(amount, QString("4500.25"));
        QCOMPARE(db::open(QStringLiteral("SELECT COALESCE(RecordStatus, '') FROM tbCashCommunicationFile WHERE "
                                         "ORNum = 'OR300002'"))
                     .text(0),
                 QString("X"));
        QCOMPARE(cents(db::open(QStringLiteral("SELECT Amount FROM tbRadioCharges WHERE HospNum = 'W900' AND "
                                               "ItemID = 'OCT01'"))
                           .value(0)),
                 QString("4500.25"));

        host_.clear();
        host_.onModal([&](QDialog* d) {
            tst::ctl<QPushButton>(*d, "cmdSearch")->click();
            return 0;
        });
        main->findChild<QAction*>(QStringLiteral("mnuCashList"))->trigger();
        QCOMPARE(messages(), QString("No paid cash patient to process."));
    }

    // The HMO out-patient's account is on file: the out-patient window shows
    // the plan, its "..." finds it without a word, and the account's name
    // lies clear of the account frame's title.
    void theHmoOutPatientShowsItsPlan() {
        frmMain* main = shelltest::start(host_, QStringLiteral("REC01"), QStringLiteral("rec01"));
        QVERIFY(main);
        main->show();
        host_.clear();
        QString account, plan, shownName;
        bool clearOfTitle = false;
        shelltest::pickOutPatient(host_, QStringLiteral("810001B"));
        host_.onModal([&](QDialog* w) {
            QCoreApplication::processEvents(); // the layout of the shown window
            tst::ctl<QPushButton>(*w, "cmdAccount")->click();
            account = tst::ctl<QLineEdit>(*w, "txtAccountNum")->text();
            plan = tst::ctl<QLineEdit>(*w, "txtAccount")->text();
            auto* frame = tst::ctl<QGroupBox>(*w, "fraAccount");
            auto* name = tst::ctl<QLabel>(*w, "lblAccountName");
            shownName = name->text();
            QStyleOptionGroupBox option;
            option.initFrom(frame);
            option.text = frame->title();
            option.subControls = QStyle::SC_GroupBoxLabel;
            const QRect title =
                frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
            const QRect titleInWindow(frame->mapTo(w, title.topLeft()), title.size());
            const QRect nameInWindow(name->mapTo(w, QPoint(0, 0)), name->size());
            clearOfTitle = !titleInWindow.isEmpty() && !nameInWindow.intersects(titleInWindow);
            return int(QDialog::Rejected);
        });
        tst::ctl<QPushButton>(*main, "cmdMain_1")->click();
        tst::ctl<QPushButton>(*main, "cmdCharge")->click();
        QCOMPARE(messages(), QString());
        QCOMPARE(account, QString("D-HMO1"));
        QCOMPARE(plan, QString("DEMO HEALTH PLAN"));
        QCOMPARE(shownName, QString("DEMO HEALTH PLAN"));
        QVERIFY(clearOfTitle);
    }

    // "Re-Create Dictionary" reads the word list of the program folder (the
    // checkout the program runs from) and fills the dictionary with it.
    void theDictionaryIsRecreatedFromTheProgramFoldersWordList() {
        const QString source = qEnvironmentVariable("VIZIVEDUR_SOURCE");
        QVERIFY(!source.isEmpty());
        platform::os::setProgramFolder(source);
        QFile list(source + QStringLiteral("/dictionaries/wl.txt"));
        QVERIFY(list.open(QIODevice::ReadOnly));
        const int lines = int(list.readAll().count('\n'));
        QVERIFY(lines > 1000);
        frmMain* main = shelltest::start(host_, QStringLiteral("ADMIN"), QStringLiteral("admin"));
        QVERIFY(main);
        host_.clear();
        db::execute(QStringLiteral("DELETE FROM Dictionary"));
        QString status;
        host_.onModal([&](QDialog* d) {
            tst::ctl<QPushButton>(*d, "cmdAdmin")->click();
            tst::ctl<QPushButton>(*d, "cmdCreateDictionary")->click();
            status = tst::ctl<QLabel>(*d, "lblStatus")->text();
            return 0;
        });
        ui::host().showModal(&editor::frmSpellCheckOptions::instance());
        QCOMPARE(messages(), QString());
        QCOMPARE(status, QStringLiteral("Database created! %1 words were added.").arg(lines));
        QCOMPARE(
            db::open(QStringLiteral("SELECT COUNT(*) FROM Dictionary WHERE Word IN ('hepatomegaly', 'lung')")).text(0),
            QString("2"));
    }
};

RIS_TEST(TstDemoPatients)
#include "tst_demopatients.moc"
