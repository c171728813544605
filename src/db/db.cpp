/*
 * Forwards each free function to the connection registered with setConnection(), which is kept as
 * a plain pointer it does not own. Every forwarding call goes through connection(), so it throws
 * Error(Unavailable) while no connection is set. placeholders() and bindList() only build
 * bound-value marks and never touch the connection.
 */
#include "db.h"

namespace db {

namespace {
// Null until setConnection() is called; setting it back to null makes connection() throw again.
Connection* g_connection = nullptr;
}

Connection& connection() {
    if (!g_connection) throw Error(Error::Unavailable, QStringLiteral("Not connected to the database."));
    return *g_connection;
}
bool hasConnection() { return g_connection != nullptr; }
void setConnection(Connection* c) { g_connection = c; }

Recordset open(const QString& sql, const Params& params) { return connection().open(sql, params); }
QStringList forEachRow(const QString& sql, const Params& params, const std::function<void(const QVariantList&)>& row) {
    return connection().forEachRow(sql, params, row);
}
int execute(const QString& sql, const Params& params) { return connection().execute(sql, params); }
Recordset call(const QString& procedure, const QStringList& args) { return connection().call(procedure, args); }
QStringList callEach(const QString& procedure, const QStringList& args,
                     const std::function<void(const QVariantList&)>& row) {
    return connection().callEach(procedure, args, row);
}
QVariant callFunction(const QString& function, const QStringList& args) {
    return connection().callFunction(function, args);
}
QDateTime serverNow() { return connection().serverNow(); }
QString placeholders(int n) {
    QStringList marks;
    // For n = 3 the result is "?, ?, ?"; n of 0 or below gives an empty string.
    for (int i = 0; i < n; ++i) marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}
QString bindList(const QStringList& values, Params& params) {
    // For {"a", "b"} this appends both values to params and returns "?, ?"; an empty list appends
    // nothing and returns "".
    for (const QString& v : values) params << v;
    return placeholders(int(values.size()));
}
qlonglong nextKey(const QString& counter, const QString& table, const QString& column) {
    return connection().nextKey(counter, table, column);
}

} // namespace db
