#include "PricingRules.h"

#include <common/ModFunc_Pricing.h>
#include <db/db.h>
#include <platform/convert.h>
#include <session/session.h>

namespace charging {

int InitSpecializedRates(ChargeLines& lines, const QString& IdNum) {
    if (!session().DeptSetup.CompanyRates) return 0;
    const QString hmo = common::CheckIfSpecialHMO(platform::Trim(IdNum));
    if (hmo.isEmpty()) return 0;
    int changed = 0;
    for (int row = 1; row < lines.Rows(); ++row) {
        const QString code = platform::Trim(lines.TextMatrix(row, 2));
        if (code.isEmpty()) continue;
        const double rate = common::GetSpecialHMORate(code, hmo);
        if (rate == 0) continue;
        const QString price = platform::Format(rate, QStringLiteral("0.00"));
        const double amount = platform::CDbl(price) * platform::CDbl(lines.TextMatrix(row, 5));
        lines.setTextMatrix(row, 4, price);
        lines.setTextMatrix(row, 6, platform::Format(amount, QStringLiteral("0.00")));
        ++changed;
    }
    return changed;
}

std::optional<AdmissionDetails> GetPatientAdmissionDetails(const QString& IdNum) {
    const db::Recordset r = db::call(QStringLiteral("Vizivedur..spRadio_GetPatientAdmissionDetails"), {IdNum});
    if (r.isEmpty()) return std::nullopt;
    return AdmissionDetails{r.text(QStringLiteral("ChiefComplaint")), r.text(QStringLiteral("AdmDiagnosis"))};
}

} // namespace charging
