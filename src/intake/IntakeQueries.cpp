/*
 * Serves the ward-request inbox and its hand-off, with one database statement per function. Stored
 * procedures list the inbox and close a line, and parameterised SQL does the rest. A number ending
 * in a digit counts as an admission; its history lives in tbPatient, while any other number's
 * lives in tbRadioBriefHistory. Cancelling a line updates the request file and the nurse log book
 * inside one transaction.
 */
#include "IntakeQueries.h"

#include <db/db.h>
#include <db/connection.h>
#include <platform/backtick.h>
#include <server/procedures/briefhistory.h>

namespace intake::inbox {

db::Recordset NurseRequests(const QString& revenueID, const QString& searchText) {
    // The first argument is always "0".
    return db::call(QStringLiteral("VIZIVEDUR..spRadio_NurseRequest_AllSecs"),
                    {QStringLiteral("0"), revenueID, searchText});
}

QString WardRequestReason(const QString& revenueID, const QString& idNum, const QString& itemID, bool openOnly) {
    // openOnly adds a filter that skips revoked ("R") lines, and COALESCE keeps lines with a null
    // status. Ordering by RequestNum makes the first row the one with the lowest request number.
    const db::Recordset r = db::open(
        QStringLiteral("SELECT Reason FROM tbNurseCommunicationFile WHERE RevenueID = ? AND IdNum = ? AND ItemID = ?") +
            (openOnly ? QStringLiteral(" AND COALESCE(RecordStatus, '') <> 'R'") : QString()) +
            QStringLiteral(" ORDER BY RequestNum"),
        {revenueID, idNum, itemID});
    if (r.isEmpty()) return {};
    // Only the first row's reason is returned, backticked.
    return platform::Backticked(r.text("Reason"));
}

AdmissionNotes AdmissionDetails(const QString& idNum) {
    const db::Recordset r = db::call(QStringLiteral("Vizivedur..spRadio_GetPatientAdmissionDetails"), {idNum});
    if (r.isEmpty()) return {};
    return {r.text("ChiefComplaint"), r.text("BriefHistory")};
}

namespace {

// "12345" counts as an admission and "1234B" as an out-patient visit; an empty number is never an
// admission.
bool isAdmission(const QString& idNum) { return !idNum.isEmpty() && idNum.back().isDigit(); }

} // namespace

ClinicalHistory StoredClinicalHistory(const QString& idNum) {
    // The table is chosen by the kind of number, and both tables hold the same two columns.
    const db::Recordset r =
        db::open(isAdmission(idNum)
                     ? QStringLiteral("SELECT AdmDiagnosis, ChiefComplaint FROM tbPatient WHERE IdNum = ?")
                     : QStringLiteral("SELECT AdmDiagnosis, ChiefComplaint FROM tbRadioBriefHistory WHERE IdNum = ?"),
                 {idNum});
    if (r.isEmpty()) return {};
    return {r.text("AdmDiagnosis"), r.text("ChiefComplaint")};
}

bool RecordChiefComplaint(const QString& idNum, const QString& complaint) {
    // For an admission, true means at least one tbPatient row was updated.
    if (isAdmission(idNum))
        return db::execute(QStringLiteral("UPDATE tbPatient SET ChiefComplaint = ? WHERE IdNum = ?"),
                           {complaint, idNum}) > 0;
    // An out-patient visit is written through storeBriefHistory with the complaint and two null
    // values, and then true is returned whatever that call did.
    server::storeBriefHistory(db::connection(), idNum, {QVariant(complaint), QVariant(), QVariant()});
    return true;
}

namespace {

// The first row's field as text; empty when the look-up finds no row.
QString firstText(const db::Recordset& r, const QString& field) { return r.isEmpty() ? QString() : r.text(field); }

} // namespace

QString RoomClassOf(const QString& roomID) {
    return firstText(db::open(QStringLiteral("SELECT RoomClassID FROM tbCoRoom WHERE RoomID = ?"), {roomID}),
                     QStringLiteral("RoomClassID"));
}

QString CivilStatusText(const QString& civilStatusID) {
    return firstText(
        db::open(QStringLiteral("SELECT civilStatus FROM tbCoCivilStatus WHERE civilStatusId = ?"), {civilStatusID}),
        QStringLiteral("civilStatus"));
}

void CancelWardRequestLine(const QString& idNum, const QString& itemID, const QString& requestNum,
                           const QString& employee) {
    db::Transaction t(db::connection());
    // The request-file line is marked revoked and the revoking employee is recorded.
    db::execute(QStringLiteral("UPDATE tbNurseCommunicationFile SET RecordStatus = 'R', Revoke_UserID = ? "
                               "WHERE IdNum = ? AND ItemID = ? AND RequestNum = ?"),
                {employee, idNum, itemID, requestNum});
    // The matching log-book line gets the same "R" status, with the employee recorded as the
    // processor.
    db::execute(QStringLiteral("UPDATE tbNurseLogbook SET ProcessBy = ?, RecordStatus = 'R' "
                               "WHERE IdNum = ? AND ItemID = ? AND RequestNum = ?"),
                {employee, idNum, itemID, requestNum});
    t.commit();
}

void CloseWardRequestLine(const QString& hospNum, const QString& idNum, const QString& itemID, const QString& revenueID,
                          const QString& requestNum) {
    // The section's own procedure closes the line, keyed by hospital number, patient, item,
    // section and request number.
    db::call(QStringLiteral("VIZIVEDUR..spRadio_InNurseUpdate"), {hospNum, idNum, itemID, revenueID, requestNum});
}

} // namespace intake::inbox
