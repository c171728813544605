#include "flexgrid.h"

#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/twips.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>
#include <numeric>

namespace grid {

using platform::px;
using platform::twips;

// The table model: a thin view of the grid's own rows.
class FlexGridModel : public QAbstractTableModel {
public:
    explicit FlexGridModel(FlexGrid* g) : QAbstractTableModel(g), g_(g) {}
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : g_->Rows(); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : g_->Cols(); }
    QVariant data(const QModelIndex& i, int role) const override {
        if (!i.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
        return g_->cellText(i.row(), i.column());
    }
    Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::ItemIsEnabled; }
    using QAbstractTableModel::beginInsertColumns;
    using QAbstractTableModel::beginInsertRows;
    using QAbstractTableModel::beginRemoveColumns;
    using QAbstractTableModel::beginRemoveRows;
    using QAbstractTableModel::beginResetModel;
    using QAbstractTableModel::endInsertColumns;
    using QAbstractTableModel::endInsertRows;
    using QAbstractTableModel::endRemoveColumns;
    using QAbstractTableModel::endRemoveRows;
    using QAbstractTableModel::endResetModel;

private:
    FlexGrid* g_;
};

// The heading rows: drawn in the horizontal header so that they stay in place
// while the rows scroll, and scroll sideways with their columns.
class FlexHeader : public QHeaderView {
public:
    explicit FlexHeader(FlexGrid* g) : QHeaderView(Qt::Horizontal, g), g_(g) {
        setSectionResizeMode(QHeaderView::Fixed);
        setMinimumSectionSize(1);
        setDefaultSectionSize(px(kDefaultColWidth));
        setHighlightSections(false);
        setSectionsClickable(false);
    }
    QSize sizeHint() const override {
        QSize s = QHeaderView::sizeHint();
        s.setHeight(g_->fixedRowsHeightPx());
        return s;
    }

protected:
    void paintSection(QPainter* p, const QRect& rect, int logical) const override {
        int y = rect.top();
        for (int r = 0; r < g_->FixedRows(); ++r) {
            const int h = g_->rowHeightPx(r);
            if (h <= 0) continue;
            g_->paintCell(p, QRect(rect.left(), y, rect.width(), h), r, logical);
            y += h;
        }
    }
    void mousePressEvent(QMouseEvent* e) override { g_->headerMouse(e, 0); }
    void mouseReleaseEvent(QMouseEvent* e) override { g_->headerMouse(e, 1); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { g_->headerMouse(e, 2); }
    void mouseMoveEvent(QMouseEvent* e) override { g_->headerMouse(e, 3); }

private:
    FlexGrid* g_;
};

namespace {

class FlexDelegate : public QStyledItemDelegate {
public:
    explicit FlexDelegate(FlexGrid* g) : QStyledItemDelegate(g), g_(g) {}
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& i) const override {
        g_->paintCell(p, opt.rect, i.row(), i.column());
    }

private:
    FlexGrid* g_;
};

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
    int kind = 0; // generic: 0 empty, 1 number, 2 text
    double number = 0;
    QString text;
};

} // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent) {
    const QPalette pal = QApplication::palette();
    backColor_ = pal.color(QPalette::Base);
    foreColor_ = pal.color(QPalette::Text);
    backColorFixed_ = pal.color(QPalette::Button);
    foreColorFixed_ = pal.color(QPalette::ButtonText);
    backColorSel_ = pal.color(QPalette::Highlight);
    foreColorSel_ = pal.color(QPalette::HighlightedText);

    rows_.resize(2);
    cols_.resize(2);
    for (auto& r : rows_) r.text = QStringList(QList<QString>(2));

    model_ = new FlexGridModel(this);
    header_ = new FlexHeader(this);
    setHorizontalHeader(header_);
    setModel(model_);
    setItemDelegate(new FlexDelegate(this));
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(px(kDefaultRowHeight));
    QAbstractItemView::setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit Scroll(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit Scroll(); });
    applyGeometry();
}

FlexGrid::~FlexGrid() = default;

// ---------------------------------------------------------------------------
// Checks and small helpers

void FlexGrid::checkRow(int row, const char* message) const {
    if (row < 0 || row >= Rows()) throw GridError(QString::fromLatin1(message));
}

void FlexGrid::checkCol(int col, const char* message) const {
    if (col < 0 || col >= Cols()) throw GridError(QString::fromLatin1(message));
}

QString FlexGrid::cellText(int row, int col) const {
    const RowData& r = rows_[size_t(row)];
    if (r.source < 0) return r.text.value(col);
    if (col < sourceBegin_ || col >= sourceEnd_) return {};
    return source_->text(r.source, col - sourceBegin_);
}

QStringList& FlexGrid::ownTexts(int row) {
    RowData& r = rows_[size_t(row)];
    if (r.source >= 0) {
        QStringList text;
        text.reserve(Cols());
        for (int c = 0; c < Cols(); ++c) text << cellText(row, c);
        r.text = std::move(text);
        r.source = -1;
    }
    return r.text;
}

