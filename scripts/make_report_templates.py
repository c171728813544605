#!/usr/bin/env python3
# Writes the management report templates (Reports/*.rpt that the report
# catalogue, src/reports/ReportCatalogue.cpp, names) from one table: each
# template names its parameters in the catalogue's order, its family
# statement (server/procedures/reports.cpp) with its binds, and one of a few
# layouts: "list" (one line a row), "grouped" (rows under their group with a
# subtotal), "summary" (one line a group) and "summary2" (a line a sub-group
# under each group). Run it after changing the table; it rewrites the files.
import os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Reports") + "/"
W = 10466

FAM = {
 "REQ": ("spRadio_RptRequests", "tbVizivedurRequests, tbRadioCharges, tbVizivedurResults, tbMaster, tbCoDoctor"),
 "CHG": ("spRadio_RptCharges", "tbRadioCharges, tbMaster, tbCoDoctor"),
 "FEE": ("spRadio_RptDoctorFees", "tbRadioDoctorFees, tbCashAssessment, tbMaster, tbCoDoctor"),
 "TAT": ("spRadio_RptTurnaround", "tbVizivedurRequests, tbVizivedurResults, tbBuildTAT"),
 "AUD": ("spRadio_RptAuditLog", "tbBuildUserUpdateLog, tbPasswordMain"),
 "FILM": ("spRadio_RptFilms", "tbRadioFilms, tbVizivedurRequests"),
 "ASS": ("spRadio_RptAssessments", "tbCashAssessment"),
 "WASTE": ("spRadio_RptDailyWaste", "tbRadioDailyWaste"),
 "CEN": ("spRadio_RptDailyCensus", "tbRadioDailyCensus"),
 "ADM": ("spAdm_RptCensus", "tbAdmCensus"),
 "DFEE": ("spRadio_RptDailyProfFees", "tbRadioCharges, tbPatient, tbMaster, tbCoDoctor"),
 "ACCT": ("spRadio_RptAccountTypeSummary", "tbVizivedurRequests, tbRadioCharges, tbCoCompany, tbMaster"),
 "ONCO": ("spRadio_RptRadOnco", "tbVizivedurRequests, tbRadioCharges, tbMaster, tbCoDoctor"),
 "NOTICE": ("SELECT n.NoticeDate, n.IdNum, p.HospNum, COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') "
            "AS PatientName, p.RoomID, COALESCE(rm.StationID, '') AS StationID FROM tbNurseDischargeNotice n "
            "LEFT JOIN tbPatient p ON p.IdNum = n.IdNum LEFT JOIN tbMaster m ON m.HospNum = p.HospNum "
            "LEFT JOIN tbCoRoom rm ON rm.RoomID = p.RoomID WHERE n.NoticeDate >= ? AND n.NoticeDate < ? "
            "ORDER BY n.NoticeDate, n.IdNum", "tbNurseDischargeNotice, tbPatient, tbMaster, tbCoRoom"),
 "EXAM": ("SELECT ItemID, Description, RateA, RateB, HMORateA, ReaderFeeA FROM tbBillExamListing "
          "WHERE RevenueID = ? ORDER BY Description, ItemID", "tbBillExamListing"),
}
# detail columns per family: (heading, width, content, align)
COLS = {
 "REQ": [("Date", 1500, "{TransDate:mm/dd/yyyy hh:mm}", ""), ("Request #", 1000, "{RequestNum}", ""),
         ("Patient", 2300, "{PatientName}", ""), ("Type", 450, "{PatientType}", ""),
         ("Examination", 2500, "{Description}", ""), ("Status", 1100, "{StatusText}", ""),
         ("Amount", 1616, "{Amount:#,##0.00}", "right")],
 "CHG": [("Date", 1500, "{TransDate:mm/dd/yyyy hh:mm}", ""), ("Slip #", 1100, "{RefNum}", ""),
         ("Patient", 2300, "{PatientName}", ""), ("Item", 3000, "{Description}", ""),
         ("Qty", 700, "{Quantity:0}", "right"), ("Amount", 1866, "{Amount:#,##0.00}", "right")],
 "FEE": [("Date", 1500, "{TransDate:mm/dd/yyyy hh:mm}", ""), ("Slip #", 1100, "{RefNum}", ""),
         ("Patient", 2600, "{PatientName}", ""), ("Doctor", 2800, "{DoctorName}", ""),
         ("Status", 900, "{PaidStatus}", ""), ("Fee", 1566, "{Amount:#,##0.00}", "right")],
 "TAT": [("Requested", 1500, "{TransDate:mm/dd/yyyy hh:mm}", ""), ("Request #", 1000, "{RequestNum}", ""),
         ("Examination", 2600, "{Description}", ""), ("Verified", 1500, "{VerifyDate:mm/dd/yyyy hh:mm}", ""),
         ("Minutes", 900, "{Minutes}", "right"), ("Target", 900, "{TargetMinutes}", "right"),
         ("Timing", 2066, "  {Timing}", "")],
 "AUD": [("Date and time", 1800, "{LogDate:mm/dd/yyyy hh:mm AM/PM}", ""), ("Employee", 2400, "{EmployeeID} {EmployeeName}", ""),
         ("Action", 6266, "{Remarks}", "wrap")],
 "FILM": [("Date", 1500, "{TransDate:mm/dd/yyyy hh:mm}", ""), ("Request #", 1000, "{RequestNum}", ""),
          ("Patient", 2400, "{PatientName}", ""), ("Examination", 2800, "{Description}", ""),
          ("Films", 866, "{Films}", "right"), ("", 1900, "  {KindName}", "")],
 "ASS": [("Assessment #", 1500, "{RefNum}", ""), ("Date", 1500, "{TransDate:mm/dd/yyyy hh:mm}", ""),
         ("Patient", 2500, "{PatientName}", ""), ("Item", 1100, "{ItemID}", ""), ("OR #", 1200, "{ORNumber}", ""),
         ("Reader's fee", 1200, "{ReaderFee:#,##0.00}", "right"), ("Amount", 1466, "{Amount:#,##0.00}", "right")],
 "WASTE": [("Date", 1500, "{TransDate:mm/dd/yyyy hh:mm}", ""), ("Request #", 1000, "{RequestNum}", ""),
           ("Patient", 2600, "{PatientName}", ""), ("Examination", 4100, "{Description}", ""),
           ("Qty", 1266, "{Quantity}", "right")],
 "CEN": [("Date", 1500, "{TransDate:mm/dd/yyyy hh:mm}", ""), ("Request #", 1000, "{RequestNum}", ""),
         ("Patient", 2200, "{PatientName}", ""), ("Room", 800, "{RoomID}", ""),
         ("Examination", 2300, "{Description}", ""), ("Doctor", 1400, "{DoctorName}", ""),
         ("Amount", 1266, "{Amount:#,##0.00}", "right")],
 "ADM": [("Adm. #", 1100, "{IdNum}", ""), ("Patient", 2800, "{PatientName}", ""), ("Sex", 500, "{Sex}", ""),
         ("Room", 1000, "{RoomID}", ""), ("Station", 1000, "{StationID}", ""),
         ("Admitted", 1600, "{AdmDate:mm/dd/yyyy hh:mm}", ""), ("Doctor", 2466, "{DoctorName}", "")],
 "DFEE": [("Date", 1500, "{TransDate:mm/dd/yyyy hh:mm}", ""), ("Slip #", 1100, "{RefNum}", ""),
          ("Patient", 2500, "{PatientName}", ""), ("Item", 3500, "{Description}", ""),
          ("Amount", 1866, "{Amount:#,##0.00}", "right")],
 "NOTICE": [("Notice date", 1800, "{NoticeDate:mm/dd/yyyy hh:mm AM/PM}", ""), ("Adm. #", 1200, "{IdNum}", ""),
            ("Hosp. #", 1200, "{HospNum}", ""), ("Patient", 3266, "{PatientName}", ""),
            ("Room", 1500, "{RoomID}", ""), ("Station", 1500, "{StationID}", "")],
 "EXAM": [("Code", 1200, "{ItemID}", ""), ("Description", 4266, "{Description}", ""),
          ("Rate A", 1250, "{RateA:#,##0.00}", "right"), ("Rate B", 1250, "{RateB:#,##0.00}", "right"),
          ("HMO rate A", 1250, "{HMORateA:#,##0.00}", "right"), ("Reader's fee", 1250, "{ReaderFeeA:#,##0.00}", "right")],
}
COLS["ACCT"] = COLS["ONCO"] = COLS["REQ"]
# the totals a family sums: (formula, expression, label, format)
SUMS = {
 "REQ": [("Total", "sum(Amount)", "amount", "#,##0.00")],
 "CHG": [("Qty", "sum(Quantity)", "quantity", "0"), ("Total", "sum(Amount)", "amount", "#,##0.00")],
 "FEE": [("Total", "sum(Amount)", "fees", "#,##0.00")],
 "TAT": [("OnTimeCount", "sum(OnTime)", "on time", "0"), ("LateCount", "sum(Late)", "late", "0")],
 "AUD": [],
 "FILM": [("FilmCount", "sum(Films)", "films", "0")],
 "ASS": [("Total", "sum(Amount)", "amount", "#,##0.00")],
 "WASTE": [("Qty", "sum(Quantity)", "quantity", "0")],
 "CEN": [("Total", "sum(Amount)", "amount", "#,##0.00")],
 "ADM": [],
 "DFEE": [("Total", "sum(Amount)", "amount", "#,##0.00")],
 "NOTICE": [],
 "EXAM": [],
}
SUMS["ACCT"] = SUMS["ONCO"] = SUMS["REQ"]
EXPORT = {
 "REQ": "RequestNum, TransDate, HospNum, PatientName, PatientType, SectionName, ItemID, Description, RadiologistName, StatusText, Amount",
 "CHG": "RefNum, TransDate, HospNum, PatientName, PatientType, SectionName, ItemID, Description, Quantity, Amount",
 "FEE": "RefNum, TransDate, HospNum, PatientName, DoctorID, DoctorName, SectionName, PaidStatus, Amount",
 "TAT": "RequestNum, TransDate, SectionName, Description, VerifyDate, Minutes, TargetMinutes, Timing",
 "AUD": "LogDate, EmployeeID, EmployeeName, Remarks",
 "FILM": "RequestNum, TransDate, PatientName, SectionName, Description, KindName, Films",
 "ASS": "RefNum, TransDate, PatientName, ItemID, Quantity, Amount, ReaderFee, ORNumber, PaidStatus",
 "WASTE": "RequestNum, TransDate, PatientName, SectionName, Description, Quantity",
 "CEN": "RequestNum, TransDate, HospNum, IdNum, PatientName, RoomID, StationID, SectionName, ItemID, Description, DoctorName, Amount",
 "ADM": "IdNum, HospNum, PatientName, Sex, RoomID, RoomClass, StationID, AdmDate, DcrDate, DoctorName",
 "DFEE": "RefNum, TransDate, HospNum, PatientName, SectionName, ItemID, Description, ReaderName, Amount",
 "NOTICE": "NoticeDate, IdNum, HospNum, PatientName, RoomID, StationID",
 "EXAM": "ItemID, Description, RateA, RateB, HMORateA, ReaderFeeA",
}
EXPORT["ACCT"] = EXPORT["ONCO"] = EXPORT["REQ"]
NOUN = {"REQ": "requests", "CHG": "charge lines", "FEE": "fee lines", "TAT": "requests", "AUD": "audit rows",
        "FILM": "film rows", "ASS": "assessment lines", "WASTE": "rows",
        "CEN": "requests", "ADM": "patients", "DFEE": "charge lines", "ACCT": "requests", "ONCO": "procedures",
        "NOTICE": "notices", "EXAM": "exams"}

