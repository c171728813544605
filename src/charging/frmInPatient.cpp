// The in-patient request window: controls, load, first activation, the
// admission, the brief history, the mark-up boxes and leaving the window.
#include "frmInPatient.h"
#include "ScheduleOpener.h"

#include "RequestLines.h"
#include "RequestPanels.h"

#include "HandedOverRequests.h"
#include "InPatientQueries.h"
#include "InPatientSave.h"
#include "PatientHeader.h"
#include "frmCdfViewing.h"
#include "OutPatientQueries.h"
#include "FileNumbers.h"
#include "SopOpener.h"

#include <common/ModFunc_Lookups.h>
#include <common/clsFunction.h>
#include <common/gridbind.h>
#include <common/ModFunc_Patient.h>
#include <lookup/DoctorCodeSearch.h>
#include <lookup/clsRadioSearch.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <session/siterules.h>
#include <suite/clsCodeSearch.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace charging {

// The grid's columns by name.
using InCol = InPatientColumn;

namespace {

// The title passed to this window's message boxes and set as its message title in the constructor.
const QString kInTitle = QString::fromLatin1(ui::kMsgTitle);

// A read-only patient box with its caption on a grid layout row.
QLineEdit* patientBox(QWidget* parent, QGridLayout* g, int row, int col, const QString& name, const QString& caption,
                      int maxLength = 0) {
    auto* box = ui::make<QLineEdit>(parent, name);
    box->setReadOnly(true);
    if (maxLength > 0) box->setMaxLength(maxLength);
    // The caption label's name comes from the box's name: "txtFname" gives "lblFname".
    g->addWidget(ui::make<QLabel>(parent, QStringLiteral("lbl") + name.mid(3), caption), row, col);
    g->addWidget(box, row, col + 1);
    return box;
}

} // namespace

// Sets the message title and asks the Form base to unload the window when it closes.
frmInPatient::frmInPatient() : Form(QStringLiteral("frmInPatient"), QStringLiteral("In-Patient Request Entry")) {
    setMessageTitle(kInTitle);
    setUnloadOnClose(true);
}

// Blocks until the window is closed.
void frmInPatient::Show() { ui::host().showModal(this); }

// The code search is created on first use and kept on the session, so later openings reuse the
// same object.
suite::clsCodeSearch& frmInPatient::codeSearch() {
    Session& s = session();
    if (!s.CodeSearch) s.CodeSearch = std::make_shared<suite::clsCodeSearch>();
    return *s.CodeSearch;
}

