#include "dialect.h"
#include "connection.h"
#include "textlimits.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <limits>

namespace db {

std::unique_ptr<Dialect> Dialect::forDriver(const QString& driver) {
    if (driver == QLatin1String("QPSQL")) return std::make_unique<PostgresDialect>();
    return std::make_unique<SqliteDialect>();
}

QString Dialect::expandDdl(QString sql) const {
    static const QLatin1String only("{ONLY ");
    const QString lead = sql.trimmed();
    if (lead.startsWith(only)) {
        const int close = lead.indexOf(QLatin1Char('}'));
        if (close < 0) return sql;
        if (lead.mid(only.size(), close - only.size()).trimmed() != backendToken()) return {};
        sql = lead.mid(close + 1);
    }
    sql.replace(QLatin1String("{BYTEWISE}"), bytewiseCollation());
    sql.replace(QLatin1String("{AUTOINC}"), autoIncrement());
    sql.replace(QLatin1String("{BLOB}"), blobType());
    sql.replace(QLatin1String("{DATETIME}"), dateTimeType());
    sql.replace(QLatin1String("{NOW}"), nowExpression());
    return sql;
}

QString Dialect::moneySum(const QString& amount) const {
    return moneyValue(QStringLiteral("SUM(") + moneyTerm(amount) + QLatin1Char(')'));
}

QString Dialect::moneyAdd(const QString& left, const QString& right) const {
    return moneyValue(moneyTerm(left) + QLatin1String(" + ") + moneyTerm(right));
}

QString Dialect::moneyDifference(const QString& left, const QString& right) const {
    return moneyValue(moneyTerm(left) + QLatin1String(" - ") + moneyTerm(right));
}

QString quoteIdentifier(const QString& name) {
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// ---- SQLite ----------------------------------------------------------------------

void SqliteDialect::configure(QSqlDatabase& d, const ConnectionSettings&, int timeoutSeconds) const {
    // No limit (0) waits for a busy database as long as the driver can.
    const qint64 ms = timeoutSeconds > 0 ? qint64(timeoutSeconds) * 1000 : std::numeric_limits<int>::max();
    d.setConnectOptions(
        QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(std::min<qint64>(ms, std::numeric_limits<int>::max())));
}

QStringList SqliteDialect::sessionStatements(const ConnectionSettings& s) const {
    if (s.database == QLatin1String(":memory:")) return {};
    // A page cache of 64 MB (the default is 2 MB), so that a look-up that
    // reads rows through an index of a large patient file finds most pages
    // in memory.
    return {QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("PRAGMA cache_size=-65536")};
}

QString SqliteDialect::lockWaitStatement(qint64 ms, int timeoutSeconds) const {
    // The busy handler the connection opened with (configure()) or a bound of its own.
    if (ms < 0) ms = timeoutSeconds > 0 ? qint64(timeoutSeconds) * 1000 : std::numeric_limits<int>::max();
    return QStringLiteral("PRAGMA busy_timeout = %1").arg(std::min<qint64>(ms, std::numeric_limits<int>::max()));
}

QString SqliteDialect::serverName(const ConnectionSettings& s) const { return QFileInfo(s.database).fileName(); }

Error::Kind SqliteDialect::classify(const QSqlError& e) const {
    // The driver reports every failed step as a "connection" error, so only
    // the (extended) result code tells: its low byte is the primary code.
    const int primary = e.nativeErrorCode().toInt() & 0xff;
    if (primary == 5 || primary == 6) return Error::Conflict; // SQLITE_BUSY, SQLITE_LOCKED
    return Error::Statement;
}

// ---- PostgreSQL ------------------------------------------------------------------

namespace {
// A setting of the session's start-up options ("-c name=value"), its value
// escaped for the server, which splits the options at blanks and reads a
// backslash as escaping the next character, and then for libpq's quoted
// option text, where a backslash or a quote is escaped with a backslash.
QString startupSetting(const QString& name, const QString& value) {
    QString server;
    for (const QChar ch : value) {
        if (ch == QLatin1Char('\\') || ch.isSpace()) server += QLatin1Char('\\');
        server += ch;
    }
    QString out = QStringLiteral(" -c ") + name + QLatin1Char('=');
    for (const QChar ch : server) {
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('\'')) out += QLatin1Char('\\');
        out += ch;
    }
    return out;
}

// Qt's driver reads a ";" in the start-up options as a blank between two
// of them: a schema named with one is set by a statement instead.
bool schemaInStartup(const ConnectionSettings& s) {
    return !s.schema.isEmpty() && !s.schema.contains(QLatin1Char(';'));
}
} // namespace

void PostgresDialect::configure(QSqlDatabase& d, const ConnectionSettings& s, int timeoutSeconds) const {
    d.setHostName(s.host);
    if (s.port) d.setPort(s.port);
    d.setUserName(s.user);
    d.setPassword(s.password);
    // The settings the program's statements are written for, fixed in the
    // session's start-up whatever the server, the database or the role say,
    // before the driver asks how the server reads a quoted text (and so how
    // it writes values into statements): a quoted text is read as written
    // ('\' is one backslash), NULL is compared as NULL, every transaction is
    // read committed (the saves' locks are written for it), floating-point
    // values come back exact, dates in ISO form and in UTF-8. A reconnect
    // opens with the same. The session's own settings come with them (its
    // schema, its statement time limit, only warnings and worse reported),
    // so that opening sends no statement for them.
    QString options = QStringLiteral("-c standard_conforming_strings=on -c escape_string_warning=off "
                                     "-c transform_null_equals=off -c default_transaction_isolation=read\\\\ committed "
                                     "-c extra_float_digits=3 -c DateStyle=ISO -c IntervalStyle=postgres "
                                     "-c client_encoding=UTF8 -c lock_timeout=0 -c client_min_messages=warning");
    options += startupSetting(QStringLiteral("statement_timeout"), QString::number(qint64(timeoutSeconds) * 1000));
    if (schemaInStartup(s)) options += startupSetting(QStringLiteral("search_path"), quoteIdentifier(s.schema));
    d.setConnectOptions(QStringLiteral("options='") + options + QLatin1Char('\''));
    // The session keeps the server's own time zone, so that its clock and
    // the date-times it stores are the server's wall-clock time whatever the
    // workstation's zone (libpq would send PGTZ as the session's zone).
    qunsetenv("PGTZ");
}

QStringList PostgresDialect::sessionStatements(const ConnectionSettings& s) const {
    // The rest is in the start-up options (configure()).
    if (s.schema.isEmpty() || schemaInStartup(s)) return {};
    return {QStringLiteral("SET search_path TO %1").arg(quoteIdentifier(s.schema))};
}

QString PostgresDialect::commandTimeoutStatement(int seconds) const {
    return QStringLiteral("SET statement_timeout = %1").arg(qint64(seconds) * 1000);
}

QString PostgresDialect::lockWaitStatement(qint64 ms, int) const {
    // For the transaction only: its end gives back the session's (none, the
    // command timeout bounding every statement).
    return QStringLiteral("SET LOCAL lock_timeout = %1").arg(std::max<qint64>(ms, 0));
}

QString PostgresDialect::serverName(const ConnectionSettings& s) const {
    return s.host.isEmpty() ? QStringLiteral("localhost") : s.host;
}

Error::Kind PostgresDialect::classify(const QSqlError& e) const {
    const QString code = e.nativeErrorCode();
    if (code == QLatin1String("40001") || code == QLatin1String("40P01") || code == QLatin1String("55P03"))
        return Error::Conflict;
    // 08: connection exceptions; 57P01-57P03: the server shut down, crashed
    // or is starting. An error without a code is the client's own: the
    // connection checks then whether it is still there.
    if (code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57P"))) return Error::Unavailable;
    return Error::Statement;
}

bool PostgresDialect::refusedAsFull(const QSqlError& e) const {
    // The server refuses before a session exists, so the driver has no error
    // code to give (53300 in the server's log): its words tell.
    const QString text = e.databaseText();
    return e.nativeErrorCode() == QLatin1String("53300") || text.contains(QLatin1String("too many clients")) ||
           text.contains(QLatin1String("too many connections")) ||
           text.contains(QLatin1String("connection slots are reserved"));
}

bool PostgresDialect::refusedForNow(const QSqlError& e) const {
    // As for a full server, the driver has no code to give: the server's or
    // the client library's words tell.
    if (e.nativeErrorCode().startsWith(QLatin1String("57P"))) return true;
    const QString text = e.databaseText() + QLatin1Char('\n') + e.driverText();
    for (const char* words :
         {"the database system is shutting down", "the database system is starting up",
          "the database system is in recovery mode", "the database system is not yet accepting connections",
          "the database system is not accepting connections", "terminating connection",
          "server closed the connection unexpectedly", "Connection refused", "No such file or directory"})
        if (text.contains(QLatin1String(words), Qt::CaseInsensitive)) return true;
    return false;
}

std::optional<QHash<QString, int>> SqliteDialect::textColumnLengths(const QSqlDatabase& d, const QString& table) const {
    QSqlQuery q(d);
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table))) return std::nullopt;
    bool found = false;
    QHash<QString, int> out;
    while (q.next()) {
        found = true;
        const int limit = declaredLimit(q.value(2).toString());
        if (limit != 0) out.insert(q.value(1).toString().toLower(), limit);
    }
    if (!found) return std::nullopt;
    return out;
}