HN, HA = "HospitalName", "HospitalAddress"
S, E = "StartDate", "EndDate"

def p(*names):
    out = []
    for n in names:
        t = "date" if n in (S, E, "StartDate2", "@FirstDay", "@LastDay", "@StartDate", "@EndDate") else "text"
        if n == "Zero": t = "number"
        out.append((n, t))
    return out

T = []
def t(file, title, params, fam, bind, layout, comment, hn=HN, ha=HA, dates=(S, E), sub=None, heading=True):
    T.append(dict(file=file, title=title, params=params, fam=fam, bind=bind, layout=layout, comment=comment,
                  hn=hn, ha=ha, dates=dates, sub=sub, heading=heading))

def req(rev, order, sub="''", pt="''", co="''", item="''", doc="''", which="'DONE'", s=S, e=E):
    return [rev, s, e, f"'{order}'", sub, pt, co, item, doc, which]
def chg(rev, order, kinds="'CR'", pt="''", s=S, e=E, item="''"):
    return [rev, s, e, order if order == "GroupFlag" else f"'{order}'", kinds, pt, item]
def fee(rev, order, paid="''", doc="''", s=S, e=E):
    return [rev, s, e, doc, f"'{order}'", paid]

# ---- census, statistics, logbooks, results, turnaround ----
t("ResultType.rpt", "RESULTS CLASSIFICATION", p(HN, HA, "Title", S, E, "RevenueID"), "REQ",
  req("RevenueID", "RESULTCODE", which="'VERIFIED'"), "summary", "Verified results counted by their result classification.")
t("Vizivedur_StatiscalReports.rpt", "STATISTICAL REPORT", p(HN, HA, "SubCode", "SectionName", "RevenueID", S, E), "REQ",
  req("RevenueID", "SUBCODE/ITEM", sub="SubCode"), "summary2",
  "Requests counted by admission type (sub-code 1), classification (2) or account type (3), then by exam.")
t("Vizivedur_StatisticalReportPerModality.rpt", "STATISTICAL SUMMARY REPORT", p(HN, HA, "UserID", S, E), "REQ",
  req("''", "SECTION/ITEM"), "summary2", "Every section's requests counted by modality (section), then by exam.")
t("PendingReaderReport.rpt", "PENDING RESULTS", p(HN, HA, "Title", S, E, "RevenueID", "DoctorID"), "REQ",
  req("RevenueID", "RADIOLOGIST", doc="DoctorID", which="'PENDING'"), "grouped",
  "The requests of one reader still without a verified result.")
t("PatientCensus.rpt", "PATIENT CENSUS", p(S, E, HN, HA, "Title", "RevenueID"), "REQ",
  req("RevenueID", "DAY"), "grouped", "The section's patients by day.")
t("XRMonth.rpt", "MONTHLY REPORT", p("MonthName", S, E, "RevenueID", HN, HA, "UserID"), "REQ",
  req("RevenueID", "DAY"), "summary", "The month's requests counted and summed by day.")
t("RadioAudit.rpt", "AUDIT REPORT", p(HN, HA, "Title", "RevenueID", S, E), "AUD",
  ["RevenueID", S, E], "grouped", "The section's audit rows by day.")
t("BMDAudit.rpt", "OSTEOPOROSIS AUDIT REPORT", p("Hospital", "Address", "@FirstDay", "@LastDay", "@RevenueID", "Title"), "REQ",
  req("@RevenueID", "DAY", which="'ALL'", s="@FirstDay", e="@LastDay"), "grouped",
  "The bone-densitometry exams by day with their status (filled by name).", hn="Hospital", ha="Address",
  dates=("@FirstDay", "@LastDay"))
t("MammographyReport.rpt", "MAMMOGRAPHY REPORT", p("Hospital", "Address", "@FirstDay", "@LastDay"), "REQ",
  req("'MM'", "RESULTCODE", which="'ALL'", s="@FirstDay", e="@LastDay"), "grouped",
  "The mammography exams by result classification (filled by name).", hn="Hospital", ha="Address",
  dates=("@FirstDay", "@LastDay"))
t("IncomeReport_Newer.rpt", "INCOME REPORT", p(HN, HA, "SectionName", "RevenueID", S, E, "GroupFlag"), "CHG",
  chg("RevenueID", "GroupFlag"), "summary", "The section's charges (exams and supplies) by day, or by exam when grouped.")
t("IncomeReport_DROMEK.rpt", "INCOME REPORT", p(HN, HA, "SectionName", "RevenueID", S, E, "ExamID", "GroupFlag"), "CHG",
  chg("RevenueID", "GroupFlag", item="ExamID"), "summary", "The section's charges by day or exam, of one exam when chosen.")
t("RadioProcedure.rpt", "PROCEDURE REPORT", p(HN, HA, "Title", "RevenueID", S, E), "REQ",
  req("RevenueID", "ITEM"), "summary", "The section's requests counted and summed by procedure.")
T.append(dict(file="CancellationReport.rpt", title="CANCELLATION REPORT", params=p(S, E, HN, HA, "Title", "RevenueID"),
  fam="REQ", bind=req("RevenueID", "DAY", which="'CANCELLED'"), layout="grouped",
  comment="The cancelled requests by day, with the reason and the charged amounts.", hn=HN, ha=HA, dates=(S, E),
  sub=None, heading=True, cols=[("Date", 1500, "{TransDate:mm/dd/yyyy hh:mm}", ""), ("Request #", 1000, "{RequestNum}", ""),
  ("Patient", 2200, "{PatientName}", ""), ("Examination", 2300, "{Description}", ""), ("Reason", 2000, "{CancelReason}", ""),
  ("Amount", 1466, "{Amount:#,##0.00}", "right")]))
