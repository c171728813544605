// The result window: its controls, the opening of a request (load sequence,
// command and layout rules), closing and keys. Staff pickers are in
// frmResultEntry_Staff.cpp, the panels and tools in frmResultEntry_Panels.cpp.
#include "frmResultEntry.h"
#include "storedtext.h"

#include "ResultAction.h"
#include "ResultQueries.h"

#include <common/ModFunc_Lookups.h>
#include <common/ModFunc_Patient.h>
#include <db/db.h>
#include <editor/ResultTools.h>
#include <common/StoredProcs.h>
#include <common/clsFunction.h>
#include <common/modConfirm.h>
#include <common/modWindowPlacement.h>
#include <lookup/clsPatientInfo.h>
#include <lookup/clsRequestSearch.h>
#include <platform/backtick.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/registry.h>
#include <platform/richtext/richtextbox.h>
#include <platform/twips.h>
#include <platform/uihost.h>
#include <printing/ResultPrint.h>
#include <session/session.h>
#include <session/siterules.h>

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QMouseEvent>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace results {

namespace {

QList<frmResultEntry*>& registry() {
    static QList<frmResultEntry*> windows;
    return windows;
}
std::function<void()>& workListSearch() {
    static std::function<void()> f;
    return f;
}

template <class Frame> Frame* framed(Frame* f, const char* name, int widthTwips, int heightTwips) {
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::Box);
    f->setAutoFillBackground(true);
    f->resize(platform::px(widthTwips), platform::px(heightTwips));
    f->hide();
    return f;
}
QFrame* panel(QWidget* parent, const char* name, int widthTwips, int heightTwips) {
    return framed(new QFrame(parent), name, widthTwips, heightTwips);
}

void placeTwips(QWidget* w, int top, int left) { w->move(platform::px(left), platform::px(top)); }

const QString kRadiologistCaption = QString(30, QLatin1Char(' ')) + QStringLiteral("Radiologist");

} // namespace

frmResultEntry::frmResultEntry() : Form(QStringLiteral("frmResultEntry"), QString()) {
    setAttribute(Qt::WA_DeleteOnClose);
    registry().append(this);
    kitLoad(); // builds the controls; the request is loaded by OpenRequest
}

void frmResultEntry::build() { buildControls(); }

frmResultEntry::~frmResultEntry() { registry().removeAll(this); }

QList<frmResultEntry*> frmResultEntry::openWindows() { return registry(); }
void frmResultEntry::setWorkListSearch(std::function<void()> search) { workListSearch() = std::move(search); }
namespace {
std::function<void(int)>& helpWindow() {
    static std::function<void(int)> f;
    return f;
}
} // namespace
void frmResultEntry::setHelpWindow(std::function<void(int tab)> show) { helpWindow() = std::move(show); }

// ---- Controls --------------------------------------------------------------------