// A row's formats reach only as far as its last formatted cell, so that a
// list coloured in one column costs a few formats per row, not one per column.
FlexGrid::CellFormat* FlexGrid::formatOf(int row, int col) {
    RowData& r = rows_[size_t(row)];
    if (!r.format) r.format = std::make_unique<RowFormats>(&formatPool_);
    if (r.format->size() <= size_t(col)) r.format->resize(size_t(col) + 1);
    return &(*r.format)[size_t(col)];
}

const FlexGrid::CellFormat* FlexGrid::formatAt(int row, int col) const {
    const RowData& r = rows_[size_t(row)];
    if (!r.format || size_t(col) >= r.format->size()) return nullptr;
    return &(*r.format)[size_t(col)];
}

template <class F> void FlexGrid::forTargetCells(F f) {
    if (fillStyle_ == flexFillRepeat) {
        const int r1 = std::min(row_, rowSel_), r2 = std::max(row_, rowSel_);
        const int c1 = std::min(col_, colSel_), c2 = std::max(col_, colSel_);
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c) f(r, c);
    } else {
        f(row_, col_);
    }
}

bool FlexGrid::rowShown(int row) const { return rowHeightPx(row) > 0; }
bool FlexGrid::colShown(int col) const { return cols_[size_t(col)].width != 0; }

int FlexGrid::rowHeightPx(int row) const {
    const int h = rows_[size_t(row)].height;
    return h < 0 ? px(kDefaultRowHeight) : px(h);
}

int FlexGrid::fixedRowsHeightPx() const {
    int h = 0;
    for (int r = 0; r < fixedRows_ && r < Rows(); ++r) h += rowHeightPx(r);
    return h;
}

void FlexGrid::cellChanged(int row, int col) {
    if (!redraw_ || !isVisible()) return;
    if (row < fixedRows_) {
        header_->viewport()->update();
    } else {
        viewport()->update(visualRect(model_->index(row, col)));
    }
}

void FlexGrid::refreshAll() {
    if (!redraw_) return;
    viewport()->update();
    header_->viewport()->update();
}

void FlexGrid::applyColumn(int col) {
    const int w = cols_[size_t(col)].width;
    if (w == 0) {
        setColumnHidden(col, true);
    } else {
        setColumnHidden(col, false);
        header_->resizeSection(col, std::max(1, px(w < 0 ? kDefaultColWidth : w)));
    }
}

void FlexGrid::applyRow(int row) {
    const bool hide = row < fixedRows_ || rows_[size_t(row)].height == 0;
    setRowHidden(row, hide);
    if (!hide) verticalHeader()->resizeSection(row, std::max(1, rowHeightPx(row)));
    if (row < fixedRows_) {
        header_->setVisible(fixedRows_ > 0);
        header_->updateGeometry();
        updateGeometries();
    }
}

void FlexGrid::applyGeometry() {
    for (int c = 0; c < Cols(); ++c) applyColumn(c);
    for (int r = 0; r < Rows(); ++r) {
        const RowData& d = rows_[size_t(r)];
        if (r < fixedRows_ || d.height >= 0) applyRow(r);
    }
    header_->setVisible(fixedRows_ > 0);
    header_->updateGeometry();
    updateGeometries();
    refreshAll();
}

void FlexGrid::resetModel(const std::function<void()>& change) {
    model_->beginResetModel();
    change();
    model_->endResetModel();
    applyGeometry();
}

// ---------------------------------------------------------------------------
// Size and layout

void FlexGrid::setRows(int n) {
    if (n < fixedRows_ || n < 0) throw GridError(QStringLiteral("Invalid Rows value"));
    const int old = Rows();
    if (n == old) return;
    if (n > old) {
        model_->beginInsertRows({}, old, n - 1);
        rows_.resize(size_t(n));
        for (int r = old; r < n; ++r) rows_[size_t(r)].text = QStringList(QList<QString>(Cols()));
        model_->endInsertRows();
    } else {
        model_->beginRemoveRows({}, n, old - 1);
        rows_.resize(size_t(n));
        model_->endRemoveRows();
    }
    row_ = std::clamp(row_, 0, std::max(0, n - 1));
    rowSel_ = std::clamp(rowSel_, 0, std::max(0, n - 1));
    refreshAll();
}

