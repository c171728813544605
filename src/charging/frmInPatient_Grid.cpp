// The request grid of the in-patient window: cell entry and the line
// editor's rules, code entry by kind of line (exam, doctor's fee, supply),
// the exam pricing, the priority combo, the ward-line cancel and the totals.
#include "frmInPatient.h"
#include "frmSupplyList.h"

#include "ChargeRules.h"

#include "InPatientQueries.h"
#include "RequestLines.h"
#include "OutPatientQueries.h"

#include <common/ModFunc_DeptSetup.h>
#include <common/ModFunc_Lookups.h>
#include <common/ModFunc_Patient.h>
#include <common/ModFunc_Pricing.h>
#include <common/ModFunc_Stock.h>
#include <common/StoredProcs.h>
#include <common/modConfirm.h>
#include <lookup/clsRadioRevenueCode.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <session/siterules.h>
#include <db/recordset.h>
#include <suite/clsCodeSearch.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace charging {

// The grid's columns by name.
using InCol = InPatientColumn;

namespace {

const QString kGridTitle = QString::fromLatin1(ui::kMsgTitle);

// The longest text an editable column takes (what the save stores).
int longestEntry(int col) {
    // Department entries may be 10 characters long, codes of items, readers and doctors 20, and
    // every other editable column 12. txtEntry_Enter passes the limit to RefuseEntry before any
    // other rule runs.
    switch (col) {
    case InCol::Department: return 10;
    case InCol::Code:
    case InCol::Reader:
    case InCol::PF: return 20;
    default: return 12;
    }
}

// These are the five columns whose typed text txtEntry_Enter hands to RefuseEntry as a number.
// Text columns such as Code and Department are not among them.
bool isNumberColumn(int col) {
    return col == InCol::Price || col == InCol::Quantity || col == InCol::Amount || col == InCol::ReaderFee ||
           col == InCol::PFFee;
}

// Columns a refused exam line gives up: code, name, prices, amount, flags,
// mark-ups and fees. The department and its stock location stay.
constexpr std::array<int, 21> kPricedColumns{2,  3,  4,  5,  6,  7,  9,  10, 11, 19, 22,
                                             23, 24, 25, 26, 27, 28, 36, 39, 35, 38};

} // namespace

// ---- Cells -------------------------------------------------------------------

void frmInPatient::grdTable_EnterCell() {
    Session& s = session();
    const DeptSetupRow& d = s.DeptSetup;
    // Row 0 and column 0 are the fixed headings. Entering them does nothing, so no editor shows
    // there.
    if (grdTable->Row() < 1 || grdTable->Col() < 1) return;
    // The department column is unlocked and validated again on every cell entry. Whatever rule
    // locked it for one line does not stay with the next.
    grid_->setLocked(InCol::Department, false);
    grid_->setValidated(InCol::Department, true);
    const int col = grdTable->Col();
    // This applies only when films are kept without stock cards. A line classified "A" gets the
    // film button in its mark cell. Any other line skips the cell unless a ward request is open. A
    // ward request falls through to the rules below.
    if (d.Film && !d.FilmStockCard && col == InCol::FilmMark) {
        if (cell(InCol::Classification) == QLatin1String("A")) {
            grid_->showButton();
            return;
        }
        if (!NursingRequest) {
            skipCell();
            return;
        }
    }
    // A blank department defaults to the current section. The mark-ups are then reloaded for it.
    if (col == InCol::Department && platform::Trim(cell(InCol::Department)).isEmpty()) {
        setCell(InCol::Department, s.CurrentRevenueID);
        engine_.GetMarkUps(this);
    }
    // Unless the site wants the reader blank, an empty reader cell reads "0". That is the value
    // txtEntry_GotFocus tests when it decides whether the reader's fee can be typed.
    if (col == InCol::Reader && !siteRules().readerStartsBlank && cell(InCol::Reader).isEmpty())
        setCell(InCol::Reader, QStringLiteral("0"));
    if (col == InCol::PF && cell(InCol::PF).isEmpty()) setCell(InCol::PF, QStringLiteral("0"));
    // "Stat" is preselected when the cell reads STAT in any case, or exactly "* .25".
    // cmbType_Enter may replace "Stat" with the mark-up's display form. Any other text, empty
    // included, preselects "Routine".
    if (col == InCol::Priority) {
        const QString p = cell(InCol::Priority);
        grid_->showCombo(p.toUpper() == QLatin1String("STAT") || p == QLatin1String("* .25")
                             ? QStringLiteral("Stat")
                             : QStringLiteral("Routine"));
    } else if (!grid_->locked(col)) {
        grid_->showEntry();
        engine_.GetMarkUps(this);
    }
}

