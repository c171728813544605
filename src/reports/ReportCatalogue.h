#pragma once
// The report catalogue of the report parameter dialog: one row per report
// code (and site variant) saying which template it opens, which values it
// passes in which order, how it is launched and what it asks first. The
// dialog's OK handler finds the row (catalogueRow) and runs it; nothing else
// of a report lives in code.
#include <session/siterules.h>

#include <QList>
#include <QString>
#include <QVariantList>

namespace reports {

// The values a row may pass, in the dialog's vocabulary.
enum class P {
    HospitalName,
    HospitalAddress,
    RevenueCode,
    SectionName,
    SectionKeyword,
    StartText,
    EndText, // the date boxes as typed
    StartFmt,
    EndFmt, // the dates formatted "mm/dd/yyyy"
    DeptTitle, // "VIZIVEDUR DEPARTMENT"
    UserCode,
    UserName,
    ReportTitle,
    MonthName,
    SelectionCode,
    SubCode,
    PatientType,
    CompanyCode, // txtCompID
    ExamCode, // txtExamID
    ProcedureCode, // txtCode
    GroupFlag, // "1" when "Group by Exam Section" is ticked
    AsOf, // "As of " + the start date "mmmm dd, yyyy"
    Literal, // the argument's text
    False, // the Boolean False
    Zero, // the integer 0
};

struct Arg {
    P kind;
    QString text; // Literal only
    Arg(P k) : kind(k) {} // NOLINT: rows read as lists of names
    Arg(const char* literal) : kind(P::Literal), text(QString::fromUtf8(literal)) {} // NOLINT
};

enum class Launch {
    Viewer, // PrepareReport, then ShowReport
    ViewerSubs, // the same with its sub-reports filled between
    Export, // the same with the optional spreadsheet export
    OneStep, // ShowReportWithParams
    Printer, // one of the dialog's named-parameter or list printers
    Panel, // shows the user-type panel
    Suite, // the sibling utility object's OpenMainReport
};

// The template check before the launch.
enum class Check {
    Message, // the missing-template message
    Silent, // ends without a word
    None, // no check of the row's own
    Customised, // the copy under Reports/customised/, with the message
};

// What a row does or asks before its template.
enum class Before {
    None,
    ChooseDoctor, // the code-search doctor list; none picked: "Invalid Doctor Code."
    ChooseRadiologist, // the radiologist list; none picked: "Invalid Doctor Code."
    PrepareWaste, // spRadio_InOutDailyRep_Waste (start, user, end)
    LogbookPatientType, // PatientType from the patient-class options ("I", "O", "A")
    RequireRadiologist, // "Provide criteria for Radiologist field." without one
};

// The dialog's printers a Printer row calls.
enum class Printer {
    None,
    BMDAudit,
    Mammography,
    Income,
    MammoAudit,
    AuditARLO,
    IncomeARLO,
    ProfFeesRevenue,
    UnsettledProfFees,
    DiagnosticLog,
};

struct Subreport {
    QString name;
    QList<Arg> args;
};

struct CatalogueRow {
    QString code; // upper case
    // The site switch whose sites run this variant; null: every site without
    // a variant of its own.
    bool SiteRules::*variant = nullptr;
    QString file; // the template under Reports/
    QList<Arg> args;
    Launch launch = Launch::Viewer;
    QString caption; // "{section}" and "{keyword}" as in the title
    QString database = QStringLiteral("VIZIVEDUR");
    bool viewerOption = false;
    Check check = Check::Message;
    Before before = Before::None;
    // The report title the row sets before its template: "{section}" and
    // "{keyword}" stand for the section name and keyword. Empty: not set.
    QString title;
    QList<Subreport> subreports;
    Printer printer = Printer::None;
};

// Every row, in the order of the dispatch chain.
const QList<CatalogueRow>& Catalogue();

// The row for an upper-cased report code at a site: the first variant the
// site's rules switch on, else the row for every site; nullptr when the code
// has none.
const CatalogueRow* catalogueRow(const QString& code, const QString& site);
// A site code whose rules run the row's variant (the first in the order of
// the codes); empty for a row of every site.
QString variantSite(const CatalogueRow& row);

// The values of one launch, by the vocabulary above.
struct ParamValues {
    QString hospitalName, hospitalAddress, revenueCode, sectionName, sectionKeyword;
    QString startText, endText, userCode, userName, reportTitle, monthName, selectionCode;
    QString subCode, patientType, companyCode, examCode, procedureCode;
    bool groupBySection = false;
};

// The list a row passes, element 0 first. Throws platform::ConversionError
// when a formatted date is asked of a text that is no date.
QVariantList BuildParameters(const QList<Arg>& args, const ParamValues& v);

// The report title of a row's pattern.
QString ExpandTitle(const QString& pattern, const ParamValues& v);

} // namespace reports
