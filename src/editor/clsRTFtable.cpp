/*
 * Keeps a 1-based grid of cells sized by the row and column lists and writes it as RTF: one row
 * definition with cumulative cell edges, then one line of escaped cell texts per row. setRows and
 * setColumns replace their list and, once both counts are nonzero, replace every cell with an
 * empty one. InsertTable wraps Fragment in an RTF group and hands it to the box as the selection's
 * RTF.
 */
#include "clsRTFtable.h"

#include <platform/richtext/richtextbox.h>

#include <stdexcept>

namespace editor {

namespace {
void checkIndex(int index, int count) {
    if (index < 1 || index > count) throw std::out_of_range("Subscript out of range");
}

// Cell text as RTF: the control characters of RTF are escaped, characters
// beyond ASCII written as Unicode escapes, so the cell cannot break the table.
QString rtfText(const QString& s) {
    QString out;
    for (const QChar c : s) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) out += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\n')) out += QStringLiteral("\\line ");
        else if (c.unicode() > 127) out += QStringLiteral("\\u%1?").arg(qint16(c.unicode()));
        else out += c;
    }
    return out;
}
} // namespace

void clsRTFtable::setRows(int n) {
    rows_.assign(std::max(0, n), clsRow{});
    rebuildCells();
}

void clsRTFtable::setColumns(int n) {
    columns_.assign(std::max(0, n), clsColumn{});
    rebuildCells();
}

void clsRTFtable::rebuildCells() {
    // If either count is 0 the old cells stay as they are; Fragment then loops over no rows or no
    // columns.
    if (rows_.empty() || columns_.empty()) return;
    cells_.assign(rows_.size(), std::vector<clsCell>(columns_.size()));
}

clsCell& clsRTFtable::Cell(int row, int column) {
    checkIndex(row, Rows());
    checkIndex(column, Columns());
    return cells_[row - 1][column - 1];
}
void clsRTFtable::setCell(int row, int column, const clsCell& cell) { Cell(row, column) = cell; }
clsRow& clsRTFtable::Row(int index) {
    checkIndex(index, Rows());
    return rows_[index - 1];
}
void clsRTFtable::setRow(int index, const clsRow& row) { Row(index) = row; }
clsColumn& clsRTFtable::Column(int index) {
    checkIndex(index, Columns());
    return columns_[index - 1];
}
void clsRTFtable::setColumn(int index, const clsColumn& column) { Column(index) = column; }

QString clsRTFtable::Fragment() const {
    QString f = QStringLiteral("\\par \\trowd");
    if (isCentered) f += QStringLiteral("\\trqc");
    f += QStringLiteral("\\trgaph108\\trleft") + QString::number(xLeft);
    // Each \cellx is a right edge, so widths add up: xLeft 36 with two default columns gives
    // \cellx1636\cellx3236.
    qint64 edge = xLeft;
    for (const clsColumn& c : columns_) {
        edge += c.xWidth;
        f += QStringLiteral("\\cellx") + QString::number(edge);
    }
    f += QStringLiteral("\\pard");
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        // Each row repeats \intbl and ends with \row, and all rows share the single row definition
        // above.
        f += QStringLiteral("\\intbl");
        for (std::size_t c = 0; c < columns_.size(); ++c)
            f += QLatin1Char(' ') + rtfText(cells_[r][c].Contents.toString()) + QStringLiteral("\\cell");
        f += QStringLiteral("\\row\r\n");
    }
    f += QStringLiteral("\\pard\r\n\\par\r\n");
    return f;
}

void clsRTFtable::InsertTable(richtext::RichTextBox& box) const {
    if (Rows() == 0 || Columns() == 0) return;
    // Inserted at the selection itself: no marker character is spliced into
    // the document, so text already in it is never touched.
    box.setSelRTF(QStringLiteral("{\\rtf1\\ansi ") + Fragment() + QLatin1Char('}'));
}

} // namespace editor
