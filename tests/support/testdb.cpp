/*
 * Gives each test an empty database with the schema. On SQLite it is an in-memory copy of a schema
 * built once per process. On PostgreSQL it is a per-process schema, created once and truncated
 * between tests. fresh() and freshFile() first reset process-wide state and the temporary folder,
 * then install the connection with db::setConnection. The file-level globals g_conn, g_temp,
 * g_pgSchemaMade and g_schemaMade are shared by all these functions. shutdown() releases them and
 * drops the PostgreSQL schema, and the runner calls it before the application ends.
 */
#include "testdb.h"

#include <db/db.h>
#include <platform/forms.h>
#include <platform/os.h>
#include <platform/processstate.h>
#include <platform/registry.h>
#include <server/database.h>
#include <session/session.h>

#include <QCoreApplication>
#include <QThread>
#include <QSqlDriver>
#include <QTest>

#include <sqlite3.h>

#include <atomic>
#include <thread>

namespace tst {

namespace {
// The connection made by the last fresh() or freshFile(); connection(), loadDemo() and exec()
// dereference it, so one of those must have run.
std::shared_ptr<db::Connection> g_conn;
// Each reset replaces it, which removes the previous folder and everything in it, a freshFile()
// database included.
std::unique_ptr<QTemporaryDir> g_temp;
bool g_pgSchemaMade = false;

// The process id keeps test processes that run side by side apart in one cluster. Example: pid
// 4242 gives t_4242.
QString pgSchema() { return QStringLiteral("t_%1").arg(QCoreApplication::applicationPid()); }

db::ConnectionSettings pgSettings() {
    db::ConnectionSettings s;
    s.driver = QStringLiteral("QPSQL");
    s.host = qEnvironmentVariable("RIS_PG_HOST", "/tmp");
    s.user = qEnvironmentVariable("RIS_PG_USER", "postgres");
    s.database = qEnvironmentVariable("RIS_PG_DB", "ris_test");
    s.schema = pgSchema();
    return s;
}

// Every module's process-wide objects back to a fresh program's: shared
// instances, hooks and test overrides (each registers its own reset), the
// session, the server clock, the folders and the server procedures.
void resetProcessState() {
    ui::unloadAllForms();
    platform::resetProcessState();
    resetSession();
    db::Connection::setServerNowForTests(QDateTime());
    // A new folder per test, with the registry and program folder under it, so both start empty.
    g_temp = std::make_unique<QTemporaryDir>();
    platform::setRegistryFolder(g_temp->path() + "/registry");
    platform::os::setProgramFolder(g_temp->path());
    platform::os::setClock({});
    server::registerProcedures();
}

void makeSchema(db::Connection& c) { server::createSchema(c); }

// The typeName check stops the run before a handle of another driver could be cast to sqlite3*.
sqlite3* sqliteHandle(db::Connection& c) {
    const QVariant h = c.qt().driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0) qFatal("not an SQLite connection");
    return *static_cast<sqlite3* const*>(h.constData());
}

// SQLite: the schema is made once a process, in a private in-memory
// database, and each test's database starts as a page-by-page copy of it
// (about a millisecond, where making the schema takes over a hundred).
std::unique_ptr<db::Connection> g_schemaMade; // the in-memory database copied from

void copySchemaInto(db::Connection& c) {
    std::unique_ptr<db::Connection>& made = g_schemaMade;
    if (!made) {
        db::ConnectionSettings s;
        s.database = QStringLiteral(":memory:");
        made = std::make_unique<db::Connection>(s);
        made->open();
        makeSchema(*made);
    }
    sqlite3* to = sqliteHandle(c);
    // The backup replaces every page of c's main database with the template's. Step -1 copies all
    // pages at once, so success is SQLITE_DONE.
    sqlite3_backup* b = sqlite3_backup_init(to, "main", sqliteHandle(*made), "main");
    if (!b) qFatal("copying the schema: %s", sqlite3_errmsg(to));
    const int rc = sqlite3_backup_step(b, -1);
    // finish runs before rc is checked, so the backup object is released on every path.
    sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE) qFatal("copying the schema: %s", sqlite3_errstr(rc));
}
} // namespace

// The current timeout is saved and set back by the destructor.
Untimed::Untimed(db::Connection& c) : c_(c), seconds_(c.CommandTimeout()) { c_.setCommandTimeout(0); }

// Exceptions are swallowed, since one thrown from a destructor during unwinding would terminate
// the run.
Untimed::~Untimed() {
    try {
        c_.setCommandTimeout(seconds_);
    } catch (...) {}
}

