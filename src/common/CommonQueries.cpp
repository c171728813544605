/*
 * Wraps the common windows' statements and stored procedures as named calls on the db layer.
 */
#include "CommonQueries.h"

#include <db/db.h>

namespace common {

int MarkWardRequestPrinted(const QString& requestNum) {
    // Only open lines: a cancelled or charged line of the request stays closed.
    return db::execute(QStringLiteral("UPDATE tbNurseCommunicationFile SET RecordStatus = 'P' "
                                      "WHERE RequestNum = ? AND COALESCE(RecordStatus, '') IN ('', 'P')"),
                       {requestNum});
}

void LogUserUpdate(const QString& userID, const QString& form, const QString& remark) {
    db::call(QStringLiteral("BUILD_FILE..spBuild_LogUserUpdate"), {userID, form, remark});
}

db::Recordset PreviousPatients(const QString& revenueID, const QString& patientType, int option,
                               const QString& searchText) {
    // The search option is passed as text, like the other parameters.
    return db::call(QStringLiteral("Radio_SearchPreviousPatient"),
                    {revenueID, patientType, QString::number(option), searchText});
}

} // namespace common
