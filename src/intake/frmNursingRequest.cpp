/*
 * Shows the current revenue section's pending ward requests in a grid and acts on the selected
 * one. Show opens a fresh modal window and, once it closes, runs any deferred action left in
 * s_next. OpeningSteps picks the section and, when the session auto-loads, calls
 * LoadPendingRequests. That binds NurseRequests to the grid, hides the columns it does not name,
 * and colours rows through ChangeColorPrintedStatus. A row click fills the details panel, whose
 * request number is what Cancel Request and Print check for. Double-click, Enter and Process all
 * go to grdRequest_DblClick.
 */
#include "frmNursingRequest.h"

#include <common/CommonQueries.h>
#include <common/ModFunc_Dept.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/StoredProcs.h>
#include <common/ModFunc_Patient.h>
#include <common/frmReport.h>
#include <common/gridbind.h>
#include <common/modInputFilters.h>
#include <common/modReport.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <session/siterules.h>
#include <suite/clsCurrentUser.h>

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace intake {

using namespace inbox;

namespace {

// Title of the box asking whether to load every pending request.
const QString kInboxTitle = QStringLiteral("Viderurize Rerudev Odazoz");
// Swatch colours. ChangeColorPrintedStatus reads them back from the swatches, so the legend and
// the rows show the same colours.
const QColor kStatColor(255, 192, 192);
const QColor kPrintedColor(192, 255, 192);

// A 14 by 14 filled label used as a legend swatch.
QLabel* swatch(QWidget* parent, const char* name, const QColor& c) {
    auto* l = ui::make<QLabel>(parent, QString::fromLatin1(name));
    l->setFixedSize(14, 14);
    l->setAutoFillBackground(true);
    ui::setBackColor(l, c);
    return l;
}

} // namespace

frmNursingRequest::frmNursingRequest() : Form(QStringLiteral("frmNursingRequest"), QString()) {
    setUnloadOnClose(true);
}

// Any window left over is unloaded first and s_next is cleared, so an action from an earlier Show
// cannot run here; std::exchange below empties it again before the action runs.
void frmNursingRequest::Show() {
    Unload();
    s_next = nullptr;
    ui::host().showModal(&instance());
    Unload();
    // A request taken from the inbox: its window shows once the inbox is closed.
    if (auto next = std::exchange(s_next, nullptr)) ui::guard(QString(), next);
}

// ---- Controls -----------------------------------------------------------------------------

void frmNursingRequest::build() {
    // The top band holds the section options, the heading and cmdStop, which stays hidden except
    // while LoadPendingRequests runs.
    auto* root = new QVBoxLayout(this);
    Shape2 = ui::make<QFrame>(this, QStringLiteral("Shape2"));
    Shape2->setAutoFillBackground(true);
    auto* band = new QVBoxLayout(Shape2);
    fraOptions = ui::make<QFrame>(Shape2, QStringLiteral("fraOptions"));
    fraOptions->setAutoFillBackground(true);
    auto* options = new QHBoxLayout(fraOptions);
    options->setContentsMargins(0, 0, 0, 0);
    addDepartmentOptions(fraOptions, options, optDepartment, 12, [this](int i) { optDepartment_Click(i); });
    band->addWidget(fraOptions, 0, Qt::AlignHCenter);
    Label6 = ui::make<QLabel>(Shape2, QStringLiteral("Label6"), QStringLiteral("Pending Requests"));
    QFont heading = Label6->font();
    heading.setBold(true);
    heading.setPointSize(heading.pointSize() + 4);
    Label6->setFont(heading);
    band->addWidget(Label6, 0, Qt::AlignHCenter);
    cmdStop = ui::make<QPushButton>(Shape2, QStringLiteral("cmdStop"), QStringLiteral("Loading Requests... "));
    cmdStop->hide();
    band->addWidget(cmdStop, 0, Qt::AlignHCenter);
    root->addWidget(Shape2);

    auto* searchRow = new QHBoxLayout;
    Label3 = ui::make<QLabel>(this, QStringLiteral("Label3"),
                              QStringLiteral("Double-click on the patient you want to process."));
    searchRow->addWidget(Label3);
    searchRow->addStretch();
    Frame2 = ui::make<QFrame>(this, QStringLiteral("Frame2"));
    Frame2->setAutoFillBackground(true);
    auto* search = new QHBoxLayout(Frame2);
    Label13 = ui::make<QLabel>(Frame2, QStringLiteral("Label13"), QStringLiteral("Search Patient"));
    txtName = ui::make<QLineEdit>(Frame2, QStringLiteral("txtName"));
    txtName->setToolTip(QStringLiteral("LASTNAME, FIRSTNAME, MIDDLENAME"));
    txtName->setMinimumWidth(260);
    cmdFind = ui::make<QPushButton>(Frame2, QStringLiteral("cmdFind"), QStringLiteral("Find"));
    cmdFind->setToolTip(QStringLiteral("Find"));
    for (QWidget* w : std::initializer_list<QWidget*>{Label13, txtName, cmdFind}) search->addWidget(w);
    searchRow->addWidget(Frame2);
    root->addLayout(searchRow);

    grdRequest = ui::make<grid::FlexGrid>(this, QStringLiteral("grdRequest"));
    grdRequest->setToolTip(QStringLiteral("Click Header to Sort"));
    grdRequest->setMinimumSize(900, 260);
    root->addWidget(grdRequest, 1);

    fraCommands = ui::make<QFrame>(this, QStringLiteral("fraCommands"));
    auto* commands = new QHBoxLayout(fraCommands);
    commands->setContentsMargins(0, 0, 0, 0);
    lblStat = swatch(fraCommands, "lblStat", kStatColor);
    lblPrinted = swatch(fraCommands, "lblPrinted", kPrintedColor);
    // Confined patients use the palette's tooltip background rather than a fixed colour.
    lblConfined = swatch(fraCommands, "lblConfined", QApplication::palette().color(QPalette::ToolTipBase));
    // Each swatch is followed by its caption label, named from legendNames in the same order.
    const std::pair<QLabel*, const char*> legend[] = {
        {lblStat, "STAT"}, {lblPrinted, "PRINTED"}, {lblConfined, "CONFINED PATIENTS"}};
    const char* legendNames[] = {"Label8", "Label10", "Label5"};
    for (int i = 0; i < 3; ++i) {
        commands->addWidget(legend[i].first);
        commands->addWidget(
            ui::make<QLabel>(fraCommands, QString::fromLatin1(legendNames[i]), QString::fromLatin1(legend[i].second)));
        commands->addSpacing(10);
    }
    commands->addStretch();
    cmdProcess = ui::make<QPushButton>(fraCommands, QStringLiteral("cmdProcess"), QStringLiteral("&Process"));
    cmdPrint = ui::make<QPushButton>(fraCommands, QStringLiteral("cmdPrint"), QStringLiteral("&Print Requestform"));
    cmdPrintPending =
        ui::make<QPushButton>(fraCommands, QStringLiteral("cmdPrintPending"), QStringLiteral("Print &List"));
    cmdCancelRequest =
        ui::make<QPushButton>(fraCommands, QStringLiteral("cmdCancelRequest"), QStringLiteral("Ca&ncel Request"));
    cmdAccept =
        ui::make<QPushButton>(fraCommands, QStringLiteral("cmdAccept"), QStringLiteral("Recognize Credit Memo"));
    // Shown only by grdRequest_Click, when the row is a credit memo.
    cmdAccept->hide();
    cmdClose = ui::make<QPushButton>(fraCommands, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    for (QPushButton* b : {cmdProcess, cmdPrint, cmdPrintPending, cmdCancelRequest, cmdAccept, cmdClose})
        commands->addWidget(b);
    root->addWidget(fraCommands);

    // Details panel.
    frmICD = ui::make<QGroupBox>(this, QStringLiteral("frmICD"), QStringLiteral("PATIENT INFORMATION"));
    auto* d = new QGridLayout(frmICD);
    auto field = [&](QLabel*& l, const char* name, const char* caption, int row, int col, int span = 1) {
        d->addWidget(new QLabel(QString::fromLatin1(caption), frmICD), row, col);
        l = ui::make<QLabel>(frmICD, QString::fromLatin1(name));
        l->setMinimumWidth(140);
        l->setWordWrap(true);
        d->addWidget(l, row, col + 1, 1, span);
    };
    auto box = [&](QLineEdit*& e, const char* name, const char* caption, int row, int col) {
        d->addWidget(new QLabel(QString::fromLatin1(caption), frmICD), row, col);
        e = ui::make<QLineEdit>(frmICD, QString::fromLatin1(name));
        e->setReadOnly(true);
        d->addWidget(e, row, col + 1);
    };
    field(lblPatientName, "lblPatientName", "Patient Name", 0, 0);
    field(lblAdmNo, "lblAdmNo", "Admission # ", 0, 2);
    // Kept hidden: it only carries the " / ER" suffix that grdRequest_Click appends to the
    // admission number.
    lblERNum = ui::make<QLabel>(frmICD, QStringLiteral("lblERNum"));
    lblERNum->hide();
    field(lblHospnum, "lblHospnum", "Hospital # ", 0, 4);
    box(txtBdate, "txtBdate", "Birthdate", 1, 0);
    field(lblAge, "lblAge", "Age", 1, 2);
    field(lblGender, "lblGender", "Sex", 1, 4);
    field(lblProcedure, "lblProcedure", "Procedure", 2, 0);
    field(lblRoom, "lblRoom", "Room/Station", 2, 2);
    box(txtRequestDate, "txtRequestDate", "Date Requested", 2, 4);
    field(lblRemarks, "lblRemarks", "Request Rem.", 3, 0);
    field(lblReasonRequest, "lblReasonRequest", "Reason", 3, 2);
    box(txtPxClassification, "txtPxClassification", "Classification", 3, 4);
    field(lblChiefComplaint, "lblChiefComplaint", "Chief Complaint", 4, 0);
    field(lblBriefHistory, "lblBriefHistory", "Brief History", 4, 2);
    field(lblRequestNum, "lblRequestNum", "Reference #", 5, 0);
    field(lblFileNum, "lblFileNum", "Request/Accession #", 5, 2);
    // Holds the item ID with no caption of its own.
    lblItemID = ui::make<QLabel>(frmICD, QStringLiteral("lblItemID"));
    d->addWidget(lblItemID, 5, 5);
    root->addWidget(frmICD);

    // The notice of a request without a stated reason, over the list.
    fraMsg = ui::make<QFrame>(this, QStringLiteral("fraMsg"));
    fraMsg->setFrameShape(QFrame::Box);
    fraMsg->setAutoFillBackground(true);
    auto* m = new QVBoxLayout(fraMsg);
    auto* msgHeading = new QLabel(QStringLiteral("Patients Diagnosis and Chief Complaints"), fraMsg);
    QFont bold = msgHeading->font();
    bold.setBold(true);
    msgHeading->setFont(bold);
    m->addWidget(msgHeading);
    auto* msgText = new QLabel(QStringLiteral("No chief complaint or purpose of request is indicated.  Interpretations "
                                              "can be entered only after this information is provided in the request."),
                               fraMsg);
    msgText->setWordWrap(true);
    m->addWidget(msgText);
    cmdOk = ui::make<QPushButton>(fraMsg, QStringLiteral("cmdOk"), QStringLiteral("OK"));
    m->addWidget(cmdOk, 0, Qt::AlignRight);
    fraMsg->setFixedWidth(420);
    // Starts hidden; cmdOk_Click hides it again and re-enables the controls behind it.
    fraMsg->hide();

    buildBriefHistory();

    setScheme({Shape2, fraOptions, Frame2}, {Label6}, false);
    common::HighlightOnFocus(txtName);

    onClick(cmdFind, [this] { cmdFind_Click(); });
    ui::onEnter(txtName, [this] { action([this] { cmdFind_Click(); }); });
    onClick(cmdProcess, [this] { grdRequest_DblClick(); });
    onClick(cmdPrint, [this] { cmdPrint_Click(); });
    onClick(cmdPrintPending, [this] { cmdPrintPending_Click(); });
    onClick(cmdCancelRequest, [this] { cmdCancelRequest_Click(); });
    onClick(cmdAccept, [this] { cmdAccept_Click(); });
    onClick(cmdOk, [this] { cmdOk_Click(); });
    onClick(cmdClose, [this] {
        common::LogActivity(QStringLiteral("Close Pending Request Form; "));
        unloadForm();
    });
    on(grdRequest, &grid::FlexGrid::Click, [this] { grdRequest_Click(); });
    on(grdRequest, &grid::FlexGrid::DblClick, [this] { grdRequest_DblClick(); });
    // Escape pressed in the grid closes the window.
    connect(grdRequest, &grid::FlexGrid::KeyDown, this, [this](int& key, int) {
        if (key != Qt::Key_Escape) return;
        key = 0; // taken here: the window's own Escape does not run too
        action([this] { unloadForm(); });
    });
    connect(grdRequest, &grid::FlexGrid::KeyUp, this, [this](int& key, int) {
        // Handled on key release, so the panel follows the row the arrow key moved to.
        if (key == Qt::Key_Up || key == Qt::Key_Down) action([this] { grdRequest_Click(); });
    });
    connect(grdRequest, &grid::FlexGrid::KeyPress, this, [this](int& key) {
        // Key code 13 is the carriage return that Enter produces; it processes the row as a
        // double-click would.
        if (key == 13) action([this] { grdRequest_DblClick(); });
    });
    connect(grdRequest, &grid::FlexGrid::MouseUp, this, [this](int, int, int, int) {
        // A release on row 0, the header row, sorts by the column under the mouse.
        if (grdRequest->MouseRow() == 0) action([this] { SortGridByColumn(grdRequest->MouseCol()); });
    });
    resize(1100, 720);
}

// ---- Opening ------------------------------------------------------------------------------

void frmNursingRequest::Form_Load() {
    // The design layout until the first load.
    grdRequest->Clear();
    grdRequest->setCols(9);
    grdRequest->setRows(1);
    grdRequest->setFixedRows(1);
    grdRequest->setFixedCols(1);
    grdRequest->setFormatString(
        QStringLiteral("  |Hospnum|IDNum|LastName|Firstname|Middlename|ItemID|ItemDesc|Requesting Nurse"));
    // The grid is first reset to nine columns with one fixed row and column and only the header,
    // so a window that never loads requests shows just these headers.
    OpeningSteps();
}

void frmNursingRequest::OpeningSteps() {
    common::LogActivity(QStringLiteral("Open Pending Request Form; "));
    Session& s = session();
    // The colour scheme is applied only when the section setup asks for it.
    if (s.DeptSetup.ColorScheme) applyScheme();
    bool loaded = false;
    if (s.DeptSetup.UnifiedSections) {
        const int index = common::ShowDepartmentOptions(11, [this](int i) { return optDepartment[i]; });
        // An option already checked is not clicked again. When it is clicked with auto-load on,
        // the click has already loaded the list, and loaded keeps it from loading twice.
        if (index >= 1 && !optDepartment[index]->isChecked()) {
            optDepartment[index]->setChecked(true);
            optDepartment_Click(index);
            loaded = s.AutoLoadPendingRequest;
        }
    }
    // With auto-load off nothing is loaded here; the user loads the list with Find.
    if (s.AutoLoadPendingRequest && !loaded) LoadPendingRequests();
}

void frmNursingRequest::optDepartment_Click(int index) {
    Session& s = session();
    if (!common::SelectDepartment(ui::Tag(optDepartment[index]))) return;
    common::LoadRadioSetup(s.CurrentRevenueID);
    if (s.AutoLoadPendingRequest) {
        LoadPendingRequests();
    } else {
        // Without auto-load, the grid is cut back to its header rows and the panel cleared, so no
        // request from the previous section stays on screen.
        grdRequest->setRows(grdRequest->FixedRows());
        clearDetails();
    }
    setWindowTitle(s.CurrentSectionName + QStringLiteral(" PENDING REQUESTS "));
    if (txtName->isVisible()) txtName->setFocus();
}

void frmNursingRequest::Form_Unload() { common::LogActivity(QStringLiteral("Close Pending Request Form; ")); }

// ---- Loading ----------------------------------------------------------------------------

void frmNursingRequest::LoadPendingRequests() {
    // Runs under a busy pointer. It resets the grid's sort column, empties the grid and the panel,
    // and swaps the grid for the "Loading Requests..." notice until the query returns.
    Session& s = session();
    const ui::BusyPointer busy;
    s.RequestFromList = QStringLiteral("1");
    common::setGridSortColumn(*grdRequest, -1);
    grdRequest->setRows(grdRequest->FixedRows());
    clearDetails();
    grdRequest->hide();
    cmdStop->show();
    // The destructor shows the grid again and hides the notice on every way out, the early return
    // for no rows included.
    struct Restore {
        frmNursingRequest* w;
        ~Restore() {
            w->grdRequest->show();
            w->cmdStop->hide();
        }
    } restore{this};
    // Lets the hidden grid and the notice repaint before the query runs.
    ui::host().doEvents();
    // The search box text is passed to the query together with the section.
    const db::Recordset rows = NurseRequests(s.CurrentRevenueID, txtName->text());
    if (rows.isEmpty()) {
        // With no rows, the grid keeps only its header rows and is disabled.
        grdRequest->setEnabled(false);
        return;
    }
    common::BindRecordset(*grdRequest, rows);
    // Every column is first hidden with a zero width. Only those named below get a width, each
    // only if the bound record set has that many columns.
    for (int c = 0; c < grdRequest->Cols(); ++c) grdRequest->setColWidth(c, 0);
    // With narrowWardRequestList set, the request-date column gets 1600 instead of 2000.
    const bool narrow = siteRules().narrowWardRequestList;
    const std::pair<int, int> widths[] = {{0, 400},
                                          {icLastName, 1800},
                                          {icFirstName, 1800},
                                          {icItemDesc, 3000},
                                          {icRemarks, 3000},
                                          {icDept, 800},
                                          {icDateRequested, narrow ? 1600 : 2000}};
    for (const auto& [col, width] : widths)
        if (col < grdRequest->Cols()) grdRequest->setColWidth(col, width);
    grdRequest->setEnabled(true);
    ChangeColorPrintedStatus();
}

// Colours are applied in order, so later ones win. A STAT row is coloured whole, a printed status
// then recolours column 0, and a confined admission (an IdNum ending in a digit) recolours columns
// 1 to the last. For example, a STAT, printed, confined row ends with column 0 in the printed
// colour and every other column in the confined colour.
void frmNursingRequest::ChangeColorPrintedStatus() {
    const QColor stat = ui::BackColor(lblStat), printed = ui::BackColor(lblPrinted),
                 confined = ui::BackColor(lblConfined);
    const int last = grdRequest->Cols() - 1;
    // Redraw is off while colouring, so the grid repaints once at the end.
    grdRequest->setRedraw(false);
    for (int r = grdRequest->FixedRows(); r < grdRequest->Rows(); ++r) {
        if (platform::Trim(cellAt(r, icStat)) == QLatin1String("Y"))
            for (int c = 0; c <= last; ++c) grdRequest->setCellBackColor(r, c, stat);
        if (cellAt(r, icRecordStatus) == QLatin1String("P")) grdRequest->setCellBackColor(r, 0, printed);
        const QString id = cellAt(r, icIdNum);
        if (!id.isEmpty() && id.back().isDigit())
            for (int c = 1; c <= last; ++c) grdRequest->setCellBackColor(r, c, confined);
    }
    grdRequest->setRedraw(true);
}

void frmNursingRequest::SortGridByColumn(int Col) {
    // Out-of-range columns and a grid without data rows are ignored.
    if (Col < 0 || Col >= grdRequest->Cols() || common::DataRows(*grdRequest) == 0) return;
    common::SortGridColumn(Col, *grdRequest);
}

// ---- Search ---------------------------------------------------------------------------------

void frmNursingRequest::cmdFind_Click() {
    // Only an empty name with auto-load off asks first, and No returns focus to the box without
    // loading. A typed name, or auto-load on, loads at once.
    if (txtName->text().isEmpty() && !session().AutoLoadPendingRequest &&
        ui::MsgBox(QStringLiteral("You want to load all pending requests?"), ui::vbYesNo | ui::vbQuestion,
                   kInboxTitle) != ui::vbYes) {
        txtName->setFocus();
        return;
    }
    LoadPendingRequests();
}

// ---- Details ----------------------------------------------------------------------------

QString frmNursingRequest::cellAt(int row, int col) const {
    // Empty for header rows, rows past the end and columns past the last, so a column the query
    // did not return reads as empty text.
    if (row < grdRequest->FixedRows() || row >= grdRequest->Rows() || col >= grdRequest->Cols()) return {};
    return grdRequest->TextMatrix(row, col);
}

// Clears the detail labels and boxes, the hidden ER suffix and the item ID included.
void frmNursingRequest::clearDetails() {
    for (QLabel* l :
         {lblPatientName, lblAdmNo, lblERNum, lblHospnum, lblAge, lblProcedure, lblRemarks, lblReasonRequest,
          lblChiefComplaint, lblBriefHistory, lblRequestNum, lblFileNum, lblRoom, lblGender, lblItemID})
        l->clear();
    for (QLineEdit* e : {txtRequestDate, txtBdate, txtPxClassification}) e->clear();
}

void frmNursingRequest::grdRequest_Click() {
    // Clicks outside the data rows leave the panel as it is.
    if (!common::OnDataRow(*grdRequest) || grdRequest->RowSel() < grdRequest->FixedRows()) return;
    // Cleared first, so a row without an admission number leaves the panel empty.
    clearDetails();
    const QString idNum = sel(icIdNum);
    if (idNum.isEmpty()) return;
    const QString er = sel(icERNum);
    lblPatientName->setText(sel(icLastName) + QStringLiteral(", ") + sel(icFirstName) + QLatin1Char(' ') +
                            sel(icMiddleName));
    // Example: admission 12345 with ER number E9 shows "12345 / E9"; without an ER number it shows
    // just 12345.
    lblERNum->setText(er.isEmpty() ? QString() : QStringLiteral(" / ") + er);
    lblAdmNo->setText(idNum + lblERNum->text());
    lblHospnum->setText(sel(icHospNum));
    // The stored date-time, shown as the workstation's dates are.
    txtBdate->setText(platform::Format(sel(icBirthDate), QStringLiteral("mm/dd/yyyy")));
    lblAge->setText(sel(icAge));
    lblProcedure->setText(sel(icItemDesc));
    lblRemarks->setText(sel(icRemarks));
    lblRequestNum->setText(sel(icRequestNum));
    lblFileNum->setText(sel(icFileNum));
    lblRoom->setText(sel(icRoom) + QStringLiteral(" / ") + sel(icStation));
    lblGender->setText(sel(icSex));
    txtRequestDate->setText(platform::Format(sel(icDateRequested), QStringLiteral("mm/dd/yyyy")));
    lblItemID->setText(sel(icItemID));
    // Item ID "00" marks a credit memo: Recognize Credit Memo appears and Process is disabled. Any
    // other ID hides the button and enables Process again.
    const bool creditMemo = sel(icItemID) == QLatin1String("00");
    cmdAccept->setVisible(creditMemo);
    cmdProcess->setEnabled(!creditMemo);
    const Session& s = session();
    // The admission's notes are read only when the wardRequestForm site rule is off.
    if (!siteRules().wardRequestForm) {
        // Not reported: the panel goes on without the admission's notes.
        ui::guardSilent([&] {
            const AdmissionNotes notes = AdmissionDetails(idNum);
            lblChiefComplaint->setText(notes.chiefComplaint);
            lblBriefHistory->setText(notes.briefHistory);
        });
    }
    // A patient without a class (a null one included) is a service patient; a
    // look-up that fails is reported and ends the refresh.
    const QString patientClass = common::GetPatientClass(idNum, true);
    // Only class "P" shows PAY; any other value, empty included, shows SERVICE.
    txtPxClassification->setText(patientClass == QLatin1String("P") ? QStringLiteral("PAY")
                                                                    : QStringLiteral("SERVICE"));
    // The reason is looked up by section, admission and item ID.
    lblReasonRequest->setText(WardRequestReason(s.CurrentRevenueID, idNum, sel(icItemID), false));
}

void frmNursingRequest::cmdOk_Click() {
    fraMsg->hide();
    // Re-enables Process, Cancel Request and the grid as the notice closes.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdProcess, cmdCancelRequest, grdRequest}) w->setEnabled(true);
}

// ---- Cancel, credit memo, printing ----------------------------------------------------------

// Without a selected request there is nothing to ask about: that is said at
// once; with one, No ends the command without a further word.
void frmNursingRequest::cmdCancelRequest_Click() {
    // The request number comes from the panel, so a row must have been clicked first.
    if (lblRequestNum->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("There is no Found Nurse Request/Reference Number."), ui::vbCritical);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Do you want to cancel '") + cur(icItemDesc) + QStringLiteral("' of patient '") +
                       cur(icFirstName) + QLatin1Char(' ') + cur(icLastName) + QStringLiteral("?'"),
                   ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                   QStringLiteral("Request Form Validation")) != ui::vbYes)
        return;
    const Session& s = session();
    // The employee code comes from the current user when one is set, otherwise from the session.
    CancelWardRequestLine(cur(icIdNum), cur(icItemID), cur(icRequestNum),
                          s.CurrentUser ? s.CurrentUser->employeecode() : s.UserEmployeeCode);
    ui::MsgBox(QStringLiteral("Nurse Request Cancelled."));
    // Reloaded whatever the auto-load setting is.
    LoadPendingRequests();
}

