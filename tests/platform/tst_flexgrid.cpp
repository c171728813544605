// The flex grid: layout vocabulary, current cell and its events, keyboard
// and mouse, sorting, cell formats and the cell editor.
#include "support/testrunner.h"

#include <platform/grid/celleditor.h>
#include <platform/grid/flexgrid.h>
#include <platform/twips.h>

#include <QApplication>
#include <QHeaderView>
#include <QTest>

namespace {

// Records the grid's events by name, in order.
struct EventLog {
    QStringList events;
    // Leave and Enter read Row and Col when the signal arrives, so a Leave entry names the cell
    // being left and the next Enter the cell reached; entries appear in the order of emission.
    explicit EventLog(FlexGrid& g) {
        QObject::connect(&g, &FlexGrid::LeaveCell,
                         [this, &g] { events << QString("Leave %1,%2").arg(g.Row()).arg(g.Col()); });
        QObject::connect(&g, &FlexGrid::EnterCell,
                         [this, &g] { events << QString("Enter %1,%2").arg(g.Row()).arg(g.Col()); });
        QObject::connect(&g, &FlexGrid::RowColChange, [this] { events << "RowColChange"; });
        QObject::connect(&g, &FlexGrid::SelChange, [this] { events << "SelChange"; });
        QObject::connect(&g, &FlexGrid::Click, [this] { events << "Click"; });
        QObject::connect(&g, &FlexGrid::DblClick, [this] { events << "DblClick"; });
        QObject::connect(&g, &FlexGrid::MouseDown,
                         [this](int b, int, int, int) { events << QString("MouseDown %1").arg(b); });
        QObject::connect(&g, &FlexGrid::MouseUp,
                         [this](int b, int, int, int) { events << QString("MouseUp %1").arg(b); });
        // KeyDown and KeyPress pass the key by reference so handlers may change it; the log
        // records the value as it arrives.
        QObject::connect(&g, &FlexGrid::KeyDown, [this](int& k, int) { events << QString("KeyDown %1").arg(k); });
        QObject::connect(&g, &FlexGrid::KeyPress, [this](int& k) { events << QString("KeyPress %1").arg(k); });
    }
};

// A shown 5-column grid with rows "r1".."rN" in column 1.
void fill(FlexGrid& g, int rows) {
    // Rows is set to rows + 1 so row 0 stays the heading row and data rows run from 1 to rows;
    // every column, fixed column 0 included, gets "r<row>c<col>".
    g.setCols(5);
    g.setRows(rows + 1);
    for (int r = 1; r <= rows; ++r)
        for (int c = 0; c < 5; ++c) g.setTextMatrix(r, c, QString("r%1c%2").arg(r).arg(c));
}

// Rows read in place by the grid: "<name><row>.<field>" unless changed,
// counting what the grid asks for.
struct CountingSource : grid::RowSource {
    // Source rows are zero-based, so grid row r under one fixed row shows source row r - 1, and
    // field f lands in column FixedCols + f.
    CountingSource(int rows, QString name = "s") : rows(rows), name(std::move(name)) {}
    int rowCount() const override { return rows; }
    QString text(int row, int field) const override {
        // text is const, so the counters are mutable; tests reset them before the step they
        // measure.
        ++asked;
        ++askedField[field];
        // changed overrides the default text per (row, field), letting a test supply sort keys or
        // change the source after loading.
        return changed.value({row, field}, QString("%1%2.%3").arg(name).arg(row).arg(field));
    }
    int rows;
    QString name;
    QMap<QPair<int, int>, QString> changed;
    mutable int asked = 0;
    mutable QMap<int, int> askedField;
};

QStringList column(const FlexGrid& g, int col) {
    QStringList out;
    // Starts at FixedRows, so the heading row is never part of the list.
    for (int r = g.FixedRows(); r < g.Rows(); ++r) out << g.TextMatrix(r, col);
    return out;
}

} // namespace

class TstFlexGrid : public QObject {
    Q_OBJECT
private slots:
    // A new grid has two rows and two columns, one of each fixed, with the current cell on the
    // only scrolling cell.
    void defaultsAreTheFlexGridOnes() {
        FlexGrid g;
        QCOMPARE(g.Rows(), 2);
        QCOMPARE(g.Cols(), 2);
        QCOMPARE(g.FixedRows(), 1);
        QCOMPARE(g.FixedCols(), 1);
        QCOMPARE(g.Row(), 1);
        QCOMPARE(g.Col(), 1);
        QCOMPARE(g.ColWidth(1), grid::kDefaultColWidth);
        QCOMPARE(g.RowHeight(1), grid::kDefaultRowHeight);
    }

