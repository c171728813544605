// The mark-up pass of every charging window variant: one line's amount to the
// cent for combinations of price, quantity, kinds, exemptions and the limit.
#include "pricingfixture.h"
#include "support/testrunner.h"

#include <platform/convert.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QTest>

using namespace charging;

namespace {

// Any name other than the three listed, "receivable" included, yields the receivable variant.
MarkUpVariant variantNamed(const QString& name) {
    if (name == "out-patient") return MarkUpVariant::OutPatient();
    if (name == "in-patient") return MarkUpVariant::InPatient();
    if (name == "assessment") return MarkUpVariant::Assessment();
    return MarkUpVariant::Receivable();
}

// "stat:+100 hol:*0.5 lim:+300 port:-50 er:*0.2 beyond:+50 ex:SH"
MarkUpSettings settingsOf(const QString& text) {
    // Parses the space-separated setup words of the data rows. Each word is key:value; for every
    // key but ex the first character of the value is the operator and the rest the amount, so
    // "stat:+100" sets MarkUpOperator "+" and Markup 100, and "stat:x100" the operator "x". A word
    // matching no key, such as "gate", sets no field, and a key given twice keeps its last value.
    MarkUpSettings m;
    for (const QString& part : text.split(' ', Qt::SkipEmptyParts)) {
        // section(':', 1) keeps everything after the first colon.
        const QString key = part.section(':', 0, 0), val = part.section(':', 1);
        // The ex letters S, P, B, E and H set all five exemption flags at once, clearing those
        // whose letter is absent.
        if (key == "ex") {
            m.ExStat = val.contains('S');
            m.ExPortable = val.contains('P');
            m.ExBeyond = val.contains('B');
            m.ExER = val.contains('E');
            m.ExHoliday = val.contains('H');
            continue;
        }
        const QString op = val.left(1);
        const platform::Money v = platform::Money::fromText(val.mid(1));
        if (key == "stat") {
            m.MarkUpOperator = op;
            m.Markup = v;
        } else if (key == "port") {
            m.Operator = op;
            m.PMarkUp = v;
        } else if (key == "er") {
            m.ERPatientOperator = op;
            m.ERPatientMarkUp = v;
        } else if (key == "hol") {
            m.HolidayOperator = op;
            m.HolidayMarkUp = v;
        } else if (key == "beyond") {
            m.BeyondRegHrsMarkUpOperator = op;
            m.BeyondRegHrsMarkUp = v;
        } else if (key == "lim") {
            m.HMarkUpLimitOperator = op;
            m.HighestMarkUpLimit = v;
        }
    }
    return m;
}

// "S" stat, "P" portable, "E" ER patient, "H" holiday.
MarkUpBoxes boxesOf(const QString& s) {
    // Letters may come in any order; other letters are ignored, and an empty string leaves every
    // box clear.
    MarkUpBoxes b;
    b.Stat = s.contains('S');
    b.Portable = s.contains('P');
    b.ERPatient = s.contains('E');
    b.Holiday = s.contains('H');
    return b;
}

// One coded line on a grid of the variant's width.
TableLines oneLine(const MarkUpVariant& v, const QString& dept, const QString& price, const QString& qty) {
    // Row 1 is the one line filled, and the same 41-column width is used for each variant.
    TableLines t(1, 41);
    t.setTextMatrix(1, v.Columns.Department, dept);
    t.setTextMatrix(1, v.Columns.Code, "EX1");
    t.setTextMatrix(1, v.Columns.Price, price);
    t.setTextMatrix(1, v.Columns.Quantity, qty);
    return t;
}

} // namespace

class TstMarkUpEngine : public QObject {
    Q_OBJECT
private slots:
    // No server clock or revenue is set here: the tests fill Settings and IsBeyondRegHrs directly
    // instead of loading a setup row.
    void init() {
        pt::freshPricingDb();
        ui::setHost(&host_);
        host_.clear();
    }
    void cleanup() { ui::setHost(nullptr); }