void FlexGrid::setCols(int n) {
    if (n < fixedCols_ || n < 0) throw GridError(QStringLiteral("Invalid Cols value"));
    const int old = Cols();
    if (n == old) return;
    if (n > old) model_->beginInsertColumns({}, old, n - 1);
    else model_->beginRemoveColumns({}, n, old - 1);
    cols_.resize(size_t(n));
    for (RowData& r : rows_) {
        if (r.source < 0) r.text.resize(n);
        if (r.format && r.format->size() > size_t(n)) r.format->resize(size_t(n));
    }
    // Source cells of columns that went stay gone when the columns come back.
    sourceEnd_ = std::min(sourceEnd_, n);
    if (n > old) model_->endInsertColumns();
    else model_->endRemoveColumns();
    for (int c = old; c < n; ++c) applyColumn(c);
    col_ = std::clamp(col_, 0, std::max(0, n - 1));
    colSel_ = std::clamp(colSel_, 0, std::max(0, n - 1));
    refreshAll();
}

void FlexGrid::setFixedRows(int n) {
    if (n < 0 || n > Rows()) throw GridError(QStringLiteral("Invalid FixedRows value"));
    const int old = fixedRows_;
    fixedRows_ = n;
    for (int r = std::min(old, n); r < std::max(old, n); ++r) applyRow(r);
    header_->setVisible(n > 0);
    header_->updateGeometry();
    updateGeometries();
    if (row_ < n && Rows() > n) row_ = rowSel_ = n;
    refreshAll();
}

void FlexGrid::setFixedCols(int n) {
    if (n < 0 || n > Cols()) throw GridError(QStringLiteral("Invalid FixedCols value"));
    fixedCols_ = n;
    if (col_ < n && Cols() > n) col_ = colSel_ = n;
    refreshAll();
}

void FlexGrid::setFormatString(const QString& format) {
    formatString_ = format;
    const int semi = format.indexOf(QLatin1Char(';'));
    const QString colPart = semi < 0 ? format : format.left(semi);
    const QString rowPart = semi < 0 ? QString() : format.mid(semi + 1);
    const QStringList heads = colPart.split(QLatin1Char('|'));
    if (!colPart.isEmpty()) {
        if (Cols() != heads.size()) setCols(std::max(int(heads.size()), fixedCols_));
        const QFontMetrics fm(font());
        for (int c = 0; c < heads.size(); ++c) {
            QString h = heads[c];
            int align = -1;
            if (!h.isEmpty()) {
                const QChar m = h[0];
                if (m == u'<') align = flexAlignLeftCenter;
                else if (m == u'^') align = flexAlignCenterCenter;
                else if (m == u'>') align = flexAlignRightCenter;
                if (align >= 0) h = h.mid(1);
            }
            if (align >= 0) cols_[size_t(c)].align = align;
            if (Rows() > 0) ownTexts(0)[c] = h;
            cols_[size_t(c)].width = twips(fm.horizontalAdvance(h) + 8);
            applyColumn(c);
        }
    }
    if (semi >= 0) {
        const QStringList rowHeads = rowPart.split(QLatin1Char('|'));
        if (Rows() < rowHeads.size()) setRows(int(rowHeads.size()));
        if (Cols() > 0) {
            const QFontMetrics fm(font());
            int widest = colPart.isEmpty() ? 0 : fm.horizontalAdvance(cellText(0, 0));
            for (int r = 0; r < rowHeads.size(); ++r) {
                if (r == 0 && rowHeads[r].isEmpty() && !colPart.isEmpty()) continue;
                ownTexts(r)[0] = rowHeads[r];
                widest = std::max(widest, fm.horizontalAdvance(rowHeads[r]));
            }
            cols_[0].width = twips(widest + 8);
            applyColumn(0);
        }
    }
    header_->updateGeometry();
    refreshAll();
}

int FlexGrid::ColWidth(int col) const {
    checkCol(col);
    const int w = cols_[size_t(col)].width;
    return w < 0 ? kDefaultColWidth : w;
}

void FlexGrid::setColWidth(int col, int tw) {
    checkCol(col);
    cols_[size_t(col)].width = tw < 0 ? -1 : tw;
    applyColumn(col);
}

int FlexGrid::RowHeight(int row) const {
    checkRow(row);
    const int h = rows_[size_t(row)].height;
    return h < 0 ? kDefaultRowHeight : h;
}

void FlexGrid::setRowHeight(int row, int tw) {
    checkRow(row);
    rows_[size_t(row)].height = tw < 0 ? -1 : tw;
    applyRow(row);
}

int FlexGrid::ColAlignment(int col) const {
    checkCol(col);
    return cols_[size_t(col)].align;
}

void FlexGrid::setColAlignment(int col, int alignment) {
    checkCol(col);
    cols_[size_t(col)].align = alignment;
    refreshAll();
}

// ---------------------------------------------------------------------------
// Texts

QString FlexGrid::TextMatrix(int row, int col) const {
    checkRow(row);
    checkCol(col);
    return cellText(row, col);
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text) {
    checkRow(row);
    checkCol(col);
    ownTexts(row)[col] = text;
    cellChanged(row, col);
}

QString FlexGrid::Text() const { return TextMatrix(row_, col_); }

