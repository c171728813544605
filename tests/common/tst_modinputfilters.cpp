// Key filters, text helpers, focus highlighting and the heading-click sort.
#include "support/testrunner.h"

#include <common/modInputFilters.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>

#include <QLineEdit>
#include <QTest>

using namespace common;

// Tests the key filters and text helpers, the focus highlight, and the heading-click sort with its
// "> " / "< " marker kept for each grid.
class TstModInputFilters : public QObject {
    Q_OBJECT
private slots:
    // FilterKey upper-cases a letter before it checks the set. It writes the upper-cased key back
    // through its reference and returns it, or returns 0 when the key is refused. Backspace, tab,
    // enter and escape (8, 9, 13, 27) pass whatever the set holds. Because of the upper-casing,
    // 'a' becomes 65 and fails against "abc", and a refused 'd' still leaves 'D' in the caller's
    // variable.
    void filterKey_data() {
        QTest::addColumn<QString>("allowed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("keyAfter"); // the caller's variable after the call
        QTest::newRow("a passes upper-cased") << "ABC" << int('a') << 65 << 65;
        QTest::newRow("d refused") << "ABC" << int('d') << 0 << int('D');
        QTest::newRow("backspace") << "ABC" << 8 << 8 << 8;
        QTest::newRow("tab") << "ABC" << 9 << 9 << 9;
        QTest::newRow("enter") << "ABC" << 13 << 13 << 13;
        QTest::newRow("escape") << "ABC" << 27 << 27 << 27;
        QTest::newRow("lower-case set never matches") << "abc" << int('a') << 0 << 65;
        QTest::newRow("digit in set") << "0123456789" << int('7') << int('7') << int('7');
        // The name set is digits, letters, comma, period, hyphen, slash and blank. The apostrophe
        // is not in it, so it returns 0.
        QTest::newRow("blank in name set") << Digits() + Letters() + ",.-/ " << 32 << 32 << 32;
        QTest::newRow("apostrophe refused") << Digits() + Letters() + ",.-/ " << int('\'') << 0 << int('\'');
    }
    void filterKey() {
        QFETCH(QString, allowed);
        QFETCH(int, key);
        QFETCH(int, result);
        QFETCH(int, keyAfter);
        QCOMPARE(FilterKey(allowed, key), result);
        // This checks the value FilterKey wrote back through its reference.
        QCOMPARE(key, keyAfter);
    }

    // FilterNameKey refuses a comma or blank while the text is empty or only blanks. It refuses a
    // second comma once the text has one, but allows a blank after that comma.
    void filterNameKey_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("empty, comma") << "" << int(',') << 0;
        QTest::newRow("empty, blank") << "" << int(' ') << 0;
        QTest::newRow("blanks only, comma") << "   " << int(',') << 0;
        QTest::newRow("blanks only, blank") << "   " << int(' ') << 0;
        QTest::newRow("empty, letter") << "" << int('D') << int('D');
        QTest::newRow("DOE, comma") << "DOE" << int(',') << int(',');
        QTest::newRow("DOE, second comma") << "DOE," << int(',') << 0;
        QTest::newRow("DOE, then blank") << "DOE," << int(' ') << int(' ');
    }
    void filterNameKey() {
        QFETCH(QString, text);
        QFETCH(int, key);
        QFETCH(int, result);
        QCOMPARE(FilterNameKey(text, key), result);
    }

    // IsKeyAllowed does not upper-case, so 'a' comes back as 97. Backspace passes only when the
    // flag is true, and enter is refused even then. A 'B' passes the lower-case set "abc", so the
    // match does not depend on case.
    void isKeyAllowed_data() {
        QTest::addColumn<QString>("allowed");
        QTest::addColumn<bool>("backspace");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("a passes unchanged") << "ABC" << false << int('a') << 97;
        QTest::newRow("backspace allowed") << "ABC" << true << 8 << 8;
        QTest::newRow("backspace refused") << "ABC" << false << 8 << 0;
        QTest::newRow("enter refused") << "ABC" << true << 13 << 0;
        QTest::newRow("rate box dot") << "1234567890." << true << int('.') << int('.');
        QTest::newRow("rate box letter") << "1234567890." << true << int('e') << 0;
        QTest::newRow("operator") << "+-/*" << false << int('*') << int('*');
        QTest::newRow("lower-case set") << "abc" << false << int('B') << int('B');
    }
    void isKeyAllowed() {
        QFETCH(QString, allowed);
        QFETCH(bool, backspace);
        QFETCH(int, key);
        QFETCH(int, result);
        QCOMPARE(IsKeyAllowed(key, allowed, backspace), result);
    }

