#pragma once
// The table builder of an editor window: a grid of rows and columns with a
// width per column, written as an RTF table into a rich-text box at the caret
// (replacing the selection).
//
// Writing Rows or Columns empties every cell; writing Columns resets every
// column width to 1600 twips. Cell, Row and Column take 1-based indexes and
// throw std::out_of_range ("Subscript out of range") outside 1..count.
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace richtext {
class RichTextBox;
}

namespace editor {

class clsColumn {
public:
    int xWidth = 1600; // twips
};

class clsCell {
public:
    QVariant Contents; // written into the cell as text
};

class clsRow {};

class clsRTFtable {
public:
    int xLeft = 36; // left offset of the row from the margin, twips
    bool isCentered = false; // centre the rows between the margins

    int Rows() const { return int(rows_.size()); }
    void setRows(int n);
    int Columns() const { return int(columns_.size()); }
    void setColumns(int n);

    clsCell& Cell(int row, int column);
    void setCell(int row, int column, const clsCell& cell);
    clsRow& Row(int index);
    void setRow(int index, const clsRow& row);
    clsColumn& Column(int index);
    void setColumn(int index, const clsColumn& column);

    // The table as an RTF fragment (row definition, then every row).
    QString Fragment() const;
    // Inserts the table at the box's caret, replacing its selection; does
    // nothing when Rows or Columns is 0.
    void InsertTable(richtext::RichTextBox& box) const;

private:
    void rebuildCells();
    std::vector<clsColumn> columns_;
    std::vector<clsRow> rows_;
    std::vector<std::vector<clsCell>> cells_;
};

} // namespace editor
