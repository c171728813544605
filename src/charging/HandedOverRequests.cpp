/*
 * Runs the all-sections procedures that list a patient's ward requests or bookings. Each call also
 * writes its own text into the caller's `statement`, so the window can quote it in an error
 * message. Both calls pass "0" as the second argument.
 */
#include "HandedOverRequests.h"

#include <db/db.h>

#include <QStringList>

namespace charging {

namespace {
// Calls one of the all-sections procedures with `args`; the call
// as text goes to `statement`.
db::Recordset allSections(const QString& procedure, const QStringList& args, QString& statement) {
    // The text is set before the call, so it is there even when db::call throws. For example, args
    // {"123","0","R1"} give "proc '123','0','R1'".
    statement = procedure + QStringLiteral(" '") + args.join(QStringLiteral("','")) + QStringLiteral("'");
    return db::call(procedure, args);
}
} // namespace

db::Recordset WardRequestRows(const QString& idNum, const QString& revenueID, const QString& itemID,
                              QString& statement) {
    return allSections(QStringLiteral("VIZIVEDUR..spRadio_NurseRequestByIdNum_AllSecs"),
                       {idNum, QStringLiteral("0"), revenueID, itemID}, statement);
}

db::Recordset ScheduledRequestRows(const QString& idNum, const QString& revenueID, QString& statement) {
    return allSections(QStringLiteral("VIZIVEDUR..spRadio_SchedRequestByIdNum_AllSecs"),
                       {idNum, QStringLiteral("0"), revenueID}, statement);
}

} // namespace charging
