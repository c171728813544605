#pragma once
// Line handling the request windows (out-patient and in-patient) share over
// their charge grid: the checks on a typed entry (and the zero-price rule the
// cash assessment shares), the department, doctor's-fee and reader cells of a
// line. Every function works on the grid's current row;
// what differs between the windows (captions, whether a refused entry is put
// back, how the window moves on) comes in as a parameter.
#include "ChargeColumns.h"

#include <platform/money.h>
#include <platform/uihost.h>

#include <QList>
#include <QString>

#include <functional>
#include <initializer_list>

namespace grid {
class FlexGrid;
}
namespace suite {
class clsCodeSearch;
}

namespace charging {

class ChargeGrid;
struct LineSupply;

// The standard supplies the supplies grid lists for request-grid row `row`
// (rows without an item left out).
QList<LineSupply> SuppliesOfRow(const grid::FlexGrid& supplies, int row);

// The headings of the columns the request windows' grids share (department
// to amount) in the heading row.
void PutRequestHeadings(grid::FlexGrid& g);
// The headings of a charge grid's six mark-up columns, from `limitCol` (the
// highest mark-up limit) on.
void PutMarkUpHeadings(grid::FlexGrid& g, int limitCol);

// The words of a refused negative quantity and amount (or price).
inline constexpr const char* kNegativeQuantity = "Please enter a quantity of zero or more.";
inline constexpr const char* kNegativeAmount = "Please enter an amount of zero or more.";

// Refuses what column `col` cannot take: more than `longest` characters, or,
// in a number column, anything but a number of zero or more. A refused entry
// is said and put back; true when refused.
bool RefuseEntry(ChargeGrid& g, int col, const QString& text, int longest, bool numberColumn);

// "Exam already selected.": the line editor and the code cell are emptied,
// and so are the `cleared` cells.
void RefuseRepeatedExam(ChargeGrid& g, std::initializer_list<int> cleared);

// An exam priced 0.00 is charged only when the price list marks its item
// free; any other is refused, said here in the window's own `refusal` (its
// text, icon and buttons, and title: an empty title is the application's).
// The rule of all four charge grids. True when refused.
bool ZeroPriceRefused(const platform::Money& price, const QString& revenueID, const QString& itemID,
                      const ui::MessageBox& refusal);
// The out-patient window's refusal, which the cash assessment shares:
// "Cannot process Zero Amount. Contact IT department for details.", critical,
// with the system's title.
ui::MessageBox ZeroAmountRefusal();

// False, said, when the current section has no request settings.
bool HasRevenueSettings();

// Looks up the department `code`; when found, its id, name, stock location
// and inventory code go into columns 1, 3, 20 and 21.
bool FillDepartmentCells(ChargeGrid& g, const QString& code);

// Looks up doctor `code` in the doctors listing; when found the line becomes
// his fee line: code, `caption` and his name, quantity 1, price and amount
// open to typing ("Can Edit?" Y).
bool FillDoctorFeeLine(ChargeGrid& g, suite::clsCodeSearch& search, const QString& code, const QString& caption);

// Moving on from a doctor's-fee line: price and amount open and quantity
// locked while `totalAndMove` runs, then the locks they had before.
void MoveOnFromFeeLine(ChargeGrid& g, const std::function<void()>& totalAndMove);

// The reader (or physician) cells from column `codeCol`: code "0" is no
// doctor (no name, fee 0); else the radiologist's id and name. An unknown
// code is refused, and put back when `revertRefused`.
bool FillReaderCells(ChargeGrid& g, const QString& code, int codeCol, bool revertRefused);

// The films window over the seven film counts of line `row` (from column
// `firstFilm` on); the counts it closes with go back into the line.
void CountLineFilms(grid::FlexGrid& g, int row, int firstFilm = RequestColumn::FirstFilm);

// "Do you want to cancel request?" of a ward-requested line; true for Yes.
bool ConfirmCancelRequest();

// Cancels the ward request of the grid's current line: only a line that came
// from the ward (its request number in column `requestCol`), only when the
// user confirms. The request is revoked under the line's own department
// (column 1) for patient `idNum`; the line then leaves the grid (the last
// line is emptied by `clearLine` instead) and every other line stays. True
// when a line was cancelled: the caller recomputes its totals.
bool CancelWardLine(ChargeGrid& g, int requestCol, const QString& idNum, const std::function<void(int row)>& clearLine);

// True when Enter in the code column confirms an emptied code on a line that
// had one: the user takes the line out of the request (a line without a code
// is not saved), so the window empties its item, prices and fees.
bool CodeEmptied(const ChargeGrid& g, const QString& text);

// A line's priority as the request saves write it: an empty priority (a line
// whose priority was never chosen) or "Routine" is routine, flag "0" and text
// "0"; any other text ("Stat", a stat mark-up such as "* .25") is stat, flag
// "1" and that text.
bool IsRoutinePriority(const QString& priority);
QString PriorityFlag(const QString& priority);
QString PriorityText(const QString& priority);

// The column headings of the standard-supplies grid (nine columns).
void SupplyGridHeadings(grid::FlexGrid& supplies);

} // namespace charging
