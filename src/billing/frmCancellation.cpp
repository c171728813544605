/*
 * Runs the request-cancellation window. build() lays out the patient's header, an exam grid with
 * hidden key columns, and a supplies grid. Form_Load fills them from the request and its lines;
 * after that, its checks can only disable the Proceed button. Show() refuses to open when the
 * account's billing date is the server's date today; otherwise it shows the window modally.
 * Proceed checks the reason, and an administrator when the set-up asks for one. It then gathers
 * the chosen exam rows and every supply row into one CancellationInput for CancelCharges, and
 * closes the window only when nothing was refused or failed.
 */
#include "frmCancellation.h"

#include "BillingControls.h"
#include "Cancellation.h"

#include <common/ModFunc_Lookups.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <security/modUserRights.h>
#include <session/session.h>

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace billing {

using platform::Trim;

// RequestNum is read in this file only to name the request in the not-found message.
QString frmCancellation::RequestNum;
QString frmCancellation::RequestNums;
QString frmCancellation::chargeslip;
// These are the slip and request keys that loadHeader queries. Form_Unload clears them, so the
// opener must set them again before every opening.
QString frmCancellation::CancelRefNum;
QString frmCancellation::CancelItemKey;

namespace {
const QString kTitle = QString::fromLatin1(ui::kMsgTitle);
// The billing date an unbilled account carries. loadHeader also stores it for any slip starting
// with OR, so accountClosedToday never blocks a paid request.
const QDate kNotBilled(1900, 1, 1);

// Exam grid columns: the shown ones, then the keys the reversal needs.
enum ExamCol {
    // Column 0 is the fixed selector column, so data starts at column 1. cExamCols (13) is the
    // column count and matches the 13 headers and widths in build().
    cCode = 1,
    cDescription,
    cAmount,
    cQuantity,
    cFilms,
    cRevenue,
    cRequest,
    cLocation,
    cInventory,
    cCharge,
    cKind,
    cChargedBy,
    cExamCols
};
// Supplies grid columns.
enum SupplyCol { sRevenue = 1, sCode, sDescription, sQuantity, sLocation, sInventory, sExam, sExamRow, sCols };
} // namespace

// Only names the form and sets its message title. The widgets are made later, in build().
frmCancellation::frmCancellation() : Form(QStringLiteral("frmCancellation"), QStringLiteral("Request Cancellation")) {
    setMessageTitle(kTitle);
}

// Creates every widget and wires the two buttons. The load methods assume all of these pointers
// are set.
void frmCancellation::build() {
    auto* root = new QVBoxLayout(this);
    Shape2 = ui::make<QFrame>(this, QStringLiteral("Shape2"));
    Shape2->setAutoFillBackground(true);
    auto* band = new QHBoxLayout(Shape2);
    Label6 = ui::make<QLabel>(Shape2, QStringLiteral("Label6"), QStringLiteral("Request Cancellation"));
    band->addWidget(Label6);
    root->addWidget(Shape2);

    auto* info = ui::make<QGroupBox>(this, QStringLiteral("fraHospital"), QStringLiteral("Hospital Information"));
    auto* ig = new QGridLayout(info);
    const auto box = [](QGridLayout* g, QWidget* parent, const char* name, const char* caption, int row, int col) {
        return CaptionedBox(g, parent, name, caption, row, col, true);
    };
    txtTransDate = box(ig, info, "txtTransDate", "Trans. Date", 0, 0);
    txtCSlip = box(ig, info, "txtCSlip", "Charge Slip No.", 0, 2);
    txtAdmNo = box(ig, info, "txtAdmNo", "Admission No.", 0, 4);
    txtHospNo = box(ig, info, "txtHospNo", "Hospital No.", 1, 0);
    txtRoomNo = box(ig, info, "txtRoomNo", "Room No.", 1, 2);
    txtTransNo = box(ig, info, "txtTransNo", "Trans. No.", 1, 4);
    // The patient's frames side by side, so that the window keeps within a
    // 1366 x 768 screen with its commands in sight.
    auto* patient = new QHBoxLayout;
    patient->addWidget(info, 1);
    root->addLayout(patient);

    auto* name = ui::make<QGroupBox>(this, QStringLiteral("fraName"), QStringLiteral("Patient's Name"));
    auto* ng = new QGridLayout(name);
    txtSname = box(ng, name, "txtSname", "Last Name", 0, 0);
    txtFname = box(ng, name, "txtFname", "First Name", 0, 2);
    txtMname = box(ng, name, "txtMname", "Middle Name", 0, 4);
    txtBirth = box(ng, name, "txtBirth", "Birth Date", 1, 0);
    txtAge = box(ng, name, "txtAge", "Age", 1, 2);
    patient->addWidget(name, 1);

    auto* address = ui::make<QGroupBox>(this, QStringLiteral("fraAddress"), QStringLiteral("Address"));
    auto* ag = new QGridLayout(address);
    txtHouse = box(ag, address, "txtHouse", "House No./Street", 0, 0);
    txtBarangay = box(ag, address, "txtBarangay", "Barangay", 0, 2);
    txtTown = box(ag, address, "txtTown", "Province/Town", 0, 4);

    auto* options = new QHBoxLayout;
    options->addWidget(address, 2);
    auto* sex = ui::make<QGroupBox>(this, QStringLiteral("fraSex"), QStringLiteral("Sex"));
    auto* sl = new QHBoxLayout(sex);
    const char* sexes[] = {"Male", "Female"};
    // The sex and civil-status options are disabled because they only display what loadHeader
    // reads.
    for (int i = 0; i < 2; ++i) {
        optSex[i] = ui::make<QRadioButton>(sex, QStringLiteral("optSex_%1").arg(i), QString::fromLatin1(sexes[i]));
        optSex[i]->setEnabled(false);
        sl->addWidget(optSex[i]);
    }
    auto* civil = ui::make<QGroupBox>(this, QStringLiteral("fraCivil"), QStringLiteral("Civil Status"));
    auto* cl = new QHBoxLayout(civil);
    const char* civils[] = {"Child", "Single", "Married", "Widow/er", "Separated", "Divorced"};
    for (int i = 0; i < 6; ++i) {
        optCivil[i] =
            ui::make<QRadioButton>(civil, QStringLiteral("optCivil_%1").arg(i), QString::fromLatin1(civils[i]));
        optCivil[i]->setEnabled(false);
        cl->addWidget(optCivil[i]);
    }
    options->addWidget(sex);
    options->addWidget(civil, 1);
    root->addLayout(options);

    auto* exams = ui::make<QGroupBox>(this, QStringLiteral("fraExams"), QStringLiteral("Examinations"));
    auto* el = new QVBoxLayout(exams);
    Label3 = ui::make<QLabel>(exams, QStringLiteral("Label3"), QStringLiteral("Click on the item you want to cancel."));
    el->addWidget(Label3);
    grdExams = ui::make<grid::FlexGrid>(exams, QStringLiteral("grdExams"));
    // Row 0 is the header and column 0 is fixed. loadLines later sizes the grid to one row per
    // line plus the header.
    grdExams->setCols(cExamCols);
    grdExams->setRows(1);
    grdExams->setFixedCols(1);
    const char* headers[] = {"",           "Exam Code",  "Description", "Amount",        "Films Used", "No. of Films",
                             " RevenueID", "RequestNum", "LocationID",  "InventoryCode", "ChargeID",   "LineKind",
                             "ChargedBy"};
    // Width 0 hides the charge ID, line kind and charged-by columns. They are carried only so
    // CancelRequestRows can pass them to the reversal.
    const int widths[] = {200, 1000, 3500, 1100, 1100, 1100, 900, 1100, 900, 900, 0, 0, 0};
    for (int c = 0; c < cExamCols; ++c) {
        grdExams->setTextMatrix(0, c, QString::fromLatin1(headers[c]));
        grdExams->setColWidth(c, widths[c]);
    }
    grdExams->setMinimumHeight(140);
    el->addWidget(grdExams);
    root->addWidget(exams, 1);

    fraSupplies = ui::make<QGroupBox>(this, QStringLiteral("fraSupplies"), QStringLiteral("Supplies"));
    auto* fl = new QVBoxLayout(fraSupplies);
    grdSupplies = ui::make<grid::FlexGrid>(fraSupplies, QStringLiteral("grdSupplies"));
    grdSupplies->setMinimumHeight(90);
    fl->addWidget(grdSupplies);
    root->addWidget(fraSupplies);

    auto* remarks = ui::make<QGroupBox>(this, QStringLiteral("fraRemarks"), QStringLiteral("Remarks"));
    auto* rl = new QHBoxLayout(remarks);
    txtReason = ui::make<QLineEdit>(remarks, QStringLiteral("txtReason"));
    // A typed apostrophe is discarded (values are bound, so a pasted one is harmless).
    txtReason->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^']*")), txtReason));
    rl->addWidget(txtReason);
    root->addWidget(remarks);

    auto* cmds = new QHBoxLayout;
    cmdSave = ui::make<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Proceed Cancel"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    cmds->addStretch(1);
    cmds->addWidget(cmdSave);
    cmds->addWidget(cmdClose);
    root->addLayout(cmds);
    resize(1100, 640);
    setScheme({Shape2}, {Label6}, false);

    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdClose, [this] { cmdClose_Click(); });
}

