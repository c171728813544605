#pragma once
// Everything that differs between the backends, in one place: the SQL
// fragments of the schema files, how a connection is opened and set up, how
// a transaction begins and how the driver's errors are classed. Code above
// db never asks which backend it runs on.
#include "error.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QSqlDatabase;
class QSqlError;

namespace db {

struct ConnectionSettings;

class Dialect {
public:
    // The dialect of a Qt SQL driver name (QSQLITE or QPSQL).
    static std::unique_ptr<Dialect> forDriver(const QString& driver);
    virtual ~Dialect() = default;

    // DDL tokens of the schema files: {AUTOINC}, {BLOB}, {NOW}, {DATETIME},
    // {BYTEWISE} (bytewiseCollation()). A statement that starts with
    // {ONLY POSTGRESQL} or {ONLY SQLITE} is for that backend alone: on the
    // other it expands to empty text, which the script runner skips.
    QString expandDdl(QString sql) const;
    virtual QString autoIncrement() const = 0; // an integer primary key column
    virtual QString blobType() const = 0;
    virtual QString dateTimeType() const = 0;
    virtual QString nowExpression() const = 0;
    virtual QString nowQuery() const = 0; // SELECT returning the server's local time
    // Appended to a text expression so that it compares and sorts by its
    // bytes (code points): what an index on a "starts with" range needs,
    // whatever the database's own collation. Empty where that is the default.
    virtual QString bytewiseCollation() const = 0;
    // A date-time expression as the text a Recordset gives for a date-time
    // ("yyyy-MM-dd HH:mm:ss"; a null stays null), made by the server, for
    // lists that only show their date-times: no date-time value is made and
    // turned back into text per cell.
    virtual QString dateTimeText(const QString& expression) const = 0;
    // The backend's name in {ONLY ...} statement prefixes.
    virtual QString backendToken() const = 0;
    virtual QString tablesQuery() const = 0; // SELECT listing the schema's table names
    virtual QString beginTransaction() const = 0;
    // A statement that keeps other writers of a table waiting until the
    // transaction ends; empty where the transaction itself already does.
    virtual QString lockTableStatement(const QString& table) const = 0;
    // A transaction's BEGIN takes the write lock of the whole database, and
    // so waits for another's (lockTableStatement() is empty).
    virtual bool locksAtBegin() const { return false; }
    // The statement that bounds how long the next waits for another's lock
    // (SQLite: the BEGIN; PostgreSQL: the transaction's LOCK TABLEs), in
    // milliseconds; a negative bound gives back the connection's own wait
    // (its command timeout, `timeoutSeconds`, 0 for no limit).
    virtual QString lockWaitStatement(qint64 ms, int timeoutSeconds) const = 0;
    // Appended to a SELECT inside a transaction: the rows it reads stay
    // locked against other writers until the transaction ends; empty where
    // the transaction itself already keeps other writers out.
    virtual QString lockRowsClause() const = 0;
    // Whether one statement may write into several tables (a WITH of
    // INSERTs and UPDATEs), so that a save's rows of several tables cost one
    // message.
    virtual bool insertsIntoSeveralTables() const = 0;
    // Whether a statement that fails ends the transaction's use: the server
    // refuses every later statement of it, and its COMMIT rolls it back
    // instead of writing it (PostgreSQL). Elsewhere the transaction goes on
    // without the failed statement.
    virtual bool failureAbortsTransaction() const = 0;

    // Exact arithmetic on amounts inside a statement (sums, balances).
    // PostgreSQL adds its NUMERIC amounts exactly. SQLite keeps a NUMERIC
    // column's fractional amounts as binary doubles, whose sums and
    // differences drift (a fund of 90,000,000,000.00 read .2508 instead of
    // .25 after 3,000 payments): there every amount is taken as whole
    // ten-thousandths (the four places of platform::Money), added as
    // integers, and the result made an amount once, the double nearest the
    // exact amount: what the amount's decimal text is stored as, and what
    // reads back exactly (platform::Money::fromVariant). Exact while the
    // amounts stay below 900,000,000,000, where a double still holds a
    // ten-thousandth.
    // An amount (a column, "?", an expression) as a term of such arithmetic.
    virtual QString moneyTerm(const QString& amount) const = 0;
    // Terms added and subtracted (moneyTerm) as the amount they make.
    virtual QString moneyValue(const QString& terms) const = 0;
    // SUM(amount), exact; null over no rows, as SUM is.
    QString moneySum(const QString& amount) const;
    // `left` + `right` and `left` - `right`, exact.
    QString moneyAdd(const QString& left, const QString& right) const;
    QString moneyDifference(const QString& left, const QString& right) const;

