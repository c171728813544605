// Cash-assessment exam pricing: the search way by section and line
// department, the price by patient type and department rules, the line
// amount and the reader's fee of the patient's class.
#include "support/testrunner.h"

#include <charging/AssessPricing.h>

#include <QTest>

using namespace charging;

// Declaring both enums as metatypes lets them be stored as data columns by QTest::addColumn and
// read back by QFETCH in the data-driven tests below.
Q_DECLARE_METATYPE(charging::AssessPatientType)
Q_DECLARE_METATYPE(charging::AssessWay)

using platform::Money;

namespace {

// RateA 100, RateF 60, RateG 80, RateI 150; class row: RateC 90, RateD empty.
AssessExamRecord pricedExam() {
    AssessExamRecord r;
    r.ResultCode = "X1";
    r.Name = "CHEST PA";
    // Left empty so that an X-ray price keeps classification A; classificationAndFixedPrice
    // overwrites this and FixRate for each of its rows.
    r.Classification = "";
    r.FixRate = "Y";
    r.RateA = Money::whole(100);
    r.RateF = Money::whole(60);
    r.RateG = Money::whole(80);
    r.RateI = Money::whole(150);
    return r;
}

QStringList pricedClassRow() {
    QStringList row;
    // Fills columns A to O with 100, 105, ... 170, so every class except A differs from RateA 100:
    // class G, for example, would read 130.
    for (int i = 0; i < 15; ++i) row << QString::number(100 + i * 5);
    // Class C's 90 is the only by-class price the tests expect to come through, for "c" and "C"
    // alike.
    row[2] = "90"; // C
    row[3] = ""; // D: no value, RateA stays
    row[4] = "abc"; // E: not a number, RateA stays
    return row;
}

// Reader's fees A..I: 10, 11, ... 18.
QList<Money> readerFees() {
    QList<Money> f;
    // Nine fees, one for each class A to I; a class past I, such as K, has no fee column of its
    // own.
    for (int i = 0; i < 9; ++i) f << Money::whole(10 + i);
    return f;
}

} // namespace