// Builds the controls top to bottom (title band, patient, reasons, charge grid, mark-up boxes,
// technologist list, file number, supplies, commands) and then wires their events; most handlers
// run through action().
void frmInPatient::build() {
    auto* root = new QVBoxLayout(this);
    Shape2 = ui::make<QFrame>(this, QStringLiteral("Shape2"));
    Shape2->setAutoFillBackground(true);
    auto* band = new QHBoxLayout(Shape2);
    Label6 = ui::make<QLabel>(Shape2, QStringLiteral("Label6"), QStringLiteral("In-Patient Request Entry"));
    QFont f = Label6->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    Label6->setFont(f);
    band->addWidget(Label6, 1);
    lblExecPackage = ui::make<QLabel>(Shape2, QStringLiteral("lblExecPackage"), QStringLiteral("Executive Package"));
    lblExecPackage->hide();
    band->addWidget(lblExecPackage);
    lblItemID = ui::make<QLabel>(Shape2, QStringLiteral("lblItemID"));
    lblItemID->hide();
    Label12 = ui::make<QPushButton>(Shape2, QStringLiteral("Label12"), QStringLiteral("View/Print SOP"));
    Label12->setFlat(true);
    Label12->setAutoDefault(false);
    band->addWidget(Label12);
    root->addWidget(Shape2);

    // Patient and admission.
    auto* patient = ui::make<QGroupBox>(this, QStringLiteral("fraPatient"));
    auto* pg = new QGridLayout(patient);
    txtSname = ui::make<QLineEdit>(patient, QStringLiteral("txtSname"));
    txtSname->setMaxLength(30);
    ui::upperCaseTyping(txtSname);
    pg->addWidget(ui::make<QLabel>(patient, QStringLiteral("lblSname"), QStringLiteral("Last Name")), 0, 0);
    pg->addWidget(txtSname, 0, 1);
    txtFname = patientBox(patient, pg, 0, 2, QStringLiteral("txtFname"), QStringLiteral("First Name"), 30);
    txtMname = patientBox(patient, pg, 0, 4, QStringLiteral("txtMname"), QStringLiteral("Middle Name"), 30);
    txtHospNo = patientBox(patient, pg, 1, 0, QStringLiteral("txtHospNo"), QStringLiteral("Hospital No."), 15);
    txtAdmNo = patientBox(patient, pg, 1, 2, QStringLiteral("txtAdmNo"), QStringLiteral("Adm. No."), 20);
    // patientBox makes every box read-only; the admission number is turned back to editable here
    // and made read-only again once an admission is found or handed over.
    txtAdmNo->setReadOnly(false); // takes a typed admission number until a patient is in
    txtRoomNo = patientBox(patient, pg, 1, 4, QStringLiteral("txtRoomNo"), QStringLiteral("Room No."));
    txtAdmDate = patientBox(patient, pg, 2, 0, QStringLiteral("txtAdmDate"), QStringLiteral("Adm Date"), 10);
    txtBirth = patientBox(patient, pg, 2, 2, QStringLiteral("txtBirth"), QStringLiteral("Birth Date"));
    txtAge = patientBox(patient, pg, 2, 4, QStringLiteral("txtAge"), QStringLiteral("Age"));
    txtHouse = patientBox(patient, pg, 3, 0, QStringLiteral("txtHouse"), QStringLiteral("Hs No./ St."), 30);
    txtBarangay = patientBox(patient, pg, 3, 2, QStringLiteral("txtBarangay"), QStringLiteral("Brgy."), 30);
    txtTown = patientBox(patient, pg, 3, 4, QStringLiteral("txtTown"), QStringLiteral("Prov./Town"));
    txtCivil = patientBox(patient, pg, 4, 0, QStringLiteral("txtCivil"), QStringLiteral("Civil Status"));
    txtGender = patientBox(patient, pg, 4, 2, QStringLiteral("txtGender"), QStringLiteral("Gender"));
    optSex_0 = ui::make<QRadioButton>(patient, QStringLiteral("optSex_0"), QStringLiteral("Male"));
    optSex_1 = ui::make<QRadioButton>(patient, QStringLiteral("optSex_1"), QStringLiteral("Female"));
    optSex_0->setEnabled(false);
    optSex_1->setEnabled(false);
    pg->addWidget(optSex_0, 4, 4);
    pg->addWidget(optSex_1, 4, 5);
    txtAccountName = patientBox(patient, pg, 5, 0, QStringLiteral("txtAccountName"), QStringLiteral("Account"));
    txtPhilhealth =
        patientBox(patient, pg, 5, 2, QStringLiteral("txtPhilhealth"), QStringLiteral("Philhealth Membership"));
    txtDoctorID = ui::make<QLineEdit>(patient, QStringLiteral("txtDoctorID"));
    txtDoctor = patientBox(patient, pg, 6, 2, QStringLiteral("txtDoctor"), QStringLiteral("Requesting. DR."));
    cmdDoctor = ui::make<QPushButton>(patient, QStringLiteral("cmdDoctor"), QStringLiteral("..."));
    pg->addWidget(ui::make<QLabel>(patient, QStringLiteral("lblDoctorID"), QStringLiteral("Doctor Code")), 6, 0);
    pg->addWidget(txtDoctorID, 6, 1);
    pg->addWidget(cmdDoctor, 6, 4);
    // Pairs the doctor code box with the name box for lookups (cmdDoctor_Click,
    // txtDoctorID_Enter).
    doctorBoxes_ = new lookup::DoctorBoxes(txtDoctorID, txtDoctor);
    root->addWidget(patient);

    // Reasons.
    auto* reasons = ui::make<QGroupBox>(this, QStringLiteral("fraReasons"));
    auto* rg = new QGridLayout(reasons);
    txtDiagnosis =
        patientBox(reasons, rg, 0, 0, QStringLiteral("txtDiagnosis"), QStringLiteral("Admission Diagnosis :"));
    txtDiagnosis->setEnabled(false);
    txtReason = ui::make<QLineEdit>(reasons, QStringLiteral("txtReason"));
    rg->addWidget(
        ui::make<QLabel>(reasons, QStringLiteral("lblReason"), QStringLiteral("Reason for the Imaging Request :")), 1,
        0);
    rg->addWidget(txtReason, 1, 1);
    txtBriefKo = ui::make<QLineEdit>(reasons, QStringLiteral("txtBriefKo"));
    rg->addWidget(
        ui::make<QLabel>(reasons, QStringLiteral("lblBriefKo"), QStringLiteral("Brief History of the Patient :")), 2,
        0);
    rg->addWidget(txtBriefKo, 2, 1);
    txtPReason = ui::make<QLineEdit>(reasons, QStringLiteral("txtPReason"));
    rg->addWidget(ui::make<QLabel>(reasons, QStringLiteral("lblPReason"), QStringLiteral("Reason :")), 3, 0);
    rg->addWidget(txtPReason, 3, 1);
    lblTransplant = ui::make<QLabel>(reasons, QStringLiteral("lblTransplant"), QStringLiteral("Transplant :"));
    cmboTransplan = ui::make<QComboBox>(reasons, QStringLiteral("cmboTransplan"));
    cmboTransplan->addItems({QStringLiteral("Non-Transplant"), QStringLiteral("Transplant")});
    rg->addWidget(lblTransplant, 4, 0);
    rg->addWidget(cmboTransplan, 4, 1);
    root->addWidget(reasons);

    // Lines.
    grdTable = ui::make<FlexGrid>(this, QStringLiteral("grdTable"));
    grdTable->setMinimumHeight(200);
    root->addWidget(grdTable, 1);
    // grid_ handles editing on grdTable; lines_ is the view of the same grid's rows that the
    // mark-up engine works on in markUpBox_Click.
    grid_ = new ChargeGrid(grdTable);
    lines_ = std::make_unique<GridLines>(*grdTable);
    grid_->combo()->addItems({QStringLiteral("Stat"), QStringLiteral("Routine")});

    auto* bottom = new QHBoxLayout;
    chkHoliday = ui::make<QCheckBox>(this, QStringLiteral("chkHoliday"), QStringLiteral("&Holiday/Sunday"));
    chkStat = ui::make<QCheckBox>(this, QStringLiteral("chkStat"), QStringLiteral("STAT"));
    chkERPatient = ui::make<QCheckBox>(this, QStringLiteral("chkERPatient"), QStringLiteral("ER Patient"));
    chkPortable = ui::make<QCheckBox>(this, QStringLiteral("chkPortable"), QStringLiteral("Portable"));
    for (QCheckBox* b : {chkHoliday, chkStat, chkERPatient, chkPortable}) bottom->addWidget(b);
    lblRadTech = ui::make<QLabel>(this, QStringLiteral("lblRadTech"), QStringLiteral("Rad tech :"));
    txtRadTech = ui::make<QLineEdit>(this, QStringLiteral("txtRadTech"));
    txtRadTechID = ui::make<QLineEdit>(this, QStringLiteral("txtRadTechID"));
    txtRadTechID->hide();
    cmdRadCode = ui::make<QPushButton>(this, QStringLiteral("cmdRadCode"), QStringLiteral("..."));
    for (QWidget* w :
         {static_cast<QWidget*>(lblRadTech), static_cast<QWidget*>(txtRadTech), static_cast<QWidget*>(cmdRadCode)})
        bottom->addWidget(w);
    bottom->addStretch();
    lblCSlip = ui::make<QLabel>(this, QStringLiteral("lblCSlip"), QStringLiteral("ChargeSlip No.:"));
    lblCSlip->hide();
    txtCSlip = ui::make<QLineEdit>(this, QStringLiteral("txtCSlip"));
    txtCSlip->setReadOnly(true);
    txtCSlip->setStyleSheet(QStringLiteral("color: red"));
    txtCSlip->hide();
    bottom->addWidget(lblCSlip);
    bottom->addWidget(txtCSlip);
    bottom->addWidget(ui::make<QLabel>(this, QStringLiteral("lblTotal"), QStringLiteral("Total Amount :")));
    txtTotal = ui::make<QLineEdit>(this, QStringLiteral("txtTotal"));
    txtTotal->setReadOnly(true);
    txtTotal->setAlignment(Qt::AlignRight);
    bottom->addWidget(txtTotal);
    root->addLayout(bottom);

    // The technologists' pick list, shown under the technologist box.
    const TechnologistPanel techs = MakeTechnologistPanel(this);
    pctDoctors = techs.panel;
    lblDoctors = techs.caption;
    Image7 = techs.close;
    grdDoctors = techs.list;
    root->addWidget(pctDoctors);

    fraFileNumber = ui::make<QGroupBox>(this, QStringLiteral("fraFileNumber"));
    auto* fl = new QHBoxLayout(fraFileNumber);
    fl->addWidget(ui::make<QLabel>(fraFileNumber, QStringLiteral("lblLabel"), QStringLiteral("File Number :")));
    txtFileNumber = ui::make<QLineEdit>(fraFileNumber, QStringLiteral("txtFileNumber"));
    txtFileNumber->setMaxLength(20);
    cmdFileNum = ui::make<QPushButton>(fraFileNumber, QStringLiteral("cmdFileNum"), QStringLiteral("..."));
    CmdNewFileNo = ui::make<QPushButton>(fraFileNumber, QStringLiteral("CmdNewFileNo"), QStringLiteral("*New"));
    cmdSaveFileNum = ui::make<QPushButton>(fraFileNumber, QStringLiteral("cmdSaveFileNum"), QStringLiteral("Save"));
    for (QWidget* wdg : {static_cast<QWidget*>(txtFileNumber), static_cast<QWidget*>(cmdFileNum),
                         static_cast<QWidget*>(CmdNewFileNo), static_cast<QWidget*>(cmdSaveFileNum)})
        fl->addWidget(wdg);
    root->addWidget(fraFileNumber);
    // The callback reads the admission number each time it runs, so the file number panel follows
    // the admission found later, not the empty box of this moment.
    fileNumbers_ = std::make_unique<FileNumberPanel>(
        FileNumberControls{txtFileNumber, CmdNewFileNo, cmdSaveFileNum, txtHospNo, txtSname, txtFname, txtMname},
        [this] { return FileNumberCodes(txtAdmNo->text()); });
    fraSupplies = ui::make<QGroupBox>(this, QStringLiteral("fraSupplies"), QStringLiteral("Supplies"));
    auto* sl = new QVBoxLayout(fraSupplies);
    grdSupplies = ui::make<FlexGrid>(fraSupplies, QStringLiteral("grdSupplies"));
    sl->addWidget(grdSupplies);
    root->addWidget(fraSupplies);
    fraSupplies->hide();
    // The e-mail details, the out-patient window's panel.
    email_ = std::make_unique<EmailPanel>(this, SlipNumberText::Backticked,
                                          [this](const std::function<void()>& fn) { action(fn); });

    // Commands. Schedule Exam acts through a window not built yet; it stays
    // unwired. Supplies (hidden) shows or hides the supplies frame. Send for Payment is shown by the ward-request inbox.
    auto* commands = new QHBoxLayout;
    cmdSave = ui::make<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdPrint = ui::make<QPushButton>(this, QStringLiteral("cmdPrint"), QStringLiteral("Save&&Print"));
    cmdSendPayment = ui::make<QPushButton>(this, QStringLiteral("cmdSendPayment"), QStringLiteral("Send for Payment"));
    ScheduleExam = ui::make<QPushButton>(this, QStringLiteral("ScheduleExam"), QStringLiteral("Schedule Exam"));
    cmdSupplies = ui::make<QPushButton>(this, QStringLiteral("cmdSupplies"), QStringLiteral("Supplies"));
    cmdCDF = ui::make<QPushButton>(this, QStringLiteral("cmdCDF"), QStringLiteral("&CDF"));
    cmdEmailDetails = ui::make<QPushButton>(this, QStringLiteral("cmdEmailDetails"), QStringLiteral("&E-Mail"));
    cmdEmailDetails->setToolTip(QStringLiteral("E-Mail Address(es) entry."));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("E&xit"));
    // These start hidden; Form_Load, ShowSendPayment and the e-mail settings decide which appear.
    for (QPushButton* b : {cmdSendPayment, ScheduleExam, cmdSupplies, cmdCDF, cmdEmailDetails}) b->hide();
    commands->addStretch();
    for (QPushButton* b :
         {cmdSave, cmdPrint, cmdSendPayment, ScheduleExam, cmdSupplies, cmdCDF, cmdEmailDetails, cmdClose})
        commands->addWidget(b);
    root->addLayout(commands);
    resize(980, 720);
    setScheme({Shape2}, {Label6});

    // Connections.
    ui::onEnter(txtSname, [this] { action([this] { txtSname_Validate(); }); });
    ui::onEscape(txtSname, [this] { action([this] { cmdClose_Click(); }); });
    // Until a patient is in the window the admission number's box takes a
    // typed number: Enter or leaving the box finds its admission. Enter in
    // an empty or filled box leaves it.
    ui::onEnter(txtAdmNo, [this] {
        // A read-only box means a patient is already in, so Enter only moves on; a typed number is
        // searched for.
        if (txtAdmNo->isReadOnly() || txtAdmNo->text().isEmpty()) focusNextChild();
        else action([this] { txtAdmNo_Validate(); });
    });
    // eventFilter runs the same search when the focus leaves the box.
    txtAdmNo->installEventFilter(this);
    onClick(cmdClose, [this] { cmdClose_Click(); });
    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdPrint, [this] { cmdPrint_Click(); });
    onClick(cmdSendPayment, [this] { cmdSendPayment_Click(); });
    onClick(cmdDoctor, [this] { cmdDoctor_Click(); });
    onClick(cmdRadCode, [this] { cmdRadCode_Click(); });
    // Shows the shared CDF window with whatever amounts its fields already hold; this handler does
    // not set them.
    onClick(cmdCDF, [] { frmCdfViewing::instance().Show(); });
    onClick(cmdSupplies, [this] { cmdSupplies_Click(); });
    onClick(ScheduleExam, [this] {
        // The patient and the request's first exam go to the scheduling window, which keeps the patient.
        openScheduleWindow(
            {true, txtSname->text(), txtFname->text(), txtMname->text(), txtHospNo->text(), txtAdmNo->text(),
             txtAge->text(), txtDoctorID->text(), txtDoctor->text(),
             txtHouse->text() + QStringLiteral(", ") + txtBarangay->text() + QStringLiteral(", ") + txtTown->text(),
             grdTable->TextMatrix(1, InCol::Code), grdTable->TextMatrix(1, InCol::Exam)});
    });
    onClick(Label12, [this] { Label12_Click(); });
    // F12 on the window, on Save or on Save&Print opens the procedures viewer.
    for (QWidget* wdg : {static_cast<QWidget*>(this), static_cast<QWidget*>(cmdSave), static_cast<QWidget*>(cmdPrint)})
        ui::onKeyDown(wdg, [this](int& key, int) {
            if (key != ui::vbKeyF1 + 11) return;
            // Setting key to 0 consumes F12 so no other handler acts on it.
            key = 0;
            action([] { openSopWindow(); });
        });
    onClick(Image7, [this] { pctDoctors->hide(); });
    // Fewer than 8 rows means a heading and at most seven technologists.
    on(grdDoctors, &FlexGrid::Click, [this] {
        // A short list picks on a click; a longer one on a double click.
        if (grdDoctors->Rows() < 8) grdDoctors_Pick();
    });
    on(grdDoctors, &FlexGrid::DblClick, [this] { grdDoctors_Pick(); });
    onClick(cmdEmailDetails, [this] { email_->toggle(); });
    onClick(cmdFileNum, [this] { cmdFileNum_Click(); });
    onClick(CmdNewFileNo, [this] { CmdNewFileNo_Click(); });
    onClick(cmdSaveFileNum, [this] { cmdSaveFileNum_Click(); });
    ui::onEnter(txtFileNumber, [this] { action([this] { txtFileNumber_Validate(); }); });
    // A hand-typed file number is no longer the proposed one from CmdNewFileNo_Click.
    connect(txtFileNumber, &QLineEdit::textEdited, this, [this] { FileNumberProposed = false; });
    ui::onEnter(txtDoctorID, [this] { action([this] { txtDoctorID_Enter(); }); });
    ui::onEnter(txtDoctor, [this] {
        if (grdTable->isVisible() && grdTable->isEnabled()) grdTable->setFocus();
    });
    onClick(grid_->button(), [this] { cmdFilm_Click(); });
    connect(grid_, &ChargeGrid::cellEntered, this, [this] { action([this] { grdTable_EnterCell(); }); });
    connect(grid_, &ChargeGrid::cellLeft, this, [this] { grdTable_LeaveCell(); });
    // CheckClearance runs directly before the grid moves on, while afterAdvance is queued through
    // action.
    connect(grid_, &ChargeGrid::beforeAdvance, this, [this] { CheckClearance(); });
    connect(grid_, &ChargeGrid::afterAdvance, this, [this] { action([this] { afterAdvance(); }); });
    connect(grid_, &ChargeGrid::entryFocused, this, [this] { action([this] { txtEntry_GotFocus(); }); });
    connect(grid_, &ChargeGrid::entryEnter, this, [this] { action([this] { txtEntry_Enter(); }); });
    grid_->onLineValueChanged(this, InPatientColumn::Code, [this] { ComputeLineAmount(); });
    connect(grid_, &ChargeGrid::comboEnter, this, [this] { action([this] { cmbType_Enter(); }); });
    // Each change in the cell editor, typed or set, recomputes the total.
    connect(grid_->entry(), &QLineEdit::textChanged, this, [this] { ComputeTotal(); });
    on(grdTable, &FlexGrid::Click, [this] { grdTable_EnterCell(); });
    on(grdTable, &FlexGrid::DblClick, [this] { grdTable_DblClick(); });
    // Each mark-up box runs the same recalculation, passing its own kind.
    for (MarkUpKind k : {MarkUpKind::Stat, MarkUpKind::Portable, MarkUpKind::ER, MarkUpKind::Holiday})
        onClick(boxOf(k), [this, k] { markUpBox_Click(k); });
}

