// Login sessions and the activity log.
#include "registrations.h"

#include <db/connection.h>
#include <db/procedures.h>

namespace server {

namespace {
// SP_Vizivedur_UserLogin(sequence, employee code, first remark, login time text, logout text):
// opens the employee's login-session row and returns its sequence (LogSequence).
// The server assigns the sequence from its counter whatever the client sends,
// so two workstations logging in at once never share one.
db::Recordset userLogin(db::Connection& c, const QStringList& a) {
    db::Transaction t(c);
    // The row's time comes with its sequence, and the row goes with the COMMIT.
    db::SaveScope row(c);
    const qlonglong seq = c.nextKey(QStringLiteral("LoginSession"), QStringLiteral("tbVizivedur_UserLogin"),
                                    QStringLiteral("logsequence"));
    c.appendRow(QStringLiteral("INSERT INTO tbVizivedur_UserLogin (logsequence, EmployeeID, Remarks, "
                               "LogInDate, LoginText) VALUES (?, ?, ?, ?, ?)"),
                {seq, a.value(1), a.value(2), c.serverNow(), a.value(3)});
    t.commit();
    return db::singleValue(QStringLiteral("LogSequence"), QString::number(seq));
}
} // namespace

void registerSessionProcedures() { db::procedures::add(QStringLiteral("SP_Vizivedur_UserLogin"), userLogin); }

} // namespace server