t("LogbookReport.rpt", "LOGBOOK REPORT",
  p(S, E, "RevenueID", "CompanyID", "PatientType", HN, HA, "Title", "UserName"), "REQ",
  req("RevenueID", "DAY", pt="PatientType?", co="CompanyID?"), "list",
  "The section's logbook: every request of the days (of one company and patient type when given).")
t("LogbookReportDROMEK.rpt", "LOGBOOK REPORT",
  p(S, E, "RevenueID", HN, HA, "Title", "CompanyID", "ExamID", "UserName", "PatientType"), "REQ",
  req("RevenueID", "DAY", pt="PatientType", co="CompanyID", item="ExamID"), "list",
  "The section's logbook of one company, exam and patient type when given.")
t("Report_TurnAroundTime_Summary.rpt", "TURN AROUND TIME - SUMMARY",
  p("RevenueID", S, E, "Flag", HN, HA, "SectionName"), "TAT", ["RevenueID", S, E, "'A'"], "summary2",
  "Verified requests on time and late against the exams' targets, by section and exam; the late and on-time lists follow.",
  sub=["Report_TurnAroundTime_Late.rpt", "Report_TurnAroundTime_OnTime.rpt"])
t("Report_TurnAroundTime_Late.rpt", "LATE RESULTS", p("RevenueID", S, E, "Flag"), "TAT", ["RevenueID", S, E, "'L'"],
  "list", "The late results (a sub-report of the turnaround summary).", heading=False)
t("Report_TurnAroundTime_OnTime.rpt", "RESULTS ON TIME", p("RevenueID", S, E, "Flag"), "TAT", ["RevenueID", S, E, "'O'"],
  "list", "The results on time (a sub-report of the turnaround summary).", heading=False)
t("Report_TurnAroundTime_detailed.rpt", "TURN AROUND TIME - DETAILED", p("RevenueID", S, E, "Flag", HN, HA), "TAT",
  ["RevenueID", S, E, "'A'"], "grouped", "Every verified request with its minutes and target, by section.")
t("RadioStatisticalNew.rpt", "STATISTICAL REPORT", p(S, E, "RevenueID", HN, HA), "REQ",
  req("RevenueID", "ROOMCLASS/ITEM"), "summary2", "Requests counted by room class, then exam.")
t("StatisticalReport_perRoomClass.rpt", "STATISTICAL REPORT PER ROOM CLASS", p(S, E, HN, HA, "RevenueID"), "REQ",
  req("RevenueID", "ROOMCLASS/ITEM"), "summary2", "Requests counted by room class, then exam.")
t("RadioStatDoc.rpt", "STATISTICAL REPORT BY REFERRING DOCTOR", p(HN, HA, "RevenueID", S, E), "REQ",
  req("RevenueID", "DOCTOR/ITEM"), "summary2", "Requests counted by requesting doctor, then exam.")
t("Rad-CardioRefferal.rpt", "REFERRALS", p(S, E, "RevenueID"), "REQ", req("RevenueID", "DOCTOR"), "summary",
  "Requests counted and summed by referring doctor.", hn=None, ha=None)
t("MonthlyReportTolmarine.rpt", "MONTHLY REPORT", p(S, E, "RevenueID"), "REQ", req("RevenueID", "DAY"), "summary",
  "Requests counted and summed by day.", hn=None, ha=None)
t("CensusReportPerItem.rpt", "CENSUS REPORT PER ITEM", p(HN, HA, S, E, "RevenueID", "ProcedureCode"), "REQ",
  req("RevenueID", "ITEM", item="ProcedureCode"), "grouped", "The patients of each exam (of one exam when chosen).")
t("Vizivedur_CensusReport.rpt", "CENSUS REPORT", p(S, E, "RevenueID", HN, HA, "Title"), "REQ",
  req("RevenueID", "DAY"), "grouped", "The section's patient census by day.")
t("RadioCensusV2.rpt", "CENSUS", p(S, E, "RevenueID"), "REQ", req("RevenueID", "DAY"), "grouped",
  "The section's patients by day.", hn=None, ha=None)
t("RadioCensusV2Count.rpt", "CENSUS COUNT", p(S, E, "RevenueID"), "REQ", req("RevenueID", "ITEM"), "summary",
  "The section's requests counted by exam.", hn=None, ha=None)
t("RadioWeeklyRadiologists.rpt", "RADIOLOGISTS REPORT", p(HN, HA, "Title", "RevenueID", S, E, "PatientType"), "REQ",
  req("RevenueID", "RADIOLOGIST/ITEM", pt="PatientType"), "summary2", "Readings counted by radiologist, then exam.")
t("RadioCanceledRequests.rpt", "REQUESTS WITH NO RESULTS",
  p("Title", "AsOf", HN, HA, "UserID", "UserName", S, E, "RevenueID"), "WASTE", ["UserID", "'N'"], "grouped",
  "The requests without a verified result that the user prepared last (spRadio_InOutDailyRep_Waste), by section.")
t("RadiologistPatientList.rpt", "RADIOLOGIST PATIENT LIST", p("DoctorID", S, E, "RevenueID", HN, HA), "REQ",
  req("RevenueID", "DAY", doc="DoctorID"), "list", "The patients one radiologist read.")
t("DailyCensus_PERNAK.rpt", "DAILY CENSUS REPORT", p(S, E, "Filler1", HN, HA, "Title", "Filler2"), "REQ",
  req("''", "DAY/SECTION"), "summary2", "Every section's requests counted by day, then section.")
t("OnCallReports.rpt", "RAD-TECH ON-CALL REPORT", p(S, E, "Filler1", HN, HA, "Title", "Filler2"), "REQ",
  req("''", "STAFF/DAY", sub="'C'"), "summary2", "The technologists' exams counted by technologist, then day.")
t("StatisticalSummaryPerUser.rpt", "STATISTICAL SUMMARY PER USER", p(HN, HA, "Title", S, E, "UserType"), "REQ",
  req("''", "STAFF/SECTION", sub="UserType"), "summary2",
  "Requests counted per user of one type (A consultant, B resident, C technologist, D typist, E receptionist, F referring doctor), then section.")

# ---- assessments, fees, commissions, contributions, films ----
for f, st, ttl in (("ReportAssessmentPaid.rpt", "Status", "LIST OF PAID ASSESSMENTS"),
                   ("ReportAssessmentUnPaid.rpt", "Status", "LIST OF UNPAID ASSESSMENTS")):
    t(f, ttl, p("Status", S, E, "RevenueID", HN, HA), "ASS", ["Status", S, E, "RevenueID"], "list",
      "The section's cash assessment lines, paid (\"1\") or waiting at the cashier (\"X\").")
t("Report_inventory.rpt", "INVENTORY REPORT", p("RevenueID", S, E, HN, HA), "CHG", chg("RevenueID", "ITEM", "'R'"),
  "summary", "The supplies charged by the section, counted and summed by item.")
t("UltrasoundProfessionalFeeReportWomenCentre.rpt", "COMMISSION REPORT", p(E, "RevenueID", HA, HN), "FEE",
  fee("RevenueID", "DOCTOR", s="''"), "summary", "The doctors' fees of the end date's month, by doctor.", dates=(None, E))
for f, paid, ttl in (("UltrasoundProfessionalFeeReportPaid.rpt", "'P'", "PAID COMMISSION CENSUS OF DOCTORS"),
                     ("UltrasoundProfessionalFeeReportUnpaid.rpt", "'U'", "UNPAID COMMISSION CENSUS OF DOCTORS"),
                     ("UltrasoundProfessionalFeeReport.rpt", "''", "COMMISSION CENSUS OF DOCTORS")):
    t(f, ttl, p(S, E, HN, "DeptTitle"), "FEE", fee("'US'", "DOCTOR", paid), "grouped",
      "The ultrasound doctors' fees by doctor.", ha=None)
t("DoctorsCommisionReport.rpt", "MONTHLY COMMISSION CENSUS OF DOCTORS", p(S, E, "RevenueID", HN, HA, "UserName"), "FEE",
  fee("RevenueID", "DOCTOR"), "grouped", "The section's doctors' fees by doctor.")
