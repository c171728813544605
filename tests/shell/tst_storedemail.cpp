// The result e-mail addresses on the demo, in every window that offers the
// e-mail details panel, opened from the main window as its users open them:
// a patient whose address is on file finds it in the panel and a request
// with the e-mail service fee saves without asking for it again; a billed
// patient without one is asked for it by the receivable entry, the address is
// stored, the result e-mail finds it, and the next entry shows it.
#include "shellfixture.h"
#include "support/testrunner.h"

#include <charging/chargegrid.h>
#include <charging/frmAssess.h>
#include <charging/frmInPatient.h>
#include <charging/frmOutPatient.h>
#include <db/db.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <printing/PrintQueries.h>
#include <receivables/frmReceivableEntry.h>
#include <shell/frmMain.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using charging::frmAssess;
using charging::frmInPatient;
using charging::frmOutPatient;
using receivables::frmReceivableEntry;

namespace {

// The grids' price and quantity columns (the same in every charging window).
constexpr int kPriceCol = 4, kQuantityCol = 5;

int count(const QString& sql, const db::Params& p) { return db::open(sql, p).valueAt(0, 0).toInt(); }

QStringList storedAddresses(const QString& hospNum) {
    const db::Recordset r = db::open(
        QStringLiteral("SELECT EmailAddress FROM tbRISPatientEmailAddresses WHERE HospNum = ? ORDER BY SortOrder"),
        {hospNum});
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i) out << r.textAt(i, "EmailAddress").trimmed();
    return out;
}

} // namespace

class TstStoredEmail : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;

    QString messages() const { return shelltest::shownMessages(host_); }

    // An X-ray exam and the e-mail service fee from row 1 on.
    void typeFeeLines(charging::ChargeGrid& cg, grid::FlexGrid& g) {
        const QList<QStringList> lines{{"XR", "OXR01"}, {"XR", "OEM01"}};
        int row = 0;
        for (const QStringList& l : lines) {
            ++row;
            if (g.Rows() <= row) g.setRows(row + 1);
            cg.setCell(row, 1);
            cg.enterCell();
            shelltest::typeInLine(cg, l[0]);
            shelltest::typeInLine(cg, l[1]);
            if (g.Row() == row && g.Col() == kPriceCol) shelltest::typeInLine(cg, g.TextMatrix(row, kPriceCol));
            if (g.Row() == row && g.Col() == kQuantityCol) shelltest::typeInLine(cg, QStringLiteral("1"));
            QCOMPARE(g.TextMatrix(row, 2), l[1]);
        }
    }

    // What the panel shows when the window has its patient, then Save.
    void shownAndSaved(QDialog& w, charging::ChargeGrid& cg, QString& shown) {
        shown = tst::ctl<QLineEdit>(w, "txtEmailAdd_0")->text();
        QVERIFY(tst::ctl<QPushButton>(w, "cmdEmailDetails")->isVisible());
        typeFeeLines(cg, *tst::ctl<grid::FlexGrid>(w, "grdTable"));
        host_.clear();
        tst::ctl<QPushButton>(w, "cmdSave")->click();
    }

    // The receivable entry of `visit`, from the main window; `inWindow` runs
    // in it once it is active.
    bool inReceivableEntry(frmMain& main, const QString& visit,
                           const std::function<void(frmReceivableEntry&)>& inWindow) {
        return shelltest::inReceivableEntry(host_, main, visit, [&](QDialog& d) {
            auto* w = qobject_cast<frmReceivableEntry*>(&d);
            QApplication::setActiveWindow(w);
            QCoreApplication::processEvents(); // the window's activation
            inWindow(*w);
        });
    }

