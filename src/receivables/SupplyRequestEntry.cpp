/*
 * A modal supply-request window for one patient, with a SupplyVariant choosing between the
 * pharmacy form and the central-supply form. The user picks a patient type and presses Enter in
 * the name box, which looks up an out-patient visit or an admission. An accepted patient unlocks
 * the grid and records the patient type and doctor for the save. A single floating line editor is
 * moved over the current cell, and Enter runs that column's step (code, frequency or quantity).
 * Each step checks the input, fills the row's cells and prices it, then `advance` moves on and
 * adds a row once the current one is complete. Save sends only complete rows and closes the window
 * on success.
 */
#include "SupplyRequestEntry.h"

#include "SupplyRequestQueries.h"

#include <charging/frmSupplyList.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/ModFunc_Pricing.h>
#include <common/ModFunc_Stock.h>
#include <common/modConfirm.h>
#include <lookup/clsOutpatientSearch.h>
#include <lookup/clsRadioSearch.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/money.h>
#include <platform/twips.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <session/session.h>
#include <suite/clsCodeSearch.h>
#include <suite/clsCurrentUser.h>
#include <suite/clsDrug.h>

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

namespace receivables {

using platform::Money;
using platform::Trim;

namespace {
const QString kMessage = QStringLiteral("Message");
// The status prompt for the code column, shown on load and while the editor is in that column.
const QString kCodePrompt = QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>....");
// The text a row number is shown with (a leading blank, as the original's Str).
QString rowNumber(int n) { return QLatin1Char(' ') + QString::number(n); }
} // namespace

// The Form base is built before v_, so the variant's name and caption are read before it is moved
// into v_.
SupplyRequestEntry::SupplyRequestEntry(SupplyVariant variant)
    : Form(variant.name, variant.caption), v_(std::move(variant)) {
    setActivityName(v_.activity);
    setUnloadOnClose(true);
}

void SupplyRequestEntry::Show() { ui::host().showModal(this); }

// Closing the window by reject unloads it, just as Cancel does, but without Cancel's activity log.
void SupplyRequestEntry::reject() { unloadForm(); }

// ---- Controls ---------------------------------------------------------------------

void SupplyRequestEntry::build() {
    auto* fraInfo = ui::make<QGroupBox>(this, QStringLiteral("fraPatientInfo"), QStringLiteral("Patient's Info"), 120,
                                        60, 6600, 1560);
    const QStringList captions{QStringLiteral("Patient Name "), QStringLiteral("Hosp. No. "),
                               QStringLiteral("Adm. No. "), QStringLiteral("Age/ Sex"), QStringLiteral("Room No. ")};
    // The left and top of each caption label, in the same order as `captions`.
    const int labelAt[5][2] = {{120, 330}, {120, 720}, {3360, 720}, {120, 1110}, {3360, 1110}};
    for (int i = 0; i < 5; ++i)
        ui::make<QLabel>(fraInfo, QStringLiteral("lblLabel_%1").arg(i), captions[i], labelAt[i][0], labelAt[i][1], 1150,
                         300);
    txtPname = ui::make<QLineEdit>(fraInfo, QStringLiteral("txtPname"), {}, 1300, 300, 5160, 330);
    txtHospNum = ui::make<QLineEdit>(fraInfo, QStringLiteral("txtHospNum"), {}, 1300, 690, 1900, 330);
    txtIdNum = ui::make<QLineEdit>(fraInfo, QStringLiteral("txtIdNum"), {}, 4500, 690, 1960, 330);
    txtAgeSex = ui::make<QLineEdit>(fraInfo, QStringLiteral("txtAgeSex"), {}, 1300, 1080, 1900, 330);
    txtRoomNo = ui::make<QLineEdit>(fraInfo, QStringLiteral("txtRoomNo"), {}, 4500, 1080, 1960, 330);
    // Every patient box except the name is filled only by the lookups, so the user cannot edit
    // them.
    for (QLineEdit* locked : {txtHospNum, txtIdNum, txtAgeSex, txtRoomNo}) locked->setReadOnly(true);

    auto* fraType = ui::make<QGroupBox>(this, QStringLiteral("fraPatientType"), QStringLiteral("Patient Type"), 6840,
                                        60, 2760, 1560);
    optType_1 = ui::make<QRadioButton>(fraType, QStringLiteral("optType_1"), QStringLiteral("&OPD Patients"), 240, 420,
                                       2300, 330);
    optType_2 = ui::make<QRadioButton>(fraType, QStringLiteral("optType_2"), QStringLiteral("&Confined Patients"), 240,
                                       900, 2300, 330);

    // The central-supply window holds the grid in its "Item List" frame.
    QWidget* gridParent = this;
    int gridLeft = 120, gridTop = 1740;
    // On the central-supply form the grid sits inside the frame, so its top is measured from the
    // frame rather than the window.
    if (!v_.pharmacy) {
        fmeItemList = ui::make<QGroupBox>(this, QStringLiteral("fmeItemList"), QStringLiteral("Item List"), 120, 1680,
                                          9480, 4020);
        gridParent = fmeItemList;
        gridTop = 300;
    }
    mshflexEntry =
        ui::make<grid::FlexGrid>(gridParent, QStringLiteral("mshflexEntry"), {}, gridLeft, gridTop, 9240, 3600);
    // The editor is a child of the grid's viewport, so the cell rectangles from visualRect place
    // it directly over a cell. Its key presses reach eventFilter.
    txtEntry = ui::make<QLineEdit>(mshflexEntry->viewport(), QStringLiteral("txtEntry"));
    txtEntry->setFrame(false);
    txtEntry->hide();
    txtEntry->installEventFilter(this);

    lblMessage = ui::make<QLabel>(this, QStringLiteral("lblMessage"), {}, 120, 5820, 6200, 330);
    const QStringList buttons{QStringLiteral("&Save"), QStringLiteral("&Cancel"), QStringLiteral("&Delete")};
    for (int i = 0; i < 3; ++i)
        cmdMedOption[i] = ui::make<QPushButton>(this, QStringLiteral("cmdMedOption_%1").arg(i), buttons[i],
                                                6480 + i * 1060, 5760, 1000, 420);
    setFixedSize(platform::px(9720), platform::px(6360));

    ui::onEnter(txtPname, [this] { action([this] { txtPname_Enter(); }); });
    ui::onEscape(txtPname, [this] { unloadForm(); });
    on(mshflexEntry, &grid::FlexGrid::EnterCell, [this] { mshflexEntry_EnterCell(); });
    on(mshflexEntry, &grid::FlexGrid::LeaveCell, [this] { mshflexEntry_LeaveCell(); });
    on(txtEntry, &QLineEdit::textChanged, [this] { txtEntry_Change(); });
    onClick(cmdMedOption[0], [this] { cmdSave_Click(); });
    onClick(cmdMedOption[1], [this] { cmdCancel_Click(); });
    onClick(cmdMedOption[2], [this] { cmdDelete_Click(); });
    auto* f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    f3->setContext(Qt::WidgetWithChildrenShortcut);
    // F3 removes the current row through DeleteRow. Unlike the Delete button, it asks for no
    // confirmation and no administrator check.
    on(f3, &QShortcut::activated, [this] { DeleteRow(mshflexEntry->Row()); });
}

void SupplyRequestEntry::Form_Load() {
    // Per-column settings, indexed by column number. A length of 0 means no limit (placeEditor
    // then uses 32767). ExemptColumns lists the columns the editor skips; it starts with Amount
    // only, and codeStep fills slots 1 to 3. NumericColumns restricts keys to digits, '.' and '/'.
    ColumnMaxLength = {0, 5, 35, 8, 3, 3, 30, 0};
    ExemptColumns = {0, 0, colAmount, 0, 0, 0, 0, 0};
    NumericColumns = {false, false, false, false, true, true, false, false};
    // The number shown in the last row's "#" cell. AddRow raises it and the delete paths lower it.
    LineCounter = 1;
    FlexGrid& g = *mshflexEntry;
    g.Clear();
    g.setFormatString(QStringLiteral("<# |<Code |<Item Description    |<Freq.  |<Quantity|<Amount |<Remarks    |"));
    // The grid gets columns beyond the format string's seven, for the flag, price and in-patient
    // price cells.
    g.setCols(colInPrice + 1);
    g.setRows(2);
    g.setTextMatrix(1, colNo, rowNumber(1));

    // Widths are derived in order: Quantity from the grid width, then # from Freq's width as it
    // stands before Freq is set, Code from #, and Description from Code. For a width of 9240,
    // Quantity is 840 and Remarks is 840 × 2 + 500 = 2180.
    const int gridWidth = platform::twips(g.width());
    g.setColWidth(colQuantity, gridWidth / 11);
    g.setColWidth(colNo, g.ColWidth(colFreq) / 3 + 50);
    g.setColWidth(colCode, g.ColWidth(colNo) + 500);
    g.setColWidth(colDescription, g.ColWidth(colCode) * 4 + (v_.pharmacy ? 0 : 1000));
    // The central-supply form hides Frequency and Amount at width 0. The flag and price columns
    // stay at width 1 and the in-patient price at 0.
    g.setColWidth(colFreq, v_.pharmacy ? g.ColWidth(colNo) + 500 : 0);
    g.setColWidth(colAmount, v_.pharmacy ? 1 : 0);
    g.setColWidth(colRemarks, g.ColWidth(colQuantity) * 2 + 500);
    g.setColWidth(colFlag, 1);
    g.setColWidth(colPrice, 1);
    g.setColWidth(colInPrice, 0);

    g.setRow(1);
    g.setCol(colCode);
    lblMessage->setText(kCodePrompt);
    txtEntry->setFixedHeight(platform::px(g.CellHeight()));
    txtEntry->setMaxLength(ColumnMaxLength[colCode]);
    PutTextBox(g.Col(), g.Row());

    // The form opens on Confined Patients. Entry stays locked until a patient is accepted: the
    // grid and editor on the pharmacy form, the item frame and Save on the other.
    optType_2->setChecked(true);
    if (v_.pharmacy) {
        g.setEnabled(false);
        txtEntry->setEnabled(false);
    } else {
        fmeItemList->setEnabled(false);
        cmdMedOption[0]->setEnabled(false);
    }
}

// ---- Patient ------------------------------------------------------------------------

void SupplyRequestEntry::txtPname_Enter() {
    bool found;
    if (optType_1->isChecked()) {
        // Out-patients are checked against their visit and confined patients against their
        // admission. Either function returns false after it has shown its own message.
        found = ValidatePatientAccount();
    } else if (optType_2->isChecked()) {
        found = LoadPatientDetails();
    } else {
        ui::MsgBox(QStringLiteral("Please select Patient Classification."), ui::vbInformation, kMessage);
        return;
    }
    if (!found) return;
    if (!v_.pharmacy) {
        fmeItemList->setEnabled(true);
        cmdMedOption[0]->setEnabled(true);
    }
    mshflexEntry->setEnabled(true);
    txtEntry->setEnabled(true);
    PutTextBox(mshflexEntry->Col(), mshflexEntry->Row());
    txtEntry->setFocus();
}

bool SupplyRequestEntry::ValidatePatientAccount() {
    lookup::clsOutpatientSearch visit;
    // The pharmacy window offers the whole list of registered out-patients.
    if (!visit.ValidatePatient(v_.pharmacy ? QString() : txtPname->text())) return false;
    // A non-empty billing date means the account is closed. The window is left unchanged and
    // nothing is filled.
    if (!visit.BillingDate.isEmpty()) {
        ui::MsgBox(QStringLiteral("Cannot post charges because the patient's account has already been closed. ") +
                       QLatin1Char('\n') +
                       QStringLiteral("Please contact BILLING DEPARTMENT for further instructions."),
                   ui::vbExclamation, QStringLiteral("Closed Bill"));
        return false;
    }
    txtHospNum->setText(visit.HospitalNumber);
    txtIdNum->setText(visit.Idnumber);
    txtPname->setText(visit.LastName + QStringLiteral(" , ") + visit.FirstName + QLatin1Char(' ') + visit.MiddleName);
    txtRoomNo->setText(QStringLiteral("OPD"));
    const QString idNum = Trim(txtIdNum->text());
    // Only the central-supply form checks clearance. Any result other than Open is refused with
    // the cash-basis message.
    if (!v_.pharmacy && OutPatientClearance(idNum) != SupplyClearance::Open) {
        ui::MsgBox(QStringLiteral("Cannot post charges because the patient's account has been made "
                                  "under cash basis. "),
                   ui::vbInformation, kMessage);
        refusePatient();
        return false;
    }
    if (!GetOPDStatus(idNum)) {
        ui::MsgBox(QStringLiteral("Patient's Registration is Revoked."), ui::vbInformation, kMessage);
        refusePatient();
        return false;
    }
    // An out-patient is accepted as type "O", with the visit's doctor as the request's doctor.
    acceptPatient(QStringLiteral("O"), VisitDoctor(idNum));
    return true;
}

bool SupplyRequestEntry::LoadPatientDetails() {
    lookup::clsRadioSearch& searcher = lookup::SessionSearcher();
    searcher.RevenueID = session().CurrentRevenueID;
    // The pharmacy form trims the typed name before searching; the other form passes it exactly as
    // typed.
    const QString criteria = v_.pharmacy ? Trim(txtPname->text()) : txtPname->text();
    if (!searcher.PatientListing(criteria, 205, true) || !searcher.Inpatient()) return false;
    const std::optional<Admission> a = ReadAdmission(searcher.Inpatient()->IdNum);
    if (!a) return false;
    txtHospNum->setText(a->HospitalNumber);
    txtIdNum->setText(a->Idnumber);
    txtPname->setText(a->LastName + QStringLiteral(", ") + a->FirstName + a->MiddleName);
    txtRoomNo->setText(a->RoomClassID);
    if (!v_.pharmacy) {
        const SupplyClearance c = AdmissionClearance(a->Idnumber);
        if (c != SupplyClearance::Open) {
            // The refusal message depends on the kind of clearance found: cash basis or closed.
            ui::MsgBox(c == SupplyClearance::CashBasis
                           ? QStringLiteral("Patient's account has been placed under cash basis.")
                           : QStringLiteral("Patient's account has already been closed."),
                       ui::vbInformation, kMessage);
            refusePatient();
            txtPname->setFocus();
            return false;
        }
    }
    // A confined patient is accepted as type "I", with the admission's attending doctor.
    acceptPatient(QStringLiteral("I"), a->AttendingDrID);
    return true;
}

void SupplyRequestEntry::acceptPatient(const QString& type, const QString& doctorID) {
    // Rows were checked against the earlier patient's requests and priced for him.
    if (accepted_ && acceptedIdNum_ != Trim(txtIdNum->text())) clearRows();
    // The type and doctor saved here are the ones the save sends. The id recorded here is compared
    // on the next acceptance.
    accepted_ = true;
    acceptedIdNum_ = Trim(txtIdNum->text());
    patientType_ = type;
    doctorID_ = doctorID;
}

// The name and age boxes keep their text so the user can retype the name. The grid is emptied and
// locked again.
void SupplyRequestEntry::refusePatient() {
    accepted_ = false;
    acceptedIdNum_.clear();
    for (QLineEdit* box : {txtHospNum, txtIdNum, txtRoomNo}) box->clear();
    clearRows();
    mshflexEntry->setEnabled(false);
    txtEntry->setEnabled(false);
    if (!v_.pharmacy) {
        fmeItemList->setEnabled(false);
        cmdMedOption[0]->setEnabled(false);
    }
}

// Shrinks the grid to one data row, blanks every cell from Code on, and restores row number 1 and
// the counter to match.
void SupplyRequestEntry::clearRows() {
    FlexGrid& g = *mshflexEntry;
    g.setRow(1);
    g.setCol(colCode);
    g.setRows(2);
    for (int c = colCode; c < g.Cols(); ++c) g.setTextMatrix(1, c, QString());
    g.setTextMatrix(1, colNo, rowNumber(1));
    LineCounter = 1;
    txtEntry->clear();
}

// ---- Grid and cell editor -----------------------------------------------------------

bool SupplyRequestEntry::ExcemptCol(int column) const {
    // A row coded "00" makes no column exempt, so the editor can reach the description and amount
    // cells. Only the first six slots of ExemptColumns are checked.
    if (mshflexEntry->TextMatrix(mshflexEntry->Row(), colCode) == QLatin1String("00")) return false;
    for (int i = 0; i <= 5; ++i)
        if (ExemptColumns[i] == column) return true;
    return false;
}

void SupplyRequestEntry::PutTextBox(int intCol, int intRow) {
    // On an exempt column the editor is neither moved nor reloaded.
    if (ExcemptCol(intCol)) return;
    const QRect cell = mshflexEntry->visualRect(mshflexEntry->model()->index(intRow, intCol));
    const int inset = platform::px(25);
    txtEntry->move(cell.left() + inset, cell.top() + inset);
    txtEntry->setFixedWidth(qMax(1, cell.width() - platform::px(20)));
    txtEntry->show();
    txtEntry->setText(mshflexEntry->TextMatrix(intRow, intCol));
}

void SupplyRequestEntry::placeEditor() {
    const int col = mshflexEntry->Col();
    // Columns from the flag column on, and columns with limit 0, get 32767, which is QLineEdit's
    // default maximum length.
    txtEntry->setMaxLength(col < colFlag && ColumnMaxLength[col] > 0 ? ColumnMaxLength[col] : 32767);
    PutTextBox(col, mshflexEntry->Row());
}

void SupplyRequestEntry::mshflexEntry_EnterCell() {
    placeEditor();
    if (txtEntry->isVisible()) txtEntry->setFocus();
}

void SupplyRequestEntry::mshflexEntry_LeaveCell() {
    // Text typed but not confirmed with Enter is thrown away. A cell keeps only what the steps
    // wrote into it.
    txtEntry->hide();
    txtEntry->clear();
    if (mshflexEntry->Col() < colFlag && CompleteRow(mshflexEntry->Row())) AddRow(mshflexEntry->Row());
}

void SupplyRequestEntry::txtEntry_Change() {
    switch (mshflexEntry->Col()) {
    case colCode: lblMessage->setText(kCodePrompt); break;
    case colFreq:
        lblMessage->setText(QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>...."));
        break;
    case colQuantity: lblMessage->setText(QStringLiteral("Type Quantity to request then Press <Enter>....")); break;
    case colRemarks:
        if (v_.pharmacy) lblMessage->setText(QStringLiteral("Type Addition Remarks and then Press <Enter>...."));
        break;
    default: break;
    }
}

bool SupplyRequestEntry::CompleteRow(int intRow) const {
    // A row is complete with a code, quantity and amount, plus a frequency on the pharmacy form.
    // Only complete rows are saved and only they allow a new row.
    QList<int> needed{colCode, colQuantity, colAmount};
    if (v_.pharmacy) needed.append(colFreq);
    for (int c : needed)
        if (Trim(mshflexEntry->TextMatrix(intRow, c)).isEmpty()) return false;
    return true;
}

bool SupplyRequestEntry::QualifiedRow(int row) const {
    // Any text from Code through the price column makes a row deletable.
    for (int c = colCode; c <= colPrice; ++c)
        if (!Trim(mshflexEntry->TextMatrix(row, c)).isEmpty()) return true;
    return false;
}

void SupplyRequestEntry::AddRow(int row) {
    FlexGrid& g = *mshflexEntry;
    // With one data row, that row must be complete. Otherwise both the last row and the given row
    // must be. For example, with data rows 1 to 3 and row 3 still blank, completing row 2 adds
    // nothing, so there is at most one open row at the end.
    if (g.Rows() <= 2 ? !CompleteRow(row) : !(CompleteRow(g.Rows() - 1) && CompleteRow(row))) return;
    ++LineCounter;
    g.setRows(g.Rows() + 1);
    g.setTextMatrix(g.Rows() - 1, colNo, rowNumber(LineCounter));
}

// Every row but the current one, the last row included: an item stands once in a request.
bool SupplyRequestEntry::Check_Code(const QString& strCode) const {
    // Codes are compared trimmed, and the current row is skipped so that re-entering a row's own
    // code is allowed.
    for (int i = 1; i < mshflexEntry->Rows(); ++i)
        if (i != mshflexEntry->Row() && Trim(mshflexEntry->TextMatrix(i, colCode)) == Trim(strCode)) return true;
    return false;
}

void SupplyRequestEntry::DeleteRow(int intRow) {
    FlexGrid& g = *mshflexEntry;
    // The first data row is blanked from Code through Remarks instead of removed; cells beyond
    // Remarks keep their text. Any other row is removed and the counter lowered. The cursor then
    // goes to the last row's code cell.
    if (intRow == g.FixedRows()) {
        for (int c = colCode; c <= colRemarks; ++c) g.setTextMatrix(intRow, c, QString());
    } else {
        g.RemoveItem(intRow);
        --LineCounter;
    }
    g.setRow(g.Rows() - 1);
    g.setCol(colCode);
    placeEditor();
    txtEntry->setText(g.TextMatrix(g.Rows() - 1, colCode));
    txtEntry->setFocus();
}

bool SupplyRequestEntry::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the editor are handled here. Enter and the navigation keys are consumed
    // and run in txtEntry_KeyDown; the return value of txtEntry_KeyPress decides whether any other
    // key is swallowed.
    if (watched != txtEntry || event->type() != QEvent::KeyPress) return Form::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    const int code = ui::vbKeyCode(k);
    switch (code) {
    case ui::vbKeyReturn:
    case ui::vbKeyEnd:
    case ui::vbKeyHome:
    case ui::vbKeyLeft:
    case ui::vbKeyUp:
    case ui::vbKeyRight:
    case ui::vbKeyDown: action([this, code] { txtEntry_KeyDown(code); }); return true;
    default: return txtEntry_KeyPress(k);
    }
}

bool SupplyRequestEntry::txtEntry_KeyPress(QKeyEvent* e) {
    const QString typed = e->text();
    // Control characters such as Backspace reach the editor unchanged.
    if (typed.isEmpty() || typed.at(0).unicode() < 32) return false; // Backspace and other control keys
    const int col = mshflexEntry->Col();
    if (col < colFlag && NumericColumns[col]) {
        const QChar ch = typed.at(0);
        // In numeric columns a key is swallowed unless it is a digit, '.' or '/'.
        return !(ch.isDigit() || ch == QLatin1Char('.') || ch == QLatin1Char('/'));
    }
    const QString upper = typed.toUpper();
    // In text columns a lowercase key is swallowed and its uppercase form inserted instead, so
    // typing "a" puts "A" in the box.
    if (upper == typed) return false;
    txtEntry->insert(upper);
    return true;
}

void SupplyRequestEntry::txtEntry_KeyDown(int keyCode) {
    FlexGrid& g = *mshflexEntry;
    switch (keyCode) {
    case ui::vbKeyReturn: {
        const int c = g.Col();
        bool done = true;
        // A step that returns false leaves the cursor in the cell so the user can retype.
        // Description and Remarks are stored exactly as typed.
        if (c == colCode) done = codeStep();
        else if (c == colFreq) done = freqStep();
        else if (c == colQuantity) done = quantityStep();
        else if (c == colDescription || c == colRemarks) g.setTextMatrix(g.Row(), c, txtEntry->text());
        if (done) advance(c);
        return;
    }
    case ui::vbKeyHome: {
        // Home moves one column left and End one column right, skipping exempt columns. For
        // example, on the central-supply form after a code is entered, Home from Quantity passes
        // over Freq and Description and stops at Code.
        int col = qMax(int(colCode), g.Col() - 1);
        while (col > colCode && ExcemptCol(col)) --col;
        g.setCol(col);
        break;
    }
    case ui::vbKeyEnd: {
        int col = qMin(int(colRemarks), g.Col() + 1);
        while (col < colRemarks && ExcemptCol(col)) ++col;
        g.setCol(col);
        break;
    }
    case ui::vbKeyUp:
        // Up and Down stay within the data rows. Left and Right only re-place the editor.
        if (g.Row() > 1) g.setRow(g.Row() - 1);
        break;
    case ui::vbKeyDown:
        if (g.Row() < g.Rows() - 1) g.setRow(g.Row() + 1);
        break;
    default: break;
    }
    placeEditor();
}

void SupplyRequestEntry::advance(int c) {
    FlexGrid& g = *mshflexEntry;
    // Completing the row may add a new last row before the cursor moves.
    if (c < colFlag && CompleteRow(g.Row())) AddRow(g.Row());
    if (c == colRemarks) {
        // After Remarks the cursor goes to the next row's code cell, if there is a next row.
        g.setCol(colCode);
        if (g.Row() < g.Rows() - 1) g.setRow(g.Row() + 1);
    } else {
        int col = c + 1;
        while (col < colPrice && ExcemptCol(col)) ++col;
        g.setCol(col);
    }
    placeEditor();
    if (txtEntry->isVisible()) txtEntry->setFocus();
}

// ---- Cell steps ------------------------------------------------------------------------

bool SupplyRequestEntry::codeStep() {
    FlexGrid& g = *mshflexEntry;
    const int row = g.Row();
    // "00" is accepted as it stands: the editor is cleared and the cursor moves on without writing
    // the cell.
    if (Trim(txtEntry->text()) == QLatin1String("00")) {
        txtEntry->clear();
        return true;
    }
    // These slots stay set until Form_Load assigns the array again, so after the first code the
    // editor skips Description (and, on the central-supply form, Freq and Amount) on every row.
    ExemptColumns[1] = colDescription;
    if (!v_.pharmacy) {
        ExemptColumns[2] = colFreq;
        ExemptColumns[3] = colAmount;
    }
    // A positive number counts as a typed code. Any other text is searched in the supply list, and
    // an empty pick abandons the step.
    const bool typed = platform::Val(txtEntry->text()) > 0;
    if (!typed) {
        charging::frmSupplyList& list = charging::frmSupplyList::instance();
        list.ListTitle = v_.listTitle;
        list.LocationID = v_.location;
        txtEntry->setText(list.Pick(txtEntry->text()));
        if (txtEntry->text().isEmpty()) return false;
    }
    QString idNum = txtIdNum->text();
    if (!common::SearchDrug(txtEntry->text(), v_.location, idNum)) {
        ui::MsgBox(QStringLiteral("Code Not Exists!"));
        return false;
    }
    // The drug record is read from the session after SearchDrug has run.
    const suite::clsDrugRecord& drug = session().DrugInfo->Drug;
    // The stock checks apply only to codes picked from the list. The pharmacy form checks the
    // on-hand quantity at its location; the other form reloads the department setup and checks the
    // drug's Invent.
    if (!typed) {
        if (v_.pharmacy) {
            common::GetOnHand(txtEntry->text(), v_.location);
            if (session().LastOnHand <= 0) {
                ui::MsgBox(QStringLiteral("No stock available for this code!"));
                txtEntry->clear();
                return false;
            }
        } else {
            common::LoadRadioSetup(session().CurrentRevenueID);
            if (session().DeptSetup.AllowZeroOnHand && drug.Invent <= 0) {
                ui::MsgBox(drug.Description +
                               QStringLiteral(" has no stocks left. The system can't process the specified item."),
                           ui::vbCritical, QStringLiteral("Notification"));
                txtEntry->clear();
                return false;
            }
        }
    }
    // The inactive check covers typed codes on both forms and every pharmacy code.
    if ((typed || v_.pharmacy) && drug.Status) {
        ui::MsgBox(QStringLiteral("Record is inactive...please reenter..."), ui::vbExclamation, kMessage);
        return false;
    }
    // The cell keeps the drug's ItemID, not the search text that was typed. An item already on
    // another row is refused.
    txtEntry->setText(drug.ItemID);
    if (Check_Code(txtEntry->text())) {
        ui::MsgBox(QStringLiteral("Can't Request the Same Medicine!"));
        txtEntry->clear();
        return false;
    }
    const QString code = txtEntry->text();
    // If either confirmation returns true, the code is cleared from both the editor and the cell.
    if (common::ConfirmDuplicateRequest(txtIdNum->text(), code, v_.department) ||
        common::ConfirmRepeatPosted(txtIdNum->text(), code, v_.department)) {
        txtEntry->clear();
        g.setTextMatrix(row, colCode, QString());
        return false;
    }
    g.setTextMatrix(row, colCode, code);
    g.setTextMatrix(row, colDescription, drug.Description);
    if (v_.pharmacy) {
        // The pharmacy form puts one price in both Amount and Price, using the socialized price
        // when InventorySwitch89 is set. The other form keeps the out-patient and in-patient
        // prices apart for unitPrice.
        Money price = drug.SellingPriceIn;
        if (session().InventorySwitch89)
            price =
                common::GetSocializedPrice(code, v_.location, txtIdNum->text(), common::GetRateClass(txtIdNum->text()));
        g.setTextMatrix(row, colAmount, price.toFixed(2));
        g.setTextMatrix(row, colPrice, price.toFixed(2));
    } else {
        g.setTextMatrix(row, colAmount, drug.SellingPriceIn.toString());
        g.setTextMatrix(row, colPrice, drug.SellingPriceOut.toString());
        g.setTextMatrix(row, colInPrice, drug.SellingPriceIn.toString());
    }
    // A new item's flag is "0", and the flag is saved with each line.
    g.setTextMatrix(row, colFlag, QStringLiteral("0"));
    // A quantity typed for the row's earlier item is checked and priced for this one.
    const QString quantity = g.TextMatrix(row, colQuantity);
    if (!Trim(quantity).isEmpty()) recheckQuantity(quantity);
    return true;
}

bool SupplyRequestEntry::freqStep() {
    suite::clsCodeSearch* search = session().CodeSearch.get();
    QString text = txtEntry->text();
    const suite::clsCodeSearch::OwnWords quiet(search);
    if (!search || !search->SearchListing(text, suite::ListDosages)) {
        ui::MsgBox(QStringLiteral("Dosage Code Does not Exist !"));
        return false;
    }
    FlexGrid& g = *mshflexEntry;
    // The cell holds the dosage's result code, not the text that was typed.
    g.setTextMatrix(g.Row(), colFreq, search->DosageRecord.ResultCode);
    // The dosage's frequency becomes the quantity only as a checked, priced quantity.
    recheckQuantity(search->DosageRecord.Frequency);
    return true;
}

bool SupplyRequestEntry::quantityStep() {
    switch (applyQuantity(txtEntry->text())) {
    case QuantityCheck::Accepted: return true;
    // A quantity above stock clears the editor. A quantity that is not positive clears it only on
    // the pharmacy form. In both cases the cursor stays in the cell.
    case QuantityCheck::AboveStock: txtEntry->clear(); return false;
    case QuantityCheck::NotPositive:
        if (v_.pharmacy) txtEntry->clear();
        return false;
    }
    return false;
}

void SupplyRequestEntry::recheckQuantity(const QString& text) {
    // A blank or rejected quantity empties the quantity cell, so the row stops being complete. A
    // rejection also shows applyQuantity's message.
    if (Trim(text).isEmpty() || applyQuantity(text) != QuantityCheck::Accepted)
        mshflexEntry->setTextMatrix(mshflexEntry->Row(), colQuantity, QString());
}

SupplyRequestEntry::QuantityCheck SupplyRequestEntry::applyQuantity(const QString& text) {
    FlexGrid& g = *mshflexEntry;
    const int row = g.Row();
    // The on-hand quantity is read for the row's code at the variant's location. It is checked
    // before the check for a positive quantity.
    common::GetOnHand(g.TextMatrix(row, colCode), v_.location);
    const double onHand = session().LastOnHand;
    const double q = platform::Val(text);
    if (q > onHand) {
        ui::MsgBox(QStringLiteral("Available stockOnhand for this item is : (") + QString::number(onHand) +
                       QStringLiteral(") ") + QLatin1Char('\n') +
                       QStringLiteral(" Please enter quantity not greater than the stock onhand"),
                   ui::vbInformation);
        return QuantityCheck::AboveStock;
    }
    if (q <= 0) {
        ui::MsgBox(QStringLiteral("Quantity should be greater than zero!"));
        return QuantityCheck::NotPositive;
    }
    g.setTextMatrix(row, colQuantity, text);
    // The amount is the unit price times the quantity: 12.50 × 4 gives 50.
    const Money amount = Money::fromText(unitPrice()).times(platform::Val(text));
    g.setTextMatrix(row, colAmount, amount.toString());
    return QuantityCheck::Accepted;
}

QString SupplyRequestEntry::unitPrice() const {
    const int row = mshflexEntry->Row();
    // The pharmacy form, and out-patients as the option now shows them, use the Price cell.
    // Confined patients on the central-supply form use the in-patient price.
    if (v_.pharmacy || optType_1->isChecked()) return mshflexEntry->TextMatrix(row, colPrice);
    return mshflexEntry->TextMatrix(row, colInPrice);
}

// ---- Buttons ---------------------------------------------------------------------------

void SupplyRequestEntry::cmdSave_Click() {
    // A save with nothing to write says so and keeps the window for the
    // request, where it would close as if something had been sent.
    if (!accepted_) {
        ui::MsgBox(QStringLiteral("No patient selected. Type the patient's name and press Enter."), ui::vbInformation,
                   kMessage);
        txtPname->setFocus();
        return;
    }
    const FlexGrid& g = *mshflexEntry;
    bool anyComplete = false;
    // At least one complete row is needed; incomplete rows are never sent.
    for (int r = 1; r < g.Rows() && !anyComplete; ++r) anyComplete = CompleteRow(r);
    if (!anyComplete) {
        ui::MsgBox(QStringLiteral("There is no complete item to save."), ui::vbInformation, kMessage);
        return;
    }
    Session& s = session();
    // When the department's LoginID setting is on, the save goes ahead only if the administrator
    // check passes.
    if (s.DeptSetup.LoginID && !security::VerifyAdministrator()) return;
    const QString employee = s.actingEmployeeCode();
    SupplyRequest q;
    q.HospNum = txtHospNum->text();
    q.IdNum = txtIdNum->text();
    // The type the patient was accepted as, whatever the options show now.
    q.PatientType = patientType_;
    q.Department = v_.department;
    q.DoctorID = doctorID_;
    q.Employee = employee;
    q.RequestingSection = s.CurrentRevenueID;
    for (int r = 1; r < g.Rows(); ++r) {
        if (!CompleteRow(r)) continue;
        // Each complete row becomes one line. The frequency goes only from the pharmacy form.
        q.Lines.append({g.TextMatrix(r, colCode), g.TextMatrix(r, colAmount), g.TextMatrix(r, colQuantity),
                        v_.pharmacy ? g.TextMatrix(r, colFreq) : QString(), g.TextMatrix(r, colRemarks),
                        g.TextMatrix(r, colDescription), g.TextMatrix(r, colFlag)});
    }
    // A failure is reported after the rollback: the window keeps its rows.
    const bool saved =
        ui::guardAs(QString(), ui::vbOKOnly, QStringLiteral("Error While Saving Pharmacy Requests  "), QString(), [&] {
            // The pharmacy form hands the save a callback that logs "Click Save; ".
            if (v_.pharmacy) SaveSupplyRequest(q, [] { common::LogActivity(QStringLiteral("Click Save; ")); });
            else SaveSupplyRequest(q);
        });
    if (!saved) return;
    if (!v_.pharmacy)
        common::LogActivity(QStringLiteral("Click Save CSS Resquest of ") + Trim(txtPname->text()) +
                            QStringLiteral(";"));
    // The window closes only after a successful save.
    unloadForm();
}

void SupplyRequestEntry::cmdCancel_Click() {
    common::LogActivity(QStringLiteral("Exit ") + v_.activity + QStringLiteral("; "));
    unloadForm();
}

void SupplyRequestEntry::cmdDelete_Click() {
    const bool login = session().DeptSetup.LoginID;
    // The central-supply form asks for the administrator before the confirmation; the pharmacy
    // form asks after the user answers Yes.
    if (!v_.pharmacy && login && !security::VerifyAdministrator()) return;
    FlexGrid& g = *mshflexEntry;
    if (!QualifiedRow(g.Row())) {
        ui::MsgBox(QStringLiteral("Row cannot be deleted because there are no entries yet."), ui::vbInformation,
                   QStringLiteral("MESSAGE"));
        return;
    }
    bool removed = false;
    if (ui::MsgBox(QStringLiteral("Are you sure to delete the request?"), ui::vbYesNo | ui::vbQuestion,
                   QStringLiteral("MESSAGE")) == ui::vbYes) {
        if (v_.pharmacy && login && !security::VerifyAdministrator()) return;
        // With more than one data row the current row is removed. The last remaining row is only
        // blanked from Code on.
        if (g.Rows() > 2) {
            g.RemoveItem(g.Row());
            removed = true;
            txtEntry->setText(g.TextMatrix(g.Row(), g.Col()));
        } else {
            txtEntry->clear();
            for (int c = colCode; c < g.Cols(); ++c) g.setTextMatrix(1, c, QString());
        }
    }
    // All rows are renumbered 1 to n, without the leading blank that rowNumber adds.
    for (int r = 1; r < g.Rows(); ++r) g.setTextMatrix(r, colNo, QString::number(r));
    if (removed) --LineCounter;
    // The activity is logged whatever the answer was, even No.
    common::LogActivity(v_.pharmacy ? QStringLiteral("Click Delete; ")
                                    : QStringLiteral("Click Delete CSS Resquest of ") + Trim(txtPname->text()) +
                                          QStringLiteral(";"));
}

} // namespace receivables
