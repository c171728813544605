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

class GridCellEditor : public QLineEdit {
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