class TstAssessPricing : public QObject {
    Q_OBJECT
private slots:
    void searchWay_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("lineDept");
        // The way is compared as an int, so the enum values and -1 share one column.
        QTest::addColumn<int>("way"); // -1: not found
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("next"); // -1: no further way
        // Each row is form, line department, expected way, expected list kind and the way
        // NextAssessSearch should give after it.
        QTest::newRow("CT") << "CTSCAN"
                            << "CT" << int(AssessWay::CT) << 14 << -1;
        QTest::newRow("x-ray own") << "XRAY"
                                   << "XR" << int(AssessWay::XRay) << 29 << -1;
        QTest::newRow("x-ray other revenue") << "XRAY"
                                             << "C2" << int(AssessWay::XRayOther) << 21 << -1;
        // Only own-department ultrasound has a further way: the other-revenue ultrasound search.
        QTest::newRow("ultrasound own, then other revenue")
            << "ULTRA"
            << "US" << int(AssessWay::Ultrasound) << 27 << int(AssessWay::UltrasoundOther);
        QTest::newRow("ultrasound foreign dept") << "ULTRA"
                                                 << "XR" << -1 << 0 << -1;
        QTest::newRow("nuclear") << "NUCLEAR"
                                 << "NU" << int(AssessWay::Nuclear) << 20 << -1;
        // With the third argument "MR", an MRI form finds the Other way for an MR line and nothing
        // for an XR line.
        QTest::newRow("other section, own dept") << "MRI"
                                                 << "MR" << int(AssessWay::Other) << 21 << -1;
        QTest::newRow("other section, foreign dept") << "MRI"
                                                     << "XR" << -1 << 0 << -1;
    }
    void searchWay() {
        QFETCH(QString, form);
        QFETCH(QString, lineDept);
        QFETCH(int, way);
        QFETCH(int, kind);
        QFETCH(int, next);
        // The search is only checked further when one was found; a -1 row ends here.
        const auto s = ChooseAssessSearch(form, lineDept, "MR");
        QCOMPARE(s.has_value(), way >= 0);
        if (!s) return;
        QCOMPARE(int(s->way), way);
        QCOMPARE(s->listKind, kind);
        const auto n = NextAssessSearch(s->way);
        QCOMPARE(n.has_value(), next >= 0);
        if (n) QCOMPARE(int(n->way), next);
    }

    // Each patient type and rule, for an X-ray exam of 2 films' worth (quantity 2):
    // the unit price, the line amount and the reader's fee of the patient's class.
    void priceByPatientType_data() {
        QTest::addColumn<AssessWay>("way");
        QTest::addColumn<AssessPatientType>("type");
        QTest::addColumn<QString>("rateClass");
        QTest::addColumn<QString>("cashBasis");
        QTest::addColumn<bool>("evaluate"); // the patient type's cash-basis switch
        QTest::addColumn<bool>("icu");
        QTest::addColumn<bool>("foundation");
        QTest::addColumn<bool>("er");
        QTest::addColumn<bool>("hasClassRow");
        // Prices are doubles that the test turns into Money; amounts are strings rounded to two
        // places.
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<double>("readerFee");
        const auto X = AssessWay::XRay;
        const auto W = AssessPatientType::WalkIn, O = AssessPatientType::OutPatient, I = AssessPatientType::InPatient;
        //                                        way type class basis eval  icu  found  er    row   price amount fee
        QTest::newRow("walk-in, no rule")
            << X << W << "A"
            << "1" << false << false << false << false << true << 100.0 << "200.00" << 10.0;
        // The walk-in switch with basis "1" gives RateG: 80, times quantity 2 is 160.00.
        QTest::newRow("walk-in, cash rate G")
            << X << W << "A"
            << "1" << true << false << false << false << true << 80.0 << "160.00" << 10.0;
        // Basis "2" prices at RateA, 100, even with the switch on.
        QTest::newRow("OPD, basis 2 = RateA")
            << X << O << "B"
            << "2" << true << false << false << false << true << 100.0 << "200.00" << 11.0;
        // The lower-case class still finds column C: price 90, amount 180.00, reader's fee 12.
        QTest::newRow("OPD, by class C") << X << O << "c"
                                         << "3" << true << false << false << false << true << 90.0 << "180.00" << 12.0;
        // Without a class row the price falls back to RateA 100; the reader's fee still follows
        // class C.
        QTest::newRow("OPD, by class, no row")
            << X << O << "C"
            << "3" << true << false << false << false << false << 100.0 << "200.00" << 12.0;
        QTest::newRow("OPD, by class, empty value")
            << X << O << "D"
            << "3" << true << false << false << false << true << 100.0 << "200.00" << 13.0;
        QTest::newRow("OPD, by class, not a number")
            << X << O << "E"
            << "3" << true << false << false << false << true << 100.0 << "200.00" << 14.0;
        // Z has no price column and no fee column: RateA 100 and class A's fee of 10.
        QTest::newRow("OPD, class outside A-O")
            << X << O << "Z"
            << "3" << true << false << false << false << true << 100.0 << "200.00" << 10.0;
        // With the inpatient switch off, basis "3" is ignored and RateA applies.
        QTest::newRow("IPD, switch off") << X << I << "C"
                                         << "3" << false << false << false << false << true << 100.0 << "200.00"
                                         << 12.0;
        QTest::newRow("IPD, by class") << X << I << "C"
                                       << "3" << true << false << false << false << true << 90.0 << "180.00" << 12.0;
        // The ICU setting for class G wins over basis "3": RateG 80 rather than the class row's
        // 130.
        QTest::newRow("IPD ICU over cash basis")
            << X << I << "G"
            << "3" << true << true << false << false << true << 80.0 << "160.00" << 16.0;
        QTest::newRow("ICU switch off") << X << I << "G"
                                        << "2" << true << false << false << false << true << 100.0 << "200.00" << 16.0;
        // The foundation rule gives RateF: 60, amount 120.00.
        QTest::newRow("foundation") << X << O << "A"
                                    << "1" << true << false << true << false << true << 60.0 << "120.00" << 10.0;
        // Emergency wins over foundation and over ICU: RateI 150, amount 300.00.
        QTest::newRow("ER over foundation")
            << X << O << "A"
            << "1" << true << false << true << true << true << 150.0 << "300.00" << 10.0;
        QTest::newRow("ER over ICU") << X << I << "G"
                                     << "1" << true << true << false << true << true << 150.0 << "300.00" << 16.0;
        // On the other-revenue X-ray way an outpatient keeps RateA 100 despite the switch and
        // basis "1".
        QTest::newRow("x-ray other revenue, OPD: no cash basis")
            << AssessWay::XRayOther << O << "C"
            << "1" << true << false << false << false << true << 100.0 << "200.00" << 12.0;
        // A walk-in on that way gets RateG 80 even with every switch off.
        QTest::newRow("x-ray other revenue, walk-in: cash basis though switches off")
            << AssessWay::XRayOther << W << "C"
            << "1" << false << false << false << false << true << 80.0 << "160.00" << 12.0;
        // An inpatient there is priced by class C (90) with the switch off.
        QTest::newRow("x-ray other revenue, IPD by class")
            << AssessWay::XRayOther << I << "C"
            << "3" << false << false << false << false << true << 90.0 << "180.00" << 12.0;
    }
    void priceByPatientType() {
        QFETCH(AssessWay, way);
        QFETCH(AssessPatientType, type);
        QFETCH(QString, rateClass);
        QFETCH(QString, cashBasis);
        QFETCH(bool, evaluate);
        QFETCH(bool, icu);
        QFETCH(bool, foundation);
        QFETCH(bool, er);
        QFETCH(bool, hasClassRow);
        QFETCH(double, price);
        QFETCH(QString, amount);
        QFETCH(double, readerFee);
        // The aggregate order is type, rate class, emergency, foundation.
        AssessPatient p{type, rateClass, er, foundation};
        AssessPriceSettings s;
        // Only the patient type's own switch is set: another type's switch never applies.
        s.evalCashBaseWalkIn = evaluate && type == AssessPatientType::WalkIn;
        s.evalCashBaseOPD = evaluate && type == AssessPatientType::OutPatient;
        s.evalCashBaseIPD = evaluate && type == AssessPatientType::InPatient;
        s.cashBasis = cashBasis;
        s.icuRateClassG = icu;
        // The foundation switch is on for every row here, so the foundation flag alone decides
        // RateF.
        s.foundationCash = true;
        // Rows without a class row pass nullopt, which the price treats like a missing column.
        const auto row = hasClassRow ? std::optional<QStringList>(pricedClassRow()) : std::nullopt;
        const AssessExamPrice out = PriceAssessExam(way, pricedExam(), p, s, row);
        QCOMPARE(out.regular, Money::fromDouble(price));
        // The amount is computed from the price's text and quantity "2": 90 gives "180.00".
        QCOMPARE(AssessLineAmount(out.regular.toString(), "2").toFixed(2), amount);
        // The reader's fee depends only on class, fees, site and emergency, not on the way or the
        // switches.
        QCOMPARE(AssessReaderFee(rateClass, readerFees(), "VX", er), Money::fromDouble(readerFee));
    }

    void anotherTypesSwitchNeverApplies() {
        AssessPriceSettings s;
        // Walk-in's own switch stays off, so basis "1" leaves it at RateA 100 rather than RateG
        // 80.
        s.evalCashBaseOPD = s.evalCashBaseIPD = true;
        s.cashBasis = "1";
        const AssessPatient walkIn{AssessPatientType::WalkIn, "A", false, false};
        QCOMPARE(PriceAssessExam(AssessWay::CT, pricedExam(), walkIn, s, std::nullopt).regular, Money::whole(100));
        s.foundationCash = false; // a foundation patient without the switch keeps the price
        // The expected 80 is RateG from the outpatient switch with basis "1"; RateF 60 is not
        // applied.
        const AssessPatient f{AssessPatientType::OutPatient, "A", false, true};
        QCOMPARE(PriceAssessExam(AssessWay::CT, pricedExam(), f, s, std::nullopt).regular, Money::whole(80));
    }

    // Across these rows the price is fixed only where FixRate is "N".
    void classificationAndFixedPrice_data() {
        QTest::addColumn<AssessWay>("way");
        QTest::addColumn<QString>("recordClass");
        QTest::addColumn<QString>("fixRate");
        QTest::addColumn<QString>("classification");
        QTest::addColumn<bool>("fixed");
        QTest::newRow("CT, record class B") << AssessWay::CT << "B"
                                            << "N"
                                            << "B" << true;
        // An empty record class becomes A.
        QTest::newRow("x-ray, empty class") << AssessWay::XRay << ""
                                            << "Y"
                                            << "A" << false;
        QTest::newRow("ultrasound, class C") << AssessWay::Ultrasound << "C"
                                             << ""
                                             << "C" << false;
        // Nuclear and Other report A whatever the record says; both other-revenue ways report no
        // classification.
        QTest::newRow("nuclear ignores record") << AssessWay::Nuclear << "B"
                                                << "N"
                                                << "A" << true;
        QTest::newRow("other section") << AssessWay::Other << "B"
                                       << "Y"
                                       << "A" << false;
        QTest::newRow("x-ray other revenue: none") << AssessWay::XRayOther << "B"
                                                   << "Y"
                                                   << "" << false;
        QTest::newRow("ultrasound other revenue: none") << AssessWay::UltrasoundOther << "B"
                                                        << "Y"
                                                        << "" << false;
    }
    void classificationAndFixedPrice() {
        QFETCH(AssessWay, way);
        QFETCH(QString, recordClass);
        QFETCH(QString, fixRate);
        QFETCH(QString, classification);
        QFETCH(bool, fixed);
        AssessExamRecord r = pricedExam();
        r.Classification = recordClass;
        r.FixRate = fixRate;
        // Default patient and settings with no class row: only the classification and fixed flag
        // are checked.
        const AssessExamPrice out = PriceAssessExam(way, r, AssessPatient{}, AssessPriceSettings{}, std::nullopt);
        QCOMPARE(out.classification, classification);
        QCOMPARE(out.fixedPrice, fixed);
    }

    // The reader's fee by rate class and site: a class without a fee column
    // (none at all too) takes I for an emergency patient, A otherwise; GALDO
    // keeps no H and I fees.
    void readerFeeBySite_data() {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<bool>("er");
        QTest::addColumn<QString>("site");
        QTest::addColumn<double>("fee");
        QTest::newRow("C") << "C" << false << "VX" << 12.0;
        QTest::newRow("H elsewhere") << "H" << false << "VX" << 17.0;
        // Class matching ignores case here too: "i" gives I's fee of 18.
        QTest::newRow("I elsewhere") << "i" << false << "VX" << 18.0;
        QTest::newRow("H at GALDO") << "H" << false << "GALDO" << 0.0;
        QTest::newRow("I at GALDO") << "I" << false << "GALDO" << 0.0;
        QTest::newRow("G at GALDO") << "G" << false << "GALDO" << 16.0;
        // K has no fee column, so it takes A's 10, or I's 18 for an emergency.
        QTest::newRow("K") << "K" << false << "VX" << 10.0;
        QTest::newRow("K, emergency") << "K" << true << "VX" << 18.0;
        QTest::newRow("no class") << "" << false << "VX" << 10.0;
        QTest::newRow("no class, emergency") << "" << true << "VX" << 18.0;
        QTest::newRow("no class at GALDO") << "" << false << "GALDO" << 10.0;
        QTest::newRow("no class, emergency at GALDO") << "" << true << "GALDO" << 0.0;
    }
    void readerFeeBySite() {
        QFETCH(QString, cls);
        QFETCH(bool, er);
        QFETCH(QString, site);
        QFETCH(double, fee);
        QCOMPARE(AssessReaderFee(cls, readerFees(), site, er), Money::fromDouble(fee));
        // A price list row without fees gives none.
        QCOMPARE(AssessReaderFee(cls, {}, site, er), Money());
    }

    void lineAmountReadsLeniently() {
        // 150.00 times 3 is 450; an empty price or a non-numeric quantity yields an empty Money
        // instead of an error.
        QCOMPARE(AssessLineAmount("150.00", "3"), Money::whole(450));
        QCOMPARE(AssessLineAmount("", "3"), Money());
        QCOMPARE(AssessLineAmount("150", "x"), Money());
    }
};

RIS_TEST(TstAssessPricing)
#include "tst_assesspricing.moc"
