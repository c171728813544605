#pragma once
// The sites and what each one switches: a rule, a layout, a caption, a logo,
// a section code or a report variant. The configured site is the hospital
// information's ClientName; a code the table does not list switches nothing.
// Nothing else compares the site code.
#include <QString>

struct SiteRules {
    // ---- Charging ----
    // The assessment's own slip and request form (a site form replaces the
    // standard one), and the request-status list's consultation form.
    bool siteRequestForms = false; // FENWIL
    // The films window of a line cannot close before a film is entered.
    bool filmsRequiredPerLine = false; // ZELKA
    // The ward station of a stat request decides its stat and holiday marks,
    // and only the first line takes the mark-ups when the window opens.
    bool stationMarkUps = false; // OKU
    // The HMO rate comes from the section's exam master, not the price list.
    bool hmoRateFromExamMaster = false; // QIV
    // Charge-slip and assessment numbers come from the site's own
    // in/out-patient counters.
    bool siteSlipCounters = false; // NUVOL
    // The price list keeps the rates A..H and the readers' fees A..I only.
    bool shortPriceKinds = false; // ARLO
    // The readers' fees of classes H and I are never charged.
    bool noReaderFeesHI = false; // GALDO
    // An out-patient of business class AA pays the HMO rate (RateH).
    bool businessClassAAPaysRateH = false; // NUVOL
    // Company mode "4" does not price exams at the HMO rate.
    bool noCompanyModeFourHmoRate = false; // OKU
    // An emergency in-patient pays the price list's RateI.
    bool emergencyInPatientRateI = false; // DROMEK
    // An emergency patient's receivable is priced at the section's emergency
    // rate (RateF), and the holiday mark says so.
    bool emergencyReceivableRateF = false; // OKU
    // With unified sections, each line's own department loads its mark-ups
    // and set-up; the window's department's mark-ups are never reloaded.
    bool lineDepartmentMarkUps = false; // OKU
    // The charge windows take the technologist of the exams, and the saves
    // pass him on.
    bool technologistOnCharge = false; // VX, DROMEK
    // The technologist is the one who performed the exams, and the reason
    // for performing them is saved with the charge.
    bool performReasonOnCharge = false; // DROMEK
    // A line's reader starts blank (no "0"), and the reader search lists
    // every reader whatever was typed.
    bool readerStartsBlank = false; // ROSK
    // An in-patient line of a section that has cleared the admission is
    // refused, and the saves wait until no such line is left.
    bool clearedSectionsRefused = false; // ARLO
    // The out-patient window never shows the net amount.
    bool netAmountHidden = false; // DASTE
    // The in-patient window's requesting doctor is not searched.
    bool noInPatientDoctorSearch = false; // DASTE
    // The assessment offers a request for quotation.
    bool quotationRequest = false; // ARLO
    // The OB ultrasound section's code is "PG".
    bool obUltrasoundCodePG = false; // QIV
    // The receivable entry of the CT section offers the additional diagnosis.
    bool additionalDiagnosisCT = false; // DRUX

    // ---- Films ----
    // Films used and wasted leave the stock card with the request.
    bool filmsPostStock = false; // YAZ
    // The films dialogs count the five inventory items of X-ray film (the
    // CT section's films used: one dry film) instead of the eight sizes.
    bool filmInventoryItems = false; // OKU
    // The eight film sizes end "17x24", "15x30", "12x12".
    bool filmSizesTo12x12 = false; // FENWIL

    // ---- Work-lists and ward requests ----
    // The ward request's own form (no admission notes, its named fields).
    bool wardRequestForm = false; // ARLO
    // A printed ward request has all its lines marked printed by the viewer.
    bool wardRequestMarkedOnPrint = false; // ZANTO
    // The ward-request list keeps its narrow columns.
    bool narrowWardRequestList = false; // VX, ARLO
    // The request-status list's case-number layout and its double click.
    bool caseNumberRequestStatus = false; // TERLOK
    // The patient number searched is the x-ray number.
    bool patientNumberIsXrayNumber = false; // ZELKA
    // The request form lists the items charged on the slip.
    bool itemsChargedOnRequestForm = false; // OKU

