#pragma once
// A fresh database for each test: the whole schema on in-memory SQLite, or,
// with RIS_TEST_DB=postgres, in this process's own schema of the throw-away
// PostgreSQL cluster (RIS_PG_HOST names its socket folder), emptied between
// tests. fresh() also resets every module's process-wide objects (see
// platform/processstate.h), the session, the server clock, the registry
// folder and the program folder, and makes the connection the session's.
#include <db/connection.h>
#include <suite/clsCurrentUser.h>

#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace tst {

// The statement timeout of a connection lifted for a scope, then set back:
// for a test's administrative statements (create or drop a database, a
// schema or a role; make the schema), whose time depends on the machine's
// load, never on the code under test.
class Untimed {
public:
    explicit Untimed(db::Connection& c);
    ~Untimed();
    Untimed(const Untimed&) = delete;
    Untimed& operator=(const Untimed&) = delete;

private:
    db::Connection& c_;
    int seconds_;
};

class TestDb {
public:
    static bool postgres();
    static QString backendName(); // "SQLite" or "PostgreSQL"
    // An empty database with the schema, set as db::connection().
    static db::Connection& fresh();
    // Settings for a second connection to the same database as fresh() gave.
    // On SQLite this needs freshFile() (an in-memory database is private).
    static db::ConnectionSettings settings();
    // Like fresh(), but on SQLite in a file so that several connections share it.
    static db::Connection& freshFile();
    static db::Connection& connection();
    static void loadDemo();
    // Runs a small SQL fixture (statements ending in ";" at line end).
    static void exec(const QString& script);
    // Logs a user in on the test connection and makes it the session's user.
    static suite::clsCurrentUser& loginAs(const QString& employeeCode, const QString& password);
    // Releases the database and the session before the application ends (runner).
    static void shutdown();
    // A temporary folder that lives until the next fresh().
    static QString tempDir();
    // Two workstations at once: `work` runs on a second connection (settings()),
    // in a transaction of its own, while `mine` is still open; once the second
    // connection is open, `mine` commits (what the second does meanwhile
    // waits for it). Returns what the second workstation failed with, empty
    // when nothing.
    static QString secondWorkstation(db::Transaction& mine, const std::function<void(db::Connection&)>& work);
};

} // namespace tst
