// The request grid of the receivable entry: layout, line editing, the code
// dispatch by department, exam pricing, supplies and the mark-up pass.
#include "ReceivablePricing.h"
#include "ReceivableSave.h"
#include "frmReceivableEntry.h"

#include <charging/ChargeRules.h>
#include <charging/InPatientQueries.h>
#include <charging/OutPatientQueries.h>
#include <charging/RequestLines.h>
#include <charging/frmSupplyList.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/ModFunc_Patient.h>
#include <common/ModFunc_Pricing.h>
#include <common/ModFunc_Stock.h>
#include <common/StoredProcs.h>
#include <common/modConfirm.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <suite/clsCodeSearch.h>
#include <suite/clsDrug.h>

#include <QCheckBox>
#include <QLineEdit>

namespace receivables {

namespace {

using Col = charging::ReceivableColumn;
using charging::CellMoney;
using charging::Cents;
using platform::Money;

// Headings indexed by ReceivableColumn, one per column up to Count; the columns with empty
// headings are the ones InitExamGrid gives zero width.
const char* const kExamHeads[Col::Count] = {"",
                                            "Department",
                                            "Code",
                                            "Exam",
                                            "Price",
                                            "Quantity",
                                            "Amount",
                                            "Classifiction",
                                            "Film?",
                                            "Can Edit?",
                                            "Regular",
                                            "Portable",
                                            "",
                                            "",
                                            "",
                                            "",
                                            "",
                                            "",
                                            "",
                                            "FixedRate",
                                            "LocationID",
                                            "InventoryCode",
                                            "",
                                            "Highest Mark-up Limit",
                                            "Beyond Regular Hrs Mark-up",
                                            "Company Mark-up",
                                            "Stat Mark-up",
                                            "ER Patient",
                                            "Holiday",
                                            "",
                                            "",
                                            "",
                                            "",
                                            ""};

// The film column is used only when the department uses films without a film stock card; with a
// stock card, afterAdvance loads the exam's build supplies instead.
bool filmColumnShown() {
    const DeptSetupRow& d = session().DeptSetup;
    return d.Film && !d.FilmStockCard;
}

// The supplies grid: headings and widths of its nine columns.
const char* const kSupplyHeads[] = {"",         "Revenue ID",     "Code",      "Description", "Quantity",
                                    "Location", "Inventory Code", "Exam Code", "Exam Row"};
// A zero width hides Location, Inventory Code and Exam Code; they still carry the data
// LoadBuildSupplies writes.
constexpr int kSupplyWidths[] = {200, 1000, 1000, 3000, 1000, 0, 0, 0, -1};

} // namespace

// Both helpers act on the grid's current row, so every line-editing method relies on Row()
// pointing at the line being edited.
QString frmReceivableEntry::cell(int col) const { return grdTable->TextMatrix(grdTable->Row(), col); }
void frmReceivableEntry::setCell(int col, const QString& text) { grdTable->setTextMatrix(grdTable->Row(), col, text); }

void frmReceivableEntry::InitExamGrid() {
    grid::FlexGrid& g = *grdTable;
    g.setCols(Col::Count);
    g.setRows(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    for (int c = 0; c < Col::Count; ++c) {
        g.setTextMatrix(0, c, QString::fromLatin1(kExamHeads[c]));
        // Columns get -1 or 0 here first; the lines below then set the real widths of the visible
        // ones.
        g.setColWidth(c, c <= Col::Amount || c == Col::FilmMark ? -1 : 0);
    }
    g.setColWidth(0, 200);
    g.setColWidth(Col::Code, 1000);
    g.setColWidth(Col::Exam, 3000);
    for (int c : {Col::Price, Col::Quantity, Col::Amount}) g.setColWidth(c, 1000);
    g.setColWidth(Col::FilmMark, filmColumnShown() ? 500 : 0);
    // Rules are cleared before the locks and filters are set, so a second call does not keep rules
    // from the first.
    grid_->resetRules();
    grid_->setLocked({Col::Exam, Col::Price, Col::Amount, Col::Classification}, true);
    for (int c = Col::CanEdit; c < Col::Count; ++c) grid_->setLocked(c, true);
    // The film mark stays locked whenever filmColumnShown is false, even though its width is
    // already zero.
    grid_->setLocked(Col::FilmMark, !filmColumnShown());
    for (int c : {Col::Department, Col::Code}) {
        grid_->setValidated(c, true);
        grid_->setKeyFilter(c, charging::UpperCase);
    }
    for (int c : {Col::Price, Col::Quantity}) grid_->setKeyFilter(c, charging::UnsignedNumber);
    // Price and Quantity are the pair the grid uses for a line's amount.
    grid_->setAmountColumns(Col::Price, Col::Quantity);
    g.setRow(1);
    g.setCol(Col::Department);
}

// Resetting lastSupplyRow_ to 0 makes the next LoadBuildSupplies write from row 1, under the
// single heading row.
void frmReceivableEntry::InitSuppliesGrid() {
    lastSupplyRow_ = 0;
    grid::FlexGrid& g = *grdSupplies;
    g.setCols(9);
    g.setRows(1);
    g.setFixedRows(1);
    g.setFixedCols(1);
    for (int c = 0; c < 9; ++c) {
        g.setTextMatrix(0, c, QString::fromLatin1(kSupplyHeads[c]));
        g.setColWidth(c, kSupplyWidths[c]);
    }
}

// Appends one supplies row for each build supply of the exam, tagged with the exam's grid row. For
// example, with lastSupplyRow_ at 3 and two supplies, the grid grows to 6 rows and rows 4 and 5
// are written. An empty recordset leaves the grid untouched.
void frmReceivableEntry::LoadBuildSupplies(const QString& examCode, const QString& revenueID, int examRow) {
    const db::Recordset r = charging::inpatient::BuildSupplies(revenueID, examCode);
    if (r.isEmpty()) return;
    grid::FlexGrid& g = *grdSupplies;
    g.setRows(lastSupplyRow_ + r.rowCount() + 1);
    using Sup = charging::SupplyColumn;
    const std::pair<const char*, int> fields[] = {{"RevenueID", Sup::RevenueID},  {"ItemID", Sup::ItemID},
                                                  {"Itemdesc", Sup::Description}, {"Quantity", Sup::Quantity},
                                                  {"Location", Sup::Location},    {"InventoryCode", Sup::InventoryCode},
                                                  {"ExamCode", Sup::ExamCode}};
    for (int i = 0; i < r.rowCount(); ++i) {
        ++lastSupplyRow_;
        for (const auto& [field, col] : fields) g.setTextMatrix(lastSupplyRow_, col, r.textAt(i, QLatin1String(field)));
        // The Exam Row tag is how ClearExamSupplies finds these rows later.
        g.setTextMatrix(lastSupplyRow_, Sup::ExamRow, QString::number(examRow));
    }
}

// Blanks the cells of each row tagged with examRow, from RevenueID through the last column. Rows
// are not removed and lastSupplyRow_ is not lowered, so a reload appends after the blank rows.
void frmReceivableEntry::ClearExamSupplies(int examRow) {
    using Sup = charging::SupplyColumn;
    grid::FlexGrid& g = *grdSupplies;
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, Sup::ExamRow) == QString::number(examRow))
            for (int c = Sup::RevenueID; c < Sup::Count; ++c) g.setTextMatrix(r, c, QString());
}