void frmInPatient::grdTable_LeaveCell() { grid_->hideEditors(); }

// Moving on from a line. Where the site refuses them, a line of a section that has cleared
// the admission keeps the cursor and blocks the saves until no line of a
// cleared section is left in the grid.
bool frmInPatient::skipCell() {
    if (siteRules().clearedSectionsRefused) {
        const QString dept = cell(InCol::Department);
        // The line being left is checked first. A cleared section returns false before the grid
        // moves, so the cursor stays on that line and both saves are turned off.
        if (!dept.isEmpty() && inpatient::IsSectionCleared(txtAdmNo->text(), dept)) {
            ui::MsgBox(dept + QStringLiteral(" is already cleared!"));
            cmdSave->setEnabled(false);
            cmdPrint->setEnabled(false);
            return false;
        }
        // The scan stops at the first coded line of a cleared section. Lines with no department or
        // no code are not asked about.
        bool anyCleared = false;
        for (int r = 1; r < grdTable->Rows() && !anyCleared; ++r) {
            const QString d = grdTable->TextMatrix(r, InCol::Department);
            anyCleared = !d.isEmpty() && !grdTable->TextMatrix(r, InCol::Code).isEmpty() &&
                         inpatient::IsSectionCleared(txtAdmNo->text(), d);
        }
        // The saves come back only when no cleared line is left. Otherwise they stay as they were,
        // and the cursor still moves on.
        if (!anyCleared) {
            EnableSaves(true);
        }
    }
    // This is reached when the site rule is off, or when the current line is not cleared. In both
    // cases the result is true.
    grid_->skipCell();
    return true;
}

// The column rules of the line the cursor leaves, from the defaults each time
// (Price and Amount locked, Quantity open), so that one line's rules never
// carry over to the next.
void frmInPatient::CheckClearance() {
    Session& s = session();
    grid_->setLocked({InCol::Price, InCol::Amount}, true);
    grid_->setLocked(InCol::Quantity, false);
    const QString dept = cell(InCol::Department);
    // The rules apply in order, and a later one wins. Take a line of the current section that has
    // CanEdit "Y": it ends with Price locked but Quantity and Amount open.
    if (cell(InCol::CanEdit) == QLatin1String("Y")) grid_->setLocked({InCol::Amount, InCol::Price}, true);
    // Lines of department "C2" and doctors' fee lines may have their price typed.
    if (dept == QLatin1String("C2") || IsDoctorFeeDepartment(dept)) grid_->setLocked(InCol::Price, false);
    if (dept == s.CurrentRevenueID) grid_->setLocked({InCol::Quantity, InCol::Amount}, false);
}

void frmInPatient::txtEntry_GotFocus() {
    Session& s = session();
    grid_->setLocked(InCol::Department, false);
    grid_->setValidated(InCol::Department, true);
    const QString current = s.CurrentRevenueID;
    switch (grdTable->Col()) {
    case InCol::Department:
        if (cell(InCol::Department).isEmpty()) setCell(InCol::Department, current);
        grid_->fillEntry(cell(InCol::Department));
        break;
    // An amount can only be typed on a line whose CanEdit is "Y". On any other line the cursor
    // moves on, and skipCell's result is ignored here as in the other cases.
    case InCol::Amount:
        if (cell(InCol::CanEdit) != QLatin1String("Y")) skipCell();
        break;
    // Reader and doctor columns take entries only on lines of the current section. Supply and fee
    // lines pass over them.
    case InCol::Reader:
        if (cell(InCol::Reader).isEmpty()) setCell(InCol::Reader, QStringLiteral("0"));
        if (cell(InCol::Department) != current) skipCell();
        break;
    case InCol::ReaderFee:
        // The reader's fee is typed only when the line is of the current section and names a
        // reader other than "0". The same rule holds for the doctor's fee below.
        if (cell(InCol::Department) != current || cell(InCol::Reader) == QLatin1String("0")) skipCell();
        break;
    case InCol::PF:
        // A doctor already on the line stays with the fee that goes with him.
        if (cell(InCol::PF).isEmpty()) setCell(InCol::PF, QStringLiteral("0"));
        if (cell(InCol::Department) != current) skipCell();
        break;
    case InCol::PFFee:
        if (cell(InCol::Department) != current || cell(InCol::PF) == QLatin1String("0")) skipCell();
        break;
    default: break;
    }
}

