/*
 * Books, lists and cancels exam schedule entries. Saving packs the values into calls::BookingArgs
 * by field name, and toArgs orders them for the save procedure. Listing sends both ends of the
 * date range month first. Cancelling sets the status to "C" directly in the table.
 */
#include "ScheduleQueries.h"

#include <calls/worklistargs.h>
#include <db/db.h>

namespace intake::schedule {

void SaveBooking(const QString& day, const QString& time, const QString& hospNum, const QString& idNum,
                 const QString& examID, const QString& employee, const QString& revenueID, const QString& doctorID) {
    const calls::BookingArgs a{.ExamDate = day,
                               .ExamTime = time,
                               .HospNum = hospNum,
                               .IdNum = idNum,
                               .ExamID = examID,
                               .UserID = employee,
                               .RevenueID = revenueID,
                               .DoctorID = doctorID};
    db::call(QStringLiteral("VIZIVEDUR..spRadio_SaveSchedule"), a.toArgs());
}

db::Recordset Bookings(const QString& revenueID, const QDate& from, const QDate& to) {
    return db::call(
        QStringLiteral("VIZIVEDUR..spRadio_GetSchedule"),
        {revenueID, from.toString(QStringLiteral("MM/dd/yyyy")), to.toString(QStringLiteral("MM/dd/yyyy"))});
}

// Returns the number of rows changed, which is 0 when no entry of that section matches. ScheduleID
// is cast to text so it can be compared with the sequence string.
int CancelBooking(const QString& sequence, const QString& revenueID) {
    return db::execute(
        QStringLiteral("UPDATE tbRadioSchedule SET Status = 'C' WHERE CAST(ScheduleID AS VARCHAR(20)) = ? "
                       "AND RevenueID = ?"),
        {sequence, revenueID});
}

} // namespace intake::schedule