    // boxes uses the boxesOf letters, lineStat writes the variant's LineStatMark into the line,
    // beyond sets IsBeyondRegHrs, and setup uses the settingsOf words plus "gate", which writes a
    // stock location into the FoldGate column. Each expected amount has two decimals.
    void lineAmount_data() {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("boxes");
        QTest::addColumn<bool>("lineStat");
        QTest::addColumn<bool>("beyond");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("amount");

        // Out-patient: the quantity enters every kind; without a limit only
        // the STAT and Portable branches fold mark-ups into the amount.
        QTest::newRow("op: stat +100, qty 2") << "out-patient"
                                              << "XR"
                                              << "500"
                                              << "2"
                                              << "S" << false << false << "stat:+100"
                                              << "1200.00";
        // Holiday *0.5 adds half of the 1000 base to STAT's 2 × 100: 1000 + 200 + 500 = 1700.00.
        QTest::newRow("op: stat and holiday") << "out-patient"
                                              << "XR"
                                              << "500"
                                              << "2"
                                              << "SH" << false << false << "stat:+100 hol:*0.5"
                                              << "1700.00";
        // With a limit of 300, STAT and Holiday meet and the limit replaces both, counted per
        // unit: 1000 + 2 × 300 = 1600.00.
        QTest::newRow("op: stat and holiday, limit") << "out-patient"
                                                     << "XR"
                                                     << "500"
                                                     << "2"
                                                     << "SH" << false << false << "stat:+100 hol:*0.5 lim:+300"
                                                     << "1600.00";
        // With Holiday exempt, STAT is left alone against the limit, so no limit applies and both
        // mark-ups add as without it: 1700.00.
        QTest::newRow("op: holiday exempt, limit not reached")
            << "out-patient"
            << "XR"
            << "500"
            << "2"
            << "SH" << false << false << "stat:+100 hol:*0.5 lim:+300 ex:H"
            << "1700.00";
        // STAT exempt: ER and Holiday meet the limit and are replaced by 600, and the exempt
        // STAT's 200 is added on top: 1000 + 600 + 200 = 1800.00.
        QTest::newRow("op: limit plus exempt stat")
            << "out-patient"
            << "XR"
            << "500"
            << "2"
            << "SEH" << false << false << "stat:+100 er:*0.1 hol:*0.5 lim:+300 ex:S"
            << "1800.00";
        // Holiday alone folds nothing into the out-patient amount, which stays at price times
        // quantity.
        QTest::newRow("op: holiday alone stays") << "out-patient"
                                                 << "XR"
                                                 << "500"
                                                 << "2"
                                                 << "H" << false << false << "hol:*0.5"
                                                 << "1000.00";
        // No STAT box, but the line's own stat mark counts as STAT and gives the same 1200.00.
        QTest::newRow("op: stat through the line type") << "out-patient"
                                                        << "XR"
                                                        << "500"
                                                        << "2"
                                                        << "" << true << false << "stat:+100"
                                                        << "1200.00";
        // The line's stat mark and ER meet the limit: 1000 + 2 × 300 = 1600.00.
        QTest::newRow("op: line stat and ER, limit") << "out-patient"
                                                     << "XR"
                                                     << "500"
                                                     << "2"
                                                     << "E" << true << false << "stat:+100 er:+10 lim:+300"
                                                     << "1600.00";
        // Beyond hours counts as a kind of its own: with ER it meets the limit for 1600.00.
        QTest::newRow("op: beyond hours and ER, limit") << "out-patient"
                                                        << "XR"
                                                        << "500"
                                                        << "2"
                                                        << "E" << false << true << "beyond:+50 er:*0.1 lim:+300"
                                                        << "1600.00";
        // The portable rows walk through the four operators on the 1000 base: + adds 50 a unit
        // (1100.00), * takes 0.2 of the base (1200.00), - takes 50 a unit off (900.00) and /
        // divides the base, 1000 / 0.8 = 1250.00.
        QTest::newRow("op: portable +, qty 2") << "out-patient"
                                               << "XR"
                                               << "500"
                                               << "2"
                                               << "P" << false << false << "port:+50"
                                               << "1100.00";
        QTest::newRow("op: portable *, qty 2") << "out-patient"
                                               << "XR"
                                               << "500"
                                               << "2"
                                               << "P" << false << false << "port:*0.2"
                                               << "1200.00";
        QTest::newRow("op: portable -, qty 2") << "out-patient"
                                               << "XR"
                                               << "500"
                                               << "2"
                                               << "P" << false << false << "port:-50"
                                               << "900.00";
        QTest::newRow("op: portable /, qty 2") << "out-patient"
                                               << "XR"
                                               << "500"
                                               << "2"
                                               << "P" << false << false << "port:/0.8"
                                               << "1250.00";
        // Portable and STAT without a limit both add per unit: 1000 + 100 + 200 = 1300.00.
        QTest::newRow("op: portable and stat") << "out-patient"
                                               << "XR"
                                               << "500"
                                               << "2"
                                               << "PS" << false << false << "port:+50 stat:+100"
                                               << "1300.00";
        // Portable exempt: STAT is the only kind against the limit, so both add: 1000 + 200 + 200
        // = 1400.00.
        QTest::newRow("op: exempt portable, stat alone counts")
            << "out-patient"
            << "XR"
            << "500"
            << "2"
            << "PS" << false << false << "port:+100 stat:+100 lim:+300 ex:P"
            << "1400.00";
        // STAT and ER meet the limit for 600, and the exempt Portable's 200 is added on top: 1000
        // + 600 + 200 = 1800.00.
        QTest::newRow("op: exempt portable on top of the limit")
            << "out-patient"
            << "XR"
            << "500"
            << "2"
            << "PSE" << false << false << "port:+100 stat:+100 er:+10 lim:+300 ex:P"
            << "1800.00";
        // A ticked Portable with no value configured adds nothing.
        QTest::newRow("op: portable box without a value") << "out-patient"
                                                          << "XR"
                                                          << "500"
                                                          << "2"
                                                          << "P" << false << false << ""
                                                          << "1000.00";
        // An MD line takes no Portable mark-up and keeps 500 × 1 = 500.00.
        QTest::newRow("op: portable doctor's line") << "out-patient"
                                                    << "MD"
                                                    << "500"
                                                    << "1"
                                                    << "P" << false << false << "port:+100"
                                                    << "500.00";
        // The "gate" word fills the FoldGate column, and the line keeps 80 × 2 = 160.00 despite
        // STAT.
        QTest::newRow("op: supply line keeps its amount") << "out-patient"
                                                          << "XR"
                                                          << "80"
                                                          << "2"
                                                          << "S" << false << false << "stat:+100 gate"
                                                          << "160.00";

        // In-patient: no quantity in the kinds; any two active kinds bring the limit.
        QTest::newRow("ip: stat +100, qty 2") << "in-patient"
                                              << "XR"
                                              << "500"
                                              << "2"
                                              << "S" << false << false << "stat:+100"
                                              << "1100.00";
        // Per unit: STAT adds 100 and Holiday half of the 500 price: 1000 + 100 + 250 = 1350.00.
        QTest::newRow("ip: stat and holiday") << "in-patient"
                                              << "XR"
                                              << "500"
                                              << "2"
                                              << "SH" << false << false << "stat:+100 hol:*0.5"
                                              << "1350.00";
        // The limit replaces both once a line: 1000 + 300 = 1300.00.
        QTest::newRow("ip: stat and holiday, limit") << "in-patient"
                                                     << "XR"
                                                     << "500"
                                                     << "2"
                                                     << "SH" << false << false << "stat:+100 hol:*0.5 lim:+300"
                                                     << "1300.00";
        // Unlike out-patient, an exempt Holiday still meets STAT and brings the limit, and its own
        // 250 is added on top: 1000 + 300 + 250 = 1550.00.
        QTest::newRow("ip: limit with exempt holiday on top")
            << "in-patient"
            << "XR"
            << "500"
            << "2"
            << "SH" << false << false << "stat:+100 hol:*0.5 lim:+300 ex:H"
            << "1550.00";
        // No limit is set, so Portable's 500 and STAT's 0.1 of the 1000 price both add to the 2000
        // base: 3100.00.
        QTest::newRow("ip: portable + and stat, qty 2") << "in-patient"
                                                        << "XR"
                                                        << "1000"
                                                        << "2"
                                                        << "PS" << false << false << "port:+500 stat:*0.1"
                                                        << "3100.00";
        // Portable * takes 0.2 of the whole 1000 amount, 1200.00, though the other in-patient
        // kinds leave the quantity out.
        QTest::newRow("ip: portable *, qty 2") << "in-patient"
                                               << "XR"
                                               << "500"
                                               << "2"
                                               << "P" << false << false << "port:*0.2"
                                               << "1200.00";
        // The line's stat mark works as the STAT box: 1000 + 100 = 1100.00.
        QTest::newRow("ip: stat through the line type") << "in-patient"
                                                        << "XR"
                                                        << "500"
                                                        << "2"
                                                        << "" << true << false << "stat:+100"
                                                        << "1100.00";
        // ER alone folds nothing into the in-patient amount.
        QTest::newRow("ip: ER alone stays") << "in-patient"
                                            << "XR"
                                            << "1000"
                                            << "1"
                                            << "E" << false << false << "er:+50"
                                            << "1000.00";

        // Assessment: strict readings, every column but beyond hours folds in.
        QTest::newRow("as: stat, limit not reached") << "assessment"
                                                     << "XR"
                                                     << "1000.00"
                                                     << "2"
                                                     << "S" << false << false << "stat:*0.1 lim:+300"
                                                     << "2200.00";
        // STAT's 100 and ER's 200 meet the limit, which replaces them: 1000 + 300 = 1300.00.
        QTest::newRow("as: stat and ER, limit") << "assessment"
                                                << "XR"
                                                << "1000.00"
                                                << "1"
                                                << "SE" << false << false << "stat:*0.1 er:*0.2 lim:+300"
                                                << "1300.00";
        // Exempting STAT gives the same 1300.00 in this row.
        QTest::newRow("as: stat exempt") << "assessment"
                                         << "XR"
                                         << "1000.00"
                                         << "1"
                                         << "SE" << false << false << "stat:*0.1 er:*0.2 lim:+300 ex:S"
                                         << "1300.00";
        // Unlike the out-patient and in-patient rows, ER alone folds in: 1000 + 50 = 1050.00.
        QTest::newRow("as: ER alone") << "assessment"
                                      << "XR"
                                      << "1000.00"
                                      << "1"
                                      << "E" << false << false << "er:+50"
                                      << "1050.00";
        QTest::newRow("as: portable and stat *, qty 2") << "assessment"
                                                        << "XR"
                                                        << "1000.00"
                                                        << "2"
                                                        << "PS" << false << false << "port:+500 stat:*0.1"
                                                        << "3300.00";
        QTest::newRow("as: portable and stat, limit *") << "assessment"
                                                        << "XR"
                                                        << "1000.00"
                                                        << "1"
                                                        << "PS" << false << false << "port:+500 stat:+100 lim:*0.2"
                                                        << "1300.00";
        // With quantity 2 the line's stat mark takes 0.1 of the 2000 base: 2200.00.
        QTest::newRow("as: stat through the line type, qty 2") << "assessment"
                                                               << "XR"
                                                               << "1000.00"
                                                               << "2"
                                                               << "" << true << false << "stat:*0.1"
                                                               << "2200.00";
        QTest::newRow("as: line type and ER, limit") << "assessment"
                                                     << "XR"
                                                     << "1000.00"
                                                     << "1"
                                                     << "E" << true << false << "stat:*0.1 er:*0.2 lim:+300"
                                                     << "1300.00";
        // Portable - takes 100 a unit off: 2000 - 200 = 1800.00.
        QTest::newRow("as: portable alone, qty 2") << "assessment"
                                                   << "XR"
                                                   << "1000.00"
                                                   << "2"
                                                   << "P" << false << false << "port:-100"
                                                   << "1800.00";

        // Receivable: every mark-up column adds to the amount.
        QTest::newRow("rc: stat +100, qty 2") << "receivable"
                                              << "XR"
                                              << "500"
                                              << "2"
                                              << "S" << false << false << "stat:+100"
                                              << "1200.00";
        // ER, beyond hours and Portable each add on their own, 50 a unit or 0.1 of the 1000 base,
        // for 1100.00.
        QTest::newRow("rc: ER alone") << "receivable"
                                      << "XR"
                                      << "500"
                                      << "2"
                                      << "E" << false << false << "er:+50"
                                      << "1100.00";
        QTest::newRow("rc: beyond hours alone") << "receivable"
                                                << "XR"
                                                << "500"
                                                << "2"
                                                << "" << false << true << "beyond:*0.1"
                                                << "1100.00";
        QTest::newRow("rc: portable alone") << "receivable"
                                            << "XR"
                                            << "500"
                                            << "2"
                                            << "P" << false << false << "port:*0.1"
                                            << "1100.00";
        // STAT and Portable meet the limit: 1000 + 2 × 300 = 1600.00.
        QTest::newRow("rc: stat and portable, limit") << "receivable"
                                                      << "XR"
                                                      << "500"
                                                      << "2"
                                                      << "SP" << false << false << "port:+10 stat:+100 lim:+300"
                                                      << "1600.00";
        // ... of an exam: a supply (its stock location) and a doctor's own
        // fee keep their price, as in the other windows.
        QTest::newRow("rc: supply, stat after hours") << "receivable"
                                                      << "CS"
                                                      << "12.50"
                                                      << "3"
                                                      << "S" << false << true << "stat:*4 beyond:*1 lim:*3 gate"
                                                      << "37.50";
        // With a FoldGate value the supply keeps 12.50 × 3 = 37.50 with beyond hours alone too.
        QTest::newRow("rc: supply after hours") << "receivable"
                                                << "CS"
                                                << "12.50"
                                                << "3"
                                                << "" << false << true << "beyond:*4 gate"
                                                << "37.50";
        // MD and RS lines keep 500.00 with STAT, beyond hours and a limit all set.
        QTest::newRow("rc: doctor's fee, stat after hours") << "receivable"
                                                            << "MD"
                                                            << "500"
                                                            << "1"
                                                            << "S" << false << true << "stat:*4 beyond:*0.6 lim:*3"
                                                            << "500.00";
        QTest::newRow("rc: doctor's fee after hours") << "receivable"
                                                      << "RS"
                                                      << "500"
                                                      << "1"
                                                      << "" << false << true << "beyond:*0.6"
                                                      << "500.00";
    }
    void lineAmount() {
        QFETCH(QString, variant);
        QFETCH(QString, dept);
        QFETCH(QString, price);
        QFETCH(QString, qty);
        QFETCH(QString, boxes);
        QFETCH(bool, lineStat);
        QFETCH(bool, beyond);
        QFETCH(QString, setup);
        QFETCH(QString, amount);

        MarkUpEngine engine(variantNamed(variant));
        engine.Settings = settingsOf(setup);
        // Settings replace whatever the engine holds and IsBeyondRegHrs is set directly, so no
        // setup row or server clock is read.
        engine.IsBeyondRegHrs = beyond;
        const MarkUpColumns& c = engine.variant().Columns;
        TableLines t = oneLine(engine.variant(), dept, price, qty);
        // A lineStat row writes the variant's own LineStatMark into its LineStat column, which
        // makes the line stat without the box.
        if (lineStat) t.setTextMatrix(1, c.LineStat, engine.variant().LineStatMark);
        if (setup.contains("gate")) t.setTextMatrix(1, c.FoldGate, "LOC1");

        engine.InitMarkUps(t, boxesOf(boxes));
        QCOMPARE(t.TextMatrix(1, c.Amount), amount);
        // A second pass starts again from price times quantity.
        engine.InitMarkUps(t, boxesOf(boxes));
        // Both passes must give the same amount, so a pass never builds on the amount a previous
        // pass wrote.
        QCOMPARE(t.TextMatrix(1, c.Amount), amount);
        // Any message shown during either pass fails the row and prints the last message.
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
        // Outside the gate rows every mark-up column the variant has must read 0.00 after the
        // pass; columns with a negative index are skipped.
        if (!setup.contains("gate")) {
            for (int col : {c.Portable, c.Limit, c.Beyond, c.Company, c.Stat, c.ER, c.Holiday})
                if (col >= 0) QCOMPARE(t.TextMatrix(1, col), QString("0.00"));
        }
    }