t("DoctorsCommisionPaid.rpt", "PAID COMMISSIONS OF DOCTORS", p(S, E, "RevenueID", HN, HA, "UserName"), "FEE",
  fee("RevenueID", "DOCTOR", "'P'"), "grouped", "The section's doctors' fees whose slips were paid, by doctor.")
t("FilmInventory.rpt", "FILM INVENTORY REPORT", p(S, E, HA, HN, "DeptTitle", "RevenueID"), "FILM",
  ["RevenueID", S, E, "''"], "summary2", "Films used and wasted by the section, by kind, then day.")
for f, order, ttl, lay in (("Report_DoctorsContribution.rpt", "DOCTOR", "DOCTORS CONTRIBUTION", "grouped"),
                           ("Report_DoctorsContribution_ByProcedure.rpt", "DOCTOR/ITEM", "DOCTORS CONTRIBUTION BY PROCEDURE", "summary2"),
                           ("Report_DoctorsContribution_ByGender.rpt", "DOCTOR/SEX", "DOCTORS CONTRIBUTION BY GENDER", "summary2"),
                           ("Report_DoctorsContribution_ByDate.rpt", "DOCTOR/DAY", "DOCTORS CONTRIBUTION BY DATE", "summary2"),
                           ("Report_DoctorsContribution_Specialty.rpt", "SPECIALTY/DOCTOR", "DOCTORS CONTRIBUTION BY SPECIALTY", "summary2"),
                           ("Report_DoctorsContribution_SUMMARY.rpt", "DOCTOR", "DOCTORS CONTRIBUTION SUMMARY", "summary")):
    t(f, ttl, p(HN, HA, S, E, "RevenueID"), "REQ", req("RevenueID", order), lay,
      "The requests the referring doctors sent and what they were charged.")
t("RadioSpoilageReport.rpt", "SPOILAGE REPORT", p("Title", "Flag", S, E, HN, HA), "FILM", ["''", S, E, "'W'"], "grouped",
  "The films wasted in every section, by day.")
t("RadioDailyFilm.rpt", "DAILY FILM REPORT", p(S, HN, HA, "UserName", "RevenueID", E), "FILM", ["RevenueID", S, E, "'U'"],
  "summary2", "The films used by the section, by day.")
t("RebateReport.rpt", "REBATE REPORT", p(HN, HA, S, E, "RevenueID"), "FEE", fee("RevenueID", "DOCTOR"), "summary",
  "The doctors' fees of the section summed by doctor.")
t("Report_DoctorsContribution_HMOType.rpt", "DOCTORS CONTRIBUTION BY HMO", p(S, E, "RevenueID", HN, HA), "REQ",
  req("RevenueID", "COMPANY/DOCTOR"), "summary2", "Requests by the patient's account (HMO or company), then doctor.")
t("RadioDaily.rpt", "DAILY REPORT", p("STRCENSUS", "STRASOF", "HOSPITAL", "ADDRESS", "USERID", "ENCODER"), "WASTE",
  ["USERID", "''"], "grouped",
  "The films, wasted (spRadio_InOutDailyRep_Waste) or used (spRadio_InOutDailyRep), that the user prepared last, by "
  "section; filled by position or by these names.", hn="HOSPITAL", ha="ADDRESS", dates=(None, None))
for f in ("RadioAudit_MM.rpt", "RadioAuditARLO.rpt"):
    t(f, "AUDIT REPORT", p("Hospital", "Address", "@FirstDay", "@LastDay", "Title", "@RevenueID"), "REQ",
      req("@RevenueID", "DAY", which="'ALL'", s="@FirstDay", e="@LastDay"), "grouped",
      "The section's exams by day with their status (filled by name).", hn="Hospital", ha="Address",
      dates=("@FirstDay", "@LastDay"))
t("RadioIncomeReportARLO.rpt", "INCOME REPORT", p("Hospital", "Address", "@RevenueID", "Department", "@StartDate", "@EndDate"),
  "CHG", chg("@RevenueID", "ITEM", s="@StartDate", e="@EndDate"), "summary",
  "The section's charges by item (filled by name).", hn="Hospital", ha="Address", dates=("@StartDate", "@EndDate"))

# ---- second group ----
fam1 = p(S, E, "RevenueID", HA, HN)
t("ReportIncome_Mammo.rpt", "INCOME REPORT", fam1, "CHG", chg("RevenueID", "DAY"), "summary", "Charges by day.")
t("ReportStatistical_Mammo.rpt", "STATISTICAL REPORT", fam1, "REQ", req("RevenueID", "ITEM"), "summary", "Requests by exam.")
t("ReportRadioPF_Mammo.rpt", "PF REPORT", fam1, "FEE", fee("RevenueID", "DOCTOR"), "summary", "Readers' fees by doctor.")
t("ReportIncome.rpt", "INCOME REPORT", fam1, "CHG", chg("RevenueID", "DAY"), "summary", "Charges by day.")
t("ReportRadioPF.rpt", "PF REPORT", fam1, "FEE", fee("RevenueID", "DOCTOR"), "summary", "Readers' fees by doctor.")
t("ReportStatistical.rpt", "STATISTICAL REPORT", fam1, "REQ", req("RevenueID", "ITEM"), "summary", "Requests by exam.")
t("RadioStatisticalGrouped.rpt", "STATISTICAL REPORT", p("RevenueID", S, E, HN, HA, "UserName"), "REQ",
  req("RevenueID", "PATIENTTYPE/ITEM"), "summary2", "Requests by patient type, then exam.")
t("RadioStatisticalGroupedExams.rpt", "STATISTICAL REPORT BY EXAM", p("RevenueID", S, E, HN, HA, "UserName"), "REQ",
  req("RevenueID", "ITEM/PATIENTTYPE"), "summary2", "Requests by exam, then patient type.")
t("RadioStatVerbena.rpt", "STATISTICAL REPORT (VERBENA)", p(S, E, "RevenueID", "UserName"), "REQ",
  req("RevenueID", "CLASSIFICATION/ITEM"), "summary2", "Requests by classification, then exam.", hn=None, ha=None)
t("RadioProfessionalServicesARLO.rpt", "PROFESSIONAL SERVICES", p(S, E), "FEE", fee("''", "DOCTOR/SECTION"), "summary2",
  "Every section's professional fees by doctor, then section.", hn=None, ha=None)
t("RadioGrossIncomeARLO.rpt", "GROSS INCOME REPORT", p(S, E, "UserName"), "CHG", chg("''", "SECTION/KIND", "'CRF'"),
  "summary2", "Every charge line by section, then kind (exams, supplies, fees).", hn=None, ha=None)
t("RadioDailyChargesOPD.rpt", "DAILY CHARGES (OUT-PATIENTS)",
  p(S, "StartDate2", "RevenueID", HN, HA, "SectionName", "UserName"), "CHG",
  chg("RevenueID", "NONE", pt="'O'", e="StartDate2"), "list", "The out-patients' charges of one day.",
  dates=(S, "StartDate2"))
t("RadioStatARLO.rpt", "STATISTICAL REPORT", p("RevenueID", S, E, HN, HA, "SectionName"), "REQ",
  req("RevenueID", "ITEM/PATIENTTYPE"), "summary2", "Requests by exam, then patient type.")
t("RadioStatDocARLO.rpt", "STATISTICAL REPORT BY REFERRING DOCTOR", p("RevenueID", S, E, HN, HA, "SectionName"), "REQ",
  req("RevenueID", "DOCTOR/ITEM"), "summary2", "Requests by referring doctor, then exam.")
t("DailyProfessionalFeesRevenuePatient.rpt", "DAILY SUMMARY OF PROFESSIONAL FEES",
  p(HN, HA, "UserID", "DoctorID", "Reader", S, E, "Include"), "FEE", fee("''", "DAY", doc="DoctorID"), "grouped",
  "One radiologist's professional fees by day, every section.")
t("DailyUnsettledProfFees.rpt", "DAILY SUMMARY OF UNSETTLED PROFESSIONAL FEES",
  p(HN, HA, "UserID", "Reader", S, E, "RevenueID"), "FEE", fee("RevenueID", "DOCTOR", "'U'"), "grouped",
  "The section's fees whose slips are not paid yet, by doctor.")
t("DiagnosticLog.rpt", "DIAGNOSTIC LOG", p(HN, HA, "UserID", "Reader", S, E, "RevenueID"), "REQ",
  req("RevenueID", "DAY", which="'ALL'"), "list", "Every request of the section with its status.")
t("DoctorsContribution_NoHeadingARLO.rpt", "DOCTORS CONTRIBUTION", p(S, "StartDate2", "RevenueID", HN, HA, "SectionName"),
  "REQ", req("RevenueID", "DOCTOR", e="StartDate2"), "summary", "One day's requests by referring doctor.", heading=False)