void frmInPatient::txtEntry_Enter() {
    const int col = grdTable->Col();
    const QString text = grid_->entry()->text();
    // What the column cannot take is refused before anything else happens.
    if (RefuseEntry(*grid_, col, text, longestEntry(col), isNumberColumn(col))) return;
    // Emptying the code clears only the line's priced columns. Its department and stock location
    // stay for the next code.
    if (col == InCol::Code && CodeEmptied(*grid_, text)) {
        clearLine(grdTable->Row());
        return;
    }
    // A blank department or code is refused with a message, and the editor goes back to the cell's
    // previous text.
    if ((col == InCol::Department || col == InCol::Code) && platform::Trim(text).isEmpty()) {
        ui::MsgBox(col == InCol::Department ? QStringLiteral("Please enter a department code.")
                                            : QStringLiteral("Please enter an item code."),
                   ui::vbExclamation, kGridTitle);
        grid_->revertEntry();
        return;
    }
    const int row = grdTable->Row();
    switch (col) {
    case InCol::Code:
        // A code already on another line goes to RefuseRepeatedExam with Price and Amount. The
        // early return means ProcessItemCode never prices the repeat.
        if (Check_Code(text)) {
            RefuseRepeatedExam(*grid_, {InCol::Price, InCol::Amount});
            ComputeTotal();
            return;
        }
        break;
    case InCol::Price:
        grid_->fillEmptyQuantity();
        ComputeLineAmount();
        break;
    case InCol::Quantity: {
        // A quantity worth 0 is taken as 1.
        if (platform::Val(cell(InCol::Quantity)) == 0) setCell(InCol::Quantity, QStringLiteral("1"));
        const Session& s = session();
        // A supply line is any line that is not of the current section, not a doctors' fee
        // department, and has a stock location.
        const bool supply = cell(InCol::Department) != s.CurrentRevenueID &&
                            !IsDoctorFeeDepartment(cell(InCol::Department)) &&
                            !platform::Trim(cell(InCol::Location)).isEmpty();
        // The stock check only warns. With 3 on hand and 5 typed, the message shows, but the
        // quantity stays 5 and the amount is still computed from it.
        if (supply && s.DeptSetup.AllowZeroOnHand && platform::Val(cell(InCol::Location)) > 0) {
            common::GetOnHand(cell(InCol::Code), platform::Trim(cell(InCol::Location)));
            if (s.LastOnHand <= 0 || s.LastOnHand < platform::Val(cell(InCol::Quantity)))
                ui::MsgBox(QStringLiteral("Available stockOnhand for this item is : (") +
                           QString::number(s.LastOnHand, 'g', 15) + QStringLiteral(") ") + QStringLiteral("\r\n") +
                           QStringLiteral(" Please enter quantity not greater than the stock onhand"));
        }
        ComputeLineAmount();
        break;
    }
    case InCol::Amount:
        // A typed amount gives way to the line's own: price times quantity
        // with the line's mark-ups, as the cells before it computed it.
        ComputeLineAmount();
        break;
    case InCol::ReaderFee:
    case InCol::PFFee: ComputeTotal(); break;
    default: break;
    }
    // Validated columns pass the cell's text and the line's department on to ProcessItemCode.
    // Other columns just move the cursor on.
    if (grid_->validated(col))
        ProcessItemCode(grdTable->TextMatrix(row, col), grdTable->TextMatrix(row, InCol::Department));
    else skipCell();
}

// ---- Codes -------------------------------------------------------------------

