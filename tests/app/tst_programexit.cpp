// The built program ended as its user ends it: started as a process on a
// display of its own (Xvfb) on the demo database, typed at and clicked with
// xdotool, and every way out (Exit, Log Off then Escape at the log-in, a
// refused log-in given up, the main window's close box) ends the process
// with status 0 within a few seconds, also after the main window's windows
// were opened and closed, and with one of them left open.
#include "support/testrunner.h"

#include <QPoint>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#if defined(HAVE_XCB) && __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#include <cstdlib>
#include <cstring>
#define CLOSE_BOX_XCB 1
#endif

namespace {

const int kWait = 60000;
// How long a way out may take, from the last key to the process's end.
const int kEndsWithin = 10000;

// A window the main window opens, as its user opens and closes it: a key, or
// a click on a button of the main window (on its pane first, for a button of
// the Maintenance pane); positions are in the main window, laid out at
// 1366 x 768.
struct Opened {
    const char* name;
    const char* key; // the opening key, or nullptr for a click
    QPoint pane; // the pane's button clicked first; (0, 0): none
    QPoint button;
    const char* title; // a regular expression of its title
    const char* closeKey;
};

const QPoint kNoPane(0, 0);
const QPoint kMaintenance(216, 70);

// The windows the main window opens from its buttons, panes and keys.
const Opened kWindows[] = {
    {"the work-list (Results)", nullptr, kNoPane, {48, 70}, "^Patients Requests Monitoring", "Escape"},
    {"the report browser (Reports)", nullptr, kNoPane, {300, 70}, "Report Browser$", "Escape"},
    {"the request status list", nullptr, kNoPane, {1008, 70}, "REQUESTS STATUS$", "Escape"},
    {"the request form printing", nullptr, kNoPane, {708, 70}, "^Printing of Request", "Escape"},
    {"the out-patient picker (F5)", "F5", kNoPane, {}, "^Registered Outpatients", "Escape"},
    {"the in-patient request (F4)", "F4", kNoPane, {}, "^In-Patient Request Entry", "Escape"},
    {"the assessment (F6)", "F6", kNoPane, {}, "^Assessment Entry", "Escape"},
    {"the pharmacy request (F2)", "F2", kNoPane, {}, "^Pharmacy Request Entry", "Escape"},
    {"the central-supply request (F3)", "F3", kNoPane, {}, "^CSS Request Entry", "Escape"},
    {"the set-up (F12)", "F12", kNoPane, {}, "^Settings", "Escape"},
    {"the slip duplicate (Ctrl+R)", "ctrl+r", kNoPane, {}, "^Charge and Request Slip Duplicate", "Escape"},
    {"the request search (F8)", "F8", kNoPane, {}, "^Search Request", "Escape"},
    {"the exams build", nullptr, kMaintenance, {238, 192}, "^Examination/Charge Maintenance", "Escape"},
    {"the user logs", nullptr, kMaintenance, {606, 178}, "^User Logs Viewer", "Escape"},
    {"the in-patient census", nullptr, kMaintenance, {606, 268}, "^Inpatient Census", "Escape"},
    {"the discharge notices", nullptr, kMaintenance, {1014, 192}, "^Discharge Notice", "Escape"},
    {"the slip verification", nullptr, kMaintenance, {606, 358}, "^Charge Slip Verification", "alt+c"},
};
const int kReportBrowser = 1;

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
    // Its standard output goes to `out` when given.
    bool xdo(const QStringList& args, QString* out = nullptr) {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(xdotool_, args);
        if (!p.waitForFinished(kWait)) {
            p.kill();
            p.waitForFinished();
            return false;
        }
        if (out) *out = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    bool waitForWindow(const QString& title) { return xdo({"search", "--sync", "--onlyvisible", "--name", title}); }
    // True once no shown window has the title (within a few seconds).
    bool waitUntilGone(const QString& title) {
        for (int i = 0; i < 100; ++i) {
            if (!xdo({"search", "--onlyvisible", "--name", title})) return true;
            QTest::qWait(100);
        }
        return false;
    }
    void type(const QString& text) { QVERIFY(xdo({"type", "--delay", "30", text})); }
    void key(const QString& keys) { QVERIFY(xdo({"key", keys})); }

    // The main window's X window.
    QString mainWindow() {
        QString ids;
        xdo({"search", "--onlyvisible", "--name", "^Diagnostic Imaging - "}, &ids);
        return ids.section(QLatin1Char('\n'), 0, 0);
    }
    // The keyboard to the main window, as its user's click on it gives it:
    // without a window manager a closed window leaves it nowhere.
    void focusMainWindow() {
        const QString main = mainWindow();
        QVERIFY2(!main.isEmpty(), "no main window");
        QVERIFY(xdo({"windowfocus", "--sync", main}));
        QTest::qWait(200);
    }
    void click(const QPoint& at) {
        const QString main = mainWindow();
        QVERIFY2(!main.isEmpty(), "no main window");
        QVERIFY(xdo({"mousemove", "--window", main, QString::number(at.x()), QString::number(at.y()), "click", "1"}));
    }

    void logIn(const QString& password) {
        QVERIFY2(waitForWindow("^Login - "), "the log-in window did not show");
        QTest::qWait(300);
        type("ADMIN");
        key("Tab");
        type(password);
        key("Return");
    }
    void waitForMainWindow() {
        QVERIFY2(waitForWindow("^Diagnostic Imaging - "), "the main window did not show");
        // The start-up's own steps (polls, notices) are done once the events settle.
        QTest::qWait(1500);
    }

    void open(const Opened& w) {
        focusMainWindow();
        if (w.key) {
            key(QString::fromLatin1(w.key));
        } else {
            if (w.pane != kNoPane) {
                click(w.pane);
                QTest::qWait(300);
            }
            click(w.button);
        }
        QVERIFY2(waitForWindow(QString::fromLatin1(w.title)), w.name);
        QTest::qWait(300);
    }
    void openAndClose(const Opened& w) {
        open(w);
        key(QString::fromLatin1(w.closeKey));
        QVERIFY2(waitUntilGone(QString::fromLatin1(w.title)), w.name);
    }

    // The main window's close box, as a window manager passes its click on:
    // the window is asked to close (WM_DELETE_WINDOW).
    void pressCloseBox() {
#ifdef CLOSE_BOX_XCB
        const QString main = mainWindow();
        QVERIFY2(!main.isEmpty(), "no main window");
        xcb_connection_t* c = xcb_connect(display_.toLatin1().constData(), nullptr);
        const auto disconnect = qScopeGuard([c] { xcb_disconnect(c); });
        QVERIFY(!xcb_connection_has_error(c));
        const auto atom = [c](const char* name) {
            xcb_intern_atom_reply_t* r =
                xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
            const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
            std::free(r);
            return a;
        };
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = xcb_window_t(main.toULong());
        e.type = atom("WM_PROTOCOLS");
        e.data.data32[0] = atom("WM_DELETE_WINDOW");
        e.data.data32[1] = XCB_CURRENT_TIME;
        QVERIFY(e.type != XCB_ATOM_NONE && e.data.data32[0] != XCB_ATOM_NONE);
        // Checked: the server has taken the event before this connection
        // closes (a request still unread when it closes may be dropped).
        xcb_generic_error_t* error = xcb_request_check(
            c, xcb_send_event_checked(c, 0, e.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e)));
        const int code = error ? error->error_code : 0;
        std::free(error);
        QCOMPARE(code, 0);
#else
        QSKIP("needs libxcb (scripts/setup.sh installs libxcb1-dev)");
#endif
    }

