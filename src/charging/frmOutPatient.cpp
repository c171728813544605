#include "frmOutPatient.h"
#include "ScheduleOpener.h"

#include "OutPatientQueries.h"
#include "PricingRules.h"
#include "SopOpener.h"
#include "opaction.h"

#include <common/clsFunction.h>
#include <common/gridbind.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/StoredProcs.h>
#include <common/gridbind.h>
#include <common/modColorLookup.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <session/session.h>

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

template <class T> T* named(T* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

QLineEdit* box(QWidget* parent, const QString& name) { return named(new QLineEdit(parent), name); }

QPushButton* button(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = named(new QPushButton(caption, parent), name);
    b->setAutoDefault(false);
    return b;
}

// Adds "caption: box" to a grid layout row.
void labelled(QGridLayout* g, int row, int col, const QString& caption, QWidget* w, int span = 1) {
    g->addWidget(new QLabel(caption), row, col);
    g->addWidget(w, row, col + 1, 1, span);
}

} // namespace

frmOutPatient::frmOutPatient() : Form(QStringLiteral("frmOutPatient"), QStringLiteral("Out-Patient Request Entry")) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
}

void frmOutPatient::Show() { ui::host().showModal(this); }

void frmOutPatient::buildControls() {
    auto* root = new QVBoxLayout(this);
    Shape2 = named(new QFrame(this), QStringLiteral("Shape2"));
    Shape2->setAutoFillBackground(true);
    auto* band = new QHBoxLayout(Shape2);
    lblRequestCaption =
        named(new QLabel(QStringLiteral("Out-Patient Request Entry"), Shape2), QStringLiteral("lblRequestCaption"));
    QFont f = lblRequestCaption->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    lblRequestCaption->setFont(f);
    band->addWidget(lblRequestCaption, 1);
    {
        auto* sop = named(new QPushButton(QStringLiteral("View/Print SOP"), Shape2), QStringLiteral("Label12"));
        sop->setFlat(true);
        sop->setAutoDefault(false);
        band->addWidget(sop);
        // The procedures viewer opens once a patient is in.
        onClick(sop, [this] {
            if (!txtHospNo->text().isEmpty()) openSopWindow();
        });
    }
    root->addWidget(Shape2);

    // Patient.
    Shape1 = named(new QGroupBox(QStringLiteral("Patient"), this), QStringLiteral("Shape1"));
    auto* pg = new QGridLayout(Shape1);
    txtSname = box(Shape1, "txtSname");
    txtFname = box(Shape1, "txtFname");
    txtMname = box(Shape1, "txtMname");
    txtHospNo = box(Shape1, "txtHospNo");
    txtOPDNo = box(Shape1, "txtOPDNo");
    txtAge = box(Shape1, "txtAge");
    txtSex = box(Shape1, "txtSex");
    txtHouse = box(Shape1, "txtHouse");
    txtBarangay = box(Shape1, "txtBarangay");
    txtTown = box(Shape1, "txtTown");
    txtORNo = box(Shape1, "txtORNo");
    txtRoomNo = box(Shape1, "txtRoomNo");
    for (QLineEdit* e :
         {txtSname, txtFname, txtMname, txtHospNo, txtOPDNo, txtAge, txtSex, txtHouse, txtBarangay, txtTown, txtRoomNo})
        e->setReadOnly(true);
    labelled(pg, 0, 0, QStringLiteral("Last Name"), txtSname);
    labelled(pg, 0, 2, QStringLiteral("First Name"), txtFname);
    labelled(pg, 0, 4, QStringLiteral("Middle Name"), txtMname);
    labelled(pg, 1, 0, QStringLiteral("Hospital No."), txtHospNo);
    labelled(pg, 1, 2, QStringLiteral("OPD No."), txtOPDNo);
    labelled(pg, 1, 4, QStringLiteral("Age / Sex"), txtAge);
    pg->addWidget(txtSex, 1, 6);
    labelled(pg, 2, 0, QStringLiteral("Address"), txtHouse);
    pg->addWidget(txtBarangay, 2, 2, 1, 2);
    pg->addWidget(txtTown, 2, 4, 1, 2);
    labelled(pg, 3, 0, QStringLiteral("Room"), txtRoomNo);
    labelled(pg, 3, 4, QStringLiteral("O.R. No."), txtORNo);
    root->addWidget(Shape1);

    // Doctor, technologist, account.
    auto* people = new QHBoxLayout;
    auto* fraDoctor = named(new QGroupBox(QStringLiteral("Requesting Doctor"), this), QStringLiteral("fraDoctor"));
    auto* dl = new QHBoxLayout(fraDoctor);
    txtDoctorID = box(fraDoctor, "txtDoctorID");
    txtDoctorID->setText(QStringLiteral("0"));
    txtDoctorID->setMaximumWidth(80);
    txtDoctor = box(fraDoctor, "txtDoctor");
    txtDoctor->setReadOnly(true);
    cmdDoctor = button(fraDoctor, "cmdDoctor", "...");
    dl->addWidget(txtDoctorID);
    dl->addWidget(txtDoctor, 1);
    dl->addWidget(cmdDoctor);
    people->addWidget(fraDoctor, 2);
    frRad = named(new QGroupBox(QStringLiteral("Performed By"), this), QStringLiteral("frRad"));
    auto* rl = new QHBoxLayout(frRad);
    txtRadTechID = box(frRad, "txtRadTechID");
    txtRadTechID->setMaximumWidth(80);
    txtRadTech = box(frRad, "txtRadTech");
    cmdRadCode = button(frRad, "cmdRadCode", "...");
    rl->addWidget(txtRadTechID);
    rl->addWidget(txtRadTech, 1);
    rl->addWidget(cmdRadCode);
    people->addWidget(frRad, 2);
    auto* fraAccount = named(new QGroupBox(QStringLiteral("Account Name"), this), QStringLiteral("fraAccount"));
    auto* al = new QHBoxLayout(fraAccount);
    txtAccountNum = box(fraAccount, "txtAccountNum");
    txtAccountNum->setMaximumWidth(80);
    txtAccount = box(fraAccount, "txtAccount");
    txtAccount->setReadOnly(true);
    cmdAccount = button(fraAccount, "cmdAccount", "...");
    lblAccountName = named(new QLabel(fraAccount), QStringLiteral("lblAccountName"));
    al->addWidget(txtAccountNum);
    al->addWidget(txtAccount, 1);
    al->addWidget(cmdAccount);
    people->addWidget(fraAccount, 2);
    root->addLayout(people);

    // Clinical data.
    auto* clin = new QGridLayout;
    txtReason = box(this, "txtReason");
    txtReason->setMaxLength(500);
    txtDiagnosis = box(this, "txtDiagnosis");
    txtPReason = box(this, "txtPReason");
    txtPReason->setEnabled(false);
    txtBriefHistory = named(new QTextEdit(this), QStringLiteral("txtBriefHistory"));
    txtBriefHistory->setMaximumHeight(48);
    txtBriefHistory->setAcceptRichText(false);
    labelled(clin, 0, 0, QStringLiteral("Chief Complaint"), txtReason);
    labelled(clin, 0, 2, QStringLiteral("Diagnosis"), txtDiagnosis);
    labelled(clin, 1, 0, QStringLiteral("Brief History"), txtBriefHistory, 3);
    labelled(clin, 2, 0, QStringLiteral("Reason"), txtPReason, 3);
    lblOpenAddInfo = button(this, "lblOpenAddInfo", "Additional Diagnosis");
    lblOpenAddInfo->setFlat(true);
    clin->addWidget(lblOpenAddInfo, 0, 4);
    root->addLayout(clin);

    // Departments of a sponsor-fund patient with unified sections.
    frdepartment = named(new QGroupBox(QStringLiteral("Department"), this), QStringLiteral("frdepartment"));
    auto* depl = new QHBoxLayout(frdepartment);
    optDepartment << nullptr;
    for (int i = 1; i <= 10; ++i) {
        auto* o = named(new QRadioButton(frdepartment), ui::arrayName(QStringLiteral("optDepartment"), i));
        o->hide();
        depl->addWidget(o);
        optDepartment << o;
        ui::onClick(o, [this, i] { runAction([&] { optDepartment_Click(i); }); });
    }
    frdepartment->hide();
    root->addWidget(frdepartment);

    // The charge lines.
    fraExam = named(new QGroupBox(QStringLiteral("Examinations"), this), QStringLiteral("fraExam"));
    auto* el = new QVBoxLayout(fraExam);
    auto* marks = new QHBoxLayout;
    chkStat = named(new QCheckBox(QStringLiteral("STAT"), fraExam), QStringLiteral("chkStat"));
    chkPortable = named(new QCheckBox(QStringLiteral("Portable"), fraExam), QStringLiteral("chkPortable"));
    chkERPatient = named(new QCheckBox(QStringLiteral("ER Patient"), fraExam), QStringLiteral("chkERPatient"));
    chkHoliday = named(new QCheckBox(QStringLiteral("&Holiday/Sunday"), fraExam), QStringLiteral("chkHoliday"));
    lblChargeCount = named(new QLabel(fraExam), QStringLiteral("lblChargeCount"));
    lblChargeCount->hide();
    for (QCheckBox* b : {chkStat, chkPortable, chkERPatient, chkHoliday}) marks->addWidget(b);
    marks->addStretch(1);
    marks->addWidget(lblChargeCount);
    el->addLayout(marks);
    grdTable = named(new FlexGrid(fraExam), QStringLiteral("grdTable"));
    grdTable->setMinimumHeight(200);
    el->addWidget(grdTable, 1);
    grid_ = new ChargeGrid(grdTable);
    lines_ = std::make_unique<GridLines>(*grdTable);
    grid_->combo()->addItems({QStringLiteral("Routine"), QStringLiteral("Stat")});
    root->addWidget(fraExam, 1);

    // Standard supplies of the exam lines (hidden list the save reads).
    fraSupplies = named(new QGroupBox(QStringLiteral("Supplies"), this), QStringLiteral("fraSupplies"));
    auto* sl = new QVBoxLayout(fraSupplies);
    grdSupplies = named(new FlexGrid(fraSupplies), QStringLiteral("grdSupplies"));
    sl->addWidget(grdSupplies);
    fraSupplies->hide();
    // Additional diagnosis: clinical data saved with every line of the request.
    frmAddInfo = named(new QGroupBox(QStringLiteral("Additional Diagnosis"), this), QStringLiteral("frmAddInfo"));
    frmAddInfo->setAutoFillBackground(true);
    {
        auto* ag = new QGridLayout(frmAddInfo);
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
            *member = box(frmAddInfo, QString::fromLatin1(name));
            ag->addWidget(new QLabel(captions[row], frmAddInfo), row, 0);
            ag->addWidget(*member, row, 1);
            ++row;
        }
        lblCloseAddInfo = button(frmAddInfo, "lblCloseAddInfo", "Close");
        lblCloseAddInfo->setFlat(true);
        ag->addWidget(lblCloseAddInfo, row, 1, Qt::AlignRight);
    }
    frmAddInfo->adjustSize();
    frmAddInfo->move(42, 126);
    frmAddInfo->hide();

    // Technologist pick list.
    auto* pickFrame = named(new QFrame(this), QStringLiteral("pctDoctors"));
    pickFrame->setFrameShape(QFrame::Box);
    pctDoctors = pickFrame;
    pctDoctors->setAutoFillBackground(true);
    auto* pl = new QVBoxLayout(pctDoctors);
    auto* ph = new QHBoxLayout;
    lblDoctors = named(new QLabel(QStringLiteral("RadTech"), pctDoctors), QStringLiteral("lblDoctors"));
    Image7 = button(pctDoctors, "Image7", "x");
    ph->addWidget(lblDoctors, 1);
    ph->addWidget(Image7);
    pl->addLayout(ph);
    grdDoctors = named(new FlexGrid(pctDoctors), QStringLiteral("grdDoctors"));
    grdDoctors->setSelectionMode(grid::flexSelectionByRow);
    pl->addWidget(grdDoctors);
    pctDoctors->setGeometry(300, 200, 420, 260);
    pctDoctors->hide();

    // E-mail details.
    fraEmail = named(new QGroupBox(this), QStringLiteral("fraEmail"));
    auto* eg = new QGridLayout(fraEmail);
    txtEmailChargeSlip = box(fraEmail, "txtEmailChargeSlip");
    txtEmailChargeSlip->setToolTip(QStringLiteral("This will check if chargeslip exists on request file"));
    labelled(eg, 0, 0, QStringLiteral("Use ChargeSlip"), txtEmailChargeSlip);
    const char* emailCaptions[] = {"E-mail :", "Alternate E-mail1 :", "Alternate E-mail2 :"};
    for (int i = 0; i < 3; ++i) {
        txtEmailAdd[i] = box(fraEmail, ui::arrayName(QStringLiteral("txtEmailAdd"), i));
        txtEmailAdd[i]->setMaxLength(100);
        labelled(eg, i + 1, 0, QString::fromLatin1(emailCaptions[i]), txtEmailAdd[i]);
    }
    txtCPNum = box(fraEmail, "txtCPNum");
    labelled(eg, 4, 0, QStringLiteral("Mobile Number :"), txtCPNum);
    cmdOkEmailAdds = button(fraEmail, "cmdOkEmailAdds", "OK");
    cmdCancelOK = button(fraEmail, "cmdCancelOK", "Cancel");
    eg->addWidget(cmdOkEmailAdds, 5, 0);
    eg->addWidget(cmdCancelOK, 5, 1);
    fraEmail->setGeometry(420, 120, 360, 200);
    fraEmail->hide();

    // File number, totals and commands.
    auto* bottom = new QHBoxLayout;
    fraFileNumber = named(new QGroupBox(QStringLiteral("File Number"), this), QStringLiteral("fraFileNumber"));
    auto* fl = new QHBoxLayout(fraFileNumber);
    txtFileNumber = box(fraFileNumber, "txtFileNumber");
    cmdFileNum = button(fraFileNumber, "cmdFileNum", "...");
    CmdNewFileNo = button(fraFileNumber, "CmdNewFileNo", "*New");
    cmdSaveFileNum = button(fraFileNumber, "cmdSaveFileNum", "Save");
    fl->addWidget(txtFileNumber);
    for (QPushButton* b : {cmdFileNum, CmdNewFileNo, cmdSaveFileNum}) fl->addWidget(b);
    bottom->addWidget(fraFileNumber);
    cmboTransplan = named(new QComboBox(this), QStringLiteral("cmboTransplan"));
    lblTransplant = named(new QLabel(QStringLiteral("Transplant"), this), QStringLiteral("lblTransplant"));
    bottom->addWidget(lblTransplant);
    bottom->addWidget(cmboTransplan);
    lblPatientClass = named(new QLabel(this), QStringLiteral("lblPatientClass"));
    lblDiscount = named(new QLabel(this), QStringLiteral("lblDiscount"));
    bottom->addWidget(lblPatientClass);
    bottom->addWidget(lblDiscount);
    bottom->addStretch(1);
    auto* totals = new QGridLayout;
    txtTotal = box(this, "txtTotal");
    txtDiscount = box(this, "txtDiscount");
    txtNetAmount = box(this, "txtNetAmount");
    for (QLineEdit* e : {txtTotal, txtDiscount, txtNetAmount}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(110);
    }
    labelled(totals, 0, 0, QStringLiteral("Total:"), txtTotal);
    lblDiscountCaption = new QLabel(QStringLiteral("Discount:"));
    lblDiscountCaption->setObjectName(QStringLiteral("lblDiscountCaption"));
    totals->addWidget(lblDiscountCaption, 1, 0);
    totals->addWidget(txtDiscount, 1, 1);
    lblNetAmount = new QLabel(QStringLiteral("Net Amount:"));
    lblNetAmount->setObjectName(QStringLiteral("lblNetAmount"));
    totals->addWidget(lblNetAmount, 2, 0);
    totals->addWidget(txtNetAmount, 2, 1);
    bottom->addLayout(totals);
    root->addLayout(bottom);

    auto* cmds = new QHBoxLayout;
    ScheduleExam = button(this, "ScheduleExam", "Schedule Exam");
    ScheduleExam->hide();
    cmdEmailDetails = button(this, "cmdEmailDetails", "&E-Mail Details");
    cmdEmailDetails->setToolTip(QStringLiteral("E-Mail Address(es) details"));
    cmdCDF = button(this, "cmdCDF", "&CDF Viewing");
    cmdSendPayment = button(this, "cmdSendPayment", "Send for Payment");
    cmdSave = button(this, "cmdSave", "&Save");
    cmdPrint = button(this, "cmdPrint", "Save&&Print");
    cmdClose = button(this, "cmdClose", "E&xit");
    cmdSupplies = button(this, "cmdSupplies", "Supplies");
    for (QPushButton* b : {ScheduleExam, cmdEmailDetails, cmdCDF, cmdSupplies}) cmds->addWidget(b);
    cmds->addStretch(1);
    for (QPushButton* b : {cmdSendPayment, cmdSave, cmdPrint, cmdClose}) cmds->addWidget(b);
    root->addLayout(cmds);
    resize(1000, 700);
}

