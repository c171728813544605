/*
 * Lists, at compile time, which set-up row column fills which DeptSetupRow member and whether the
 * login loader reads it. The helpers flag, text and whole each set exactly one member pointer. A
 * static_assert checks every column name against server::kSetupColumns, and DeptSetupFields hands
 * out the array's bounds.
 */
#include "DeptSetupRecord.h"

#include <server/procedures/setuprow.h>

namespace common {

namespace {
constexpr DeptSetupField flag(std::string_view c, bool DeptSetupRow::*m, bool atLogin = true) {
    return {c, m, nullptr, nullptr, atLogin};
}
constexpr DeptSetupField text(std::string_view c, QString DeptSetupRow::*m, bool atLogin = true) {
    return {c, nullptr, m, nullptr, atLogin};
}
// A whole-number field is always read at login too; it takes no atLogin argument.
constexpr DeptSetupField whole(std::string_view c, int DeptSetupRow::*m) { return {c, nullptr, nullptr, m, true}; }

// The macros turn the member name into the column name, so a field and its column share one
// spelling; __VA_OPT__ passes the optional atLogin flag, as in T(company, false).
#define F(name, ...) flag(#name, &DeptSetupRow::name __VA_OPT__(, ) __VA_ARGS__)
#define T(name, ...) text(#name, &DeptSetupRow::name __VA_OPT__(, ) __VA_ARGS__)
constexpr DeptSetupField kFields[] = {
    F(Bonzi),
    F(Merlin),
    F(Dictation),
    F(ResultUpdateOnlyByRadiologist),
    F(VerifyByFingerPrint),
    F(VerifyByPassword),
    F(ResultDLL),
    F(ResultFormatted),
    F(ImagingReason),
    F(AddNurseRequests),
    F(CompanyRates),
    F(OPDRequestForm),
    F(CashRequestForm),
    F(UnifiedSections),
    F(AdmRequestForm),
    F(AutoPrintForms),
    F(MultipleFormat),
    F(SelectFormat),
    F(Film),
    F(FilmStockCard),
    F(VerbenaIn),
    F(VerbenaOut),
    F(VerbenaCash),
    F(ERIn),
    F(EROut),
    F(ERCash),
    F(OutsideDoctors),
    F(SupplyNoPrice),
    F(ColorScheme),
    F(WalkIn),
    F(ClientForm),
    F(LoginID),
    T(HMOFileNum),
    T(CashFileNum),
    T(VerbenaFileNum),
    whole("ResultEdit", &DeptSetupRow::ResultEdit),
    F(BGImage),
    F(ItemPF),
    F(ItemReader),
    F(ReasonEdit),
    F(EditResultSameUser),
    F(DraftBySameUser),
    F(cancelRequestby),
    T(CancelRequestByStatus),
    F(EvaluCashBaseWalkIn),
    F(EvaluCashBaseOPD),
    F(EvaluCashBaseIPD),
    T(PACSProvider),
    F(AllowOPDRequest),
    F(AllowPrepaidRequest),
    F(Pacs),
    T(company, false),
    F(AllowICURate, false),
    F(AllowZeroOnHand, false),
    F(AllowERRate, false),
    F(SeparateRFCS),
    F(SchedPerExam, false),
};
#undef F
#undef T

// Every bound field names a column of the row's definition.
constexpr bool allColumnsDefined() {
    for (const DeptSetupField& f : kFields) {
        bool found = false;
        for (const server::SetupColumn& c : server::kSetupColumns) found = found || c.name == f.column;
        if (!found) return false;
    }
    return true;
}
// Evaluated by the compiler, so a field whose column is missing from kSetupColumns stops the build
// instead of failing at run time.
static_assert(allColumnsDefined(), "a DeptSetup field names a column that the set-up row does not define");
} // namespace

// The list points into the static array, so it stays valid for the whole run.
DeptSetupFieldList DeptSetupFields() { return {std::begin(kFields), std::end(kFields)}; }

} // namespace common
