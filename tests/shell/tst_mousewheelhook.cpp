// Page-wise wheel scrolling of the list grids and the window-point test.
#include "support/testrunner.h"

#include <platform/grid/flexgrid.h>
#include <platform/twips.h>
#include <shell/modMouseWheelHook.h>

#include <QTest>

namespace {
// A shown grid 10 heading-row heights tall (plus frame), with `rows` rows.
void prepare(FlexGrid& g, int rows) {
    g.setCols(3);
    g.setRows(rows);
    // Ten default row heights plus 4 pixels for the frame, so after the heading row one page of
    // rows is somewhere between 7 and 10.
    g.resize(300, platform::px(grid::kDefaultRowHeight) * 10 + 4);
    g.show();
}
} // namespace

class TstMouseWheelHook : public QObject {
    Q_OBJECT
private slots:
    void pageDownAndUp() {
        FlexGrid g;
        prepare(g, 100);
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QCOMPARE(g.TopRow(), 1);
        // A delta of -120 is one wheel notch down, which should move the grid by one page.
        shell::ScrollFlexGrid(g, 0, -120, 0, 0);
        // TopRow starts at 1, so the rows moved by that notch are TopRow minus 1.
        const int page = g.TopRow() - 1;
        QVERIFY(page >= 7 && page <= 10);
        shell::ScrollFlexGrid(g, 0, -120, 0, 0);
        // Each notch moves the same page, so two notches down land on 1 + 2 × page.
        QCOMPARE(g.TopRow(), 1 + 2 * page);
        shell::ScrollFlexGrid(g, 0, 120, 0, 0);
        QCOMPARE(g.TopRow(), 1 + page);
        // Up from near the top stops at row 1.
        shell::ScrollFlexGrid(g, 0, 120, 0, 0);
        // From 1 + page, the second notch up would go above row 1, so it stops at 1.
        shell::ScrollFlexGrid(g, 0, 120, 0, 0);
        QCOMPARE(g.TopRow(), 1);
    }

    void downNearTheEndStopsAtTheLastRows() {
        FlexGrid g;
        prepare(g, 40);
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // Ten pages of at least 7 rows would pass row 40, so the grid must stop with the last row
        // still visible.
        for (int i = 0; i < 10; ++i) shell::ScrollFlexGrid(g, 0, -120, 0, 0);
        QVERIFY(g.TopRow() <= g.Rows() - 1);
        QVERIFY(g.RowIsVisible(g.Rows() - 1));
    }

    void gridTallerThanItsRowsDoesNotMove() {
        FlexGrid g;
        prepare(g, 4);
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        shell::ScrollFlexGrid(g, 0, -120, 0, 0);
        QCOMPARE(g.TopRow(), 1);
        // With only 4 rows, no page movement is possible.
        shell::ScrollHFlexGrid(g, 0, 120, 0, 0);
        QCOMPARE(g.TopRow(), 1);
    }

    void pointOnTheEdgesCountsAsInside() {
        QWidget w;
        w.setGeometry(100, 100, 200, 50);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QPoint tl = w.mapToGlobal(QPoint(0, 0));
        QVERIFY(shell::IsPointInWindow(&w, tl.x(), tl.y()));
        // The widget is 200 by 50 and its top-left is (0,0), so x+200 and y+50 lie just past the
        // last pixel; the test expects these to count as inside.
        QVERIFY(shell::IsPointInWindow(&w, tl.x() + 200, tl.y() + 50)); // right and bottom edges
        QVERIFY(!shell::IsPointInWindow(&w, tl.x() + 201, tl.y()));
        QVERIFY(!shell::IsPointInWindow(&w, tl.x() - 1, tl.y()));
    }

    void unhookWithoutAHookChangesNothing() {
        QWidget w;
        shell::UnhookWheel(&w);
        QVERIFY(!w.property("PrevWndProc").isValid());
        // UnhookWheel is expected to clear the value stored here by hand.
        w.setProperty("PrevWndProc", 1234);
        shell::UnhookWheel(&w);
        QVERIFY(!w.property("PrevWndProc").isValid());
    }
};

RIS_TEST(TstMouseWheelHook)
#include "tst_mousewheelhook.moc"
