#pragma once
// FlexGrid: the one grid widget of the program, with the flex-grid
// vocabulary the windows are written against. A QTableView over the grid's
// own table model; texts and cell formats live in the grid (plain rows of
// texts, or rows read in place from a RowSource; formats allocated only for
// rows that have any).
//
// Rows and columns are numbered from 0. The first FixedRows rows are the
// heading rows: they are ordinary cells of the grid (TextMatrix(0, c) is the
// heading of column c), drawn frozen above the scrolling rows. The first
// FixedCols columns are drawn in the fixed colour and cannot be entered by
// a click (a click there selects the row).
//
// Units: widths, heights and positions are twips (platform/twips.h).
// A column width or row height of 0 hides the column or row; -1 gives back
// the grid's default.
//
// Events (Qt signals, emitted synchronously on the GUI thread):
//   - The current cell changes (by the user, or from code through setRow,
//     setCol, or Rows shrinking below it is NOT an event): LeaveCell (the old
//     cell is still current), then the cell changes, then EnterCell (the new
//     cell is current), then RowColChange, then SelChange. Setting Row or Col
//     to the value it already has fires nothing. Code never fires Click.
//   - setRowSel/setColSel fire SelChange only.
//   - Left mouse press on a scrolling cell: the current cell moves there
//     (the events above), then MouseDown. A press on a fixed column selects
//     that row (current cell in the first scrolling column, whole row
//     selected). A press on a heading row moves nothing. Right and middle
//     presses move nothing and fire MouseDown only.
//   - Mouse release: MouseUp, then Click (left button only, not after a
//     double click). A double click fires DblClick.
//   - Keys: KeyDown(keyCode, shift) first; a handler that sets keyCode to 0
//     stops the key. Then the arrow, page, Home and End keys move the current
//     cell (with Shift they extend the selection). Then, for a key that types
//     a character (including Enter 13, Backspace 8, Escape 27), KeyPress
//     (keyAscii). Releasing the key fires KeyUp. Tab moves the focus on.
//   - Scroll: the rows or columns scrolled (TopRow or LeftCol changed).
// Sorting, binding, Clear, FormatString, AddItem and RemoveItem fire no cell
// events; they keep Row and Col (clamped to the grid's size).
//
// Errors: an index out of range throws grid::GridError with the flex grid's
// own message ("Subscript out of range", "Invalid Row value", ...).
#include <algorithm>
#include <QColor>
#include <QPixmap>
#include <QTableView>
#include <functional>
#include <memory>
#include <memory_resource>
#include <stdexcept>
#include <vector>

namespace grid {

enum Alignment : int {
    flexAlignLeftTop = 0,
    flexAlignLeftCenter = 1,
    flexAlignLeftBottom = 2,
    flexAlignCenterTop = 3,
    flexAlignCenterCenter = 4,
    flexAlignCenterBottom = 5,
    flexAlignRightTop = 6,
    flexAlignRightCenter = 7,
    flexAlignRightBottom = 8,
    flexAlignGeneral = 9, // texts left, numbers right, vertically centred
};

enum SortOrder : int {
    flexSortNone = 0,
    flexSortGenericAscending = 1,
    flexSortGenericDescending = 2,
    flexSortNumericAscending = 3,
    flexSortNumericDescending = 4,
    flexSortStringNoCaseAscending = 5,
    flexSortStringNoCaseDescending = 6,
    flexSortStringAscending = 7,
    flexSortStringDescending = 8,
};

enum SelectionModeValue : int { flexSelectionFree = 0, flexSelectionByRow = 1, flexSelectionByColumn = 2 };
enum FillStyleValue : int { flexFillSingle = 0, flexFillRepeat = 1 };
enum HighLightValue : int { flexHighlightNever = 0, flexHighlightAlways = 1, flexHighlightWithFocus = 2 };

// Default sizes in twips.
constexpr int kDefaultColWidth = 960;
constexpr int kDefaultRowHeight = 240;

class GridError : public std::runtime_error {
public:
    explicit GridError(const QString& what) : std::runtime_error(what.toStdString()) {}
    QString description() const { return QString::fromStdString(what()); }
};

// Rows a grid shows in place of texts of its own (FlexGrid::LoadSource): a
// cell's text is asked for only when the cell is painted, sorted or read.
// text() must give the same text for the same cell while the grid holds the
// source, and must not throw.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int rowCount() const = 0;
    virtual QString text(int row, int field) const = 0;
};

