/*
 * Runs copies of this test executable as separate workstation processes and lets one process play
 * two workstations on two connections. Each child gets the test database's connection settings
 * through RIS_TEST_WORKSTATION_* environment variables, which workstationSettings reads back
 * inside the child. A child normally calls runRoundsAndExit: it connects, waits for a shared start
 * instant, runs its rounds and exits with its count of wrong ones, and runWorkstations collects
 * those exit codes. whileTheFirstHolds keeps a transaction open on the test's connection while a
 * thread runs the second connection, and on PostgreSQL it polls pg_locks to see the second blocked
 * before committing.
 */
#include "workstations.h"

#include "testdb.h"

#include <db/db.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>

#include <QDateTime>

#include <atomic>
#include <cstdio>
#include <thread>

namespace tst {

// The index and each connection field go into the child's environment under the names
// workstationIndex and workstationSettings read. The child runs this same executable with the test
// class name as its only argument, and its stderr is forwarded to ours.
QProcess* startWorkstation(const QString& test, int index) {
    const db::ConnectionSettings s = TestDb::settings();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("RIS_TEST_WORKSTATION"), QString::number(index));
    env.insert(QStringLiteral("RIS_TEST_WORKSTATION_DRIVER"), s.driver);
    env.insert(QStringLiteral("RIS_TEST_WORKSTATION_DATABASE"), s.database);
    env.insert(QStringLiteral("RIS_TEST_WORKSTATION_HOST"), s.host);
    env.insert(QStringLiteral("RIS_TEST_WORKSTATION_USER"), s.user);
    env.insert(QStringLiteral("RIS_TEST_WORKSTATION_SCHEMA"), s.schema);
    auto* p = new QProcess;
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QCoreApplication::applicationFilePath(), {test});
    return p;
}

// Every process is started before any is waited on, so they overlap. Waits follow start order with
// no timeout. A crash or failed wait counts as -1: for example, exits 0, 2 and a crash give {0, 2,
// -1}.
QList<int> runWorkstations(const QString& test, int count) {
    QList<QProcess*> workers;
    for (int i = 0; i < count; ++i) workers << startWorkstation(test, i);
    QList<int> exits;
    for (QProcess* p : workers) {
        const bool ended = p->waitForFinished(-1);
        exits << (ended && p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1);
        delete p;
    }
    return exits;
}

namespace {

// On PostgreSQL: true once the backend `pid` waits for a lock; false when it
// did not within `ms` or its work ended first.
bool waitsForALock(db::Connection& c, qint64 pid, const std::atomic<bool>& ended, int ms) {
    // Polls every 10 ms. Any ungranted pg_locks row for that backend counts as waiting. The
    // `ended` flag stops the poll once the second thread has finished, so a second that never
    // blocked does not cost the whole timeout.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms && !ended) {
        if (c.open(QStringLiteral("SELECT COUNT(*) AS n FROM pg_locks WHERE pid = ? AND NOT granted"), {pid})
                .toInt(QStringLiteral("n")) > 0)
            return true;
        QThread::msleep(10);
    }
    return false;
}

} // namespace

SecondWorkstation whileTheFirstHolds(const std::function<void(db::Connection&)>& first,
                                     const std::function<void(db::Connection&)>& second) {
    db::Connection& mine = TestDb::connection();
    // The guard makes the test's connection current again on every way out of this function,
    // including a throw from `first`.
    const auto back = qScopeGuard([&] { db::setConnection(&mine); });
    SecondWorkstation out;
    // The transaction is opened before `first` runs, so whatever `first` writes or locks stays
    // uncommitted until t.commit below.
    db::Transaction t(mine);
    first(mine);
    // The pid doubles as a handshake. 0 means the thread has not connected yet; a positive value
    // is the backend pid on PostgreSQL (1 on other drivers, where it only signals readiness); -1
    // means the thread ended without setting one.
    std::atomic<qint64> pid{0};
    std::atomic<bool> ended{false};
    // The thread opens its own connection from the same settings, so its statements queue behind
    // the open transaction. An exception is caught and stored in out.failure instead of leaving
    // the thread, where it would terminate the process.
    std::thread other([&] {
        try {
            db::Connection c(TestDb::settings());
            c.open();
            pid =
                TestDb::postgres() ? c.open(QStringLiteral("SELECT pg_backend_pid() AS pid")).value(0).toLongLong() : 1;
            second(c);
        } catch (const std::exception& e) {
            out.failure = QString::fromUtf8(e.what());
        }
        if (pid == 0) pid = -1;
        ended = true;
    });
    QElapsedTimer opening;
    opening.start();
    while (pid == 0 && opening.elapsed() < 20000) QThread::msleep(5);
    // Waits at most 20 s for the pid. On drivers other than PostgreSQL, waited is set true without
    // any check. On PostgreSQL it is false if the pid never became positive or no lock wait was
    // seen.
    out.waited = !TestDb::postgres() || (pid > 0 && waitsForALock(mine, pid, ended, 20000));
    // The commit releases the locks the second is blocked on; joining first would never return if
    // the second were waiting.
    t.commit();
    other.join();
    return out;
}

int workstationIndex() {
    bool ok = false;
    // Missing or non-numeric gives -1, as in the test process itself.
    const int i = qEnvironmentVariableIntValue("RIS_TEST_WORKSTATION", &ok);
    return ok ? i : -1;
}

db::ConnectionSettings workstationSettings() {
    db::ConnectionSettings s;
    s.driver = qEnvironmentVariable("RIS_TEST_WORKSTATION_DRIVER");
    s.database = qEnvironmentVariable("RIS_TEST_WORKSTATION_DATABASE");
    s.host = qEnvironmentVariable("RIS_TEST_WORKSTATION_HOST");
    s.user = qEnvironmentVariable("RIS_TEST_WORKSTATION_USER");
    s.schema = qEnvironmentVariable("RIS_TEST_WORKSTATION_SCHEMA");
    return s;
}

void runRoundsAndExit(const char* startVariable, int rounds, const std::function<void()>& prepare,
                      const std::function<bool(int round)>& round) {
    const int index = workstationIndex();
    int failed = 0;
    try {
        db::Connection c(workstationSettings());
        c.open();
        db::setConnection(&c);
        prepare();
        // The instant is in milliseconds since the epoch. An absent or unparsable variable reads
        // as 0, so there is no wait. The 1 ms busy loop lines up workstations that were started at
        // different moments.
        const qint64 start = qEnvironmentVariable(startVariable).toLongLong();
        while (QDateTime::currentMSecsSinceEpoch() < start) QThread::msleep(1);
        for (int r = 0; r < rounds; ++r)
            if (!round(r)) ++failed;
        // Cleared before `c` goes out of scope, so the current connection never refers to a
        // destroyed one.
        db::setConnection(nullptr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "workstation %d: %s\n", index, e.what());
        // Any throw counts every round as wrong.
        failed = rounds;
    }
    std::fflush(stderr);
    // _Exit ends the process at once without flushing streams or running exit handlers, hence the
    // explicit fflush first; the exit code is the number of wrong rounds.
    std::_Exit(failed);
}

} // namespace tst