void frmResultEntry::buildControls() {
    using platform::px;
    resize(px(12000), px(9600));
    auto* root = new QVBoxLayout(this);

    // Detail fields: hidden holders that saving, printing and the pickers read.
    picHidden = ui::make<QWidget>(this, "picHidden");
    picHidden->hide();
    auto* hl = new QHBoxLayout(picHidden);
    for (auto [box, name] : {std::pair{&txtSname, "txtSname"},
                             {&txtFname, "txtFname"},
                             {&txtMname, "txtMname"},
                             {&txtHospNo, "txtHospNo"},
                             {&txtAdmNo, "txtAdmNo"},
                             {&txtAdmDate, "txtAdmDate"},
                             {&txtRoomNo, "txtRoomNo"},
                             {&txtTransNo, "txtTransNo"},
                             {&txtTransDate, "txtTransDate"},
                             {&txtBirth, "txtBirth"},
                             {&txtAge, "txtAge"},
                             {&txtTest, "txtTest"},
                             {&txtDoctorID, "txtDoctorID"},
                             {&txtDoctor, "txtDoctor"},
                             {&txtControlNum, "txtControlNum"},
                             {&txtAddress, "txtAddress"},
                             {&txtRadio, "txtRadio"},
                             {&txtTelNum, "txtTelNum"},
                             {&txtRadioID, "txtRadioID"},
                             {&txtRadioID2, "txtRadioID2"},
                             {&txtRadTechID, "txtRadTechID"},
                             {&txtPhysicianID, "txtPhysicianID"}}) {
        *box = ui::make<QLineEdit>(picHidden, name);
        hl->addWidget(*box);
    }
    optSex_0 = ui::make<QRadioButton>(picHidden, "optSex_0", QStringLiteral("Male"));
    optSex_1 = ui::make<QRadioButton>(picHidden, "optSex_1", QStringLiteral("Female"));
    optSex_0->setAutoExclusive(false); // neither is chosen until a patient is loaded
    optSex_1->setAutoExclusive(false);
    hl->addWidget(optSex_0);
    hl->addWidget(optSex_1);
    dtpResultDate = ui::make<QDateTimeEdit>(picHidden, "dtpResultDate");
    dtpResultDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    hl->addWidget(dtpResultDate);

    // Entry area: patient and request header, staff, reasons.
    pctEntry = ui::make<QWidget>(this, "pctEntry");
    auto* entry = new QVBoxLayout(pctEntry);
    entry->setContentsMargins(0, 0, 0, 0);
    Picture2 = ui::make<QWidget>(pctEntry, "Picture2");
    auto* g = new QGridLayout(Picture2);
    g->setContentsMargins(2, 2, 2, 2);
    auto field = [&](int row, int col, const QString& caption, QLineEdit*& box, const char* name, bool ro = true) {
        g->addWidget(new QLabel(caption, Picture2), row, col);
        box = ui::make<QLineEdit>(Picture2, name);
        box->setReadOnly(ro);
        g->addWidget(box, row, col + 1);
    };
    field(0, 0, QStringLiteral("Patient Name :"), txtPatientName, "txtPatientName");
    field(0, 2, QStringLiteral("Hospital No. :"), txtHospitalNo, "txtHospitalNo");
    field(0, 4, QStringLiteral("Accession No. :"), txtTransNum, "txtTransNum");
    field(1, 0, QStringLiteral("Address :"), txtPatientAddress, "txtPatientAddress");
    field(1, 2, QStringLiteral("Admission No. :"), txtIDNum, "txtIDNum");
    field(1, 4, QStringLiteral("Room No. :"), txtRoomNum, "txtRoomNum");
    field(2, 0, QStringLiteral("Procedure  :"), txtProcedure, "txtProcedure");
    field(2, 2, QStringLiteral("Age / Sex :"), txtAgeSex, "txtAgeSex");
    field(2, 4, QStringLiteral("Date :"), txtDateVerified, "txtDateVerified");
    field(3, 0, QStringLiteral("Reason for Imaging Requests :"), txtReason, "txtReason");
    field(3, 2, QStringLiteral("Surgical History :"), txtSurgical, "txtSurgical");
    field(3, 4, QStringLiteral("Admitting Diagnosis :"), txtAdmDiagnosis, "txtAdmDiagnosis");
    Label3 = ui::make<QLabel>(Picture2, "Label3", QStringLiteral("Ref. Physician :"));
    g->addWidget(Label3, 4, 0);
    txtRefPhysician = ui::make<QLineEdit>(Picture2, "txtRefPhysician");
    txtRefPhysician->setReadOnly(true);
    g->addWidget(txtRefPhysician, 4, 1);
    cmdPhysician = ui::make<QPushButton>(Picture2, "cmdPhysician", QStringLiteral("..."));
    g->addWidget(cmdPhysician, 4, 2);
    g->addWidget(new QLabel(QStringLiteral("Exam Date"), Picture2), 4, 3);
    dtpExamDate = ui::make<QDateTimeEdit>(Picture2, "dtpExamDate");
    dtpExamDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpExamDate->setSpecialValueText(QStringLiteral(" "));
    dtpExamDate->setDateTime(dtpExamDate->minimumDateTime());
    g->addWidget(dtpExamDate, 4, 4);
    imgNoteFromPacs = ui::make<QLabel>(Picture2, "imgNoteFromPacs", QStringLiteral("(!)"));
    imgNoteFromPacs->setToolTip(QStringLiteral("There was a study date detected from PACS"));
    imgNoteFromPacs->hide();
    g->addWidget(imgNoteFromPacs, 4, 5);
    Label45 = ui::make<QLabel>(Picture2, "Label45", QStringLiteral("Num Case"));
    Label45->hide();
    g->addWidget(Label45, 5, 0);
    txtNumcase = ui::make<QLineEdit>(Picture2, "txtNumcase");
    txtNumcase->hide();
    g->addWidget(txtNumcase, 5, 1);
    g->addWidget(new QLabel(QStringLiteral("Classification :"), Picture2), 5, 2);
    txtPayService = ui::make<QLineEdit>(Picture2, "txtPayService");
    txtPayService->setReadOnly(true);
    g->addWidget(txtPayService, 5, 3);
    lblStatusTolmarine = ui::make<QLabel>(Picture2, "lblStatusTolmarine", QStringLiteral("Findings"));
    lblStatusTolmarine->setAutoFillBackground(true);
    lblStatusTolmarine->hide();
    g->addWidget(lblStatusTolmarine, 5, 4);
    frmRemarks = ui::make<QGroupBox>(Picture2, "frmRemarks", QStringLiteral("Findings"));
    (new QVBoxLayout(frmRemarks))->addWidget(txtGetRemarks = ui::make<QLineEdit>(frmRemarks, "txtGetRemarks"));
    frmRemarks->hide();
    g->addWidget(frmRemarks, 5, 5);
    entry->addWidget(Picture2);

    // Staff of the exam.
    auto* staff = new QGridLayout;
    auto slot = [&](int row, QLabel*& label, const char* labelName, const QString& caption, QLineEdit** code,
                    const char* codeName, QLineEdit*& name, const char* nameName, QPushButton*& picker,
                    const char* pickerName) {
        label = ui::make<QLabel>(pctEntry, labelName, caption);
        staff->addWidget(label, row, 0);
        if (code) {
            *code = ui::make<QLineEdit>(pctEntry, codeName);
            (*code)->setMaximumWidth(platform::px(900));
            staff->addWidget(*code, row, 1);
        }
        name = ui::make<QLineEdit>(pctEntry, nameName);
        staff->addWidget(name, row, 2);
        picker = ui::make<QPushButton>(pctEntry, pickerName, QStringLiteral("..."));
        picker->setMaximumWidth(platform::px(400));
        staff->addWidget(picker, row, 3);
    };
    slot(0, Label15, "Label15", kRadiologistCaption, nullptr, "", txtRadiologist, "txtRadiologist", cmdRadiologist,
         "cmdRadiologist");
    txtRadiologist->setReadOnly(true);
    slot(1, Label13, "Label13", QStringLiteral("Rad. Technologist"), nullptr, "", txtRadTech, "txtRadTech", cmdRadCode,
         "cmdRadCode");
    frmAdditionalRad = ui::make<QGroupBox>(pctEntry, "frmAdditionalRad");
    auto* add = new QGridLayout(frmAdditionalRad);
    add->setContentsMargins(2, 2, 2, 2);
    std::swap(staff, add);
    slot(0, Label9_5, "Label9_5", QStringLiteral("Resident "), nullptr, "", txtRadio2, "txtRadio2", cmdRadio2,
         "cmdRadio2");
    slot(1, Label9_3, "Label9_3", QStringLiteral("Co-Radiologist "), &txtRadioID3, "txtRadioID3", txtRadio3,
         "txtRadio3", cmdRadio3, "cmdRadio3");
    // The encoder picker stands at the third slot's picker place, above it.
    cmdEncoder = ui::make<QPushButton>(frmAdditionalRad, "cmdEncoder", QStringLiteral("..."));
    cmdEncoder->setMaximumWidth(platform::px(400));
    staff->addWidget(cmdEncoder, 1, 4);
    slot(2, Label9_4, "Label9_4", QStringLiteral("Co-Radiologist "), &txtRadioID4, "txtRadioID4", txtRadio4,
         "txtRadio4", cmdRadio4, "cmdRadio4");
    std::swap(staff, add);
    txtRadio3->setReadOnly(true);
    txtRadio4->setReadOnly(true);
    auto* staffRow = new QHBoxLayout;
    auto* staffMain = new QWidget(pctEntry);
    staffMain->setLayout(staff);
    staffRow->addWidget(staffMain, 1);
    staffRow->addWidget(frmAdditionalRad, 1);
    fraFilenum = ui::make<QGroupBox>(pctEntry, "fraFilenum");
    auto* fl = new QHBoxLayout(fraFilenum);
    fl->addWidget(new QLabel(QStringLiteral("File No. "), fraFilenum));
    fl->addWidget(txtFileNo = ui::make<QLineEdit>(fraFilenum, "txtFileNo"));
    fl->addWidget(cmdFileNum = ui::make<QPushButton>(fraFilenum, "cmdFileNum", QStringLiteral("...")));
    fl->addWidget(CmdNewFileNo = ui::make<QPushButton>(fraFilenum, "CmdNewFileNo", QStringLiteral("*New")));
    fl->addWidget(cmdOk = ui::make<QPushButton>(fraFilenum, "cmdOk", QStringLiteral("Save")));
    fraFilenum->hide();
    staffRow->addWidget(fraFilenum);
    entry->addLayout(staffRow);

    // The editor with its tools.
    auto* tools = new QHBoxLayout;
    tbrFormatting = ui::make<QWidget>(pctEntry, "tbrFormatting");
    auto* tb = new QHBoxLayout(tbrFormatting);
    tb->setContentsMargins(0, 0, 0, 0);
    const QStringList tips{"Bold",   "Italic", "Underline", "Strike", "Left",    "Center", "Right", "Justify",
                           "Bullet", "Indent", "Outdent",   "Bigger", "Smaller", "Colour", "Font"};
    for (int i = 1; i <= 15; ++i) {
        auto* b = new QToolButton(tbrFormatting);
        b->setObjectName(ui::arrayName(QStringLiteral("tbrFormatting"), i));
        b->setText(tips[i - 1].left(1));
        b->setToolTip(tips[i - 1]);
        tb->addWidget(b);
    }
    tools->addWidget(tbrFormatting);
    mnuFile = ui::make<QToolButton>(pctEntry, "mnuFile", QStringLiteral("File"));
    tools->addWidget(mnuFile);
    tools->addWidget(Spellcheck = ui::make<QPushButton>(pctEntry, "Spellcheck", QStringLiteral("Spell Check")));
    Spellcheck->hide();
    tools->addWidget(cmdInsert = ui::make<QPushButton>(pctEntry, "cmdInsert", QStringLiteral("&Insert Table")));
    tools->addWidget(cmdInsertImage = ui::make<QPushButton>(pctEntry, "cmdInsertImage", QStringLiteral("Image")));
    tools->addWidget(cmdDictate = ui::make<QPushButton>(pctEntry, "cmdDictate", QStringLiteral("Dictate")));
    tools->addWidget(lblLineBreaks = ui::make<QLabel>(pctEntry, "lblLineBreaks", QStringLiteral("0")));
    lblLineBreaks->hide();
    tools->addStretch(1);
    tools->addWidget(Label38 = ui::make<QLabel>(pctEntry, "Label38", QStringLiteral("Page")));
    tools->addWidget(lblPageNum = ui::make<QLabel>(pctEntry, "lblPageNum", QStringLiteral("1")));
    lblPageNum->setToolTip(QStringLiteral("double-click for result template settings"));
    tools->addWidget(new QLabel(QStringLiteral("Code"), pctEntry));
    tools->addWidget(txtInterpretationCode = ui::make<QLineEdit>(pctEntry, "txtInterpretationCode"));
    txtInterpretationCode->setReadOnly(true);
    txtInterpretationCode->setMaximumWidth(platform::px(1200));
    entry->addLayout(tools);
    txtInterpretation = ui::make<richtext::RichTextBox>(pctEntry, "txtInterpretation");
    entry->addWidget(txtInterpretation, 1);
    editor::AttachResultTools({this, txtInterpretation, tbrFormatting, mnuFile, Spellcheck, cmdInsert, cmdDictate,
                               lblPageNum, lblLineBreaks, [this] { return propRevenueID; }});
    txtOtherCategory = ui::make<QLineEdit>(picHidden, "txtOtherCategory");
    root->addWidget(pctEntry, 1);

    // Command bar.
    pctButtons = ui::make<QWidget>(this, "pctButtons");
    auto* bl = new QGridLayout(pctButtons);
    bl->setContentsMargins(0, 0, 0, 0);
    int col = 0, row = 0;
    auto button = [&](QPushButton*& b, const char* name, const QString& caption) {
        b = ui::make<QPushButton>(pctButtons, name, caption);
        bl->addWidget(b, row, col++);
        if (col == 10) {
            col = 0;
            ++row;
        }
    };
    button(cmdSave, "cmdSave", QStringLiteral("&Draft"));
    button(cmdPrint, "cmdPrint", QStringLiteral("Draft && &Print"));
    button(cmdSaveVerify, "cmdSaveVerify", QStringLiteral("&Verify"));
    button(cmdPrintVerify, "cmdPrintVerify", QStringLiteral("Verify && &Print"));
    button(cmdDirectPrintVerify, "cmdDirectPrintVerify", QStringLiteral("Direct Print/Verif&y"));
    button(cmdPrint1, "cmdPrint1", QStringLiteral("Preview"));
    button(cmdView, "cmdView", QStringLiteral("Show Versions"));
    button(cmdDraftHistory, "cmdDraftHistory", QStringLiteral("Draft History"));
    button(cmdPreviousresult, "cmdPreviousresult", QStringLiteral("Prev Results"));
    button(cmdClose, "cmdClose", QStringLiteral("Close"));
    button(cmdNormalTemp, "cmdNormalTemp", QStringLiteral("Normal Temp."));
    button(cmdCodedTemp, "cmdCodedTemp", QStringLiteral("Coded Temp."));
    button(cmdCoded, "cmdCoded", QStringLiteral("Coded"));
    button(cmdViewImages, "cmdViewImages", QStringLiteral("PACS"));
    button(cmdFilms, "cmdFilms", QStringLiteral("Films Used"));
    button(cmdFilmsReleased, "cmdFilmsReleased", QStringLiteral("Films Released"));
    button(cmdSupplies, "cmdSupplies", QStringLiteral("Supplies"));
    button(cmdResultDetails, "cmdResultDetails", QStringLiteral("Other Details"));
    button(cmdOptions, "cmdOptions", QStringLiteral("Show Options"));
    cmdDraftHistory->setToolTip(QStringLiteral("View draft history"));
    cmdDirectPrintVerify->setEnabled(false); // designed disabled
    cmdOptions->hide(); // designed hidden and disabled
    cmdOptions->setEnabled(false);
    cmdViewImages->setEnabled(false);
    cmdDictate->setEnabled(false);
    root->addWidget(pctButtons);
    Shape1 = pctEntry;

    // Floating panels (hidden; their places are set at opening).
    // The list panels' controls are made when a panel is first needed.
    auto listPanel = [this](const char* name, int widthTwips, int heightTwips, void (frmResultEntry::*build)()) {
        return framed(new PanelFrame(this, [this, build] { (this->*build)(); }), name, widthTwips, heightTwips);
    };
    picSupplies = listPanel("picSupplies", 8200, 2600, &frmResultEntry::buildSuppliesPanel);
    pctDoctors = listPanel("pctDoctors", 4600, 2600, &frmResultEntry::buildDoctorsPanel);
    pctInterpretations = listPanel("pctInterpretations", 11000, 4200, &frmResultEntry::buildTemplatePanel);
    pctPreviousResults = listPanel("pctPreviousResults", 9000, 5000, &frmResultEntry::buildPreviousResultsPanel);
    pctDiagnosis = panel(this, "pctDiagnosis", 6000, 900);
    pctToolTip = panel(this, "pctToolTip", 6000, 900);
    pctOptions = panel(this, "pctOptions", 2400, 1200);
    pctPrevious = listPanel("pctPrevious", 4000, 2500, &frmResultEntry::buildVersionListPanel);
    picPACSLogIn = panel(this, "picPACSLogIn", 3500, 1800);
    pctFingerPrint = panel(this, "pctFingerPrint", 4500, 3000);
    pctResultVersion = listPanel("pctResultVersion", 9000, 6000, &frmResultEntry::buildVersionPanel);
    (new QVBoxLayout(pctDiagnosis))->addWidget(txtDiagnosis = ui::make<QLineEdit>(pctDiagnosis, "txtDiagnosis"));
    (new QVBoxLayout(pctToolTip))
        ->addWidget(txtSurgicalToolTip = ui::make<QLineEdit>(pctToolTip, "txtSurgicalToolTip"));

    connectStaff();
    connectPanels();
    connectFileNumbers();
    connectSave();
    buildVerification();
    connectVerify();
    // The window sees every key before the focused control (apostrophes, F-keys).
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

// ---- Opening ---------------------------------------------------------------------

bool frmResultEntry::OpenRequest() {
    bool ok = false;
    Guarded([&] { ok = loadRequest(); }, QStringLiteral(" ObjectRef(LoadingMainForm)"));
    if (!ok) {
        loadStopped_ = true;
        hide();
        deleteLater();
        return false;
    }
    ui::host().showModeless(this);
    return true;
}

std::optional<printing::ResultForm> frmResultEntry::StoredForm(const QString& revenueID, const QString& gType,
                                                               const QString& requestNum, const QString& hospNum) {
    std::unique_ptr<frmResultEntry> w(new frmResultEntry);
    w->propRequestnum = requestNum;
    w->propRevenueID = revenueID;
    w->propGType = gType;
    w->PropHospNum = hospNum;
    w->loadStopped_ = true; // never shown: nothing to ask or to store when it goes
    bool ok = false;
    Guarded([&] { ok = w->loadRequest(); }, QStringLiteral(" ObjectRef(LoadingMainForm)"));
    if (!ok) return std::nullopt;
    w->LoadPatientBirthDate();
    return w->resultForm();
}

bool frmResultEntry::loadRequest() {
    loading_ = true;
    verifiedAtOpening_.reset();
    const auto loaded = qScopeGuard([this] {
        loading_ = false;
        verifiedAtOpening_.reset();
    });
    Session& s = session();
    setup_ = s.DeptSetup;
    const SectionInfo section = SectionOf(propRevenueID);
    sectionKeyword_ = section.keyword;
    sectionName_ = section.name;

    // Steps 1-5: tools, placement, panels.
    layoutRulesL1();
    common::RestoreFormPlacement(this, QStringLiteral("Result Entry"));
    placePanels();
    // Step 6: the status of the request.
    if (PropRequestStatus.isEmpty())
        PropRequestStatus = HasResultsRow(propRequestnum, propRevenueID) ? QStringLiteral("Y") : QStringLiteral("X");
    // Steps 7-8.
    layoutRulesD1();
    VerifyByID.clear();
    cmdPreviousresult->setEnabled(true);
    // Steps 9-10: the request. A request that is not found ends the opening at once.
    lookup::clsRequestSearch search;
    search.RevenueID = propRevenueID;
    const bool found = search.Validate(propRequestnum);
    if (!found || (search.HospNum().isEmpty() && search.examid().isEmpty())) {
        ui::MsgBox(QStringLiteral("Request not found! Please notify IRM."), ui::vbCritical);
        return false;
    }
    const QString hospNum = search.HospNum(), idNum = search.IdNum(), exam = search.Exam();
    ExamID = search.examid();
    RequestRefNum = search.RefNum();
    // Step 11: supplies.
    InitSuppliesGrid();
    LoadSupplies(ExamID, propRevenueID, QStringLiteral("S"));
    // Step 12: header fields.
    txtHospNo->setText(hospNum);
    txtAdmNo->setText(idNum);
    txtTest->setText(exam);
    txtTransNo->setText(propRequestnum);
    // Step 13: the result. Its stamp is read before its text, so that a save
    // stored meanwhile is never taken for the one loaded.
    if (PropRequestStatus != QLatin1String("X")) {
        loadedVersion_ = StoredResultStamp(propRequestnum, propRevenueID).version;
        loadExistingResult();
    } else {
        txtInterpretation->setText(platform::Unbackticked(txtTest->text()));
        markReportStored(); // the exam's name alone is nothing to lose
        LoadRequestDetails(propRequestnum);
    }
    // Step 14: the patient.
    loadPatient();
    LoadNewLayout();
    LoadHistory();
    // Step 15.
    loadTechnologist();
    // Step 16.
    setWindowTitle(txtPatientName->text() + QLatin1Char(' ') + sectionName_ + QStringLiteral(" Result Form"));
    cmdView->setText(QStringLiteral("Show Versions"));
    LoadedFileNum = platform::Trim(txtFileNo->text());
    ActivityLog().Update_LogFile(s.UserEmployeeCode, QStringLiteral("Open Retrieve and Inquiry Result: ") +
                                                         txtTransNo->text() + QStringLiteral("; "));
    // Step 18: rules C1-C3.
    commandRulesC1toC3();
    // Step 19: the user's doctor record.
    common::ClearUserDoctor();
    QString me;
    common::LoadUserDoctor(me);
    // Step 20.
    defaultRadiologist();
    // Step 21: rules C4-C6.
    commandRulesC4toC6();
    // Steps 22-23: layouts.
    layoutRulesStep22();
    layoutRulesStep23();
    // Step 24.
    if (s.RisSettings.Setting37) LoadVerifyRights();
    // Step 25.
    loadClassification();
    // Step 26.
    layoutRulesStep26();
    LoadVersionList();
    return true;
}

void frmResultEntry::loadExistingResult() {
    // E1-E2: the stored text, edit count and template equipment.
    const auto interp = InquiryInterpret(propGType, txtTransNo->text(), txtHospNo->text());
    if (!interp.isEmpty()) {
        const auto count = EditCountRow(propRequestnum, propRevenueID);
        if (count.isEmpty()) {
            EditCount = 0;
            InstrumentCode.clear();
        } else {
            EditCount = count.value("Count").toInt();
            InstrumentCode = common::GetTemplateEquipment(count.text("instrumentcode"), propRevenueID);
            txtInterpretation->setTextRTF(platform::Unbackticked(interp.text("Interpretation")));
            LoadedInterpretation = txtInterpretation->TextRTF();
            loadedPlain_ = txtInterpretation->Text();
            markReportStored();
        }
    }
    // E3-E8: the result row.
    const auto r = InquiryResult(propGType, txtTransNo->text());
    if (r.isEmpty()) return;
    existingRow_ = true;
    txtControlNum->setText(r.text("ControlNum"));
    txtTest->setText(r.text("Examination"));
    txtProcedure->setText(r.text("Examination"));
    const QDateTime resultDate = storedDateTime(r.text("ResultDate"));
    txtTransDate->setText(resultDate.isValid() ? platform::Format(resultDate, QStringLiteral("mm/dd/yyyy hh:mm:ss"))
                                               : QString());
    txtDoctorID->setText(r.text("DoctorID"));
    txtDoctor->setText(txtDoctorID->text() == QLatin1String("0") ? r.text("DoctorName") : r.text("Doctor"));
    txtRadioID->setText(r.text("RadiologistID"));
    txtRadio->setText(r.text("Radiologist"));
    txtFileNo->setText(r.text("FileNum"));
    txtRoomNo->setText(r.text("RoomID"));
    if (resultDate.isValid()) dtpResultDate->setDate(resultDate.date());
    const QDateTime examDate = storedDateTime(r.text("ExamDate"));
    if (examDate.isValid()) {
        dtpExamDate->setDateTime(examDate);
        examDateNull_ = false;
    } else {
        dtpExamDate->setDateTime(dtpExamDate->minimumDateTime());
        examDateNull_ = true;
    }
    const QDateTime transDate = storedDateTime(r.text("TransDate"));
    txtAdmDate->setText(transDate.isValid() ? platform::Format(transDate, QStringLiteral("mm/dd/yyyy hh:mm:ss"))
                                            : QString());
    TranscribedByID = r.text("TranscribedByID");
    VerifyByID = r.text("VerifyByID");
    ResultCode = r.text("Resultcode");
    // E7: staff.
    if (!r.text("CoRadiologistID").isEmpty()) {
        txtRadioID2->setText(r.text("CoRadiologistID"));
        txtRadio2->setText(common::GetDoctorFullName(r.text("CoRadiologistID")));
    }
    const std::array<std::pair<const char*, std::pair<QLineEdit*, QLineEdit*>>, 4> staffColumns{
        {{"CoRadiologistID3", {txtRadioID3, txtRadio3}},
         {"CoRadiologistID4", {txtRadioID4, txtRadio4}},
         {"DoctorID", {txtDoctorID, txtDoctor}},
         {"RadiologistID", {txtRadioID, txtRadio}}}};
    QStringList codes;
    for (const auto& [column, boxes] : staffColumns)
        if (!r.text(QLatin1String(column)).isEmpty()) codes << r.text(QLatin1String(column));
    const QHash<QString, QString> doctors = DoctorsByCode(codes);
    for (const auto& [column, boxes] : staffColumns) {
        const QString code = r.text(QLatin1String(column));
        if (code.isEmpty()) continue;
        const auto doctor = doctors.constFind(code.trimmed());
        if (doctor == doctors.constEnd()) continue; // unknown code: what E4 put there stays
        boxes.first->setText(doctor.key());
        boxes.second->setText(doctor.value());
    }
    // E8.
    txtReason->setText(platform::Trim(r.text("ImagingReason")));
    txtSurgical->setText(platform::Trim(r.text("SurgicalReason")));
    // E9: rules C0 and C0'.
    if (isVerified()) {
        cmdSave->setEnabled(false);
        cmdPrint->setEnabled(false);
        cmdCoded->setEnabled(false);
        cmdDirectPrintVerify->setEnabled(true);
        mnuFile->hide();
    } else {
        txtInterpretation->setLocked(false);
        cmdDirectPrintVerify->setEnabled(true);
    }
}

bool frmResultEntry::isVerified() {
    // An opening reads it once: its rules all see the state it was loaded in.
    if (loading_ && verifiedAtOpening_) return *verifiedAtOpening_;
    const bool verified = common::IsResultVerified(txtTransNo->text(), propGType);
    if (loading_) verifiedAtOpening_ = verified;
    return verified;
}

void frmResultEntry::loadPatient() {
    lookup::clsPatientInfo p;
    p.Search(txtHospNo->text(), txtAdmNo->text(), propRevenueID, txtTest->text());
    txtSname->setText(p.LastName());
    txtFname->setText(p.FirstName());
    txtMname->setText(p.MiddleName());
    PatientCivilStatus = p.CivilStatus();
    if (p.Sex() == QLatin1String("M")) {
        optSex_0->setChecked(true);
        optSex_1->setChecked(false);
    } else if (p.Sex() == QLatin1String("F")) {
        optSex_1->setChecked(true);
        optSex_0->setChecked(false);
    }
    txtBirth->setText(p.BirthDate());
    txtAge->setText(p.Age());
    // P2: the file number of the window's own section.
    if (txtFileNo->text().isEmpty()) {
        const QString k = sectionKeyword_;
        QString num;
        if (k == QLatin1String("CTSCAN")) num = p.CTNum();
        else if (k == QLatin1String("XRAY")) num = p.XRayNum();
        else if (k == QLatin1String("ULTRA")) num = p.UltraNum();
        else if (k == QLatin1String("MRI") || k == QLatin1String("MS")) num = p.MRINum();
        else if (k == QLatin1String("MAMMO") || k == QLatin1String("MG")) num = p.MAMMONum();
        else if (k == QLatin1String("OBULTRA")) num = p.OBNum();
        else if (k == QLatin1String("NUCLEAR")) num = p.NucNum();
        txtFileNo->setText(num);
    }
    txtTelNum->setText(p.TelNum());
    QString address;
    if (!p.HouseStreet().isEmpty()) address += p.HouseStreet() + QStringLiteral(", ");
    if (!p.Barangay().isEmpty()) address += p.Barangay() + QStringLiteral(", ");
    if (!p.ZipCode().isEmpty()) address += p.Town() + QStringLiteral(", ") + p.Province();
    txtAddress->setText(address);
}

void frmResultEntry::loadTechnologist() {
    const auto r = Technologist(sectionKeyword_, txtTransNo->text());
    if (r.rowCount() != 1) return;
    txtRadTechID->setText(r.text("RadTech"));
    txtRadTech->setText(r.text("RadTechName"));
}

void frmResultEntry::defaultRadiologist() {
    if (!txtRadioID->text().isEmpty()) return;
    const Session& s = session();
    if (!s.UserDoctorID.isEmpty() && s.UserIsRadiologist) {
        txtRadioID->setText(s.UserDoctorID);
        txtRadio->setText(s.UserDoctorName);
        txtRadiologist->setText(s.UserDoctorName);
        return;
    }
    const auto r = RequestedProfessional(propRevenueID, propRequestnum);
    if (r.isEmpty()) return;
    txtRadioID->setText(r.text("profID"));
    txtRadio->setText(r.text("Name"));
    txtRadiologist->setText(r.text("Name"));
}

void frmResultEntry::loadClassification() {
    const bool letterhead = session().RisSettings.RtfLetterhead;
    const auto r = Classification(propRequestnum, propRevenueID, PropHospNum, letterhead);
    if (r.isEmpty()) return;
    txtPayService->setText(r.text("MSSClassification"));
    if (letterhead) txtNumcase->setText(r.text("NumCase"));
    else txtNumcase->hide();
}

// ---- Request and patient details ------------------------------------------------

void frmResultEntry::LoadRequestDetails(const QString& RequestNum) {
    const auto r = LoadRequest(propGType, RequestNum);
    if (!r.isEmpty()) {
        ExamID = r.text("Code");
        txtSname->setText(r.text("LastName"));
        txtFname->setText(r.text("FirstName"));
        txtMname->setText(r.text("MiddleName"));
        txtHospNo->setText(r.text("HospNum"));
        txtAdmNo->setText(r.text("IdNum"));
        txtAdmDate->setText(mmddyyyy(r.text("AdmDate")));
        txtRoomNo->setText(r.text("RoomID"));
        txtTransNo->setText(r.text("RequestNum"));
        txtTransDate->setText(mmddyyyy(r.text("TransDate")));
        txtFileNo->setText(r.text("FileNum"));
        txtBirth->setText(mmddyyyy(r.text("BirthDate")));
        txtAge->setText(r.text("Age"));
        txtTest->setText(r.text("Description"));
        txtProcedure->setText(r.text("Description"));
        txtDoctorID->setText(r.text("DoctorID"));
        const QString doctor = platform::Trim(txtDoctorID->text());
        if (doctor.isEmpty()) {
            txtDoctor->clear();
        } else if (doctor == QLatin1String("0")) {
            txtDoctor->setText(r.text("DoctorName"));
        } else {
            QString name = r.text("DrFirstName");
            if (!r.isNull("DrMiddleName")) name += QLatin1Char(' ') + r.text("DrMiddleName");
            if (!r.isNull("DrLastName")) name += QLatin1Char(' ') + r.text("DrLastName");
            txtDoctor->setText(name);
        }
        if (r.text("Sex") == QLatin1String("M")) {
            optSex_0->setChecked(true);
            optSex_1->setChecked(false);
        } else if (r.text("Sex") == QLatin1String("F")) {
            optSex_1->setChecked(true);
            optSex_0->setChecked(false);
        }
        txtControlNum->setText(platform::Format(platform::Val(r.text("ControlNum")) + 1, QStringLiteral("0000000000")));
        txtReason->setText(platform::Trim(r.text("ImagingReason")));
        txtSurgical->setText(platform::Trim(r.text("SurgicalReason")));
    }
    const QDateTime now = common::GetServerDate();
    dtpResultDate->setDateTime(now);
    dtpExamDate->setDateTime(QDateTime(now.date(), QTime(0, 0)));
    examDateNull_ = false;
    txtSname->setReadOnly(true);
}

void frmResultEntry::LoadHistory() {
    QString nurse;
    if (platform::Trim(txtReason->text()).isEmpty())
        nurse = platform::Backticked(NurseRemarks(propRevenueID, txtAdmNo->text(), ExamID));
    const auto r = PrintDiagnosis(txtTransNo->text(), propRevenueID);
    QString chief, diagnosis, brief, imaging, surgical;
    if (!r.isEmpty()) {
        chief = r.text("ChiefComplaint");
        diagnosis = r.text("Diagnosis");
        brief = r.text("BriefHistory");
        imaging = r.text("ImagingReason");
        surgical = r.text("SurgicalReason");
    }
    // Empty boxes are filled from the server's values; a placeholder only
    // where the server has nothing either (the boxes' own text is kept).
    if (platform::Trim(txtReason->text()).isEmpty()) {
        if (!imaging.isEmpty()) {
            txtReason->setText(imaging);
        } else {
            QStringList parts;
            if (!platform::Trim(nurse).isEmpty()) parts << nurse;
            if (!platform::Trim(chief).isEmpty()) parts << chief;
            txtReason->setText(parts.join(QStringLiteral("; ")));
        }
        if (platform::Trim(txtSurgical->text()).isEmpty())
            txtSurgical->setText(surgical.isEmpty() ? QStringLiteral("No Surgical History.") : surgical);
    }
    if (platform::Trim(txtAdmDiagnosis->text()).isEmpty())
        txtAdmDiagnosis->setText(!diagnosis.isEmpty() ? diagnosis : brief);
}

void frmResultEntry::LoadPatientBirthDate() {
    const QString b = PatientBirthDate(txtHospNo->text());
    if (!b.isEmpty()) PatientBirthDateText = b;
}

void frmResultEntry::GetPatientAge() {
    Guarded([&] {
        const auto r = ViewAge(txtHospNo->text());
        const QString age = r.isEmpty() ? QString() : r.text("Age");
        txtAge->setText(age.isEmpty() ? QStringLiteral("0") : age);
    });
}

QString frmResultEntry::GetMammogramNum(const QString& HospNum) { return MammogramNum(HospNum); }

// ---- Layout and rights ------------------------------------------------------------

void frmResultEntry::LoadNewLayout() {
    txtPatientName->setText(txtSname->text() + QStringLiteral(", ") + txtFname->text() + QLatin1Char(' ') +
                            txtMname->text());
    txtHospitalNo->setText(txtHospNo->text());
    txtRefPhysician->setText(txtDoctor->text());
    txtPatientAddress->setText(txtAddress->text());
    txtIDNum->setText(txtAdmNo->text());
    txtRoomNum->setText(txtRoomNo->text());
    txtRadiologist->setText(txtRadio->text());
    txtTransNum->setText(txtTransNo->text());
    txtAgeSex->setText(txtAge->text() + QStringLiteral(" / ") +
                       (optSex_0->isChecked() ? QStringLiteral("M") : QStringLiteral("F")));
    txtDateVerified->setText(dtpResultDate->date().toString(QStringLiteral("MM/dd/yyyy")));
    if (siteRules().radiologistKeptWhenNamed) {
        const bool named = !platform::Trim(txtRadiologist->text()).isEmpty();
        txtRadiologist->setReadOnly(named);
        txtRadiologist->setEnabled(!named);
        cmdRadiologist->setEnabled(!named);
    }
}

QString frmResultEntry::GetRevenue(const QString& GType) { return RevenueOfGType(GType); }

void frmResultEntry::LoadVerifyRights() {
    for (QPushButton* b : {cmdSave, cmdPrint, cmdSaveVerify, cmdPrintVerify}) b->setEnabled(false);
    const Session& s = session();
    // A command the user's rights keep off says so on its tip: the
    // administrator can give the right.
    const QString noRights = QStringLiteral("You have no verify rights for the section %1: the administrator gives "
                                            "them in \"Verify Rights\" of the main window's maintenance pane.")
                                 .arg(sectionName_.isEmpty() ? propRevenueID : sectionName_);
    for (QPushButton* b : {cmdSave, cmdPrint, cmdSaveVerify, cmdPrintVerify}) b->setToolTip(noRights);
    const QString access = VerifyAccess(s.currentEmployeeCode());
    if (access.size() <= 1) return;
    const QStringList pieces = access.split(QLatin1Char('|'));
    for (int i = 1; i < pieces.size(); ++i) {
        if (GetRevenue(pieces[i]) != propRevenueID) continue;
        for (QPushButton* b : {cmdSave, cmdPrint, cmdSaveVerify, cmdPrintVerify}) b->setToolTip(QString());
        if (isVerified()) {
            for (QPushButton* b : {cmdSave, cmdPrint, cmdSaveVerify, cmdPrintVerify}) b->setEnabled(false);
        } else {
            for (QPushButton* b : {cmdSave, cmdPrint, cmdSaveVerify, cmdPrintVerify}) b->setEnabled(true);
            if (s.UserDoctorID.size() >= 2 && !s.UserIsRadiologist) {
                cmdSaveVerify->setEnabled(false);
                cmdPrintVerify->setEnabled(false);
                for (QPushButton* b : {cmdSaveVerify, cmdPrintVerify})
                    b->setToolTip(QStringLiteral("Your doctor record is not tagged as a radiologist: the "
                                                 "administrator tags it in \"Doctor Tagging\"."));
            }
        }
    }
}

void frmResultEntry::placePanels() {
    placeTwips(pctDiagnosis, 2100, 2040);
    placeTwips(pctToolTip, 2610, 1740);
    placeTwips(picSupplies, 3480, 150);
    placeTwips(pctInterpretations, 3660, 150);
    placeTwips(pctDoctors, 1440, 1380);
    placeTwips(pctOptions, 7500, 5600);
    placeTwips(pctPrevious, 6450, 7500);
    picPACSLogIn->move(platform::px(1380), picPACSLogIn->y());
    const int centre = Shape1->width() / 2;
    pctFingerPrint->move(centre - pctFingerPrint->width() / 2, platform::px(1050));
    pctResultVersion->move(centre - pctResultVersion->width() / 2, platform::px(1050));
    placeTwips(pctPreviousResults, 2610, 1560);
}

void frmResultEntry::layoutRulesL1() {
    const RisSettingsRow& r = session().RisSettings;
    Spellcheck->setVisible(r.Setting43);
    if (!r.Setting44) cmdInsert->hide();
    if (!r.Setting45) cmdInsertImage->hide();
}

void frmResultEntry::layoutRulesD1() {
    if (propRevenueID != QLatin1String("WC")) return;
    Label15->setText(kRadiologistCaption.left(30) + QStringLiteral("Sonologist"));
    Label9_3->setText(QStringLiteral("Co-Sonologist"));
    Label9_4->setText(QStringLiteral("Co-Sonologist"));
    Label13->setText(QStringLiteral("Clinical Assistant"));
}

void frmResultEntry::commandRulesC1toC3() {
    if (sectionKeyword_ == QLatin1String("ULTRA")) cmdFilms->setEnabled(false);
    cmdDictate->setEnabled(setup_.Dictation);
    cmdViewImages->setEnabled(setup_.Pacs);
    const bool right6 = session().Right06;
    cmdSaveVerify->setEnabled(right6);
    cmdPrintVerify->setEnabled(right6);
    for (QPushButton* b : {cmdSaveVerify, cmdPrintVerify})
        b->setToolTip(right6 ? QString()
                             : QStringLiteral("Verifying a result needs the user right 6: the administrator gives it "
                                              "in \"User Access Rights\"."));
}

bool frmResultEntry::CheckWithEditCount() {
    const EditCountRead read = ReadEditCount(propRequestnum, propRevenueID);
    EditCount = read.count;
    // An unreadable edit count refuses the verification.
    if (!read.error.isEmpty()) {
        ui::MsgBox(QStringLiteral("Edit count value invalid: ") + read.error, ui::vbOKOnly,
                   QLatin1String(ui::kMsgTitle));
        return false;
    }
    if (!read.found) return false;
    return setup_.ResultEdit >= EditCount;
}

void frmResultEntry::commandRulesC4toC6() {
    const Session& s = session();
    bool lockedByRule = false;
    // C4: only the reading radiologist may change a stored result.
    if (s.RisSettings.ReadingRadiologistOnly && PropRequestStatus != QLatin1String("X") &&
        txtRadioID->text() != GetDocID(s.currentEmployeeCode())) {
        txtInterpretation->setLocked(true);
        cmdSaveVerify->setEnabled(false);
        cmdPrintVerify->setEnabled(false);
        lockedByRule = true;
    }
    // C5: inquiry only for users who are no doctor.
    if (setup_.ResultUpdateOnlyByRadiologist && s.UserDoctorID.isEmpty()) {
        for (QPushButton* b :
             {cmdSave, cmdPrint, cmdSaveVerify, cmdPrintVerify, cmdViewImages, cmdView, cmdPreviousresult,
              cmdDraftHistory, cmdFilmsReleased, cmdFilms, cmdCodedTemp, cmdNormalTemp})
            b->setEnabled(false);
        txtInterpretation->setLocked(true);
        setWindowTitle(windowTitle() + QStringLiteral(" -- INQUIRY ONLY"));
        lockedByRule = true;
    }
    // C6: a verified result within the edit limit is editable again, unless an
    // earlier rule locked it; the limit locks it and its verify commands. The
    // direct print/verify command follows the same locks.
    if (isVerified()) {
        if (CheckWithEditCount()) {
            if (!lockedByRule) {
                if (txtInterpretation->isVisible() || !isVisible()) txtInterpretation->setLocked(false);
                dtpResultDate->setEnabled(true);
                dtpExamDate->setEnabled(true);
            }
            cmdPrint->setEnabled(false);
        } else {
            txtInterpretation->setLocked(true);
            cmdSaveVerify->setEnabled(false);
            cmdPrintVerify->setEnabled(false);
            lockedByRule = true;
        }
    }
    if (lockedByRule) cmdDirectPrintVerify->setEnabled(false);
}

void frmResultEntry::layoutRulesStep22() {
    txtOtherCategory->setEnabled(false);
    lblLineBreaks->setVisible(platform::GetSetting(QStringLiteral("QUORRAVIZIVEDUR"), QStringLiteral("RESULTENTRY"),
                                                   QStringLiteral("LINEBREAK"), QStringLiteral("False"))
                                  .compare(QLatin1String("True"), Qt::CaseInsensitive) == 0);
    if (session().RisSettings.FileNumEntry) fraFilenum->show();
    if (!session().RisSettings.Setting09) cmdDraftHistory->setEnabled(false);
    dtpExamDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
}

void frmResultEntry::layoutRulesStep23() {
    const RisSettingsRow& rs = session().RisSettings;
    auto hide = [](std::initializer_list<QWidget*> ws) {
        for (QWidget* w : ws) w->hide();
    };
    auto button = [this](int i) { return findChild<QToolButton*>(ui::arrayName(QStringLiteral("tbrFormatting"), i)); };
    // S1.
    if (siteRules().singleReader)
        hide({Label9_3, Label9_4, Label9_5, txtRadioID2, txtRadio2, txtRadio3, txtRadioID3, txtRadioID4, txtRadio4,
              cmdRadio2, cmdRadio3, cmdEncoder, cmdRadio4});
    // D2.
    if (propRevenueID == QLatin1String("P4")) {
        Label15->setText(QStringLiteral("NucMed Physician"));
        Label13->setText(QStringLiteral("NucMed Physician"));
        Label9_3->setText(QStringLiteral("Radiologist"));
        hide({Label9_4, txtRadio4, cmdRadio4, txtRadioID4, txtRadioID3});
        Label9_5->setText(QStringLiteral("Radiologist"));
    }
    // D3.
    if (propRevenueID == QLatin1String("MM")) {
        Label15->setText(QStringLiteral("Physician"));
        Label13->setText(QStringLiteral("Technologist"));
    }
    // L7.
    if (!PropProcedureDate.isEmpty() && rs.ImageAvailability) {
        const QString exam = examDateNull_ ? QString() : dtpExamDate->date().toString(QStringLiteral("MM/dd/yyyy"));
        if (exam != PropProcedureDate) imgNoteFromPacs->show();
    }
    // L8.
    cmdFilmsReleased->setVisible(rs.Setting26);
    cmdFilms->setVisible(rs.Setting26);
    // S2.
    if (siteRules().assistedByTechnologist && propRevenueID != QLatin1String("P4")) {
        Label13->setText(QStringLiteral("Assisted By"));
        for (int i : {1, 7, 8, 15}) button(i)->setEnabled(false);
    }
    // D4.
    if (propRevenueID == QLatin1String("NU")) {
        Label15->setText(QStringLiteral("NucMed Physician"));
        Label13->setText(QStringLiteral("NucMed Physician"));
        Label9_5->setText(QStringLiteral("NucTech"));
        hide({Label9_3, txtRadio3, cmdRadio3, cmdEncoder, Label9_4, txtRadio4, cmdRadio4, txtRadioID4, txtRadioID3});
        button(1)->setEnabled(true);
        Label45->show();
    }
    // D5.
    if (propRevenueID == QLatin1String("C1")) {
        Label15->setText(QString(29, QLatin1Char(' ')) + QStringLiteral("Cardiologist:"));
        Label13->setText(QStringLiteral("Anesthesia:"));
        Label9_3->setText(QStringLiteral("Cardiologist:"));
        Label9_4->setText(QStringLiteral("Vascular:"));
        Label45->setText(QStringLiteral("Reffered By:"));
        Label45->show();
        txtNumcase->show();
    }
}

void frmResultEntry::layoutRulesStep26() {
    const SiteRules& site = siteRules();
    if (site.siteTechnologistList) {
        const auto r = SiteTechnologist(RequestRefNum, ExamID);
        if (!r.isEmpty()) {
            txtRadTechID->setText(r.text("RadTech"));
            txtRadTech->setText(r.text("RadName"));
        }
    }
    if (site.qualityControlSlot) Label9_5->setText(QStringLiteral("Quality Control"));
    if (site.showsPhysicalFindings) {
        const QString findings = GetFindings(txtIDNum->text());
        lblStatusTolmarine->setText(findings);
        QColor back;
        if (findings == QLatin1String("Fit")) back = palette().color(QPalette::Highlight);
        else if (findings == QLatin1String("Unfit")) back = QColor(255, 0, 0);
        else if (findings == QLatin1String("With Findings")) back = QColor(128, 128, 0);
        else if (findings == QLatin1String("Pending")) back = QColor(0, 255, 0);
        if (back.isValid()) ui::setBackColor(lblStatusTolmarine, back);
        txtGetRemarks->setText(platform::Trim(GetRemarks(txtIDNum->text())).toUpper());
        txtGetRemarks->show();
        frmRemarks->show();
        lblStatusTolmarine->show();
    }
    if (site.encoderSlot) {
        Label13->setText(QStringLiteral("Verifier "));
        Label9_3->setText(QStringLiteral("Encoder"));
        cmdEncoder->show();
        cmdRadio3->hide();
    }
}

QString frmResultEntry::GetDocID(const QString& EmployeeID) { return DoctorIDOfUser(EmployeeID); }

QString frmResultEntry::GetFindings(const QString& IdNum) {
    if (propRevenueID != QLatin1String("XR") && propRevenueID != QLatin1String("US")) return QString();
    return XrayFindings(IdNum);
}

QString frmResultEntry::GetRemarks(const QString& IdNum) {
    if (propRevenueID != QLatin1String("XR") && propRevenueID != QLatin1String("US")) return QString();
    return XrayFindingsNote(IdNum);
}

void frmResultEntry::LoadAutoSearchSetting() {
    if (platform::GetSetting(QStringLiteral("QUORRAVIZIVEDUR"), QStringLiteral("AUTOSEARCHING"),
                             QStringLiteral("ISENABLED"), QStringLiteral("1")) == QLatin1String("1") &&
        workListSearch())
        workListSearch()();
}

// ---- Closing and keys ------------------------------------------------------------

void frmResultEntry::closeEvent(QCloseEvent* e) {
    if (!loadStopped_ && reportChangedSinceStored() &&
        ui::MsgBox(
            QStringLiteral("The result has been changed and not saved.\n\nClose the window and discard the changes?"),
            ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, QLatin1String(ui::kMsgTitle)) != ui::vbYes) {
        e->ignore();
        return;
    }
    releaseReader();
    if (!loadStopped_) unloadForm();
    e->accept();
}

// A report typed over since it was opened or last stored; an emptied editor
// holds nothing to lose.
bool frmResultEntry::reportChangedSinceStored() const {
    const QString plain = platform::Trim(txtInterpretation->Text());
    return !plain.isEmpty() && plain != platform::Trim(closingBaseline_);
}

void frmResultEntry::markReportStored() { closingBaseline_ = txtInterpretation->Text(); }

void frmResultEntry::Form_Unload() {
    // Each step runs on its own: a failing one never keeps the timer off or
    // the being-typed mark set.
    const Session& s = session();
    const QString plain = platform::Trim(txtInterpretation->Text());
    Guarded([&] {
        ActivityLog().Update_LogFile(s.UserEmployeeCode, QStringLiteral("Exit Retrieve and Inquiry Result: ") +
                                                             txtTransNo->text() + QStringLiteral("; "));
    });
    const bool unchanged = plain.isEmpty() || txtInterpretation->TextRTF() == LoadedInterpretation;
    if (!unchanged && setup_.PACSProvider == QLatin1String("URL") && cmdViewImages->isEnabled() &&
        platform::Val(s.AutoClosePACS) != 0) {
        Guarded([&] {
            const QString url = GeneratePACSURL(pacsArgs(QStringLiteral("OEM_UNLOAD"), QStringLiteral("2")));
            if (!url.isEmpty()) OpenURL(url);
        });
    }
    if (s.RisSettings.Setting22)
        Guarded([&] {
            ActivityLog().UpdateRequestAsOngoingResult(txtTransNo->text(), txtHospNo->text(), propRevenueID, QString());
        });
    Guarded([&] { common::SaveFormPlacement(this, QStringLiteral("Result Entry")); });
    // The main window's polling timer stopped itself while a result window was open.
    Guarded([] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = w->findChild<QTimer*>(QStringLiteral("tmrTimer"), Qt::FindDirectChildrenOnly)) t->start();
    });
}