    // A fixed-rate line (the e-mail service fee) is charged at its price on a
    // Sunday after hours, where a line of the same price beside it is marked up
    // to the limit.
    // The e-mail service fee is charged at its price on a Sunday after hours,
    // where a line of the same price beside it is marked up to the limit.
    void theEmailServiceFeeTakesNoMarkUp_data() {
        QTest::addColumn<QString>("variant");
        // One row per variant, named by the variant.
        for (const char* v : {"out-patient", "in-patient", "assessment", "receivable"}) QTest::newRow(v) << v;
    }
    void theEmailServiceFeeTakesNoMarkUp() {
        QFETCH(QString, variant);
        MarkUpEngine engine(variantNamed(variant));
        engine.Settings = settingsOf("hol:*.3 beyond:+50 lim:+300");
        // Holiday, beyond hours and the limit all apply, so an exam line of price 100 is marked up
        // while the fee item must keep its price.
        engine.IsBeyondRegHrs = true;
        const MarkUpColumns& c = engine.variant().Columns;
        // The price list's fee item of the demo: OEM01 of X-ray.
        tst::TestDb::exec("INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, isEmailCharge) "
                          "VALUES ('XR', 'OEM01', 'E-MAIL OF RESULT', 100, '1');");
        // The line first carries the exam code EX1, which is expected to be marked up.
        TableLines t = oneLine(engine.variant(), "XR", "100", "1");
        engine.InitMarkUps(t, boxesOf("H"));
        QVERIFY2(t.TextMatrix(1, c.Amount) != "100.00", "a line of the same price is not marked up");
        // The same row, now coded OEM01, is priced again; the pass must give 100.00 and set to
        // 0.00 the mark-up cells the first pass wrote.
        t.setTextMatrix(1, c.Code, "OEM01");
        engine.InitMarkUps(t, boxesOf("H"));
        QCOMPARE(t.TextMatrix(1, c.Amount), QString("100.00"));
        for (int col : {c.Portable, c.Limit, c.Beyond, c.Company, c.Stat, c.ER, c.Holiday})
            if (col >= 0) QCOMPARE(t.TextMatrix(1, col), QString("0.00"));
    }

