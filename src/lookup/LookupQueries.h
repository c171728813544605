#pragma once
// The statements the look-up windows send, one named function each, so that
// no window holds SQL. Every function runs on the session's connection and
// throws db::Error; the windows run them through the guarded action.
#include <db/recordset.h>

#include <QString>

namespace lookup {

// Technologists whose code or name matches the typed text (trimmed): Code, Name.
db::Recordset SelectRadTechs(const QString& text);

// Patients with results in a section: searchBy 0 admission number, 1 last
// name, 2 hospital number, 3 file number.
db::Recordset ResultMasterRows(int searchBy, const QString& revenueID, const QString& text);

// The results of one patient in a section, optionally of one radiologist.
db::Recordset ResultFileRows(const QString& hospNum, const QString& revenueID, const QString& radCode);

// The last file number issued for a section: FileNum (empty text when none).
QString LastFileNumber(const QString& revenueID);
// Issued file numbers of a section group: displayType 0 recent issuance,
// 1 sorted by number, 2 search by number, 3 search by patient.
db::Recordset FileNumberRows(const QString& gtype, int displayType, const QString& text);
// One page of them: `count` rows from row `first` (from 0) in the list's order.
db::Recordset FileNumberRows(const QString& gtype, int displayType, const QString& text, int first, int count);

// Registered out-patients: current "1" (current registrations only) or "0";
// field 0 last name, 1 admission number.
db::Recordset RegisteredOutpatients(const QString& current, const QString& field, const QString& text);
// One page of them: `count` rows from row `first` (from 0) in the list's order.
db::Recordset RegisteredOutpatients(const QString& current, const QString& field, const QString& text, int first,
                                    int count);

// The exams of a patient's request batch in a section.
db::Recordset ExamsOfBatch(const QString& requestNum, const QString& revenueID);

// An admission's clearance flags (IdNum, OkeyXRay, OkeyCT, OkeyUltra,
// OkeyMRI, OkeyMammo, OkeyOB, OkeyNU); no row when none is recorded for the
// number (an admission without a clearance row has no section refused).
db::Recordset AdmissionClearance(const QString& idNum);

// True when the number is an admission's or a registered out-patient's.
bool IsKnownPatientNumber(const QString& idNum);

// The radiologist row (tbCoDoctor) of a logged-in employee; no row when the
// employee is no radiologist.
db::Recordset LoggedRadiologist(const QString& employeeCode);
// Requests of a section for the request master list: text (hospital number
// or last name), radiologist code (empty: all), verified "1"/"0", patient
// class ("" all, "1" in-patients, "2" charge, "3" cash).
db::Recordset RequestMasterRows(const QString& revenueID, const QString& text, const QString& radCode,
                                const QString& verified, const QString& patientClass);
// Radiologists by name or code (Name, Code).
db::Recordset SearchRadiologists(const QString& text);

} // namespace lookup