otherp = p(HN, HA, "SubCode", "SectionName", "RevenueID", S, E)
t("Vizivedur_OtherStatiscalReports.rpt", "STATISTICAL REPORT PER STAFF", otherp, "REQ",
  req("RevenueID", "STAFF/ITEM", sub="SubCode"), "summary2",
  "Requests per staff member (sub-code 1 receptionist, 2 technologist, 3 resident, 4 consultant), then exam.")
t("Vizivedur_efficiencyReport.rpt", "EFFICIENCY REPORT", otherp, "REQ", req("RevenueID", "STAFF/DAY", sub="SubCode"),
  "summary2", "Requests per staff member (by sub-code; the consultants without one), then day.")
t("Rad-CardioAccountsRecivable.rpt", "ACCOUNTS RECEIVABLE", p(S, E, "RevenueID"), "CHG",
  chg("RevenueID", "DAY", pt="'I'"), "grouped", "The in-patients' charges (billed to their accounts) by day.", hn=None, ha=None)
t("PrintReleasedResultLogsByUser.rpt", "RELEASED RESULTS", p(HN, HA, "Keyword", S, E), "REQ",
  req("Keyword", "RADIOLOGIST", which="'RELEASED'"), "grouped", "The released results by radiologist.")
t("ReferralSummary.rpt", "REFERRAL SUMMARY", p(HN, HA, S, E), "REQ", req("''", "DOCTOR/SECTION"), "summary2",
  "Every section's requests by referring doctor, then section.")
t("RadRefFee.rpt", "REFERRAL FEES", p(S, E, "RevenueID"), "FEE", fee("RevenueID", "DOCTOR"), "summary",
  "The section's doctors' fees summed by doctor.", hn=None, ha=None)
t("PortableRequests.rpt", "PORTABLE REQUESTS", p(HN, HA, "RevenueID", S, E), "REQ",
  req("RevenueID", "DAY", which="'PORTABLE'"), "grouped", "The portable exams by day.")
t("RadioRadReport.rpt", "PROFESSIONAL FEE", p("DoctorID", S, E, "RevenueID"), "FEE",
  fee("RevenueID", "DAY", doc="DoctorID"), "grouped", "One radiologist's fees by day.", hn=None, ha=None)
t("OutpatientList.rpt", "OUT-PATIENT LIST", p(S, E, "RevenueID", HN, HA, "SectionName"), "REQ",
  req("RevenueID", "DAY", pt="'O'"), "grouped", "The section's out-patients by day.")
procp = p(HN, HA, "RevenueID", S, E, "RevenueID2")
t("Report_Procedure_All.rpt", "PROCEDURE REPORT", procp, "REQ", req("RevenueID", "ITEM"), "summary", "Requests by procedure.")
t("InventoryReport.rpt", "INVENTORY SUMMARY", procp, "CHG", chg("RevenueID", "ITEM", "'R'"), "summary", "Supplies charged by item.")
t("InventoryReportWithPName.rpt", "INVENTORY REPORT", p(HN, HA, "RevenueID", S, E, "RevenueID2"), "CHG",
  chg("RevenueID", "ITEM", "'R'"), "grouped", "Supplies charged by item, with the patients.")
t("PerConsultant.rpt", "STATISTICAL REPORT PER CONSULTANT", procp, "REQ", req("RevenueID", "RADIOLOGIST/ITEM"), "summary2",
  "Readings by radiologist, then procedure.")
t("ProcedureReportPet.rpt", "PROCEDURE REPORT", p(S, E, "RevenueID"), "REQ", req("RevenueID", "ITEM/DAY"), "summary2",
  "Requests by procedure, then day.", hn=None, ha=None)
t("Report_Procedure_Detailed.rpt", "PROCEDURE REPORT (DETAILED)", procp, "REQ", req("RevenueID", "ITEM"), "grouped",
  "Requests by procedure with the patients.")
t("TurnAroundTIme.rpt", "TURN AROUND TIME", p("RevenueID", S, E, "RevenueID2", "Zero"), "TAT", ["RevenueID", S, E, "'A'"],
  "grouped", "Every verified request with its minutes and target, by section.", hn=None, ha=None)
t("InventoryReportNonConsignment.rpt", "INVENTORY REPORT", procp, "CHG", chg("RevenueID", "ITEM/DAY", "'R'"), "summary2",
  "Supplies charged by item, then day.")
for f, ttl in (("CathlabInventoryReportConsignment.rpt", "CATH LAB INVENTORY (CONSIGNMENT)"),
               ("CathlabInventoryReportNonConsignment.rpt", "CATH LAB INVENTORY (NON-CONSIGNMENT)")):
    t(f, ttl, p("Filler1", "Filler2", "Filler3", S, E, "Kind"), "CHG", chg("''", "ITEM", "'R'"), "summary",
      "Every section's supplies charged, by item.", hn=None, ha=None)
t("customised/IncomeReport_Summary_Yearly.rpt", "INCOME SUMMARY", p(HN, HA, "RevenueID", S, E, "GroupFlag"), "CHG",
  chg("RevenueID", "GroupFlag"), "summary", "The section's charges by day, or by exam when grouped.")
t("CensusReport_ByRequestingPhysician.rpt", "CENSUS BY REQUESTING PHYSICIAN", p(HN, HA, S, E, "RevenueID"), "REQ",
  req("RevenueID", "DOCTOR"), "grouped", "The section's patients by requesting physician.")
t("RadCardioLogbook.rpt", "CARDIOLOGY LOGBOOK", p(S, E, "RevenueID"), "REQ", req("RevenueID", "DAY"), "list",
  "The logbook of the section.", hn=None, ha=None)
t("RadCardio_IncomeReport.rpt", "INCOME REPORT", p(HN, HA, "Title", S, E, "RevenueID"), "CHG", chg("RevenueID", "ITEM"),
  "summary", "The section's charges by item.")

# ---- daily reports, census by station, procedure and doctor's-fee dialogs, list of exams ----
def typed(*pairs):
    return list(pairs)
for f, ttl, order, why in (("DailyReportUngroup.rpt", "DAILY CENSUS REPORT", "GroupFlag", "by day, or by exam when grouped"),
                           ("DailyReport.rpt", "DAILY CENSUS REPORT BY STATION", "'STATION'", "by nursing station and doctor")):
    t(f, ttl, typed(("Gtype", "text"), ("CensusDate", "date"), ("UserID", "text"), ("PatientType", "text"),
                    (HN, "text"), (HA, "text"), ("GroupFlag", "text")), "CEN", ["UserID", "PatientType", order],
      "grouped",
      f"The section's in- or out-patient requests of the day that spRadio_DailyIn/Out prepared for the user, {why}.",
      dates=(None, "CensusDate"))
for f, ttl, order, why in (("MonthlyCensusUngroup.rpt", "MONTHLY CENSUS REPORT", "GroupFlag", "by day, or by exam when grouped"),
                           ("MonthlyCensusReport.rpt", "MONTHLY CENSUS REPORT BY STATION", "'STATION'", "by nursing station and doctor")):
    t(f, ttl, typed(("Gtype", "text"), (S, "date"), (E, "date"), ("UserID", "text"), ("PatientType", "text"),
                    (HN, "text"), (HA, "text"), ("GroupFlag", "text")), "CEN", ["UserID", "PatientType", order],
      "grouped",
      f"The section's in- or out-patient requests of the days that spRadio_MonthlyIn/Out prepared for the user, {why}.")
t("RadioFilm.rpt", "X-RAY FILM 24 HOURS REPORT", typed((HN, "text"), (HA, "text"), ("UserName", "text"), ("FilmDate", "date"),
  ("FilmDate2", "date")), "FILM", ["'XRAY'", "FilmDate", "FilmDate2", "'U'"], "grouped",
  "The films the X-ray section used in the day's 24 hours, per request.", dates=("FilmDate", "FilmDate2"))
t("RadioDailyDIPSReport.rpt", "D.I.P.S REPORT", p("@StartDate", "@EndDate", "@REVENUEID", "HOSPITALNAME", "HOSPITALADDRESS",
  "PREPAREDBY"), "REQ", req("@REVENUEID", "PATIENTTYPE/ITEM", s="@StartDate", e="@EndDate"), "summary2",
  "The section's requests of the day counted and summed by patient type, then exam (filled by name).",
  hn="HOSPITALNAME", ha="HOSPITALADDRESS", dates=("@StartDate", "@EndDate"))