    // One rule in every window: a doctor's fee of any fee department and an
    // item marked free take no mark-up where a line of the same price beside
    // them is marked up (STAT, Portable, a Sunday after hours under the limit).
    void feesAndFreeItemsTakeNoMarkUp_data() {
        // Four variants, each with the four fee departments under two box sets plus two free-item
        // rows, make 40 rows. Fee lines use code LD01, and the free item FX1 has price 0.
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("boxes");
        for (const char* v : {"out-patient", "in-patient", "assessment", "receivable"}) {
            for (const char* dept : {"MD", "RS", "RD", "SN"}) {
                QTest::addRow("%s: %s fee, Sunday after hours", v, dept) << v << dept << "LD01"
                                                                         << "500"
                                                                         << "H";
                QTest::addRow("%s: %s fee, STAT and Portable", v, dept) << v << dept << "LD01"
                                                                        << "200"
                                                                        << "SP";
            }
            QTest::addRow("%s: free item, STAT", v) << v << "XR"
                                                    << "FX1"
                                                    << "0"
                                                    << "S";
            QTest::addRow("%s: free item, Sunday after hours", v) << v << "XR"
                                                                  << "FX1"
                                                                  << "0"
                                                                  << "H";
        }
    }
    void feesAndFreeItemsTakeNoMarkUp() {
        QFETCH(QString, variant);
        QFETCH(QString, dept);
        QFETCH(QString, code);
        QFETCH(QString, price);
        QFETCH(QString, boxes);
        // FX1 is entered in the price list as a free item at rate 0 before any pass.
        tst::TestDb::exec("INSERT INTO tbBillExamListing (RevenueID, ItemID, Description, RateA, isFreeItem) "
                          "VALUES ('XR', 'FX1', 'REPEAT VIEW', 0, '1');");
        MarkUpEngine engine(variantNamed(variant));
        engine.Settings = settingsOf("stat:+100 port:*0.2 hol:*.3 beyond:+50 lim:+300");
        // The Sunday rows, boxes "H", also turn beyond hours on.
        engine.IsBeyondRegHrs = boxes.contains('H');
        const MarkUpColumns& c = engine.variant().Columns;
        // The same price on an exam line is marked up.
        TableLines exam = oneLine(engine.variant(), "XR", price == "0" ? "100" : price, "1");
        engine.InitMarkUps(exam, boxesOf(boxes));
        QVERIFY2(CellMoney(exam.TextMatrix(1, c.Amount)) > CellMoney(exam.TextMatrix(1, c.Price)),
                 qPrintable(exam.TextMatrix(1, c.Amount)));
        TableLines t = oneLine(engine.variant(), dept, price, "1");
        t.setTextMatrix(1, c.Code, code);
        // Two passes show that the fee or free line does not pick up a mark-up on a later pass
        // either.
        for (int pass = 0; pass < 2; ++pass) engine.InitMarkUps(t, boxesOf(boxes));
        // The amount must equal the price in the Cents form, and the price cell must keep its text
        // as typed.
        QCOMPARE(t.TextMatrix(1, c.Amount), Cents(platform::Money::fromText(price)));
        QCOMPARE(t.TextMatrix(1, c.Price), price);
        QVERIFY2(host_.shown.isEmpty(), qPrintable(host_.lastText()));
    }