bool frmResultEntry::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const int code = ui::vbKeyCode(k);
        if (watched == txtUserid && code == ui::vbKeyF1 + 1) {
            txtUserid_KeyDown(code);
            return true;
        }
        if (code >= ui::vbKeyF1 && code <= ui::vbKeyF1 + 10) {
            Form_KeyDown(code, ui::vbShift(k->modifiers()));
            return true;
        }
        // Every typed apostrophe becomes a backtick.
        if (k->text() == QLatin1String("'")) {
            QKeyEvent replaced(QEvent::KeyPress, Qt::Key_QuoteLeft, k->modifiers(), QStringLiteral("`"));
            QCoreApplication::sendEvent(watched, &replaced);
            return true;
        }
    } else if (e->type() == QEvent::MouseMove) {
        hidePopupsOnMove(watched);
    } else if (e->type() == QEvent::MouseButtonDblClick) {
        if (watched == Label38)
            ui::MsgBox(QStringLiteral("Please contact IT Department for template, page, formattin settings."),
                       ui::vbInformation, QLatin1String(ui::kMsgTitle));
        else if (watched == lblPageNum)
            ui::MsgBox(QStringLiteral("Please contact IT Department for result template settings."), ui::vbInformation,
                       QLatin1String(ui::kMsgTitle));
        else if (watched == pctDiagnosis || watched == pctPrevious) static_cast<QWidget*>(watched)->hide();
    } else if (e->type() == QEvent::MouseButtonPress && (watched == pctDoctors || watched == pctPreviousResults)) {
        // The two list panels can be dragged: the dropped panel's top-left
        // corner goes to the drop point.
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) dragging_ = static_cast<QWidget*>(watched);
    } else if (e->type() == QEvent::MouseButtonRelease && dragging_ && watched == dragging_) {
        QWidget* panel = dragging_;
        dragging_ = nullptr;
        panel->move(panel->mapToParent(static_cast<QMouseEvent*>(e)->position().toPoint()));
        panel->raise();
        return true;
    } else if (e->type() == QEvent::MouseButtonPress && watched == imgNoteFromPacs) {
        imgNoteFromPacs_Click();
        return true;
    } else if (e->type() == QEvent::MouseButtonPress &&
               (watched == pctEntry || watched == Picture2 || watched == txtInterpretation->viewport())) {
        // A click into the entry area, its header or the report closes the
        // version panels; the click itself goes on.
        imgClosePrevious_Click();
    }
    return Form::eventFilter(watched, e);
}

