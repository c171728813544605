/*
 * Maps each site code to its SiteRules in one static table that is built on the first lookup and
 * never changes afterwards. Lookups return references into that table or into a shared default
 * object, so callers keep no copies. The configured site is read from the session's hospital
 * information at every call, so a code loaded later takes effect on the next lookup. A scan of the
 * table finds which site switches a given Boolean rule.
 */
#include "siterules.h"

#include "session.h"

#include <map>

namespace {

const std::map<QString, SiteRules>& table() {
    // Each entry names only the rules it changes, and every other field keeps its SiteRules
    // default. For example, DASTE keeps the menu heights 4260, 6255 and 3540. C++ requires
    // designators in the field order of SiteRules, so a new rule must be written in that order.
    static const std::map<QString, SiteRules> sites{
        {QStringLiteral("ARLO"),
         {.shortPriceKinds = true,
          .clearedSectionsRefused = true,
          .quotationRequest = true,
          .wardRequestForm = true,
          .narrowWardRequestList = true,
          .specializationAsRadiologist = true,
          .assistedByTechnologist = true,
          .letterheadLogo = "arlo.png",
          .secondLogo = "arlo2.png",
          .resultsOnA4 = true,
          .departmentChoiceByRight = true,
          .statisticsMenuHeight = 6945}},
        {QStringLiteral("DASTE"), {.netAmountHidden = true, .noInPatientDoctorSearch = true}},
        {QStringLiteral("DROMEK"),
         {.emergencyInPatientRateI = true,
          .technologistOnCharge = true,
          .performReasonOnCharge = true,
          .sixCharacterCodesUnconfirmed = true,
          .siteIncomeReport = true,
          .ipdAndCashButtons = true,
          .financialMenuHeight = 4170,
          .rebateReport = true,
          .logbookByExam = true}},
        {QStringLiteral("FENWIL"),
         {.siteRequestForms = true,
          .filmSizesTo12x12 = true,
          .radiologistBeforePrint = true,
          .siteSectionCodes = true,
          .ownStatisticalReport = true,
          .logbookWithoutCompany = true}},
        {QStringLiteral("GALDO"),
         {.noReaderFeesHI = true,
          .monthlyCensus = true,
          .cancelResultWithoutLogin = true,
          .noEfficiencyReport = true,
          .radiologyMenuHeight = 3630}},
        {QStringLiteral("DRUX"), {.additionalDiagnosisCT = true}},
        {QStringLiteral("HOBRIN"), {.singleReader = true, .letterheadLogo = "hobrin.png", .allCensusReports = true}},
        {QStringLiteral("IVRA"), {.womenCentreFeeReport = true}},
        {QStringLiteral("KEDRO"),
         {.fileNumberBeforeVerify = true, .letterheadLogo = "kedro.png", .resultLeftAtLayoutColumn = true}},
        {QStringLiteral("NUVOL"),
         {.siteSlipCounters = true,
          .businessClassAAPaysRateH = true,
          .qualityControlSlot = true,
          .statisticsMenuHeight = 6285}},
        {QStringLiteral("OKU"),
         {.stationMarkUps = true,
          .noCompanyModeFourHmoRate = true,
          .emergencyReceivableRateF = true,
          .lineDepartmentMarkUps = true,
          .filmInventoryItems = true,
          .itemsChargedOnRequestForm = true,
          .logbookWithoutCompany = true}},
        {QStringLiteral("OSVANE"), {.womenCentreFeeReport = true}},
        {QStringLiteral("QIV"),
         {.hmoRateFromExamMaster = true,
          .obUltrasoundCodePG = true,
          .radiologistKeptWhenNamed = true,
          .radiologyMenuHeight = 0,
          .financialMenuHeight = 5355,
          .cardiologyReports = true}},
        {QStringLiteral("ROSK"), {.readerStartsBlank = true}},
        {QStringLiteral("SULVA"),
         {.showsPhysicalFindings = true, .radiologyMenuHeight = 4860, .dailyTransmittal = true}},
        {QStringLiteral("TERLOK"),
         {.caseNumberRequestStatus = true,
          .encoderSlot = true,
          .womenCentreFeeReport = true,
          .statisticsMenuHeight = 0,
          .readersFeeReport = true}},
        {QStringLiteral("TOSKEL"), {.ipdAndCashButtons = true, .hmoChargeButton = true}},
        {QStringLiteral("VX"),
         {.technologistOnCharge = true,
          .narrowWardRequestList = true,
          .singleReader = true,
          .siteTechnologistList = true}},
        {QStringLiteral("YARDO"), {.letterheadLogo = "yardo.png"}},
        {QStringLiteral("YAZ"), {.filmsPostStock = true}},
        {QStringLiteral("ZANTO"), {.wardRequestMarkedOnPrint = true}},
        {QStringLiteral("ZELKA"), {.filmsRequiredPerLine = true, .patientNumberIsXrayNumber = true}},
    };
    return sites;
}

} // namespace

// The fallback is a default-constructed static, so a returned reference stays valid for the whole
// process. For example, siteRulesOf("XYZ").radiologyMenuHeight gives 4260.
const SiteRules& siteRulesOf(const QString& code) {
    static const SiteRules none;
    // The match is exact and case-sensitive, so "arlo" finds no entry and gets the defaults.
    const auto it = table().find(code);
    return it == table().end() ? none : it->second;
}

// Before the hospital information is loaded, ClientName is empty, which gives the default rules.
const SiteRules& siteRules() { return siteRulesOf(session().HospitalInfo.ClientName); }

// The scan goes in map key order, not in the order the entries are written. So
// narrowWardRequestList (set by VX and ARLO) gives "ARLO", and technologistOnCharge gives
// "DROMEK". Only Boolean rules can be passed.
QString firstSiteWith(bool SiteRules::*rule) {
    for (const auto& [code, rules] : table())
        if (rules.*rule) return code;
    return {};
}