// Sets up the 41-column request grid: headings, widths and which columns are locked, validated or
// filtered, including the department-dependent film, reader and PF columns.
void frmInPatient::InitRequestGrid() {
    const DeptSetupRow& d = session().DeptSetup;
    grdTable->Clear();
    grdTable->setCols(41);
    grdTable->setRows(2);
    grdTable->setFixedRows(1);
    grdTable->setFixedCols(1);
    PutRequestHeadings(*grdTable);
    const std::pair<int, const char*> heads[] = {
        {InCol::FilmMark, "Enter Film"},          {InCol::CanEdit, "Can Edit?"}, {InCol::RegularPrice, "Regular Price"},
        {InCol::PortablePrice, "Portable Price"}, {InCol::FixedRate, "FixRate"}, {InCol::Location, "Location"},
        {InCol::InventoryCode, "InventoryCode"},  {InCol::Priority, "Routine"}};
    for (const auto& [c, h] : heads) grdTable->setTextMatrix(0, c, QString::fromLatin1(h));
    PutMarkUpHeadings(*grdTable, InCol::Limit);
    // Every column starts hidden at width 0; only the ones widened below show.
    for (int c = 0; c < 41; ++c) grdTable->setColWidth(c, 0);
    grdTable->setColWidth(0, 200);
    grdTable->setColWidth(InCol::Department, 1000);
    grdTable->setColWidth(InCol::Code, 900);
    grdTable->setColWidth(InCol::Exam, 3000);
    for (int c : {InCol::Price, InCol::Quantity, InCol::Amount}) grdTable->setColWidth(c, 1000);
    // The film column shows and takes input only for a department with films but no film stock
    // card.
    const bool films = d.Film && !d.FilmStockCard;
    grdTable->setColWidth(InCol::FilmMark, films ? 500 : 0);

    grid_->resetRules();
    // Columns 29 to 33 are locked by their numbers.
    grid_->setLocked({29, 30, 31, 32, 33}, true);
    grid_->setValidated(InCol::Code, true);
    grid_->setValidated(InCol::Department, true);
    grid_->setLocked({InCol::Exam, InCol::Price, InCol::Amount, InCol::CanEdit, InCol::RegularPrice,
                      InCol::PortablePrice, InCol::Classification},
                     true);
    grid_->setLocked(InCol::FilmMark, !films);
    grid_->setLocked({InCol::Location, InCol::FixedRate, InCol::InventoryCode, InCol::FirstFilm, InCol::FirstFilm + 1,
                      InCol::FirstFilm + 2, InCol::FirstFilm + 3, InCol::FirstFilm + 4, InCol::FirstFilm + 5,
                      InCol::LastFilm, InCol::LineStat, InCol::Limit, InCol::Beyond, InCol::Company, InCol::Stat,
                      InCol::ER, InCol::Holiday},
                     true);
    grid_->setKeyFilter(InCol::Department, UpperCase);
    grid_->setKeyFilter(InCol::Code, UpperCase);
    grid_->setKeyFilter(InCol::Price, UnsignedNumber);
    grid_->setKeyFilter(InCol::Quantity, UnsignedNumber);
    grid_->setAmountColumns(InCol::Price, InCol::Quantity);
    // Reader (columns 34 to 36) and PF (37 to 39) take code, name and fee; when the department
    // setting is on, the code is validated, the name locked and the fee numeric, otherwise all
    // three are locked and the code is not validated.
    const auto doctorColumns = [&](bool on, int first, const char* code, const char* name, const char* fee) {
        if (on) {
            grdTable->setTextMatrix(0, first, QString::fromLatin1(code));
            grdTable->setTextMatrix(0, first + 1, QString::fromLatin1(name));
            grdTable->setTextMatrix(0, first + 2, QString::fromLatin1(fee));
            grdTable->setColWidth(first, 1000);
            grdTable->setColWidth(first + 1, 2500);
            grdTable->setColWidth(first + 2, 1000);
            grid_->setValidated(first, true);
            grid_->setLocked(first + 1, true);
            grid_->setKeyFilter(first + 2, UnsignedNumber);
        } else {
            grid_->setValidated(first, false);
            grid_->setLocked({first, first + 1, first + 2}, true);
        }
    };
    doctorColumns(d.ItemReader, 34, "Reader", "Reader Name", "ReaderFee");
    doctorColumns(d.ItemPF, 37, "PF", "PFName", "PFFee");
    grid_->setLocked(InCol::Priority, true);
}

