#pragma once
// The charge slip and the quotation of a saved cash assessment ("ChargeSlip_NewFormat.rpt",
// listing the assessment's lines), shown in the report viewer or written to a
// PDF file. Failures (report::Error, db::Error) reach the caller's guarded
// action.
#include <QDate>
#include <QString>

namespace charging {

void ShowAssessmentSlip(const QString& assessmentNumber, const QString& idNum, const QString& hospNum);
void AssessmentSlipToPdf(const QString& assessmentNumber, const QString& idNum, const QString& hospNum,
                         const QString& file);

// The quotation of a saved assessment ("RequestforQuote.rpt", the charge
// slip's values): printed at once when the department prints its forms
// automatically, otherwise shown in the report viewer.
void PrintQuotation(const QString& assessmentNumber, const QString& idNum, const QString& hospNum);
// The department's assessment lines of a day ("ReportAssessmentAll.RPT"),
// shown in the report viewer as "LIST OF ASSESSMENTS".
void ShowAssessmentList(const QDate& day);
void AssessmentListToPdf(const QDate& day, const QString& file);

void QuotationToPdf(const QString& assessmentNumber, const QString& idNum, const QString& hospNum, const QString& file);

} // namespace charging
