#pragma once
// Page formatting: lay a range of a document's characters into a rectangle
// of a page (a printer page or a page image), draw it or only measure it, and
// give back the first character that did not fit. Printing and preview loop
// on that position, one page per call.
//
// Positions count the document's characters as the rich-text box does: a
// paragraph end, a table's start and end and each cell end are one character
// each. A page breaks between lines, never inside one; a table breaks between
// rows. A paragraph that must start a page (\page, \pagebb) ends the page
// before it.
//
// Progress: whenever `from` is before the end of the range and the rectangle
// has positive width and height, `next` is greater than `from`: a line, a
// picture or a table row taller than the whole rectangle is placed alone and
// cut at the rectangle's bottom (`clipped` tells). A rectangle without area
// (zero or negative width or height, or less than one device pixel) places
// nothing and returns `next == from` with `fitted` false: a caller that loops
// must stop when the position does not move.
#include <QPointer>
#include <QRect>
#include <memory>
#include <vector>

class QPaintDevice;
class QPainter;
class QTextDocument;

namespace richtext {

struct FormatResult {
    int next = 0; // first character that did not fit (the end of the range when all fitted)
    bool fitted = false; // the end of the range was reached
    bool clipped = false; // one line, picture or row taller than the rectangle was placed and cut
    int heightTwips = 0; // height taken by what was placed
};

class PageFormatter {
public:
    // The document must outlive the formatter's use; its changes are seen.
    explicit PageFormatter(QTextDocument* doc);
    ~PageFormatter();
    PageFormatter(const PageFormatter&) = delete;
    PageFormatter& operator=(const PageFormatter&) = delete;

    // Formats the characters from `from` to `to` (-1: to the end) into
    // `rectTwips` (twips from the device's origin: a printer's printable
    // area). With a painter it draws there; `target` is the device the text
    // is measured on (nullptr: the painter's device). Without a painter it
    // only measures, and `target` must be given.
    FormatResult format(QPainter* painter, QPaintDevice* target, const QRect& rectTwips, int from, int to = -1);

    // Characters of the document, as positions count them.
    int length() const;

    // Drops the cached layout (the next call lays the document out again).
    void release();

private:
    struct Unit {
        int start;
        double top, bottom;
        bool breakBefore;
    };
    struct Layout;
    void ensureLayout(QPaintDevice* target, int width);
    void buildUnits();
    void drawRange(QPainter* painter, size_t first, size_t last, double y0, double y1, double width);

    QPointer<QTextDocument> doc_;
    std::unique_ptr<Layout> layout_;
    std::vector<Unit> units_;
    bool dirty_ = true;
};

} // namespace richtext