// Runs when the cursor enters a grid cell; the heading row and the first column are ignored.
void frmReceivableEntry::grdTable_EnterCell() {
    const Session& s = session();
    const int row = grdTable->Row(), col = grdTable->Col();
    if (row < 1 || col < 1) return;
    if (filmColumnShown() && col == Col::FilmMark) {
        // A film exam (classification "A") shows the film button, which leads to cmdFilm_Click.
        // Other lines skip the film cell unless the request is both a cash and a nursing request.
        if (cell(Col::Classification) == QLatin1String("A")) {
            grid_->showButton();
            return;
        }
        if (!(CashRequest && NursingRequest)) {
            grid_->moveOn();
            return;
        }
    }
    // The cursor never stops in Price on a line marked "Y".
    if (col == Col::Price && cell(Col::CanEdit) == QLatin1String("Y")) {
        grid_->moveOn();
        return;
    }
    // An empty department defaults to the current revenue ID, so a fresh line starts on the
    // working department.
    if (col == Col::Department && platform::Trim(cell(Col::Department)).isEmpty())
        setCell(Col::Department, s.CurrentRevenueID);
    // The e-mail service fee's amount is its price: never typed over.
    const bool feeAmount = col == Col::Amount && serviceFeeLine();
    // The editor opens only on an enabled grid and an unlocked cell. When the department requires
    // an imaging reason and none is typed, focus goes to the reason box first.
    if (grdTable->isEnabled() && !grid_->locked(col) && !feeAmount) {
        grid_->showEntry();
        if (s.DeptSetup.ImagingReason && txtReason->text().isEmpty()) txtReason->setFocus();
    }
    // The total is recomputed on every cell entry.
    ComputeTotal();
}

