// The report dialog's OK over the whole catalogue: every code and site
// variant finds its template, fills its parameters in order and shows the
// report with rows of the demo database; a missing template gives the
// dialog's message (or nothing, for the silent rows); the parameter lists
// keep their Part-given shapes; the date check.
#include "reportstest.h"
#include "support/testrunner.h"

#include <db/procedures.h>
#include <platform/registry.h>
#include <reports/ReportCatalogue.h>

#include <QApplication>
#include <QFocusEvent>
#include <QRadioButton>

using reports::CatalogueRow;
using reports::frmDateRange;

// Each slot starts from rpt::demo(host) and ends with rpt::done(host); host records the messages
// shown and answers modal dialogs through the callbacks given to onModal.
class TstReportDispatch : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost* host = nullptr;

    // Runs one row as a user would; what went wrong, or empty text.
    QString runCatalogueRow(const CatalogueRow& row) {
        // An empty site means the row is not tied to one site, so the run happens as DEMO; a
        // variant row runs under its own site so that the site's branch is the one taken.
        const QString site = reports::variantSite(row);
        session().HospitalInfo.ClientName = site.isEmpty() ? "DEMO" : site;
        const bool panel = row.launch == reports::Launch::Panel;
        // The callback answers whatever prompts this row's dialog needs (a radiologist, a company
        // and so on) before OK is pressed.
        const rpt::Shown shown = rpt::run(*host, row.code.toLower(), "11/02/2026", "11/30/2026",
                                          [&](QWidget* d) { rpt::answerFor(row, *host, d); });
        // For panel rows the report from OK is not the real one; it is replaced by what the viewer
        // captures after a user type is chosen.
        rpt::Shown report = shown;
        if (panel) {
            // OK only shows the user-type panel; a user type runs the report.
            auto& d = frmDateRange::instance();
            if (!rpt::child(&d, "pctPatientType")->isVisibleTo(&d)) return "no user-type panel";
            // Clearing the host here means the message check below, for panel rows, sees only what
            // happened after the user type was clicked.
            host->clear();
            // The viewer is captured and then closed, so the modal call returns and the click
            // below completes.
            host->onModal([&](QDialog* v) {
                rpt::capture(v, report);
                v->close();
                return 0;
            });
            auto* option = rpt::child<QRadioButton>(&d, "optPatientType_0");
            option->click();
            // Back from the viewer, the same user type can be chosen again.
            if (option->isChecked()) return "the user type stays chosen after the viewer closed";
        }
        // Only the professional-fee report asks something of its own.
        const QString asked = row.before == reports::Before::RequireRadiologist
                                  ? QString("Do you want to include patients exam requests?")
                                  : QString();
        // For every row except the professional-fee one, the expected text is empty, so any
        // message at all counts as a failure.
        if (host->lastText() != asked) return "message " + host->lastText();
        if (!report.report) return "no report was shown";
        if (report.rows <= 0) return "no rows in " + report.report->FileName();
        // "Total" in the PDF text is the test that the totals section was printed.
        if (!report.pdf.contains("Total")) return "no totals printed: " + report.pdf.left(300);
        // The template takes every value the row gives, in order.
        if (!panel && row.launch != reports::Launch::Printer) {
            if (!report.report->FileName().endsWith("/" + row.file)) return "template " + report.report->FileName();
            // The template may have extra fields, but it must have one for each value the row
            // supplies.
            if (report.report->ParameterFields().size() < row.args.size()) return "fewer parameter fields than values";
            QString caption = row.caption;
            // Captions in the catalogue may hold {section} and {keyword}; they are filled from the
            // session before the comparison, e.g. "{section} Commission Report" with section X-RAY
            // gives "X-RAY Commission Report".
            caption.replace("{section}", session().CurrentSectionName).replace("{keyword}", session().CurrentDeptForm);
            if (!caption.isEmpty() && report.caption != caption) return "caption " + report.caption;
        }
        return {};
    }