// Prepares the grid and mark-up options, loads a ward or scheduled request when one was handed
// over, logs the opening and evaluates the regular hours that decide whether lines can be priced.
void frmInPatient::Form_Load() {
    Session& s = session();
    s.PatientType = QStringLiteral("INPATIENT");
    InitRequestGrid();
    engine_.GetMarkUpOptions();
    InitSuppliesGrid();
    // Lets the first showEvent run Form_Activate once.
    FirstActivation = 1;
    // Reset before the loads so that nothing checked during them sees an earlier opening's value.
    hoursReadable_ = true;
    txtTotal->setText(QStringLiteral("0.00"));
    bool loaded = true;
    if (NursingRequest) {
        LoadWardRequest();
        loaded = !SourceRequestNum.isEmpty();
    } else if (SchedRequest) {
        LoadScheduledRequest();
        loaded = !SourceRequestNum.isEmpty();
    }
    // A ward or scheduled request that could not be read ends the load here:
    // the window opens, but its opening is not logged.
    if (!loaded) return;
    // The standard supplies of the lines handed over.
    if (NursingRequest)
        for (int r = 1; r < grdTable->Rows(); ++r)
            if (!platform::Trim(grdTable->TextMatrix(r, InCol::Code)).isEmpty())
                LoadBuildSupplies(grdTable->TextMatrix(r, InCol::Code), grdTable->TextMatrix(r, InCol::Department), r);
    // Without file-number entry in the settings the frame is hidden and disabled.
    if (!s.RisSettings.FileNumEntry) {
        fraFileNumber->hide();
        fraFileNumber->setEnabled(false);
    }
    common::LogActivity(QStringLiteral("Open In-Patient Request Entry Form; "));
    // Without readable regular hours no line can be priced: the grid and the
    // saves stay off until the window closes.
    hoursReadable_ = engine_.EvaluateMarkUps(*this, SourceRequestNum).HoursReadable;
    if (!hoursReadable_) {
        grdTable->setEnabled(false);
        EnableSaves(false);
    }
    lblTransplant->hide();
    cmboTransplan->hide();
    // Schedule Exam shows only for departments that schedule per exam.
    ScheduleExam->setVisible(s.DeptSetup.SchedPerExam);
    cmdEmailDetails->setVisible(s.RisSettings.EmailDetails && s.RisSettings.Setting04);
    GetDiagnosis();
    const SiteRules& site = siteRules();
    // The technologist box and its button show only when the site rule asks for them.
    const bool techs = site.technologistOnCharge;
    if (site.performReasonOnCharge) {
        lblRadTech->setText(QStringLiteral("Performed by"));
        lblDoctors->setText(QStringLiteral("Performed by"));
    }
    lblRadTech->setVisible(techs);
    txtRadTech->setVisible(techs);
    cmdRadCode->setVisible(techs);
}