// Only the exact value "postgres" selects PostgreSQL; unset or any other value means SQLite.
bool TestDb::postgres() { return qEnvironmentVariable("RIS_TEST_DB") == QLatin1String("postgres"); }
QString TestDb::backendName() { return postgres() ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite"); }

db::Connection& TestDb::fresh() {
    resetProcessState();
    if (postgres()) {
        if (!g_pgSchemaMade) {
            db::ConnectionSettings admin = pgSettings();
            // The schema does not exist yet, so the first connection runs without it.
            admin.schema.clear();
            g_conn = std::make_shared<db::Connection>(admin);
            g_conn->open();
            Untimed untimed(*g_conn);
            // A schema left behind by an earlier process with the same pid is dropped first.
            g_conn->execute(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(pgSchema()));
            g_conn->execute(QStringLiteral("CREATE SCHEMA %1").arg(pgSchema()));
            g_conn->execute(QStringLiteral("SET search_path TO %1").arg(pgSchema()));
            // This flag is set before makeSchema, so shutdown() still drops the schema if building
            // it throws.
            g_pgSchemaMade = true;
            makeSchema(*g_conn);
        } else {
            // Transactions the previous test left open are rolled back, so TRUNCATE does not run
            // inside them.
            if (g_conn->transactionDepth() > 0) {
                while (g_conn->transactionDepth() > 0) g_conn->RollbackTrans();
            }
            // Setting 30 first makes Untimed restore 30, not whatever timeout the previous test
            // left.
            g_conn->setCommandTimeout(30);
            Untimed untimed(*g_conn);
            // Every table is emptied but the schema's own record (version, steps).
            QStringList tables = server::tableNames(*g_conn);
            tables.removeAll(QStringLiteral("tbvizivedurschema"));
            tables.removeAll(QStringLiteral("tbvizivedurupgrades"));
            // RESTART IDENTITY resets the sequences, so generated ids start as in a newly made
            // schema.
            g_conn->execute(QStringLiteral("TRUNCATE %1 RESTART IDENTITY").arg(tables.join(", ")));
        }
    } else {
        db::ConnectionSettings s;
        s.database = QStringLiteral(":memory:");
        g_conn = std::make_shared<db::Connection>(s);
        g_conn->open();
        copySchemaInto(*g_conn);
    }
    db::setConnection(g_conn.get());
    return *g_conn;
}

db::Connection& TestDb::freshFile() {
    // A PostgreSQL schema is already reachable from other connections, so fresh() serves.
    if (postgres()) return fresh();
    resetProcessState();
    db::ConnectionSettings s;
    s.database = g_temp->path() + "/test.db";
    g_conn = std::make_shared<db::Connection>(s);
    g_conn->open();
    copySchemaInto(*g_conn);
    db::setConnection(g_conn.get());
    return *g_conn;
}

db::ConnectionSettings TestDb::settings() {
    if (postgres()) return pgSettings();
    // For in-memory SQLite, these settings name ":memory:", which opens a separate, empty
    // database. Before any fresh() they are empty.
    return g_conn ? g_conn->settings() : db::ConnectionSettings{};
}

db::Connection& TestDb::connection() { return *g_conn; }

void TestDb::loadDemo() { server::loadDemo(*g_conn); }

void TestDb::exec(const QString& script) { server::runScript(*g_conn, script); }

suite::clsCurrentUser& TestDb::loginAs(const QString& employeeCode, const QString& password) {
    auto user = std::make_shared<suite::clsCurrentUser>(g_conn);
    QString why;
    if (!user->login(employeeCode, password, &why))
        qFatal("loginAs(%s) refused: %s", qPrintable(employeeCode), qPrintable(why));
    session().CurrentUser = user;
    // The login and acting employee codes both become the logged-in user's.
    session().UserEmployeeCode = session().LoginEmployeeCode = user->employeecode();
    return *user;
}

void TestDb::shutdown() {
    ui::unloadAllForms();
    resetSession();
    // The schema is dropped only if this process made it and the connection is still open. Errors
    // are ignored so that the releases below always run.
    if (g_pgSchemaMade && g_conn && g_conn->isOpen()) {
        try {
            Untimed untimed(*g_conn);
            g_conn->execute(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(pgSchema()));
        } catch (...) {}
    }
    g_pgSchemaMade = false;
    g_conn.reset();
    g_schemaMade.reset();
    g_temp.reset();
}

QString TestDb::tempDir() { return g_temp ? g_temp->path() : QString(); }

// The caller spins until the second connection is open or has failed; only then does mine commit,
// releasing whatever the second thread waits on. failure is written only by that thread and read
// after the join.
QString TestDb::secondWorkstation(db::Transaction& mine, const std::function<void(db::Connection&)>& work) {
    std::atomic<bool> open{false};
    QString failure;
    std::thread second([&] {
        try {
            db::Connection c(settings());
            c.open();
            open = true; // from here on it may wait for the first workstation's transaction
            db::Transaction t(c);
            work(c);
            t.commit();
        } catch (const std::exception& e) {
            // open is set on failure too, so the wait loop below ends when opening or work throws.
            open = true;
            failure = QString::fromUtf8(e.what());
        }
    });
    while (!open) QThread::yieldCurrentThread();
    mine.commit();
    second.join();
    return failure;
}

} // namespace tst