// These static wrappers forward to the billing functions of the same names, for callers that reach
// them through the window class.
bool frmCancellation::CanCancelBilled(const QString& admNo) { return billing::CanCancelBilled(admNo); }
bool frmCancellation::CheckInventoryCancelled(const QString& itemCode, const QString& chargeSlip) {
    return billing::CheckInventoryCancelled(itemCode, chargeSlip);
}
bool frmCancellation::CheckDeptCodeisSet(const QString& revenueID) { return billing::CheckDeptCodeisSet(revenueID); }

void frmCancellation::Form_Load() {
    common::LogActivity(QStringLiteral("Open Cancellation Form;"));
    // Reset on every load, because the same instance is reused across openings. loadHeader sets it
    // again when the patient is billed.
    billed_ = false;
    bool loaded = false;
    // A load that ends early (a failure, a civil status without an option)
    // leaves nothing to cancel: the button stays disabled.
    ui::guardAs(kTitle, ui::vbOKOnly, QString(), QStringLiteral("(Loading item request details)"), [&] {
        if (!loadHeader()) return;
        loaded = loadLines();
    });
    if (!loaded) cmdSave->setEnabled(false);
    // The checks only ever disable: a billed or discharged account, and a
    // user without the cancel right.
    ui::guard(kTitle, [&] {
        // Runs in its own guard, so these checks run even after a failed load, and an error in
        // them cannot re-enable the button.
        if (!billing::CanCancelBilled(Trim(txtAdmNo->text()))) cmdSave->setEnabled(false);
        CanUserCancel();
    });
    fraSupplies->move(2, 22);
}

