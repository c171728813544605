// RTF tables: the fragment the table builder writes, the "Create Table"
// dialog's checks, and tables inserted into the text that re-read to the
// same text and structure.
#include "editortest.h"
#include "support/testrunner.h"

#include <editor/clsRTFtable.h>
#include <editor/frmTables.h>
#include <platform/richtext/richtextbox.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextFrame>
#include <QTextTable>

using editor::clsRTFtable;

namespace {
// The tables of a box's document: rows x columns of each, in order.
QStringList tableShapes(const richtext::RichTextBox& box) {
    // Only the root frame's direct child frames are walked, so a table nested inside a cell is not
    // listed; each table gives "rowsxcolumns", e.g. "2x3", in document order.
    QStringList shapes;
    for (QTextFrame* f : box.document()->rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f)) shapes << QStringLiteral("%1x%2").arg(t->rows()).arg(t->columns());
    return shapes;
}

// Answers the next "Create Table" with the given boxes and OK.
void answerTable(ui::ScriptedUiHost& host, const QString& rows, const QString& cols, const QString& width,
                 bool centre) {
    // The handler is captured by value because it runs later, while InsertTableCommand shows the
    // dialog, after this helper has returned; it gives back the dialog's result after OK, which is
    // Accepted only when the dialog took the values.
    host.onModal([=](QDialog* d) {
        d->findChild<QLineEdit*>("txtRows")->setText(rows);
        d->findChild<QLineEdit*>("txtCol")->setText(cols);
        d->findChild<QLineEdit*>("txtWidth")->setText(width);
        d->findChild<QCheckBox*>("chkCenter")->setChecked(centre);
        d->findChild<QPushButton*>("cmdOkay")->click();
        return d->result();
    });
}

// The box's content written and read back by a second box.
void reread(const richtext::RichTextBox& box, richtext::RichTextBox& copy) { copy.setTextRTF(box.TextRTF()); }
} // namespace

class TstRtfTables : public QObject {
    Q_OBJECT
private slots:
    void init() { et::fresh(); }

    void fragmentOfTheDefaultTable() {
        // Columns and cells are numbered from 1 in this builder.
        clsRTFtable t;
        t.setColumns(2);
        t.setRows(2);
        t.isCentered = true;
        t.Column(1).xWidth = 3500;
        t.Column(2).xWidth = 3500;
        // Each cellx is a cell's right edge: trleft 36 plus the first 3500 gives 3536, plus the
        // second 3500 gives 7036; each of the two rows then ends in \row and CRLF.
        QCOMPARE(t.Fragment(),
                 QString("\\par \\trowd\\trqc\\trgaph108\\trleft36\\cellx3536\\cellx7036\\pard"
                         "\\intbl \\cell \\cell\\row\r\n\\intbl \\cell \\cell\\row\r\n\\pard\r\n\\par\r\n"));
        // Only the centring flag puts \trqc into the row definition.
        t.isCentered = false;
        QVERIFY(!t.Fragment().contains("\\trqc"));
    }

    void builderCountsEmptyCellsAndResetWidths() {
        clsRTFtable t;
        t.setRows(2);
        t.setColumns(3);
        t.Cell(2, 3).Contents = QStringLiteral("x");
        t.Column(3).xWidth = 900;
        // Calling setColumns again with the same count rebuilds the grid: the width set to 900
        // goes back to 1600 and the text put in cell (2, 3) is cleared.
        t.setColumns(3);
        QCOMPARE(t.Column(3).xWidth, 1600);
        QVERIFY(t.Cell(2, 3).Contents.toString().isEmpty());
        // Cell and Column check their 1-based indices and throw std::out_of_range, so row 3 of a
        // two-row table and column 0 are both refused.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, t.Cell(3, 1));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, t.Column(0));
        richtext::RichTextBox box;
        box.setText("kept");
        // A builder with no rows or columns set inserts nothing, so the box keeps its text.
        clsRTFtable none;
        none.InsertTable(box);
        QCOMPARE(box.Text(), QString("kept"));
    }

    void cellTextCannotBreakTheTable() {
        clsRTFtable t;
        t.setColumns(2);
        t.setRows(1);
        // Braces and a \par control word typed into a cell must come back as literal text, and the
        // grid must still read as one row of two cells.
        t.Cell(1, 1).Contents = QStringLiteral("a}\\par{b");
        t.Cell(1, 2).Contents = QStringLiteral("5 \u00B5m");
        richtext::RichTextBox box, copy;
        t.InsertTable(box);
        reread(box, copy);
        QCOMPARE(tableShapes(copy), QStringList{"1x2"});
        QVERIFY(copy.Text().contains("a}\\par{b"));
        QVERIFY(copy.Text().contains("5 \u00B5m"));
    }