private slots:
    void init() {
        shelltest::prepare();
        db::Connection::setServerNowForTests(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
    }
    void cleanup() {
        host_.clear(); // a window's handler the test did not reach
        shelltest::finish();
    }

    // REYES's address is on file: the out-patient window (F5) and the cash
    // assessment (F6) show it, and the e-mail fee is saved without asking
    // for it again.
    void theStoredAddressServesTheEmailFee_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("visit");
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("savedIn");
        QTest::newRow("out-patient") << "REC01"
                                     << "frmOutPatient"
                                     << "910010B"
                                     << "D0010"
                                     << "antonio.reyes@example.org"
                                     << "tbRadioCharges";
        QTest::newRow("cash assessment") << "CASH01"
                                         << "frmAssess"
                                         << "910010B"
                                         << "D0010"
                                         << "antonio.reyes@example.org"
                                         << "tbCashAssessment";
    }
    void theStoredAddressServesTheEmailFee() {
        QFETCH(QString, user);
        QFETCH(QString, window);
        QFETCH(QString, visit);
        QFETCH(QString, hospNum);
        QFETCH(QString, address);
        QFETCH(QString, savedIn);
        frmMain* main = shelltest::start(host_, user, user.toLower());
        QVERIFY(main);
        main->show();
        host_.clear();
        QString shown;
        bool opened = false;
        if (window == QLatin1String("frmOutPatient")) shelltest::pickOutPatient(host_, visit);
        host_.onModal([&](QDialog* d) {
            if (d->objectName() != window) return int(QDialog::Rejected);
            opened = true;
            if (auto* op = qobject_cast<frmOutPatient*>(d)) {
                shownAndSaved(*op, op->chargeGrid(), shown);
            } else if (auto* a = qobject_cast<frmAssess*>(d)) {
                QTest::mouseClick(tst::ctl<QRadioButton>(*a, "optReg"), Qt::LeftButton);
                tst::ctl<QLineEdit>(*a, "txtSname")->setText(visit);
                QTest::mouseClick(tst::ctl<QPushButton>(*a, "cmdFind"), Qt::LeftButton);
                if (tst::ctl<QLineEdit>(*a, "txtDoctor")->text().trimmed().isEmpty())
                    tst::ctl<QLineEdit>(*a, "txtDoctor")->setText(QStringLiteral("OUTSIDE DOCTOR"));
                shownAndSaved(*a, a->chargeGrid(), shown);
            }
            return d->result();
        });
        const char* command = window == QLatin1String("frmOutPatient") ? "cmdCharge" : "btnAssessment";
        tst::ctl<QPushButton>(*main, command)->click();
        QVERIFY(opened);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(shown, address);
        QVERIFY2(!messages().contains(QStringLiteral("Atleast 1 email address is required.")), qPrintable(messages()));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ") + savedIn +
                           QStringLiteral(" WHERE IdNum = ? AND ItemID = 'OEM01'"),
                       {visit}),
                 1);
        // The address stays on file, once, for the result e-mail.
        QCOMPARE(storedAddresses(hospNum), QStringList{address});
    }

    // The in-patient window (F4): the address given for an admission's
    // e-mail fee is on file; the next request of the admission shows it and
    // saves its e-mail fee without asking again.
    void theInPatientWindowShowsTheAddressOnFile() {
        frmMain* main = shelltest::start(host_, QStringLiteral("REC01"), QStringLiteral("rec01"));
        QVERIFY(main);
        main->show();
        const QString admission = QStringLiteral("9200001"), address = QStringLiteral("ward.patient@example.org");
        QStringList shown, asked;
        for (int request = 0; request < 2; ++request) {
            host_.clear();
            bool opened = false;
            host_.onModal([&](QDialog* d) {
                auto* ip = qobject_cast<frmInPatient*>(d);
                if (!ip) return int(QDialog::Rejected);
                opened = true;
                QApplication::setActiveWindow(ip);
                QCoreApplication::processEvents(); // the window's activation
                auto* name = tst::ctl<QLineEdit>(*ip, "txtSname");
                name->setFocus();
                QTest::keyClicks(name, admission);
                QTest::keyClick(name, Qt::Key_Return);
                QString onFile;
                shownAndSaved(*ip, ip->chargeGrid(), onFile);
                shown << onFile;
                asked << messages();
                // The first request: the address asked for is given.
                if (onFile.isEmpty()) {
                    tst::ctl<QLineEdit>(*ip, "txtEmailAdd_0")->setText(address);
                    tst::ctl<QPushButton>(*ip, "cmdSave")->click();
                }
                return d->result();
            });
            tst::ctl<QPushButton>(*main, "btnInRequest")->click();
            QVERIFY(opened);
            if (QTest::currentTestFailed()) return;
        }
        QCOMPARE(shown, (QStringList{QString(), address}));
        QCOMPARE(asked.value(0), QString("Atleast 1 email address is required."));
        QVERIFY2(!asked.value(1).contains(QStringLiteral("Atleast 1 email address")), qPrintable(asked.value(1)));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tbRadioCharges WHERE IdNum = ? AND ItemID = 'OEM01'"),
                       {admission}),
                 2);
    }

    // A billed patient without an address (FLORES of the cash visit, and an
    // admission): Save with the e-mail fee asks for one in the panel and
    // saves nothing; the address given is stored where the result e-mail
    // reads it, and the patient's next receivable entry shows it.
    void theReceivableAsksForTheFeesAddress_data() {
        QTest::addColumn<QString>("visit");
        QTest::newRow("cash out-patient") << "810003B";
        QTest::newRow("admission") << "9200006";
    }
    void theReceivableAsksForTheFeesAddress() {
        QFETCH(QString, visit);
        frmMain* main = shelltest::start(host_, QStringLiteral("ADMIN"), QStringLiteral("admin"));
        QVERIFY(main);
        main->show();
        host_.clear();
        const QString address = QStringLiteral("billed.patient@example.org");
        QString hospNum, firstAsk;
        int savedBeforeAddress = -1;
        const bool opened = inReceivableEntry(*main, visit, [&](frmReceivableEntry& w) {
            hospNum = tst::ctl<QLineEdit>(w, "txtHospNo")->text().trimmed();
            QVERIFY(storedAddresses(hospNum).isEmpty());
            QVERIFY(tst::ctl<QPushButton>(w, "cmdEmailDetails")->isVisible());
            QCOMPARE(tst::ctl<QLineEdit>(w, "txtEmailAdd_0")->text(), QString());
            auto* doctor = tst::ctl<QLineEdit>(w, "txtDoctorID");
            if (doctor->text().trimmed().isEmpty()) {
                shelltest::pickDoctor(host_, QStringLiteral("LD03"));
                tst::ctl<QPushButton>(w, "cmdDoctor")->click();
            }
            typeFeeLines(w.chargeGrid(), *tst::ctl<grid::FlexGrid>(w, "grdTable"));
            host_.clear();
            tst::ctl<QPushButton>(w, "cmdSave")->click();
            firstAsk = messages();
            QVERIFY(tst::ctl<QGroupBox>(w, "fraEmail")->isVisible());
            savedBeforeAddress = count(
                QStringLiteral("SELECT COUNT(*) FROM tbRadioCharges WHERE IdNum = ? AND ItemID = 'OEM01'"), {visit});
            host_.clear();
            tst::ctl<QLineEdit>(w, "txtEmailAdd_0")->setText(address);
            tst::ctl<QPushButton>(w, "cmdSave")->click();
            QCOMPARE(messages(), QString("Requests have been saved."));
        });
        QVERIFY(opened);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(firstAsk, QString("Atleast 1 email address is required."));
        QCOMPARE(savedBeforeAddress, 0);
        QCOMPARE(
            count(QStringLiteral("SELECT COUNT(*) FROM tbRadioCharges WHERE IdNum = ? AND ItemID = 'OEM01'"), {visit}),
            1);
        // Where the result e-mail reads its recipients.
        QCOMPARE(printing::ReadEmailAddresses(hospNum), QStringList{address});

        // The next entry for the patient shows the address on file.
        QString shownNext;
        QVERIFY(inReceivableEntry(*main, visit, [&](frmReceivableEntry& w) {
            shownNext = tst::ctl<QLineEdit>(w, "txtEmailAdd_0")->text();
            host_.answer(ui::vbYes); // "Abandon current entry?"
            w.close();
        }));
        QCOMPARE(shownNext, address);
    }
};

RIS_TEST(TstStoredEmail)
#include "tst_storedemail.moc"