    // Sets the driver's connection parameters before it opens.
    virtual void configure(QSqlDatabase& d, const ConnectionSettings& s, int timeoutSeconds) const = 0;
    // Statements run once the connection is open.
    virtual QStringList sessionStatements(const ConnectionSettings& s) const = 0;
    // The messages the driver sends the server itself as a connection opens.
    virtual int openingMessages() const { return 0; }
    // A connection refused because the server takes no more connections.
    virtual bool refusedAsFull(const QSqlError&) const { return false; }
    // A connection refused because the server is not there just now (it is
    // shutting down, starting, recovering or stopped).
    virtual bool refusedForNow(const QSqlError&) const { return false; }
    // The statement that changes how long a statement may run on an open
    // connection (configure() sets the limit a connection opens with); empty
    // where the limit is only a connection parameter.
    virtual QString commandTimeoutStatement(int seconds) const = 0;
    // The server (or file) a connection's settings name, for messages.
    virtual QString serverName(const ConnectionSettings& s) const = 0;
    // The kind of a driver error.
    virtual Error::Kind classify(const QSqlError& e) const = 0;
    // The declared limits of the table's text columns (VARCHAR(n), CHAR(n))
    // and fixed-point columns (NUMERIC(p, s)) as declaredLimit() gives them,
    // by lower-case column name (none for a table without such columns);
    // nullopt when the table is unknown or the catalogue cannot be read now.
    // `table` is a plain name.
    virtual std::optional<QHash<QString, int>> textColumnLengths(const QSqlDatabase& d, const QString& table) const = 0;
    // The same for every table the connection sees, by lower-case table name,
    // where one read of the catalogue is cheaper than one a table (a server's
    // round trips); nullopt where the dialect reads table by table.
    virtual std::optional<QHash<QString, QHash<QString, int>>> allTextColumnLengths(const QSqlDatabase&) const {
        return std::nullopt;
    }
};

class SqliteDialect : public Dialect {
public:
    QString autoIncrement() const override { return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"); }
    QString blobType() const override { return QStringLiteral("BLOB"); }
    QString dateTimeType() const override { return QStringLiteral("TIMESTAMP"); }
    QString nowExpression() const override { return QStringLiteral("(datetime('now','localtime'))"); }
    QString nowQuery() const override { return QStringLiteral("SELECT datetime('now','localtime')"); }
    bool insertsIntoSeveralTables() const override { return false; }
    bool failureAbortsTransaction() const override { return false; }
    QString bytewiseCollation() const override { return {}; } // BINARY is the default
    QString moneyTerm(const QString& amount) const override {
        return QStringLiteral("CAST(ROUND((") + amount + QStringLiteral(") * 10000) AS INTEGER)");
    }
    QString moneyValue(const QString& terms) const override {
        return QStringLiteral("((") + terms + QStringLiteral(") / 10000.0)");
    }
    // Date-times are stored as that text already.
    QString dateTimeText(const QString& expression) const override { return expression; }
    // A JSON array.
    QString backendToken() const override { return QStringLiteral("SQLITE"); }
    QString tablesQuery() const override {
        return QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
    }
    // Takes the write lock at once, so that two writers never deadlock later.
    QString beginTransaction() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    // BEGIN IMMEDIATE already holds the database's write lock.
    QString lockTableStatement(const QString&) const override { return {}; }
    bool locksAtBegin() const override { return true; }
    QString lockWaitStatement(qint64 ms, int timeoutSeconds) const override;
    QString lockRowsClause() const override { return {}; }
    void configure(QSqlDatabase& d, const ConnectionSettings& s, int timeoutSeconds) const override;
    QStringList sessionStatements(const ConnectionSettings& s) const override;
    QString commandTimeoutStatement(int) const override { return {}; }
    QString serverName(const ConnectionSettings& s) const override;
    Error::Kind classify(const QSqlError& e) const override;
    std::optional<QHash<QString, int>> textColumnLengths(const QSqlDatabase& d, const QString& table) const override;
};

class PostgresDialect : public Dialect {
public:
    QString autoIncrement() const override { return QStringLiteral("SERIAL PRIMARY KEY"); }
    QString blobType() const override { return QStringLiteral("BYTEA"); }
    QString dateTimeType() const override { return QStringLiteral("TIMESTAMP(0)"); }
    QString nowExpression() const override { return QStringLiteral("LOCALTIMESTAMP(0)"); }
    QString nowQuery() const override { return QStringLiteral("SELECT LOCALTIMESTAMP(0)"); }
    bool insertsIntoSeveralTables() const override { return true; }
    bool failureAbortsTransaction() const override { return true; }
    QString bytewiseCollation() const override { return QStringLiteral(" COLLATE \"C\""); }
    QString moneyTerm(const QString& amount) const override { return QLatin1Char('(') + amount + QLatin1Char(')'); }
    QString moneyValue(const QString& terms) const override { return QLatin1Char('(') + terms + QLatin1Char(')'); }
    QString dateTimeText(const QString& expression) const override {
        return QStringLiteral("TO_CHAR(%1, 'yyyy-mm-dd hh24:mi:ss')").arg(expression);
    }
    QString backendToken() const override { return QStringLiteral("POSTGRESQL"); }
    QString tablesQuery() const override {
        return QStringLiteral(
            "SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() AND table_type = 'BASE TABLE' ORDER BY table_name");
    }
    QString beginTransaction() const override { return QStringLiteral("BEGIN"); }
    QString lockTableStatement(const QString& table) const override {
        return QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(table);
    }
    QString lockRowsClause() const override { return QStringLiteral(" FOR UPDATE"); }
    QString lockWaitStatement(qint64 ms, int timeoutSeconds) const override;
    void configure(QSqlDatabase& d, const ConnectionSettings& s, int timeoutSeconds) const override;
    QStringList sessionStatements(const ConnectionSettings& s) const override;
    // Qt's driver asks the server's version and whether it escapes
    // backslashes, and sets the client encoding, the date style and the
    // output of binary values.
    int openingMessages() const override { return 5; }
    bool refusedAsFull(const QSqlError& e) const override;
    bool refusedForNow(const QSqlError& e) const override;
    QString commandTimeoutStatement(int seconds) const override;
    QString serverName(const ConnectionSettings& s) const override;
    Error::Kind classify(const QSqlError& e) const override;
    std::optional<QHash<QString, int>> textColumnLengths(const QSqlDatabase& d, const QString& table) const override;
    std::optional<QHash<QString, QHash<QString, int>>> allTextColumnLengths(const QSqlDatabase& d) const override;
};

// A name quoted as an SQL identifier ("a""b" for a"b).
QString quoteIdentifier(const QString& name);

} // namespace db