    void formatStringSetsHeadingsAlignmentAndRowHeadings() {
        FlexGrid g;
        // A leading "|" leaves column 0, and after the semicolon row 0, without a heading, so
        // three column headings give 4 columns and three row headings give 4 rows. The marks ^, <
        // and > set centre, left and right alignment and are stripped from the heading, while its
        // trailing blank stays.
        g.setFormatString("|^User ID |<Name |>Amount;|Jan|Feb|Mar");
        QCOMPARE(g.Cols(), 4);
        QCOMPARE(g.Rows(), 4);
        QCOMPARE(g.TextMatrix(0, 1), QString("User ID "));
        QCOMPARE(g.TextMatrix(0, 2), QString("Name "));
        QCOMPARE(g.TextMatrix(0, 3), QString("Amount"));
        QCOMPARE(g.ColAlignment(1), int(grid::flexAlignCenterCenter));
        QCOMPARE(g.ColAlignment(2), int(grid::flexAlignLeftCenter));
        QCOMPARE(g.ColAlignment(3), int(grid::flexAlignRightCenter));
        QCOMPARE(g.TextMatrix(1, 0), QString("Jan"));
        QCOMPARE(g.TextMatrix(3, 0), QString("Mar"));
        // A column set up by the format string gets a positive width.
        QVERIFY(g.ColWidth(2) > 0);
        // A heading without a mark keeps the column's alignment.
        FlexGrid h;
        h.setFormatString("Code|Name");
        QCOMPARE(h.Cols(), 2);
        QCOMPARE(h.ColAlignment(0), int(grid::flexAlignGeneral));
        QCOMPARE(h.TextMatrix(0, 0), QString("Code"));
    }

    // A width or height of 0 hides the column or row in the view; a positive width shows it again
    // at that many twips converted to pixels, and a height of -1 returns the row to the default
    // height.
    void zeroWidthHidesAColumnAndZeroHeightARow() {
        FlexGrid g;
        fill(g, 3);
        g.setColWidth(2, 0);
        g.setRowHeight(2, 0);
        QCOMPARE(g.ColWidth(2), 0);
        QVERIFY(g.isColumnHidden(2));
        QCOMPARE(g.RowHeight(2), 0);
        QVERIFY(g.isRowHidden(2));
        QVERIFY(!g.RowIsVisible(2));
        g.setColWidth(2, 1500);
        QVERIFY(!g.isColumnHidden(2));
        QCOMPARE(g.columnWidth(2), platform::px(1500));
        g.setRowHeight(2, -1);
        QCOMPARE(g.RowHeight(2), grid::kDefaultRowHeight);
        QVERIFY(!g.isRowHidden(2));
    }

    void headingRowIsRowZeroAndStaysOutOfTheScrollingRows() {
        FlexGrid g;
        fill(g, 3);
        g.setTextMatrix(0, 1, "Name");
        QCOMPARE(g.TextMatrix(0, 1), QString("Name"));
        QVERIFY(g.isRowHidden(0)); // drawn in the frozen header instead
        QVERIFY(!g.horizontalHeader()->isHidden());
        // With no fixed rows, row 0 is an ordinary scrolling row, so it shows in the body and the
        // frozen header goes away.
        g.setFixedRows(0);
        QVERIFY(!g.isRowHidden(0));
        QVERIFY(g.horizontalHeader()->isHidden());
    }

    // Each what value makes one invalid call on a default 2x2 grid: row 2 and column 2 do not
    // exist, Rows cannot drop below FixedRows, and row 1 is the last scrolling row, so removing it
    // is refused.
    void outOfRangeThrowsTheGridsMessage_data() {
        QTest::addColumn<int>("what");
        QTest::addColumn<QString>("message");
        QTest::newRow("TextMatrix row") << 0 << "Subscript out of range";
        QTest::newRow("TextMatrix col") << 1 << "Subscript out of range";
        QTest::newRow("Row") << 2 << "Invalid Row value";
        QTest::newRow("Col") << 3 << "Invalid Col value";
        QTest::newRow("Rows below FixedRows") << 4 << "Invalid Rows value";
        QTest::newRow("last scrolling row") << 5 << "Cannot remove last non-fixed row";
    }
    void outOfRangeThrowsTheGridsMessage() {
        QFETCH(int, what);
        QFETCH(QString, message);
        FlexGrid g;
        try {
            switch (what) {
            case 0: g.TextMatrix(2, 0); break;
            case 1: g.setTextMatrix(0, 2, "x"); break;
            case 2: g.setRow(5); break;
            case 3: g.setCol(-1); break;
            case 4: g.setRows(0); break;
            case 5: g.RemoveItem(1); break;
            }
            // QFAIL is reached only when the call returns normally; each call here must throw a
            // GridError instead.
            QFAIL("no error");
        } catch (const grid::GridError& e) {
            QCOMPARE(e.description(), message);
        }
    }

    // A code move emits, in order, LeaveCell while Row and Col still name the old cell, EnterCell
    // after both change, then RowColChange and SelChange; setting the same value emits nothing,
    // and code moves never fire Click.
    void codeMovesFireLeaveEnterRowColChangeButNoClick() {
        FlexGrid g;
        fill(g, 4);
        EventLog log(g);
        g.setRow(3);
        g.setCol(2);
        g.setRow(3); // same value: nothing
        QCOMPARE(log.events, QStringList({"Leave 1,1", "Enter 3,1", "RowColChange", "SelChange", "Leave 3,1",
                                          "Enter 3,2", "RowColChange", "SelChange"}));
        log.events.clear();
        // Moving only the selection's far end fires SelChange alone; the current cell stays.
        g.setRowSel(4);
        QCOMPARE(log.events, QStringList({"SelChange"}));
        QCOMPARE(g.RowSel(), 4);
        g.setRow(2); // setting Row collapses the selection
        QCOMPARE(g.RowSel(), 2);
        QCOMPARE(g.ColSel(), 2);
    }

