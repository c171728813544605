#pragma once
// Exam pricing of the cash assessment window: which list a typed exam code is
// searched in, and the price of a found exam by the patient's type, the
// department's cash basis, the ICU class, the foundation (Verbena) rule and
// the ER rate. Pure functions: the window gathers the facts, these decide.
//
// Precedence of the price, each later rule replacing the earlier one:
//   1. the record's RateA;
//   2. the cash-basis rule (when it applies): basis 1 RateG, basis 2 RateA,
//      any other basis the patient's class column of the class-rate row;
//   3. ICU: rate class "G" while the ICU switch is on: the record's RateG;
//   4. foundation patient while the foundation-cash switch is on: RateF;
//   5. ER patient: RateI.
#include <platform/money.h>

#include <QString>
#include <QStringList>
#include <optional>

namespace charging {

enum class AssessPatientType { WalkIn, OutPatient, InPatient };

// The ways an exam code is searched, by the section keyword.
enum class AssessWay { CT, XRay, XRayOther, Ultrasound, UltrasoundOther, Nuclear, Other };

struct AssessSearch {
    AssessWay way;
    int listKind; // the code-search list: 14 CT, 29 X-ray, 27 ultrasound, 20 nuclear, 21 other revenue
};

// The first way to search for a code typed on a line of `lineDept`, with the
// section keyword `deptForm` current and `currentRevenueID` the current
// department; nothing when the line's department cannot hold the code. An
// ultrasound code not found goes on to UltrasoundOther (NextAssessSearch).
std::optional<AssessSearch> ChooseAssessSearch(const QString& deptForm, const QString& lineDept,
                                               const QString& currentRevenueID);
// The way to try after `way` found nothing; nothing when the search ends.
std::optional<AssessSearch> NextAssessSearch(AssessWay way);
// Other-revenue ways read the other-revenue table for class rates; the rest
// the exam price list.
bool IsOtherRevenueWay(AssessWay way);

// The found item, rates as its list holds them.
struct AssessExamRecord {
    QString ResultCode, Name, Classification, FixRate;
    platform::Money RateA, RateF, RateG, RateI;
};

struct AssessPatient {
    AssessPatientType type = AssessPatientType::OutPatient;
    QString rateClass; // the admission's rate class letter ("A".."O"), any case
    bool er = false;
    bool foundation = false; // the foundation (Verbena) check answered true
};

struct AssessPriceSettings {
    bool evalCashBaseWalkIn = false, evalCashBaseOPD = false, evalCashBaseIPD = false;
    QString cashBasis; // the pricing department's cash basis: "1" cash rate G, "2" rate A, else by class
    bool icuRateClassG = false; // ICU patients (rate class G) pay RateG
    bool foundationCash = false;
};

struct AssessExamPrice {
    platform::Money regular; // the final unit price
    QString classification;
    bool fixedPrice = false; // the amount is typed by the user (record FixRate "N")
};

// `classRow`: the 15 class columns RateA..RateO of the way's class-rate row
// as texts; nothing when the table has no row for the item.
AssessExamPrice PriceAssessExam(AssessWay way, const AssessExamRecord& record, const AssessPatient& patient,
                                const AssessPriceSettings& settings, const std::optional<QStringList>& classRow);

// The reader's fee of an item for a rate class from its nine fee columns
// ReaderFeeA..ReaderFeeI (none: 0). Any other class, or none, takes
// ReaderFeeI for an emergency patient and ReaderFeeA otherwise. The site
// GALDO knows only A to G: a fee that would come from H or I is 0 there.
platform::Money AssessReaderFee(const QString& rateClass, const QList<platform::Money>& feesAtoI, const QString& site,
                                bool er);

// Line amount: price times quantity; empty or non-numeric texts count as 0.
platform::Money AssessLineAmount(const QString& price, const QString& quantity);

} // namespace charging
