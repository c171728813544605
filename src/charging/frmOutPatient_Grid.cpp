// The charge grid of the out-patient window: layout, cell entry, the line
// editor's rules, code validation and the pricing of exam and supply lines.
#include "frmOutPatient.h"
#include "ChargeRules.h"
#include "frmSupplyList.h"

#include "ExamPricing.h"
#include "OutPatientQueries.h"
#include "RequestLines.h"

#include <common/ModFunc_DeptSetup.h>
#include <common/ModFunc_Lookups.h>
#include <common/ModFunc_Patient.h>
#include <common/ModFunc_Pricing.h>
#include <common/ModFunc_Stock.h>
#include <common/StoredProcs.h>
#include <common/modConfirm.h>
#include <platform/controls.h>
#include <suite/clsCodeSearch.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <session/siterules.h>

#include <QLabel>
#include <QLineEdit>

namespace charging {

// The grid's columns by name.
using OutCol = OutPatientColumn;

namespace {

// The found item of an exam or other-revenue listing, as the price ladder reads it.
ExamRecord examRecordOf(const suite::clsCodeSearch& cs, int listing) {
    // Builds the price ladder's view of whichever record the code search filled for the listing,
    // so later pricing reads one shape whatever kind of exam was found.
    ExamRecord e;
    const suite::CodeRates* rates = nullptr;
    switch (listing) {
    case suite::ListCTExams:
        rates = &cs.CTExamRecord;
        e.Name = cs.CTExamRecord.CTExam;
        break;
    case suite::ListXRayExams:
        rates = &cs.XRayExamRecord;
        e.Name = cs.XRayExamRecord.XRAYExam;
        break;
    case suite::ListUltrasoundExams:
        rates = &cs.UltraSoundRecord;
        e.Name = cs.UltraSoundRecord.ULTRAExam;
        break;
    case suite::ListNuclearExams:
        rates = &cs.NuclearExamRecord;
        e.Name = cs.NuclearExamRecord.NuclearExam;
        break;
    // The default branch covers the other-revenue listing and any listing value not named above,
    // so a caller always gets a record and never a null rates pointer.
    default:
        rates = &cs.OtherRevenueRecord;
        e.Name = cs.OtherRevenueRecord.otherrevenue;
        break;
    }
    e.ResultCode = rates->ResultCode;
    // Classification is trimmed here so that a blank classification reads as empty, which
    // EnterExamCode then turns into "A".
    e.Classification = platform::Trim(rates->Classification);
    // The code search keeps the price list's rates to the database's four places.
    e.RateA = rates->RateA;
    e.RateB = rates->RateB;
    e.RateF = rates->RateF;
    e.RateH = rates->RateH;
    return e;
}

// Title of the message boxes this file shows with an explicit caption (the duplicate-exam
// warning).
const QString kTitle = QString::fromLatin1(ui::kMsgTitle);

// The longest text each editable column takes (the width of what it stores).
int maxLength(int col) {
    // RefuseEntry in txtEntry_Enter uses these limits: a department code over 10 characters, or a
    // code, reader or PF over 20, is refused before any lookup.
    switch (col) {
    case OutCol::Department: return 10;
    case OutCol::Code:
    case OutCol::Reader:
    case OutCol::PF: return 20;
    default: return 15;
    }
}

} // namespace

// Resets the supplies panel to a heading row and one blank row, with the row counter back at zero;
// columns 5 to 7 get width 0, so they hold data the user never sees.
void frmOutPatient::InitSuppliesGrid() {
    SuppliesRowCount = 0;
    grdSupplies->setCols(9);
    grdSupplies->setRows(2);
    grdSupplies->setFixedCols(1);
    grdSupplies->setFixedRows(1);
    SupplyGridHeadings(*grdSupplies);
    for (int c = 5; c <= 7; ++c) grdSupplies->setColWidth(c, 0);
}

// Sets only the look of the charge grid; locks, validation and key filters are set in
// InitChargeGrid, which calls this first.
void frmOutPatient::InitChargeGridLayout() {
    const DeptSetupRow& d = session().DeptSetup;
    grdTable->setCols(43);
    grdTable->setFixedCols(1);
    grdTable->setFixedRows(1);
    // Every heading cell is blanked first, so a column that neither PutRequestHeadings nor the
    // list below names shows no caption.
    for (int c = 1; c < 43; ++c) grdTable->setTextMatrix(0, c, QString());
    PutRequestHeadings(*grdTable);
    const std::pair<int, const char*> heads[] = {{OutCol::Classification, "Classifiction"},
                                                 {OutCol::FilmMark, "Film?"},
                                                 {OutCol::CanEdit, "Can Edit?"},
                                                 {OutCol::RegularPrice, "Regular"},
                                                 {OutCol::PortablePrice, "Portable"},
                                                 {OutCol::Location, "LocationID"},
                                                 {OutCol::InventoryCode, "InventoryCode"},
                                                 {OutCol::FixedRate, "FixedRate"},
                                                 {OutCol::Priority, "Routine"}};
    for (const auto& [c, h] : heads) grdTable->setTextMatrix(0, c, QString::fromLatin1(h));
    PutMarkUpHeadings(*grdTable, OutCol::Limit);
    grdTable->setColWidth(0, 200);
    grdTable->setColWidth(OutCol::Code, 1000);
    grdTable->setColWidth(OutCol::Exam, 3000);
    for (int c : {OutCol::Price, OutCol::Quantity, OutCol::Amount}) grdTable->setColWidth(c, 1000);
    // A width of 0 hides a column while keeping its cells readable, which is how the grid carries
    // prices, flags and stock data beside the visible line.
    for (int c : {7, 9, 10, 11, 19, 20, 21, 22, 29, 30, 31, 32, 33, 41, 42}) grdTable->setColWidth(c, 0);
    for (int c = 12; c <= 28; ++c)
        if (c < 19 || c > 21) grdTable->setColWidth(c, 0);
    // The film column, and below it the reader, PF and priority columns, are sized after the
    // blanket hiding, so these later calls decide whether they show.
    grdTable->setColWidth(OutCol::FilmMark, d.Film && !d.FilmStockCard ? 500 : 0);
    // Each doctor group is three adjacent columns (code, name, fee); for the reader group starting
    // at 34 that is columns 34, 35 and 36, all hidden with no headings when the setup turns the
    // group off.
    const auto doctorColumns = [&](bool on, int first, const char* code, const char* name, const char* fee) {
        if (on) {
            grdTable->setTextMatrix(0, first, QString::fromLatin1(code));
            grdTable->setTextMatrix(0, first + 1, QString::fromLatin1(name));
            grdTable->setTextMatrix(0, first + 2, QString::fromLatin1(fee));
        }
        grdTable->setColWidth(first, on ? 1000 : 0);
        grdTable->setColWidth(first + 1, on ? 3000 : 0);
        grdTable->setColWidth(first + 2, on ? 1000 : 0);
    };
    doctorColumns(d.ItemReader, 34, "Reader", "Reader Name", "ReaderFee");
    doctorColumns(d.ItemPF, 37, "PF", "PFName", "PFFee");
    grdTable->setColWidth(OutCol::Priority, 750);
}

// Rebuilds the grid from scratch: two rows leave a single blank line, and resetRules drops the
// previous locks before the department setup applies new ones.
void frmOutPatient::InitChargeGrid() {
    const DeptSetupRow& d = session().DeptSetup;
    grdTable->setRows(2);
    InitChargeGridLayout();
    grid_->resetRules();
    grid_->setLocked({22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33}, true);
    // The film column: films are counted per line only without a films stock card.
    grid_->setLocked(OutCol::FilmMark, !(d.Film && !d.FilmStockCard));
    grid_->setValidated(OutCol::Department, true);
    grid_->setValidated(OutCol::Code, true);
    grid_->setLocked({OutCol::Exam, OutCol::Price, OutCol::Amount, OutCol::Classification, OutCol::CanEdit,
                      OutCol::RegularPrice, OutCol::PortablePrice, OutCol::FirstFilm, OutCol::FirstFilm + 1,
                      OutCol::FirstFilm + 2, OutCol::FirstFilm + 3, OutCol::FirstFilm + 4, OutCol::FirstFilm + 5,
                      OutCol::LastFilm, OutCol::FixedRate, OutCol::Location, OutCol::InventoryCode},
                     true);
    grid_->setKeyFilter(OutCol::Department, UpperCase);
    grid_->setKeyFilter(OutCol::Code, UpperCase);
    grid_->setKeyFilter(OutCol::Price, UnsignedNumber);
    grid_->setKeyFilter(OutCol::Quantity, UnsignedNumber);
    grid_->setAmountColumns(OutCol::Price, OutCol::Quantity);
    // When a doctor group is on, its code cell is validated, its name cell locked and its fee cell
    // numeric; when off, all three cells are locked so the cursor cannot stop in them.
    for (const auto& [on, first] : {std::pair{d.ItemReader, 34}, std::pair{d.ItemPF, 37}}) {
        if (on) {
            grid_->setValidated(first, true);
            grid_->setLocked(first + 1, true);
            grid_->setKeyFilter(first + 2, UnsignedNumber);
        } else {
            grid_->setLocked({first, first + 1, first + 2}, true);
        }
    }
    grid_->setLocked({OutCol::Priority, OutCol::Discount, OutCol::Net}, true);
}

void frmOutPatient::grdTable_EnterCell() {
    Session& s = session();
    const DeptSetupRow& d = s.DeptSetup;
    // The heading row and the fixed first column take no entry, so nothing is filled or shown for
    // them.
    if (grdTable->Row() < 1 || grdTable->Col() < 1) return;
    // The price lock is the line's own, whatever line the cursor came from:
    // open on doctors' fee and C2 lines and on an exam of an open price,
    // locked on a fixed-rate exam and on any other line.
    const QString dept = cell(OutCol::Department), fixedRate = cell(OutCol::FixedRate);
    grid_->setLocked(OutCol::Price, !(dept == QLatin1String("C2") || IsDoctorFeeDepartment(dept) ||
                                      fixedRate == QLatin1String("False")));
    // The supplies panel is brought up to date for every cell the cursor enters, before any editor
    // is shown.
    SuppliesAfterEntry();
    if (d.Film && !d.FilmStockCard && grdTable->Col() == OutCol::FilmMark) {
        if (cell(OutCol::Classification) == QLatin1String("A")) {
            grid_->showButton();
            return;
        }
        // Outside an A-class film line, the film cell is skipped unless the cash, nursing and
        // scheduled flags are all set.
        if (!(CashRequest && NursingRequest && SchedRequest)) {
            grid_->skipCell();
            return;
        }
    }
    const int col = grdTable->Col();
    // An empty department cell is given the session's current revenue ID, and the mark-ups are
    // read again for that department.
    if (col == OutCol::Department && platform::Trim(cell(OutCol::Department)).isEmpty()) {
        setCell(OutCol::Department, s.CurrentRevenueID);
        engine_.GetMarkUps(this);
    }
    if (col == OutCol::Reader && !siteRules().readerStartsBlank && cell(OutCol::Reader).isEmpty())
        setCell(OutCol::Reader, "0");
    if (col == OutCol::PF && cell(OutCol::PF).isEmpty()) setCell(OutCol::PF, "0");
    // With the grid disabled the defaults above are still written, but no editor opens.
    if (!grdTable->isEnabled()) return;
    // The priority cell opens a pick list starting at "Routine"; any other unlocked cell opens the
    // text editor and reloads the mark-ups.
    if (col == OutCol::Priority) {
        grid_->showCombo(QStringLiteral("Routine"));
    } else if (!grid_->locked(col)) {
        grid_->showEntry();
        engine_.GetMarkUps(this);
    }
}

void frmOutPatient::grdTable_LeaveCell() { grid_->hideEditors(); }

void frmOutPatient::moveOn() { grid_->moveOn(); }

// Run as the cursor moves on: a line marked CanEdit "Y" gets its price and amount locked, quantity
// is always reopened, and C2 and doctors' fee lines get their price reopened.
void frmOutPatient::MoveToNextCell_Locks() {
    const QString dept = cell(OutCol::Department);
    if (cell(OutCol::CanEdit) == QLatin1String("Y")) grid_->setLocked({OutCol::Price, OutCol::Amount}, true);
    grid_->setLocked(OutCol::Quantity, false);
    if (dept == QLatin1String("C2") || IsDoctorFeeDepartment(dept)) grid_->setLocked(OutCol::Price, false);
}

void frmOutPatient::txtEntry_GotFocus() {
    Session& s = session();
    const QString current = s.CurrentRevenueID;
    switch (grdTable->Col()) {
    case OutCol::Department:
        // The editor is filled too, so the text box and the cell show the same department when
        // typing starts.
        if (cell(OutCol::Department).isEmpty()) {
            setCell(OutCol::Department, current);
            grid_->fillEntry(current);
        }
        break;
    case OutCol::Amount:
        // On the CT scan form the amount is skipped for CanEdit "Y" lines; on every other form it
        // is skipped for "N" lines.
        if (s.CurrentDeptForm == QLatin1String("CTSCAN") ? cell(OutCol::CanEdit) == QLatin1String("Y")
                                                         : cell(OutCol::CanEdit) == QLatin1String("N"))
            grid_->skipCell();
        break;
    case OutCol::Reader:
        // The reader (and below, the doctor) on the line stays with his fee:
        // only an empty cell was given "0", on entering it.
        if (cell(OutCol::Department) != current) grid_->skipCell();
        break;
    case OutCol::ReaderFee:
        // A reader fee is asked only on a line of the current department whose reader is not "0";
        // the PF fee below follows the same rule.
        if (cell(OutCol::Department) != current || cell(OutCol::Reader) == QLatin1String("0")) grid_->skipCell();
        break;
    case OutCol::PF:
        if (cell(OutCol::Department) != current) grid_->skipCell();
        break;
    case OutCol::PFFee:
        if (cell(OutCol::Department) != current || cell(OutCol::PF) == QLatin1String("0")) grid_->skipCell();
        break;
    default: break;
    }
}

void frmOutPatient::txtEntry_Enter() {
    const int col = grdTable->Col();
    const QString text = grid_->entry()->text();
    // What the column cannot hold is refused before anything is computed.
    if (RefuseEntry(*grid_, col, text, maxLength(col), grid_->keyFilter(col) == UnsignedNumber)) return;
    switch (col) {
    case OutCol::Code: {
        if (CodeEmptied(*grid_, text)) {
            clearLine(grdTable->Row());
            return;
        }
        // The same code already on another line of the same department.
        for (int r = 1; r < grdTable->Rows(); ++r) {
            if (r == grdTable->Row()) continue;
            if (platform::Trim(grdTable->TextMatrix(r, OutCol::Code)) == platform::Trim(text) &&
                grdTable->TextMatrix(r, OutCol::Department) == cell(OutCol::Department) &&
                !platform::Trim(text).isEmpty()) {
                RefuseRepeatedExam(*grid_, {OutCol::Price, OutCol::Quantity, OutCol::Amount});
                ComputeTotals();
                return;
            }
        }
        break;
    }
    case OutCol::Price:
        // Every line's amount is its price times its quantity, whatever its
        // department; an empty quantity is one.
        grid_->fillEmptyQuantity();
        ComputeLineAmount();
        break;
    case OutCol::Amount:
        // A typed amount gives way to the line's own: price times quantity,
        // and a section line's mark-ups, as the price's Enter computes it.
        setCell(OutCol::Amount, Cents(CellMoney(cell(OutCol::Price)).times(CellMoney(cell(OutCol::Quantity)))));
        // Only a line of the window's own department runs ComputeLineAmount, which also writes its
        // discount, net amount and mark-ups.
        if (cell(OutCol::Department) == session().CurrentRevenueID) ComputeLineAmount();
        ComputeTotals();
        break;
    case OutCol::Quantity:
        // A refused quantity returns here, so the cursor stays on the emptied cell and the amount
        // keeps its earlier value.
        if (!StockCheck()) return;
        ComputeLineAmount();
        ComputeTotals();
        break;
    case OutCol::ReaderFee:
    case OutCol::PFFee:
    case OutCol::Priority: ComputeTotals(); break;
    default: break;
    }
    // Validated columns (department, code and an enabled reader or PF code) continue through
    // ValidateEntryCode, which moves on itself; any other column moves on here.
    if (grid_->validated(col)) ValidateEntryCode(cell(col), cell(OutCol::Department));
    else moveOn();
}

bool frmOutPatient::StockCheck() {
    Session& s = session();
    // Only a line with a quantity and a stock location, under a setup with AllowZeroOnHand set, is
    // checked; every other case passes.
    if (platform::Trim(cell(OutCol::Quantity)).isEmpty() || platform::Trim(cell(OutCol::Location)).isEmpty() ||
        !s.DeptSetup.AllowZeroOnHand)
        return true;
    if (s.DrugInfo) StockOnHandText = QString::number(s.DrugInfo->Drug.Invent, 'g', 15);
    common::GetOnHand(cell(OutCol::Code), platform::Trim(cell(OutCol::Location)));
    // The typed quantity is compared with the session's LastOnHand, read after GetOnHand for the
    // line's code and location; the check applies only when the location reads as a number above
    // zero.
    if (platform::Val(platform::Trim(grid_->entry()->text())) > s.LastOnHand &&
        platform::Val(cell(OutCol::Location)) > 0) {
        ui::MsgBox(QStringLiteral("Available stockOnhand for this item is : (") + StockOnHandText +
                       QStringLiteral(") ") + QStringLiteral("\r\n") +
                       QStringLiteral(" Please enter quantity not greater than the stock onhand"),
                   ui::vbInformation);
        grid_->entry()->clear();
        setCell(OutCol::Quantity, QString());
        return false;
    }
    return true;
}

void frmOutPatient::ComputeLineAmount() {
    // Worked example: quantity 2 and price 150.00 give amount 300.00; a unit discount of 15.00
    // gives discount 30.00, and with no unit net the net is 270.00.
    const platform::Money q = CellMoney(cell(OutCol::Quantity));
    const platform::Money amount = CellMoney(cell(OutCol::Price)).times(q);
    setCell(OutCol::Amount, Cents(amount));
    // The line's discount and net amount come from its unit values (columns
    // 30 and 31) times the quantity, so confirming a quantity twice never
    // compounds them. A line without a unit net amount (no discount was
    // computed for it) nets its amount less its discount.
    const platform::Money discount = CellMoney(cell(OutCol::DiscountUnit)).times(q);
    setCell(OutCol::Discount, Cents(discount));
    setCell(OutCol::Net,
            Cents(platform::Trim(cell(OutCol::NetUnit)).isEmpty() ? amount - discount
                                                                  : CellMoney(cell(OutCol::NetUnit)).times(q)));
    // The mark-up boxes are re-read after every amount change, so they follow the line just
    // priced.
    InitMarkUps();
}

void frmOutPatient::ValidateEntryCode(const QString& Code, const QString& Department) {
    Session& s = session();
    switch (grdTable->Col()) {
    case OutCol::Department:
        if (FillDepartmentCells(*grid_, Code)) moveOn();
        return;
    case OutCol::Code: {
        // The department is selected before the revenue settings are checked.
        common::SelectDepartment(Department);
        // Every refusal puts the code cell back as it was before the entry,
        // so that a priced line never keeps a code its price was not read for.
        if (!HasRevenueSettings()) {
            grid_->revertEntry();
            return;
        }
        // A code under another department is read as a doctor's fee, as a stock item when the line
        // has a stock location, or is refused.
        if (Department != s.CurrentRevenueID) {
            if (IsDoctorFeeDepartment(Department)) {
                if (FillDoctorFeeLine(*grid_, codeSearch(), Code, QStringLiteral("PROF. FEE: DR. "))) {
                    MoveOnFromFeeLine(*grid_, [this] {
                        ComputeTotals();
                        moveOn();
                    });
                } else {
                    ui::MsgBox(QStringLiteral("Invalid Code."), ui::vbExclamation);
                    grid_->revertEntry();
                }
            } else if (!platform::Trim(cell(OutCol::Location)).isEmpty()) {
                if (AddSupplyItem(Code, cell(OutCol::Location))) moveOn();
                else grid_->revertEntry();
            } else {
                grid_->revertEntry(); // a department that takes no items here
            }
            return;
        }
        LineRevenueID = Department;
        s.CurrentItemDept = Department;
        if (EnterExamCode(Code)) {
            // The price, quantity and amount locks that EnterExamCode set are saved around the
            // totals and the move, then restored.
            const auto saved = grid_->saveLocks({OutCol::Price, OutCol::Quantity, OutCol::Amount});
            ComputeTotals();
            moveOn();
            grid_->restoreLocks(saved);
        }
        // When the move has put the cursor on the next row's department cell, the line just
        // entered is the row above; for example a cursor at row 3, column Department reads row 2.
        const int row =
            grdTable->Row() > 1 && grdTable->Col() == OutCol::Department ? grdTable->Row() - 1 : grdTable->Row();
        const QString dept = grdTable->TextMatrix(row, OutCol::Department),
                      code = grdTable->TextMatrix(row, OutCol::Code);
        // For a free item a label shows how many times that department and code have been charged.
        if (!code.isEmpty() && common::IsFreeItem(dept, code)) {
            lblChargeCount->setText(QStringLiteral(" Exam (code : ") + code + QStringLiteral(") Charge Counter : ") +
                                    QString::number(common::GetChargeCount(dept, code)));
            lblChargeCount->show();
        }
        return;
    }
    case OutCol::Reader:
    case OutCol::PF:
        if (grdTable->Col() == OutCol::PF) setCell(OutCol::PF, "0");
        if (FillReaderCells(*grid_, Code, grdTable->Col(), true)) {
            ComputeTotals();
            moveOn();
        }
        return;
    default: return;
    }
}

// Exact text comparison of code and department, skipping ExceptRow; the caller passes the cursor's
// row so a line never counts as its own duplicate.
bool frmOutPatient::IsDuplicateExam(int ExceptRow, const QString& Code, const QString& Department) {
    for (int r = 1; r < grdTable->Rows(); ++r) {
        if (r == ExceptRow) continue;
        if (grdTable->TextMatrix(r, OutCol::Code) == Code && grdTable->TextMatrix(r, OutCol::Department) == Department)
            return true;
    }
    return false;
}

void frmOutPatient::clearLine(int row) {
    // Clearing starts at column 2, so the fixed column and column 1 keep their text; the totals
    // are recomputed, so a cleared line no longer counts.
    for (int c = 2; c < grdTable->Cols(); ++c) {
        // The department's name and stock location stay with the line.
        if (c == 3 || c == 20 || c == 21) continue;
        grdTable->setTextMatrix(row, c, QString());
    }
    grid_->entry()->clear();
    ComputeTotals();
}

bool frmOutPatient::EnterExamCode(QString Code) {
    Session& s = session();
    const QString patient = txtOPDNo->text();
    // With unified sections the mark-ups and department come from the item's own department;
    // otherwise the mark-ups come from the current revenue department.
    if (s.DeptSetup.UnifiedSections) {
        common::LoadDeptMarkUp(s.CurrentItemDept);
        common::SelectDepartment(s.CurrentItemDept);
        common::LoadRadioSetup(s.CurrentRevenueID);
    } else {
        common::LoadDeptMarkUp(s.CurrentRevenueID);
    }
    const ExamListChoice list = ChooseExamList(s.CurrentDeptForm, LineRevenueID);
    suite::clsCodeSearch& search = codeSearch();
    search.SearchMode = true;
    // Only the other-revenue listing is narrowed to the line's section.
    if (list.listKind == suite::ListOtherRevenue) search.OtherSectionID = cell(OutCol::Department);
    if (!search.SearchListing(Code, list.listKind)) {
        grid_->revertEntry();
        return false;
    }
    const ExamRecord r = examRecordOf(search, list.listKind);
    QString classification =
        list.classFromRecord ? (r.Classification.isEmpty() ? QStringLiteral("A") : r.Classification) : list.fixedClass;
    PricingSettings ps;
    // An empty Setting50 is read as "0", so the ward amount rule holds only when the setting's
    // value is 1.
    ps.wardAmountRule =
        platform::Val(s.RisSettings.Setting50.isEmpty() ? QStringLiteral("0") : s.RisSettings.Setting50) == 1;
    ps.nursingRequest = NursingRequest;
    ps.allowERRate = s.DeptSetup.AllowERRate;
    ps.erOut = s.DeptSetup.EROut;
    ps.verbenaOut = s.DeptSetup.VerbenaOut;
    ps.companyRates = s.DeptSetup.CompanyRates;
    ps.company = s.DeptSetup.company;
    ps.site = s.HospitalInfo.ClientName;
    outpatient::DbPriceSources sources(platform::Trim(patient), LineRevenueID);
    const platform::Money price = ExamUnitPrice(list.branch, r, ps, sources);

    // When the exam has an open-quantity value, "0" locks quantity and any other value opens it;
    // no value leaves the lock as it was.
    if (const std::optional<QString> open = outpatient::OpenQuantity(s.CurrentRevenueID, r.ResultCode))
        grid_->setLocked(OutCol::Quantity, *open == QLatin1String("0"));

    // Refusals come before anything is written, and clear the line whole, so
    // that a refused line never counts in the totals.
    if (IsDuplicateExam(grdTable->Row(), r.ResultCode, cell(OutCol::Department))) {
        ui::MsgBox(QStringLiteral("Exam already selected."), ui::vbExclamation | ui::vbOKOnly, kTitle);
        clearLine(grdTable->Row());
        return false;
    }
    if (ZeroPriceRefused(price, cell(OutCol::Department), r.ResultCode, ZeroAmountRefusal())) {
        clearLine(grdTable->Row());
        return false;
    }
    const platform::Money readerFee = common::GetReaderFee(r.ResultCode, QStringLiteral("A"), false);
    const platform::Money profFee = common::GetProfessionalFee(r.ResultCode, QStringLiteral("A"));
    // A zero-priced exam, or any exam on the ultrasound form, is marked editable.
    bool canEdit = price.isZero() || s.CurrentDeptForm == QLatin1String("ULTRA");
    common::CheckCurrentCharges(patient, s.CurrentRevenueID, r.ResultCode, r.Name);
    setCell(OutCol::Code, r.ResultCode);
    setCell(OutCol::Exam, r.Name);
    setCell(OutCol::RegularPrice, Cents(price));
    // The line's price is its regular price; the mark-up pass derives the
    // portable price from it.
    setCell(OutCol::Price, cell(OutCol::RegularPrice));
    setCell(OutCol::Classification, classification);
    setCell(OutCol::ReaderFee, Cents(readerFee));
    setCell(OutCol::PFFee, Cents(profFee));
    const bool fixed = common::IsFixRateExam(r.ResultCode, s.CurrentRevenueID);
    grid_->setLocked(OutCol::Price, fixed);
    setCell(OutCol::FixedRate, fixed ? QStringLiteral("True") : QStringLiteral("False"));
    // A fixed-rate exam is also marked "Y", and a "Y" line has its price and amount locked when
    // the cursor moves on.
    setCell(OutCol::CanEdit, canEdit || fixed ? QStringLiteral("Y") : QStringLiteral("N"));
    if (cell(OutCol::Quantity).isEmpty()) setCell(OutCol::Quantity, QStringLiteral("1"));
    platform::Money q = CellMoney(cell(OutCol::Quantity));
    // A quantity cell holding zero still prices as one: with quantity "0" and price 200.00 the
    // amount is 200.00 while the cell keeps "0".
    if (q.isZero()) q = platform::Money::whole(1);
    setCell(OutCol::Amount, Cents(CellMoney(cell(OutCol::Price)).times(q)));
    return true;
}

bool frmOutPatient::AddSupplyItem(const QString& Code, const QString& LocationID) {
    Session& s = session();
    // A typed name opens the location's supplies pick list.
    QString item = Code;
    // A numeric code is looked up as typed; only non-numeric text opens the pick list, and an
    // empty pick is refused below as not found.
    if (!platform::IsNumeric(Code)) {
        frmSupplyList& list = frmSupplyList::instance();
        list.ListTitle = cell(OutCol::Exam);
        list.LocationID = LocationID;
        item = list.Pick(Code);
        list.Unload();
    }
    // SearchDrug receives a copy of IdNum, so the static property is not passed in directly.
    QString idNum = IdNum;
    if (item.isEmpty() || !common::SearchDrug(item, LocationID, idNum)) {
        ui::MsgBox(QStringLiteral("Supply not found on file."), ui::vbInformation);
        return false;
    }
    const suite::clsDrugRecord& drug = s.DrugInfo->Drug;
    const QString itemCode = drug.ItemID.isEmpty() ? platform::Trim(item) : drug.ItemID;
    if (s.DeptSetup.AllowZeroOnHand) {
        StockOnHandText = QString::number(drug.Invent, 'g', 15);
        // With AllowZeroOnHand set, an item with no stock is refused, but only for a location that
        // reads as a number above zero.
        if (drug.Invent <= 0 && platform::Val(cell(OutCol::Location)) > 0) {
            ui::MsgBox(drug.Description +
                       QStringLiteral(" has no stocks left. The system can't process the specified item."));
            return false;
        }
    }
    platform::Money price;
    if (s.InventorySwitch89) {
        const QString opd = txtOPDNo->text();
        // The rate class is "I" for an ER visit, the patient's own class for a numeric OPD number,
        // and "A" otherwise.
        const QString cls = common::IsERPatient(opd)   ? QStringLiteral("I")
                            : platform::IsNumeric(opd) ? common::GetRateClass(IdNum)
                                                       : QStringLiteral("A");
        price = common::GetSocializedPrice(itemCode, LocationID, IdNum, cls);
    } else {
        platform::Money in, out;
        // A price that cannot be read refuses the item instead of charging
        // whatever the cell held before.
        if (!outpatient::SupplyPrices(itemCode, LocationID, in, out)) {
            ui::MsgBox(QStringLiteral("Supply not found on file."), ui::vbInformation);
            return false;
        }
        // Setting28 picks the in-patient price over the out-patient price.
        price = s.RisSettings.Setting28 ? in : out;
    }
    // With SupplyNoPrice set the supply is charged at zero, whatever price was read.
    if (s.DeptSetup.SupplyNoPrice) price = {};
    setCell(OutCol::Code, itemCode);
    setCell(OutCol::Exam, drug.Description);
    setCell(OutCol::Price, Cents(price));
    setCell(OutCol::Location, LocationID);
    // The quantity is always reset to 1, so any earlier quantity on the line is dropped.
    setCell(OutCol::Quantity, QStringLiteral("1"));
    return true;
}

// Counts the films of the cursor's line, then moves to the next cell.
void frmOutPatient::cmdFilm_Click() {
    CountLineFilms(*grdTable, grdTable->Row());
    moveOn();
}

void frmOutPatient::grdTable_DblClick() {
    // Only a line the ward requested (column 22) can be cancelled, under its
    // own department; the window and its other lines stay.
    if (!NursingRequest) return;
    // The totals are recomputed only when CancelWardLine reports that a line was cancelled.
    if (CancelWardLine(*grid_, 22, txtOPDNo->text(), [this](int row) { clearLine(row); })) ComputeTotals();
}

} // namespace charging