    void keyboardMovesSkipHiddenRowsAndColumns() {
        FlexGrid g;
        fill(g, 4);
        // The grid is shown and focused so the key clicks reach it as a user's keys would.
        g.resize(400, 300);
        g.show();
        g.setFocus();
        // With row 2 and column 2 hidden, Down from row 1 goes to 3, Right from column 1 goes to 3
        // and Up from row 3 returns to 1, skipping the hidden line each time.
        g.setRowHeight(2, 0);
        g.setColWidth(2, 0);
        EventLog log(g);
        QTest::keyClick(&g, Qt::Key_Down);
        QCOMPARE(g.Row(), 3);
        QTest::keyClick(&g, Qt::Key_Right);
        QCOMPARE(g.Col(), 3);
        QTest::keyClick(&g, Qt::Key_Up);
        QCOMPARE(g.Row(), 1);
        QTest::keyClick(&g, Qt::Key_Up); // already on the first scrolling row
        QCOMPARE(g.Row(), 1);
        // KeyDown comes first, with 40 as the code for Down, before the move's Leave, Enter,
        // RowColChange and SelChange.
        QCOMPARE(log.events.mid(0, 5),
                 QStringList({"KeyDown 40", "Leave 1,1", "Enter 3,1", "RowColChange", "SelChange"}));
        QVERIFY(!log.events.contains("Click"));
        // Shift extends the selection; the current cell stays.
        QTest::keyClick(&g, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(g.Row(), 1);
        QCOMPARE(g.RowSel(), 3);
        // Ctrl+End moves to the last row and the last column of the grid.
        QTest::keyClick(&g, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(g.Row(), 4);
        QCOMPARE(g.Col(), 4);
    }

    // Setting the key to 0 in a KeyDown handler swallows it, so Down does not move the grid and
    // adds nothing to the typed list. KeyPress then reports 'a' unshifted, 13 for Return and 27
    // for Escape.
    void keyDownHandlerCanStopAKeyAndKeyPressSeesTypedCharacters() {
        FlexGrid g;
        fill(g, 3);
        g.show();
        QObject::connect(&g, &FlexGrid::KeyDown, [](int& k, int) {
            if (k == 40) k = 0;
        });
        QList<int> typed;
        QObject::connect(&g, &FlexGrid::KeyPress, [&](int& k) { typed << k; });
        QTest::keyClick(&g, Qt::Key_Down);
        QCOMPARE(g.Row(), 1);
        QTest::keyClick(&g, Qt::Key_A);
        QTest::keyClick(&g, Qt::Key_Return);
        QTest::keyClick(&g, Qt::Key_Escape);
        QCOMPARE(typed, QList<int>({'a', 13, 27}));
    }

    void mouseClickMovesThenFiresMouseDownMouseUpClick() {
        FlexGrid g;
        fill(g, 4);
        g.resize(500, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        EventLog log(g);
        // visualRect gives the cell's rectangle in viewport coordinates, so the click goes to the
        // viewport at that rectangle's centre.
        const QRect cell = g.visualRect(g.model()->index(3, 2));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(g.Row(), 3);
        QCOMPARE(g.Col(), 2);
        QCOMPARE(g.MouseRow(), 3);
        QCOMPARE(g.MouseCol(), 2);
        // A left click first moves the current cell, with the same events as a code move, then
        // fires MouseDown and MouseUp with button 1, then Click; MouseRow and MouseCol name the
        // cell under the pointer.
        QCOMPARE(log.events, QStringList({"Leave 1,1", "Enter 3,2", "RowColChange", "SelChange", "MouseDown 1",
                                          "MouseUp 1", "Click"}));
        // A right click moves nothing and fires no Click.
        log.events.clear();
        QTest::mouseClick(g.viewport(), Qt::RightButton, {}, g.visualRect(g.model()->index(1, 1)).center());
        // The right button is reported as 2.
        QCOMPARE(log.events, QStringList({"MouseDown 2", "MouseUp 2"}));
        QCOMPARE(g.Row(), 3);
    }

    void clickOnHeadingRowReportsMouseRowZeroAndMovesNothing() {
        FlexGrid g;
        fill(g, 3);
        g.resize(500, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        EventLog log(g);
        QHeaderView* h = g.horizontalHeader();
        // The point lies 5 pixels into column 2's section of the header viewport, so it hits the
        // heading cell (0, 2).
        const QPoint p(h->sectionViewportPosition(2) + 5, 5);
        int upRow = -1, upCol = -1;
        // MouseRow and MouseCol are read inside the MouseUp handler, at the moment a form's code
        // would read them.
        QObject::connect(&g, &FlexGrid::MouseUp, [&](int, int, int, int) {
            upRow = g.MouseRow();
            upCol = g.MouseCol();
        });
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, p);
        QCOMPARE(upRow, 0);
        QCOMPARE(upCol, 2);
        QCOMPARE(g.Row(), 1);
        // A heading click fires the mouse events and Click but no Leave or Enter, leaving the
        // current row at 1.
        QCOMPARE(log.events, QStringList({"MouseDown 1", "MouseUp 1", "Click"}));
    }

    void wholeRowSelectionHighlightsTheRowAndFixedColumnClickSelectsIt() {
        FlexGrid g;
        fill(g, 3);
        g.resize(500, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // In row selection mode a click on the fixed column 0 selects the row: Col goes to the
        // first scrolling column, 1, and ColSel to the last, 4.
        g.setSelectionMode(grid::flexSelectionByRow);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(2, 0)).center());
        QCOMPARE(g.Row(), 2);
        QCOMPARE(g.Col(), 1);
        QCOMPARE(g.ColSel(), 4);
    }

    void sortOrdersNumbersByValueAndTextsWithoutCase() {
        FlexGrid g;
        g.setCols(3);
        g.setRows(1);
        // Each AddItem text starts with a tab, so column 0 stays empty, column 1 gets the sort key
        // and column 2 a tag showing where each row went.
        for (const char* t : {"10\tb", "9\tB", "\ta", "apple\tc", "Banana\td", "100\te", "9\tf"})
            g.AddItem(QString("\t") + t);
        g.setCol(1);
        g.setColSel(1);
        // Row and RowSel on the heading row 0, with Col and ColSel on 1, make Sort take every
        // scrolling row, keyed on column 1.
        g.setRow(0);
        g.setRowSel(0);
        g.Sort(grid::flexSortGenericAscending);
        // Generic sort puts empty text first, then numbers by value (9 before 10 before 100), then
        // other text ignoring case (apple before Banana).
        QCOMPARE(column(g, 1), QStringList({"", "9", "9", "10", "100", "apple", "Banana"}));
        QCOMPARE(column(g, 2), QStringList({"a", "B", "f", "b", "e", "c", "d"})); // stable, rows move whole
        g.Sort(grid::flexSortGenericDescending);
        QCOMPARE(column(g, 1), QStringList({"Banana", "apple", "100", "10", "9", "9", ""}));
        QCOMPARE(g.Row(), 0); // sorting keeps the current cell
        // String sort compares text character by character with case, so "10" and "100" come
        // before "9", and "Banana" before "apple".
        g.Sort(grid::flexSortStringAscending);
        QCOMPARE(column(g, 1), QStringList({"", "10", "100", "9", "9", "Banana", "apple"}));
    }

    void sortTakesOnlyTheSelectedRowsAndMovesFormats() {
        FlexGrid g;
        g.setCols(2);
        g.setRows(1);
        for (const char* t : {"d", "c", "b", "a"}) g.AddItem(QString("\t") + t);
        g.setCellBackColor(2, 1, Qt::red); // "c"
        g.setRowHeight(2, 400);
        g.setCol(1); // setting Row or Col collapses the selection: Col first
        g.setRow(2);
        // Rows 2 to 4 ("c", "b", "a") are sorted while row 1 ("d") stays put; the red cell and the
        // 400-twip height travel with "c" from row 2 to row 4.
        g.setRowSel(4);
        g.Sort(grid::flexSortGenericAscending);
        QCOMPARE(column(g, 1), QStringList({"d", "a", "b", "c"}));
        QCOMPARE(g.CellBackColor(4, 1), QColor(Qt::red));
        QCOMPARE(g.RowHeight(4), 400);
        QVERIFY(!g.CellBackColor(2, 1).isValid());
    }

    // Every way of filling: cell by cell, a row at a time, rows read in place.
    void loadPutsDataAfterFixedColumnsAndDropsEarlierFormats_data() {
        QTest::addColumn<int>("how"); // 0 cells, 1 rows, 2 source
        QTest::addColumn<int>("fixedCols");
        QTest::newRow("cells, one fixed column") << 0 << 1;
        QTest::newRow("rows, one fixed column") << 1 << 1;
        QTest::newRow("rows, no fixed column") << 1 << 0;
        QTest::newRow("source, one fixed column") << 2 << 1;
        QTest::newRow("source, no fixed column") << 2 << 0;
    }
    void loadPutsDataAfterFixedColumnsAndDropsEarlierFormats() {
        QFETCH(int, how);
        QFETCH(int, fixedCols);
        FlexGrid g;
        fill(g, 3);
        g.setFixedCols(fixedCols);
        g.setCellBackColor(2, 2, Qt::red);
        g.setCellPicture(2, 2, QPixmap(4, 4));
        g.setRow(3);
        // Row 1 gives one field too few, row 2 one too many.
        const QList<QStringList> data = {{"a0", "a1", "a2"}, {"b0", "b1"}, {"c0", "c1", "c2", "extra"}};
        const QStringList heads = {"H0", "H1", "H2"};
        // ListSource reads data by reference; a field past a row's length comes back empty through
        // QStringList::value.
        struct ListSource : grid::RowSource {
            const QList<QStringList>& d;
            explicit ListSource(const QList<QStringList>& d) : d(d) {}
            int rowCount() const override { return int(d.size()); }
            QString text(int row, int field) const override { return d[row].value(field); }
        };
        // All three loads take headings for the scrolling columns only and place them after the
        // fixed columns; Cols becomes FixedCols plus the heading count, and fields beyond it are
        // dropped, like the "extra" of the third row.
        if (how == 1) g.LoadRows(heads, int(data.size()), [&](int r) { return data[r]; });
        else if (how == 0) g.Load(heads, int(data.size()), [&](int r, int f) { return data[r].value(f); });
        else g.LoadSource(heads, std::make_shared<ListSource>(data));
        QCOMPARE(g.Cols(), fixedCols + 3);
        QCOMPARE(g.Rows(), 4);
        for (int f = 0; f < 3; ++f) QCOMPARE(g.TextMatrix(0, fixedCols + f), heads[f]);
        for (int r = 0; r < 3; ++r)
            for (int f = 0; f < 3; ++f) QCOMPARE(g.TextMatrix(1 + r, fixedCols + f), data[r].value(f));
        // The fixed column of loaded rows is empty, even though fill had written it.
        if (fixedCols) QCOMPARE(g.TextMatrix(1, 0), QString());
        QVERIFY(!g.CellBackColor(2, 2).isValid());
        QVERIFY(g.CellPicture(2, 2).isNull());
        // A load clears earlier cell colours and pictures and moves the current cell to the first
        // loaded row and the first scrolling column, whatever Row was before.
        QCOMPARE(g.Row(), 1);
        QCOMPARE(g.Col(), fixedCols);
        // The loaded rows are the grid's own: writing one leaves the others alone.
        g.setTextMatrix(1, fixedCols, "changed");
        QCOMPARE(g.TextMatrix(2, fixedCols), QString("b0"));
        // data still holds its first text, so the grid wrote to its own copy and not to the
        // caller's rows.
        QCOMPARE(data[0][0], QString("a0"));
    }

    // Rows read in place: nothing is asked before a cell is read; a written
    // row keeps its texts; sorting, AddItem, RemoveItem, Clear and a reload
    // treat source rows as the grid's own.
    void sourceRowsAreReadOnlyWhenNeededAndOwnedOnceWritten() {
        FlexGrid g;
        auto src = std::make_shared<CountingSource>(1000);
        g.LoadSource({"A", "B", "C"}, src);
        QCOMPARE(g.Rows(), 1001);
        QCOMPARE(g.Cols(), 4);
        // Loading reads nothing; after the reads below the count is one, so the heading and the
        // fixed column come from the grid and only the data cell asks the source.
        QCOMPARE(src->asked, 0);
        QCOMPARE(g.TextMatrix(0, 2), QString("B"));
        QCOMPARE(g.TextMatrix(500, 1), QString("s499.0"));
        QCOMPARE(g.TextMatrix(500, 0), QString()); // the fixed column is not the source's
        QCOMPARE(src->asked, 1);

        // Writing one cell gives the row its own texts, the others stay read in place.
        g.setTextMatrix(500, 2, "mine");
        // Row 500 was written, so it keeps its own copy of the source's texts and no longer shows
        // changes to source row 499, while source row 500, still read in place at grid row 501,
        // shows its change.
        src->changed[{499, 0}] = "later";
        src->changed[{500, 0}] = "later";
        QCOMPARE(g.TextMatrix(500, 1), QString("s499.0"));
        QCOMPARE(g.TextMatrix(500, 2), QString("mine"));
        QCOMPARE(g.TextMatrix(501, 1), QString("later"));
        src->changed.clear();
        // The current cell's Text and a row heading of FormatString write too.
        g.setRow(3);
        g.setCol(3);
        g.setText("typed");
        // Row headings from FormatString land in column 0 and, like Text on the current cell, make
        // the row hold its own texts; the other cells of rows 2 and 3 keep their source values.
        g.setFormatString("|A|B|C;|one|two");
        QCOMPARE(g.TextMatrix(3, 3), QString("typed"));
        QCOMPARE(g.TextMatrix(3, 1), QString("s2.0"));
        QCOMPARE(g.TextMatrix(2, 0), QString("two"));
        QCOMPARE(g.TextMatrix(2, 1), QString("s1.0"));

        // Shrinking the columns drops the source's cells for good.
        g.setCols(3);
        g.setCols(4);
        QCOMPARE(g.TextMatrix(10, 3), QString());
        QCOMPARE(g.TextMatrix(10, 2), QString("s9.1"));
    }

    void sourceRowsSortAndMoveWithTheirFormatsAndWrittenTexts() {
        FlexGrid g;
        auto src = std::make_shared<CountingSource>(5);
        // Field 1 holds numbers out of order; row 2 (source row 1) is written.
        const QStringList keys = {"30", "4", "100", "", "4"};
        for (int r = 0; r < 5; ++r) src->changed[{r, 1}] = keys[r];
        g.LoadSource({"A", "B", "C"}, src);
        // Grid row 2 is source row 1, and writing it gives it its own texts; grid row 5 is source
        // row 4 and carries the red cell.
        g.setTextMatrix(2, 3, "written");
        g.setCellBackColor(5, 1, Qt::red);
        // The counters are reset so only the sort's reads are counted.
        src->asked = 0;
        src->askedField.clear();
        g.setRow(0);
        g.setRowSel(0);
        g.setCol(2);
        g.setColSel(2);
        g.Sort(grid::flexSortGenericDescending);
        // Only the key column of the rows still read in place was asked for
        // (the written row has its own texts).
        QCOMPARE(src->askedField, (QMap<int, int>{{1, 4}}));
        // Descending generic sort puts 100, 30, the two 4s and then the empty key; the two 4s keep
        // their order (source rows 1 then 4), as column 1 confirms.
        QCOMPARE(column(g, 2), QStringList({"100", "30", "4", "4", ""}));
        QCOMPARE(column(g, 1), QStringList({"s2.0", "s0.0", "s1.0", "s4.0", "s3.0"})); // stable
        // The written row moved from 2 to 3 and the red row from 5 to 4, each with its own text or
        // format.
        QCOMPARE(g.TextMatrix(3, 3), QString("written"));
        QCOMPARE(g.CellBackColor(4, 1), QColor(Qt::red));

        // AddItem and RemoveItem keep the other rows' texts.
        g.RemoveItem(1);
        g.AddItem("	new	x	y", 2);
        QCOMPARE(column(g, 1), QStringList({"s0.0", "new", "s1.0", "s4.0", "s3.0"}));
        QCOMPARE(column(g, 3), QStringList({"s0.2", "y", "written", "s4.2", "s3.2"}));
    }

    // A later page of a list read in place: the rows shown keep their
    // texts, formats and the current row; a sort after it compares only the
    // new rows (and the one before them) while they follow in order, and
    // sorts every row as Sort does once they do not.
    void appendedRowsFollowTheShownRows_data() {
        QTest::addColumn<QStringList>("appended");
        QTest::addColumn<bool>("sorted");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("in order") << QStringList{"3", "5"} << false << QStringList{"1", "2", "3", "3", "5"};
        QTest::newRow("out of order") << QStringList{"0", "5"} << true << QStringList{"0", "1", "2", "3", "5"};
    }
    void appendedRowsFollowTheShownRows() {
        QFETCH(QStringList, appended);
        QFETCH(bool, sorted);
        QFETCH(QStringList, after);
        FlexGrid g;
        // Both sources get the same keys in field 1, so the three rows already shown have the same
        // keys in either list.
        const QStringList keys = QStringList{"1", "2", "3"} + appended;
        auto shown = std::make_shared<CountingSource>(3);
        auto all = std::make_shared<CountingSource>(5);
        for (int r = 0; r < 5; ++r) {
            shown->changed[{r, 1}] = keys.value(r);
            all->changed[{r, 1}] = keys[r];
        }
        g.LoadSource({"A", "B", "C"}, shown);
        g.setTextMatrix(2, 3, "written");
        g.setCellBackColor(1, 1, Qt::red);
        g.setRow(2);
        // AppendSource adds only the rows past those already shown: Rows grows from 4 to 6, the
        // current row, the written text and the red cell stay, and grid rows 4 and 5 read source
        // rows 3 and 4.
        g.AppendSource(all);
        QCOMPARE(g.Rows(), 6);
        QCOMPARE(g.Row(), 2);
        QCOMPARE(g.TextMatrix(2, 3), QString("written"));
        QCOMPARE(g.CellBackColor(1, 1), QColor(Qt::red));
        QCOMPARE(column(g, 1), QStringList({"s0.0", "s1.0", "s2.0", "s3.0", "s4.0"}));
        g.setRow(0);
        g.setRowSel(0);
        g.setCol(2);
        g.setColSel(2);
        all->askedField.clear();
        // Rows from 4 on are the new ones. With keys 3 and 5 after the last shown 3 the order
        // already holds, so SortAppended returns false after three key reads, the last shown row's
        // and the two new ones. With 0 and 5 the 0 belongs first, so every row is sorted as Sort
        // does and it returns true.
        QCOMPARE(g.SortAppended(grid::flexSortGenericAscending, 4), sorted);
        if (!sorted) QCOMPARE(all->askedField, (QMap<int, int>{{1, 3}}));
        QCOMPARE(column(g, 2), after);
        // After a full sort the 0 row moves to row 1, pushing the written row (key 2) from row 2
        // to row 3; otherwise the written row stays on row 2.
        QCOMPARE(g.TextMatrix(g.TextMatrix(1, 2) == "0" ? 3 : 2, 3), QString("written"));
    }

    void clearAndReloadDropTheSourceAndItsWrittenRows_data() {
        QTest::addColumn<int>("how"); // 0 Clear, 1 LoadSource, 2 LoadRows
        QTest::newRow("Clear") << 0;
        QTest::newRow("LoadSource") << 1;
        QTest::newRow("LoadRows") << 2;
    }
    void clearAndReloadDropTheSourceAndItsWrittenRows() {
        QFETCH(int, how);
        FlexGrid g;
        auto first = std::make_shared<CountingSource>(3, "a");
        // A weak_ptr watches the first source without keeping it alive, so its expiry shows when
        // the grid lets go of it.
        const std::weak_ptr<CountingSource> firstAlive = first;
        g.LoadSource({"A", "B"}, std::move(first));
        g.setTextMatrix(2, 1, "written");
        g.setCellForeColor(2, 2, Qt::blue);
        QVERIFY(!firstAlive.expired()); // the grid holds it
        if (how == 0) {
            g.Clear();
            // Clear keeps the grid's size but empties every text, headings and fixed column
            // included.
            QCOMPARE(g.Rows(), 4);
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 3; ++c) QCOMPARE(g.TextMatrix(r, c), QString());
        } else if (how == 1) {
            g.LoadSource({"A", "B"}, std::make_shared<CountingSource>(2, "b"));
            QCOMPARE(column(g, 1), QStringList({"b0.0", "b1.0"}));
        } else {
            g.LoadRows({"A", "B"}, 2, [](int r) { return QStringList({QString("r%1").arg(r), "x"}); });
            QCOMPARE(column(g, 1), QStringList({"r0", "r1"}));
        }
        // All three ways release the first source and drop the formats set while it was loaded.
        QVERIFY(firstAlive.expired());
        QVERIFY(!g.CellForeColor(2, 2).isValid());
        g.setTextMatrix(1, 1, "new");
        QCOMPARE(g.TextMatrix(1, 1), QString("new"));
    }

    void cellColoursAndPicturesKeepTheirValuesAndCanBeCleared() {
        FlexGrid g;
        fill(g, 3);
        // A colour with alpha must come back with all four components unchanged.
        const QColor seeThrough(10, 20, 30, 40);
        g.setCellBackColor(1, 1, seeThrough);
        g.setCellForeColor(1, 1, Qt::darkGreen);
        QPixmap pic(6, 6);
        pic.fill(Qt::green);
        g.setCellPicture(1, 1, pic);
        QCOMPARE(g.CellBackColor(1, 1), seeThrough);
        QCOMPARE(g.CellForeColor(1, 1), QColor(Qt::darkGreen));
        QCOMPARE(g.CellPicture(1, 1).size(), QSize(6, 6));
        // An invalid colour and a null picture give the grid's own back.
        g.setCellBackColor(1, 1, QColor());
        g.setCellPicture(1, 1, QPixmap());
        QVERIFY(!g.CellBackColor(1, 1).isValid());
        QVERIFY(g.CellPicture(1, 1).isNull());
        // Resetting the back colour and the picture leaves the fore colour alone.
        QCOMPARE(g.CellForeColor(1, 1), QColor(Qt::darkGreen));
        // Formats of a row grow with the columns.
        g.setCols(7);
        g.setCellBackColor(1, 6, Qt::red);
        QCOMPARE(g.CellBackColor(1, 6), QColor(Qt::red));
        QCOMPARE(g.CellForeColor(1, 1), QColor(Qt::darkGreen));
    }

    void cellFormatsApplyToCurrentCellOrSelection() {
        FlexGrid g;
        fill(g, 3);
        g.setRow(2);
        g.setCol(3);
        // Before FillStyle is set, the cell setters act on the current cell (2, 3) alone; column 2
        // of the same row stays unformatted.
        g.setCellBackColor(QColor(128, 192, 255));
        g.setCellForeColor(Qt::blue);
        g.setCellFontBold(true);
        g.setCellAlignment(grid::flexAlignRightCenter);
        QPixmap pic(8, 8);
        pic.fill(Qt::green);
        g.setCellPicture(pic);
        QCOMPARE(g.CellBackColor(2, 3), QColor(128, 192, 255));
        QCOMPARE(g.CellForeColor(2, 3), QColor(Qt::blue));
        QVERIFY(g.CellFontBold(2, 3));
        QCOMPARE(g.CellAlignment(2, 3), int(grid::flexAlignRightCenter));
        QVERIFY(!g.CellPicture(2, 3).isNull());
        QVERIFY(!g.CellBackColor(2, 2).isValid());
        // FillStyle repeat: the whole selection.
        g.setFillStyle(grid::flexFillRepeat);
        // The selection is set after FillStyle: setting Col to 1 collapses it, then ColSel
        // stretches it to column 4, so the yellow covers columns 1 to 4 of row 2 and nothing in
        // row 1.
        g.setCol(1);
        g.setColSel(4);
        g.setCellBackColor(Qt::yellow);
        for (int c = 1; c <= 4; ++c) QCOMPARE(g.CellBackColor(2, c), QColor(Qt::yellow));
        QVERIFY(!g.CellBackColor(1, 1).isValid());
        // Clear empties texts and formats but leaves the row count as it was.
        g.Clear();
        QVERIFY(!g.CellBackColor(2, 1).isValid());
        QCOMPARE(g.TextMatrix(2, 1), QString());
        QCOMPARE(g.Rows(), 4);
    }

    void addItemAndRemoveItemKeepTheCurrentRowOnItsLine() {
        FlexGrid g;
        fill(g, 3);
        g.setRow(2);
        // Inserting above the current row shifts it down one, so Row goes from 2 to 3 and still
        // names the row holding "r2c1"; removing row 1 shifts it back.
        g.AddItem("x\tnew", 1);
        QCOMPARE(g.Rows(), 5);
        QCOMPARE(g.TextMatrix(1, 1), QString("new"));
        QCOMPARE(g.Row(), 3);
        QCOMPARE(g.TextMatrix(g.Row(), 1), QString("r2c1"));
        g.RemoveItem(1);
        QCOMPARE(g.Row(), 2);
        QCOMPARE(g.TextMatrix(g.Row(), 1), QString("r2c1"));
        // With only the heading row left, Row falls to 0.
        g.setRows(1);
        QCOMPARE(g.Rows(), 1);
        QCOMPARE(g.Row(), 0);
    }

    void topRowScrollsAndRowIsVisibleFollows() {
        FlexGrid g;
        fill(g, 100);
        // The height is chosen so that row 50 lies well below the visible part when the grid first
        // shows.
        g.resize(400, platform::px(240) * 11 + 30);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QCOMPARE(g.TopRow(), 1);
        QVERIFY(g.RowIsVisible(1));
        QVERIFY(!g.RowIsVisible(50));
        // TopRow scrolls row 50 to the top, which pushes row 1 out of view.
        g.setTopRow(50);
        QCOMPARE(g.TopRow(), 50);
        QVERIFY(g.RowIsVisible(50));
        QVERIFY(!g.RowIsVisible(1));
        QVERIFY(g.RowIsVisible(0)); // the heading row never scrolls away
    }

    void cellGeometryPlacesAnEditorOverTheCell() {
        FlexGrid g;
        fill(g, 5);
        g.resize(500, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        g.setRow(3);
        g.setCol(2);
        const QRect vr = g.visualRect(g.model()->index(3, 2));
        // visualRect is in viewport coordinates; mapping it to the grid gives the offset that
        // CellLeft and CellTop report in twips, so an editor placed on the grid lands over the
        // cell.
        const QPoint topLeft = g.viewport()->mapTo(&g, vr.topLeft());
        QCOMPARE(g.CellLeft(), platform::twips(topLeft.x()));
        QCOMPARE(g.CellTop(), platform::twips(topLeft.y()));
        QCOMPARE(g.CellWidth(), platform::twips(g.columnWidth(2)));
        QCOMPARE(g.CellHeight(), platform::twips(g.rowHeight(3)));
        g.setRow(0); // the heading row's cell lies in the header
        // The heading row's cell lies in the header, so CellTop is the header's top in the grid's
        // coordinates.
        QCOMPARE(g.CellTop(), platform::twips(g.horizontalHeader()->mapTo(&g, QPoint(0, 0)).y()));
    }

    void cellEditorCommitsOnEnterAndCancelsOnEscape() {
        FlexGrid g;
        fill(g, 3);
        g.resize(500, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // The editor is created on the grid and opens over its current cell.
        GridCellEditor ed(&g);
        // Column key filter: digits only, letters refused.
        QObject::connect(&ed, &GridCellEditor::KeyPress, [](int& k) {
            if (k >= 'a' && k <= 'z') k = 0;
        });
        QStringList done;
        QObject::connect(&ed, &GridCellEditor::Committed,
                         [&](int r, int c, const QString& t) { done << QString("%1,%2=%3").arg(r).arg(c).arg(t); });
        QObject::connect(&ed, &GridCellEditor::Cancelled,
                         [&](int r, int c) { done << QString("cancel %1,%2").arg(r).arg(c); });
        // Show opens on the current cell (2, 3), takes its text and sits at CellLeft and CellTop
        // converted back to pixels.
        g.setRow(2);
        g.setCol(3);
        ed.Show();
        QVERIFY(ed.isVisible());
        QCOMPARE(ed.text(), QString("r2c3"));
        QCOMPARE(ed.geometry().topLeft(), QPoint(platform::px(g.CellLeft()), platform::px(g.CellTop())));
        // The KeyPress filter turns 'x' into 0, so it is dropped and "125" remains.
        QTest::keyClicks(&ed, "12x5");
        QCOMPARE(ed.text(), QString("125"));
        // Return writes the text to the cell, hides the editor and emits Committed for that cell;
        // Escape below emits Cancelled and leaves the cell's text as it was.
        QTest::keyClick(&ed, Qt::Key_Return);
        QVERIFY(!ed.isVisible());
        QCOMPARE(g.TextMatrix(2, 3), QString("125"));
        g.setRow(3);
        ed.Show();
        QTest::keyClicks(&ed, "99");
        QTest::keyClick(&ed, Qt::Key_Escape);
        QCOMPARE(g.TextMatrix(3, 3), QString("r3c3"));
        QCOMPARE(done, QStringList({"2,3=125", "cancel 3,3"}));
    }

    // The text a cell opens with is offered selected; a first click into the
    // box keeps it so (what is typed replaces it), a second places the caret.
    void aFirstClickKeepsTheOfferedTextSelected() {
        FlexGrid g;
        fill(g, 3);
        g.resize(500, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        GridCellEditor ed(&g);
        g.setRow(1);
        g.setCol(2);
        ed.Show();
        // The point lies near the right end of the box, where a click would otherwise put the
        // caret after the text.
        const QPoint end(ed.width() - 2, ed.height() / 2);
        QTest::mouseClick(&ed, Qt::LeftButton, {}, end);
        QCOMPARE(ed.selectedText(), QString("r1c2"));
        QTest::keyClicks(&ed, "ab");
        QCOMPARE(ed.text(), QString("ab"));
        // The second click clears the selection and places the caret, so "c" is appended.
        QTest::mouseClick(&ed, Qt::LeftButton, {}, end);
        QTest::keyClicks(&ed, "c");
        QCOMPARE(ed.text(), QString("abc"));
        // Shown again: offered again.
        ed.Hide();
        ed.Show();
        QTest::mouseClick(&ed, Qt::LeftButton, {}, end);
        QTest::keyClicks(&ed, "z");
        QCOMPARE(ed.text(), QString("z"));
    }

    void redrawOffStillKeepsTexts() {
        FlexGrid g;
        fill(g, 2);
        // Texts written with Redraw off must be kept and readable after drawing resumes.
        g.setRedraw(false);
        QVERIFY(!g.Redraw());
        g.setTextMatrix(1, 1, "while hidden");
        g.setRedraw(true);
        QCOMPARE(g.TextMatrix(1, 1), QString("while hidden"));
    }
};

RIS_TEST(TstFlexGrid)
#include "tst_flexgrid.moc"
