/*
 * Wraps the professional-fee lookups and the manual-bill save as stored-procedure calls and bound
 * SQL statements. The functions share no state. Dates are sent as MM/dd/yyyy text, or as an empty
 * string when the date is invalid. The saved bill's user is the session's current employee code.
 */
#include "ProfessionalFees.h"

#include <calls/billingargs.h>
#include <db/db.h>
#include <platform/convert.h>
#include <session/session.h>

namespace billing {

namespace {
// A default-constructed or otherwise invalid date becomes an empty string instead of a formatted
// text, so an unset date reaches the procedure as empty text.
QString dateText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString(); }
} // namespace

db::Recordset CensusPF(const QDate& start, const QDate& end, const QString& revenueID, const QString& criterion) {
    return db::call(QStringLiteral("VIZIVEDUR..Radio_SearchDailyCensusPF"),
                    {dateText(start), dateText(end), revenueID, criterion});
}

db::Recordset PFCharges(const QString& idNum) {
    return db::call(QStringLiteral("VIZIVEDUR..Radio_SearchPFCharges"), {idNum});
}
db::Recordset PFPayments(const QString& idNum) {
    return db::call(QStringLiteral("VIZIVEDUR..Radio_SearchPFPayments"), {idNum});
}
db::Recordset ProcedurePF(const QString& chargeSlip) {
    return db::call(QStringLiteral("Vizivedur..spRadio_Procedure_PF"), {chargeSlip});
}

// Both sides are upper-cased and the input is trimmed first, so ' dr01' matches a stored 'DR01'.
// Any row found counts as existing.
bool DoctorExists(const QString& doctorID) {
    return !db::open(QStringLiteral("SELECT DoctorID FROM tbCoDoctor WHERE UPPER(DoctorID) = UPPER(?)"),
                     {platform::Trim(doctorID)})
                .isEmpty();
}

bool ManualBillPairExists(const QString& idNum, const QString& orNum) {
    // Checks the three tables in this order and returns true at the first one holding a row with
    // that visit and OR number. Only the manual-bill table ignores rows whose RecordStatus is 'D';
    // a NULL status counts as not deleted.
    for (const char* table : {"tbRadManualBill", "tbBillDailyBill", "tbBillOPDailyOut"}) {
        const QString extra = QLatin1String(table) == QLatin1String("tbRadManualBill")
                                  ? QStringLiteral(" AND COALESCE(RecordStatus, '') <> 'D'")
                                  : QString();
        // Only the table name is spliced into the statement text, and it comes from the fixed list
        // above. The visit and OR number stay bound parameters.
        if (!db::open(QStringLiteral("SELECT IDNum FROM %1 WHERE IDNum = ? AND RefNum = ?").arg(QLatin1String(table)) +
                          extra,
                      {idNum, orNum})
                 .isEmpty())
            return true;
    }
    return false;
}

void SaveManualBill(const ManualBill& b) {
    // The user is taken from the session at save time, not from the bill. SequenceNum, InsertAnew
    // and Delete pass through unchanged as text.
    const calls::ManualBillArgs a{.IdNum = b.IDNum,
                                  .DoctorID = b.DoctorID,
                                  .ORNum = b.ORNum,
                                  .Amount = b.Amount,
                                  .TransDate = dateText(b.TransDate),
                                  .DateSettled = dateText(b.DateSettled),
                                  .UserID = session().currentEmployeeCode(),
                                  .SequenceNum = b.SequenceNum,
                                  .InsertAnew = b.InsertAnew,
                                  .Delete = b.Delete};
    // Whatever the procedure returns is discarded.
    db::call(QStringLiteral("VIZIVEDUR..Radio_ManualInsertBill"), a.toArgs());
}

} // namespace billing
