// The user's revenue sections, department switching, the set-up row in the
// session, the user's doctor record and the pending-work statements.
#include "support/testdb.h"
#include "support/testrunner.h"

#include <common/ModFunc_Dept.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/StoredProcs.h>
#include <db/db.h>
#include <db/procedures.h>
#include <platform/controls.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QRadioButton>
#include <QTest>

using tst::TestDb;

namespace {
// Three users: U1 belongs to IMG, while U2 and U3 belong to EMP, which has no sections. Only U3
// has a non-empty LibraryRights. The settings tests treat U3 as the user who may edit settings and
// U2 as the one who may not. Each user logs in with their id in lower case.
const char* kUsers =
    "INSERT INTO tbPasswordMain (EmployeeID, LastName, FirstName, OriginalDepartment, Password, LibraryRights) "
    "VALUES ('U1', 'ONE', 'USER', 'IMG', '{SCRAMBLE:u1}', '');\n"
    "INSERT INTO tbPasswordMain (EmployeeID, LastName, FirstName, OriginalDepartment, Password, LibraryRights) "
    "VALUES ('U2', 'TWO', 'USER', 'EMP', '{SCRAMBLE:u2}', '');\n"
    "INSERT INTO tbPasswordMain (EmployeeID, LastName, FirstName, OriginalDepartment, Password, LibraryRights) "
    "VALUES ('U3', 'THREE', 'USER', 'EMP', '{SCRAMBLE:u3}', 'A');\n";

// Inserts one section row with its other columns derived from the id. For example, revenue("CT",
// ...) stores RefNumSuffix "C", RequestTableName "tbCTRequest" and resultTableName "tbCTResult".
// Active and DeptNum are kept as the strings given.
void revenue(const QString& id, const QString& form, const QString& gtype, const QString& name, const QString& active,
             const QString& dept) {
    db::execute("INSERT INTO tbVizivedurRevenues (RevenueID, Form, Gtype, SectionName, RefNumSuffix, RequestTableName, "
                "resultTableName, Active, DeptNum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {id, form, gtype, name, id.left(1), "tb" + id + "Request", "tb" + id + "Result", active, dept});
}

// CT and XR active, MR inactive in IMG; LB a laboratory section of another department.
void sections() {
    // The users are seeded together with the sections, so every test that calls sections() can log
    // in.
    TestDb::exec(kUsers);
    revenue("CT", "CTSCAN", "1", "CT-SCAN", "1", "IMG");
    revenue("XR", "XRAY", "2", "X-RAY", "1", "IMG");
    // MR has number "4" and is inactive, so it shows up only in the lists that include inactive
    // sections.
    revenue("MR", "MRI", "4", "MRI", "0", "IMG");
    revenue("LB", "LAB", "9", "LABORATORY", "1", "LAB");
    // LX shares number "2" with XR but belongs to LAB. The switch tests use it to show that a code
    // is resolved by its number within the user's own sections.
    revenue("LX", "LABXRAY", "2", "LAB X-RAY", "1", "LAB");
}
} // namespace

// Each test starts on a fresh database. Every message the code under test shows is captured in
// host_.shown instead of being displayed.
class TstDepartment : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;
private slots:
    void init() {
        TestDb::fresh();
        // The host is set before any call that can show a message. cleanup() clears it, so nothing
        // run after a test reaches this object's host.
        ui::setHost(&host_);
        host_.clear();
    }
    void cleanup() { ui::setHost(nullptr); }

