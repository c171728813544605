#pragma once
// The price of an exam code typed on a line of the receivable entry, for a
// billed patient: the in-patient rate chain's rules in the receivable
// order (ward-requested amount, ICU rate, company modes "1", "3" and "5",
// then the class rate of the found record), followed by the receivable
// overrides: the OKU emergency rate, the foundation rate and the socialized
// company rate of mode "4". Pure but for the sources it asks: no window, no
// message box.
#include <charging/InPatientQueries.h>
#include <charging/InPatientRateChain.h>

#include <platform/money.h>

#include <QString>
#include <functional>

namespace receivables {

// The department's rules and the window's state the price depends on.
struct ReceivablePricingInput {
    QString DeptForm; // the section keyword of the line's department (after it was made current)
    QString LineDepartment; // the line's "Department" cell
    QString EntryDeptCode; // the department the line is charged under
    QString AdmNo, OPDNo; // txtAdmNo, txtOPDNo
    QString RateClass; // the patient's rate class, any case
    QString CompanyMode; // DeptSetup.company, compared as text
    QString Site; // HospitalInfo.ClientName
    bool AllowICURate = false;
    bool WardAmountRule = false; // numbered setting 50 reads as 1
    bool NursingRequest = false;
};

// The section's listing and classification rule, with the receivable chain.
charging::inpatient::RateBlock ReceivableBlock(const QString& deptForm);

// The chain's outcome with the overrides applied; Priced and ZeroAmount carry
// the item, the price to the cent, the classification and the fixed-rate flag.
// `visitCompanyClass` is Check_IfHMO of the visit number box ("P": a company
// or HMO account), asked only for company mode "4".
charging::inpatient::ChainResult PriceReceivableExam(QString& code, const ReceivablePricingInput& in,
                                                     charging::inpatient::RateSources& sources,
                                                     const std::function<QString()>& visitCompanyClass);

// The chain's sources for a billed patient (admission number `admNo`): the
// in-patient window's, without the cash-basis refusal, the open-quantity
// lock and the readers' and professional fees, which the receivable entry
// does not apply.
class DbReceivableSources : public charging::inpatient::DbRateSources {
public:
    using DbRateSources::DbRateSources;
    bool examAllowed(QString&, const QString&) override { return true; }
    std::optional<bool> openQuantity(const QString&) override { return std::nullopt; }
    platform::Money readerFee(const QString&, const QString&) override { return {}; }
    platform::Money professionalFee(const QString&, const QString&) override { return {}; }
};

} // namespace receivables