std::optional<QHash<QString, int>> PostgresDialect::textColumnLengths(const QSqlDatabase& d,
                                                                      const QString& table) const {
    QSqlQuery q(d);
    // The table as an unquoted name resolves it (the search path, folded to
    // lower case); one row at least, telling whether it exists.
    if (!q.exec(QStringLiteral("SELECT t.oid IS NOT NULL, a.attname, format_type(a.atttypid, a.atttypmod) "
                               "FROM (SELECT to_regclass('%1') AS oid) t LEFT JOIN pg_attribute a "
                               "ON a.attrelid = t.oid AND a.attnum > 0 AND NOT a.attisdropped AND a.atttypmod > 4 "
                               "AND a.atttypid IN ('varchar'::regtype, 'bpchar'::regtype, 'numeric'::regtype)")
                    .arg(table)) ||
        !q.next() || !q.value(0).toBool())
        return std::nullopt;
    QHash<QString, int> out;
    do {
        if (q.isNull(1)) continue;
        if (const int limit = declaredLimit(q.value(2).toString()); limit != 0)
            out.insert(q.value(1).toString().toLower(), limit);
    } while (q.next());
    return out;
}

std::optional<QHash<QString, QHash<QString, int>>> PostgresDialect::allTextColumnLengths(const QSqlDatabase& d) const {
    QSqlQuery q(d);
    q.setForwardOnly(true);
    // Every table and view the search path makes visible, each at least once
    // (a table without text columns gives one row of nulls).
    if (!q.exec(QStringLiteral("SELECT c.relname, a.attname, format_type(a.atttypid, a.atttypmod) "
                               "FROM pg_class c LEFT JOIN pg_attribute a "
                               "ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped AND a.atttypmod > 4 "
                               "AND a.atttypid IN ('varchar'::regtype, 'bpchar'::regtype, 'numeric'::regtype) "
                               "WHERE c.relkind IN ('r', 'p', 'v') AND pg_table_is_visible(c.oid)")))
        return std::nullopt;
    QHash<QString, QHash<QString, int>> out;
    while (q.next()) {
        QHash<QString, int>& table = out[q.value(0).toString().toLower()];
        if (q.isNull(1)) continue;
        if (const int limit = declaredLimit(q.value(2).toString()); limit != 0)
            table.insert(q.value(1).toString().toLower(), limit);
    }
    return out;
}

} // namespace db