    // ---- Results ----
    // One reader: the second to fourth reader slots are hidden.
    bool singleReader = false; // HOBRIN, VX
    // The exam's technologist comes from the site's own technologist list.
    bool siteTechnologistList = false; // VX
    // The second reader slot is the quality control.
    bool qualityControlSlot = false; // NUVOL
    // The third reader slot is the encoder, required before verifying.
    bool encoderSlot = false; // TERLOK
    // The patient's physical-examination findings are shown with the result.
    bool showsPhysicalFindings = false; // SULVA
    // A CT or x-ray result needs a file number before it is verified, and
    // needs no technologist.
    bool fileNumberBeforeVerify = false; // KEDRO
    // The radiologist is asked before a result is printed, and the nuclear
    // sections ask no physician.
    bool radiologistBeforePrint = false; // FENWIL
    // The site's own section codes: MRI "MS", mammography "MG", OB
    // ultrasound "O1".
    bool siteSectionCodes = false; // FENWIL
    // A named radiologist stays; Enter in the technologist box opens no list.
    bool radiologistKeptWhenNamed = false; // QIV
    // Printed and mailed results name the radiologist by his specialization.
    bool specializationAsRadiologist = false; // ARLO
    // An employee with a six-character code saves and verifies results, and
    // saves and prints an in-patient charge, without the administrator
    // override.
    bool sixCharacterCodesUnconfirmed = false; // DROMEK
    // Outside the P4 section the result's technologist is captioned
    // "Assisted By", and four of the formatting buttons are disabled.
    bool assistedByTechnologist = false; // ARLO

    // ---- Printed results ----
    // The letterhead's logos: the picture files of the first and the second
    // logo box (printing keeps each picture's frame); null: no logo.
    const char* letterheadLogo = nullptr; // ARLO, HOBRIN, YARDO, KEDRO
    const char* secondLogo = nullptr; // ARLO
    // Results print on A4 paper (elsewhere on Letter), and every page's page
    // line sits as low as the last page's.
    bool resultsOnA4 = false; // ARLO
    // A printed result's left edges are the layout's own left column, not
    // the margin less that column.
    bool resultLeftAtLayoutColumn = false; // KEDRO

    // ---- Reports, set-up and the shell ----
    // The site's own income report.
    bool siteIncomeReport = false; // DROMEK
    // The in-patient and out-patient census print by month.
    bool monthlyCensus = false; // GALDO
    // The women-centre readers' fee report waits for its parameters.
    bool womenCentreFeeReport = false; // OSVANE, IVRA, TERLOK
    // Cancelling a result asks no new login.
    bool cancelResultWithoutLogin = false; // GALDO
    // Right 51 also shows the department choice of the main window.
    bool departmentChoiceByRight = false; // ARLO
    // The main window's in-patient and assessment buttons read
    // "IPD Request Entry(F4)" and "CASH Px Trans (F6)".
    bool ipdAndCashButtons = false; // TOSKEL, DROMEK
    // The main window's charge button reads "HMO Px Trans (F5)".
    bool hmoChargeButton = false; // TOSKEL

    // ---- The report menu and its reports ----
    // The census menu shows all six census reports, the in- and out-patient
    // census among them.
    bool allCensusReports = false; // HOBRIN
    // The financial menu has no efficiency report (a menu loaded at the site
    // has no referral summary either) and the radiology menu is the short one
    // from the start.
    bool noEfficiencyReport = false; // GALDO
    // The heights of the radiology, statistics and financial menus in twips
    // (which of their buttons are seen); 0 keeps the menu's height.
    int radiologyMenuHeight = 4260; // SULVA 4860 (the 24-hours film report), GALDO 3630, QIV 0
    int statisticsMenuHeight = 6255; // ARLO 6945 (the other statistics), NUVOL 6285, TERLOK 0
    int financialMenuHeight = 3540; // QIV 5355, DROMEK 4170
    // The financial menu offers the rebate report.
    bool rebateReport = false; // DROMEK
    // The fifth menu button opens the cardiology reports, and the financial
    // menu's efficiency, referral-fee and portable-exam buttons run the
    // cardiology accounts-receivable and referral-fee reports under their
    // own captions.
    bool cardiologyReports = false; // QIV
    // The referral-fee button runs the site's transmittal report, captioned
    // "DAILY TRANSMITAL".
    bool dailyTransmittal = false; // SULVA
    // The in- and out-patient census button is the readers' professional fee
    // ("Readers Fee", for a radiologist chosen first), and an open statistics
    // menu stays open when the site is applied.
    bool readersFeeReport = false; // TERLOK
    // The statistical report per room class is the site's own statistical
    // report.
    bool ownStatisticalReport = false; // FENWIL
    // The logbook template takes the short list of values (no company,
    // patient type or user).
    bool logbookWithoutCompany = false; // FENWIL, OKU
    // The logbook is the site's own template, chosen by company and exam.
    bool logbookByExam = false; // DROMEK
};

// The rules of the site with `code`; the default rules for any other code.
const SiteRules& siteRulesOf(const QString& code);
// The rules of the configured site (the session's hospital information).
const SiteRules& siteRules();
// The first site code, in the order of the codes, whose rules switch `rule`
// on; empty when none does.
QString firstSiteWith(bool SiteRules::*rule);
