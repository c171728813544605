// The flex grid: its model and header, its rows, columns and texts, the
// current cell and selection, and scrolling. Cell formats, sorting and
// painting are in flexgrid_cells.cpp, cell geometry, keys and mouse in
// flexgrid_input.cpp.
#include "flexgrid.h"

#include <platform/twips.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace grid {

using platform::px;
using platform::twips;

// The table model: a thin view of the grid's own rows.
class FlexGridModel : public QAbstractTableModel {
public:
    // A flat table: any valid parent has no children, and every count is read live from the grid.
    explicit FlexGridModel(FlexGrid* g) : QAbstractTableModel(g), g_(g) {}
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : g_->Rows(); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : g_->Cols(); }
    // Only the display and edit roles have data, both the cell's text through cellText.
    QVariant data(const QModelIndex& i, int role) const override {
        if (!i.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
        return g_->cellText(i.row(), i.column());
    }
    // Items are enabled only, never selectable or editable: the grid draws its own selection
    // (isHighlighted) and edits through its own box.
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
    // Fixed sections with a 1-pixel minimum, so narrow twip widths are honoured exactly.
    explicit FlexHeader(FlexGrid* g) : QHeaderView(Qt::Horizontal, g), g_(g) {
        setSectionResizeMode(QHeaderView::Fixed);
        setMinimumSectionSize(1);
        setDefaultSectionSize(px(kDefaultColWidth));
        setHighlightSections(false);
        setSectionsClickable(false);
    }
    // The header is exactly as tall as all the fixed rows together.
    QSize sizeHint() const override {
        QSize s = QHeaderView::sizeHint();
        s.setHeight(g_->fixedRowsHeightPx());
        return s;
    }

protected:
    // Each column's section stacks the fixed rows top to bottom; rows of zero height are skipped.
    // For fixed heights of 20 and 0 pixels, only row 0 is painted.
    void paintSection(QPainter* p, const QRect& rect, int logical) const override {
        int y = rect.top();
        for (int r = 0; r < g_->FixedRows(); ++r) {
            const int h = g_->rowHeightPx(r);
            if (h <= 0) continue;
            g_->paintCell(p, QRect(rect.left(), y, rect.width(), h), r, logical);
            y += h;
        }
    }
    // Mouse events go to the grid with a code: 0 press, 1 release, 2 double click, 3 move.
    void mousePressEvent(QMouseEvent* e) override { g_->headerMouse(e, 0); }
    void mouseReleaseEvent(QMouseEvent* e) override { g_->headerMouse(e, 1); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { g_->headerMouse(e, 2); }
    void mouseMoveEvent(QMouseEvent* e) override { g_->headerMouse(e, 3); }

private:
    FlexGrid* g_;
};

namespace {

// Every data cell is painted by the grid's own paintCell, the same code the header uses.
class FlexDelegate : public QStyledItemDelegate {
public:
    explicit FlexDelegate(FlexGrid* g) : QStyledItemDelegate(g), g_(g) {}
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& i) const override {
        g_->paintCell(p, opt.rect, i.row(), i.column());
    }

private:
    FlexGrid* g_;
};

} // namespace

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent) {
    // The default colours come from the application palette: base and text for cells, button
    // colours for fixed cells, highlight colours for the selection.
    const QPalette pal = QApplication::palette();
    backColor_ = pal.color(QPalette::Base);
    foreColor_ = pal.color(QPalette::Text);
    backColorFixed_ = pal.color(QPalette::Button);
    foreColorFixed_ = pal.color(QPalette::ButtonText);
    backColorSel_ = pal.color(QPalette::Highlight);
    foreColorSel_ = pal.color(QPalette::HighlightedText);

    // A new grid has 2 rows and 2 columns, and each row holds two empty texts.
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
    // Qualified because the grid's own setSelectionMode(int) hides the view's. The view selects
    // nothing.
    QAbstractItemView::setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Both scroll bars emit Scroll; the cell editor hides on it.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit Scroll(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit Scroll(); });
    applyGeometry();
}

FlexGrid::~FlexGrid() = default;

// ---------------------------------------------------------------------------
// Checks and small helpers

void FlexGrid::checkRow(int row, const char* message) const {
    // An index outside the grid throws GridError with the given message.
    if (row < 0 || row >= Rows()) throw GridError(QString::fromLatin1(message));
}

void FlexGrid::checkCol(int col, const char* message) const {
    if (col < 0 || col >= Cols()) throw GridError(QString::fromLatin1(message));
}

