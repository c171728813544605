#pragma once
// The floating count editor of the films grids: one text box over the
// current count cell. Clicking the grid or entering a cell opens it there
// (its text selected), leaving a cell hides it, every change is written into
// the cell at once, Up moves to the row above and Down or Enter to the row
// below within the same column, never past the first or last row. A cell
// takes a count only (FilmSlots' ReadCount): Up, Down or Enter on any other
// text is refused there with a message saying what is wanted, and a save
// reads the counts through readCounts, which stops on such a cell the same
// way, so that nothing is stored.
#include "FilmSlots.h"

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
    // The counts of column `col`, rows 1..rows (slots without a row stay
    // 0); nothing, after the message and with the editor on the cell, when
    // a cell holds no count.
    std::optional<FilmCounts> readCounts(int col, int rows);

private:
    // The editor's cell holds a count; otherwise says what is wanted and
    // keeps the editor there with the text selected.
    bool acceptCell();
    void refuse(int row, int col);
    void keyDown(int& key);
    grid::FlexGrid* grid_;
    QLineEdit* entry_;
    QList<int> cols_;
};

} // namespace films
