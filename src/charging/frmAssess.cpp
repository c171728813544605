/*
 * Runs the assessment entry window: the user picks a patient type, finds a patient, types exam
 * lines in the charge grid and saves them as an assessment, with an optional charge slip or
 * quotation. Form_Load hides or shows parts from the session and site settings and unloads the
 * window when the department has no mark-up setup. cmdFind_Click looks the patient up, directly or
 * through the patient list, and fillPatient fills the header and enables the exams frame.
 * cmdSave_Click runs CommandChecked, builds a ChargeRequest through entry(), saves it with
 * SaveAssessment, then prints and closes. The flags closing_, EntrySaved and SearchNow carry state
 * between the close question, the save and the activation search.
 */
#include "frmAssess.h"

#include "AssessDocuments.h"
#include "AssessQueries.h"
#include "ChargeRules.h"
#include "ChargeSave.h"
#include "PatientHeader.h"
#include "PricingRules.h"
#include "SopOpener.h"

#include <common/ModFunc_ChargeSlip.h>
#include <common/ModFunc_Lookups.h>
#include <common/modInputFilters.h>
#include <lookup/DoctorCodeSearch.h>
#include <lookup/clsAssessInfo.h>
#include <lookup/frmPatientList.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/registry.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <session/session.h>
#include <session/siterules.h>
#include <suite/clsCodeSearch.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

