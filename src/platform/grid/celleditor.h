#pragma once
// GridCellEditor: a text box laid over a grid's current cell, for the grids
// whose cells are typed into (charge lines, rights, measurements).
//
//   auto* ed = new GridCellEditor(grid);
//   connect(grid, &FlexGrid::EnterCell, ed, [=] { if (!locked(grid->Col())) ed->Show(); });
//   connect(grid, &FlexGrid::LeaveCell, ed, &GridCellEditor::Hide);
//   connect(ed, &GridCellEditor::KeyPress, ...);   // key filters of the column
//
// Show() copies the current cell's text into the box, places the box over
// the cell (CellLeft/CellTop/CellWidth/CellHeight of the grid), shows it and
// gives it the focus. Enter writes the text into the cell it was opened on
// and fires Committed; Escape leaves the cell unchanged and fires Cancelled;
// in both cases the box hides and the grid gets the focus back. Scrolling
// the grid hides the box without writing. Every typed character goes first
// through KeyPress(keyAscii): 0 swallows the key, another code types that
// character instead (as the original text boxes' KeyPress did).
#include "flexgrid.h"

#include <QLineEdit>

namespace grid {

// The text box every grid's cell editor is made of. The text a cell opens
// with is offered selected, so that what is typed replaces it; a first click
// into the box, before any key, keeps it selected (a click placing the caret
// after a pre-filled code would make "CT" and a typed "XR" into "CTXR").
// Later clicks place the caret as usual.
class CellTextBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // Selects the whole text and holds it selected through the next click.
    void offerText();

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool offered_ = false; // the text is offered and nothing has touched it yet
    bool holding_ = false; // the click that kept it selected is still down
};

class GridCellEditor : public CellTextBox {
    Q_OBJECT
public:
    explicit GridCellEditor(FlexGrid* grid);

    void Show();
    void Hide();
    bool isEditing() const { return isVisible(); }
    int editRow() const { return row_; }
    int editCol() const { return col_; }

signals:
    void KeyPress(int& keyAscii);
    void Committed(int row, int col, const QString& text);
    void Cancelled(int row, int col);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    FlexGrid* grid_;
    int row_ = -1, col_ = -1;
};

} // namespace grid

using grid::GridCellEditor;
