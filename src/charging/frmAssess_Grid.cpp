// Line entry of the assessment window: the grid's column rules, the code
// columns (department, exam, supply, doctor fee, reader), amounts and totals.
#include "frmAssess.h"

#include "AssessPricing.h"
#include "AssessQueries.h"
#include "ChargeRules.h"
#include "OutPatientQueries.h"
#include "RequestLines.h"
#include "frmSupplyList.h"

#include <lookup/Statement.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/ModFunc_Lookups.h>
#include <common/ModFunc_Patient.h>
#include <common/ModFunc_Pricing.h>
#include <common/ModFunc_Stock.h>
#include <common/StoredProcs.h>
#include <lookup/clsRadioRevenueCode.h>
#include <lookup/clsRadiologist.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <suite/clsCodeSearch.h>
#include <suite/clsDrug.h>

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace charging {

// The grid's columns by name.
using AsCol = AssessColumn;

namespace {

const QString kAssessGridTitle = QString::fromLatin1(ui::kMsgTitle);

suite::clsCodeSearch& assessGridCodeSearch() {
    Session& s = session();
    if (!s.CodeSearch) s.CodeSearch = std::make_shared<suite::clsCodeSearch>();
    return *s.CodeSearch;
}

const suite::CodeRates& assessRecordOf(const suite::clsCodeSearch& cs, int kind, QString& name) {
    switch (kind) {
    case suite::ListCTExams: name = cs.CTExamRecord.CTExam; return cs.CTExamRecord;
    case suite::ListXRayExams: name = cs.XRayExamRecord.XRAYExam; return cs.XRayExamRecord;
    case suite::ListUltrasoundExams: name = cs.UltraSoundRecord.ULTRAExam; return cs.UltraSoundRecord;
    case suite::ListNuclearExams: name = cs.NuclearExamRecord.NuclearExam; return cs.NuclearExamRecord;
    default: name = cs.OtherRevenueRecord.otherrevenue; return cs.OtherRevenueRecord;
    }
}

// The rates of an other-revenue record as the class-rate row.
QStringList assessRatesRow(const suite::CodeRates& r) {
    QStringList row;
    for (char c = 'A'; c <= 'O'; ++c) row << r.Rate(QString(QLatin1Char(c))).toFixed(4);
    return row;
}

} // namespace

QString frmAssess::cell(int col) const { return grdTable->TextMatrix(grdTable->Row(), col); }
void frmAssess::setCell(int col, const QString& text) { grdTable->setTextMatrix(grdTable->Row(), col, text); }

void frmAssess::InitAssessGrid() {
    const DeptSetupRow& d = session().DeptSetup;
    grid_->hideEditors();
    codeOpen_ = false;
    grdTable->setCols(30);
    grdTable->setRows(2);
    grdTable->setFixedRows(1);
    grdTable->setFixedCols(1);
    grid_->resetRules();
    static const char* headers[] = {"",           "Department", "Code",          "Particular",     "Price",
                                    "Quantity",   "Amount",     "Regular Price", "Portable Price", "Classification",
                                    "FixedPrice", "FixedPrice"};
    static const int widths[] = {200, 1000, 1000, 4000, 1000, 1000, 1000, 0, 0, 0, 0, 0};
    for (int c = 0; c < 30; ++c) {
        grdTable->setTextMatrix(0, c, c < 12 ? QString::fromLatin1(headers[c]) : QString());
        grdTable->setColWidth(c, c < 12 ? widths[c] : 0);
    }
    PutMarkUpHeadings(*grdTable, AsCol::Limit);
    grdTable->setTextMatrix(0, AsCol::Reader, QStringLiteral("ReaderID"));
    grdTable->setTextMatrix(0, AsCol::ReaderName, QStringLiteral("Reader"));
    grdTable->setTextMatrix(0, AsCol::ReaderFee, QStringLiteral("Reader's Fee"));
    // The line's transaction type: the cursor's advance passes it by; the
    // type combo opens when the cell is entered.
    grdTable->setTextMatrix(0, AsCol::LineStat, QStringLiteral("Type"));
    grdTable->setColWidth(AsCol::LineStat, 1000);
    grid_->setLocked(AsCol::LineStat, true);
    grid_->setKeyFilter(AsCol::Department, UpperCase);
    grid_->setKeyFilter(AsCol::Code, UpperCase);
    // Quantities are never negative: no minus sign in the quantity column.
    grid_->setKeyFilter(AsCol::Quantity, UnsignedNumber);
    grid_->setAmountColumns(AsCol::Price, AsCol::Quantity);
    grid_->setLocked({AsCol::Exam,          AsCol::Price,          AsCol::Amount,        AsCol::RegularPrice,
                      AsCol::PortablePrice, AsCol::Classification, AsCol::CanEdit,       AsCol::Location,
                      AsCol::FirstFilm,     AsCol::FirstFilm + 1,  AsCol::FirstFilm + 2, AsCol::FirstFilm + 3,
                      AsCol::FirstFilm + 4, AsCol::FirstFilm + 5,  AsCol::LastFilm,      AsCol::Limit,
                      AsCol::Beyond,        AsCol::Company,        AsCol::Stat,          AsCol::ER,
                      AsCol::Holiday},
                     true);
    const bool films = d.Film && !d.FilmStockCard;
    grid_->setLocked(AsCol::FilmMark, !films);
    grdTable->setColWidth(AsCol::FilmMark, films ? 500 : 0);
    grid_->setValidated(AsCol::Department, true);
    grid_->setValidated(AsCol::Code, true);
    if (d.EnableRadioPF) {
        grdTable->setColWidth(AsCol::Reader, 1000);
        grdTable->setColWidth(AsCol::ReaderName, 3500);
        grdTable->setColWidth(AsCol::ReaderFee, 1000);
        grid_->setValidated(AsCol::Reader, true);
        grid_->setLocked(AsCol::ReaderName, true);
        grid_->setKeyFilter(AsCol::ReaderFee, UnsignedNumber);
    } else {
        grid_->setLocked({AsCol::Reader, AsCol::ReaderName, AsCol::ReaderFee}, true);
    }
    grdTable->setRow(1);
    grdTable->setCol(1);
}

bool frmAssess::eventFilter(QObject* watched, QEvent* e) {
    if (watched == grid_->entry() && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            action([this, key] { txtEntry_KeyDown(key); });
            return true;
        }
    }
    // Esc on the type combo only closes it, as on the line editor.
    if (watched == grid_->combo() && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        grid_->leaveCell();
        grdTable->setFocus();
        return true;
    }
    // Focus moving inside the window leaves a box; the window losing the
    // focus (a message over it) does not.
    if (watched == grid_->entry() && e->type() == QEvent::FocusOut) {
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) action([this] { txtEntry_Validate(); });
    }
    if ((watched == txtReason || watched == txtSurgical) && e->type() == QEvent::FocusOut) {
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) action([this] { reasonLeft(); });
    }
    if (e->type() == QEvent::MouseButtonDblClick)
        for (QRadioButton* o : {optWalkin, optReg, optConfined})
            if (watched == o) {
                action([this, o] { optType_DblClick(o); });
                return true;
            }
    return Form::eventFilter(watched, e);
}

