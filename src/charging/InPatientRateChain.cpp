/*
 * Finds and prices one code typed on an in-patient request line. RateBlocks builds a static table
 * of exam and item block pairs through exam() and item(). ChooseRateBlock picks a pair by section
 * keyword, then one row of it by revenue code. RunRateChain walks that row's Chain through
 * runStep, asks RateSources for each fact as a step needs it, and fills a ChainResult. A db::Error
 * from any source ends the run as Outcome::Failed, except in the cash-basis test, where a failure
 * counts as a refusal.
 */
#include "InPatientRateChain.h"

#include <db/error.h>
#include <platform/convert.h>
#include <session/siterules.h>

namespace charging::inpatient {

namespace {

using enum RateStep;

// The first step whose test holds stops the chain, so the order decides which rule wins when
// several apply; CT tries company rate H before emergency rate I, the other exam chains the
// reverse.
const std::vector<RateStep> kCTChain{ICURate, CompanyRateH, EmergencyRateI, HMOLadder, RoomLadder};
const std::vector<RateStep> kExamChain{ICURate,   EmergencyRateI, CompanyMarkUpLadder,
                                       HMOLadder, CompanyRateH,   RoomLadder};
// Item blocks are priced by the room-class ladder alone.
const std::vector<RateStep> kItemChain{RoomLadder};

RateBlock exam(const char* name, const char* form, const char* type, int listing, PriceTable table, ClassRule cls,
               const std::vector<RateStep>& chain) {
    RateBlock b;
    b.Name = QLatin1String(name);
    b.Form = QLatin1String(form);
    b.TypeCode = QLatin1String(type);
    b.ExamBlock = true;
    b.Listing = listing;
    // True exactly when the block searches the other-revenue listing; item() sets it
    // unconditionally.
    b.SetsOtherSection = listing == suite::ListOtherRevenue;
    b.LadderTable = table;
    b.Classification = cls;
    b.Chain = chain;
    return b;
}

RateBlock item(const char* name, const char* form, const char* type) {
    RateBlock b;
    b.Name = QLatin1String(name);
    b.Form = QLatin1String(form);
    b.TypeCode = QLatin1String(type);
    b.ExamBlock = false;
    b.Listing = suite::ListOtherRevenue;
    b.SetsOtherSection = true;
    b.LadderTable = PriceTable::OtherRevenue;
    b.Classification = ClassRule::None;
    b.Chain = kItemChain;
    return b;
}

// Company class "P" is the one the three company steps and the mode-four HMO rate all test for.
const QString kP = QStringLiteral("P");

QString stepName(RateStep s) {
    switch (s) {
    case ICURate: return QStringLiteral("ICU rate");
    case CompanyRateH: return QStringLiteral("company rate H");
    case EmergencyRateI: return QStringLiteral("emergency rate I");
    case CompanyMarkUpLadder: return QStringLiteral("company mark-up ladder");
    case HMOLadder: return QStringLiteral("HMO ladder");
    case RoomLadder: return QStringLiteral("room-class ladder");
    case RecordLadder: return QStringLiteral("class rate");
    }
    return {};
}

using platform::Money;

// Two decimals, half away from zero (the "#####.00" pattern read back).
Money cents(Money v) { return v.rounded(2); }

// One rate step: true when its test held (the chain then stops), whether or
// not it found a price.
bool runStep(RateStep step, const RateBlock& block, const FoundItem& it, const ChainSettings& s, RateSources& src,
             Money& price) {
    // Upper-cased once so the letter tests and the column names agree: room class "c" reads column
    // "RateC" or "HMORateC".
    const QString cls = s.RoomClass.toUpper();
    switch (step) {
    case ICURate:
        // Service fees skip this step and fall to the next; for any other code this step stops the
        // chain, even when the rate it reads is zero.
        if (!(src.isICUPatient() && s.AllowICURate) || src.isServiceFee(it.Code)) return false;
        price = cents(src.icuRate(it.Code, src.companyClass()));
        return true;
    case CompanyRateH:
        if (!(src.companyClass() == kP && s.CompanyMode == QLatin1String("3"))) return false;
        price = it.Record.RateH;
        return true;
    case EmergencyRateI:
        if (!(siteRulesOf(s.Site).emergencyInPatientRateI && src.isERPatient())) return false;
        price = it.Record.RateI;
        return true;
    case CompanyMarkUpLadder: {
        if (!(src.companyClass() == kP && s.CompanyMode == QLatin1String("1"))) return false;
        // A class outside "A" to "O" still stops the chain with the price unchanged; the mark-up
        // is a percentage, so rate 200.00 with mark-up 10 gives 200.00 + 2000.00/100 = 220.00.
        if (IsRateLetter(cls)) {
            const Money r = it.Record.Rate(cls);
            price = r + r.times(src.companyMarkUp()).dividedBy(100);
        }
        return true;
    }
    case HMOLadder:
        if (!(src.companyClass() == kP && s.CompanyMode == QLatin1String("5"))) return false;
        // No row, a null or a non-number leaves the price unchanged, yet the step still returns
        // true.
        if (IsRateLetter(cls))
            if (auto v = src.priceColumn(PriceTable::ExamListing, s.LineDepartment, it.Code,
                                         QStringLiteral("HMORate") + cls))
                price = *v;
        return true;
    case RecordLadder:
        // This ladder accepts only "A" to "H", narrower than IsRateLetter's "A" to "O".
        if (cls.size() == 1 && cls[0] >= QLatin1Char('A') && cls[0] <= QLatin1Char('H')) price = it.Record.Rate(cls);
        return true;
    case RoomLadder:
        if (IsRateLetter(cls))
            if (auto v = src.priceColumn(block.LadderTable, s.LineDepartment, it.Code, QStringLiteral("Rate") + cls))
                price = *v;
        return true;
    }
    return false;
}

// Fee classes run "A" to "N", one letter short of the rate letters, so class "O" can get a rate
// but no reader's or professional fee and no mode-four HMO rate.
bool feeLetter(const QString& upperClass) {
    return upperClass.size() == 1 && upperClass[0] >= QLatin1Char('A') && upperClass[0] <= QLatin1Char('N');
}

} // namespace

const std::vector<RateBlock>& RateBlocks() {
    static const std::vector<RateBlock> blocks{
        exam("CT exam", "CTSCAN", "CT", suite::ListCTExams, PriceTable::ExamListing, ClassRule::FromRecord, kCTChain),
        item("CT item", "CTSCAN", "CT"),
        exam("X-ray exam", "XRAY", "XR", suite::ListXRayExams, PriceTable::ExamListing, ClassRule::FromRecord,
             kExamChain),
        item("X-ray item", "XRAY", "XR"),
        exam("ultrasound exam", "ULTRA", "US", suite::ListUltrasoundExams, PriceTable::ExamListing,
             ClassRule::FromRecord, kExamChain),
        item("ultrasound item", "ULTRA", "US"),
        exam("nuclear-medicine exam", "NUCLEAR", "NU", suite::ListNuclearExams, PriceTable::ExamListing,
             ClassRule::AlwaysA, kExamChain),
        item("nuclear-medicine item", "NUCLEAR", "NU"),
        exam("other-departments exam", "", "", suite::ListOtherRevenue, PriceTable::OtherRevenue, ClassRule::AlwaysA,
             kExamChain),
        item("other-departments item", "", ""),
    };
    return blocks;
}

const RateBlock& ChooseRateBlock(const QString& deptForm, const QString& requestRevenueID,
                                 const QString& currentRevenueID, bool unifiedSections) {
    const auto& blocks = RateBlocks();
    // The last two rows serve every section without rows of its own.
    size_t first = blocks.size() - 2;
    // Only exam rows (even indices) before the last pair are compared, since each section's exam
    // row is followed by its item row; "XRAY" matches at i = 2, and no match keeps first at size -
    // 2, the other-departments pair.
    for (size_t i = 0; i + 2 < blocks.size(); i += 2)
        if (blocks[i].Form == deptForm) {
            first = i;
            break;
        }
    // The other-departments row has an empty type code, so the request's code is compared with the
    // current revenue code instead.
    const QString type = blocks[first].TypeCode.isEmpty() ? currentRevenueID : blocks[first].TypeCode;
    // Relies on the pairing: first + 1 is always the item row of the same section.
    return (requestRevenueID == type || unifiedSections) ? blocks[first] : blocks[first + 1];
}

bool IsRateLetter(const QString& upperClass) {
    return upperClass.size() == 1 && upperClass[0] >= QLatin1Char('A') && upperClass[0] <= QLatin1Char('O');
}

QString CashBasisMessage() {
    return QStringLiteral("Non-Emergency items cannot be charged for CASH-BASIS patient(s).") +
           QStringLiteral(" Please proceed to Cash Assessment entry. ");
}

QString ZeroAmountMessage(const QString& itemName) {
    return QStringLiteral("Cannot process Zero Amount.") + itemName +
           QStringLiteral(". Please Contact IT department for details.");
}

QString NoRoomClassMessage(const QString& room) {
    return QStringLiteral("Unidentified Room Classification. Room:") + room + QStringLiteral("\r\n") +
           QStringLiteral("Please Contact IT Department.");
}

// criteria is passed on by reference to lookUp, which may change it for the caller.
ChainResult RunRateChain(const RateBlock& block, QString& criteria, const ChainSettings& s, RateSources& src) {
    ChainResult out;
    out.RequestRevenueID = s.RequestRevenueID;
    try {
        // Look-up.
        if (!src.lookUp(block, criteria, out.Item)) {
            // A missing item returns before any other source is asked.
            out.Result = Outcome::NotFound;
            return out;
        }
        const FoundItem& it = out.Item;

        // Cash-basis check: a test that cannot be made refuses the item.
        if (block.ExamBlock) {
            bool allowed = false;
            // The inner try turns a failing test into "not allowed" rather than Failed; without
            // CashBasisRule a disallowed exam is still priced.
            try {
                // examAllowed may fill an empty revenue code, and requestedAmount below then reads
                // the filled one.
                allowed = src.examAllowed(out.RequestRevenueID, it.Code);
            } catch (const db::Error&) {
                allowed = false;
            }
            if (!allowed && s.CashBasisRule) {
                out.Result = Outcome::CashBasisRefused;
                return out;
            }
        }

        // The ward-requested amount, else the block's rate steps.
        Money price;
        // The ward amount replaces every rate step; otherwise every chain in the table ends with
        // RoomLadder, which always returns true, so PricedBy is always set.
        if (s.WardAmountRule && s.NursingRequest) {
            price = src.requestedAmount(it.Code, out.RequestRevenueID);
            out.PricedBy = QStringLiteral("ward-requested amount");
        } else {
            for (RateStep step : block.Chain)
                if (runStep(step, block, it, s, src, price)) {
                    out.PricedBy = stepName(step);
                    break;
                }
        }

        // Open quantity.
        if (!it.Code.isEmpty()) out.OpenQuantity = src.openQuantity(it.Code);

        // Overrides: the emergency rate wins over the foundation rate.
        if (s.VerbenaIn && src.isVerbenaPatient()) {
            price = it.Record.RateF;
            out.PricedBy = QStringLiteral("foundation override");
        }
        if (s.ERIn && src.isERPatient()) {
            price = it.Record.RateB;
            out.PricedBy = QStringLiteral("emergency override");
        }

        // Classification.
        switch (block.Classification) {
        case ClassRule::FromRecord: {
            const QString c = platform::Trim(it.Record.Classification);
            // The record's classification is trimmed first; a blank one becomes "A".
            out.Classification = c.isEmpty() ? QStringLiteral("A") : c;
            break;
        }
        case ClassRule::AlwaysA: out.Classification = QStringLiteral("A"); break;
        case ClassRule::None: break;
        }

        // Company mode "4": the HMO rate, for exams, when the price list has one.
        const QString cls = s.RoomClass.toUpper();
        // Runs after the overrides, so a positive HMO rate replaces even the emergency override; a
        // zero or negative rate, or a class outside "A" to "N", keeps the price.
        if (block.ExamBlock && !siteRulesOf(s.Site).noCompanyModeFourHmoRate && s.CompanyMode == QLatin1String("4") &&
            src.companyClass() == kP) {
            const Money hmo = feeLetter(cls) ? src.hmoRate(it.Code, cls) : Money();
            if (hmo > Money()) {
                price = hmo;
                out.PricedBy = QStringLiteral("HMO rate");
            }
        }

        // Fees of the class; classes outside "A" to "N" have none.
        if (feeLetter(cls)) {
            // Both fees use the same upper-cased class as the rate steps.
            out.ReaderFee = src.readerFee(it.Code, cls);
            out.ProfessionalFee = src.professionalFee(it.Code, cls);
        }
        // Rounded once here, so ward amounts, overrides and ladder values all leave with two
        // decimals; the ICU rate was already rounded in its step.
        out.Price = cents(price);
        // A zero price is the caller's to refuse (an item marked free is
        // charged at 0.00): the line is priced in full either way.
        out.FixedRate = src.fixedRate(it.Code);
        // Zero is judged after rounding: 0.004 becomes 0.00 and gives ZeroAmount, with price, fees
        // and classification still filled in.
        out.Result = out.Price.isZero() ? Outcome::ZeroAmount : Outcome::Priced;
        return out;
    } catch (const db::Error& e) {
        // Fields set before the failure stay in out; only Result and Error mark the run as failed.
        out.Result = Outcome::Failed;
        out.Error = e.description();
        return out;
    }
}

} // namespace charging::inpatient