    void sectionsOfTheUsersDepartmentInOneOrder() {
        sections();
        TestDb::loginAs("U1", "u1");
        // With true, only active sections are loaded, into 1-based slots ordered by RevenueID: CT
        // in slot 1 and XR in slot 2. Slot 3 stays empty because MR is inactive.
        common::LoadRevenueSections(true);
        const auto& s = session().RevenueSections;
        QCOMPARE(s[1].RevenueID, QString("CT"));
        QCOMPARE(s[1].Form, QString("CTSCAN"));
        QCOMPARE(s[1].RequestTableName, QString("tbCTRequest"));
        QCOMPARE(s[2].RevenueID, QString("XR"));
        QCOMPARE(s[3].RevenueID, QString());
        // With false, the inactive MR is included and the order becomes CT, MR, XR. XR therefore
        // moves from slot 2 to slot 3.
        common::LoadRevenueSections(false);
        QCOMPARE(s[2].RevenueID, QString("MR"));
        QCOMPARE(s[3].RevenueID, QString("XR"));
        // Number "2" is XR. Its position among all IMG sections (CT, MR, XR) is 3, and among the
        // active ones (CT, XR) it is 2.
        QCOMPARE(common::GetRevenueIndex("2", false), 3);
        QCOMPARE(common::GetRevenueIndex("2", true), 2);
        // A section selector pre-selects only an active section of the user's.
        QCOMPARE(common::DepartmentOptionOf("2"), 2);
        // MR is inactive and LB's number "9" belongs to another department, so neither has an
        // option to pre-select and both give 0.
        QCOMPARE(common::DepartmentOptionOf("4"), 0);
        QCOMPARE(common::DepartmentOptionOf("9"), 0);
        // A number the user has no section for falls back to slot 1 rather than 0.
        QCOMPARE(common::GetRevenueIndex("9", true), 1);
        // A shorter list leaves no stale slot behind.
        db::execute("UPDATE tbVizivedurRevenues SET DeptNum = 'OLD' WHERE RevenueID IN ('MR', 'XR')");
        common::LoadRevenueSections(false);
        QCOMPARE(s[1].RevenueID, QString("CT"));
        QCOMPARE(s[2].RevenueID, QString());
        QCOMPARE(s[3].RevenueID, QString());
        QCOMPARE(s[3].SectionName, QString());
    }

    // A window's section options: one shown a section, tagged with its code;
    // the current section's option is the one to pre-select, none when the
    // current section has no option (inactive, or beyond the last option).
    void departmentOptionsOfAWindow() {
        sections();
        TestDb::loginAs("U1", "u1");
        // Options are indexed from 1, so options[0] is never used. The lambda lets
        // ShowDepartmentOptions reach each button by index.
        QRadioButton options[4];
        const auto option = [&](int i) -> QAbstractButton* { return &options[i]; };
        session().CurrentGtype = "2";
        // With three options and two active sections, CT and XR fill options 1 and 2, and option 3
        // is hidden. The return value 2 is XR's option, because CurrentGtype is "2".
        QCOMPARE(common::ShowDepartmentOptions(3, option), 2);
        QCOMPARE(options[1].text(), QString("CT"));
        QCOMPARE(ui::Tag(&options[2]), QString("XR"));
        QCOMPARE(options[2].toolTip(), QString("X-RAY"));
        QVERIFY(options[3].isHidden());
        // With a single option only CT can be shown. XR lies beyond it, so nothing is
        // pre-selected.
        QCOMPARE(common::ShowDepartmentOptions(1, option), 0);
        session().CurrentGtype = "4";
        // Gtype "4" is the inactive MR, which never gets an option.
        QCOMPARE(common::ShowDepartmentOptions(3, option), 0);
    }

    void aUserWithoutSectionsGetsTheDefaultDepartment() {
        sections();
        // U2's department EMP has no sections.
        TestDb::loginAs("U2", "u2");
        common::LoadRevenueSections(true);
        const auto& s = session().RevenueSections;
        // A user without sections gets CT as the only slot, marked as the default department.
        // GetRevenueIndex then answers 1 for every number.
        QCOMPARE(s[1].RevenueID, QString("CT"));
        QCOMPARE(s[1].SectionName, QString("CT-SCAN - [Default Department]"));
        QCOMPARE(s[2].RevenueID, QString());
        QCOMPARE(common::GetRevenueIndex("1", true), 1);
        QCOMPARE(common::GetRevenueIndex("9", true), 1);
    }

