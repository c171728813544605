#pragma once
// Statements of the request intake: the ward-request inbox, its details and
// the commands on a ward-request line.
#include <db/recordset.h>

#include <QString>

namespace intake::inbox {

// The inbox rows of the department for the search text (the inbox procedure,
// its columns by position: see InboxColumn).
db::Recordset NurseRequests(const QString& revenueID, const QString& searchText);

// Positions of the inbox rows in the grid (column 0 is the row header).
enum InboxColumn {
    icHospNum = 1,
    icIdNum = 2,
    icLastName = 3,
    icFirstName = 4,
    icMiddleName = 5,
    icItemID = 6,
    icItemDesc = 7,
    icDateRequested = 9,
    icHouse = 10,
    icBarangay = 11,
    icTown = 12,
    icSex = 13,
    icCivilStatus = 14,
    icBirthDate = 15,
    icAge = 16,
    icAdmDate = 17,
    icRoom = 18,
    icDoctorID = 19,
    icDoctorName = 20,
    icRemarks = 22,
    icRequestNum = 24,
    icNurse = 25,
    icDept = 26,
    icStation = 28,
    icStat = 30,
    icFileNum = 32,
    icERNum = 33,
    icRecordStatus = 34
};

// The ward's reason of the line (the first row of the department, patient and
// exam; only among lines not cancelled when openOnly), null as empty and
// apostrophes as backticks; empty when there is no row.
QString WardRequestReason(const QString& revenueID, const QString& idNum, const QString& itemID, bool openOnly);

// The admission's chief complaint and brief history (empty when unknown).
struct AdmissionNotes {
    QString chiefComplaint, briefHistory;
};
AdmissionNotes AdmissionDetails(const QString& idNum);

// The clinical history on record for a visit: an admission's (a number
// ending in a digit) with the admission, an out-patient visit's with the
// visit's brief history; empty texts when none is recorded.
struct ClinicalHistory {
    QString admissionDiagnosis, chiefComplaint;
};
ClinicalHistory StoredClinicalHistory(const QString& idNum);

// Records the chief complaint of an admission or out-patient visit (as
// StoredClinicalHistory reads it). An out-patient visit without a history
// row gets one; false when the admission is not on record (nothing written).
bool RecordChiefComplaint(const QString& idNum, const QString& complaint);

// Look-ups of the hand-off: a room's rate class, a civil-status text; each
// empty when the table has no row for the code (an empty code included).
QString RoomClassOf(const QString& roomID);
QString CivilStatusText(const QString& civilStatusID);

// Revokes one exam line of a ward request in the station's request file and
// log book (status "R", revoked and processed by `employee`), in one
// transaction.
void CancelWardRequestLine(const QString& idNum, const QString& itemID, const QString& requestNum,
                           const QString& employee);

// Closes a ward-request line as charged (the credit-memo line the department recognised).
void CloseWardRequestLine(const QString& hospNum, const QString& idNum, const QString& itemID, const QString& revenueID,
                          const QString& requestNum);

} // namespace intake::inbox
