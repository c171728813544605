/*
 * Runs a modal Qt dialog for entering an out-patient charge request: patient identity, requesting
 * doctor, technologist, paying account, clinical data, a grid of exam charge lines with mark-up
 * check boxes, supplies, a file number and totals. An opener hands the patient over through
 * HandOverPatient and the Set… methods and sets the request flags. Form_Load then calls
 * InitRequestForm, which checks the revenue setup, prepares the grids and mark-up options, and
 * binds the lines of a ward or scheduled request into the grid. build() wires each control to its
 * handler, mostly through action(). Grid edits, priority choices and mark-up box clicks all end in
 * ComputeTotals. Form_Unload clears the per-request state, so the next opening of the shared
 * window starts empty.
 */
#include "frmOutPatient.h"
#include "ScheduleOpener.h"

#include "FileNumbers.h"
#include "HandedOverRequests.h"
#include "OutPatientQueries.h"
#include "PricingRules.h"
#include "SopOpener.h"

#include <lookup/DoctorCodeSearch.h>
#include <common/clsFunction.h>
#include <common/gridbind.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/StoredProcs.h>
#include <common/gridbind.h>
#include <common/modColorLookup.h>
#include <platform/controls.h>
#include <platform/kit.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <session/siterules.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace charging {

// The grid's columns by name.
using OutCol = OutPatientColumn;

namespace {

// Adds "caption: box" to a grid layout row; the caption is the box's buddy label.
void labelled(QGridLayout* g, int row, int col, const QString& caption, QWidget* w, int span = 1) {
    // The caption goes in column col and the box in column col + 1 with the given span, so a call
    // at column 0 fills columns 0 and 1. setBuddy lets a mnemonic in the caption move focus to the
    // box.
    auto* label = new QLabel(caption);
    label->setBuddy(w);
    g->addWidget(label, row, col);
    g->addWidget(w, row, col + 1, 1, span);
}

} // namespace

// The form's object name and caption go to the Form base. Message boxes raised through the form
// use the common title.
frmOutPatient::frmOutPatient() : Form(QStringLiteral("frmOutPatient"), QStringLiteral("Out-Patient Request Entry")) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
}

// The dialog is shown modally through the UI host, so the caller waits until the form is closed.
void frmOutPatient::Show() { ui::host().showModal(this); }

// The list is a function-local static, built on the first call and shared afterwards. Its order is
// the index used for the optCivil radio buttons and for HandedPatient::CivilOption.
const QStringList& frmOutPatient::CivilStatusOptions() {
    static const QStringList captions{QStringLiteral("Child"),     QStringLiteral("Single"),
                                      QStringLiteral("Married"),   QStringLiteral("Widow/er"),
                                      QStringLiteral("Separated"), QStringLiteral("Divorced")};
    return captions;
}

// Only an exact "M" gives "Male". Any other letter, a lowercase "m" or an empty string gives
// "Female".
QString frmOutPatient::GenderOf(const QString& sexLetter) {
    return sexLetter == QLatin1String("M") ? QStringLiteral("Male") : QStringLiteral("Female");
}

void frmOutPatient::HandOverPatient(const HandedPatient& p) {
    txtHospNo->setText(p.HospNum);
    txtOPDNo->setText(p.IdNum);
    txtSname->setText(p.LastName);
    txtFname->setText(p.FirstName);
    txtMname->setText(p.MiddleName);
    txtRoomNo->setText(p.RoomNo);
    // An empty birth date leaves the box empty rather than passing an empty value to the
    // formatter.
    txtBirth->setText(p.BirthDate.isEmpty() ? QString() : platform::Format(p.BirthDate, QStringLiteral("mm/dd/yyyy")));
    txtAge->setText(p.Age);
    txtGender->setText(p.Gender);
    // The sex radio buttons change only for an exact "Male" or "Female". Any other gender text
    // leaves both buttons as they were.
    if (p.Gender == QLatin1String("Male")) optSex[0]->setChecked(true);
    else if (p.Gender == QLatin1String("Female")) optSex[1]->setChecked(true);
    // The civil option is optional and is range-checked before use. For example, option 2 ticks
    // "Married", while a missing, negative or too-large option leaves the buttons untouched.
    if (p.CivilOption && *p.CivilOption >= 0 && *p.CivilOption < int(optCivil.size()))
        optCivil[size_t(*p.CivilOption)]->setChecked(true);
    txtCivil->setText(p.CivilStatus);
    txtHouse->setText(p.House);
    txtBarangay->setText(p.Barangay);
    txtTown->setText(p.Town);
    txtPhilhealth->setText(p.Philhealth);
    // The hidden composed boxes are rebuilt from the parts, for example "34" and "Male" give
    // "34/Male". The address parts are joined with single spaces, so an empty part leaves a double
    // space.
    txtAgeSex->setText(p.Age + QLatin1Char('/') + p.Gender);
    txtAddress->setText(p.House + QLatin1Char(' ') + p.Barangay + QLatin1Char(' ') + p.Town);
    // The patient's stored addresses, so the e-mail fee is not asked for again.
    email_->showStored(p.HospNum);
}

// The company name is shown twice: in the read-only box of the account frame and in the label
// below the grid.
void frmOutPatient::SetAccount(const QString& accountNum, const QString& company) {
    txtAccountNum->setText(accountNum);
    txtAccount->setText(company);
    lblAccountName->setText(company);
}

void frmOutPatient::SetRequestingDoctor(const QString& code, const QString& name) {
    txtDoctorID->setText(code);
    txtDoctor->setText(name);
}

void frmOutPatient::SetReceipt(const QString& orNo) { txtORNo->setText(orNo); }

void frmOutPatient::SetFileNumber(const QString& fileNumber) { txtFileNumber->setText(fileNumber); }

// The remarks land in a box that stays disabled unless the site asks for a perform reason on
// charge (see Form_Load).
void frmOutPatient::SetWardRemarks(const QString& remarks) { txtPReason->setText(remarks); }

void frmOutPatient::SetHeading(const QString& heading) { lblRequestCaption->setText(heading); }

// The Send for Payment button is shown or hidden only. Its handler is wired in build().
void frmOutPatient::ShowSendForPayment(bool shown) { cmdSendPayment->setVisible(shown); }

void frmOutPatient::SetLines(const QList<ChargeLine>& lines) {
    grdTable->setRows(int(lines.size()) + 1);
    for (int i = 0; i < lines.size(); ++i) WriteLine(*lines_, i + 1, LineColumns::OutPatient(), lines[i]);
}

