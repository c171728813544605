// The site table: which rules each site code switches on, that every other
// code (and a code in other letters) switches none, and that the session's
// configured site picks the row.
#include "support/testrunner.h"

#include <session/session.h>
#include <session/siterules.h>

#include <QTest>

namespace {

// Pairs a rule's printed name with a pointer to its bool member, so one table can read any rule of
// any SiteRules value.
struct Switch {
    // Must match the spelling used in perSite_data, because rows are compared by these names.
    const char* name;
    bool SiteRules::*rule;
};

// switchedOn reports rules in this table's order. perSite_data lists each site's rules in the same
// order, because comparing QStringLists is order-sensitive. A SiteRules flag left out of this
// table is never checked by perSite.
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
    {"additionalDiagnosisCT", &SiteRules::additionalDiagnosisCT},
    {"filmsPostStock", &SiteRules::filmsPostStock},
    {"filmInventoryItems", &SiteRules::filmInventoryItems},
    {"filmSizesTo12x12", &SiteRules::filmSizesTo12x12},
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
    {"assistedByTechnologist", &SiteRules::assistedByTechnologist},
    {"resultsOnA4", &SiteRules::resultsOnA4},
    {"resultLeftAtLayoutColumn", &SiteRules::resultLeftAtLayoutColumn},
    {"siteIncomeReport", &SiteRules::siteIncomeReport},
    {"monthlyCensus", &SiteRules::monthlyCensus},
    {"womenCentreFeeReport", &SiteRules::womenCentreFeeReport},
    {"cancelResultWithoutLogin", &SiteRules::cancelResultWithoutLogin},
    {"departmentChoiceByRight", &SiteRules::departmentChoiceByRight},
    {"ipdAndCashButtons", &SiteRules::ipdAndCashButtons},
    {"hmoChargeButton", &SiteRules::hmoChargeButton},
    {"allCensusReports", &SiteRules::allCensusReports},
    {"noEfficiencyReport", &SiteRules::noEfficiencyReport},
    {"rebateReport", &SiteRules::rebateReport},
    {"cardiologyReports", &SiteRules::cardiologyReports},
    {"dailyTransmittal", &SiteRules::dailyTransmittal},
    {"readersFeeReport", &SiteRules::readersFeeReport},
    {"ownStatisticalReport", &SiteRules::ownStatisticalReport},
    {"logbookWithoutCompany", &SiteRules::logbookWithoutCompany},
    {"logbookByExam", &SiteRules::logbookByExam},
};

