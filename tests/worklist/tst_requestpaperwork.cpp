// The charge-slip number entry (its messages, numbers taken whatever their
// letter case, two workstations entering one number at once) and the change
// of requesting doctor (the looked-up request only, with its audit row).
#include "support/controls.h"
#include "worklisttest.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <platform/controls.h>
#include <platform/forms.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <worklist/RequestStatusQueries.h>
#include <worklist/frmChangeRequestDoc.h>
#include <worklist/frmChargeSlip.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using tst::TestDb;
using namespace worklist;

namespace {
// Frozen server time; the looked-up request date shows as 12/12/2026.
const QDateTime kPwNow(QDate(2026, 12, 12), QTime(14, 30));

QString pwScalar(const QString& sql, const QVariantList& params = {}) {
    const db::Recordset r = db::open(sql, params);
    return r.isEmpty() ? QStringLiteral("<none>") : r.text(0);
}
} // namespace

class TstRequestPaperwork : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost* host = nullptr;

    void setUp(bool sharedFile) {
        // freshFile is used when a second connection opened from the same settings must reach the
        // same database (on SQLite, the file).
        if (sharedFile) TestDb::freshFile();
        else TestDb::fresh();
        TestDb::loadDemo();
        // Demo requests are removed so that only Q1 to Q4 exist.
        db::execute("DELETE FROM tbVizivedurRequests");
        TestDb::loginAs("RAD01", "rad01");
        db::Connection::setServerNowForTests(kPwNow);
        Session& s = session();
        s.CurrentRevenueID = "XR";
        s.CurrentGtype = "2";
        s.CurrentDeptForm = "XRAY";
        wt::addPatient("H1", "O'BRIEN", "JOHN");
        // Fields of `r` carry over between requests. Q1 and Q2 are two X-ray items on slip C1001X,
        // Q3 is on C1002X, and Q4 keeps item XR003 but is CT on C1001X. All start with doctor
        // LD01.
        wt::Req r;
        r.num = "Q1";
        r.extra = "RefNum=C1001X;RequestDoctorCode=LD01";
        wt::addRequest(r);
        r.num = "Q2";
        r.item = "XR002";
        r.extra = "RefNum=C1001X;RequestDoctorCode=LD01";
        wt::addRequest(r);
        r.num = "Q3";
        r.item = "XR003";
        r.extra = "RefNum=C1002X;RequestDoctorCode=LD01";
        wt::addRequest(r);
        r.num = "Q4";
        r.revenue = "CT";
        r.extra = "RefNum=C1001X;RequestDoctorCode=LD01";
        wt::addRequest(r);
        host = new ui::ScriptedUiHost;
    }
    QString messageTitles() const {
        QStringList t;
        // Every shown message as "title: text", joined by " / ".
        for (const auto& m : host->shown) t << m.title + ": " + m.text;
        return t.join(" / ");
    }