class FlexGridModel;
class FlexHeader;

class FlexGrid : public QTableView {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // --- Size and layout -------------------------------------------------
    int Rows() const { return int(rows_.size()); }
    void setRows(int n); // n >= FixedRows; new rows are empty
    int Cols() const { return int(cols_.size()); }
    void setCols(int n); // n >= FixedCols
    int FixedRows() const { return fixedRows_; }
    void setFixedRows(int n); // 0 <= n <= Rows
    int FixedCols() const { return fixedCols_; }
    void setFixedCols(int n); // 0 <= n <= Cols

    // "<Code|^Name|>Amount;|row 1|row 2": column headings separated by "|",
    // each with an optional alignment mark (< left, ^ centre, > right) that
    // sets the column's alignment; the part after ";" gives the headings of
    // column 0 for rows 1, 2, ... (its first segment is row 0). Sets Cols
    // (and Rows when row headings are given), writes the headings into row 0
    // and column 0 and sizes each column to its heading's text.
    QString FormatString() const { return formatString_; }
    void setFormatString(const QString& format);

    int ColWidth(int col) const; // twips; 0 when hidden
    void setColWidth(int col, int twips); // 0 hides, -1 default
    int RowHeight(int row) const; // twips; 0 when hidden
    void setRowHeight(int row, int twips); // 0 hides, -1 default (hides QTableView's pixel setter)
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);

    // --- Texts ---------------------------------------------------------------
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // The current cell's text; setting it with FillStyle repeat fills the selection.
    QString Text() const;
    void setText(const QString& text);
    // Adds a row (cells from column 0, separated by tab characters) at the
    // end, or before row `index`.
    void AddItem(const QString& tabSeparated, int index = -1);
    // Removes a row; the last scrolling row cannot be removed.
    void RemoveItem(int index);
    // Empties every cell's text and format (headings too); keeps Rows, Cols
    // and the column and row sizes.
    void Clear();
    // Fills the grid in one go (used by the recordset binding): Cols =
    // FixedCols + headings, Rows = FixedRows + rowCount, headings into row 0
    // from column FixedCols on, cell (r, f) of the data into row FixedRows + r,
    // column FixedCols + f. Every earlier text and cell format goes; column
    // widths of existing columns stay. Row and Col move to the first data
    // cell (row FixedRows, or the last row when there is no data row) without
    // cell events.
    void Load(const QStringList& headings, int rowCount, const std::function<QString(int row, int field)>& text);
    // The same, a whole row at a time: `line(r)` gives the texts of data row
    // r (field 0 first); missing fields stay empty, extra ones are ignored.
    void LoadRows(const QStringList& headings, int rowCount, const std::function<QStringList(int row)>& line);
    // The same, with the data rows read from `source` in place (field f of
    // source row r is cell (FixedRows + r, FixedCols + f)), which the grid
    // holds until the next Load, LoadRows, LoadSource or Clear. Nothing of a
    // row is copied until code writes into it (setTextMatrix, Text, a row
    // heading of FormatString): the row then keeps every text of its own.
    // Everything else (sorting, AddItem, RemoveItem, formats, sizes, events)
    // behaves as after LoadRows with the same texts.
    void LoadSource(const QStringList& headings, std::shared_ptr<const RowSource> source);
    // Rows added to the rows of the last LoadSource: `source` holds the same
    // rows as the grid's source in its first rows (the same texts), then
    // more, which become rows appended at the end. The grid's rows, their
    // order, formats, the current cell, selection and top row stay. Without
    // a source from LoadSource (or after a Clear or another load) it loads
    // `source` as LoadSource with the current headings.
    void AppendSource(std::shared_ptr<const RowSource> source);

    // --- Current cell and selection -----------------------------------------
    int Row() const { return row_; }
    void setRow(int row);
    int Col() const { return col_; }
    void setCol(int col);
    int RowSel() const { return rowSel_; }
    void setRowSel(int row);
    int ColSel() const { return colSel_; }
    void setColSel(int col);
    int SelectionMode() const { return selMode_; }
    void setSelectionMode(int mode); // flexSelectionFree / ByRow / ByColumn
    int HighLight() const { return highLight_; }
    void setHighLight(int mode);
    int FillStyle() const { return fillStyle_; }
    void setFillStyle(int style) { fillStyle_ = style; }

    // --- Scrolling -------------------------------------------------------------
    int TopRow() const; // first scrolling row shown at the top
    void setTopRow(int row);
    int LeftCol() const;
    void setLeftCol(int col);
    bool RowIsVisible(int row) const; // at least partly inside the grid's window
    bool ColIsVisible(int col) const;

    // --- Cell formats: current cell (the selection with FillStyle repeat) ------
    // An invalid QColor means the grid's own colour.
    QColor CellBackColor() const { return CellBackColor(row_, col_); }
    void setCellBackColor(const QColor& color);
    QColor CellForeColor() const { return CellForeColor(row_, col_); }
    void setCellForeColor(const QColor& color);
    bool CellFontBold() const { return CellFontBold(row_, col_); }
    void setCellFontBold(bool bold);
    QPixmap CellPicture() const { return CellPicture(row_, col_); }
    void setCellPicture(const QPixmap& picture);
    int CellAlignment() const { return CellAlignment(row_, col_); }
    void setCellAlignment(int alignment);
    // The same for any cell.
    QColor CellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor& color);
    QColor CellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor& color);
    bool CellFontBold(int row, int col) const;
    void setCellFontBold(int row, int col, bool bold);
    QPixmap CellPicture(int row, int col) const;
    void setCellPicture(int row, int col, const QPixmap& picture);
    int CellAlignment(int row, int col) const; // the column's alignment when the cell has none
    void setCellAlignment(int row, int col, int alignment);

    // Grid colours.
    QColor BackColor() const { return backColor_; }
    void setBackColor(const QColor& c);
    QColor ForeColor() const { return foreColor_; }
    void setForeColor(const QColor& c);
    QColor BackColorFixed() const { return backColorFixed_; }
    void setBackColorFixed(const QColor& c);
    QColor ForeColorFixed() const { return foreColorFixed_; }
    void setForeColorFixed(const QColor& c);
    QColor BackColorSel() const { return backColorSel_; }
    void setBackColorSel(const QColor& c);
    QColor ForeColorSel() const { return foreColorSel_; }
    void setForeColorSel(const QColor& c);

    // --- Sorting and painting ---------------------------------------------------
    // Sorts the rows from Row to RowSel (every scrolling row when the
    // selection lies in the heading rows) by the columns from Col to ColSel,
    // left to right. The sort is stable and moves whole rows with their
    // formats and heights. Generic orders compare two numbers by value and
    // other texts without regard to case; empty cells come first, then
    // numbers, then texts (reversed when descending). Numeric orders compare
    // Val(text); string orders compare texts with (7, 8) or without (5, 6)
    // regard to case.
    void Sort(int order);
    // Sort(order) over every data row by the columns Col to ColSel, after
    // rows were appended from `firstNew` on to rows that were in that order:
    // when the appended rows are in order after them, only their keys are
    // made and nothing moves; otherwise every row is sorted as Sort does.
    // Returns whether every row was sorted (rows may have moved).
    bool SortAppended(int order, int firstNew);
    // False suspends painting (and cell updates) until it is set True again.
    bool Redraw() const { return redraw_; }
    void setRedraw(bool on);

    // --- Mouse and cell geometry (twips, from the grid's top-left corner) -----
    int MouseRow() const { return mouseRow_; }
    int MouseCol() const { return mouseCol_; }
    int CellLeft() const;
    int CellTop() const;
    int CellWidth() const;
    int CellHeight() const;

    // For the model and the painting code.
    void paintCell(QPainter* p, const QRect& rect, int row, int col) const;
    int fixedRowsHeightPx() const;
    int rowHeightPx(int row) const;