void FlexGrid::setText(const QString& text) {
    forTargetCells([&](int r, int c) { setTextMatrix(r, c, text); });
}

void FlexGrid::AddItem(const QString& tabSeparated, int index) {
    const int at = index < 0 ? Rows() : index;
    if (at > Rows()) throw GridError(QStringLiteral("Subscript out of range"));
    RowData d;
    d.text = QStringList(QList<QString>(Cols()));
    const QStringList parts = tabSeparated.split(QLatin1Char('\t'));
    for (int c = 0; c < parts.size() && c < Cols(); ++c) d.text[c] = parts[c];
    model_->beginInsertRows({}, at, at);
    rows_.insert(rows_.begin() + at, std::move(d));
    model_->endInsertRows();
    if (at <= row_ && index >= 0) ++row_;
    if (at <= rowSel_ && index >= 0) ++rowSel_;
    refreshAll();
}

void FlexGrid::RemoveItem(int index) {
    checkRow(index);
    if (index < fixedRows_) throw GridError(QStringLiteral("Cannot remove fixed row"));
    if (Rows() - fixedRows_ <= 1) throw GridError(QStringLiteral("Cannot remove last non-fixed row"));
    model_->beginRemoveRows({}, index, index);
    rows_.erase(rows_.begin() + index);
    model_->endRemoveRows();
    if (row_ > index || row_ >= Rows()) --row_;
    if (rowSel_ > index || rowSel_ >= Rows()) --rowSel_;
    refreshAll();
}

void FlexGrid::Clear() {
    // Every row shares one list of empty texts until it is written.
    const QStringList blank(Cols(), QString());
    for (RowData& r : rows_) {
        r.text = blank;
        r.source = -1;
        r.format.reset();
    }
    source_.reset();
    refreshAll();
}

void FlexGrid::Load(const QStringList& headings, int rowCount, const std::function<QString(int, int)>& text) {
    const int fields = int(headings.size());
    LoadRows(headings, rowCount, [&](int r) {
        QStringList line;
        line.reserve(fields);
        for (int f = 0; f < fields; ++f) line << text(r, f);
        return line;
    });
}

// The rows of a fresh load: the heading rows blank but for the headings in
// row 0 from column FixedCols on, the data rows still to be filled.
std::vector<FlexGrid::RowData> FlexGrid::headingRows(const QStringList& headings, int rows) const {
    std::vector<RowData> fresh(static_cast<size_t>(rows));
    const QStringList blank(fixedCols_ + int(headings.size()), QString());
    for (int r = 0; r < fixedRows_; ++r) fresh[size_t(r)].text = blank;
    if (fixedRows_ > 0)
        for (int f = 0; f < headings.size(); ++f) fresh[0].text[fixedCols_ + f] = headings[f];
    return fresh;
}

void FlexGrid::LoadRows(const QStringList& headings, int rowCount, const std::function<QStringList(int)>& line) {
    const int fields = int(headings.size());
    const int cols = fixedCols_ + fields;
    const int rows = fixedRows_ + std::max(0, rowCount);
    resetModel([&] {
        std::vector<RowData> fresh = headingRows(headings, rows);
        // Every row shares one list of empty texts until it is written.
        const QStringList blank(cols, QString());
        for (int r = 0; r < rowCount; ++r) {
            QStringList data = line(r);
            QStringList& text = fresh[size_t(fixedRows_ + r)].text;
            if (fixedCols_ == 0 && data.size() == fields) {
                text = std::move(data); // taken as it is, no copy
                continue;
            }
            text = blank;
            for (int f = 0; f < fields && f < data.size(); ++f) text[fixedCols_ + f] = std::move(data[f]);
        }
        rows_ = std::move(fresh);
        cols_.resize(size_t(cols));
        source_.reset();
    });
    toFirstDataCell();
}

void FlexGrid::LoadSource(const QStringList& headings, std::shared_ptr<const RowSource> source) {
    const int cols = fixedCols_ + int(headings.size());
    const int rowCount = source ? std::max(0, source->rowCount()) : 0;
    const int rows = fixedRows_ + rowCount;
    resetModel([&] {
        std::vector<RowData> fresh = headingRows(headings, rows);
        for (int r = 0; r < rowCount; ++r) fresh[size_t(fixedRows_ + r)].source = r;
        rows_ = std::move(fresh);
        cols_.resize(size_t(cols));
        source_ = rowCount > 0 ? std::move(source) : nullptr;
        sourceBegin_ = fixedCols_;
        sourceEnd_ = cols;
    });
    toFirstDataCell();
}

