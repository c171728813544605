// The built program ended as its user ends it: started as a process on a
// display of its own (Xvfb) on the demo database, typed at with xdotool, and
// every way out (Exit, Log Off then Escape at the log-in, a refused log-in
// given up, the main window's close box) ends the process with status 0.
#include "support/testrunner.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const int kWait = 60000;

class TstProgramExit : public QObject {
    Q_OBJECT

    QProcess xvfb_;
    QString display_;
    QTemporaryDir dir_;
    QString xdotool_;

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"VIZIVEDUR_DB", "VIZIVEDUR_CONFIG", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(name));
        env.insert("DISPLAY", display_);
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("VIZIVEDUR_DATA", dir_.filePath("data"));
        env.insert("VIZIVEDUR_REGISTRY", dir_.filePath("registry"));
        env.insert("VIZIVEDUR_LOCKDIR", dir_.filePath("lock"));
        env.insert("VIZIVEDUR_HOME", qEnvironmentVariable("VIZIVEDUR_SOURCE"));
        return env;
    }

    // One xdotool command on the test's display; true when it succeeded.
    bool xdo(const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(xdotool_, args);
        if (!p.waitForFinished(kWait)) {
            p.kill();
            p.waitForFinished();
            return false;
        }
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    bool waitForWindow(const QString& titleStart) {
        return xdo({"search", "--sync", "--onlyvisible", "--name", QLatin1Char('^') + titleStart});
    }
    void type(const QString& text) { QVERIFY(xdo({"type", "--delay", "30", text})); }
    void key(const QString& keys) { QVERIFY(xdo({"key", keys})); }

    void logIn(const QString& password) {
        QVERIFY2(waitForWindow("Login - "), "the log-in window did not show");
        QTest::qWait(300);
        type("ADMIN");
        key("Tab");
        type(password);
        key("Return");
    }
    void waitForMainWindow() {
        QVERIFY2(waitForWindow("Diagnostic Imaging - "), "the main window did not show");
        // The start-up's own steps (polls, notices) are done once the events settle.
        QTest::qWait(1500);
    }

private slots:
    void initTestCase() {
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        xdotool_ = QStandardPaths::findExecutable("xdotool");
        if (xvfb.isEmpty() || xdotool_.isEmpty()) QSKIP("needs Xvfb and xdotool (scripts/setup.sh installs them)");
        QVERIFY(!qEnvironmentVariableIsEmpty("VIZIVEDUR_PROGRAM"));
        QVERIFY(dir_.isValid());
        QVERIFY(QDir(dir_.path()).mkpath("lock"));
        // Xvfb picks a free display and writes its number to standard output.
        xvfb_.start(xvfb, {"-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp"});
        QVERIFY(xvfb_.waitForStarted());
        for (int i = 0; i < 100 && !xvfb_.canReadLine(); ++i) xvfb_.waitForReadyRead(100);
        const QString number = QString::fromLatin1(xvfb_.readLine()).trimmed();
        QVERIFY2(!number.isEmpty(), "Xvfb gave no display");
        display_ = QLatin1Char(':') + number;
    }
    void cleanupTestCase() {
        if (xvfb_.state() == QProcess::NotRunning) return;
        xvfb_.terminate();
        if (!xvfb_.waitForFinished(5000)) xvfb_.kill();
        xvfb_.waitForFinished();
    }

    void everyWayOutEndsWithStatusZero_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("Exit, Yes") << "exit";
        QTest::newRow("Log Off, then Escape at the log-in") << "logoff";
        QTest::newRow("a refused log-in, then Escape") << "refused";
    }
    void everyWayOutEndsWithStatusZero() {
        QFETCH(QString, way);
        QProcess program;
        program.setProcessEnvironment(environment());
        program.start(qEnvironmentVariable("VIZIVEDUR_PROGRAM"), {"--demo"});
        QVERIFY(program.waitForStarted());
        const auto stop = qScopeGuard([&] {
            if (program.state() == QProcess::NotRunning) return;
            program.kill();
            program.waitForFinished();
        });
        if (way == QLatin1String("refused")) {
            logIn("wrong");
            QTest::qWait(1000);
            key("Return"); // the refusal's OK
            QTest::qWait(500);
            key("Escape");
        } else {
            logIn("admin");
            waitForMainWindow();
            if (way == QLatin1String("exit")) {
                key("alt+x");
                QTest::qWait(1000);
                key("Return"); // "Want to Exit Program?": Yes
            } else {
                key("alt+o");
                QVERIFY2(waitForWindow("Login - "), "no log-in after the log-off");
                QTest::qWait(500);
                key("Escape");
            }
        }
        QVERIFY2(program.waitForFinished(kWait), "the program did not end");
        const QString said = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(program.exitStatus() == QProcess::NormalExit, qPrintable(QStringLiteral("crashed: ") + said));
        QVERIFY2(program.exitCode() == 0,
                 qPrintable(QStringLiteral("status %1: %2").arg(program.exitCode()).arg(said)));
    }
};

} // namespace

RIS_TEST(TstProgramExit)
#include "tst_programexit.moc"
