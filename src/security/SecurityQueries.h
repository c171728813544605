#pragma once
// The statements the security windows send, one named function each, so that
// no window holds SQL. Each runs on the session's connection and throws db::Error.
#include <db/recordset.h>

#include <QString>

namespace security {

// The employee's verifier row when the code and scrambled password are valid
// for the department (no row otherwise); VerifyName when the server gives it.
db::Recordset CheckIfCanVerify(const QString& revenueID, const QString& employeeCode, const QString& scrambled);

} // namespace security
