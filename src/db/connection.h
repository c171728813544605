#pragma once
// The one database interface: a connection to the embedded SQLite file or a
// shared PostgreSQL server, chosen from the settings. Code above db never
// asks which backend it runs on; the few fragments that differ live in
// Dialect. Statements use bound parameters only (QVariantList, in order).
//
// Threading: a Connection belongs to the GUI thread that created it.
#include "dialect.h"
#include "cursor.h"
#include "error.h"
#include "procedures.h"
#include "recordset.h"
#include "rowbatch.h"

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

class QSqlDriver;
class QSqlError;
class QSqlQuery;

namespace db {

class PreparedAhead;

// The statement with its values written in as the driver writes them into a
// prepared statement's EXECUTE (a server's cursor, rows sent unprepared).
QString withValues(const QSqlDriver& driver, const QString& sql, const QVariantList& values);
using Params = QVariantList;
// The statement with each "?" outside quotes replaced by what `mark` gives
// for it, in order.
QString withMarksReplaced(const QString& sql, const std::function<QString()>& mark);
// A server's PREPARE of the statement under that name, its "?" numbered.
QString prepareText(const QString& name, const QString& sql);

struct ConnectionSettings {
    QString driver = QStringLiteral("QSQLITE"); // QSQLITE or QPSQL
    QString database; // file path (":memory:" for a private in-memory one) or database name
    QString host; // server name or Unix socket folder
    int port = 0;
    QString user;
    QString password;
    QString schema; // PostgreSQL: the schema to use (search_path)

    // From VIZIVEDUR_DB (a postgresql://user:pass@host:port/db URL or a file
    // path), else the [database] section of the site configuration, else the
    // embedded demo file in the user's data folder.
    static ConnectionSettings fromEnvironment();
    static ConnectionSettings fromUrl(const QString& url);
    // The settings as a user would write them into VIZIVEDUR_DB, never with
    // the password: "postgresql://user@dbhost:5432/vizivedur", a server reached
    // through a socket folder "postgresql://user@/vizivedur?host=/run/postgresql",
    // an embedded database its file's path.
    QString displayUrl() const;
};

// One statement or procedure call as sent, for tests that check what a window sent.
struct Sent {
    enum Kind { Query, Execute, Call, Connect } kind;
    QString text; // SQL, or the procedure name as called (Connect: the database's name)
    QVariantList args;
    // The statements this call sent the server: one to execute, one more to
    // prepare a statement with values the first time it runs on the
    // connection, one to deallocate a prepared statement dropped meanwhile
    // (on PostgreSQL each is one message and one round trip). A procedure
    // call costs nothing itself: its statements are recorded after it. A
    // connection opened (Connect) costs the driver's own start-up statements.
    int messages = 0;
};

class Connection {
public:
    explicit Connection(const ConnectionSettings& settings);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the connection; throws Error(Unavailable). A connection that is
    // lost later (the server restarted) reopens itself on the next call; the
    // call that found it lost fails, and so does every further statement of
    // a transaction that was open then, until that transaction ends: its
    // statements are never replayed. Two calls are the exception when no
    // transaction is open: a transaction's BEGIN, and the first statement of
    // a search (serverNow, openCursor), which find the connection lost are
    // sent again on the reopened one, so that the first save or search after
    // a server restart does not fail.
    void open();
    void close();
    bool isOpen() const;
    int State() const { return isOpen() ? 1 : 0; }

    const ConnectionSettings& settings() const { return settings_; }
    const Dialect& dialect() const { return *dialect_; }
    QString serverName() const;
    QString databaseName() const { return settings_.database; }

