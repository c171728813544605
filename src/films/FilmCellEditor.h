#pragma once
// The floating count editor of the films grids: one text box over the
// current count cell. Clicking the grid or entering a cell opens it there
// (its text selected), leaving a cell hides it, every change is written into
// the cell at once, Up moves to the row above and Down or Enter to the row
// below within the same column, never past the first or last row.
#include <QList>
#include <QObject>

class QLineEdit;
namespace grid {
class FlexGrid;
}

namespace films {

class FilmCellEditor : public QObject {
    Q_OBJECT
public:
    // The editor stands only on the columns named in `countCols`.
    FilmCellEditor(grid::FlexGrid* grid, QLineEdit* entry, QList<int> countCols);
    void setCountCols(QList<int> cols) { cols_ = std::move(cols); }
    // Opens the editor on the current cell when it is a count cell.
    void open();
    void hide();

private:
    void keyDown(int& key);
    grid::FlexGrid* grid_;
    QLineEdit* entry_;
    QList<int> cols_;
};

} // namespace films
