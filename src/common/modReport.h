#pragma once
// Report launching: every document and management report is found by file
// name (a site's copy under Reports/customised/ first), opened through the
// report engine, pointed at a database with the user's log-on, given its
// parameters in order, then shown in a viewer window (frmReport) or printed.
//
// Calling order: PrepareReport, then any PrepareSubreport and named
// parameters set on CrystalReport, then ShowReport. PrintReportDirect and
// ShowReportWithParams stand alone; PrintReportDirect leaves the report
// current so that a following ShowReport shows it too.
//
// ReportFile is the full path: the program folder + "\Reports\" (or
// "/Reports/") + the file name.
#include <report/Report.h>

#include <QString>
#include <QVariantList>
#include <memory>

namespace common {

// The one current report of the program; the opening procedures replace it.
inline std::shared_ptr<report::Report> CrystalReport;
// True once a preparation succeeded; ShowReport does nothing while false.
inline bool ReportOpened = false;
// Asks the next viewer window to offer its Excel export.
inline bool ReportPending = false;

// The folder of the standard templates: program folder + "/Reports/".
QString ReportsFolder();

// True when a file (hidden ones included) exists at Path.
bool FileExists(const QString& Path);

// Re-points one table at DatabaseName (keeping the owner and table part of
// its location from the first ".") and logs it on with the current user.
// Throws report::Error when the location has no ".".
void SetTableLogOn(report::DatabaseTable& Table, const QString& DatabaseName);

void PrepareReport(const QString& ReportFile, const QString& DatabaseName, const QVariantList& ParamValues);
// The work rows the prepared report reads, filled with each reading of them
// (report::Report::fillFirst); nothing when no report was prepared.
void FillPreparedReport(report::WorkRowsFill rows);
// Fills one sub-report of CrystalReport. Throws report::Error
// ("Invalid subreport name.") for a name the template does not hold.
void PrepareSubreport(const QString& SubreportName, const QString& DatabaseName, const QVariantList& ParamValues);
void PrintReportDirect(const QString& ReportFile, const QString& DatabaseName, const QVariantList& ParamValues);
// `rows`: the work rows the report reads, filled with its reading; a fill
// that another workstation's held beyond the bound throws
// report::FillRefused, every other failure ends it without a word.
void ShowReportWithParams(const QString& DatabaseName, const QString& ReportFile, const QString& Caption,
                          bool ViewerOption, const QVariantList& ParamValues, report::WorkRowsFill rows = {});
// Shows or prints the prepared report. Failures reach the caller.
void ShowReport(bool ViewerOption, const QString& Caption, bool DirectPrint, int Copies, const QString& TypeReport,
                const QString& unused, const QString& RequestNum, const QString& HospNum, const QString& IdNum);

// Marks one result released in the section's result table; on failure shows
// "unable to update as isReleased." and returns false.
bool SetResultReleased(const QString& RequestNum, const QString& HospNum, const QString& ResultTable);

} // namespace common
