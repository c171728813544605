// Discounts by discount type: the patient's type and classification, the
// item's net amount and discount, and the names of the types.
#include "pricingfixture.h"
#include "support/testrunner.h"

#include <charging/clsComputeDiscount.h>
#include <db/db.h>

#include <QTest>

using charging::clsComputeDiscount;
using tst::TestDb;

class TstDiscount : public QObject {
    Q_OBJECT
private slots:
    // Patient H1 has class C1 and a type SM with no admission number. H2 has no class, and only
    // its admission 7001 has type QF. SM gives 20% for any revenue and 10% for CT; QF gives 25%.
    void init() {
        pt::freshPricingDb();
        TestDb::exec(
            "INSERT INTO tbMaster (HospNum, LastName, MSSClassification) VALUES ('H1', 'CRUZ', 'C1');\n"
            "INSERT INTO tbMaster (HospNum, LastName, MSSClassification) VALUES ('H2', 'REYES', NULL);\n"
            "INSERT INTO tbOutPatient (IdNum, HospNum) VALUES ('500A', 'H1');\n"
            "INSERT INTO tbOutPatient (IdNum, HospNum) VALUES ('501A', 'H2');\n"
            "INSERT INTO tbPatient (IdNum, HospNum) VALUES ('7001', 'H2');\n"
            "INSERT INTO tbRadPatientDiscount (HospNum, IdNum, DiscType) VALUES ('H1', NULL, 'SM');\n"
            "INSERT INTO tbRadPatientDiscount (HospNum, IdNum, DiscType) VALUES ('H2', '7001', 'QF');\n"
            "INSERT INTO tbRadDiscountRates (DiscType, MSSClassification, RevenueID, DiscountRate) VALUES ('SM', NULL, NULL, 20);\n"
            "INSERT INTO tbRadDiscountRates (DiscType, MSSClassification, RevenueID, DiscountRate) VALUES ('SM', NULL, 'CT', 10);\n"
            "INSERT INTO tbRadDiscountRates (DiscType, MSSClassification, RevenueID, DiscountRate) VALUES ('QF', NULL, NULL, 25);\n"
            "INSERT INTO tbBillExamListing (RevenueID, ItemID, RateA) VALUES ('XR', 'X1', 350);\n"
            "INSERT INTO tbBillExamListing (RevenueID, ItemID, RateA) VALUES ('CT', 'C1', 6500);\n");
    }

    void itemAmounts_data() {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<QString>("item");
        QTest::addColumn<double>("net");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("type");
        // 350 × 20% = 70 discount, leaving 280.
        QTest::newRow("senior citizen, any department") << "500A"
                                                        << "XR"
                                                        << "X1" << 280.0 << 70.0 << 350.0 << "SM";
        // The CT row wins over the general one: 6500 × 10% = 650, leaving 5850.
        QTest::newRow("senior citizen, department rate") << "500A"
                                                         << "CT"
                                                         << "C1" << 5850.0 << 650.0 << 6500.0 << "SM";
        // 350 × 25% = 87.5, leaving 262.5.
        QTest::newRow("admission's own type") << "7001"
                                              << "XR"
                                              << "X1" << 262.5 << 87.5 << 350.0 << "QF";
        // H2's only discount row is tied to admission 7001, so out-patient 501A gets no type and
        // pays the full 350.
        QTest::newRow("no discount type") << "501A"
                                          << "XR"
                                          << "X1" << 350.0 << 0.0 << 350.0 << "";
        // An item missing from the price list gives all three amounts as zero, but the patient's
        // type is still read as SM.
        QTest::newRow("item not in the price list") << "500A"
                                                    << "XR"
                                                    << "NONE" << 0.0 << 0.0 << 0.0 << "SM";
    }
    void itemAmounts() {
        QFETCH(QString, idNum);
        QFETCH(QString, revenue);
        QFETCH(QString, item);
        QFETCH(double, net);
        QFETCH(double, discount);
        QFETCH(double, price);
        QFETCH(QString, type);
        clsComputeDiscount d;
        d.setIdNum(idNum);
        d.setRevenueID(revenue);
        d.setItemCode(item);
        // The mark-up flag is passed on as the last argument of the discount call; argumentsSent
        // checks it with -1.
        d.setWithMarkUp(0);
        QCOMPARE(d.NetAmount(), platform::Money::fromDouble(net));
        QCOMPARE(d.DiscountAmount(), platform::Money::fromDouble(discount));
        QCOMPARE(d.ItemPrice(), platform::Money::fromDouble(price));
        QCOMPARE(d.DiscountType(), type);
    }

