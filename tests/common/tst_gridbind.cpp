// A grid bound to a recordset, laid out and driven as the list windows do.
#include "support/testdb.h"
#include "support/testrunner.h"

#include <common/gridbind.h>
#include <db/db.h>
#include <platform/grid/flexgrid.h>

#include <QTest>

using tst::TestDb;

// Exercises common::BindRecordset on a FlexGrid. Field names fill heading row 0, records fill rows
// from 1 on, and column 0 is left blank ahead of the bound columns. A shown grid then checks
// hidden rows and columns, per-cell colours and the order of the navigation signals.
class TstGridBind : public QObject {
    Q_OBJECT
private slots:
    // Each test starts from a fresh database with four revenue rows. Ordered by RevenueID they
    // come out as C1, M5, P4, U2, and P4 carries the only NULL Gtype.
    void init() {
        TestDb::fresh();
        TestDb::exec(
            "INSERT INTO tbVizivedurRevenues (RevenueID, SectionName, Gtype) VALUES ('C1', 'CT SCAN', '1');\n"
            "INSERT INTO tbVizivedurRevenues (RevenueID, SectionName, Gtype) VALUES ('P4', 'X-RAY', NULL);\n"
            "INSERT INTO tbVizivedurRevenues (RevenueID, SectionName, Gtype) VALUES ('U2', 'ULTRASOUND', '3');\n"
            "INSERT INTO tbVizivedurRevenues (RevenueID, SectionName, Gtype) VALUES ('M5', 'MRI', '4');\n");
    }

    // Three fields plus the blank column 0 give 4 columns, and four records plus the heading give
    // 5 rows. Row 3 is P4, so (3,2) holds X-RAY and (3,3) holds the NULL shown as empty text.
    void bindsHeadingsAndRowsFromColumnOne() {
        FlexGrid g;
        // This width is set before binding so the check further down can show that binding leaves
        // it alone.
        g.setColWidth(1, 4150);
        const db::Recordset rs =
            db::open("SELECT RevenueID, SectionName, Gtype FROM tbVizivedurRevenues ORDER BY RevenueID");
        common::BindRecordset(g, rs);
        QCOMPARE(g.Cols(), 4);
        QCOMPARE(g.Rows(), 5);
        QCOMPARE(g.TextMatrix(0, 0), QString());
        QCOMPARE(g.TextMatrix(0, 1).toUpper(), QString("REVENUEID"));
        QCOMPARE(g.TextMatrix(0, 3).toUpper(), QString("GTYPE"));
        QCOMPARE(g.TextMatrix(1, 1), QString("C1"));
        QCOMPARE(g.TextMatrix(3, 2), QString("X-RAY"));
        QCOMPARE(g.TextMatrix(3, 3), QString()); // null
        QCOMPARE(g.ColWidth(1), 4150); // widths of existing columns stay
        // After binding, the current cell is the first data row in the first bound column.
        QCOMPARE(g.Row(), 1);
        QCOMPARE(g.Col(), 1);
    }

    // No record matches 'none', so only the heading row remains. Two fields plus column 0 give 3
    // columns, and with no data row the current row stays at 0.
    void emptyRecordsetLeavesOnlyTheHeadingRow() {
        FlexGrid g;
        common::BindRecordset(
            g, db::open("SELECT RevenueID, SectionName FROM tbVizivedurRevenues WHERE RevenueID = ?", {"none"}));
        QCOMPARE(g.Rows(), 1);
        QCOMPARE(g.Cols(), 3);
        QCOMPARE(g.Row(), 0);
    }

    void boundListDrivenByCodeAndKeyboard() {
        FlexGrid g;
        g.resize(600, 300);
        g.show();
        // The keyboard steps below only reach the grid once its window is exposed and can take
        // focus.
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        common::BindRecordset(
            g, db::open("SELECT RevenueID, SectionName, Gtype FROM tbVizivedurRevenues ORDER BY RevenueID"));
        // Hide the section-number column and the second row; colour a cell.
        g.setColWidth(3, 0);
        // A zero width hides column 3 and a zero height hides row 2. The keyboard moves below must
        // step over both.
        g.setRowHeight(2, 0);
        // The colour setters act on the current cell, so (3,2) is selected first.
        g.setRow(3);
        g.setCol(2);
        g.setCellBackColor(QColor(255, 192, 128));
        g.setCellForeColor(QColor(0, 0, 255));
        QCOMPARE(g.CellBackColor(3, 2), QColor(255, 192, 128));
        QCOMPARE(g.CellForeColor(3, 2), QColor(0, 0, 255));
        // A cell that was never coloured reports an invalid QColor.
        QVERIFY(!g.CellBackColor(3, 1).isValid());

        QStringList events;
        // Each handler reads Row and Col when its signal fires. LeaveCell therefore logs the old
        // position and EnterCell the new one.
        connect(&g, &FlexGrid::LeaveCell, [&] { events << QString("LeaveCell %1,%2").arg(g.Row()).arg(g.Col()); });
        connect(&g, &FlexGrid::EnterCell, [&] { events << QString("EnterCell %1,%2").arg(g.Row()).arg(g.Col()); });
        connect(&g, &FlexGrid::RowColChange, [&] { events << "RowColChange"; });
        connect(&g, &FlexGrid::Click, [&] { events << "Click"; });
        connect(&g, &FlexGrid::KeyDown, [&](int& k, int) { events << QString("KeyDown %1").arg(k); });

        // From code: back to the first row.
        g.setRow(1);
        // By keyboard: Down skips the hidden row 2, Right stops before the hidden column 3.
        g.setFocus();
        // KeyDown is logged before the move it causes. Down goes from row 1 over the hidden row 2
        // to row 3. Right stays on column 2 because column 3 is hidden, so it logs only its
        // KeyDown and no cell change. The moves made earlier by setRow(1) from code raise the same
        // LeaveCell, EnterCell and RowColChange events as the keyboard moves.
        QTest::keyClick(&g, Qt::Key_Down);
        QTest::keyClick(&g, Qt::Key_Right);
        QCOMPARE(g.Row(), 3);
        QCOMPARE(g.Col(), 2);
        QCOMPARE(g.TextMatrix(g.Row(), 2), QString("X-RAY")); // rows C1, M5, P4, U2
        QCOMPARE(events, QStringList({"LeaveCell 3,2", "EnterCell 1,2", "RowColChange", "KeyDown 40", "LeaveCell 1,2",
                                      "EnterCell 3,2", "RowColChange", "KeyDown 39"}));
        // The colours moved with nothing: they belong to the cell.
        QCOMPARE(g.CellBackColor(3, 2), QColor(255, 192, 128));
        // A zero-height row counts as not visible.
        QVERIFY(!g.RowIsVisible(2));
    }
};

RIS_TEST(TstGridBind)
#include "tst_gridbind.moc"
