// The report dialog's OK over the whole catalogue: every code and site
// variant finds its template, fills its parameters in order and shows the
// report with rows of the demo database; a missing template gives the
// dialog's message (or nothing, for the silent rows); the parameter lists
// keep their Part-given shapes; the date check.
#include "reportstest.h"
#include "support/testrunner.h"

#include <platform/registry.h>
#include <reports/ReportCatalogue.h>

#include <QRadioButton>

using reports::CatalogueRow;
using reports::frmDateRange;

namespace {

// What the user does before OK, for the rows that ask something first.
void answerFor(const CatalogueRow& row, ui::ScriptedUiHost& host, QWidget* dialog) {
    using reports::Before;
    switch (row.before) {
    case Before::ChooseDoctor:
        suite::clsCodeSearch::setPicker(
            [](const QString&, const db::Recordset&) { return std::optional<QString>("LD01"); });
        break;
    case Before::ChooseRadiologist:
        host.onModal([](QDialog* d) {
            auto* g = d->findChild<grid::FlexGrid*>("grdDispWindow");
            for (int r = g->FixedRows(); r < g->Rows(); ++r)
                for (int c = 0; c < g->Cols(); ++c)
                    if (g->TextMatrix(r, c) == "LD01")
                        g->setRow(r);
            d->findChild<QPushButton*>("cmdSelect")->click();
            return d->result();
        });
        break;
    case Before::RequireRadiologist:
        rpt::child<QLineEdit>(dialog, "txtRadioID")->setText("LD01");
        host.answer(ui::vbYes);
        break;
    default:
        break;
    }
}

} // namespace

class TstReportDispatch : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost* host = nullptr;