    // UpperKeyAscii changes only a–z, so '{', just past 'z', stays as it is. IsAllLetters judges
    // by the first character: "A123" passes, while "1ABC" and the empty string fail.
    void textHelpers() {
        QCOMPARE(UpperKeyAscii('a'), int('A'));
        QCOMPARE(UpperKeyAscii('z'), int('Z'));
        QCOMPARE(UpperKeyAscii('5'), int('5'));
        QCOMPARE(UpperKeyAscii('{'), int('{'));
        QCOMPARE(Digits(), QString("1234567890"));
        QCOMPARE(Letters(), QString("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
        QCOMPARE(UpperTrim("  doe, john "), QString("DOE, JOHN"));
        QVERIFY(!IsAllLetters(""));
        QVERIFY(!IsAllLetters("1ABC"));
        QVERIFY(IsAllLetters("A123"));
        QVERIFY(IsAllLetters("x"));
    }

    // HighlightOnFocus turns the line edit's base colour light yellow while it has focus and back
    // to white when focus leaves. processEvents lets the focus events arrive before each palette
    // check.
    void focusHelpers() {
        QWidget w;
        auto* a = new QLineEdit("hello", &w);
        auto* b = new QLineEdit(&w);
        HighlightOnFocus(a);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        a->setFocus();
        QApplication::processEvents();
        QCOMPARE(a->palette().color(QPalette::Base), QColor(255, 255, 192));
        b->setFocus();
        QApplication::processEvents();
        QCOMPARE(a->palette().color(QPalette::Base), QColor(255, 255, 255));
        SelectAllText(a);
        QCOMPARE(a->selectionStart(), 0);
        QCOMPARE(a->selectedText(), QString("hello"));
    }

    // Repeated clicks on one heading toggle the order: first ascending with a "> " prefix, then
    // descending with "< ", then ascending again. GridSortColumn is -1 before any sort, and
    // GridSortOrder is 2 for descending and 1 for ascending. The age column compares by value, so
    // 9, 40, 100 come out in that order, whereas text order would put "100" first. The name column
    // ignores case, so "abad" sorts before "BAUTISTA".
    void sameHeadingThreeTimesTogglesOrderAndMarker() {
        FlexGrid g;
        g.setCols(3);
        g.setRows(1);
        g.setTextMatrix(0, 1, "Name");
        g.setTextMatrix(0, 2, "Age");
        // Each tab-separated line is appended as a row. The leading tab leaves column 0 empty.
        for (const char* line : {"\tCRUZ\t40", "\tabad\t9", "\tBAUTISTA\t100"}) g.AddItem(line);
        QCOMPARE(GridSortColumn(g), -1);

        SortGridColumn(2, g);
        QCOMPARE(g.TextMatrix(0, 2), QString("> Age"));
        QCOMPARE(g.TextMatrix(1, 2), QString("9"));
        QCOMPARE(g.TextMatrix(3, 2), QString("100")); // by value, not by text
        // A sort leaves the current cell on heading row 0 in the sorted column.
        QCOMPARE(g.Row(), 0);
        QCOMPARE(g.Col(), 2);

        SortGridColumn(2, g);
        QCOMPARE(g.TextMatrix(0, 2), QString("< Age"));
        QCOMPARE(g.TextMatrix(1, 2), QString("100"));
        QCOMPARE(GridSortOrder(g), 2);

        SortGridColumn(2, g);
        QCOMPARE(g.TextMatrix(0, 2), QString("> Age"));
        QCOMPARE(g.TextMatrix(1, 2), QString("9"));

        // Another heading: sorted ascending, the old marker goes.
        SortGridColumn(1, g);
        QCOMPARE(g.TextMatrix(0, 1), QString("> Name"));
        QCOMPARE(g.TextMatrix(0, 2), QString("Age"));
        QCOMPARE(g.TextMatrix(1, 1), QString("abad"));
        QCOMPARE(g.TextMatrix(3, 1), QString("CRUZ"));
    }

    // The last sorted column and its order are kept for each grid, so two grids with headings at
    // the same indexes do not affect each other.
    void markerIsKeptPerGrid() {
        // A sort in one grid must not strip characters from another grid's
        // heading at the same column index.
        FlexGrid a, b;
        for (FlexGrid* g : {&a, &b}) {
            g->setCols(3);
            g->setRows(1);
            g->setTextMatrix(0, 1, "Name");
            g->setTextMatrix(0, 2, "Date");
            g->AddItem("\tB\t2");
            g->AddItem("\tA\t1");
        }
        SortGridColumn(1, a);
        SortGridColumn(2, b); // the first sort of b removes nothing
        QCOMPARE(b.TextMatrix(0, 1), QString("Name"));
        QCOMPARE(b.TextMatrix(0, 2), QString("> Date"));
        QCOMPARE(a.TextMatrix(0, 1), QString("> Name"));
        // b's first click on column 1 sorts ascending even though a's last sort
        // of column 1 was ascending.
        SortGridColumn(1, b);
        QCOMPARE(b.TextMatrix(0, 1), QString("> Name"));
        QCOMPARE(b.TextMatrix(0, 2), QString("Date"));
    }

    // The stored state says column 1 was sorted, but its heading was rewritten without a marker.
    // Sorting column 0 must still leave "Patient Name" whole.
    void headingRewrittenSinceTheSortKeepsItsText() {
        FlexGrid g;
        g.setCols(2);
        g.setRows(1);
        g.setTextMatrix(0, 1, "Patient Name");
        g.AddItem("\tB");
        g.AddItem("\tA");
        SortGridColumn(1, g);
        g.setTextMatrix(0, 1, "Patient Name"); // the window lays its headings out again
        g.setTextMatrix(0, 0, "No");
        SortGridColumn(0, g);
        QCOMPARE(g.TextMatrix(0, 1), QString("Patient Name"));
        QCOMPARE(g.TextMatrix(0, 0), QString("> No"));
    }

    // setGridSortColumn(g, -1) forgets the last sort, so the next click on the same heading counts
    // as a first click and sorts ascending.
    void workListResetsTheMarkerColumn() {
        FlexGrid g;
        g.setCols(2);
        g.setTextMatrix(0, 1, "Name");
        SortGridColumn(1, g);
        setGridSortColumn(g, -1); // the work-list's load, which also lays its headings out again
        g.setTextMatrix(0, 1, "Name");
        SortGridColumn(1, g); // a first click again: ascending
        QCOMPARE(g.TextMatrix(0, 1), QString("> Name"));
        QCOMPARE(GridSortOrder(g), 1);
    }

    // SortFlexGridColumn reports a failed sort, here a column index out of range, as one critical
    // message. The message is the fixed text followed by the error's own text, and Redraw is true
    // afterwards.
    void sortFailureIsReported() {
        ui::ScriptedUiHost host;
        FlexGrid g;
        SortFlexGridColumn(7, g); // no such column
        QCOMPARE(host.shown.size(), 1);
        QCOMPARE(host.shown[0].text, QString("There was a problem sorting the list. Invalid Col value"));
        QCOMPARE(host.shown[0].title, QString(ui::kMsgTitle));
        QCOMPARE(host.shown[0].icon(), int(ui::vbCritical));
        QVERIFY(g.Redraw());
    }
};

RIS_TEST(TstModInputFilters)
#include "tst_modinputfilters.moc"
