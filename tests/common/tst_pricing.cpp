// Exam prices and fees: the rate class and the price-list columns it selects.
#include "support/testdb.h"
#include "support/testrunner.h"

#include <common/ModFunc_Pricing.h>
#include <db/db.h>
#include <session/session.h>

#include <QTest>

using tst::TestDb;

namespace {
const QString kLetters = "ABCDEFGHIJKLMN";

// Price-list row XR/EX1: ReaderFee A..N = 100..113 (C null), HMOReaderFee
// 200.., ProfFee 300.., HMORate 400..; a bare row XR/EX2.
void priceList() {
    // Column names and placeholders grow in step, so every column gets exactly one "?"; the two
    // key values lead vals to match RevenueID and ItemID.
    QStringList cols{"RevenueID", "ItemID"}, marks{"?", "?"};
    db::Params vals{"XR", "EX1"};
    for (int i = 0; i < kLetters.size(); ++i) {
        const QString l = kLetters.mid(i, 1);
        // For each letter the four families are appended in the same order, giving 14 × 4 = 56 fee
        // columns after the two keys, with vals filled in that same order.
        for (auto [family, base] :
             {std::pair{"ReaderFee", 100}, {"HMOReaderFee", 200}, {"ProfFee", 300}, {"HMORate", 400}}) {
            cols << QString(family) + l;
            marks << "?";
            // Only ReaderFeeC gets a null. Every other column gets base + i + 0.25, so HMORate at
            // letter B (i = 1) is 401.25.
            vals << (QString(family) == "ReaderFee" && l == "C" ? QVariant() : QVariant(base + i + 0.25));
        }
    }
    // The statement text comes from the joined lists while the values are bound by position, so
    // cols, marks and vals must stay the same length.
    db::execute("INSERT INTO tbBillExamListing (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")", vals);
    // EX2 sets no fee column, so each of its fees is null; itemFlags expects its flags '1', 7 and
    // '1' to read as set.
    db::execute("INSERT INTO tbBillExamListing (RevenueID, ItemID, isFreeItem, ChargeCount, isEmailCharge) "
                "VALUES ('XR', 'EX2', '1', 7, '1')");
    // itemFlags expects EX3's null flags and its email flag of 'Y' to read as not set, so only '1'
    // counts for IsEmailCharge in these tests.
    db::execute("INSERT INTO tbBillExamListing (RevenueID, ItemID, isFreeItem, ChargeCount, isEmailCharge) "
                "VALUES ('XR', 'EX3', NULL, NULL, 'Y')");
}
} // namespace