    // A doctor's fee line under Portable: the pass leaves its price as typed
    // (never the amount copied over it), whatever the quantity and passes.
    void portableKeepsTheUnitPrice() {
        MarkUpEngine engine(MarkUpVariant::OutPatient());
        engine.Settings = settingsOf("port:+100");
        TableLines t = oneLine(engine.variant(), "MD", "500", "2");
        // Three passes on an MD line with quantity 2: the cell at column 4 must keep "500" and the
        // amount 1000.00, so no pass writes the amount back over the price.
        for (int pass = 0; pass < 3; ++pass) engine.InitMarkUps(t, boxesOf("P"));
        QCOMPARE(t.TextMatrix(1, 4), QString("500"));
        QCOMPARE(t.TextMatrix(1, 6), QString("1000.00"));
    }

    // The receivable grid keeps the line's portable price in its "Portable"
    // column: the pass adds the portable mark-up to the amount and leaves
    // that column as the pricing wrote it.
    void receivableKeepsThePortablePrice() {
        MarkUpEngine engine(MarkUpVariant::Receivable());
        engine.Settings = settingsOf("port:+10 stat:+100 lim:+300");
        TableLines t = oneLine(engine.variant(), "XR", "500", "2");
        // PortablePrice holds 600.00 before any pass, and each box set, with and without Portable
        // or STAT, must leave it unchanged.
        t.setTextMatrix(1, ReceivableColumn::PortablePrice, "600.00");
        for (const char* boxes : {"P", "SP", ""}) {
            engine.InitMarkUps(t, boxesOf(boxes));
            QCOMPARE(t.TextMatrix(1, ReceivableColumn::PortablePrice), QString("600.00"));
        }
        // A last pass with Portable alone adds 10 a unit to the 1000 base for 1020.00; the amount
        // does not come from the 600.00 cell.
        engine.InitMarkUps(t, boxesOf("P"));
        QCOMPARE(t.TextMatrix(1, ReceivableColumn::Amount), QString("1020.00"));
    }

