#pragma once
// The documents of a saved cash assessment: the charge slip
// ("ChargeSlip_NewFormat.rpt", listing the assessment's lines), the cash
// patient's consultation form ("RadioConsultationChargedCash.rpt"), the
// quotation, the assessment slip ("AssessSlip.rpt"), one site's request form
// and the reprint of the slips kept for a visit.
//
// The documents printed after a save follow the department's AutoPrintForms
// switch: on, each goes straight to the printer without a viewer; off, each
// opens in the report viewer ("Vizivedur Request Form"), one after the other.
// Failures (report::Error, db::Error, a printer error) reach the caller's
// guarded action; the assessment itself is already saved.
#include <report/Report.h>

#include <QDate>
#include <QString>
#include <memory>

namespace charging {

// The charge slip in the viewer "Assessment Slip" (the status list's reprint).
void ShowAssessmentSlip(const QString& assessmentNumber, const QString& idNum, const QString& hospNum);
void AssessmentSlipToPdf(const QString& assessmentNumber, const QString& idNum, const QString& hospNum,
                         const QString& file);

// Save/Print: the charge slip of the new assessment, then, for a user with
// the request-form right (Right44) in a department that prints cash
// patients' request forms (CashRequestForm), the cash consultation form.
void PrintChargeSlip(const QString& assessmentNumber, const QString& idNum, const QString& hospNum);

// The cash consultation form of an assessment for department `revenueID`:
// printed at once with `directPrint`, otherwise shown in the viewer.
void PrintCashRequestForm(const QString& assessmentNumber, const QString& revenueID, bool directPrint);
void CashRequestFormToPdf(const QString& assessmentNumber, const QString& revenueID, const QString& file);

// The quotation of a saved assessment ("RequestforQuote.rpt", the charge
// slip's values): printed at once when the department prints its forms
// automatically, otherwise shown in the report viewer.
void PrintQuotation(const QString& assessmentNumber, const QString& idNum, const QString& hospNum);
void QuotationToPdf(const QString& assessmentNumber, const QString& idNum, const QString& hospNum, const QString& file);

// The department's assessment lines of a day ("ReportAssessmentAll.RPT"),
// shown in the report viewer as "LIST OF ASSESSMENTS".
void ShowAssessmentList(const QDate& day);
void AssessmentListToPdf(const QDate& day, const QString& file);

// What the assessment slip prints of the assessment window.
struct AssessSlipValues {
    QString Number; // the assessment number
    QString LastName, FirstName, MiddleName; // as the boxes hold them
    QString HospNum, Doctor, Age;
    bool Portable = false; // the Portable box: "PORTABLE" in the remarks
    QString DoctorID; // the slip names the doctor as every paper does (common::DoctorPrintName)
};

// The assessment slip, opened from the program's own Reports folder (a
// site's customised copy is not used) with its named values; the charge
// date is the server's clock to the minute. Throws report::Error when the
// template is missing.
std::shared_ptr<report::Report> PrepareAssessmentSlip(const AssessSlipValues& v);
// Printed at once with AutoPrintForms, otherwise shown in the viewer
// "Assessment Slip <number>".
void PrintAssessmentSlip(const AssessSlipValues& v);

// Site FENWIL's request form: the assessment slip, then with CashRequestForm
// the consultation form "RadioConsultation_Version2.rpt". Every other site
// prints nothing and gets false.
bool PrintSiteRequestForm(const AssessSlipValues& v);

// Prints again the charge slips kept for a visit and the current user
// (each with its own department), each followed by its cash consultation
// form when the department prints them. Returns how many slips were kept.
int ReprintSavedSlips(const QString& idNum);

} // namespace charging