    // A SELECT (or anything returning rows), fetched whole.
    Recordset open(const QString& sql, const Params& params = {});
    // The same, each row handed to `row` in turn and not kept (for a caller
    // that stores rows its own way); returns the field names.
    QStringList forEachRow(const QString& sql, const Params& params,
                           const std::function<void(const QVariantList&)>& row);
    // A SELECT read forward in parts as the caller asks for them (see
    // Cursor), on this connection: no other is opened for it. With
    // `firstPart`, the statement's first firstPart + 1 rows are read as it
    // opens, so that a result that fits the first part ends there. Throws
    // db::Error.
    std::unique_ptr<Cursor> openCursor(const QString& sql, const Params& params = {}, int firstPart = 0);
    // Any statement; returns the number of rows affected.
    int execute(const QString& sql, const Params& params = {});
    // A one-row INSERT whose count nobody reads (a row of a save). While a
    // SaveScope lives inside a transaction, a plain "INSERT INTO t (...)
    // VALUES (...)" waits with the save's other rows (see RowBatch), and the
    // rows of one table and column list are written by one multi-row INSERT,
    // in the order they came, just before the connection's next other
    // statement (the COMMIT included). A failure to write them fails that
    // statement, and the transaction can then only roll back: its COMMIT
    // fails. Elsewhere the row is written at once.
    void appendRow(const QString& sql, const Params& params);
    // An UPDATE whose count nobody reads, held the same way: inside a
    // SaveScope in a transaction a plain "UPDATE t SET ..." waits with the
    // save's rows when it and they touch no table the other writes (see
    // RowBatch), and goes with them, after the rows held before it (on a
    // server that writes several tables in one statement, in the same
    // statement). A failure to write it fails as a held row's does.
    // Elsewhere it runs at once. `what` names what it writes in the refusal
    // of a save it fails ("the activity-log entry"; empty: the save's rows).
    //
    // Held rows and updates that cannot be written fail the save with one
    // refusal, which says that nothing was saved, what could not be written
    // and the database's reason.
    void appendUpdate(const QString& sql, const Params& params, const QString& what = {});
    // A server procedure by name ("Vizivedur..spX" or "spX", case-insensitive)
    // with its positional text arguments; returns its rows (maybe none).
    Recordset call(const QString& procedure, const QStringList& args = {});
    // The same, each row handed to `row` in turn: a procedure registered
    // as a stream (procedures::addStream) is read forward from its
    // statement, so no more than a row is held; any other is called and its
    // rows handed on. Returns the field names.
    QStringList callEach(const QString& procedure, const QStringList& args,
                         const std::function<void(const QVariantList&)>& row);
    // Reads a procedure's stream forward; returns its field names.
    QStringList readStream(const RowStream& stream, const std::function<void(const QVariantList&)>& row);
    // A server function: the first column of its first row (null when none).
    QVariant callFunction(const QString& function, const QStringList& args = {});

    // Transactions nest: an inner BeginTrans is a savepoint.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    int transactionDepth() const { return depth_; }
    // Inside a transaction: other writers of the table wait until it ends.
    void lockTable(const QString& table);
    // Begins a transaction (a savepoint inside one) that holds the tables
    // locked as lockTable() does, waiting at most `waitSeconds` for another
    // workstation that holds them (on SQLite, the database's write lock).
    // When they stay held it throws Error(Conflict) and nothing was begun.
    // A transaction of its own (not a savepoint) keeps that bound until it
    // ends for every lock its statements wait for (the rows of another
    // workstation's unfinished transaction): such a statement throws
    // Error(Conflict) once the bound has passed.
    void BeginLocked(const QStringList& tables, int waitSeconds);
    // The bound of every fill of work rows (the rows a report reads, the
    // log-in's rights rows): how long it waits for another workstation that
    // holds what it fills, stopped midway perhaps, before it says so in plain
    // words (seconds; 5 unless a test sets it shorter).
    static int workRowsWaitSeconds();
    static void setWorkRowsWaitSeconds(int seconds);
    // A write that is dropped rather than waited for (an activity-log remark
    // outside a save): outside a transaction, where a write locks the whole
    // database (SQLite), it waits for another workstation's unfinished
    // transaction no longer than workRowsWaitSeconds(), then throws
    // Error(Conflict). A server locks only the rows written: there, and
    // inside a transaction, it runs as execute().
    int executeUnlessHeld(const QString& sql, const Params& params = {});