    void revenueTypeAndIndexCompareAsStored() {
        sections();
        // X2 gives XR a second section with number "2". C0's number "01" is used to check that
        // numbers are compared as strings.
        revenue("X2", "XRAY", "2", "X-RAY 2", "1", "IMG");
        revenue("C0", "CTSCAN", "01", "CT OLD", "1", "IMG");
        TestDb::loginAs("U1", "u1");
        // GetRevenuetype returns a code's number as an int. With true, an inactive code gives 0,
        // so MR gives 0 with true and 4 with false. An unknown code like ZZ always gives 0.
        QCOMPARE(common::GetRevenuetype("XR", true), 2);
        QCOMPARE(common::GetRevenuetype("MR", true), 0);
        QCOMPARE(common::GetRevenuetype("MR", false), 4);
        QCOMPARE(common::GetRevenuetype("ZZ", false), 0);
        // Order: C0, CT, MR, X2, XR; the later of two matches wins; "01" is not "1".
        QCOMPARE(common::GetRevenueIndex("2", false), 5);
        QCOMPARE(common::GetRevenueIndex("1", false), 2);
        // No lookup here shows a message, including for the unknown code.
        QCOMPARE(host_.shown.size(), 0);
    }

    void selectDepartment_data() {
        // An empty message means nothing may be shown. An empty title stands for the application
        // title, which the test compares against.
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("switched");
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("title");
        // Slot 3 is XR's position among CT, MR and XR.
        QTest::newRow("own active section") << "XR" << true << "XR" << 3 << "" << 0 << "";
        // SX has no section of its own. The row added in tbCoRevenueCode maps it to XR, so it
        // switches to XR.
        QTest::newRow("supply revenue of a section") << "SX" << true << "XR" << 3 << "" << 0 << "";
        QTest::newRow("another department's section of the same number") << "LX" << true << "XR" << 3 << "" << 0 << "";
        QTest::newRow("unknown code") << "ZZ" << false << "CT" << 1
                                      << "There is no assigned DepartmentCode for revenue 'ZZ' at build." << 0 << "";
        QTest::newRow("inactive own section")
            << "MR" << false << "CT" << 1 << "There is no assigned DepartmentCode for revenue 'MR' at build." << 0
            << "";
        // SE's DepartmentCode is empty. The switch is refused without any message, unlike ZZ and
        // MR.
        QTest::newRow("supply revenue without department code") << "SE" << false << "CT" << 1 << "" << 0 << "";
        // LB's number "9" is not among U1's sections. This is the only refusal shown with the
        // exclamation style and the message title.
        QTest::newRow("a section number the user lacks")
            << "LB" << false << "CT" << 1
            << "Revenue code 'LB' belongs to a section that is not assigned to your account." << int(ui::vbExclamation)
            << QString(ui::kMsgTitle);
    }
    void selectDepartment() {
        QFETCH(QString, code);
        QFETCH(bool, switched);
        QFETCH(QString, current);
        QFETCH(int, slot);
        QFETCH(QString, message);
        QFETCH(int, style);
        QFETCH(QString, title);
        sections();
        TestDb::exec(
            "INSERT INTO tbCoRevenueCode (RevenueID, DepartmentCode, risactive, RecordStatus) VALUES ('SX', 'XR', '1', 'A');\n"
            "INSERT INTO tbCoRevenueCode (RevenueID, DepartmentCode, risactive, RecordStatus) VALUES ('SE', '', '1', 'A');\n");
        TestDb::loginAs("U1", "u1");
        // Switching to CT first gives every refused switch a known section to leave unchanged.
        // Clearing the host afterwards ensures only the messages of the switch under test are
        // counted.
        QVERIFY(common::SelectDepartment("CT"));
        host_.clear();
        QCOMPARE(common::SelectDepartment(code), switched);
        const Session& s = session();
        // The current code, its copy, the request table and the slot move together. On a refusal
        // all four keep CT's values.
        QCOMPARE(s.CurrentRevenueID, current);
        QCOMPARE(s.CurrentRevenueIDCopy, current);
        QCOMPARE(s.CurrentRequestTableName, "tb" + current + "Request");
        QCOMPARE(s.CurrentDeptSlot, slot);
        if (message.isEmpty()) {
            QCOMPARE(host_.shown.size(), 0);
        } else {
            QCOMPARE(host_.shown.size(), 1);
            QCOMPARE(host_.shown[0].text, message);
            QCOMPARE(host_.shown[0].style, style);
            QCOMPARE(host_.shown[0].title, title.isEmpty() ? QString(ui::kAppTitle) : title);
        }
    }

