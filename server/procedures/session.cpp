// Login sessions and the activity log.
#include "registrations.h"

#include <db/connection.h>
#include <db/procedures.h>

namespace server {

namespace {
// SP_Vizivedur_UserLogin(sequence, employee code, first remark, login time text, logout text):
// opens the employee's login-session row and returns its sequence (LogSequence).
// The server assigns the sequence (the highest so far plus one, 1 for the first
// row) whatever the client sends, so two workstations logging in at once never
// share one; the unique index on logsequence turns a race into a retry.
db::Recordset userLogin(db::Connection& c, const QStringList& a) {
    for (int attempt = 1;; ++attempt) {
        try {
            db::Transaction t(c);
            const db::Recordset r = c.open(QStringLiteral(
                "SELECT COALESCE(MAX(logsequence), 0) + 1 AS LogSequence FROM tbVizivedur_UserLogin"));
            const qlonglong seq = r.valueAt(0, 0).toLongLong();
            c.execute(QStringLiteral("INSERT INTO tbVizivedur_UserLogin (logsequence, EmployeeID, Remarks, "
                                     "LogInDate, LoginText) VALUES (?, ?, ?, ?, ?)"),
                      {seq, a.value(1), a.value(2), c.serverNow(), a.value(3)});
            t.commit();
            return db::singleValue(QStringLiteral("LogSequence"), QString::number(seq));
        } catch (const db::Error&) {
            if (attempt >= 5) throw;
        }
    }
}
} // namespace

void registerSessionProcedures() {
    db::procedures::add(QStringLiteral("SP_Vizivedur_UserLogin"), userLogin);
}

} // namespace server