void frmInPatient::ProcessItemCode(const QString& Criteria, const QString& LineDepartment) {
    Session& s = session();
    switch (grdTable->Col()) {
    case InCol::Department: {
        // An unknown department reverts the entry. Even then, the setup of any revenue ID the
        // search left behind is loaded before returning.
        const bool found = FillDepartmentCells(*grid_, Criteria);
        if (!found) grid_->revertEntry();
        const QString revenueID = lookup::RevenueCodeSearch().RevenueID();
        if (!revenueID.isEmpty()) common::LoadLineDepartmentSetup(revenueID);
        if (!found) return;
        // On a cleared section the clearance flag is never read, so the saves stay off.
        if (!skipCell()) return;
        common::SelectDepartment(grdTable->TextMatrix(grdTable->Row(), InCol::Department));
        const QString flag = inpatient::SectionClearance(txtAdmNo->text(), s.CurrentGtype);
        // A flag of "False" or "0" puts the patient on cash basis. That turns the saves off; any
        // other flag asks EnableSaves to turn them on.
        const bool cashBasis = flag == QLatin1String("False") || flag == QLatin1String("0");
        if (cashBasis)
            ui::MsgBox(QStringLiteral("Patient has been placed under cash basis. ") +
                           QStringLiteral("Please contact the credit and collections officer.") +
                           QStringLiteral("\r\n") + QStringLiteral(" Unable to continue."),
                       ui::vbExclamation, kGridTitle);
        EnableSaves(!cashBasis);
        return;
    }
    case InCol::Code: {
        // Charges need the admission they go to.
        if (platform::Trim(txtAdmNo->text()).isEmpty()) {
            ui::MsgBox(QStringLiteral("Enter a Valid Patient!"));
            grid_->revertEntry();
            return;
        }
        // Quantity is locked while the code is priced. The exam and supply branches open it again
        // when they succeed.
        grid_->setLocked(InCol::Quantity, true);
        s.CurrentItemDept = LineDepartment;
        common::SelectDepartment(LineDepartment);
        // Without revenue settings the code is dropped quietly, with no message.
        if (!HasRevenueSettings()) return;
        const int row = grdTable->Row();
        // The line's department picks how the code is handled. The current section means an exam
        // priced by the rate chain. A doctors' fee department means a fee code. Any other
        // department means a supply, but only when the line has a location; otherwise nothing
        // happens.
        if (LineDepartment == s.CurrentRevenueID) {
            ExamDepartment = LineDepartment;
            QString code = Criteria;
            if (ValidateExams(code)) {
                // The Price and Amount locks that ValidateExams set are kept across the move on
                // and put back afterwards. Quantity ends open whatever the price list said.
                const auto saved = grid_->saveLocks({InCol::Price, InCol::Amount});
                grid_->setLocked(InCol::Quantity, ItemOpenQuantity == QLatin1String("0"));
                // A new exam line starts at quantity 1, so a price of 250.00 gives an amount of
                // 250.00 before any mark-ups.
                setCell(InCol::Quantity, QStringLiteral("1"));
                ComputeLineAmount();
                skipCell();
                grid_->restoreLocks(saved);
                grid_->setLocked(InCol::Quantity, false);
            }
            // The total is recomputed even after a refusal, since a refused line was cleared or
            // reverted.
            ComputeTotal();
        } else if (IsDoctorFeeDepartment(LineDepartment)) {
            if (!FillDoctorFeeLine(*grid_, codeSearch(), Criteria, QStringLiteral("DR. "))) {
                ui::MsgBox(QStringLiteral("Invalid Code."), ui::vbExclamation);
                grid_->revertEntry();
                return;
            }
            MoveOnFromFeeLine(*grid_, [this] {
                ComputeTotal();
                skipCell();
            });
        } else if (!platform::Trim(grdTable->TextMatrix(row, InCol::Location)).isEmpty()) {
            if (LoadSupplyItem(Criteria, grdTable->TextMatrix(row, InCol::Location))) {
                ComputeTotal();
                skipCell();
                grid_->setLocked(InCol::Quantity, false);
            }
        }
        return;
    }
    case InCol::Reader:
    case InCol::PF: {
        // Where the site wants readers to start blank, an empty code goes to FillReaderCells in
        // place of the typed reader. Doctor codes are always passed as typed.
        const QString code = grdTable->Col() == InCol::Reader && siteRules().readerStartsBlank ? QString() : Criteria;
        if (FillReaderCells(*grid_, code, grdTable->Col(), true)) {
            ComputeTotal();
            skipCell();
        }
        return;
    }
    default: return;
    }
}

