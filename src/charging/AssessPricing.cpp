/*
 * Pure functions that decide where a typed exam code is searched and what a found item costs.
 * ChooseAssessSearch picks the first search way and code list from the section keyword and the
 * line's department. NextAssessSearch gives the single fallback, from ultrasound to other revenue.
 * IsOtherRevenueWay tells the caller which table supplies the class-rate row that PriceAssessExam
 * takes. PriceAssessExam applies its rules in a fixed order, each later one overriding the price.
 * AssessReaderFee and AssessLineAmount derive the remaining money figures.
 */
#include "AssessPricing.h"

#include <platform/convert.h>
#include <session/siterules.h>

namespace charging {

std::optional<AssessSearch> ChooseAssessSearch(const QString& form, const QString& lineDept,
                                               const QString& currentRevenueID) {
    // CT and nuclear codes are searched whatever department the line belongs to.
    if (form == QLatin1String("CTSCAN")) return AssessSearch{AssessWay::CT, 14};
    if (form == QLatin1String("XRAY")) {
        if (lineDept == QLatin1String("XR")) return AssessSearch{AssessWay::XRay, 29};
        // An X-ray keyword on a line of any department other than XR searches the other-revenue
        // list 21 instead of list 29.
        return AssessSearch{AssessWay::XRayOther, 21};
    }
    if (form == QLatin1String("ULTRA")) {
        if (lineDept == QLatin1String("US")) return AssessSearch{AssessWay::Ultrasound, 27};
        // Under the ultrasound keyword, a line of another department has no list to search.
        return std::nullopt;
    }
    if (form == QLatin1String("NUCLEAR")) return AssessSearch{AssessWay::Nuclear, 20};
    // For any other keyword, only a line of the current department can hold a code; for example, a
    // line of LAB while the current department is RAD gives nothing.
    if (lineDept != currentRevenueID) return std::nullopt;
    return AssessSearch{AssessWay::Other, 21};
}

std::optional<AssessSearch> NextAssessSearch(AssessWay way) {
    // Ultrasound is the only way with a second search; every other way ends after one try.
    if (way == AssessWay::Ultrasound) return AssessSearch{AssessWay::UltrasoundOther, 21};
    return std::nullopt;
}

bool IsOtherRevenueWay(AssessWay way) {
    return way == AssessWay::XRayOther || way == AssessWay::UltrasoundOther || way == AssessWay::Other;
}

namespace {

bool assessCashBasisApplies(AssessWay way, const AssessPatient& p, const AssessPriceSettings& s) {
    // For other-revenue X-ray and ultrasound, the cash basis applies to walk-ins and in-patients
    // whatever the three switches say.
    if (way == AssessWay::XRayOther || way == AssessWay::UltrasoundOther)
        return p.type != AssessPatientType::OutPatient;
    switch (p.type) {
    case AssessPatientType::WalkIn: return s.evalCashBaseWalkIn;
    case AssessPatientType::OutPatient: return s.evalCashBaseOPD;
    case AssessPatientType::InPatient: return s.evalCashBaseIPD;
    }
    // Reached only for a value outside the three enumerators.
    return false;
}

// The class column of the class-rate row; nothing when there is no row, the
// class is not A..O or the value is not a number.
std::optional<platform::Money> assessClassRate(const QString& rateClass, const std::optional<QStringList>& row) {
    if (!row) return std::nullopt;
    const QString cls = rateClass.trimmed().toUpper();
    // The class is trimmed and upper-cased, so " c " becomes C, column 2; "AB" or "P" give
    // nothing.
    if (cls.size() != 1 || cls[0] < QLatin1Char('A') || cls[0] > QLatin1Char('O')) return std::nullopt;
    // QStringList::value gives an empty text for an index past the row's end, which then yields
    // nothing.
    const QString text = row->value(cls[0].unicode() - 'A').trimmed();
    if (text.isEmpty() || !platform::IsNumeric(text)) return std::nullopt;
    return platform::Money::fromText(text);
}

} // namespace

AssessExamPrice PriceAssessExam(AssessWay way, const AssessExamRecord& r, const AssessPatient& p,
                                const AssessPriceSettings& s, const std::optional<QStringList>& classRow) {
    platform::Money price = r.RateA;
    if (assessCashBasisApplies(way, p, s)) {
        const platform::Money basis = platform::Money::fromText(s.cashBasis.trimmed());
        if (basis == platform::Money::whole(1)) price = r.RateG;
        else if (basis == platform::Money::whole(2)) price = r.RateA;
        else if (const auto v = assessClassRate(p.rateClass, classRow)) price = *v;
    }
    // The class is compared exactly here, without trimming or case folding: "g" does not match.
    if (s.icuRateClassG && p.rateClass == QLatin1String("G")) price = r.RateG;
    if (s.foundationCash && p.foundation) price = r.RateF;
    // The ER rule runs last, so it overrides the ICU and foundation prices.
    if (p.er) price = r.RateI;

    AssessExamPrice out;
    out.regular = price;
    out.fixedPrice = r.FixRate == QLatin1String("N");
    switch (way) {
    case AssessWay::CT:
    case AssessWay::XRay:
    case AssessWay::Ultrasound:
        out.classification = r.Classification.trimmed().isEmpty() ? QStringLiteral("A") : r.Classification;
        break;
    case AssessWay::Nuclear:
    case AssessWay::Other: out.classification = QStringLiteral("A"); break;
    case AssessWay::XRayOther:
    // Other-revenue ways leave the classification empty.
    case AssessWay::UltrasoundOther: break;
    }
    return out;
}

platform::Money AssessReaderFee(const QString& rateClass, const QList<platform::Money>& fees, const QString& site,
                                bool er) {
    const QString cls = rateClass.trimmed().toUpper();
    // For example, "b" gives 'B', which becomes fee column 1.
    int c = cls.size() == 1 ? cls[0].unicode() : 0;
    // A class without a fee column of its own (an empty one too): an
    // emergency patient's is I, anyone else's A.
    if (c < 'A' || c > 'I') c = er ? 'I' : 'A';
    // A site that keeps no H and I fees charges nothing from them.
    if (siteRulesOf(site).noReaderFeesHI && c > 'G') return {};
    // An empty fee list, as when there is no price-list row, gives a default Money through
    // value().
    return fees.value(c - 'A');
}

platform::Money AssessLineAmount(const QString& price, const QString& quantity) {
    // For example, "150.00" times "2" gives 300.00.
    return NumericMoney(price).times(NumericMoney(quantity));
}

} // namespace charging
