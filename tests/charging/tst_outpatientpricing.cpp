// The out-patient exam price: the list searched by section and line
// department, and the price ladder with its overrides and company modes.
#include "support/testrunner.h"

#include <charging/ExamPricing.h>
#include <db/error.h>

#include <QTest>

using namespace charging;

namespace {

// Patient and price-list facts of one case; "fail" makes the ER test throw.
using platform::Money;

// Each answer comes straight from a public field set by the test. Every ER query is appended to
// asked, so a test can prove that a rule switched off never consults the sources.
struct FakeSources : PriceSources {
    QString cls, business, hmo;
    bool er = false, verbena = false, hasListing = true, failER = false;
    double requested = 0, rateIValue = 0, listA = 0, listI = 0, special = 0, hmoA = 0;
    QStringList asked;
    QString accountClass() override { return cls; }
    bool isERPatient() override {
        asked << "ER";
        // Throwing here, rather than returning false, means pricing gets a failure instead of a
        // plausible "not ER" answer, and it has to stop.
        if (failER) throw db::Error(db::Error::Unavailable, "server gone");
        return er;
    }
    bool isVerbenaPatient() override { return verbena; }
    QString businessClass() override { return business; }
    Money requestedAmount(const QString&) override { return Money::fromDouble(requested); }
    Money rateI(const QString&) override { return Money::fromDouble(rateIValue); }
    // Without a listing row, rate is left untouched and false is returned. The "company mode 5
    // without listing row" case expects that to price at 0. With a row, an ER patient gets listI
    // (95) and anyone else listA (90).
    bool listingHMORate(const QString&, bool erPatient, Money& rate) override {
        if (!hasListing) return false;
        rate = Money::fromDouble(erPatient ? listI : listA);
        return true;
    }
    QString specialHMO() override { return hmo; }
    Money specialHMORate(const QString&, const QString&) override { return Money::fromDouble(special); }
    Money classAHMORate(const QString&) override { return Money::fromDouble(hmoA); }
};

// The ladder's expected prices come from these rates: a regular patient pays RateA 100, an HMO
// patient RateH 150, and the foundation case RateF 60. RateB 200 is what the "ward amount replaced
// by ER override" case expects.
ExamRecord record() {
    ExamRecord r;
    r.ResultCode = "X1";
    r.RateA = Money::whole(100);
    r.RateB = Money::whole(200);
    r.RateF = Money::whole(60);
    r.RateH = Money::whole(150);
    return r;
}

} // namespace

// Registers ExamBranch with the meta-type system so addColumn and QFETCH can carry it as a data
// column.
Q_DECLARE_METATYPE(charging::ExamBranch)

