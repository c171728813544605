// The in-patient rate chain, block by block and patient by patient: the
// price, the fees and the classification of a found item, to the cent, the
// dispatch of a line to its block, and the refusals.
//
// The facts come from a small table-driven source: every price column holds
// a distinct value, so the expected price names the rule that set it.
//   search record   RateA..RateO = 100, 110, ... 240; RateH 700, RateI 800,
//                   RateF 300 (foundation), RateB column of the record 900
//   exam list row   Rate<L> = 1000 + 10 x index, HMORate<L> = 500 + 10 x index
//   other revenue   Rate<L> = 2000 + 10 x index
//   ICU rate 1234.567, HMO ICU rate 1111; listed HMO rate (mode "4") 450
//   reader's fee 150 and professional fee 75 for classes A..N
#include "support/testrunner.h"

#include <charging/InPatientRateChain.h>
#include <db/error.h>

#include <QTest>

namespace ipchain {

using namespace charging::inpatient;

// One patient's facts as the fake sources report them; by default a plain class A patient with no
// company class, clear of the cash-basis check.
struct Patient {
    QString roomClass = "A";
    QString companyClass; // "P": HMO or company account
    bool icu = false, er = false, verbena = false;
    bool allowed = true; // cash-basis clearance
};

using platform::Money;

// Rate sources answered from fields instead of the database: each price column yields a distinct
// amount, so a result's price shows which column or rule the chain read. Tests flip found,
// failPrices and failClearance to drive the refusals, and read asked to see what was queried.
class FakeSources : public RateSources {
public:
    Patient p;
    bool found = true;
    QString recordClass = "B";
    // Returned unchanged by companyMarkUp, hmoRate and requestedAmount respectively.
    double markUp = 10, listedHMO = 450, requested = 640;
    bool failPrices = false, failClearance = false;
    // Each priceColumn call appends its department and each requestedAmount call appends
    // "requested:" plus its revenue code, in call order.
    QStringList asked;