t("DailySummaryPerPatientType.rpt", "DAILY SUMMARY OF PATIENTS", typed((HN, "text"), (HA, "text"), ("Title", "text"),
  ("SummaryDate", "date"), ("AccountType", "text"), ("RevenueID", "text")), "ACCT", ["RevenueID", "SummaryDate", "AccountType"],
  "summary2", "The section's requests of the day whose accounts are of one type (A HMO, B sponsor fund, C corporate), "
  "by account, then exam.", dates=(None, "SummaryDate"))
for f, ttl, disch, why in (("DailyCensusProfFee.rpt", "DAILY SUMMARY OF PROFESSIONAL FEES", "'0'", "charged on the day"),
                           ("DailyDischargePFMonitor.rpt", "DISCHARGED PATIENTS' PROFESSIONAL FEES", "'1'",
                            "of the admissions discharged on the day")):
    t(f, ttl, typed((HN, "text"), (HA, "text"), ("UserID", "text"), ("FeeDate", "date"), ("Include", "text")), "DFEE",
      ["FeeDate", "Include", disch], "grouped",
      f"The readers' fee lines {why}, every section, by reader; the exam lines too when Include is \"1\".",
      dates=(None, "FeeDate"))
t("DailyDischargeList.rpt", "DAILY DISCHARGE LIST", typed(("DischargeDate", "date"), ("UserName", "text")), "ADM",
  ["DischargeDate", "'D'"], "list", "The admissions discharged on the day that sp_Adm_DailyDischarges prepared.",
  hn=None, ha=None, dates=(None, "DischargeDate"))
t("DischargeNoticeMonitoring.rpt", "LIST OF DISCHARGE NOTICES", typed(("NoticeDay", "date"),), "NOTICE",
  ["NoticeDay", "NoticeDay+1"], "list", "The wards' discharge notices of the day.", hn=None, ha=None,
  dates=(None, "NoticeDay"))
t("GrandCensus_GLOMIR.RPT", "IN-PATIENT CENSUS", typed(("CensusDay", "text"),), "ADM", ["CensusDay", "'A'"], "list",
  "The admissions in the house on the day (\"yyyy/mm/dd\") that sp_adm_censusallpatient prepared, by name.",
  hn=None, ha=None, dates=(None, None))
t("CensusStation.RPT", "CENSUS REPORT BY STATION", typed(("CensusDay", "text"),), "ADM", ["CensusDay", "'S'"], "grouped",
  "The admissions in the house on the day (\"yyyy/mm/dd\") that sp_adm_censusbystation prepared, by station.",
  hn=None, ha=None, dates=(None, None))
for f, ttl, pt in (("RadOncoReport.rpt", "PROCEDURE REPORT", "InPatients"),):
    t(f, ttl, typed((S, "date"), (E, "date"), ("ProcedureGroup", "text"), ("InPatients", "text")), "ONCO",
      [S, E, "ProcedureGroup", "InPatients", "'ITEM'"], "grouped",
      "The radiation-oncology procedures of the days, of one procedure group, of the in-patients (InPatients true) "
      "or the out-patients, by procedure.", hn=None, ha=None)
t("RadOncoReportStatistical.rpt", "STATISTICAL REPORT", typed((HN, "text"), (HA, "text"), ("Filler1", "text"), (S, "date"),
  (E, "date"), ("ProcedureGroup", "text")), "ONCO", [S, E, "ProcedureGroup", "''", "'ITEM/PATIENTTYPE'"], "summary2",
  "The radiation-oncology procedures of the days, of one procedure group, counted by procedure, then patient type.")
t("ProcedureReportPF.rpt", "DOCTOR'S PROFESSIONAL FEE", typed((S, "date"), (E, "date"), ("DoctorID", "text")), "FEE",
  fee("''", "DOCTOR", doc="DoctorID?"), "grouped",
  "One doctor's professional fees of the days (every doctor's without a code), every section, by doctor.", hn=None, ha=None)
t("ListExams.rpt", "LIST OF EXAMS", typed(("SectionName", "text"), (HA, "text"), ("RevenueID", "text"), ("Zero", "text"),
  (HN, "text")), "EXAM", ["RevenueID"], "list", "The section's exams with their class A and B rates, HMO rate and reader's fee.",
  dates=(None, None))

# ------------------------------------------------------------------------------------------
def header(d, width):
    out = []
    y = 0
    if d["heading"]:
        if d["hn"]:
            out.append(f"text 0 {y} {width} 300 center bold size=12 | {{?{d['hn']}}}"); y += 300
        if d["ha"]:
            out.append(f"text 0 {y} {width} 250 center | {{?{d['ha']}}}"); y += 250
        y += 50
        out.append(f"text 0 {y} {width} 300 center bold size=11 | {d['title']}"); y += 320
        s, e = d["dates"]
        if s and e:
            out.append(f"text 0 {y} {width // 2} 250 | From {{?{s}:mm/dd/yyyy}} to {{?{e}:mm/dd/yyyy}}")
        elif e:
            out.append(f"text 0 {y} {width // 2} 250 | As of {{?{e}:mm/dd/yyyy}}")
        out.append(f"text {width // 2} {y} {width - width // 2} 250 right | Printed {{PrintDate}} {{PrintTime}}")
        y += 300
    else:
        out.append(f"text 0 {y} {width} 300 bold size=10 | {d['title']}"); y += 320
    return out, y

def colrow(cols, y, bold=False, h=220):
    out, x = [], 0
    for head, w, content, al in cols:
        opts = []
        if bold: opts.append("bold")
        if al == "right": opts.append("right")
        if al == "wrap" and not bold: opts.append("wrap")
        txt = head if bold else content
        out.append(f"text {x} {y} {w} {h}{' ' + ' '.join(opts) if opts else ''} | {txt}")
        x += w
    return out

def write(d):
    fam = d["fam"]; proc, tables = FAM[fam]
    cols = d.get("cols") or COLS[fam]
    width = W
    sums = SUMS[fam]
    noun = NOUN[fam]
    L = []
    L.append(f"# {d['comment']}")
    L.append("[report]")
    L.append(f"title = {d['title']}")
    L.append("paper = A4\norientation = portrait\nmargins = 720 720 720 720\nfont = Arial 8")
    L.append(f"export = {EXPORT[fam]}")
    L.append("")
    L.append("[data]\ndatabase = VIZIVEDUR")
    L.append(f"tables = {tables}")
    # A family given as a statement reads its rows by SQL rather than by a procedure.
    L.append(f"sql = {proc}" if proc.startswith("SELECT") else f"procedure = {proc}")
    L.append("bind = " + ", ".join(d["bind"]))
    L.append("")
    L.append("[parameters]")
    for n, ty in d["params"]:
        L.append(f"{n} = {ty}")
    L.append("")
    L.append("[formulas]\nCount = count()")
    for f, ex, _, _ in sums:
        L.append(f"{f} = {ex}")
    L.append("")
    head, y = header(d, width)
    lay = d["layout"]
    showcols = lay in ("list", "grouped")
    ph = head[:]
    if showcols:
        ph += colrow(cols, y + 20, bold=True)
        y += 260
    ph.append(f"line 0 {y + 10} {width} {y + 10}")
    # Without a heading (sub-reports print no page header) the title opens the report.
    L.append(f"[{'page-header' if d['heading'] else 'report-header'} height={y + 40}]")
    L += ph
    L.append("")
    def totals_line(yy, label, bold=True):
        parts = [f"{label} {noun}: {{Count}}"]
        for f, _, lab, fmt in sums:
            parts.append(f"{lab}: {{{f}:{fmt}}}")
        return f"text 0 {yy} {width} 240 right{' bold' if bold else ''} | " + "; ".join(parts)
    if lay == "grouped":
        L.append("[group-header by=GroupKey height=300]")
        L.append(f"text 0 40 {width} 240 bold size=9 | {{GroupKey}}")
        L.append("")
    if lay == "summary":
        L.append("[group-header by=GroupKey height=0]")
        L.append("")
    if lay == "summary2":
        L.append("[group-header by=GroupKey height=300]")
        L.append(f"text 0 40 {width} 240 bold size=9 | {{GroupKey}}")
        L.append("")
        L.append("[group-header by=SubKey height=0]")
        L.append("")
    if showcols:
        L.append("[detail height=250]")
        L += colrow(cols, 15)
    else:
        L.append("# One line per group below; the rows themselves are not listed.")
        L.append("[detail height=0]")
    L.append("")
    if lay == "grouped":
        L.append("[group-footer by=GroupKey height=330]")
        L.append(f"line 0 20 {width} 20 width=8")
        parts = [f"{{Count}} {noun}"] + [f"{lab} {{{f}:{fmt}}}" for f, _, lab, fmt in sums]
        L.append(f"text 0 50 4500 240 bold | Subtotal {{GroupKey}}")
        L.append(f"text 4500 50 {width - 4500} 240 right bold | " + "; ".join(parts))
        L.append("")
    if lay == "summary":
        L.append("[group-footer by=GroupKey height=250]")
        L.append(f"text 0 10 4500 230 | {{GroupKey}}")
        parts = [f"{{Count}} {noun}"] + [f"{lab} {{{f}:{fmt}}}" for f, _, lab, fmt in sums]
        L.append(f"text 4500 10 {width - 4500} 230 right | " + "; ".join(parts))
        L.append("")
    if lay == "summary2":
        L.append("[group-footer by=SubKey height=250]")
        L.append(f"text 300 10 4200 230 | {{SubKey}}")
        parts = [f"{{Count}} {noun}"] + [f"{lab} {{{f}:{fmt}}}" for f, _, lab, fmt in sums]
        L.append(f"text 4500 10 {width - 4500} 230 right | " + "; ".join(parts))
        L.append("")
        L.append("[group-footer by=GroupKey height=330]")
        L.append(f"line 0 20 {width} 20 width=8")
        L.append(f"text 0 50 4500 240 bold | Subtotal {{GroupKey}}")
        L.append(f"text 4500 50 {width - 4500} 240 right bold | " + "; ".join(parts))
        L.append("")
    fh = 400
    if d["sub"]:
        fh = 400 + 600 * len(d["sub"])
    L.append(f"[report-footer height={fh}]")
    L.append(f"line 0 40 {width} 40")
    L.append(totals_line(100, "Total"))
    yy = 400
    for sname in d["sub"] or []:
        L.append(f"subreport 0 {yy} {width} 500 | {sname}")
        yy += 600
    L.append("")
    L.append("[page-footer height=300]")
    L.append(f"text 0 0 {width} 250 center | Page {{Page}} of {{Pages}}")
    path = OUT + d["file"]
    os.makedirs(os.path.dirname(path), exist_ok=True)
    open(path, "w").write("\n".join(L) + "\n")