// Fills the grid from a ward request: the doctor, one line per request row, the Stat lines, the
// portable mark and the reason, then the total.
void frmInPatient::LoadWardRequest() {
    Session& s = session();
    QString statement;
    SourceRequestNum.clear();
    // With Setting31 on, an empty item ID is passed instead of the window's ItemID.
    const auto r = WardRequestRows(IdNum, s.CurrentRevenueID, s.RisSettings.Setting31 ? QString() : ItemID, statement);
    if (r.isEmpty()) {
        ui::MsgBox(QStringLiteral("There was a problem retrieving data. (") + statement +
                       QStringLiteral(") Please contact IT Department."),
                   ui::vbCritical, kInTitle);
        return;
    }
    SourceRequestNum = r.text("RequestNum");
    txtDoctorID->setText(r.text("DoctorID"));
    txtDoctor->setText(r.text("DoctorName"));
    // The request's columns go to the grid's columns of the same meaning.
    using C = InPatientColumn;
    const std::pair<const char*, int> columns[] = {{"RevenueID", C::Department},
                                                   {"ItemID", C::Code},
                                                   {"Description", C::Exam},
                                                   {"Price", C::Price},
                                                   {"Quantity", C::Quantity},
                                                   {"Amount", C::Amount},
                                                   {"Classification", C::Classification},
                                                   {"RequestNum", C::RequestNum}};
    // A heading row, one row per request row and one empty row: three request rows give 5 rows.
    grdTable->setRows(r.rowCount() + 2);
    for (int i = 0; i < r.rowCount(); ++i) {
        for (const auto& [name, col] : columns) grdTable->setTextMatrix(i + 1, col, r.textAt(i, QLatin1String(name)));
        // The unmarked price is kept so mark-ups can be applied to it later.
        grdTable->setTextMatrix(i + 1, C::RegularPrice, grdTable->TextMatrix(i + 1, C::Price));
        // A request row marked "Y" for Stat flags the line and shows "Stat" as its priority.
        if (r.textAt(i, QStringLiteral("Stat")) == QLatin1String("Y")) {
            grdTable->setTextMatrix(i + 1, C::LineStat, QStringLiteral("Y"));
            grdTable->setTextMatrix(i + 1, C::Priority, QStringLiteral("Stat"));
        }
    }
    // Runs after the lines are in the grid.
    engine_.GetMarkUps(this);
    const QString portable = r.text("isportable");
    // "1" or "true" in any case ticks Portable; setMarkUpBox recalculates only when the tick
    // changes.
    setMarkUpBox(MarkUpKind::Portable,
                 portable == QLatin1String("1") || portable.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
    txtCSlip->clear();
    // A reason already typed is kept; only an empty box takes the ward request's reason.
    if (platform::Trim(txtReason->text()).isEmpty())
        txtReason->setText(inpatient::WardRequestReason(s.CurrentRevenueID, IdNum, SourceRequestNum));
    ComputeTotal();
}

// A scheduled exam: the schedule's number, doctor and portable mark; its
// exams are not put into the grid.
void frmInPatient::LoadScheduledRequest() {
    Session& s = session();
    QString statement;
    SourceRequestNum.clear();
    // Cleared first so a failed read leaves no exams from an earlier opening.
    bookedItems_.clear();
    const auto r = ScheduledRequestRows(IdNum, s.CurrentRevenueID, statement);
    if (r.isEmpty()) {
        ui::MsgBox(QStringLiteral("There was a problem retrieving request data. (") + statement +
                       QStringLiteral("). Please contact IT Department."),
                   ui::vbCritical, kInTitle);
        return;
    }
    SourceRequestNum = r.text("RequestNum");
    // The exams booked, which the save must find still booked.
    for (int i = 0; i < r.rowCount(); ++i) bookedItems_ << platform::Trim(r.textAt(i, QStringLiteral("ItemID")));
    txtDoctorID->setText(r.text("DoctorID"));
    txtDoctor->setText(r.text("DoctorName"));
    engine_.GetMarkUps(this);
    const QString portable = r.text("isportable");
    setMarkUpBox(MarkUpKind::Portable,
                 portable == QLatin1String("1") || portable.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
    txtCSlip->clear();
}

void frmInPatient::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // FirstActivation is 1 only after Form_Load, so later shows skip Form_Activate.
    if (FirstActivation == 1) action([this] { Form_Activate(); });
}

void frmInPatient::Form_Activate() {
    // Outside ward requests the department column opens; a ward request opens department, code and
    // quantity only when the department lets nurses' requests be added, otherwise the locks from
    // InitRequestGrid stand.
    if (!NursingRequest) {
        grid_->setLocked(InCol::Department, false);
    } else if (session().DeptSetup.AddNurseRequests) {
        grid_->setLocked({InCol::Department, InCol::Code, InCol::Quantity}, false);
        grid_->setLocked({InCol::Exam, InCol::Price, InCol::Amount}, true);
    }
    FirstActivation = 0;
    txtSname->setFocus();
}

void frmInPatient::Form_Unload() {
    common::LogActivity(QStringLiteral("Exit In-Patient Request Entry Form; "));
    // Cleared so the next opening is taken as a ward or scheduled one only if its opener sets the
    // flag again.
    NursingRequest = false;
    SchedRequest = false;
}

void frmInPatient::cmdSupplies_Click() { fraSupplies->setVisible(!fraSupplies->isVisible()); }

// The link needs a patient; F12 opens the viewer whatever is entered.
void frmInPatient::Label12_Click() {
    if (!txtHospNo->text().isEmpty()) openSopWindow();
}

void frmInPatient::cmdClose_Click() {
    // With no last name there is nothing to lose, so the window closes without asking.
    if (txtSname->text().isEmpty()) {
        unloadForm();
        return;
    }
    // No is the default: Enter after a stray Escape keeps the entry.
    if (ui::MsgBox(QStringLiteral("Data is not saved. Abandon current entry?"),
                   ui::vbQuestion | ui::vbYesNo | ui::vbDefaultButton2, kInTitle) != ui::vbYes)
        return;
    common::LogActivity(QStringLiteral("Exit In-Patient Request Entry Form") + txtAdmNo->text() + QStringLiteral(";"));
    unloadForm();
}

// ---- Patient and admission -------------------------------------------------

void frmInPatient::txtSname_Validate() {
    // An empty first name means no patient is in yet, so the last name is searched first.
    if (txtFname->text().isEmpty()) {
        const AdmissionSearch found = FindAdmission(txtSname->text(), true);
        // A closed account or a failed search stops here; when nothing was found,
        // txtAdmNo_Validate still runs and reports an empty admission number.
        if (found == AdmissionSearch::Closed || found == AdmissionSearch::Failed) return;
    }
    GetDiagnosis();
    txtAdmNo_Validate();
    // The grid is entered only once an admission number is in the box.
    if (!txtAdmNo->text().isEmpty()) EnterChargeGrid();
}

// Searches the patient listing and fills the patient boxes from the admission picked. Returns
// Closed (window unloading) when the account is already billed, Failed when the guarded search
// failed, Found when an admission was read and NotFound otherwise.
frmInPatient::AdmissionSearch frmInPatient::FindAdmission(const QString& criteria, bool listing) {
    bool closed = false, found = false;
    const bool ok = ui::guardAs(
        QString(), ui::vbOKOnly, QStringLiteral("Cant retrieve admission patientlist. "),
        QStringLiteral("(Morvane.dll)"), [&] {
            lookup::clsRadioSearch& searcher = lookup::SessionSearcher();
            searcher.RevenueID = session().CurrentRevenueID;
            // No listing, or no in-patient picked, leaves found false, which gives NotFound.
            if (!searcher.PatientListing(criteria, 205, listing) || !searcher.Inpatient()) return;
            const std::optional<inpatient::Admission> a = inpatient::ReadAdmission(searcher.Inpatient()->IdNum);
            if (!a) return;
            found = true;
            // A patient makes the grid usable only while the regular hours were readable.
            grdTable->setEnabled(hoursReadable_);
            patientHeader().show(
                {a->LastName, a->FirstName, a->MiddleName, a->HospitalNumber, a->Idnumber, a->RoomID, a->Age});
            // The admission is the window's now: its number is no longer typed.
            txtAdmNo->setReadOnly(true);
            txtAdmDate->setText(a->AdmDate);
            txtBirth->setText(a->BirthDate);
            txtHouse->setText(a->HouseStreet);
            txtBarangay->setText(a->Barangay);
            txtTown->setText(common::TownAndProvince(a->Town, a->Province));
            txtPhilhealth->setText(common::GetInPatientPhilhealthNum(txtAdmNo->text()));
            txtCivil->setText(common::GetCivilStatus(a->CivilStatus));
            const bool male = a->Sex == QLatin1String("M");
            optSex_0->setChecked(male);
            optSex_1->setChecked(!male);
            txtGender->setText(male ? QStringLiteral("Male") : QStringLiteral("Female"));
            const inpatient::RequestingDoctor d =
                inpatient::RequestingDoctorFor({txtDoctorID->text(), txtDoctor->text()}, *a);
            txtDoctorID->setText(d.ID);
            txtDoctor->setText(d.Name);
            txtAccountName->setText(a->AccountNum + QStringLiteral(" ") + a->company);
            // The stored addresses come with the patient, so a save keeps them.
            email_->showStored(a->HospitalNumber);
            if (session().RisSettings.FileNumEntry) {
                txtFileNumber->setText(common::GetFileNum(platform::Trim(txtHospNo->text())));
                FileNumberProposed = false;
            }
            const QString package = common::GetExecutivePackage(a->Idnumber);
            lblExecPackage->setText(package);
            lblExecPackage->setVisible(!package.isEmpty());
            // A billing date means the account is closed; the window unloads after the guard and
            // Closed wins over the other results.
            if (!a->BillingDate.isEmpty()) {
                ui::MsgBox(QStringLiteral("Cannot post charges. The patient's account has been already closed. "
                                          "Please contact billing for further instructions."),
                           ui::vbExclamation);
                closed = true;
            }
        });
    if (closed) {
        unloadForm();
        return AdmissionSearch::Closed;
    }
    if (!ok) return AdmissionSearch::Failed;
    return found ? AdmissionSearch::Found : AdmissionSearch::NotFound;
}

void frmInPatient::EnterChargeGrid() {
    // A heading row or fixed column is replaced by 1: row 0, column 0 enters cell (1, 1).
    grid_->setCell(grdTable->Row() < 1 ? 1 : grdTable->Row(), grdTable->Col() < 1 ? 1 : grdTable->Col());
    grid_->enterCell();
}

void frmInPatient::EnableSaves(bool on) {
    // Unreadable hours keep both saves off, so EnableSaves(true) cannot turn them back on.
    cmdSave->setEnabled(on && hoursReadable_);
    cmdPrint->setEnabled(on && hoursReadable_);
}

// Fills the patient boxes from a patient handed over by the opener, then disables the identity
// boxes and makes the admission number read-only, so txtAdmNo_Validate searches nothing.
void frmInPatient::HandOverPatient(const HandedPatient& p) {
    const std::pair<QLineEdit*, const QString*> boxes[] = {{txtHospNo, &p.HospNum},
                                                           {txtSname, &p.LastName},
                                                           {txtFname, &p.FirstName},
                                                           {txtMname, &p.MiddleName},
                                                           {txtAdmNo, &p.AdmNo},
                                                           {txtRoomNo, &p.RoomNo},
                                                           {txtAdmDate, &p.AdmDate},
                                                           {txtBirth, &p.BirthDate},
                                                           {txtAge, &p.Age},
                                                           {txtHouse, &p.House},
                                                           {txtBarangay, &p.Barangay},
                                                           {txtTown, &p.Town},
                                                           {txtCivil, &p.CivilStatus},
                                                           {txtGender, &p.Gender},
                                                           {txtPhilhealth, &p.Philhealth},
                                                           {txtAccountName, &p.AccountName},
                                                           {txtPReason, &p.Remarks}};
    for (const auto& [box, text] : boxes) box->setText(*text);
    if (p.Sex == QLatin1String("M")) optSex_0->setChecked(true);
    else if (p.Sex == QLatin1String("F")) optSex_1->setChecked(true);
    // Without a doctor ID the doctor in the box is kept.
    if (p.DoctorID) txtDoctorID->setText(*p.DoctorID);
    lblItemID->setText(p.ItemID);
    // The stored addresses come with the patient, so a save keeps them.
    email_->showStored(p.HospNum);
    for (QLineEdit* e : {txtHospNo, txtAdmNo, txtSname, txtFname, txtMname, txtRoomNo, txtAdmDate, txtBirth, txtAge,
                         txtHouse, txtBarangay, txtTown})
        e->setEnabled(false);
    txtAdmNo->setReadOnly(true);
}

void frmInPatient::ShowSendPayment(bool shown) { cmdSendPayment->setVisible(shown); }

bool frmInPatient::eventFilter(QObject* watched, QEvent* e) {
    if (watched == txtAdmNo && e->type() == QEvent::FocusOut) {
        // Only a move to another control of the window, not a window or a popup taking the focus.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
        // Other reasons, such as a popup or another window taking the focus, do not run the
        // search.
        if (why == Qt::TabFocusReason || why == Qt::BacktabFocusReason || why == Qt::MouseFocusReason)
            action([this] { txtAdmNo_Validate(); });
    }
    return Form::eventFilter(watched, e);
}

void frmInPatient::txtAdmNo_Validate() {
    if (txtAdmNo->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Enter a Valid Patient!"));
        return;
    }
    // Read-only means the admission is already set, by a search or a hand-over, so there is
    // nothing to look up.
    if (txtAdmNo->isReadOnly()) return;
    // An admission number typed while the window has no patient finds its
    // admission (a current one, that number exactly); a number that finds
    // none is taken away again, so that no charge goes to it.
    const AdmissionSearch found = FindAdmission(platform::Trim(txtAdmNo->text()), false);
    if (found == AdmissionSearch::Found) {
        GetDiagnosis();
        EnterChargeGrid();
    } else if (found == AdmissionSearch::NotFound) {
        txtAdmNo->clear();
        ui::MsgBox(QStringLiteral("Enter a Valid Patient!"));
        txtAdmNo->setFocus(Qt::OtherFocusReason);
    }
}

bool frmInPatient::GetDiagnosis() {
    // Only the admission in the window, or the one handed over for this
    // opening: never an admission of an earlier hand-over.
    QString id = txtAdmNo->text();
    // An empty box in a ward or scheduled opening falls back to that request's admission.
    if (id.isEmpty() && (NursingRequest || SchedRequest)) id = IdNum;
    if (id.isEmpty()) return true;
    // The call also stores the reason and history typed: its failure is told,
    // not taken for a visit without a row.
    std::optional<inpatient::BriefHistory> h;
    if (!ui::guard(this, [&] { h = inpatient::ReadBriefHistory(id, txtReason->text(), txtBriefKo->text()); }))
        return false;
    // No row for the admission leaves the boxes unchanged and still counts as success.
    if (!h) return true;
    txtDiagnosis->setText(h->AdmDiagnosis);
    // The surgical reason replaces the brief history only when there is one.
    if (!h->SurgicalReason.isEmpty()) txtBriefKo->setText(h->SurgicalReason);
    return true;
}

// ---- Requesting doctor -------------------------------------------------------

void frmInPatient::cmdDoctor_Click() {
    // The site rule turns the doctor search off entirely.
    if (siteRules().noInPatientDoctorSearch) return;
    doctorBoxes_->LookUp(codeSearch());
    if (grdTable->isVisible() && grdTable->isEnabled()) grdTable->setFocus();
}

// Enter in the doctor code: a known doctor is looked up; "0" with outside
// doctors allowed opens the name box for an outside doctor's name.
void frmInPatient::txtDoctorID_Enter() {
    const DeptSetupRow& d = session().DeptSetup;
    // In departments that schedule per exam, Enter in the doctor code does nothing.
    if (d.SchedPerExam) return;
    // "0" with outside doctors allowed opens the name box; "0" without them, or any other code,
    // runs the lookup with the name box read-only.
    if (platform::Trim(txtDoctorID->text()) != QLatin1String("0") || !d.OutsideDoctors) {
        txtDoctor->setReadOnly(true);
        cmdDoctor_Click();
        if (d.ImagingReason) txtReason->setFocus();
    } else {
        doctorBoxes_->KeepTypedCode();
        txtDoctor->setReadOnly(false);
        txtDoctor->clear();
        txtDoctor->setFocus();
    }
}

// ---- Technologists ------------------------------------------------------------------

void frmInPatient::cmdRadCode_Click() { ShowTechnologists(*grdDoctors, *lblDoctors, *pctDoctors, txtRadTech->text()); }

void frmInPatient::grdDoctors_Pick() { PickTechnologist(*grdDoctors, *txtRadTechID, *txtRadTech, *pctDoctors); }

// ---- File numbers ----------------------------------------------------------------

void frmInPatient::cmdFileNum_Click() { fileNumbers_->Pick(); }

void frmInPatient::CmdNewFileNo_Click() {
    fileNumbers_->Generate();
    // The generated number is recorded, and it counts as proposed only when it is not blank.
    ProposedFileNumber = txtFileNumber->text();
    FileNumberProposed = !platform::Trim(ProposedFileNumber).isEmpty();
}

// The number is stored now and the series moves on; the request's save then
// keeps it as typed.
void frmInPatient::cmdSaveFileNum_Click() {
    fileNumbers_->Store();
    FileNumberProposed = false;
}

void frmInPatient::txtFileNumber_Validate() { fileNumbers_->Validate(); }

// ---- Mark-up boxes ---------------------------------------------------------

MarkUpCheckBoxes frmInPatient::checkBoxes() const { return {chkStat, chkPortable, chkERPatient, chkHoliday}; }

QCheckBox* frmInPatient::boxOf(MarkUpKind box) const { return checkBoxes().of(box); }

MarkUpBoxes frmInPatient::markUpBoxes() const { return checkBoxes().ticks(); }

void frmInPatient::setMarkUpBox(MarkUpKind box, bool ticked) {
    QCheckBox* b = boxOf(box);
    // Nothing happens without a box or when it is already in that state; setChecked does not emit
    // clicked, so the recalculation is run here directly.
    if (!b || b->isChecked() == ticked) return;
    b->setChecked(ticked);
    markUpBox_Click(box);
}

void frmInPatient::clickMarkUpBox(MarkUpKind box) { markUpBox_Click(box); }

void frmInPatient::disableMarkUpBox(MarkUpKind box) {
    if (QCheckBox* b = boxOf(box)) b->setEnabled(false);
}

// The kind is ignored: every click recomputes the mark-ups of all lines from all four ticks, then
// the total.
void frmInPatient::markUpBox_Click(MarkUpKind) {
    engine_.InitMarkUps(*lines_, markUpBoxes());
    ComputeTotal();
}

// Both act on the grid's current row.
QString frmInPatient::cell(int col) const { return grdTable->TextMatrix(grdTable->Row(), col); }
void frmInPatient::setCell(int col, const QString& text) { grdTable->setTextMatrix(grdTable->Row(), col, text); }

} // namespace charging