void FlexGrid::AppendSource(std::shared_ptr<const RowSource> source) {
    const int have = source_ ? source_->rowCount() : 0;
    const int total = source ? std::max(0, source->rowCount()) : 0;
    if (!source_ || sourceBegin_ != fixedCols_ || total < have) {
        QStringList headings;
        for (int c = fixedCols_; c < Cols(); ++c) headings << TextMatrix(0, c);
        LoadSource(headings, std::move(source));
        return;
    }
    if (total == have) {
        source_ = std::move(source);
        return;
    }
    const int first = Rows();
    model_->beginInsertRows({}, first, first + total - have - 1);
    rows_.resize(size_t(first + total - have));
    for (int r = 0; r < total - have; ++r) rows_[size_t(first + r)].source = have + r;
    source_ = std::move(source);
    model_->endInsertRows();
    refreshAll();
}

void FlexGrid::toFirstDataCell() {
    row_ = rowSel_ = std::min(fixedRows_, Rows() - 1);
    col_ = colSel_ = std::min(fixedCols_, Cols() - 1);
    row_ = rowSel_ = std::max(0, row_);
    col_ = colSel_ = std::max(0, col_);
}

// ---------------------------------------------------------------------------
// Current cell and selection

void FlexGrid::changeCurrent(int row, int col, bool byUser) {
    if (row == row_ && col == col_) {
        if (rowSel_ != row || colSel_ != col) setSelection(row, col);
        return;
    }
    emit LeaveCell();
    row_ = row;
    col_ = col;
    rowSel_ = row;
    colSel_ = col;
    emit EnterCell();
    emit RowColChange();
    emit SelChange();
    if (byUser && row >= fixedRows_ && rowShown(row) && colShown(col)) scrollTo(model_->index(row, col));
    refreshAll();
}

void FlexGrid::setSelection(int rowSel, int colSel) {
    if (rowSel == rowSel_ && colSel == colSel_) return;
    rowSel_ = rowSel;
    colSel_ = colSel;
    emit SelChange();
    refreshAll();
}

void FlexGrid::setRow(int row) {
    checkRow(row, "Invalid Row value");
    changeCurrent(row, col_, false);
}

void FlexGrid::setCol(int col) {
    checkCol(col, "Invalid Col value");
    changeCurrent(row_, col, false);
}

void FlexGrid::setRowSel(int row) {
    checkRow(row, "Invalid Row value");
    setSelection(row, colSel_);
}

void FlexGrid::setColSel(int col) {
    checkCol(col, "Invalid Col value");
    setSelection(rowSel_, col);
}

void FlexGrid::setSelectionMode(int mode) {
    selMode_ = mode;
    refreshAll();
}

void FlexGrid::setHighLight(int mode) {
    highLight_ = mode;
    refreshAll();
}

bool FlexGrid::isHighlighted(int row, int col) const {
    if (highLight_ == flexHighlightNever) return false;
    if (highLight_ == flexHighlightWithFocus && !hasFocus()) return false;
    if (row < fixedRows_ || col < fixedCols_) return false;
    const int r1 = std::min(row_, rowSel_), r2 = std::max(row_, rowSel_);
    const int c1 = std::min(col_, colSel_), c2 = std::max(col_, colSel_);
    switch (selMode_) {
    case flexSelectionByRow: return row >= r1 && row <= r2;
    case flexSelectionByColumn: return col >= c1 && col <= c2;
    default:
        if (r1 == r2 && c1 == c2) return false; // a single cell shows its focus frame only
        if (row == row_ && col == col_) return false; // the current cell inside a range
        return row >= r1 && row <= r2 && col >= c1 && col <= c2;
    }
}

// ---------------------------------------------------------------------------
// Scrolling

int FlexGrid::TopRow() const {
    const int r = rowAt(0);
    if (r < 0) return std::min(fixedRows_, std::max(0, Rows() - 1));
    return std::max(r, fixedRows_);
}

void FlexGrid::setTopRow(int row) {
    checkRow(row, "Invalid Row value");
    if (row < fixedRows_ || !rowShown(row)) return;
    int col = columnAt(0);
    if (col < 0) col = 0;
    scrollTo(model_->index(row, col), QAbstractItemView::PositionAtTop);
}

int FlexGrid::LeftCol() const {
    const int c = columnAt(0);
    return c < 0 ? 0 : c;
}

void FlexGrid::setLeftCol(int col) {
    checkCol(col, "Invalid Col value");
    if (!colShown(col)) return;
    horizontalScrollBar()->setValue(header_->sectionPosition(col));
}

bool FlexGrid::RowIsVisible(int row) const {
    checkRow(row);
    if (!rowShown(row)) return false;
    if (row < fixedRows_) return header_->isVisible() || !isVisible();
    const int top = rowViewportPosition(row);
    return top < viewport()->height() && top + rowHeightPx(row) > 0;
}

bool FlexGrid::ColIsVisible(int col) const {
    checkCol(col);
    if (!colShown(col)) return false;
    const int left = columnViewportPosition(col);
    return left < viewport()->width() && left + columnWidth(col) > 0;
}

// ---------------------------------------------------------------------------
// Cell formats

