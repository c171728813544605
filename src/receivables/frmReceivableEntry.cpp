/*
 * Builds and runs the receivable request entry window. It holds a patient header, a diagnosis and
 * doctor band, an optional CT information block, the examinations grid with its mark-up boxes and
 * file-number panel, a supplies grid, and the save buttons. The caller fills the header with
 * HandOver and then calls Show. Each activation refreshes the rate label and the patient's
 * details, and an admission is read only once per number. Save runs sharedChecks, gathers the
 * screen into a ReceivableEntry, passes it to SaveReceivable and reports the status it returns; a
 * successful save is logged, optionally printed per section, and the window unloads. closing_
 * decides whether closing the window asks before the entry is abandoned.
 */
#include "frmReceivableEntry.h"

#include "ReceivableQueries.h"
#include "ReceivableSave.h"

#include <charging/ChargeSlipPrinting.h>
#include <charging/FileNumbers.h>
#include <charging/InPatientQueries.h>
#include <charging/PatientHeader.h>
#include <charging/RequestPanels.h>
#include <common/ModFunc_ChargeSlip.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/ModFunc_Patient.h>
#include <common/ModFunc_Lookups.h>
#include <common/StoredProcs.h>
#include <common/modReport.h>
#include <lookup/DoctorCodeSearch.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <session/session.h>
#include <session/siterules.h>
#include <suite/clsCodeSearch.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace receivables {

namespace {

// The title that the constructor gives to this window's message boxes.
const QString kEntryTitle = QString::fromLatin1(ui::kMsgTitle);

// Read-only boxes hold only what the code fills in; the user cannot type into them.
QLineEdit* entryBox(QWidget* parent, const QString& name, bool readOnly = false) {
    auto* e = ui::make<QLineEdit>(parent, name);
    e->setReadOnly(readOnly);
    return e;
}

// Puts the caption at (row, col) and the widget one column to its right, spanning span columns, so
// a row of three pairs uses columns 0 to 5.
void labelled(QGridLayout* g, int row, int col, const QString& caption, QWidget* w, int span = 1) {
    g->addWidget(new QLabel(caption), row, col);
    g->addWidget(w, row, col + 1, 1, span);
}

// Creates the session's code search on first use and keeps it in the session. The doctor look-ups
// and takeDoctor therefore read the same search state, which holds the result a search just found.
suite::clsCodeSearch& entryCodeSearch() {
    Session& s = session();
    if (!s.CodeSearch) s.CodeSearch = std::make_shared<suite::clsCodeSearch>();
    return *s.CodeSearch;
}

// Decides whether txtAdmNo holds an admission by its last character: "CASH" or an empty text is no
// admission.
bool endsInDigit(const QString& text) { return !text.isEmpty() && text.back().isDigit(); }

} // namespace

// The window unloads when it closes, so Form_Load and Form_Unload run for each showing.
frmReceivableEntry::frmReceivableEntry()
    : Form(QStringLiteral("frmReceivableEntry"), QStringLiteral("Receivable Request Entry")) {
    setMessageTitle(kEntryTitle);
    setUnloadOnClose(true);
}

frmReceivableEntry::~frmReceivableEntry() = default;