void frmNursingRequest::cmdAccept_Click() {
    // The values come from the selected row. OpeningSteps then runs again, logging the opening
    // again and reloading the list only when auto-load is on.
    CloseWardRequestLine(sel(icHospNum), sel(icIdNum), sel(icItemID), session().CurrentRevenueID, sel(icRequestNum));
    ui::MsgBox(QStringLiteral("Credit memo is successfully recognized!"));
    OpeningSteps();
}

void frmNursingRequest::cmdPrint_Click() {
    const QString remarks = sel(icRemarks);
    // The request number is taken from the panel and checked before anything is logged or
    // prepared.
    const QString requestNum = lblRequestNum->text();
    if (requestNum.isEmpty()) {
        ui::MsgBox(QStringLiteral("There is no found Nurse Request/Reference Number."), ui::vbCritical);
        return;
    }
    common::LogActivity(QStringLiteral("Click Print Request Form; "));
    Session& s = session();
    if (siteRules().wardRequestMarkedOnPrint) s.NurseRequestNum = requestNum; // the viewer marks it when it prints
    // The wardRequestForm rule picks the report. It is either RadioConsultation.rpt, with named
    // parameters set after it opens, or RadioConsultationByIdNum.rpt, with six values passed in
    // order.
    const bool arlo = siteRules().wardRequestForm;
    const QVariantList params =
        arlo ? QVariantList{} : QVariantList{s.HospitalInfo.Company, s.HospitalInfo.Address1, s.HospitalTitle,
                                             s.CurrentRevenueID,     cur(icRequestNum),       remarks};
    common::PrepareReport(common::ReportsFolder() + (arlo ? QStringLiteral("RadioConsultation.rpt")
                                                          : QStringLiteral("RadioConsultationByIdNum.rpt")),
                          QStringLiteral("VIZIVEDUR"), params);
    // Stops without a message when the report did not open.
    if (!common::ReportOpened || !common::CrystalReport) return;
    if (arlo) {
        const std::pair<const char*, QString> named[] = {{"HOSPNAME", s.HospitalInfo.Company},
                                                         {"HOSPADDRESS", s.HospitalInfo.Address1},
                                                         {"HOSPTITLE", s.HospitalTitle},
                                                         {"@REQUESTNUM", platform::Trim(requestNum)}};
        // A name the report does not declare is skipped.
        for (const auto& [name, value] : named)
            if (common::CrystalReport->parameter(QString::fromLatin1(name)))
                common::CrystalReport->setParameter(QString::fromLatin1(name), value);
    }
    frmReport viewer;
    viewer.TypeReport = QStringLiteral("REQUESTFORM");
    viewer.setCaption(arlo ? QStringLiteral("Request Form ") : QStringLiteral("REQUESTFORM"));
    viewer.setDisplayGroupTree(false);
    viewer.setReportSource(common::CrystalReport);
    viewer.ViewReport();
    // Marked printed only once the form was printed.
    if (!siteRules().wardRequestMarkedOnPrint)
        viewer.afterPrint = [requestNum] { common::MarkWardRequestPrinted(requestNum); };
    // The viewer runs modally; the shared report is released after it closes.
    ui::host().showModal(&viewer);
    common::CrystalReport.reset();
}

void frmNursingRequest::cmdPrintPending_Click() {
    // Prints the section's pending list, passing "0" as the first value.
    common::ShowReportWithParams(QStringLiteral("VIZIVEDUR"),
                                 common::ReportsFolder() + QStringLiteral("PrintAllPending.rpt"), QString(), false,
                                 {QStringLiteral("0"), session().CurrentRevenueID});
}

// ---- Keys -------------------------------------------------------------------------------------

void frmNursingRequest::keyPressEvent(QKeyEvent* e) {
    // Escape anywhere in the window closes it; other keys go to the base form.
    if (e->key() == Qt::Key_Escape) {
        action([this] { unloadForm(); });
        return;
    }
    Form::keyPressEvent(e);
}

} // namespace intake