// Only the Quantity column is handled; on a film exam, the quantity already in the cell is
// accepted as if Enter were pressed.
void frmReceivableEntry::txtEntry_GotFocus() {
    if (grdTable->Col() != Col::Quantity) return;
    // A film exam's quantity is confirmed without stopping.
    if (cell(Col::Classification) == QLatin1String("A")) action([this] { txtEntry_Enter(); });
}

// Confirms the typed cell. Price and Quantity recompute the line's amount. A typed amount is
// rounded to two places; a zero amount falls back to price times quantity, for example price
// 150.00 and quantity 2 give 300.00. Validated columns then go through ValidateEntryCode; all
// other columns move on.
void frmReceivableEntry::txtEntry_Enter() {
    const int col = grdTable->Col();
    switch (col) {
    case Col::Price:
        // A typed price makes the amount on every line, whatever its
        // department: price times quantity, an empty quantity being one.
        grid_->fillEmptyQuantity();
        ComputeLineAmount();
        break;
    case Col::Quantity: ComputeLineAmount(); break;
    case Col::Amount: {
        Money amount = CellMoney(cell(Col::Amount)).rounded(2);
        if (amount.isZero()) amount = CellMoney(cell(Col::Price)).times(CellMoney(cell(Col::Quantity)));
        setCell(Col::Amount, Cents(amount));
        ComputeTotal();
        break;
    }
    default: break;
    }
    if (grid_->validated(col)) {
        ValidateEntryCode(cell(col), cell(Col::Department));
        return;
    }
    grid_->moveOn();
}

// Moving on from a line: its own editability. A line whose price may be
// typed ("Can Edit?" Y) opens price, quantity and amount; any other line
// keeps them closed, so an amount opened for one line is not open on the next.
void frmReceivableEntry::lineLocks() {
    const bool canEdit = cell(Col::CanEdit) == QLatin1String("Y");
    grid_->setLocked({Col::Price, Col::Quantity, Col::Amount}, !canEdit);
    // A line of a department other than the current revenue ID keeps Price and Quantity open
    // whatever its Can Edit mark.
    if (cell(Col::Department) != session().CurrentRevenueID) grid_->setLocked({Col::Price, Col::Quantity}, false);
    // The e-mail service fee is charged at its price, as in the other windows.
    if (serviceFeeLine()) grid_->setLocked({Col::Price, Col::Amount}, true);
}

// Department and code must both be non-empty after trimming before IsEmailCharge is asked.
bool frmReceivableEntry::serviceFeeLine() const {
    const QString dept = platform::Trim(cell(Col::Department)), code = platform::Trim(cell(Col::Code));
    return !dept.isEmpty() && !code.isEmpty() && common::IsEmailCharge(dept, code);
}

void frmReceivableEntry::afterAdvance() {
    const Session& s = session();
    const int row = grdTable->Row();
    if (!s.DeptSetup.FilmStockCard || grdTable->Col() != Col::Department || row < 2) return;
    if (grdTable->TextMatrix(row - 1, Col::Department) != s.CurrentRevenueID) return;
    ClearExamSupplies(row - 1);
    LoadBuildSupplies(grdTable->TextMatrix(row - 1, Col::Code), s.CurrentRevenueID, row - 1);
}