    void aSectionBeyondTheTwentiethSlotIsRefused() {
        TestDb::exec(kUsers);
        for (int i = 1; i <= 25; ++i)
            revenue(QString("S%1").arg(i, 2, 10, QChar('0')), "OTHER", QString::number(10 + i), "SECTION", "1", "IMG");
        TestDb::loginAs("U1", "u1");
        common::LoadRevenueSections(true);
        // Only twenty slots are filled, so S20 is the last code loaded and S21 to S25 have no
        // slot.
        QCOMPARE(session().RevenueSections[20].RevenueID, QString("S20"));
        QVERIFY(common::SelectDepartment("S03"));
        // S22 has no slot, and the switch throws db::Error instead of returning false. The checks
        // below show that S03 and its number "13" stay current.
        QVERIFY_THROWS_EXCEPTION(db::Error, common::SelectDepartment("S22"));
        QCOMPARE(session().CurrentRevenueID, QString("S03"));
        QCOMPARE(session().CurrentGtype, QString("13"));
    }

    // The sections with their set-up rows are read by one statement shape
    // for one to four codes (the codes padded, the first repeated), which
    // the log-in prepares: each active code's number whatever the padding,
    // an inactive or unknown code left out, a code twice read once.
    void sectionsAreReadByOneStatementShape_data() {
        QTest::addColumn<QStringList>("codes");
        // The statement's placeholder count is padded to 4 or 8. For example, five codes need 8,
        // while one to four codes need 4.
        QTest::addColumn<int>("shape"); // the codes the statement takes
        QTest::newRow("one") << QStringList{"S01"} << 4;
        QTest::newRow("four, one inactive") << QStringList{"S01", "S02", "MR", "S03"} << 4;
        QTest::newRow("five, one unknown") << QStringList{"S05", "S02", "S03", "S04", "ZZ"} << 8;
        QTest::newRow("a code twice") << QStringList{"S02", "S02"} << 4;
    }
    void sectionsAreReadByOneStatementShape() {
        QFETCH(QStringList, codes);
        QFETCH(int, shape);
        TestDb::exec(kUsers);
        for (int i = 1; i <= 5; ++i)
            revenue(QString("S%1").arg(i, 2, 10, QChar('0')), "OTHER", QString::number(10 + i), "SECTION", "1", "IMG");
        revenue("MR", "MRI", "4", "MRI", "0", "IMG");
        db::Connection& c = TestDb::connection();
        // Clearing the log before recording ensures only ReadSections's statements are counted.
        c.clearSent();
        c.setRecording(true);
        const common::SectionsRead read = common::ReadSections(codes);
        c.setRecording(false);
        QCOMPARE(c.sent().size(), 1);
        QCOMPARE(c.sent().first().text, common::ReadSectionsSql(shape));
        QHash<QString, int> numbers;
        // The expected map holds each S code with 10 plus its digits, for example S05 gives 15. MR
        // (inactive) and ZZ (unknown) are left out. A repeated S02 becomes a single key, matching
        // the single read.
        for (const QString& code : codes)
            if (code.startsWith('S')) numbers.insert(code, 10 + code.mid(1).toInt());
        QCOMPARE(read.gtypes, numbers);
        // One set-up entry is expected per distinct active code, even though no tbRadioSetup rows
        // exist here.
        QCOMPARE(read.setups.size(), numbers.size());
    }

