#include "workstations.h"

#include "testdb.h"

#include <QCoreApplication>
#include <QProcess>

namespace tst {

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

int workstationIndex() {
    bool ok = false;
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

} // namespace tst
