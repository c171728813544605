// The result window's controls: made, placed and connected once, when the
// window is built.
#include "frmResultEntry.h"

#include <editor/ResultTools.h>
#include <platform/controls.h>
#include <platform/richtext/richtextbox.h>

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace results {

namespace {

// Returns the same pointer with its own type, so a PanelFrame stays a PanelFrame for the caller.
// Sizes are given in twips and converted by platform::px. The frame starts hidden, and its
// auto-filled background covers whatever lies under it.
template <class Frame> Frame* framed(Frame* f, const char* name, int widthTwips, int heightTwips) {
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::Box);
    f->setAutoFillBackground(true);
    f->resize(platform::px(widthTwips), platform::px(heightTwips));
    f->hide();
    return f;
}
// A plain QFrame panel, for panels whose controls are added right after creation rather than on
// first use.
QFrame* panel(QWidget* parent, const char* name, int widthTwips, int heightTwips) {
    return framed(new QFrame(parent), name, widthTwips, heightTwips);
}

// The 30 leading spaces push the caption to the right inside its grid cell. layoutRulesD1 rebuilds
// the WC caption with the same 30 spaces, so the two must change together.
const QString kRadiologistCaption = QString(30, QLatin1Char(' ')) + QStringLiteral("Radiologist");

} // namespace

// ---- Controls --------------------------------------------------------------------