private slots:
    void init() { rpt::demo(host); }
    void cleanup() { rpt::done(host); }

    void everyCatalogueRowShowsRows_data() {
        QTest::addColumn<int>("index");
        const auto& rows = reports::Catalogue();
        for (int i = 0; i < rows.size(); ++i)
            QTest::newRow(qPrintable(rows[i].code +
                                     (rows[i].site.isEmpty() ? QString() : "@" + rows[i].site)))
                << i;
    }
    void everyCatalogueRowShowsRows() {
        QFETCH(int, index);
        const CatalogueRow& row = reports::Catalogue()[index];
        session().HospitalInfo.ClientName = row.site.isEmpty() ? "DEMO" : row.site;
        const bool panel = row.launch == reports::Launch::Panel;
        const rpt::Shown shown = rpt::run(*host, row.code.toLower(), "11/02/2026", "11/30/2026",
                                          [&](QWidget* d) { answerFor(row, *host, d); });
        rpt::Shown report = shown;
        if (panel) {
            // OK only shows the user-type panel; a user type runs the report.
            auto& d = frmDateRange::instance();
            QVERIFY(rpt::child(&d, "pctPatientType")->isVisibleTo(&d));
            host->clear();
            host->onModal([&](QDialog* v) {
                rpt::capture(v, report);
                v->close();
                return 0;
            });
            rpt::child<QRadioButton>(&d, "optPatientType_0")->click();
        }
        // Only the professional-fee report asks something of its own.
        if (row.before == reports::Before::RequireRadiologist)
            QCOMPARE(host->lastText(), QString("Do you want to include patients exam requests?"));
        else
            QVERIFY2(host->shown.isEmpty(), qPrintable(host->lastText()));
        QVERIFY2(report.report, "no report was shown");
        QVERIFY2(report.rows > 0, qPrintable(report.report->FileName()));
        QVERIFY2(report.pdf.contains("Total"), qPrintable(report.pdf.left(400)));
        // The template takes every value the row gives, in order, and the rows' figures are
        // printed.
        if (!panel && row.launch != reports::Launch::Printer) {
            QVERIFY(report.report->FileName().endsWith("/" + row.file));
            QVERIFY(report.report->ParameterFields().size() >= row.args.size());
            if (!row.caption.isEmpty())
                QCOMPARE(report.caption, row.caption);
        }
    }

    // The Part's shapes of some lists: what the template's fields received.
    void parameterListsInOrder_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QVariantList>("expected");
        const QString hn = "Demo General Hospital", ha = "1 Demo Street";
        QTest::newRow("MONTH: the end date's month first")
            << "MONTH"
            << "DEMO"
            << QVariantList{"November", "11/02/2026", "11/30/2026", "XR", hn, ha, "RAD01"};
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
            << "DROMEK" << QVariantList{"11/02/2026",          "11/30/2026", "XR", hn,      ha,
                                        "XRAY Logbook Report", "",           "",   "$user", "A"};
        QTest::newRow("AUDIT: the title with its blank")
            << "AUDIT"
            << "DEMO" << QVariantList{hn, ha, " Audit Report", "XR", "11/02/2026", "11/30/2026"};
    }
    void parameterListsInOrder() {
        QFETCH(QString, code);
        QFETCH(QString, site);
        QFETCH(QVariantList, expected);
        session().HospitalInfo.ClientName = site;
        const rpt::Shown shown = rpt::run(*host, code);
        QVERIFY(shown.report);
        const auto& fields = shown.report->ParameterFields();
        QVERIFY(fields.size() >= expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QVariant got = fields[i].CurrentValue();
            // One-step launches hand date fields a date.
            if (got.typeId() == QMetaType::QDate)
                got = got.toDate().toString("MM/dd/yyyy");
            const QString want = expected[i].toString() == "$user"
                                     ? session().CurrentUser->employeename()
                                     : expected[i].toString();
            QCOMPARE(got.toString(), want);
        }
    }

    void namedPrinterFillsByNameAndClosesTheDialog() {
        session().CurrentRevenueID = "CT"; // the densitometry audit always reads BM
        const rpt::Shown shown = rpt::run(*host, "BMDAUDIT");
        QVERIFY(shown.report);
        QCOMPARE(shown.caption, QString("Audit Report"));
        QCOMPARE(shown.report->parameter("@RevenueID")->CurrentValue().toString(), QString("BM"));
        QCOMPARE(shown.report->parameter("Title")->CurrentValue().toString(),
                 QString("OSTEOPOROSIS Audit Report"));
        QVERIFY(shown.pdf.contains("BONE DENSITOMETRY"));
        QCoreApplication::processEvents();
        QVERIFY(!frmDateRange::isLoaded());
    }

    void missingTemplate_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("file");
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
        QVERIFY(QFile::remove(rtst::reports() + file));
        const rpt::Shown shown = rpt::run(*host, code);
        QVERIFY(!shown.report);
        if (!message) {
            QVERIFY(host->shown.isEmpty());
            return;
        }
        QCOMPARE(host->shown.size(), 1);
        QCOMPARE(host->shown[0].text, "The file " + rtst::reports() + file +
                                          " does not exists. Please inform Technical Support.");
        QCOMPARE(host->shown[0].icon(), int(ui::vbCritical));
        QCOMPARE(host->shown[0].title, QString("Vizivedur 0.1"));
        QVERIFY(frmDateRange::isLoaded());
    }

    void dateChecks() {
        // An ending date before the beginning date: the message, nothing launched.
        rpt::Shown shown = rpt::run(*host, "CENSUS", "11/30/2026", "11/29/2026");
        QVERIFY(!shown.report);
        QCOMPARE(host->lastText(),
                 QString("The ending date must be equal or greater than ending date."));
        // Equal dates run.
        shown = rpt::run(*host, "CENSUS", "11/03/2026", "11/03/2026");
        QVERIFY(shown.report);
        QVERIFY(shown.rows > 0);
        // A code in no row runs nothing.
        shown = rpt::run(*host, " CENSUS");
        QVERIFY(!shown.report);
        QVERIFY(host->shown.isEmpty());
    }

    void dateBoxRefusesANonDate() {
        frmDateRange::setReportCode("CENSUS");
        auto& d = frmDateRange::instance();
        auto* box = rpt::child<QLineEdit>(&d, "mskRange1");
        box->setText("13/45/2024");
        QVERIFY(!d.mskRange_Validate(box));
        QCOMPARE(host->lastText(), QString("Invalid date 13/45/2024."));
        QCOMPARE(host->shown.last().icon(), int(ui::vbCritical));
        box->setText("02/29/2024");
        QVERIFY(d.mskRange_Validate(box));
        // The defaults: the first and the last day of this month.
        const QDate today = QDate::currentDate();
        const QDate first(today.year(), today.month(), 1);
        frmDateRange::Unload();
        auto& fresh = frmDateRange::instance();
        QCOMPARE(rpt::child<QLineEdit>(&fresh, "mskRange1")->text(), first.toString("MM/dd/yyyy"));
        QCOMPARE(rpt::child<QLineEdit>(&fresh, "mskRange2")->text(),
                 first.addMonths(1).addDays(-1).toString("MM/dd/yyyy"));
    }

    void profFeesWantsARadiologist() {
        const rpt::Shown shown =
            rpt::run(*host, "PROFFEES", "11/02/2026", "11/30/2026",
                     [](QWidget* d) { rpt::child<QLineEdit>(d, "txtRadioID")->setText("  "); });
        QVERIFY(!shown.report);
        QCOMPARE(host->lastText(), QString("Provide criteria for Radiologist field."));
        // The radiologist box is inside the dialog for this report.
        auto& d = frmDateRange::instance();
        QVERIFY(d.rect().contains(rpt::child(&d, "txtRadioID")->geometry()));
    }

    void cancelledDoctorListRunsNothing() {
        host->onModal([](QDialog* d) {
            d->findChild<QPushButton*>("cmdCancel")->click();
            return d->result();
        });
        reports::frmDateRange::setReportCode("RADIOLOGISTPATIENTLIST");
        auto& d = frmDateRange::instance();
        rpt::child<QLineEdit>(&d, "mskRange1")->setText("11/02/2026");
        rpt::child<QPushButton>(&d, "cmdOk")->click();
        QCOMPARE(host->lastText(), QString("Invalid Doctor Code."));
        QVERIFY(!common::CrystalReport);
    }

    void closingForgetsTheCallersPresets() {
        frmDateRange::setRevID("CT");
        frmDateRange::setPatientType("NC");
        frmDateRange::setReportSubCode("4");
        frmDateRange::enableSearchingByCompany(true);
        frmDateRange::setReportCode("RADLOGBOOK");
        auto& d = frmDateRange::instance();
        QCOMPARE(d.height(), platform::px(4150)); // the company criteria shown
        rpt::child<QPushButton>(&d, "cmdCancel")->click();
        QCoreApplication::processEvents();
        const reports::DateRangeState& st = frmDateRange::state();
        QVERIFY(st.RevID.isEmpty() && st.PatientType.isEmpty() && st.ReportSubCode.isEmpty() &&
                !st.criteria);
        frmDateRange::setReportCode("RADLOGBOOK");
        QCOMPARE(frmDateRange::instance().height(), platform::px(3270));
    }
};

RIS_TEST(TstReportDispatch)
#include "tst_reportdispatch.moc"