    void setupRowIsReadWholeOrNotAtAll() {
        // The XR row converts fully. The CT row holds "X" in the flag column VerifyByFingerPrint,
        // and the US row holds "many" in the integer column ResultEdit. Neither of those two can
        // be converted.
        TestDb::exec(
            "INSERT INTO tbRadioSetup (Department, CashBasis, company, Bonzi, Merlin, VerifyByFingerPrint, "
            "VerifyByPassword, ResultUpdateOnlyByRadiologist, UnifiedSections, HMOFileNum, ResultEdit, Pacs, "
            "PACSProvider, AllowICURate, SchedPerExam, SeparateRFCS, LoginID, CancelRequestByStatus) VALUES "
            "('XR', '1', '5', '1', '0', '1', '1', '1', '1', 'H-', '3', NULL, 'URL', '1', '1', '1', '1', '2');\n"
            "INSERT INTO tbRadioSetup (Department, Bonzi, VerifyByFingerPrint, VerifyByPassword, ResultEdit) "
            "VALUES ('CT', '0', 'X', '0', '1');\n"
            "INSERT INTO tbRadioSetup (Department, ResultEdit) VALUES ('US', 'many');\n");
        int hookRuns = 0;
        // The hook counts successful loads. It captures a local by reference, so it is cleared at
        // the end of this test.
        common::setDeptSetupLoadedHook([&hookRuns] { ++hookRuns; });
        common::LoadRadioSetup("XR");
        const DeptSetupRow& d = session().DeptSetup;
        QCOMPARE(d.RevenueID, QString("XR"));
        // Flag columns read "1" as on and "0" as off.
        QVERIFY(d.Bonzi && !d.Merlin && d.VerifyByFingerPrint && d.VerifyByPassword);
        QVERIFY(d.ResultUpdateOnlyByRadiologist && d.UnifiedSections && d.AllowICURate && d.SchedPerExam);
        QVERIFY(d.SeparateRFCS && d.LoginID);
        QVERIFY(!d.Pacs); // null: off
        QVERIFY(!d.Dictation && !d.ColorScheme); // never set: off
        QCOMPARE(d.company, QString("5"));
        QCOMPARE(d.HMOFileNum, QString("H-"));
        // ResultEdit is an integer: the stored "3" becomes 3. company, HMOFileNum, PACSProvider
        // and CancelRequestByStatus stay text.
        QCOMPARE(d.ResultEdit, 3);
        QCOMPARE(d.PACSProvider, QString("URL"));
        QCOMPARE(d.CancelRequestByStatus, QString("2"));
        QVERIFY(session().DeptSetupLoaded);
        QCOMPARE(hookRuns, 1);

        // A switch that does not convert: nothing of the CT row is taken.
        session().DeptSetupLoaded = false;
        try {
            common::LoadRadioSetup("CT");
            QFAIL("the CT row loaded");
        } catch (const db::Error& e) {
            QCOMPARE(
                e.description(),
                QString("The settings of revenue code {CT} cannot be loaded: column VerifyByFingerPrint holds \"X\"."));
        }
        // CT's row holds Bonzi "0" and VerifyByPassword "0". XR's values surviving shows that no
        // column of the failed row was applied.
        QCOMPARE(session().DeptSetup.RevenueID, QString("XR"));
        QVERIFY(session().DeptSetup.Bonzi);
        QVERIFY(session().DeptSetup.VerifyByPassword);
        QVERIFY(!session().DeptSetupLoaded);
        // A bad integer is refused in the same way as a bad flag, and neither failure runs the
        // hook.
        QVERIFY_THROWS_EXCEPTION(db::Error, common::LoadRadioSetup("US"));
        QCOMPARE(hookRuns, 1);

        // No row: the section's defined defaults, nothing of the previous section.
        common::LoadRadioSetup("MR");
        QCOMPARE(session().DeptSetup.RevenueID, QString("MR"));
        QCOMPARE(session().DeptSetup.company, QString("3"));
        QVERIFY(!session().DeptSetup.VerifyByPassword && !session().DeptSetup.Bonzi);
        QCOMPARE(session().DeptSetup.HMOFileNum, QString());
        QVERIFY(session().DeptSetupLoaded);
        QCOMPARE(hookRuns, 2);
        // Clearing the hook drops the reference to hookRuns before that local goes out of scope.
        common::setDeptSetupLoadedHook({});
    }