// Walks kSwitches in order, reads each flag through its member pointer and collects the names of
// those that are true; a SiteRules with no flag set gives an empty list.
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
    // The session is reset before and after each test, so the client name set in
    // theConfiguredSiteIsRead does not reach the next test.
    void init() { resetSession(); }
    void cleanup() { resetSession(); }

    // Each row names every rule switched on for that site; any rule in kSwitches that a row does
    // not name is expected to be off.
    void perSite_data() {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QStringList>("on");
        // The site code serves as both the row's name and its data.
        const auto row = [](const char* site, QStringList on) { QTest::newRow(site) << QString(site) << on; };
        row("ARLO", {"shortPriceKinds", "clearedSectionsRefused", "quotationRequest", "wardRequestForm",
                     "narrowWardRequestList", "specializationAsRadiologist", "assistedByTechnologist", "resultsOnA4",
                     "departmentChoiceByRight"});
        row("DASTE", {"netAmountHidden", "noInPatientDoctorSearch"});
        row("DROMEK",
            {"emergencyInPatientRateI", "technologistOnCharge", "performReasonOnCharge", "sixCharacterCodesUnconfirmed",
             "siteIncomeReport", "ipdAndCashButtons", "rebateReport", "logbookByExam"});
        row("DRUX", {"additionalDiagnosisCT"});
        row("FENWIL", {"siteRequestForms", "filmSizesTo12x12", "radiologistBeforePrint", "siteSectionCodes",
                       "ownStatisticalReport", "logbookWithoutCompany"});
        row("GALDO", {"noReaderFeesHI", "monthlyCensus", "cancelResultWithoutLogin", "noEfficiencyReport"});
        row("HOBRIN", {"singleReader", "allCensusReports"});
        row("IVRA", {"womenCentreFeeReport"});
        row("KEDRO", {"fileNumberBeforeVerify", "resultLeftAtLayoutColumn"});
        row("NUVOL", {"siteSlipCounters", "businessClassAAPaysRateH", "qualityControlSlot"});
        // OKU shares logbookWithoutCompany with FENWIL, which comes earlier in the order of the
        // codes; firstSiteWithARule relies on that.
        row("OKU", {"stationMarkUps", "noCompanyModeFourHmoRate", "emergencyReceivableRateF", "lineDepartmentMarkUps",
                    "filmInventoryItems", "itemsChargedOnRequestForm", "logbookWithoutCompany"});
        row("OSVANE", {"womenCentreFeeReport"});
        row("QIV", {"hmoRateFromExamMaster", "obUltrasoundCodePG", "radiologistKeptWhenNamed", "cardiologyReports"});
        row("ROSK", {"readerStartsBlank"});
        row("SULVA", {"showsPhysicalFindings", "dailyTransmittal"});
        row("TERLOK", {"caseNumberRequestStatus", "encoderSlot", "womenCentreFeeReport", "readersFeeReport"});
        row("TOSKEL", {"ipdAndCashButtons", "hmoChargeButton"});
        row("VX", {"technologistOnCharge", "narrowWardRequestList", "singleReader", "siteTechnologistList"});
        // YARDO is a listed site with no rule switched on, yet valuesPerSite_data still gives it
        // its own logo.
        row("YARDO", {});
        row("YAZ", {"filmsPostStock"});
        row("ZANTO", {"wardRequestMarkedOnPrint"});
        row("ZELKA", {"filmsRequiredPerLine", "patientNumberIsXrayNumber"});
        // Unknown codes, the empty code, a lower-case code and a code with a trailing space are
        // all expected to switch nothing on.
        row("a site the table does not list", {});
        row("", {});
        row("arlo", {}); // codes are compared as stored, letter case included
        // A trailing space is not trimmed, so this code does not match VX.
        row("VX ", {});
    }
    void perSite() {
        QFETCH(QString, site);
        QFETCH(QStringList, on);
        // The rules come from the code passed in, and the names come out in kSwitches order.
        QCOMPARE(switchedOn(siteRulesOf(site)), on);
    }

    // The switches that carry a value: the report menus' heights (0 keeps
    // the menu's own) and the letterhead's logos.
    void valuesPerSite_data() {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QList<int>>("menuHeights"); // radiology, statistics, financial
        QTest::addColumn<QStringList>("logos"); // first, second
        const auto row = [](const char* site, QList<int> heights, QStringList logos) {
            QTest::newRow(site) << QString(site) << heights << logos;
        };
        // The three heights read as radiology, statistics and financial. For ARLO, only the
        // statistics height differs from the 4260, 6255, 3540 that an unlisted site gets, and it
        // is the only site here with a second logo.
        row("ARLO", {4260, 6945, 3540}, {"arlo.png", "arlo2.png"});
        row("DROMEK", {4260, 6255, 4170}, {"", ""});
        row("GALDO", {3630, 6255, 3540}, {"", ""});
        row("HOBRIN", {4260, 6255, 3540}, {"hobrin.png", ""});
        row("KEDRO", {4260, 6255, 3540}, {"kedro.png", ""});
        row("NUVOL", {4260, 6285, 3540}, {"", ""});
        row("QIV", {0, 6255, 5355}, {"", ""});
        row("SULVA", {4860, 6255, 3540}, {"", ""});
        row("TERLOK", {4260, 0, 3540}, {"", ""});
        row("YARDO", {4260, 6255, 3540}, {"yardo.png", ""});
        // Every site not listed here is expected to get these values. Each listed site differs
        // from them in at least one height or logo.
        row("a site the table does not list", {4260, 6255, 3540}, {"", ""});
    }
    void valuesPerSite() {
        QFETCH(QString, site);
        QFETCH(QList<int>, menuHeights);
        QFETCH(QStringList, logos);
        const SiteRules& r = siteRulesOf(site);
        // The extra parentheses keep the braced list's commas from splitting the QCOMPARE macro's
        // arguments.
        QCOMPARE((QList<int>{r.radiologyMenuHeight, r.statisticsMenuHeight, r.financialMenuHeight}), menuHeights);
        // Sites without a logo in a slot expect empty text there.
        QCOMPARE((QStringList{QString::fromLatin1(r.letterheadLogo), QString::fromLatin1(r.secondLogo)}), logos);
    }

    // A report variant runs at the first site, in the order of the codes,
    // that switches it on.
    void firstSiteWithARule() {
        // FENWIL and OKU both switch this rule on; FENWIL, met first, is expected.
        QCOMPARE(firstSiteWith(&SiteRules::logbookWithoutCompany), QString("FENWIL"));
        // cardiologyReports and readerStartsBlank each belong to a single site, so these two rows
        // check the single-holder case.
        QCOMPARE(firstSiteWith(&SiteRules::cardiologyReports), QString("QIV"));
        // DROMEK and TOSKEL both switch this rule on; DROMEK is expected.
        QCOMPARE(firstSiteWith(&SiteRules::ipdAndCashButtons), QString("DROMEK"));
        QCOMPARE(firstSiteWith(&SiteRules::readerStartsBlank), QString("ROSK"));
    }

    // siteRules() is expected to follow the session's ClientName as it changes between calls, so
    // the second site's flags are read, not the first's.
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