// Returns false only when the header query finds nothing. Other faults, such as a civil status
// with no option, are thrown to Form_Load's guard.
bool frmCancellation::loadHeader() {
    const db::Recordset r = LoadRequestHeader(CancelRefNum, CancelItemKey);
    if (r.isEmpty()) {
        ui::MsgBox(QStringLiteral("Request '") + RequestNum + QStringLiteral("' not found."), ui::vbInformation);
        return false;
    }
    // A NULL date shows as empty instead of as a formatted default date.
    const auto date = [&](const char* f) {
        return r.isNull(QLatin1String(f))
                   ? QString()
                   : platform::Format(r.toDateTime(QLatin1String(f)), QStringLiteral("mm/dd/yyyy"));
    };
    txtSname->setText(r.text("LastName"));
    txtFname->setText(r.text("FirstName"));
    txtMname->setText(r.text("MiddleName"));
    txtHospNo->setText(r.text("HospNum"));
    txtRoomNo->setText(r.text("RoomID"));
    txtTransNo->setText(r.text("RequestNum"));
    txtAdmNo->setText(r.text("IdNum"));
    txtCSlip->setText(r.text("RefNum"));
    txtTransDate->setText(date("TransDate"));
    txtBirth->setText(date("BirthDate"));
    txtAge->setText(r.text("Age"));
    txtHouse->setText(r.text("HouseStreet"));
    txtBarangay->setText(r.text("Barangay"));
    // Town and province are joined with no separator.
    txtTown->setText(r.text("Town") + r.text("Province"));

    // Billed: a billing date other than 01/01/1900 (or none) unless the
    // account takes late charges. A paid request's own account is never
    // closed for it, so the closed-account check reads 01/01/1900 for it.
    const bool noDate = r.isNull("BillingDate");
    const QDateTime billing = noDate ? QDateTime() : r.toDateTime("BillingDate");
    // A slip whose number starts with OR is stored as never billed for accountClosedToday. The
    // billed_ test below still reads the real date.
    billingDate_ = r.text("RefNum").left(2) == QLatin1String("OR") ? QDateTime(kNotBilled, QTime(0, 0)) : billing;
    // Example: a NULL date with OpenLateCharge '0' counts as billed. 01/01/1900 does not. Any date
    // with OpenLateCharge '1' is let through.
    if ((noDate || billing.date() != kNotBilled) && r.text("OpenLateCharge") != QLatin1String("1")) {
        billed_ = true;
        ui::MsgBox(QStringLiteral("Cannot cancel request if patient is already billed."), ui::vbInformation);
        cmdSave->setEnabled(false);
    }

    const QString sex = r.text("Sex");
    if (sex == QLatin1String("M")) optSex[0]->setChecked(true);
    else if (sex == QLatin1String("F")) optSex[1]->setChecked(true);
    QString civil = Trim(r.text("CivilStatus"));
    // An empty code or 6 falls back to 3, the Widow/er option. Codes 0 to 5 index the six options
    // directly. Anything else throws, which ends the load with the button disabled.
    if (civil.isEmpty() || civil == QLatin1String("6")) civil = QStringLiteral("3");
    bool ok = false;
    const int index = civil.toInt(&ok);
    if (!ok || index < 0 || index > 5)
        throw db::Error(db::Error::Statement,
                        QStringLiteral("Civil status '") + civil + QStringLiteral("' has no option. "));
    optCivil[index]->setChecked(true);
    return true;
}