    // Runs the program to its end: `before` once the main window shows, then
    // the way out. Fails unless it ended by itself with status 0.
    void runToTheEnd(const QString& way, const std::function<void()>& before) {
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
            if (QTest::currentTestFailed()) return;
            before();
            if (QTest::currentTestFailed()) return;
            if (way == QLatin1String("exit")) {
                focusMainWindow();
                key("alt+x");
                QVERIFY2(waitForWindow("^Viderurize Rerudev Odazoz$"), "no \"Want to Exit Program?\"");
                QTest::qWait(300);
                key("Return"); // Yes
            } else if (way == QLatin1String("close box")) {
                pressCloseBox();
            } else {
                focusMainWindow();
                key("alt+o");
                QVERIFY2(waitForWindow("^Login - "), "no log-in after the log-off");
                QTest::qWait(500);
                key("Escape");
            }
        }
        if (QTest::currentTestFailed()) return;
        QVERIFY2(program.waitForFinished(kEndsWithin), "the program did not end");
        const QString said = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(program.exitStatus() == QProcess::NormalExit, qPrintable(QStringLiteral("crashed: ") + said));
        QVERIFY2(program.exitCode() == 0,
                 qPrintable(QStringLiteral("status %1: %2").arg(program.exitCode()).arg(said)));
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
        QTest::newRow("the close box") << "close box";
        QTest::newRow("a refused log-in, then Escape") << "refused";
    }
    void everyWayOutEndsWithStatusZero() {
        QFETCH(QString, way);
        runToTheEnd(way, [] {});
    }

    // Each window the main window opens, opened and closed in turn (the
    // report browser only hides: it stays loaded, owned by the main window),
    // or the report browser left open: every way out still ends the program.
    void everyWayOutEndsAfterTheWindowsWereOpened_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("leftOpen");
        for (const char* way : {"exit", "logoff", "close box"}) {
            QTest::addRow("%s, each window opened and closed", way) << way << false;
            QTest::addRow("%s, the report browser left open", way) << way << true;
        }
    }
    void everyWayOutEndsAfterTheWindowsWereOpened() {
        QFETCH(QString, way);
        QFETCH(bool, leftOpen);
        runToTheEnd(way, [&] {
            if (leftOpen) {
                open(kWindows[kReportBrowser]);
                return;
            }
            for (const Opened& w : kWindows) {
                openAndClose(w);
                if (QTest::currentTestFailed()) return;
            }
        });
    }
};

} // namespace

RIS_TEST(TstProgramExit)
#include "tst_programexit.moc"