    // An item without a discount row never inherits the previous item's amounts.
    void missingRowGivesNoDiscount() {
        clsComputeDiscount d;
        d.setIdNum("500A");
        d.setRevenueID("XR");
        d.setItemCode("X1");
        QCOMPARE(d.DiscountAmount(), platform::Money::fromDouble(70.0));
        // Only the item code changes. The amounts must be computed again instead of keeping 70
        // from X1.
        d.setItemCode("NONE");
        QCOMPARE(d.NetAmount(), platform::Money::fromDouble(0.0));
        QCOMPARE(d.DiscountAmount(), platform::Money::fromDouble(0.0));
    }

    void argumentsSent() {
        db::Connection& c = TestDb::connection();
        clsComputeDiscount d;
        d.setIdNum("500A");
        d.setRevenueID("XR");
        d.setItemCode("X1");
        d.setWithMarkUp(-1);
        // Recording captures every statement sent while NetAmount runs. Only calls ending in
        // spRadio_GetDiscount are kept, in any case.
        c.setRecording(true);
        d.NetAmount();
        c.setRecording(false);
        QStringList args;
        for (const db::Sent& s : c.sent())
            if (s.kind == db::Sent::Call && s.text.endsWith("spRadio_GetDiscount", Qt::CaseInsensitive))
                for (const QVariant& v : s.args) args << v.toString();
        // The argument order is revenue, item, discount type, classification, then the mark-up
        // flag. SM and C1 were looked up from 500A's patient H1.
        QCOMPARE(args, (QStringList{"XR", "X1", "SM", "C1", "-1"}));
    }

    void typeAndClassification() {
        clsComputeDiscount d;
        d.setIdNum("500A");
        // DiscountType stays empty until something reads it. DiscountName looks the type up itself
        // and returns the name.
        QCOMPARE(d.DiscountType(), QString()); // nothing read yet
        QCOMPARE(d.DiscountName(), QString("Senior Citizen"));
        // The classification must be read with getMSSClassification before MSSClassification
        // returns C1.
        d.getMSSClassification();
        QCOMPARE(d.MSSClassification(), QString("C1"));
        d.setIdNum("9999"); // an admission number without an admission
        // An admission number with no admission row throws db::Error instead of giving an empty
        // type.
        QVERIFY_THROWS_EXCEPTION(db::Error, d.getDiscountType());
    }

    void names_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("SM") << "SM"
                            << "Senior Citizen";
        QTest::newRow("QF") << "QF"
                            << "Med.Social Service Discount";
        QTest::newRow("GE") << "GE"
                            << "Gov`t Employees Discount";
        QTest::newRow("GD") << "GD"
                            << "Gov`t Employees Dependent Discount";
        QTest::newRow("KE") << "KE"
                            << "ARLO Employees Discount";
        QTest::newRow("KD") << "KD"
                            << "ARLO Employees Dependent Discount";
        // NameOf matches the exact upper-case code only, so lower case, a trailing blank or an
        // empty code all give an empty name.
        QTest::newRow("lower case") << "sm"
                                    << "";
        QTest::newRow("trailing blank") << "SM "
                                        << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void names() {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QCOMPARE(clsComputeDiscount::NameOf(code), name);
    }
};

RIS_TEST(TstDiscount)
#include "tst_discount.moc"
