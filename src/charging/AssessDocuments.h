#pragma once
// The charge slip of a saved cash assessment ("ChargeSlip_NewFormat.rpt",
// listing the assessment's lines), shown in the report viewer or written to a
// PDF file. Failures (report::Error, db::Error) reach the caller's guarded
// action.
#include <QString>

namespace charging {

void ShowAssessmentSlip(const QString& assessmentNumber, const QString& idNum, const QString& hospNum);
void AssessmentSlipToPdf(const QString& assessmentNumber, const QString& idNum, const QString& hospNum,
                         const QString& file);

} // namespace charging