void frmAssess::txtEntry_KeyDown(int key) {
    const int row = grdTable->Row(), col = grdTable->Col();
    const int target = key == Qt::Key_Up ? row - 1 : row + 1;
    if (target < 1 || target >= grdTable->Rows()) return;
    grid_->hideEditors();
    grid_->setCell(target, col);
    grdTable_EnterCell();
}

void frmAssess::txtEntry_Edited() {
    // An apostrophe the cell's key rules let through becomes a backtick.
    QLineEdit* entry = grid_->entry();
    if (entry->text().contains(QLatin1Char('\''))) {
        const int at = entry->cursorPosition();
        entry->setText(lookup::Backticked(entry->text()));
        entry->setCursorPosition(at);
    }
    // A quantity beyond the stock is told at once; Enter or leaving refuses it.
    if (grdTable->Col() == AsCol::Quantity && stockShort())
        ui::MsgBox(QStringLiteral("No stock available for this code!"));
    // A new department makes the line's code, prices and reader stale; only a
    // real change of the text clears them, never a navigation key.
    if (grdTable->Col() != AsCol::Department || grid_->entry()->text() == grid_->entryStartText()) return;
    for (int c : {AsCol::Code, AsCol::Exam, AsCol::Price, AsCol::Quantity, AsCol::Amount, AsCol::RegularPrice,
                  AsCol::PortablePrice, AsCol::Classification, AsCol::CanEdit, AsCol::Location, AsCol::ReaderName,
                  AsCol::LineStat})
        setCell(c, QString());
    setCell(AsCol::Reader, QStringLiteral("0"));
    setCell(AsCol::ReaderFee, QStringLiteral("0"));
    ComputeTotal();
}

