#pragma once
// The db layer's preparing ahead: the statements a session runs whatever it
// saves or opens (the list is the log-in's: shell/LogInStatements.h),
// prepared on the session's connection before their first use, so that the
// first save or result opened after a log-in or a reconnect sends no more
// messages than a later one.
//
// The log-in hands the connection its list (prepareOn): the statements are
// prepared once the program is idle again (a zero timer: after the main
// window shows, never inside the log-in's own work), and again each time
// the connection opens anew (a reconnect after a server restart, where the
// server's prepared statements went with the old session). On a server they
// are prepared in one message, every PREPARE in one simple query
// (Connection::prepareAll), and its answers are read as they come while the
// event loop runs: the window takes keys and paints meanwhile. Whatever the
// connection runs next takes the answers still due first (the server
// answers in order); only a statement sent while the server is still
// preparing waits, and no longer than the preparation. SQLite prepares them
// on the workstation. A statement that is kept already costs nothing; one
// that cannot be prepared (a table an older database lacks) ends the
// preparation there and is left for its first use to prepare and report,
// the ones after it prepared in a message of their own. Nothing is prepared
// while a save's transaction or a list's reading is open: the preparation
// waits for its end.
//
// A save's held rows (RowBatch) are no such statement: their text changes
// with their number and tables, so a server is sent them with their values
// in the statement's text, never prepared (Connection::flushRows).
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace db {

class Connection;
class Dialect;

// The texts of one kind of save's statements, as the code that runs them
// writes them for the connection's dialect.
using StatementTexts = std::function<QStringList(const Dialect&)>;

class PreparedAhead {
public:
    ~PreparedAhead();
    PreparedAhead(const PreparedAhead&) = delete;
    PreparedAhead& operator=(const PreparedAhead&) = delete;

    // The connection prepares these statements ahead from now on (replacing
    // any list it had): once the program is idle, and after every reopening.
    // The `planned` ones (of them, or more) are also planned once in the same
    // message, for values unknown (EXPLAIN runs nothing), so that a new
    // server session has read their tables' indexes and statistics before
    // their first run, which other statements of the same tables profit by:
    // only where a first run measurably needs it, as a plan of a long
    // statement keeps the server busy, and the connection with it.
    static void prepareOn(Connection& c, const QList<StatementTexts>& texts, const QList<StatementTexts>& planned = {});
    // The connection's list, each text once; empty when it has none.
    static QStringList statementsOf(const Connection& c);
    // Of them, the ones planned ahead.
    static QStringList plannedOf(const Connection& c);
    // Prepares what is not kept yet of the connection's list now (a test,
    // a benchmark); returns how many it sent to be prepared (SQLite: how
    // many it prepared).
    static int prepareNow(Connection& c);
    // The server has not answered all of the connection's preparation yet.
    static bool answersDue(const Connection& c);

    // The statement that draws a block of a key counter's values (with
    // `withNow` the server's time read in the same statement):
    // Connection::drawKeys runs it.
    static QString keyBlockStatement(const Dialect& d, bool withNow);

    // The connection opened (first or again): its list is prepared when the
    // program is idle.
    void opened();

private:
    friend class Connection;
    explicit PreparedAhead(Connection& c) : c_(c) {}
    int prepareNow();
    void prepareWhenIdle();

    Connection& c_;
    QList<StatementTexts> texts_, planned_;
    QSet<QString> refused_; // could not be prepared on this opening: left to their use
    QTimer timer_;
};

} // namespace db
