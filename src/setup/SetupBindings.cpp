/*
 * Binds the set-up window's check boxes and text boxes to the set-up row's columns, and turns
 * column text into box states, numbers and times. The two tables are function-local statics, built
 * on first call and returned by reference, so their entries and order stay fixed for the program's
 * life. flagOn looks a column's kind up in server::kSetupColumns and picks one of three readings,
 * falling back to readsTrue. filterKeys attaches a keypress handler that passes each key through
 * common::IsKeyAllowed.
 */
#include "SetupBindings.h"

#include <common/modInputFilters.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <server/procedures/setuprow.h>

#include <QLineEdit>

namespace setup {

const std::vector<FlagBox>& flagBoxes() {
    using P = Page;
    // Several boxes share a caption (the four "Exception from" boxes, and the Verbena and ER
    // boxes), so the box name, not the caption, tells entries apart.
    static const std::vector<FlagBox> boxes{
        {"Bonzi", "chkBonzi", "Bonzi", P::Agent},
        {"Merlin", "chkMerlin", "Merlin", P::Agent},
        {"Dictation", "chkDictation", "Dictation", P::Agent},
        {"ResultDLL", "chkResultDLL", "Use Result Entry DLL.", P::Result},
        {"ResultFormatted", "chkNarrative", "Narrative Result (use newer version.)", P::Result},
        {"Signature", "chkSignature", "Allow electronic signature.", P::Result},
        {"ImagingReason", "chkReason", "Enforce Imaging Reason input.", P::Requests},
        {"VerifyByFingerPrint", "chkThumbPrint", "Verify by thumb print", P::Result},
        {"VerifyByPassword", "chkPassword", "Login Password.", P::Result},
        {"AddNurseRequests", "chkAddNurseRequests",
         "Allow additional requests to be inputed in the communication/pending requests.", P::Requests},
        {"CompanyRates", "chkCompanyRates", "Allow company rates.", P::Requests},
        {"OPDRequestForm", "chkOPDRequestForm", "Use OPD Request Form", P::Requests},
        {"CashRequestForm", "chkCashRequestForm", "Allow Cash Patient Request Form printing.", P::Requests},
        {"UnifiedSections", "chkUnifiedSection", "Enable Unified Vizivedur Sections", P::General},
        {"AdmRequestForm", "chkIPDRequestForm", "IPD Request Form Printing", P::Requests},
        {"AutoPrintForms", "chkAutoPrintForms", "Autoprinting of Slip and Request Form.", P::Requests},
        {"MultipleFormat", "chkFormatted", "Results in Multiple Formats.", P::Result},
        {"SelectFormat", "chkSelectFormat", "Select Format on Result Entry.", P::Result},
        {"Film", "chkFilm", "Films", P::General},
        {"FilmStockCard", "chkFilmStockCard", "Films Stockcard", P::General},
        {"VerbenaIn", "chkVerbenaIn", "Admitted Patients.", P::Verbena},
        {"VerbenaOut", "chkVerbenaOut", "Regular Patients.", P::Verbena},
        {"VerbenaCash", "chkVerbenaCash", "Assessment.", P::Verbena},
        {"ERIn", "chkERIn", "Admitted Patients.", P::ERRate},
        {"EROut", "chkEROut", "Regular Patients", P::ERRate},
        {"ERCash", "chkERCash", "Assessment.", P::ERRate},
        {"OutsideDoctors", "chkOutsideDoctors", "Enable Outside Doctors", P::General},
        {"SupplyNoPrice", "chkSupplyNoPrice", "Exclude Supplies Price", P::General},
        {"ColorScheme", "chkColorScheme", "Color Scheme", P::General},
        {"ClientForm", "chkClientForm", "Use Client Forms (Charge Slips).", P::General},
        {"LoginID", "chkLoginID", "Login ID on Saving Item.", P::General},
        {"ExStat", "chkExStat", "Exception from", P::MarkUp},
        {"ExPortable", "chkExPortable", "Exception from", P::MarkUp},
        {"ExBeyond", "chkExBeyond", "Exception from Mark-up Limit", P::MarkUp},
        {"ExER", "chkExER", "Exception from", P::MarkUp},
        {"ExHoliday", "chkExHoliday", "Exception from", P::MarkUp},
        {"BGImage", "chkBGImage", "Customize Main Window BG Image.", P::General},
        {"ZeroSupply", "chkSuppliesZero", "Zero-amount Supplies.", P::General},
        {"ItemPF", "chkItemPF", "Professional Fee per Item.", P::General},
        {"ItemReader", "chkItemReaderFee", "Reader Fee per Item.", P::General},
        {"ReasonEdit", "chkReasonEdit", "Enforce reason for editing of result", P::Result},
        {"ResultUpdateOnlyByRadiologist", "chkResultsUpdateByRad", "Results are only verifiied by Radiologist.",
         P::Result},
        {"EditResultSameUser", "chkEditSameUser", "Edit && Verify Result by other Radiologist", P::Result},
        {"DraftBySameUser", "chkDraftBySameUser", "Print draft result by same user", P::Result},
        {"WalkIn", "chkWalkIn", "Enable Walk-in Request Entry.", P::Requests},
        {"cancelRequestby", "chkCancelRequestBy", "Cancel Charged Request (by chargeslip / by item )", P::Requests},
        {"AllowZeroOnHand", "chkAllowZeroOnHand", "Allow Zero On Hand", P::General},
        {"SeparateRFCS", "ChkSeparateCSforRF", "Separate CS for Reader Fee", P::Requests},
        {"SchedPerExam", "ChkSchedPerExam", "Schedule per Exam", P::Requests},
        {"EvaluCashBaseWalkIn", "ChkCashBaseByPxType_0", "WALKIN", P::Evaluate},
        {"EvaluCashBaseOPD", "ChkCashBaseByPxType_1", "OPD", P::Evaluate},
        {"EvaluCashBaseIPD", "ChkCashBaseByPxType_2", "IPD", P::Evaluate},
        {"AllowOPDRequest", "chkOPDRequesting", "Enable OPD Module Requesting", P::Requests},
        {"AllowPrepaidRequest", "chkPrepaidRequests", "Enable Prepaid Requests", P::Requests},
    };
    return boxes;
}

const FlagBox* flagBox(const char* boxName) {
    // This is a linear search by exact box name; qstrcmp is case-sensitive, so
    // "ChkSeparateCSforRF" must be given with its capital C. It returns the first match, or
    // nullptr when none matches.
    for (const FlagBox& b : flagBoxes())
        if (qstrcmp(b.box, boxName) == 0) return &b;
    return nullptr;
}

const std::vector<TextBox>& textBoxes() {
    // Each entry ties a column to the text box that shows its text unchanged.
    static const std::vector<TextBox> boxes{
        {"Markup", "txtMarkupRate"},
        {"PMarkUp", "txtMrkupRate"},
        {"Operator", "txtOperator"},
        {"BeyondRegHrsMarkUp", "txtBRegHrsRate"},
        {"BeyondRegHrsMarkUpOperator", "txtBRegHrsOperator"},
        {"HighestMarkUpLimit", "txtMarkUpLimit"},
        {"HMarkUpLimitOperator", "txtMarkUpLimitOperator"},
        {"MarkUpOperator", "txtStatOperator"},
        {"ERPatientMarkUp", "txtERPatient"},
        {"ERPatientOperator", "txtEROperator"},
        {"HolidayMarkUp", "txtHoliday"},
        {"HolidayOperator", "txtHolidayOperator"},
    };
    return boxes;
}

bool readsTrue(const QString& value) {
    // The value is trimmed first, then reads true for "true" in any case or for a number other
    // than zero: "TRUE" and "-1" are true, while "0", "" and "yes" are false.
    const QString v = platform::Trim(value);
    if (v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    return platform::IsNumeric(v) && platform::Val(v) != 0;
}

bool flagOn(const char* column, const QString& value) {
    // The column is found by name in the row definition; a column not listed there falls through
    // the loop and reads as off.
    for (const server::SetupColumn& c : server::kSetupColumns) {
        if (c.name != column) continue;
        switch (c.kind) {
        // Text flags need exactly "1", with no trimming, so " 1" and "True" are off.
        case server::SetupKind::TextFlag: return value == QLatin1String("1");
        // Number flags compare the parsed value to 1: "1" is on, while "0", "2" and text that is
        // not a number are off.
        case server::SetupKind::NumberFlag: return platform::IsNumeric(value) && platform::Val(value) == 1;
        default: return readsTrue(value);
        }
    }
    return false;
}

int wholeNumber(const QString& value) {
    // The value is trimmed first; "" and "abc" give 0, and numeric text goes through
    // platform::CInt.
    const QString v = platform::Trim(value);
    return platform::IsNumeric(v) ? platform::CInt(v) : 0;
}

QDateTime timeValue(const QString& value) {
    const QString v = platform::Trim(value);
    // Empty text gives an invalid QDateTime; text that platform::IsDate accepts is converted whole
    // by CDate.
    if (v.isEmpty()) return {};
    if (platform::IsDate(v)) return platform::CDate(v);
    // Otherwise the four time-only formats are tried in order, 24-hour before 12-hour: "14:30"
    // matches "H:mm", and "2:30 PM" matches only "h:mm AP". The first valid time is put on today's
    // date.
    for (const char* f : {"H:mm:ss", "H:mm", "h:mm:ss AP", "h:mm AP"}) {
        const QTime t = QTime::fromString(v, QLatin1String(f));
        if (t.isValid()) return QDateTime(QDate::currentDate(), t);
    }
    return {};
}

// With AP in the pattern, hh is a 12-hour field, so 14:05 is written as "02:05:00 PM".
QString timeText(const QDateTime& value) { return value.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")); }

void filterKeys(QLineEdit* box, const QString& allowed) {
    // allowed is captured by value, so the handler keeps its own copy after this call returns;
    // each key code is replaced by the result of common::IsKeyAllowed.
    ui::onKeyPress(box, [allowed](int& keyAscii) { keyAscii = common::IsKeyAllowed(keyAscii, allowed, true); });
}

} // namespace setup
