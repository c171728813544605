// Stock look-ups, the small one-value look-ups and the stock-card postings.
#include "support/testdb.h"
#include "support/testrunner.h"

#include <common/ModFunc_Lookups.h>
#include <common/ModFunc_Stock.h>
#include <db/db.h>
#include <session/session.h>

#include <QTest>

using platform::Money;
using tst::TestDb;

class TstStockLookups : public QObject {
    Q_OBJECT
private slots:
    // Each test starts from a rebuilt database holding item 5001 with 24 on hand at location 20,
    // and item 5002 at location 21 with a null OnHand and no master row.
    void init() {
        TestDb::fresh();
        TestDb::exec("INSERT INTO tbInvMaster (ItemID, Description) VALUES ('5001', 'CONTRAST 100ML');\n"
                     "INSERT INTO tbInvent (ItemID, LocationID, OnHand) VALUES ('5001', '20', 24);\n"
                     "INSERT INTO tbInvent (ItemID, LocationID, OnHand) VALUES ('5002', '21', NULL);\n");
        // A new drug record for each test, so fields filled by an earlier search are not seen;
        // tests that need no record reset it.
        session().DrugInfo = std::make_shared<suite::clsDrug>();
    }

    // The switch is expected on only for key '89' with KeyValue '1'. No row, '0', a null value, or
    // '1' on another key all read off.
    void inventorySwitch89_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("on");
        QTest::newRow("no row") << "" << false;
        QTest::newRow("0") << "INSERT INTO tbInvSwitch (IDKey, KeyValue) VALUES ('89', '0');" << false;
        QTest::newRow("null") << "INSERT INTO tbInvSwitch (IDKey, KeyValue) VALUES ('89', NULL);" << false;
        QTest::newRow("1") << "INSERT INTO tbInvSwitch (IDKey, KeyValue) VALUES ('89', '1');" << true;
        QTest::newRow("other key") << "INSERT INTO tbInvSwitch (IDKey, KeyValue) VALUES ('90', '1');" << false;
    }
    void inventorySwitch89() {
        QFETCH(QString, fixture);
        QFETCH(bool, on);
        // The "no row" case leaves tbInvSwitch empty.
        if (!fixture.isEmpty()) TestDb::exec(fixture);
        QCOMPARE(common::IsInventorySwitch89(), on);
    }

    // A code or location that is not a number is expected to be not found, and location 21 holds
    // no 5001.
    void searchDrugThroughTheLibrary_data() {
        QTest::addColumn<bool>("switch89");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("found");
        QTest::newRow("found") << false << "5001"
                               << "20" << true;
        QTest::newRow("found with switch 89") << true << "5001"
                                              << "20" << true;
        QTest::newRow("fraction passes its whole part") << false << "5001.7"
                                                        << "20" << true;
        QTest::newRow("other location") << false << "5001"
                                        << "21" << false;
        QTest::newRow("not a number") << false << "A5001"
                                      << "20" << false;
        QTest::newRow("location not a number") << false << "5001"
                                               << "X" << false;
    }
    void searchDrugThroughTheLibrary() {
        QFETCH(bool, switch89);
        QFETCH(QString, code);
        QFETCH(QString, location);
        QFETCH(bool, found);
        // The search follows this session flag; this test writes no tbInvSwitch row.
        session().InventorySwitch89 = switch89;
        QString idNum = "1001";
        QCOMPARE(common::SearchDrug(code, location, idNum), found);
        if (found) {
            QCOMPARE(session().DrugInfo->Drug.Description, QString("CONTRAST 100ML"));
            QCOMPARE(session().DrugInfo->Drug.Invent, 24.0);
            // The patient id is expected to be stored on the found drug only when switch 89 is on.
            QCOMPARE(session().DrugInfo->Drug.PatientIdNum, switch89 ? QString("1001") : QString());
        }
        // With no drug record to fill, the same search that succeeded above is expected to return
        // false.
        session().DrugInfo.reset();
        QVERIFY(!common::SearchDrug("5001", "20", idNum));
    }

    // LastOnHand must be overwritten on every call. A missing row (5001 at 21) and a null OnHand
    // (5002) are both expected to set 0 instead of leaving 24.
    void onHandNeverKeepsAnEarlierItem() {
        common::GetOnHand("5001", "20");
        QCOMPARE(session().LastOnHand, 24.0);
        common::GetOnHand("5001", "21");
        QCOMPARE(session().LastOnHand, 0.0);
        // Reloading 24 first makes the null case show whether an earlier value would be kept.
        common::GetOnHand("5001", "20");
        common::GetOnHand("5002", "21");
        QCOMPARE(session().LastOnHand, 0.0);
    }

    // The lookups are expected to find ids in both tbPatient (1001) and tbOutPatient (200A).
    void oneValueLookups() {
        TestDb::exec(
            "INSERT INTO tbCoCompany (AccountNum, Company) VALUES ('A1', 'FIRM');\n"
            "INSERT INTO tbCoCompany (AccountNum, Company) VALUES ('A2', NULL);\n"
            "INSERT INTO tbCoAdmPackage (PackageID, Package) VALUES ('K1', 'EXECUTIVE GOLD');\n"
            "INSERT INTO tbPatient (IdNum, HospNum, AccountNum, PackageID) VALUES ('1001', 'H1', 'A1', 'K1');\n"
            "INSERT INTO tbOutPatient (IdNum, HospNum, AccountNum, RateType) VALUES ('200A', 'H2', 'A2', 'A');\n"
            "INSERT INTO tbOutPatient (IdNum, HospNum, RateType) VALUES ('201A', 'H3', 'a');\n"
            "INSERT INTO tbRadFileNum (RevenueID, HospNum, FileNum) VALUES ('XR', 'H1', 'XR-0042');\n"
            "INSERT INTO tbCoDoctor (DoctorID, LastName) VALUES ('D1', 'CRUZ');\n"
            "INSERT INTO tbBillExamListing (RevenueID, ItemID, SectionID) VALUES ('XR', 'E1', 'H');\n"
            "INSERT INTO tbBillExamListing (RevenueID, ItemID, SectionID) VALUES ('XR', 'E2', 'h');\n");
        session().CurrentRevenueID = "XR";
        QCOMPARE(common::GetAccountDisplay("1001"), QString("A1 - FIRM"));
        // A null company still gives the account and the separator, "A2 - ".
        QCOMPARE(common::GetAccountDisplay("200A"), QString("A2 - "));
        QCOMPARE(common::GetAccountDisplay("NOPE"), QString());
        QCOMPARE(common::GetAccountNum("1001"), QString("A1"));
        QCOMPARE(common::GetAccountCompany("1001"), QString("FIRM"));
        // GetFileNum is keyed by hospital number and the current department XR; H2 has no row.
        QCOMPARE(common::GetFileNum("H1"), QString("XR-0042"));
        QCOMPARE(common::GetFileNum("H2"), QString());
        QCOMPARE(common::GetExecutivePackage("1001"), QString("EXECUTIVE GOLD"));
        QCOMPARE(common::GetExecutivePackage("200A"), QString());
        QVERIFY(common::IsCoDoctor("D1"));
        QVERIFY(!common::IsCoDoctor("D9"));
        // Only the upper-case section 'H' counts; E2's 'h' and the missing E9 read false.
        QVERIFY(common::CheckSectionID("E1"));
        QVERIFY(!common::CheckSectionID("E2"));
        QVERIFY(!common::CheckSectionID("E9"));
        // Only RateType 'A' reads false; a lower-case 'a' and an unknown id read true.
        QVERIFY(!common::CheckOPDClassification("200A"));
        QVERIFY(common::CheckOPDClassification("201A"));
        QVERIFY(common::CheckOPDClassification("NOPE"));
    }

    void fixedRateOfAnExam() {
        TestDb::exec("INSERT INTO tbBillExamListing (RevenueID, ItemID, FixRate) VALUES ('XR', 'F1', 'N');\n"
                     "INSERT INTO tbBillExamListing (RevenueID, ItemID, FixRate) VALUES ('XR', 'F2', 'Y');\n"
                     "INSERT INTO tbBillExamListing (RevenueID, ItemID, FixRate) VALUES ('XR', 'F3', NULL);\n");
        session().CurrentRevenueID = "XR";
        // Only 'N' reads false; 'Y' and a null FixRate read true.
        QVERIFY(!common::IsFixRateExam("F1", "XR"));
        QVERIFY(common::IsFixRateExam("F2", "XR"));
        QVERIFY(common::IsFixRateExam("F3", "XR"));
        // An exam the department does not list never keeps an earlier exam's flag.
        QVERIFY(!common::IsFixRateExam("F9", "XR"));
        // CT lists none of these exams, so F2 reads false there.
        session().CurrentRevenueID = "CT";
        QVERIFY(!common::IsFixRateExam("F2", "CT"));
    }

    void serverClock() {
        const QDateTime t(QDate(2025, 4, 21), QTime(14, 5, 9));
        // The fixed clock replaces the server's time for GetServerDate, and LoadServerDate is
        // expected to copy it into the session.
        db::Connection::setServerNowForTests(t);
        QCOMPARE(common::GetServerDate(), t);
        common::LoadServerDate();
        QCOMPARE(session().ServerDateTime, t);
    }

    void stockCardPostings_data() {
        // Chooses whose id the issue is posted under: false uses the logged-in user, true uses
        // VerifiedEmployeeID.
        QTest::addColumn<bool>("loginID");
        QTest::addColumn<QString>("actor");
        QTest::newRow("the logged-in user") << false << "RAD01";
        QTest::newRow("the employee confirmed on saving") << true << "TECH01";
    }
    void stockCardPostings() {
        QFETCH(bool, loginID);
        QFETCH(QString, actor);
        TestDb::exec(
            "INSERT INTO tbPasswordMain (EmployeeID, LastName, Password) VALUES ('RAD01', 'SANTOS', '{SCRAMBLE:rad01}');");
        TestDb::loginAs("RAD01", "rad01");
        session().DeptSetup.LoginID = loginID;
        session().VerifiedEmployeeID = "TECH01";
        // The time 14:05:59 is expected to read back as 14:05 in TransDate, so seconds are cut off
        // rather than rounded up to 14:06.
        db::Connection::setServerNowForTests(QDateTime(QDate(2025, 4, 21), QTime(14, 5, 59)));
        // An issue of quantity 2 and amount 150.50 from location 20 to room W1, expected as
        // TransType PRN with MovementCode O and an empty TransFlag.
        common::AppendStockCardOut("CS", "H1", "1001", "5001", "C500X", 2, *Money::parse("150.5"), "", "20", "W1");
        db::Connection::setServerNowForTests(QDateTime(QDate(2025, 4, 22), QTime(8, 30, 0)));
        // A return carries a negative quantity and amount. The empty Money is expected to be
        // stored as ExtraAmount 0, and the row is flagged "*" with no MovementCode.
        common::AppendStockCardReturn("CS", "H1", "1001", "5001", "C500X", -1, -*Money::parse("75.25"), "", "20", "",
                                      "", Money());
        // Ordered by StockCardID so the issue, posted first, is read first.
        db::Recordset r = db::open("SELECT * FROM tbInvStockCard ORDER BY StockCardID");
        QCOMPARE(r.rowCount(), 2);
        QCOMPARE(r.text("TransDate"), QString("04/21/2025 14:05"));
        QCOMPARE(r.text("UserID"), actor);
        QCOMPARE(r.text("TransType"), QString("PRN"));
        QCOMPARE(r.text("DeptCode"), QString("CS"));
        QCOMPARE(r.text("TransFlag"), QString(""));
        QCOMPARE(r.text("MovementCode"), QString("O"));
        QCOMPARE(r.text("RefNum"), QString("C500X"));
        QCOMPARE(r.toDouble("Quantity"), 2.0);
        QCOMPARE(r.toDouble("Amount"), 150.5);
        QCOMPARE(r.text("RoomID"), QString("W1"));
        r.moveNext();
        QCOMPARE(r.text("TransDate"), QString("04/22/2025 08:30")); // the server's clock, as an issue
        // Compared as Money so the negative amount is checked to the cent.
        QCOMPARE(Money::fromVariant(r.value("Amount")), -*Money::parse("75.25"));
        QCOMPARE(r.text("UserID"), QString("RAD01")); // a return posts under the logged-in user
        QCOMPARE(r.text("TransFlag"), QString("*"));
        QCOMPARE(r.text("MovementCode"), QString(""));
        QCOMPARE(r.text("ExtraAmount"), QString("0"));
    }

    // Without the drug record, the posting is expected to throw and leave the stock card empty.
    void postingWithoutTheLibraryFails() {
        session().DrugInfo.reset();
        QVERIFY_THROWS_EXCEPTION(
            db::Error, common::AppendStockCardOut("CS", "H1", "1001", "5001", "C1", 1, Money::whole(1), "", "20", ""));
        QCOMPARE(db::open("SELECT COUNT(*) AS n FROM tbInvStockCard").toInt("n"), 0);
    }
};

RIS_TEST(TstStockLookups)
#include "tst_stocklookups.moc"