class TstPricing : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test. It rebuilds the database and adds rooms of classes B, D and E, one
    // room with no class, and one admitted patient in each room.
    void init() {
        TestDb::fresh();
        TestDb::exec("INSERT INTO tbCoRoom (RoomID, RoomClassID, StationID) VALUES ('W1', 'B', 'NS1');\n"
                     "INSERT INTO tbCoRoom (RoomID, RoomClassID, StationID) VALUES ('I1', 'D', 'ICU');\n"
                     "INSERT INTO tbCoRoom (RoomID, RoomClassID, StationID) VALUES ('P1', 'E', 'PICU');\n"
                     "INSERT INTO tbCoRoom (RoomID, RoomClassID, StationID) VALUES ('N1', NULL, 'NS1');\n"
                     "INSERT INTO tbPatient (IdNum, HospNum, RoomID) VALUES ('1001', 'H1', 'W1');\n"
                     "INSERT INTO tbPatient (IdNum, HospNum, RoomID) VALUES ('1002', 'H2', 'I1');\n"
                     "INSERT INTO tbPatient (IdNum, HospNum, RoomID) VALUES ('1003', 'H3', 'P1');\n"
                     "INSERT INTO tbPatient (IdNum, HospNum, RoomID) VALUES ('1004', 'H4', 'N1');\n");
        // The price-list lookups are expected to read only this department's rows; one test
        // switches to CT to show that XR's rows then read as zero.
        session().CurrentRevenueID = "XR";
    }

    // Ids ending in A are out-patients and keep class A. Admitted patients take their room's
    // class. With the ICU option, only the room at station ICU changes, from D to G, while PICU's
    // E stays.
    void rateClass_data() {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<bool>("icuOption");
        QTest::addColumn<QString>("expected");
        QTest::newRow("out-patient") << "100A" << false << "A";
        // The surrounding spaces are expected to be trimmed before the patient is looked up.
        QTest::newRow("ward admission") << " 1001 " << false << "B";
        QTest::newRow("room without class") << "1004" << false << "";
        QTest::newRow("unknown admission") << "9999" << false << "";
        QTest::newRow("ICU without the option") << "1002" << false << "D";
        QTest::newRow("ICU with the option") << "1002" << true << "G";
        QTest::newRow("PICU with the option") << "1003" << true << "E";
        QTest::newRow("out-patient with the option") << "100A" << true << "A";
    }
    void rateClass() {
        QFETCH(QString, idNum);
        QFETCH(bool, icuOption);
        QFETCH(QString, expected);
        // init leaves RisSettings alone, so each row sets the option itself rather than inheriting
        // the previous row's value.
        session().RisSettings.ICURateClassG = icuOption;
        QCOMPARE(common::GetRateClass(idNum), expected);
    }

    // The expected fee is each family's A value plus the letter's index. Letters past N, lower
    // case, empty text and two letters all fall back to column A.
    void feeColumnByRateClass_data() {
        QTest::addColumn<QString>("rateClass");
        QTest::addColumn<double>("offset"); // from the family's A column
        QTest::newRow("A") << "A" << 0.0;
        QTest::newRow("B") << "B" << 1.0;
        QTest::newRow("G") << "G" << 6.0;
        QTest::newRow("N") << "N" << 13.0;
        QTest::newRow("O reads A") << "O" << 0.0;
        QTest::newRow("lower-case b reads A") << "b" << 0.0;
        QTest::newRow("empty reads A") << "" << 0.0;
        QTest::newRow("two letters read A") << "BB" << 0.0;
    }
    void feeColumnByRateClass() {
        QFETCH(QString, rateClass);
        QFETCH(double, offset);
        priceList();
        // For row B the expected value is ReaderFeeB = 100.25 + 1 = 101.25. The boolean picks the
        // family: false reads ReaderFee, true reads HMOReaderFee.
        QCOMPARE(common::GetReaderFee("EX1", rateClass, false), platform::Money::fromDouble(100.25 + offset));
        QCOMPARE(common::GetReaderFee("EX1", rateClass, true), platform::Money::fromDouble(200.25 + offset));
        QCOMPARE(common::GetProfessionalFee("EX1", rateClass), platform::Money::fromDouble(300.25 + offset));
        QCOMPARE(common::GetHMORate("EX1", rateClass), platform::Money::fromDouble(400.25 + offset));
    }

    // Covers the ways a fee reads zero: a null column (ReaderFeeC), a row with no fee values
    // (EX2), no row at all, and a row of another department.
    void nullColumnsAndMissingRowsReadZero() {
        priceList();
        QCOMPARE(common::GetReaderFee("EX1", "C", false), platform::Money::fromDouble(0.0));
        QCOMPARE(common::GetReaderFee("EX2", "B", false), platform::Money::fromDouble(0.0));
        QCOMPARE(common::GetReaderFee("NOPE", "A", false), platform::Money::fromDouble(0.0));
        session().CurrentRevenueID = "CT"; // the price list is the current department's
        QCOMPARE(common::GetProfessionalFee("EX1", "A"), platform::Money::fromDouble(0.0));
    }

    // For client QIV the HMO rate is expected to come from the current department's master table
    // instead of tbBillExamListing, whose EX1 still holds 400.25.
    void siteQIVReadsHMORatesFromTheMasterTables() {
        priceList();
        session().HospitalInfo.ClientName = "QIV";
        TestDb::exec(
            "INSERT INTO tbCoNucExam (UltraExamID, HMORateA, HMORateD) VALUES ('NX1', 10, 40);\n"
            "INSERT INTO tbCoOtherRevenue (OtherRevenueID, OtherSectionID, HMORateA) VALUES ('OX1', 'MM', 55);\n"
            "INSERT INTO tbCoOtherRevenue (OtherRevenueID, OtherSectionID, HMORateA) VALUES ('OX1', 'OB', 66);\n");
        session().CurrentRevenueID = "NU";
        QCOMPARE(common::GetHMORate("NX1", "D"), platform::Money::fromDouble(40.0));
        QCOMPARE(common::GetHMORate("NX1", "O"), platform::Money::fromDouble(10.0));
        session().CurrentRevenueID = "MM";
        // The two OX1 rows differ only in OtherSectionID; with department MM, the MM row's 55 is
        // read, not OB's 66.
        QCOMPARE(common::GetHMORate("OX1", "A"), platform::Money::fromDouble(55.0));
        session().CurrentRevenueID = "XR";
        QCOMPARE(common::GetHMORate("EX1", "A"), platform::Money::fromDouble(0.0)); // not in tbCoXrayExam
    }

    // With "P" the rate comes from HMOICURate (420); a lower-case p or empty text reads the named
    // ICURate column (450). Null columns and unknown exams read zero.
    void icuRateAndRateI() {
        TestDb::exec(
            "INSERT INTO tbCoXrayExam (XrayExamID, ICURate, HMOICURate, RateI) VALUES ('X1', 450, 420, 380);\n"
            "INSERT INTO tbCoXrayExam (XrayExamID, ICURate, HMOICURate, RateI) VALUES ('X2', NULL, NULL, NULL);\n");
        QCOMPARE(common::GetICURate("X1", "ICURate", "P"), platform::Money::fromDouble(420.0));
        QCOMPARE(common::GetICURate("X1", "ICURate", "p"), platform::Money::fromDouble(450.0));
        QCOMPARE(common::GetICURate("X1", "ICURate", ""), platform::Money::fromDouble(450.0));
        QCOMPARE(common::GetICURate("X2", "ICURate", "P"), platform::Money::fromDouble(0.0));
        QCOMPARE(common::GetICURate("NONE", "ICURate", "S"), platform::Money::fromDouble(0.0));
        QCOMPARE(common::GetRateI("X1", "RateI"), platform::Money::fromDouble(380.0));
        QCOMPARE(common::GetRateI("X2", "RateI"), platform::Money::fromDouble(0.0));
    }

    void socializedPriceByEncounterKind() {
        TestDb::exec("INSERT INTO tbInvSocialize (LocationID, ItemID, RoomClassID, SellingPriceIn, SellingPriceOut) "
                     "VALUES ('21', 'S1', 'B', 12.5, 15);\n"
                     "INSERT INTO tbInvSocialize (LocationID, ItemID, RoomClassID, SellingPriceIn, SellingPriceOut) "
                     "VALUES ('21', 'S2', 'B', NULL, NULL);\n");
        // The arguments are item, location, patient id and room class, and the padded ones are
        // expected to be trimmed. An id without a trailing A reads SellingPriceIn, giving 12.5.
        QCOMPARE(common::GetSocializedPrice(" S1 ", " 21", "1001", "B "), platform::Money::fromDouble(12.5));
        QCOMPARE(common::GetSocializedPrice("S1", "21", "1001A", "B"), platform::Money::fromDouble(15.0));
        QCOMPARE(common::GetSocializedPrice("S2", "21", "1001", "B"), platform::Money::fromDouble(0.0));
        // There is no row for class C, so the result is zero rather than another class's price.
        QCOMPARE(common::GetSocializedPrice("S1", "21", "1001", "C"), platform::Money::fromDouble(0.0));
    }

    void specialHMORates() {
        // The special HMO is reached through the out-patient's account: 200A → H1 → SH1. Patient
        // 1001 from init has no account, so its lookup is empty.
        TestDb::exec(
            "INSERT INTO tbCoCompany (AccountNum, Company, CompanyClass, SpecialHMO) VALUES ('H1', 'PLAN', 'P', 'SH1');\n"
            "INSERT INTO tbOutPatient (IdNum, HospNum, AccountNum) VALUES ('200A', 'H9', 'H1');\n"
            "INSERT INTO tbRadSpecialHMORates (SpecialHMO, RevenueID, ItemID, Rate) VALUES ('SH1', 'XR', 'EX1', 275);\n"
            "INSERT INTO tbRadSpecialHMORates (SpecialHMO, RevenueID, ItemID, Rate) VALUES ('SH1', 'XR', 'EX9', NULL);\n");
        QCOMPARE(common::CheckIfSpecialHMO(" 200A "), QString("SH1"));
        QCOMPARE(common::CheckIfSpecialHMO("1001"), QString());
        QCOMPARE(common::GetSpecialHMORate("EX1", "SH1"), platform::Money::fromDouble(275.0));
        QCOMPARE(common::GetSpecialHMORate("EX2", "SH1"), platform::Money::fromDouble(0.0));
        // Unlike the other lookups here, a row whose Rate is null is expected to throw db::Error
        // rather than read zero.
        QVERIFY_THROWS_EXCEPTION(db::Error, common::GetSpecialHMORate("EX9", "SH1"));
    }

    // The flag lookups take the department as an argument instead of reading it from the session;
    // a null or missing ChargeCount reads 0.
    void itemFlags() {
        priceList();
        QVERIFY(common::IsFreeItem("XR", "EX2"));
        QVERIFY(!common::IsFreeItem("XR", "EX3"));
        QVERIFY(!common::IsFreeItem("CT", "EX2"));
        QCOMPARE(common::GetChargeCount("XR", "EX2"), 7);
        QCOMPARE(common::GetChargeCount("XR", "EX3"), 0);
        QCOMPARE(common::GetChargeCount("XR", "NOPE"), 0);
        QVERIFY(common::IsEmailCharge("XR", "EX2"));
        QVERIFY(!common::IsEmailCharge("XR", "EX3"));
        QVERIFY(!common::IsEmailCharge("XR", "NOPE"));
    }
};

RIS_TEST(TstPricing)
#include "tst_pricing.moc"