    // Upper-cases the typed criteria into the item code, so "x1" comes back as X1; with found
    // false it reports nothing and leaves the item as it was.
    bool lookUp(const RateBlock&, QString& criteria, FoundItem& it) override {
        if (!found) return false;
        it.Code = criteria.toUpper();
        it.Name = "ITEM " + it.Code;
        Money* rates[] = {&it.Record.RateA, &it.Record.RateB, &it.Record.RateC, &it.Record.RateD, &it.Record.RateE,
                          &it.Record.RateF, &it.Record.RateG, &it.Record.RateH, &it.Record.RateI, &it.Record.RateJ,
                          &it.Record.RateK, &it.Record.RateL, &it.Record.RateM, &it.Record.RateN, &it.Record.RateO};
        // Fills the ladder A..O with 100, 110, ... 240, so class C reads 120 and class O 240.
        for (int i = 0; i < 15; ++i) *rates[i] = Money::whole(100 + 10 * i);
        // The rules read these four by name.
        it.Record.RateH = Money::whole(700);
        it.Record.RateI = Money::whole(800);
        it.Record.RateF = Money::whole(300);
        it.Record.RateB = Money::whole(900);
        // B by default; the exam blocks report it, while the rows expect A from the nuclear and
        // other-departments blocks and an empty classification from item blocks.
        it.Record.Classification = recordClass;
        return true;
    }
    QString companyClass() override { return p.companyClass; }
    bool isICUPatient() override { return p.icu; }
    // Class P gets the HMO ICU rate 1111; any other class gets 1234.567, which the ICU row expects
    // rounded to 1234.57.
    Money icuRate(const QString&, const QString& cls) override {
        return Money::fromDouble(cls == "P" ? 1111 : 1234.567);
    }
    bool isERPatient() override { return p.er; }
    bool isVerbenaPatient() override { return p.verbena; }
    Money companyMarkUp() override { return Money::fromDouble(markUp); }
    // Throws when failClearance is set, which the rows expect to refuse the line; otherwise fills
    // an empty request code with CT, the code wardRequestAmount expects the requested amount to be
    // read under.
    bool examAllowed(QString& rev, const QString&) override {
        if (failClearance) throw db::Error(db::Error::Statement, "clearance unreadable");
        if (rev.isEmpty()) rev = "CT";
        return p.allowed;
    }
    Money requestedAmount(const QString&, const QString& rev) override {
        asked << "requested:" + rev;
        return Money::fromDouble(requested);
    }
    // Throws a db::Error when failPrices is set, which the rows expect to end the line as Failed
    // with this text; otherwise records the department and prices by table and column.
    std::optional<Money> priceColumn(PriceTable t, const QString& dept, const QString&, const QString& col) override {
        if (failPrices) throw db::Error(db::Error::Statement, "price list unreadable");
        asked << dept;
        const bool hmo = col.startsWith("HMORate");
        // The column's last letter gives the index: RateC is 2, so the exam list yields 1020 and
        // the other-revenue list 2020, while HMORateC yields 520.
        const int idx = col.back().unicode() - 'A';
        if (t == PriceTable::OtherRevenue) return Money::whole(2000 + 10 * idx);
        // The other-revenue list returns above before the HMO prefix is looked at, so only the
        // exam list has the 500-based HMO column.
        return Money::whole((hmo ? 500 : 1000) + 10 * idx);
    }
    // Always reports an open quantity, which pricesEachBlockAndPatientKind checks every result
    // carries.
    std::optional<bool> openQuantity(const QString&) override { return true; }
    Money hmoRate(const QString&, const QString&) override { return Money::fromDouble(listedHMO); }
    // Fixed at 150 and 75; the rows expect both to drop to 0 for class O and for lines that price
    // to zero.
    Money readerFee(const QString&, const QString&) override { return Money::whole(150); }
    Money professionalFee(const QString&, const QString&) override { return Money::whole(75); }
    bool fixedRate(const QString&) override { return false; }
};

// Looks the block up by name in the chain's own list, so data rows name blocks the way the chain
// defines them.
const RateBlock& block(const QString& name) {
    for (const RateBlock& b : RateBlocks())
        if (b.Name == name) return b;
    // qFatal aborts the run, so a misspelt block name in a data row stops the suite instead of
    // testing some other block.
    qFatal("no block %s", qPrintable(name));
}

} // namespace ipchain

// Registering Outcome lets it serve as a QTest data column.
Q_DECLARE_METATYPE(charging::inpatient::Outcome)