void frmResultEntry::buildControls() {
    using platform::px;
    // The window size is 12000 by 9600 twips, converted to pixels like every other twips value in
    // this file.
    resize(px(12000), px(9600));
    auto* root = new QVBoxLayout(this);

    // Detail fields: hidden holders that saving, printing and the pickers read.
    picHidden = ui::make<QWidget>(this, "picHidden");
    // The holder is hidden, so every field inside it keeps its value for the code that reads it
    // but never shows. The layout only gives the fields a parent arrangement.
    picHidden->hide();
    auto* hl = new QHBoxLayout(picHidden);
    // Each pair holds the address of a member pointer and its object name. The loop writes the new
    // line edit through that address, so adding a field here needs both the member and its name.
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
    // With auto-exclusivity off on both buttons, checking one does not uncheck the other. Code
    // that sets the sex must set both buttons explicitly.
    optSex_1->setAutoExclusive(false);
    hl->addWidget(optSex_0);
    hl->addWidget(optSex_1);
    dtpResultDate = ui::make<QDateTimeEdit>(picHidden, "dtpResultDate");
    // This display format matches the "MM/dd/yyyy" string that LoadNewLayout copies into
    // txtDateVerified.
    dtpResultDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    hl->addWidget(dtpResultDate);

    // Entry area: patient and request header, staff, reasons.
    pctEntry = ui::make<QWidget>(this, "pctEntry");
    auto* entry = new QVBoxLayout(pctEntry);
    entry->setContentsMargins(0, 0, 0, 0);
    Picture2 = ui::make<QWidget>(pctEntry, "Picture2");
    // The header grid has six columns, holding label and field pairs in columns 0-1, 2-3 and 4-5.
    auto* g = new QGridLayout(Picture2);
    g->setContentsMargins(2, 2, 2, 2);
    // The lambda puts the caption at column col and the field at col + 1. Fields are read-only
    // unless ro is passed as false.
    auto field = [&](int row, int col, const QString& caption, QLineEdit*& box, const char* name, bool ro = true) {
        g->addWidget(new QLabel(caption, Picture2), row, col);
        box = ui::make<QLineEdit>(Picture2, name);
        box->setReadOnly(ro);
        g->addWidget(box, row, col + 1);
    };
    // Rows 0 to 3 each hold three label and field pairs. These fields are filled from the hidden
    // detail fields by LoadNewLayout.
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
    // Row 4 breaks the pair pattern: the physician picker button takes column 2, so the exam date
    // label and field shift to columns 3 and 4.
    g->addWidget(Label3, 4, 0);
    txtRefPhysician = ui::make<QLineEdit>(Picture2, "txtRefPhysician");
    txtRefPhysician->setReadOnly(true);
    g->addWidget(txtRefPhysician, 4, 1);
    cmdPhysician = ui::make<QPushButton>(Picture2, "cmdPhysician", QStringLiteral("..."));
    g->addWidget(cmdPhysician, 4, 2);
    g->addWidget(new QLabel(QStringLiteral("Exam Date"), Picture2), 4, 3);
    dtpExamDate = ui::make<QDateTimeEdit>(Picture2, "dtpExamDate");
    dtpExamDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    // A QDateTimeEdit shows its special value text while its value equals the minimum. Setting the
    // minimum on the next line therefore shows a blank exam date until a real date is set.
    dtpExamDate->setSpecialValueText(QStringLiteral(" "));
    dtpExamDate->setDateTime(dtpExamDate->minimumDateTime());
    g->addWidget(dtpExamDate, 4, 4);
    // The note stays hidden. layoutRulesStep23 shows it when the exam date differs from the
    // procedure date.
    imgNoteFromPacs = ui::make<QLabel>(Picture2, "imgNoteFromPacs", QStringLiteral("(!)"));
    imgNoteFromPacs->setToolTip(QStringLiteral("There was a study date detected from PACS"));
    imgNoteFromPacs->hide();
    g->addWidget(imgNoteFromPacs, 4, 5);
    Label45 = ui::make<QLabel>(Picture2, "Label45", QStringLiteral("Num Case"));
    // Label45 and txtNumcase stay hidden. The NU and C1 section rules in layoutRulesStep23 show
    // them.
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
    // Auto-fill lets the background colour set in layoutRulesStep26 show. That step also shows
    // this label with the findings text.
    lblStatusTolmarine->setAutoFillBackground(true);
    lblStatusTolmarine->hide();
    g->addWidget(lblStatusTolmarine, 5, 4);
    frmRemarks = ui::make<QGroupBox>(Picture2, "frmRemarks", QStringLiteral("Findings"));
    (new QVBoxLayout(frmRemarks))->addWidget(txtGetRemarks = ui::make<QLineEdit>(frmRemarks, "txtGetRemarks"));
    frmRemarks->hide();
    // The remarks group and its field stay hidden until layoutRulesStep26 shows them.
    g->addWidget(frmRemarks, 5, 5);
    entry->addWidget(Picture2);

    // Staff of the exam.
    auto* staff = new QGridLayout;
    // The lambda uses `staff` by reference, so it adds to whichever grid `staff` points to at the
    // time of the call. Passing nullptr for code leaves column 1 of that row empty and ignores
    // codeName.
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
    // The radiologist and technologist rows have no code box. Their names and pickers fill columns
    // 2 and 3 of the main staff grid.
    slot(0, Label15, "Label15", kRadiologistCaption, nullptr, "", txtRadiologist, "txtRadiologist", cmdRadiologist,
         "cmdRadiologist");
    txtRadiologist->setReadOnly(true);
    slot(1, Label13, "Label13", QStringLiteral("Rad. Technologist"), nullptr, "", txtRadTech, "txtRadTech", cmdRadCode,
         "cmdRadCode");
    frmAdditionalRad = ui::make<QGroupBox>(pctEntry, "frmAdditionalRad");
    auto* add = new QGridLayout(frmAdditionalRad);
    add->setContentsMargins(2, 2, 2, 2);
    // After the swap, `staff` points at the additional-staff grid, so the next three slots and the
    // encoder picker land in frmAdditionalRad. The swap further down restores `staff`; without it,
    // staffMain would receive the additional grid.
    std::swap(staff, add);
    slot(0, Label9_5, "Label9_5", QStringLiteral("Resident "), nullptr, "", txtRadio2, "txtRadio2", cmdRadio2,
         "cmdRadio2");
    slot(1, Label9_3, "Label9_3", QStringLiteral("Co-Radiologist "), &txtRadioID3, "txtRadioID3", txtRadio3,
         "txtRadio3", cmdRadio3, "cmdRadio3");
    // The encoder picker stands at the third slot's picker place, above it.
    cmdEncoder = ui::make<QPushButton>(frmAdditionalRad, "cmdEncoder", QStringLiteral("..."));
    cmdEncoder->setMaximumWidth(platform::px(400));
    // Column 4 of row 1 lies to the right of the co-radiologist picker, which sits in column 3.
    staff->addWidget(cmdEncoder, 1, 4);
    slot(2, Label9_4, "Label9_4", QStringLiteral("Co-Radiologist "), &txtRadioID4, "txtRadioID4", txtRadio4,
         "txtRadio4", cmdRadio4, "cmdRadio4");
    std::swap(staff, add);
    // Only the name fields are made read-only here. The code boxes txtRadioID3 and txtRadioID4
    // stay editable.
    txtRadio3->setReadOnly(true);
    txtRadio4->setReadOnly(true);
    auto* staffRow = new QHBoxLayout;
    auto* staffMain = new QWidget(pctEntry);
    staffMain->setLayout(staff);
    staffRow->addWidget(staffMain, 1);
    // The main staff grid and the additional group get equal stretch, so they share the row's
    // width evenly.
    staffRow->addWidget(frmAdditionalRad, 1);
    fraFilenum = ui::make<QGroupBox>(pctEntry, "fraFilenum");
    auto* fl = new QHBoxLayout(fraFilenum);
    fl->addWidget(new QLabel(QStringLiteral("File No. "), fraFilenum));
    fl->addWidget(txtFileNo = ui::make<QLineEdit>(fraFilenum, "txtFileNo"));
    fl->addWidget(cmdFileNum = ui::make<QPushButton>(fraFilenum, "cmdFileNum", QStringLiteral("...")));
    fl->addWidget(CmdNewFileNo = ui::make<QPushButton>(fraFilenum, "CmdNewFileNo", QStringLiteral("*New")));
    fl->addWidget(cmdOk = ui::make<QPushButton>(fraFilenum, "cmdOk", QStringLiteral("Save")));
    // The file-number frame stays hidden unless layoutRulesStep22 finds FileNumEntry set. Its
    // three buttons are wired in connectFileNumbers.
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
    // Button i takes tips[i - 1], so the count of 15 and the tips list must change together. Each
    // button's object name carries its index i, and layoutRulesStep23 looks buttons up by that
    // index (1, 7, 8 and 15).
    for (int i = 1; i <= 15; ++i) {
        auto* b = new QToolButton(tbrFormatting);
        b->setObjectName(ui::arrayName(QStringLiteral("tbrFormatting"), i));
        // The caption is only the tip's first letter: for example, "Bold" gives "B".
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
    // The line-break counter stays hidden unless the LINEBREAK setting read in layoutRulesStep22
    // is "True".
    lblLineBreaks->hide();
    tools->addStretch(1);
    tools->addWidget(Label38 = ui::make<QLabel>(pctEntry, "Label38", QStringLiteral("Page")));
    tools->addWidget(lblPageNum = ui::make<QLabel>(pctEntry, "lblPageNum", QStringLiteral("1")));
    lblPageNum->setToolTip(QStringLiteral("double-click for result template settings"));
    tools->addWidget(new QLabel(QStringLiteral("Code"), pctEntry));
    tools->addWidget(txtInterpretationCode = ui::make<QLineEdit>(pctEntry, "txtInterpretationCode"));
    txtInterpretationCode->setReadOnly(true);
    // The interpretation code is read-only here and capped at 1200 twips of width.
    txtInterpretationCode->setMaximumWidth(platform::px(1200));
    entry->addLayout(tools);
    txtInterpretation = ui::make<richtext::RichTextBox>(pctEntry, "txtInterpretation");
    // A stretch of 1 gives the editor all the height the entry area has left.
    entry->addWidget(txtInterpretation, 1);
    // The last member is a lambda, so the tools read propRevenueID when they need it, not its
    // value at build time.
    editor::AttachResultTools({this, txtInterpretation, tbrFormatting, mnuFile, Spellcheck, cmdInsert, cmdDictate,
                               lblPageNum, lblLineBreaks, [this] { return propRevenueID; }});
    // The field is parented to picHidden but not added to its layout, so it stays hidden with it.
    txtOtherCategory = ui::make<QLineEdit>(picHidden, "txtOtherCategory");
    root->addWidget(pctEntry, 1);

    // Command bar.
    pctButtons = ui::make<QWidget>(this, "pctButtons");
    auto* bl = new QGridLayout(pctButtons);
    bl->setContentsMargins(0, 0, 0, 0);
    // The lambda fills a grid ten columns wide. The 18 buttons below give row 0 ten buttons (Draft
    // to Close) and row 1 eight (Normal Temp. to Show Options).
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
    // "&&" shows a literal ampersand in the caption; "&P" makes P the mnemonic.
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
    button(cmdOptions, "cmdOptions", QStringLiteral("Show Options"));
    cmdDraftHistory->setToolTip(QStringLiteral("View draft history"));
    cmdDirectPrintVerify->setEnabled(false); // designed disabled
    cmdCoded->setEnabled(false); // no action of its own: never offered
    cmdOptions->hide(); // designed hidden and disabled
    cmdOptions->setEnabled(false);
    // The PACS and Dictate commands start off. commandRulesC1toC3 enables them from the section's
    // setup.
    cmdViewImages->setEnabled(false);
    cmdDictate->setEnabled(false);
    root->addWidget(pctButtons);
    // Shape1 refers to the same widget as pctEntry. placePanels centres two panels on its width.
    Shape1 = pctEntry;

    // Floating panels (hidden; their places are set at opening).
    // The list panels' controls are made when a panel is first needed.
    auto listPanel = [this](const char* name, int widthTwips, int heightTwips, void (frmResultEntry::*build)()) {
        // Each PanelFrame gets a callback that calls the given member builder on this window. The
        // sizes are in twips.
        return framed(new PanelFrame(this, [this, build] { (this->*build)(); }), name, widthTwips, heightTwips);
    };
    picSupplies = listPanel("picSupplies", 8200, 2600, &frmResultEntry::buildSuppliesPanel);
    pctDoctors = listPanel("pctDoctors", 4600, 2600, &frmResultEntry::buildDoctorsPanel);
    pctInterpretations = listPanel("pctInterpretations", 11000, 4200, &frmResultEntry::buildTemplatePanel);
    pctPreviousResults = listPanel("pctPreviousResults", 9000, 5000, &frmResultEntry::buildPreviousResultsPanel);
    // Plain panels are only sized here and stay hidden. placePanels sets their positions.
    pctDiagnosis = panel(this, "pctDiagnosis", 6000, 900);
    pctToolTip = panel(this, "pctToolTip", 6000, 900);
    pctOptions = panel(this, "pctOptions", 2400, 1200);
    // The options panel is built at once, unlike the list panels, which wait for first use.
    buildOptionsPanel();
    pctPrevious = listPanel("pctPrevious", 4000, 2500, &frmResultEntry::buildVersionListPanel);
    picPACSLogIn = panel(this, "picPACSLogIn", 3500, 1800);
    pctFingerPrint = panel(this, "pctFingerPrint", 4500, 3000);
    pctResultVersion = listPanel("pctResultVersion", 9000, 6000, &frmResultEntry::buildVersionPanel);
    (new QVBoxLayout(pctDiagnosis))->addWidget(txtDiagnosis = ui::make<QLineEdit>(pctDiagnosis, "txtDiagnosis"));
    (new QVBoxLayout(pctToolTip))
        ->addWidget(txtSurgicalToolTip = ui::make<QLineEdit>(pctToolTip, "txtSurgicalToolTip"));

    // These calls come last because they wire and build on the controls created above.
    connectStaff();
    connectPanels();
    connectFileNumbers();
    connectSave();
    buildVerification();
    connectVerify();
    // The window sees every key before the focused control (apostrophes, F-keys).
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

} // namespace results
