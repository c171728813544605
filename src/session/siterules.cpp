#include "siterules.h"

#include "session.h"

#include <map>

namespace {

const std::map<QString, SiteRules>& table() {
    static const std::map<QString, SiteRules> sites{
        {QStringLiteral("ARLO"),
         {.shortPriceKinds = true,
          .clearedSectionsRefused = true,
          .quotationRequest = true,
          .wardRequestForm = true,
          .narrowWardRequestList = true,
          .specializationAsRadiologist = true,
          .departmentChoiceByRight = true}},
        {QStringLiteral("DASTE"), {.netAmountHidden = true, .noInPatientDoctorSearch = true}},
        {QStringLiteral("DROMEK"),
         {.emergencyInPatientRateI = true,
          .technologistOnCharge = true,
          .performReasonOnCharge = true,
          .sixCharacterCodesUnconfirmed = true,
          .siteIncomeReport = true}},
        {QStringLiteral("FENWIL"),
         {.siteRequestForms = true, .radiologistBeforePrint = true, .siteSectionCodes = true}},
        {QStringLiteral("GALDO"), {.noReaderFeesHI = true, .monthlyCensus = true, .cancelResultWithoutLogin = true}},
        {QStringLiteral("HOBRIN"), {.singleReader = true}},
        {QStringLiteral("IVRA"), {.womenCentreFeeReport = true}},
        {QStringLiteral("KEDRO"), {.fileNumberBeforeVerify = true}},
        {QStringLiteral("NUVOL"),
         {.siteSlipCounters = true, .businessClassAAPaysRateH = true, .qualityControlSlot = true}},
        {QStringLiteral("OKU"),
         {.stationMarkUps = true,
          .noCompanyModeFourHmoRate = true,
          .emergencyReceivableRateF = true,
          .lineDepartmentMarkUps = true,
          .itemsChargedOnRequestForm = true}},
        {QStringLiteral("OSVANE"), {.womenCentreFeeReport = true}},
        {QStringLiteral("QIV"),
         {.hmoRateFromExamMaster = true, .obUltrasoundCodePG = true, .radiologistKeptWhenNamed = true}},
        {QStringLiteral("ROSK"), {.readerStartsBlank = true}},
        {QStringLiteral("SULVA"), {.showsPhysicalFindings = true}},
        {QStringLiteral("TERLOK"),
         {.caseNumberRequestStatus = true, .encoderSlot = true, .womenCentreFeeReport = true}},
        {QStringLiteral("VX"),
         {.technologistOnCharge = true,
          .narrowWardRequestList = true,
          .singleReader = true,
          .siteTechnologistList = true}},
        {QStringLiteral("YAZ"), {.filmsPostStock = true}},
        {QStringLiteral("ZANTO"), {.wardRequestMarkedOnPrint = true}},
        {QStringLiteral("ZELKA"), {.filmsRequiredPerLine = true, .patientNumberIsXrayNumber = true}},
    };
    return sites;
}

} // namespace

const SiteRules& siteRulesOf(const QString& code) {
    static const SiteRules none;
    const auto it = table().find(code);
    return it == table().end() ? none : it->second;
}

const SiteRules& siteRules() { return siteRulesOf(session().HospitalInfo.ClientName); }
