// The charge-grid framework: key filters, the per-column tables, silent
// moves made in code, advancing with new lines appended, the overlay
// editors and "skip cell".
#include "support/testrunner.h"

#include <charging/chargegrid.h>
#include <platform/controls.h>
#include <platform/twips.h>
#include <platform/uihost.h>

#include <QTest>

using charging::ChargeGrid;

// Named: the test class's lambdas capture it (an anonymous namespace warns).
namespace chargegridtest {

// A shown 6-column grid (columns 1 to 5 editable unless locked), 2 rows.
struct Fixture {
    // The grid is parented to the window, so it is destroyed with the Fixture.
    QWidget window;
    FlexGrid* grid;
    ChargeGrid* cg;
    // These count cellEntered and cellLeft so a test can tell moves made in code, which must leave
    // both at zero, from moves made by the user.
    int entered = 0, left = 0;
    Fixture() {
        grid = new FlexGrid(&window);
        grid->setCols(6);
        grid->setRows(2);
        window.resize(900, 300);
        grid->setGeometry(0, 0, 880, 280);
        cg = new ChargeGrid(grid);
        // The connections capture this, so a Fixture must stay where it was constructed.
        QObject::connect(cg, &ChargeGrid::cellEntered, [this] { ++entered; });
        QObject::connect(cg, &ChargeGrid::cellLeft, [this] { ++left; });
        window.show();
        // Key and mouse events only reach the grid once the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
};

} // namespace chargegridtest

using chargegridtest::Fixture;

class TstChargeGrid : public QObject {
    Q_OBJECT
private slots:
    // Each typed character goes through filterKey alone. A zero result drops the key; any other
    // result is the kept, possibly changed, key. For example, UnsignedNumber turns "1a2-.5+x" into
    // "12.5+": the digits, dot and plus stay, while letters and minus go. Space passes every
    // filter.
    void keyFilters_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("upper case") << int(charging::UpperCase) << "ab1-c"
                                    << "AB1-C";
        QTest::newRow("unsigned number drops letters and minus") << int(charging::UnsignedNumber) << "1a2-.5+x"
                                                                 << "12.5+";
        QTest::newRow("signed number keeps minus") << int(charging::SignedNumber) << "-1a2"
                                                   << "-12";
        QTest::newRow("no filter") << int(charging::AnyKey) << "aB-'"
                                   << "aB-'";
        QTest::newRow("space is never filtered") << int(charging::UnsignedNumber) << "1 2"
                                                 << "1 2";
    }
    void keyFilters() {
        QFETCH(int, kind);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QString out;
        for (QChar ch : typed) {
            const int k = charging::filterKey(kind, ch.unicode());
            if (k) out += QChar(k);
        }
        QCOMPARE(out, kept);
    }

    // The filter set on column 2 governs the overlay editor, and what it keeps is written into the
    // cell as it is typed, with no separate commit.
    void typingGoesThroughTheColumnFilterIntoTheCell() {
        Fixture f;
        f.cg->setKeyFilter(2, charging::UnsignedNumber);
        f.cg->setCell(1, 2);
        f.cg->showEntry();
        QTest::keyClicks(f.cg->entry(), "1x2-");
        QCOMPARE(f.grid->TextMatrix(1, 2), QString("12"));
        // Up and Down stay in the editor: the cell does not move.
        QTest::keyClick(f.cg->entry(), Qt::Key_Down);
        QTest::keyClick(f.cg->entry(), Qt::Key_Up);
        QCOMPARE(f.grid->Row(), 1);
        QCOMPARE(f.grid->Col(), 2);
        QVERIFY(f.cg->entry()->isVisible());
    }

    // After a move made in code the editor is hidden and detached, so text set on it afterwards
    // reaches neither the old cell nor the new one.
    void theEditorWritesOnlyIntoItsOwnCell() {
        Fixture f;
        f.cg->setCell(1, 2);
        f.cg->showEntry();
        QTest::keyClicks(f.cg->entry(), "7");
        // A move made in code takes the editor away from the cell it stood on.
        f.cg->setCell(1, 4);
        QVERIFY(!f.cg->entry()->isVisible());
        f.cg->entry()->setText("99");
        QCOMPARE(f.grid->TextMatrix(1, 2), QString("7"));
        QVERIFY(f.grid->TextMatrix(1, 4).isEmpty());
        // A refused entry puts the cell's text back.
        f.grid->setTextMatrix(1, 4, "12");
        // On opening, the editor takes the cell's "12" selected, so typing "abc" replaces it.
        // revertEntry then restores "12" in both the cell and the editor.
        f.cg->showEntry();
        QTest::keyClicks(f.cg->entry(), "abc");
        QCOMPARE(f.grid->TextMatrix(1, 4), QString("abc"));
        f.cg->revertEntry();
        QCOMPARE(f.grid->TextMatrix(1, 4), QString("12"));
        QCOMPARE(f.cg->entry()->text(), QString("12"));
    }

