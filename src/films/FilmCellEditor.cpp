/*
 * Keeps one QLineEdit floating over the grid's current count cell. Grid signals open or hide it,
 * and each edit is copied into the cell at once. keyDown moves it up or down a row after
 * acceptCell has checked the text. The editor is parented to the grid, so it is destroyed along
 * with the grid.
 */
#include "FilmCellEditor.h"

#include <platform/controls.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>

#include <QLineEdit>

namespace films {

FilmCellEditor::FilmCellEditor(grid::FlexGrid* grid, QLineEdit* entry, QList<int> countCols)
    : QObject(grid), grid_(grid), entry_(entry), cols_(std::move(countCols)) {
    entry_->hide();
    connect(grid_, &grid::FlexGrid::Click, this, [this] { open(); });
    connect(grid_, &grid::FlexGrid::EnterCell, this, [this] { open(); });
    connect(grid_, &grid::FlexGrid::LeaveCell, this, [this] { hide(); });
    connect(entry_, &QLineEdit::textEdited, this, [this] {
        // Text is written only for data rows in count columns, so typing never changes a header or
        // any other column.
        if (grid_->Row() >= grid_->FixedRows() && cols_.contains(grid_->Col()))
            grid_->setTextMatrix(grid_->Row(), grid_->Col(), entry_->text());
    });
    ui::onKeyDown(entry_, [this](int& key, int) { keyDown(key); });
}

void FilmCellEditor::open() {
    const int row = grid_->Row(), col = grid_->Col();
    // Fixed rows, rows past the end and columns that are not count columns hide the editor instead
    // of opening it.
    if (row < grid_->FixedRows() || row >= grid_->Rows() || !cols_.contains(col)) {
        hide();
        return;
    }
    entry_->setGeometry(grid_->visualRect(grid_->model()->index(row, col)));
    entry_->setText(grid_->TextMatrix(row, col));
    entry_->show();
    entry_->setFocus();
    entry_->selectAll();
}

void FilmCellEditor::hide() { entry_->hide(); }

std::optional<FilmCounts> FilmCellEditor::readCounts(int col, int rows) {
    FilmCounts c{};
    // The loop stops at whichever comes first: the rows asked for, the grid's last row or the size
    // of FilmCounts.
    for (int r = 1; r <= rows && r < grid_->Rows() && r <= int(c.size()); ++r) {
        const std::optional<int> n = ReadCount(grid_->TextMatrix(r, col));
        if (!n) {
            refuse(r, col);
            return std::nullopt;
        }
        c[size_t(r - 1)] = *n;
    }
    return c;
}

bool FilmCellEditor::acceptCell() {
    if (!entry_->isVisible() || ReadCount(entry_->text())) return true;
    refuse(grid_->Row(), grid_->Col());
    return false;
}

void FilmCellEditor::refuse(int row, int col) {
    ui::MsgBox(CountWanted(), ui::vbExclamation);
    // The grid is moved only when the bad cell is not the current one, e.g. when readCounts
    // refuses row 3 while row 1 is current.
    if (grid_->Row() != row || grid_->Col() != col) {
        hide();
        grid_->setRow(row);
        grid_->setCol(col);
    }
    open();
}

void FilmCellEditor::keyDown(int& key) {
    const int row = grid_->Row();
    if ((key == ui::vbKeyUp || key == ui::vbKeyDown || key == ui::vbKeyReturn) && !acceptCell()) {
        // Setting key to 0 swallows the key so that the line edit does not also act on it.
        key = 0;
        return;
    }
    if (key == ui::vbKeyUp) {
        key = 0;
        if (row > grid_->FixedRows()) {
            hide();
            grid_->setRow(row - 1);
            open();
        }
    } else if (key == ui::vbKeyDown || key == ui::vbKeyReturn) {
        key = 0;
        if (row < grid_->Rows() - 1) {
            hide();
            grid_->setRow(row + 1);
            open();
        }
    }
}

} // namespace films