// The department set-up chooses the source. Per charge slip loads every line of the slip and hides
// the click hint. Per item loads the lines for s.CurrentGtype and CancelItemKey.
bool frmCancellation::loadLines() {
    const Session& s = session();
    db::Recordset r;
    if (s.DeptSetup.cancelRequestby) {
        r = LoadSlipLines(txtCSlip->text());
        Label6->setText(QStringLiteral("Request Cancellation - Per Chargeslip (") + txtCSlip->text() +
                        QStringLiteral(")"));
        Label3->setVisible(false);
    } else {
        r = LoadItemLines(s.CurrentGtype, CancelItemKey);
        Label6->setText(QStringLiteral("Request Cancellation - Per Item"));
        Label3->setVisible(true);
    }
    // The message names the procedure call, with its arguments, whose result came back empty.
    // Returning false leaves the Proceed button disabled.
    if (r.isEmpty()) {
        ui::MsgBox(QStringLiteral("There was a problem loading request detail(s). (") +
                       (s.DeptSetup.cancelRequestby
                            ? QStringLiteral("VIZIVEDUR..spRadio_LoadRequest_ByRefNum_New '") + txtCSlip->text()
                            : QStringLiteral("VIZIVEDUR..spRadio_LoadRequest_Byitem '") + s.CurrentGtype +
                                  QStringLiteral("','") + CancelItemKey) +
                       QStringLiteral("')"),
                   ui::vbCritical);
        return false;
    }
    examRows_ = r.rowCount();
    // The grid is sized once to the header plus one row per line. Line i lands in grid row i + 1.
    grdExams->setRows(examRows_ + 1);
    for (int i = 0; i < examRows_; ++i) {
        const int row = i + 1;
        grdExams->setTextMatrix(row, cCode, r.textAt(i, "Code"));
        grdExams->setTextMatrix(row, cDescription, r.textAt(i, "Description"));
        // Amount is shown with two decimals and quantity as Money's default text. Both are read
        // back from the grid as text when cancelling.
        grdExams->setTextMatrix(row, cAmount,
                                platform::Money::fromVariant(r.valueAt(i, r.indexOf("Amount"))).format("0.00"));
        grdExams->setTextMatrix(row, cQuantity,
                                platform::Money::fromVariant(r.valueAt(i, r.indexOf("Quantity"))).toString());
        grdExams->setTextMatrix(row, cRevenue, r.textAt(i, "RevenueID"));
        grdExams->setTextMatrix(row, cRequest, r.textAt(i, "RequestNum"));
        grdExams->setTextMatrix(row, cLocation, r.textAt(i, "LocationID"));
        grdExams->setTextMatrix(row, cInventory, r.textAt(i, "InventoryCode"));
        grdExams->setTextMatrix(row, cCharge, r.textAt(i, "ChargeID"));
        grdExams->setTextMatrix(row, cKind, r.textAt(i, "LineKind"));
        grdExams->setTextMatrix(row, cChargedBy, r.textAt(i, "ChargedBy"));
    }
    // The supplies grid is reset before it is filled, so suppliesRows_ counts only this load's
    // rows.
    InitSuppliesGrid();
    LoadExamSupplies();
    return true;
}