    void unknownOperatorIsReportedAndLeavesTheBase() {
        MarkUpEngine engine(MarkUpVariant::OutPatient());
        // The operator "x" is none of + - * /.
        engine.Settings = settingsOf("stat:x100");
        TableLines t(3, 41);
        for (int r = 1; r <= 3; ++r) {
            // Three rows at 500 × 2; row 2 has no code and gets a preset amount of 77.00.
            t.setTextMatrix(r, 2, r == 2 ? "" : "EX" + QString::number(r));
            t.setTextMatrix(r, 4, "500");
            t.setTextMatrix(r, 5, "2");
        }
        t.setTextMatrix(2, 6, "77.00");
        engine.InitMarkUps(t, boxesOf("S"));
        // With an unknown operator the coded rows keep the 1000.00 base as their amount.
        QCOMPARE(t.TextMatrix(1, 6), QString("1000.00"));
        QCOMPARE(t.TextMatrix(2, 6), QString("77.00")); // a line without a code is left alone
        QCOMPARE(t.TextMatrix(3, 6), QString("1000.00"));
        QCOMPARE(host_.shown.size(), 2); // once per coded line
        QCOMPARE(host_.shown.first().text, QString(kBadOperator));
    }

    // A doctor's fee line enters the assessment grid without a price: the
    // pass leaves it and goes on with the lines below it.
    void assessmentSkipsALineWithoutPrice() {
        MarkUpEngine engine(MarkUpVariant::Assessment());
        engine.Settings = settingsOf("er:+50");
        // The grid is 29 columns wide here; row 1 is an MD line with a quantity but no price, row
        // 2 an XR exam at 1000.00.
        TableLines t(2, 29);
        t.setTextMatrix(1, 1, "MD");
        t.setTextMatrix(1, 2, "LD01");
        t.setTextMatrix(1, 5, "1");
        t.setTextMatrix(2, 1, "XR");
        t.setTextMatrix(2, 2, "EX1");
        t.setTextMatrix(2, 4, "1000.00");
        t.setTextMatrix(2, 5, "1");
        engine.InitMarkUps(t, boxesOf("E"));
        // The priceless row's amount cell stays empty, and row 2 below it still gets ER's 50:
        // 1050.00.
        QCOMPARE(t.TextMatrix(1, 6), QString());
        QCOMPARE(t.TextMatrix(2, 6), QString("1050.00"));
    }

