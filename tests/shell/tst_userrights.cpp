// The user's rights applied to the windows by name: the grants by code, the
// conditions, and a reset that leaves nothing of an earlier user's rights.
#include "support/testdb.h"
#include "support/testrunner.h"

#include <security/modUserRights.h>
#include <session/session.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using tst::TestDb;

namespace {

// A stand-in for a window: buttons and menu actions of the given names.
struct FakeWindow {
    // Owns every button and action made below as a child, so they are destroyed with the fake
    // window at the end of each test.
    QWidget w;
    explicit FakeWindow(const char* name, std::initializer_list<const char*> buttons,
                        std::initializer_list<const char*> actions = {}) {
        w.setObjectName(QString::fromLatin1(name));
        for (const char* b : buttons) (new QPushButton(QStringLiteral("caption"), &w))->setObjectName(b);
        for (const char* a : actions) (new QAction(QStringLiteral("entry"), &w))->setObjectName(a);
        // Registered under the window name so that ApplyUserRights and ResetUserRights reach these
        // controls by object name, as they would a real window's.
        security::registerRightsWindow(QString::fromLatin1(name), &w);
    }
    // Looks a control up by object name among the window's children; Qt's findChild gives null for
    // a name that was not created.
    QPushButton* button(const char* n) { return w.findChild<QPushButton*>(n); }
    QAction* action(const char* n) { return w.findChild<QAction*>(n); }
};

} // namespace

class TstUserRights : public QObject {
    Q_OBJECT
private slots:
    // Each test starts from a fresh demo database with TECH01 logged in, so rights written by one
    // test never carry into the next.
    void init() {
        TestDb::fresh();
        TestDb::loadDemo();
        TestDb::loginAs("TECH01", "tech01");
        // All three unit-access flags are on; grantsByCode turns Charging off for its one row to
        // show that right 1 alone does not enable the request controls.
        session().UnitAccess = UnitAccessRow{true, true, true};
    }

    // Codes are compared as text after trimming: "01" grants nothing.
    void grantsByCode_data() {
        // Each row stores the given EmployeeRights text and expects the request button and
        // assessment menu, Right01 and the exam button; for example "| 1 |12|" trims to codes 1
        // and 12, so all three are on.
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("charging");
        QTest::addColumn<bool>("requestButton");
        QTest::addColumn<bool>("right01");
        QTest::addColumn<bool>("exam");
        QTest::newRow("right 1") << "|1|" << true << true << true << false;
        QTest::newRow("leading zero") << "|01|" << true << false << false << false;
        QTest::newRow("blanks trimmed") << "| 1 |12|" << true << true << true << true;
        QTest::newRow("no charging access") << "|1|" << false << false << true << false;
        QTest::newRow("no row") << "" << true << false << false << false;
    }
    void grantsByCode() {
        QFETCH(QString, rights);
        QFETCH(bool, charging);
        // An empty rights text deletes TECH01's row instead, the "no row" case, in which nothing
        // is granted.
        if (!rights.isEmpty())
            TestDb::connection().execute("UPDATE tbRadioUserRights SET EmployeeRights = ? WHERE EmployeeID = 'TECH01'",
                                         {rights});
        else TestDb::connection().execute("DELETE FROM tbRadioUserRights WHERE EmployeeID = 'TECH01'");
        session().UnitAccess.Charging = charging;
        FakeWindow main("frmMain", {"cmdMain_1", "btnAssessment", "btnExam"}, {"mnuAssessment"});
        // Reset before apply, as at a login, so the fake window's controls start withdrawn and
        // only what apply grants ends up enabled.
        security::ResetUserRights();
        security::ApplyUserRights();
        // The request button and the assessment menu share one expected column: both need right 1
        // and charging access.
        QTEST(main.button("cmdMain_1")->isEnabled(), "requestButton");
        QTEST(main.action("mnuAssessment")->isEnabled(), "requestButton");
        QTEST(session().Right01, "right01");
        QTEST(main.button("btnExam")->isEnabled(), "exam");
    }
    void requestCaption() {
        FakeWindow main("frmMain", {"cmdMain_1"});
        TestDb::connection().execute("UPDATE tbRadioUserRights SET EmployeeRights = '|1|' WHERE EmployeeID = 'TECH01'");
        security::ResetUserRights();
        // After the reset the request button has no caption; apply gives it "Request" and fills
        // the user's section from the demo data.
        QCOMPARE(main.button("cmdMain_1")->text(), QString());
        security::ApplyUserRights();
        QCOMPARE(main.button("cmdMain_1")->text(), QString("Request"));
        QCOMPARE(session().UserSectionID, QString("|XR|"));
    }

