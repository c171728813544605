// The flex grid's cell geometry and its keyboard and mouse handling.
#include "flexgrid.h"

#include <platform/controls.h>
#include <platform/twips.h>

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace grid {

using platform::px;
using platform::twips;

// ---------------------------------------------------------------------------
// Geometry of cells

QRect FlexGrid::cellRectPx(int row, int col) const {
    // A hidden row or column gives zero height or width, but its position is still computed.
    const int w = colShown(col) ? columnWidth(col) : 0;
    const int h = rowShown(row) ? rowHeightPx(row) : 0;
    int x, y;
    // Fixed rows live in the horizontal header's viewport. Their y is the sum of the fixed row
    // heights above them and their x is the section position, both mapped into grid coordinates.
    // Other rows use the cell viewport. The result is in grid-widget pixels.
    if (row < fixedRows_) {
        int off = 0;
        for (int r = 0; r < row; ++r) off += rowHeightPx(r);
        const QPoint p =
            horizontalHeader()->viewport()->mapTo(this, QPoint(horizontalHeader()->sectionViewportPosition(col), off));
        x = p.x();
        y = p.y();
    } else {
        const QPoint p = viewport()->mapTo(this, QPoint(columnViewportPosition(col), rowViewportPosition(row)));
        x = p.x();
        y = p.y();
    }
    return QRect(x, y, w, h);
}

// The current cell's geometry, converted to twips.
int FlexGrid::CellLeft() const { return twips(cellRectPx(row_, col_).x()); }
int FlexGrid::CellTop() const { return twips(cellRectPx(row_, col_).y()); }
int FlexGrid::CellWidth() const { return twips(cellRectPx(row_, col_).width()); }
int FlexGrid::CellHeight() const { return twips(cellRectPx(row_, col_).height()); }

QPoint FlexGrid::toTwips(const QPoint& p) const { return QPoint(twips(p.x()), twips(p.y())); }

// ---------------------------------------------------------------------------
// Keyboard

int FlexGrid::nextShownRow(int from, int step) const {
    // Walks from `from` in steps of `step`, skipping hidden rows, and stops at the fixed rows or
    // at the end. Returns -1 when no shown row is found, including when `from` is already outside
    // that range.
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
    // A key code of 0 after KeyDown, while the event itself carries a code, counts as consumed:
    // the key goes no further and emits no KeyPress.
    if (code == 0 && ui::vbKeyCode(e) != 0) {
        e->accept();
        return;
    }
    // Shift extends the selection, except in by-column selection mode, by moving the selection end
    // (rowSel_, colSel_) rather than the current cell.
    const bool extend = (shift & ui::vbShiftMask) && selMode_ != flexSelectionByColumn;
    const int fromRow = extend ? rowSel_ : row_, fromCol = extend ? colSel_ : col_;
    int r = fromRow, c = fromCol;
    // Page size is the number of default-height rows that fit in the viewport, minus one, and at
    // least 1. Example: a 300-pixel viewport with 20-pixel rows gives 15 - 1 = 14.
    const int page = std::max(1, viewport()->height() / std::max(1, px(kDefaultRowHeight)) - 1);
    bool nav = true;
    switch (code) {
    case ui::vbKeyUp: r = nextShownRow(fromRow - 1, -1); break;
    case ui::vbKeyDown: r = nextShownRow(fromRow + 1, 1); break;
    case ui::vbKeyLeft: c = nextShownCol(fromCol - 1, -1); break;
    case ui::vbKeyRight: c = nextShownCol(fromCol + 1, 1); break;
    // Page Up jumps `page` rows up, clamped to the first non-fixed row, then searches forward for
    // a shown row. Page Down mirrors this.
    case ui::vbKeyPageUp: r = nextShownRow(std::max(fixedRows_, fromRow - page), 1); break;
    case ui::vbKeyPageDown: r = nextShownRow(std::min(Rows() - 1, fromRow + page), -1); break;
    // Home goes to the first shown scrollable column, and with Ctrl also to the first shown row.
    // End mirrors this.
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
        // Nothing moves when no shown target exists (-1) or the target is the starting cell.
        // Navigation keys are accepted either way and emit no KeyPress.
        if (r >= 0 && c >= 0 && (r != fromRow || c != fromCol)) {
            if (extend) {
                setSelection(r, c);
                scrollTo(model()->index(r, c));
            } else {
                changeCurrent(r, c, true);
            }
        }
        e->accept();
        return;
    }
    int ascii = ui::vbKeyAscii(e);
    if (ascii) emit KeyPress(ascii);
    // An Escape the grid's handlers left goes on to the window, whose own
    // Escape (close, reset) works with the grid focused as from its boxes.
    if (code == ui::vbKeyEscape && ascii == ui::vbKeyEscape) {
        e->ignore();
        return;
    }
    e->accept();
}

void FlexGrid::keyReleaseEvent(QKeyEvent* e) {
    // Auto-repeated releases emit no KeyUp; only the final release does.
    if (e->isAutoRepeat()) return;
    int code = ui::vbKeyCode(e);
    if (code) emit KeyUp(code, ui::vbShift(e->modifiers()));
    e->accept();
}

// ---------------------------------------------------------------------------
// Mouse

static int vbButton(Qt::MouseButton b) {
    // Button numbers are left 1, right 2 and middle 4, and any other button gives 0. vbButtons ORs
    // the held buttons, so left plus right gives 3.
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
    // A point beyond the last row or column records that last row or column. max(0, ...) keeps 0
    // when the grid has none: with Rows() = 0, r = -1 becomes 0.
    if (r < 0) r = Rows() - 1;
    if (c < 0) c = Cols() - 1;
    mouseRow_ = std::max(0, r);
    mouseCol_ = std::max(0, c);
}

void FlexGrid::mousePressEvent(QMouseEvent* e) {
    // Signals carry grid-widget coordinates in twips, while rowAt and columnAt take viewport
    // coordinates. Both are therefore kept.
    const QPoint gp = viewport()->mapTo(this, e->position().toPoint());
    mouseAt(gp);
    afterDblClick_ = false;
    setFocus(Qt::MouseFocusReason);
    const int vpRow = rowAt(e->position().toPoint().y());
    const int vpCol = columnAt(e->position().toPoint().x());
    // Only a left press on a non-fixed row changes the current cell. A press in a fixed column
    // selects the whole row, from the first shown column to the last column. Shift extends the
    // selection, and a plain press sets the current cell and starts a drag.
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
    // Dragging extends the selection only while the left button is held and the pointer is over a
    // non-fixed cell.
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
    // Click fires only for a left release inside the viewport that does not end a double click.
    // Clearing the flag afterwards lets the next release click again.
    if (e->button() == Qt::LeftButton && !afterDblClick_ && viewport()->rect().contains(e->position().toPoint()))
        emit Click();
    afterDblClick_ = false;
    e->accept();
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    mouseAt(viewport()->mapTo(this, e->position().toPoint()));
    // The flag stops the release that follows this double click from also emitting Click.
    afterDblClick_ = true;
    if (e->button() == Qt::LeftButton) emit DblClick();
    e->accept();
}

// kind: 0 press, 1 release, 2 double click, 3 move
void FlexGrid::headerMouse(QMouseEvent* e, int kind) {
    const QPoint hp = e->position().toPoint();
    const QPoint gp = horizontalHeader()->viewport()->mapTo(this, hp);
    int r = 0, y = 0;
    for (; r < fixedRows_ - 1; ++r) {
        y += rowHeightPx(r);
        if (hp.y() < y) break;
    }
    // The clamp gives 0 when there are no fixed rows.
    mouseRow_ = std::clamp(r, 0, std::max(0, fixedRows_ - 1));
    const int c = horizontalHeader()->logicalIndexAt(hp.x());
    // A point past the last section counts as the last column.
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
        // Unlike the viewport release, a header release emits Click without checking that the
        // pointer is still inside.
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
    // A full repaint on focus changes, since the focus rectangle is drawn only while the grid has
    // focus.
    refreshAll();
}

void FlexGrid::focusOutEvent(QFocusEvent* e) {
    QTableView::focusOutEvent(e);
    refreshAll();
}

} // namespace grid