QColor FlexGrid::CellBackColor(int row, int col) const {
    checkRow(row);
    checkCol(col);
    const CellFormat* f = formatAt(row, col);
    return f ? f->backColor() : QColor();
}

void FlexGrid::setCellBackColor(int row, int col, const QColor& color) {
    checkRow(row);
    checkCol(col);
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
    return f && f->bold >= 0 ? f->bold > 0 : font().bold();
}

void FlexGrid::setCellFontBold(int row, int col, bool bold) {
    checkRow(row);
    checkCol(col);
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
    if (picture.isNull()) f->picture.reset();
    else f->picture = std::make_unique<QPixmap>(picture);
    cellChanged(row, col);
}

int FlexGrid::CellAlignment(int row, int col) const {
    checkRow(row);
    checkCol(col);
    const CellFormat* f = formatAt(row, col);
    return f && f->align >= 0 ? f->align : cols_[size_t(col)].align;
}

void FlexGrid::setCellAlignment(int row, int col, int alignment) {
    checkRow(row);
    checkCol(col);
    formatOf(row, col)->align = qint8(alignment);
    cellChanged(row, col);
}

void FlexGrid::setCellBackColor(const QColor& c) {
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
    const int from = std::max(fixedRows_, firstNew - 1);
    if (Rows() - 1 - from < 1 || sortRows(order, from, Rows() - 1, true)) return false;
    sortRows(order, fixedRows_, Rows() - 1, false);
    return true;
}

void FlexGrid::Sort(int order) {
    if (order <= flexSortNone || order > flexSortStringDescending) return;
    int r1 = std::min(row_, rowSel_), r2 = std::max(row_, rowSel_);
    if (r2 < fixedRows_) {
        r1 = fixedRows_;
        r2 = Rows() - 1;
    }
    r1 = std::max(r1, fixedRows_);
    if (r2 - r1 < 1) return;
    sortRows(order, r1, r2, false);
}

bool FlexGrid::sortRows(int order, int r1, int r2, bool checkOnly) {
    const int c1 = std::min(col_, colSel_), c2 = std::max(col_, colSel_);
    const int nk = c2 - c1 + 1, n = r2 - r1 + 1;
    const bool descending = order % 2 == 0;
    const int kind = (order + 1) / 2; // 1 generic, 2 numeric, 3 no-case, 4 string

    std::vector<SortKey> keys(size_t(n) * size_t(nk));
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < nk; ++k) {
            SortKey& key = keys[size_t(i) * nk + k];
            // A text made for the key (a source's cell) is folded in place.
            QString s = cellText(r1 + i, c1 + k);
            switch (kind) {
            case 1:
                if (s.trimmed().isEmpty()) key.kind = 0;
                else if (platform::IsNumeric(s)) {
                    key.kind = 1;
                    key.number = platform::CDbl(s);
                } else {
                    key.kind = 2;
                    key.text = std::move(s).toCaseFolded();
                }
                break;
            case 2: key.number = platform::Val(s); break;
            case 3: key.text = std::move(s).toCaseFolded(); break;
            default: key.text = std::move(s); break;
            }
        }
    }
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
    for (int i = 1; i < n && inOrder; ++i) inOrder = compare(i - 1, i) <= 0;
    if (inOrder || checkOnly) return inOrder;
    std::vector<int> perm(static_cast<size_t>(n));
    std::iota(perm.begin(), perm.end(), 0);
    std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) { return compare(a, b) < 0; });

    resetModel([&] {
        std::vector<RowData> sorted;
        sorted.reserve(size_t(n));
        for (int i : perm) sorted.push_back(std::move(rows_[size_t(r1 + i)]));
        for (int i = 0; i < n; ++i) rows_[size_t(r1 + i)] = std::move(sorted[size_t(i)]);
    });
    return true;
}

void FlexGrid::setRedraw(bool on) {
    if (redraw_ == on) return;
    redraw_ = on;
    viewport()->setUpdatesEnabled(on);
    header_->viewport()->setUpdatesEnabled(on);
    if (on) refreshAll();
}

// ---------------------------------------------------------------------------
// Painting