    // Right 43: the manual posting shown with setting 6, hidden without it,
    // enabled either way.
    void manualPosting_data() {
        QTest::addColumn<bool>("setting06");
        QTest::newRow("setting 6 on") << true;
        QTest::newRow("setting 6 off") << false;
    }
    void manualPosting() {
        QFETCH(bool, setting06);
        // Setting 6 decides whether the manual-posting button and its label are shown; right 43
        // decides only that the button is enabled.
        session().RisSettings.Setting06 = setting06;
        FakeWindow main("frmMain", {"btnRequestEntry"});
        auto* label = new QLabel(&main.w);
        label->setObjectName("Label1_11");
        TestDb::connection().execute(
            "UPDATE tbRadioUserRights SET EmployeeRights = '|43|' WHERE EmployeeID = 'TECH01'");
        security::ApplyUserRights();
        QVERIFY(main.button("btnRequestEntry")->isEnabled());
        QCOMPARE(!main.button("btnRequestEntry")->isHidden(), setting06);
        QCOMPARE(!label->isHidden(), setting06);
        if (setting06) QCOMPARE(label->text(), QString("Manual Posting"));
        // The reset withdraws the shown button; a hidden one stays hidden.
        security::ResetUserRights();
        // With setting 6 on, the reset disables the shown button; with it off, the button is still
        // hidden after the reset.
        QVERIFY(setting06 ? !main.button("btnRequestEntry")->isEnabled() : main.button("btnRequestEntry")->isHidden());
    }

    // Right 51 shows "Doctor Title" only at ARLO.
    void doctorTitleOnlyAtArlo() {
        FakeWindow main("frmMain", {}, {"cmbDp"});
        TestDb::connection().execute(
            "UPDATE tbRadioUserRights SET EmployeeRights = '|51|' WHERE EmployeeID = 'TECH01'");
        // The same right 51 is applied twice: under any other client name the "Doctor Title"
        // action stays hidden, under ARLO it is shown.
        session().HospitalInfo.ClientName = "DEMO";
        security::ApplyUserRights();
        QVERIFY(!main.action("cmbDp")->isVisible());
        session().HospitalInfo.ClientName = "ARLO";
        security::ApplyUserRights();
        QVERIFY(main.action("cmbDp")->isVisible());
        security::ResetUserRights();
        QVERIFY(!main.action("cmbDp")->isVisible());
    }

