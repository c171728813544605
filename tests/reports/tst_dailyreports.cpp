// The daily report dialog, the in-patient census, the procedure and
// doctor's-fee dialogs, the old module's report menu and the list of exams:
// each report menu button of theirs opens its dialog and the report it runs
// renders to PDF with rows of the demo database; totals printed against
// sums computed here over the same rows.
#include "reportstest.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <platform/convert.h>
#include <reports/frmCensus.h>
#include <reports/frmDaily.h>
#include <reports/frmDateRangeProcedure.h>
#include <reports/frmDateRangeWithID.h>
#include <reports/frmMammoRep.h>
#include <reports/frmReportBrowser.h>

#include <QRadioButton>
#include <QToolButton>

using reports::frmReportBrowser;

namespace {

double sqlFigure(const QString& sql, const QVariantList& args = {}) {
    const db::Recordset r = db::open(sql, args);
    return r.isEmpty() ? 0 : r.text(0).toDouble();
}

// The sections' request rows of one day range that are not cancelled.
const char* kLive = "COALESCE(r.Status, '') <> 'R' AND r.TransDate >= ? AND r.TransDate < ?";

// An action on the open dialog before its report runs.
using Act = std::function<void(QDialog*)>;

} // namespace

// Each test drives a report window through the scripted UI host: it sets the dialog's fields,
// clicks its buttons, and captures the viewer the report opens. It then checks the caption, the
// row count, the PDF text and the totals against SQL run here over the demo database.
class TstDailyReports : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost* host = nullptr;

    // Runs `open`; the dialog it shows gets the dates, `act` (OK when none)
    // and is closed again. What the viewer showed is returned; `opened`
    // names the dialog (or the viewer, for a report shown without one).
    rpt::Shown openAndRun(const std::function<void()>& open, const QString& from, const QString& to, QString& opened,
                          const Act& act = {}) {
        // Filled by the viewer handler below; it stays without a report when no viewer was
        // captured.
        rpt::Shown shown;
        // Clears what earlier steps queued and recorded, so `lastText()` and `shown` reflect only
        // this run.
        host->clear();
        // The handler captures `shown` and `opened` by reference, so it has to fire while `open()`
        // runs, before this method returns.
        host->onModal([&](QDialog* d) {
            opened = d->objectName();
            // A button that shows the viewer directly, as the list of exams does, lands here: it
            // is captured and closed, and no date fields are set.
            if (opened == "frmReport") {
                rpt::capture(d, shown);
                d->close();
                return 0;
            }
            // The two date fields take the range as text. The single-date modes get the same day
            // in both, for example 11/03/2026 twice.
            rpt::child<QLineEdit>(d, "mskRange1")->setText(from);
            rpt::child<QLineEdit>(d, "mskRange2")->setText(to);
            // Registered before OK is clicked, so the viewer that OK shows modally is captured and
            // closed instead of being filled in like a dialog.
            host->onModal([&](QDialog* v) {
                rpt::capture(v, shown);
                v->close();
                return 0;
            });
            // `act` replaces the OK click, so it must click OK itself when the report should run,
            // as the discharge-fees and old-module tests do.
            if (act) act(d);
            else rpt::child<QPushButton>(d, "cmdOk")->click();
            // Cancel closes the dialog after its report, so the modal call that opened it can
            // return.
            rpt::child<QPushButton>(d, "cmdCancel")->click();
            return 0;
        });
        open();
        return shown;
    }

    rpt::Shown clickAndRun(QWidget* window, const QString& button, const QString& from, const QString& to,
                           QString& opened, const Act& act = {}) {
        // The button is found by object name under `window`; the name comes from the test data,
        // for example "cmdInDaily".
        return openAndRun([&] { rpt::child<QAbstractButton>(window, qPrintable(button))->click(); }, from, to, opened,
                          act);
    }

    // The daily dialog in one mode, run with one date (at GALDO two).
    rpt::Shown runDaily(const QString& mode, const QString& from, const QString& to = {}, const Act& act = {}) {
        // The daily dialog picks its mode from the session's daily report code, so this must be
        // set before `Show()`.
        session().DailyReportCode = mode;
        QString opened;
        // An empty `to` falls back to `from`. The report then covers one day, for example
        // 11/03/2026 to 11/03/2026, which the SQL below reads as the range from Nov 3 up to but
        // not including Nov 4.
        return openAndRun([] { reports::frmDaily::Show(); }, from, to.isEmpty() ? from : to, opened, act);
    }