// Rebuilds the supplies grid with only its header row. The last column holds the exam row each
// supply belongs to.
void frmCancellation::InitSuppliesGrid() {
    suppliesRows_ = 0;
    grdSupplies->setRows(1);
    grdSupplies->setCols(sCols);
    grdSupplies->setFixedRows(1);
    grdSupplies->setFixedCols(1);
    const char* headers[] = {"",         "Revenue ID",     "Code",      "Description", "Quantity",
                             "Location", "Inventory Code", "Exam Code", "Exam Row"};
    const int widths[] = {200, 1000, 1000, 3000, 1000, 0, 0, 0, -1};
    for (int c = 0; c < sCols; ++c) {
        grdSupplies->setTextMatrix(0, c, QString::fromLatin1(headers[c]));
        grdSupplies->setColWidth(c, widths[c]);
    }
}

// Only exam lines carry built-in supplies.
void frmCancellation::LoadExamSupplies() {
    // Skips rows with a blank code or a kind other than C. Each kept row passes its own grid
    // index, so every supply records which exam row it came from.
    for (int i = 1; i < grdExams->Rows(); ++i)
        if (!Trim(grdExams->TextMatrix(i, cCode)).isEmpty() && grdExams->TextMatrix(i, cKind) == QLatin1String("C"))
            LoadBuildSupplies(grdExams->TextMatrix(i, cCode), grdExams->TextMatrix(i, cRevenue), i);
}

void frmCancellation::LoadBuildSupplies(const QString& examCode, const QString& revenueID, int examRow) {
    const db::Recordset r = billing::LoadBuildSupplies(revenueID, examCode);
    if (r.isEmpty()) return;
    // Grows the grid by this exam's supplies before writing them. suppliesRows_ then advances one
    // row at a time, so each exam's supplies stack below the previous exam's. Example: with 2
    // supplies already loaded, 3 more give 6 rows (the header plus 5).
    grdSupplies->setRows(suppliesRows_ + r.rowCount() + 1);
    for (int i = 0; i < r.rowCount(); ++i) {
        const int row = ++suppliesRows_;
        grdSupplies->setTextMatrix(row, sRevenue, r.textAt(i, "RevenueID"));
        grdSupplies->setTextMatrix(row, sCode, r.textAt(i, "ItemID"));
        grdSupplies->setTextMatrix(row, sDescription, r.textAt(i, "Itemdesc"));
        grdSupplies->setTextMatrix(row, sQuantity, r.textAt(i, "Quantity"));
        grdSupplies->setTextMatrix(row, sLocation, r.textAt(i, "Location"));
        grdSupplies->setTextMatrix(row, sInventory, r.textAt(i, "InventoryCode"));
        grdSupplies->setTextMatrix(row, sExam, r.textAt(i, "ExamCode"));
        grdSupplies->setTextMatrix(row, sExamRow, QString::number(examRow));
    }
}