bool frmInPatient::LoadSupplyItem(const QString& ItemCode, const QString& LocationID) {
    Session& s = session();
    // A line with no stock location cannot take a supply.
    if (platform::Trim(LocationID).isEmpty()) return false;
    // A typed name opens the location's supplies pick list, titled with the
    // supply department's name in capitalised words.
    QString item = platform::Trim(ItemCode);
    // Non-numeric text opens the pick list. Each word of the line's Exam text gets a capital first
    // letter and lower-case rest, so "central SUPPLY" becomes "Central Supply". The list is
    // unloaded after the pick.
    if (!platform::IsNumeric(item)) {
        frmSupplyList& list = frmSupplyList::instance();
        QStringList words = cell(InCol::Exam).toLower().split(QLatin1Char(' '));
        for (QString& w : words)
            if (!w.isEmpty()) w[0] = w[0].toUpper();
        list.ListTitle = words.join(QLatin1Char(' '));
        list.LocationID = LocationID;
        item = list.Pick(item);
        list.Unload();
    }
    QString idNum = txtAdmNo->text();
    // An empty pick, missing drug data and a failed search all end in the same "not found"
    // refusal.
    if (item.isEmpty() || !s.DrugInfo || !common::SearchDrug(item, LocationID, idNum)) {
        ui::MsgBox(QStringLiteral("Supply not found on file."), ui::vbInformation);
        grid_->revertEntry();
        return false;
    }
    const suite::clsDrugRecord& drug = s.DrugInfo->Drug;
    // Stock is checked only when the department setup flag is on and the location is numeric and
    // above 0. Otherwise an item with no stock is still charged.
    if (s.DeptSetup.AllowZeroOnHand && drug.Invent <= 0 && platform::Val(cell(InCol::Location)) > 0) {
        // Refused once; the user types another item.
        ui::MsgBox(drug.Description +
                   QStringLiteral(" has no stocks left. The system can't process the specified item."));
        grid_->revertEntry();
        return false;
    }
    // The item's own ID is written when the record has one; otherwise the typed or picked code is
    // used.
    const QString itemCode = drug.ItemID.isEmpty() ? item : drug.ItemID;
    platform::Money price;
    // With switch 89 on, the socialized price is used. ER patients are priced at class "I" and
    // everyone else at the admission's rate class. With the switch off, the in-patient price of
    // the location is used, and an item with no price row is refused.
    if (s.InventorySwitch89) {
        const QString adm = txtAdmNo->text();
        price = common::IsERPatient(adm)
                    ? common::GetSocializedPrice(itemCode, LocationID, adm, QStringLiteral("I"))
                    : common::GetSocializedPrice(itemCode, LocationID, adm, common::GetRateClass(adm));
    } else {
        platform::Money in, out;
        if (!outpatient::SupplyPrices(itemCode, LocationID, in, out)) {
            ui::MsgBox(QStringLiteral("Supply not found on file."), ui::vbInformation);
            grid_->revertEntry();
            return false;
        }
        price = in;
    }
    // Departments that charge no supply price still need the item found and priced first; only
    // then is the price set to zero.
    if (s.DeptSetup.SupplyNoPrice) price = {};
    setCell(InCol::Code, itemCode);
    setCell(InCol::Exam, drug.Description);
    setCell(InCol::Price, Cents(price));
    grid_->setLocked(InCol::Quantity, false);
    return true;
}

bool frmInPatient::Check_Code(const QString& Code) const {
    const QString code = platform::Trim(Code);
    if (code.isEmpty()) return false;
    // The bound leaves out the last row. With Rows() at 5, rows 1 to 3 are compared and row 4, the
    // entry line, is not. The match is case-sensitive.
    for (int r = 1; r <= grdTable->Rows() - 2; ++r) {
        if (r == grdTable->Row()) continue;
        if (platform::Trim(grdTable->TextMatrix(r, InCol::Code)) == code) return true;
    }
    return false;
}

bool frmInPatient::IsExamSelected(int Row, const QString& Code, const QString& Department) const {
    // Unlike Check_Code, this match is untrimmed, includes the last row, and counts only when the
    // department matches too. The same code under two departments is not a repeat.
    if (Code.isEmpty()) return false;
    for (int r = 1; r < grdTable->Rows(); ++r) {
        if (r == Row) continue;
        if (grdTable->TextMatrix(r, InCol::Code) == Code && grdTable->TextMatrix(r, InCol::Department) == Department)
            return true;
    }
    return false;
}

void frmInPatient::clearLine(int row) {
    // The department and location columns survive the clear. The editor is emptied only when the
    // cleared row is the cursor's row.
    for (int c : kPricedColumns) grdTable->setTextMatrix(row, c, QString());
    if (row == grdTable->Row()) grid_->entry()->clear();
    ComputeTotal();
}

// ---- Exam pricing --------------------------------------------------------------

