#pragma once
// Patient classification and eligibility checks. Database errors are
// db::Error; a missing row gives the answer stated for each look-up.
#include <QDate>
#include <platform/money.h>

#include <QString>

namespace common {

// "P" pay, "S" service; empty when unknown. A class stored as null is refused
// (db::Error), or read as empty with `nullAsEmpty`.
QString GetPatientClass(const QString& IdNum, bool nullAsEmpty = false);
// The HMO class ("P" for an HMO patient); on an error shows "Check_IfHMO " and
// the description and answers the empty text.
QString Check_IfHMO(const QString& IdNum);
bool IsHMOByClass(const QString& IdNum);
bool IsVerbenaPatient(const QString& IdNum); // false while VerbenaCheckOn is off
// True only when the server answers "1": an unknown patient is not an ER patient.
bool IsERPatient(const QString& IdNum);
QString IsICUPatient(const QString& IdNum); // "True" for stations ICU, NUR, PICU
// Cash-basis clearance of an item (RisSettings.Setting49): the patient's
// clearance column is the section of the revenue code passed. An empty code
// is replaced by CurrentRevenueID (written back).
bool IsExamAllowed(QString& RevenueID, const QString& ItemID, const QString& IdNum);
platform::Money GetRequestedAmount(const QString& IdNum, const QString& ItemID, const QString& RevenueID);
bool HasPendingRequest(const QString& IdNum);
bool HasVerificationRecord(const QString& RequestNum, const QString& sectionNumber);
QString GetAttendingDoctorID(const QString& IdNum);
QString GetDoctorsName(const QString& DoctorID);
// "LAST, FIRST MIDDLE" in capitals; a missing part does not blank the name.
QString GetDoctorFullName(const QString& DoctorID);
// A doctor as every paper names him (printed and e-mailed results, charge
// slips, assessment slips, request forms), whichever form the window's box
// showed: "FIRST MIDDLE LAST" from the doctor master by his code; `shown`
// when the code is no doctor's on file (an outside doctor, "0", none). The
// slips' and forms' lines name the doctor by the same rule
// (fn_DoctorPrintName, spRadio_ChargeSlipLines).
QString DoctorPrintName(const QString& code, const QString& shown);
// The same, from the doctor master's name read already with the window's
// row (`printed`: the statement's doctorPrintNameSql with no name shown;
// null when the code is no doctor's on file): no statement.
QString DoctorPrintName(const QString& code, const QString& shown, const QVariant& printed);
QString GetCivilStatus(const QString& CivilStatusID); // "Unknown" when no row
// "TOWN, PROVINCE" as the patient boxes show it; a part not on record leaves
// no lone comma (only the other part, or nothing).
QString TownAndProvince(const QString& town, const QString& province);
QDate GetDateToday(); // the server's date
QString GetOutPatientPhilhealthNum(const QString& IdNum);
QString GetInPatientPhilhealthNum(const QString& IdNum);

} // namespace common
