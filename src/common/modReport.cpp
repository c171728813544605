/*
 * Every opening routine follows the same path. fileNameOf cuts the file name off the given path,
 * and locate picks the site's customised template or the standard one. The engine opens it,
 * logOnAll points each table at the database with the current user's log-on, and fillParameters
 * assigns the values in order. The opened report is held in the shared CrystalReport, and
 * ReportOpened records whether the last preparation succeeded; ShowReport reads both. ShowReport
 * and ShowReportWithParams release the report after showing it. On failure, PrepareReport stays
 * silent, PrintReportDirect shows a message and ShowReportWithParams passes on only a refused
 * fill.
 */
#include "modReport.h"

#include "frmReport.h"

#include <db/db.h>
#include <platform/convert.h>
#include <platform/os.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <session/siterules.h>

#include <QDir>
#include <QFileInfo>

namespace common {

namespace {

// Backslashes become slashes, so paths given in either form compare equal to ReportsFolder's text.
QString normalized(const QString& path) {
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

QString standardPath(const QString& name) { return ReportsFolder() + name; }

// The file name after the program folder's Reports prefix: the last
// Len(ReportFile) - Len(prefix) characters. Throws when the path is shorter.
QString fileNameOf(const QString& reportFile) {
    const QString file = normalized(reportFile);
    // Only the length of the folder prefix is used. With a folder of 17 characters, a path of 22
    // gives n = 5, and its last 5 characters, such as "X.rpt", are returned.
    const int n = file.size() - ReportsFolder().size();
    if (n < 0) throw report::Error(QStringLiteral("Invalid procedure call or argument"));
    return file.right(n);
}

// The template to open for a file name: the site's copy first. Shows the
// missing-template message and returns empty text when neither exists.
QString locate(const QString& name) {
    // A customised copy with the same file name overrides the standard template without any change
    // on the caller's side.
    const QString custom = ReportsFolder() + QStringLiteral("customised/") + name;
    if (FileExists(custom)) return custom;
    if (FileExists(standardPath(name))) return standardPath(name);
    ui::MsgBox(name + QStringLiteral(" not exists. Please contact IT Department."), ui::vbCritical,
               QLatin1String(ui::kMsgTitle));
    return {};
}

void logOnAll(report::Report& r, const QString& databaseName) {
    for (report::DatabaseTable& t : r.Tables()) SetTableLogOn(t, databaseName);
}

// Gives the report's parameter fields the values in order; *at follows the
// position being set. With convertDates a date or date-and-time field
// receives the value converted to a date.
void fillParameters(report::Report& r, const QVariantList& values, bool convertDates, int* at = nullptr) {
    QList<report::ParameterField>& fields = r.ParameterFields();
    // The loop stops at the shorter list, so extra values or extra fields are left out.
    for (int i = 0; i < fields.size() && i < values.size(); ++i) {
        if (at) *at = i;
        QVariant v = values[i];
        const int type = fields[i].ValueType();
        // Type 10 receives only the date part and type 16 the full date and time; values that
        // already hold a date or date-time pass as they are.
        if (convertDates && (type == 10 || type == 16) && v.typeId() != QMetaType::QDate &&
            v.typeId() != QMetaType::QDateTime) {
            const QDateTime dt = platform::CDate(v.toString());
            v = type == 10 ? QVariant(dt.date()) : QVariant(dt);
        }
        fields[i].AddCurrentValue(v);
    }
}

QString userValue(QString (suite::clsCurrentUser::*get)() const) {
    const auto& u = session().CurrentUser;
    // With no current user, the log-on gets empty texts instead of failing.
    return u ? ((*u).*get)() : QString();
}

} // namespace

QString ReportsFolder() { return normalized(platform::os::programFolder()) + QStringLiteral("/Reports/"); }

bool FileExists(const QString& Path) { return QFileInfo(normalized(Path)).isFile(); }

void SetTableLogOn(report::DatabaseTable& Table, const QString& DatabaseName) {
    // Example: in location "OldDb.dbo.Patients" the first dot is at 6, so Mid keeps
    // ".dbo.Patients", and with DatabaseName "NewDb" the table becomes "NewDb.dbo.Patients".
    const int dot = platform::InStr(Table.Location, QStringLiteral("."));
    if (dot == 0) throw report::Error(QStringLiteral("Invalid table location %1.").arg(Table.Location));
    Table.Location = DatabaseName + platform::Mid(Table.Location, dot);
    Table.SetLogOnInfo(userValue(&suite::clsCurrentUser::ServerName), DatabaseName,
                       userValue(&suite::clsCurrentUser::UserID), userValue(&suite::clsCurrentUser::serverpassword));
}

void PrepareReport(const QString& ReportFile, const QString& DatabaseName, const QVariantList& ParamValues) {
    // The flag is set first and cleared by every failing path below, so afterwards it is true only
    // when the report opened and its parameters were filled.
    ReportOpened = true;
    try {
        const QString path = locate(fileNameOf(ReportFile));
        if (path.isEmpty()) {
            ReportOpened = false;
            return;
        }
        // The old report is released before the open, so a failed open leaves CrystalReport empty
        // and a following ShowReport returns at once.
        CrystalReport.reset();
        CrystalReport = report::Report::open(path);
        logOnAll(*CrystalReport, DatabaseName);
        fillParameters(*CrystalReport, ParamValues, false);

        const QString file = normalized(ReportFile);
        // The ReportFile text is compared, not the located path, so a site's customised copy of
        // these templates sets the flag too.
        if (file == standardPath(QStringLiteral("IncomeReport_Newer.rpt")) ||
            file == standardPath(QStringLiteral("MonthlyCensusReport.rpt")) ||
            file == standardPath(QStringLiteral("MonthlyCensusUngroup.rpt")))
            ReportPending = true;
        if (file == standardPath(QStringLiteral("UltrasoundProfessionalFeeReportWomenCentre.rpt")) &&
            siteRules().womenCentreFeeReport)
            ReportPending = true;
    } catch (const std::exception&) {
        ReportOpened = false;
    }
}

void PrepareSubreport(const QString& SubreportName, const QString& DatabaseName, const QVariantList& ParamValues) {
    // PrepareReport or PrintReportDirect must have left a report current.
    if (!CrystalReport) throw report::Error(QStringLiteral("No report is prepared."));
    auto sub = CrystalReport->OpenSubreport(SubreportName);
    sub->setHospitalName(session().HospitalInfo.Company);
    logOnAll(*sub, DatabaseName);
    fillParameters(*sub, ParamValues, false);
}

void PrintReportDirect(const QString& ReportFile, const QString& DatabaseName, const QVariantList& ParamValues) {
    ReportOpened = true;
    // at follows the parameter being set, so the failure message can name the value that was
    // refused.
    int at = 0;
    try {
        const QString path = locate(fileNameOf(ReportFile));
        if (path.isEmpty()) {
            ReportOpened = false;
            return;
        }
        CrystalReport.reset();
        CrystalReport = report::Report::open(path);
        CrystalReport->setHospitalTexts(session().HospitalInfo.Company, session().HospitalInfo.Address1);
        logOnAll(*CrystalReport, DatabaseName);
        fillParameters(*CrystalReport, ParamValues, true, &at);
        // at now points past the last value, so a failure while printing shows no value.
        at = ParamValues.size();
        CrystalReport->PrintOut(1);
    } catch (const std::exception& e) {
        // The value being set when it failed; none with an empty list.
        const QString value = at < ParamValues.size() ? platform::Text(ParamValues[at]) : QString();
        ui::MsgBox(QString::fromStdString(e.what()) + QLatin1Char(' ') + value, ui::vbOKOnly,
                   QLatin1String(ui::kMsgTitle));
        ReportOpened = false;
    }
}

void FillPreparedReport(report::WorkRowsFill rows) {
    // This is skipped when the last preparation failed, even if an older report object is still
    // held.
    if (ReportOpened && CrystalReport) CrystalReport->fillFirst(std::move(rows));
}

void ShowReportWithParams(const QString& DatabaseName, const QString& ReportFile, const QString& Caption,
                          bool ViewerOption, const QVariantList& ParamValues, report::WorkRowsFill rows) {
    ReportOpened = true;
    try {
        const QString path = locate(fileNameOf(ReportFile));
        // locate has already reported the missing template, so nothing is opened.
        if (path.isEmpty()) return;
        CrystalReport = report::Report::open(path);
        CrystalReport->setHospitalTexts(session().HospitalInfo.Company, session().HospitalInfo.Address1);
        logOnAll(*CrystalReport, DatabaseName);
        fillParameters(*CrystalReport, ParamValues, true);
        CrystalReport->fillFirst(std::move(rows));

        frmReport viewer;
        viewer.setCaption(Caption);
        viewer.setDisplayGroupTree(ViewerOption);
        viewer.setReportSource(CrystalReport);
        viewer.ViewReport();
        static const QStringList exportable = {"InventoryReportWithPName.rpt",
                                               "Report_Procedure_All.rpt",
                                               "RadOncoReport.rpt",
                                               "ProcedureReportPet.rpt",
                                               "TurnAroundTIme.rpt",
                                               "RadOncoReportStatistical.rpt",
                                               "Report_Procedure_Detailed.rpt",
                                               "RISPatientsMonitoringList.rpt",
                                               "OutpatientList.rpt",
                                               "Vizivedur_CensusReport.rpt",
                                               "LogbookReport.rpt",
                                               "RadioRadReport.rpt"};
        // The comparison is with the standard paths, so only the standard template, not a
        // customised copy, offers export or consignment.
        for (const QString& name : exportable)
            if (path == standardPath(name)) viewer.offerExport();
        if (path == standardPath(QStringLiteral("CathlabInventoryReportNonConsignment.rpt"))) viewer.offerConsignment();
        ui::host().showModal(&viewer);
        // The report is released after the modal viewer closes, so a later ShowReport finds no
        // report.
        CrystalReport.reset();
    } catch (const report::FillRefused&) {
        // The rows could not be filled just now: the user is told, not left
        // without a report and without a word.
        ReportOpened = false;
        throw;
    } catch (const std::exception&) {
        ReportOpened = false;
    }
}

void ShowReport(bool ViewerOption, const QString& Caption, bool DirectPrint, int Copies, const QString& TypeReport,
                const QString& unused, const QString& RequestNum, const QString& HospNum, const QString& IdNum) {
    Q_UNUSED(unused);
    // Nothing is prepared, or the prepared report was already shown or printed.
    if (!ReportOpened || !CrystalReport) return;
    // Direct printing releases the report right after PrintOut; a VIEWRESULTONLY report is refused
    // and stays current.
    if (DirectPrint) {
        if (TypeReport == QLatin1String("VIEWRESULTONLY")) {
            ui::MsgBox(QStringLiteral("Direct Printing Cancelled. (No Access)"), ui::vbInformation,
                       QLatin1String(ui::kMsgTitle));
            return;
        }
        CrystalReport->PrintOut(Copies);
        CrystalReport.reset();
        return;
    }
    frmReport viewer;
    viewer.TypeReport = TypeReport;
    viewer.setCaption(Caption);
    viewer.setDisplayGroupTree(ViewerOption);
    viewer.setReportSource(CrystalReport);
    viewer.ViewReport();
    const Session& s = session();
    viewer.RequestNum = RequestNum;
    viewer.HospNum = HospNum;
    // The viewer gets the request, patient and session details after ViewReport and before it is
    // shown modally.
    viewer.REsultTable = s.CurrentResultTableName;
    viewer.UserID = s.currentEmployeeCode();
    viewer.Form = s.CurrentDeptForm;
    viewer.IdNum = IdNum;
    // Here export is offered by caption, since ShowReport receives no file name.
    if (Caption == QLatin1String("Patients Monitoring Print List") || Caption == QLatin1String("Census Report") ||
        Caption == QLatin1String("Logbook Report") || Caption == QLatin1String("Professional Fee"))
        viewer.offerExport();
    ui::host().showModal(&viewer);
    CrystalReport.reset();
}

bool SetResultReleased(const QString& RequestNum, const QString& HospNum, const QString& ResultTable) {
    // The result row and the request's row are marked together, so the
    // work-list shows the result released.
    try {
        db::call(QStringLiteral("VIZIVEDUR..spRadio_ReleaseResult"),
                 {ResultTable, RequestNum, HospNum, QStringLiteral("1")});
        return true;
    } catch (const db::Error&) {
        // Any database error is answered with the message and false; other exceptions are not
        // caught.
        ui::MsgBox(QStringLiteral("unable to update as isReleased."), ui::vbInformation, QLatin1String(ui::kMsgTitle));
        return false;
    }
}

} // namespace common