void frmAssess::grdTable_EnterCell() {
    Session& s = session();
    const DeptSetupRow& d = s.DeptSetup;
    // The editor leaves the code it stood over before it opens elsewhere.
    dropUnconfirmedCode();
    if (grdTable->Row() < 1 || grdTable->Col() < 1) return;
    const int col = grdTable->Col();
    if (col == AsCol::LineStat) {
        // Only a line with a code has a type to choose.
        if (!cell(AsCol::Code).trimmed().isEmpty())
            grid_->showCombo(cell(AsCol::LineStat) == QLatin1String("Stat") ? QStringLiteral("Stat")
                                                                            : QStringLiteral("Routine"));
        return;
    }
    if (d.Film && !d.FilmStockCard && col == AsCol::FilmMark && cell(AsCol::Classification) == QLatin1String("A")) {
        grid_->showButton();
        return;
    }
    if (cell(AsCol::Department).trimmed().isEmpty()) {
        setCell(AsCol::Department, s.CurrentRevenueID);
        engine_.GetMarkUps(this);
    }
    const bool priceOpen = col == AsCol::Price && !cell(AsCol::Code).isEmpty() &&
                           !common::IsFixRateExam(cell(AsCol::Code), s.CurrentRevenueID);
    if (!grid_->locked(col) || priceOpen) {
        grid_->showEntry();
        engine_.GetMarkUps(this);
    }
}

void frmAssess::txtEntry_GotFocus() {
    Session& s = session();
    const int row = grdTable->Row(), col = grdTable->Col();
    switch (col) {
    case AsCol::Amount:
        if (cell(AsCol::CanEdit) != QLatin1String("Y")) grid_->skipCell();
        break;
    case AsCol::Reader:
        // The reader stays until the user types another; "0" only fills an empty cell.
        if (cell(AsCol::Reader).isEmpty()) setCell(AsCol::Reader, QStringLiteral("0"));
        if (cell(AsCol::Department) != s.CurrentRevenueID) grid_->skipCell();
        break;
    case AsCol::ReaderFee:
        if (cell(AsCol::Department) != s.CurrentRevenueID || cell(AsCol::Reader) == QLatin1String("0"))
            grid_->skipCell();
        break;
    default: break;
    }
    // A code cell the editor stays on: what is typed there counts only once accepted.
    if ((col == AsCol::Code || col == AsCol::Reader) && grdTable->Row() == row && grdTable->Col() == col)
        codeOpen_ = true;
}

void frmAssess::lineLocks() {
    const QString dept = cell(AsCol::Department);
    grid_->setLocked(AsCol::Price, dept != QLatin1String("C2"));
    if (IsDoctorFeeDepartment(dept)) {
        grid_->setLocked(AsCol::Price, false);
        grid_->setLocked(AsCol::Quantity, false);
        grid_->setLocked(AsCol::Amount, true);
    }
}