class TstInPatientRateChain : public QObject {
    Q_OBJECT
    using Outcome = charging::inpatient::Outcome;
    using ChainSettings = charging::inpatient::ChainSettings;
    using ChainResult = charging::inpatient::ChainResult;
    using RateBlock = charging::inpatient::RateBlock;
    using FakeSources = ipchain::FakeSources;
private slots:
    // Each row names a block, a room class, a patient kind and the department's settings; the
    // expected price follows from the fake's distinct columns.
    void pricesEachBlockAndPatientKind_data() {
        QTest::addColumn<QString>("blockName");
        QTest::addColumn<QString>("roomClass");
        QTest::addColumn<QString>("kind"); // plain, icu, er, verbena, er+verbena, hmo, company
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("mode"); // the department's company-rate mode
        QTest::addColumn<bool>("switches"); // AllowICURate, VerbenaIn and ERIn on
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("readerFee");
        QTest::addColumn<QString>("classification");

        // Rows expecting ZeroAmount find the item but no price; their price is not compared, only
        // the zero fees.
        const Outcome ok = Outcome::Priced, zero = Outcome::ZeroAmount;
        // Room classes on the exam list's ladder; lower case reads as upper; O has no fees.
        QTest::newRow("CT class A") << "CT exam"
                                    << "A"
                                    << "plain"
                                    << ""
                                    << "2" << true << ok << 1000.0 << 150.0 << "B";
        // Lower-case c reads as class C: 1000 + 10 x 2 gives 1020.
        QTest::newRow("CT class c") << "CT exam"
                                    << "c"
                                    << "plain"
                                    << ""
                                    << "2" << true << ok << 1020.0 << 150.0 << "B";
        // Class G is index 6: 1060; class N below is index 13: 1130.
        QTest::newRow("X-ray class G") << "X-ray exam"
                                       << "G"
                                       << "plain"
                                       << ""
                                       << "2" << true << ok << 1060.0 << 150.0 << "B";
        QTest::newRow("ultrasound class N") << "ultrasound exam"
                                            << "N"
                                            << "plain"
                                            << ""
                                            << "2" << true << ok << 1130.0 << 150.0 << "B";
        // Class O is index 14: 1140, but it carries no reader or professional fee.
        QTest::newRow("class O: price, no fees") << "X-ray exam"
                                                 << "O"
                                                 << "plain"
                                                 << ""
                                                 << "2" << true << ok << 1140.0 << 0.0 << "B";
        // Q lies past O, so no rung matches and the line is ZeroAmount with no fees.
        QTest::newRow("class Q matches no rung") << "X-ray exam"
                                                 << "Q"
                                                 << "plain"
                                                 << ""
                                                 << "2" << true << zero << 0.0 << 0.0 << "B";
        // A two-letter class matches no rung either, even though it starts with a valid letter.
        QTest::newRow("class of two letters") << "CT exam"
                                              << "AB"
                                              << "plain"
                                              << ""
                                              << "2" << true << zero << 0.0 << 0.0 << "B";
        // The price still follows class D (1030) while the classification is A, not the record's
        // B.
        QTest::newRow("nuclear: class A always") << "nuclear-medicine exam"
                                                 << "D"
                                                 << "plain"
                                                 << ""
                                                 << "2" << true << ok << 1030.0 << 150.0 << "A";
        // Class B on the other-revenue list gives 2010; the classification is A here too.
        QTest::newRow("other departments: other-revenue ladder") << "other-departments exam"
                                                                 << "B"
                                                                 << "plain"
                                                                 << ""
                                                                 << "2" << true << ok << 2010.0 << 150.0 << "A";
        // Item blocks read the other-revenue ladder (class C: 2020) and report an empty
        // classification.
        QTest::newRow("item block: other-revenue ladder") << "X-ray item"
                                                          << "C"
                                                          << "plain"
                                                          << ""
                                                          << "2" << true << ok << 2020.0 << 150.0 << "";
        // Intensive care: ICU rate rounded to the cent; HMO ICU rate for class P; off without the switch.
        QTest::newRow("ICU") << "X-ray exam"
                             << "B"
                             << "icu"
                             << ""
                             << "5" << true << ok << 1234.57 << 150.0 << "B";
        // icu+hmo sets company class P, so the HMO ICU rate 1111 is taken.
        QTest::newRow("ICU HMO patient") << "CT exam"
                                         << "B"
                                         << "icu+hmo"
                                         << ""
                                         << "5" << true << ok << 1111.0 << 150.0 << "B";
        // With switches off AllowICURate is false, so the ICU patient falls back to class B's
        // 1010.
        QTest::newRow("ICU not granted") << "X-ray exam"
                                         << "B"
                                         << "icu"
                                         << ""
                                         << "2" << false << ok << 1010.0 << 150.0 << "B";
        // The item block skips the ICU step even with the switch on: 2010 is class B on the
        // other-revenue list.
        QTest::newRow("ICU patient in an item block") << "CT item"
                                                      << "B"
                                                      << "icu"
                                                      << ""
                                                      << "2" << true << ok << 2010.0 << 150.0 << "";
        // Emergency: rate I at DROMEK, then the emergency override wins over everything.
        QTest::newRow("ER at DROMEK, no override") << "X-ray exam"
                                                   << "A"
                                                   << "er"
                                                   << "DROMEK"
                                                   << "2" << false << ok << 800.0 << 150.0 << "B";
        // Away from DROMEK an emergency patient without the override pays the plain class A 1000;
        // at DROMEK the row above takes RateI 800.
        QTest::newRow("ER elsewhere, no override") << "X-ray exam"
                                                   << "A"
                                                   << "er"
                                                   << ""
                                                   << "2" << false << ok << 1000.0 << 150.0 << "B";
        // With ERIn on, the override takes the record's RateB 900, in an ultrasound block as well.
        QTest::newRow("ER override") << "ultrasound exam"
                                     << "A"
                                     << "er"
                                     << ""
                                     << "2" << true << ok << 900.0 << 150.0 << "B";
        // The override beats the ICU rate: icu+er with the switches on still gives 900.
        QTest::newRow("ER override in ICU") << "X-ray exam"
                                            << "A"
                                            << "icu+er"
                                            << ""
                                            << "2" << true << ok << 900.0 << 150.0 << "B";
        // Unlike the ICU rate, the override reaches item blocks too.
        QTest::newRow("ER override of an item") << "CT item"
                                                << "A"
                                                << "er"
                                                << ""
                                                << "2" << true << ok << 900.0 << 150.0 << "";
        // Foundation patient; the emergency rate wins when both hold.
        QTest::newRow("foundation") << "X-ray exam"
                                    << "A"
                                    << "verbena"
                                    << ""
                                    << "2" << true << ok << 300.0 << 150.0 << "B";
        // With VerbenaIn off the foundation rate is not taken and class A's 1000 stands, while the
        // row above takes RateF 300.
        QTest::newRow("foundation switched off") << "X-ray exam"
                                                 << "A"
                                                 << "verbena"
                                                 << ""
                                                 << "2" << false << ok << 1000.0 << 150.0 << "B";
        // Emergency and foundation together: the override's 900 is taken, not RateF 300.
        QTest::newRow("foundation and ER") << "X-ray exam"
                                           << "A"
                                           << "er+verbena"
                                           << ""
                                           << "2" << true << ok << 900.0 << 150.0 << "B";
        // Company patients (class P) by the department's mode.
        QTest::newRow("company mode 1 X-ray: mark-up ladder") << "X-ray exam"
                                                              << "c"
                                                              << "company"
                                                              << ""
                                                              << "1" << true << ok << 132.0 << 150.0 << "B";
        // Mode 1's mark-up ladder applies to the X-ray row above, where RateC 120 with the fake's
        // mark-up of 10 gives 132; on CT class C stays at the plain 1020.
        QTest::newRow("company mode 1 CT: plain ladder") << "CT exam"
                                                         << "C"
                                                         << "company"
                                                         << ""
                                                         << "1" << true << ok << 1020.0 << 150.0 << "B";
        // Mode 1 has no rung for class Q either.
        QTest::newRow("company mode 1, class Q") << "X-ray exam"
                                                 << "Q"
                                                 << "company"
                                                 << ""
                                                 << "1" << true << zero << 0.0 << 0.0 << "B";
        // Mode 3 prices a company patient at RateH 700 instead of the class C ladder.
        QTest::newRow("company mode 3: rate H") << "X-ray exam"
                                                << "C"
                                                << "company"
                                                << ""
                                                << "3" << true << ok << 700.0 << 150.0 << "B";
        // With no override, an emergency company patient at DROMEK under mode 3 gets RateI 800 on
        // X-ray...
        QTest::newRow("company mode 3 ER at DROMEK: X-ray rate I") << "X-ray exam"
                                                                   << "C"
                                                                   << "company+er"
                                                                   << "DROMEK"
                                                                   << "3" << false << ok << 800.0 << 150.0 << "B";
        // ...but RateH 700 on CT, so in mode 3 the DROMEK emergency rate holds for X-ray only.
        QTest::newRow("company mode 3 ER at DROMEK: CT rate H") << "CT exam"
                                                                << "C"
                                                                << "company+er"
                                                                << "DROMEK"
                                                                << "3" << false << ok << 700.0 << 150.0 << "B";
        // Mode 2 has no company step, so class P is priced like any class C patient.
        QTest::newRow("company mode 2: no company step") << "X-ray exam"
                                                         << "C"
                                                         << "company"
                                                         << ""
                                                         << "2" << true << ok << 1020.0 << 150.0 << "B";
        // Item blocks ignore the company step: mode 3 still gives 2020.
        QTest::newRow("company patient in an item block") << "X-ray item"
                                                          << "C"
                                                          << "company"
                                                          << ""
                                                          << "3" << true << ok << 2020.0 << 150.0 << "";
        // HMO patients (class P): mode 5 reads the HMO column, mode 4 the listed HMO rate of exams only.
        QTest::newRow("HMO mode 5") << "CT exam"
                                    << "c"
                                    << "hmo"
                                    << ""
                                    << "5" << true << ok << 520.0 << 150.0 << "B";
        // The CT row above reads HMORateC, 500 + 20 = 520; class O reads HMORateO, 500 + 140 =
        // 640, and like any class O has no fees.
        QTest::newRow("HMO mode 5 class O") << "X-ray exam"
                                            << "O"
                                            << "hmo"
                                            << ""
                                            << "5" << true << ok << 640.0 << 0.0 << "B";
        // Mode 5 has no HMO rung for class Q, so the line is ZeroAmount.
        QTest::newRow("HMO mode 5 class Q") << "X-ray exam"
                                            << "Q"
                                            << "hmo"
                                            << ""
                                            << "5" << true << zero << 0.0 << 0.0 << "B";
        // Mode 5 changes nothing for a patient without class P.
        QTest::newRow("not HMO under mode 5") << "X-ray exam"
                                              << "C"
                                              << "plain"
                                              << ""
                                              << "5" << true << ok << 1020.0 << 150.0 << "B";
        // Mode 4 takes the listed HMO rate of 450 for an exam.
        QTest::newRow("HMO mode 4") << "X-ray exam"
                                    << "C"
                                    << "hmo"
                                    << ""
                                    << "4" << true << ok << 450.0 << 150.0 << "B";
        // At site OKU mode 4's listed rate is not taken and the plain class C 1020 stands.
        QTest::newRow("HMO mode 4 at OKU") << "X-ray exam"
                                           << "C"
                                           << "hmo"
                                           << "OKU"
                                           << "4" << true << ok << 1020.0 << 150.0 << "B";
        // Mode 4 leaves an item block at its other-revenue price 2020.
        QTest::newRow("HMO mode 4 keeps an item's price") << "CT item"
                                                          << "C"
                                                          << "hmo"
                                                          << ""
                                                          << "4" << true << ok << 2020.0 << 150.0 << "";
    }
    void pricesEachBlockAndPatientKind() {
        QFETCH(QString, blockName);
        QFETCH(QString, roomClass);
        QFETCH(QString, kind);
        QFETCH(QString, site);
        QFETCH(QString, mode);
        QFETCH(bool, switches);
        QFETCH(Outcome, outcome);
        QFETCH(double, price);
        QFETCH(double, readerFee);
        QFETCH(QString, classification);

        FakeSources src;
        src.p.roomClass = roomClass;
        // The kind column is split on + so one row can combine icu, er, verbena and hmo or
        // company; either of the last two sets company class P.
        const QStringList kinds = kind.split('+');
        src.p.icu = kinds.contains("icu");
        src.p.er = kinds.contains("er");
        src.p.verbena = kinds.contains("verbena");
        src.p.companyClass = kinds.contains("hmo") || kinds.contains("company") ? "P" : "";
        ChainSettings s;
        s.Site = site;
        s.CompanyMode = mode;
        // One column turns all three department switches on or off together, so no row sets them
        // apart.
        s.AllowICURate = s.VerbenaIn = s.ERIn = switches;
        s.RoomClass = roomClass;
        s.LineDepartment = "XR";
        // Typed in lower case; the fake's look-up upper-cases it, hence X1 in every result.
        QString code = "x1";
        const ChainResult r = charging::inpatient::RunRateChain(ipchain::block(blockName), code, s, src);
        QCOMPARE(r.Result, outcome);
        QCOMPARE(r.Item.Code, QString("X1"));
        if (outcome == Outcome::Priced) QCOMPARE(r.Price, Money::fromDouble(price));
        QCOMPARE(r.ReaderFee, Money::fromDouble(readerFee));
        // The professional fee follows the reader fee: 75 whenever the reader fee is non-zero,
        // otherwise 0.
        QCOMPARE(r.ProfessionalFee, Money::fromDouble(readerFee > 0 ? 75.0 : 0.0));
        QCOMPARE(r.Classification, classification);
        QVERIFY(r.OpenQuantity.has_value() && *r.OpenQuantity);
    }