// Dispatches a confirmed code. In Department, the department cells are filled, and the cursor
// moves on only if that succeeds. In Code, the line's department is selected first, and then
// decides the path: an exam of the current revenue, a doctor's fee, or a supply from the line's
// location. Without revenue settings, nothing happens.
void frmReceivableEntry::ValidateEntryCode(const QString& code, const QString& department) {
    Session& s = session();
    switch (grdTable->Col()) {
    case Col::Department:
        if (charging::FillDepartmentCells(*grid_, code)) grid_->moveOn();
        return;
    case Col::Code: break;
    default: return;
    }
    common::SelectDepartment(department);
    common::LoadRadioSetup(s.CurrentRevenueID);
    if (!charging::HasRevenueSettings()) return;
    if (s.CurrentRevenueID == department) {
        EntryDeptCode = department;
        s.CurrentItemDept = cell(Col::Department);
        if (!AddExamByCode(code)) return;
        // The quantity defaults to 1 only after the exam is accepted, and the amount is computed
        // from it.
        setCell(Col::Quantity, QStringLiteral("1"));
        ComputeLineAmount();
        // moveOn runs with the locks AddExamByCode set; they are then restored, so anything moveOn
        // changes on Price and Quantity does not carry over.
        const auto locks = grid_->saveLocks({Col::Price, Col::Quantity});
        grid_->moveOn();
        grid_->restoreLocks(locks);
        return;
    }
    if (charging::IsDoctorFeeDepartment(department)) {
        // The code search is created on first use and kept in the session for later lookups.
        if (!s.CodeSearch) s.CodeSearch = std::make_shared<suite::clsCodeSearch>();
        if (!charging::FillDoctorFeeLine(*grid_, *s.CodeSearch, code, QStringLiteral("PROF. FEE: DR. "))) {
            ui::MsgBox(QStringLiteral("Invalid Code."), ui::vbExclamation);
            grid_->revertEntry();
            return;
        }
        // The fee is typed as the line's price (the cursor stops there); its
        // amount follows price and quantity like every other line's.
        setCell(Col::CanEdit, QString());
        grid_->moveOn();
        return;
    }
    // A supply needs the line's location; with none, the entry stays as typed and no message is
    // shown.
    const QString location = cell(Col::Location);
    if (location.isEmpty()) return;
    if (AddSupplyItem(code, location)) grid_->moveOn();
    else grid_->revertEntry();
}