void frmOutPatient::build() {
    buildControls();
    ui::setCancelButton(this, cmdClose);

    // Site DASTE never shows the net amount: the box hides whenever it changes.
    connect(txtNetAmount, &QLineEdit::textChanged, this, [this] {
        if (session().HospitalInfo.ClientName == QLatin1String("DASTE")) txtNetAmount->hide();
    });
    connect(grid_, &ChargeGrid::cellEntered, this, [this] { grdTable_EnterCell(); });
    connect(grid_, &ChargeGrid::cellLeft, this, [this] { grdTable_LeaveCell(); });
    connect(grid_, &ChargeGrid::beforeAdvance, this, [this] { MoveToNextCell_Locks(); });
    connect(grid_, &ChargeGrid::entryFocused, this, [this] { txtEntry_GotFocus(); });
    connect(grid_, &ChargeGrid::entryEnter, this, [this] { runAction([this] { txtEntry_Enter(); }); });
    connect(grid_, &ChargeGrid::comboEnter, this, [this] {
        runAction([this] {
            setCell(OutCol::Priority, grid_->combo()->currentText());
            if (grid_->combo()->currentText() == QLatin1String("Stat")) {
                setCell(OutCol::LineStat, QStringLiteral("Y"));
                // The department's stat option (not its set-up row) marks the line.
                engine_.GetMarkUpOptions();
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
        if (grid_->combo()->isVisible() && grdTable->Col() == OutCol::Priority && grdTable->Row() >= 1)
            setCell(OutCol::Priority, text);
    });
    connect(grdTable, &FlexGrid::Click, this, [this] { grdTable_EnterCell(); });
    connect(grid_->button(), &QPushButton::clicked, this, [this] { runAction([this] { cmdFilm_Click(); }); });
    for (MarkUpKind k : {MarkUpKind::Stat, MarkUpKind::Portable, MarkUpKind::ER, MarkUpKind::Holiday})
        ui::onClick(boxOf(k), [this, k] { runAction([this, k] { markUpBox_Click(k); }); });
    connect(grdTable, &FlexGrid::DblClick, this, [this] { runAction([this] { grdTable_DblClick(); }); });

    connect(cmdClose, &QPushButton::clicked, this, [this] { runAction([this] { cmdClose_Click(); }); });
    connect(cmdSendPayment, &QPushButton::clicked, this, [this] { runAction([this] { cmdSendPayment_Click(); }); });
    connect(txtEmailChargeSlip, &QLineEdit::editingFinished, this,
            [this] { runAction([this] { txtEmailChargeSlip_Validate(); }); });
    connect(cmdCDF, &QPushButton::clicked, this, [this] { runAction([this] { cmdCDF_Click(); }); });
    connect(cmdSupplies, &QPushButton::clicked, this, [this] { cmdSupplies_Click(); });
    connect(ScheduleExam, &QPushButton::clicked, this, [this] {
        runAction([this] {
            openScheduleWindow(
                {false, txtSname->text(), txtFname->text(), txtMname->text(), txtHospNo->text(), txtOPDNo->text(),
                 txtAge->text(), txtDoctorID->text(), txtDoctor->text(),
                 txtHouse->text() + QStringLiteral(", ") + txtBarangay->text() + QStringLiteral(", ") + txtTown->text(),
                 grdTable->Rows() > 1 ? grdTable->TextMatrix(1, OutCol::Code) : QString(),
                 grdTable->Rows() > 1 ? grdTable->TextMatrix(1, OutCol::Exam) : QString()});
        });
    });
    connect(cmdSave, &QPushButton::clicked, this, [this] { runAction([this] { cmdSave_Click(); }); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { runAction([this] { cmdPrint_Click(); }); });
    connect(cmdFileNum, &QPushButton::clicked, this, [this] { runAction([this] { cmdFileNum_Click(); }); });
    connect(CmdNewFileNo, &QPushButton::clicked, this, [this] { runAction([this] { CmdNewFileNo_Click(); }); });
    connect(cmdSaveFileNum, &QPushButton::clicked, this, [this] { runAction([this] { cmdSaveFileNum_Click(); }); });
    connect(txtFileNumber, &QLineEdit::editingFinished, this,
            [this] { runAction([this] { txtFileNumber_Validate(); }); });
    connect(cmdDoctor, &QPushButton::clicked, this, [this] { runAction([this] { cmdDoctor_Click(); }); });
    connect(cmdRadCode, &QPushButton::clicked, this, [this] { runAction([this] { cmdRadCode_Click(); }); });
    connect(cmdAccount, &QPushButton::clicked, this, [this] { runAction([this] { cmdAccount_Click(); }); });
    connect(Image7, &QPushButton::clicked, this, [this] { pctDoctors->hide(); });
    connect(grdDoctors, &FlexGrid::Click, this, [this] {
        if (grdDoctors->Rows() < 8) grdDoctors_Pick();
    });
    connect(grdDoctors, &FlexGrid::DblClick, this, [this] { grdDoctors_Pick(); });
    connect(lblOpenAddInfo, &QPushButton::clicked, this, [this] {
        frmAddInfo->show();
        frmAddInfo->raise();
    });
    connect(lblCloseAddInfo, &QPushButton::clicked, this, [this] { frmAddInfo->hide(); });
    connect(cmdEmailDetails, &QPushButton::clicked, this, [this] { cmdEmailDetails_Click(); });
    connect(cmdOkEmailAdds, &QPushButton::clicked, this, [this] { cmdOkEmailAdds_Click(); });
    connect(cmdCancelOK, &QPushButton::clicked, this, [this] { cmdCancelOK_Click(); });
    for (int i = 0; i < 3; ++i) {
        ui::onKeyPress(txtEmailAdd[i], [this, i](int& k) {
            if (k == ui::vbKeyReturn || k == ui::vbKeyTab) txtEmailAdd_Check(i);
        });
    }
    ui::onKeyPress(txtDoctorID, [this](int& k) {
        if (k == ui::vbKeyReturn) {
            k = 0;
            runAction([this] { txtDoctorID_Enter(); });
        } else if (k == '0' && !session().DeptSetup.OutsideDoctors) {
            txtDoctorID->setText(platform::LTrim(txtDoctorID->text()));
            k = ' ';
        }
    });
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
    ui::onKeyPress(txtRadTech, [this](int& k) {
        if (k == ui::vbKeyReturn) {
            k = 0;
            runAction([this] { cmdRadCode_Click(); });
        }
    });
}

void frmOutPatient::Form_Load() {
    runAction([this] { InitRequestForm(false); });
    const QString site = session().HospitalInfo.ClientName;
    if (site == QLatin1String("VX")) {
        frRad->setTitle(QStringLiteral("RadTech"));
        lblDoctors->setText(QStringLiteral("RadTech"));
    } else if (site == QLatin1String("DROMEK")) {
        frRad->setTitle(QStringLiteral("Performed by"));
        lblDoctors->setText(QStringLiteral("Performed by"));
        txtPReason->setEnabled(true);
    } else if (site == QLatin1String("DASTE")) {
        lblNetAmount->hide();
    } else {
        frRad->hide();
    }
}

void frmOutPatient::InitRequestForm(bool FromDepartmentSwitch) {
    Session& s = session();
    // A request number belongs to the request it was loaded for, never to
    // the next patient the shared window opens for.
    RequestNum.clear();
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
    if (isVerbenaPatient(txtOPDNo->text().isEmpty() ? IdNum : txtOPDNo->text()))
        setWindowTitle(QStringLiteral("VERBENA PATIENT"));
    InitSuppliesGrid();
    engine_.GetMarkUpOptions();
    InitChargeGrid();
    InitSuppliesGrid();
    GetDiagnosis();
    if (platform::Trim(txtReason->text()).isEmpty())
        txtReason->setText(outpatient::WardRequestReason(s.CurrentRevenueID, IdNum));
    if (NursingRequest || SchedRequest) {
        // A ward request's or a booking's lines come into the grid.
        QString statement;
        const auto rs = NursingRequest
                            ? outpatient::NurseRequestRows(IdNum, s.CurrentRevenueID,
                                                           s.RisSettings.Setting31 ? QString() : ItemID, statement)
                            : outpatient::ScheduledRequestRows(IdNum, s.CurrentRevenueID, statement);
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
        engine_.GetMarkUps(this);
        InitSpecializedRates(*lines_, IdNum);
        const QString portable = platform::Trim(rs.text(QStringLiteral("isportable")));
        setMarkUpBox(MarkUpKind::Portable, portable == QLatin1String("1") ||
                                               portable.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
        setMarkUpBox(MarkUpKind::Stat, rs.text(QStringLiteral("Stat")) == QLatin1String("Y"));
        InitRequestRows();
        if (SchedRequest) grdTable->setEnabled(false);
    }
    if (s.DeptSetup.SchedPerExam) ScheduleExam->show();
    if (NursingRequest || SchedRequest) LoadRequestSupplies();
    engine_.EvaluateMarkUps(*this, RequestNum);
    const QString fundFlag = platform::Trim(s.HospitalInfo.PDAF);
    if (fundFlag.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || fundFlag == QLatin1String("1"))
        CheckFundBalance(FromDepartmentSwitch);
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

void frmOutPatient::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    runAction([this] { Form_Activate(); });
}

void frmOutPatient::InitRequestRows() {
    // The bound result replaced the headings and the column count.
    InitChargeGridLayout();
    for (int r = 1; r < grdTable->Rows(); ++r) {
        // The row's ward-request number (bound in column 8) is its reference
        // in column 22, which the save and the ward-line cancel read.
        grdTable->setTextMatrix(r, OutCol::Reference, platform::Trim(grdTable->TextMatrix(r, 8)));
        for (int c : {OutCol::FilmMark, OutCol::CanEdit, OutCol::Location, OutCol::InventoryCode})
            grdTable->setTextMatrix(r, c, QString());
        for (int c : {OutCol::Price, OutCol::Amount}) {
            const QString t = grdTable->TextMatrix(r, c);
            if (!platform::Trim(t).isEmpty()) grdTable->setTextMatrix(r, c, Cents(CellMoney(t)));
        }
        grdTable->setTextMatrix(r, OutCol::RegularPrice, Cents(CellMoney(grdTable->TextMatrix(r, OutCol::Price))));
        grdTable->setTextMatrix(r, OutCol::PortablePrice, QStringLiteral("Portable"));
        grdTable->setTextMatrix(r, OutCol::FixedRate, QStringLiteral("Y"));
    }
    ComputeTotals();
}

void frmOutPatient::Form_Activate() {
    Session& s = session();
    if (!Activated) {
        if ((CashRequest || NursingRequest || SchedRequest) && s.DeptSetup.AddNurseRequests) {
            grid_->setLocked({OutCol::Department, OutCol::Code, OutCol::Quantity}, false);
            grid_->setLocked({OutCol::Exam, OutCol::Price, OutCol::Amount}, true);
            grdTable->setEnabled(true);
        }
        if (s.DeptSetup.AddNurseRequests) {
            fraExam->setEnabled(true);
            grdTable->setEnabled(true);
        }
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
    if (isModal() || isVisible()) done(QDialog::Accepted);
}

void frmOutPatient::optDepartment_Click(int index) {
    Session& s = session();
    QRadioButton* o = optDepartment.value(index);
    if (!o || !o->isChecked()) return;
    grdTable->Clear();
    s.CurrentRevenueID = ui::Tag(o);
    common::SelectDepartment(s.CurrentRevenueID);
    common::LoadRadioSetup(s.CurrentRevenueID);
    setWindowTitle(s.CurrentSectionName + QStringLiteral(" REQUESTS STATUS"));
    InitRequestForm(true);
    grdTable_LeaveCell();
    grdTable_EnterCell();
}

// The total is what the save charges (amounts with their mark-ups, and the
// fees it writes); the net amount is that total less the lines' discounts.
void frmOutPatient::ComputeTotals() {
    const bool orSave = IsORSave(txtORNo->text());
    platform::Money total, discount;
    for (int r = 1; r < grdTable->Rows(); ++r) {
        total += ChargedAmount(saveLine(r), orSave);
        discount += CellMoney(grdTable->TextMatrix(r, OutCol::Discount));
    }
    txtTotal->setText(Cents(total));
    txtDiscount->setText(Cents(discount));
    txtNetAmount->setText(Cents(total - discount));
}

MarkUpCheckBoxes frmOutPatient::checkBoxes() const { return {chkStat, chkPortable, chkERPatient, chkHoliday}; }

QCheckBox* frmOutPatient::boxOf(MarkUpKind box) const { return checkBoxes().of(box); }

MarkUpBoxes frmOutPatient::markUpBoxes() const { return checkBoxes().ticks(); }

void frmOutPatient::setMarkUpBox(MarkUpKind box, bool ticked) {
    if (QCheckBox* b = boxOf(box)) b->setChecked(ticked); // a change runs the box's handler
}

void frmOutPatient::clickMarkUpBox(MarkUpKind box) { markUpBox_Click(box); }

void frmOutPatient::disableMarkUpBox(MarkUpKind box) {
    if (QCheckBox* b = boxOf(box)) b->setEnabled(false);
}

void frmOutPatient::InitMarkUps() {
    engine_.InitMarkUps(*lines_, markUpBoxes());
    ComputeTotals();
}

void frmOutPatient::markUpBox_Click(MarkUpKind box) {
    InitMarkUps();
    if (box == MarkUpKind::Portable) grdTable_EnterCell();
}

QString frmOutPatient::cell(int col) const { return grdTable->TextMatrix(grdTable->Row(), col); }
void frmOutPatient::setCell(int col, const QString& text) { grdTable->setTextMatrix(grdTable->Row(), col, text); }

} // namespace charging