    // The price row is the line's department's, not the current department's.
    void laddersReadTheLinesDepartment() {
        // Only LineDepartment is set to US; with the fake recording just price reads, a single
        // "US" entry means one price read, under the line's department.
        FakeSources src;
        ChainSettings s;
        s.RoomClass = "A";
        s.LineDepartment = "US";
        QString code = "u1";
        charging::inpatient::RunRateChain(ipchain::block("ultrasound exam"), code, s, src);
        QCOMPARE(src.asked, QStringList{"US"});
    }

    // A ward request with the ward-amount rule takes the requested amount,
    // zero included; the rate steps are not tried.
    void wardRequestAmount_data() {
        QTest::addColumn<double>("requested");
        QTest::addColumn<bool>("nursing");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<double>("price");
        QTest::newRow("ward request") << 640.0 << true << Outcome::Priced << 640.0;
        QTest::newRow("ward request of zero") << 0.0 << true << Outcome::ZeroAmount << 0.0;
        // Without a nursing request the ward-amount rule is not applied and CT class A's 1000 is
        // charged.
        QTest::newRow("no ward request") << 640.0 << false << Outcome::Priced << 1000.0;
    }
    void wardRequestAmount() {
        QFETCH(double, requested);
        QFETCH(bool, nursing);
        QFETCH(Outcome, outcome);
        QFETCH(double, price);
        FakeSources src;
        src.requested = requested;
        src.p.icu = true; // would take the ICU rate without the ward amount
        ChainSettings s;
        s.RoomClass = "A";
        s.LineDepartment = "CT";
        s.WardAmountRule = true;
        s.NursingRequest = nursing;
        // Left empty so the cash-basis check fills it with CT before the requested amount is read.
        s.RequestRevenueID = "";
        QString code = "c1";
        const ChainResult r = charging::inpatient::RunRateChain(ipchain::block("CT exam"), code, s, src);
        QCOMPARE(r.Result, outcome);
        QCOMPARE(r.Price, Money::fromDouble(price));
        // The cash-basis check filled the empty request code, which the amount is looked up under.
        if (nursing) QVERIFY(src.asked.contains("requested:CT"));
    }