    // The next value of a named key counter (tbVizivedurKeyCounters): taken
    // by one statement that makes or moves on the counter's row, which the
    // database serialises, so concurrent callers on any number of
    // workstations never share a value and never have to retry. Inside a
    // SaveScope whose time was not read yet, the save's time is read with it.
    // A counter without a row starts at 1. With a
    // table and its integer key column the counter never gives a value at or
    // below the column's highest (rows written with their own keys, older
    // databases). Inside the caller's transaction the row stays locked until
    // that ends, and a rollback gives the value back.
    qlonglong nextKey(const QString& counter, const QString& table = {}, const QString& column = {});

    // The next `count` values of a counter in one statement; returns the
    // first (the others follow it). The same rules as nextKey (no floor).
    qlonglong nextKeys(const QString& counter, qlonglong count);

    // Seconds a statement may run; 0 is no limit.
    void setCommandTimeout(int seconds);
    int CommandTimeout() const { return timeout_; }

    // The server's current date and time (the workstation's clock is never used).
    QDateTime serverNow();
    // The server's time as a statement read it with its other values (the
    // dialect's nowExpression()), where serverNow() would read it alone: the
    // time serverNow() gives instead when it is fixed or pinned.
    QDateTime serverNowFrom(const QVariant& value) const;
    // Tests fix the server clock for every connection; an invalid value clears it.
    static void setServerNowForTests(const QDateTime& now);
    // Inside a SaveScope whose time was not read yet: `value`, the server's
    // time that a statement of the save read with its own values (the
    // dialect's nowExpression()), becomes the save's one time, so that no
    // statement reads the clock alone. Elsewhere it does nothing.
    void pinServerNow(const QVariant& value);

    // Statements with values are prepared once on this connection and kept,
    // keyed by their SQL text, for their next execution: a statement run
    // again costs one message. At most this many are kept (the least
    // recently used goes first); a statement that fails, and every one when
    // the connection closes or is lost or a table is altered or dropped
    // through it, is prepared anew on its next use.
    static constexpr int kPreparedLimit = 200;
    int preparedCount() const { return int(prepared_.size()); }

    // The calls and their messages.
    void setRecording(bool on) { recording_ = on; }
    const QList<Sent>& sent() const { return sent_; }
    void clearSent() { sent_.clear(); }

