/*
 * Holds the table of report codes. Each row gives a code, its template file, the ordered kinds of
 * its parameters and the viewer caption. Optional settings add a site rule, the launch mode, a
 * database, the check, a step before launch, a title pattern and subreports. makeCatalogue()
 * writes the table once and Catalogue() keeps it for the program's life. catalogueRow() picks a
 * code's row for a site: the first row whose site rule holds, otherwise the first row without a
 * rule. BuildParameters() turns a row's argument kinds into the values passed to the report, and
 * ExpandTitle() fills a title pattern's placeholders.
 */
#include "ReportCatalogue.h"

#include <platform/convert.h>

namespace reports {

namespace {

using enum P;

// One row; the options follow as setters so that a row reads as its table line.
struct R {
    // The row being built. Every setter changes it and returns the builder, so settings chain
    // after the constructor.
    CatalogueRow r;
    // The texts are Latin-1 literals. An empty file or caption is accepted, as the printer rows
    // and PETCTSCANREPORT use.
    R(const char* code, const char* file, QList<Arg> args, const char* caption) {
        r.code = QString::fromLatin1(code);
        r.file = QString::fromLatin1(file);
        r.args = std::move(args);
        r.caption = QString::fromLatin1(caption);
    }
    // A pointer to a bool member of SiteRules. A row with one applies only where that member is
    // true at the site; rows without one are the fallback.
    R& variant(bool SiteRules::*rule) {
        r.variant = rule;
        return *this;
    }
    R& launch(Launch l) {
        r.launch = l;
        return *this;
    }
    // Shorthand for launch(Launch::OneStep).
    R& oneStep() { return launch(Launch::OneStep); }
    R& viewerOn() {
        r.viewerOption = true;
        return *this;
    }
    R& db(const char* d) {
        r.database = QString::fromLatin1(d);
        return *this;
    }
    R& check(Check c) {
        r.check = c;
        return *this;
    }
    // Shorthand for check(Check::Silent).
    R& silent() { return check(Check::Silent); }
    R& before(Before b) {
        r.before = b;
        return *this;
    }
    // A pattern may hold {section} and {keyword}, which ExpandTitle fills. Leading blanks are kept
    // as written, as in " Audit Report".
    R& title(const char* t) {
        r.title = QString::fromLatin1(t);
        return *this;
    }
    // Subreports keep the order of the calls, and each has its own argument kinds, built like the
    // row's.
    R& sub(const char* name, QList<Arg> args) {
        r.subreports << Subreport{QString::fromLatin1(name), std::move(args)};
        return *this;
    }
    // Lets a builder stand where a CatalogueRow is expected, so the table below is written as
    // builders. Each conversion copies the row out.
    operator CatalogueRow() const { return r; } // NOLINT
};

// A printer row has no template, arguments or caption; its Printer value decides the output. The
// other setters still chain onto it, as PROFFEES does with before().
R printer(const char* code, Printer p) {
    R row(code, "", {}, "");
    // Set on the field directly because there is no setter for printer, and launch() would return
    // the builder by reference to the local.
    row.r.launch = Launch::Printer;
    row.r.printer = p;
    return row;
}

// The shared lists below are copied into each row that uses them. A list's order is the order of
// the report's parameters, so rows that share a list also share that order.
QList<CatalogueRow> makeCatalogue() {
    const QList<Arg> fam1{StartText, EndText, RevenueCode, HospitalAddress, HospitalName};
    const QList<Arg> statArlo{RevenueCode, StartText, EndText, HospitalName, HospitalAddress, SectionName};
    const QList<Arg> otherStat{HospitalName, HospitalAddress, SubCode, SectionName, RevenueCode, StartFmt, EndFmt};
    // RevenueCode appears twice, so the report gets the same code as its third and its sixth
    // parameter.
    const QList<Arg> procAll{HospitalName, HospitalAddress, RevenueCode, StartFmt, EndFmt, RevenueCode};
    const QList<Arg> docContrib{HospitalName, HospitalAddress, StartText, EndText, RevenueCode};
    // Unlike commission, this list passes no revenue code; DeptTitle is a fixed text.
    const QList<Arg> usCommission{StartText, EndText, HospitalName, DeptTitle};
    const QList<Arg> commission{StartText, EndText, RevenueCode, HospitalName, HospitalAddress, UserName};
    // A string in an argument list is passed to the report as that text, the Literal case of
    // BuildParameters.
    const QList<Arg> cardio{StartText, EndText, "HS"};
    const QList<Arg> qiv{StartText, EndText, RevenueCode};
    // Both turnaround subreports receive this one list.
    const QList<Arg> tatSub{RevenueCode, StartText, EndText, "1"};

    // Rows that share a code are tried in table order, so among a code's variant rows the first
    // whose rule holds wins. For example, a site where both cardiologyReports and dailyTransmittal
    // hold gets Rad-CardioRefferal.rpt for CENSUSPERITEM. The plain row of a code is its fallback,
    // wherever it stands among them.
    return {
        // ---- census, statistics, logbooks, audit, results, turnaround ----
        R("STATISTICALPERUSER", "", {}, "").launch(Launch::Panel),
        R("RESULTSCLASSIFICATION", "ResultType.rpt",
          {HospitalName, HospitalAddress, "RESULTS", StartText, EndText, RevenueCode}, "RESULTS"),
        R("STATISCALREPORTS", "Vizivedur_StatiscalReports.rpt",
          {HospitalName, HospitalAddress, SubCode, SectionName, RevenueCode, StartText, EndText}, "STATISTICAL REPORT"),
        R("STATISTICALMODALITY", "Vizivedur_StatisticalReportPerModality.rpt",
          {HospitalName, HospitalAddress, UserCode, StartText, EndText}, "STATISTICAL SUMMARY REPORT"),
        R("PENDINGRESULTS", "PendingReaderReport.rpt",
          {HospitalName, HospitalAddress, "PATIENT CENSUS", StartText, EndText, RevenueCode, SelectionCode}, "RESULTS")
            .before(Before::ChooseDoctor),
        R("PATIENTCENSUS", "PatientCensus.rpt",
          {StartText, EndText, HospitalName, HospitalAddress, "PATIENT CENSUS", RevenueCode}, "PATIENT CENSUS"),
        R("MONTH", "XRMonth.rpt", {MonthName, StartText, EndText, RevenueCode, HospitalName, HospitalAddress, UserCode},
          "Monthly Report"),
        R("AUDIT", "RadioAudit.rpt", {HospitalName, HospitalAddress, ReportTitle, RevenueCode, StartText, EndText},
          "Audit Report")
            .title(" Audit Report"),
        printer("BMDAUDIT", Printer::BMDAudit),
        printer("MAMMO", Printer::Mammography),
        printer("INCOME", Printer::Income),
        R("PROCEDURE", "RadioProcedure.rpt",
          {HospitalName, HospitalAddress, ReportTitle, RevenueCode, StartText, EndText}, "Procedure Report")
            .title("{section}"),
        R("ADJUSTMENT", "CancellationReport.rpt",
          {StartText, EndText, HospitalName, HospitalAddress, ReportTitle, RevenueCode}, "Cancellation Report")
            .title(" Adjustment Report"),
        R("LOGBOOK", "LogbookReport.rpt", {StartText, EndText, RevenueCode}, "Logbook Report"),
        R("TURN AROUND TIME - SUMMARY", "Report_TurnAroundTime_Summary.rpt",
          {RevenueCode, StartText, EndText, "1", HospitalName, HospitalAddress, SectionName},
          "TURN AROUND TIME - SUMMARY")
            .launch(Launch::ViewerSubs)
            .sub("Report_TurnAroundTime_Late.rpt", tatSub)
            .sub("Report_TurnAroundTime_OnTime.rpt", tatSub),
        R("TURN AROUND TIME - DETAILED", "Report_TurnAroundTime_detailed.rpt",
          {RevenueCode, StartText, EndText, "1", HospitalName, HospitalAddress}, "TURN AROUND TIME - DETAILED"),
        R("STATREPORTPERCLASS", "RadioStatisticalNew.rpt",
          {StartText, EndText, RevenueCode, HospitalName, HospitalAddress}, "Statistical Report")
            .variant(&SiteRules::ownStatisticalReport)
            .silent()
            .oneStep(),
        R("STATREPORTPERCLASS", "StatisticalReport_perRoomClass.rpt",
          {StartText, EndText, HospitalName, HospitalAddress, RevenueCode}, "Statistical Report per room Report"),
        R("STATDOC", "RadioStatDoc.rpt", {HospitalName, HospitalAddress, RevenueCode, StartText, EndText},
          "Statistical Report by Referring Doctor"),
        R("CENSUSPERITEM", "Rad-CardioRefferal.rpt", qiv, "Logbook Report")
            .variant(&SiteRules::cardiologyReports)
            .silent()
            .viewerOn(),
        R("CENSUSPERITEM", "MonthlyReportTolmarine.rpt", qiv, "Logbook Report")
            .variant(&SiteRules::dailyTransmittal)
            .silent()
            .viewerOn(),
        R("CENSUSPERITEM", "CensusReportPerItem.rpt",
          {HospitalName, HospitalAddress, StartText, EndText, RevenueCode, ProcedureCode}, "Census Report Per Item")
            .viewerOn(),
        R("CENSUS", "Vizivedur_CensusReport.rpt",
          {StartText, EndText, RevenueCode, HospitalName, HospitalAddress, ReportTitle}, "Census Report")
            .title("{section} Section Patient Census"),
        R("CENSUSPERSECTION", "RadioCensusV2.rpt", qiv, "Logbook Report").viewerOn(),
        R("CENSUSV2", "RadioCensusV2Count.rpt", qiv, "Logbook Report").viewerOn(),
        R("WEEKLYRADS", "RadioWeeklyRadiologists.rpt",
          {HospitalName, HospitalAddress, ReportTitle, RevenueCode, StartText, EndText, PatientType}, "Audit Report")
            .title(" Radiologists Report"),
        R("REQNORES", "RadioCanceledRequests.rpt",
          {"Requests With No Results", AsOf, HospitalName, HospitalAddress, UserCode, UserName, StartText, EndText,
           RevenueCode},
          "Doctors' Contribution Report")
            .before(Before::PrepareWaste),
        R("RADIOLOGISTPATIENTLIST", "RadiologistPatientList.rpt",
          {SelectionCode, StartFmt, EndFmt, RevenueCode, HospitalName, HospitalAddress},
          "Radiologist Patient List REPORT")
            .launch(Launch::Export)
            .before(Before::ChooseRadiologist),
        R("DAILY CENSUS REPORT", "DailyCensus_PERNAK.rpt",
          {StartText, EndText, "", HospitalName, HospitalAddress, ReportTitle, ""}, "DAILY CENSUS REPORT")
            .title("DAILY CENSUS REPORT"),
        R("RAD-TECH ON CALL REPORT", "OnCallReports.rpt",
          {StartText, EndText, "", HospitalName, HospitalAddress, ReportTitle, ""}, "RAD-TECH ON CALL REPORT")
            .title("Rad-Tech On-Call Report"),
        R("RADLOGBOOK", "LogbookReport.rpt",
          {StartText, EndText, RevenueCode, HospitalName, HospitalAddress, ReportTitle}, "Logbook Report")
            .variant(&SiteRules::logbookWithoutCompany)
            .before(Before::LogbookPatientType)
            .title("{keyword} Logbook Report"),
        R("RADLOGBOOK", "LogbookReportDROMEK.rpt",
          {StartText, EndText, RevenueCode, HospitalName, HospitalAddress, ReportTitle, CompanyCode, ExamCode, UserName,
           PatientType},
          "Logbook Report")
            .variant(&SiteRules::logbookByExam)
            .before(Before::LogbookPatientType)
            .title("{keyword} Logbook Report"),
        R("RADLOGBOOK", "LogbookReport.rpt",
          {StartText, EndText, RevenueCode, CompanyCode, PatientType, HospitalName, HospitalAddress, ReportTitle,
           UserName},
          "Logbook Report")
            .before(Before::LogbookPatientType)
            .title("{keyword} Logbook Report"),

        // ---- assessments, fees, commissions, contributions, films ----
        R("PAIDASSESSMENT", "ReportAssessmentPaid.rpt",
          {"1", StartText, EndText, RevenueCode, HospitalName, HospitalAddress}, "LIST OF ASSESSMENTS"),
        R("UNPAIDASSESSMENT", "ReportAssessmentUnPaid.rpt",
          {"X", StartText, EndText, RevenueCode, HospitalName, HospitalAddress}, "LIST OF ASSESSMENTS"),
        R("STAT", "Report_inventory.rpt", {RevenueCode, StartText, EndText, HospitalName, HospitalAddress},
          "Inventory Report"),
        R("WOMEN_COMMISSION", "UltrasoundProfessionalFeeReportWomenCentre.rpt",
          {EndText, RevenueCode, HospitalAddress, HospitalName}, "{section} Commission Report"),
        R("US_PAIDCOMMISSION", "UltrasoundProfessionalFeeReportPaid.rpt", usCommission,
          "Monthly Commission Census of Doctors")
            .db("Vizivedur"),
        R("US_UNPAIDCOMMISSION", "UltrasoundProfessionalFeeReportUnpaid.rpt", usCommission,
          "Monthly Commission Census of Doctors")
            .db("Vizivedur"),
        R("US_COMMISSION", "UltrasoundProfessionalFeeReport.rpt", usCommission, "Monthly Commission Census of Doctors")
            .db("Vizivedur"),
        R("COMMISSION_TD", "DoctorsCommisionReport.rpt", commission, "Monthly Commission Census of Doctors"),
        R("COMMISSION_PD", "DoctorsCommisionPaid.rpt", commission, "Monthly Commission Census of Doctors"),
        R("FILMINVENT", "FilmInventory.rpt",
          {StartText, EndText, HospitalAddress, HospitalName, DeptTitle, RevenueCode}, "Film Inventory Report"),
        R("DOCCONTRIBUTION", "Report_DoctorsContribution.rpt", docContrib, "Doctors Contribution"),
        R("DOCCONTRIBUTIONBYPROC", "Report_DoctorsContribution_ByProcedure.rpt", docContrib, "Doctors Contribution"),
        R("DOCCONTRIBUTIONBYGENDER", "Report_DoctorsContribution_ByGender.rpt", docContrib,
          "Doctors Contribution By Gender"),
        R("DOCCONTRIBUTIONBYDATE", "Report_DoctorsContribution_ByDate.rpt", docContrib, "Doctors Contribution By Date"),
        R("BYSPECIALTY", "Report_DoctorsContribution_Specialty.rpt", docContrib, "Doctors Contribution By Specialty"),
        R("SUMMARY", "Report_DoctorsContribution_SUMMARY.rpt", docContrib, "Doctors Contribution"),
        // Prepared and shown: a prepared report nobody sees would leave OK doing nothing visible.
        R("FILMWASTE", "RadioSpoilageReport.rpt",
          {"Spoilage Report", False, StartText, EndText, HospitalName, HospitalAddress}, "Spoilage Report"),
        R("XRAY-FILM", "RadioDailyFilm.rpt", {StartFmt, HospitalName, HospitalAddress, UserName, RevenueCode, EndFmt},
          "Radio Daily Film"),
        R("REBATE", "RebateReport.rpt", docContrib, "Rebate Report").viewerOn(),
        R("TOPDOCHMO", "Report_DoctorsContribution_HMOType.rpt",
          {StartText, EndText, RevenueCode, HospitalName, HospitalAddress}, "Doctors' Contribution Report"),
        R("XRAY-WASTE", "RadioDaily.rpt",
          {"XRAY-FILM WASTAGE REPORT", AsOf, HospitalName, HospitalAddress, UserCode, UserName}, "Daily Report")
            .before(Before::PrepareWaste),

        // ---- second group, family 1: mammography and monthly ----
        printer("AUDIT_MAMMO", Printer::MammoAudit),
        R("INCOME_MAMMO", "ReportIncome_Mammo.rpt", fam1, "Income Report").oneStep().db("Vizivedur"),
        R("MONTHLY_MAMMO", "ReportStatistical_Mammo.rpt", fam1, "Statistical Report").oneStep().db("Vizivedur"),
        R("PF_REPORT_MAMMO", "ReportRadioPF_Mammo.rpt", fam1, "PF Report").oneStep().db("Vizivedur"),
        R("INCOME_NEW", "ReportIncome.rpt", fam1, "Statistical Report").oneStep().db("Vizivedur"),
        R("PF_REPORT", "ReportRadioPF.rpt", fam1, "PF Report").oneStep().db("Vizivedur"),
        R("MONTHLY", "ReportStatistical.rpt", fam1, "Statistical Report").oneStep().db("Vizivedur"),

        // ---- family 2: statistics, gross income, fees ----
        R("STATGROUPED", "RadioStatisticalGrouped.rpt",
          {RevenueCode, StartText, EndText, HospitalName, HospitalAddress, UserName}, "Statistical Report")
            .oneStep(),
        R("STATGROUPEDEXAMS", "RadioStatisticalGroupedExams.rpt",
          {RevenueCode, StartText, EndText, HospitalName, HospitalAddress, UserName}, "Statistical Report")
            .oneStep(),
        R("STATVERBENA", "RadioStatVerbena.rpt", {StartText, EndText, RevenueCode, UserName},
          "Statistical Report (VERBENA)")
            .oneStep(),
        printer("AUDITARLO", Printer::AuditARLO),
        printer("INCOMEARLO", Printer::IncomeARLO),
        R("PROFESSIONAL", "RadioProfessionalServicesARLO.rpt", {StartText, EndText}, "Professional Services").oneStep(),
        R("GROSSINCOME", "RadioGrossIncomeARLO.rpt", {StartText, EndText, UserName}, "Gross Income Report")
            .oneStep()
            .check(Check::None),
        R("DAILYSUMMARY_OPD", "RadioDailyChargesOPD.rpt",
          {StartFmt, StartFmt, RevenueCode, HospitalName, HospitalAddress, SectionName, UserName},
          "List of Discharge Notices")
            .oneStep(),
        R("STATARLO", "RadioStatARLO.rpt", statArlo, "Statistical Report").oneStep(),
        R("STATDOCARLO", "RadioStatDocARLO.rpt", statArlo, "Statistical Report by Referring Doctor").oneStep(),
        printer("PROFFEES", Printer::ProfFeesRevenue).before(Before::RequireRadiologist),
        printer("UNPROFFEES", Printer::UnsettledProfFees),
        R("DOCTORCONTRIBUTION", "DoctorsContribution_NoHeadingARLO.rpt",
          {StartFmt, StartFmt, RevenueCode, HospitalName, HospitalAddress, SectionName}, "Doctor's Contribution Report")
            .oneStep(),
        printer("DIAGNOSTICLOG", Printer::DiagnosticLog),

        // ---- family 3: staff, efficiency, results, referrals ----
        R("OTHERSTATISCALREPORTS", "Vizivedur_OtherStatiscalReports.rpt", otherStat, "STATISCAL REPORT").oneStep(),
        R("EFFICIENCY", "Rad-CardioAccountsRecivable.rpt", qiv, "Logbook Report")
            .variant(&SiteRules::cardiologyReports)
            .silent()
            .viewerOn(),
        R("EFFICIENCY", "Vizivedur_efficiencyReport.rpt", otherStat, "STATISCAL REPORT").oneStep(),
        R("RESULTRELEASING", "PrintReleasedResultLogsByUser.rpt",
          {HospitalName, HospitalAddress, SectionKeyword, StartFmt, EndFmt}, "STATISCAL REPORT")
            .oneStep()
            .viewerOn(),
        R("REFERRAL SUMMARY", "ReferralSummary.rpt", {HospitalName, HospitalAddress, StartFmt, EndFmt},
          "Referral Summary Report")
            .oneStep()
            .viewerOn(),
        R("PORTABLE_EXAMS", "RadRefFee.rpt", qiv, "Logbook Report")
            .variant(&SiteRules::cardiologyReports)
            .silent()
            .viewerOn(),
        R("PORTABLE_EXAMS", "PortableRequests.rpt", {HospitalName, HospitalAddress, RevenueCode, StartFmt, EndFmt},
          "PORTABLE REQUESTS")
            .oneStep()
            .viewerOn(),
        R("OUTPATIENTLIST", "RadioRadReport.rpt", {SelectionCode, StartFmt, EndFmt, RevenueCode}, "Professional Fee")
            .variant(&SiteRules::readersFeeReport)
            .before(Before::ChooseRadiologist),
        R("OUTPATIENTLIST", "OutpatientList.rpt",
          {StartFmt, EndFmt, RevenueCode, HospitalName, HospitalAddress, SectionName}, "OutpatientList")
            .oneStep(),

        // ---- family 4: procedures, inventory, cath lab ----
        R("ALLPROCEDUREREPORT", "Report_Procedure_All.rpt", procAll, "Procedure Report").oneStep(),
        R("INVENTORYSUMMARY", "InventoryReport.rpt", procAll, "Procedure Report").oneStep(),
        R("INVENTORYDETAILED", "InventoryReportWithPName.rpt", procAll, "Inventory Report").launch(Launch::Suite),
        R("PERCONSULTANT", "PerConsultant.rpt", procAll, "STATISCAL REPORT").oneStep(),
        R("PETCTSCANREPORT", "ProcedureReportPet.rpt", {StartFmt, EndFmt, RevenueCode}, "")
            .launch(Launch::Suite)
            .check(Check::None),
        R("PROCEDUREREPORTDETAILED", "Report_Procedure_Detailed.rpt", procAll, "Procedure Report").oneStep(),
        R("TURNAROUNDTIME", "TurnAroundTIme.rpt", {RevenueCode, StartFmt, EndFmt, RevenueCode, Zero}, "TurnAroundTime")
            .oneStep(),
        R("INVENTORYDETAILEDCONSIGN", "InventoryReportNonConsignment.rpt", procAll, "Inventory Report").oneStep(),
        R("CATHCONSIGN", "CathlabInventoryReportConsignment.rpt", {"", "", "", StartFmt, EndFmt, "1"}, "CathLabReport")
            .oneStep()
            .viewerOn(),
        R("CATHNONCONS", "CathlabInventoryReportNonConsignment.rpt", {"", "", "", StartFmt, EndFmt, "2"},
          "CathLabReport")
            .oneStep()
            .viewerOn(),

        // ---- family 5: yearly income, requesting physicians, cardiology ----
        R("INCOMESUMMARYYEARLY", "IncomeReport_Summary_Yearly.rpt",
          {HospitalName, HospitalAddress, RevenueCode, StartText, EndText, GroupFlag}, "Income  Report")
            .check(Check::Customised)
            .viewerOn(),
        R("REQUESTINGPHYSICIAN", "CensusReport_ByRequestingPhysician.rpt",
          {HospitalName, HospitalAddress, StartText, EndText, RevenueCode}, "Income  Report")
            .silent()
            .viewerOn(),
        R("CARDIOLOGBOOK", "RadCardioLogbook.rpt", qiv, "Logbook Report").silent().viewerOn(),
        R("CARDIOINCOME", "RadCardio_IncomeReport.rpt",
          {HospitalName, HospitalAddress, "Cardio Report", StartText, EndText, "HS"}, "Income  Report")
            .silent()
            .viewerOn(),
        R("ACCOUNTSRECIVABLEREPORTCARDIO", "Rad-CardioAccountsRecivable.rpt", cardio, "Logbook Report")
            .silent()
            .viewerOn(),
        R("MONTHLYCARDIOREFFFEE", "RadRefFee.rpt", cardio, "Logbook Report").silent().viewerOn(),
        R("CARDIOREFFFEEE", "Rad-CardioRefferal.rpt", cardio, "Logbook Report").silent().viewerOn(),
    };
}

} // namespace

const QList<CatalogueRow>& Catalogue() {
    // Built on the first call. C++ runs this initialisation once even if first calls overlap, and
    // the returned reference stays valid for the rest of the program.
    static const QList<CatalogueRow> rows = makeCatalogue();
    return rows;
}

// Returns nullptr when no row has the code. For RADLOGBOOK at a site where logbookByExam holds but
// logbookWithoutCompany does not, the first row is skipped and the second is returned. With
// neither rule, the third row, the only plain one, is remembered and returned. With both rules,
// the first row is returned.
const CatalogueRow* catalogueRow(const QString& code, const QString& site) {
    const SiteRules& rules = siteRulesOf(site);
    const CatalogueRow* any = nullptr;
    for (const CatalogueRow& r : Catalogue()) {
        // Codes are compared exactly, case included.
        if (r.code != code) continue;
        if (!r.variant) {
            // Only the first plain row is kept; later plain rows with the same code are never
            // returned.
            if (!any) any = &r;
        } else if (rules.*r.variant) {
            return &r;
        }
    }
    return any;
}

// The site firstSiteWith gives for the row's rule; empty for a row without a rule.
QString variantSite(const CatalogueRow& row) { return row.variant ? firstSiteWith(row.variant) : QString(); }

// One value per argument kind, in the kinds' order; an empty list of kinds gives an empty list.
QVariantList BuildParameters(const QList<Arg>& args, const ParamValues& v) {
    // StartFmt and EndFmt parse the entered text and print it again as mm/dd/yyyy, so the report
    // gets that form even when the text was typed otherwise. StartText and EndText pass the text
    // unchanged.
    auto formatted = [](const QString& text) {
        return platform::Format(platform::CDate(text), QStringLiteral("mm/dd/yyyy"));
    };
    QVariantList list;
    for (const Arg& a : args) {
        // Each case appends exactly one value, so the position of every value matches the position
        // of its kind.
        switch (a.kind) {
        case HospitalName: list << v.hospitalName; break;
        case HospitalAddress: list << v.hospitalAddress; break;
        case RevenueCode: list << v.revenueCode; break;
        case SectionName: list << v.sectionName; break;
        case SectionKeyword: list << v.sectionKeyword; break;
        case StartText: list << v.startText; break;
        case EndText: list << v.endText; break;
        case StartFmt: list << formatted(v.startText); break;
        case EndFmt: list << formatted(v.endText); break;
        // A fixed text, not read from v.
        case DeptTitle: list << QStringLiteral("VIZIVEDUR DEPARTMENT"); break;
        case UserCode: list << v.userCode; break;
        case UserName: list << v.userName; break;
        case ReportTitle: list << v.reportTitle; break;
        case MonthName: list << v.monthName; break;
        case SelectionCode: list << v.selectionCode; break;
        case SubCode: list << v.subCode; break;
        case PatientType: list << v.patientType; break;
        case CompanyCode: list << v.companyCode; break;
        case ExamCode: list << v.examCode; break;
        case ProcedureCode: list << v.procedureCode; break;
        // groupBySection becomes the text "1" or "0", not a number or a bool.
        case GroupFlag: list << (v.groupBySection ? QStringLiteral("1") : QStringLiteral("0")); break;
        // Uses the start text only. It gives "As of " followed by the date in the mmmm dd, yyyy
        // form.
        case AsOf:
            list << QStringLiteral("As of ") +
                        platform::Format(platform::CDate(v.startText), QStringLiteral("mmmm dd, yyyy"));
            break;
        // The text the argument was written with in the table.
        case Literal: list << a.text; break;
        // False and Zero are the only kinds that give typed constants: a bool false and a 16-bit
        // integer zero.
        case False: list << QVariant(false); break;
        case Zero: list << QVariant(qint16(0)); break;
        }
    }
    return list;
}

// Every occurrence of each placeholder is replaced, {section} first, and other braces stay as
// written. For example, "{section} Section Patient Census" with the section name X gives "X
// Section Patient Census". A section name that itself holds {keyword} is expanded again by the
// second replace.
QString ExpandTitle(const QString& pattern, const ParamValues& v) {
    QString t = pattern;
    t.replace(QStringLiteral("{section}"), v.sectionName);
    t.replace(QStringLiteral("{keyword}"), v.sectionKeyword);
    return t;
}

} // namespace reports