// Prices a typed exam code for the patient and writes the line. A failure or an unknown code shows
// a message and reverts the entry. A duplicate clears the code and reopens the cell. A refused
// zero price reverts. Returns true only when the line has been written.
bool frmReceivableEntry::AddExamByCode(const QString& typed) {
    Session& s = session();
    common::LoadDeptMarkUp(s.CurrentRevenueID);
    if (!s.CodeSearch) s.CodeSearch = std::make_shared<suite::clsCodeSearch>();
    ReceivablePricingInput in;
    in.DeptForm = s.CurrentDeptForm;
    in.LineDepartment = cell(Col::Department);
    in.EntryDeptCode = EntryDeptCode;
    in.AdmNo = txtAdmNo->text();
    in.OPDNo = txtOPDNo->text();
    in.RateClass = RateClass_;
    in.CompanyMode = s.DeptSetup.company;
    in.Site = s.HospitalInfo.ClientName;
    in.AllowICURate = s.DeptSetup.AllowICURate;
    // The ward amount rule is on only when Setting50 reads as exactly 1.
    in.WardAmountRule = platform::Val(s.RisSettings.Setting50) == 1;
    in.NursingRequest = NursingRequest;
    DbReceivableSources sources(*s.CodeSearch, txtAdmNo->text(), in.LineDepartment);
    QString code = typed;
    const QString opd = platform::Trim(txtOPDNo->text());
    // The HMO check is passed as a callback on the trimmed OPD number, so PriceReceivableExam can
    // run it when it needs it.
    const charging::inpatient::ChainResult r =
        PriceReceivableExam(code, in, sources, [&] { return common::Check_IfHMO(opd); });
    using charging::inpatient::Outcome;
    if (r.Result == Outcome::Failed) {
        ui::MsgBox(r.Error, ui::vbOKOnly, QString());
        grid_->revertEntry();
        return false;
    }
    if (r.Result == Outcome::NotFound) {
        ui::MsgBox(QString::fromLatin1(suite::kCodeNotFound), ui::vbExclamation);
        grid_->revertEntry();
        return false;
    }
    const int row = grdTable->Row();
    // The duplicate check uses the code pricing returned, not the text typed.
    if (IsExamAlreadySelected(row, r.Item.Code, cell(Col::Department))) {
        ui::MsgBox(QStringLiteral("Exam already selected."), ui::vbExclamation, QString::fromLatin1(ui::kMsgTitle));
        // Leaving and re-entering the cell around blanking Code leaves the editor open on an empty
        // code.
        grid_->leaveCell();
        grid_->entry()->clear();
        setCell(Col::Code, QString());
        grid_->enterCell();
        return false;
    }
    common::CheckCurrentCharges(txtAdmNo->text(), s.CurrentRevenueID, r.Item.Code, r.Item.Name);
    // A zero price refuses the exam before anything of it is written (the
    // line keeps what it held), unless the price list marks the item free.
    if (charging::ZeroPriceRefused(r.Price, cell(Col::Department), r.Item.Code,
                                   {QStringLiteral("Cannot process Zero Amount.") + r.Item.Name +
                                        QStringLiteral(". Contact IT department for details."),
                                    QString(), ui::vbOKOnly})) {
        grid_->revertEntry();
        return false;
    }
    const Money price = r.Price;
    // The option mark-up: "+" adds its value, "*" multiplies; otherwise half the price.
    const QString op = engine_.OptionOperator;
    const Money option = op == QLatin1String("+")   ? engine_.OptionMarkUp
                         : op == QLatin1String("*") ? price.times(engine_.OptionMarkUp)
                                                    : price.times(0.5);
    // The portable price includes the option mark-up only when Holiday is ticked; for example, 200
    // + 100 = 300.
    const Money portable = chkHoliday->isChecked() ? price + option : price;
    setCell(Col::Code, r.Item.Code);
    setCell(Col::Exam, r.Item.Name);
    setCell(Col::RegularPrice, Cents(price));
    setCell(Col::PortablePrice, Cents(portable));
    // The line's price is the regular price whether Portable is ticked or
    // not: the mark-up pass adds the portable mark-up, so ticking the box
    // before or after the line gives the same amount.
    setCell(Col::Price, Cents(price));
    // A fixed-rate item is marked "Y" and has Price and Quantity locked below.
    setCell(Col::CanEdit, r.FixedRate ? QStringLiteral("Y") : QStringLiteral("N"));
    setCell(Col::Classification, r.Classification);
    setCell(Col::FixedRate, r.FixedRate ? QStringLiteral("True") : QStringLiteral("False"));
    grid_->setLocked({Col::Price, Col::Quantity}, r.FixedRate);
    return true;
}

// Fills a supply line. A non-numeric code opens the supply list, titled with the line's
// description and limited to the location, and the picked code is used. An empty pick, an unknown
// drug or missing prices all end in one message and return false.
bool frmReceivableEntry::AddSupplyItem(const QString& code, const QString& location) {
    Session& s = session();
    QString item = code;
    if (!platform::IsNumeric(code)) {
        charging::frmSupplyList& list = charging::frmSupplyList::instance();
        list.ListTitle = cell(Col::Exam);
        list.LocationID = location;
        item = list.Pick(code);
        list.Unload();
    }
    // SearchDrug works on a copy, so whatever it does with it leaves IdNum unchanged.
    QString idNum = IdNum;
    Money in, out;
    if (item.isEmpty() || !common::SearchDrug(item, location, idNum) ||
        !charging::outpatient::SupplyPrices(platform::Trim(item), location, in, out)) {
        ui::MsgBox(QStringLiteral("Supply not found on file."), ui::vbInformation);
        return false;
    }
    const suite::clsDrugRecord& drug = s.DrugInfo->Drug;
    // An admitted patient always pays the in-patient price.
    const bool admitted = IsAdmitted(txtOPDNo->text());
    // When the drug record has no item ID, the trimmed code is used instead.
    setCell(Col::Code, drug.ItemID.isEmpty() ? platform::Trim(item) : drug.ItemID);
    setCell(Col::Exam, drug.Description);
    // The in-patient price also applies to everyone when Setting28 is on. The amount is not
    // computed here.
    setCell(Col::Price, Cents(admitted || s.RisSettings.Setting28 ? in : out));
    setCell(Col::Quantity, QStringLiteral("1"));
    return true;
}

