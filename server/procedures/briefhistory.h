#pragma once
// A visit's brief-history row (tbRadioBriefHistory, one row a visit): the
// request windows' reason and history and the inbox's chief complaint.
#include <db/connection.h>

#include <QString>
#include <QVariant>

namespace server {

// What a store gives the row; an invalid QVariant keeps what the row holds
// (nothing, for a row it makes).
struct BriefHistoryValues {
    QVariant ChiefComplaint, Reason, SurgicalReason;
};

// Makes the visit's row when it has none and gives it the values, in one
// statement: two workstations storing a visit's first values at once both
// succeed, whichever makes the row.
void storeBriefHistory(db::Connection& c, const QString& visit, const BriefHistoryValues& values);

} // namespace server