// An own row answers from its list, and value gives an empty text past its end. A sourced row
// reads the source, shifted by sourceBegin_: with sourceBegin_ 1, column 3 is source column 2.
// Columns outside the source range are empty.
QString FlexGrid::cellText(int row, int col) const {
    const RowData& r = rows_[size_t(row)];
    if (r.source < 0) return r.text.value(col);
    if (col < sourceBegin_ || col >= sourceEnd_) return {};
    return source_->text(r.source, col - sourceBegin_);
}

// Before a sourced row is written, every column is copied into its own list and the row leaves the
// source, so later reads use the copy.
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
    // The row's formats grow to col + 1 entries on demand and take their storage from formatPool_.
    RowData& r = rows_[size_t(row)];
    if (!r.format) r.format = std::make_unique<RowFormats>(&formatPool_);
    if (r.format->size() <= size_t(col)) r.format->resize(size_t(col) + 1);
    return &(*r.format)[size_t(col)];
}

const FlexGrid::CellFormat* FlexGrid::formatAt(int row, int col) const {
    const RowData& r = rows_[size_t(row)];
    // A cell past the row's last format has none (nullptr), and callers fall back to defaults.
    if (!r.format || size_t(col) >= r.format->size()) return nullptr;
    return &(*r.format)[size_t(col)];
}

bool FlexGrid::rowShown(int row) const { return rowHeightPx(row) > 0; }
// Width 0 hides a column; -1 means the default width and still shows it.
bool FlexGrid::colShown(int col) const { return cols_[size_t(col)].width != 0; }

int FlexGrid::rowHeightPx(int row) const {
    // A negative height stands for the default row height.
    const int h = rows_[size_t(row)].height;
    return h < 0 ? px(kDefaultRowHeight) : px(h);
}

int FlexGrid::fixedRowsHeightPx() const {
    int h = 0;
    // Counts only fixed rows that exist, in pixels.
    for (int r = 0; r < fixedRows_ && r < Rows(); ++r) h += rowHeightPx(r);
    return h;
}

void FlexGrid::cellChanged(int row, int col) {
    // Nothing repaints while redraw is off or the grid is hidden.
    if (!redraw_ || !isVisible()) return;
    if (row < fixedRows_) {
        // Fixed rows live in the header, so the whole header repaints; a data cell repaints only
        // its own rectangle.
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
    // Negative widths take the default; at least 1 pixel, so a tiny twip width does not hide the
    // column.
    if (w == 0) {
        setColumnHidden(col, true);
    } else {
        setColumnHidden(col, false);
        header_->resizeSection(col, std::max(1, px(w < 0 ? kDefaultColWidth : w)));
    }
}

void FlexGrid::applyRow(int row) {
    // Fixed rows are hidden in the table, because the header draws them; a height of 0 hides a
    // data row.
    const bool hide = row < fixedRows_ || rows_[size_t(row)].height == 0;
    setRowHidden(row, hide);
    if (!hide) verticalHeader()->resizeSection(row, std::max(1, rowHeightPx(row)));
    // A change to a fixed row changes the header's height, so the view's geometry is redone.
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
        // Data rows of default height are left at the section's default size; only fixed rows and
        // rows with their own height are applied.
        if (r < fixedRows_ || d.height >= 0) applyRow(r);
    }
    header_->setVisible(fixedRows_ > 0);
    header_->updateGeometry();
    updateGeometries();
    refreshAll();
}

void FlexGrid::resetModel(const std::function<void()>& change) {
    // The reset is wrapped around the change, and all section sizes and hidden flags are then
    // derived again from rows_ and cols_.
    model_->beginResetModel();
    change();
    model_->endResetModel();
    applyGeometry();
}

// ---------------------------------------------------------------------------
// Size and layout

void FlexGrid::setRows(int n) {
    // Rows cannot drop below the fixed rows. New rows get one empty text per column.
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
    // The current and selection rows are pulled inside the new count: with row_ 5 and setRows(3),
    // row_ becomes 2; an empty grid gives 0.
    row_ = std::clamp(row_, 0, std::max(0, n - 1));
    rowSel_ = std::clamp(rowSel_, 0, std::max(0, n - 1));
    refreshAll();
}

