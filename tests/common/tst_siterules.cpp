// The site table: which rules each site code switches on, that every other
// code (and a code in other letters) switches none, and that the session's
// configured site picks the row.
#include "support/testrunner.h"

#include <session/session.h>
#include <session/siterules.h>

#include <QTest>

namespace {

struct Switch {
    const char* name;
    bool SiteRules::*rule;
};

const Switch kSwitches[] = {
    {"siteRequestForms", &SiteRules::siteRequestForms},
    {"filmsRequiredPerLine", &SiteRules::filmsRequiredPerLine},
    {"stationMarkUps", &SiteRules::stationMarkUps},
    {"hmoRateFromExamMaster", &SiteRules::hmoRateFromExamMaster},
    {"siteSlipCounters", &SiteRules::siteSlipCounters},
    {"shortPriceKinds", &SiteRules::shortPriceKinds},
    {"noReaderFeesHI", &SiteRules::noReaderFeesHI},
    {"businessClassAAPaysRateH", &SiteRules::businessClassAAPaysRateH},
    {"noCompanyModeFourHmoRate", &SiteRules::noCompanyModeFourHmoRate},
    {"emergencyInPatientRateI", &SiteRules::emergencyInPatientRateI},
    {"emergencyReceivableRateF", &SiteRules::emergencyReceivableRateF},
    {"lineDepartmentMarkUps", &SiteRules::lineDepartmentMarkUps},
    {"technologistOnCharge", &SiteRules::technologistOnCharge},
    {"performReasonOnCharge", &SiteRules::performReasonOnCharge},
    {"readerStartsBlank", &SiteRules::readerStartsBlank},
    {"clearedSectionsRefused", &SiteRules::clearedSectionsRefused},
    {"netAmountHidden", &SiteRules::netAmountHidden},
    {"noInPatientDoctorSearch", &SiteRules::noInPatientDoctorSearch},
    {"quotationRequest", &SiteRules::quotationRequest},
    {"obUltrasoundCodePG", &SiteRules::obUltrasoundCodePG},
    {"filmsPostStock", &SiteRules::filmsPostStock},
    {"wardRequestForm", &SiteRules::wardRequestForm},
    {"wardRequestMarkedOnPrint", &SiteRules::wardRequestMarkedOnPrint},
    {"narrowWardRequestList", &SiteRules::narrowWardRequestList},
    {"caseNumberRequestStatus", &SiteRules::caseNumberRequestStatus},
    {"patientNumberIsXrayNumber", &SiteRules::patientNumberIsXrayNumber},
    {"itemsChargedOnRequestForm", &SiteRules::itemsChargedOnRequestForm},
    {"singleReader", &SiteRules::singleReader},
    {"siteTechnologistList", &SiteRules::siteTechnologistList},
    {"qualityControlSlot", &SiteRules::qualityControlSlot},
    {"encoderSlot", &SiteRules::encoderSlot},
    {"showsPhysicalFindings", &SiteRules::showsPhysicalFindings},
    {"fileNumberBeforeVerify", &SiteRules::fileNumberBeforeVerify},
    {"radiologistBeforePrint", &SiteRules::radiologistBeforePrint},
    {"siteSectionCodes", &SiteRules::siteSectionCodes},
    {"radiologistKeptWhenNamed", &SiteRules::radiologistKeptWhenNamed},
    {"specializationAsRadiologist", &SiteRules::specializationAsRadiologist},
    {"sixCharacterCodesUnconfirmed", &SiteRules::sixCharacterCodesUnconfirmed},
    {"siteIncomeReport", &SiteRules::siteIncomeReport},
    {"monthlyCensus", &SiteRules::monthlyCensus},
    {"womenCentreFeeReport", &SiteRules::womenCentreFeeReport},
    {"cancelResultWithoutLogin", &SiteRules::cancelResultWithoutLogin},
    {"departmentChoiceByRight", &SiteRules::departmentChoiceByRight},
};

QStringList switchedOn(const SiteRules& r) {
    QStringList on;
    for (const Switch& s : kSwitches)
        if (r.*s.rule) on << QString::fromLatin1(s.name);
    return on;
}

} // namespace

class TstSiteRules : public QObject {
    Q_OBJECT
private slots:
    void init() { resetSession(); }
    void cleanup() { resetSession(); }

    void perSite_data() {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QStringList>("on");
        const auto row = [](const char* site, QStringList on) { QTest::newRow(site) << QString(site) << on; };
        row("ARLO", {"shortPriceKinds", "clearedSectionsRefused", "quotationRequest", "wardRequestForm",
                     "narrowWardRequestList", "specializationAsRadiologist", "departmentChoiceByRight"});
        row("DASTE", {"netAmountHidden", "noInPatientDoctorSearch"});
        row("DROMEK", {"emergencyInPatientRateI", "technologistOnCharge", "performReasonOnCharge",
                       "sixCharacterCodesUnconfirmed", "siteIncomeReport"});
        row("FENWIL", {"siteRequestForms", "radiologistBeforePrint", "siteSectionCodes"});
        row("GALDO", {"noReaderFeesHI", "monthlyCensus", "cancelResultWithoutLogin"});
        row("HOBRIN", {"singleReader"});
        row("IVRA", {"womenCentreFeeReport"});
        row("KEDRO", {"fileNumberBeforeVerify"});
        row("NUVOL", {"siteSlipCounters", "businessClassAAPaysRateH", "qualityControlSlot"});
        row("OKU", {"stationMarkUps", "noCompanyModeFourHmoRate", "emergencyReceivableRateF", "lineDepartmentMarkUps",
                    "itemsChargedOnRequestForm"});
        row("OSVANE", {"womenCentreFeeReport"});
        row("QIV", {"hmoRateFromExamMaster", "obUltrasoundCodePG", "radiologistKeptWhenNamed"});
        row("ROSK", {"readerStartsBlank"});
        row("SULVA", {"showsPhysicalFindings"});
        row("TERLOK", {"caseNumberRequestStatus", "encoderSlot", "womenCentreFeeReport"});
        row("VX", {"technologistOnCharge", "narrowWardRequestList", "singleReader", "siteTechnologistList"});
        row("YAZ", {"filmsPostStock"});
        row("ZANTO", {"wardRequestMarkedOnPrint"});
        row("ZELKA", {"filmsRequiredPerLine", "patientNumberIsXrayNumber"});
        row("a site the table does not list", {});
        row("", {});
        row("arlo", {}); // codes are compared as stored, letter case included
        row("VX ", {});
    }
    void perSite() {
        QFETCH(QString, site);
        QFETCH(QStringList, on);
        QCOMPARE(switchedOn(siteRulesOf(site)), on);
    }

    void theConfiguredSiteIsRead() {
        session().HospitalInfo.ClientName = QStringLiteral("KEDRO");
        QVERIFY(siteRules().fileNumberBeforeVerify);
        session().HospitalInfo.ClientName = QStringLiteral("TERLOK");
        QVERIFY(!siteRules().fileNumberBeforeVerify);
        QVERIFY(siteRules().encoderSlot);
    }
};

RIS_TEST(TstSiteRules)
#include "tst_siterules.moc"