bool frmAssess::isSupplyLine() const {
    const QString dept = cell(AsCol::Department).trimmed();
    return !dept.isEmpty() && dept != session().CurrentRevenueID && !IsDoctorFeeDepartment(dept) &&
           NumericMoney(cell(AsCol::Location)) > platform::Money();
}

// The stock rule of a supply line's quantity (only while the department
// checks stock on hand): the quantity typed is more than the item's stock,
// or the item has none.
bool frmAssess::stockShort() {
    if (!session().DeptSetup.AllowZeroOnHand || grdTable->Col() != AsCol::Quantity || !isSupplyLine()) return false;
    // The editor's text: while it is typed the cell follows only after.
    const QString qty = (grid_->entry()->isVisible() ? grid_->entry()->text() : cell(AsCol::Quantity)).trimmed();
    if (qty.isEmpty() || !platform::IsNumeric(qty)) return false;
    QString idNum = txtIDNum->text();
    if (!common::SearchDrug(cell(AsCol::Code).trimmed(), cell(AsCol::Location).trimmed(), idNum)) return false;
    const double onHand = session().DrugInfo ? session().DrugInfo->Drug.Invent : 0;
    return onHand < platform::Val(qty) || onHand <= 0;
}

bool frmAssess::stockRefuses() {
    if (!stockShort()) return false;
    ui::MsgBox(QStringLiteral("No stock available for this code!"));
    // The refused line is emptied whole, so that nothing of it is charged.
    for (int c : {AsCol::Code, AsCol::Exam, AsCol::Price, AsCol::Quantity, AsCol::Amount, AsCol::LineStat})
        setCell(c, QString());
    grid_->hideEditors();
    grid_->setCell(grdTable->Row(), AsCol::Code);
    ComputeTotal();
    grdTable_EnterCell();
    return true;
}

// The line editor left while it stands over a quantity: a quantity the stock
// cannot give is refused there and the editor stays, over the line's code.
void frmAssess::txtEntry_Validate() {
    if (!grid_->entry()->isVisible() || grdTable->Col() != AsCol::Quantity) return;
    stockRefuses();
}

void frmAssess::txtEntry_Enter() {
    const int col = grdTable->Col();
    if (stockRefuses()) return;
    switch (col) {
    case AsCol::Quantity: ComputeLineAmount(); break;
    case AsCol::Amount:
        // A typed amount gives way to the line's own, its mark-ups included.
        ComputeLineAmount();
        ComputeTotal();
        break;
    case AsCol::ReaderFee: ComputeTotal(); break;
    default: break;
    }
    if (grid_->validated(col)) {
        ValidateCode(cell(col));
        return;
    }
    if (col == AsCol::Price) {
        grid_->setLocked(AsCol::Price, true);
        grid_->setLocked(AsCol::Amount, false);
        // A quantity the user typed stays; only an empty one becomes 1.
        grid_->fillEmptyQuantity();
        ComputeLineAmount();
    }
    grid_->moveOn();
    afterLineMove();
}

