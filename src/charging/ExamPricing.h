#pragma once
// The out-patient exam price: which list an exam code is searched in, and
// the price ladder, overrides and company rule that give the unit price of
// a found exam. Every out-patient exam starts from the class-A rates; no
// mark-up is applied here.
//
// The facts about the patient and the price lists come through PriceSources,
// asked only when a step needs them. A source that fails throws (db::Error):
// pricing then stops with the error instead of changing a price silently.
#include <platform/money.h>

#include <QString>

namespace charging {

// The searched list and how the line is priced.
enum class ExamBranch {
    Section, // the section's own exam list, full ladder
    ShortOtherRevenue, // another department of a standard section: short ladder
    FullOtherRevenue, // a section without its own list: full ladder
};

struct ExamListChoice {
    ExamBranch branch;
    int listKind; // the code-search list: 14 CT, 29 X-ray, 27 ultrasound, 20 nuclear, 21 other
    bool classFromRecord; // the record's classification ("A" when empty)
    QString fixedClass; // otherwise this classification ("A" or empty)
};

// By the section keyword of the current department and the line's department.
ExamListChoice ChooseExamList(const QString& deptForm, const QString& lineRevenueID);

// The found item of the code search, rates as the list holds them.
struct ExamRecord {
    QString ResultCode, Name, Classification;
    platform::Money RateA, RateB, RateF, RateH;
};

class PriceSources {
public:
    virtual ~PriceSources() = default;
    virtual QString accountClass() = 0; // Check_IfHMO: "P" for HMO / company
    virtual bool isERPatient() = 0;
    virtual bool isVerbenaPatient() = 0;
    virtual QString businessClass() = 0;
    virtual platform::Money requestedAmount(const QString& itemID) = 0; // pending ward request, 0 when none
    virtual platform::Money rateI(const QString& itemID) = 0; // ER rate of the master list
    // The price-list row's HMO rate ("A" or "I"); false when there is no row.
    virtual bool listingHMORate(const QString& itemID, bool er, platform::Money& rate) = 0;
    virtual QString specialHMO() = 0; // the patient's special HMO code, or empty
    virtual platform::Money specialHMORate(const QString& itemID, const QString& hmo) = 0;
    virtual platform::Money classAHMORate(const QString& itemID) = 0;
};

struct PricingSettings {
    bool wardAmountRule = false; // numbered setting 50 equals 1
    bool nursingRequest = false; // the window was filled from a ward request
    bool allowERRate = false, erOut = false, verbenaOut = false, companyRates = false;
    QString company; // the company mode "1" to "5"
    QString site; // the hospital's site code
};

// The unit price of a found exam record.
platform::Money ExamUnitPrice(ExamBranch branch, const ExamRecord& r, const PricingSettings& s, PriceSources& src);

} // namespace charging
