// The film-size slots: the rule that reads a count from a grid cell,
// the form a count travels in, and the grid layouts by site and section.
#include "support/testrunner.h"

#include <films/FilmSlots.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>

#include <QTest>

using namespace films;

// Only the free functions ReadCount, CountArg, LayoutFor and InitFilmGrid are exercised, with no
// database and no dialog.
class TstFilmSlots : public QObject {
    Q_OBJECT
private slots:
    // One rule in every layout: digits only, blanks around them ignored, up
    // to what a count holds; anything else is no count.
    void readCount_data() {
        QTest::addColumn<QString>("text");
        // ReadCount returns std::optional<int>; the test compares value_or(-1), so an empty
        // optional shows as -1.
        QTest::addColumn<int>("count"); // -1: no count
        QTest::newRow("3") << "3" << 3;
        // An empty cell reads as 0, not as no count, so a blank grid cell counts as zero films.
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("blanks around") << " 5 " << 5;
        QTest::newRow("leading zeros") << "007" << 7;
        QTest::newRow("largest") << "32767" << 32767;
        // 32767 is the largest accepted value; one more is no count, like any longer digit string.
        QTest::newRow("too many") << "32768" << -1;
        QTest::newRow("far too many") << "99999999999999999999" << -1;
        QTest::newRow("negative") << "-5" << -1;
        QTest::newRow("thousands separator") << "1,000" << -1;
        QTest::newRow("exponent d") << "1d2" << -1;
        QTest::newRow("exponent e") << "1e9" << -1;
        QTest::newRow("trailing letters") << "12abc" << -1;
        QTest::newRow("decimal") << "3.7" << -1;
        QTest::newRow("letters") << "abc" << -1;
        QTest::newRow("inner blank") << "1 2" << -1;
        QTest::newRow("plus sign") << "+3" << -1;
        // A digit character from another script is no count.
        QTest::newRow("other digits") << QString(QChar(0x0663)) << -1;
    }
    void readCount() {
        QFETCH(QString, text);
        QFETCH(int, count);
        const std::optional<int> n = ReadCount(text);
        QCOMPARE(n.value_or(-1), count);
    }

    void countArgs() {
        // A count of 0 or more gets a leading blank in place of a sign; a negative count keeps its
        // minus sign.
        QCOMPARE(CountArg(3), QString(" 3"));
        QCOMPARE(CountArg(0), QString(" 0"));
        QCOMPARE(CountArg(-1), QString("-1"));
    }

    void layouts_data() {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("lastCaption");
        QTest::newRow("standard") << int(FilmDialog::Used) << ""
                                  << "XRAY" << 9 << "SCF";
        QTest::newRow("fenwil") << int(FilmDialog::Used) << "FENWIL"
                                << "XRAY" << 9 << "12x12";
        QTest::newRow("oku x-ray") << int(FilmDialog::Used) << "OKU"
                                   << "XRAY" << 6 << "(14X17)";
        QTest::newRow("oku ct used") << int(FilmDialog::Used) << "OKU"
                                     << "CTSCAN" << 2 << "KODAK DRYFILM";
        // At OKU the CT section uses the dry-film layout only in the used dialog; the wasted
        // dialog keeps the six-row X-ray layout, so the layout depends on the dialog too.
        QTest::newRow("oku ct wasted") << int(FilmDialog::Wasted) << "OKU"
                                       << "CTSCAN" << 6 << "(14X17)";
    }
    void layouts() {
        QFETCH(int, dialog);
        QFETCH(QString, site);
        QFETCH(QString, section);
        QFETCH(int, rows);
        QFETCH(QString, lastCaption);
        grid::FlexGrid g;
        InitFilmGrid(g, LayoutFor(FilmDialog(dialog), site, section), "Films Used", site);
        QCOMPARE(g.Rows(), rows);
        QCOMPARE(g.Cols(), 3);
        QCOMPARE(g.FixedCols(), 2);
        // The row count includes the header row, so rows - 1 is the last slot and column 1 holds
        // its caption.
        QCOMPARE(g.TextMatrix(rows - 1, 1), lastCaption);
    }
};

RIS_TEST(TstFilmSlots)
#include "tst_filmslots.moc"