bool frmInPatient::ValidateExams(QString& Criteria) {
    using namespace inpatient;
    Session& s = session();
    const int row = grdTable->Row();
    // The code search runs in search mode for the whole of the pricing.
    codeSearch().SearchMode = true;
    s.CurrentItemDept = cell(InCol::Department);

    // The line's department becomes the pricing department where the sections are unified.
    const bool ownMarkUps = siteRules().lineDepartmentMarkUps;
    // How mark-ups load: with unified sections and either the site's line-department rule or a
    // foreign line department, the line department's mark-ups and selection are loaded. Without
    // the site rule otherwise, the current section's mark-ups are loaded. With the site rule but
    // no unified sections, nothing is loaded.
    if (s.DeptSetup.UnifiedSections && (ownMarkUps || s.CurrentRevenueID != s.CurrentItemDept)) {
        common::LoadDeptMarkUp(s.CurrentItemDept);
        common::SelectDepartment(s.CurrentItemDept);
        common::LoadRadioSetup(s.CurrentRevenueID);
    } else if (!ownMarkUps) {
        common::LoadDeptMarkUp(s.CurrentRevenueID);
    }

    // The code comes from the editor while it shows. Otherwise it comes from the cell, which is
    // how PriceHandedExam prices a line it moved to.
    const QString typed = grid_->entry()->isVisible() ? grid_->entry()->text() : cell(InCol::Code);
    // Repeats are checked twice: here on the typed text, and again after the chain on the item
    // code it resolved to. A typed code may resolve to an exam already on the grid.
    if (IsExamSelected(row, typed, cell(InCol::Department))) {
        ui::MsgBox(QStringLiteral("Exam already selected."), ui::vbExclamation | ui::vbOKOnly, kGridTitle);
        clearLine(row);
        return false;
    }

    // The request's code is the handed-over request's only while the window works on one.
    RequestRevenueID =
        (NursingRequest || SchedRequest) && !RequestDeptCode.isEmpty() ? RequestDeptCode : cell(InCol::Department);

    // The rate class is also kept in the shared RoomClassID. Without one the exam cannot be priced
    // and the line is cleared.
    const QString roomClass = common::GetRateClass(txtAdmNo->text());
    RoomClassID = roomClass;
    if (roomClass.isEmpty()) {
        ui::MsgBox(NoRoomClassMessage(txtRoomNo->text()), ui::vbCritical | ui::vbOKOnly);
        clearLine(row);
        return false;
    }
    const QString s51 = platform::Trim(s.RisSettings.Setting51);
    // NursingRequest is static, so setting 51 turns it off for the rest of the window's work,
    // including grdTable_DblClick's ward-line cancel.
    if (platform::IsNumeric(s51) && platform::Val(s51) == 1) NursingRequest = false;

    const RateBlock& block =
        ChooseRateBlock(s.CurrentDeptForm, RequestRevenueID, s.CurrentRevenueID, s.DeptSetup.UnifiedSections);
    ChainSettings cs;
    cs.Site = s.HospitalInfo.ClientName;
    cs.CompanyMode = s.DeptSetup.company;
    cs.AllowICURate = s.DeptSetup.AllowICURate;
    cs.VerbenaIn = s.DeptSetup.VerbenaIn;
    cs.ERIn = s.DeptSetup.ERIn;
    // Setting 49 must be exactly "1", while setting 50 is trimmed and read as a number. With "1.0"
    // in both, the ward amount rule applies and the cash-basis rule does not.
    cs.CashBasisRule = s.RisSettings.Setting49 == QLatin1String("1");
    const QString s50 = platform::Trim(s.RisSettings.Setting50);
    cs.WardAmountRule = platform::IsNumeric(s50) && platform::Val(s50) == 1;
    cs.NursingRequest = NursingRequest;
    cs.RoomClass = RoomClassID;
    cs.LineDepartment = cell(InCol::Department);
    cs.RequestRevenueID = RequestRevenueID;
    DbRateSources sources(codeSearch(), txtAdmNo->text(), cell(InCol::Department));
    const ChainResult r = RunRateChain(block, Criteria, cs, sources);
    // The chain may replace the request's revenue ID, and the window keeps what it returns.
    RequestRevenueID = r.RequestRevenueID;
    if (r.Result != Outcome::NotFound && r.Result != Outcome::CashBasisRefused) {
        // When the chain gives no quantity rule, ItemOpenQuantity becomes "0" but the Quantity
        // lock is left as it was.
        ItemOpenQuantity = r.OpenQuantity.value_or(false) ? QStringLiteral("1") : QStringLiteral("0");
        if (r.OpenQuantity) grid_->setLocked(InCol::Quantity, !*r.OpenQuantity);
    }

    switch (r.Result) {
    // Not found only reverts the editor. Every other refusal clears the line's priced columns.
    case Outcome::NotFound:
        ui::MsgBox(QStringLiteral("Item does not exists."), ui::vbExclamation, kGridTitle);
        grid_->revertEntry();
        return false;
    case Outcome::CashBasisRefused:
        ui::MsgBox(CashBasisMessage(), ui::vbExclamation | ui::vbOKOnly, kGridTitle);
        clearLine(row);
        return false;
    case Outcome::Failed:
        ui::MsgBox(r.Error, ui::vbCritical, kGridTitle);
        clearLine(row);
        return false;
    case Outcome::ZeroAmount:
    case Outcome::Priced: break;
    }
    if (IsExamSelected(row, r.Item.Code, cell(InCol::Department))) {
        ui::MsgBox(QStringLiteral("Exam already selected."), ui::vbExclamation | ui::vbOKOnly, kGridTitle);
        clearLine(row);
        return false;
    }
    common::CheckCurrentCharges(txtAdmNo->text(), s.CurrentRevenueID, r.Item.Code, r.Item.Name);
    // A zero price is refused unless the price list marks the item free.
    // Said with an OK button only: no icon, no title of its own.
    if (ZeroPriceRefused(r.Price, cell(InCol::Department), r.Item.Code,
                         {ZeroAmountMessage(r.Item.Name), QString(), ui::vbOKOnly})) {
        clearLine(row);
        return false;
    }
    // Price and regular price both start at the chain's price. The portable price and columns 22
    // to 27 are reset to 0.00, so nothing from a previous exam on the line remains.
    setCell(InCol::Code, r.Item.Code);
    setCell(InCol::Exam, r.Item.Name);
    setCell(InCol::ReaderFee, Cents(r.ReaderFee));
    setCell(InCol::PFFee, Cents(r.ProfessionalFee));
    setCell(InCol::RegularPrice, Cents(r.Price));
    setCell(InCol::Price, Cents(r.Price));
    setCell(InCol::PortablePrice, QStringLiteral("0.00"));
    for (int c = 22; c <= 27; ++c) setCell(c, QStringLiteral("0.00"));
    // On a fixed-rate line, CanEdit is "Y" and FixedRate is "True", and both Price and Quantity
    // are locked.
    setCell(InCol::CanEdit, r.FixedRate ? QStringLiteral("Y") : QStringLiteral("N"));
    setCell(InCol::Classification, r.Classification);
    grid_->setLocked({InCol::Price, InCol::Quantity}, r.FixedRate);
    setCell(InCol::FixedRate, r.FixedRate ? QStringLiteral("True") : QStringLiteral("False"));
    return true;
}

