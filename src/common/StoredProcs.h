#pragma once
// Department switching, the user's doctor record, the section's default
// radiologist and the statements of the pending-work polls.
#include <db/recordset.h>

#include <QString>
#include <QStringList>

namespace common {

// Makes the user's section of a revenue code's section number current
// (revenue code, copy, Gtype, form, name, suffix, request and result tables).
// Returns true when the department context now is that section. A code that
// resolves to no section number (after the missing-department-code message)
// keeps the department; so does a section number the user has no section of,
// with a message, instead of silently taking the user's first section.
// Throws db::Error when the section lies beyond the 20 slots; the context is
// then unchanged.
bool SelectDepartment(const QString& RevenueID);
// The same from what it reads, read already: the user's sections
// (ReadUserSections(false)) and the section number of the revenue code (0
// when it has none).
bool SelectDepartmentFrom(const QString& RevenueID, const db::Recordset& userSections, int gtype);

// Empties the user's doctor record: code, name and radiologist flag.
void ClearUserDoctor();
// Reads the doctor record of an employee (an empty or blank code means the
// current user; the code is then written back). No doctor row clears the
// record: not a doctor, not a radiologist. Throws db::Error.
void LoadUserDoctor(QString& employeeCode);
// The user's doctor record as read with other values: its code (empty: no
// doctor row, the record cleared), name and radiologist flag.
void SetUserDoctor(const QString& doctorID, const QString& name, bool radiologist);
// Reads the current section's default radiologist; no row keeps the fields.
void LoadDefaultRadiologist();

// The pending ward-request check: a procedure and its arguments.
struct PendingCall {
    QString procedure;
    QStringList args;
    db::Recordset run() const;
};
PendingCall GetCheckPendingSQL();
// The statement that counts the unprinted package requests of the wards
// (one row, column TotalRequests).
QString GetPendingNurseRequestsSQL();

} // namespace common
