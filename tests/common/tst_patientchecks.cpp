// Patient classification and eligibility checks.
#include "support/testdb.h"
#include "support/testrunner.h"

#include <common/ModFunc_Patient.h>
#include <db/db.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QTest>

using tst::TestDb;

class TstPatientChecks : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost host_;
private slots:
    // Qt runs this before every slot. It rebuilds the database, installs and clears the scripted
    // host, then inserts the seed, so no test sees rows, messages or host state that an earlier
    // test left behind.
    void init() {
        TestDb::fresh();
        ui::setHost(&host_);
        host_.clear();
        // The seed holds admissions in tbPatient (numeric IdNums) and out-patient visits in
        // tbOutPatient (IdNums ending in A). Room stations are ICU, NUR and PICU for I1, N1 and
        // P1, a lower-case icu for L1, and NS1 for the ward W1. 1001 has IsVerbena '1' and company
        // CO1 (class C). 1002's tbPatient2 row clears CT but not X-ray. 1003 to 1005 leave
        // PatientClass null.
        TestDb::exec(
            "INSERT INTO tbVizivedurRevenues (RevenueID, Form, Gtype, SectionName, Active, DeptNum) VALUES ('CT', 'CTSCAN', '1', 'CT', '1', 'IMG');\n"
            "INSERT INTO tbVizivedurRevenues (RevenueID, Form, Gtype, SectionName, Active, DeptNum) VALUES ('XR', 'XRAY', '2', 'XR', '1', 'IMG');\n"
            "INSERT INTO tbCoRevenueCode (RevenueID, DepartmentCode, risactive, RecordStatus) VALUES ('CX', 'CT', '1', 'A');\n"
            "INSERT INTO tbCoCompany (AccountNum, Company, CompanyClass) VALUES ('HMO1', 'PLAN', 'P');\n"
            "INSERT INTO tbCoCompany (AccountNum, Company, CompanyClass) VALUES ('CO1', 'FIRM', 'C');\n"
            "INSERT INTO tbCoRoom (RoomID, RoomClassID, StationID) VALUES ('I1', 'C', 'ICU');\n"
            "INSERT INTO tbCoRoom (RoomID, RoomClassID, StationID) VALUES ('N1', 'C', 'NUR');\n"
            "INSERT INTO tbCoRoom (RoomID, RoomClassID, StationID) VALUES ('P1', 'C', 'PICU');\n"
            "INSERT INTO tbCoRoom (RoomID, RoomClassID, StationID) VALUES ('L1', 'C', 'icu');\n"
            "INSERT INTO tbCoRoom (RoomID, RoomClassID, StationID) VALUES ('W1', 'B', 'NS1');\n"
            "INSERT INTO tbPatient (IdNum, HospNum, RoomID, AttendingDR1, AccountNum, PatientClass, IsVerbena) VALUES ('1001', 'H1', 'W1', 'D1', 'CO1', 'P', '1');\n"
            "INSERT INTO tbPatient (IdNum, HospNum, RoomID, PatientClass) VALUES ('1002', 'H2', 'I1', 'S');\n"
            "INSERT INTO tbPatient (IdNum, HospNum, RoomID) VALUES ('1003', 'H3', 'N1');\n"
            "INSERT INTO tbPatient (IdNum, HospNum, RoomID) VALUES ('1004', 'H4', 'P1');\n"
            "INSERT INTO tbPatient (IdNum, HospNum, RoomID) VALUES ('1005', 'H5', 'L1');\n"
            "INSERT INTO tbPatient2 (IdNum, OkeyCT, OkeyXRay) VALUES ('1002', '1', '0');\n"
            "INSERT INTO tbOutPatient (IdNum, HospNum, DoctorID1, AccountNum, PatientClass, OPDType) VALUES ('200A', 'H6', 'D2', 'HMO1', 'P', 'E');\n"
            "INSERT INTO tbOutPatient (IdNum, HospNum, PatientClass, OPDType) VALUES ('201A', 'H7', 'S', 'O');\n"
            "INSERT INTO tbCoXrayExam (XrayExamID, Unrestricted) VALUES ('X1', '1');\n"
            "INSERT INTO tbCoXrayExam (XrayExamID, Unrestricted) VALUES ('X2', '0');\n"
            "INSERT INTO tbCoCTExam (CTExamID, Unrestricted) VALUES ('C1', '0');\n"
            "INSERT INTO tbInvMaster (ItemID, Unrestricted) VALUES ('I9', '1');\n"
            "INSERT INTO tbInvent (ItemID, LocationID, OnHand) VALUES ('I9', '117', 5);\n"
            "INSERT INTO tbCoOtherRevenue (OtherRevenueID, OtherSectionID, Unrestricted) VALUES ('O1', 'MM', NULL);\n");
        // IsExamAllowed falls back to this revenue for an empty code, and HasPendingRequest checks
        // against it. Tests that change it rely on init setting it back to CT.
        session().CurrentRevenueID = "CT";
        session().CurrentGtype = "1";
    }
    // Unhooking the host leaves nothing pointing at host_ once this test object is gone.
    void cleanup() { ui::setHost(nullptr); }

    // GetPatientClass searches both encounter tables and trims its key, so " 1001 " matches. An
    // unknown IdNum gives an empty string, but a found row with a null class raises db::Error.
    // Check_IfHMO follows AccountNum to the company's CompanyClass: 200A goes through HMO1 to P,
    // and 1001 through CO1 to C. With no account it gives empty. 1001's own PatientClass is also
    // P, so IsHMOByClass returning false for it shows the company class is what decides.
    void classesOfAPatient() {
        QCOMPARE(common::GetPatientClass(" 1001 "), QString("P"));
        QCOMPARE(common::GetPatientClass("201A"), QString("S"));
        QCOMPARE(common::GetPatientClass("NOPE"), QString());
        QVERIFY_THROWS_EXCEPTION(db::Error, common::GetPatientClass("1003")); // null class
        QCOMPARE(common::Check_IfHMO("200A"), QString("P"));
        QCOMPARE(common::Check_IfHMO("1001"), QString("C"));
        QCOMPARE(common::Check_IfHMO("1003"), QString());
        QVERIFY(common::IsHMOByClass("200A"));
        QVERIFY(!common::IsHMOByClass("1001"));
        QVERIFY(!common::IsHMOByClass("NOPE"));
        // None of these lookups, missing rows included, shows a message to the user.
        QCOMPARE(host_.shown.size(), 0);
    }

    // With no connection, Check_IfHMO catches the failure and returns an empty string instead of
    // throwing. It shows exactly one message: style 0, the application title, and text that begins
    // with the function's own name.
    void hmoCheckReportsAFailureAndGoesOn() {
        db::Connection& c = db::connection();
        // The connection is put back before any QCOMPARE. A failing comparison returns from the
        // slot, and this order means such a return cannot leave the connection null for the tests
        // that follow.
        db::setConnection(nullptr);
        QCOMPARE(common::Check_IfHMO("200A"), QString());
        db::setConnection(&c);
        QCOMPARE(host_.shown.size(), 1);
        QVERIFY(host_.shown[0].text.startsWith("Check_IfHMO "));
        QCOMPARE(host_.shown[0].style, 0);
        QCOMPARE(host_.shown[0].title, QString(ui::kAppTitle));
    }

    // IsERPatient is true only for the out-patient visit whose OPDType is 'E'. A visit typed 'O',
    // an admission and an IdNum on no record all give false, not an error.
    void emergencyOnlyOnADefiniteAnswer_data() {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<bool>("er");
        QTest::newRow("emergency visit") << "200A" << true;
        QTest::newRow("regular visit") << "201A" << false;
        QTest::newRow("admission") << "1001" << false;
        QTest::newRow("unknown encounter") << "NOPE" << false;
    }
    void emergencyOnlyOnADefiniteAnswer() {
        QFETCH(QString, idNum);
        QFETCH(bool, er);
        QCOMPARE(common::IsERPatient(idNum), er);
    }

    // 1001 carries IsVerbena '1', yet the check answers false until session().VerbenaCheckOn is
    // set. After that it follows the patient's flag, and 1002, which has no flag, stays false.
    void foundationCheckStaysOffUntilSwitchedOn() {
        QVERIFY(!common::IsVerbenaPatient("1001"));
        session().VerbenaCheckOn = true;
        QVERIFY(common::IsVerbenaPatient("1001"));
        QVERIFY(!common::IsVerbenaPatient("1002"));
    }

    // IsICUPatient answers with the strings "True" and "False", not a bool. The room's station is
    // matched case-sensitively, so ICU, NUR and PICU count but 'icu' does not. An out-patient, who
    // has no room, gives "False".
    void intensiveCareStations_data() {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ICU") << "1002"
                             << "True";
        QTest::newRow("NUR") << "1003"
                             << "True";
        QTest::newRow("PICU") << "1004"
                              << "True";
        QTest::newRow("lower-case icu") << "1005"
                                        << "False";
        QTest::newRow("ward") << "1001"
                              << "False";
        QTest::newRow("out-patient") << "200A"
                                     << "False";
    }
    void intensiveCareStations() {
        QFETCH(QString, idNum);
        QFETCH(QString, expected);
        QCOMPARE(common::IsICUPatient(idNum), expected);
    }

    // Each row sets Setting49, passes a revenue code and an item, and gives the encounter to
    // check. With the setting at "0", even the unrestricted X-ray X1 is refused.
    void cashBasisClearance_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("setting off") << "0"
                                     << "XR"
                                     << "X1"
                                     << "200A" << false;
        QTest::newRow("out-patient, item listed") << "1"
                                                  << "XR"
                                                  << "X2"
                                                  << "200A" << true;
        // 1001 has no tbPatient2 row, so no cash-basis flags apply and a restricted X-ray item
        // still passes.
        QTest::newRow("admission without flags") << "1"
                                                 << "XR"
                                                 << "X2"
                                                 << "1001" << true;
        // 1002's tbPatient2 row has OkeyXRay '0', so for XR only items whose tbCoXrayExam
        // Unrestricted is '1' get through. X2 is '0', X1 is '1'.
        QTest::newRow("cash basis for X-ray, restricted item") << "1"
                                                               << "XR"
                                                               << "X2"
                                                               << "1002" << false;
        QTest::newRow("cash basis for X-ray, unrestricted item") << "1"
                                                                 << "XR"
                                                                 << "X1"
                                                                 << "1002" << true;
        // OkeyCT '1' clears 1002 for CT, so C1 passes even though its Unrestricted is '0'.
        QTest::newRow("cleared for CT") << "1"
                                        << "CT"
                                        << "C1"
                                        << "1002" << true;
        // X9 is in no exam table, and it is refused even for the out-patient, who passes with a
        // listed item.
        QTest::newRow("item not listed") << "1"
                                         << "XR"
                                         << "X9"
                                         << "200A" << false;
        // MD has no exam table and no revenue row in the seed, and the item "ANY" is still allowed
        // for the flagged patient.
        QTest::newRow("doctors' fees") << "1"
                                       << "MD"
                                       << "ANY"
                                       << "1002" << true;
        // CX exists only in tbCoRevenueCode, with DepartmentCode CT. I9 is a tbInvMaster item with
        // Unrestricted '1' and stock at location 117.
        QTest::newRow("stock item of a CT supply code") << "1"
                                                        << "CX"
                                                        << "I9"
                                                        << "1002" << true;
        // MM exists only as the OtherSectionID of O1, whose Unrestricted is NULL; that row is
        // allowed.
        QTest::newRow("other section, null unrestricted") << "1"
                                                          << "MM"
                                                          << "O1"
                                                          << "1002" << true;
    }
    void cashBasisClearance() {
        QFETCH(QString, setting);
        QFETCH(QString, revenue);
        QFETCH(QString, item);
        QFETCH(QString, idNum);
        QFETCH(bool, allowed);
        // init leaves RisSettings untouched, so each row sets Setting49 itself rather than inherit
        // it from the previous row.
        session().RisSettings.Setting49 = setting;
        // IsExamAllowed takes the code by non-const reference and can rewrite it, so each call
        // gets a local copy.
        QString code = revenue;
        QCOMPARE(common::IsExamAllowed(code, item, idNum), allowed);
    }

    // An empty code is filled through the reference with session().CurrentRevenueID, which is CT
    // from init. With Setting49 at "0", the refusal comes before any statement reaches the
    // database.
    void clearanceEmptyCodeMeansTheCurrentDepartment() {
        session().RisSettings.Setting49 = "0";
        // Recording is turned on and the sent list cleared, so the count below covers only this
        // one call.
        db::connection().setRecording(true);
        db::connection().clearSent();
        QString code;
        QVERIFY(!common::IsExamAllowed(code, "C1", "1002"));
        QCOMPARE(code, QString("CT"));
        QCOMPARE(db::connection().sent().size(), 0);
        db::connection().setRecording(false);
    }

    // GetRequestedAmount trims both the IdNum and the item, so " 1001" and "X1 " find N1's 350. A
    // request with RecordStatus 'R' (N2) and one with a NULL Amount (N3) both give zero.
    // HasPendingRequest is scoped to the current revenue: under CT, N3 counts, but under MM 1001
    // has no request and the answer is false.
    void requestedAmountsAndPendingWork() {
        TestDb::exec(
            "INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, Amount, RecordStatus) VALUES ('N1', '1001', 'X1', 'XR', 350, '');\n"
            "INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, Amount, RecordStatus) VALUES ('N2', '1001', 'X2', 'XR', 90, 'R');\n"
            "INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, Amount, RecordStatus) VALUES ('N3', '1001', 'C1', 'CT', NULL, '');\n");
        QCOMPARE(common::GetRequestedAmount(" 1001", "X1 ", "XR"), platform::Money::fromDouble(350.0));
        QCOMPARE(common::GetRequestedAmount("1001", "X2", "XR"), platform::Money::fromDouble(0.0));
        QCOMPARE(common::GetRequestedAmount("1001", "C1", "CT"), platform::Money::fromDouble(0.0));
        QVERIFY(common::HasPendingRequest("1001"));
        session().CurrentRevenueID = "MM";
        QVERIFY(!common::HasPendingRequest("1001"));
    }

    // R1 is a CT result. The second argument lines up with the seeded Gtypes: '1' belongs to CT
    // and matches, '2' belongs to XR and does not, and '9' has no revenue row at all.
    void verificationRecordOfARequest() {
        TestDb::exec("INSERT INTO tbVizivedurResults (RequestNum, RevenueID) VALUES ('R1', 'CT');");
        QVERIFY(common::HasVerificationRecord("R1", "1"));
        QVERIFY(!common::HasVerificationRecord("R2", "1"));
        QVERIFY(!common::HasVerificationRecord("R1", "2"));
        QVERIFY(!common::HasVerificationRecord("R1", "9"));
    }

    // Admissions give their AttendingDR1 and out-patient visits their DoctorID1. No doctor on the
    // row, or no row, gives an empty string. GetDoctorFullName upper-cases "LAST, FIRST MIDDLE"
    // and keeps the separating space when the middle name is NULL, so D1 gives "CRUZ, ANA ".
    // GetDoctorsName keeps the stored case. GetCivilStatus answers "Unknown" for an unlisted or
    // empty id.
    void doctorsAndNames() {
        TestDb::exec(
            "INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES ('D1', 'Cruz', 'Ana', NULL);\n"
            "INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES ('D2', 'Reyes', 'Ben', 'Co');\n"
            "INSERT INTO tbCoCivilStatus (civilStatusId, civilStatus) VALUES ('M', 'Married');\n");
        QCOMPARE(common::GetAttendingDoctorID("1001"), QString("D1"));
        QCOMPARE(common::GetAttendingDoctorID("200A"), QString("D2"));
        QCOMPARE(common::GetAttendingDoctorID("1002"), QString());
        QCOMPARE(common::GetAttendingDoctorID("9999"), QString());
        QCOMPARE(common::GetDoctorFullName("D1"), QString("CRUZ, ANA "));
        QCOMPARE(common::GetDoctorFullName("D2"), QString("REYES, BEN CO"));
        QCOMPARE(common::GetDoctorFullName("D9"), QString());
        QCOMPARE(common::GetDoctorsName("D2"), QString("Reyes, Ben Co"));
        QCOMPARE(common::GetDoctorsName("D9"), QString());
        QCOMPARE(common::GetCivilStatus("M"), QString("Married"));
        QCOMPARE(common::GetCivilStatus("X"), QString("Unknown"));
        QCOMPARE(common::GetCivilStatus(""), QString("Unknown"));
    }

    // The patient boxes' "TOWN, PROVINCE": a part not on record leaves no
    // lone comma behind.
    void townAndProvince_data() {
        QTest::addColumn<QString>("town");
        QTest::addColumn<QString>("province");
        QTest::addColumn<QString>("shown");
        QTest::newRow("both") << "NAGA"
                              << "CAMARINES SUR"
                              << "NAGA, CAMARINES SUR";
        QTest::newRow("town only") << "NAGA"
                                   << ""
                                   << "NAGA";
        QTest::newRow("province only") << ""
                                       << "CAMARINES SUR"
                                       << "CAMARINES SUR";
        QTest::newRow("neither") << ""
                                 << ""
                                 << "";
        // Parts that are only blanks count as missing, so two spaces give an empty string rather
        // than ", ".
        QTest::newRow("blanks") << " "
                                << " "
                                << "";
    }
    void townAndProvince() {
        QFETCH(QString, town);
        QFETCH(QString, province);
        QFETCH(QString, shown);
        QCOMPARE(common::TownAndProvince(town, province), shown);
    }

    // The date comes from the server clock fixed by setServerNowForTests, so one second before
    // midnight still reads as that server day, whatever the test machine's clock shows. None of
    // the seeded rows carry a Philhealth number, so both lookups give empty strings.
    void todayComesFromTheServer() {
        db::Connection::setServerNowForTests(QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)));
        QCOMPARE(common::GetDateToday(), QDate(2025, 12, 31));
        QCOMPARE(common::GetOutPatientPhilhealthNum("200A"), QString());
        QCOMPARE(common::GetInPatientPhilhealthNum("1001"), QString());
    }
};

RIS_TEST(TstPatientChecks)
#include "tst_patientchecks.moc"