    // The driver's connection. Answers still due to the statements
    // prepared ahead (see PreparedAhead) are taken first: whatever uses the
    // driver next follows them.
    QSqlDatabase qt();

private:
    // Records a procedure call and finds its procedure; throws when it is
    // not registered or the connection cannot be used.
    const Procedure& procedureFor(const QString& procedure, const QStringList& args);
    friend class SaveScope;
    friend class Cursor;
    friend class PreparedAhead;
    struct Prepared;
    // Prepares these statements, not kept yet: on a server every PREPARE in
    // one message (with a plan of each of `planned`, see PreparedAhead),
    // whose answers are read as they come while the event loop runs
    // (Preparing); SQLite prepares each on the workstation. Returns how many
    // it sent (SQLite: prepared); 0 while earlier answers are due or a
    // transaction is open.
    int prepareAll(const QStringList& sqls, const QStringList& planned = {});
    // The statements prepared ahead whose answers are still due.
    struct Preparing;
    std::unique_ptr<Preparing> preparing_;
    // Reads the answers that came (with `wait`, every one still due);
    // true once the last came.
    bool readAnswers(bool wait);
    // The answers are in: a statement that could not be prepared is dropped
    // and left to its first use.
    void answersIn();
    // A connection closing: the answers still due are dropped, and the server
    // is asked to stop preparing the list.
    void dropAnswersDue();
    class Lease;
    void record(Sent::Kind kind, const QString& text, const QVariantList& args);
    // forEachRow, with the fields given to `header` before the first row.
    QStringList eachRow(const QString& sql, const Params& params, const std::function<void(const QStringList&)>& header,
                        const std::function<void(const QVariantList&)>& row);
    // Runs a statement; the query stays the lease's until the lease ends.
    // `lengthsChecked`: its values were held to their columns already.
    QSqlQuery& run(const QString& sql, const Params& params, Lease& lease, bool lengthsChecked = false);
    // The kept statement for `sql`, prepared now when it is not kept (null
    // when the kept one is in use by a caller still reading its rows).
    std::shared_ptr<Prepared> preparedFor(const QString& sql);
    // Drops every kept statement (the connection closes or was lost).
    void forgetPrepared();
    void countMessages(int n);
    // nextKeys, and with `now` the server's time read in the same statement.
    qlonglong drawKeys(const QString& counter, qlonglong count, QDateTime* now);
    // Writes the rows and updates appendRow and appendUpdate held back (see RowBatch).
    void flushRows();
    // A value as the driver is given it; a text holding NUL throws.
    QVariant bindable(const QVariant& v) const;
    // Refuses a text value longer than the column it is written into (an
    // INSERT's or UPDATE's lone "?"), or a number larger than the column
    // holds, naming the column: the same refusal on both backends. `values`
    // as bound. A number for a fixed-point column is rounded in `values` to
    // the column's decimals as the server rounds it (roundedToScale).
    void checkColumnLimits(const QString& sql, QVariantList& values);
    struct ColumnLimit {
        int param;
        QString table, column;
        int limit; // declaredLimit()'s
    };
    const QList<ColumnLimit>& columnLimitsOf(const QString& sql);
    // checkColumnLimits for a row or update a save holds back: a refusal
    // says that nothing was saved (the save's transaction ends with it).
    void holdWithinLimits(const QString& sql, QVariantList& values);
    // Every visible table's text and fixed-point limits, where the dialect
    // reads them at once: as this workstation read them for the database and
    // schema, else (with `read`) read now in one statement and kept for its
    // later connections. Read again after a table was altered or dropped.
    void readCatalogue(bool read = true);
    // The error to throw for a driver error; notes a lost connection.
    Error failure(const QSqlError& e, const QString& statement);
    void connectionLost();
    // Throws when no statement may run now; reopens a lost connection.
    void ensureUsable(const QString& statement);
    // Runs `work` (a read, or the BEGIN of a transaction: nothing that
    // running twice could change), and once more on the reopened connection
    // when it found the connection lost while no transaction was open, so
    // that the first search or save after a server restart does not fail.
    void againIfLost(const std::function<void()>& work);
    // openCursor, once.
    std::unique_ptr<Cursor> startCursor(const QString& sql, const Params& params, int firstPart);
    // Before a statement other than a cursor's own: the transaction a
    // cursor of the server was opened in ends, the server keeping the rows
    // not read yet for it (PostgreSQL); before one that `writes`, the
    // cursors stepped on this connection read the rest of their rows
    // (SQLite).
    void settleCursors(bool writes);
    // Before a statement while a cursor's own transaction is open on the
    // server: the session goes on on a connection opened for it now, and the
    // cursors stay reading on the old one (closed with their last), so that
    // the statement neither waits for the rest of the list nor fails with
    // its later rows' error. False when no connection could be opened.
    bool handOverReading();
    // Before a statement while a cursor's own transaction is open on the
    // server: its next rows, up to Cursor::kReadToEnd, are read into the
    // cursor in one message; when they were its last, its transaction ends
    // and true is returned (the statement runs on this connection, nothing
    // handed over). A later row that cannot be computed ends the cursor's
    // reading there (told at its next part) and returns true too.
    bool readCursorToEnd();
    // The next `count` rows of the server's cursor `name`.
    void fetchFromCursor(const QString& name, int count, QStringList& fields,
                         const std::function<void(const QVariantList&)>& row);
    // Closes the server's cursor `name`, opened on this connection's
    // `generation`th opening (nothing to do when that one is gone).
    void closeServerCursor(const QString& name, int generation);
    // The server's cursors of this opening still exist.
    bool cursorsAlive(int generation) const { return generation == generation_ && !lost_ && isOpen(); }
    class CursorStatement;
    // Whether the connection names its prepared statements itself (on a
    // server: see Prepared), and their texts.
    bool namesStatements() const;
    QString executeText(const QString& name, const QVariantList& values);
    void deallocate(const QString& name, int generation);
    int statementNames_ = 0; // the server's statements named so far

