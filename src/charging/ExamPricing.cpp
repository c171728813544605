/*
 * Picks the list an exam code is searched in and computes the out-patient unit price of a found
 * exam. ChooseExamList is a table look-up on the department keyword; ExamUnitPrice walks a ladder
 * of rates, asking PriceSources only in the step that needs each fact, then applies the overrides
 * and the company-mode "4" rule.
 */
#include "ExamPricing.h"

#include <platform/convert.h>
#include <session/siterules.h>

namespace charging {

// "XRAY" with line "XR" gives Section, list 29, class from the record; "XRAY" with line "CT" gives
// ShortOtherRevenue, list 21, no class; a form not in the table gives FullOtherRevenue, list 21,
// class "A".
ExamListChoice ChooseExamList(const QString& form, const QString& line) {
    struct Std {
        const char* form;
        const char* dept;
        int kind;
        bool fromRecord;
    };
    static const Std stds[] = {
        {"CTSCAN", "CT", 14, true}, {"XRAY", "XR", 29, true}, {"ULTRA", "US", 27, true}, {"NUCLEAR", "NU", 20, false}};
    for (const Std& s : stds) {
        if (form != QLatin1String(s.form)) continue;
        if (line == QLatin1String(s.dept)) return {ExamBranch::Section, s.kind, s.fromRecord, QStringLiteral("A")};
        return {ExamBranch::ShortOtherRevenue, 21, false, QString()};
    }
    return {ExamBranch::FullOtherRevenue, 21, false, QStringLiteral("A")};
}

namespace {

// Applied in order, so the last that applies wins: a nonzero special HMO rate, then RateB for an
// ER patient, then RateF for a Verbena patient.
void overrides(platform::Money& price, const ExamRecord& r, const PricingSettings& s, PriceSources& src) {
    if (s.companyRates) {
        const QString hmo = src.specialHMO();
        if (!hmo.isEmpty()) {
            const platform::Money rate = src.specialHMORate(r.ResultCode, hmo);
            if (!rate.isZero()) price = rate;
        }
    }
    if (s.erOut && src.isERPatient()) price = r.RateB;
    if (s.verbenaOut && src.isVerbenaPatient()) price = r.RateF;
}

} // namespace

platform::Money ExamUnitPrice(ExamBranch branch, const ExamRecord& r, const PricingSettings& s, PriceSources& src) {
    const QString cls = src.accountClass();
    const bool hmo = cls == QLatin1String("P");
    const bool wardAmount = s.wardAmountRule && s.nursingRequest;
    platform::Money price;
    // On the short ladder the ward amount is applied after the overrides and so wins over them; on
    // the full ladder the overrides come after and can replace it.
    if (branch == ExamBranch::ShortOtherRevenue) {
        price = hmo ? r.RateH : r.RateA;
        overrides(price, r, s, src);
        if (wardAmount) price = src.requestedAmount(r.ResultCode);
    } else {
        if (wardAmount) {
            price = src.requestedAmount(r.ResultCode);
        } else if (!hmo && s.allowERRate && src.isERPatient()) {
            price = src.rateI(r.ResultCode).rounded(2);
        } else if (siteRulesOf(s.site).businessClassAAPaysRateH && src.businessClass() == QLatin1String("AA")) {
            price = r.RateH;
        } else if (hmo && s.company == QLatin1String("5")) {
            platform::Money rate;
            // When the price list has no row, the price stays as default-constructed.
            if (src.listingHMORate(r.ResultCode, src.isERPatient(), rate)) price = rate;
        } else if (hmo) {
            price = r.RateH;
        } else {
            price = r.RateA;
        }
        overrides(price, r, s, src);
    }
    // Runs after either ladder, so it replaces every earlier price for an HMO account.
    if (!siteRulesOf(s.site).noCompanyModeFourHmoRate && hmo && s.company == QLatin1String("4"))
        price = src.classAHMORate(r.ResultCode);
    return price;
}

} // namespace charging
