#pragma once
// The one database interface: a connection to the embedded SQLite file or a
// shared PostgreSQL server, chosen from the settings. Code above db never
// asks which backend it runs on; the few fragments that differ live in
// Dialect. Statements use bound parameters only (QVariantList, in order).
//
// Threading: a Connection belongs to the GUI thread that created it.
#include "dialect.h"
#include "error.h"
#include "recordset.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

namespace db {

using Params = QVariantList;

struct ConnectionSettings {
    QString driver = QStringLiteral("QSQLITE");  // QSQLITE or QPSQL
    QString database;   // file path (":memory:" for a private in-memory one) or database name
    QString host;       // server name or Unix socket folder
    int port = 0;
    QString user;
    QString password;
    QString schema;     // PostgreSQL: search_path to use (tests)

    bool isPostgres() const { return driver == QLatin1String("QPSQL"); }
    // From VIZIVEDUR_DB (a postgresql://user:pass@host:port/db URL or a file
    // path), else the [database] section of the site configuration, else the
    // embedded demo file in the user's data folder.
    static ConnectionSettings fromEnvironment();
    static ConnectionSettings fromUrl(const QString& url);
};

// One statement or procedure call as sent, for tests that check what a window sent.
struct Sent {
    enum Kind { Query, Execute, Call } kind;
    QString text;        // SQL, or the procedure name as called
    QVariantList args;
};

class Connection {
public:
    explicit Connection(const ConnectionSettings& settings);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void open();    // throws Error(Unavailable)
    void close();
    bool isOpen() const;
    int State() const { return isOpen() ? 1 : 0; }

    const ConnectionSettings& settings() const { return settings_; }
    const Dialect& dialect() const { return *dialect_; }
    QString serverName() const;
    QString databaseName() const { return settings_.database; }

    // A SELECT (or anything returning rows), fetched whole.
    Recordset open(const QString& sql, const Params& params = {});
    // Any statement; returns the number of rows affected.
    int execute(const QString& sql, const Params& params = {});
    // A server procedure by name ("Vizivedur..spX" or "spX", case-insensitive)
    // with its positional text arguments; returns its rows (maybe none).
    Recordset call(const QString& procedure, const QStringList& args = {});
    // A server function: the first column of its first row (null when none).
    QVariant callFunction(const QString& function, const QStringList& args = {});

    // Transactions nest: an inner BeginTrans is a savepoint.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    int transactionDepth() const { return depth_; }
    // Inside a transaction: other writers of the table wait until it ends.
    void lockTable(const QString& table);

    // Seconds a statement may run; 0 is no limit.
    void setCommandTimeout(int seconds);
    int CommandTimeout() const { return timeout_; }

    // The server's current date and time (the workstation's clock is never used).
    QDateTime serverNow();
    // Tests fix the server clock for every connection; an invalid value clears it.
    static void setServerNowForTests(const QDateTime& now);

    void setRecording(bool on) { recording_ = on; }
    const QList<Sent>& sent() const { return sent_; }
    void clearSent() { sent_.clear(); }

    QSqlDatabase qt() const;

private:
    void record(Sent::Kind kind, const QString& text, const QVariantList& args);
    QSqlQuery run(const QString& sql, const Params& params);
    QVariant bindable(const QVariant& v) const;

    ConnectionSettings settings_;
    QString name_;
    std::unique_ptr<Dialect> dialect_;
    int depth_ = 0;
    int timeout_ = 30;
    bool recording_ = false;
    QList<Sent> sent_;
};

// Scoped transaction: commits only when commit() is called; leaving the
// scope early (an exception, a refused check) rolls back.
class Transaction {
public:
    explicit Transaction(Connection& c) : c_(c) { c_.BeginTrans(); }
    ~Transaction() {
        if (!done_) {
            try { c_.RollbackTrans(); } catch (...) {}
        }
    }
    void commit() { c_.CommitTrans(); done_ = true; }
    void rollback() { c_.RollbackTrans(); done_ = true; }
private:
    Connection& c_;
    bool done_ = false;
};

} // namespace db
