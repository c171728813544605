// The charge grid of the out-patient window: layout, cell entry, the line
// editor's rules, code validation and the pricing of exam and supply lines.
#include "frmOutPatient.h"
#include "frmSupplyList.h"

#include "ExamPricing.h"
#include "OutPatientQueries.h"
#include "RequestLines.h"
#include "opaction.h"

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

#include <QLabel>
#include <QLineEdit>

namespace charging {

namespace {

// The found item of an exam or other-revenue listing, as the price ladder reads it.
ExamRecord examRecordOf(const suite::clsCodeSearch& cs, int listing) {
    ExamRecord e;
    const suite::CodeRates* rates = nullptr;
    switch (listing) {
    case suite::ListCTExams: rates = &cs.CTExamRecord; e.Name = cs.CTExamRecord.CTExam; break;
    case suite::ListXRayExams: rates = &cs.XRayExamRecord; e.Name = cs.XRayExamRecord.XRAYExam; break;
    case suite::ListUltrasoundExams: rates = &cs.UltraSoundRecord; e.Name = cs.UltraSoundRecord.ULTRAExam; break;
    case suite::ListNuclearExams: rates = &cs.NuclearExamRecord; e.Name = cs.NuclearExamRecord.NuclearExam; break;
    default: rates = &cs.OtherRevenueRecord; e.Name = cs.OtherRevenueRecord.otherrevenue; break;
    }
    e.ResultCode = rates->ResultCode;
    e.Classification = platform::Trim(rates->Classification);
    // The code search keeps the price list's rates to the database's four places.
    e.RateA = platform::Money::fromDouble(rates->RateA);
    e.RateB = platform::Money::fromDouble(rates->RateB);
    e.RateF = platform::Money::fromDouble(rates->RateF);
    e.RateH = platform::Money::fromDouble(rates->RateH);
    return e;
}

const QStringList kDoctorFeeDepts{QStringLiteral("RD"), QStringLiteral("MD"), QStringLiteral("SN"), QStringLiteral("RS")};
const QString kTitle = QString::fromLatin1(ui::kMsgTitle);


// The longest text each editable column takes (the width of what it stores).
int maxLength(int col) {
    switch (col) {
    case 1: return 10;
    case 2: case 34: case 37: return 20;
    default: return 15;
    }
}

} // namespace

void frmOutPatient::InitSuppliesGrid() {
    SuppliesRowCount = 0;
    grdSupplies->setCols(9);
    grdSupplies->setRows(2);
    grdSupplies->setFixedCols(1);
    grdSupplies->setFixedRows(1);
    SupplyGridHeadings(*grdSupplies);
    for (int c = 5; c <= 7; ++c) grdSupplies->setColWidth(c, 0);
}

void frmOutPatient::InitChargeGridLayout() {
    const DeptSetupRow& d = session().DeptSetup;
    grdTable->setCols(43);
    grdTable->setFixedCols(1);
    grdTable->setFixedRows(1);
    for (int c = 1; c < 43; ++c) grdTable->setTextMatrix(0, c, QString());
    const std::pair<int, const char*> heads[] = {
        {1, "Department"}, {2, "Code"}, {3, "Exam"}, {4, "Price"}, {5, "Quantity"}, {6, "Amount"},
        {7, "Classifiction"}, {8, "Film?"}, {9, "Can Edit?"}, {10, "Regular"}, {11, "Portable"},
        {20, "LocationID"}, {21, "InventoryCode"}, {19, "FixedRate"}, {23, "Highest Mark-up Limit"},
        {24, "Beyond Regular Hrs Mark-up"}, {25, "Company Mark-up"}, {26, "Stat Mark-up"}, {27, "ER Patient"},
        {28, "Holiday"}, {40, "Routine"}};
    for (const auto& [c, h] : heads) grdTable->setTextMatrix(0, c, QString::fromLatin1(h));
    grdTable->setColWidth(0, 200);
    grdTable->setColWidth(2, 1000);
    grdTable->setColWidth(3, 3000);
    for (int c : {4, 5, 6}) grdTable->setColWidth(c, 1000);
    for (int c : {7, 9, 10, 11, 19, 20, 21, 22, 29, 30, 31, 32, 33, 41, 42}) grdTable->setColWidth(c, 0);
    for (int c = 12; c <= 28; ++c)
        if (c < 19 || c > 21) grdTable->setColWidth(c, 0);
    grdTable->setColWidth(8, d.Film && !d.FilmStockCard ? 500 : 0);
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
    grdTable->setColWidth(40, 750);
}

void frmOutPatient::InitChargeGrid() {
    const DeptSetupRow& d = session().DeptSetup;
    grdTable->setRows(2);
    InitChargeGridLayout();
    grid_->resetRules();
    grid_->setLocked({22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33}, true);
    // The film column: films are counted per line only without a films stock card.
    grid_->setLocked(8, !(d.Film && !d.FilmStockCard));
    grid_->setValidated(1, true);
    grid_->setValidated(2, true);
    grid_->setLocked({3, 4, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}, true);
    grid_->setKeyFilter(1, UpperCase);
    grid_->setKeyFilter(2, UpperCase);
    grid_->setKeyFilter(4, UnsignedNumber);
    grid_->setKeyFilter(5, UnsignedNumber);
    grid_->setAmountColumns(4, 5);
    for (const auto& [on, first] : {std::pair{d.ItemReader, 34}, std::pair{d.ItemPF, 37}}) {
        if (on) {
            grid_->setValidated(first, true);
            grid_->setLocked(first + 1, true);
            grid_->setKeyFilter(first + 2, UnsignedNumber);
        } else {
            grid_->setLocked({first, first + 1, first + 2}, true);
        }
    }
    grid_->setLocked({40, 41, 42}, true);
}

void frmOutPatient::grdTable_EnterCell() {
    Session& s = session();
    const DeptSetupRow& d = s.DeptSetup;
    if (grdTable->Row() < 1 || grdTable->Col() < 1) return;
    // The price lock is the line's own, whatever line the cursor came from:
    // open on doctors' fee and C2 lines and on an exam of an open price,
    // locked on a fixed-rate exam and on any other line.
    const QString dept = cell(1), fixedRate = cell(19);
    grid_->setLocked(4, !(dept == QLatin1String("C2") || kDoctorFeeDepts.contains(dept) ||
                          fixedRate == QLatin1String("False")));
    SuppliesAfterEntry();
    if (d.Film && !d.FilmStockCard && grdTable->Col() == 8) {
        if (cell(7) == QLatin1String("A")) {
            grid_->showButton();
            return;
        }
        if (!(CashRequest && NursingRequest && SchedRequest)) {
            grid_->skipCell();
            return;
        }
    }
    const int col = grdTable->Col();
    if (col == 1 && platform::Trim(cell(1)).isEmpty()) {
        setCell(1, s.CurrentRevenueID);
        engine_.GetMarkUps(this);
    }
    if (col == 34 && s.HospitalInfo.ClientName != QLatin1String("ROSK") && cell(34).isEmpty()) setCell(34, "0");
    if (col == 37 && cell(37).isEmpty()) setCell(37, "0");
    if (!grdTable->isEnabled()) return;
    if (col == 40) {
        grid_->showCombo(QStringLiteral("Routine"));
    } else if (!grid_->locked(col)) {
        grid_->showEntry();
        engine_.GetMarkUps(this);
    }
}

void frmOutPatient::grdTable_LeaveCell() { grid_->hideEditors(); }

void frmOutPatient::moveOn() { grid_->moveOn(); }

void frmOutPatient::MoveToNextCell_Locks() {
    const QString dept = cell(1);
    if (cell(9) == QLatin1String("Y")) grid_->setLocked({4, 6}, true);
    grid_->setLocked(5, false);
    if (dept == QLatin1String("C2") || kDoctorFeeDepts.contains(dept)) grid_->setLocked(4, false);
}

void frmOutPatient::txtEntry_GotFocus() {
    Session& s = session();
    QLineEdit* e = grid_->entry();
    const QString current = s.CurrentRevenueID;
    switch (grdTable->Col()) {
    case 5:
        if (e->text().isEmpty()) e->setText(QStringLiteral("1"));
        break;
    case 1:
        if (cell(1).isEmpty()) {
            setCell(1, current);
            e->setText(current);
        }
        break;
    case 6:
        if (s.CurrentDeptForm == QLatin1String("CTSCAN") ? cell(9) == QLatin1String("Y") : cell(9) == QLatin1String("N"))
            grid_->skipCell();
        break;
    case 34:
        if (s.HospitalInfo.ClientName != QLatin1String("ROSK")) setCell(34, "0");
        if (cell(1) != current) grid_->skipCell();
        break;
    case 36:
        if (cell(1) != current || cell(34) == QLatin1String("0")) grid_->skipCell();
        break;
    case 37:
        setCell(37, "0");
        if (cell(1) != current) grid_->skipCell();
        break;
    case 39:
        if (cell(1) != current || cell(37) == QLatin1String("0")) grid_->skipCell();
        break;
    default:
        break;
    }
}

void frmOutPatient::txtEntry_Enter() {
    const int col = grdTable->Col();
    const QString text = grid_->entry()->text();
    // What the column cannot hold is refused before anything is computed.
    if (RefuseEntry(*grid_, col, text, maxLength(col), grid_->keyFilter(col) == UnsignedNumber)) return;
    switch (col) {
    case 2: {
        if (CodeEmptied(*grid_, text)) {
            clearLine(grdTable->Row());
            return;
        }
        // The same code already on another line of the same department.
        for (int r = 1; r < grdTable->Rows(); ++r) {
            if (r == grdTable->Row()) continue;
            if (platform::Trim(grdTable->TextMatrix(r, 2)) == platform::Trim(text) &&
                grdTable->TextMatrix(r, 1) == cell(1) && !platform::Trim(text).isEmpty()) {
                RefuseRepeatedExam(*grid_, {4, 5, 6});
                ComputeTotals();
                return;
            }
        }
        break;
    }
    case 4: {
        const QString q = cell(5).isEmpty() ? QStringLiteral("1") : cell(5);
        setCell(6, Cents(CellMoney(cell(4)).times(CellMoney(q))));
        if (cell(1) == session().CurrentRevenueID) ComputeLineAmount();
        ComputeTotals();
        break;
    }
    case 5:
        if (!StockCheck()) return;
        ComputeLineAmount();
        ComputeTotals();
        break;
    case 6:
        setCell(6, Cents(CellMoney(cell(4)).times(CellMoney(cell(5)))));
        break;
    case 36: case 39: case 40:
        ComputeTotals();
        break;
    default:
        break;
    }
    if (grid_->validated(col)) ValidateEntryCode(cell(col), cell(1));
    else moveOn();
}

bool frmOutPatient::StockCheck() {
    Session& s = session();
    if (platform::Trim(cell(5)).isEmpty() || platform::Trim(cell(20)).isEmpty() || !s.DeptSetup.AllowZeroOnHand)
        return true;
    if (s.DrugInfo) StockOnHandText = QString::number(s.DrugInfo->Drug.Invent, 'g', 15);
    common::GetOnHand(cell(2), platform::Trim(cell(20)));
    if (platform::Val(platform::Trim(grid_->entry()->text())) > s.LastOnHand && platform::Val(cell(20)) > 0) {
        ui::MsgBox(QStringLiteral("Available stockOnhand for this item is : (") + StockOnHandText + QStringLiteral(") ") +
                       QStringLiteral("\r\n") + QStringLiteral(" Please enter quantity not greater than the stock onhand"),
                   ui::vbInformation);
        grid_->entry()->clear();
        setCell(5, QString());
        return false;
    }
    return true;
}

void frmOutPatient::ComputeLineAmount() {
    const platform::Money q = CellMoney(cell(5));
    const platform::Money amount = CellMoney(cell(4)).times(q);
    setCell(6, Cents(amount));
    // The line's discount and net amount come from its unit values (columns
    // 30 and 31) times the quantity, so confirming a quantity twice never
    // compounds them. A line without a unit net amount (no discount was
    // computed for it) nets its amount less its discount.
    const platform::Money discount = CellMoney(cell(30)).times(q);
    setCell(41, Cents(discount));
    setCell(42, Cents(platform::Trim(cell(31)).isEmpty() ? amount - discount : CellMoney(cell(31)).times(q)));
    InitMarkUps();
}

void frmOutPatient::ValidateEntryCode(const QString& Code, const QString& Department) {
    Session& s = session();
    switch (grdTable->Col()) {
    case 1:
        if (FillDepartmentCells(*grid_, Code)) moveOn();
        return;
    case 2: {
        common::SelectDepartment(Department);
        // Every refusal puts the code cell back as it was before the entry,
        // so that a priced line never keeps a code its price was not read for.
        if (!HasRevenueSettings()) {
            grid_->revertEntry();
            return;
        }
        if (Department != s.CurrentRevenueID) {
            if (kDoctorFeeDepts.contains(Department)) {
                if (FillDoctorFeeLine(*grid_, codeSearch(), Code, QStringLiteral("PROF. FEE: DR. "))) {
                    MoveOnFromFeeLine(*grid_, [this] {
                        ComputeTotals();
                        moveOn();
                    });
                } else {
                    ui::MsgBox(QStringLiteral("Invalid Code."), ui::vbExclamation);
                    grid_->revertEntry();
                }
            } else if (!platform::Trim(cell(20)).isEmpty()) {
                if (AddSupplyItem(Code, cell(20))) moveOn();
                else grid_->revertEntry();
            } else {
                grid_->revertEntry();   // a department that takes no items here
            }
            return;
        }
        LineRevenueID = Department;
        s.CurrentItemDept = Department;
        if (EnterExamCode(Code)) {
            const auto saved = grid_->saveLocks({4, 5, 6});
            ComputeTotals();
            moveOn();
            grid_->restoreLocks(saved);
        }
        const int row = grdTable->Row() > 1 && grdTable->Col() == 1 ? grdTable->Row() - 1 : grdTable->Row();
        const QString dept = grdTable->TextMatrix(row, 1), code = grdTable->TextMatrix(row, 2);
        if (!code.isEmpty() && common::IsFreeItem(dept, code)) {
            lblChargeCount->setText(QStringLiteral(" Exam (code : ") + code + QStringLiteral(") Charge Counter : ") +
                                    QString::number(common::GetChargeCount(dept, code)));
            lblChargeCount->show();
        }
        return;
    }
    case 34:
    case 37:
        if (grdTable->Col() == 37) setCell(37, "0");
        if (FillReaderCells(*grid_, Code, grdTable->Col(), true)) {
            ComputeTotals();
            moveOn();
        }
        return;
    default:
        return;
    }
}

bool frmOutPatient::IsDuplicateExam(int ExceptRow, const QString& Code, const QString& Department) {
    for (int r = 1; r < grdTable->Rows(); ++r) {
        if (r == ExceptRow) continue;
        if (grdTable->TextMatrix(r, 2) == Code && grdTable->TextMatrix(r, 1) == Department) return true;
    }
    return false;
}

void frmOutPatient::clearLine(int row) {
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
    if (list.listKind == suite::ListOtherRevenue) search.OtherSectionID = cell(1);
    if (!search.SearchListing(Code, list.listKind)) {
        grid_->revertEntry();
        return false;
    }
    const ExamRecord r = examRecordOf(search, list.listKind);
    QString classification = list.classFromRecord ? (r.Classification.isEmpty() ? QStringLiteral("A") : r.Classification)
                                                  : list.fixedClass;
    PricingSettings ps;
    ps.wardAmountRule = platform::Val(s.RisSettings.Setting50.isEmpty() ? QStringLiteral("0") : s.RisSettings.Setting50) == 1;
    ps.nursingRequest = NursingRequest;
    ps.allowERRate = s.DeptSetup.AllowERRate;
    ps.erOut = s.DeptSetup.EROut;
    ps.verbenaOut = s.DeptSetup.VerbenaOut;
    ps.companyRates = s.DeptSetup.CompanyRates;
    ps.company = s.DeptSetup.company;
    ps.site = s.HospitalInfo.ClientName;
    outpatient::DbPriceSources sources(platform::Trim(patient), LineRevenueID);
    const platform::Money price = ExamUnitPrice(list.branch, r, ps, sources);

    if (const std::optional<QString> open = outpatient::OpenQuantity(s.CurrentRevenueID, r.ResultCode))
        grid_->setLocked(5, *open == QLatin1String("0"));

    // Refusals come before anything is written, and clear the line whole, so
    // that a refused line never counts in the totals.
    if (IsDuplicateExam(grdTable->Row(), r.ResultCode, cell(1))) {
        ui::MsgBox(QStringLiteral("Exam already selected."), ui::vbExclamation | ui::vbOKOnly, kTitle);
        clearLine(grdTable->Row());
        return false;
    }
    if (price.isZero() && !common::IsFreeItem(cell(1), r.ResultCode)) {
        ui::MsgBox(QStringLiteral("Cannot process Zero Amount. Contact IT department for details."),
                   ui::vbCritical | ui::vbOKOnly, kTitle);
        clearLine(grdTable->Row());
        return false;
    }
    const platform::Money readerFee = common::GetReaderFee(r.ResultCode, QStringLiteral("A"), false);
    const platform::Money profFee = common::GetProfessionalFee(r.ResultCode, QStringLiteral("A"));
    bool canEdit = price.isZero() || s.CurrentDeptForm == QLatin1String("ULTRA");
    common::CheckCurrentCharges(patient, s.CurrentRevenueID, r.ResultCode, r.Name);
    setCell(2, r.ResultCode);
    setCell(3, r.Name);
    setCell(10, Cents(price));
    // The line's price is its regular price; the mark-up pass derives the
    // portable price from it.
    setCell(4, cell(10));
    setCell(7, classification);
    setCell(36, Cents(readerFee));
    setCell(39, Cents(profFee));
    const bool fixed = common::IsFixRateExam(r.ResultCode, s.CurrentRevenueID);
    grid_->setLocked(4, fixed);
    setCell(19, fixed ? QStringLiteral("True") : QStringLiteral("False"));
    setCell(9, canEdit || fixed ? QStringLiteral("Y") : QStringLiteral("N"));
    if (cell(5).isEmpty()) setCell(5, QStringLiteral("1"));
    platform::Money q = CellMoney(cell(5));
    if (q.isZero()) q = platform::Money::whole(1);
    setCell(6, Cents(CellMoney(cell(4)).times(q)));
    return true;
}

bool frmOutPatient::AddSupplyItem(const QString& Code, const QString& LocationID) {
    Session& s = session();
    // A typed name opens the location's supplies pick list.
    QString item = Code;
    if (!platform::IsNumeric(Code)) {
        frmSupplyList& list = frmSupplyList::instance();
        list.ListTitle = cell(3);
        list.LocationID = LocationID;
        item = list.Pick(Code);
        list.Unload();
    }
    QString idNum = IdNum;
    if (item.isEmpty() || !common::SearchDrug(item, LocationID, idNum)) {
        ui::MsgBox(QStringLiteral("Supply not found on file."), ui::vbInformation);
        return false;
    }
    const suite::clsDrugRecord& drug = s.DrugInfo->Drug;
    const QString itemCode = drug.ItemID.isEmpty() ? platform::Trim(item) : drug.ItemID;
    if (s.DeptSetup.AllowZeroOnHand) {
        StockOnHandText = QString::number(drug.Invent, 'g', 15);
        if (drug.Invent <= 0 && platform::Val(cell(20)) > 0) {
            ui::MsgBox(drug.Description + QStringLiteral(" has no stocks left. The system can't process the specified item."));
            return false;
        }
    }
    platform::Money price;
    if (s.InventorySwitch89) {
        const QString opd = txtOPDNo->text();
        const QString cls = common::IsERPatient(opd) ? QStringLiteral("I")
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
        price = s.RisSettings.Setting28 ? in : out;
    }
    if (s.DeptSetup.SupplyNoPrice) price = {};
    setCell(2, itemCode);
    setCell(3, drug.Description);
    setCell(4, Cents(price));
    setCell(20, LocationID);
    setCell(5, QStringLiteral("1"));
    return true;
}

void frmOutPatient::cmdFilm_Click() {
    CountLineFilms(*grdTable, grdTable->Row());
    moveOn();
}

void frmOutPatient::grdTable_DblClick() {
    // Only a line the ward requested (column 22) can be cancelled, under its
    // own department; the window and its other lines stay.
    if (!NursingRequest) return;
    if (CancelWardLine(*grid_, 22, txtOPDNo->text(), [this](int row) { clearLine(row); })) ComputeTotals();
}

} // namespace charging
