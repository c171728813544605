#pragma once
// Statements of the discharge notices and the clearance for discharge.
// Database errors are db::Error.
#include <db/recordset.h>

#include <QString>

namespace intake {

// The section's discharge notices (PatientName, RoomID, IdNum,
// DischargeNurse, NoticeDate, ClearDate; ClearDate null: not cleared).
db::Recordset DischargeNotices(const QString& revenueID);
// One admission's notice with the patient, the admission and the section's
// clearance; no row when the admission has no notice.
db::Recordset DischargeNoticePatient(const QString& idNum, const QString& revenueID);
// True when the admission still has requests to process in the section.
bool CheckWithPending(const QString& idNum, const QString& revenueID);
// Records the section's clearance of the admission with its audit row
// "SAVE CLEARANCE OF PATIENT; IDNUM:<admission>", both or neither.
void ClearPatientForDischarge(const QString& idNum, const QString& revenueID, const QString& actingEmployee,
                              const QString& remarks, const QString& sectionForm);
// A date-time field of the current row as general date and time; empty when null.
QString generalDate(const db::Recordset& r, const char* name);
// The ledger's heading of a patient (AccountNum, PatientName, company,
// HospNum, AdmDate, DcrDate, RoomID); no row when the encounter is unknown.
db::Recordset PatientInfoForSOA(const QString& hospNum, const QString& idNum);

} // namespace intake
