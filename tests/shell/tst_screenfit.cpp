// The main window on screens smaller than its designed 1280 x 800: the whole
// window, frame and bottom band included, stays on screen.
#include "shellfixture.h"
#include "support/testrunner.h"

#include <shell/frmMain.h>
#include <common/modScreenFit.h>

#include <QApplication>
#include <QFrame>
#include <QScreen>
#include <QTest>

// The cases in this class check two pure fitting functions against tables of sizes, then one
// logged-in main window on the real screen it is shown on.
class TstScreenFit : public QObject {
    Q_OBJECT
private slots:
    // Each case ends with the shell's shared tear-down, so a main window started by one case is
    // not left for the next.
    void cleanup() { shelltest::finish(); }

    void clientSize_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QSize>("expected");
        // The margins are left, top, right, bottom; the decorated frame adds 8 to the width and 34
        // to the height.
        const QMargins none, decorated(4, 30, 4, 4);
        QTest::newRow("large screen keeps the designed size")
            << QRect(0, 0, 1920, 1080) << decorated << QSize(1280, 800);
        // Worked: 1366 - 8 = 1358, bounded to the designed 1280; 740 - 34 = 706, below 800, so the
        // height shrinks.
        QTest::newRow("1366x768 with a panel and a title bar")
            << QRect(0, 0, 1366, 740) << decorated << QSize(1280, 706);
        QTest::newRow("1366x768 without decoration") << QRect(0, 0, 1366, 768) << none << QSize(1280, 768);
        // Both sides shrink: 1024 - 8 = 1016 and 768 - 34 = 734.
        QTest::newRow("1024x768") << QRect(0, 0, 1024, 768) << decorated << QSize(1016, 734);
        // Boundary case: 1288 x 834 less the frame leaves exactly 1280 x 800, so nothing shrinks.
        QTest::newRow("exactly the designed size") << QRect(0, 0, 1288, 834) << decorated << QSize(1280, 800);
    }
    void clientSize() {
        QFETCH(QRect, available);
        QFETCH(QMargins, frame);
        QFETCH(QSize, expected);
        QCOMPARE(common::FittedClientSize(QSize(1280, 800), available, frame), expected);
    }

    void framePosition_data() {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("inside stays") << QRect(10, 20, 800, 600) << QRect(0, 0, 1366, 768) << QPoint(10, 20);
        // The bottom edge at 100 + 740 = 840 passes 768 by 72, so y moves up to 768 - 740 = 28
        // while x stays.
        QTest::newRow("bottom edge below the screen")
            << QRect(40, 100, 1288, 740) << QRect(0, 0, 1366, 768) << QPoint(40, 28);
        // The right edge at 200 + 1288 = 1488 passes 1366, so x moves left to 1366 - 1288 = 78.
        QTest::newRow("right edge beyond the screen")
            << QRect(200, 0, 1288, 700) << QRect(0, 0, 1366, 768) << QPoint(78, 0);
        // The available area starts at y 28, so a frame at y 0 is pushed down to 28; its bottom at
        // 728 still fits.
        QTest::newRow("above a top panel") << QRect(0, 0, 1288, 700) << QRect(0, 28, 1366, 740) << QPoint(0, 28);
    }
    void framePosition() {
        QFETCH(QRect, frame);
        QFETCH(QRect, available);
        QFETCH(QPoint, expected);
        QCOMPARE(common::FittedFramePosition(frame, available), expected);
    }

    // Shown on this screen, the logged-in main window lies wholly within the
    // available area, its status band at the bottom of its client area.
    void mainWindowFitsItsScreen() {
        shelltest::prepare();
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        w->show();
        QApplication::processEvents();
        const QRect available = w->screen()->availableGeometry();
        QVERIFY2(available.contains(w->frameGeometry()), qPrintable(QString("%1x%2 on %3x%4")
                                                                        .arg(w->frameGeometry().width())
                                                                        .arg(w->frameGeometry().height())
                                                                        .arg(available.width())
                                                                        .arg(available.height())));
        // The frame margins are measured, not assumed: the gaps between the client geometry and
        // the frame geometry on each side.
        const QMargins frame(
            w->geometry().left() - w->frameGeometry().left(), w->geometry().top() - w->frameGeometry().top(),
            w->frameGeometry().right() - w->geometry().right(), w->frameGeometry().bottom() - w->geometry().bottom());
        // The client size must follow the same rule as the table above, computed from the real
        // screen and the measured frame.
        QCOMPARE(w->size(), QSize(1280, 800).boundedTo(available.size().shrunkBy(frame)));
        // The bottom band's lower edge must meet the central widget's height, so the band sits at
        // the very bottom of the client area.
        QCOMPARE(tst::ctl<QFrame>(*w, "fraBottom")->y() + tst::ctl<QFrame>(*w, "fraBottom")->height(),
                 w->centralWidget()->height());
        QVERIFY(tst::ctl<QLabel>(*w, "lblDate")->isVisible());
    }
};

RIS_TEST(TstScreenFit)
#include "tst_screenfit.moc"
