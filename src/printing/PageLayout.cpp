/*
 * Turns a layout row of offsets and the page margins into the rectangles of the result's sections,
 * for the preview or for the printer, then splits the body text into pages and draws them.
 * previewGeometry or printerGeometry makes one PageGeometry; paginate measures the body against it
 * with FormatRange and no painter; drawPage paints each PagePlan; releaseFormatting frees the
 * boxes' format caches once drawing is done.
 */
#include "PageLayout.h"

#include <platform/richtext/richtextbox.h>

#include <QPainter>
#include <cmath>

namespace printing {

namespace {

// Each name is read as an index into a LayoutRow, so this order fixes which of the row's values it
// reads.
enum Col {
    DLeftMargin,
    DTopMargin,
    DRightMargin,
    DBottomMargin,
    BodyLeftMargin,
    BodyTopMargin,
    BodyRightMargin,
    BodyBottomMargin,
    HTop,
    HP1Top,
    HP1Right,
    HP2Top,
    HP2Left,
    HP2Right,
    HPL1Top,
    HPL1Bottom,
    HPL1Left,
    HPL1Right,
    HPL2Top,
    HPL2Left,
    HPL2Right,
    F1Top,
    F1bottom,
    F2Top,
    F2Right,
    F3Top,
    F3Left,
    F4Top,
    F4Bottom,
    F5Top,
    F6Top
};

// Takes exclusive right and bottom edges: edges(10, 20, 110, 70) is 100 wide and 50 high.
QRect edges(int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r - 1, b - 1)); }

// The fixed sections from the frame's left and right edges and the margin lines.
void blocks(PageGeometry& g, const LayoutRow& v, int L, int R, int TM, int BM, int left0) {
    using B = ResultSections;
    // Tops are offsets from the top margin line TM, subtracted for H, HPL1 and HPL2 and added for
    // the rest; each block ends at the bottom margin line BM except HPL1 and F1, pulled up, and
    // F4, pushed down.
    g.rect[B::H] = edges(L, TM - v[HTop], R, BM);
    g.rect[B::HP1] = edges(L, TM + v[HP1Top], R - v[HP1Right], BM);
    // HP2, HPL1, HPL2 and F3 take their left from left0; both callers pass the frame's left.
    g.rect[B::HP2] = edges(left0 + v[HP2Left], TM + v[HP2Top], R - v[HP2Right], BM);
    g.rect[B::HPL1] = edges(left0 + v[HPL1Left], TM - v[HPL1Top], R - v[HPL1Right], BM - v[HPL1Bottom]);
    g.rect[B::HPL2] = edges(left0 + v[HPL2Left], TM - v[HPL2Top], R - v[HPL2Right], BM);
    g.rect[B::F1] = edges(L, TM + v[F1Top], R, BM - v[F1bottom]);
    g.rect[B::F2] = edges(L, TM + v[F2Top], R - v[F2Right], BM);
    g.rect[B::F3] = edges(left0 + v[F3Left], TM + v[F3Top], R, BM);
    g.rect[B::F4] = edges(L, TM + v[F4Top], R, BM + v[F4Bottom]);
    g.rect[B::F5] = edges(L, TM + v[F5Top], R, BM);
    g.rect[B::F6] = edges(L, TM + v[F6Top], R, BM);
}

bool hasText(const richtext::RichTextBox* b) { return b->TextLength() > 0; }

} // namespace

PageGeometry previewGeometry(const LayoutRow& v, const Margins& m, int pw, int ph) {
    PageGeometry g;
    g.page = QRect(0, 0, pw, ph);
    // The frame around the margins: with pw 800, m.right 50 and DRightMargin 10, FR is 760.
    const int FL = m.left - v[DLeftMargin], FT = m.top + v[DTopMargin];
    const int FR = (pw - m.right) + v[DRightMargin], FB = (ph - m.bottom) - v[DBottomMargin];
    g.rect[ResultSections::Body] =
        edges(FL - v[BodyLeftMargin], FT - v[BodyTopMargin], FR - v[BodyRightMargin], FB - v[BodyBottomMargin]);
    blocks(g, v, FL, FR, m.top, ph - m.bottom, FL);
    return g;
}