// Stores the user's section in the session before the right check. When the right is missing, it
// only disables the button and warns.
void frmCancellation::CanUserCancel() {
    session().UserSectionID = security::GetUserSection(Trim(session().currentEmployeeCode()));
    if (billing::CanUserCancel(session().currentEmployeeCode())) return;
    cmdSave->setEnabled(false);
    ui::MsgBox(QStringLiteral("You do not have right to cancel request! Please notify IT Department."), ui::vbCritical);
}

// Returns false for an unbilled account (no date, or 01/01/1900). Otherwise it is true only when
// the billing date equals the server's date, so an account closed on an earlier day is not stopped
// here.
bool frmCancellation::accountClosedToday() {
    if (!billingDate_.isValid() || billingDate_.date() == kNotBilled) return false;
    return billingDate_.date() == common::GetServerDate().date();
}

// The check reads billingDate_, which loadHeader sets. On refusal, the cleared last name and
// closing_ let the form unload without the abandon prompt.
void frmCancellation::Show() {
    frmCancellation& w = instance();
    if (w.accountClosedToday()) {
        ui::MsgBox(QStringLiteral("Cannot cancel this request. The patient's account was already closed. ") +
                       QStringLiteral("Please contact Billing Department for further instructions."),
                   ui::vbCritical);
        w.txtSname->clear();
        w.closing_ = true;
        w.unloadForm();
        return;
    }
    ui::host().showModal(&w);
}

void frmCancellation::cmdClose_Click() {
    common::LogActivity(QStringLiteral("Exit Cancellation Form;"));
    close();
}

// Closing proceeds without asking when the window is already closing or no patient is loaded
// (empty last name). Otherwise the user must answer Yes.
bool frmCancellation::QueryClose() {
    return closing_ || txtSname->text().isEmpty() ||
           ui::MsgBox(QStringLiteral("Abandon current entry?"), ui::vbYesNo | ui::vbQuestion) == ui::vbYes;
}

// closeAllowed is asked at most once. closing_ then lets a later close event pass without asking
// again, and every accepted close unloads the form.
void frmCancellation::closeEvent(QCloseEvent* e) {
    common::LogActivity(QStringLiteral("Exit Cancellation Form;"));
    if (!closing_) {
        if (!closeAllowed()) {
            e->ignore();
            return;
        }
        closing_ = true;
    }
    Form::closeEvent(e);
    unloadForm();
}

// Clears the opener's keys, so a later opening cannot load a stale request.
void frmCancellation::Form_Unload() {
    CancelRefNum.clear();
    CancelItemKey.clear();
}

void frmCancellation::cmdSave_Click() { ValidateCancelReason(); }

// A blank or all-space reason stops here, with focus back on the field. When the set-up requires a
// login, a failed administrator check ends the save without a message.
void frmCancellation::ValidateCancelReason() {
    if (txtReason->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please Input a valid reason/remark before cancellation"), ui::vbInformation, kTitle);
        txtReason->setFocus();
        return;
    }
    if (session().DeptSetup.LoginID && !security::VerifyAdministrator()) return;
    CancelRequestRows();
}

