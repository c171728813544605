#include "pageformat.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <functional>

namespace richtext {

// The document laid out for one device resolution and one width. The layout
// keeps a stand-in image of the device's resolution as its paint device, so
// that it never points at a printer or page image that is gone.
struct PageFormatter::Layout {
    std::unique_ptr<QTextDocument> doc;
    QImage standIn;
    int dpiX = 0, dpiY = 0, width = 0;
    QMetaObject::Connection watch;
};

PageFormatter::PageFormatter(QTextDocument* doc) : doc_(doc) {}

PageFormatter::~PageFormatter() {
    if (layout_) QObject::disconnect(layout_->watch);
}

int PageFormatter::length() const { return doc_ ? std::max(0, doc_->characterCount() - 1) : 0; }

void PageFormatter::release() {
    if (layout_) QObject::disconnect(layout_->watch);
    layout_.reset();
    units_.clear();
    dirty_ = true;
}

void PageFormatter::ensureLayout(QPaintDevice* target, int width) {
    const int dpiX = target->logicalDpiX(), dpiY = target->logicalDpiY();
    if (layout_ && !dirty_ && layout_->dpiX == dpiX && layout_->dpiY == dpiY && layout_->width == width) {
        layout_->doc->documentLayout()->setPaintDevice(target);
        return;
    }
    release();
    layout_ = std::make_unique<Layout>();
    layout_->dpiX = dpiX;
    layout_->dpiY = dpiY;
    layout_->width = width;
    layout_->standIn = QImage(1, 1, QImage::Format_RGB32);
    layout_->standIn.setDotsPerMeterX(int(std::lround(dpiX / 0.0254)));
    layout_->standIn.setDotsPerMeterY(int(std::lround(dpiY / 0.0254)));
    layout_->watch = QObject::connect(doc_.data(), &QTextDocument::contentsChanged, [this] { dirty_ = true; });
    layout_->doc.reset(doc_->clone());
    QTextDocument* d = layout_->doc.get();
    d->setDocumentMargin(0);
    d->documentLayout()->setPaintDevice(target);
    d->setTextWidth(width);
    d->documentLayout()->documentSize();
    d->documentLayout()->blockBoundingRect(d->lastBlock()); // lays the whole document out
    dirty_ = false;
    buildUnits();
}

// The pieces a page may end between: each line of a paragraph outside a
// table, and each table row, in document order.
void PageFormatter::buildUnits() {
    units_.clear();
    QTextDocument* d = layout_->doc.get();
    QAbstractTextDocumentLayout* lay = d->documentLayout();
    bool breakNext = false;

    auto addBlock = [&](const QTextBlock& block) {
        const QTextLayout* tl = block.layout();
        const QRectF br = lay->blockBoundingRect(block);
        const QPointF origin = br.topLeft() - tl->boundingRect().topLeft();
        const QTextBlockFormat bf = block.blockFormat();
        bool breakBefore = breakNext || (bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
        breakNext = bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter;
        if (tl->lineCount() == 0) {
            units_.push_back(Unit{block.position(), br.top(), br.bottom(), breakBefore});
            return;
        }
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine line = tl->lineAt(i);
            const double top = origin.y() + line.y();
            units_.push_back(Unit{block.position() + line.textStart(), top, top + line.height(), breakBefore});
            breakBefore = false;
        }
    };

    auto addTable = [&](QTextTable* t) {
        const QRectF frame = lay->frameBoundingRect(t);
        bool breakBefore = breakNext || (t->format().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
        breakNext = t->format().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter;
        const int rows = t->rows(), cols = t->columns();
        std::vector<Unit> rowUnits;
        for (int r = 0; r < rows; ++r) {
            int start = -1;
            double top = 1e300, bottom = -1e300;
            for (int c = 0; c < cols; ++c) {
                const QTextTableCell cell = t->cellAt(r, c);
                if (!cell.isValid() || cell.row() != r || cell.column() != c) continue;
                if (start < 0) start = cell.firstPosition();
                const QTextTableCellFormat cf = cell.format().toTableCellFormat();
                const QRectF first = lay->blockBoundingRect(d->findBlock(cell.firstPosition()));
                const QRectF last = lay->blockBoundingRect(d->findBlock(cell.lastPosition()));
                top = std::min(top, first.top() - cf.topPadding() - cf.topBorder());
                bottom = std::max(bottom, last.bottom() + cf.bottomPadding() + cf.bottomBorder());
            }
            if (start < 0) continue; // every cell of the row belongs to the row above
            rowUnits.push_back(Unit{start, top, bottom, false});
        }
        if (rowUnits.empty()) return;
        // The first row starts at the table's top, the last ends at its bottom,
        // and a row starts where the one above ends.
        rowUnits.front().top = frame.top();
        rowUnits.back().bottom = std::max(rowUnits.back().bottom, frame.bottom());
        for (size_t k = 1; k < rowUnits.size(); ++k)
            rowUnits[k].top = std::min(rowUnits[k].top, std::max(rowUnits[k - 1].bottom, rowUnits[k - 1].top));
        rowUnits.front().breakBefore = breakBefore;
        units_.insert(units_.end(), rowUnits.begin(), rowUnits.end());
    };

    std::function<void(QTextFrame*)> walk = [&](QTextFrame* frame) {
        for (auto it = frame->begin(); !it.atEnd(); ++it) {
            if (QTextFrame* child = it.currentFrame()) {
                if (auto* t = qobject_cast<QTextTable*>(child)) addTable(t);
                else walk(child);
            } else {
                addBlock(it.currentBlock());
            }
        }
    };
    walk(d->rootFrame());
    std::stable_sort(units_.begin(), units_.end(), [](const Unit& a, const Unit& b) { return a.start < b.start; });
}

namespace {

// The bullet or number of a list paragraph, drawn as the layout draws it.
void drawListMarker(QPainter* p, const QTextBlock& block, const QPointF& origin, QPaintDevice* device) {
    const QTextList* list = block.textList();
    const QTextLayout* tl = block.layout();
    if (!list || tl->lineCount() == 0) return;
    const QFont font(QTextCursor(block).charFormat().font(), device);
    const QFontMetricsF fm(font);
    const QTextLine first = tl->lineAt(0);
    const QPointF pos = origin + first.naturalTextRect().topLeft();
    const auto style = list->format().style();
    p->save();
    p->setPen(Qt::black);
    if (style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
        style == QTextListFormat::ListSquare) {
        const double size = fm.lineSpacing() / 3;
        const QRectF r(pos.x() - fm.horizontalAdvance(u' ') - size, pos.y() + fm.height() / 2 - size / 2, size, size);
        p->setRenderHint(QPainter::Antialiasing);
        if (style == QTextListFormat::ListSquare) p->fillRect(r, Qt::black);
        else {
            p->setBrush(style == QTextListFormat::ListDisc ? QBrush(Qt::black) : QBrush());
            p->drawEllipse(r);
        }
    } else {
        const QString text = list->itemText(block);
        p->setFont(font);
        p->drawText(QPointF(pos.x() - fm.horizontalAdvance(u' ') - fm.horizontalAdvance(text), pos.y() + fm.ascent()),
                    text);
    }
    p->restore();
}

} // namespace

// Draws what lies between y0 and y1 of the laid-out document. The layout
// draws every block that reaches into its clip, and of those blocks one line
// more than it must on each side (cut away on paper, but still text in a
// PDF). So a paragraph that the page's top or bottom edge cuts through is
// drawn here line by line, and the layout draws only what lies between.
void PageFormatter::drawRange(QPainter* painter, size_t first, size_t last, double y0, double y1, double width) {
    QTextDocument* d = layout_->doc.get();
    QAbstractTextDocumentLayout* lay = d->documentLayout();
    constexpr double kSlack = 0.01;
    double top = y0, bottom = y1;

    auto inTable = [&](const QTextBlock& b) { return QTextCursor(b).currentTable() != nullptr; };
    auto drawLines = [&](const QTextBlock& b) {
        const QTextLayout* tl = b.layout();
        const QPointF origin = lay->blockBoundingRect(b).topLeft() - tl->boundingRect().topLeft();
        painter->save();
        painter->setPen(Qt::black);
        for (int k = 0; k < tl->lineCount(); ++k) {
            const QTextLine line = tl->lineAt(k);
            const double lt = origin.y() + line.y();
            if (lt < y0 - kSlack || lt + line.height() > y1 + kSlack) continue;
            if (k == 0) drawListMarker(painter, b, origin, lay->paintDevice());
            line.draw(painter, origin);
        }
        painter->restore();
    };

    // In reading order: the lines of a paragraph cut at the top, what lies
    // between, the lines of a paragraph cut at the bottom.
    const QTextBlock firstBlock = d->findBlock(units_[first].start);
    const QRectF firstRect = lay->blockBoundingRect(firstBlock);
    const bool cutAtTop = firstBlock.isValid() && !inTable(firstBlock) && firstRect.top() < y0 - kSlack &&
                          firstRect.bottom() > y0 + kSlack;
    if (cutAtTop) top = std::max(top, firstRect.bottom());
    const QTextBlock lastBlock = d->findBlock(units_[last].start);
    const QRectF lastRect = lay->blockBoundingRect(lastBlock);
    const bool cutAtBottom =
        lastBlock.isValid() && !inTable(lastBlock) && lastRect.bottom() > y1 + kSlack && lastRect.top() < y1 - kSlack;
    if (cutAtBottom) bottom = std::min(bottom, lastRect.top());

    if (cutAtTop) drawLines(firstBlock);
    if (bottom - top > 2 * kSlack) {
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = QRectF(0, top + kSlack, width, bottom - top - 2 * kSlack);
        ctx.palette.setColor(QPalette::Text, Qt::black);
        lay->draw(painter, ctx);
    }
    if (cutAtBottom && !(cutAtTop && lastBlock == firstBlock)) drawLines(lastBlock);
}

FormatResult PageFormatter::format(QPainter* painter, QPaintDevice* target, const QRect& rect, int from, int to) {
    FormatResult res;
    const int len = length();
    const int end = (to < 0 || to > len) ? len : to;
    from = std::clamp(from, 0, len);
    res.next = from;
    if (from >= end) {
        res.next = std::max(from, end);
        res.fitted = true;
        return res;
    }
    if (!target) target = painter ? painter->device() : nullptr;
    if (!target || !doc_) return res;
    const int dpiX = target->logicalDpiX(), dpiY = target->logicalDpiY();
    if (dpiX <= 0 || dpiY <= 0) return res;
    const double width = rect.width() * double(dpiX) / 1440.0;
    const double height = rect.height() * double(dpiY) / 1440.0;
    if (width < 1.0 || height < 1.0) return res; // no area: no progress

    ensureLayout(target, int(std::floor(width)));
    if (units_.empty()) {
        res.next = end;
        res.fitted = true;
        return res;
    }

    // The page starts with the line (or row) that holds `from`.
    auto first =
        std::upper_bound(units_.begin(), units_.end(), from, [](int pos, const Unit& u) { return pos < u.start; });
    size_t i0 = first == units_.begin() ? 0 : size_t(first - units_.begin()) - 1;
    const double y0 = units_[i0].top;
    const double limit = y0 + height;
    double drawnBottom = y0;
    size_t i = i0;
    while (i < units_.size() && units_[i].start < end) {
        const Unit& u = units_[i];
        if (i > i0 && u.breakBefore) break;
        if (u.bottom > limit + 0.01) {
            if (i == i0) { // taller than the whole rectangle: placed alone, cut
                res.clipped = true;
                drawnBottom = limit;
                ++i;
            }
            break;
        }
        drawnBottom = std::max(drawnBottom, u.bottom);
        ++i;
    }
    res.next = i < units_.size() ? std::min(units_[i].start, end) : end;
    if (res.next <= from && i > i0) res.next = std::min(from + 1, end); // never stand still
    res.fitted = res.next >= end;
    drawnBottom = std::min(drawnBottom, limit);
    res.heightTwips = int(std::lround((drawnBottom - y0) * 1440.0 / dpiY));

    if (painter) {
        QPaintDevice* pd = painter->device();
        const double sx = pd->logicalDpiX() / double(dpiX), sy = pd->logicalDpiY() / double(dpiY);
        painter->save();
        painter->translate(rect.left() * pd->logicalDpiX() / 1440.0, rect.top() * pd->logicalDpiY() / 1440.0);
        painter->scale(sx, sy);
        painter->translate(0, -y0);
        const QRectF clip(0, y0, width, drawnBottom - y0);
        painter->setClipRect(clip, Qt::IntersectClip);
        drawRange(painter, i0, std::max(i0, i - 1), y0, drawnBottom, width);
        painter->restore();
    }
    layout_->doc->documentLayout()->setPaintDevice(&layout_->standIn);
    return res;
}

} // namespace richtext