namespace charging {

namespace {

// The title shared by this window's message boxes and by the prompt that renames a patient-type
// option.
const QString kAssessTitle = QString::fromLatin1(ui::kMsgTitle);
// The workstation setting names under which readCaption reads and optType_DblClick stores the
// captions of the patient-type options.
const QString kAssessApp = QStringLiteral("QUORRAVIZIVEDUR"), kAssessSection = QStringLiteral("FORMASSESS");

// Every box gets an object name; the read-only ones are filled only from the patient look-up or by
// computation, never by typing.
QLineEdit* assessBox(QWidget* parent, const QString& name, bool readOnly = false) {
    auto* e = ui::make<QLineEdit>(parent, name);
    e->setReadOnly(readOnly);
    return e;
}

// Each labelled pair takes two grid columns: assessLabelled(pg, 0, 3, ...) puts the caption in
// column 3 and the box in column 4.
void assessLabelled(QGridLayout* g, int row, int col, const QString& caption, QWidget* w) {
    g->addWidget(new QLabel(caption), row, col);
    g->addWidget(w, row, col + 1);
}

// A plain address check: one "@", a dotted domain, no blanks.
bool assessValidEmail(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return re.match(text.trimmed()).hasMatch();
}

// The session keeps one shared code search; the first doctor look-up creates it and later ones
// reuse it.
suite::clsCodeSearch& assessCodeSearch() {
    Session& s = session();
    if (!s.CodeSearch) s.CodeSearch = std::make_shared<suite::clsCodeSearch>();
    return *s.CodeSearch;
}

} // namespace

// Closing the window also unloads it, so each opening starts from Form_Load.
frmAssess::frmAssess() : Form(QStringLiteral("frmAssess"), QStringLiteral("Assessment Entry")) {
    setMessageTitle(kAssessTitle);
    setActivityName(QStringLiteral("Assessment Entry"));
    setUnloadOnClose(true);
}

// Builds every widget before any connection; the apostrophe rule at the end relies on this, since
// findChildren only finds the line edits that already exist.
void frmAssess::build() {
    auto* root = new QVBoxLayout(this);
    Shape2 = ui::make<QFrame>(this, QStringLiteral("Shape2"));
    Shape2->setAutoFillBackground(true);
    auto* band = new QHBoxLayout(Shape2);
    Label6 = ui::make<QLabel>(Shape2, QStringLiteral("Label6"), QStringLiteral("Assessment Entry"));
    band->addWidget(Label6, 1);
    auto* sop = ui::make<QPushButton>(Shape2, QStringLiteral("Label12"), QStringLiteral("View/Print SOP"));
    sop->setFlat(true);
    sop->setAutoDefault(false);
    band->addWidget(sop);
    // The procedures viewer opens once a patient is in.
    onClick(sop, [this] {
        // Without a hospital number there is no patient whose procedures could be shown.
        if (!txtHospNum->text().isEmpty()) openSopWindow();
    });
    root->addWidget(Shape2);

    // Patient and patient type.
    auto* top = new QHBoxLayout;
    auto* patient = ui::make<QGroupBox>(this, QStringLiteral("fraPatient"), QStringLiteral("Patient's Name"));
    auto* pg = new QGridLayout(patient);
    txtSname = assessBox(patient, QStringLiteral("txtSname"));
    txtSname->setMaxLength(30);
    ui::upperCaseTyping(txtSname);
    cmdFind = ui::make<QPushButton>(patient, QStringLiteral("cmdFind"), QStringLiteral("Find"));
    assessLabelled(pg, 0, 0, QStringLiteral("LastName/HospNo:"), txtSname);
    pg->addWidget(cmdFind, 0, 2);
    // These read-only boxes are filled through the patient header when a patient is found and
    // cleared by any edit of the name.
    txtFname = assessBox(patient, QStringLiteral("txtFname"), true);
    txtMname = assessBox(patient, QStringLiteral("txtMname"), true);
    txtIDNum = assessBox(patient, QStringLiteral("txtIDNum"), true);
    txtHospNum = assessBox(patient, QStringLiteral("txtHospNum"), true);
    txtAge = assessBox(patient, QStringLiteral("txtAge"), true);
    assessLabelled(pg, 1, 0, QStringLiteral("First Name:"), txtFname);
    assessLabelled(pg, 2, 0, QStringLiteral("Middle Name:"), txtMname);
    assessLabelled(pg, 0, 3, QStringLiteral("AdmNo:"), txtIDNum);
    assessLabelled(pg, 1, 3, QStringLiteral("HospNo:"), txtHospNum);
    assessLabelled(pg, 2, 3, QStringLiteral("Age:"), txtAge);
    // No key hints under the name: F1 and F2 open nothing in this box.
    cmdEmailDetails =
        ui::make<QPushButton>(patient, QStringLiteral("cmdEmailDetails"), QStringLiteral("&E-Mail Details"));
    cmdEmailDetails->setToolTip(QStringLiteral("E-Mail Address(es) details"));
    pg->addWidget(cmdEmailDetails, 3, 4);
    top->addWidget(patient, 1);

    auto* type = ui::make<QGroupBox>(this, QStringLiteral("fraType"), QStringLiteral("Patient Type"));
    auto* tl = new QVBoxLayout(type);
    // listOption turns these three options into the list option handed to the patient look-up and
    // the picker.
    optWalkin = ui::make<QRadioButton>(type, QStringLiteral("optWalkin"), QStringLiteral("OPD&CASH"));
    optReg = ui::make<QRadioButton>(type, QStringLiteral("optReg"), QStringLiteral("&Out Patients"));
    optConfined = ui::make<QRadioButton>(type, QStringLiteral("optConfined"), QStringLiteral("In Patients"));
    for (QRadioButton* o : {optWalkin, optReg, optConfined}) tl->addWidget(o);
    top->addWidget(type);
    root->addLayout(top);

    // Diagnosis.
    fraDiagnosis = ui::make<QGroupBox>(this, QStringLiteral("fraDiagnosis"));
    auto* dg = new QGridLayout(fraDiagnosis);
    txtReason = assessBox(fraDiagnosis, QStringLiteral("txtReason"));
    txtSurgical = assessBox(fraDiagnosis, QStringLiteral("txtSurgical"));
    txtRemarks = assessBox(fraDiagnosis, QStringLiteral("txtRemarks"));
    assessLabelled(dg, 0, 0, QStringLiteral("Reason for the Imaging:"), txtReason);
    assessLabelled(dg, 1, 0, QStringLiteral("Brief History of the Patient :"), txtSurgical);
    assessLabelled(dg, 2, 0, QStringLiteral("Remarks: "), txtRemarks);
    lblTransplant = ui::make<QLabel>(fraDiagnosis, QStringLiteral("lblTransplant"), QStringLiteral("Transplant : "));
    // Form_Load hides this combo and its caption, and no code here shows them again.
    patientTypeCmb = ui::make<QComboBox>(fraDiagnosis, QStringLiteral("patientTypeCmb"));
    patientTypeCmb->addItems({QStringLiteral("Non-Transplant"), QStringLiteral("Transplant")});
    dg->addWidget(lblTransplant, 2, 2);
    dg->addWidget(patientTypeCmb, 2, 3);
    frRad = ui::make<QGroupBox>(fraDiagnosis, QStringLiteral("frRad"), QStringLiteral("RadTech"));
    auto* rl = new QHBoxLayout(frRad);
    txtRadTechID = assessBox(frRad, QStringLiteral("txtRadTechID"));
    txtRadTech = assessBox(frRad, QStringLiteral("txtRadTech"));
    cmdRadCode = ui::make<QPushButton>(frRad, QStringLiteral("cmdRadCode"), QStringLiteral("..."));
    rl->addWidget(txtRadTechID);
    rl->addWidget(txtRadTech);
    rl->addWidget(cmdRadCode);
    dg->addWidget(frRad, 0, 2, 2, 2);
    root->addWidget(fraDiagnosis);

    // The technologists' pick list (a panel over the window).
    const TechnologistPanel techs = MakeTechnologistPanel(this);
    // The panel's parts are kept as fields so that the technologist button, the list clicks and
    // the close image can reach them.
    pctDoctors = techs.panel;
    lblDoctors = techs.caption;
    Image7 = techs.close;
    grdDoctors = techs.list;
    // A fixed position, because the panel lies over the window instead of taking a place in a
    // layout.
    pctDoctors->setGeometry(560, 335, 420, 260);

    // Exams: grid, mark-up boxes, total and requesting doctor.
    fraExams = ui::make<QGroupBox>(this, QStringLiteral("fraExams"));
    auto* el = new QVBoxLayout(fraExams);
    auto* marks = new QHBoxLayout;
    chkStat = ui::make<QCheckBox>(fraExams, QStringLiteral("chkStat"), QStringLiteral("Stat"));
    chkERPatient = ui::make<QCheckBox>(fraExams, QStringLiteral("chkERPatient"), QStringLiteral("ER Patient"));
    chkHoliday = ui::make<QCheckBox>(fraExams, QStringLiteral("chkHoliday"), QStringLiteral("&Holiday"));
    chkPortable = ui::make<QCheckBox>(fraExams, QStringLiteral("chkPortable"), QStringLiteral("Portable"));
    for (QCheckBox* b : {chkStat, chkERPatient, chkHoliday, chkPortable}) marks->addWidget(b);
    marks->addStretch(1);
    el->addLayout(marks);
    grdTable = ui::make<FlexGrid>(fraExams, QStringLiteral("grdTable"));
    grdTable->setMinimumHeight(220);
    el->addWidget(grdTable, 1);
    // grid_ owns the cell editors and their signals, and lines_ reads the typed lines back for
    // entry(); both wrap the same grdTable.
    grid_ = new ChargeGrid(grdTable);
    lines_ = std::make_unique<GridLines>(*grdTable);
    // The choices of the grid's combo editor, handled by cmbType_Change and cmbType_Enter.
    grid_->combo()->addItems({QStringLiteral("Stat"), QStringLiteral("Routine")});
    auto* foot = new QHBoxLayout;
    auto* doctor = ui::make<QGroupBox>(fraExams, QStringLiteral("fraDoctor"), QStringLiteral("Requesting Doctor"));
    auto* dl = new QHBoxLayout(doctor);
    txtDoctorID = assessBox(doctor, QStringLiteral("txtDoctorID"));
    // "0" stands for no requesting doctor; ClearEntry and fillPatient restore it the same way.
    txtDoctorID->setText(QStringLiteral("0"));
    txtDoctorID->setMaximumWidth(90);
    txtDoctor = assessBox(doctor, QStringLiteral("txtDoctor"));
    cmdDoctor = ui::make<QPushButton>(doctor, QStringLiteral("cmdDoctor"), QStringLiteral("..."));
    dl->addWidget(txtDoctorID);
    dl->addWidget(txtDoctor, 1);
    dl->addWidget(cmdDoctor);
    // The assessment names a doctor found "DR. LAST,FIRST MIDDLE".
    doctorBoxes_ = new lookup::DoctorBoxes(txtDoctorID, txtDoctor, [](const suite::DoctorRecordType& d) {
        // The last name, a comma without a space, then the first and middle names separated by one
        // space.
        return QStringLiteral("DR. ") + d.LastName + QStringLiteral(",") + d.FirstName + QStringLiteral(" ") +
               d.MiddleName;
    });
    foot->addWidget(doctor, 1);
    foot->addWidget(new QLabel(QStringLiteral("Total Amount:")));
    txtGross = assessBox(fraExams, QStringLiteral("txtGross"), true);
    txtGross->setAlignment(Qt::AlignRight);
    txtGross->setMaximumWidth(120);
    foot->addWidget(txtGross);
    el->addLayout(foot);
    root->addWidget(fraExams, 1);

    // E-mail details (a panel over the window).
    fraEmail = ui::make<QGroupBox>(this, QStringLiteral("fraEmail"));
    auto* eg = new QGridLayout(fraEmail);
    const char* captions[] = {"E-mail :", "Alternate E-mail1 :", "Alternate E-mail2 :"};
    for (int i = 0; i < 3; ++i) {
        // Index 0 is the main address, the one CheckEmailChargeSlip works with; indexes 1 and 2
        // are the alternates.
        txtEmailAdd[i] = assessBox(fraEmail, ui::arrayName(QStringLiteral("txtEmailAdd"), i));
        txtEmailAdd[i]->setMaxLength(100);
        assessLabelled(eg, i, 0, QString::fromLatin1(captions[i]), txtEmailAdd[i]);
    }
    txtCPNum = assessBox(fraEmail, QStringLiteral("txtCPNum"));
    assessLabelled(eg, 3, 0, QStringLiteral("Mobile Number :"), txtCPNum);
    txtEmailChargeSlip = assessBox(fraEmail, QStringLiteral("txtEmailChargeSlip"));
    txtEmailChargeSlip->setToolTip(QStringLiteral("This will check if chargeslip exists on request file"));
    assessLabelled(eg, 4, 0, QStringLiteral("Use ChargeSlip"), txtEmailChargeSlip);
    cmdOkEmailAdds = ui::make<QPushButton>(fraEmail, QStringLiteral("cmdOkEmailAdds"), QStringLiteral("OK"));
    cmdCancelOK = ui::make<QPushButton>(fraEmail, QStringLiteral("cmdCancelOK"), QStringLiteral("Cancel"));
    eg->addWidget(cmdOkEmailAdds, 5, 0);
    eg->addWidget(cmdCancelOK, 5, 1);
    fraEmail->setGeometry(420, 90, 380, 220);
    // The panel stays hidden until cmdEmailDetails_Click shows it over the window.
    MakeOverlayPanel(*fraEmail);
    fraEmail->hide();

    // File number and commands.
    auto* cmds = new QHBoxLayout;
    fraFileNumber = ui::make<QGroupBox>(this, QStringLiteral("fraFileNumber"));
    auto* fl = new QHBoxLayout(fraFileNumber);
    fl->addWidget(new QLabel(QStringLiteral("File Number :")));
    txtFileNumber = assessBox(fraFileNumber, QStringLiteral("txtFileNumber"));
    fl->addWidget(txtFileNumber);
    cmdFileNum = ui::make<QPushButton>(fraFileNumber, QStringLiteral("cmdFileNum"), QStringLiteral("..."));
    cmdNewFileNo = ui::make<QPushButton>(fraFileNumber, QStringLiteral("cmdNewFileNo"), QStringLiteral("*New"));
    cmdSaveFileNum = ui::make<QPushButton>(fraFileNumber, QStringLiteral("cmdSaveFileNum"), QStringLiteral("Save"));
    for (QPushButton* b : {cmdFileNum, cmdNewFileNo, cmdSaveFileNum}) fl->addWidget(b);
    // This window's proposals always carry the cash code.
    fileNumbers_ = std::make_unique<FileNumberPanel>(
        FileNumberControls{txtFileNumber, cmdNewFileNo, cmdSaveFileNum, txtHospNum, txtSname, txtFname, txtMname},
        [] { return session().DeptSetup.CashFileNum; });
    cmds->addWidget(fraFileNumber);
    cmds->addStretch(1);
    cmdSave = ui::make<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdPrint = ui::make<QPushButton>(this, QStringLiteral("cmdPrint"), QStringLiteral("Save/&Print"));
    cmdRequestQuotation =
        ui::make<QPushButton>(this, QStringLiteral("cmdRequestQuotation"), QStringLiteral("Request for Quotation"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("E&xit"));
    for (QPushButton* b : {cmdSave, cmdPrint, cmdRequestQuotation, cmdClose}) cmds->addWidget(b);
    root->addLayout(cmds);
    resize(1000, 720);
    // Only the top band and its title take the colour scheme.
    setScheme({Shape2}, {Label6});

    // Connections.
    for (QRadioButton* o : {optWalkin, optReg, optConfined}) {
        onClick(o, [this] { optType_Click(); });
        o->installEventFilter(this);
    }
    onClick(cmdFind, [this] { cmdFind_Click(); });
    // Enter in the name box runs the same search as Find, inside action().
    ui::onEnter(txtSname, [this] { action([this] { cmdFind_Click(); }); });
    // Esc in the name box asks to close the window, which goes through the close question.
    ui::onEscape(txtSname, [this] { close(); });
    // Only edits made by the user clear the found patient; setText, as in HandOverPaid, does not
    // emit textEdited.
    on(txtSname, &QLineEdit::textEdited, [this] { txtSname_Change(); });
    onClick(cmdEmailDetails, [this] { cmdEmailDetails_Click(); });
    onClick(cmdOkEmailAdds, [this] { cmdOkEmailAdds_Click(); });
    onClick(cmdCancelOK, [this] { cmdCancelOK_Click(); });
    onClick(cmdDoctor, [this] { cmdDoctor_Click(); });
    // The list is filtered by whatever name is already typed in the technologist box.
    onClick(cmdRadCode, [this] { ShowTechnologists(*grdDoctors, *lblDoctors, *pctDoctors, txtRadTech->text()); });
    onClick(Image7, [this] { pctDoctors->hide(); });
    // A short list picks on a single click; any list on a double click.
    on(grdDoctors, &FlexGrid::Click, [this] {
        // Rows() counts every row of the list, so a list of fewer than eight rows takes a single
        // click as the choice.
        if (grdDoctors->Rows() < 8) PickTechnologist(*grdDoctors, *txtRadTechID, *txtRadTech, *pctDoctors);
    });
    on(grdDoctors, &FlexGrid::DblClick,
       [this] { PickTechnologist(*grdDoctors, *txtRadTechID, *txtRadTech, *pctDoctors); });
    DoctorCodeKeys(txtDoctorID, [this] { action([this] { txtDoctorID_Enter(); }); });
    // An outside doctor's name is typed in capitals; Enter goes on to the lines.
    ui::onKeyPress(txtDoctor, [this](int& k) {
        if (k == ui::vbKeyReturn) {
            // Setting the key to 0 swallows the Return, so it never reaches the name box.
            k = 0;
            if (grdTable->isVisible()) grdTable->setFocus();
        } else {
            // Every other key is turned to its upper-case form.
            k = common::UpperKeyAscii(k);
        }
    });
    ui::onEnter(txtReason, [this] { txtSurgical->setFocus(); });
    ui::onEnter(txtSurgical, [this] { txtRemarks->setFocus(); });
    // Leaving either reason box checks that the imaging reason is given.
    for (QLineEdit* e : {txtReason, txtSurgical}) e->installEventFilter(this);
    on(txtEmailChargeSlip, &QLineEdit::editingFinished,
       [this] { CheckEmailChargeSlip(*txtEmailChargeSlip, *txtEmailAdd[0], SlipNumberText::AsTyped); });
    onClick(cmdSave, [this] { cmdSave_Click(Finish::Save); });
    onClick(cmdPrint, [this] { cmdSave_Click(Finish::Print); });
    onClick(cmdRequestQuotation, [this] { cmdSave_Click(Finish::Quote); });
    onClick(cmdClose, [this] { close(); });
    onClick(cmdFileNum, [this] { fileNumbers_->Pick(); });
    onClick(cmdNewFileNo, [this] { fileNumbers_->Generate(); });
    onClick(cmdSaveFileNum, [this] { fileNumbers_->Store(); });
    on(txtFileNumber, &QLineEdit::editingFinished, [this] { fileNumbers_->Validate(); });
    for (MarkUpKind k : {MarkUpKind::Stat, MarkUpKind::ER, MarkUpKind::Holiday, MarkUpKind::Portable})
        on(checkBoxes().of(k), &QCheckBox::toggled, [this, k] {
            // Any mark-up box recomputes the mark-ups; Portable also runs the cell entry again on
            // the current cell.
            InitMarkUps();
            if (k == MarkUpKind::Portable) grdTable_EnterCell();
        });

    connect(grid_, &ChargeGrid::cellEntered, this, [this] { action([this] { grdTable_EnterCell(); }); });
    // The editors are hidden before the code is checked, so a code typed but not confirmed is
    // dropped from the cell that was just left.
    connect(grid_, &ChargeGrid::cellLeft, this, [this] {
        grid_->hideEditors();
        action([this] { dropUnconfirmedCode(); });
    });
    // lineLocks runs before the grid moves on to another cell.
    connect(grid_, &ChargeGrid::beforeAdvance, this, [this] { lineLocks(); });
    connect(grid_, &ChargeGrid::entryFocused, this, [this] { txtEntry_GotFocus(); });
    connect(grid_, &ChargeGrid::entryEnter, this, [this] { action([this] { txtEntry_Enter(); }); });
    // A change in the code column recomputes that line's amount.
    grid_->onLineValueChanged(this, AssessColumn::Code, [this] { ComputeLineAmount(); });
    connect(grid_->button(), &QPushButton::clicked, this, [this] { action([this] { cmdFilm_Click(); }); });
    on(grid_->combo(), &QComboBox::currentTextChanged, [this] { cmbType_Change(); });
    connect(grid_, &ChargeGrid::comboEnter, this, [this] { action([this] { cmbType_Enter(); }); });
    connect(grdTable, &FlexGrid::Click, this, [this] { action([this] { grdTable_EnterCell(); }); });
    grid_->entry()->installEventFilter(this);
    grid_->combo()->installEventFilter(this);
    on(grid_->entry(), &QLineEdit::textEdited, [this] { txtEntry_Edited(); });
    // No apostrophe typed in the window stays one: it becomes a backtick. The
    // line editor's own key rules come first (a number cell refuses it).
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (e != grid_->entry())
            ui::onKeyPress(e, [](int& k) {
                if (k == '\'') k = '`';
            });
}

// Leaving the reason or history box while the department requires the
// imaging reason and none is typed: the message, and back to the reason.
void frmAssess::reasonLeft() {
    // Nothing happens when the department does not require a reason or one is already typed.
    if (!session().DeptSetup.ImagingReason || !txtReason->text().isEmpty()) return;
    SayNoReason(txtReason);
}

void frmAssess::Form_Load() {
    Session& s = session();
    // Clears any pending search, so an activation only searches when SearchNow is set again later.
    SearchNow = false;
    // The mark-up options are read before the grid is set up and before the mark-ups are
    // evaluated.
    engine_.GetMarkUpOptions();
    InitAssessGrid();
    // Walk-in entry needs both settings: the hospital flag anything but "False" and the
    // department's WalkIn on. A flag of "True" with WalkIn off hides the option.
    const bool walkInAllowed = s.HospitalInfo.IsAllowWalkInEntry != QLatin1String("False") && s.DeptSetup.WalkIn;
    optWalkin->setVisible(walkInAllowed);
    const MarkUpEvaluation eval = engine_.EvaluateMarkUps(*this, QString());
    if (!eval.SetupFound) {
        // Without the department's mark-up settings nothing can be priced.
        QTimer::singleShot(0, this, [this] { unloadForm(); });
        return;
    }
    if (!s.RisSettings.FileNumEntry) {
        fraFileNumber->setEnabled(false);
        fraFileNumber->hide();
    }
    // Captions come from the workstation settings before the outpatient option is checked as the
    // default.
    for (QRadioButton* o : {optWalkin, optReg, optConfined}) readCaption(o);
    optReg->setChecked(true);
    patientTypeCmb->hide();
    lblTransplant->hide();
    cmdEmailDetails->setVisible(s.RisSettings.EmailDetails);
    const SiteRules& site = siteRules();
    cmdRequestQuotation->setVisible(site.quotationRequest);
    const bool radTech = site.technologistOnCharge;
    frRad->setVisible(radTech);
    if (site.performReasonOnCharge) {
        frRad->setTitle(QStringLiteral("Performed by"));
        lblDoctors->setText(QStringLiteral("Performed by"));
    }
    // The remarks box is narrower when the technologist frame shares its row.
    txtRemarks->setMinimumWidth(radTech ? 237 : 271);
    // The exams frame stays disabled until a patient is found.
    fraExams->setEnabled(false);
}

void frmAssess::Show() { ui::host().showModal(this); }

// A paid hand-over keeps the receipt number and its items and puts the last name in the name box,
// ready for the search.
void frmAssess::HandOverPaid(const QString& orNumber, const QString& items, const QString& lastName) {
    OrNumber = orNumber;
    ItemID = items;
    Paid = true;
    txtSname->setText(lastName);
}

void frmAssess::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    // Activation is queued after the show event, so it runs once the window is actually on screen.
    QTimer::singleShot(0, this, [this] { action([this] { Form_Activate(); }); });
}

void frmAssess::Form_Activate() {
    if (txtSname->isEnabled()) txtSname->setFocus();
    // The activation search only runs when SearchNow has been set since the last time.
    if (!SearchNow) return;
    // One search per hand-over: later activations keep what the user set.
    SearchNow = false;
    cmdFind_Click();
}

bool frmAssess::QueryClose() {
    // Closing goes ahead without a question once closing has started, while the name box is empty,
    // or after a save; otherwise only a Yes closes.
    return closing_ || txtSname->text().isEmpty() || EntrySaved ||
           ui::MsgBox(QStringLiteral("Abandon current entry?"), ui::vbYesNo | ui::vbQuestion) == ui::vbYes;
}

bool frmAssess::confirmClose() {
    // closing_ is latched on the first allowed close, so later close requests, such as the reject
    // that follows, skip the question.
    if (closing_) return true;
    if (!closeAllowed()) return false;
    closing_ = true;
    return true;
}

void frmAssess::closeEvent(QCloseEvent* e) {
    if (!confirmClose()) {
        e->ignore();
        return;
    }
    Form::closeEvent(e);
}

// Esc and the close button go through the close question; once it is
// answered the dialog ends as any other.
void frmAssess::reject() {
    // Once closing has been allowed, the dialog ends as a plain reject; before that, Esc goes
    // through close() and so through closeEvent.
    if (closing_) {
        QDialog::reject();
        return;
    }
    close();
}

// The registry key and default caption of a patient-type option.
std::pair<QString, QString> frmAssess::captionKey(QRadioButton* o) const {
    // The last branch covers the in-patient option and any other button passed in.
    if (o == optWalkin) return {QStringLiteral("OPDCASHOPTION"), QStringLiteral("OPD CASH")};
    if (o == optReg) return {QStringLiteral("OPD"), QStringLiteral("OUTPATIENT")};
    return {QStringLiteral("IPD"), QStringLiteral("INPATIENT")};
}

void frmAssess::readCaption(QRadioButton* o) {
    const auto [key, deflt] = captionKey(o);
    // The stored caption wins, and the default is shown when none is stored.
    o->setText(platform::GetSetting(kAssessApp, kAssessSection, key, deflt));
}

// A double-click renames the option on this workstation; an empty answer keeps it.
void frmAssess::optType_DblClick(QRadioButton* o) {
    // An empty answer stores nothing, but the caption is read back in either case.
    const QString text = ui::InputBox(QStringLiteral("Set option description :"), kAssessTitle, QString());
    if (!text.isEmpty()) platform::SaveSetting(kAssessApp, kAssessSection, captionKey(o).first, text);
    readCaption(o);
}

// ---- Patient -----------------------------------------------------------------------

int frmAssess::listOption() const {
    // The numbers are passed on as the list option of the look-up and of the picker; with no
    // option checked the result is 0.
    if (optWalkin->isChecked()) return 1;
    if (optReg->isChecked()) return 4;
    if (optConfined->isChecked()) return 3;
    return 0;
}

void frmAssess::optType_Click() {
    // Changing the patient type discards the patient and the lines typed so far.
    ClearEntry();
    txtSname->setFocus();
}

void frmAssess::ClearEntry() {
    for (QLineEdit* e : {txtIDNum, txtFname, txtMname, txtDoctorID, txtDoctor, txtSname, txtHospNum, txtGross, txtAge})
        e->clear();
    // The cleared doctor code is put back to "0", meaning no requesting doctor.
    txtDoctorID->setText(QStringLiteral("0"));
    fraExams->setEnabled(false);
    // The grid is cleared and then set up again, so its headings and layout come back for the next
    // patient.
    grdTable->Clear();
    InitAssessGrid();
    txtSname->setFocus();
}

void frmAssess::txtSname_Change() {
    // Any typed change to the name drops the found patient and locks the exams, so lines cannot be
    // entered for a patient who is no longer shown.
    for (QLineEdit* e : {txtIDNum, txtHospNum, txtFname, txtMname, txtAge}) e->clear();
    fraExams->setEnabled(false);
}

void frmAssess::fillPatient(bool walkInCash) {
    const lookup::clsAssessInfo& p = lookup::AssessInfo();
    // For a walk-in cash patient the ID box shows "CASH"; cmdFind_Click then treats that as no ID
    // and searches by the hospital number or the name.
    patientHeader().show({p.LastName, p.FirstName, p.MiddleName, p.HospNumber,
                          walkInCash ? QStringLiteral("CASH") : p.Idnumber, QString(), p.Age});
    // The file number is read again for the patient that was just found.
    if (session().RisSettings.FileNumEntry) txtFileNumber->setText(common::GetFileNum(txtHospNum->text().trimmed()));
    fraExams->setEnabled(true);
    // A visit without a requesting doctor gets "0" and no name.
    const bool doctor = !p.ReqDocID.trimmed().isEmpty();
    // A visit with a blank doctor ID gets "0" and an empty name, the same as a cleared entry.
    txtDoctorID->setText(doctor ? p.ReqDocID : QStringLiteral("0"));
    txtDoctor->setText(doctor ? p.ReqDocName : QString());
    // A new patient starts without the previous patient's addresses.
    for (QLineEdit* e : txtEmailAdd) e->clear();
    txtCPNum->clear();
    // The grid taking the focus opens the line editor on its current cell,
    // so that the first line is typed straight after the patient is found.
    grdTable->setFocus();
    grid_->enterCell();
}

void frmAssess::cmdFind_Click() {
    const int option = listOption();
    QString text;
    // Field 3 is the default; field 2 is used when the search text is a number or an ID.
    int field = 3;
    const QString id = txtIDNum->text();
    // A walk-in patient who already has a hospital number is searched again by that number.
    if (!txtHospNum->text().isEmpty() && optWalkin->isChecked()) {
        text = txtHospNum->text();
        field = 2;
    } else if (id != QLatin1String("CASH") && id.size() > 1) {
        text = id;
        field = 2;
    } else {
        text = txtSname->text();
        const QString t = text.trimmed();
        // A name-box text that is numeric, ends in 'B' or starts with 'T' is searched as field 2:
        // "12345" and "T0012" use field 2, while a text such as "SMITH" uses field 3.
        field = platform::IsNumeric(t) || t.endsWith(QLatin1Char('B')) || t.startsWith(QLatin1Char('T')) ? 2 : 3;
    }
    if (text.isEmpty()) {
        ui::MsgBox(QStringLiteral("Enter search text."));
        return;
    }
    lookup::clsAssessInfo& info = lookup::AssessInfo();
    if (info.PatientInformationFound(option, field, text)) {
        fillPatient(false);
    } else {
        // When the direct look-up finds no one, the picker opens with the name box text, whatever
        // text was searched.
        lookup::frmPatientList& picker = lookup::frmPatientList::instance();
        picker.ListOption = option;
        picker.ComboBoxEnable = false;
        picker.SearchString = txtSname->text();
        picker.SearchField = field;
        picker.Show();
        // A picker closed without a choice hands back no one.
        const QString picked = picker.Idnumber;
        // A picker that reports no search option is followed with option 1.
        const QString followOption = picker.SearchOption1().isEmpty() ? QStringLiteral("1") : picker.SearchOption1();
        // The chosen patient is read again by ID (field 2); only a walk-in search fills the header
        // as a cash patient.
        if (!picked.isEmpty() && info.PatientInformationFound(followOption.toInt(), 2, picked))
            fillPatient(optWalkin->isChecked());
    }
    // With file numbers on, a found patient whose box is still empty gets the stored number, and
    // if there is none, a new proposal.
    if (session().RisSettings.FileNumEntry && !txtHospNum->text().trimmed().isEmpty() &&
        txtFileNumber->text().trimmed().isEmpty()) {
        txtFileNumber->setText(common::GetFileNum(txtHospNum->text().trimmed()));
        // A patient without a number of the section gets a proposal.
        if (txtFileNumber->text().trimmed().isEmpty()) fileNumbers_->Generate();
    }
    loadEmailAddresses();
}

void frmAssess::loadEmailAddresses() {
    // Stored addresses are only loaded when the e-mail details are enabled and a hospital number
    // is known.
    if (!session().RisSettings.EmailDetails || txtHospNum->text().trimmed().isEmpty()) return;
    ShowStoredEmailAddresses(txtEmailAdd, txtHospNum->text());
}

void frmAssess::cmdEmailDetails_Click() {
    // A second click while the panel is open does nothing, so typed addresses are not disturbed.
    if (fraEmail->isVisible()) return;
    fraEmail->show();
    fraEmail->raise();
    txtEmailAdd[0]->setFocus();
}

void frmAssess::cmdOkEmailAdds_Click() {
    for (QLineEdit* e : txtEmailAdd) {
        // Empty boxes are skipped; each non-empty box is checked on its own, and a bad one is
        // cleared with a message.
        if (e->text().isEmpty()) continue;
        if (!assessValidEmail(e->text())) {
            ui::MsgBox(QStringLiteral("Invalid Email Address"));
            e->clear();
        }
    }
    // The panel closes even after a rejected address, which leaves that box empty.
    fraEmail->hide();
}

void frmAssess::cmdCancelOK_Click() {
    // Cancel clears only the alternate addresses and keeps the main address and the mobile number.
    txtEmailAdd[1]->clear();
    txtEmailAdd[2]->clear();
    fraEmail->hide();
}

void frmAssess::cmdDoctor_Click() {
    // A look-up that returns false leaves the focus where it was.
    if (!doctorBoxes_->LookUp(assessCodeSearch())) return;
    txtDoctor->setFocus();
}

// Enter in the doctor code: "0" with outside doctors allowed goes to the name
// box for the outside doctor's name; any other code is looked up.
void frmAssess::txtDoctorID_Enter() {
    // Trim lets " 0 " count as "0"; when outside doctors are not allowed, "0" is looked up like
    // any other code.
    if (platform::Trim(txtDoctorID->text()) == QLatin1String("0") && session().DeptSetup.OutsideDoctors) {
        // The typed "0" is kept as it stands, and the name box is left for the outside doctor's
        // name.
        doctorBoxes_->KeepTypedCode();
        txtDoctor->setFocus();
        return;
    }
    cmdDoctor_Click();
}

// The ID number goes to the look-up as it stands in the box.
void frmAssess::GetDiagnosis() {
    // Without admission details, the complaint and diagnosis already held are kept.
    const std::optional<AdmissionDetails> d = GetPatientAdmissionDetails(txtIDNum->text());
    if (!d) return;
    chiefComplaint_ = d->ChiefComplaint;
    admDiagnosis_ = d->AdmDiagnosis;
}

PatientHeader frmAssess::patientHeader() const {
    return PatientHeader(
        *this, {.HospNum = txtHospNum, .IdNum = txtIDNum, .BriefHistory = [this] { return txtSurgical->text(); }});
}

ChargeRequest frmAssess::entry() const {
    ChargeRequest q;
    q.Header = patientHeader().header();
    q.Header.Remarks = txtRemarks->text();
    // The technologist ID is trimmed; the remarks are passed as typed.
    q.Header.RadTechID = txtRadTechID->text().trimmed();
    q.Flags.OutPatientType = optReg->isChecked();
    // Rows are read from 1, so row 0 of the grid never becomes a line, and each line records the
    // grid row it came from.
    for (int r = 1; r < grdTable->Rows(); ++r) {
        RequestItem l;
        // Only the ChargeLine part of the request item is filled from the assessment columns; the
        // row is set next.
        static_cast<ChargeLine&>(l) = ReadLine(*lines_, r, LineColumns::Assessment());
        l.Row = r;
        q.Lines << l;
    }
    return q;
}

// The checks before a command saves, each stopping it with its message: the
// reason for the imaging (where the department requires it), the requesting
// doctor (not for a quotation), then the administrator's confirmation where
// the department asks for one.
bool frmAssess::CommandChecked(Finish how) {
    const Session& s = session();
    if (s.DeptSetup.ImagingReason && platform::Trim(txtReason->text()).isEmpty()) {
        SayNoReason(txtReason);
        return false;
    }
    if (how != Finish::Quote) {
        const QString code = txtDoctorID->text();
        // Code "0" passes this check and a co-doctor code passes too; any other code stops the
        // save with the message.
        if (code != QLatin1String("0") && !common::IsCoDoctor(code)) {
            ui::MsgBox(QStringLiteral("Please enter patient's requesting doctor"), ui::vbExclamation, kAssessTitle);
            return false;
        }
        // A blank name stops the save even for code "0", so an outside doctor needs a typed name.
        if (platform::Trim(txtDoctor->text()).isEmpty()) {
            ui::MsgBox(QStringLiteral("Pls verify the doctor name."), ui::vbInformation, QStringLiteral("Message"));
            txtDoctor->setFocus();
            return false;
        }
    }
    // Where the department sets LoginID, the save also needs an administrator's confirmation.
    return !s.DeptSetup.LoginID || security::VerifyAdministrator();
}

// Save, Save/Print (the charge slip of the new number) and the quotation
// (printed, then revoked); a successful command closes the window.
void frmAssess::cmdSave_Click(Finish how) {
    // The editors are closed and an unconfirmed code dropped first, so the checks and entry() read
    // the grid's final cells.
    grid_->hideEditors();
    dropUnconfirmedCode();
    if (!CommandChecked(how)) return;
    // Cleared before saving, so that a failed save still gets the abandon question on close.
    EntrySaved = false;
    // A quotation needs no requesting doctor.
    if (how == Finish::Quote && txtDoctorID->text().trimmed().isEmpty()) {
        // A quotation with a blank code is saved with code "0" and a single blank as the doctor's
        // name.
        txtDoctorID->setText(QStringLiteral("0"));
        txtDoctor->setText(QStringLiteral(" "));
    }
    const SaveOutcome saved = SaveAssessment(entry());
    const QString number = saved.Number;
    // A quotation is never collected: whatever its save did, what it saved
    // leaves the cashier's list (after the window has closed) and the request
    // is logged. A refused save saved nothing to revoke.
    const auto endQuotation = [&number] {
        if (!number.isEmpty()) assess::RevokeAssessment(QStringLiteral("NULL"), number, session().CurrentRevenueID);
        common::LogActivity(QStringLiteral("Request Quote; "));
    };
    if (saved.refusal) {
        const SaveRefusal::Kind no = saved.refusal->kind;
        // A missing e-mail address is shown as information, and the other refusals as
        // exclamations.
        const bool exclamation = no != SaveRefusal::NoEmailAddress;
        // The window's own title is used for exclamations other than NoEntries; NoEntries and
        // NoEmailAddress get no title.
        const bool ownTitle = no != SaveRefusal::NoEntries && exclamation;
        ui::MsgBox(saved.refusal->message, exclamation ? ui::vbExclamation : ui::vbInformation,
                   ownTitle ? kAssessTitle : QString());
        if (no == SaveRefusal::UnknownDoctor && txtDoctorID->isEnabled()) txtDoctorID->setFocus();
        // A missing address opens the e-mail panel so the address can be typed at once.
        if (no == SaveRefusal::NoEmailAddress) cmdEmailDetails_Click();
    }
    // Without a save or a number nothing is printed and the window stays open, but a quotation is
    // still ended.
    if (!saved.saved() || number.isEmpty()) {
        if (how == Finish::Quote) endQuotation();
        return;
    }
    // The number of the last saved assessment is kept, and EntrySaved lets close() pass without
    // the question.
    lastNumber_ = number;
    EntrySaved = true;
    common::LogActivity(how == Finish::Save ? QStringLiteral("Click Save; ")
                                            : QStringLiteral("Click Save and Print; "));
    // The assessment is saved whatever the printing does: a failed slip is
    // reported and can be reprinted, the window still closes.
    if (how == Finish::Print) action([&] { PrintChargeSlip(number, txtIDNum->text(), txtHospNum->text()); });
    if (how == Finish::Quote) action([&] { PrintQuotation(number, txtIDNum->text(), txtHospNum->text()); });
    // The close finds EntrySaved set and asks nothing.
    close();
    if (how == Finish::Quote) {
        // The window's exit is logged before the quotation's request.
        unloadForm();
        endQuotation();
    }
}

// ---- Documents no command prints --------------------------------------------------

AssessSlipValues frmAssess::slipValues(const QString& number) const {
    // The slip values are built in the order the slip expects, ending with the portable mark and
    // the doctor's code.
    return {number,           txtSname->text(),         txtFname->text(),
            txtMname->text(), txtHospNum->text(),       txtDoctor->text(),
            txtAge->text(),   chkPortable->isChecked(), txtDoctorID->text()};
}

// Prints the assessment slip for the given number from the boxes as they stand.
void frmAssess::PrintAssessmentSlip(const QString& number) { charging::PrintAssessmentSlip(slipValues(number)); }

// The result is whatever the site's request form printing returns.
bool frmAssess::PrintRequestForm(const QString& number) { return PrintSiteRequestForm(slipValues(number)); }

// Hands the ID number to the shared reprint and returns its result.
int frmAssess::ReprintSavedSlip(const QString& idNum) { return ReprintSavedSlips(idNum); }

} // namespace charging