    // The line's quantity: an empty cell becomes "1" when the line editor
    // opens over it, a quantity in the cell stays whoever typed it. Each
    // number the editor puts into the price or the quantity raises
    // lineValueChanged (the window's amount follows); a text on its way to a
    // number does not.
    void theQuantityStartsAtOneAndTheAmountFollows_data() {
        QTest::addColumn<QString>("quantity"); // in the cell before the editor opens
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("raised"); // on opening
        QTest::newRow("empty") << ""
                               << "1" << 1;
        QTest::newRow("blank") << " "
                               << "1" << 1;
        QTest::newRow("typed before") << "3"
                                      << "3" << 0;
    }
    void theQuantityStartsAtOneAndTheAmountFollows() {
        QFETCH(QString, quantity);
        QFETCH(QString, shown);
        QFETCH(int, raised);
        Fixture f;
        // Column 2 is the price and column 3 the quantity. Only these two columns raise
        // lineValueChanged.
        f.cg->setAmountColumns(2, 3);
        int changes = 0;
        QObject::connect(f.cg, &ChargeGrid::lineValueChanged, [&] { ++changes; });
        f.grid->setTextMatrix(1, 2, "12.50");
        f.grid->setTextMatrix(1, 3, quantity);
        f.cg->setCell(1, 3);
        f.cg->showEntry();
        QCOMPARE(f.cg->entry()->text(), shown);
        QCOMPARE(f.grid->TextMatrix(1, 3), shown);
        QCOMPARE(f.cg->entry()->selectedText(), shown); // typing replaces it
        QCOMPARE(changes, raised);
        changes = 0;
        // Backspace clears the selected "1", leaving "", and "." is added next; neither is a
        // number, so nothing is raised until "5" makes ".5". Reverting back to the opening text
        // raises once more, which makes two.
        QTest::keyClick(f.cg->entry(), Qt::Key_Backspace);
        QTest::keyClicks(f.cg->entry(), ".");
        QCOMPARE(changes, 0); // "" and "." are no numbers yet
        QTest::keyClicks(f.cg->entry(), "5");
        QCOMPARE(f.grid->TextMatrix(1, 3), QString(".5"));
        QCOMPARE(changes, 1);
        f.cg->revertEntry();
        QCOMPARE(f.grid->TextMatrix(1, 3), shown);
        QCOMPARE(changes, 2);
        // Another column's text is no line value.
        f.cg->setCell(1, 4);
        f.cg->showEntry();
        QTest::keyClicks(f.cg->entry(), "7");
        QCOMPARE(changes, 2);
    }

