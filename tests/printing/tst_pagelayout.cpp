// Where the sections stand on a page, and how the body is split over pages:
// every page loop ends, the last page keeps the body above the end-of-report
// line and the signatures, and a layout that takes no text is refused.
#include "support/testrunner.h"

#include <platform/richtext/richtextbox.h>
#include <printing/PageLayout.h>

#include <QPicture>
#include <QTest>

using namespace printing;
using B = ResultSections;

namespace {

// The all-zero layout row is the baseline each one-column change is measured against.
LayoutRow zeros() { return LayoutRow{}; }

// Name matching is exact and case-sensitive, and an unknown name aborts the run through qFatal, so
// a mistyped data row fails at once.
int column(const char* name) {
    for (int i = 0; i < kLayoutColumnCount; ++i)
        if (QLatin1String(kLayoutColumns[i]) == QLatin1String(name)) return i;
    qFatal("no column %s", name);
}

// n = 0 gives an RTF body with no paragraphs.
QString paragraphs(int n) {
    QString s = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ");
    for (int i = 0; i < n; ++i) s += QStringLiteral("Line %1 of the findings.\\par ").arg(i);
    return s + QLatin1Char('}');
}

// A body rectangle of 200 lines' height above a footer block at a given top.
PageGeometry pageWithFooter(int footerTop) {
    // Every section gets the same frame first; then the top of F1 decides how far down the body
    // may run on the last page.
    PageGeometry g;
    g.page = QRect(0, 0, 12000, 16000);
    for (auto& r : g.rect) r = QRect(1000, 1000, 9000, 14000);
    g.rect[B::Body] = QRect(1000, 1000, 9000, 14000);
    g.rect[B::F1] = QRect(1000, footerTop, 9000, 500);
    return g;
}

} // namespace

class TstPageLayout : public QObject {
    Q_OBJECT
private slots:
    void allZeroColumnsGiveOneFrame() {
        // With an all-zero layout and no margins every section is the page inset by 1400: on an
        // 11906-wide page that is 1400 to 11906 - 1400 - 1 = 10505.
        const int pw = 11906, ph = 16838;
        const PageGeometry g = previewGeometry(zeros(), Margins{}, pw, ph);
        const QRect frame(QPoint(1400, 1400), QPoint(pw - 1400 - 1, ph - 1400 - 1));
        for (int b = 0; b < B::Count; ++b) QCOMPARE(g.rect[b], frame);
        // The printer offsets 100 and 50 move every rectangle left and up: the left edge 1400 -
        // 100 = 1300, the top 1400 - 50 = 1350.
        const PageGeometry p = printerGeometry(zeros(), Margins{}, 12240, 15840, 100, 50, false);
        const QRect printed(QPoint(1300, 1350), QPoint(12240 - 1400 - 100 - 1, 15840 - 1400 - 50 - 1));
        for (int b = 0; b < B::Count; ++b) QCOMPARE(p.rect[b], printed);
    }

    // Each row sets one column to 200 and gives the expected move of each edge of one section.
    void columnsMoveTheirEdges_data() {
        QTest::addColumn<QString>("col");
        QTest::addColumn<bool>("printer");
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("dLeft");
        QTest::addColumn<int>("dTop");
        QTest::addColumn<int>("dRight");
        QTest::addColumn<int>("dBottom");
        QTest::newRow("body right, preview") << "BodyRightMargin" << false << int(B::Body) << 0 << 0 << -200 << 0;
        // The same column moves the body's right edge -200 in the preview but +200 on the printer.
        QTest::newRow("body right, printer") << "BodyRightMargin" << true << int(B::Body) << 0 << 0 << 200 << 0;
        QTest::newRow("F4 bottom goes down") << "F4Bottom" << false << int(B::F4) << 0 << 0 << 0 << 200;
        QTest::newRow("F1 bottom goes up") << "F1bottom" << true << int(B::F1) << 0 << 0 << 0 << -200;
        QTest::newRow("H top goes up") << "HTop" << false << int(B::H) << 0 << -200 << 0 << 0;
        // On the printer DTopMargin moves only the body's top; the next row shows the header
        // staying put.
        QTest::newRow("frame top moves the body alone") << "DTopMargin" << true << int(B::Body) << 0 << 200 << 0 << 0;
        QTest::newRow("frame top leaves the header") << "DTopMargin" << true << int(B::H) << 0 << 0 << 0 << 0;
        // DLeftMargin 200 moves every block's left edge by -200 on the printer, F6 included.
        QTest::newRow("frame left moves every block") << "DLeftMargin" << true << int(B::F6) << -200 << 0 << 0 << 0;
        QTest::newRow("HP2 left") << "HP2Left" << false << int(B::HP2) << 200 << 0 << 0 << 0;
    }
    void columnsMoveTheirEdges() {
        QFETCH(QString, col);
        QFETCH(bool, printer);
        QFETCH(int, box);
        QFETCH(int, dLeft);
        QFETCH(int, dTop);
        QFETCH(int, dRight);
        QFETCH(int, dBottom);
        LayoutRow row = zeros();
        row[column(qPrintable(col))] = 200;
        const auto geo = [&](const LayoutRow& r) {
            // Offsets are zero and the flag is false here, so only the column moves the edges.
            return printer ? printerGeometry(r, Margins{}, 12240, 15840, 0, 0, false)
                           : previewGeometry(r, Margins{}, 11906, 16838);
        };
        const QRect before = geo(zeros()).rect[box], after = geo(row).rect[box];
        QCOMPARE(after.left() - before.left(), dLeft);
        QCOMPARE(after.top() - before.top(), dTop);
        QCOMPARE(after.right() - before.right(), dRight);
        QCOMPARE(after.bottom() - before.bottom(), dBottom);
    }