PageGeometry printerGeometry(const LayoutRow& v, const Margins& m, int w, int ht, int ox, int oy,
                             bool leftAtLayoutColumn) {
    PageGeometry g;
    // Coordinates start at the printable area's corner, so the offsets ox and oy come off every
    // edge and off the page size.
    g.page = QRect(0, 0, w - ox, ht - oy);
    const int TM = m.top - oy, BM = ht - m.bottom - oy;
    // Where leftAtLayoutColumn is set, the layout's left value is itself the frame's left edge,
    // not an inset from the margin.
    const int L = leftAtLayoutColumn ? v[DLeftMargin] : m.left - ox - v[DLeftMargin];
    const int T = TM + v[DTopMargin], R = w - m.right - ox + v[DRightMargin], B = BM - v[DBottomMargin];
    g.rect[ResultSections::Body] =
        edges(L - v[BodyLeftMargin], T - v[BodyTopMargin], R + v[BodyRightMargin], B - v[BodyBottomMargin]);
    blocks(g, v, L, R, TM, BM, L);
    return g;
}

std::vector<PagePlan> paginate(const ResultSections& s, const PageGeometry& g, QPaintDevice* target) {
    richtext::RichTextBox* body = s.box(ResultSections::Body);
    const int n = body->TextLength();
    const QRect full = g.rect[ResultSections::Body];
    // The body of the last page stops above the last-page blocks that hold text.
    QRect lastRect = full;
    // Each block found lower down cuts the rectangle again, so the highest of them sets its
    // bottom.
    for (int b : {ResultSections::F1, ResultSections::F2, ResultSections::F3})
        if (hasText(s.box(b)) && g.rect[b].top() > full.top() && g.rect[b].top() <= lastRect.bottom())
            lastRect.setBottom(g.rect[b].top() - 1);

    std::vector<PagePlan> pages;
    int pos = 0;
    for (;;) {
        // With no painter FormatRange only measures; next is the first character that did not fit.
        const richtext::FormatResult inFull = body->FormatRange(nullptr, target, full, pos);
        if (inFull.next >= n) {
            const richtext::FormatResult inLast = body->FormatRange(nullptr, target, lastRect, pos);
            if (inLast.next >= n) {
                pages.push_back({pos, n, lastRect, true});
                break;
            }
            if (inLast.next > pos) { // the rest would run under the signatures: continue on a new page
                pages.push_back({pos, inLast.next, lastRect, false});
                pos = inLast.next;
                continue;
            }
            // Not a line fits above the signatures: the body keeps its whole
            // rectangle and the last-page blocks go on a page of their own.
            pages.push_back({pos, n, full, false});
            pages.push_back({n, n, lastRect, true});
            break;
        }
        // No progress from pos would repeat the same page forever, so the layout is refused.
        if (inFull.next <= pos)
            throw LayoutError(
                QStringLiteral("The result text does not fit the page layout: a page would take none of it. "
                               "Please contact IT department to check the print layout."));
        pages.push_back({pos, inFull.next, full, false});
        pos = inFull.next;
    }
    return pages;
}

void drawPage(const ResultSections& s, const PageGeometry& g, const PagePlan& plan, QPainter& p, QPaintDevice* target) {
    using B = ResultSections;
    const auto draw = [&](int b) { s.box(b)->FormatRange(&p, target, g.rect[b], 0); };
    draw(B::H);
    if (plan.to > plan.from) s.box(B::Body)->FormatRange(&p, target, plan.body, plan.from, plan.to);
    // The last-page blocks F1 to F3 appear only on the plan marked last; H, F4 to F6 and the HP
    // blocks appear on every page.
    if (plan.last)
        for (int b : {B::F1, B::F2, B::F3}) draw(b);
    for (int b : {B::F4, B::F5, B::F6, B::HP1, B::HP2, B::HPL1, B::HPL2}) draw(b);
}

void releaseFormatting(const ResultSections& s) {
    for (int i = 0; i < ResultSections::Count; ++i) s.box(i)->ReleaseFormatCache();
}

} // namespace printing