void frmAssess::ValidateCode(const QString& code) {
    Session& s = session();
    const QString lineDept = cell(AsCol::Department);
    switch (grdTable->Col()) {
    case AsCol::Department:
        if (ValidateDepartmentCode(code)) grid_->moveOn();
        return;
    case AsCol::Code: {
        common::SelectDepartment(lineDept);
        if (!outpatient::HasRadioSetup(s.CurrentRevenueID)) {
            ui::MsgBox(QStringLiteral("Please contact IT Department for revenue settings.\r\n*Revenue Markups\r\n"
                                      "*Request Settings\r\n*Result security preferences"),
                       ui::vbInformation, kAssessGridTitle);
            refuseCode();
            return;
        }
        if (s.CurrentRevenueID == lineDept) {
            s.CurrentItemDept = lineDept;
            if (AddExamLine(code)) {
                codeOpen_ = false;
                const auto saved = grid_->saveLocks({AsCol::Price, AsCol::Quantity, AsCol::Amount});
                grid_->setLocked({AsCol::Price, AsCol::Amount}, true);
                setCell(AsCol::Quantity, QStringLiteral("1"));
                setCell(AsCol::Amount, Cents(AssessLineAmount(cell(AsCol::Price), cell(AsCol::Quantity))));
                ComputeLineAmount();
                grid_->moveOn();
                grid_->restoreLocks(saved);
                afterLineMove();
                return;
            }
        } else if (IsDoctorFeeDepartment(lineDept)) {
            if (AddDoctorFeeLine(code)) {
                codeOpen_ = false;
                const auto saved = grid_->saveLocks({AsCol::Quantity, AsCol::Amount});
                grid_->setLocked(AsCol::Price, false);
                grid_->setLocked(AsCol::Quantity, true);
                grid_->setLocked(AsCol::Amount, false);
                ComputeTotal();
                grid_->moveOn();
                grid_->setLocked(AsCol::Price, false);
                grid_->restoreLocks(saved);
                return;
            }
            ui::MsgBox(QStringLiteral("Invalid Code."), ui::vbExclamation);
        } else if (!cell(AsCol::Location).trimmed().isEmpty()) {
            if (AddSupplyLine(code, cell(AsCol::Location).trimmed())) {
                codeOpen_ = false;
                setCell(AsCol::Quantity, QStringLiteral("1"));
                ComputeLineAmount();
                grid_->moveOn();
                return;
            }
            // Said in the words of the other charging windows.
            ui::MsgBox(QStringLiteral("Supply not found on file."), ui::vbInformation);
        }
        // Refused: the line keeps the code it was priced with, never the
        // typed one beside another item's name and price.
        refuseCode();
        return;
    }
    case AsCol::Reader:
        if (ValidateReaderCode(code)) {
            codeOpen_ = false;
            ComputeTotal();
            grid_->moveOn();
            afterLineMove();
        } else {
            ui::MsgBox(QStringLiteral("Invalid Code."), ui::vbExclamation);
            refuseCode();
        }
        return;
    default: return;
    }
}

// A refused code: the cell gets back the code the line was priced with (a new
// line's stays empty) and the editor stays over it for another try.
void frmAssess::refuseCode() {
    grid_->revertEntry();
    ComputeTotal();
}

// Text typed in a code cell and never accepted (left with Escape or a move,
// or still open at a save) gives way to the line's accepted code.
void frmAssess::dropUnconfirmedCode() {
    if (!codeOpen_) return;
    codeOpen_ = false;
    if (grid_->entry()->text() == grid_->entryStartText()) return;
    grid_->revertEntry();
    ComputeTotal();
}

bool frmAssess::ValidateDepartmentCode(const QString& code) {
    lookup::clsRadioRevenueCode& search = lookup::RevenueCodeSearch();
    if (!search.Validate(code)) return false;
    setCell(AsCol::Department, search.RevenueID());
    setCell(AsCol::Exam, search.Revenue());
    setCell(AsCol::Location, search.LocationID());
    return true;
}

bool frmAssess::FindDuplicateLine(int row, const QString& code, const QString& dept) const {
    for (int r = 1; r < grdTable->Rows(); ++r)
        if (r != row && grdTable->TextMatrix(r, AsCol::Code) == code &&
            grdTable->TextMatrix(r, AsCol::Department) == dept)
            return true;
    return false;
}

AssessPatientType frmAssess::patientType() const {
    if (optWalkin->isChecked()) return AssessPatientType::WalkIn;
    if (optReg->isChecked()) return AssessPatientType::OutPatient;
    return AssessPatientType::InPatient;
}