# ---- documents of one patient, written as they stand ----
DOCS = {
"PatientLedger.rpt": """# The patient's ledger: every charge line of one admission or visit, in
# every section, in the order charged (spRadio_PatientLedger), under the
# heading the clearance window passes (sp_Hemo_PatientInfoForSOA).
[report]
title = PATIENT LEDGER
font = Arial 9

[data]
database = VIZIVEDUR
tables = tbRadioCharges, tbVizivedurRevenues
procedure = spRadio_PatientLedger
bind = PatientType?, IdNum

[parameters]
PatientType = text
IdNum = text
HospitalName = text
HospitalAddress = text
Filler1 = text
PatientName = text
Filler2 = text
Filler3 = text
AccountNum = text
Company = text
HospNum = text
AdmDate = text
DcrDate = text
RoomID = text

[formulas]
Total = sum(Amount)
Lines = count()

[page-header height=1900]
text 0 0 10466 300 center bold size=12 | {?HospitalName}
text 0 300 10466 240 center | {?HospitalAddress}
text 0 620 10466 300 center bold size=11 | PATIENT LEDGER
text 0 1000 1500 240 | Patient:
text 1500 1000 4000 240 bold | {?PatientName}
text 5800 1000 1600 240 | Hospital No.:
text 7400 1000 3066 240 | {?HospNum}
text 0 1240 1500 240 | Adm./Visit No.:
text 1500 1240 4000 240 | {?IdNum} ({?PatientType})
text 5800 1240 1600 240 | Room:
text 7400 1240 3066 240 | {?RoomID}
text 0 1480 1500 240 | Account:
text 1500 1480 4000 240 | {?AccountNum} {?Company}
text 5800 1480 1600 240 | Admitted:
text 7400 1480 3066 240 | {?AdmDate}
text 5800 1660 1600 240 | Discharged:
text 7400 1660 3066 240 | {?DcrDate}
line 0 1890 10466 1890

[report-header height=280]
text 0 20 1600 240 bold | Date
text 1600 20 1300 240 bold | Slip #
text 2900 20 1700 240 bold | Section
text 4600 20 3800 240 bold | Item
text 8400 20 700 240 right bold | Qty
text 9100 20 1366 240 right bold | Amount

[detail height=250]
text 0 15 1600 230 | {TransDate:mm/dd/yyyy hh:mm}
text 1600 15 1300 230 | {RefNum}
text 2900 15 1700 230 | {SectionName}
text 4600 15 3800 230 | {ItemID} {Description}
text 8400 15 700 230 right | {Quantity:0}
text 9100 15 1366 230 right | {Amount:#,##0.00}

[report-footer height=400]
line 0 40 10466 40
text 0 100 10466 240 right bold | Total {Lines} charge lines: {Total:#,##0.00}

[page-footer height=300]
text 0 0 10466 250 center | Page {Page} of {Pages}
""",
}
for f, text in DOCS.items():
    open(OUT + f, "w").write(text)

seen = set()
for d in T:
    assert d["file"] not in seen, d["file"]
    seen.add(d["file"])
    write(d)
print(len(T), "templates")

# ------------------------------------------------------------------------------------------
# The patient ledger and the statement of account (the ledger window, the
# discharge clearance), written as they stand: their layouts are their own.
LEDGER_COLS = [("Date", 1500, "{TransDate:mm/dd/yyyy hh:mm}", ""), ("Ref. #", 1100, "{RefNum}", ""),
               ("Code", 900, "{ItemID}", ""), ("Description", 3000, "{Description}", ""),
               ("Qty", 500, "{Quantity:0}", "right"), ("Debit", 1150, "{Debit:#,##0.00}", "right"),
               ("Credit", 1150, "{Credit:#,##0.00}", "right")]

