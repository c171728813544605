#pragma once
// The charge lines a mark-up pass works on: the cells of a charging window's
// grid, addressed by row (1 .. Rows() - 1; row 0 is the header row) and a
// fixed column number. Every cell holds text.
#include "ChargeColumns.h"

#include <platform/money.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace grid {
class FlexGrid;
}

namespace charging {

class ChargeLines {
public:
    virtual ~ChargeLines() = default;
    virtual int Rows() const = 0;
    virtual QString TextMatrix(int row, int col) const = 0;
    virtual void setTextMatrix(int row, int col, const QString& text) = 0;
};

// The lines of a window's grid.
class GridLines : public ChargeLines {
public:
    explicit GridLines(grid::FlexGrid& g) : g_(g) {}
    int Rows() const override;
    QString TextMatrix(int row, int col) const override;
    void setTextMatrix(int row, int col, const QString& text) override;

private:
    grid::FlexGrid& g_;
};

// Lines held in memory (a header row and `lines` empty lines of `cols`
// cells), for computations away from a window.
class TableLines : public ChargeLines {
public:
    TableLines(int lines, int cols);
    int Rows() const override { return int(rows_.size()); }
    QString TextMatrix(int row, int col) const override;
    void setTextMatrix(int row, int col, const QString& text) override;

private:
    QList<QStringList> rows_;
};

// One charge line by meaning, as a charging window's grid holds it (every
// value is the cell's text; the amounts read exactly through amount()).
struct ChargeLine {
    QString Department, Code, Exam, Price, Quantity, Amount;
    QString Classification, FilmMark, CanEdit, RegularPrice, PortablePrice;
    std::array<QString, 7> Films;
    QString FixedRate, Location, InventoryCode, Reference;
    QString Limit, Beyond, Company, Stat, ER, Holiday; // the mark-ups
    QString LineStat, Priority;
    QString Reader, ReaderName, ReaderFee, PF, PFName, PFFee;
    QString DiscountUnit, NetUnit, Discount, Net;

    bool coded() const { return !Code.isEmpty(); }
    platform::Money amount() const;
};

// The pair that moves lines between a grid and ChargeLine through the
// window's column map; a value the window has no column for reads empty and
// is not written.
ChargeLine ReadLine(const ChargeLines& lines, int row, const LineColumns& map);
void WriteLine(ChargeLines& lines, int row, const LineColumns& map, const ChargeLine& line);

// A reader's or professional fee of a line is charged only to a named doctor
// (a code other than empty or "0", which stands for none) and only when above
// 0. The saves write it under that rule and the windows' totals count it
// under the same rule.
bool FeeIsCharged(const QString& doctor, const QString& fee);

// An amount as the grids show it and the saves send it: two decimals,
// rounded half away from zero ("1234.50").
QString Cents(platform::Money amount);
// A cell's amount: its leading number, 0 when none.
inline platform::Money CellMoney(const QString& cell) { return platform::Money::fromText(cell); }
// A cell's amount when the whole (trimmed) text is a number, else 0.
platform::Money NumericMoney(const QString& cell);

} // namespace charging
