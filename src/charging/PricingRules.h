#pragma once
// The smaller pricing rules the charging windows call: special HMO rates of
// request lines and the admission details of the assessment window.
#include "ChargeLines.h"

#include <QString>
#include <optional>

namespace charging {

// Replaces the price of every line whose item has a special rate of the
// patient's special HMO (while DeptSetup.CompanyRates is on) and recomputes
// its amount as price times quantity; other lines keep their prices. Returns
// the number of lines changed. A quantity that is not a number stops with
// platform::ConversionError; lines already handled keep their new prices.
// Columns: code 2, price 4, quantity 5, amount 6 (as every charging grid).
int InitSpecializedRates(ChargeLines& lines, const QString& IdNum);

// The chief complaint and admission diagnosis of an admission (the
// assessment window's GetDiagnosis); nothing when the procedure gives no row.
struct AdmissionDetails {
    QString ChiefComplaint, AdmDiagnosis;
};
std::optional<AdmissionDetails> GetPatientAdmissionDetails(const QString& IdNum);

} // namespace charging
