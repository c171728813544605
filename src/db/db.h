#pragma once
// The session's one connection (owned by the current-user object) and the
// free functions every module uses on it:
//   db::open("SELECT ... WHERE HospNum = ?", {hospNum})
//   db::execute(...), db::call("spRadio_SaveResult", {...}), db::serverNow()
#include "connection.h"
#include "procedures.h"

namespace db {

// The connection the free functions use; set when a user logs in.
Connection& connection(); // throws Error(Unavailable) when none is set
bool hasConnection();
void setConnection(Connection* c); // not owned

Recordset open(const QString& sql, const Params& params = {});
QStringList forEachRow(const QString& sql, const Params& params, const std::function<void(const QVariantList&)>& row);
int execute(const QString& sql, const Params& params = {});
Recordset call(const QString& procedure, const QStringList& args = {});
// A procedure's rows handed to `row` one by one (Connection::callEach).
QStringList callEach(const QString& procedure, const QStringList& args,
                     const std::function<void(const QVariantList&)>& row);
QVariant callFunction(const QString& function, const QStringList& args = {});
QDateTime serverNow();
// The next value of a named key counter (see Connection::nextKey).
qlonglong nextKey(const QString& counter, const QString& table = {}, const QString& column = {});
// "?, ?, ?": the marks of n bound values (an IN list, a row of values).
QString placeholders(int n);
// The marks of an IN list of `values`, whose values are appended to `params`
// in their order.
QString bindList(const QStringList& values, Params& params);

} // namespace db