    // Refusals: cash basis in exam blocks only (a clearance that cannot be
    // read refuses), not found, and a failing price list ends the line.
    void refusals_data() {
        QTest::addColumn<QString>("blockName");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("failClearance");
        QTest::addColumn<bool>("rule");
        QTest::addColumn<bool>("found");
        QTest::addColumn<bool>("failPrices");
        QTest::addColumn<Outcome>("outcome");
        QTest::newRow("cash basis, exam")
            << "CT exam" << false << false << true << true << false << Outcome::CashBasisRefused;
        QTest::newRow("cash basis, other-departments exam")
            << "other-departments exam" << false << false << true << true << false << Outcome::CashBasisRefused;
        // A refused clearance only counts under CashBasisRule; with it off the patient is priced.
        QTest::newRow("cash basis, rule off")
            << "CT exam" << false << false << false << true << false << Outcome::Priced;
        // Item blocks skip the cash-basis check, so the same refused patient is priced there.
        QTest::newRow("cash basis, item block")
            << "CT item" << false << false << true << true << false << Outcome::Priced;
        // A clearance read that throws refuses the line as cash basis instead of ending it as
        // Failed.
        QTest::newRow("clearance unreadable")
            << "X-ray exam" << true << true << true << true << false << Outcome::CashBasisRefused;
        QTest::newRow("not found") << "X-ray exam" << true << false << true << false << false << Outcome::NotFound;
        // A throwing price list ends the line as Failed, with the exception's text kept in Error.
        QTest::newRow("price list fails") << "X-ray exam" << true << false << true << true << true << Outcome::Failed;
    }
    void refusals() {
        QFETCH(QString, blockName);
        QFETCH(bool, allowed);
        QFETCH(bool, failClearance);
        QFETCH(bool, rule);
        QFETCH(bool, found);
        QFETCH(bool, failPrices);
        QFETCH(Outcome, outcome);
        FakeSources src;
        src.p.allowed = allowed;
        src.failClearance = failClearance;
        src.found = found;
        src.failPrices = failPrices;
        ChainSettings s;
        s.RoomClass = "A";
        s.LineDepartment = "CT";
        s.CashBasisRule = rule;
        QString code = "c1";
        const ChainResult r = charging::inpatient::RunRateChain(ipchain::block(blockName), code, s, src);
        QCOMPARE(r.Result, outcome);
        if (outcome == Outcome::Failed) QCOMPARE(r.Error, QString("price list unreadable"));
        // Every outcome other than Priced leaves the price at a default Money.
        if (outcome != Outcome::Priced) QCOMPARE(r.Price, Money());
    }

