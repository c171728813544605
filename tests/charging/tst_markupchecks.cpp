// The opening evaluation of the mark-ups: the set-up row, Sunday, fixed
// holidays, beyond regular hours and the ward request's stat mark, on the
// server's clock, ending with the line amounts.
#include "pricingfixture.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QTest>

using namespace charging;
using tst::TestDb;

namespace {

// The XR set-up row: stat "+" 100, holiday "*" 0.5, beyond "+" 50 from 18:00
// to 06:00, the given limit, portable off.
void setupRow(const QString& limit = "0", const QString& from = "18:00:00", const QString& to = "06:00:00") {
    // The three placeholders take from, to and limit in that order, filling BeyondRegHrsFrom,
    // BeyondRegHrsTo and HighestMarkUpLimit; every other column is fixed, so tests vary only the
    // hours and the limit. PMarkUp '0' is what evaluation later expects to leave Portable
    // disabled, and the '1' in SupplyNoPrice and ItemReader is what it expects to find in
    // session().DeptSetup.
    db::execute(
        "INSERT INTO tbRadioSetup (Department, Markup, MarkUpOperator, PMarkUp, Operator, HolidayMarkUp, HolidayOperator, "
        "ERPatientMarkUp, ERPatientOperator, BeyondRegHrsMarkUp, BeyondRegHrsMarkUpOperator, BeyondRegHrsFrom, "
        "BeyondRegHrsTo, HighestMarkUpLimit, HMarkUpLimitOperator, ExStat, ExHoliday, SupplyNoPrice, ItemReader) "
        "VALUES ('XR', '100', '+', '0', '+', '.5', '*', '10', '+', '50', '+', ?, ?, ?, '+', '0', '0', '1', '1')",
        {from, to, limit});
}

// Fills the given row (row 1 by default) with an XR exam line priced 500.00 for quantity 2, a base
// of 1000.00 on which the expected amounts below are built; the column indices come from the
// variant, so one helper serves each window.
void line(pt::FakeWindow& w, const MarkUpVariant& v, int row = 1) {
    w.lines().setTextMatrix(row, v.Columns.Department, "XR");
    w.lines().setTextMatrix(row, v.Columns.Code, "EX1");
    w.lines().setTextMatrix(row, v.Columns.Price, "500.00");
    w.lines().setTextMatrix(row, v.Columns.Quantity, "2");
}

// QDateTime::fromString returns an invalid QDateTime when the text does not match the pattern, so
// every call below passes the full "yyyy-MM-dd HH:mm:ss" form.
QDateTime at(const QString& s) { return QDateTime::fromString(s, "yyyy-MM-dd HH:mm:ss"); }

} // namespace

class TstMarkUpChecks : public QObject {
    Q_OBJECT
private slots:
    // host_.clear() empties the messages recorded by an earlier test, so checks on host_.shown and
    // host_.lastText() see only this test's output. The fixed noon clock is a weekday in regular
    // hours, so no Sunday or beyond-hours mark-up applies unless a test moves the clock before
    // building its engine.
    void init() {
        pt::freshPricingDb();
        ui::setHost(&host_);
        host_.clear();
        session().CurrentRevenueID = "XR";
        session().CurrentDeptForm = "XRAY";
        db::Connection::setServerNowForTests(at("2026-12-09 12:00:00"));
    }
    // Detaches the scripted host so no later code reaches this object's host_, and replaces the
    // fixed clock with a default-constructed QDateTime so it does not carry over into the next
    // test.
    void cleanup() {
        ui::setHost(nullptr);
        db::Connection::setServerNowForTests(QDateTime());
    }