// The line's own row is skipped, so confirming the same code again on its own line is not a
// duplicate. Code and department must both match exactly.
bool frmReceivableEntry::IsExamAlreadySelected(int row, const QString& code, const QString& department) const {
    for (int r = 1; r < grdTable->Rows(); ++r)
        if (r != row && grdTable->TextMatrix(r, Col::Code) == code &&
            grdTable->TextMatrix(r, Col::Department) == department)
            return true;
    return false;
}

// After the amount is set, InitMarkUps reapplies the mark-ups to every line and refreshes the
// total.
void frmReceivableEntry::ComputeLineAmount() {
    setCell(Col::Amount, Cents(CellMoney(cell(Col::Quantity)).times(CellMoney(cell(Col::Price)))));
    InitMarkUps();
}

// Sums the Amount cell of every line, including blank ones; for example, 300.00 and 150.50 give
// 450.50.
void frmReceivableEntry::ComputeTotal() {
    Money total;
    for (int r = 1; r < grdTable->Rows(); ++r) total += CellMoney(grdTable->TextMatrix(r, Col::Amount));
    txtTotal->setText(Cents(total));
}

// Static because engine_ is built from it in its member initializer, before the window's boxes
// exist.
charging::MarkUpVariant frmReceivableEntry::markUpVariant() {
    charging::MarkUpVariant v = charging::MarkUpVariant::Receivable();
    v.SkipLineWithoutPrice = true;
    return v;
}

// The engine reads the ticked boxes at each call, so a box change takes effect at the next call.
void frmReceivableEntry::InitMarkUps() {
    engine_.InitMarkUps(*lines_, markUpBoxes());
    ComputeTotal();
}

void frmReceivableEntry::EvaluateMarkUps() { engine_.EvaluateMarkUps(*this, QString()); }

// The same pass as InitMarkUps.
void frmReceivableEntry::EvaluatedblAmount() { InitMarkUps(); }

// Counts the current line's films, then moves on past the film cell.
void frmReceivableEntry::cmdFilm_Click() {
    charging::CountLineFilms(*grdTable, grdTable->Row());
    grid_->moveOn();
}

// Beyond has no box on this window, so it is not part of this snapshot.
charging::MarkUpBoxes frmReceivableEntry::markUpBoxes() const {
    charging::MarkUpBoxes b;
    b.Stat = chkStat->isChecked();
    b.Portable = chkPortable->isChecked();
    b.ERPatient = chkERPatient->isChecked();
    b.Holiday = chkHoliday->isChecked();
    return b;
}

namespace {
// Beyond maps to no box, so setting or disabling it does nothing here.
QCheckBox* boxOf(charging::MarkUpKind k, QCheckBox* stat, QCheckBox* portable, QCheckBox* er, QCheckBox* holiday) {
    switch (k) {
    case charging::MarkUpKind::Stat: return stat;
    case charging::MarkUpKind::Portable: return portable;
    case charging::MarkUpKind::ER: return er;
    case charging::MarkUpKind::Holiday: return holiday;
    case charging::MarkUpKind::Beyond: break;
    }
    return nullptr;
}
} // namespace

void frmReceivableEntry::setMarkUpBox(charging::MarkUpKind box, bool ticked) {
    if (QCheckBox* b = boxOf(box, chkStat, chkPortable, chkERPatient, chkHoliday)) b->setChecked(ticked);
}

// The box clicked does not matter: every line is recomputed with the current states of all boxes.
void frmReceivableEntry::clickMarkUpBox(charging::MarkUpKind) { InitMarkUps(); }

// A mark-up the department does not use has no box on this window.
void frmReceivableEntry::disableMarkUpBox(charging::MarkUpKind box) {
    if (QCheckBox* b = boxOf(box, chkStat, chkPortable, chkERPatient, chkHoliday)) b->hide();
}

} // namespace receivables