    void oneSiteTakesTheLeftEdgeFromTheLayoutAlone() {
        LayoutRow row = zeros();
        row[column("DLeftMargin")] = 900;
        row[column("F3Left")] = 300;
        // With the last argument true the left edges come from the layout alone: the header at
        // 900, F3 at 900 + 300 = 1200, and the 120 offset is not subtracted.
        const PageGeometry g = printerGeometry(row, Margins{}, 12240, 15840, 120, 0, true);
        QCOMPARE(g.rect[B::H].left(), 900);
        QCOMPARE(g.rect[B::F3].left(), 1200);
    }

    void theBodyFlowsOverPages_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("minPages");
        // An empty body still yields one page.
        QTest::newRow("empty") << 0 << 1;
        QTest::newRow("one page") << 5 << 1;
        QTest::newRow("many pages") << 400 << 3;
    }
    void theBodyFlowsOverPages() {
        QFETCH(int, lines);
        QFETCH(int, minPages);
        ResultSections s;
        s.box(B::Body)->setTextRTF(paragraphs(lines));
        s.box(B::F1)->setTextRTF("{\\rtf1 -END OF REPORT-\\par}");
        const PageGeometry g = previewGeometry(zeros(), Margins{}, 11906, 16838);
        QPicture target;
        // paginate lays the body out on target and returns one plan per page.
        const auto pages = paginate(s, g, &target);
        QVERIFY(int(pages.size()) >= minPages);
        if (lines <= 5) QCOMPARE(int(pages.size()), 1);
        int at = 0;
        // The plans must cover the body without gaps: each page starts where the previous one
        // ended, only the final plan is marked last, and the end equals TextLength.
        for (size_t i = 0; i < pages.size(); ++i) {
            QCOMPARE(pages[i].from, at);
            QVERIFY(pages[i].to >= pages[i].from);
            QCOMPARE(pages[i].last, i + 1 == pages.size());
            at = pages[i].to;
        }
        QCOMPARE(at, s.box(B::Body)->TextLength());
    }

    void theLastPageKeepsTheBodyAboveTheSignatures() {
        ResultSections s;
        s.box(B::F1)->setTextRTF("{\\rtf1 -END OF REPORT-\\par}");
        QPicture target;
        // A body that fills most of one page: with the footer low it fits,
        // with the footer high the rest goes on a second page.
        s.box(B::Body)->setTextRTF(paragraphs(40));
        // With F1 at 14000 the body fits one page and stops at 13999, one unit above the footer.
        const auto low = paginate(s, pageWithFooter(14000), &target);
        QCOMPARE(int(low.size()), 1);
        QCOMPARE(low[0].body.bottom(), 13999);
        const auto high = paginate(s, pageWithFooter(3000), &target);
        QVERIFY(high.size() >= 2);
        QVERIFY(high.back().last);
        for (const PagePlan& p : high) QCOMPARE(p.body.bottom(), 2999); // no page's body runs under the footer's top
        // The footer block is empty: the body may use the whole rectangle.
        s.box(B::F1)->setText(QString());
        // With F1 empty the body may use the whole rectangle, so 40 paragraphs fit on one page
        // even with the footer at 3000.
        QCOMPARE(int(paginate(s, pageWithFooter(3000), &target).size()), 1);
    }

    void aBodyRectangleWithoutRoomIsRefused() {
        ResultSections s;
        s.box(B::Body)->setTextRTF(paragraphs(3));
        LayoutRow row = zeros();
        row[column("BodyBottomMargin")] = 20000; // the body's bottom above its top
        const PageGeometry g = previewGeometry(row, Margins{}, 11906, 16838);
        QPicture target;
        // A body with no height must throw LayoutError instead of yielding pages.
        QVERIFY_THROWS_EXCEPTION(LayoutError, paginate(s, g, &target));
    }
};

RIS_TEST(TstPageLayout)
#include "tst_pagelayout.moc"