void frmReceivableEntry::build() {
    auto* root = new QVBoxLayout(this);
    // Shape2 is the caption band; setScheme colors it at the end of build.
    Shape2 = ui::make<QFrame>(this, QStringLiteral("Shape2"));
    Shape2->setAutoFillBackground(true);
    Shape2->setFrameShape(QFrame::Box);
    auto* band = new QHBoxLayout(Shape2);
    lblRequestCaption =
        ui::make<QLabel>(Shape2, QStringLiteral("lblRequestCaption"), QStringLiteral("Receivable Request Entry"));
    QFont big = lblRequestCaption->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    lblRequestCaption->setFont(big);
    band->addWidget(lblRequestCaption, 1);
    lblChargeType = ui::make<QLabel>(Shape2, QStringLiteral("lblChargeType"));
    lblChargeType->setFont(big);
    band->addWidget(lblChargeType);
    root->addWidget(Shape2);

    // Patient.
    Shape1 = ui::make<QFrame>(this, QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    auto* pg = new QGridLayout(Shape1);
    txtSname = entryBox(Shape1, QStringLiteral("txtSname"), true);
    txtFname = entryBox(Shape1, QStringLiteral("txtFname"), true);
    txtMname = entryBox(Shape1, QStringLiteral("txtMname"), true);
    labelled(pg, 0, 0, QStringLiteral("Last Name "), txtSname);
    labelled(pg, 0, 2, QStringLiteral("First Name  "), txtFname);
    labelled(pg, 0, 4, QStringLiteral("Middle Name "), txtMname);
    auto* sex = new QHBoxLayout;
    // Index 0 is Male and index 1 is Female; HandOver and LoadPatientDetails check the button by
    // this index.
    optSex[0] = ui::make<QRadioButton>(Shape1, ui::arrayName(QStringLiteral("optSex"), 0), QStringLiteral("Male"));
    optSex[1] = ui::make<QRadioButton>(Shape1, ui::arrayName(QStringLiteral("optSex"), 1), QStringLiteral("Female"));
    auto* sexBox = new QWidget(Shape1);
    sexBox->setLayout(sex);
    for (QRadioButton* o : optSex) sex->addWidget(o);
    pg->addWidget(sexBox, 1, 0, 1, 2);
    auto* civilBox = new QWidget(Shape1);
    auto* civil = new QHBoxLayout(civilBox);
    // The index of each caption is the one-digit CivilStatus code that selects it, from "0"
    // (Child) to "5" (Divorced).
    const char* civilCaptions[] = {"Child", "Single", "Married", "Widow/er", "Separated", "Divorced"};
    for (int i = 0; i < 6; ++i) {
        optCivil[size_t(i)] = ui::make<QRadioButton>(civilBox, ui::arrayName(QStringLiteral("optCivil"), i),
                                                     QString::fromLatin1(civilCaptions[i]));
        civil->addWidget(optCivil[size_t(i)]);
    }
    pg->addWidget(civilBox, 1, 2, 1, 4);
    txtBirth = entryBox(Shape1, QStringLiteral("txtBirth"), true);
    txtAge = entryBox(Shape1, QStringLiteral("txtAge"), true);
    labelled(pg, 2, 0, QStringLiteral("Birth Date"), txtBirth);
    labelled(pg, 2, 2, QStringLiteral("Age"), txtAge);
    txtHouse = entryBox(Shape1, QStringLiteral("txtHouse"), true);
    txtBarangay = entryBox(Shape1, QStringLiteral("txtBarangay"), true);
    txtTown = entryBox(Shape1, QStringLiteral("txtTown"), true);
    labelled(pg, 3, 0, QStringLiteral("House No./Street"), txtHouse);
    labelled(pg, 3, 2, QStringLiteral("Barangay"), txtBarangay);
    labelled(pg, 3, 4, QStringLiteral("Province/Town"), txtTown);
    txtAdmNo = entryBox(Shape1, QStringLiteral("txtAdmNo"), true);
    txtOPDNo = entryBox(Shape1, QStringLiteral("txtOPDNo"), true);
    txtRoomNo = entryBox(Shape1, QStringLiteral("txtRoomNo"), true);
    txtHospNo = entryBox(Shape1, QStringLiteral("txtHospNo"), true);
    txtORNo = entryBox(Shape1, QStringLiteral("txtORNo"), true);
    labelled(pg, 4, 0, QStringLiteral("Adm No."), txtAdmNo);
    labelled(pg, 4, 2, QStringLiteral("Room No."), txtRoomNo);
    labelled(pg, 4, 4, QStringLiteral("Hospital No."), txtHospNo);
    labelled(pg, 5, 0, QStringLiteral("ID No."), txtOPDNo);
    labelled(pg, 5, 2, QStringLiteral("O.R. No."), txtORNo);
    root->addWidget(Shape1);

    // Diagnosis and doctor.
    fraDiagnosis = ui::make<QGroupBox>(this, QStringLiteral("fraDiagnosis"));
    auto* dg = new QGridLayout(fraDiagnosis);
    txtReason = entryBox(fraDiagnosis, QStringLiteral("txtReason"));
    txtSurgical = entryBox(fraDiagnosis, QStringLiteral("txtSurgical"));
    txtDiagnosis = entryBox(fraDiagnosis, QStringLiteral("txtDiagnosis"), true);
    labelled(dg, 0, 0, QStringLiteral("Reason for the Imaging Request :  "), txtReason, 3);
    labelled(dg, 1, 0, QStringLiteral("Surgical History of the Patient :  "), txtSurgical, 3);
    labelled(dg, 2, 0, QStringLiteral("Admission Diagnosis : "), txtDiagnosis, 3);
    txtDoctorID = entryBox(fraDiagnosis, QStringLiteral("txtDoctorID"));
    txtDoctorID->setMaximumWidth(90);
    txtDoctor = entryBox(fraDiagnosis, QStringLiteral("txtDoctor"), true);
    cmdDoctor = ui::make<QPushButton>(fraDiagnosis, QStringLiteral("cmdDoctor"), QStringLiteral("..."));
    dg->addWidget(new QLabel(QStringLiteral("Attending Doctor")), 3, 0);
    dg->addWidget(txtDoctorID, 3, 1);
    dg->addWidget(txtDoctor, 3, 2);
    dg->addWidget(cmdDoctor, 3, 3);
    // doctorBoxes_ keeps the code box and the name box together; takeDoctor fills both through it.
    doctorBoxes_ = new lookup::DoctorBoxes(txtDoctorID, txtDoctor);
    lblOpenAddInfo =
        ui::make<QPushButton>(fraDiagnosis, QStringLiteral("lblOpenAddInfo"), QStringLiteral("Additional Diagnosis"));
    lblOpenAddInfo->setFlat(true);
    // Hidden here; Form_Load shows it only at CT sites whose rules ask for the additional
    // diagnosis.
    lblOpenAddInfo->hide();
    dg->addWidget(lblOpenAddInfo, 4, 0);
    root->addWidget(fraDiagnosis);

    // The CT additional information (shown at the sites that ask for it).
    frmAddInfo = ui::make<QGroupBox>(this, QStringLiteral("frmAddInfo"));
    auto* ag = new QGridLayout(frmAddInfo);
    txtMedia = entryBox(frmAddInfo, QStringLiteral("txtMedia"));
    txtCreatinine = entryBox(frmAddInfo, QStringLiteral("txtCreatinine"));
    txtEKG = entryBox(frmAddInfo, QStringLiteral("txtEKG"));
    txtOximeter = entryBox(frmAddInfo, QStringLiteral("txtOximeter"));
    txtParticular = entryBox(frmAddInfo, QStringLiteral("txtParticular"));
    txtRelevant = entryBox(frmAddInfo, QStringLiteral("txtRelevant"));
    txtPrecaution = entryBox(frmAddInfo, QStringLiteral("txtPrecaution"));
    labelled(ag, 0, 0, QStringLiteral("Contrast Media Used"), txtMedia);
    labelled(ag, 1, 0, QStringLiteral("Creatinine Result"), txtCreatinine);
    labelled(ag, 2, 0, QStringLiteral("Need EKG Monitor?"), txtEKG);
    labelled(ag, 3, 0, QStringLiteral("Need Pulse Oximeter?"), txtOximeter);
    labelled(ag, 4, 0, QStringLiteral("Clinical Attention Requested"), txtParticular);
    labelled(ag, 5, 0, QStringLiteral("Relevant Clinical Data"), txtRelevant);
    labelled(ag, 6, 0, QStringLiteral("Precaution to the Patient"), txtPrecaution);
    // Stays hidden until lblOpenAddInfo toggles it.
    frmAddInfo->hide();
    root->addWidget(frmAddInfo);

    // Examinations: mark-up boxes, the request grid, the total.
    fraExams = ui::make<QGroupBox>(this, QStringLiteral("fraExams"), QStringLiteral("Examinations"));
    auto* el = new QVBoxLayout(fraExams);
    auto* marks = new QHBoxLayout;
    chkHoliday = ui::make<QCheckBox>(fraExams, QStringLiteral("chkHoliday"), QStringLiteral("&Holiday/Sunday"));
    chkStat = ui::make<QCheckBox>(fraExams, QStringLiteral("chkStat"), QStringLiteral("STAT"));
    chkPortable = ui::make<QCheckBox>(fraExams, QStringLiteral("chkPortable"), QStringLiteral("Portable"));
    chkERPatient = ui::make<QCheckBox>(fraExams, QStringLiteral("chkERPatient"), QStringLiteral("ER Patient"));
    for (QCheckBox* b : {chkHoliday, chkStat, chkPortable, chkERPatient}) marks->addWidget(b);
    marks->addStretch(1);
    el->addLayout(marks);
    grdTable = ui::make<grid::FlexGrid>(fraExams, QStringLiteral("grdTable"));
    grdTable->setMinimumHeight(110);
    el->addWidget(grdTable, 1);
    // gridHolder_ owns the charge grid, and grid_ is the plain pointer that the connections below
    // use.
    gridHolder_ = std::make_unique<charging::ChargeGrid>(grdTable);
    grid_ = gridHolder_.get();
    lines_ = std::make_unique<charging::GridLines>(*grdTable);
    auto* foot = new QHBoxLayout;
    lblFileNumber =
        ui::make<QLabel>(fraExams, ui::arrayName(QStringLiteral("lblLabel"), 5), QStringLiteral("File # :"));
    txtFileNumber = entryBox(fraExams, QStringLiteral("txtFileNumber"));
    txtFileNumber->setMaximumWidth(140);
    cmdFileNum = ui::make<QPushButton>(fraExams, QStringLiteral("cmdFileNum"), QStringLiteral("..."));
    CmdNewFileNo = ui::make<QPushButton>(fraExams, QStringLiteral("CmdNewFileNo"), QStringLiteral("*New"));
    cmdSaveFileNum = ui::make<QPushButton>(fraExams, QStringLiteral("cmdSaveFileNum"), QStringLiteral("Save"));
    // All five file-number controls start hidden; Form_Load shows them only when FileNumEntry is
    // set.
    for (QWidget* c :
         std::initializer_list<QWidget*>{lblFileNumber, txtFileNumber, cmdFileNum, CmdNewFileNo, cmdSaveFileNum}) {
        foot->addWidget(c);
        c->hide();
    }
    // A proposed number carries the foundation and HMO codes of the visit.
    fileNumbers_ = std::make_unique<charging::FileNumberPanel>(
        charging::FileNumberControls{txtFileNumber, CmdNewFileNo, cmdSaveFileNum, txtHospNo, txtSname, txtFname,
                                     txtMname},
        [this] { return charging::FileNumberCodes(txtOPDNo->text()); });
    foot->addStretch(1);
    foot->addWidget(new QLabel(QStringLiteral("Total")));
    txtTotal = entryBox(fraExams, QStringLiteral("txtTotal"), true);
    txtTotal->setAlignment(Qt::AlignRight);
    txtTotal->setMaximumWidth(120);
    foot->addWidget(txtTotal);
    el->addLayout(foot);
    root->addWidget(fraExams, 1);

    fraSupplies = ui::make<QGroupBox>(this, QStringLiteral("fraSupplies"), QStringLiteral("Supplies"));
    auto* sl = new QVBoxLayout(fraSupplies);
    grdSupplies = ui::make<grid::FlexGrid>(fraSupplies, QStringLiteral("grdSupplies"));
    grdSupplies->setMinimumHeight(60);
    sl->addWidget(grdSupplies);
    root->addWidget(fraSupplies);

    auto* cmds = new QHBoxLayout;
    cmdEmailDetails = ui::make<QPushButton>(this, QStringLiteral("cmdEmailDetails"), QStringLiteral("&E-Mail Details"));
    cmdEmailDetails->setToolTip(QStringLiteral("E-Mail Address(es) details"));
    cmdEmailDetails->hide();
    cmds->addWidget(cmdEmailDetails);
    cmds->addStretch(1);
    cmdSave = ui::make<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdPrint = ui::make<QPushButton>(this, QStringLiteral("cmdPrint"), QStringLiteral("Save/&Print"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    for (QPushButton* b : {cmdSave, cmdPrint, cmdClose}) cmds->addWidget(b);
    root->addLayout(cmds);
    resize(1000, 740);
    setScheme({Shape2}, {lblRequestCaption});
    // The e-mail panel runs its work through the form's action wrapper, like the other handlers.
    email_ = std::make_unique<charging::EmailPanel>(this, charging::SlipNumberText::Backticked,
                                                    [this](const std::function<void()>& fn) { action(fn); });

    onClick(cmdEmailDetails, [this] { email_->toggle(); });

    onClick(cmdDoctor, [this] { cmdDoctor_Click(); });
    ui::upperCaseTyping(txtDoctorID);
    // Enter in the doctor code box looks the code up and, when a doctor is found, moves on to the
    // lines.
    ui::onEnter(txtDoctorID, [this] { action([this] { txtDoctorID_Enter(); }); });
    onClick(lblOpenAddInfo, [this] { frmAddInfo->setVisible(!frmAddInfo->isVisible()); });
    onClick(cmdFileNum, [this] { fileNumbers_->Pick(); });
    onClick(CmdNewFileNo, [this] { fileNumbers_->Generate(); });
    onClick(cmdSaveFileNum, [this] { fileNumbers_->Store(); });
    on(txtFileNumber, &QLineEdit::editingFinished, [this] { fileNumbers_->Validate(); });
    onClick(cmdSave, [this] { cmdSave_Click(false); });
    onClick(cmdPrint, [this] { cmdSave_Click(true); });
    onClick(cmdClose, [this] { close(); });
    // Enter in the surgical history goes to the doctor code when it is still empty, otherwise into
    // the lines.
    ui::onEnter(txtSurgical, [this] {
        if (platform::Trim(txtDoctorID->text()).isEmpty()) txtDoctorID->setFocus();
        else grid_->focusLines();
    });
    // Leaving the surgical history while the department requires the imaging
    // reason: what is still missing is said.
    on(txtSurgical, &QLineEdit::editingFinished, [this] {
        // These checks run only when the department requires the imaging reason. Both messages can
        // appear one after the other, and focus stays where it went.
        if (!session().DeptSetup.ImagingReason) return;
        if (txtReason->text().isEmpty())
            ui::MsgBox(QStringLiteral("No chief complaint or purpose of request is indicated.  Interpretations can be "
                                      "entered only after this information is provided in the request."),
                       ui::vbCritical);
        if (txtSurgical->text().isEmpty())
            ui::MsgBox(QStringLiteral("No surgical history of the patient is indicated.  Interpretations can be "
                                      "entered only after this information is provided in the request. If no "
                                      "surgical history, type-in NONE."),
                       ui::vbCritical);
    });
    // Any mark-up box that is toggled recomputes the mark-ups through InitMarkUps.
    for (QCheckBox* b : {chkStat, chkERPatient, chkHoliday, chkPortable})
        on(b, &QCheckBox::toggled, [this] { InitMarkUps(); });

    // A grid click and an entered cell run the same grdTable_EnterCell.
    connect(grid_, &charging::ChargeGrid::cellEntered, this, [this] { action([this] { grdTable_EnterCell(); }); });
    connect(grid_, &charging::ChargeGrid::cellLeft, this, [this] { grid_->hideEditors(); });
    // The lines are locked before the grid advances, and afterAdvance runs once the move is done.
    connect(grid_, &charging::ChargeGrid::beforeAdvance, this, [this] { lineLocks(); });
    connect(grid_, &charging::ChargeGrid::afterAdvance, this, [this] { action([this] { afterAdvance(); }); });
    connect(grid_, &charging::ChargeGrid::entryFocused, this, [this] { txtEntry_GotFocus(); });
    connect(grid_, &charging::ChargeGrid::entryEnter, this, [this] { action([this] { txtEntry_Enter(); }); });
    // A changed exam code prices its line again.
    grid_->onLineValueChanged(this, charging::ReceivableColumn::Code, [this] { ComputeLineAmount(); });
    connect(grid_->button(), &QPushButton::clicked, this, [this] { action([this] { cmdFilm_Click(); }); });
    connect(grdTable, &grid::FlexGrid::Click, this, [this] { action([this] { grdTable_EnterCell(); }); });
    // No apostrophe typed in the window stays one: it becomes a backtick.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (e != grid_->entry())
            ui::onKeyPress(e, [](int& k) {
                if (k == '\'') k = '`';
            });
}

void frmReceivableEntry::Form_Load() {
    Session& s = session();
    common::LogActivity(QStringLiteral("Open Out-Patient Request Entry Form; "));
    // Cleared so that the first Form_Activate after loading applies the one-time locks and the
    // total again.
    activated_ = false;
    engine_.GetMarkUpOptions();
    InitExamGrid();
    InitSuppliesGrid();
    if (siteRules().additionalDiagnosisCT && s.CurrentDeptForm == QLatin1String("CTSCAN")) lblOpenAddInfo->show();
    if (siteRules().emergencyReceivableRateF) chkHoliday->setText(chkHoliday->text() + QStringLiteral("/E.R. Rate"));
    cmdEmailDetails->setVisible(s.RisSettings.EmailDetails);
    if (s.RisSettings.FileNumEntry)
        for (QWidget* c :
             std::initializer_list<QWidget*>{lblFileNumber, txtFileNumber, cmdFileNum, CmdNewFileNo, cmdSaveFileNum})
            c->show();
    // Runs last, after the grids exist and the holiday caption has been set.
    EvaluateMarkUps();
}

// Clears the request flags and the company class, so the next opening starts as a plain request
// unless the caller sets them again.
void frmReceivableEntry::Form_Unload() {
    CompanyClassID.clear();
    CashRequest = false;
    NursingRequest = false;
    activated_ = false;
    common::LogActivity(QStringLiteral("Exit Receivable Request Entry Form; "));
}

// Fills the header from the billed patient; the caller uses it before Show. Form_Activate then
// reads an admission when the number ends in a digit.
void frmReceivableEntry::HandOver(const BilledPatient& p) {
    txtHospNo->setText(p.HospNo);
    txtOPDNo->setText(p.OPDNo);
    txtSname->setText(p.LastName);
    txtFname->setText(p.FirstName);
    txtMname->setText(p.MiddleName);
    txtRoomNo->setText(p.RoomNo);
    txtBirth->setText(platform::Format(p.BirthDate, QStringLiteral("mm/dd/yyyy")));
    // The admission box receives the same number as the ID box, and endsInDigit on it later
    // decides between an admission and a visit.
    txtAdmNo->setText(p.OPDNo);
    txtAge->setText(p.Age);
    optSex[p.Male ? 0 : 1]->setChecked(true);
    // For example, "3" checks Widow/er. An empty code, a longer code such as "12", or "7" falls
    // back to 1, Single.
    const int civil =
        p.CivilStatus.size() == 1 && p.CivilStatus[0] >= QLatin1Char('0') && p.CivilStatus[0] <= QLatin1Char('5')
            ? p.CivilStatus.toInt()
            : 1;
    optCivil[size_t(civil)]->setChecked(true);
    txtHouse->setText(p.House);
    txtBarangay->setText(p.Barangay);
    txtTown->setText(p.Town);
    Account = p.Account;
    CompanyClassID = p.CompanyClassID;
    // Cleared so that the previous patient's doctor does not carry over to this one.
    txtDoctorID->clear();
    txtDoctor->clear();
    email_->showStored(p.HospNo);
    // A new patient's details are loaded at the next activation.
    loadedAdmNo_.clear();
}

void frmReceivableEntry::Show() { ui::host().showModal(this); }

void frmReceivableEntry::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    // The zero-delay timer runs Form_Activate after the show event returns, so the window is
    // already up when its checks or messages appear.
    QTimer::singleShot(0, this, [this] { action([this] { Form_Activate(); }); });
}

void frmReceivableEntry::Form_Activate() {
    const Session& s = session();
    if (!activated_) {
        // Cash and nursing requests lock line columns 1 to 6.
        if (CashRequest || NursingRequest) grid_->setLocked({1, 2, 3, 4, 5, 6}, true);
        if (s.DeptSetup.AddNurseRequests) {
            fraExams->setEnabled(true);
            grdTable->setEnabled(true);
        }
        // A request that already has an OR number gets its total computed, and Save/Print is
        // disabled.
        if (!txtORNo->text().isEmpty()) {
            ComputeTotal();
            cmdPrint->setEnabled(false);
        }
        activated_ = true;
    }
    // Refreshed on every activation, because the classification of the visit decides charge rate
    // or cash rate.
    lblChargeType->setText(common::CheckOPDClassification(txtOPDNo->text()) ? QStringLiteral(" CHARGE RATE")
                                                                            : QStringLiteral(" CASH RATE"));
    LoadPatientDetails();
}

// The patient's details and rate class. An admission's details are read
// once per admission number, not at every activation (a dialog closing
// over the window activates it again).
void frmReceivableEntry::LoadPatientDetails() {
    const QString adm = txtAdmNo->text();
    if (endsInDigit(adm)) {
        // The same number is not read again when the window is activated once more.
        if (adm == loadedAdmNo_) return;
        const std::optional<charging::inpatient::Admission> a = charging::inpatient::ReadAdmission(adm);
        // With no admission row the header stays as it is and loadedAdmNo_ stays unset, so the
        // next activation tries the read again.
        if (!a) return;
        loadedAdmNo_ = adm;
        txtSname->setText(a->LastName);
        txtFname->setText(a->FirstName);
        txtMname->setText(a->MiddleName);
        txtHospNo->setText(a->HospitalNumber);
        txtAdmNo->setText(a->Idnumber);
        txtRoomNo->setText(a->RoomID);
        txtBirth->setText(a->BirthDate);
        txtAge->setText(a->Age);
        txtHouse->setText(a->HouseStreet);
        txtBarangay->setText(a->Barangay);
        txtTown->setText(common::TownAndProvince(a->Town, a->Province));
        const QString civil = a->CivilStatus;
        // Unlike HandOver, a code outside "0" to "5" leaves the civil status buttons as they are.
        if (civil.size() == 1 && civil[0] >= QLatin1Char('0') && civil[0] <= QLatin1Char('5'))
            optCivil[size_t(civil.toInt())]->setChecked(true);
        optSex[a->Sex == QLatin1String("M") ? 0 : 1]->setChecked(true);
        // The rate class comes from the room shown in the box; it is empty when the room gives no
        // class.
        RateClass_ = RoomClass(txtRoomNo->text()).value_or(QString());
        // Picks the requesting doctor from what the boxes hold now and from the admission.
        const charging::inpatient::RequestingDoctor d =
            charging::inpatient::RequestingDoctorFor({txtDoctorID->text(), txtDoctor->text()}, *a);
        txtDoctorID->setText(d.ID);
        txtDoctor->setText(d.Name);
        // The account number and the company are joined with one space; entry() takes back only
        // the first word.
        Account = a->AccountNum + QStringLiteral(" ") + a->company;
        return;
    }
    // A visit that paid for itself is priced at class A, one billed to a
    // company account at class H; a visit without its row counts as paying.
    const std::optional<VisitAccount> v = OutPatientAccount(txtOPDNo->text());
    // For example, a visit whose AccountNum is empty or equals its HospNum is priced at class A,
    // and one with another account number at class H.
    RateClass_ =
        !v || v->AccountNum == v->HospNum || v->AccountNum.isEmpty() ? QStringLiteral("A") : QStringLiteral("H");
    // A visit's doctor is left as it stands: an empty code is no "none" ("0"),
    // so Save asks for the doctor.
}

void frmReceivableEntry::GetDiagnosis() {
    // sharedChecks calls this just before it tests txtReason.
    charging::inpatient::ReadBriefHistory(txtOPDNo->text(), txtReason->text(), txtSurgical->text());
}

void frmReceivableEntry::cmdDoctor_Click() {
    suite::clsCodeSearch& search = entryCodeSearch();
    // Search mode with the doctor listing; whether a doctor was picked goes to takeDoctor.
    search.SearchMode = true;
    QString text;
    takeDoctor(search.SearchListing(text, suite::ListDoctors));
}

void frmReceivableEntry::txtDoctorID_Enter() {
    takeDoctor(lookup::SearchDoctorOfCodeBox(entryCodeSearch(), txtDoctorID->text()));
}

// The doctor the look-up found goes into both boxes and the lines come next;
// without one the boxes keep the doctor they held.
void frmReceivableEntry::takeDoctor(bool found) {
    // With no doctor found the boxes keep their doctor and the grid stays as it was.
    if (!doctorBoxes_->Take(entryCodeSearch(), found)) return;
    grdTable->setEnabled(true);
    grid_->focusLines();
}

bool frmReceivableEntry::sharedChecks() {
    const Session& s = session();
    // Walk-in "CASH" entries skip the imaging reason check. When the reason is missing the grid is
    // disabled and the user is told.
    if (s.DeptSetup.ImagingReason && txtOPDNo->text() != QLatin1String("CASH")) {
        GetDiagnosis();
        if (platform::Trim(txtReason->text()).isEmpty()) {
            grdTable->setEnabled(false);
            charging::SayNoReason(txtReason);
            return false;
        }
    }
    const QString doctor = txtDoctorID->text();
    // "0" stands for no doctor and passes; any other code must be a doctor of the hospital.
    if (doctor != QLatin1String("0") && !common::IsCoDoctor(doctor)) {
        ui::MsgBox(QStringLiteral("Pls verify the doctor code."), ui::vbInformation, QStringLiteral("Message"));
        txtDoctorID->setFocus();
        return false;
    }
    // When the department setup sets LoginID, an administrator must confirm last; otherwise the
    // checks pass here.
    return !s.DeptSetup.LoginID || security::VerifyAdministrator();
}

ReceivableEntry frmReceivableEntry::entry() const {
    ReceivableEntry e;
    e.ORNo = txtORNo->text();
    e.OPDNo = txtOPDNo->text();
    e.AdmNo = txtAdmNo->text();
    e.HospNo = txtHospNo->text();
    e.RoomNo = txtRoomNo->text();
    e.DoctorID = txtDoctorID->text();
    e.Doctor = txtDoctor->text();
    e.LastName = txtSname->text();
    e.FirstName = txtFname->text();
    e.MiddleName = txtMname->text();
    // For example, an Account of "1234 XYZ" gives "1234".
    e.AccountNum = Account.section(QLatin1Char(' '), 0, 0);
    e.Reason = txtReason->text();
    e.BriefHistory = txtSurgical->text();
    e.Media = txtMedia->text();
    e.Creatinine = txtCreatinine->text();
    e.EKG = txtEKG->text();
    e.Oximeter = txtOximeter->text();
    e.Particular = txtParticular->text();
    e.Relevant = txtRelevant->text();
    e.Precaution = txtPrecaution->text();
    e.Portable = chkPortable->isChecked();
    e.Stat = chkStat->isChecked();
    e.EmailsOffered = session().RisSettings.EmailDetails;
    for (int i = 0; i < 3; ++i) e.Emails[size_t(i)] = email_->address[size_t(i)]->text();
    // Row 0 is the header; each later row is copied whole, one cell per column, and empty rows are
    // kept.
    for (int r = 1; r < grdTable->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grdTable->Cols(); ++c) cells << grdTable->TextMatrix(r, c);
        e.Lines << cells;
    }
    // Supply rows are read only up to lastSupplyRow_ and the grid's row count, and rows without an
    // item are skipped.
    for (int r = 1; r <= lastSupplyRow_ && r < grdSupplies->Rows(); ++r) {
        using Sup = charging::SupplyColumn;
        const auto at = [&](int col) { return grdSupplies->TextMatrix(r, col); };
        if (at(Sup::ItemID).isEmpty()) continue;
        ReceivableSupply sup;
        sup.RevenueID = at(Sup::RevenueID);
        sup.ItemID = at(Sup::ItemID);
        sup.Quantity = at(Sup::Quantity);
        sup.Location = at(Sup::Location);
        sup.InventoryCode = at(Sup::InventoryCode);
        sup.ExamCode = at(Sup::ExamCode);
        sup.ExamRow = at(Sup::ExamRow).toInt();
        e.Supplies << sup;
    }
    return e;
}

bool frmReceivableEntry::SaveRequests(QString& number) {
    // Every refusal below returns false after its message, and only the Saved case reaches the
    // slip number.
    const ReceivableSaveResult r = SaveReceivable(entry());
    switch (r.status) {
    case ReceivableSaveResult::Saved: break;
    case ReceivableSaveResult::NoEntries:
        ui::MsgBox(QStringLiteral("There are no entries to be saved."), ui::vbExclamation);
        return false;
    case ReceivableSaveResult::NoQuantity:
        ui::MsgBox(QStringLiteral("Please indicate the quantity for the exam '") + r.exam + QStringLiteral("'."),
                   ui::vbInformation, QStringLiteral("Outpatient Charges"));
        // The editor leaves the current cell before the grid moves to the quantity cell of the
        // line without a quantity, then enters that cell.
        grid_->leaveCell();
        grid_->setCell(r.line, charging::ReceivableColumn::Quantity);
        grid_->enterCell();
        return false;
    case ReceivableSaveResult::NotChargeable:
        ui::MsgBox(QStringLiteral("The exam '") + r.exam +
                       QStringLiteral("' belongs to no section, doctors' department or stock location, and cannot be "
                                      "charged. Please remove it or enter it again."),
                   ui::vbInformation, QStringLiteral("Outpatient Charges"));
        return false;
    case ReceivableSaveResult::Refused:
        // No address for the e-mail fee: asked for in the e-mail panel.
        if (email_->showRefusal(r.refusal)) return false;
        ui::MsgBox(r.message, ui::vbExclamation);
        // The code cell is entered only when the refusal names a line.
        if (r.line > 0) {
            grid_->leaveCell();
            grid_->setCell(r.line, charging::ReceivableColumn::Code);
            grid_->enterCell();
        }
        return false;
    }
    // The slip number reaches the caller only on a successful save, and lastNumber_ keeps it.
    number = r.SlipNo;
    lastNumber_ = number;
    ui::MsgBox(QStringLiteral("Requests have been saved."), ui::vbInformation);
    return true;
}

void frmReceivableEntry::cmdSave_Click(bool print) {
    const Session& s = session();
    // The checks run before anything is saved, and a failed check leaves the window as it is.
    if (!sharedChecks()) return;
    QString number;
    bool saved = false;
    // saved becomes true only when SaveRequests returns true inside action; a failure leaves it
    // false.
    action([&] { saved = SaveRequests(number); });
    if (saved) {
        charging::LogRequestSave(s.actingEmployeeCode(), (print ? QStringLiteral("SAVE/PRINT OPD REQUEST; HOSPNUM:")
                                                                : QStringLiteral("SAVE OPD REQUEST; HOSPNUM:")) +
                                                             txtHospNo->text() + QStringLiteral("; IDNUM:") +
                                                             txtOPDNo->text());
        common::LogActivity(print ? QStringLiteral("Click Save and Print; ") : QStringLiteral("Click Save; "));
        if (print) {
            // The batch is saved: a printing failure is reported and the window still closes.
            action([&] {
                // Without unified sections one form is printed under the batch number.
                if (!session().DeptSetup.UnifiedSections) {
                    PrintRequestForm(number);
                    return;
                }
                const Session& ss = session();
                const SiteRules& site = siteRules();
                // Each section is paired with its slip number and revenue code; some codes follow
                // the site rules.
                const std::pair<QString, QString> sections[] = {
                    {ss.XRSlipNum, QStringLiteral("XR")},
                    {ss.CTSlipNum, QStringLiteral("CT")},
                    {ss.ULSlipNum, QStringLiteral("US")},
                    {ss.MRISlipNum, site.siteSectionCodes ? QStringLiteral("MS") : QStringLiteral("MI")},
                    {ss.MammoSlipNum, site.siteSectionCodes ? QStringLiteral("MG") : QStringLiteral("MM")},
                    {ss.OBULSlipNum, site.obUltrasoundCodePG ? QStringLiteral("PG")
                                     : site.siteSectionCodes ? QStringLiteral("O1")
                                                             : QStringLiteral("WC")},
                    {ss.NucSlipNum, QStringLiteral("NU")}};
                for (const auto& [slip, revenue] : sections) {
                    // Only sections whose slip number is set are printed, each after its
                    // department is selected and its setup loaded.
                    if (slip.isEmpty()) continue;
                    common::SelectDepartment(revenue);
                    common::LoadRadioSetup(session().CurrentRevenueID);
                    PrintRequestForm(slip);
                }
            });
        }
    }
    // With unified sections the slip numbers are cleared after every attempt, saved or not.
    if (s.DeptSetup.UnifiedSections) common::ClearChargeSlipNums();
    if (saved) {
        // Set before unloading, so the close path does not ask to abandon an entry that is already
        // saved.
        closing_ = true;
        unloadForm();
    }
}

// The charge slip is always printed; the request form is printed only when the department asks for
// it, with the patient photo as the settings say.
void frmReceivableEntry::PrintRequestForm(const QString& number) {
    const Session& s = session();
    const auto print = [&](charging::RequestDocument d, bool photo) {
        charging::PrintDocument(d, number, platform::Trim(txtOPDNo->text()), txtHospNo->text(), photo);
    };
    print(charging::RequestDocument::ChargeSlipNewFormat, false);
    if (s.DeptSetup.OPDRequestForm) print(charging::RequestDocument::RequestForm, s.RisSettings.PatientPhotoOnForm);
}

bool frmReceivableEntry::QueryClose() {
    // A close after a save passes without asking; otherwise only a Yes answer lets the entry go.
    return closing_ || ui::MsgBox(QStringLiteral("Data is not saved. Abandon current entry?"),
                                  ui::vbYesNo | ui::vbQuestion) == ui::vbYes;
}

// Asks at most once: after the first accepted close, closing_ lets later close calls through
// without asking or logging again.
bool frmReceivableEntry::confirmClose() {
    if (closing_) return true;
    if (!closeAllowed()) return false;
    common::LogActivity(QStringLiteral("Exit Receivable Request Entry Form; "));
    closing_ = true;
    return true;
}

void frmReceivableEntry::closeEvent(QCloseEvent* e) {
    if (!confirmClose()) {
        e->ignore();
        return;
    }
    Form::closeEvent(e);
}

// Escape goes through close(), so it gets the same confirmation; once closing_ is set the dialog
// is rejected directly.
void frmReceivableEntry::reject() {
    if (closing_) {
        QDialog::reject();
        return;
    }
    close();
}

} // namespace receivables