    // Both bounds count as inside: the rows put the exact From and To times in the period and one
    // second after To outside. When From is later than To the period runs over midnight, so 23:30
    // and 05:59:59 fall inside 18:00 to 06:00 while noon does not; when From is earlier, as with
    // 17:00 to 22:00, only times between the two are inside.
    void beyondRegularHours_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("time");
        QTest::addColumn<bool>("beyond");
        QTest::newRow("over midnight, evening") << "18:00:00"
                                                << "06:00:00"
                                                << "23:30:00" << true;
        QTest::newRow("over midnight, early morning") << "18:00:00"
                                                      << "06:00:00"
                                                      << "05:59:59" << true;
        QTest::newRow("over midnight, from included") << "18:00:00"
                                                      << "06:00:00"
                                                      << "18:00:00" << true;
        QTest::newRow("over midnight, to included") << "18:00:00"
                                                    << "06:00:00"
                                                    << "06:00:00" << true;
        QTest::newRow("over midnight, noon") << "18:00:00"
                                             << "06:00:00"
                                             << "12:00:00" << false;
        QTest::newRow("over midnight, just after to") << "18:00:00"
                                                      << "06:00:00"
                                                      << "06:00:01" << false;
        QTest::newRow("same day period, inside") << "17:00:00"
                                                 << "22:00:00"
                                                 << "20:00:00" << true;
        QTest::newRow("same day period, before") << "17:00:00"
                                                 << "22:00:00"
                                                 << "08:00:00" << false;
        QTest::newRow("same day period, after") << "17:00:00"
                                                << "22:00:00"
                                                << "23:00:00" << false;
    }
    void beyondRegularHours() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, time);
        QFETCH(bool, beyond);
        // The free function is called directly with parsed QTime values, so these rows involve no
        // database row, engine or server clock.
        const auto t = [](const QString& s) { return QTime::fromString(s, "HH:mm:ss"); };
        QCOMPARE(BeyondRegularHours(t(time), t(from), t(to)), beyond);
    }

    // Every variant reads the bounds in one sense: the period From to To.
    void everyVariantReadsTheBoundsAlike() {
        // The row keeps the default 18:00 to 06:00 period, which lies over midnight.
        setupRow();
        // The same engine is checked at 23:30 and at noon; GetMarkUps is called once before both
        // GetServerTime calls, and IsBeyondRegHrs must follow each move of the clock. QVERIFY2
        // prints the name of the variant that fails.
        for (const MarkUpVariant& v : {MarkUpVariant::OutPatient(), MarkUpVariant::Receivable(),
                                       MarkUpVariant::InPatient(), MarkUpVariant::Assessment()}) {
            MarkUpEngine engine(v);
            QVERIFY(engine.GetMarkUps());
            db::Connection::setServerNowForTests(at("2026-12-09 23:30:00"));
            QVERIFY(engine.GetServerTime());
            QVERIFY2(engine.IsBeyondRegHrs, qPrintable(v.Name));
            db::Connection::setServerNowForTests(at("2026-12-09 12:00:00"));
            QVERIFY(engine.GetServerTime());
            QVERIFY2(!engine.IsBeyondRegHrs, qPrintable(v.Name));
        }
    }

    // The evaluation of the out-patient window ends with every line repriced.
    void evaluation_data() {
        // The holidays column packs rows as date, isFixed and Status separated by spaces, with ';'
        // between rows; an empty string inserts no holiday. Expected amounts start from the
        // 1000.00 base of line(): STAT adds 2 × 100 for 1200.00, a ticked Holiday adds half the
        // base for 1700.00, and with a limit of 300 the beyond-hours rows expect 1000 + 2 × 300 =
        // 1600.00 where STAT and beyond hours meet.
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("holidays"); // "yyyy-MM-dd fixed status;..."
        QTest::addColumn<bool>("statTicked");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<bool>("holidayBox");
        QTest::addColumn<bool>("beyond");
        QTest::addColumn<QString>("amount");
        // Wednesday noon, no holiday: the STAT box alone.
        QTest::newRow("weekday") << "2026-12-09 12:00:00"
                                 << "" << true << "0" << false << false << "1200.00";
        // No holiday row is inserted, yet Holiday is expected ticked: the clock's Sunday alone
        // brings the holiday mark-up.
        QTest::newRow("sunday") << "2026-12-13 12:00:00"
                                << "" << true << "0" << true << false << "1700.00";
        // A fixed holiday stored with another year still matches the clock's day, so the stored
        // year does not stop the match.
        QTest::newRow("fixed holiday stored in another year")
            << "2026-12-25 12:00:00"
            << "2019-12-25 1 1" << true << "0" << true << false << "1700.00";
        // The matching row is second in the table, so the lookup must look past the first holiday
        // row.
        QTest::newRow("fixed holiday as the second row")
            << "2026-12-25 12:00:00"
            << "2020-01-01 1 1;2019-12-25 1 1" << true << "0" << true << false << "1700.00";
        // Status 0 keeps an otherwise matching fixed holiday from ticking Holiday, and the amount
        // stays at STAT alone.
        QTest::newRow("inactive holiday") << "2026-12-25 12:00:00"
                                          << "2019-12-25 1 0" << true << "0" << false << false << "1200.00";
        // A holiday one day later than the clock ticks nothing.
        QTest::newRow("holiday on another day") << "2026-12-24 12:00:00"
                                                << "2019-12-25 1 1" << true << "0" << false << false << "1200.00";
        // Beyond hours and STAT meet under a limit of 300, so the expected 1600.00 is the base
        // plus the limit per unit.
        QTest::newRow("beyond hours before midnight, limit") << "2026-12-09 23:30:00"
                                                             << "" << true << "300" << false << true << "1600.00";
        // 05:59:59 on the following day is still inside the 18:00 to 06:00 period, so the same
        // limit applies.
        QTest::newRow("beyond hours after midnight, limit") << "2026-12-10 05:59:59"
                                                            << "" << true << "300" << false << true << "1600.00";
        // At noon STAT is the only active kind, so the limit is not used and STAT's 2 × 100 is
        // added as in the weekday row.
        QTest::newRow("regular hours, limit not reached") << "2026-12-09 12:00:00"
                                                          << "" << true << "300" << false << false << "1200.00";
    }
    void evaluation() {
        QFETCH(QString, now);
        QFETCH(QString, holidays);
        QFETCH(bool, statTicked);
        QFETCH(QString, limit);
        QFETCH(bool, holidayBox);
        QFETCH(bool, beyond);
        QFETCH(QString, amount);

        // The setup row and the holiday rows are written and the clock is set before the engine is
        // built, so the evaluation sees the final data.
        setupRow(limit);
        // Each entry splits on spaces into date, isFixed and Status, and the date is stored at
        // midnight; Qt::SkipEmptyParts makes an empty holidays string insert nothing.
        for (const QString& h : holidays.split(';', Qt::SkipEmptyParts)) {
            const QStringList f = h.split(' ');
            db::execute(
                "INSERT INTO tbcoHolidays (HolidayDate, Description, isFixed, Status) VALUES (?, 'HOLIDAY', ?, ?)",
                {QDateTime(QDate::fromString(f[0], "yyyy-MM-dd"), QTime(0, 0)), f[1], f[2]});
        }
        db::Connection::setServerNowForTests(at(now));

        MarkUpEngine engine(MarkUpVariant::OutPatient());
        pt::FakeWindow w(engine, 1);
        // The line is entered before EvaluateMarkUps so the evaluation's final repricing has a
        // coded line to update.
        line(w, engine.variant());
        // The STAT box is set on the window before evaluation, the state a ticked box leaves.
        w.boxes.Stat = statTicked;
        const MarkUpEvaluation e = engine.EvaluateMarkUps(w, QString());
        QVERIFY(e.SetupFound);
        // Holiday is read from the window's boxes, where the evaluation writes its Sunday and
        // holiday result.
        QCOMPARE(w.boxes.Holiday, holidayBox);
        QCOMPARE(engine.IsBeyondRegHrs, beyond);
        QCOMPARE(w.lines().TextMatrix(1, 6), amount);
        QVERIFY(w.totals > 0);
        // The row's PMarkUp '0' is expected to put Portable in the disabled set, while the STAT
        // mark-up of 100 keeps Stat out of it.
        QVERIFY(w.disabled.contains(int(MarkUpKind::Portable))); // PMarkUp 0
        QVERIFY(!w.disabled.contains(int(MarkUpKind::Stat)));
        // The evaluation is also expected to copy the row's SupplyNoPrice and ItemReader flags
        // into the session's department setup.
        QVERIFY(session().DeptSetup.SupplyNoPrice);
        QVERIFY(session().DeptSetup.ItemReader);
    }

    void sessionHolidayFlag_data() {
        QTest::addColumn<QString>("variant");
        QTest::newRow("out-patient") << "out-patient";
        QTest::newRow("in-patient") << "in-patient";
        QTest::newRow("assessment") << "assessment";
    }
    // The session's holiday flag ticks Holiday in every variant, also with
    // an empty holiday calendar.
    void sessionHolidayFlag() {
        QFETCH(QString, variant);
        setupRow();
        // The flag is set before the engine is built, and the clock is a weekday with no holiday
        // rows, so only the session flag can tick Holiday here.
        session().HolidayMarkUpActive = true;
        db::Connection::setServerNowForTests(at("2026-12-09 12:00:00"));
        MarkUpEngine engine(variant == "out-patient"  ? MarkUpVariant::OutPatient()
                            : variant == "in-patient" ? MarkUpVariant::InPatient()
                                                      : MarkUpVariant::Assessment());
        pt::FakeWindow w(engine, 1);
        // No line is entered; only the box is checked.
        engine.EvaluateMarkUps(w, QString());
        QVERIFY(w.boxes.Holiday);
    }

    void stationOfTheWardRequest_data() {
        // The expected boxes depend on the variant, the session's site name, the request's Stat
        // flag and its station. The out-patient rows show the same stat request from PICU ticked
        // under one site name and left clear under the other, where a ward station still ticks it.
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("stat");
        QTest::addColumn<QString>("station");
        QTest::addColumn<bool>("statBox");
        QTest::addColumn<bool>("holidayBox");
        QTest::newRow("op: stat request ticks STAT") << "out-patient"
                                                     << "ARLO"
                                                     << "Y"
                                                     << "PICU" << true << false;
        QTest::newRow("op: OKU stat from PICU stays clear") << "out-patient"
                                                            << "OKU"
                                                            << "Y"
                                                            << "PICU" << false << false;
        QTest::newRow("op: OKU stat from a ward") << "out-patient"
                                                  << "OKU"
                                                  << "Y"
                                                  << "W3" << true << false;
        QTest::newRow("op: non-stat request") << "out-patient"
                                              << "ARLO"
                                              << "N"
                                              << "ER" << false << false;
        // In the in-patient window a non-stat request from ER ticks Holiday rather than STAT.
        QTest::newRow("ip: OKU non-stat from ER ticks Holiday") << "in-patient"
                                                                << "OKU"
                                                                << "N"
                                                                << "ER" << false << true;
        // A stat request from ICU leaves both boxes clear in the in-patient window, while the
        // receivable row expects the same request to tick STAT.
        QTest::newRow("ip: OKU stat from ICU stays clear") << "in-patient"
                                                           << "OKU"
                                                           << "Y"
                                                           << "ICU" << false << false;
        QTest::newRow("rc: OKU stat from ICU ticks STAT") << "receivable"
                                                          << "OKU"
                                                          << "Y"
                                                          << "ICU" << true << false;
    }
    void stationOfTheWardRequest() {
        QFETCH(QString, variant);
        QFETCH(QString, site);
        QFETCH(QString, stat);
        QFETCH(QString, station);
        QFETCH(bool, statBox);
        QFETCH(bool, holidayBox);
        setupRow();
        db::Connection::setServerNowForTests(at("2026-12-09 12:00:00"));
        // The site name goes into the session before evaluation, since the expected boxes depend
        // on it.
        session().HospitalInfo.ClientName = site;
        // The ward request WR1 carries the row's Stat flag and station for the same item and
        // revenue as the line entered below.
        db::execute("INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, Stat, stationID) "
                    "VALUES ('WR1', '1001', 'EX1', 'XR', ?, ?)",
                    {stat, station});
        MarkUpEngine engine(variant == "out-patient"  ? MarkUpVariant::OutPatient()
                            : variant == "in-patient" ? MarkUpVariant::InPatient()
                                                      : MarkUpVariant::Receivable());
        pt::FakeWindow w(engine, 1);
        line(w, engine.variant());
        // The request number is passed with spaces around it and is still expected to find WR1.
        engine.EvaluateMarkUps(w, " WR1 ");
        QCOMPARE(w.boxes.Stat, statBox);
        QCOMPARE(w.boxes.Holiday, holidayBox);
        // A request that is not the window's leaves the boxes alone.
        pt::FakeWindow other(engine, 1);
        engine.EvaluateMarkUps(other, "WR2");
        QVERIFY(!other.boxes.Stat);
    }

    // No setup row is inserted, so the engine finds nothing for XR.
    void missingSetupRow() {
        MarkUpEngine op(MarkUpVariant::OutPatient());
        // A preset STAT mark-up of 7 shows that a missing row leaves the engine's Settings as they
        // were.
        op.Settings.Markup = platform::Money::whole(7);
        pt::FakeWindow w(op, 1);
        QVERIFY(!op.EvaluateMarkUps(w, QString()).SetupFound);
        QCOMPARE(op.Settings.Markup, platform::Money::whole(7)); // nothing changes
        // The out-patient window reports nothing for a missing row, while the assessment window
        // below shows the IT message and leaves the totals at zero.
        QVERIFY(host_.shown.isEmpty());

        MarkUpEngine as(MarkUpVariant::Assessment());
        pt::FakeWindow w2(as, 1);
        QVERIFY(!as.EvaluateMarkUps(w2, QString()).SetupFound);
        QCOMPARE(host_.lastText(),
                 QString("There was a problem loading markup values under revenue 'XR' .Please contact IT "
                         "Department for setting assistance."));
        QCOMPARE(w2.totals, 0);
    }

    void inPatientUnreadableHours() {
        // The From bound "late" cannot be read as a time, so the in-patient evaluation is expected
        // to report the hours unreadable and name the department form XRAY set in init.
        setupRow("0", "late", "06:00:00");
        db::Connection::setServerNowForTests(at("2026-12-09 12:00:00"));
        MarkUpEngine engine(MarkUpVariant::InPatient());
        pt::FakeWindow w(engine, 1);
        QVERIFY(!engine.EvaluateMarkUps(w, QString()).HoursReadable);
        QCOMPARE(host_.lastText(), QString("Please provide setup for XRAY. Please contact IT department for details."));
    }

    void optionMarkUp() {
        // A default-constructed engine is enough here; GetMarkUpOptions reads the option row of
        // the session's current revenue, XR from init.
        MarkUpEngine engine;
        db::execute("INSERT INTO tbRadioMarkUpOptions (DepartmentID, Markup, Operator) VALUES ('XR', '0.25', '*')");
        engine.GetMarkUpOptions();
        QCOMPARE(engine.OptionMarkUp, platform::Money::fromText("0.25"));
        QCOMPARE(engine.OptionOperator, QString("*"));
        // CT has no option row, so the second call must keep the values read for XR rather than
        // reset them.
        session().CurrentRevenueID = "CT";
        engine.GetMarkUpOptions(); // no row: keeps the values
        QCOMPARE(engine.OptionMarkUp, platform::Money::fromText("0.25"));
    }

    void exemptionsAreTheDepartmentsOwn() {
        setupRow();
        db::execute("INSERT INTO tbRadioSetup (Department, ExStat, ExHoliday) VALUES ('CT', '1', '1')");
        // Each engine keeps its own Settings: loading CT with ExStat and ExHoliday set in one
        // engine must not carry over to a new in-patient engine loading XR.
        MarkUpEngine other(MarkUpVariant::OutPatient());
        session().CurrentRevenueID = "CT";
        QVERIFY(other.GetMarkUps());
        QVERIFY(other.Settings.ExStat && other.Settings.ExHoliday);
        // The in-patient window prices XR with XR's exemptions, whatever another window loaded.
        MarkUpEngine engine(MarkUpVariant::InPatient());
        // The revenue is switched back to XR before GetMarkUps, since the row read follows
        // session().CurrentRevenueID.
        session().CurrentRevenueID = "XR";
        QVERIFY(engine.GetMarkUps());
        QVERIFY(!engine.Settings.ExStat);
        QVERIFY(!engine.Settings.ExHoliday);
    }

    // The demo department on a fixed holiday: Holiday is ticked and, with
    // STAT, the limit replaces both mark-ups.
    void demoSectionOnAFixedHoliday() {
        // The demo data, not setupRow, provides the setup and the holiday for this clock.
        TestDb::loadDemo();
        // 10:00 falls in regular hours, so beyond hours stays off and only STAT and Holiday can
        // bring the limit.
        db::Connection::setServerNowForTests(at("2026-12-25 10:00:00"));
        MarkUpEngine engine(MarkUpVariant::OutPatient());
        pt::FakeWindow w(engine, 1);
        line(w, engine.variant());
        w.boxes.Stat = true;
        QVERIFY(engine.EvaluateMarkUps(w, QString()).SetupFound);
        QVERIFY(w.boxes.Holiday);
        QVERIFY(!engine.IsBeyondRegHrs);
        // 1600.00 is the 1000.00 base plus 300 a unit for quantity 2, the limit in place of both
        // mark-ups.
        QCOMPARE(w.lines().TextMatrix(1, 6), QString("1600.00"));
    }

    // The demo department on a Sunday (price 500, quantity 2): every window
    // ticks Holiday/Sunday. The out-patient and in-patient windows add the
    // holiday mark-up only where another mark-up meets it (the limit, 300 a
    // unit or a line, then replaces both); the cash assessment adds it to
    // every line (30 %).
    void demoSectionOnASunday_data() {
        // Out-patient: the Sunday alone leaves 1000.00, while STAT or after hours brings the
        // limit, 1000 + 2 × 300 = 1600.00. In-patient counts the limit once a line, 1000 + 300 =
        // 1300.00. The assessment adds 30 % of 1000 on its own for 1300.00 and reaches 1600.00
        // with STAT or after hours.
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("time");
        QTest::addColumn<bool>("statTicked");
        QTest::addColumn<QString>("amount");
        QTest::newRow("out-patient, Sunday alone") << "out-patient"
                                                   << "12:00:00" << false << "1000.00";
        QTest::newRow("out-patient, with STAT") << "out-patient"
                                                << "12:00:00" << true << "1600.00";
        QTest::newRow("out-patient, after hours") << "out-patient"
                                                  << "20:00:00" << false << "1600.00";
        QTest::newRow("in-patient, Sunday alone") << "in-patient"
                                                  << "12:00:00" << false << "1000.00";
        QTest::newRow("in-patient, with STAT") << "in-patient"
                                               << "12:00:00" << true << "1300.00";
        QTest::newRow("in-patient, after hours") << "in-patient"
                                                 << "20:00:00" << false << "1300.00";
        QTest::newRow("assessment, Sunday alone") << "assessment"
                                                  << "12:00:00" << false << "1300.00";
        QTest::newRow("assessment, with STAT") << "assessment"
                                               << "12:00:00" << true << "1600.00";
        QTest::newRow("assessment, after hours") << "assessment"
                                                 << "20:00:00" << false << "1600.00";
    }
    void demoSectionOnASunday() {
        QFETCH(QString, variant);
        QFETCH(QString, time);
        QFETCH(bool, statTicked);
        QFETCH(QString, amount);
        TestDb::loadDemo();
        // The Sunday date is joined with the row's time, so the 20:00 rows are expected after
        // hours and the noon rows not.
        db::Connection::setServerNowForTests(at("2026-12-13 " + time));
        MarkUpEngine engine(variant == "out-patient"  ? MarkUpVariant::OutPatient()
                            : variant == "in-patient" ? MarkUpVariant::InPatient()
                                                      : MarkUpVariant::Assessment());
        pt::FakeWindow w(engine, 1);
        w.boxes.Stat = statTicked;
        // The window is evaluated before it has a line, so the boxes and engine state are settled
        // first.
        QVERIFY(engine.EvaluateMarkUps(w, QString()).SetupFound);
        QVERIFY(w.boxes.Holiday);
        // A line entered in the opened window is priced with every mark-up in force.
        line(w, engine.variant());
        engine.InitMarkUps(w.lines(), w.boxes);
        QCOMPARE(w.lines().TextMatrix(1, engine.variant().Columns.Amount), amount);
    }

private:
    // Scripted host installed by init; it records each message shown, read back through shown and
    // lastText().
    ui::ScriptedUiHost host_;
};

RIS_TEST(TstMarkUpChecks)
#include "tst_markupchecks.moc"