private slots:
    // Only the two-connection test rebuilds the database with setUp(true).
    void init() { setUp(false); }
    void cleanup() {
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete host;
        host = nullptr;
    }

    // ---- Charge-slip number entry ---------------------------------------------------------

    void chargeSlipEntry_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("stored");
        // Rows: blank input gives a notice. C1002X belongs to Q3 and is refused in either letter
        // case. A free number with blanks around it is saved trimmed.
        QTest::newRow("empty") << ""
                               << "NOTICE"
                               << "Cannot save a blank chargelip number." << 64 << "";
        QTest::newRow("a request's number") << "C1002X"
                                            << "ERROR"
                                            << "Chargeslip number already used." << 80 << "";
        QTest::newRow("another letter case") << "c1002x"
                                             << "ERROR"
                                             << "Chargeslip number already used." << 80 << "";
        QTest::newRow("free, blanks around") << " C7000X "
                                             << "SUCCESS"
                                             << "New chargeslip number is saved." << 112 << "C7000X";
    }
    void chargeSlipEntry() {
        QFETCH(QString, typed);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(int, style);
        QFETCH(QString, stored);
        // A sentinel. Success replaces it with the text as typed, blanks included, while the table
        // stores the trimmed number.
        session().LastSlipCounter = "OLD";
        auto& w = frmChargeSlip::instance();
        tst::ctl<QLineEdit>(w, "txtNewCSlip")->setText(typed);
        tst::ctl<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(host->shown.size(), 1);
        QCOMPARE(host->shown[0].title, title);
        QCOMPARE(host->shown[0].text, message);
        QCOMPARE(host->shown[0].style, style);
        // MAX over an empty table gives NULL, read as "".
        QCOMPARE(pwScalar("SELECT COALESCE(MAX(RefNum), '') FROM tbRadioManualChargeSlips"), stored);
        QCOMPARE(session().LastSlipCounter, stored.isEmpty() ? QString("OLD") : typed);
        // The form unloads only when a number was saved.
        QCOMPARE(frmChargeSlip::isLoaded(), stored.isEmpty());
    }

    void closeButtonNeverCloses() {
        auto& w = frmChargeSlip::instance();
        // With a blank number, Close shows a message and leaves the form loaded.
        tst::ctl<QPushButton>(w, "cmdClose")->click();
        QCOMPARE(host->lastText(), QString("Unable to proceed if Chargeslip number is blank."));
        QVERIFY(frmChargeSlip::isLoaded());
        tst::ctl<QLineEdit>(w, "txtNewCSlip")->setText("C8000X");
        // imgControl closes the form even with a number typed, and saves nothing.
        tst::ctl<QToolButton>(w, "imgControl")->click();
        QVERIFY(!frmChargeSlip::isLoaded());
        QCOMPARE(pwScalar("SELECT COUNT(*) FROM tbRadioManualChargeSlips"), QString("0"));
    }

    // Two workstations enter one number: both pass the first check, the
    // server stores it once and the second gets the used-number message.
    void twoConnectionsEnterOneNumber() {
        // Rebuilds the database as a file so a second Connection from the same settings sees the
        // same data.
        cleanup();
        setUp(true);
        db::Connection& first = TestDb::connection();
        db::Connection second(TestDb::settings());
        second.open();
        // Both connections find the number free, in either case, so both pass the first check
        // before either saves.
        QVERIFY(ChargeSlipNumberFree("C9000X"));
        db::setConnection(&second);
        QVERIFY(ChargeSlipNumberFree("c9000x"));
        db::setConnection(&first);
        auto& w = frmChargeSlip::instance();
        tst::ctl<QLineEdit>(w, "txtNewCSlip")->setText("C9000X");
        tst::ctl<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(host->lastText(), QString("New chargeslip number is saved."));
        db::setConnection(&second);
        // The second tries the lowercase number directly, then through its own form. The direct
        // insert returns false and the form shows the used-number message.
        const bool secondSaved = InsertChargeSlipNumber("XR", "c9000x", "TECH01");
        auto& again = frmChargeSlip::instance();
        tst::ctl<QLineEdit>(again, "txtNewCSlip")->setText("c9000x");
        tst::ctl<QPushButton>(again, "cmdSave")->click();
        // Switched back before the checks, so a failing check cannot leave `second` current when
        // it is destroyed at scope end.
        db::setConnection(&first);
        QVERIFY(!secondSaved);
        QCOMPARE(host->lastText(), QString("Chargeslip number already used."));
        QCOMPARE(pwScalar("SELECT COUNT(*) FROM tbRadioManualChargeSlips"), QString("1"));
        // The single row belongs to the first save, made by RAD01.
        QCOMPARE(pwScalar("SELECT EmployeeID FROM tbRadioManualChargeSlips"), QString("RAD01"));
    }

    // ---- Change of requesting doctor --------------------------------------------------------

    void changesTheLookedUpRequestWithItsAudit_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<QString>("storedName");
        // The code is stored trimmed (the check uses code.trimmed()). The name is stored as typed,
        // trailing blank included. Code "0" stands for a doctor not on file; the apostrophe must
        // survive.
        QTest::newRow("doctor on file") << " LD02 "
                                        << "SANTIAGO, PEDRO "
                                        << "SANTIAGO, PEDRO ";
        QTest::newRow("not on file, apostrophe") << "0"
                                                 << "D'ANGELO, ANA"
                                                 << "D'ANGELO, ANA";
    }
    void changesTheLookedUpRequestWithItsAudit() {
        QFETCH(QString, code);
        QFETCH(QString, typedName);
        QFETCH(QString, storedName);
        auto& w = frmChangeRequestDoc::instance();
        // Save is disabled until a look-up succeeds.
        QVERIFY(!tst::ctl<QPushButton>(w, "cmbSave")->isEnabled());
        // The lowercase "c1001x" still finds the request. Text4 shows the current doctor for LD01.
        tst::ctl<QLineEdit>(w, "Text1")->setText("c1001x");
        tst::ctl<QPushButton>(w, "cmdSearch")->click();
        QCOMPARE(tst::ctl<QLineEdit>(w, "Text2")->text(), QString("O'BRIEN, JOHN M"));
        QCOMPARE(tst::ctl<QLineEdit>(w, "Text3")->text(), QString("12/12/2026"));
        QCOMPARE(tst::ctl<QLineEdit>(w, "Text4")->text(), QString("SANTOS, MARIA LOPEZ"));
        QVERIFY(tst::ctl<QPushButton>(w, "cmbSave")->isEnabled());
        tst::ctl<QLineEdit>(w, "txtDoctorID")->setText(code);
        tst::ctl<QLineEdit>(w, "txtDoctor")->setText(typedName);
        tst::ctl<QPushButton>(w, "cmbSave")->click();
        QCOMPARE(host->lastText(), QString("Done."));
        // Both items of the X-ray request; not the CT request with the same number.
        QCOMPARE(
            pwScalar("SELECT COUNT(*) FROM tbVizivedurRequests WHERE RequestDoctorCode = ? AND RequestDoctorName = ?",
                     {code.trimmed(), storedName}),
            QString("2"));
        // Q4 shares the number but is CT, so it keeps LD01.
        QCOMPARE(pwScalar("SELECT RequestDoctorCode FROM tbVizivedurRequests WHERE RequestNum = 'Q4'"),
                 QString("LD01"));
        // The audit text uses the number exactly as typed and the old doctor's name.
        QCOMPARE(pwScalar("SELECT Remarks FROM tbBuildUserUpdateLog"),
                 QString("Change Requesting Doctor c1001x From SANTOS, MARIA LOPEZ To ") + typedName);
        QCOMPARE(pwScalar("SELECT EmployeeID FROM tbBuildUserUpdateLog"), QString("RAD01"));
    }

    // The current section is not among the user's active ones: opening the
    // window chooses no option and leaves the session's department alone.
    void openingNeverSwitchesTheDepartment() {
        // XR stays the session's revenue, but it is no longer among the active ones.
        db::execute("UPDATE tbVizivedurRevenues SET Active = '0' WHERE RevenueID = 'XR'");
        auto& w = frmChangeRequestDoc::instance();
        QCOMPARE(session().CurrentRevenueID, QString("XR"));
        // None of the eleven optDepartment buttons is checked.
        for (int i = 1; i <= 11; ++i)
            QVERIFY(!tst::ctl<QRadioButton>(w, ui::arrayName("optDepartment", i))->isChecked());
    }

    // A number typed after the look-up is not saved until it is looked up.
    void anotherNumberNeedsItsOwnLookUp() {
        auto& w = frmChangeRequestDoc::instance();
        tst::ctl<QLineEdit>(w, "Text1")->setText("C1001X");
        tst::ctl<QPushButton>(w, "cmdSearch")->click();
        // Typing after the look-up disables Save. Clicking the disabled button does nothing, so no
        // LD02 is stored.
        QTest::keyClicks(tst::ctl<QLineEdit>(w, "Text1"), "9");
        QVERIFY(!tst::ctl<QPushButton>(w, "cmbSave")->isEnabled());
        tst::ctl<QLineEdit>(w, "txtDoctorID")->setText("LD02");
        tst::ctl<QPushButton>(w, "cmbSave")->click();
        QCOMPARE(pwScalar("SELECT COUNT(*) FROM tbVizivedurRequests WHERE RequestDoctorCode = 'LD02'"), QString("0"));
        // A failed look-up keeps Save disabled and leaves the earlier request's fields as they
        // were.
        tst::ctl<QLineEdit>(w, "Text1")->setText("NOPE");
        tst::ctl<QPushButton>(w, "cmdSearch")->click();
        QVERIFY(!tst::ctl<QPushButton>(w, "cmbSave")->isEnabled());
        QCOMPARE(tst::ctl<QLineEdit>(w, "Text2")->text(), QString("O'BRIEN, JOHN M"));
        QCOMPARE(host->lastText(), QString("The request NOPE was not found."));
    }
};

// Registers the class as "tst_requestpaperwork", the name CTest passes to run it.
RIS_TEST(TstRequestPaperwork)
#include "tst_requestpaperwork.moc"