    void insertTableCommand_data() {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("cols");
        QTest::addColumn<QString>("shape");
        QTest::newRow("default") << "2"
                                 << "2"
                                 << "2x2";
        // 22 is the largest count the dialog accepts for rows and columns; 23 is refused in
        // dialogRefusesBadValues.
        QTest::newRow("largest") << "22"
                                 << "22"
                                 << "22x22";
        QTest::newRow("one cell") << "1"
                                  << "1"
                                  << "1x1";
    }
    void insertTableCommand() {
        QFETCH(QString, rows);
        QFETCH(QString, cols);
        QFETCH(QString, shape);
        ui::ScriptedUiHost host;
        richtext::RichTextBox box, copy;
        box.setText("Findings:\nIMPRESSION: normal \u20AC");
        // 9 puts the caret just after "Findings:", so the table goes in before the second line.
        box.setSelStart(9);
        clsRTFtable table;
        answerTable(host, rows, cols, "350", true);
        editor::InsertTableCommand(box, table);
        // No message box may be shown; if one was, its text becomes the failure message.
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        QCOMPARE(tableShapes(box), QStringList{shape});
        QCOMPARE(box.SelStart(), 11); // in the first cell
        // The text around the table and a euro sign already in it stay as they were.
        QVERIFY(box.Text().startsWith("Findings:"));
        QVERIFY(box.Text().endsWith("IMPRESSION: normal \u20AC"));
        // The RTF the box writes is read into a second box, which must show the same text and the
        // same single table.
        reread(box, copy);
        QCOMPARE(copy.Text(), box.Text());
        QCOMPARE(tableShapes(copy), QStringList{shape});
        // The answer checked the centre box, so the written table row carries \trqc.
        QVERIFY(box.TextRTF().contains("\\trqc"));
    }

    void twoInsertionsGiveTwoTablesAndSelectionIsReplaced() {
        ui::ScriptedUiHost host;
        richtext::RichTextBox box;
        box.setText("AAA BBB");
        // The same builder serves both commands; each answer sets its own shape.
        clsRTFtable table;
        // Selecting "BBB" (start 4, length 3) makes the first table replace it rather than sit
        // beside it.
        box.setSelStart(4);
        box.setSelLength(3);
        answerTable(host, "2", "3", "200", false);
        editor::InsertTableCommand(box, table);
        QVERIFY(!box.Text().contains("BBB"));
        // With the caret at 0 the second table goes before the first, so the shapes read 1x2 then
        // 2x3 in document order.
        box.setSelStart(0);
        answerTable(host, "1", "2", "200", false);
        editor::InsertTableCommand(box, table);
        QCOMPARE(tableShapes(box), (QStringList{"1x2", "2x3"}));
        // Neither answer checked the centre box, so no row is centred.
        QVERIFY(!box.TextRTF().contains("\\trqc"));
    }

    void dialogRefusesBadValues_data() {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("cols");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("message");
        QTest::newRow("23 rows") << "23"
                                 << "2"
                                 << "350"
                                 << "Number must be between 1 and 22";
        QTest::newRow("23 columns") << "2"
                                    << "23"
                                    << "350"
                                    << "Number must be between 1 and 22";
        QTest::newRow("no rows") << "0"
                                 << "2"
                                 << "350"
                                 << "Number must be between 1 and 22";
        QTest::newRow("negative width") << "2"
                                        << "2"
                                        << "-5"
                                        << "Column width must be between 1 and 3168";
        QTest::newRow("zero width") << "2"
                                    << "2"
                                    << "0"
                                    << "Column width must be between 1 and 3168";
    }
    void dialogRefusesBadValues() {
        QFETCH(QString, rows);
        QFETCH(QString, cols);
        QFETCH(QString, width);
        QFETCH(QString, message);
        ui::ScriptedUiHost host;
        richtext::RichTextBox box;
        box.setText("unchanged");
        clsRTFtable table;
        bool stillOpen = false;
        // OK is pressed with a bad value: the dialog must show its error and stay unaccepted, so
        // Cancel is pressed afterwards to leave it.
        host.onModal([&](QDialog* d) {
            d->findChild<QLineEdit*>("txtRows")->setText(rows);
            d->findChild<QLineEdit*>("txtCol")->setText(cols);
            d->findChild<QLineEdit*>("txtWidth")->setText(width);
            d->findChild<QPushButton*>("cmdOkay")->click(); // Enter with the value still in its box
            stillOpen = d->result() != QDialog::Accepted;
            d->findChild<QPushButton*>("cmdCancel")->click();
            return d->result();
        });
        editor::InsertTableCommand(box, table);
        QVERIFY(stillOpen);
        // Only the first message is checked; each data row has just one bad box.
        QCOMPARE(host.shown.first().text, message);
        QCOMPARE(host.shown.first().title, QString("Table Error"));
        // After Cancel the box keeps its text and gains no table.
        QCOMPARE(box.Text(), QString("unchanged"));
        QVERIFY(tableShapes(box).isEmpty());
    }

    void lettersAreDroppedFromTheBoxes() {
        ui::ScriptedUiHost host;
        QString typed;
        host.onModal([&](QDialog* d) {
            auto* rows = d->findChild<QLineEdit*>("txtRows");
            // The box is cleared first so that only the typed keys end up in it.
            rows->clear();
            // The keys are sent one by one: the digit is kept and the letter refused, which shows
            // one "Numbers only!" message.
            QTest::keyClicks(rows, "3x");
            typed = rows->text();
            d->findChild<QPushButton*>("cmdCancel")->click();
            return d->result();
        });
        richtext::RichTextBox box;
        clsRTFtable table;
        editor::InsertTableCommand(box, table);
        QCOMPARE(typed, QString("3"));
        QCOMPARE(host.shown.size(), 1);
        QCOMPARE(host.shown.first().text, QString("Numbers only!"));
        QCOMPARE(host.shown.first().title, QString("Enter a number"));
        // After Cancel the dialog's TableDlgCancelled flag is set.
        QVERIFY(editor::TableDialog().TableDlgCancelled);
    }
};

RIS_TEST(TstRtfTables)
#include "tst_rtftables.moc"