class TstOutPatientPricing : public QObject {
    Q_OBJECT
private slots:
    // Each row maps a form and a line department to a list kind, branch and fixed class. For
    // example, CTSCAN with a C2 line gives kind 21, ShortOtherRevenue and no fixed class. MRI with
    // MR gives kind 21 too, but FullOtherRevenue and class A.
    void listBySectionAndLineDepartment_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("kind");
        QTest::addColumn<ExamBranch>("branch");
        QTest::addColumn<QString>("fixedClass");
        QTest::newRow("CT line in CT") << "CTSCAN"
                                       << "CT" << 14 << ExamBranch::Section << "A";
        QTest::newRow("X-ray") << "XRAY"
                               << "XR" << 29 << ExamBranch::Section << "A";
        QTest::newRow("ultrasound") << "ULTRA"
                                    << "US" << 27 << ExamBranch::Section << "A";
        QTest::newRow("nuclear") << "NUCLEAR"
                                 << "NU" << 20 << ExamBranch::Section << "A";
        QTest::newRow("other department of CT") << "CTSCAN"
                                                << "C2" << 21 << ExamBranch::ShortOtherRevenue << "";
        QTest::newRow("MRI has no list of its own") << "MRI"
                                                    << "MR" << 21 << ExamBranch::FullOtherRevenue << "A";
    }
    void listBySectionAndLineDepartment() {
        QFETCH(QString, form);
        QFETCH(QString, line);
        QFETCH(int, kind);
        QFETCH(ExamBranch, branch);
        QFETCH(QString, fixedClass);
        const ExamListChoice c = ChooseExamList(form, line);
        QCOMPARE(c.listKind, kind);
        QCOMPARE(c.branch, branch);
        QCOMPARE(c.fixedClass, fixedClass);
    }

    void ladder_data() {
        QTest::addColumn<QString>("setup"); // key=value pairs, see below
        QTest::addColumn<bool>("shortBranch");
        QTest::addColumn<double>("price");
        // Keys: cls, er, verbena, business, ward, allowER, erOut, verbenaOut, rates (special HMO on),
        // hmo (special code), company, site, nolisting.
        QTest::newRow("regular patient pays RateA") << "" << false << 100.0;
        QTest::newRow("HMO patient pays RateH") << "cls=P" << false << 150.0;
        QTest::newRow("HMO short branch pays RateH") << "cls=P" << true << 150.0;
        // rateIValue is 1234.567, so the expected 1234.57 shows the ER rate rounded to two
        // decimals.
        QTest::newRow("ER patient with ER rate: RateI to two decimals") << "er allowER" << false << 1234.57;
        QTest::newRow("ER rate off goes on down the ladder") << "er" << false << 100.0;
        QTest::newRow("NUVOL business class AA pays RateH") << "site=NUVOL business=AA" << false << 150.0;
        QTest::newRow("business class AA elsewhere means nothing") << "business=AA" << false << 100.0;
        QTest::newRow("company mode 5: listing HMORateA") << "cls=P company=5" << false << 90.0;
        QTest::newRow("company mode 5 ER: listing HMORateI") << "cls=P company=5 er" << false << 95.0;
        QTest::newRow("company mode 5 without listing row: 0") << "cls=P company=5 nolisting" << false << 0.0;
        // With company mode 4, classAHMORate (80) wins over the ward's requested amount of 333
        // that the "ward" key would otherwise give.
        QTest::newRow("company mode 4 replaces everything") << "cls=P company=4 ward" << false << 80.0;
        QTest::newRow("company mode 4 at OKU changes nothing") << "cls=P company=4 site=OKU" << false << 150.0;
        QTest::newRow("ward amount") << "ward" << false << 333.0;
        QTest::newRow("ward amount replaced by ER override") << "ward er erOut" << false << 200.0;
        QTest::newRow("short branch keeps ward amount over overrides") << "ward er erOut" << true << 333.0;
        QTest::newRow("special HMO rate") << "rates hmo=H1" << false << 120.0;
        QTest::newRow("special HMO code empty skips the rate") << "rates" << false << 100.0;
        // All four overrides are on here, yet RateF 60 is expected over the special HMO rate 120,
        // so the foundation rate is applied after the others.
        QTest::newRow("foundation rate last") << "rates hmo=H1 er erOut verbena verbenaOut" << false << 60.0;
    }
    void ladder() {
        QFETCH(QString, setup);
        QFETCH(bool, shortBranch);
        QFETCH(double, price);
        FakeSources src;
        PricingSettings s;
        src.rateIValue = 1234.567;
        src.requested = 333;
        src.listA = 90;
        src.listI = 95;
        src.special = 120;
        src.hmoA = 80;
        // Tokens without "=" (er, ward, allowER, …) yield an empty value and only set flags. A key
        // not listed is skipped without error. "ward" turns on both wardAmountRule and
        // nursingRequest.
        for (const QString& kv : setup.split(' ', Qt::SkipEmptyParts)) {
            const QString k = kv.section('=', 0, 0), v = kv.section('=', 1);
            if (k == "cls") src.cls = v;
            else if (k == "er") src.er = true;
            else if (k == "verbena") src.verbena = true;
            else if (k == "business") src.business = v;
            else if (k == "hmo") src.hmo = v;
            else if (k == "nolisting") src.hasListing = false;
            else if (k == "ward") s.wardAmountRule = s.nursingRequest = true;
            else if (k == "allowER") s.allowERRate = true;
            else if (k == "erOut") s.erOut = true;
            else if (k == "verbenaOut") s.verbenaOut = true;
            else if (k == "rates") s.companyRates = true;
            else if (k == "company") s.company = v;
            else if (k == "site") s.site = v;
        }
        // shortBranch only picks between the two branches the ladder rows need: ShortOtherRevenue,
        // or Section otherwise.
        const ExamBranch b = shortBranch ? ExamBranch::ShortOtherRevenue : ExamBranch::Section;
        // The expected double goes through Money::fromDouble, the same conversion the fake sources
        // use, so both sides are compared as Money.
        QCOMPARE(ExamUnitPrice(b, record(), s, src), Money::fromDouble(price));
    }

    // With allowERRate on, the ER test throws, and the db::Error must reach the caller rather than
    // be treated as "not ER".
    void aFailingRuleTestStopsPricingInsteadOfApplyingTheRule() {
        FakeSources src;
        src.failER = true;
        PricingSettings s;
        s.allowERRate = true;
        QVERIFY_THROWS_EXCEPTION(db::Error, ExamUnitPrice(ExamBranch::Section, record(), s, src));
        // Rules that are off never ask.
        FakeSources quiet;
        quiet.failER = true;
        // Default PricingSettings leave every rule off, so pricing falls to RateA 100 without
        // asking the throwing source. The empty asked list checks that.
        QCOMPARE(ExamUnitPrice(ExamBranch::Section, record(), PricingSettings{}, quiet), Money::whole(100));
        QVERIFY(quiet.asked.isEmpty());
    }
};

// RIS_TEST hooks the test class into the shared test runner.
RIS_TEST(TstOutPatientPricing)
#include "tst_outpatientpricing.moc"
