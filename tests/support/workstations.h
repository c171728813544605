#pragma once
// Several workstations at once, each a process of the running test
// executable with its own connection: the test starts them, each runs the
// test class's worker (which knows itself by workstationIndex()) and exits
// with a code of its own.
#include <db/connection.h>

#include <QList>
#include <QProcess>
#include <QString>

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
// In such a process: its index; -1 in the test process itself.
int workstationIndex();
// In such a process: the settings of the test's database.
db::ConnectionSettings workstationSettings();

} // namespace tst