    void loginSetupReadsItsColumnsAndTheOptionsRow() {
        sections();
        TestDb::exec(
            "INSERT INTO tbRadioSetup (Department, company, Bonzi, AllowICURate, SchedPerExam, SeparateRFCS, Pacs) "
            "VALUES ('CT', '5', '1', '1', '1', '1', '1');\n"
            "INSERT INTO tbRadioOptions (RevenueID, DischargeNotice, EnableRadioPF) VALUES ('CT', NULL, '1');\n");
        TestDb::loginAs("U1", "u1");
        session().CurrentRevenueID = "CT";
        // The login reads the current section, CT, from CurrentRevenueID.
        QVERIFY(common::LoadLoginRadioSetup());
        const DeptSetupRow& d = session().DeptSetup;
        QVERIFY(d.Bonzi && d.SeparateRFCS && d.Pacs && d.EnableRadioPF);
        // The row sets company, AllowICURate and SchedPerExam, yet they stay empty and off. The
        // login takes only some of the set-up columns, plus EnableRadioPF from tbRadioOptions.
        QCOMPARE(d.company, QString());
        QVERIFY(!d.AllowICURate && !d.SchedPerExam);
        QCOMPARE(host_.shown.size(), 0);
    }

    // Two set-up rows at login: nothing is read, nothing shown, and the
    // program goes on for any user, on the section's defined defaults.
    void loginWithTwoSetupRows_data() {
        QTest::addColumn<QString>("user");
        QTest::newRow("user who may edit settings") << "U3";
        QTest::newRow("user who may not") << "U2";
    }
    void loginWithTwoSetupRows() {
        QFETCH(QString, user);
        sections();
        TestDb::exec("INSERT INTO tbRadioSetup (Department, Bonzi, VerifyByPassword) VALUES ('XR', '1', '1');\n"
                     "INSERT INTO tbRadioOptions (RevenueID, EnableRadioPF) VALUES ('XR', '1');");
        // The set-up procedure of a site whose table holds the section twice.
        const db::Procedure original = *db::procedures::find("Sp_RadioSetup");
        db::procedures::replace("Sp_RadioSetup", [original](db::Connection& c, const QStringList& a) {
            const db::Recordset one = original(c, a);
            return db::Recordset(one.fieldNames(), one.rows() + one.rows());
        });
        // The destructor restores the stock procedure even when a failed QCOMPARE returns from the
        // test early.
        struct Restore {
            db::Procedure p;
            ~Restore() { db::procedures::replace("Sp_RadioSetup", p); }
        } restore{original};
        TestDb::loginAs(user, user.toLower());
        session().CurrentRevenueID = "XR";
        // This value is set first so the test can show that the section's defaults overwrite it.
        session().DeptSetup.VerifyByPassword = true; // the previous section's rule
        QVERIFY(common::LoadLoginRadioSetup());
        QVERIFY(host_.shown.isEmpty());
        // With two rows, XR's "1" values are not taken, yet the options row is still read.
        QVERIFY(!session().DeptSetup.VerifyByPassword && !session().DeptSetup.Bonzi);
        QVERIFY(session().DeptSetup.EnableRadioPF);
    }