bool frmInPatient::PriceHandedExam(const QString& code) {
    int row = 0;
    // The first line whose trimmed code equals the given code is priced. The given code itself is
    // not trimmed.
    for (int r = 1; r < grdTable->Rows() && row == 0; ++r)
        if (platform::Trim(grdTable->TextMatrix(r, InCol::Code)) == code) row = r;
    if (row == 0) return false;
    grid_->setCell(row, InCol::Code);
    QString criteria = code;
    if (!ValidateExams(criteria)) return false;
    // The quantity is not set here, so the amount is computed only if the line already has one.
    ComputeLineAmount();
    ComputeTotal();
    return true;
}

// ---- Priority, ward lines, films ------------------------------------------------

void frmInPatient::cmbType_Enter() {
    if (grdTable->Col() != InCol::Priority) return;
    const int row = grdTable->Row();
    const QString choice = grid_->combo()->currentText();
    // The line's stat mark is read before the priority cell is overwritten, so a change from Stat
    // back to Routine can be detected.
    const bool wasStat = cell(InCol::LineStat) == QLatin1String("Y");
    setCell(InCol::Priority, choice);
    if (choice == QLatin1String("Stat")) {
        setCell(InCol::LineStat, QStringLiteral("Y"));
        // With a non-zero stat mark-up, the line is marked up and its priority cell shows the
        // mark-up's display form instead of "Stat".
        if (!engine_.Settings.Markup.isZero()) {
            engine_.InitMarkUpsLine(*lines_, row, markUpBoxes());
            setCell(InCol::Priority, DisplayForm(engine_.Settings.MarkUpOperator, engine_.Settings.Markup));
        }
    } else if (wasStat) {
        // Back to Routine: the line's stat charge goes with its mark.
        setCell(InCol::LineStat, QString());
        engine_.InitMarkUpsLine(*lines_, row, markUpBoxes());
    }
    ComputeTotal();
    skipCell();
}

void frmInPatient::grdTable_DblClick() {
    // Only a line the ward requested can be cancelled, under its own department.
    if (!NursingRequest) return;
    // Column 29 is the column CancelWardLine is given. The line is cleared through clearLine, and
    // the total is redone when the cancel succeeds.
    if (CancelWardLine(*grid_, 29, txtAdmNo->text(), [this](int row) { clearLine(row); })) ComputeTotal();
}