void frmResultEntry::keyPressEvent(QKeyEvent* e) {
    const int code = ui::vbKeyCode(e);
    if (code >= ui::vbKeyF1 && code <= ui::vbKeyF1 + 10) Form_KeyDown(code, ui::vbShift(e->modifiers()));
    else Form::keyPressEvent(e);
}

void frmResultEntry::Form_KeyDown(int keyCode, int shift) {
    auto run = [](QPushButton* b) {
        if (b->isEnabled()) b->click();
    };
    switch (keyCode - ui::vbKeyF1 + 1) {
    case 2: run(cmdDirectPrintVerify); break;
    case 3: run(cmdSaveVerify); break;
    case 4: run(cmdPrintVerify); break;
    case 5: run(cmdSave); break;
    case 6: run(cmdPrint); break;
    case 11:
        if (txtSname->text().isEmpty() && txtFname->text().isEmpty())
            ui::MsgBox(QStringLiteral("Unable to proceed, No patient selected"), ui::vbInformation,
                       QStringLiteral("ERROR"));
        break;
    case 1:
        if (helpWindow()) helpWindow()(1); // the result window's keys
        break;
    default: break;
    }
}

void frmResultEntry::resizeEvent(QResizeEvent* e) {
    Form::resizeEvent(e);
    placePanels();
}

} // namespace results
