/*
 * Writes a visit's brief-history values through one upsert keyed on IdNum, merging them into any
 * existing row column by column.
 */
#include "briefhistory.h"

namespace server {

void storeBriefHistory(db::Connection& c, const QString& visit, const BriefHistoryValues& values) {
    // Each COALESCE takes the new value and falls back to the stored one when the new value is
    // NULL, so a store carrying only Reason leaves ChiefComplaint and SurgicalReason as they were.
    c.execute(QStringLiteral("INSERT INTO tbRadioBriefHistory (IdNum, ChiefComplaint, Reason, SurgicalReason) "
                             "VALUES (?, ?, ?, ?) ON CONFLICT (IdNum) DO UPDATE SET "
                             "ChiefComplaint = COALESCE(excluded.ChiefComplaint, tbRadioBriefHistory.ChiefComplaint), "
                             "Reason = COALESCE(excluded.Reason, tbRadioBriefHistory.Reason), "
                             "SurgicalReason = COALESCE(excluded.SurgicalReason, tbRadioBriefHistory.SurgicalReason)"),
              {visit, values.ChiefComplaint, values.Reason, values.SurgicalReason});
}

} // namespace server
