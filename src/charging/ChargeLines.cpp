/*
 * Gives ChargeLines two backends, one that forwards to a window's FlexGrid and one that keeps text
 * cells in memory. It also moves a ChargeLine to and from either backend through a LineColumns
 * map. A single table pairs each text member of ChargeLine with its member in the column map, so
 * reading and writing walk the same list and cannot drift apart. The films are placed separately,
 * by their offset from FirstFilm. Two money helpers cover formatting and strict parsing of cells.
 */
#include "ChargeLines.h"

#include <platform/convert.h>
#include <platform/grid/flexgrid.h>

namespace charging {

int GridLines::Rows() const { return g_.Rows(); }
QString GridLines::TextMatrix(int row, int col) const { return g_.TextMatrix(row, col); }
void GridLines::setTextMatrix(int row, int col, const QString& text) { g_.setTextMatrix(row, col, text); }

// Builds lines + 1 rows, with row 0 as the header, each holding cols empty cells indexed from 0.
// TableLines(2, OutPatientColumn::Count) gives Rows() 3, and its highest column 42 fits because
// Count is one past it.
TableLines::TableLines(int lines, int cols) {
    for (int r = 0; r <= lines; ++r) {
        QStringList row;
        for (int c = 0; c < cols; ++c) row << QString();
        rows_ << row;
    }
}

// QList::value returns an empty string for a row or column out of range, so reads outside the
// table yield "" instead of failing.
QString TableLines::TextMatrix(int row, int col) const { return rows_.value(row).value(col); }

void TableLines::setTextMatrix(int row, int col, const QString& text) {
    // A write outside the table is dropped without notice.
    if (row < 0 || row >= rows_.size() || col < 0 || col >= rows_[row].size()) return;
    rows_[row][col] = text;
}

// The doctor code is trimmed before the test, and the fee counts through its leading number.
// Doctor " 12 " with fee "150.00" is charged; doctor "0", or a fee of "abc" that reads as 0, is
// not.
bool FeeIsCharged(const QString& doctor, const QString& fee) {
    const QString d = platform::Trim(doctor);
    return !d.isEmpty() && d != QLatin1String("0") && CellMoney(fee) > platform::Money();
}

namespace linemap {

// Every text value of a line with its place in a column map; one list
// serves reading and writing.
struct Field {
    // The ChargeLine member that holds the value.
    QString ChargeLine::*value;
    // The LineColumns member that holds the value's column.
    int LineColumns::*column;
};

// Films and Count are not in this table. A new text value of ChargeLine needs an entry here, as
// well as a member in LineColumns, before ReadLine and WriteLine will carry it.
const Field kFields[] = {
    {&ChargeLine::Department, &LineColumns::Department},
    {&ChargeLine::Code, &LineColumns::Code},
    {&ChargeLine::Exam, &LineColumns::Exam},
    {&ChargeLine::Price, &LineColumns::Price},
    {&ChargeLine::Quantity, &LineColumns::Quantity},
    {&ChargeLine::Amount, &LineColumns::Amount},
    {&ChargeLine::Classification, &LineColumns::Classification},
    {&ChargeLine::FilmMark, &LineColumns::FilmMark},
    {&ChargeLine::CanEdit, &LineColumns::CanEdit},
    {&ChargeLine::RegularPrice, &LineColumns::RegularPrice},
    {&ChargeLine::PortablePrice, &LineColumns::PortablePrice},
    {&ChargeLine::FixedRate, &LineColumns::FixedRate},
    {&ChargeLine::Location, &LineColumns::Location},
    {&ChargeLine::InventoryCode, &LineColumns::InventoryCode},
    {&ChargeLine::Reference, &LineColumns::Reference},
    {&ChargeLine::Limit, &LineColumns::Limit},
    {&ChargeLine::Beyond, &LineColumns::Beyond},
    {&ChargeLine::Company, &LineColumns::Company},
    {&ChargeLine::Stat, &LineColumns::Stat},
    {&ChargeLine::ER, &LineColumns::ER},
    {&ChargeLine::Holiday, &LineColumns::Holiday},
    {&ChargeLine::LineStat, &LineColumns::LineStat},
    {&ChargeLine::Priority, &LineColumns::Priority},
    {&ChargeLine::Reader, &LineColumns::Reader},
    {&ChargeLine::ReaderName, &LineColumns::ReaderName},
    {&ChargeLine::ReaderFee, &LineColumns::ReaderFee},
    {&ChargeLine::PF, &LineColumns::PF},
    {&ChargeLine::PFName, &LineColumns::PFName},
    {&ChargeLine::PFFee, &LineColumns::PFFee},
    {&ChargeLine::DiscountUnit, &LineColumns::DiscountUnit},
    {&ChargeLine::NetUnit, &LineColumns::NetUnit},
    {&ChargeLine::Discount, &LineColumns::Discount},
    {&ChargeLine::Net, &LineColumns::Net},
};

// Returns -1 when the map has no film columns or when film i lies past LastFilm. With FirstFilm 12
// and LastFilm 18, i = 6 maps to 18 and i = 7 would map to -1.
int filmColumn(const LineColumns& map, int i) {
    return map.FirstFilm < 0 || map.FirstFilm + i > map.LastFilm ? -1 : map.FirstFilm + i;
}

} // namespace linemap

platform::Money ChargeLine::amount() const { return CellMoney(Amount); }

ChargeLine ReadLine(const ChargeLines& lines, int row, const LineColumns& map) {
    ChargeLine l;
    // A value whose column is -1 keeps its default empty text.
    for (const linemap::Field& f : linemap::kFields)
        if (map.*f.column >= 0) l.*f.value = lines.TextMatrix(row, map.*f.column);
    // The seven films fill the columns FirstFilm through FirstFilm + 6, as far as LastFilm allows.
    for (int i = 0; i < int(l.Films.size()); ++i)
        if (const int c = linemap::filmColumn(map, i); c >= 0) l.Films[size_t(i)] = lines.TextMatrix(row, c);
    return l;
}

void WriteLine(ChargeLines& lines, int row, const LineColumns& map, const ChargeLine& line) {
    // A value with no column in this window is not written, so the cell keeps whatever it held.
    for (const linemap::Field& f : linemap::kFields)
        if (map.*f.column >= 0) lines.setTextMatrix(row, map.*f.column, line.*f.value);
    for (int i = 0; i < int(line.Films.size()); ++i)
        if (const int c = linemap::filmColumn(map, i); c >= 0) lines.setTextMatrix(row, c, line.Films[size_t(i)]);
}

QString Cents(platform::Money amount) { return amount.format(QStringLiteral("0.00")); }

platform::Money NumericMoney(const QString& cell) {
    // Unlike CellMoney, a trailing word makes the whole cell 0: "12abc" gives 0 here, while " 5.5
    // " gives 5.5.
    const QString t = cell.trimmed();
    return t.isEmpty() || !platform::IsNumeric(t) ? platform::Money() : platform::Money::fromNumber(t);
}

} // namespace charging