    ConnectionSettings settings_;
    QString name_;
    std::unique_ptr<Dialect> dialect_;
    int depth_ = 0;
    bool opened_ = false; // open() succeeded and close() was not called since
    bool lost_ = false; // the connection broke: reopen before the next statement
    bool abandoned_ = false; // it broke inside the open transaction
    int timeout_ = 30;
    bool recording_ = false;
    QList<Sent> sent_;
    QHash<QString, std::shared_ptr<Prepared>> prepared_;
    QHash<QString, QList<ColumnLimit>> columnLimits_; // by statement: its values' column limits
    // by lower-case table: its text and fixed-point columns' declared limits (declaredLimit())
    QHash<QString, QHash<QString, int>> columnLengths_;
    bool catalogueRead_ = false; // every visible table's lengths read at once (where the dialect can)
    QString searchPathSet_; // the last statement that set the search path through this connection
    std::vector<std::shared_ptr<Prepared>> retired_; // dropped once the transaction ends
    quint64 useClock_ = 0; // orders the kept statements by last use
    RowBatch batch_; // rows and updates held back by appendRow and appendUpdate
    int batchFailedDepth_ = 0; // the transaction depth at which held rows failed to be written (0: none)
    QString batchFailure_; // the refusal they failed with: what, and the database's reason
    // Where a failed statement aborts the transaction (the dialect says): the
    // depth at which one failed and no rollback to a savepoint around it
    // followed (0: none), and the database's reason. The COMMIT is refused:
    // the server would roll the transaction back and report it committed.
    int abortedDepth_ = 0;
    QString abortReason_;
    int saveScopes_ = 0; // SaveScopes alive on this connection
    QDateTime pinnedNow_; // once read inside a SaveScope: serverNow() returns it
    QHash<QString, std::pair<qlonglong, qlonglong>> reservedKeys_; // counter -> [next, last] of a SaveScope
    QList<Cursor*> cursors_; // still reading: closed with this connection
    int generation_ = 0; // counts the openings: a server's cursor lives on one
    int cursorNames_ = 0; // the server's cursors named so far
    QString cursorTransaction_; // the server's cursor whose own transaction is open (empty: none)
    bool cursorStatement_ = false; // a cursor's own statement runs: nothing to settle
    std::unique_ptr<PreparedAhead> ahead_; // prepared again whenever it opens (preparedahead.h)
};

// One save's reading of the server clock and its block of key values. While
// it lives, serverNow() on the connection returns the time first read in it
// (every row of the save carries one time, read once; reserving keys reads
// it in the same statement when it was not read yet), and nextKey()
// of a counter reserved through it hands out the reserved values in order
// without a statement; past the block nextKey() draws as usual. Reserve
// inside the save's transaction: its rollback gives the block back, and the
// scope ends with the save.
class SaveScope {
public:
    explicit SaveScope(Connection& c);
    ~SaveScope();
    SaveScope(const SaveScope&) = delete;
    SaveScope& operator=(const SaveScope&) = delete;
    QDateTime now() const;
    // Draws `count` values of the counter in one statement (none when 0);
    // returns the first (0 when none was drawn).
    qlonglong reserveKeys(const QString& counter, qlonglong count);

private:
    Connection& c_;
    QDateTime outerNow_;
    QHash<QString, std::pair<qlonglong, qlonglong>> outerKeys_;
};

// Scoped transaction: commits only when commit() is called; leaving the
// scope early (an exception, a refused check, a failed commit) rolls back
// what is still open of it.
class Transaction {
public:
    explicit Transaction(Connection& c) : c_(c), depth_(c.transactionDepth()) { c_.BeginTrans(); }
    // A transaction that holds `tables` locked (Connection::BeginLocked).
    Transaction(Connection& c, const QStringList& tables, int waitSeconds) : c_(c), depth_(c.transactionDepth()) {
        c_.BeginLocked(tables, waitSeconds);
    }
    ~Transaction() {
        if (c_.transactionDepth() > depth_) {
            try {
                c_.RollbackTrans();
            } catch (...) {}
        }
    }
    void commit() { c_.CommitTrans(); }
    void rollback() { c_.RollbackTrans(); }

private:
    Connection& c_;
    int depth_; // the connection's depth before this transaction began
};

} // namespace db