void FlexGrid::paintCell(QPainter* p, const QRect& rect, int row, int col) const {
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols()) return;
    const bool fixed = row < fixedRows_ || col < fixedCols_;
    const CellFormat* f = formatAt(row, col);
    const bool sel = isHighlighted(row, col);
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
    QRect inner = rect.adjusted(2, 0, -2, 0);
    if (f && f->picture && !f->picture->isNull()) {
        const QPixmap& pic = *f->picture;
        const QSize s = pic.size().scaled(rect.size(), Qt::KeepAspectRatio).boundedTo(pic.size());
        const QRect pr(QPoint(inner.left(), rect.top() + (rect.height() - s.height()) / 2), s);
        p->drawPixmap(pr, pic);
        inner.setLeft(pr.right() + 3);
    }
    const QString text = cellText(row, col);
    if (!text.isEmpty()) {
        QFont font = this->font();
        if (f && f->bold >= 0) font.setBold(f->bold > 0);
        p->setFont(font);
        p->setPen(fore);
        const int a = f && f->align >= 0 ? f->align : cols_[size_t(col)].align;
        const bool number = a == flexAlignGeneral && platform::IsNumeric(text);
        p->setClipRect(rect);
        p->drawText(inner, int(qtAlignment(a, number)) | Qt::TextSingleLine, text);
    }
    if (row == row_ && col == col_ && hasFocus() && !fixed) {
        p->setPen(QPen(fore, 1, Qt::DotLine));
        p->drawRect(rect.adjusted(0, 0, -1, -1));
    }
    p->restore();
}

// ---------------------------------------------------------------------------
// Geometry of cells

QRect FlexGrid::cellRectPx(int row, int col) const {
    const int w = colShown(col) ? columnWidth(col) : 0;
    const int h = rowShown(row) ? rowHeightPx(row) : 0;
    int x, y;
    if (row < fixedRows_) {
        int off = 0;
        for (int r = 0; r < row; ++r) off += rowHeightPx(r);
        const QPoint p = header_->viewport()->mapTo(this, QPoint(header_->sectionViewportPosition(col), off));
        x = p.x();
        y = p.y();
    } else {
        const QPoint p = viewport()->mapTo(this, QPoint(columnViewportPosition(col), rowViewportPosition(row)));
        x = p.x();
        y = p.y();
    }
    return QRect(x, y, w, h);
}

int FlexGrid::CellLeft() const { return twips(cellRectPx(row_, col_).x()); }
int FlexGrid::CellTop() const { return twips(cellRectPx(row_, col_).y()); }
int FlexGrid::CellWidth() const { return twips(cellRectPx(row_, col_).width()); }
int FlexGrid::CellHeight() const { return twips(cellRectPx(row_, col_).height()); }

QPoint FlexGrid::toTwips(const QPoint& p) const { return QPoint(twips(p.x()), twips(p.y())); }

// ---------------------------------------------------------------------------
// Keyboard

int FlexGrid::nextShownRow(int from, int step) const {
    for (int r = from; r >= fixedRows_ && r < Rows(); r += step)
        if (rowShown(r)) return r;
    return -1;
}

int FlexGrid::nextShownCol(int from, int step) const {
    for (int c = from; c >= fixedCols_ && c < Cols(); c += step)
        if (colShown(c)) return c;
    return -1;
}

void FlexGrid::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) {
        QWidget::keyPressEvent(e);
        return;
    }
    int code = ui::vbKeyCode(e);
    const int shift = ui::vbShift(e->modifiers());
    if (code) emit KeyDown(code, shift);
    if (code == 0 && ui::vbKeyCode(e) != 0) {
        e->accept();
        return;
    }
    const bool extend = (shift & ui::vbShiftMask) && selMode_ != flexSelectionByColumn;
    const int fromRow = extend ? rowSel_ : row_, fromCol = extend ? colSel_ : col_;
    int r = fromRow, c = fromCol;
    const int page = std::max(1, viewport()->height() / std::max(1, px(kDefaultRowHeight)) - 1);
    bool nav = true;
    switch (code) {
    case ui::vbKeyUp: r = nextShownRow(fromRow - 1, -1); break;
    case ui::vbKeyDown: r = nextShownRow(fromRow + 1, 1); break;
    case ui::vbKeyLeft: c = nextShownCol(fromCol - 1, -1); break;
    case ui::vbKeyRight: c = nextShownCol(fromCol + 1, 1); break;
    case ui::vbKeyPageUp: r = nextShownRow(std::max(fixedRows_, fromRow - page), 1); break;
    case ui::vbKeyPageDown: r = nextShownRow(std::min(Rows() - 1, fromRow + page), -1); break;
    case ui::vbKeyHome:
        c = nextShownCol(fixedCols_, 1);
        if (shift & ui::vbCtrlMask) r = nextShownRow(fixedRows_, 1);
        break;
    case ui::vbKeyEnd:
        c = nextShownCol(Cols() - 1, -1);
        if (shift & ui::vbCtrlMask) r = nextShownRow(Rows() - 1, -1);
        break;
    default: nav = false; break;
    }
    if (nav) {
        if (r >= 0 && c >= 0 && (r != fromRow || c != fromCol)) {
            if (extend) {
                setSelection(r, c);
                scrollTo(model_->index(r, c));
            } else {
                changeCurrent(r, c, true);
            }
        }
        e->accept();
        return;
    }
    int ascii = ui::vbKeyAscii(e);
    if (ascii) emit KeyPress(ascii);
    e->accept();
}

