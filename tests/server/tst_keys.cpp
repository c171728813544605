// Generated keys under concurrency: several processes logging in and adding
// rights items at once never take one key twice and never fail.
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <server/database.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <cstdlib>

using tst::TestDb;

namespace {
// Four workers of 500 rounds each, so the checks below expect 4 × 500 = 2000 logins and 2000 new
// rights items.
constexpr int kProcesses = 4;
constexpr int kRounds = 500;
// Set only in the children's environment. Its presence turns a run of this same binary into a
// worker (see initTestCase).
const char* kWorkerVariable = "RIS_TEST_KEYS_WORKER";

// One worker process: kRounds logins and rights items on the database its
// environment names; exits with the number of calls that failed (0 = all).
[[noreturn]] void runWorker() {
    // The parent passes its connection settings through these variables, so every worker opens the
    // same database as the parent.
    db::ConnectionSettings s;
    s.driver = qEnvironmentVariable("RIS_TEST_KEYS_DRIVER");
    s.database = qEnvironmentVariable("RIS_TEST_KEYS_DATABASE");
    s.host = qEnvironmentVariable("RIS_TEST_KEYS_HOST");
    s.user = qEnvironmentVariable("RIS_TEST_KEYS_USER");
    s.schema = qEnvironmentVariable("RIS_TEST_KEYS_SCHEMA");
    server::registerProcedures();
    int failed = 0;
    try {
        db::Connection c(s);
        c.open();
        for (int i = 0; i < kRounds; ++i) {
            // Each call has its own try, so one failing call is counted and logged and the loop
            // goes on to the next call and round.
            try {
                c.call("SP_Vizivedur_UserLogin", {QString(), "ADMIN", "LogIn:", "x", QString()});
            } catch (const db::Error& e) {
                ++failed;
                std::fprintf(stderr, "login: %s\n", qPrintable(e.description()));
            }
            try {
                c.call("spRadio_SaveProgramSettings", {"A", QString(), QStringLiteral("Item %1").arg(i), "A"});
            } catch (const db::Error& e) {
                ++failed;
                std::fprintf(stderr, "rights item: %s\n", qPrintable(e.description()));
            }
        }
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        failed = 1;
    }
    // std::_Exit runs no destructors and flushes no stdio buffers, so stderr is flushed by hand
    // first or the messages could be lost.
    std::fflush(stderr);
    // Capped at 100 because on POSIX only the low 8 bits of the exit code reach the parent.
    // Uncapped, 768 failures would read as 768 mod 256 = 0, a pass.
    std::_Exit(failed > 100 ? 100 : failed);
}
} // namespace

class TstKeys : public QObject {
    Q_OBJECT
private slots:
    // In a worker runWorker never returns, so the test functions below run only in the parent
    // process.
    void initTestCase() {
        if (qEnvironmentVariableIsSet(kWorkerVariable)) runWorker();
    }
    // Runs before each test function, so each one starts from a new database.
    void init() { TestDb::freshFile(); }

    void concurrentProcessesNeverShareAKey() {
        const db::ConnectionSettings s = TestDb::settings();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kWorkerVariable, "1");
        env.insert("RIS_TEST_KEYS_DRIVER", s.driver);
        env.insert("RIS_TEST_KEYS_DATABASE", s.database);
        env.insert("RIS_TEST_KEYS_HOST", s.host);
        env.insert("RIS_TEST_KEYS_USER", s.user);
        env.insert("RIS_TEST_KEYS_SCHEMA", s.schema);
        // A row written with its own key before the counter existed.
        db::execute("INSERT INTO tbRadioUserSettings (ItemID, Description, Status) VALUES (51, 'Set up', 'A')");
        QList<QProcess*> workers;
        for (int i = 0; i < kProcesses; ++i) {
            auto* p = new QProcess(this);
            p->setProcessEnvironment(env);
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // Each child is this same executable. ForwardedErrorChannel sends the worker's stderr
            // messages to the parent's stderr.
            p->start(QCoreApplication::applicationFilePath(), {"tst_keys"});
            workers << p;
        }
        for (QProcess* p : workers) {
            // -1 waits with no timeout, however long the 500 rounds take.
            QVERIFY(p->waitForFinished(-1));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            // The exit code is the worker's count of failed calls, capped at 100.
            QCOMPARE(p->exitCode(), 0); // no call failed
        }
        const int total = kProcesses * kRounds;
        // 2000 distinct keys for 2000 logins, so no two logins, in any process, took one key.
        QCOMPARE(db::open("SELECT COUNT(DISTINCT logsequence) AS n FROM tbVizivedur_UserLogin").toInt("n"), total);
        QCOMPARE(db::open("SELECT MAX(logsequence) AS n FROM tbVizivedur_UserLogin").toInt("n"), total);
        // The 2000 generated items plus the row written with key 51.
        QCOMPARE(db::open("SELECT COUNT(DISTINCT ItemID) AS n FROM tbRadioUserSettings").toInt("n"), total + 1);
        // The first generated key is 52, one above the row that was written without the counter.
        QCOMPARE(db::open("SELECT MIN(ItemID) AS lo, MAX(ItemID) AS hi FROM tbRadioUserSettings WHERE ItemID > 51")
                     .toInt("lo"),
                 52);
    }

    // A counter keeps above keys written without it, and a rolled-back
    // transaction gives its key back.
    void counterStaysAboveExistingKeys() {
        db::Connection& c = TestDb::connection();
        db::execute("INSERT INTO tbRadioUserSettings (ItemID, Description, Status) VALUES (10, 'ten', 'A')");
        // The counter starts above the highest key already in the column: 10 gives 11.
        QCOMPARE(c.nextKey("UserSettingItem", "tbRadioUserSettings", "ItemID"), 11LL);
        db::execute("INSERT INTO tbRadioUserSettings (ItemID, Description, Status) VALUES (40, 'forty', 'A')");
        // A key written directly (40) lifts the counter past it, even after the counter has
        // already handed out 11.
        QCOMPARE(c.nextKey("UserSettingItem", "tbRadioUserSettings", "ItemID"), 41LL);
        {
            db::Transaction t(c);
            QCOMPARE(c.nextKey("UserSettingItem", "tbRadioUserSettings", "ItemID"), 42LL);
        }
        // t is destroyed without commit, so its key 42 is handed out again.
        QCOMPARE(c.nextKey("UserSettingItem", "tbRadioUserSettings", "ItemID"), 42LL);
        // A counter named without a table and column starts from 1.
        QCOMPARE(c.nextKey("OtherCounter"), 1LL);
        // A table name that is not a plain name is refused with db::Error rather than run.
        QVERIFY_THROWS_EXCEPTION(db::Error, c.nextKey("Bad", "tbRadioUserSettings; DROP TABLE x", "ItemID"));
    }
};

RIS_TEST(TstKeys)
#include "tst_keys.moc"