private slots:
    void init() { rpt::demo(host); }
    void cleanup() { rpt::done(host); }

    // One database for the whole catalogue (the reports only read it); the
    // dialog is opened afresh for each row, as a caller opens it.
    void everyCatalogueRowShowsRows() {
        QStringList failures;
        for (const CatalogueRow& row : reports::Catalogue()) {
            // Site variants share a code, so "@site" is appended to tell their failures apart.
            const QString name = row.code + (row.variant ? "@" + reports::variantSite(row) : QString());
            const QString why = runCatalogueRow(row);
            if (!why.isEmpty()) failures << name + ": " + why;
            // Unloading every form, running the pending events and clearing the code picker give
            // the next row a dialog and picker with nothing left over from this one.
            ui::unloadAllForms();
            QCoreApplication::processEvents();
            suite::clsCodeSearch::setPicker({});
        }
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join("\n")));
    }

    // The Part's shapes of some lists: what the template's fields received.
    void parameterListsInOrder_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QVariantList>("expected");
        // The demo hospital's name and address, which many parameter lists carry.
        const QString hn = "Demo General Hospital", ha = "1 Demo Street";
        // The end date 11/30/2026 gives "November"; the month name comes before the dates.
        QTest::newRow("MONTH: the end date's month first")
            << "MONTH"
            << "DEMO" << QVariantList{"November", "11/02/2026", "11/30/2026", "XR", hn, ha, "RAD01"};
        QTest::newRow("TURNAROUNDTIME: five, the revenue code twice, the number 0")
            << "TURNAROUNDTIME"
            << "DEMO" << QVariantList{"XR", "11/02/2026", "11/30/2026", "XR", 0};
        QTest::newRow("DAILYSUMMARY_OPD: the start date twice")
            << "DAILYSUMMARY_OPD"
            << "DEMO" << QVariantList{"11/02/2026", "11/02/2026", "XR", hn, ha, "X-RAY", "$user"};
        QTest::newRow("INCOME_NEW: the address before the name")
            << "INCOME_NEW"
            << "DEMO" << QVariantList{"11/02/2026", "11/30/2026", "XR", ha, hn};
        QTest::newRow("CARDIOINCOME: HS whatever the section")
            << "CARDIOINCOME"
            << "DEMO" << QVariantList{hn, ha, "Cardio Report", "11/02/2026", "11/30/2026", "HS"};
        QTest::newRow("US_COMMISSION: the department title")
            << "US_COMMISSION"
            << "DEMO" << QVariantList{"11/02/2026", "11/30/2026", hn, "VIZIVEDUR DEPARTMENT"};
        QTest::newRow("RADLOGBOOK at DROMEK: ten")
            << "RADLOGBOOK"
            << "DROMEK"
            << QVariantList{"11/02/2026", "11/30/2026", "XR", hn, ha, "XRAY Logbook Report", "", "", "$user", "A"};
        QTest::newRow("AUDIT: the title with its blank")
            << "AUDIT"
            << "DEMO" << QVariantList{hn, ha, " Audit Report", "XR", "11/02/2026", "11/30/2026"};
    }
    void parameterListsInOrder() {
        QFETCH(QString, code);
        QFETCH(QString, site);
        QFETCH(QVariantList, expected);
        session().HospitalInfo.ClientName = site;
        // No dates are given, so rpt::run's defaults are used; the expected lists show these as
        // 11/02/2026 to 11/30/2026.
        const rpt::Shown shown = rpt::run(*host, code);
        QVERIFY(shown.report);
        const auto& fields = shown.report->ParameterFields();
        // Only the leading fields are compared; a template may declare more fields than the list
        // fills.
        QVERIFY(fields.size() >= expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QVariant got = fields[i].CurrentValue();
            // One-step launches hand date fields a date.
            if (got.typeId() == QMetaType::QDate) got = got.toDate().toString("MM/dd/yyyy");
            const QString want =
                expected[i].toString() == "$user" ? session().CurrentUser->employeename() : expected[i].toString();
            QCOMPARE(got.toString(), want);
        }
    }

    // The commission report's viewer is captioned with the section's name.
    void commissionReportCaptionNamesTheSection() {
        const rpt::Shown shown = rpt::run(*host, "WOMEN_COMMISSION");
        QVERIFY(shown.report);
        QCOMPARE(shown.caption, session().CurrentSectionName + " Commission Report");
    }

    // The report is prepared under the wait cursor.
    void aReportIsPreparedUnderTheWaitCursor() {
        // -1 is left in place if the procedure is never called, so the failure message tells "not
        // called" apart from "called while not busy".
        int busyWhilePreparing = -1;
        db::Procedure original;
        // replace returns the procedure it displaces; the wrapper captures original by reference,
        // so it notes host->busy and then hands the call on to that procedure.
        original = db::procedures::replace("spRadio_InOutDailyRep_Waste",
                                           [&](db::Connection& c, const QStringList& a) -> db::Recordset {
                                               busyWhilePreparing = host->busy;
                                               return original(c, a);
                                           });
        const rpt::Shown shown = rpt::run(*host, "XRAY-WASTE");
        // The procedure is put back before any check, so a failing check cannot leave the wrapper
        // in place for later tests.
        db::procedures::replace("spRadio_InOutDailyRep_Waste", original);
        QVERIFY(shown.report);
        QVERIFY2(busyWhilePreparing > 0, qPrintable(QString::number(busyWhilePreparing)));
        QCOMPARE(host->busy, 0);
    }

    void namedPrinterFillsByNameAndClosesTheDialog() {
        // Setting CT shows that the densitometry audit ignores the session's revenue code.
        session().CurrentRevenueID = "CT"; // the densitometry audit always reads BM
        const rpt::Shown shown = rpt::run(*host, "BMDAUDIT");
        QVERIFY(shown.report);
        QCOMPARE(shown.caption, QString("Audit Report"));
        QCOMPARE(shown.report->parameter("@RevenueID")->CurrentValue().toString(), QString("BM"));
        QCOMPARE(shown.report->parameter("Title")->CurrentValue().toString(), QString("OSTEOPOROSIS Audit Report"));
        QVERIFY(shown.pdf.contains("BONE DENSITOMETRY"));
        // The dialog closes through a queued event, so events are run before checking that it is
        // unloaded.
        QCoreApplication::processEvents();
        QVERIFY(!frmDateRange::isLoaded());
    }

    void missingTemplate_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("file");
        // Whether the missing template is reported with a message or silently, with no message at
        // all.
        QTest::addColumn<bool>("message");
        QTest::newRow("viewer launch") << "CENSUS"
                                       << "DEMO"
                                       << "Vizivedur_CensusReport.rpt" << true;
        QTest::newRow("one-step launch") << "STATGROUPED"
                                         << "DEMO"
                                         << "RadioStatisticalGrouped.rpt" << true;
        QTest::newRow("list printer") << "INCOME"
                                      << "DEMO"
                                      << "IncomeReport_Newer.rpt" << true;
        QTest::newRow("silent site variant") << "EFFICIENCY"
                                             << "QIV"
                                             << "Rad-CardioAccountsRecivable.rpt" << false;
        QTest::newRow("customised only") << "INCOMESUMMARYYEARLY"
                                         << "DEMO"
                                         << "customised/IncomeReport_Summary_Yearly.rpt" << true;
    }
    void missingTemplate() {
        QFETCH(QString, code);
        QFETCH(QString, site);
        QFETCH(QString, file);
        QFETCH(bool, message);
        session().HospitalInfo.ClientName = site;
        // The QVERIFY also checks that the template really existed before the run.
        QVERIFY(QFile::remove(rtst::reports() + file));
        const rpt::Shown shown = rpt::run(*host, code);
        QVERIFY(!shown.report);
        if (!message) {
            QVERIFY(host->shown.isEmpty());
            return;
        }
        QCOMPARE(host->shown.size(), 1);
        QCOMPARE(host->shown[0].text,
                 "The file " + rtst::reports() + file + " does not exists. Please inform Technical Support.");
        QCOMPARE(host->shown[0].icon(), int(ui::vbCritical));
        QCOMPARE(host->shown[0].title, QString("Vizivedur 0.1"));
        // After the message the dialog stays loaded, so the user can try again.
        QVERIFY(frmDateRange::isLoaded());
    }

    void dateChecks() {
        // An ending date before the beginning date: the message, nothing launched.
        rpt::Shown shown = rpt::run(*host, "CENSUS", "11/30/2026", "11/29/2026");
        QVERIFY(!shown.report);
        QCOMPARE(host->lastText(), QString("The ending date must be equal or greater than ending date."));
        // Equal dates run.
        shown = rpt::run(*host, "CENSUS", "11/03/2026", "11/03/2026");
        QVERIFY(shown.report);
        QVERIFY(shown.rows > 0);
        // A code in no row runs nothing, and says so.
        shown = rpt::run(*host, " CENSUS");
        QVERIFY(!shown.report);
        QCOMPARE(host->lastText(), QString("No report is defined for this option yet."));
    }

    void dateBoxRefusesANonDate() {
        // The code is set before instance() so that the dialog is built for CENSUS.
        frmDateRange::setReportCode("CENSUS");
        auto& d = frmDateRange::instance();
        auto* box = rpt::child<QLineEdit>(&d, "mskRange1");
        // The check runs when the box is left.
        auto leave = [box] {
            QFocusEvent out(QEvent::FocusOut);
            QApplication::sendEvent(box, &out);
        };
        // Month 13 and day 45 make the text invalid, so a critical message is expected.
        box->setText("13/45/2024");
        leave();
        QCOMPARE(host->lastText(), QString("Invalid date 13/45/2024."));
        QCOMPARE(host->shown.last().icon(), int(ui::vbCritical));
        const auto messages = host->shown.size();
        // 02/29/2024 is a real leap day, so no new message may be added.
        box->setText("02/29/2024");
        leave();
        QCOMPARE(host->shown.size(), messages);
        // The defaults: the first and the last day of this month.
        const QDate today = QDate::currentDate();
        // The last day is the first of next month minus one day, e.g. February 2024: 02/01 to
        // 03/01 to 02/29.
        const QDate first(today.year(), today.month(), 1);
        // Unloading throws away the typed text, so the fresh instance shows its defaults.
        frmDateRange::Unload();
        auto& fresh = frmDateRange::instance();
        QCOMPARE(rpt::child<QLineEdit>(&fresh, "mskRange1")->text(), first.toString("MM/dd/yyyy"));
        QCOMPARE(rpt::child<QLineEdit>(&fresh, "mskRange2")->text(),
                 first.addMonths(1).addDays(-1).toString("MM/dd/yyyy"));
    }

    void profFeesWantsARadiologist() {
        // A radiologist ID of only blanks counts as empty.
        const rpt::Shown shown = rpt::run(*host, "PROFFEES", "11/02/2026", "11/30/2026",
                                          [](QWidget* d) { rpt::child<QLineEdit>(d, "txtRadioID")->setText("  "); });
        QVERIFY(!shown.report);
        QCOMPARE(host->lastText(), QString("Provide criteria for Radiologist field."));
        // The radiologist box is inside the dialog for this report.
        auto& d = frmDateRange::instance();
        // The radiologist box must sit wholly inside the dialog's rect, so it cannot be placed
        // outside the visible area.
        QVERIFY(d.rect().contains(rpt::child(&d, "txtRadioID")->geometry()));
    }

    void cancelledDoctorListRunsNothing() {
        // Every modal opened from here on (the doctor list) is cancelled, and its result is handed
        // back as the answer.
        host->onModal([](QDialog* d) {
            d->findChild<QPushButton*>("cmdCancel")->click();
            return d->result();
        });
        reports::frmDateRange::setReportCode("RADIOLOGISTPATIENTLIST");
        auto& d = frmDateRange::instance();
        // Only the start date is typed; the end date keeps its default.
        rpt::child<QLineEdit>(&d, "mskRange1")->setText("11/02/2026");
        rpt::child<QPushButton>(&d, "cmdOk")->click();
        QCOMPARE(host->lastText(), QString("Invalid Doctor Code."));
        // Cancelling the doctor list must leave no report object behind.
        QVERIFY(!common::CrystalReport);
    }

    void closingForgetsTheCallersPresets() {
        frmDateRange::setRevID("CT");
        frmDateRange::setPatientType("NC");
        frmDateRange::setReportSubCode("4");
        // Each preset is made before instance(), as a caller would do before opening the dialog.
        frmDateRange::enableSearchingByCompany(true);
        frmDateRange::setReportCode("RADLOGBOOK");
        auto& d = frmDateRange::instance();
        // With company search on, the dialog is taller to make room for the company criteria.
        QCOMPARE(d.height(), platform::px(4150)); // the company criteria shown
        rpt::child<QPushButton>(&d, "cmdCancel")->click();
        // Cancel's unload runs through queued events, so they are processed before the state is
        // read.
        QCoreApplication::processEvents();
        const reports::DateRangeState& st = frmDateRange::state();
        QVERIFY(st.RevID.isEmpty() && st.PatientType.isEmpty() && st.ReportSubCode.isEmpty() && !st.criteria);
        frmDateRange::setReportCode("RADLOGBOOK");
        // Reopened with no presets, the dialog has its height without the company criteria, which
        // shows that the criteria flag was reset.
        QCOMPARE(frmDateRange::instance().height(), platform::px(3270));
    }
};

RIS_TEST(TstReportDispatch)
#include "tst_reportdispatch.moc"
