// The dialog's own printers: the named-parameter printers (a template opened
// directly and filled by parameter name, in a viewer of its own that is not
// modal; the dialog closes) and the list printers (through the common
// report procedures; the dialog stays open).
#include "frmDateRange.h"

#include <common/frmReport.h>
#include <common/modReport.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <session/siterules.h>

#include <QLineEdit>

namespace reports {

namespace {
// Parses the box's text with CDate and writes it back as mm/dd/yyyy. Only the fee-list printers
// pass dates through this; the named printers pass the text as typed.
QString dateText(const QString& text) { return platform::Format(platform::CDate(text), QStringLiteral("mm/dd/yyyy")); }
} // namespace

// Opens the template from the Reports folder and logs each of its tables on with the same name. It
// sets the parameters by name, then shows the report in a modeless viewer of its own. It also
// marks the dialog to close once the running handler returns.
void frmDateRange::PrintNamed(const QString& file, const QList<QPair<QString, QVariant>>& values,
                              const QString& caption) {
    const QString path = common::ReportsFolder() + file;
    auto report = report::Report::open(path);
    // Publishes the report in the shared common::CrystalReport only while the viewer is set up;
    // the pointer is reset at the end.
    common::CrystalReport = report;
    for (report::DatabaseTable& t : report->Tables()) common::SetTableLogOn(t, QStringLiteral("VIZIVEDUR"));
    // Exact names, case counting; a field no value names keeps what it holds.
    for (report::ParameterField& f : report->ParameterFields())
        for (const auto& [name, value] : values)
            if (f.Name() == name) {
                f.AddCurrentValue(value);
                // Stops at the first value whose name matches, so a later value with the same name
                // is never applied to that field.
                break;
            }
    auto* viewer = new frmReport;
    // The modeless viewer frees itself when closed, so no pointer to it is kept here.
    viewer->setAttribute(Qt::WA_DeleteOnClose, true);
    viewer->setCaption(caption);
    viewer->setDisplayGroupTree(false);
    viewer->setDisplayToolbar(true);
    viewer->setReportSource(report);
    // The dialog closes once this action has returned (closing it here would
    // destroy the window whose handler is running).
    closeWhenDone_ = true;
    viewer->ViewReport();
    ui::host().showModeless(viewer);
    common::CrystalReport.reset();
}

// The revenue ID is fixed to "BM" here, where the section audits take the session's current
// revenue ID.
void frmDateRange::PrintBMDAudit() {
    const Session& s = session();
    PrintNamed(QStringLiteral("BMDAudit.rpt"),
               {{"Hospital", s.HospitalInfo.Company},
                {"Address", s.HospitalInfo.Address1},
                {"@FirstDay", mskRange1->text()},
                {"@LastDay", mskRange2->text()},
                {"@RevenueID", QStringLiteral("BM")},
                {"Title", QStringLiteral("OSTEOPOROSIS Audit Report")}},
               QStringLiteral("Audit Report"));
}

void frmDateRange::PrintMammographyReport() {
    const Session& s = session();
    PrintNamed(QStringLiteral("MammographyReport.rpt"),
               {{"Hospital", s.HospitalInfo.Company},
                {"Address", s.HospitalInfo.Address1},
                {"@FirstDay", mskRange1->text()},
                {"@LastDay", mskRange2->text()}},
               QStringLiteral("Audit Report"));
}

// The two section audits differ only in their template file.
void frmDateRange::PrintMammoAudit() { PrintSectionAudit(QStringLiteral("RadioAudit_MM.rpt")); }

void frmDateRange::PrintAuditARLO() { PrintSectionAudit(QStringLiteral("RadioAuditARLO.rpt")); }

void frmDateRange::PrintSectionAudit(const QString& file) {
    const Session& s = session();
    PrintNamed(file,
               {{"Hospital", s.HospitalInfo.Company},
                {"Address", s.HospitalInfo.Address1},
                {"@FirstDay", mskRange1->text()},
                {"@LastDay", mskRange2->text()},
                {"Title", QStringLiteral(" Audit Report")},
                {"@RevenueID", s.CurrentRevenueID}},
               QStringLiteral("Audit Report"));
}

void frmDateRange::PrintIncomeARLO() {
    const Session& s = session();
    PrintNamed(QStringLiteral("RadioIncomeReportARLO.rpt"),
               {{"Hospital", s.HospitalInfo.Company},
                {"Address", s.HospitalInfo.Address1},
                {"@RevenueID", s.CurrentRevenueID},
                {"Department", s.CurrentSectionName},
                {"@StartDate", mskRange1->text()},
                {"@EndDate", mskRange2->text()}},
               QStringLiteral("Income Report"));
}

// The site rule picks the template, and the printer stops with the missing-template message if
// that file is absent. The values are positional, so their order matters. The non-DROMEK list has
// seven: company, address, upper-cased section, revenue ID, the two dates and the section flag.
// The DROMEK list has eight, with the exam ID inserted before the flag.
void frmDateRange::PrintIncomeReport() {
    const Session& s = session();
    const bool dromek = siteRules().siteIncomeReport;
    const QString path = common::ReportsFolder() + (dromek ? QStringLiteral("IncomeReport_DROMEK.rpt")
                                                           : QStringLiteral("IncomeReport_Newer.rpt"));
    if (!common::FileExists(path)) {
        MissingTemplate(path);
        return;
    }
    // "1" when "Group by Exam Section" is ticked, else "0"; the flag is always the last value.
    const QString flag = chkSection->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    QVariantList list{s.HospitalInfo.Company, s.HospitalInfo.Address1, s.CurrentSectionName.toUpper(),
                      s.CurrentRevenueID,     mskRange1->text(),       mskRange2->text()};
    if (dromek) list << txtExamID->text();
    list << flag;
    common::PrepareReport(path, QStringLiteral("VIZIVEDUR"), list);
    common::ShowReport(true, QStringLiteral("Income  Report"), false, 1, {}, {}, {}, {}, {});
}

void frmDateRange::PrintStatisticalSummaryPerUser() {
    DateRangeState& st = state();
    const Session& s = session();
    // The path is kept in the shared state rather than a local, so it remains set after the run.
    // The last value is the state's selectionCode as the dispatch left it.
    st.reportPath = common::ReportsFolder() + QStringLiteral("StatisticalSummaryPerUser.rpt");
    if (!common::FileExists(st.reportPath)) {
        MissingTemplate(st.reportPath);
        return;
    }
    common::PrepareReport(st.reportPath, QStringLiteral("VIZIVEDUR"),
                          {s.HospitalInfo.Company, s.HospitalInfo.Address1, QStringLiteral("RESULTS"),
                           mskRange1->text(), mskRange2->text(), st.selectionCode});
    common::ShowReport(false, QStringLiteral("RESULTS"), false, 1, {}, {}, {}, {}, {});
}

void frmDateRange::PrintProfFeesRevenue() {
    // The question comes before the template check, so the user is asked even when the file is
    // missing. The default button is No, so pressing Enter passes "0".
    const bool include = ui::MsgBox(QStringLiteral("Do you want to include patients exam requests?"),
                                    ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2) == ui::vbYes;
    DateRangeState& st = state();
    const Session& s = session();
    st.reportPath = common::ReportsFolder() + QStringLiteral("DailyProfessionalFeesRevenuePatient.rpt");
    if (!common::FileExists(st.reportPath)) {
        MissingTemplate(st.reportPath);
        return;
    }
    const QString user = s.currentEmployeeCode();
    // Positional values: company, address, employee code, radiologist ID as typed, "0", both
    // reformatted dates, then the include flag.
    common::ShowReportWithParams(QStringLiteral("VIZIVEDUR"), st.reportPath,
                                 QStringLiteral("Daily Summary of Professional Fees"), false,
                                 {s.HospitalInfo.Company, s.HospitalInfo.Address1, user, txtRadioID->text(),
                                  QStringLiteral("0"), dateText(mskRange1->text()), dateText(mskRange2->text()),
                                  include ? QStringLiteral("1") : QStringLiteral("0")});
}

// Builds the same shape as the professional-fees list but with no radiologist value, ending with
// the session's revenue ID instead of an include flag.
void frmDateRange::PrintFeeList(const QString& file, const QString& caption) {
    DateRangeState& st = state();
    const Session& s = session();
    st.reportPath = common::ReportsFolder() + file;
    if (!common::FileExists(st.reportPath)) {
        MissingTemplate(st.reportPath);
        return;
    }
    const QString user = s.currentEmployeeCode();
    common::ShowReportWithParams(QStringLiteral("VIZIVEDUR"), st.reportPath, caption, false,
                                 {s.HospitalInfo.Company, s.HospitalInfo.Address1, user, QStringLiteral("0"),
                                  dateText(mskRange1->text()), dateText(mskRange2->text()), s.CurrentRevenueID});
}

void frmDateRange::PrintUnsettledProfFees() {
    PrintFeeList(QStringLiteral("DailyUnsettledProfFees.rpt"),
                 QStringLiteral("Daily Summary of Unsettled Professional Fees"));
}

void frmDateRange::PrintDiagnosticLog() {
    // Reuses the professional-fees caption rather than one of its own.
    PrintFeeList(QStringLiteral("DiagnosticLog.rpt"), QStringLiteral("Daily Summary of Professional Fees"));
}

} // namespace reports
