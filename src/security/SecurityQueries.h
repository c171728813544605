#pragma once
// The statements the security windows send, one named function each, so that
// no window holds SQL. Each runs on the session's connection and throws db::Error.
#include <db/recordset.h>

#include <QString>
#include <QVariant>

namespace security {

// The employee's verifier row when the code and scrambled password are valid
// for the department (no row otherwise); VerifyName when the server gives it.
db::Recordset CheckIfCanVerify(const QString& revenueID, const QString& employeeCode, const QString& scrambled);

// The hospital's shared out-patient password; null when none is stored.
QVariant OutpatientPassword();

// Every section (GType, Description, RevenueID) by revenue code.
db::Recordset SectionsByRevenueCode();
// The verification rights row of an employee of the rights table (Access
// null when none); no row when the employee has no rights row.
db::Recordset VerifyRightsOf(const QString& employeeID);
// Saves an employee's verification rights and the audit line, in one transaction.
void SaveVerifyRights(const QString& employeeID, const QString& access, const QString& actingUser,
                      const QString& deptForm);

} // namespace security