bool frmAssess::AddExamLine(const QString& typed) {
    Session& s = session();
    if (s.DeptSetup.UnifiedSections) {
        common::LoadDeptMarkUp(s.CurrentItemDept);
        common::SelectDepartment(s.CurrentItemDept);
        common::LoadRadioSetup(s.CurrentRevenueID);
    } else {
        common::LoadDeptMarkUp(s.CurrentItemDept.isEmpty() ? s.CurrentRevenueID : s.CurrentItemDept);
    }
    const QString lineDept = cell(AsCol::Department);
    const QString idNum = txtIDNum->text().trimmed();
    suite::clsCodeSearch& search = assessGridCodeSearch();
    search.SearchMode = true;
    std::optional<AssessSearch> way = ChooseAssessSearch(s.CurrentDeptForm, lineDept, s.CurrentRevenueID);
    bool found = false;
    // One way after another: the window says it once when none finds the code.
    const suite::clsCodeSearch::OwnWords quiet(search);
    while (way && !found) {
        if (way->listKind == suite::ListOtherRevenue) search.OtherSectionID = lineDept;
        QString code = typed;
        found = search.SearchListing(code, way->listKind);
        if (!found) way = NextAssessSearch(way->way);
    }
    if (!found) {
        ui::MsgBox(QStringLiteral("Invalid Code."), ui::vbExclamation);
        return false;
    }

    QString name;
    const suite::CodeRates& rec = assessRecordOf(search, way->listKind, name);
    AssessExamRecord r;
    r.ResultCode = rec.ResultCode;
    r.Name = name;
    r.Classification = rec.Classification.trimmed();
    r.FixRate = common::IsFixRateExam(rec.ResultCode, s.CurrentRevenueID) ? QStringLiteral("Y") : QStringLiteral("N");
    // The code search keeps the price list's rates to the database's four places.
    r.RateA = rec.RateA;
    r.RateF = rec.RateF;
    r.RateG = rec.RateG;
    r.RateI = rec.RateI;
    AssessPatient p;
    p.type = patientType();
    p.rateClass = common::GetRateClass(idNum);
    p.er = common::IsERPatient(idNum);
    p.foundation = s.DeptSetup.VerbenaCash && common::IsVerbenaPatient(idNum);
    AssessPriceSettings ps;
    ps.evalCashBaseWalkIn = s.DeptSetup.EvaluCashBaseWalkIn;
    ps.evalCashBaseOPD = s.DeptSetup.EvaluCashBaseOPD;
    ps.evalCashBaseIPD = s.DeptSetup.EvaluCashBaseIPD;
    ps.cashBasis = s.DeptCashBasis;
    ps.icuRateClassG = s.RisSettings.ICURateClassG;
    ps.foundationCash = s.DeptSetup.VerbenaCash;
    const std::optional<QStringList> classRow = IsOtherRevenueWay(way->way)
                                                    ? std::optional<QStringList>(assessRatesRow(rec))
                                                    : assess::ExamClassRates(lineDept, r.ResultCode);
    const AssessExamPrice price = PriceAssessExam(way->way, r, p, ps, classRow);

    if (const std::optional<QString> open = outpatient::OpenQuantity(s.CurrentRevenueID, r.ResultCode))
        grid_->setLocked(AsCol::Quantity, *open == QLatin1String("0"));

    // The caller gives the line its accepted code back.
    if (FindDuplicateLine(grdTable->Row(), r.ResultCode, lineDept)) {
        ui::MsgBox(QStringLiteral("Exam already selected."), ui::vbExclamation | ui::vbOKOnly, kAssessGridTitle);
        return false;
    }
    // No rate on record for the patient (an ER patient's exam without an ER
    // rate): refused unless the item is free.
    if (ZeroPriceRefused(price.regular, lineDept, r.ResultCode, ZeroAmountRefusal())) return false;
    setCell(AsCol::Code, r.ResultCode);
    setCell(AsCol::Exam, r.Name);
    markRoutine();
    setCell(AsCol::RegularPrice, Cents(price.regular));
    // The reader's fee of the item's own code (never its numeric value), as a
    // plain number ("30", "12.5", "0").
    setCell(AsCol::ReaderFee,
            AssessReaderFee(p.rateClass, assess::ReaderFees(lineDept, r.ResultCode), s.HospitalInfo.ClientName, p.er)
                .toString());
    // The line's price is the regular price whether Portable is ticked or
    // not: the mark-up pass derives the portable value from it, so ticking
    // the box before or after the line gives the same amount.
    setCell(AsCol::Price, Cents(price.regular));
    setCell(AsCol::Classification, price.classification);
    setCell(AsCol::CanEdit, price.fixedPrice ? QStringLiteral("Y") : QStringLiteral("N"));
    return true;
}

