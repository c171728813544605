#pragma once
// The statements the common windows send, one named function each, so that
// no window holds SQL. Each runs on the session's connection and throws
// db::Error; the windows run them through the guarded action.
#include <db/recordset.h>

#include <QString>

namespace common {

// Marks the open lines of a ward request printed ('P'); the number of lines marked.
int MarkWardRequestPrinted(const QString& requestNum);

// Writes one line of the user-update audit log for a window.
void LogUserUpdate(const QString& userID, const QString& form, const QString& remark);

// The section's earlier patients of a patient type matching the search text by
// the search option (the server's columns, in its order).
db::Recordset PreviousPatients(const QString& revenueID, const QString& patientType, int option,
                               const QString& searchText);

} // namespace common
