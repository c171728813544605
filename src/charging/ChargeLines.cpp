#include "ChargeLines.h"

#include <platform/convert.h>
#include <platform/grid/flexgrid.h>

namespace charging {

int GridLines::Rows() const { return g_.Rows(); }
QString GridLines::TextMatrix(int row, int col) const { return g_.TextMatrix(row, col); }
void GridLines::setTextMatrix(int row, int col, const QString& text) { g_.setTextMatrix(row, col, text); }

TableLines::TableLines(int lines, int cols) {
    for (int r = 0; r <= lines; ++r) {
        QStringList row;
        for (int c = 0; c < cols; ++c) row << QString();
        rows_ << row;
    }
}

QString TableLines::TextMatrix(int row, int col) const { return rows_.value(row).value(col); }

void TableLines::setTextMatrix(int row, int col, const QString& text) {
    if (row < 0 || row >= rows_.size() || col < 0 || col >= rows_[row].size()) return;
    rows_[row][col] = text;
}

bool FeeIsCharged(const QString& doctor, const QString& fee) {
    const QString d = platform::Trim(doctor);
    return !d.isEmpty() && d != QLatin1String("0") && CellMoney(fee) > platform::Money();
}

QString Cents(platform::Money amount) { return amount.format(QStringLiteral("0.00")); }

platform::Money NumericMoney(const QString& cell) {
    const QString t = cell.trimmed();
    return t.isEmpty() || !platform::IsNumeric(t) ? platform::Money() : platform::Money::fromNumber(t);
}

} // namespace charging
