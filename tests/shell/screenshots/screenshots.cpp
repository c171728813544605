// The documentation's pictures (docs/*.png): a tool, not a test. Writes the
// main window after login (1280x800) into the folder VIZIVEDUR_SCREENSHOT names:
//   VIZIVEDUR_SCREENSHOT=docs QT_QPA_PLATFORM=offscreen ./build/tests/screenshots
// On a real display (the xcb platform, e.g. under Xvfb with a window manager:
//   xvfb-run -s "-screen 0 1366x768x24" sh -c 'openbox & sleep 1;
//     QT_QPA_PLATFORM=xcb VIZIVEDUR_SCREENSHOT=docs ./build/tests/screenshots')
// it also writes the whole screen with the window as the program places it.
#include "../shellfixture.h"
#include "support/testrunner.h"

#include <shell/frmMain.h>

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QFrame>
#include <QPushButton>
#include <QTest>

class TstScreenshot : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { shelltest::finish(); }

    void mainWindowAfterLogin() {
        const QString folder = qEnvironmentVariable("VIZIVEDUR_SCREENSHOT");
        if (folder.isEmpty()) QSKIP("VIZIVEDUR_SCREENSHOT is not set");
        shelltest::prepare();
        tst::TestDb::connection().execute(
            "INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, RecordStatus) "
            "VALUES ('NR1', 'ID1', 'X1', 'CT', NULL)");
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        w->resize(1280, 800);
        w->show();
        QApplication::processEvents();
        QDir().mkpath(folder);
        QVERIFY(w->grab().save(folder + "/main-window.png"));
        w->cmdMain_MouseMove(2);
        QApplication::processEvents();
        QVERIFY(w->grab().save(folder + "/main-window-maintenance.png"));
        w->cmdMain_MouseMove(1);
        QApplication::processEvents();
        QVERIFY(w->grab().save(folder + "/main-window-request.png"));
    }

    void mainWindowOnTheWholeScreen() {
        const QString folder = qEnvironmentVariable("VIZIVEDUR_SCREENSHOT");
        if (folder.isEmpty()) QSKIP("VIZIVEDUR_SCREENSHOT is not set");
        if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs a display (the xcb platform)");
        shelltest::prepare();
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        ui::host().showModeless(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::qWait(1500); // the window manager's frame, then the second fit
        QScreen* screen = w->screen();
        QVERIFY2(screen->availableGeometry().contains(w->frameGeometry()), "the window is not wholly on screen");
        const QSize size = screen->geometry().size();
        QDir().mkpath(folder);
        QVERIFY(screen->grabWindow(0).save(
            folder + QStringLiteral("/main-window-%1x%2.png").arg(size.width()).arg(size.height())));
    }
};

RIS_TEST(TstScreenshot)
#include "screenshots.moc"