// Only the name, number, room, birth, age and address boxes are disabled. Gender, civil status,
// PhilHealth and the receipt number keep their enabled state.
void frmOutPatient::LockIdentity() {
    for (QLineEdit* e : {txtHospNo, txtOPDNo, txtSname, txtFname, txtMname, txtRoomNo, txtBirth, txtAge, txtHouse,
                         txtBarangay, txtTown})
        e->setEnabled(false);
}

// Creates and lays out every widget and member pointer. It must run before any other method
// touches the controls, which is why build() calls it first.
void frmOutPatient::buildControls() {
    auto* root = new QVBoxLayout(this);
    Shape2 = ui::make<QFrame>(this, QStringLiteral("Shape2"));
    Shape2->setAutoFillBackground(true);
    auto* band = new QHBoxLayout(Shape2);
    lblRequestCaption =
        ui::make<QLabel>(Shape2, QStringLiteral("lblRequestCaption"), QStringLiteral("Out-Patient Request Entry"));
    QFont f = lblRequestCaption->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    lblRequestCaption->setFont(f);
    band->addWidget(lblRequestCaption, 1);
    {
        // A flat push button in the caption band acts as a link that opens the procedures viewer.
        auto* sop = ui::make<QPushButton>(Shape2, QStringLiteral("Label12"), QStringLiteral("View/Print SOP"));
        sop->setFlat(true);
        band->addWidget(sop);
        // The procedures viewer opens once a patient is in.
        onClick(sop, [this] {
            if (!txtHospNo->text().isEmpty()) openSopWindow();
        });
    }
    root->addWidget(Shape2);

    // Patient: who is charged, for which visit; every box is filled by the
    // opener that hands the patient over.
    Shape1 = ui::make<QGroupBox>(this, QStringLiteral("Shape1"), QStringLiteral("Patient"));
    auto* pg = new QGridLayout(Shape1);
    // Every identity box is a QLineEdit parented to the Patient group and named after its member.
    const auto box = [this](const char* name) { return ui::make<QLineEdit>(Shape1, QString::fromLatin1(name)); };
    txtSname = box("txtSname");
    txtFname = box("txtFname");
    txtMname = box("txtMname");
    txtHospNo = box("txtHospNo");
    txtOPDNo = box("txtOPDNo");
    txtRoomNo = box("txtRoomNo");
    txtORNo = box("txtORNo");
    txtPhilhealth = box("txtPhilhealth");
    txtBirth = box("txtBirth");
    txtAge = box("txtAge");
    txtGender = box("txtGender");
    txtCivil = box("txtCivil");
    txtHouse = box("txtHouse");
    txtBarangay = box("txtBarangay");
    txtTown = box("txtTown");
    // The composed age/sex and address the openers fill with the parts above.
    txtAgeSex = box("txtAgeSex");
    txtAddress = box("txtAddress");
    // The receipt number box is left out of this list, so it stays editable while the other
    // identity boxes are read-only.
    for (QLineEdit* e : {txtSname, txtFname, txtMname, txtHospNo, txtOPDNo, txtRoomNo, txtPhilhealth, txtBirth, txtAge,
                         txtGender, txtCivil, txtHouse, txtBarangay, txtTown, txtAgeSex, txtAddress})
        e->setReadOnly(true);
    // The composed boxes stay hidden all the time. They only carry text for whatever reads them.
    txtAgeSex->hide();
    txtAddress->hide();
    // Index 0 is Male and index 1 is Female, the order HandOverPatient relies on. Both buttons
    // stay hidden and only record the handed-over sex.
    for (int i = 0; i < 2; ++i) {
        optSex[size_t(i)] = ui::make<QRadioButton>(Shape1, ui::arrayName(QStringLiteral("optSex"), i),
                                                   i == 0 ? QStringLiteral("Male") : QStringLiteral("Female"));
        optSex[size_t(i)]->hide();
    }
    // The civil-status options are one group of their own, apart from the sex.
    auto* civil = new QWidget(Shape1);
    civil->hide();
    // Each button takes the caption at its own index, so optCivil must not hold more entries than
    // CivilStatusOptions has captions.
    for (int i = 0; i < int(optCivil.size()); ++i)
        optCivil[size_t(i)] =
            ui::make<QRadioButton>(civil, ui::arrayName(QStringLiteral("optCivil"), i), CivilStatusOptions()[i]);
    labelled(pg, 0, 0, QStringLiteral("Last Name "), txtSname);
    labelled(pg, 0, 2, QStringLiteral("First Name  "), txtFname);
    labelled(pg, 0, 4, QStringLiteral("Middle Name "), txtMname);
    labelled(pg, 0, 6, QStringLiteral("Hospital No."), txtHospNo);
    labelled(pg, 1, 0, QStringLiteral("OPD No."), txtOPDNo);
    labelled(pg, 1, 2, QStringLiteral("Room No."), txtRoomNo);
    labelled(pg, 1, 4, QStringLiteral("O. R. Number"), txtORNo);
    labelled(pg, 1, 6, QStringLiteral("PhilHealth No."), txtPhilhealth);
    labelled(pg, 2, 0, QStringLiteral("Birth Date"), txtBirth);
    labelled(pg, 2, 2, QStringLiteral("Age"), txtAge);
    labelled(pg, 2, 4, QStringLiteral("Sex"), txtGender);
    labelled(pg, 2, 6, QStringLiteral("Civil Status"), txtCivil);
    labelled(pg, 3, 0, QStringLiteral("Address"), txtHouse);
    // Barangay and town share the Address row with no captions of their own, filling columns 2–3
    // and 4–7.
    pg->addWidget(txtBarangay, 3, 2, 1, 2);
    pg->addWidget(txtTown, 3, 4, 1, 4);
    // Only the box columns stretch, so the captions keep their natural width when the window
    // grows.
    for (int c : {1, 3, 5, 7}) pg->setColumnStretch(c, 1);
    root->addWidget(Shape1);

    // Doctor, technologist, account.
    auto* people = new QHBoxLayout;
    auto* fraDoctor = ui::make<QGroupBox>(this, QStringLiteral("fraDoctor"), QStringLiteral("Requesting Doctor"));
    auto* dl = new QHBoxLayout(fraDoctor);
    txtDoctorID = ui::make<QLineEdit>(fraDoctor, QStringLiteral("txtDoctorID"));
    // The doctor code starts as "0" until an opener or a doctor lookup fills it.
    txtDoctorID->setText(QStringLiteral("0"));
    txtDoctorID->setMaximumWidth(80);
    txtDoctor = ui::make<QLineEdit>(fraDoctor, QStringLiteral("txtDoctor"));
    txtDoctor->setReadOnly(true);
    cmdDoctor = ui::make<QPushButton>(fraDoctor, QStringLiteral("cmdDoctor"), QStringLiteral("..."));
    dl->addWidget(txtDoctorID);
    dl->addWidget(txtDoctor, 1);
    dl->addWidget(cmdDoctor);
    doctorBoxes_ = new lookup::DoctorBoxes(txtDoctorID, txtDoctor);
    people->addWidget(fraDoctor, 2);
    frRad = ui::make<QGroupBox>(this, QStringLiteral("frRad"), QStringLiteral("Performed By"));
    auto* rl = new QHBoxLayout(frRad);
    txtRadTechID = ui::make<QLineEdit>(frRad, QStringLiteral("txtRadTechID"));
    txtRadTechID->setMaximumWidth(80);
    txtRadTech = ui::make<QLineEdit>(frRad, QStringLiteral("txtRadTech"));
    cmdRadCode = ui::make<QPushButton>(frRad, QStringLiteral("cmdRadCode"), QStringLiteral("..."));
    rl->addWidget(txtRadTechID);
    rl->addWidget(txtRadTech, 1);
    rl->addWidget(cmdRadCode);
    people->addWidget(frRad, 2);
    auto* fraAccount = ui::make<QGroupBox>(this, QStringLiteral("fraAccount"), QStringLiteral("Account Name"));
    auto* al = new QHBoxLayout(fraAccount);
    txtAccountNum = ui::make<QLineEdit>(fraAccount, QStringLiteral("txtAccountNum"));
    txtAccountNum->setMaximumWidth(80);
    txtAccount = ui::make<QLineEdit>(fraAccount, QStringLiteral("txtAccount"));
    txtAccount->setReadOnly(true);
    cmdAccount = ui::make<QPushButton>(fraAccount, QStringLiteral("cmdAccount"), QStringLiteral("..."));
    al->addWidget(txtAccountNum);
    al->addWidget(txtAccount, 1);
    al->addWidget(cmdAccount);
    people->addWidget(fraAccount, 2);
    root->addLayout(people);

    // Clinical data.
    auto* clin = new QGridLayout;
    txtReason = ui::make<QLineEdit>(this, QStringLiteral("txtReason"));
    // The reason box accepts at most 500 characters.
    txtReason->setMaxLength(500);
    txtDiagnosis = ui::make<QLineEdit>(this, QStringLiteral("txtDiagnosis"));
    txtPReason = ui::make<QLineEdit>(this, QStringLiteral("txtPReason"));
    // The remarks box starts disabled, and Form_Load enables it only under the perform-reason site
    // rule.
    txtPReason->setEnabled(false);
    txtBriefHistory = ui::make<QTextEdit>(this, QStringLiteral("txtBriefHistory"));
    txtBriefHistory->setMaximumHeight(48);
    txtBriefHistory->setAcceptRichText(false);
    labelled(clin, 0, 0, QStringLiteral("Reason for the Imaging :  "), txtReason);
    labelled(clin, 0, 2, QStringLiteral("Admission Diagnosis : "), txtDiagnosis);
    labelled(clin, 1, 0, QStringLiteral("Brief History of the Patient :  "), txtBriefHistory, 3);
    labelled(clin, 2, 0, QStringLiteral("Remarks:  "), txtPReason, 3);
    lblOpenAddInfo =
        ui::make<QPushButton>(this, QStringLiteral("lblOpenAddInfo"), QStringLiteral("Additional Diagnosis"));
    lblOpenAddInfo->setFlat(true);
    clin->addWidget(lblOpenAddInfo, 0, 4);
    root->addLayout(clin);

    // Departments of a sponsor-fund patient with unified sections.
    frdepartment = ui::make<QGroupBox>(this, QStringLiteral("frdepartment"), QStringLiteral("Department"));
    auto* depl = new QHBoxLayout(frdepartment);
    // Slot 0 holds nullptr, so the ten buttons sit at indexes 1 to 10, matching the i passed to
    // optDepartment_Click. A lookup of 0 or of an index past 10 finds no button.
    optDepartment << nullptr;
    for (int i = 1; i <= 10; ++i) {
        auto* o = ui::make<QRadioButton>(frdepartment, ui::arrayName(QStringLiteral("optDepartment"), i));
        o->hide();
        depl->addWidget(o);
        optDepartment << o;
        // Each department button passes its own index, captured by value, so the handler knows
        // which button was clicked.
        ui::onClick(o, [this, i] { action([&] { optDepartment_Click(i); }); });
    }
    frdepartment->hide();
    root->addWidget(frdepartment);

    // The charge lines.
    fraExam = ui::make<QGroupBox>(this, QStringLiteral("fraExam"), QStringLiteral("Examinations"));
    auto* el = new QVBoxLayout(fraExam);
    auto* marks = new QHBoxLayout;
    chkStat = ui::make<QCheckBox>(fraExam, QStringLiteral("chkStat"), QStringLiteral("STAT"));
    chkPortable = ui::make<QCheckBox>(fraExam, QStringLiteral("chkPortable"), QStringLiteral("Portable"));
    chkERPatient = ui::make<QCheckBox>(fraExam, QStringLiteral("chkERPatient"), QStringLiteral("ER Patient"));
    chkHoliday = ui::make<QCheckBox>(fraExam, QStringLiteral("chkHoliday"), QStringLiteral("&Holiday/Sunday"));
    lblChargeCount = ui::make<QLabel>(fraExam, QStringLiteral("lblChargeCount"));
    lblChargeCount->hide();
    for (QCheckBox* b : {chkStat, chkPortable, chkERPatient, chkHoliday}) marks->addWidget(b);
    marks->addStretch(1);
    marks->addWidget(lblChargeCount);
    el->addLayout(marks);
    grdTable = ui::make<FlexGrid>(fraExam, QStringLiteral("grdTable"));
    grdTable->setMinimumHeight(200);
    el->addWidget(grdTable, 1);
    // grid_ handles the grid's editing and signals, and lines_ is the line view that WriteLine and
    // the mark-up engine write through. Both work on the same grdTable.
    grid_ = new ChargeGrid(grdTable);
    lines_ = std::make_unique<GridLines>(*grdTable);
    // These are the two priorities offered in the grid's drop-down, and the comboEnter handler in
    // build() tests for the "Stat" text.
    grid_->combo()->addItems({QStringLiteral("Routine"), QStringLiteral("Stat")});
    root->addWidget(fraExam, 1);

    // Standard supplies of the exam lines (the list the save reads), shown
    // by "Supplies" over the window's other controls.
    fraSupplies = ui::make<QGroupBox>(this, QStringLiteral("fraSupplies"), QStringLiteral("Supplies"));
    auto* sl = new QVBoxLayout(fraSupplies);
    grdSupplies = ui::make<FlexGrid>(fraSupplies, QStringLiteral("grdSupplies"));
    grdSupplies->setMinimumHeight(120);
    sl->addWidget(grdSupplies);
    MakeOverlayPanel(*fraSupplies);
    fraSupplies->hide();
    // Additional diagnosis: clinical data saved with every line of the request.
    frmAddInfo = ui::make<QGroupBox>(this, QStringLiteral("frmAddInfo"), QStringLiteral("Additional Diagnosis"));
    frmAddInfo->setAutoFillBackground(true);
    {
        auto* ag = new QGridLayout(frmAddInfo);
        // Each pair holds the address of the member to fill and its object name. captions must
        // stay in the same order and have the same length, because the loop's row counter indexes
        // both arrays.
        const std::pair<QLineEdit**, const char*> boxes[] = {
            {&txtMedia, "txtMedia"},          {&txtCreatinine, "txtCreatinine"}, {&txtEKG, "txtEKG"},
            {&txtOximeter, "txtOximeter"},    {&txtParticular, "txtParticular"}, {&txtRelevant, "txtRelevant"},
            {&txtPrecaution, "txtPrecaution"}};
        const QString captions[] = {
            QStringLiteral("Contrast Media Used"),
            QStringLiteral("Creatinine Result"),
            QStringLiteral("Need EKG Monitor?"),
            QStringLiteral("Need Pulse Oximeter?"),
            QStringLiteral(
                "Particular Clinical attention Requested for the Vizivedurs during CT Scan Interpretation : "),
            QStringLiteral("Relevant Clinical Data, Laboratory or Surgery of the Patient : "),
            QStringLiteral("Precaution to the Patient During the CT Scan Examination : ")};
        int row = 0;
        for (const auto& [member, name] : boxes) {
            *member = ui::make<QLineEdit>(frmAddInfo, QString::fromLatin1(name));
            auto* label = new QLabel(captions[row], frmAddInfo);
            label->setBuddy(*member);
            ag->addWidget(label, row, 0);
            ag->addWidget(*member, row, 1);
            ++row;
        }
        lblCloseAddInfo = ui::make<QPushButton>(frmAddInfo, QStringLiteral("lblCloseAddInfo"), QStringLiteral("Close"));
        lblCloseAddInfo->setFlat(true);
        // The Close button goes on the row after the last field, right-aligned in the box column.
        ag->addWidget(lblCloseAddInfo, row, 1, Qt::AlignRight);
    }
    frmAddInfo->adjustSize();
    // The panel is placed at a fixed position over the window's other controls and stays hidden
    // until Additional Diagnosis is clicked.
    frmAddInfo->move(42, 126);
    frmAddInfo->hide();

    // Technologist pick list.
    auto* pickFrame = ui::make<QFrame>(this, QStringLiteral("pctDoctors"));
    pickFrame->setFrameShape(QFrame::Box);
    // pctDoctors is the technologist pick list. It floats at a fixed geometry over the form and is
    // closed by its "x" button or by a pick.
    pctDoctors = pickFrame;
    pctDoctors->setAutoFillBackground(true);
    auto* pl = new QVBoxLayout(pctDoctors);
    auto* ph = new QHBoxLayout;
    lblDoctors = ui::make<QLabel>(pctDoctors, QStringLiteral("lblDoctors"), QStringLiteral("RadTech"));
    Image7 = ui::make<QPushButton>(pctDoctors, QStringLiteral("Image7"), QStringLiteral("x"));
    ph->addWidget(lblDoctors, 1);
    ph->addWidget(Image7);
    pl->addLayout(ph);
    grdDoctors = ui::make<FlexGrid>(pctDoctors, QStringLiteral("grdDoctors"));
    grdDoctors->setSelectionMode(grid::flexSelectionByRow);
    pl->addWidget(grdDoctors);
    pctDoctors->setGeometry(300, 200, 420, 260);
    pctDoctors->hide();

    // E-mail details.
    email_ = std::make_unique<EmailPanel>(this, SlipNumberText::Backticked,
                                          [this](const std::function<void()>& fn) { action(fn); });

    // File number, totals and commands.
    auto* bottom = new QHBoxLayout;
    fraFileNumber = ui::make<QGroupBox>(this, QStringLiteral("fraFileNumber"), QStringLiteral("File Number"));
    auto* fl = new QHBoxLayout(fraFileNumber);
    txtFileNumber = ui::make<QLineEdit>(fraFileNumber, QStringLiteral("txtFileNumber"));
    cmdFileNum = ui::make<QPushButton>(fraFileNumber, QStringLiteral("cmdFileNum"), QStringLiteral("..."));
    CmdNewFileNo = ui::make<QPushButton>(fraFileNumber, QStringLiteral("CmdNewFileNo"), QStringLiteral("*New"));
    cmdSaveFileNum = ui::make<QPushButton>(fraFileNumber, QStringLiteral("cmdSaveFileNum"), QStringLiteral("Save"));
    fl->addWidget(txtFileNumber);
    for (QPushButton* b : {cmdFileNum, CmdNewFileNo, cmdSaveFileNum}) fl->addWidget(b);
    // The code lambda reads the OPD number when the panel calls it, not when the panel is built.
    // It therefore always uses the visit that is currently loaded.
    fileNumbers_ = std::make_unique<FileNumberPanel>(
        FileNumberControls{txtFileNumber, CmdNewFileNo, cmdSaveFileNum, txtHospNo, txtSname, txtFname, txtMname},
        [this] { return FileNumberCodes(txtOPDNo->text()); });
    bottom->addWidget(fraFileNumber);
    cmboTransplan = ui::make<QComboBox>(this, QStringLiteral("cmboTransplan"));
    lblTransplant = ui::make<QLabel>(this, QStringLiteral("lblTransplant"), QStringLiteral("Transplant  :  "));
    lblTransplant->setBuddy(cmboTransplan);
    bottom->addWidget(lblTransplant);
    bottom->addWidget(cmboTransplan);
    // The paying account's name goes with the patient class and the discount,
    // below the grid (inside the account frame it lay over the frame's title).
    lblAccountName = ui::make<QLabel>(this, QStringLiteral("lblAccountName"));
    lblPatientClass = ui::make<QLabel>(this, QStringLiteral("lblPatientClass"));
    lblDiscount = ui::make<QLabel>(this, QStringLiteral("lblDiscount"));
    bottom->addWidget(lblAccountName);
    bottom->addWidget(lblPatientClass);
    bottom->addWidget(lblDiscount);
    bottom->addStretch(1);
    auto* totals = new QGridLayout;
    txtTotal = ui::make<QLineEdit>(this, QStringLiteral("txtTotal"));
    txtDiscount = ui::make<QLineEdit>(this, QStringLiteral("txtDiscount"));
    txtNetAmount = ui::make<QLineEdit>(this, QStringLiteral("txtNetAmount"));
    // The three totals boxes are read-only and right-aligned, and ComputeTotals is the only code
    // here that fills them.
    for (QLineEdit* e : {txtTotal, txtDiscount, txtNetAmount}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(110);
    }
    labelled(totals, 0, 0, QStringLiteral("Total:"), txtTotal);
    lblDiscountCaption = ui::make<QLabel>(this, QStringLiteral("lblDiscountCaption"), QStringLiteral("Discount:"));
    totals->addWidget(lblDiscountCaption, 1, 0);
    totals->addWidget(txtDiscount, 1, 1);
    lblNetAmount = ui::make<QLabel>(this, QStringLiteral("lblNetAmount"), QStringLiteral("Net Amount:"));
    totals->addWidget(lblNetAmount, 2, 0);
    totals->addWidget(txtNetAmount, 2, 1);
    bottom->addLayout(totals);
    root->addLayout(bottom);

    auto* cmds = new QHBoxLayout;
    ScheduleExam = ui::make<QPushButton>(this, QStringLiteral("ScheduleExam"), QStringLiteral("Schedule Exam"));
    // The button stays hidden unless the department set-up schedules per exam (see
    // InitRequestForm).
    ScheduleExam->hide();
    cmdEmailDetails = ui::make<QPushButton>(this, QStringLiteral("cmdEmailDetails"), QStringLiteral("&E-Mail Details"));
    cmdEmailDetails->setToolTip(QStringLiteral("E-Mail Address(es) details"));
    cmdCDF = ui::make<QPushButton>(this, QStringLiteral("cmdCDF"), QStringLiteral("&CDF Viewing"));
    cmdSendPayment = ui::make<QPushButton>(this, QStringLiteral("cmdSendPayment"), QStringLiteral("Send for Payment"));
    cmdSave = ui::make<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    // "&&" shows a literal ampersand, so this caption has no mnemonic.
    cmdPrint = ui::make<QPushButton>(this, QStringLiteral("cmdPrint"), QStringLiteral("Save&&Print"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("E&xit"));
    cmdSupplies = ui::make<QPushButton>(this, QStringLiteral("cmdSupplies"), QStringLiteral("Supplies"));
    for (QPushButton* b : {ScheduleExam, cmdEmailDetails, cmdCDF, cmdSupplies}) cmds->addWidget(b);
    cmds->addStretch(1);
    for (QPushButton* b : {cmdSendPayment, cmdSave, cmdPrint, cmdClose}) cmds->addWidget(b);
    root->addLayout(cmds);
    resize(1000, 700);
}

// Controls are built first, then Escape is tied to the Exit button, then every signal is
// connected. The handlers assume all the widgets already exist.
void frmOutPatient::build() {
    buildControls();
    ui::setCancelButton(this, cmdClose);

    // A site that never shows the net amount hides the box whenever it changes.
    connect(txtNetAmount, &QLineEdit::textChanged, this, [this] {
        // The box is hidden on every text change under this rule, because the totals are rewritten
        // each time ComputeTotals runs.
        if (siteRules().netAmountHidden) txtNetAmount->hide();
    });
    connect(grid_, &ChargeGrid::cellEntered, this, [this] { grdTable_EnterCell(); });
    connect(grid_, &ChargeGrid::cellLeft, this, [this] { grdTable_LeaveCell(); });
    connect(grid_, &ChargeGrid::beforeAdvance, this, [this] { MoveToNextCell_Locks(); });
    connect(grid_, &ChargeGrid::entryFocused, this, [this] { txtEntry_GotFocus(); });
    connect(grid_, &ChargeGrid::entryEnter, this, [this] { action([this] { txtEntry_Enter(); }); });
    // A change to a line's code recomputes that line's amount.
    grid_->onLineValueChanged(this, OutCol::Code, [this] { ComputeLineAmount(); });
    // Enter on the priority drop-down writes the chosen priority into the current row. For
    // "Routine", only the Priority cell changes before the totals are recomputed and the cursor
    // moves on.
    connect(grid_, &ChargeGrid::comboEnter, this, [this] {
        action([this] {
            setCell(OutCol::Priority, grid_->combo()->currentText());
            if (grid_->combo()->currentText() == QLatin1String("Stat")) {
                setCell(OutCol::LineStat, QStringLiteral("Y"));
                // The department's stat option (not its set-up row) marks the line.
                engine_.GetMarkUpOptions();
                // A zero stat mark-up leaves the Priority cell reading "Stat", with LineStat set
                // to "Y" but no mark-up applied to the line.
                if (!engine_.OptionMarkUp.isZero()) {
                    engine_.InitMarkUpsLine(*lines_, grdTable->Row(), markUpBoxes());
                    // The line shows the mark-up it carries ("+50"); any text but
                    // "Routine" saves the line as stat.
                    setCell(OutCol::Priority, engine_.OptionOperator + engine_.OptionMarkUp.toString());
                }
            }
            ComputeTotals();
            moveOn();
        });
    });
    // Choosing a priority from the list marks the line at once.
    connect(grid_->combo(), &QComboBox::currentTextChanged, this, [this](const QString& text) {
        // The write happens only while the drop-down is open over the Priority column of a data
        // row. Row 0 is the heading, and changes made while the combo is hidden do not touch any
        // cell.
        if (grid_->combo()->isVisible() && grdTable->Col() == OutCol::Priority && grdTable->Row() >= 1)
            setCell(OutCol::Priority, text);
    });
    // A mouse click on the grid is handled like entering a cell, so the editor follows the clicked
    // cell.
    connect(grdTable, &FlexGrid::Click, this, [this] { grdTable_EnterCell(); });
    connect(grid_->button(), &QPushButton::clicked, this, [this] { action([this] { cmdFilm_Click(); }); });
    // Each of the four mark-up boxes reports its own kind to the common handler.
    for (MarkUpKind k : {MarkUpKind::Stat, MarkUpKind::Portable, MarkUpKind::ER, MarkUpKind::Holiday})
        ui::onClick(boxOf(k), [this, k] { action([this, k] { markUpBox_Click(k); }); });
    connect(grdTable, &FlexGrid::DblClick, this, [this] { action([this] { grdTable_DblClick(); }); });

    connect(cmdClose, &QPushButton::clicked, this, [this] { action([this] { cmdClose_Click(); }); });
    connect(cmdSendPayment, &QPushButton::clicked, this, [this] { action([this] { cmdSendPayment_Click(); }); });
    connect(cmdCDF, &QPushButton::clicked, this, [this] { action([this] { cmdCDF_Click(); }); });
    // The Supplies button calls its handler directly, without the action wrapper.
    connect(cmdSupplies, &QPushButton::clicked, this, [this] { cmdSupplies_Click(); });
    connect(ScheduleExam, &QPushButton::clicked, this, [this] {
        action([this] {
            // The schedule window receives the first flag as false, then the patient's names,
            // numbers and age, the doctor, and the address joined with ", ". It also gets the code
            // and exam of the grid's first line, or empty strings when the grid has only its
            // heading row.
            openScheduleWindow(
                {false, txtSname->text(), txtFname->text(), txtMname->text(), txtHospNo->text(), txtOPDNo->text(),
                 txtAge->text(), txtDoctorID->text(), txtDoctor->text(),
                 txtHouse->text() + QStringLiteral(", ") + txtBarangay->text() + QStringLiteral(", ") + txtTown->text(),
                 grdTable->Rows() > 1 ? grdTable->TextMatrix(1, OutCol::Code) : QString(),
                 grdTable->Rows() > 1 ? grdTable->TextMatrix(1, OutCol::Exam) : QString()});
        });
    });
    connect(cmdSave, &QPushButton::clicked, this, [this] { action([this] { cmdSave_Click(); }); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { action([this] { cmdPrint_Click(); }); });
    connect(cmdFileNum, &QPushButton::clicked, this, [this] { action([this] { cmdFileNum_Click(); }); });
    connect(CmdNewFileNo, &QPushButton::clicked, this, [this] { action([this] { CmdNewFileNo_Click(); }); });
    connect(cmdSaveFileNum, &QPushButton::clicked, this, [this] { action([this] { cmdSaveFileNum_Click(); }); });
    connect(txtFileNumber, &QLineEdit::editingFinished, this, [this] { action([this] { txtFileNumber_Validate(); }); });
    connect(cmdDoctor, &QPushButton::clicked, this, [this] { action([this] { cmdDoctor_Click(); }); });
    connect(cmdRadCode, &QPushButton::clicked, this, [this] { action([this] { cmdRadCode_Click(); }); });
    connect(cmdAccount, &QPushButton::clicked, this, [this] { action([this] { cmdAccount_Click(); }); });
    // The "x" button only hides the pick list. It picks nothing.
    connect(Image7, &QPushButton::clicked, this, [this] { pctDoctors->hide(); });
    connect(grdDoctors, &FlexGrid::Click, this, [this] {
        // A single click picks only from a short list of fewer than 8 rows. A longer list needs a
        // double click, so a click made while scrolling does not choose a technologist by mistake.
        if (grdDoctors->Rows() < 8) grdDoctors_Pick();
    });
    connect(grdDoctors, &FlexGrid::DblClick, this, [this] { grdDoctors_Pick(); });
    connect(lblOpenAddInfo, &QPushButton::clicked, this, [this] {
        frmAddInfo->show();
        frmAddInfo->raise();
    });
    connect(lblCloseAddInfo, &QPushButton::clicked, this, [this] { frmAddInfo->hide(); });
    connect(cmdEmailDetails, &QPushButton::clicked, this, [this] { email_->toggle(); });
    DoctorCodeKeys(txtDoctorID, [this] { action([this] { txtDoctorID_Enter(); }); });
    // Setting k to 0 swallows the Return key. Focus moves to the grid, and the cell is entered as
    // if it had been clicked.
    ui::onKeyPress(txtDoctor, [this](int& k) {
        if (k == ui::vbKeyReturn) {
            k = 0;
            grdTable->setFocus();
            grdTable_EnterCell();
        }
    });
    // With the imaging reason required, Enter in the reason goes on to the history.
    ui::onKeyPress(txtReason, [this](int& k) {
        if (k == ui::vbKeyReturn && session().DeptSetup.ImagingReason) {
            k = 0;
            txtBriefHistory->setFocus();
        }
    });
    // Return in the technologist name runs the same lookup as the "..." button.
    ui::onKeyPress(txtRadTech, [this](int& k) {
        if (k == ui::vbKeyReturn) {
            k = 0;
            action([this] { cmdRadCode_Click(); });
        }
    });
}

// The request is initialized first, then the site rules adjust the technologist frame. These form
// an else-if chain, so only the first rule that holds applies. A site with both the perform-reason
// rule and the hidden net amount keeps the Net Amount caption, while the net box itself is still
// hidden by its change handler.
void frmOutPatient::Form_Load() {
    action([this] { InitRequestForm(false); });
    const SiteRules& site = siteRules();
    if (site.performReasonOnCharge) {
        frRad->setTitle(QStringLiteral("Performed by"));
        lblDoctors->setText(QStringLiteral("Performed by"));
        txtPReason->setEnabled(true);
    } else if (site.technologistOnCharge) {
        frRad->setTitle(QStringLiteral("RadTech"));
        lblDoctors->setText(QStringLiteral("RadTech"));
    } else if (site.netAmountHidden) {
        lblNetAmount->hide();
    } else {
        frRad->hide();
    }
}

// FromDepartmentSwitch is true only when a department button re-initializes the form, and it is
// passed on to the fund balance check.
void frmOutPatient::InitRequestForm(bool FromDepartmentSwitch) {
    Session& s = session();
    // A request number belongs to the request it was loaded for, never to
    // the next patient the shared window opens for.
    RequestNum.clear();
    // A revenue without the imaging set-up still opens the form, but Save and Save&Print are
    // disabled, so nothing can be charged.
    if (!outpatient::HasRadioSetup(s.CurrentRevenueID)) {
        ui::MsgBox(QStringLiteral("Please contact IT Department for revenue settings.\r\n*Revenue Markups\r\n"
                                  "*Request Settings\r\n*Result security preferences"),
                   ui::vbInformation, QString::fromLatin1(ui::kMsgTitle));
        cmdSave->setEnabled(false);
        cmdPrint->setEnabled(false);
    }
    common::PaintWithScheme(nullptr, {Shape2}, {lblRequestCaption});
    ActivityLog().Update_LogFile(s.UserEmployeeCode, QStringLiteral("Open Out-Patient Request Entry Form; "));
    Activated = false;
    // The visit number is taken from the box when it is filled, otherwise from the IdNum the
    // opener set.
    if (isVerbenaPatient(txtOPDNo->text().isEmpty() ? IdNum : txtOPDNo->text()))
        setWindowTitle(QStringLiteral("VERBENA PATIENT"));
    InitSuppliesGrid();
    engine_.GetMarkUpOptions();
    InitChargeGrid();
    InitSuppliesGrid();
    GetDiagnosis();
    // A ward request's reason fills the box only when it is blank after trimming. A reason already
    // typed survives a department switch.
    if (platform::Trim(txtReason->text()).isEmpty())
        txtReason->setText(outpatient::WardRequestReason(s.CurrentRevenueID, IdNum));
    if (NursingRequest || SchedRequest) {
        // A ward request's or a booking's lines come into the grid.
        QString statement;
        // When RisSettings.Setting31 is set, an empty item filter is passed instead of ItemID.
        // statement receives the query text for the error message.
        const auto rs = NursingRequest ? WardRequestRows(IdNum, s.CurrentRevenueID,
                                                         s.RisSettings.Setting31 ? QString() : ItemID, statement)
                                       : ScheduledRequestRows(IdNum, s.CurrentRevenueID, statement);
        // An empty result stops the initialization here. The schedule button, the mark-up
        // evaluation, the fund check and the hiding of the file-number and discount controls below
        // are all skipped for this opening.
        if (rs.isEmpty()) {
            ui::MsgBox(QStringLiteral("There was a problem retrieving request data. (") + statement +
                           (NursingRequest ? QStringLiteral(")") : QStringLiteral("). Please contact IT Department.")),
                       ui::vbCritical, QString::fromLatin1(ui::kMsgTitle));
            return;
        }
        common::BindRecordset(*grdTable, rs);
        RequestNum = rs.text(QStringLiteral("RequestNum"));
        txtDoctorID->setText(rs.text(QStringLiteral("DoctorID")));
        txtDoctor->setText(rs.text(QStringLiteral("DoctorName")));
        // Mark-ups and specialized rates are loaded for the bound lines before the Portable and
        // Stat boxes are set from the request.
        engine_.GetMarkUps(this);
        InitSpecializedRates(*lines_, IdNum);
        const QString portable = platform::Trim(rs.text(QStringLiteral("isportable")));
        // Portable counts as ticked for a trimmed "1" or a "True" in any letter case. Any other
        // value, including empty, unticks it.
        setMarkUpBox(MarkUpKind::Portable, portable == QLatin1String("1") ||
                                               portable.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
        setMarkUpBox(MarkUpKind::Stat, rs.text(QStringLiteral("Stat")) == QLatin1String("Y"));
        InitRequestRows();
        // A scheduled request's lines are read-only here. Form_Activate re-enables the grid when
        // the department allows adding to nurse requests.
        if (SchedRequest) grdTable->setEnabled(false);
    }
    if (s.DeptSetup.SchedPerExam) ScheduleExam->show();
    if (NursingRequest || SchedRequest) LoadRequestSupplies();
    // RequestNum is empty for a fresh entry, and for ward and scheduled requests it holds the
    // bound request's number.
    engine_.EvaluateMarkUps(*this, RequestNum);
    const QString fundFlag = platform::Trim(s.HospitalInfo.PDAF);
    // The fund flag counts as set for "True" in any case or for "1", and the same test decides
    // whether CDF Viewing stays visible.
    if (fundFlag.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || fundFlag == QLatin1String("1"))
        CheckFundBalance(FromDepartmentSwitch);
    // Without file-number entry, the whole frame is both disabled and hidden, so its controls
    // cannot be reached by keyboard either.
    if (!s.RisSettings.FileNumEntry) {
        fraFileNumber->setEnabled(false);
        fraFileNumber->hide();
    }
    // The service-discount switch is off for the whole session (nothing turns
    // it on), so the discount display and the patient class stay hidden.
    lblDiscount->hide();
    lblDiscountCaption->hide();
    txtDiscount->hide();
    lblPatientClass->hide();
    const QString pdaf = platform::Trim(s.HospitalInfo.PDAF);
    if (!(pdaf.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || pdaf == QLatin1String("1"))) cmdCDF->hide();
    cmboTransplan->hide();
    lblTransplant->hide();
    cmdEmailDetails->setVisible(s.RisSettings.EmailDetails);
}

// The base show handling runs first. Form_Activate then runs on every show, and its one-time part
// is guarded by Activated.
void frmOutPatient::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    action([this] { Form_Activate(); });
}

// Run after a ward or scheduled request is bound. It restores the charge grid's layout, then
// rewrites each data row into the form the save and the totals expect.
void frmOutPatient::InitRequestRows() {
    // The bound result replaced the headings and the column count.
    InitChargeGridLayout();
    for (int r = 1; r < grdTable->Rows(); ++r) {
        // The row's ward-request number, as bound, is its reference, which
        // the save and the ward-line cancel read.
        grdTable->setTextMatrix(r, OutCol::Reference,
                                platform::Trim(grdTable->TextMatrix(r, HandedOverColumn::RequestNum)));
        // Film mark, edit flag, location and inventory code are cleared, so no bound value is
        // taken for them.
        for (int c : {OutCol::FilmMark, OutCol::CanEdit, OutCol::Location, OutCol::InventoryCode})
            grdTable->setTextMatrix(r, c, QString());
        // Blank price or amount cells stay blank. Filled ones are reparsed with CellMoney and
        // rewritten with Cents, so every row carries the same money format.
        for (int c : {OutCol::Price, OutCol::Amount}) {
            const QString t = grdTable->TextMatrix(r, c);
            if (!platform::Trim(t).isEmpty()) grdTable->setTextMatrix(r, c, Cents(CellMoney(t)));
        }
        // The regular price is copied from the price even when that cell is blank, so every row
        // has a value in this column.
        grdTable->setTextMatrix(r, OutCol::RegularPrice, Cents(CellMoney(grdTable->TextMatrix(r, OutCol::Price))));
        grdTable->setTextMatrix(r, OutCol::PortablePrice, QStringLiteral("Portable"));
        grdTable->setTextMatrix(r, OutCol::FixedRate, QStringLiteral("Y"));
    }
    ComputeTotals();
}

// The lock set-up runs once per opening, because Activated is reset in InitRequestForm and
// Form_Unload. The cell editor is refreshed on every activation.
void frmOutPatient::Form_Activate() {
    Session& s = session();
    if (!Activated) {
        if ((CashRequest || NursingRequest || SchedRequest) && s.DeptSetup.AddNurseRequests) {
            // Department, code and quantity are unlocked, while exam, price and amount are locked.
            grid_->setLocked({OutCol::Department, OutCol::Code, OutCol::Quantity}, false);
            grid_->setLocked({OutCol::Exam, OutCol::Price, OutCol::Amount}, true);
            grdTable->setEnabled(true);
        }
        if (s.DeptSetup.AddNurseRequests) {
            fraExam->setEnabled(true);
            grdTable->setEnabled(true);
        }
        // With a receipt number already present, the totals are recomputed and Save&Print is
        // disabled. Only a plain save remains for a paid entry.
        if (!txtORNo->text().isEmpty()) {
            ComputeTotals();
            cmdPrint->setEnabled(false);
        }
        Activated = true;
    }
    grdTable_EnterCell();
}

void frmOutPatient::cmdClose_Click() {
    // No is the default: Enter after a stray Escape keeps the entry.
    if (ui::MsgBox(QStringLiteral("Data is not saved. Abandon current entry?"),
                   ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2) != ui::vbYes)
        return;
    // Only a Yes answer reaches the log entry and the unload.
    ActivityLog().Update_LogFile(session().UserEmployeeCode, QStringLiteral("Exit Out-Patient Request Entry Form; "));
    unloadForm();
}

void frmOutPatient::Form_Unload() {
    ActivityLog().Update_LogFile(session().UserEmployeeCode, QStringLiteral("Exit Out-Patient Request Entry Form; "));
    // Every opening starts afresh: an opener sets what its request needs, and
    // nothing of the previous patient (nurse, account, visit) is left over.
    CompanyClassID.clear();
    Account.clear();
    RequestingNurse.clear();
    NursingRemarks.clear();
    IdNum.clear();
    ItemID.clear();
    HospNum.clear();
    CashRequest = NursingRequest = SchedRequest = false;
    Activated = false;
    RequestNum.clear();
    // done(Accepted) is called only when the dialog is modal or visible, so an unload of a hidden,
    // modeless form does not try to close it.
    if (isModal() || isVisible()) done(QDialog::Accepted);
}

// Only the button that is now checked switches the department, and a null or unchecked button
// returns at once. The grid is cleared before the revenue changes, then the form is re-initialized
// for the new section.
void frmOutPatient::optDepartment_Click(int index) {
    Session& s = session();
    QRadioButton* o = optDepartment.value(index);
    if (!o || !o->isChecked()) return;
    grdTable->Clear();
    // The new revenue ID is the button's tag, and the set-up loads that follow are keyed by it.
    s.CurrentRevenueID = ui::Tag(o);
    common::SelectDepartment(s.CurrentRevenueID);
    common::LoadRadioSetup(s.CurrentRevenueID);
    setWindowTitle(s.CurrentSectionName + QStringLiteral(" REQUESTS STATUS"));
    InitRequestForm(true);
    // Leaving and then entering the current cell rebuilds the cell editor for the freshly loaded
    // grid.
    grdTable_LeaveCell();
    grdTable_EnterCell();
}

// The total is what the save charges (amounts with their mark-ups, and the
// fees it writes); the net amount is that total less the lines' discounts.
void frmOutPatient::ComputeTotals() {
    // The receipt number decides how each saved line is charged, through ChargedAmount.
    const bool orSave = IsORSave(txtORNo->text());
    platform::Money total, discount;
    // Only data rows from 1 are summed. For example, lines charging 500 and 300 with discounts of
    // 50 and 0 give a total of 800, a discount of 50 and a net amount of 750. A grid with only its
    // heading row shows zeros.
    for (int r = 1; r < grdTable->Rows(); ++r) {
        total += ChargedAmount(saveLine(r), orSave);
        discount += CellMoney(grdTable->TextMatrix(r, OutCol::Discount));
    }
    txtTotal->setText(Cents(total));
    txtDiscount->setText(Cents(discount));
    txtNetAmount->setText(Cents(total - discount));
}

// The boxes are listed in a fixed order: Stat, Portable, ER and Holiday. boxOf and markUpBoxes
// both read from this list.
MarkUpCheckBoxes frmOutPatient::checkBoxes() const { return {chkStat, chkPortable, chkERPatient, chkHoliday}; }

QCheckBox* frmOutPatient::boxOf(MarkUpKind box) const { return checkBoxes().of(box); }

MarkUpBoxes frmOutPatient::markUpBoxes() const { return checkBoxes().ticks(); }

void frmOutPatient::setMarkUpBox(MarkUpKind box, bool ticked) {
    if (QCheckBox* b = boxOf(box)) b->setChecked(ticked); // a change runs the box's handler
}

// Runs the mark-up handler directly, without a change to the box, for callers that need the
// mark-ups reapplied.
void frmOutPatient::clickMarkUpBox(MarkUpKind box) { markUpBox_Click(box); }

// A missing box for the kind is ignored.
void frmOutPatient::disableMarkUpBox(MarkUpKind box) {
    if (QCheckBox* b = boxOf(box)) b->setEnabled(false);
}

void frmOutPatient::InitMarkUps() {
    engine_.InitMarkUps(*lines_, markUpBoxes());
    ComputeTotals();
}

// Every mark-up is reapplied to every line from the current ticks, not just the one that changed.
// A Portable change also re-enters the current cell, so its editor reflects the new state.
void frmOutPatient::markUpBox_Click(MarkUpKind box) {
    InitMarkUps();
    if (box == MarkUpKind::Portable) grdTable_EnterCell();
}

// cell and setCell always work on the grid's current row.
QString frmOutPatient::cell(int col) const { return grdTable->TextMatrix(grdTable->Row(), col); }
void frmOutPatient::setCell(int col, const QString& text) { grdTable->setTextMatrix(grdTable->Row(), col, text); }

} // namespace charging