    // Quantities, prices and the line amount they make stay below what the
    // database keeps: the key that would pass the limit is dropped and the
    // user told why, whether typed or pasted.
    void numbersBeyondTheDatabaseAreRefusedAsTyped_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("other"); // the other of price (2) and quantity (3)
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("message");
        // The limit is 100,000,000 exclusive. "100000000" is refused at its ninth digit, leaving
        // "10000000". With quantity 20, typing the price "5000000" is refused at its seventh
        // digit, because 5,000,000 × 20 = 100,000,000; this leaves "500000".
        const QString number = "The number is too large: it must be less than 100,000,000.";
        const QString line = "The line's amount would be too large: it must be less than 100,000,000.";
        QTest::newRow("price up to the limit") << 2 << ""
                                               << "99999999.99"
                                               << "99999999.99"
                                               << "";
        QTest::newRow("price of a hundred million") << 2 << ""
                                                    << "100000000"
                                                    << "10000000" << number;
        QTest::newRow("quantity of a hundred million") << 3 << "1"
                                                       << "100000000"
                                                       << "10000000" << number;
        QTest::newRow("price times quantity") << 2 << "20"
                                              << "5000000"
                                              << "500000" << line;
        // The empty quantity starts at 1, which the refused key leaves.
        QTest::newRow("quantity times price") << 3 << "60000000"
                                              << "2"
                                              << "1" << line;
        // Column 4 has a number filter but is neither price nor quantity, so only the number limit
        // applies to it. Column 5 has no filter and takes any length.
        QTest::newRow("fee column with a number filter") << 4 << ""
                                                         << "123456789"
                                                         << "12345678" << number;
        QTest::newRow("text column takes anything") << 5 << ""
                                                    << "123456789"
                                                    << "123456789"
                                                    << "";
    }
    void numbersBeyondTheDatabaseAreRefusedAsTyped() {
        QFETCH(int, col);
        QFETCH(QString, other);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, message);
        ui::ScriptedUiHost host;
        ui::setHost(&host);
        Fixture f;
        f.cg->setAmountColumns(2, 3);
        f.cg->setKeyFilter(4, charging::UnsignedNumber);
        // Puts the other factor into quantity when editing the price and into the price otherwise;
        // for columns 4 and 5 the value is empty.
        f.grid->setTextMatrix(1, col == 2 ? 3 : 2, other);
        f.cg->setCell(1, col);
        f.cg->showEntry();
        QTest::keyClicks(f.cg->entry(), typed);
        QCOMPARE(f.grid->TextMatrix(1, col), kept);
        QCOMPARE(f.cg->entry()->text(), kept);
        QCOMPARE(host.lastText(), message);
        // A paste is held to the same limit.
        host.clear();
        // setText stands for a paste of typed+"9". Refused rows keep their earlier text, while
        // accepted rows take the whole paste, as "99999999.999" still lies below the limit.
        f.cg->entry()->setText(typed + "9");
        QCOMPARE(f.grid->TextMatrix(1, col), message.isEmpty() ? typed + "9" : kept);
        ui::setHost(nullptr);
    }

    // Escape hides the editor without reverting, so "abc" stays in the cell. It raises entryEscape
    // once and leaves the column where it was.
    void escapeHidesTheEditorAndKeepsWhatWasTyped() {
        Fixture f;
        int escapes = 0;
        connect(f.cg, &ChargeGrid::entryEscape, [&] { ++escapes; });
        f.cg->setCell(1, 3);
        f.cg->showEntry();
        QTest::keyClicks(f.cg->entry(), "abc");
        QTest::keyClick(f.cg->entry(), Qt::Key_Escape);
        QVERIFY(!f.cg->entry()->isVisible());
        QCOMPARE(f.grid->TextMatrix(1, 3), QString("abc"));
        QCOMPARE(escapes, 1);
        QCOMPARE(f.grid->Col(), 3);
    }

    // setCell and advance move silently: from column 2, advance reaches column 3 with no signals.
    // The user's Right key then goes from 3 to 4 and raises left and entered once each.
    void movesInCodeRaiseNoEventsUserMovesDo() {
        Fixture f;
        f.cg->setCell(1, 4);
        f.cg->setCell(1, 2);
        f.cg->advance();
        QCOMPARE(f.entered, 0);
        QCOMPARE(f.left, 0);
        f.grid->setFocus();
        QTest::keyClick(f.grid, Qt::Key_Right);
        QCOMPARE(f.grid->Col(), 4);
        QCOMPARE(f.entered, 1);
        QCOMPARE(f.left, 1);
    }

    // advance goes to the next unlocked column to the right. Past the end of the last line it
    // appends a row and goes to the first unlocked column of the new row; column 0 is chosen only
    // when columns 1 to 5 are all locked. The rows value is the grid's total, fixed row included.
    void advance_data() {
        QTest::addColumn<QList<int>>("lockedCols");
        QTest::addColumn<int>("fromRow");
        QTest::addColumn<int>("fromCol");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<int>("toCol");
        QTest::addColumn<int>("rows");
        QTest::newRow("next unlocked on the same line") << QList<int>{2, 3} << 1 << 1 << 1 << 4 << 2;
        QTest::newRow("last line wraps onto a new line") << QList<int>{2, 3} << 1 << 5 << 2 << 1 << 3;
        QTest::newRow("first unlocked of the new line") << QList<int>{1, 3} << 1 << 5 << 2 << 2 << 3;
        QTest::newRow("not the last line: no line added") << QList<int>{} << 1 << 5 << 2 << 1 << 3;
        QTest::newRow("everything locked: column 0") << QList<int>{1, 2, 3, 4, 5} << 1 << 2 << 2 << 0 << 3;
    }
    void advance() {
        QFETCH(QList<int>, lockedCols);
        QFETCH(int, fromRow);
        QFETCH(int, fromCol);
        QFETCH(int, toRow);
        QFETCH(int, toCol);
        QFETCH(int, rows);
        Fixture f;
        // A third row makes row 1 no longer the last, so wrapping must not append a line.
        if (QString(QTest::currentDataTag()).startsWith("not the last")) f.grid->setRows(3);
        for (int c : lockedCols) f.cg->setLocked(c, true);
        f.cg->setCell(fromRow, fromCol);
        f.cg->advance();
        QCOMPARE(f.grid->Row(), toRow);
        QCOMPARE(f.grid->Col(), toCol);
        QCOMPARE(f.grid->Rows(), rows);
        QCOMPARE(f.entered, 0);
    }

    // moveOn runs cellLeft, then beforeAdvance, then the advance, then cellEntered. A lock set in
    // beforeAdvance therefore still steers the target: from column 1, locking column 2 lands on 3.
    // The editor is hidden on the way.
    void moveOnLeavesAdvancesAndEnters() {
        Fixture f;
        QStringList order;
        connect(f.cg, &ChargeGrid::cellLeft, [&] { order << "left"; });
        connect(f.cg, &ChargeGrid::beforeAdvance, [&] {
            order << "before";
            f.cg->setLocked(2, true);
        });
        connect(f.cg, &ChargeGrid::cellEntered, [&] { order << QString("entered %1").arg(f.grid->Col()); });
        f.cg->setCell(1, 1);
        f.cg->showEntry();
        f.cg->moveOn();
        QCOMPARE(order, (QStringList{"left", "before", "entered 3"}));
        QVERIFY(!f.cg->entry()->isVisible());
    }

    void skipCellFromTheFocusRulesMovesOnAndStopsWhenNothingIsEditable() {
        Fixture f;
        // Column 3 is skipped whenever the editor lands on it.
        connect(f.cg, &ChargeGrid::cellEntered, [&] { f.cg->showEntry(); });
        // skipCell, called while the editor takes focus, moves on again: from 2 the editor lands
        // on 3 and skips to 4, where it stays shown.
        connect(f.cg, &ChargeGrid::entryFocused, [&] {
            if (f.grid->Col() == 3) f.cg->skipCell();
        });
        f.cg->setCell(1, 2);
        f.cg->moveOn();
        QCOMPARE(f.grid->Col(), 4);
        QVERIFY(f.cg->entry()->isVisible());

        // Every cell skips: the chain ends instead of appending lines for ever.
        Fixture g;
        connect(g.cg, &ChargeGrid::cellEntered, [&] { g.cg->showEntry(); });
        connect(g.cg, &ChargeGrid::entryFocused, [&] { g.cg->skipCell(); });
        g.cg->setCell(1, 1);
        g.cg->moveOn();
        // With every cell skipping, each skip past the last line would append a row; the bound of
        // 10 rows shows that the chain stops.
        QVERIFY(g.grid->Rows() < 10);
    }

    void editorsStandOverTheCurrentCell() {
        Fixture f;
        f.grid->setColWidth(2, 1500);
        f.cg->setCell(1, 2);
        f.cg->showEntry();
        const QRect e = f.cg->entry()->geometry();
        // The grid reports cell positions in twips, and platform::px converts them to the editor's
        // pixel geometry.
        QCOMPARE(e.x(), platform::px(f.grid->CellLeft()));
        QCOMPARE(e.width(), platform::px(f.grid->CellWidth()));
        f.cg->leaveCell();
        // The button is square, and showing it hides the entry; leaveCell comes before each
        // overlay is shown.
        f.cg->showButton();
        QCOMPARE(f.cg->button()->width(), f.cg->button()->height());
        QVERIFY(!f.cg->entry()->isVisible());
        f.cg->leaveCell();
        f.cg->combo()->addItems({"Routine", "Stat"});
        f.cg->showCombo("Routine");
        QCOMPARE(f.cg->combo()->currentText(), QString("Routine"));
        int enters = 0;
        connect(f.cg, &ChargeGrid::comboEnter, [&] { ++enters; });
        QTest::keyClick(f.cg->combo(), Qt::Key_Return);
        QCOMPARE(enters, 1);
    }

    // saveLocks and restoreLocks round-trip the locks of the named columns. resetRules after
    // setCols(8) clears the locks, the validation flags and the filters (back to AnyKey), and
    // sizes the rules to the new count, so column 7 can be locked. An out-of-range column such as
    // 99 reads as unlocked.
    void rulesAreRecreatedAndLocksRestored() {
        Fixture f;
        f.cg->setLocked({4, 5}, true);
        f.cg->setValidated(1, true);
        f.cg->setKeyFilter(1, charging::UpperCase);
        const auto saved = f.cg->saveLocks({4, 5});
        f.cg->setLocked({4, 5}, false);
        f.cg->restoreLocks(saved);
        QVERIFY(f.cg->locked(4) && f.cg->locked(5));
        f.grid->setCols(8);
        f.cg->resetRules();
        QVERIFY(!f.cg->locked(4) && !f.cg->validated(1));
        QCOMPARE(f.cg->keyFilter(1), int(charging::AnyKey));
        f.cg->setLocked(7, true);
        QVERIFY(f.cg->locked(7));
        QVERIFY(!f.cg->locked(99));
    }
};

// Registers the class with the test runner; the .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
RIS_TEST(TstChargeGrid)
#include "tst_chargegrid.moc"
