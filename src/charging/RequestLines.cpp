/*
 * Grid helpers shared by the request windows. Most of them write into the ChargeGrid's current row
 * through `putLineCell`, so the caller must have that row selected. They report a refusal or a
 * failed look-up as a bool, and the window decides whether to go on. Messages go through
 * ui::MsgBox, mostly under the application title. Supplies live in a separate grid and are tied to
 * a request row by the number in its Exam Row column.
 */
#include "RequestLines.h"

#include "ChargeColumns.h"
#include "ChargeRequest.h"
#include "OutPatientQueries.h"
#include "chargegrid.h"
#include "frmFilms.h"

#include <common/ModFunc_Pricing.h>
#include <lookup/clsRadioRevenueCode.h>
#include <lookup/clsRadiologist.h>
#include <platform/grid/flexgrid.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <suite/clsCodeSearch.h>

#include <QLineEdit>
#include <QStringList>

#include <array>

namespace charging {

void PutRequestHeadings(grid::FlexGrid& g) {
    using C = RequestColumn;
    // Each heading is paired with its column, so the order of the RequestColumn values does not
    // matter here.
    const std::pair<int, const char*> heads[] = {
        {C::Department, "Department"}, {C::Code, "Code"},         {C::Exam, "Exam"},
        {C::Price, "Price"},           {C::Quantity, "Quantity"}, {C::Amount, "Amount"}};
    for (const auto& [c, h] : heads) g.setTextMatrix(0, c, QString::fromLatin1(h));
}

void PutMarkUpHeadings(grid::FlexGrid& g, int limitCol) {
    const char* const heads[] = {"Highest Mark-up Limit",
                                 "Beyond Regular Hrs Mark-up",
                                 "Company Mark-up",
                                 "Stat Mark-up",
                                 "ER Patient",
                                 "Holiday"};
    // The six headings go into consecutive columns from `limitCol` to `limitCol + 5`, in the order
    // of the list.
    for (int i = 0; i < 6; ++i) g.setTextMatrix(0, limitCol + i, QString::fromLatin1(heads[i]));
}

QList<LineSupply> SuppliesOfRow(const grid::FlexGrid& g, int row) {
    QList<LineSupply> out;
    // Every supply row below the heading is scanned. For example, a supply whose Exam Row reads
    // "3" belongs to request row 3. A blank or non-numeric Exam Row converts to 0 and so never
    // matches a line below the heading.
    for (int k = 1; k < g.Rows(); ++k)
        if (g.TextMatrix(k, SupplyColumn::ExamRow).toInt() == row &&
            !platform::Trim(g.TextMatrix(k, SupplyColumn::ItemID)).isEmpty())
            out << LineSupply{g.TextMatrix(k, SupplyColumn::RevenueID), g.TextMatrix(k, SupplyColumn::ItemID),
                              g.TextMatrix(k, SupplyColumn::Quantity), g.TextMatrix(k, SupplyColumn::Location),
                              g.TextMatrix(k, SupplyColumn::InventoryCode)};
    return out;
}

namespace {

const QString kLinesTitle = QString::fromLatin1(ui::kMsgTitle);

// Always writes to the grid's current row, which is the line being edited.
void putLineCell(ChargeGrid& g, int col, const QString& text) { g.grid()->setTextMatrix(g.grid()->Row(), col, text); }

} // namespace

bool RefuseEntry(ChargeGrid& g, int col, const QString& text, int longest, bool numberColumn) {
    // Length is checked first, so an overlong number is refused for its length and never reaches
    // the number check.
    if (text.size() > longest) {
        ui::MsgBox(QStringLiteral("The entry is too long: at most %1 characters.").arg(longest), ui::vbExclamation,
                   kLinesTitle);
        g.revertEntry();
        return true;
    }
    // A blank entry passes. "-1" or "abc" is refused with the quantity wording in the Quantity
    // column and the amount wording in any other number column.
    if (numberColumn && !platform::Trim(text).isEmpty() && !(platform::IsNumeric(text) && platform::Val(text) >= 0)) {
        ui::MsgBox(QString::fromLatin1(col == RequestColumn::Quantity ? kNegativeQuantity : kNegativeAmount),
                   ui::vbExclamation, kLinesTitle);
        g.revertEntry();
        return true;
    }
    return false;
}

void RefuseRepeatedExam(ChargeGrid& g, std::initializer_list<int> cleared) {
    ui::MsgBox(QStringLiteral("Exam already selected."));
    g.entry()->clear();
    putLineCell(g, RequestColumn::Code, QString());
    for (int c : cleared) putLineCell(g, c, QString());
}

bool ZeroPriceRefused(const platform::Money& price, const QString& revenueID, const QString& itemID,
                      const ui::MessageBox& refusal) {
    // A non-zero price is never refused. A zero price is accepted only when the trimmed revenue
    // and item ids are marked free.
    if (!price.isZero() || common::IsFreeItem(platform::Trim(revenueID), platform::Trim(itemID))) return false;
    ui::MsgBox(refusal.text, refusal.style, refusal.title);
    return true;
}

ui::MessageBox ZeroAmountRefusal() {
    return {QStringLiteral("Cannot process Zero Amount. Contact IT department for details."), kLinesTitle,
            ui::vbCritical | ui::vbOKOnly};
}

bool HasRevenueSettings() {
    // When the setup exists the result is true and nothing is shown.
    if (outpatient::HasRadioSetup(session().CurrentRevenueID)) return true;
    ui::MsgBox(QStringLiteral("Please contact IT Department for revenue settings.\r\n*Revenue Markups\r\n"
                              "*Request Settings\r\n*Result security preferences"),
               ui::vbInformation, kLinesTitle);
    return false;
}

bool FillDepartmentCells(ChargeGrid& g, const QString& code) {
    lookup::clsRadioRevenueCode& search = lookup::RevenueCodeSearch();
    // When validation fails, no cell of the line changes.
    if (!search.Validate(code)) return false;
    putLineCell(g, RequestColumn::Department, search.RevenueID());
    putLineCell(g, RequestColumn::Exam, search.Revenue());
    putLineCell(g, RequestColumn::Location, search.LocationID());
    putLineCell(g, RequestColumn::InventoryCode, search.InventoryCode());
    return true;
}

bool FillDoctorFeeLine(ChargeGrid& g, suite::clsCodeSearch& search, const QString& code, const QString& caption) {
    search.SearchMode = true;
    QString typed = code;
    // The windows say "Invalid Code." themselves.
    const suite::clsCodeSearch::OwnWords quiet(search);
    if (!search.SearchListing(typed, suite::ListDoctors)) return false;
    const suite::DoctorRecordType& d = search.DoctorRecord;
    putLineCell(g, RequestColumn::Code, d.ResultCode);
    putLineCell(g, RequestColumn::Exam, caption + d.LastName + QStringLiteral(", ") + d.FirstName);
    putLineCell(g, RequestColumn::Quantity, QStringLiteral("1"));
    // Price and amount are emptied so the user types the fee.
    putLineCell(g, RequestColumn::Price, QString());
    putLineCell(g, RequestColumn::Amount, QString());
    putLineCell(g, RequestColumn::CanEdit, QStringLiteral("Y"));
    return true;
}

void MoveOnFromFeeLine(ChargeGrid& g, const std::function<void()>& totalAndMove) {
    // The three locks are saved before they change and put back afterwards, so the grid's own lock
    // state returns once the move is done.
    const auto saved = g.saveLocks({RequestColumn::Price, RequestColumn::Quantity, RequestColumn::Amount});
    g.setLocked(RequestColumn::Price, false);
    g.setLocked(RequestColumn::Quantity, true);
    g.setLocked(RequestColumn::Amount, false);
    totalAndMove();
    g.restoreLocks(saved);
}

bool FillReaderCells(ChargeGrid& g, const QString& code, int codeCol, bool revertRefused) {
    // Code "0" skips the radiologist look-up. It writes code "0", an empty name and a fee of "0"
    // into `codeCol`, `codeCol + 1` and `codeCol + 2`.
    if (code == QLatin1String("0")) {
        putLineCell(g, codeCol, QStringLiteral("0"));
        putLineCell(g, codeCol + 1, QString());
        putLineCell(g, codeCol + 2, QStringLiteral("0"));
        return true;
    }
    lookup::clsRadiologist rad;
    if (!rad.Validate(code)) {
        if (revertRefused) g.revertEntry();
        return false;
    }
    // For a valid radiologist only the code and name cells change; the fee cell keeps its value.
    putLineCell(g, codeCol, rad.DoctorID);
    putLineCell(g, codeCol + 1, QStringLiteral("DR. ") + rad.LastName + QStringLiteral(", ") + rad.FirstName);
    return true;
}

void CountLineFilms(grid::FlexGrid& g, int row, int firstFilm) {
    frmFilms& films = frmFilms::instance();
    std::array<int*, 7> counts{&films.Film1, &films.Film2, &films.Film3, &films.Film4,
                               &films.Film5, &films.Film6, &films.Film7};
    // Cells are read with Val then CInt, so a blank cell seeds the form with 0 and comes back as
    // "0".
    for (int i = 0; i < 7; ++i) *counts[i] = platform::CInt(platform::Val(g.TextMatrix(row, firstFilm + i)));
    films.Show();
    // The form's counts after Show returns are written back over all seven cells.
    for (int i = 0; i < 7; ++i) g.setTextMatrix(row, firstFilm + i, QString::number(*counts[i]));
}

bool ConfirmCancelRequest() {
    return ui::MsgBox(QStringLiteral("Do you want to cancel request?"), ui::vbYesNo | ui::vbQuestion,
                      QStringLiteral("Warning")) == ui::vbYes;
}

bool CancelWardLine(ChargeGrid& g, int requestCol, const QString& idNum,
                    const std::function<void(int row)>& clearLine) {
    FlexGrid& grid = *g.grid();
    const int row = grid.Row();
    // A row above the data rows, or a line with no request number, returns false without asking
    // the user.
    if (row < grid.FixedRows() || platform::Trim(grid.TextMatrix(row, requestCol)).isEmpty()) return false;
    if (!ConfirmCancelRequest()) return false;
    // The request is revoked while the row is still in the grid, because its department and code
    // are read from it.
    outpatient::RevokeWardRequest(grid.TextMatrix(row, RequestColumn::Department),
                                  grid.TextMatrix(row, RequestColumn::Code), idNum);
    g.hideEditors();
    // At least one data row is kept: with one fixed row and a single line, the line is emptied by
    // `clearLine` instead of being removed.
    if (grid.Rows() > grid.FixedRows() + 1) grid.RemoveItem(row);
    else clearLine(row);
    return true;
}

void SupplyGridHeadings(grid::FlexGrid& supplies) {
    const QStringList heads{QString(),  "Revenue ID",     "Code",      "Description", "Quantity",
                            "Location", "Inventory Code", "Exam Code", "Exam Row"};
    // `heads` is indexed by column number, so its order must follow SupplyColumn.
    for (int c = SupplyColumn::RevenueID; c < SupplyColumn::Count; ++c) supplies.setTextMatrix(0, c, heads[c]);
}

bool CodeEmptied(const ChargeGrid& g, const QString& text) {
    // True only when the cell was non-blank when editing began and is blank now; a line left blank
    // gives false.
    return platform::Trim(text).isEmpty() && !platform::Trim(g.entryStartText()).isEmpty();
}

// Only an empty text or exactly "Routine" counts as routine; any other text, even "routine" in
// lower case, is stat. For example, "Stat" gives flag "1" and text "Stat", while "" gives "0" and
// "0".
bool IsRoutinePriority(const QString& priority) { return priority.isEmpty() || priority == QLatin1String("Routine"); }
QString PriorityFlag(const QString& priority) {
    return IsRoutinePriority(priority) ? QStringLiteral("0") : QStringLiteral("1");
}
QString PriorityText(const QString& priority) { return IsRoutinePriority(priority) ? QStringLiteral("0") : priority; }

} // namespace charging
