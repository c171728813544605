#include "ReceivablePricing.h"

#include <common/ModFunc_Pricing.h>
#include <db/error.h>
#include <platform/convert.h>
#include <session/siterules.h>

namespace receivables {

using charging::inpatient::ChainResult;
using charging::inpatient::ChainSettings;
using charging::inpatient::ClassRule;
using charging::inpatient::Outcome;
using charging::inpatient::RateBlock;
using charging::inpatient::RateStep;
using platform::Money;

RateBlock ReceivableBlock(const QString& deptForm) {
    RateBlock b;
    b.Form = deptForm;
    b.ExamBlock = true;
    b.Classification = ClassRule::FromRecord;
    if (deptForm == QLatin1String("CTSCAN")) b.Listing = suite::ListCTExams;
    else if (deptForm == QLatin1String("XRAY")) b.Listing = suite::ListXRayExams;
    else if (deptForm == QLatin1String("ULTRA")) b.Listing = suite::ListUltrasoundExams;
    else {
        // Every other section is searched among the other revenues of the
        // line's department and carries no classification.
        b.Listing = suite::ListOtherRevenue;
        b.Classification = ClassRule::None;
    }
    b.Name = QStringLiteral("receivable ") + deptForm;
    b.SetsOtherSection = b.Listing == suite::ListOtherRevenue;
    b.Chain = {RateStep::ICURate, RateStep::CompanyMarkUpLadder, RateStep::CompanyRateH, RateStep::HMOLadder,
               RateStep::RecordLadder};
    return b;
}

ChainResult PriceReceivableExam(QString& code, const ReceivablePricingInput& in, charging::inpatient::RateSources& src,
                                const std::function<QString()>& visitCompanyClass) {
    ChainSettings s;
    s.Site = in.Site;
    // Mode "4" is the receivable's own last override (below), not the chain's.
    s.CompanyMode = in.CompanyMode == QLatin1String("4") ? QString() : in.CompanyMode;
    s.AllowICURate = in.AllowICURate;
    s.WardAmountRule = in.WardAmountRule;
    s.NursingRequest = in.NursingRequest;
    s.RoomClass = in.RateClass;
    s.LineDepartment = in.LineDepartment;
    s.RequestRevenueID = in.EntryDeptCode;
    const RateBlock block = ReceivableBlock(in.DeptForm);
    ChainResult out = charging::inpatient::RunRateChain(block, code, s, src);
    if (out.Result != Outcome::Priced && out.Result != Outcome::ZeroAmount) return out;
    try {
        Money price = out.Price;
        const auto& record = out.Item.Record;
        // An emergency admission where the site says so: the section's emergency rate (RateF);
        // a CT exam adds the department's company mark-up to it.
        if (siteRulesOf(in.Site).emergencyReceivableRateF && src.isERPatient()) {
            const Money rateF = record.RateF;
            price = rateF;
            if (in.DeptForm == QLatin1String("CTSCAN")) price = rateF + rateF.times(src.companyMarkUp()).dividedBy(100);
            out.PricedBy = QStringLiteral("emergency rate");
        }
        if (src.isVerbenaPatient()) {
            price = record.RateF;
            out.PricedBy = QStringLiteral("foundation rate");
        }
        if (in.CompanyMode == QLatin1String("4") && visitCompanyClass() == QLatin1String("P")) {
            // An admitted patient's number ends in a digit: his own class;
            // any other account class A. The letter is upper-cased, so a
            // lower-case class never reaches the readers' fee columns.
            const QString opd = platform::Trim(in.OPDNo);
            const bool admitted = !opd.isEmpty() && opd.back().isDigit();
            price = common::GetHMORate(out.Item.Code, admitted ? in.RateClass.toUpper() : QStringLiteral("A"));
            out.PricedBy = QStringLiteral("socialized rate");
        }
        out.Price = price.rounded(2);
        out.FixedRate = src.fixedRate(out.Item.Code);
        out.Result = out.Price.isZero() ? Outcome::ZeroAmount : Outcome::Priced;
    } catch (const db::Error& e) {
        out.Result = Outcome::Failed;
        out.Error = e.description();
    }
    return out;
}

} // namespace receivables
