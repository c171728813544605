/*
 * CellTextBox keeps offered text selected through the first left click by swallowing that click's
 * press, its moves and its release. GridCellEditor records the grid's current cell on Show and
 * passes each character key through KeyPress. On Enter or Escape it hides itself, so the grid has
 * the focus back, before it emits Committed or Cancelled.
 */
#include "celleditor.h"

#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/twips.h>

#include <QKeyEvent>
#include <QMouseEvent>

namespace grid {

void CellTextBox::offerText() {
    selectAll();
    offered_ = true;
}

// The offer is cleared before the line edit sees the event, so a click after any key places the
// caret as usual.
bool CellTextBox::event(QEvent* e) {
    // Any key (typing, the caret keys) or a hide ends the offer.
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::Hide) offered_ = false;
    return QLineEdit::event(e);
}

// The press that keeps the offer sets holding_, so the moves and the release of the same click are
// swallowed too; otherwise dragging would shrink the selection.
void CellTextBox::mousePressEvent(QMouseEvent* e) {
    if (offered_ && e->button() == Qt::LeftButton) {
        offered_ = false;
        holding_ = true;
        setFocus(Qt::MouseFocusReason);
        selectAll();
        e->accept();
        return;
    }
    QLineEdit::mousePressEvent(e);
}

void CellTextBox::mouseMoveEvent(QMouseEvent* e) {
    if (holding_) {
        e->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(e);
}

void CellTextBox::mouseReleaseEvent(QMouseEvent* e) {
    if (holding_) {
        holding_ = false;
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

GridCellEditor::GridCellEditor(FlexGrid* grid) : CellTextBox(grid), grid_(grid) {
    setObjectName(QStringLiteral("txtEntry"));
    setFrame(false);
    hide();
    connect(grid, &FlexGrid::Scroll, this, [this] {
        if (isVisible()) Hide();
    });
}

void GridCellEditor::Show() {
    row_ = grid_->Row();
    col_ = grid_->Col();
    setText(grid_->TextMatrix(row_, col_));
    // A negative cell width is clamped to zero, so the box is never given a negative size.
    const int w = std::max(0, grid_->CellWidth());
    setGeometry(platform::px(grid_->CellLeft()), platform::px(grid_->CellTop()), platform::px(w),
                platform::px(grid_->CellHeight()));
    show();
    raise();
    offerText();
    setFocus(Qt::OtherFocusReason);
}

void GridCellEditor::Hide() {
    // The focus is read before hiding, because hiding the focused box moves the focus away; the
    // grid takes it back only when the box had it.
    const bool hadFocus = hasFocus();
    hide();
    if (hadFocus) grid_->setFocus(Qt::OtherFocusReason);
}

void GridCellEditor::keyPressEvent(QKeyEvent* e) {
    // Keys that give no character code (0) go straight to the line edit and never reach KeyPress.
    const int original = ui::vbKeyAscii(e);
    if (original == 0) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    int key = original;
    emit KeyPress(key);
    if (key == 0) return;
    if (key == ui::vbKeyReturn) {
        // The cell and its text are copied before Hide, so Committed names the cell the box was
        // opened on. A cell that no longer exists (the grid shrank meanwhile) is not written, but
        // Committed still fires.
        const int r = row_, c = col_;
        const QString t = text();
        if (r >= 0 && r < grid_->Rows() && c >= 0 && c < grid_->Cols()) grid_->setTextMatrix(r, c, t);
        Hide();
        emit Committed(r, c, t);
        return;
    }
    if (key == ui::vbKeyEscape) {
        Hide();
        emit Cancelled(row_, col_);
        return;
    }
    // An unchanged key is typed by the line edit itself. A key that KeyPress replaced is typed
    // here as the new character; for example a handler turning 'a' into 'A' inserts "A".
    if (key == original) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    if (key == ui::vbKeyBack) backspace();
    else insert(QString(platform::AnsiChar(key)));
}

} // namespace grid
