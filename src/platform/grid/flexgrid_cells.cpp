// The flex grid's cell formats (colours, bold, pictures, alignment), its
// sorting and its painting of a cell.
#include "flexgrid.h"

#include <platform/convert.h>
#include <platform/twips.h>

#include <QHeaderView>
#include <QPainter>

namespace grid {

using platform::px;

namespace {

// Maps a flex alignment code to Qt flags, choosing the horizontal and the vertical part in two
// separate switches. A code outside the nine named ones (the general alignment) is right-aligned
// when `number` is true and left-aligned otherwise, and always centred vertically. Example:
// general alignment with the text "12.5" and number true gives AlignRight | AlignVCenter.
Qt::Alignment qtAlignment(int a, bool number) {
    Qt::Alignment h, v;
    switch (a) {
    case flexAlignLeftTop:
    case flexAlignLeftCenter:
    case flexAlignLeftBottom: h = Qt::AlignLeft; break;
    case flexAlignCenterTop:
    case flexAlignCenterCenter:
    case flexAlignCenterBottom: h = Qt::AlignHCenter; break;
    case flexAlignRightTop:
    case flexAlignRightCenter:
    case flexAlignRightBottom: h = Qt::AlignRight; break;
    default: h = number ? Qt::AlignRight : Qt::AlignLeft; break;
    }
    switch (a) {
    case flexAlignLeftTop:
    case flexAlignCenterTop:
    case flexAlignRightTop: v = Qt::AlignTop; break;
    case flexAlignLeftBottom:
    case flexAlignCenterBottom:
    case flexAlignRightBottom: v = Qt::AlignBottom; break;
    default: v = Qt::AlignVCenter; break;
    }
    return h | v;
}

// Sort keys: precomputed once per row and key column.
struct SortKey {
    // Only the generic sort reads kind. Since compare orders differing kinds by this value, an
    // ascending generic sort puts empty cells first, then numbers, then texts.
    int kind = 0; // generic: 0 empty, 1 number, 2 text
    double number = 0;
    QString text;
};

} // namespace

// ---------------------------------------------------------------------------
// Cell formats

QColor FlexGrid::CellBackColor(int row, int col) const {
    checkRow(row);
    checkCol(col);
    // Getters read through formatAt and accept null: a cell without a format gives an invalid
    // QColor here, not the grid's back colour.
    const CellFormat* f = formatAt(row, col);
    return f ? f->backColor() : QColor();
}

void FlexGrid::setCellBackColor(int row, int col, const QColor& color) {
    checkRow(row);
    checkCol(col);
    // Setters go through formatOf and use its pointer without a null check. cellChanged follows
    // every change so the cell is redrawn.
    formatOf(row, col)->setBack(color);
    cellChanged(row, col);
}

QColor FlexGrid::CellForeColor(int row, int col) const {
    checkRow(row);
    checkCol(col);
    const CellFormat* f = formatAt(row, col);
    return f ? f->foreColor() : QColor();
}

void FlexGrid::setCellForeColor(int row, int col, const QColor& color) {
    checkRow(row);
    checkCol(col);
    formatOf(row, col)->setFore(color);
    cellChanged(row, col);
}

bool FlexGrid::CellFontBold(int row, int col) const {
    checkRow(row);
    checkCol(col);
    const CellFormat* f = formatAt(row, col);
    // bold is three-state: a negative value means unset and falls back to the grid font's bold; 0
    // or 1 come from setCellFontBold. Example: a cell with no format, or with bold = -1, reports
    // font().bold().
    return f && f->bold >= 0 ? f->bold > 0 : font().bold();
}

void FlexGrid::setCellFontBold(int row, int col, bool bold) {
    checkRow(row);
    checkCol(col);
    // Once set, the cell no longer follows the grid font's bold, because 0 or 1 is never negative.
    formatOf(row, col)->bold = bold ? 1 : 0;
    cellChanged(row, col);
}

QPixmap FlexGrid::CellPicture(int row, int col) const {
    checkRow(row);
    checkCol(col);
    const CellFormat* f = formatAt(row, col);
    return f && f->picture ? *f->picture : QPixmap();
}

void FlexGrid::setCellPicture(int row, int col, const QPixmap& picture) {
    checkRow(row);
    checkCol(col);
    CellFormat* f = formatOf(row, col);
    // A null pixmap clears the stored picture. Any other pixmap is stored as a new copy owned by
    // the format through unique_ptr.
    if (picture.isNull()) f->picture.reset();
    else f->picture = std::make_unique<QPixmap>(picture);
    cellChanged(row, col);
}

int FlexGrid::CellAlignment(int row, int col) const {
    checkRow(row);
    checkCol(col);
    const CellFormat* f = formatAt(row, col);
    // align -1 means unset; the cell then takes its column's alignment, which is the same fallback
    // paintCell uses.
    return f && f->align >= 0 ? f->align : cols_[size_t(col)].align;
}

void FlexGrid::setCellAlignment(int row, int col, int alignment) {
    checkRow(row);
    checkCol(col);
    formatOf(row, col)->align = qint8(alignment);
    cellChanged(row, col);
}

void FlexGrid::setCellBackColor(const QColor& c) {
    // Each bulk setter calls the per-cell setter for every cell forTargetCells yields, so each of
    // those cells gets its own cellChanged.
    forTargetCells([&](int r, int k) { setCellBackColor(r, k, c); });
}
void FlexGrid::setCellForeColor(const QColor& c) {
    forTargetCells([&](int r, int k) { setCellForeColor(r, k, c); });
}
void FlexGrid::setCellFontBold(bool b) {
    forTargetCells([&](int r, int k) { setCellFontBold(r, k, b); });
}
void FlexGrid::setCellPicture(const QPixmap& p) {
    forTargetCells([&](int r, int k) { setCellPicture(r, k, p); });
}
void FlexGrid::setCellAlignment(int a) {
    forTargetCells([&](int r, int k) { setCellAlignment(r, k, a); });
}

void FlexGrid::setBackColor(const QColor& c) {
    backColor_ = c;
    // Grid-wide colours need a full repaint. In paintCell a cell's own colours override them, and
    // the selection colours override both.
    refreshAll();
}
void FlexGrid::setForeColor(const QColor& c) {
    foreColor_ = c;
    refreshAll();
}
void FlexGrid::setBackColorFixed(const QColor& c) {
    backColorFixed_ = c;
    refreshAll();
}
void FlexGrid::setForeColorFixed(const QColor& c) {
    foreColorFixed_ = c;
    refreshAll();
}
void FlexGrid::setBackColorSel(const QColor& c) {
    backColorSel_ = c;
    refreshAll();
}
void FlexGrid::setForeColorSel(const QColor& c) {
    foreColorSel_ = c;
    refreshAll();
}

// ---------------------------------------------------------------------------
// Sorting and redraw

bool FlexGrid::SortAppended(int order, int firstNew) {
    if (order <= flexSortNone || order > flexSortStringDescending) return false;
    // Starting at firstNew - 1 checks the last old row together with the new ones, clamped so
    // fixed rows are never included.
    const int from = std::max(fixedRows_, firstNew - 1);
    // Returns false without sorting when fewer than two rows are checked or when they are already
    // in order. Otherwise every non-fixed row is sorted. Example: fixedRows_ = 1, Rows() = 10,
    // firstNew = 8: rows 7..9 are checked, and if they are out of order rows 1..9 are sorted.
    if (Rows() - 1 - from < 1 || sortRows(order, from, Rows() - 1, true)) return false;
    sortRows(order, fixedRows_, Rows() - 1, false);
    return true;
}

void FlexGrid::Sort(int order) {
    if (order <= flexSortNone || order > flexSortStringDescending) return;
    int r1 = std::min(row_, rowSel_), r2 = std::max(row_, rowSel_);
    // When both the current row and the selection end lie in the fixed rows, every non-fixed row
    // is sorted.
    if (r2 < fixedRows_) {
        r1 = fixedRows_;
        r2 = Rows() - 1;
    }
    r1 = std::max(r1, fixedRows_);
    // A range of fewer than two rows has nothing to sort.
    if (r2 - r1 < 1) return;
    sortRows(order, r1, r2, false);
}

bool FlexGrid::sortRows(int order, int r1, int r2, bool checkOnly) {
    // The key columns are the selected column span, compared from left to right.
    const int c1 = std::min(col_, colSel_), c2 = std::max(col_, colSel_);
    const int nk = c2 - c1 + 1, n = r2 - r1 + 1;
    // Odd orders sort ascending and even orders descending, and (order + 1) / 2 picks the kind.
    // Example: order 1 gives generic ascending, order 2 generic descending, order 7 kind 4
    // ascending.
    const bool descending = order % 2 == 0;
    const int kind = (order + 1) / 2; // 1 generic, 2 numeric, 3 no-case, 4 string

    // The keys are a flat n × nk array, with row i and key k at i * nk + k. They are computed once
    // so that comparisons never reread cells.
    std::vector<SortKey> keys(size_t(n) * size_t(nk));
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < nk; ++k) {
            SortKey& key = keys[size_t(i) * nk + k];
            // A text made for the key (a source's cell) is folded in place.
            QString s = cellText(r1 + i, c1 + k);
            switch (kind) {
            case 1:
                // Blank or whitespace-only text is the empty kind; numeric text is parsed with
                // CDbl, and any other text is case-folded.
                if (s.trimmed().isEmpty()) key.kind = 0;
                else if (platform::IsNumeric(s)) {
                    key.kind = 1;
                    key.number = platform::CDbl(s);
                } else {
                    key.kind = 2;
                    key.text = std::move(s).toCaseFolded();
                }
                break;
            // The numeric sort stores Val of every cell, text cells included.
            case 2: key.number = platform::Val(s); break;
            case 3: key.text = std::move(s).toCaseFolded(); break;
            // The string sort keeps case, so QString::compare orders case-sensitively.
            default: key.text = std::move(s); break;
            }
        }
    }
    // Returns -1, 0 or 1 from the first key column that differs. Descending negates the result, so
    // equal rows stay 0.
    auto compare = [&](int a, int b) -> int {
        for (int k = 0; k < nk; ++k) {
            const SortKey& x = keys[size_t(a) * nk + k];
            const SortKey& y = keys[size_t(b) * nk + k];
            int c = 0;
            if (kind == 1) {
                if (x.kind != y.kind) c = x.kind < y.kind ? -1 : 1;
                else if (x.kind == 1) c = x.number < y.number ? -1 : (x.number > y.number ? 1 : 0);
                else if (x.kind == 2) c = x.text.compare(y.text);
            } else if (kind == 2) {
                c = x.number < y.number ? -1 : (x.number > y.number ? 1 : 0);
            } else {
                c = x.text.compare(y.text);
            }
            if (c != 0) return descending ? -c : c;
        }
        return 0;
    };
    // Rows that are in order already (a list that came sorted) stay as they are.
    bool inOrder = true;
    // This scan stops at the first adjacent pair that is out of order.
    for (int i = 1; i < n && inOrder; ++i) inOrder = compare(i - 1, i) <= 0;
    // The result means "already in order" when nothing needs moving, or when checkOnly asks only
    // for the check. Otherwise the rows are sorted and true is returned.
    if (inOrder || checkOnly) return inOrder;
    std::vector<int> perm(static_cast<size_t>(n));
    std::iota(perm.begin(), perm.end(), 0);
    // perm holds offsets from r1; stable_sort keeps equal rows in their former relative order.
    std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) { return compare(a, b) < 0; });

    resetModel([&] {
        std::vector<RowData> sorted;
        sorted.reserve(size_t(n));
        // perm[i] is the old offset of the row that goes to position i. Rows are first moved out
        // into `sorted` and only then back, because moving in place would overwrite rows not yet
        // read.
        for (int i : perm) sorted.push_back(std::move(rows_[size_t(r1 + i)]));
        for (int i = 0; i < n; ++i) rows_[size_t(r1 + i)] = std::move(sorted[size_t(i)]);
    });
    return true;
}