void frmInPatient::cmdFilm_Click() {
    // The films of the current line are counted, then the cursor moves on.
    CountLineFilms(*grdTable, grdTable->Row());
    skipCell();
}

// ---- Standard supplies ----------------------------------------------------------------

void frmInPatient::InitSuppliesGrid() {
    grdSupplies->Clear();
    // There are nine columns: column 0 is fixed, columns 1 to 7 hold the build record's fields,
    // and column 8 holds the exam line's row.
    grdSupplies->setCols(9);
    grdSupplies->setRows(1);
    grdSupplies->setFixedCols(1);
    grdSupplies->setFixedRows(1);
    SupplyGridHeadings(*grdSupplies);
}

void frmInPatient::ClearExamSupplies(int ExamRow) {
    // Rows are walked from the bottom, so a removal does not shift a row still to be checked. A
    // grid with only one data row is cut back to its heading instead, for example Rows() of 2
    // becomes 1.
    for (int r = grdSupplies->Rows() - 1; r >= 1; --r)
        if (grdSupplies->TextMatrix(r, SupplyColumn::ExamRow) == QString::number(ExamRow)) {
            if (grdSupplies->Rows() > 2) grdSupplies->RemoveItem(r);
            else grdSupplies->setRows(1);
        }
}

void frmInPatient::LoadBuildSupplies(const QString& ExamCode, const QString& Department, int ExamRow) {
    // Each build record adds a row. Its seven fields fill columns 1 to 7 in the order listed.
    const auto r = inpatient::BuildSupplies(Department, ExamCode);
    for (int i = 0; i < r.rowCount(); ++i) {
        const int row = grdSupplies->Rows();
        grdSupplies->setRows(row + 1);
        const char* fields[] = {"RevenueID", "ItemID", "Itemdesc", "Quantity", "Location", "InventoryCode", "ExamCode"};
        for (int c = 0; c < 7; ++c) grdSupplies->setTextMatrix(row, c + 1, r.textAt(i, QLatin1String(fields[c])));
        grdSupplies->setTextMatrix(row, SupplyColumn::ExamRow, QString::number(ExamRow));
    }
}

// After the cursor wraps from a line of the current section to the next
// line, that line's standard supplies are (re)loaded while films and
// supplies go through stock cards.
void frmInPatient::afterAdvance() {
    const Session& s = session();
    const int n = grdTable->Row();
    // This runs only with film stock cards, on row 2 or lower, and when the cursor has landed in
    // the Department column.
    if (!s.DeptSetup.FilmStockCard || n < 2 || grdTable->Col() != InCol::Department) return;
    if (grdTable->TextMatrix(n - 1, InCol::Department) != s.CurrentRevenueID ||
        grdTable->TextMatrix(n - 1, InCol::Code).isEmpty())
        return;
    // The line's supplies are cleared before they are reloaded, so passing the same line twice
    // does not list its supplies twice.
    ClearExamSupplies(n - 1);
    LoadBuildSupplies(grdTable->TextMatrix(n - 1, InCol::Code), s.CurrentRevenueID, n - 1);
}

// ---- Amounts -----------------------------------------------------------------------

void frmInPatient::ComputeLineAmount() {
    const int row = grdTable->Row();
    // Price times quantity gives the amount, for example 150.00 times 2 gives 300.00. With an
    // empty quantity the amount cell keeps its text.
    if (!cell(InCol::Quantity).isEmpty())
        setCell(InCol::Amount, Cents(CellMoney(cell(InCol::Price)).times(CellMoney(cell(InCol::Quantity)))));
    const MarkUpBoxes b = markUpBoxes();
    // Mark-ups are applied to the line only when a window box is ticked or the line itself is
    // Stat.
    if (b.Stat || b.Portable || b.ERPatient || b.Holiday || cell(InCol::LineStat) == QLatin1String("Y"))
        engine_.InitMarkUpsLine(*lines_, row, b);
    ComputeTotal();
}

// The total is what the save charges: every coded line, the fees it writes.
void frmInPatient::ComputeTotal() {
    platform::Money sum;
    // Row 0 is the heading. ChargedAmount gives each line's share, and an uncoded line adds
    // nothing to the total.
    for (int r = 1; r < grdTable->Rows(); ++r) sum += inpatient::ChargedAmount(*lines_, r);
    txtTotal->setText(Cents(sum));
}

} // namespace charging