void FlexGrid::keyReleaseEvent(QKeyEvent* e) {
    if (e->isAutoRepeat()) return;
    int code = ui::vbKeyCode(e);
    if (code) emit KeyUp(code, ui::vbShift(e->modifiers()));
    e->accept();
}

// ---------------------------------------------------------------------------
// Mouse

static int vbButton(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

static int vbButtons(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

void FlexGrid::mouseAt(const QPoint& gridPos) {
    const QPoint vp = viewport()->mapFrom(this, gridPos);
    int r = rowAt(vp.y());
    int c = columnAt(vp.x());
    if (r < 0) r = Rows() - 1;
    if (c < 0) c = Cols() - 1;
    mouseRow_ = std::max(0, r);
    mouseCol_ = std::max(0, c);
}

void FlexGrid::mousePressEvent(QMouseEvent* e) {
    const QPoint gp = viewport()->mapTo(this, e->position().toPoint());
    mouseAt(gp);
    afterDblClick_ = false;
    setFocus(Qt::MouseFocusReason);
    const int vpRow = rowAt(e->position().toPoint().y());
    const int vpCol = columnAt(e->position().toPoint().x());
    if (e->button() == Qt::LeftButton && vpRow >= fixedRows_ && vpCol >= 0) {
        const bool extend = e->modifiers() & Qt::ShiftModifier;
        if (vpCol < fixedCols_) {
            const int first = nextShownCol(fixedCols_, 1);
            if (first >= 0) {
                changeCurrent(vpRow, first, true);
                setSelection(vpRow, Cols() - 1);
            }
        } else if (extend) {
            setSelection(vpRow, vpCol);
        } else {
            changeCurrent(vpRow, vpCol, true);
            dragging_ = true;
        }
    }
    const QPoint t = toTwips(gp);
    emit MouseDown(vbButton(e->button()), ui::vbShift(e->modifiers()), t.x(), t.y());
    e->accept();
}

void FlexGrid::mouseMoveEvent(QMouseEvent* e) {
    const QPoint gp = viewport()->mapTo(this, e->position().toPoint());
    mouseAt(gp);
    if (dragging_ && (e->buttons() & Qt::LeftButton)) {
        const int r = rowAt(e->position().toPoint().y());
        const int c = columnAt(e->position().toPoint().x());
        if (r >= fixedRows_ && c >= fixedCols_) setSelection(r, c);
    }
    const QPoint t = toTwips(gp);
    emit MouseMove(vbButtons(e->buttons()), ui::vbShift(e->modifiers()), t.x(), t.y());
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint gp = viewport()->mapTo(this, e->position().toPoint());
    mouseAt(gp);
    dragging_ = false;
    const QPoint t = toTwips(gp);
    emit MouseUp(vbButton(e->button()), ui::vbShift(e->modifiers()), t.x(), t.y());
    if (e->button() == Qt::LeftButton && !afterDblClick_ && viewport()->rect().contains(e->position().toPoint()))
        emit Click();
    afterDblClick_ = false;
    e->accept();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    mouseAt(viewport()->mapTo(this, e->position().toPoint()));
    afterDblClick_ = true;
    if (e->button() == Qt::LeftButton) emit DblClick();
    e->accept();
}

// kind: 0 press, 1 release, 2 double click, 3 move
void FlexGrid::headerMouse(QMouseEvent* e, int kind) {
    const QPoint hp = e->position().toPoint();
    const QPoint gp = header_->viewport()->mapTo(this, hp);
    int r = 0, y = 0;
    for (; r < fixedRows_ - 1; ++r) {
        y += rowHeightPx(r);
        if (hp.y() < y) break;
    }
    mouseRow_ = std::clamp(r, 0, std::max(0, fixedRows_ - 1));
    const int c = header_->logicalIndexAt(hp.x());
    mouseCol_ = c < 0 ? Cols() - 1 : c;
    const QPoint t = toTwips(gp);
    const int shift = ui::vbShift(e->modifiers());
    switch (kind) {
    case 0:
        afterDblClick_ = false;
        setFocus(Qt::MouseFocusReason);
        emit MouseDown(vbButton(e->button()), shift, t.x(), t.y());
        break;
    case 1:
        emit MouseUp(vbButton(e->button()), shift, t.x(), t.y());
        if (e->button() == Qt::LeftButton && !afterDblClick_) emit Click();
        afterDblClick_ = false;
        break;
    case 2:
        afterDblClick_ = true;
        if (e->button() == Qt::LeftButton) emit DblClick();
        break;
    default: emit MouseMove(vbButtons(e->buttons()), shift, t.x(), t.y()); break;
    }
    e->accept();
}

void FlexGrid::focusInEvent(QFocusEvent* e) {
    QTableView::focusInEvent(e);
    refreshAll();
}

void FlexGrid::focusOutEvent(QFocusEvent* e) {
    QTableView::focusOutEvent(e);
    refreshAll();
}

} // namespace grid
