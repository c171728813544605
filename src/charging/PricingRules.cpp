/*
 * Looks up and applies special HMO rates to a request grid's lines, and reads an admission's
 * details through a stored procedure.
 */
#include "PricingRules.h"

#include "ChargeColumns.h"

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
    // Row 0 is the heading row, so lines start at row 1; rows without a code are skipped.
    for (int row = 1; row < lines.Rows(); ++row) {
        const QString code = platform::Trim(lines.TextMatrix(row, OutPatientColumn::Code));
        if (code.isEmpty()) continue;
        const platform::Money rate = common::GetSpecialHMORate(code, hmo);
        // A zero rate means the item has no special rate, and the line keeps its price and amount.
        if (rate.isZero()) continue;
        const platform::Money price = rate.rounded(2);
        // The rounded price is multiplied by the quantity cell, and both results are written in
        // cents form. For example, a price of 150.00 with quantity "2" gives an amount of 300.00.
        const platform::Money amount =
            price.times(platform::Money::fromNumber(lines.TextMatrix(row, OutPatientColumn::Quantity)));
        lines.setTextMatrix(row, OutPatientColumn::Price, Cents(price));
        lines.setTextMatrix(row, OutPatientColumn::Amount, Cents(amount));
        ++changed;
    }
    return changed;
}

std::optional<AdmissionDetails> GetPatientAdmissionDetails(const QString& IdNum) {
    const db::Recordset r = db::call(QStringLiteral("Vizivedur..spRadio_GetPatientAdmissionDetails"), {IdNum});
    // When the procedure returns no rows, the result is nullopt rather than empty strings.
    if (r.isEmpty()) return std::nullopt;
    return AdmissionDetails{r.text(QStringLiteral("ChiefComplaint")), r.text(QStringLiteral("AdmDiagnosis"))};
}

} // namespace charging
