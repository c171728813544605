#pragma once
// The in-patient rate chain: how one code typed on a line of the in-patient
// request grid is found and priced for an admitted patient.
//
// Ten blocks (an exam block and an other-revenue item block for CT, X-ray,
// ultrasound, nuclear medicine and the other departments) differ only in
// data, held in one table of RateBlock rows: the code-search listing, whether
// the item is an exam (cash-basis check, classification, HMO rate of company
// mode "4"), the order of the rate steps and the classification rule. One
// engine, RunRateChain, walks a block:
//
//   look-up -> cash-basis check (exam blocks) -> ward-requested amount, or
//   the block's rate steps until the first that applies -> open quantity ->
//   foundation and emergency overrides -> classification -> HMO rate of
//   mode "4" (exam blocks) -> reader's and professional fees -> zero check.
//
// The facts about the patient, the item and the price lists come through
// RateSources, asked only when a step needs them. A source that fails
// throws db::Error; the chain then ends with Outcome::Failed and the error's
// description, never with a price some other rule made up. Only the
// cash-basis test counts a failure as a refusal (the safe side).
//
// Pure: no window, no message box. The caller shows the messages and writes
// or clears the line.
#include <suite/clsCodeSearch.h>

#include <platform/money.h>

#include <QString>
#include <optional>
#include <vector>

namespace charging::inpatient {

enum class RateStep {
    ICURate, // intensive-care patient of a department that grants it
    CompanyRateH, // company class "P", company mode "3": the record's RateH
    EmergencyRateI, // site DROMEK, emergency patient: the record's RateI
    CompanyMarkUpLadder, // company class "P", mode "1": record rate of the class plus the company mark-up
    HMOLadder, // company class "P", mode "5": HMORate<class> of the exam price list
    RoomLadder, // Rate<class> of the block's price table
    RecordLadder, // Rate<class> of the found record, classes A to H (the receivable entry)
};

// Where the room ladder reads the line's price row.
enum class PriceTable {
    ExamListing, // tbBillExamListing by RevenueID and ItemID
    OtherRevenue, // tbCoOtherRevenue by OtherSectionID and OtherRevenueID
};

enum class ClassRule {
    FromRecord, // the record's classification, "A" when empty
    AlwaysA,
    None, // empty classification
};

struct RateBlock {
    QString Name; // "CT exam", "CT item", ...
    QString Form; // section keyword; empty: any other section
    QString TypeCode; // "CT", "XR", "US", "NU"; empty: the current revenue code
    bool ExamBlock = false;
    int Listing = suite::ListOtherRevenue;
    bool SetsOtherSection = true; // the look-up searches the line's department
    PriceTable LadderTable = PriceTable::ExamListing;
    ClassRule Classification = ClassRule::None;
    std::vector<RateStep> Chain;
};

// The ten blocks, in dispatch order.
const std::vector<RateBlock>& RateBlocks();

// The block that prices a line: by the current section keyword, the exam
// block when the request's revenue code equals the block's type code (the
// current revenue code for the other departments) or the sections are
// unified, else the item block.
const RateBlock& ChooseRateBlock(const QString& deptForm, const QString& requestRevenueID,
                                 const QString& currentRevenueID, bool unifiedSections);

// The department's rules and the window's state that the chain reads.
struct ChainSettings {
    QString Site; // HospitalInfo.ClientName
    QString CompanyMode; // DeptSetup.company, compared as exact text
    bool AllowICURate = false;
    bool VerbenaIn = false;
    bool ERIn = false;
    bool CashBasisRule = false; // RisSettings.Setting49 is exactly "1"
    bool WardAmountRule = false; // RisSettings.Setting50 reads as the number 1 (not a number: 0)
    bool NursingRequest = false; // the window works on a ward request
    QString RoomClass; // the patient's rate class, any case
    QString LineDepartment; // the line's "Department" cell
    QString RequestRevenueID; // the request's revenue code (the cash-basis check may fill an empty one)
};

// The found item: code, name and the search record's rates and classification.
struct FoundItem {
    QString Code, Name;
    suite::CodeRates Record;
};

class RateSources {
public:
    virtual ~RateSources() = default;
    // The code-search look-up of the block's listing; false when not found.
    virtual bool lookUp(const RateBlock& block, QString& criteria, FoundItem& item) = 0;
    virtual QString companyClass() = 0; // "P": HMO or company account
    virtual bool isICUPatient() = 0;
    virtual platform::Money icuRate(const QString& code, const QString& companyClass) = 0;
    virtual bool isERPatient() = 0;
    virtual bool isVerbenaPatient() = 0;
    virtual platform::Money companyMarkUp() = 0; // of the department whose set-up is current
    // The patient may be charged for the item; may fill an empty revenue code.
    virtual bool examAllowed(QString& requestRevenueID, const QString& code) = 0;
    virtual platform::Money requestedAmount(const QString& code, const QString& revenueID) = 0;
    // A price column of the row of the table for (department, item); nothing
    // when there is no row, the value is null or not a number.
    virtual std::optional<platform::Money> priceColumn(PriceTable table, const QString& department, const QString& code,
                                                       const QString& column) = 0;
    // OpenQuantity of the item's exam price-list row in the current department; nothing without a row.
    virtual std::optional<bool> openQuantity(const QString& code) = 0;
    virtual platform::Money hmoRate(const QString& code, const QString& rateClass) = 0;
    virtual platform::Money readerFee(const QString& code, const QString& rateClass) = 0;
    virtual platform::Money professionalFee(const QString& code, const QString& rateClass) = 0;
    virtual bool fixedRate(const QString& code) = 0;
    // Whether the item is a service fee (the e-mail of a result), which has
    // one price for every patient: no exam's intensive-care rate applies.
    virtual bool isServiceFee(const QString& /*code*/) { return false; }
};

enum class Outcome {
    Priced,
    NotFound, // no message
    CashBasisRefused, // "Non-Emergency items cannot be charged for CASH-BASIS patient(s)." ...
    ZeroAmount, // "Cannot process Zero Amount." ...
    Failed, // a source failed: Error holds its description
};

struct ChainResult {
    Outcome Result = Outcome::NotFound;
    FoundItem Item;
    platform::Money Price;
    platform::Money ReaderFee, ProfessionalFee;
    QString Classification;
    // "1" when the quantity may be typed, "0" when not; unset when the
    // price list has no row for the item (the lock stays as it was).
    std::optional<bool> OpenQuantity;
    bool FixedRate = false;
    QString PricedBy; // the rule that set the price (for messages and tests)
    QString RequestRevenueID; // as the cash-basis check left it
    QString Error;
};

ChainResult RunRateChain(const RateBlock& block, QString& criteria, const ChainSettings& settings,
                         RateSources& sources);

// The message texts of the refusals.
QString CashBasisMessage();
QString ZeroAmountMessage(const QString& itemName);
QString NoRoomClassMessage(const QString& room);

// The fifteen rate-class letters "A" to "O"; a class is one of them after
// upper-casing, else it matches no rung.
bool IsRateLetter(const QString& upperClass);

} // namespace charging::inpatient
