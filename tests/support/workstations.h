#pragma once
// Several workstations at once, each a process of the running test
// executable with its own connection: the test starts them, each runs the
// test class's worker (which knows itself by workstationIndex()) and exits
// with a code of its own.
#include <db/connection.h>

#include <QList>
#include <QProcess>
#include <QString>
#include <functional>

namespace tst {

// Runs this test executable `count` times on the test class `test`, each
// process knowing itself as a workstation (workstationIndex(): 0 .. count -
// 1) and connecting with workstationSettings() to the database the test's
// TestDb::fresh() gave (on SQLite TestDb::freshFile()). Waits for all;
// returns their exit codes in order (-1 for one that crashed).
QList<int> runWorkstations(const QString& test, int count);
// Starts one such process (index `index`) and returns at once; the caller
// owns it (waits for it, or kills it).
QProcess* startWorkstation(const QString& test, int index);
// Two workstations at once in this process: `first` runs on the test's
// connection (TestDb::connection()) inside a transaction that stays open
// while `second` runs on a connection of its own in another thread; the
// transaction commits once the second waits for it (on PostgreSQL seen
// waiting for a lock; SQLite lets one workstation write at a time, so there
// it waits whatever it runs) or once the second ended. The test's connection
// is the current one again afterwards.
struct SecondWorkstation {
    bool waited = false; // the second was seen waiting for the first's transaction
    QString failure; // what the second threw; empty when nothing
};
SecondWorkstation whileTheFirstHolds(const std::function<void(db::Connection&)>& first,
                                     const std::function<void(db::Connection&)>& second);
// In such a process: its index; -1 in the test process itself.
int workstationIndex();
// In such a process: the settings of the test's database.
db::ConnectionSettings workstationSettings();
// In such a process: connects to the test's database, runs `prepare` once,
// waits for the instant (milliseconds since the epoch) that the environment
// variable `startVariable` names, so that the workstations go at once, then
// runs `rounds` rounds of `round` (true when its reading was right; it says
// itself on stderr what was wrong) and exits with the number of wrong rounds
// (all of them when anything throws).
[[noreturn]] void runRoundsAndExit(const char* startVariable, int rounds, const std::function<void()>& prepare,
                                   const std::function<bool(int round)>& round);

} // namespace tst