    // A section without its row is named; a database without any section
    // (no code to name) is told so.
    void loginWithoutASetupRow_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("section");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<QString>("message");
        // The section's code appears inside the braces of this message.
        const QString xr("Please contact IT department.\nSettings for Revenue Code {XR} has not yet been set.");
        QTest::newRow("user who may edit settings") << "U3"
                                                    << "XR" << true << xr;
        QTest::newRow("user who may not") << "U2"
                                          << "XR" << false << xr;
        QTest::newRow("no section yet") << "U3"
                                        << "" << true << QString(common::kNoSectionYet);
    }
    // No tbRadioSetup row is inserted. Only the options row for XR exists.
    void loginWithoutASetupRow() {
        QFETCH(QString, user);
        QFETCH(QString, section);
        QFETCH(bool, goesOn);
        QFETCH(QString, message);
        sections();
        TestDb::exec("INSERT INTO tbRadioOptions (RevenueID, EnableRadioPF) VALUES ('XR', '1');");
        TestDb::loginAs(user, user.toLower());
        session().CurrentRevenueID = section;
        QCOMPARE(common::LoadLoginRadioSetup(), goesOn);
        // A user who may not edit settings gets a second, critical message and LoadLoginRadioSetup
        // returns false.
        QCOMPARE(host_.shown.size(), goesOn ? 1 : 2);
        // With no section, the dedicated message is shown instead of the braces with an empty code
        // between them.
        QVERIFY(!host_.shown[0].text.contains("{}"));
        QCOMPARE(host_.shown[0].text, message);
        QCOMPARE(host_.shown[0].style, int(ui::vbInformation));
        QCOMPARE(host_.shown[0].title, QString(ui::kAppTitle));
        if (!goesOn) {
            QCOMPARE(host_.shown[1].text, QString("System Settings Access Denied."));
            QCOMPARE(host_.shown[1].style, int(ui::vbCritical));
            QCOMPARE(host_.shown[1].title, QString(ui::kMsgTitle));
        } else if (!section.isEmpty()) {
            QVERIFY(session().DeptSetup.EnableRadioPF);
        }
    }

    void cashBasisOfADepartment() {
        TestDb::exec("INSERT INTO tbRadioSetup (Department, CashBasis) VALUES ('XR', '1');\n"
                     "INSERT INTO tbRadioSetup (Department, CashBasis) VALUES ('CT', NULL);\n");
        // A stored value is taken as it is: "1" stays "1".
        common::LoadDeptMarkUp("XR");
        QCOMPARE(session().DeptCashBasis, QString("1"));
        // US has no row, so the default "2" is used.
        common::LoadDeptMarkUp("US");
        QCOMPARE(session().DeptCashBasis, QString("2"));
        // CT's row exists with a null CashBasis. That gives an empty string, not the default "2".
        common::LoadDeptMarkUp("CT");
        QCOMPARE(session().DeptCashBasis, QString(""));
    }

    void userDoctorRecordNeverOutlivesTheUser() {
        sections();
        TestDb::exec("INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, userid, radiologist) "
                     "VALUES ('D1', 'CRUZ', 'ANA', NULL, 'U1', 'Y');\n"
                     "INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, userid, radiologist) "
                     "VALUES ('D2', 'REYES', 'BEN', 'U3', NULL);\n");
        TestDb::loginAs("U1", "u1");
        // A blank code is replaced by the logged-in user's id, which is why the argument is passed
        // by reference and reads "U1" afterwards.
        QString code = "  ";
        common::ClearUserDoctor();
        common::LoadUserDoctor(code);
        QCOMPARE(code, QString("U1"));
        QCOMPARE(session().UserDoctorID, QString("D1"));
        // The name is "LAST, FIRST". The null MiddleName adds nothing to it.
        QCOMPARE(session().UserDoctorName, QString("CRUZ, ANA"));
        // A radiologist mark of 'Y' counts as a radiologist.
        QVERIFY(session().UserIsRadiologist);

        // Another user without a doctor row is neither a doctor nor a radiologist.
        TestDb::loginAs("U2", "u2");
        QString none;
        // U2 has no doctor row, so D1's id from U1 must not remain.
        common::LoadUserDoctor(none);
        QCOMPARE(session().UserDoctorID, QString());
        QVERIFY(!session().UserIsRadiologist);
        // A doctor whose radiologist mark is null is no radiologist.
        QString u3 = "U3";
        // An explicit code picks that user's doctor row, here D2 for U3, even while U2 is logged
        // in.
        common::LoadUserDoctor(u3);
        QCOMPARE(session().UserDoctorID, QString("D2"));
        QVERIFY(!session().UserIsRadiologist);
        // Setting the flag first shows that ClearUserDoctor resets it along with the name.
        session().UserIsRadiologist = true;
        common::ClearUserDoctor();
        QVERIFY(!session().UserIsRadiologist);
        QCOMPARE(session().UserDoctorName, QString());
    }

    void defaultRadiologistOfTheCurrentSection() {
        TestDb::exec("INSERT INTO tbRadDefaultRadiologist (RevenueID, Code, LastName, FirstName, MiddleName) "
                     "VALUES ('XR', 'D1', 'CRUZ', 'ANA', '');");
        session().CurrentRevenueID = "XR";
        common::LoadDefaultRadiologist();
        QCOMPARE(session().DefaultRadiologistCode, QString("D1"));
        // The name is formatted as first, middle, last joined by spaces. The empty MiddleName
        // leaves two spaces between ANA and CRUZ.
        QCOMPARE(session().DefaultRadiologistName, QString("ANA  CRUZ"));
        session().CurrentRevenueID = "CT";
        // CT has no default-radiologist row, and the code loaded for XR stays in place.
        common::LoadDefaultRadiologist();
        QCOMPARE(session().DefaultRadiologistCode, QString("D1"));
    }

    void pendingWorkStatements() {
        session().CurrentRevenueID = "XR";
        // By default the per-section procedure is used, with the current section's code as its
        // only argument.
        common::PendingCall c = common::GetCheckPendingSQL();
        QCOMPARE(c.procedure, QString("spRadio_CheckPending"));
        QCOMPARE(c.args, QStringList{"XR"});
        session().DeptSetup.UnifiedSections = true;
        // With UnifiedSections on, the all-sections procedure is used and takes no arguments.
        c = common::GetCheckPendingSQL();
        QCOMPARE(c.procedure, QString("spRadio_CheckPending_AllSecs"));
        QVERIFY(c.args.isEmpty());

        sections();
        // The rows vary the patient table (outpatient or inpatient), the section, the package (set
        // or empty) and the print date. R1 is logged under both XR and CT.
        TestDb::exec(
            "INSERT INTO tbOutPatient (IdNum, HospNum) VALUES ('100A', 'H1');\n"
            "INSERT INTO tbPatient (IdNum, HospNum) VALUES ('200', 'H2');\n"
            "INSERT INTO tbNurseLogbook (ReferenceNum, IdNum, RevenueID, PackageID) VALUES ('R1', '100A', 'XR', 'P1');\n"
            "INSERT INTO tbNurseLogbook (ReferenceNum, IdNum, RevenueID, PackageID) VALUES ('R1', '100A', 'CT', 'P1');\n"
            "INSERT INTO tbNurseLogbook (ReferenceNum, IdNum, RevenueID, PackageID) VALUES ('R2', '200', 'XR', 'P1');\n"
            "INSERT INTO tbNurseLogbook (ReferenceNum, IdNum, RevenueID, PackageID) VALUES ('R3', '200', 'XR', '');\n"
            "INSERT INTO tbNurseLogbook (ReferenceNum, IdNum, RevenueID, PackageID) VALUES ('R4', '200', 'MR', 'P1');\n"
            "INSERT INTO tbNurseLogbook (ReferenceNum, IdNum, RevenueID, PackageID, RequestPrintDate) "
            "VALUES ('R5', '200', 'XR', 'P1', '2025-01-01 10:00:00');\n");
        // Of these logbook rows, the statement counts 2 pending requests.
        QCOMPARE(db::open(common::GetPendingNurseRequestsSQL()).toInt("TotalRequests"), 2);
    }
};

RIS_TEST(TstDepartment)
#include "tst_department.moc"