void frmCancellation::CancelRequestRows() {
    // Per slip takes every exam row. Per item takes only the highlighted row, which must be a data
    // row holding a code or a revenue ID.
    const bool perSlip = session().DeptSetup.cancelRequestby;
    const int current = grdExams->Row();
    if (!perSlip && (current < 1 || (Trim(grdExams->TextMatrix(current, cRevenue)).isEmpty() &&
                                     Trim(grdExams->TextMatrix(current, cCode)).isEmpty()))) {
        ui::MsgBox(QStringLiteral("The row being selected/ highlighted has no data. Please check your grid."),
                   ui::vbCritical);
        return;
    }
    // The second button is the default, so Enter answers No and nothing is cancelled.
    if (billed_ && ui::MsgBox(QStringLiteral("Are you sure you want to cancel charges? Patient is already billed?"),
                              ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2) != ui::vbYes)
        return;

    CancellationInput in;
    in.AdmNo = txtAdmNo->text();
    in.CSlip = txtCSlip->text();
    in.HospNo = txtHospNo->text();
    in.TransNo = txtTransNo->text();
    in.RoomNo = txtRoomNo->text();
    in.Reason = txtReason->text();
    in.PerChargeSlip = perSlip;
    // Example: per slip with examRows_ 3 takes rows 1 to 3; per item with row 2 highlighted takes
    // row 2 alone. Each line keeps its grid row, so a failure can be reported against it.
    for (int row = perSlip ? 1 : current; row <= (perSlip ? examRows_ : current); ++row) {
        CancelLine l;
        l.Row = row;
        l.Code = grdExams->TextMatrix(row, cCode);
        l.Description = grdExams->TextMatrix(row, cDescription);
        l.Amount = grdExams->TextMatrix(row, cAmount);
        l.Quantity = grdExams->TextMatrix(row, cQuantity);
        l.RevenueID = grdExams->TextMatrix(row, cRevenue);
        l.RequestNum = grdExams->TextMatrix(row, cRequest);
        l.LocationID = grdExams->TextMatrix(row, cLocation);
        l.InventoryCode = grdExams->TextMatrix(row, cInventory);
        l.ChargeID = grdExams->TextMatrix(row, cCharge);
        l.LineKind = grdExams->TextMatrix(row, cKind);
        l.ChargedBy = grdExams->TextMatrix(row, cChargedBy);
        in.Lines << l;
    }
    // Every loaded supply row is sent, whichever exam lines were chosen. ExamRow carries the grid
    // row of the exam each supply came from.
    for (int i = 1; i <= suppliesRows_; ++i) {
        CancelSupply sup;
        sup.RevenueID = grdSupplies->TextMatrix(i, sRevenue);
        sup.ItemID = grdSupplies->TextMatrix(i, sCode);
        sup.Quantity = grdSupplies->TextMatrix(i, sQuantity);
        sup.Location = grdSupplies->TextMatrix(i, sLocation);
        sup.InventoryCode = grdSupplies->TextMatrix(i, sInventory);
        sup.ExamCode = grdSupplies->TextMatrix(i, sExam);
        sup.ExamRow = grdSupplies->TextMatrix(i, sExamRow).toInt();
        in.Supplies << sup;
    }

    // The result holds a refusal, or a failure with the failing line's row, or neither when the
    // lines were cancelled.
    const CancellationResult r = CancelCharges(in);
    // A missing reason is the only refusal that returns the user to editing, with focus on the
    // reason field.
    if (r.refusal && r.refusal->kind == charging::SaveRefusal::NoReason) {
        ui::MsgBox(r.refusal->message, ui::vbInformation, kTitle);
        txtReason->setFocus();
        return;
    }
    // Refused or failed, nothing was cancelled: every line stands as it was.
    if (r.refusal) {
        ui::MsgBox(r.refusal->message, ui::vbCritical, kTitle);
        return;
    }
    if (r.failure) {
        QString text = *r.failure;
        if (r.row > 0)
            text = QStringLiteral("Line %1 (%2) could not be cancelled; no line was cancelled. ")
                       .arg(r.row)
                       .arg(Trim(grdExams->TextMatrix(r.row, cCode))) +
                   text;
        ui::MsgBox(text, ui::vbCritical, kTitle);
        return;
    }
    common::LogActivity(QStringLiteral("Click Save Cancelled exam of ") + Trim(txtHospNo->text()) +
                        QStringLiteral("; "));
    // Clearing the last name and setting closing_ lets close() pass QueryClose and closeEvent
    // without the abandon prompt.
    txtSname->clear();
    ui::MsgBox(QStringLiteral("Record Successfully Cancelled."), ui::vbInformation);
    closing_ = true;
    close();
}

} // namespace billing
