// Login sessions and the activity log.
#include "registrations.h"

#include <db/connection.h>
#include <db/procedures.h>

namespace server {

namespace {
// SP_Vizivedur_UserLogin(sequence, employee code, first remark, login time text, logout text):
// opens the employee's login-session row. The sequence may be empty (first row).
db::Recordset userLogin(db::Connection& c, const QStringList& a) {
    const QString seq = a.value(0).trimmed();
    c.execute(QStringLiteral("INSERT INTO tbVizivedur_UserLogin (logsequence, EmployeeID, Remarks, "
                             "LogInDate, LoginText) VALUES (?, ?, ?, ?, ?)"),
              {seq.isEmpty() ? QVariant() : QVariant(seq.toLongLong()), a.value(1), a.value(2),
               c.serverNow(), a.value(3)});
    return {};
}
} // namespace

void registerSessionProcedures() {
    db::procedures::add(QStringLiteral("SP_Vizivedur_UserLogin"), userLogin);
}

} // namespace server