void FlexGrid::setCols(int n) {
    if (n < fixedCols_ || n < 0) throw GridError(QStringLiteral("Invalid Cols value"));
    const int old = Cols();
    if (n == old) return;
    // The model is told before the vectors change and again after, as Qt requires.
    if (n > old) model_->beginInsertColumns({}, old, n - 1);
    else model_->beginRemoveColumns({}, n, old - 1);
    cols_.resize(size_t(n));
    for (RowData& r : rows_) {
        // Sourced rows keep no list to resize; their texts come from the source.
        if (r.source < 0) r.text.resize(n);
        if (r.format && r.format->size() > size_t(n)) r.format->resize(size_t(n));
    }
    // Source cells of columns that went stay gone when the columns come back.
    sourceEnd_ = std::min(sourceEnd_, n);
    if (n > old) model_->endInsertColumns();
    else model_->endRemoveColumns();
    // Only the new columns are applied; the remaining ones keep their sections.
    for (int c = old; c < n; ++c) applyColumn(c);
    col_ = std::clamp(col_, 0, std::max(0, n - 1));
    colSel_ = std::clamp(colSel_, 0, std::max(0, n - 1));
    refreshAll();
}

void FlexGrid::setFixedRows(int n) {
    if (n < 0 || n > Rows()) throw GridError(QStringLiteral("Invalid FixedRows value"));
    const int old = fixedRows_;
    fixedRows_ = n;
    // Only the rows that change between fixed and data are applied again.
    for (int r = std::min(old, n); r < std::max(old, n); ++r) applyRow(r);
    header_->setVisible(n > 0);
    header_->updateGeometry();
    updateGeometries();
    // A current row left inside the fixed rows moves to the first data row when there is one.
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
    // The format is "columns;rows", with '|' between headings.
    const int semi = format.indexOf(QLatin1Char(';'));
    const QString colPart = semi < 0 ? format : format.left(semi);
    const QString rowPart = semi < 0 ? QString() : format.mid(semi + 1);
    const QStringList heads = colPart.split(QLatin1Char('|'));
    if (!colPart.isEmpty()) {
        // The column count follows the headings, but never drops below the fixed columns.
        if (Cols() != heads.size()) setCols(std::max(int(heads.size()), fixedCols_));
        const QFontMetrics fm(font());
        for (int c = 0; c < heads.size(); ++c) {
            QString h = heads[c];
            int align = -1;
            if (!h.isEmpty()) {
                // A leading <, ^ or > sets the column's alignment and is dropped: "<Name|>Amount"
                // gives a left-aligned "Name" and a right-aligned "Amount".
                const QChar m = h[0];
                if (m == u'<') align = flexAlignLeftCenter;
                else if (m == u'^') align = flexAlignCenterCenter;
                else if (m == u'>') align = flexAlignRightCenter;
                if (align >= 0) h = h.mid(1);
            }
            if (align >= 0) cols_[size_t(c)].align = align;
            if (Rows() > 0) ownTexts(0)[c] = h;
            // Each column is made as wide as its heading plus 8 pixels, stored in twips.
            cols_[size_t(c)].width = twips(fm.horizontalAdvance(h) + 8);
            applyColumn(c);
        }
    }
    if (semi >= 0) {
        const QStringList rowHeads = rowPart.split(QLatin1Char('|'));
        if (Rows() < rowHeads.size()) setRows(int(rowHeads.size()));
        if (Cols() > 0) {
            const QFontMetrics fm(font());
            // Column 0 is made wide enough for its widest row heading, and for the column heading
            // already in cell (0, 0) when there are column headings.
            int widest = colPart.isEmpty() ? 0 : fm.horizontalAdvance(cellText(0, 0));
            for (int r = 0; r < rowHeads.size(); ++r) {
                // An empty first row heading keeps the column heading already in cell (0, 0).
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
    // Returned in twips, with the default for a column that has none.
    return w < 0 ? kDefaultColWidth : w;
}

void FlexGrid::setColWidth(int col, int tw) {
    checkCol(col);
    // Any negative width is stored as -1, the default.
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
    // Writing a sourced row first copies it into its own texts.
    ownTexts(row)[col] = text;
    cellChanged(row, col);
}

QString FlexGrid::Text() const { return TextMatrix(row_, col_); }

void FlexGrid::setText(const QString& text) {
    forTargetCells([&](int r, int c) { setTextMatrix(r, c, text); });
}

void FlexGrid::AddItem(const QString& tabSeparated, int index) {
    // A negative index appends; an index equal to Rows() also appends.
    const int at = index < 0 ? Rows() : index;
    if (at > Rows()) throw GridError(QStringLiteral("Subscript out of range"));
    RowData d;
    d.text = QStringList(QList<QString>(Cols()));
    const QStringList parts = tabSeparated.split(QLatin1Char('\t'));
    // Tab-separated parts beyond the column count are dropped, and missing ones stay empty.
    for (int c = 0; c < parts.size() && c < Cols(); ++c) d.text[c] = parts[c];
    model_->beginInsertRows({}, at, at);
    rows_.insert(rows_.begin() + at, std::move(d));
    model_->endInsertRows();
    // A row inserted at or above the current or selection row pushes it down by one.
    if (at <= row_ && index >= 0) ++row_;
    if (at <= rowSel_ && index >= 0) ++rowSel_;
    refreshAll();
}

void FlexGrid::RemoveItem(int index) {
    checkRow(index);
    // Fixed rows and the last data row cannot be removed.
    if (index < fixedRows_) throw GridError(QStringLiteral("Cannot remove fixed row"));
    if (Rows() - fixedRows_ <= 1) throw GridError(QStringLiteral("Cannot remove last non-fixed row"));
    model_->beginRemoveRows({}, index, index);
    rows_.erase(rows_.begin() + index);
    model_->endRemoveRows();
    // The current row moves up when it was below the removed row or is now past the end: with 5
    // rows, removing row 4 while row_ is 4 leaves row_ 3.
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
    // The per-cell callback is turned into a per-row one, calling text(r, f) once per heading.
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
    // Only the fixed rows get texts here. The headings go into row 0 after the fixed columns, and
    // are dropped when there is no fixed row.
    std::vector<RowData> fresh(static_cast<size_t>(rows));
    const QStringList blank(fixedCols_ + int(headings.size()), QString());
    for (int r = 0; r < fixedRows_; ++r) fresh[size_t(r)].text = blank;
    if (fixedRows_ > 0)
        for (int f = 0; f < headings.size(); ++f) fresh[0].text[fixedCols_ + f] = headings[f];
    return fresh;
}

void FlexGrid::LoadRows(const QStringList& headings, int rowCount, const std::function<QStringList(int)>& line) {
    const int fields = int(headings.size());
    // The column count becomes fixed columns plus fields; a negative rowCount loads no data rows.
    const int cols = fixedCols_ + fields;
    const int rows = fixedRows_ + std::max(0, rowCount);
    resetModel([&] {
        std::vector<RowData> fresh = headingRows(headings, rows);
        // Every row shares one list of empty texts until it is written.
        const QStringList blank(cols, QString());
        for (int r = 0; r < rowCount; ++r) {
            QStringList data = line(r);
            QStringList& text = fresh[size_t(fixedRows_ + r)].text;
            // A line that fills every column exactly is kept as it comes.
            if (fixedCols_ == 0 && data.size() == fields) {
                text = std::move(data); // taken as it is, no copy
                continue;
            }
            text = blank;
            // Other lines are padded with empty texts or cut to the field count, after the fixed
            // columns.
            for (int f = 0; f < fields && f < data.size(); ++f) text[fixedCols_ + f] = std::move(data[f]);
        }
        rows_ = std::move(fresh);
        // Existing columns keep their widths and alignments.
        cols_.resize(size_t(cols));
        source_.reset();
    });
    // The cursor moves directly, without LeaveCell or EnterCell.
    toFirstDataCell();
}

void FlexGrid::LoadSource(const QStringList& headings, std::shared_ptr<const RowSource> source) {
    const int cols = fixedCols_ + int(headings.size());
    const int rowCount = source ? std::max(0, source->rowCount()) : 0;
    const int rows = fixedRows_ + rowCount;
    resetModel([&] {
        std::vector<RowData> fresh = headingRows(headings, rows);
        // Data row r reads source row r; no text is copied.
        for (int r = 0; r < rowCount; ++r) fresh[size_t(fixedRows_ + r)].source = r;
        rows_ = std::move(fresh);
        cols_.resize(size_t(cols));
        // A null or empty source is not kept.
        source_ = rowCount > 0 ? std::move(source) : nullptr;
        sourceBegin_ = fixedCols_;
        sourceEnd_ = cols;
    });
    toFirstDataCell();
}

void FlexGrid::AppendSource(std::shared_ptr<const RowSource> source) {
    const int have = source_ ? source_->rowCount() : 0;
    const int total = source ? std::max(0, source->rowCount()) : 0;
    // With no source, a source moved off the fixed columns, or a shorter source, everything is
    // loaded again, keeping the headings from row 0.
    if (!source_ || sourceBegin_ != fixedCols_ || total < have) {
        QStringList headings;
        for (int c = fixedCols_; c < Cols(); ++c) headings << TextMatrix(0, c);
        LoadSource(headings, std::move(source));
        return;
    }
    if (total == have) {
        // With the same count, the source is just swapped: existing rows read the same indexes
        // from the new one.
        source_ = std::move(source);
        return;
    }
    // Otherwise only the tail is added: with 100 rows before and 150 now, 50 rows are appended,
    // mapped to source rows 100 to 149.
    const int first = Rows();
    model_->beginInsertRows({}, first, first + total - have - 1);
    rows_.resize(size_t(first + total - have));
    for (int r = 0; r < total - have; ++r) rows_[size_t(first + r)].source = have + r;
    source_ = std::move(source);
    model_->endInsertRows();
    refreshAll();
}

void FlexGrid::toFirstDataCell() {
    // The first data cell, or the last cell when every row or column is fixed, or 0 for an empty
    // grid; no signal is emitted.
    row_ = rowSel_ = std::min(fixedRows_, Rows() - 1);
    col_ = colSel_ = std::min(fixedCols_, Cols() - 1);
    row_ = rowSel_ = std::max(0, row_);
    col_ = colSel_ = std::max(0, col_);
}

// ---------------------------------------------------------------------------
// Current cell and selection

void FlexGrid::changeCurrent(int row, int col, bool byUser) {
    // Choosing the current cell again only collapses the selection onto it.
    if (row == row_ && col == col_) {
        if (rowSel_ != row || colSel_ != col) setSelection(row, col);
        return;
    }
    // LeaveCell fires while row_ and col_ still name the old cell, so handlers such as the cell
    // editor act on it; EnterCell follows with the new one.
    emit LeaveCell();
    row_ = row;
    col_ = col;
    rowSel_ = row;
    colSel_ = col;
    emit EnterCell();
    emit RowColChange();
    emit SelChange();
    // Only a user's move to a shown data cell scrolls; moves from code leave the view where it is.
    if (byUser && row >= fixedRows_ && rowShown(row) && colShown(col)) scrollTo(model_->index(row, col));
    refreshAll();
}

void FlexGrid::setSelection(int rowSel, int colSel) {
    // SelChange fires only on a real change.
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
    // Fixed cells are never highlighted, and with HighlightWithFocus nothing is highlighted while
    // the grid lacks the focus.
    if (highLight_ == flexHighlightNever) return false;
    if (highLight_ == flexHighlightWithFocus && !hasFocus()) return false;
    if (row < fixedRows_ || col < fixedCols_) return false;
    const int r1 = std::min(row_, rowSel_), r2 = std::max(row_, rowSel_);
    const int c1 = std::min(col_, colSel_), c2 = std::max(col_, colSel_);
    switch (selMode_) {
    // With row_ 3 and rowSel_ 5, every data column of rows 3 to 5 is highlighted.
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
    // Fixed rows are hidden in the table, so the row at the viewport's top is a data row. An empty
    // viewport gives the first data row, or the last row.
    const int r = rowAt(0);
    if (r < 0) return std::min(fixedRows_, std::max(0, Rows() - 1));
    return std::max(r, fixedRows_);
}

void FlexGrid::setTopRow(int row) {
    checkRow(row, "Invalid Row value");
    // Fixed or hidden rows are ignored; scrolling keeps the current left column.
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
    // With per-pixel horizontal scrolling, the scroll value equals the section's pixel position.
    horizontalScrollBar()->setValue(header_->sectionPosition(col));
}

bool FlexGrid::RowIsVisible(int row) const {
    checkRow(row);
    if (!rowShown(row)) return false;
    // Fixed rows count as visible when the header shows, or while the grid itself is not shown.
    if (row < fixedRows_) return header_->isVisible() || !isVisible();
    const int top = rowViewportPosition(row);
    // Any overlap with the viewport counts, even a partial row.
    return top < viewport()->height() && top + rowHeightPx(row) > 0;
}

bool FlexGrid::ColIsVisible(int col) const {
    checkCol(col);
    if (!colShown(col)) return false;
    const int left = columnViewportPosition(col);
    return left < viewport()->width() && left + columnWidth(col) > 0;
}

} // namespace grid