void FlexGrid::setRedraw(bool on) {
    // Calls that leave the state unchanged return early, so turning redraw on twice refreshes only
    // once.
    if (redraw_ == on) return;
    redraw_ = on;
    // Updates are switched on or off for both the cells' viewport and the header's viewport.
    // Turning them back on repaints everything, so changes made meanwhile show.
    viewport()->setUpdatesEnabled(on);
    horizontalHeader()->viewport()->setUpdatesEnabled(on);
    if (on) refreshAll();
}

// ---------------------------------------------------------------------------
// Painting

void FlexGrid::paintCell(QPainter* p, const QRect& rect, int row, int col) const {
    // Out-of-range cells draw nothing.
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) return;
    const bool fixed = row < fixedRows_ || col < fixedCols_;
    const CellFormat* f = formatAt(row, col);
    const bool sel = isHighlighted(row, col);
    // Colour precedence: the fixed or normal default first, then the cell's own colour where
    // hasBack or hasFore is set, and the selection colours last. A highlighted cell with its own
    // back colour is therefore drawn in selection colours.
    QColor back = fixed ? backColorFixed_ : backColor_;
    QColor fore = fixed ? foreColorFixed_ : foreColor_;
    if (f && f->hasBack) back = f->backColor();
    if (f && f->hasFore) fore = f->foreColor();
    if (sel) {
        back = backColorSel_;
        fore = foreColorSel_;
    }
    p->save();
    p->fillRect(rect, back);
    if (row < fixedRows_) { // the header draws its own grid lines
        p->setPen(palette().color(QPalette::Mid));
        p->drawLine(rect.topRight(), rect.bottomRight());
        p->drawLine(rect.bottomLeft(), rect.bottomRight());
    }
    // The picture and the text keep 2 pixels of padding from the cell's left and right edges.
    QRect inner = rect.adjusted(2, 0, -2, 0);
    if (f && f->picture && !f->picture->isNull()) {
        const QPixmap& pic = *f->picture;
        // The picture is scaled down to fit the cell with its aspect ratio kept, but never
        // enlarged. Example: a 64×32 pixmap in a 100×16 cell draws at 32×16, while a 10×10 pixmap
        // stays 10×10.
        const QSize s = pic.size().scaled(rect.size(), Qt::KeepAspectRatio).boundedTo(pic.size());
        const QRect pr(QPoint(inner.left(), rect.top() + (rect.height() - s.height()) / 2), s);
        p->drawPixmap(pr, pic);
        // The text then starts 3 pixels right of the picture.
        inner.setLeft(pr.right() + 3);
    }
    const QString text = cellText(row, col);
    if (!text.isEmpty()) {
        QFont font = this->font();
        if (f && f->bold >= 0) font.setBold(f->bold > 0);
        p->setFont(font);
        p->setPen(fore);
        // The same alignment fallback as CellAlignment. Under general alignment, numeric text is
        // drawn right-aligned.
        const int a = f && f->align >= 0 ? f->align : cols_[size_t(col)].align;
        const bool number = a == flexAlignGeneral && platform::IsNumeric(text);
        // The clip keeps text that does not fit from painting into neighbouring cells.
        p->setClipRect(rect);
        p->drawText(inner, int(qtAlignment(a, number)) | Qt::TextSingleLine, text);
    }
    // The dotted focus rectangle appears only on the current non-fixed cell while the grid has
    // focus. It is drawn 1 pixel inside the cell so the outline stays within rect.
    if (row == row_ && col == col_ && hasFocus() && !fixed) {
        p->setPen(QPen(fore, 1, Qt::DotLine));
        p->drawRect(rect.adjusted(0, 0, -1, -1));
    }
    // Restoring undoes the pen, font and clip so the next cell starts clean.
    p->restore();
}

} // namespace grid
