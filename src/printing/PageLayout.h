#pragma once
// The page layout of the own result layout and of template sections: where
// the twelve sections stand on a page (from the department's layout row and
// the four margins), how the body is split over pages, and how one page is
// drawn. Used by the preview renderer and the printer renderer alike.
//
// The body flows over as many pages as it needs; the letterhead, the patient
// and request blocks, the logos, the disclaimer, the draft notice and the
// print-date line stand on every page; the end-of-report line and the two
// signature blocks only on the last page. The body of the last page ends
// above the top of those three blocks (the text goes on to a further page
// when it would run under them), so that the signatures never cover findings.
#include "PrintQueries.h"
#include "ResultPrint.h"

#include <QRect>
#include <array>
#include <stdexcept>
#include <vector>

class QPainter;
class QPaintDevice;

namespace printing {

using LayoutRow = std::array<int, kLayoutColumnCount>;

struct Margins {
    int left = kMargin, top = kMargin, right = kMargin, bottom = kMargin;
};

// Rectangles in twips from the top-left corner of the printable area, one per
// section box (ResultSections::Box order).
struct PageGeometry {
    QRect page;
    std::array<QRect, ResultSections::Count> rect;
};

// The preview's geometry on a page of pw × ph twips.
PageGeometry previewGeometry(const LayoutRow& row, const Margins& m, int pw, int ph);
// The printer's geometry on a sheet of w × ht twips whose printable area
// starts ox, oy twips from its corner; `leftAtLayoutColumn` puts every left edge at the
// layout's own left column.
PageGeometry printerGeometry(const LayoutRow& row, const Margins& m, int w, int ht, int ox, int oy,
                             bool leftAtLayoutColumn);

// One page of the body: the characters from `from` to `to`, drawn into `body`.
struct PagePlan {
    int from = 0, to = 0;
    QRect body;
    bool last = false;
};

// A layout that cannot be printed: a body rectangle that takes no character.
class LayoutError : public std::runtime_error {
public:
    explicit LayoutError(const QString& what) : std::runtime_error(what.toStdString()) {}
    QString description() const { return QString::fromStdString(what()); }
};

// Splits the body over pages, measured on `target`. Throws LayoutError when
// a page would take no character of the body.
std::vector<PagePlan> paginate(const ResultSections& s, const PageGeometry& g, QPaintDevice* target);
// Draws one page on a painter in device units; `target` measures the text.
void drawPage(const ResultSections& s, const PageGeometry& g, const PagePlan& plan, QPainter& p, QPaintDevice* target);
// Releases the cached formatting of all twelve sections.
void releaseFormatting(const ResultSections& s);

} // namespace printing