signals:
    void Click();
    void DblClick();
    void EnterCell();
    void LeaveCell();
    void RowColChange();
    void SelChange();
    void Scroll();
    void KeyDown(int& keyCode, int shift);
    void KeyPress(int& keyAscii);
    void KeyUp(int& keyCode, int shift);
    // Buttons 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt;
    // x and y in twips from the grid's top-left corner.
    void MouseDown(int button, int shift, int x, int y);
    void MouseUp(int button, int shift, int x, int y);
    void MouseMove(int button, int shift, int x, int y);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    friend class FlexHeader;
    friend class FlexGridModel;
    // Formats are allocated for a whole row at once, so a cell's format is
    // kept small (a row of them fits one small allocation): colours as their
    // 64-bit values, the rare picture on the heap only where one is set.
    struct CellFormat {
        QRgba64 back = QRgba64::fromRgba64(0), fore = QRgba64::fromRgba64(0);
        std::unique_ptr<QPixmap> picture;
        qint8 bold = -1;
        qint8 align = -1;
        bool hasBack = false, hasFore = false;
        QColor backColor() const { return hasBack ? QColor::fromRgba64(back) : QColor(); }
        QColor foreColor() const { return hasFore ? QColor::fromRgba64(fore) : QColor(); }
        void setBack(const QColor& c) {
            hasBack = c.isValid();
            back = hasBack ? c.rgba64() : QRgba64::fromRgba64(0);
        }
        void setFore(const QColor& c) {
            hasFore = c.isValid();
            fore = hasFore ? c.rgba64() : QRgba64::fromRgba64(0);
        }
    };
    using RowFormats = std::pmr::vector<CellFormat>;
    // A row reads its texts from source_ (row `source`) until it is written
    // into; from then on (and for every row not loaded from a source) `text`
    // holds all its cells.
    struct RowData {
        QStringList text;
        std::unique_ptr<RowFormats> format; // from formatPool_; as long as its last formatted cell
        int source = -1; // row of source_, -1 when the texts are the row's own
        int height = -1; // twips, -1 default
    };
    struct ColData {
        int width = -1; // twips, -1 default
        int align = flexAlignGeneral;
    };

    void checkRow(int row, const char* message = "Subscript out of range") const;
    void checkCol(int col, const char* message = "Subscript out of range") const;
    QString cellText(int row, int col) const;
    // Sorts rows r1 to r2 by the columns Col to ColSel; with checkOnly only
    // tells whether they are in order. Returns whether they were in order
    // (or are sorted now).
    bool sortRows(int order, int r1, int r2, bool checkOnly);
    QStringList& ownTexts(int row); // makes a source row's texts its own
    void toFirstDataCell(); // Row and Col after a load, without events
    std::vector<RowData> headingRows(const QStringList& headings, int rows) const;
    CellFormat* formatOf(int row, int col); // creates
    const CellFormat* formatAt(int row, int col) const;
    template <class F> void forTargetCells(F f); // current cell or selection
    void changeCurrent(int row, int col, bool byUser);
    void setSelection(int rowSel, int colSel);
    void cellChanged(int row, int col);
    void refreshAll();
    void applyGeometry();
    void applyColumn(int col);
    void applyRow(int row);
    void resetModel(const std::function<void()>& change);
    bool isHighlighted(int row, int col) const;
    bool rowShown(int row) const;
    bool colShown(int col) const;
    int nextShownRow(int from, int step) const;
    int nextShownCol(int from, int step) const;
    void mouseAt(const QPoint& gridPos);
    QPoint toTwips(const QPoint& gridPos) const;
    QRect cellRectPx(int row, int col) const; // in the grid's coordinates
    void headerMouse(QMouseEvent* e, int kind);

    FlexGridModel* model_;
    FlexHeader* header_;
    // Rows' cell formats come from this pool (declared before rows_ so that
    // it outlives them): a list coloured row by row then costs no trip
    // through the general heap per row.
    std::pmr::unsynchronized_pool_resource formatPool_;
    std::vector<RowData> rows_;
    // The rows of the last LoadSource: source row cells lie in the columns
    // sourceBegin_ to sourceEnd_ - 1 (fewer when Cols shrank since).
    std::shared_ptr<const RowSource> source_;
    int sourceBegin_ = 0, sourceEnd_ = 0;
    std::vector<ColData> cols_;
    int fixedRows_ = 1, fixedCols_ = 1;
    int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1;
    int selMode_ = flexSelectionFree;
    int highLight_ = flexHighlightAlways;
    int fillStyle_ = flexFillSingle;
    int mouseRow_ = 0, mouseCol_ = 0;
    bool redraw_ = true;
    bool dragging_ = false;
    bool afterDblClick_ = false;
    QString formatString_;
    QColor backColor_, foreColor_, backColorFixed_, foreColorFixed_, backColorSel_, foreColorSel_;
};

// Runs f on the current cell, or on every cell of the selection when the
// fill style repeats.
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

} // namespace grid

using grid::FlexGrid;