    // The reset withdraws everything the apply granted, in every window
    // (also "Census Detailed"), and all flags; "Doctor PF Report" becomes
    // unreachable with its menu "Professional Fee".
    void resetWithdrawsEveryGrant() {
        QStringList all;
        // Builds every code from 1 to 51; joined and wrapped in bars it becomes "|1|2|...|51|",
        // TECH01's full set of rights.
        for (int i = 1; i <= 51; ++i) all << QString::number(i);
        TestDb::connection().execute("UPDATE tbRadioUserRights SET EmployeeRights = ? WHERE EmployeeID = 'TECH01'",
                                     {"|" + all.join('|') + "|"});
        // ARLO and setting 6 are set so the rights that depend on them (the "Doctor Title" action,
        // the manual posting) are granted too.
        session().HospitalInfo.ClientName = "ARLO";
        session().RisSettings.Setting06 = true;
        FakeWindow main("frmMain",
                        {"cmdMain_0", "cmdMain_1", "btnAssessment", "cmdCharge", "btnInRequest", "btnBorrow",
                         "btnFilms", "btnExam", "btnDefault", "cmdPendingReq", "cmdReceivableEntry", "btnRequestEntry",
                         "lblRequest", "btnDischargePatient"},
                        {"mnuResultEntry", "DoctorPF", "DoctorPFReport", "cmdPF", "inv", "cmdInventory", "mnuTat",
                         "mnuCancelResult", "cmbModifyRP", "cmbCathAdd", "mnuAppointmentList", "mnuNewAppointment"});
        FakeWindow reports("frmReportBrowser", {"btnMenu1_0", "btnMenu1_4", "cmdRadReport_5"},
                           {"mnuCensusDaily", "mnuCen"});
        FakeWindow spell("frmSpellCheckWord", {"cmdAdd", "cmdOptions"});
        // Reset first so every control in the three fake windows is withdrawn before apply; the
        // checks below then show apply granting each of them.
        security::ResetUserRights();
        security::ApplyUserRights();
        for (QPushButton* b : main.w.findChildren<QPushButton*>())
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        for (QAction* a : main.w.findChildren<QAction*>()) QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
        QVERIFY(!main.button("lblRequest")->isHidden());
        QVERIFY(reports.action("mnuCensusDaily")->isEnabled());
        QVERIFY(spell.button("cmdAdd")->isEnabled());
        const Session& s = session();
        QVERIFY(s.Right01 && s.Right06 && s.Right25 && s.Right36 && s.Right38 && s.Right39 && s.Right41 && s.Right44 &&
                s.Right46 && s.Right50);

        // The second reset must undo all of the apply: buttons disabled, lblRequest hidden and
        // every Right flag false.
        security::ResetUserRights();
        for (QPushButton* b : main.w.findChildren<QPushButton*>())
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        QVERIFY(main.button("lblRequest")->isHidden());
        // "Doctor PF Report" keeps its state; its menu "Professional Fee" is what the reset withdraws.
        for (QAction* a : main.w.findChildren<QAction*>())
            QVERIFY2(a->isEnabled() == (a->objectName() == "DoctorPFReport"), qPrintable(a->objectName()));
        for (QPushButton* b : reports.w.findChildren<QPushButton*>()) QVERIFY(!b->isEnabled());
        for (QAction* a : reports.w.findChildren<QAction*>()) QVERIFY(!a->isEnabled());
        QVERIFY(!spell.button("cmdAdd")->isEnabled() && !spell.button("cmdOptions")->isEnabled());
        QVERIFY(!s.Right01 && !s.Right06 && !s.Right25 && !s.Right36 && !s.Right38 && !s.Right39 && !s.Right41 &&
                !s.Right44 && !s.Right46 && !s.Right50);
        // The reset also clears the first main button's caption, as requestCaption shows for the
        // request button.
        QCOMPARE(main.button("cmdMain_0")->text(), QString());
    }

    // A right removed by a save is withdrawn by the next apply, not only at logout.
    void reapplyWithdrawsARemovedRight() {
        FakeWindow main("frmMain", {"btnExam", "btnFilms"});
        TestDb::connection().execute(
            "UPDATE tbRadioUserRights SET EmployeeRights = '|11|12|' WHERE EmployeeID = 'TECH01'");
        // Codes 11 and 12 enable btnFilms and btnExam; the second apply, with only 11 left, must
        // disable btnExam while btnFilms stays enabled.
        security::ApplyUserRights();
        QVERIFY(main.button("btnExam")->isEnabled());
        TestDb::connection().execute(
            "UPDATE tbRadioUserRights SET EmployeeRights = '|11|' WHERE EmployeeID = 'TECH01'");
        security::ApplyUserRights();
        QVERIFY(!main.button("btnExam")->isEnabled());
        QVERIFY(main.button("btnFilms")->isEnabled());
        const auto dump =
            TestDb::connection().open("SELECT RightsID FROM tbRadioDumpUserRights WHERE EmployeeID = 'TECH01'");
        // After both applies, tbRadioDumpUserRights holds a single row for TECH01.
        QCOMPARE(dump.rowCount(), 1);
    }

    void getUserSection() {
        // The employee ID is trimmed before lookup: " RAD01 " finds RAD01's sections "|XR|CT|",
        // and an unknown ID gives an empty string.
        QCOMPARE(security::GetUserSection(" RAD01 "), QString("|XR|CT|"));
        QCOMPARE(security::GetUserSection("NOBODY"), QString());
    }
};

RIS_TEST(TstUserRights)
#include "tst_userrights.moc"