def patient_block(y, rows):
    """Two columns of label/value pairs from y; returns the lines and the next y."""
    out = []
    for left, right in rows:
        for x, pair in ((0, left), (W // 2, right)):
            if pair:
                out.append(f"text {x} {y} 1500 230 bold | {pair[0]}")
                out.append(f"text {x + 1500} {y} {W // 2 - 1600} 230 | {pair[1]}")
        y += 240
    return out, y

def ledger(file, comment, params, data, title, who, rows, balance):
    cols = LEDGER_COLS + ([("Balance", 1316, "{Balance:#,##0.00}", "right")] if balance else [])
    L = [f"# {c}" for c in comment]
    L += ["[report]", f"title = {title}", "paper = A4", "orientation = portrait",
          "margins = 720 720 720 720", "font = Arial 8", "", "[data]", "database = VIZIVEDUR",
          "tables = tbRadioLedger, tbRadioCharges, tbVizivedurRevenues"] + data + ["", "[parameters]"]
    L += [f"{n} = text" for n in params]
    L += ["", "[formulas]", "Count = count()", "TotalDebit = sum(Debit)", "TotalCredit = sum(Credit)",
          "Net = sum(Debit) - sum(Credit)", ""]
    head = [f"text 0 0 {W} 300 center bold size=12 | {who[0]}",
            f"text 0 300 {W} 250 center | {who[1]}",
            f"text 0 600 {W} 300 center bold size=11 | {who[2]}"]
    block, y = patient_block(950, rows)
    head += block
    head.append(f"line 0 {y + 20} {W} {y + 20}")
    head += colrow(cols, y + 50, bold=True)
    head.append(f"line 0 {y + 290} {W} {y + 290}")
    L.append(f"[page-header height={y + 320}]")
    L += head
    L.append("")
    if not balance:
        L += ["[group-header by=GroupKey height=300]", f"text 0 40 {W} 240 bold size=9 | {{GroupKey}}", ""]
    L.append("[detail height=250]")
    L += colrow(cols, 15)
    L.append("")
    if not balance:
        L += ["[group-footer by=GroupKey height=300]", f"line 0 20 {W} 20 width=8",
              f"text 0 50 5000 240 bold | Subtotal {{GroupKey}}",
              f"text 5000 50 {W - 5000} 240 right bold | Debits {{TotalDebit:#,##0.00}}; "
              "Credits {TotalCredit:#,##0.00}; Net {Net:#,##0.00}", ""]
    L += ["[report-footer height=700]", f"line 0 40 {W} 40",
          f"text 0 100 {W} 240 right bold | Total debits: {{TotalDebit:#,##0.00}}",
          f"text 0 340 {W} 240 right bold | Total credits: {{TotalCredit:#,##0.00}}",
          f"text 0 580 {W} 240 right bold | Balance: {{Net:#,##0.00}}", "",
          "[page-footer height=300]", f"text 0 0 {W} 250 center | Page {{Page}} of {{Pages}}"]
    open(OUT + file, "w").write("\n".join(L) + "\n")

ledger("RadioLedger.rpt",
       ["The department's patient ledger: the charge lines of one admission in one section, as",
        "spRadio_Ledger prepared them for the user, with the balance after each line. The",
        "program fills the parameters by name."],
       ["HOSPITAL", "ADDRESS", "TIN", "TITLE", "USERID", "PATIENT", "ADDRESS1", "ADDRESS2", "ADMISSION",
        "ACCTNO", "COMPANY", "HOSPITALNO", "ROOM", "ADMITTED", "ADMITTEDTIME", "DISCHARGED", "DISCHARGEDTIME"],
       ["procedure = spRadio_LedgerRows", "bind = USERID"],
       "PATIENT'S LEDGER", ("{?HOSPITAL}", "{?ADDRESS}", "{?TITLE}"),
       [(("Patient:", "{?PATIENT}"), ("Hospital No.:", "{?HOSPITALNO}")),
        (("Address:", "{?ADDRESS1} {?ADDRESS2}"), ("Adm. No.:", "{?ADMISSION}")),
        (("Company:", "{?COMPANY}"), ("Account No.:", "{?ACCTNO}")),
        (("Room:", "{?ROOM}"), ("Admitted:", "{?ADMITTED} {?ADMITTEDTIME}")),
        (("Printed by:", "{?USERID}"), ("Discharged:", "{?DISCHARGED} {?DISCHARGEDTIME}"))],
       True)

def soa_sub(file, comment, proc, title, label):
    L = [f"# {comment}", "[report]", f"title = {title}", "font = Arial 8", "", "[data]",
         "database = BILLING", "tables = tbRadioCharges, tbRadioDoctorFees, tbVizivedurRevenues",
         f"procedure = {proc}", "bind = IdNum", "", "[parameters]", "IdNum = text", "",
         "[formulas]", "Total = sum(Amount)", "",
         "[report-header height=300]", f"text 0 20 {W} 250 bold size=9 | {title}", "",
         "[detail height=240]", f"text 300 10 6000 220 | {{GroupKey}}",
         f"text 6300 10 2500 220 right | {{Amount:#,##0.00}}", "",
         "[report-footer height=300]", "line 6300 20 8800 20",
         f"text 300 50 6000 220 bold | {label}",
         f"text 6300 50 2500 220 right bold | {{Total:#,##0.00}}"]
    open(OUT + file, "w").write("\n".join(L) + "\n")

soa_sub("HospitalBill.rpt", "Statement of account: the admission's hospital charges by section.",
        "spRadio_SOAHospitalBill", "HOSPITAL BILL", "Total hospital bill")
soa_sub("MedicalFee.rpt", "Statement of account: the admission's doctors' fees by doctor.",
        "spRadio_SOAMedicalFee", "MEDICAL FEES", "Total medical fees")

SOA = ["# Statement of account of one admission for one section: the section's charge lines and",
       "# the patient's payments with the balance due, then the hospital bill and the medical",
       "# fees of the whole admission (sub-reports). The program gives the values by position.",
       "[report]", "title = Statement of Account", "paper = A4", "orientation = portrait",
       "margins = 720 720 720 720", "font = Arial 8", "", "[data]", "database = BILLING",
       "tables = tbRadioCharges, tbCashCommunicationFile, tbVizivedurRevenues",
       "procedure = spRadio_StatementOfAccount", "bind = IdNum, RevenueID", "", "[parameters]"]
SOA += [f"{n} = text" for n in ["IdNum", "Company", "HospitalAddress", "PatientName", "PatientAddress",
                                "Account", "HospNum", "AdmDate", "DcrDate", "RoomID", "RoomRate", "AdmTime",
                                "DcrTime", "PreparedBy", "Filler1", "Filler2", "RevenueID"]]
SOA += ["", "[formulas]", "TotalCharges = sum(Charge)", "TotalPayments = sum(Payment)",
        "BalanceDue = sum(Charge) - sum(Payment)", "GroupAmount = sum(Charge) + sum(Payment)",
        "LineAmount = Charge + Payment", ""]
blk, y = patient_block(950, [(("Patient:", "{?PatientName}"), ("Hospital No.:", "{?HospNum}")),
                             (("Address:", "{?PatientAddress}"), ("Adm. No.:", "{?IdNum}")),
                             (("Company:", "{?Company}"), ("Department:", "{?RevenueID}")),
                             (("Room:", "{?RoomID} {?RoomRate}"), ("Admitted:", "{?AdmDate} {?AdmTime}")),
                             (("Prepared by:", "{?PreparedBy}"), ("Discharged:", "{?DcrDate} {?DcrTime}"))])
SOA += [f"[page-header height={y + 300}]", f"text 0 0 {W} 300 center bold size=12 | {{HospitalName}}",
        f"text 0 300 {W} 250 center | {{?HospitalAddress}}",
        f"text 0 600 {W} 300 center bold size=11 | STATEMENT OF ACCOUNT"] + blk
SOA += [f"line 0 {y + 20} {W} {y + 20}",
        f"text 0 {y + 50} 1500 230 bold | Date", f"text 1500 {y + 50} 1300 230 bold | Ref. #",
        f"text 2800 {y + 50} 5000 230 bold | Description",
        f"text 7800 {y + 50} 2666 230 right bold | Amount", "",
        "[group-header by=GroupKey height=300]", f"text 0 40 {W} 240 bold size=9 | {{GroupKey}}", "",
        "[detail height=250]", "text 0 15 1500 220 | {TransDate:mm/dd/yyyy}", "text 1500 15 1300 220 | {RefNum}",
        "text 2800 15 5000 220 | {Description}",
        "text 7800 15 2666 220 right | {LineAmount:#,##0.00}", "",
        "[group-footer by=GroupKey height=300]", f"line 7800 20 {W} 20 width=8",
        "text 0 50 7800 240 bold | Total {GroupKey}", "text 7800 50 2666 240 right bold | {GroupAmount:#,##0.00}", "",
        "[report-footer height=1900]", f"line 0 40 {W} 40",
        f"text 0 100 {W} 240 right bold | Total charges: {{TotalCharges:#,##0.00}}",
        f"text 0 340 {W} 240 right bold | Total payments: {{TotalPayments:#,##0.00}}",
        f"text 0 580 {W} 240 right bold | Balance due: {{BalanceDue:#,##0.00}}",
        f"subreport 0 950 {W} 400 | HospitalBill.rpt", f"subreport 0 1450 {W} 400 | MedicalFee.rpt", "",
        "[page-footer height=300]", f"text 0 0 {W} 250 center | Page {{Page}} of {{Pages}}"]
open(OUT + "StatementOfAccountPatientsLedgerByDepartment.rpt", "w").write("\n".join(SOA) + "\n")

# The request form's item sub-reports at OKU: the exams and the other lines
# (supplies, doctors' lines) charged under the reference number in the section.
for f, kind, ttl in (("ItemCharged.rpt", "C", "EXAMINATIONS CHARGED"), ("ItemCharged2.rpt", "R", "OTHER ITEMS CHARGED")):
    L = [f"# Request form sub-report: the {ttl.lower()} under one reference number in one section.",
         "[report]", f"title = {ttl}", "font = Arial 8", "", "[data]", "database = VIZIVEDUR",
         "tables = tbRadioCharges",
         "sql = SELECT ItemID, Description, Quantity, Amount FROM tbRadioCharges",
         f"      WHERE RefNum = ? AND UPPER(RevenueID) = UPPER(?) AND LineKind = '{kind}' ORDER BY ChargeID",
         "bind = RefNum, RevenueID", "", "[parameters]", "RefNum = text", "RevenueID = text", "HospNum = text", "",
         "[formulas]", "Total = sum(Amount)", "",
         "[report-header height=280]", f"text 0 20 10800 240 bold | {ttl}", "",
         "[detail height=240]", "text 0 10 1200 220 | {ItemID}", "text 1200 10 6000 220 | {Description}",
         "text 7200 10 1400 220 right | {Quantity:0}", "text 8600 10 2200 220 right | {Amount:#,##0.00}", "",
         "[report-footer height=280]", "line 8600 20 10800 20",
         "text 8600 40 2200 220 right bold | {Total:#,##0.00}"]
    open(OUT + f, "w").write("\n".join(L) + "\n")