    void dispatch_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("request");
        QTest::addColumn<bool>("unified");
        QTest::addColumn<QString>("blockName");
        QTest::addColumn<int>("listing");
        // The current revenue code passed below is always MR, so only the MRI rows have a request
        // code equal to it.
        QTest::newRow("CT line") << "CTSCAN"
                                 << "CT" << false << "CT exam" << int(suite::ListCTExams);
        // A CT form whose request code is not CT moves to the CT item block on the other-revenue
        // listing, unless unified is set as in the next row.
        QTest::newRow("CT, another request code") << "CTSCAN"
                                                  << "XR" << false << "CT item" << int(suite::ListOtherRevenue);
        QTest::newRow("CT, unified") << "CTSCAN"
                                     << "XR" << true << "CT exam" << int(suite::ListCTExams);
        QTest::newRow("X-ray") << "XRAY"
                               << "XR" << false << "X-ray exam" << int(suite::ListXRayExams);
        QTest::newRow("ultrasound") << "ULTRA"
                                    << "US" << false << "ultrasound exam" << int(suite::ListUltrasoundExams);
        QTest::newRow("nuclear") << "NUCLEAR"
                                 << "NU" << false << "nuclear-medicine exam" << int(suite::ListNuclearExams);
        // For MRI a request code matching the current MR gives the exam block, any other code the
        // item block; both list other revenue.
        QTest::newRow("MRI: current code") << "MRI"
                                           << "MR" << false << "other-departments exam" << int(suite::ListOtherRevenue);
        QTest::newRow("MRI: other code") << "MRI"
                                         << "XR" << false << "other-departments item" << int(suite::ListOtherRevenue);
    }
    void dispatch() {
        QFETCH(QString, form);
        QFETCH(QString, request);
        QFETCH(bool, unified);
        QFETCH(QString, blockName);
        QFETCH(int, listing);
        // Arguments are the form, the request's revenue code, the current revenue code and the
        // unified switch.
        const RateBlock& b = charging::inpatient::ChooseRateBlock(form, request, "MR", unified);
        QCOMPARE(b.Name, blockName);
        QCOMPARE(b.Listing, listing);
    }
};

RIS_TEST(TstInPatientRateChain)
#include "tst_inpatientratechain.moc"
