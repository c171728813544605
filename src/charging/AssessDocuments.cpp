/*
 * Builds, prints and exports the documents of a saved cash assessment. Most go through
 * printDocument, which hands a Reports-folder template and its positional values to
 * common::PrepareReport and then common::ShowReport; that either prints at once or opens the
 * viewer. The PDF variants open the same templates by path and export them instead. The assessment
 * slip alone is opened as a report object with named parameters and is then printed or shown
 * modally. Every function reads hospital, user and department values from the current session, and
 * errors pass straight to the caller.
 */
#include "AssessDocuments.h"

#include "AssessQueries.h"
#include "ChargeSlipPrinting.h"

#include <common/ModFunc_Lookups.h>
#include <common/ModFunc_Patient.h>
#include <common/frmReport.h>
#include <common/modReport.h>
#include <session/session.h>
#include <session/siterules.h>
#include <platform/uihost.h>

#include <QDateTime>

namespace charging {

namespace {

const QString kRequestFormCaption = QStringLiteral("Vizivedur Request Form");
const QString kCashRequestForm = QStringLiteral("RadioConsultationChargedCash.rpt");
const QString kAssessSlip = QStringLiteral("AssessSlip.rpt");
const QString kSiteRequestForm = QStringLiteral("RadioConsultation_Version2.rpt");
const QString kAssessmentList = QStringLiteral("ReportAssessmentAll.RPT");

// Gives an empty name when CurrentUser is unset, so ISSUER prints blank.
QString issuerName() {
    const Session& s = session();
    return s.CurrentUser ? s.CurrentUser->employeename() : QString();
}

// Prepares a document of the Reports folder with its values in order and
// prints it at once or shows it in the viewer.
void printDocument(const QString& file, const QVariantList& values, bool directPrint) {
    common::PrepareReport(common::ReportsFolder() + file, QStringLiteral("VIZIVEDUR"), values);
    // The caption is "Vizivedur Request Form" for every document printed this way, whatever the
    // template.
    common::ShowReport(false, kRequestFormCaption, directPrint, 1, QString(), QString(), QString(), QString(),
                       QString());
}

// Positional values of the consultation forms: number, department, hospital
// name, address and title.
QVariantList requestFormValues(const QString& number, const QString& revenueID) {
    const Session& s = session();
    // The order is the template's parameter order: number, department, company, address, title.
    return {number, revenueID, s.HospitalInfo.Company, s.HospitalInfo.Address1, s.HospitalTitle};
}

// A template opened by path with its values in order, for a PDF file.
void positionalToPdf(const QString& fileName, const QVariantList& values, const QString& file) {
    // An empty path from ReportTemplatePath counts as a missing template, so this throws
    // report::Error naming the file as given.
    const QString path = ReportTemplatePath(fileName);
    if (path.isEmpty()) throw report::Error(fileName + QStringLiteral(" not exists. Please contact IT Department."));
    auto r = report::Report::open(path);
    // Parameters are set by index, so values[0] goes to parameter 0, and so on.
    for (int i = 0; i < values.size(); ++i) r->setParameter(i, values[i]);
    r->exportPdf(file);
}

// Shows an already prepared report in a frmReport viewer with the group tree hidden and printing
// enabled, through the host's modal display.
void showModal(const std::shared_ptr<report::Report>& r, const QString& caption) {
    frmReport viewer;
    viewer.setCaption(caption);
    viewer.setDisplayGroupTree(false);
    viewer.setEnablePrintButton(true);
    viewer.setReportSource(r);
    viewer.ViewReport();
    ui::host().showModal(&viewer);
}

QVariantList assessmentListValues(const QDate& day) {
    const Session& s = session();
    // The same MM/dd/yyyy text fills the second and third places, after the leading "A".
    const QString date = day.toString(QStringLiteral("MM/dd/yyyy"));
    return {QStringLiteral("A"), date, date, s.CurrentRevenueID, s.HospitalInfo.Company, s.HospitalInfo.Address1};
}

} // namespace

void ShowAssessmentSlip(const QString& number, const QString& idNum, const QString& hospNum) {
    auto slip = PrepareDocument(RequestDocument::ChargeSlipNewFormat, number, idNum, hospNum);
    slip->setParameter(6, QStringLiteral("1")); // the slip's reprint mark
    showModal(slip, QStringLiteral("Assessment Slip"));
}

void AssessmentSlipToPdf(const QString& number, const QString& idNum, const QString& hospNum, const QString& file) {
    DocumentToPdf(RequestDocument::ChargeSlipNewFormat, number, idNum, hospNum, file);
}

void PrintChargeSlip(const QString& number, const QString& idNum, const QString& hospNum) {
    const Session& s = session();
    // Read once, so the charge slip and the optional consultation form follow the same switch.
    const bool direct = s.DeptSetup.AutoPrintForms;
    printDocument(DocumentFile(RequestDocument::ChargeSlipNewFormat),
                  DocumentParameters(RequestDocument::ChargeSlipNewFormat, number, idNum, hospNum), direct);
    // The consultation form uses the session's current department, not a slip's own.
    if (s.Right44 && s.DeptSetup.CashRequestForm) PrintCashRequestForm(number, s.CurrentRevenueID, direct);
}

void PrintCashRequestForm(const QString& number, const QString& revenueID, bool directPrint) {
    printDocument(kCashRequestForm, requestFormValues(number, revenueID), directPrint);
}

void CashRequestFormToPdf(const QString& number, const QString& revenueID, const QString& file) {
    positionalToPdf(kCashRequestForm, requestFormValues(number, revenueID), file);
}

void PrintQuotation(const QString& number, const QString& idNum, const QString& hospNum) {
    printDocument(DocumentFile(RequestDocument::Quotation),
                  DocumentParameters(RequestDocument::Quotation, number, idNum, hospNum),
                  session().DeptSetup.AutoPrintForms);
}

void QuotationToPdf(const QString& number, const QString& idNum, const QString& hospNum, const QString& file) {
    DocumentToPdf(RequestDocument::Quotation, number, idNum, hospNum, file);
}

void ShowAssessmentList(const QDate& day) {
    common::PrepareReport(common::ReportsFolder() + kAssessmentList, QStringLiteral("VIZIVEDUR"),
                          assessmentListValues(day));
    // Always shown in the viewer; AutoPrintForms is not consulted here.
    common::ShowReport(false, QStringLiteral("LIST OF ASSESSMENTS"), false, 1, QString(), QString(), QString(),
                       QString(), QString());
}

void AssessmentListToPdf(const QDate& day, const QString& file) {
    positionalToPdf(kAssessmentList, assessmentListValues(day), file);
}

std::shared_ptr<report::Report> PrepareAssessmentSlip(const AssessSlipValues& v) {
    const Session& s = session();
    const QString path = common::ReportsFolder() + kAssessSlip;
    // The check uses the program's own Reports folder path rather than ReportTemplatePath, unlike
    // positionalToPdf.
    if (!common::FileExists(path))
        throw report::Error(kAssessSlip + QStringLiteral(" not exists. Please contact IT Department."));
    auto r = report::Report::open(path);
    for (report::DatabaseTable& t : r->Tables()) common::SetTableLogOn(t, QStringLiteral("VIZIVEDUR"));
    const QDateTime now = common::GetServerDate();
    // Seconds and below are dropped: a server time of 14:07:59 prints as 14:07.
    const QDateTime chargeDate(now.date(), QTime(now.time().hour(), now.time().minute()));
    // Parameters are matched by name; COMPANY, ADMNO and TIN are always blank, and ROOMNUM is
    // always "OPD".
    const QList<QPair<QString, QVariant>> values = {
        {QStringLiteral("REFNUM"), v.Number},
        {QStringLiteral("TITLE"), s.CurrentDeptForm + QStringLiteral(" ASSESSMENT NO. ") + v.Number},
        {QStringLiteral("PATIENT"),
         v.LastName + QStringLiteral(", ") + v.FirstName + QStringLiteral(" ") + v.MiddleName},
        {QStringLiteral("COMPANY"), QString()},
        {QStringLiteral("ADMNO"), QString()},
        {QStringLiteral("TIN"), QString()},
        {QStringLiteral("ISSUER"), issuerName()},
        {QStringLiteral("REMARKS"), v.Portable ? QStringLiteral("PORTABLE") : QString()},
        {QStringLiteral("USERID"), s.actingEmployeeCode()},
        {QStringLiteral("CHARGEDATE"), chargeDate},
        {QStringLiteral("HOSPITAL"), s.HospitalInfo.Company},
        {QStringLiteral("ADDRESS"), s.HospitalInfo.Address1},
        {QStringLiteral("HOSPNUM"), v.HospNum},
        {QStringLiteral("ROOMNUM"), QStringLiteral("OPD")},
        {QStringLiteral("DOCTOR"), common::DoctorPrintName(v.DoctorID, v.Doctor)},
        {QStringLiteral("AGE"), v.Age}};
    // A name the template lacks gives a null field and is skipped without error.
    for (const auto& [name, value] : values)
        if (report::ParameterField* f = r->parameter(name)) f->SetCurrentValue(value);
    return r;
}

void PrintAssessmentSlip(const AssessSlipValues& v) {
    auto r = PrepareAssessmentSlip(v);
    // With AutoPrintForms on, the slip goes straight to the printer and no viewer opens.
    if (session().DeptSetup.AutoPrintForms) {
        r->PrintOut(1);
        return;
    }
    showModal(r, QStringLiteral("Assessment Slip ") + v.Number);
}

bool PrintSiteRequestForm(const AssessSlipValues& v) {
    const Session& s = session();
    // Returns before anything prints, so false means nothing was printed.
    if (!siteRules().siteRequestForms) return false;
    PrintAssessmentSlip(v);
    // The consultation form follows the slip only when the department prints cash request forms;
    // the result is true either way.
    if (s.DeptSetup.CashRequestForm)
        printDocument(kSiteRequestForm, requestFormValues(v.Number, s.CurrentRevenueID), s.DeptSetup.AutoPrintForms);
    return true;
}

int ReprintSavedSlips(const QString& idNum) {
    const Session& s = session();
    // The visit ID is trimmed both for the lookup and for the printed values, and only slips kept
    // under the current employee code are returned.
    const QList<assess::SavedSlip> slips = assess::SavedPrintSlips(idNum.trimmed(), s.currentEmployeeCode());
    // Each slip's values are built here instead of through DocumentParameters: request number,
    // trimmed visit ID, the slip's department, then address before company, then issuer.
    for (const assess::SavedSlip& slip : slips) {
        // The slip's own department, not the window's.
        printDocument(DocumentFile(RequestDocument::ChargeSlipNewFormat),
                      {slip.RequestNum, idNum.trimmed(), slip.RevenueID, s.HospitalInfo.Address1,
                       s.HospitalInfo.Company, issuerName()},
                      s.DeptSetup.AutoPrintForms);
        if (s.DeptSetup.CashRequestForm)
            PrintCashRequestForm(slip.RequestNum, slip.RevenueID, s.DeptSetup.AutoPrintForms);
    }
    // An empty lookup prints nothing and returns 0.
    return int(slips.size());
}

} // namespace charging
