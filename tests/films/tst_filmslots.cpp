// The film-size slots: the two rules that read a count from a grid cell,
// the form a count travels in, and the grid layouts by site and section.
#include "support/testrunner.h"

#include <films/FilmSlots.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>

#include <QTest>

using namespace films;

class TstFilmSlots : public QObject {
    Q_OBJECT
private slots:
    void readCount_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("oku");
        QTest::addColumn<int>("count");
        QTest::newRow("standard 3") << "3" << false << 3;
        QTest::newRow("standard half to even down") << "2.5" << false << 2;
        QTest::newRow("standard half to even up") << "3.5" << false << 4;
        QTest::newRow("standard leading number") << "12abc" << false << 12;
        QTest::newRow("standard letters") << "abc" << false << 0;
        QTest::newRow("standard empty") << "" << false << 0;
        QTest::newRow("standard trailing blank") << "5 " << false << 5;
        QTest::newRow("standard negative") << "-1" << false << -1;
        QTest::newRow("oku number") << "12" << true << 12;
        QTest::newRow("oku trailing letter") << "1a" << true << 0;
        QTest::newRow("oku trailing blank") << "5 " << true << 0;
        QTest::newRow("oku empty") << "" << true << 0;
    }
    void readCount() {
        QFETCH(QString, text);
        QFETCH(bool, oku);
        QFETCH(int, count);
        QCOMPARE(ReadCount(text, oku ? FilmLayout::OkuXRay : FilmLayout::Standard), count);
    }

    // A count the 16-bit range cannot hold, or an OKU text ending in a digit
    // that is no number, is refused rather than saved as something else.
    void unreadableCounts() {
        QVERIFY_THROWS_EXCEPTION(platform::ConversionError, ReadCount("40000", FilmLayout::Standard));
        QVERIFY_THROWS_EXCEPTION(platform::ConversionError, ReadCount("a1", FilmLayout::OkuXRay));
    }

    void countArgs() {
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
        QCOMPARE(g.TextMatrix(rows - 1, 1), lastCaption);
    }
};

RIS_TEST(TstFilmSlots)
#include "tst_filmslots.moc"