private slots:
    // Each test starts from the demo database with a fresh host, and `cleanup` tears it down, so
    // session fields set by one row do not carry into the next.
    void init() { rpt::demo(host); }
    void cleanup() { rpt::done(host); }

    // The report menu's buttons of these dialogs: each opens its dialog,
    // whose OK shows its report with rows and the totals of those rows.
    void menuButtonsRunTheirReports_data() {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("caption");
        // The number the PDF prints after this label is compared with `expected`.
        QTest::addColumn<QString>("label"); // the printed total
        // Any '?' in this SQL is bound to the first day and the day after the last, in that order.
        QTest::addColumn<QString>("expected"); // its SQL, over the dialog's days
        // %1 is the revenue ID and %2 is "" or "NOT", choosing patients found in tbPatient or
        // those not found there. For example, arg("RADONCO", "NOT") gives "r.IdNum NOT IN (SELECT
        // IdNum FROM tbPatient)". Lines of kind 'F' are left out, and the text ends in "AND " so
        // kLive completes the condition.
        const QString inPatients = QString("SELECT SUM(c.Amount) FROM tbRadioCharges c JOIN "
                                           "tbVizivedurRequests r ON r.RequestNum = c.RequestNum "
                                           "WHERE c.LineKind <> 'F' AND r.RevenueID = '%1' AND "
                                           "r.IdNum %2 IN (SELECT IdNum FROM tbPatient) AND ") +
                                   kLive;
        QTest::newRow("in-patient daily census") << "DEMO"
                                                 << "cmdInDaily"
                                                 << "frmDaily"
                                                 << "11/03/2026"
                                                 << ""
                                                 << "Audit Report"
                                                 << "amount:" << inPatients.arg("XR", "");
        QTest::newRow("out-patient daily census")
            << "DEMO"
            << "cmdOutDaily"
            << "frmDaily"
            << "11/03/2026"
            << ""
            << "Audit Report"
            << "Total requests:"
            << QString("SELECT COUNT(*) FROM tbVizivedurRequests r WHERE r.RevenueID = 'XR' AND "
                       "r.IdNum IN (SELECT IdNum FROM tbOutPatient) AND ") +
                   kLive;
        // This row has its own date condition with no status filter, so cancelled requests' films
        // are counted too. Only film rows of kind 'U' are summed.
        QTest::newRow("x-ray film 24 hours")
            << "SULVA"
            << "cmdRadReport_9"
            << "frmDaily"
            << "11/03/2026"
            << ""
            << "24 Hours Report"
            << "films:"
            << QString("SELECT SUM(f.Film1 + f.Film2 + f.Film3 + f.Film4 + f.Film5 + f.Film6 + "
                       "f.Film7 + f.Film8) FROM tbRadioFilms f JOIN tbVizivedurRequests r ON "
                       "r.RequestNum = f.RequestNum WHERE r.RevenueID = 'XR' AND f.Kind = 'U' AND "
                       "r.TransDate >= ? AND r.TransDate < ?");
        QTest::newRow("rad onco in-patients") << "DEMO"
                                              << "cmdRadOnco"
                                              << "frmDateRangeProcedure"
                                              << "11/01/2026"
                                              << "11/30/2026"
                                              << "PROCEDURE REPORT"
                                              << "amount:" << inPatients.arg("RADONCO", "");
        // The same sum as the in-patient row, but over patients not in tbPatient.
        QTest::newRow("rad onco out-patients") << "DEMO"
                                               << "RadOncoReportOut"
                                               << "frmDateRangeProcedure"
                                               << "11/01/2026"
                                               << "11/30/2026"
                                               << "PROCEDURE REPORT"
                                               << "amount:" << inPatients.arg("RADONCO", "NOT");
        QTest::newRow("rad onco statistical")
            << "DEMO"
            << "cmdRadOncoStat"
            << "frmDateRangeProcedure"
            << "11/01/2026"
            << "11/30/2026"
            << "STATISTICAL REPORT"
            << "Total procedures:"
            << QString("SELECT COUNT(*) FROM tbVizivedurRequests r WHERE r.RevenueID = 'RADONCO' AND ") + kLive;
        // There are no dates and no '?', so the SQL runs without arguments; "frmReport" here is
        // the viewer that the button shows without a dialog.
        QTest::newRow("list of exams") << "DEMO"
                                       << "cmdRadReport_0"
                                       << "frmReport"
                                       << ""
                                       << ""
                                       << "LIST OF ASSESSMENTS"
                                       << "Total exams:"
                                       << "SELECT COUNT(*) FROM tbBillExamListing WHERE RevenueID = 'XR'";
    }
    void menuButtonsRunTheirReports() {
        QFETCH(QString, site);
        QFETCH(QString, button);
        QFETCH(QString, dialog);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, caption);
        QFETCH(QString, label);
        QFETCH(QString, expected);
        // The site name is set before `ApplySiteSettings`, which decides the browser's buttons;
        // some buttons, such as the film report, are checked only at "SULVA".
        session().HospitalInfo.ClientName = site;
        auto& w = frmReportBrowser::instance();
        w.ApplySiteSettings();
        w.show();
        QString opened;
        const rpt::Shown shown = clickAndRun(&w, button, from, to, opened);
        QCOMPARE(opened, dialog);
        // On failure, the last message the host showed explains why no report appeared.
        QVERIFY2(shown.report, qPrintable(host->lastText()));
        QCOMPARE(shown.caption, caption);
        QVERIFY(shown.rows > 0);
        QVERIFY(!shown.pdf.isEmpty());
        // The fallback day only matters for the list of exams, whose SQL has no parameters to bind
        // it to.
        const QDate first = from.isEmpty() ? QDate(2026, 11, 1) : platform::CDate(from).date();
        const QDate last = to.isEmpty() ? first : platform::CDate(to).date();
        // Worked case: rad onco runs from 11/01/2026 to 11/30/2026, which binds Nov 1 and Dec 1,
        // so the whole of the last day is included.
        const double sum =
            sqlFigure(expected, expected.contains('?') ? QVariantList{first, last.addDays(1)} : QVariantList{});
        // A zero sum would make the comparison below pass vacuously, so the demo data must give
        // each report a non-zero total.
        QVERIFY(sum > 0);
        // QCOMPARE compares doubles with a fuzzy tolerance, so cents rounding in the printed
        // figure still matches.
        QCOMPARE(rpt::figure(shown.pdf, label), sum);
    }

    // The modes no menu button opens, by their code: each renders rows.
    void otherDailyModes_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("caption");
        QTest::newRow("film consumption") << "XRAY-FILM"
                                          << "DEMO"
                                          << "11/03/2026"
                                          << "DAILY CENSUS REPORT ( 11/03/2026)";
        QTest::newRow("film wastage") << "XRAY-WASTE"
                                      << "DEMO"
                                      << "11/03/2026"
                                      << "Daily Report";
        QTest::newRow("D.I.P.S") << "DIPS-REPORT"
                                 << "DEMO"
                                 << "11/03/2026"
                                 << "DIPS REPORT";
        QTest::newRow("daily discharge list") << "DAILYDISCHARGE"
                                              << "DEMO"
                                              << "11/20/2026"
                                              << "Daily Discharge List";
        QTest::newRow("discharge notices") << "DISCHARGENOTICE"
                                           << "DEMO"
                                           << "11/20/2026"
                                           << "List of Discharge Notices";
        QTest::newRow("monthly census at GALDO, out-patients") << "OUT"
                                                               << "GALDO"
                                                               << "11/01/2026"
                                                               << "Audit Report";
        QTest::newRow("an unknown mode runs the out-patient census") << "in"
                                                                     << "DEMO"
                                                                     << "11/03/2026"
                                                                     << "Audit Report";
    }
    void otherDailyModes() {
        QFETCH(QString, mode);
        QFETCH(QString, site);
        QFETCH(QString, day);
        QFETCH(QString, caption);
        session().HospitalInfo.ClientName = site;
        // Only GALDO runs the monthly form, so it gets a second date (11/01/2026 to 11/30/2026).
        // The other sites get one day in both fields.
        const rpt::Shown shown = runDaily(mode, day, site == "GALDO" ? "11/30/2026" : QString());
        QVERIFY2(shown.report, qPrintable(host->lastText()));
        QCOMPARE(shown.caption, caption);
        QVERIFY(shown.rows > 0);
        QVERIFY(!shown.pdf.isEmpty());
        // The unknown code "in" falls through to the out-patient census, which shows up as the
        // report's PatientType parameter "O".
        if (mode == "in") QCOMPARE(shown.report->parameter("PatientType")->CurrentValue().toString(), QString("O"));
    }

    // The fees of the admissions discharged on the day, with and without
    // their exam lines, against the charge lines summed here.
    void dischargedPatientsFees_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("kinds");
        // The host answers the dialog's question: No keeps only fee lines ('F'), and Yes adds the
        // exam request lines ('C').
        QTest::newRow("fees only") << int(ui::vbNo) << "'F'";
        QTest::newRow("with the exam requests") << int(ui::vbYes) << "'F', 'C'";
    }
    void dischargedPatientsFees() {
        QFETCH(int, answer);
        QFETCH(QString, kinds);
        // The answer is queued before OK, because OK is what asks the question.
        const rpt::Shown shown = runDaily("DAILYDISCHARGEPF", "11/20/2026", {}, [&](QDialog* d) {
            host->answer(answer);
            rpt::child<QPushButton>(d, "cmdOk")->click();
        });
        // The first message shown must be the question, so nothing else is shown before it.
        QCOMPARE(host->shown.first().text, QString("Do you want to include patients exam requests?"));
        QVERIFY(shown.report);
        // Discharges on 11/20/2026 are those with DcrDate in the range from Nov 20 up to but not
        // including Nov 21; `kinds` is placed into the IN list.
        const double expected =
            sqlFigure("SELECT SUM(Amount) FROM tbRadioCharges WHERE LineKind IN (" + kinds +
                          ") AND IdNum IN (SELECT IdNum FROM tbPatient WHERE DcrDate >= ? AND DcrDate < ?)",
                      {QDate(2026, 11, 20), QDate(2026, 11, 21)});
        QVERIFY(expected > 0);
        QCOMPARE(rpt::figure(shown.pdf, "amount:"), expected);
    }

    // The old module's menu: each button opens its dialog; the daily summary
    // runs by account type; every code but the pay-and-charity one prints rows.
    void oldModuleMenuButtons() {
        reports::frmMammoRep::Show();
        // The old module's menu opens modeless, so the host records it rather than running a modal
        // handler.
        QCOMPARE(host->modeless.size(), 1);
        QStringList failures;
        // Failures are collected instead of asserted, so one run reports every broken button at
        // once.
        for (const reports::MammoRepButton& b : reports::MammoRepButtons()) {
            QString opened;
            // A button with no catalogue row for "DEMO" gets no scripted answers before OK.
            const reports::CatalogueRow* row = reports::catalogueRow(b.code, "DEMO");
            const rpt::Shown shown = clickAndRun(&reports::frmMammoRep::instance(), b.name, "11/03/2026", "11/30/2026",
                                                 opened, [&](QDialog* d) {
                                                     if (row) rpt::answerFor(*row, *host, d);
                                                     rpt::child<QPushButton>(d, "cmdOk")->click();
                                                     // OK shows the account-type (or user-type) panel; its
                                                     // first option runs the report.
                                                     if (b.daily || (row && row->launch == reports::Launch::Panel)) {
                                                         auto* option = rpt::child<QRadioButton>(d, "optPatientType_0");
                                                         option->click();
                                                         // Back from the viewer, it can be chosen again.
                                                         if (b.daily && option->isChecked())
                                                             failures << QString(b.name) + " keeps its option";
                                                     }
                                                 });
            // Daily buttons open the daily dialog, and every other button opens the plain date
            // range dialog.
            const QString expected = b.daily ? "frmDaily" : "frmDateRange";
            if (opened != expected) failures << QString(b.name) + " opened " + opened;
            else if (QString(b.code) == "STATISTICALPAYCHARITY" ? bool(shown.report) : shown.rows <= 0)
                failures << QString(b.name) + " rows " + QString::number(shown.rows);
            // The picker is set back to empty after each button, so the next button does not start
            // with a picker left by this one.
            suite::clsCodeSearch::setPicker({});
        }
        // The joined list names each failing button on its own line.
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("\n")));
    }

    // The in-patient census: both forms list the admissions in the house on
    // the server's day, the day the preparation and the report share.
    void inPatientCensus_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("caption");
        // An empty option leaves the window's default form, listed by name.
        QTest::newRow("alphabetical") << ""
                                      << "InPatient Census";
        QTest::newRow("by station") << "optCensus_1"
                                    << "Census Report";
    }
    void inPatientCensus() {
        QFETCH(QString, option);
        QFETCH(QString, caption);
        auto& w = reports::frmCensus::instance();
        // The radio button has to be clicked before the view, because it chooses which report View
        // runs.
        if (!option.isEmpty()) rpt::child<QRadioButton>(&w, qPrintable(option))->click();
        rpt::Shown shown;
        // The census shows its viewer straight from View, with no dialog, so only the viewer
        // handler is needed.
        host->onModal([&](QDialog* v) {
            rpt::capture(v, shown);
            v->close();
            return 0;
        });
        rpt::child<QPushButton>(&w, "cmdView")->click();
        QVERIFY(shown.report);
        QCOMPARE(shown.caption, caption);
        // "Today" is taken from the database server, the same day the report's CensusDay parameter
        // carries, for example "2026/11/20".
        const QDate today = db::serverNow().date();
        QCOMPARE(shown.report->parameter("CensusDay")->CurrentValue().toString(), today.toString("yyyy/MM/dd"));
        // A patient is in the house when admitted before tomorrow and either not discharged or
        // discharged tomorrow or later. For today Nov 20, both arguments are Nov 21.
        const double inHouse = sqlFigure("SELECT COUNT(*) FROM tbPatient WHERE AdmDate < ? AND (DcrDate IS NULL OR "
                                         "DcrDate >= ?)",
                                         {today.addDays(1), today.addDays(1)});
        QVERIFY(inHouse > 0);
        // The viewer's row count and the printed total must both equal this count.
        QCOMPARE(double(shown.rows), inHouse);
        QCOMPARE(rpt::figure(shown.pdf, "Total patients:"), inHouse);
    }

    // The doctor's fee dialog: one doctor's fees of the days.
    void doctorsFees() {
        // The report code lives in the dialog's shared state and is set before the dialog instance
        // is taken and run.
        reports::frmDateRangeWithID::state().ReportCode = "DOCTORPF";
        auto& d = reports::frmDateRangeWithID::instance();
        rpt::child<QLineEdit>(&d, "txtDoctorID")->setText("LD01");
        // `pressOk` fills the date range and clicks OK; the fees covered run from Nov 1 up to but
        // not including Dec 1.
        const rpt::Shown shown = rpt::pressOk(*host, &d, "11/01/2026", "11/30/2026");
        QVERIFY(shown.report);
        QCOMPARE(shown.caption, QString("Doctor's Professional Fee"));
        const double fees = sqlFigure("SELECT SUM(Amount) FROM tbRadioDoctorFees WHERE DoctorID = 'LD01' AND "
                                      "TransDate >= ? AND TransDate < ?",
                                      {QDate(2026, 11, 1), QDate(2026, 12, 1)});
        QVERIFY(fees > 0);
        // The printed fee total is matched to the doctor's rows in tbRadioDoctorFees for those
        // days.
        QCOMPARE(rpt::figure(shown.pdf, "fees:"), fees);
    }

    // The procedure dialog's checks: an ending date before the beginning
    // runs nothing; a code the dialog does not know runs nothing.
    void procedureDialogChecks() {
        auto& st = reports::frmDateRangeProcedure::state();
        st.ReportCode = "RADONCOREPORT";
        auto& d = reports::frmDateRangeProcedure::instance();
        // The range is reversed (11/30 to 11/01), so the dialog must refuse to run and show the
        // message below.
        rpt::Shown shown = rpt::pressOk(*host, &d, "11/30/2026", "11/01/2026");
        QVERIFY(!shown.report);
        QCOMPARE(host->lastText(), QString("The ending date must be equal or greater than ending date."));
        // Cleared so that the next check's `shown.isEmpty()` sees only messages from the second
        // press.
        host->clear();
        // A code this dialog does not handle runs nothing and shows no message at all.
        st.ReportCode = "DOCTORPF";
        shown = rpt::pressOk(*host, &d, "11/01/2026", "11/30/2026");
        QVERIFY(!shown.report);
        QVERIFY(host->shown.isEmpty());
    }
};

RIS_TEST(TstDailyReports)
#include "tst_dailyreports.moc"