    void strictReadingRefusesAPrice() {
        // The receivable window reads prices strictly: "abc" makes InitMarkUps throw
        // platform::ConversionError instead of pricing the line.
        MarkUpEngine engine(MarkUpVariant::Receivable());
        engine.Settings = settingsOf("stat:+100");
        TableLines t = oneLine(engine.variant(), "XR", "abc", "1");
        QVERIFY_THROWS_EXCEPTION(platform::ConversionError, engine.InitMarkUps(t, boxesOf("S")));
    }

    void inPatientPriorityText() {
        // Column 40 receives the line's priority text: the STAT mark-up in DisplayForm, "Routine"
        // with no box, and the STAT text again once column 28 holds "Y", with the box still clear.
        MarkUpEngine engine(MarkUpVariant::InPatient());
        engine.Settings = settingsOf("stat:*0.25");
        TableLines t = oneLine(engine.variant(), "XR", "400", "1");
        engine.InitMarkUps(t, boxesOf("S"));
        // 400 + 0.25 × 400 = 500.00.
        QCOMPARE(t.TextMatrix(1, 6), QString("500.00"));
        QCOMPARE(t.TextMatrix(1, 40), QString("* .25"));
        engine.InitMarkUps(t, boxesOf(""));
        QCOMPARE(t.TextMatrix(1, 6), QString("400.00"));
        QCOMPARE(t.TextMatrix(1, 40), QString("Routine"));
        t.setTextMatrix(1, 28, "Y");
        engine.InitMarkUps(t, boxesOf(""));
        QCOMPARE(t.TextMatrix(1, 40), QString("* .25"));
    }

    void numberTexts() {
        // PlainNumber drops trailing zeros; DisplayForm writes the operator, a space and the
        // number without its leading zero, except that a negative number's own sign takes the
        // place of the space.
        QCOMPARE(PlainNumber(platform::Money::whole(150)), QString("150"));
        QCOMPARE(PlainNumber(platform::Money::fromText("0.25")), QString("0.25"));
        QCOMPARE(PlainNumber(platform::Money::whole(-100)), QString("-100"));
        QCOMPARE(DisplayForm("*", platform::Money::fromText("0.25")), QString("* .25"));
        QCOMPARE(DisplayForm("+", platform::Money::whole(100)), QString("+ 100"));
        QCOMPARE(DisplayForm("-", platform::Money::fromText("-0.5")), QString("--.5"));
    }

private:
    // Scripted host installed by init; it records each message shown, read back through shown and
    // lastText().
    ui::ScriptedUiHost host_;
};

RIS_TEST(TstMarkUpEngine)
#include "tst_markupengine.moc"