bool frmAssess::AddSupplyLine(const QString& code, const QString& location) {
    Session& s = session();
    // A supply is taken by its item code; a typed name is picked from the
    // location's supplies, listed under the line's department.
    QString item = code.trimmed();
    if (!platform::IsNumeric(item)) item = frmSupplyList::PickOnce(cell(AsCol::Exam), location, item);
    QString idNum = txtIDNum->text();
    if (item.isEmpty() || !common::SearchDrug(item, location, idNum)) return false;
    const suite::clsDrugRecord& drug = s.DrugInfo->Drug;
    const QString itemCode = drug.ItemID.isEmpty() ? item : drug.ItemID;
    platform::Money price;
    const QString id = txtIDNum->text();
    if (s.InventorySwitch89) {
        price = common::GetSocializedPrice(itemCode, location, id,
                                           common::IsERPatient(id) ? QStringLiteral("I") : common::GetRateClass(id));
    } else {
        platform::Money in, out;
        if (!outpatient::SupplyPrices(itemCode, location, in, out)) return false;
        price = patientType() == AssessPatientType::InPatient ? in : out;
    }
    if (s.DeptSetup.SupplyNoPrice) price = {};
    setCell(AsCol::Code, itemCode);
    setCell(AsCol::Exam, drug.Description);
    markRoutine();
    setCell(AsCol::Location, location);
    setCell(AsCol::Price, Cents(price));
    grid_->setLocked(AsCol::Quantity, false);
    return true;
}

void frmAssess::afterLineMove() {
    const Session& s = session();
    const int row = grdTable->Row();
    if (!s.DeptSetup.FilmStockCard || grdTable->Col() != AsCol::Department || row < 2) return;
    if (grdTable->TextMatrix(row - 1, AsCol::Department) != s.CurrentRevenueID) return;
    LoadDefaultFilms();
}

void frmAssess::LoadDefaultFilms() {
    const int row = grdTable->Row();
    const assess::DefaultFilm film =
        assess::DefaultFilmOf(grdTable->TextMatrix(row - 1, AsCol::Code), session().CurrentRevenueID);
    if (film.FilmCode.isEmpty()) return;
    // A film that cannot be priced leaves the new line empty.
    if (!ValidateDepartmentCode(film.RevenueID) || !AddSupplyLine(film.FilmCode, cell(AsCol::Location).trimmed())) {
        for (int c = 1; c < grdTable->Cols(); ++c) setCell(c, QString());
        return;
    }
    setCell(AsCol::Quantity, QStringLiteral("1"));
    ComputeLineAmount();
    ComputeTotal();
    // The film line is complete: the cursor goes to a new line.
    if (row + 1 >= grdTable->Rows()) grdTable->setRows(row + 2);
    grid_->setCell(row + 1, AsCol::Department);
    grid_->enterCell();
}

