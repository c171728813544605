#pragma once
// The statements of the request-status list and of its paperwork windows:
// the list itself, procedure times, case numbers, the reason of a request
// without result, manual charge-slip numbers and the change of requesting
// doctor. Every value is bound; every write that must not race another
// workstation is decided by the server in one statement.
#include <db/recordset.h>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace worklist {

// ---- The list ---------------------------------------------------------------------------
// Status letters of the request-status list.
// "S" not yet processed, "X" processed, "Y" draft result, "V" verified, "R" cancelled.
struct RequestStatusFilter {
    QDate startDate, endDate; // inclusive, date part only
    QString lastName; // prefix of the patient's last name, matched literally
    QString gtype; // the current section number
    bool terlok = false; // the site's layout with case numbers
};

// The list's columns after the grid's row-header column, in grid order
// (column 1 is "Hosp #"); the site layout adds five more.
QStringList RequestStatusColumns(bool terlok);
// The rows of the list, one per requested item, fields named as the columns.
db::Recordset SelectRequestStatusRows(const RequestStatusFilter& f);

// Grid columns of the list (0 is the row-header column).
enum RequestStatusColumn {
    rsHospNum = 1,
    rsRegNum,
    rsPatientName,
    rsItemCode,
    rsItemDescription,
    rsTransDate,
    rsStatus,
    rsRoom,
    rsDoctorCode,
    rsBirthdate,
    rsAge,
    rsSex,
    rsRefNum,
    rsRequestNum,
    rsRevenueID,
    rsAccessNum
};

// ---- Procedure times ------------------------------------------------------------------
struct ProcedureTimes {
    bool exists = false; // the request has a row for the section
    QDateTime start, end; // invalid when not recorded
};
ProcedureTimes ReadProcedureTimes(const QString& requestNum, const QString& gtype);
// Records the server's time as the start (flag 1) or end (flag 0).
void SaveProcedureExam(const QString& requestNum, const QString& gtype, const QString& hospNum, int flag,
                       const QString& employeeCode);
// Records both times as entered ("mm/dd/yyyy hh:mm AM/PM").
void SaveProcedureTimes(const QString& requestNum, const QString& gtype, const QString& hospNum, const QString& end,
                        const QString& start);

// ---- Case numbers -----------------------------------------------------------------------
struct CaseNumber {
    bool found = false;
    QString accessNum, period;
};
// The stored case number of one exam of a request.
CaseNumber ReadCaseNumber(const QString& revenueID, const QString& requestNum, const QString& itemCode);
// A number not yet carried by any exam of the section; empty when none can be given.
QString ProposeCaseNumber(const QString& revenueID, const QString& itemCode);
// Writes the case number and period of one exam. False when another exam of
// the section (or this one) carries the number already; the check and the
// write are one statement, and the section's unique index stands behind it.
bool SaveCaseNumber(const QString& revenueID, const QString& requestNum, const QString& itemCode,
                    const QString& caseNum, const QString& period);

// ---- Requests without result ----------------------------------------------------------------
// The stored imaging reason (or cancel reason) of an item; nullopt without a row.
std::optional<QString> ReadRequestReason(const QString& refNum, const QString& itemCode, const QString& revenueID,
                                         bool cancelReason);
// Writes the reason; returns the rows changed.
int UpdateRequestReason(const QString& refNum, const QString& itemCode, const QString& revenueID, const QString& reason,
                        bool cancelReason);

// ---- Additional information of a request ------------------------------------------------------
// What the additional-information panel shows for one request: the clinical
// particulars of the request's exam lines, the chief complaint of the visit
// and the patient's telephone number. A part whose row is missing is marked
// not found, and its texts are empty.
struct AdditionalInfo {
    bool historyFound = false;
    QString chiefComplaint;
    bool requestFound = false;
    // A missing particular or precaution comes back as "|", a missing relevant
    // datum as an empty text; the others as empty texts.
    QString media, creatinine, ekg, oximeter, particular, precaution, relevant;
    bool contactFound = false;
    QString contactNum;
};
// An admission number ending in a digit is an admitted patient's, any other
// an out-patient visit's.
bool IsAdmissionNumber(const QString& admNum);
AdditionalInfo ReadAdditionalInfo(const QString& hospNum, const QString& admNum, const QString& refNum);
struct AdditionalInfoValues {
    QString media, creatinine, ekg, oximeter, particular, relevant, precaution, contactNum;
};
// Stores the particulars on the request's exam lines and the telephone number
// on the patient, in one transaction; texts are stored as typed.
void SaveAdditionalInfo(const QString& hospNum, const QString& refNum, const AdditionalInfoValues& v);

// ---- Manual charge-slip numbers ---------------------------------------------------------------
// True when no request and no entered slip carries the number (letter case aside).
bool ChargeSlipNumberFree(const QString& number);
// Stores the number for a department; false when it was taken meanwhile.
bool InsertChargeSlipNumber(const QString& revenueID, const QString& number, const QString& employeeCode);

// ---- Change of requesting doctor -----------------------------------------------------------
struct RequestDoctor {
    bool found = false;
    QString patientName, transDate, doctorName;
};
RequestDoctor LookupRequestDoctor(const QString& refNum, const QString& revenueID);
// Changes the doctor of every item of the request and writes the audit row,
// in one transaction. Returns the items changed (0: nothing written).
int ChangeRequestDoctor(const QString& refNum, const QString& revenueID, const QString& doctorCode,
                        const QString& doctorName, const QString& actingEmployee, const QString& sectionForm,
                        const QString& auditText);

// ---- Charge-slip numbers of reader's fees ----------------------------------------------------
// The slip number after s: the number between its first and last character
// plus one, with the same number of digits at least (C0099X -> C0100X,
// C9999X -> C10000X). Throws std::invalid_argument when s has no number there.
QString NextChargeSlipNumber(const QString& s);

} // namespace worklist
