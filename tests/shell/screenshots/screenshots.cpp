// The documentation's pictures (docs/*.png): a tool, not a test. Writes the
// main window after login (1280x800) into the folder VIZIVEDUR_SCREENSHOT names:
//   VIZIVEDUR_SCREENSHOT=docs QT_QPA_PLATFORM=offscreen ./build/tests/screenshots
#include "../shellfixture.h"
#include "support/testrunner.h"

#include <shell/frmMain.h>

#include <QApplication>
#include <QDir>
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
};

RIS_TEST(TstScreenshot)
#include "screenshots.moc"