bool frmAssess::AddDoctorFeeLine(const QString& typed) {
    suite::clsCodeSearch& search = assessGridCodeSearch();
    search.SearchMode = true;
    QString code = typed;
    // The grid says "Invalid Code." itself.
    const suite::clsCodeSearch::OwnWords quiet(search);
    if (!search.SearchListing(code, suite::ListDoctors)) return false;
    const suite::DoctorRecordType& d = search.DoctorRecord;
    setCell(AsCol::Code, d.ResultCode);
    setCell(AsCol::Exam, QStringLiteral("PROF. FEE: DR. ") + d.LastName + QStringLiteral(", ") + d.FirstName);
    markRoutine();
    setCell(AsCol::Quantity, QStringLiteral("1"));
    setCell(AsCol::Price, QString());
    setCell(AsCol::Amount, QString());
    setCell(AsCol::CanEdit, QStringLiteral("Y"));
    return true;
}

bool frmAssess::ValidateReaderCode(const QString& code) {
    if (code.trimmed() == QLatin1String("0") || code.trimmed().isEmpty()) {
        setCell(AsCol::Reader, QStringLiteral("0"));
        setCell(AsCol::ReaderName, QString());
        setCell(AsCol::ReaderFee, QStringLiteral("0"));
        return true;
    }
    lookup::clsRadiologist rad;
    if (!rad.Validate(code)) return false;
    setCell(AsCol::Reader, rad.DoctorID);
    setCell(AsCol::ReaderName, QStringLiteral("DR. ") + rad.LastName + QStringLiteral(", ") + rad.FirstName);
    return true;
}

void frmAssess::ComputeLineAmount() {
    setCell(AsCol::Amount, Cents(AssessLineAmount(cell(AsCol::Price), cell(AsCol::Quantity))));
    InitMarkUps();
}

// The total of the lines: each amount (a Stat line's mark-up is already in
// it) and each reader's fee.
void frmAssess::ComputeTotal() {
    // The lines' amounts; readers' fees are no part of the total.
    platform::Money total;
    for (int r = 1; r < grdTable->Rows(); ++r) total += NumericMoney(grdTable->TextMatrix(r, AsCol::Amount));
    txtGross->setText(Cents(total));
}

void frmAssess::cmdFilm_Click() {
    CountLineFilms(*grdTable, grdTable->Row(), AsCol::FirstFilm);
    grid_->moveOn();
}

// A line that has just taken a code starts as a routine one.
void frmAssess::markRoutine() {
    if (cell(AsCol::LineStat).isEmpty()) setCell(AsCol::LineStat, QStringLiteral("Routine"));
}

// The combo's choice is written into the type cell at once.
void frmAssess::cmbType_Change() {
    if (grid_->combo()->isVisible() && grdTable->Col() == AsCol::LineStat)
        setCell(AsCol::LineStat, grid_->combo()->currentText());
}

// Enter on the type: the line is priced again with the department's current
// mark-ups, a Stat line with the stat mark-up. The line is recomputed from
// its price, so a second Enter adds nothing, and Routine takes the mark-up off.
void frmAssess::cmbType_Enter() {
    if (grdTable->Col() != AsCol::LineStat) return;
    const int row = grdTable->Row();
    setCell(AsCol::LineStat, grid_->combo()->currentText());
    engine_.GetMarkUpOptions();
    engine_.GetMarkUps(this);
    engine_.InitMarkUpsLine(*lines_, row, markUpBoxes());
    ComputeTotal();
    grid_->moveOn();
}

void frmAssess::InitMarkUps() {
    engine_.InitMarkUps(*lines_, markUpBoxes());
    ComputeTotal();
}

MarkUpCheckBoxes frmAssess::checkBoxes() const { return {chkStat, chkPortable, chkERPatient, chkHoliday}; }

MarkUpBoxes frmAssess::markUpBoxes() const { return checkBoxes().ticks(); }

void frmAssess::setMarkUpBox(MarkUpKind box, bool ticked) { checkBoxes().set(box, ticked); }

void frmAssess::clickMarkUpBox(MarkUpKind) { InitMarkUps(); }

void frmAssess::disableMarkUpBox(MarkUpKind box) { checkBoxes().disable(box); }

} // namespace charging
