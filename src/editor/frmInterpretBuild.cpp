/*
 * Maintains the coded interpretation templates of the current revenue section. It has a Listing
 * tab bound to the template list and an Add / Edit tab holding each template's fields and
 * rich-text body. New and Edit fill the entry tab and set entryMode_ to "NEW" or "EDIT". Save,
 * Delete and Cancel clear the entry and return to the refreshed list; Save and Delete first ask
 * for protected-action confirmation. Where sections are unified, department radio buttons switch
 * the revenue section and reload the list. A yellow panel laid over the window edits a
 * per-template measurement table of 13 texts and 28 cells.
 */
#include "frmInterpretBuild.h"

#include "EditorQueries.h"
#include "ExamLookUp.h"
#include "FormattingToolbar.h"
#include "PageLineCounter.h"
#include "clsRTFtable.h"
#include "frmNucBuildResult.h"
#include "frmResultTables.h"
#include "frmSymbols.h"
#include "frmTables.h"

#include <common/ModFunc_Dept.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/StoredProcs.h>
#include <common/gridbind.h>
#include <common/frmReport.h>
#include <common/modReport.h>
#include <lookup/clsRadioSearch.h>
#include <lookup/clsRadiologist.h>
#include <platform/controls.h>
#include <platform/grid/flexgrid.h>
#include <platform/richtext/richtextbox.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <session/session.h>
#include <suite/clsCodeSearch.h>

#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace editor {

frmInterpretBuild::frmInterpretBuild()
    : Form(QStringLiteral("frmInterpretBuild"), QStringLiteral("Interpretation Maintenance")) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
    setActivityName(QStringLiteral("Interpretation Maintenance"));
    setPlacementKey(QStringLiteral("frmInterpretBuild"));
    setUnloadOnClose(true);
}

frmInterpretBuild::~frmInterpretBuild() = default;

void frmInterpretBuild::build() {
    auto* root = new QVBoxLayout(this);
    auto* band = ui::make<QFrame>(this, QStringLiteral("Shape2"));
    band->setAutoFillBackground(true);
    auto* bandLayout = new QHBoxLayout(band);
    Label6 = ui::make<QLabel>(band, QStringLiteral("Label6"));
    QFont tf = Label6->font();
    tf.setBold(true);
    tf.setPointSizeF(tf.pointSizeF() + 3);
    Label6->setFont(tf);
    bandLayout->addWidget(Label6, 1);
    // Eleven department options, numbered from 1, stay hidden until Form_Load lets
    // ShowDepartmentOptions reveal them. Each option reports its own index when clicked.
    for (int i = 1; i <= 11; ++i) {
        optDepartment[i] = ui::make<QRadioButton>(band, ui::arrayName(QStringLiteral("optDepartment"), i));
        optDepartment[i]->hide();
        bandLayout->addWidget(optDepartment[i]);
        on(optDepartment[i], &QRadioButton::clicked, [this, i] { optDepartment_Click(i); });
    }
    root->addWidget(band);

    auto* body = new QHBoxLayout;
    auto* Frame1 = ui::make<QGroupBox>(this, QStringLiteral("Frame1"), QStringLiteral("Commands"));
    auto* cmds = new QVBoxLayout(Frame1);
    cmds->addWidget(cmdNew = ui::make<QPushButton>(Frame1, QStringLiteral("cmdNew"), QStringLiteral("&New")));
    cmds->addWidget(cmdEdit = ui::make<QPushButton>(Frame1, QStringLiteral("cmdEdit"), QStringLiteral("&Edit")));
    cmds->addWidget(cmdRefresh =
                        ui::make<QPushButton>(Frame1, QStringLiteral("cmdRefresh"), QStringLiteral("&Refresh")));
    cmds->addWidget(cmdClose = ui::make<QPushButton>(Frame1, QStringLiteral("cmdClose"), QStringLiteral("&Close")));
    cmds->addWidget(Command1 =
                        ui::make<QPushButton>(Frame1, QStringLiteral("Command1"), QStringLiteral("ResultEntry")));
    cmds->addWidget(cmdResultTable = ui::make<QPushButton>(Frame1, QStringLiteral("cmdResultTable"),
                                                           QStringLiteral("Result Table")));
    cmds->addStretch(1);
    // ResultEntry starts hidden; optDepartment_Click makes it visible only while the section is
    // "NU".
    Command1->hide();
    cmdResultTable->hide();
    body->addWidget(Frame1);

    tabBuild = ui::make<QTabWidget>(this, QStringLiteral("tabBuild"));
    // Tab 0: the list.
    auto* listing = new QWidget(tabBuild);
    auto* ll = new QVBoxLayout(listing);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(ui::make<QLabel>(listing, QStringLiteral("Label2"), QStringLiteral("Search")));
    searchRow->addWidget(txtSearch = ui::make<QLineEdit>(listing, QStringLiteral("txtSearch")), 1);
    ll->addLayout(searchRow);
    grdTable = ui::make<FlexGrid>(listing, QStringLiteral("grdTable"));
    ll->addWidget(grdTable, 1);
    tabBuild->addTab(listing, QStringLiteral("Listing"));

    // Tab 1: the entry.
    auto* entry = new QWidget(tabBuild);
    auto* el = new QVBoxLayout(entry);
    Frame3 = ui::make<QGroupBox>(entry, QStringLiteral("Frame3"));
    auto* g = new QGridLayout(Frame3);
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral(" Code : "), Frame3), r, 0);
    g->addWidget(txtCode = ui::make<QLineEdit>(Frame3, QStringLiteral("txtCode")), r, 1);
    g->addWidget(new QLabel(QStringLiteral("Description : "), Frame3), r, 2);
    g->addWidget(txtDescription = ui::make<QLineEdit>(Frame3, QStringLiteral("txtDescription")), r++, 3, 1, 3);
    g->addWidget(cmdSection = ui::make<QPushButton>(Frame3, QStringLiteral("cmdSection"), QStringLiteral("Section : ")),
                 r, 0);
    g->addWidget(txtSectionID = ui::make<QLineEdit>(Frame3, QStringLiteral("txtSectionID")), r, 1);
    g->addWidget(txtSection = ui::make<QLineEdit>(Frame3, QStringLiteral("txtSection")), r, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Equipment Used : "), Frame3), r, 4);
    g->addWidget(txtEquipment = ui::make<QLineEdit>(Frame3, QStringLiteral("txtEquipment")), r++, 5);
    g->addWidget(cmdExam = ui::make<QPushButton>(Frame3, QStringLiteral("cmdExam"), QStringLiteral("Exam: ")), r, 0);
    g->addWidget(txtExamID = ui::make<QLineEdit>(Frame3, QStringLiteral("txtExamID")), r, 1);
    g->addWidget(txtExamName = ui::make<QLineEdit>(Frame3, QStringLiteral("txtExamName")), r, 2, 1, 2);
    g->addWidget(cmdSaveExam = ui::make<QPushButton>(Frame3, QStringLiteral("cmdSaveExam"), QStringLiteral("Save")), r,
                 4);
    g->addWidget(cmdExamDel = ui::make<QPushButton>(Frame3, QStringLiteral("cmdExamDel"), QStringLiteral("Del")), r++,
                 5);
    // The Save and Del buttons for the template's exam link start hidden.
    cmdSaveExam->hide();
    cmdExamDel->hide();
    Label62 = ui::make<QLabel>(Frame3, QStringLiteral("Label62"), QStringLiteral(" Radiologist : "));
    g->addWidget(Label62, r, 0);
    g->addWidget(txtRadioID = ui::make<QLineEdit>(Frame3, QStringLiteral("txtRadioID")), r, 1);
    g->addWidget(txtRadio = ui::make<QLineEdit>(Frame3, QStringLiteral("txtRadio")), r, 2, 1, 2);
    g->addWidget(cmdRadio = ui::make<QPushButton>(Frame3, QStringLiteral("cmdRadio"), QStringLiteral("...")), r, 4);
    txtSection->setReadOnly(true);
    txtExamName->setReadOnly(true);
    txtRadio->setReadOnly(true);
    auto* Frame10 = ui::make<QGroupBox>(Frame3, QStringLiteral("Frame10"), QStringLiteral("Sex"));
    auto* sex = new QHBoxLayout(Frame10);
    sex->addWidget(optMale = ui::make<QRadioButton>(Frame10, QStringLiteral("optMale"), QStringLiteral("Male")));
    sex->addWidget(optFemale = ui::make<QRadioButton>(Frame10, QStringLiteral("optFemale"), QStringLiteral("Female")));
    sex->addWidget(optNoData = ui::make<QRadioButton>(Frame10, QStringLiteral("optNoData"), QStringLiteral("No Data")));
    g->addWidget(Frame10, r++, 5);
    el->addWidget(Frame3);

    auto* toolsRow = new QHBoxLayout;
    auto* Frame8 = ui::make<QGroupBox>(entry, QStringLiteral("Frame8"));
    auto* cl = new QHBoxLayout(Frame8);
    cl->addWidget(ui::make<QLabel>(Frame8, QStringLiteral("Label13"), QStringLiteral("Classification")));
    cl->addWidget(optClassification_0 =
                      ui::make<QRadioButton>(Frame8, QStringLiteral("optClassification_0"), QStringLiteral("Normal ")));
    cl->addWidget(optClassification_1 = ui::make<QRadioButton>(Frame8, QStringLiteral("optClassification_1"),
                                                               QStringLiteral("Complicated")));
    toolsRow->addWidget(Frame8);
    tbrFormatting = ui::make<QWidget>(entry, QStringLiteral("tbrFormatting"));
    toolsRow->addWidget(tbrFormatting, 1);
    toolsRow->addWidget(cmdInsert =
                            ui::make<QPushButton>(entry, QStringLiteral("cmdInsert"), QStringLiteral("&Insert Table")));
    toolsRow->addWidget(cmdSymbols =
                            ui::make<QPushButton>(entry, QStringLiteral("cmdSymbols"), QStringLiteral("S&ymbol")));
    lblPageNum = ui::make<QLabel>(entry, QStringLiteral("lblPageNum"), QStringLiteral("1"));
    lblLineBreaks = ui::make<QLabel>(entry, QStringLiteral("lblLineBreaks"));
    // The page and line labels are hidden but are still handed to the PageLineCounter below.
    lblPageNum->hide();
    lblLineBreaks->hide();
    el->addLayout(toolsRow);
    txtInterpretation = ui::make<richtext::RichTextBox>(entry, QStringLiteral("txtInterpretation"));
    el->addWidget(txtInterpretation, 1);
    auto* Frame5 = ui::make<QFrame>(entry, QStringLiteral("Frame5"));
    auto* fl = new QHBoxLayout(Frame5);
    fl->addWidget(mnuSaveas = ui::make<QPushButton>(Frame5, QStringLiteral("mnuSaveas"), QStringLiteral("Save File")));
    fl->addWidget(open = ui::make<QPushButton>(Frame5, QStringLiteral("open"), QStringLiteral("Open File")));
    fl->addWidget(cmdDelete =
                      ui::make<QPushButton>(Frame5, QStringLiteral("cmdDelete"), QStringLiteral("&Delete File")));
    fl->addWidget(cmdPrint = ui::make<QPushButton>(Frame5, QStringLiteral("cmdPrint"), QStringLiteral("&Print")));
    fl->addStretch(1);
    fl->addWidget(cmdSave = ui::make<QPushButton>(Frame5, QStringLiteral("cmdSave"), QStringLiteral("&Save")));
    fl->addWidget(cmdCancel = ui::make<QPushButton>(Frame5, QStringLiteral("cmdCancel"), QStringLiteral("Ca&ncel")));
    el->addWidget(Frame5);
    tabBuild->addTab(entry, QStringLiteral("Add / Edit"));
    body->addWidget(tabBuild, 1);
    root->addLayout(body, 1);
    resize(platform::px(13500), platform::px(9000));
    setScheme({band}, {Label6});

    // The result-table panel must exist before the lblUpdate and lblCancelNoResult connections at
    // the end of this method use its buttons.
    buildResultTableFrame();
    table_ = std::make_unique<clsRTFtable>();
    // The toolbar is built inside the tbrFormatting placeholder and acts on the interpretation
    // box.
    toolbar_ = new FormattingToolbar(tbrFormatting, txtInterpretation, EditorKind::TemplateWindow);
    counter_ = new PageLineCounter(txtInterpretation, lblPageNum, lblLineBreaks, [] { return QStringLiteral("43"); });

    onClick(cmdNew, [this] { cmdNew_Click(); });
    onClick(cmdEdit, [this] { cmdEdit_Click(); });
    onClick(cmdRefresh, [this] { cmdRefresh_Click(); });
    onClick(cmdClose, [this] { unloadForm(); });
    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdDelete, [this] { cmdDelete_Click(); });
    onClick(cmdPrint, [this] { cmdPrint_Click(); });
    onClick(cmdCancel, [this] { cmdCancel_Click(); });
    onClick(mnuSaveas, [this] { toolbar_->SaveAs(); });
    onClick(open, [this] { toolbar_->Open(); });
    // Every insert uses the one clsRTFtable kept in table_ for the life of the window.
    onClick(cmdInsert, [this] { InsertTableCommand(*txtInterpretation, *table_); });
    onClick(cmdSymbols, [this] { InsertSymbolCommand(*txtInterpretation); });
    // "ResultEntry" shows only in the nuclear-medicine section: its reference
    // values there, the measurement rows for typing in any other section.
    onClick(Command1, [] {
        if (session().CurrentRevenueID == QLatin1String("NU")) ui::host().showModal(&frmNucBuildResult::instance());
        else ui::host().showModal(&frmResultTables::instance());
    });
    onClick(cmdSection, [this] { cmdSection_Click(); });
    onClick(cmdExam, [this] { cmdExam_Click(); });
    onClick(cmdRadio, [this] { cmdRadio_Click(); });
    onClick(cmdSaveExam, [this] { cmdSaveExam_Click(); });
    onClick(cmdExamDel, [this] { cmdExamDel_Click(); });
    ui::onEnter(txtSectionID, [this] { action([this] { cmdSection_Click(); }); });
    ui::onEnter(txtExamID, [this] { action([this] { cmdExam_Click(); }); });
    ui::onEnter(txtRadioID, [this] { action([this] { cmdRadio_Click(); }); });
    // Search text is typed in upper case, and the event filter installed next marks real typing.
    ui::upperCaseTyping(txtSearch);
    txtSearch->installEventFilter(this);
    txtCode->installEventFilter(this);
    on(txtSearch, &QLineEdit::textChanged, [this] {
        // Only typed changes re-query the list. searchTyped_ is set by the key filter, so text set
        // by code never reloads the list.
        if (!searchTyped_) return;
        searchTyped_ = false;
        ViewInterpretations();
    });
    ui::onEnter(txtSearch, [this] {
        // Enter selects the first visible data row, never a fixed row: with TopRow 5 and one fixed
        // row, it selects row 5.
        if (common::DataRows(*grdTable) > 0) grdTable->setRow(std::max(grdTable->TopRow(), grdTable->FixedRows()));
        grdTable->setFocus();
    });
    on(grdTable, &FlexGrid::DblClick, [this] { cmdEdit_Click(); });
    connect(grdTable, &FlexGrid::KeyDown, this, [this](int& key, int) {
        if (key == ui::vbKeyReturn) {
            // Setting key to 0 consumes the key so the grid does not act on it as well.
            key = 0;
            action([this] { cmdEdit_Click(); });
        } else if (key == ui::vbKeyUp && grdTable->Row() == 1) {
            key = 0;
            txtSearch->setFocus();
        }
    });
    on(txtInterpretation, &richtext::RichTextBox::Change,
       [this] { cmdSave->setEnabled(!txtInterpretation->Text().trimmed().isEmpty()); });
    // Result Table is enabled only while the entry tab is showing.
    on(tabBuild, &QTabWidget::currentChanged, [this] { cmdResultTable->setEnabled(tabBuild->currentIndex() == 1); });
    onClick(cmdResultTable, [this] { cmdResultTable_Click(); });
    // A failed save of the table is reported in a plain box with its own suffix.
    connect(lblUpdate, &QPushButton::clicked, this, [this] {
        ui::guardAs({}, ui::vbOKOnly, {}, QStringLiteral(" (append.Interpretation) "), [this] { lblUpdate_Click(); });
    });
    onClick(lblCancelNoResult, [this] { lblCancelNoResult_Click(); });
}

void frmInterpretBuild::buildResultTableFrame() {
    // A light-yellow panel laid over the window at fixed places (twips).
    fraResultTable = ui::make<QFrame>(this, QStringLiteral("fraResultTable"));
    fraResultTable->setFrameShape(QFrame::Box);
    fraResultTable->setAutoFillBackground(true);
    fraResultTable->setStyleSheet(QStringLiteral("QFrame#fraResultTable { background: #FFFFC0; }"));
    // The panel is placed at fixed twips outside the layout, so it lies over the window's other
    // widgets.
    fraResultTable->setGeometry(platform::px(2010), platform::px(2310), platform::px(8145), platform::px(3735));
    const int h = platform::px(285);
    // Each overlay box is one row high (285 twips) and is placed by its left, top and width in
    // twips.
    auto place = [&](QWidget* w, int left, int top, int width) {
        w->setGeometry(platform::px(left), platform::px(top), platform::px(width), h);
    };
    auto* Label22 =
        ui::make<QLabel>(fraResultTable, QStringLiteral("Label22"), QStringLiteral("Examinations Without Result"));
    place(Label22, 90, 120, 5685);
    lblUpdate = ui::make<QPushButton>(fraResultTable, QStringLiteral("lblUpdate"), QStringLiteral("Update"));
    place(lblUpdate, 5850, 120, 1125);
    lblCancelNoResult =
        ui::make<QPushButton>(fraResultTable, QStringLiteral("lblCancelNoResult"), QStringLiteral("Cancel"));
    place(lblCancelNoResult, 7050, 120, 975);
    const QString silver = QStringLiteral("background: #C0C0C0;"), grey = QStringLiteral("background: #E0E0E0;");
    const QString heads[2] = {QStringLiteral("LEFT KIDNEY"), QStringLiteral("RIGHT KIDNEY")};
    for (int i = 0; i < 2; ++i) {
        txtHead[i] = ui::make<QLineEdit>(fraResultTable, QStringLiteral("txtHead%1").arg(i + 1));
        txtHead[i]->setText(heads[i]);
        txtHead[i]->setStyleSheet(silver);
        // Heading 0 sits at 2400 and heading 1 at 5220; each spans two of the 1402-wide value
        // columns.
        place(txtHead[i], 2400 + 2820 * i, 690, 2805);
    }
    const int colLeft[4] = {2400, 3810, 5220, 6630};
    for (int i = 0; i < 4; ++i) {
        txtSubHead[i] = ui::make<QLineEdit>(fraResultTable, QStringLiteral("txtSubHead%1").arg(i + 1));
        // Under each heading, even columns hold the patient value and odd columns the normal
        // value.
        txtSubHead[i]->setText(i % 2 == 0 ? QStringLiteral("Patient (mm)") : QStringLiteral("Normal Value"));
        txtSubHead[i]->setStyleSheet(grey);
        place(txtSubHead[i], colLeft[i], 990, 1402);
    }
    const QString rows[4] = {QStringLiteral("Length"), QStringLiteral("Width"), QStringLiteral("Thickness"),
                             QStringLiteral("Cort. Thickness")};
    for (int r = 0; r < 7; ++r) {
        txtFieldRow[r] = ui::make<QLineEdit>(fraResultTable, QStringLiteral("txtFieldRow%1").arg(r + 1));
        // Only the first four row names have defaults; rows 5 to 7 start blank.
        if (r < 4) txtFieldRow[r]->setText(rows[r]);
        txtFieldRow[r]->setStyleSheet(silver);
        place(txtFieldRow[r], 90, 1290 + 300 * r, 2295);
        for (int c = 0; c < 4; ++c) {
            // Cell i: row 1 + i / 4, column i mod 4 (patient, normal under each heading).
            const int i = r * 4 + c;
            // Cell 13 is r 3, c 1: left 3810, top 1290 + 900 = 2190.
            txtResultGrid[i] = ui::make<QLineEdit>(fraResultTable, ui::arrayName(QStringLiteral("txtResultGrid"), i));
            place(txtResultGrid[i], colLeft[c], 1290 + 300 * r, 1402);
        }
    }
    // Enter moves on as Tab does, in the order the boxes read.
    QList<QLineEdit*> order{txtHead[0], txtHead[1]};
    // The Enter chain is 2 headings, 4 sub-headings, then for each of the 7 rows its name and 4
    // cells: 41 boxes in all.
    for (QLineEdit* e : txtSubHead) order << e;
    for (int r = 0; r < 7; ++r) {
        order << txtFieldRow[r];
        for (int c = 0; c < 4; ++c) order << txtResultGrid[r * 4 + c];
    }
    for (int i = 0; i < order.size(); ++i) {
        if (i > 0) setTabOrder(order[i - 1], order[i]);
        // The modulo sends Enter on the last cell back to the first heading.
        QLineEdit* next = order[(i + 1) % order.size()];
        ui::onEnter(order[i], [next] { next->setFocus(Qt::TabFocusReason); });
    }
    fraResultTable->hide();
}

void frmInterpretBuild::ClearResultTableFields() {
    // Clears every overlay box, including the default headings and row names set in
    // buildResultTableFrame.
    for (QLineEdit* e : txtHead) e->clear();
    for (QLineEdit* e : txtSubHead) e->clear();
    for (QLineEdit* e : txtFieldRow) e->clear();
    for (QLineEdit* e : txtResultGrid) e->clear();
}

void frmInterpretBuild::cmdResultTable_Click() {
    // A second click closes the panel and clears its boxes.
    if (!fraResultTable->isHidden()) {
        fraResultTable->hide();
        ClearResultTableFields();
        return;
    }
    if (!txtCode->text().trimmed().isEmpty()) {
        // Stored slots: Texts 0-1 are the headings, 2-5 the sub-headings, 6-12 the row names, and
        // Cells follow the grid's order. Without a code or a stored table the boxes keep their
        // contents, which are blank after any close that cleared them.
        if (const auto t = LoadMeasurementTable(session().CurrentRevenueID, txtCode->text())) {
            for (int i = 0; i < 2; ++i) txtHead[i]->setText(t->Texts[i]);
            for (int i = 0; i < 4; ++i) txtSubHead[i]->setText(t->Texts[2 + i]);
            for (int i = 0; i < 7; ++i) txtFieldRow[i]->setText(t->Texts[6 + i]);
            for (int i = 0; i < 28; ++i) txtResultGrid[i]->setText(t->Cells[i]);
        }
    }
    fraResultTable->show();
    // raise keeps the overlay above the widgets it is laid over.
    fraResultTable->raise();
    txtHead[0]->setFocus();
}

void frmInterpretBuild::lblUpdate_Click() {
    // Without a code nothing is saved, but the panel still closes.
    if (!txtCode->text().trimmed().isEmpty()) {
        MeasurementTable t;
        for (int i = 0; i < 2; ++i) t.Texts[i] = txtHead[i]->text();
        for (int i = 0; i < 4; ++i) t.Texts[2 + i] = txtSubHead[i]->text();
        for (int i = 0; i < 7; ++i) t.Texts[6 + i] = txtFieldRow[i]->text();
        for (int i = 0; i < 28; ++i) t.Cells[i] = txtResultGrid[i]->text();
        SaveMeasurementTable(session().CurrentRevenueID, txtCode->text(), t);
    }
    // Hiding here leaves the boxes filled, so they reappear as typed at the next open unless a
    // stored table overwrites them.
    fraResultTable->hide();
}

void frmInterpretBuild::lblCancelNoResult_Click() {
    fraResultTable->hide();
    ClearResultTableFields();
}

bool frmInterpretBuild::eventFilter(QObject* watched, QEvent* e) {
    if (watched == txtSearch && e->type() == QEvent::KeyPress) {
        // Only keys that produce text count as typing; arrows and modifiers do not.
        if (!static_cast<QKeyEvent*>(e)->text().isEmpty()) searchTyped_ = true;
    } else if (watched == txtCode) {
        if (e->type() == QEvent::FocusIn)
            QMetaObject::invokeMethod(txtCode, &QLineEdit::selectAll, Qt::QueuedConnection);
        else if (e->type() == QEvent::FocusOut) action([this] { txtCode_LostFocus(); });
    }
    // Events are always passed on; none are swallowed here.
    return Form::eventFilter(watched, e);
}

void frmInterpretBuild::Form_Load() {
    const Session& s = session();
    if (s.DeptSetup.UnifiedSections) {
        // On success idx is the option to select, counted from 1. Its handler is called directly
        // because setChecked does not emit clicked.
        const int idx = common::ShowDepartmentOptions(11, [this](int i) { return optDepartment[i]; });
        if (idx >= 1) {
            optDepartment[idx]->setChecked(true);
            optDepartment_Click(idx);
        }
    }
    // Column widths in grid units; column 1 holds the code that Edit reads.
    grdTable->setColWidth(0, 200);
    ViewInterpretations();
    grdTable->setColWidth(1, 1000);
    grdTable->setColWidth(2, 5500);
    searchTyped_ = false;
    tabBuild->setCurrentIndex(0);
    // The entry fields stay hidden until New or Edit shows them.
    Frame3->hide();
    setTitle();
}

void frmInterpretBuild::setTitle() {
    Label6->setText(session().CurrentSectionName + QStringLiteral(" Interpretation Maintenance"));
}

void frmInterpretBuild::optDepartment_Click(int index) {
    // The option's "Tag" property holds the revenue ID to switch to.
    const QString rev = optDepartment[index]->property("Tag").toString();
    common::SelectDepartment(rev);
    // The session's revenue is switched first, because the radiology setup, list, ResultEntry
    // visibility and title all read it.
    common::LoadRadioSetup(session().CurrentRevenueID);
    ClearInterpretationFields();
    tabBuild->setCurrentIndex(0);
    ViewInterpretations();
    Command1->setVisible(session().CurrentRevenueID == QLatin1String("NU"));
    setTitle();
}

void frmInterpretBuild::ViewInterpretations() {
    // Redraw is off while the recordset is bound, so the grid repaints once.
    grdTable->setRedraw(false);
    common::BindRecordset(*grdTable,
                          TemplateList(session().CurrentRevenueID, txtSearch->text(), session().UserDoctorID));
    grdTable->setRedraw(true);
    // In section "WC" the radiologist label reads "Sonologist".
    if (session().CurrentRevenueID == QLatin1String("WC")) Label62->setText(QStringLiteral("Sonologist"));
}

void frmInterpretBuild::ClearInterpretationFields() {
    // The classification radios and entryMode_ are left as they were.
    for (QLineEdit* e : {txtCode, txtDescription, txtSectionID, txtSection, txtExamID, txtExamName, txtRadio,
                         txtRadioID, txtEquipment})
        e->clear();
    txtInterpretation->setText(QString());
    for (QRadioButton* o : {optMale, optFemale, optNoData}) {
        // An auto-exclusive radio button cannot be unchecked directly, so exclusivity is lifted
        // around setChecked(false) to leave all three unchecked.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

void frmInterpretBuild::cmdNew_Click() {
    ClearInterpretationFields();
    common::LogActivity(QStringLiteral("Click Add; "));
    Frame3->show();
    tabBuild->setCurrentIndex(1);
    entryMode_ = QStringLiteral("NEW");
    // "NEW" is a placeholder code that Save refuses in new mode.
    txtCode->setText(QStringLiteral("NEW"));
    // Focus starts on the description, so the code box's lost-focus check runs only after the user
    // has entered that box.
    txtDescription->setFocus();
}

void frmInterpretBuild::cmdEdit_Click() {
    // The mode is set even when no data row is selected and nothing is loaded.
    entryMode_ = QStringLiteral("EDIT");
    // Column 1 of the list holds the template code.
    if (common::OnDataRow(*grdTable)) LoadInterpretation(grdTable->TextMatrix(grdTable->Row(), 1));
    common::LogActivity(QStringLiteral("Click Edit; "));
}

void frmInterpretBuild::LoadInterpretation(const QString& code) {
    const std::optional<TemplateRow> t = LoadTemplate(session().CurrentRevenueID, code);
    if (!t) {
        ui::MsgBox(QStringLiteral("Sorry, the interpretation you selected cannot be found."), ui::vbExclamation);
        ViewInterpretations();
        return;
    }
    txtCode->setText(t->Code);
    txtDescription->setText(t->Description);
    txtSectionID->setText(t->SectionID);
    txtSection->setText(t->SectionName);
    QString rtf = t->Interpretation;
    // Every occurrence of this two-character sequence is removed before the stored text is loaded
    // as RTF.
    rtf.remove(QStringLiteral("\u00EC\n"));
    txtInterpretation->setTextRTF(rtf);
    Frame3->show();
    tabBuild->setCurrentIndex(1);
    txtCode->setFocus();
    txtExamID->setText(t->ExamCode);
    txtExamName->setText(t->ExamName);
    txtRadio->setText(t->RadName);
    // Gender "M" or "F" checks its own button and anything else checks No Data; Normal "1" selects
    // Normal and anything else selects Complicated.
    txtRadioID->setText(t->RadCode);
    (t->Gender == QLatin1String("M")   ? optMale
     : t->Gender == QLatin1String("F") ? optFemale
                                       : optNoData)
        ->setChecked(true);
    (t->Normal == QLatin1String("1") ? optClassification_0 : optClassification_1)->setChecked(true);
    txtEquipment->setText(t->Equipment);
}

void frmInterpretBuild::txtCode_LostFocus() {
    // The check applies only to new entries; an edited template keeps its code.
    if (entryMode_ != QLatin1String("NEW")) return;
    const QString code = txtCode->text().trimmed();
    if (code.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter a valid code."), ui::vbInformation);
        txtCode->setFocus();
        return;
    }
    // On a clash, focus returns to the box and the typed text stays there for the user to change.
    if (TemplateCodeExists(session().CurrentRevenueID, code)) {
        ui::MsgBox(QStringLiteral("Code already existed..."), ui::vbInformation, QStringLiteral("Message"));
        txtCode->setFocus();
    }
}

void frmInterpretBuild::cmdSave_Click() {
    TemplateRow t;
    // If no sex is chosen, "N" is stored.
    t.Gender = optMale->isChecked()     ? QStringLiteral("M")
               : optFemale->isChecked() ? QStringLiteral("F")
                                        : QStringLiteral("N");
    t.Normal = optClassification_0->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    const QString code = txtCode->text().trimmed();
    if (code.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select an interpretation first."), ui::vbInformation);
        return;
    }
    const bool isNew = entryMode_ == QLatin1String("NEW");
    // The code is checked again here: the check on leaving the box does not
    // run when Save follows New directly.
    if (isNew && code.compare(QLatin1String("NEW"), Qt::CaseInsensitive) == 0) {
        // The comparison ignores case, so "new" and "New" are refused as well.
        ui::MsgBox(QStringLiteral("Please enter a valid code."), ui::vbInformation);
        txtCode->setFocus();
        return;
    }
    if (isNew && TemplateCodeExists(session().CurrentRevenueID, code)) {
        ui::MsgBox(QStringLiteral("Code already existed..."), ui::vbInformation, QStringLiteral("Message"));
        txtCode->setFocus();
        return;
    }
    QString acting;
    // The confirmation fills acting, which is passed on to SaveTemplate.
    if (!security::ConfirmProtectedAction(&acting)) return;
    t.Code = code;
    t.RevenueID = session().CurrentRevenueID;
    t.Description = txtDescription->text();
    t.SectionID = txtSectionID->text();
    t.Interpretation = txtInterpretation->TextRTF();
    t.ExamCode = txtExamID->text();
    t.RadCode = txtRadioID->text();
    // A result of 0 from SaveTemplate is reported as the template not being found, and the list is
    // refreshed.
    if (SaveTemplate(t, isNew, acting, session().CurrentDeptForm) == 0) {
        ui::MsgBox(QStringLiteral("Sorry, the interpretation you selected cannot be found."), ui::vbExclamation);
        ViewInterpretations();
        return;
    }
    common::LogActivity(QStringLiteral("Click Save ") + code + QStringLiteral("; "));
    ui::MsgBox(QStringLiteral("The entry has been saved."), ui::vbInformation);
    // The entry is cleared, but entryMode_ keeps its value until the next New, Edit or Delete.
    ClearInterpretationFields();
    tabBuild->setCurrentIndex(0);
    ViewInterpretations();
}

void frmInterpretBuild::cmdDelete_Click() {
    QString acting;
    // Confirmation comes before the yes/no question, so a refused confirmation never reaches the
    // question.
    if (!security::ConfirmProtectedAction(&acting)) return;
    if (ui::MsgBox(QStringLiteral("Are you sure to Delete the Coded Result? "), ui::vbYesNo | ui::vbQuestion) !=
        ui::vbYes)
        return;
    const QString code = txtCode->text().trimmed();
    // The delete goes by the trimmed code box text and the current revenue.
    DeleteTemplate(session().CurrentRevenueID, code);
    ui::MsgBox(QStringLiteral("Record Successfully Deleted!"), ui::vbInformation);
    common::LogActivity(QStringLiteral("Click Delete Code") + code + QStringLiteral("; "));
    // The deleted template leaves the entry, so a later Save cannot "update" it.
    ClearInterpretationFields();
    entryMode_.clear();
    tabBuild->setCurrentIndex(0);
    ViewInterpretations();
    // Resetting searchTyped_ here keeps the list from re-querying until the user types again.
    searchTyped_ = false;
}

void frmInterpretBuild::cmdCancel_Click() {
    // The warning appears whenever the code box holds anything, including the "NEW" placeholder.
    if (!txtCode->text().isEmpty() &&
        ui::MsgBox(QStringLiteral("Current entry will not be saved! Do you want to continue?"),
                   ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
        return;
    ClearInterpretationFields();
    tabBuild->setCurrentIndex(0);
    ViewInterpretations();
}

void frmInterpretBuild::cmdRefresh_Click() {
    common::LogActivity(QStringLiteral("Click Refresh; "));
    ViewInterpretations();
}

void frmInterpretBuild::cmdSection_Click() {
    lookup::clsRadioSearch& searcher = lookup::SessionSearcher();
    searcher.RevenueID = session().CurrentRevenueID;
    if (!searcher.SearchListing(txtSectionID->text(), 202, 1)) return;
    // A cancelled or failed listing returns above and leaves both section boxes unchanged.
    txtSectionID->setText(searcher.Section()->Code);
    txtSection->setText(searcher.Section()->Description);
}

// The exam through the code search's listing of the department's kind, from
// the "Exam:" button and from Enter in the code box alike.
void frmInterpretBuild::cmdExam_Click() {
    const QString form = session().CurrentDeptForm;
    int kind = suite::ListOtherRevenue;
    if (form == QLatin1String("XRAY")) kind = suite::ListXRayExams;
    else if (form == QLatin1String("CTSCAN")) kind = suite::ListCTExams;
    else if (form == QLatin1String("ULTRA")) kind = suite::ListUltrasoundExams;
    // A cancelled pick leaves the exam boxes as they were, because lookUpExam returns early.
    lookUpExam(kind);
}

void frmInterpretBuild::lookUpExam(int kind) {
    const auto exam = PickExam(kind, txtExamID->text().trimmed());
    if (!exam) return;
    txtExamID->setText(exam->code);
    txtExamName->setText(exam->name);
}

void frmInterpretBuild::cmdRadio_Click() {
    lookup::clsRadiologist r;
    if (!r.Validate(txtRadioID->text().trimmed())) return;
    // The ID box is rewritten with the validated doctor's ID, and the name box with the name
    // looked up for that ID.
    txtRadioID->setText(r.DoctorID);
    txtRadio->setText(DoctorName(r.DoctorID));
}

void frmInterpretBuild::cmdSaveExam_Click() {
    // The link goes by the code and exam boxes as they stand.
    AddTemplateExamLink(session().CurrentRevenueID, txtCode->text(), txtExamID->text(), txtExamName->text());
    ui::MsgBox(QStringLiteral("Data successfully saved."), ui::vbInformation);
}

void frmInterpretBuild::cmdExamDel_Click() {
    RemoveTemplateExamLink(session().CurrentRevenueID, txtCode->text(), txtExamID->text());
    ui::MsgBox(QStringLiteral("Data successfully deleted."), ui::vbInformation);
}

// ---- Printing the template list ------------------------------------------------------------

void frmInterpretBuild::cmdPrint_Click() {
    // The busy pointer lasts until this function returns.
    ui::BusyPointer busy;
    const Session& s = session();
    // These values fill the report's parameter fields by position: company, address, revenue ID,
    // then template code.
    const QVariantList values = {s.HospitalInfo.Company, s.HospitalInfo.Address1, s.CurrentRevenueID,
                                 txtCode->text().trimmed()};
    // If the report file is missing, printing ends after OpenMainReport1 shows its message.
    if (!OpenMainReport1(common::ReportsFolder() + QStringLiteral("CodedInterpretation.rpt"), values)) return;
    common::ShowReport(false, QStringLiteral("List of Coded Interpratation"), false, 1, QString(), QString(), QString(),
                       QString(), QString());
}

void frmInterpretBuild::PrintSampleResult(const QString& title) {
    const Session& s = session();
    const auto sample = report::Report::open(common::ReportsFolder() + QStringLiteral("RadioResult.rpt"));
    for (report::DatabaseTable& t : sample->Tables()) common::SetTableLogOn(t, QStringLiteral("VIZIVEDUR"));
    // By name, as the older layout and this program's own name its fields
    // (Section, HospitalName, HospitalAddress, UserID, IdNum, BirthDate); a
    // sample has no patient, so the ID number and birth date are empty.
    // Fields of other names keep what they hold.
    auto is = [](const QString& name, std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (name == QLatin1String(n)) return true;
        return false;
    };
    for (report::ParameterField& p : sample->ParameterFields()) {
        // Names are compared upper-cased, so "Section" and "SECTION" both match.
        const QString name = p.Name().toUpper();
        if (is(name, {"STRDEPARTMENT", "SECTION"})) p.AddCurrentValue(s.CurrentSectionName);
        else if (is(name, {"HOSPITAL", "HOSPITALNAME"})) p.AddCurrentValue(s.HospitalInfo.Company);
        else if (is(name, {"ADDRESS", "HOSPITALADDRESS"})) p.AddCurrentValue(s.HospitalInfo.Address1);
        else if (is(name, {"USERID"})) p.AddCurrentValue(s.currentEmployeeCode());
        else if (is(name, {"VIZIVEDURID", "IDNUM", "BIRTHDATE"})) p.AddCurrentValue(QString());
    }
    ::frmReport viewer;
    viewer.setCaption(QStringLiteral("Result: ") + title);
    viewer.setReportSource(sample);
    viewer.ViewReport();
    // The viewer lives on the stack; it is shown modally and destroyed when this function returns.
    ui::host().showModal(&viewer);
}

bool frmInterpretBuild::OpenMainReport1(const QString& reportFile, const QVariantList& values) {
    const QString name = QFileInfo(reportFile).fileName();
    // A file of the same name in the customised subfolder wins; for "CodedInterpretation.rpt" that
    // folder is tried first.
    QString path = common::ReportsFolder() + QStringLiteral("customised/") + name;
    if (!common::FileExists(path)) path = reportFile;
    if (!common::FileExists(path)) {
        ui::MsgBox(name + QStringLiteral(" not exists. Please contact IT Department."), ui::vbCritical,
                   QString::fromLatin1(ui::kMsgTitle));
        return false;
    }
    // The shared report state is cleared before opening, so ReportOpened stays false unless the
    // whole setup below finishes.
    common::ReportOpened = false;
    common::CrystalReport.reset();
    auto report = report::Report::open(path);
    const Session& s = session();
    report->setHospitalTexts(s.HospitalInfo.Company, s.HospitalInfo.Address1);
    for (report::DatabaseTable& t : report->Tables()) common::SetTableLogOn(t, QStringLiteral("VIZIVEDUR"));
    QList<report::ParameterField>& fields = report->ParameterFields();
    // Parameters are filled by position up to the shorter of the two lists; any extra values or
    // fields are left alone.
    for (int i = 0; i < fields.size() && i < values.size(); ++i) {
        QVariant v = values[i];
        // A value whose text runs past 1000 characters is cut to its first 1000 and passed on as
        // text.
        if (v.toString().size() > 1000) v = v.toString().left(1000);
        fields[i].ClearCurrentValueAndRange();
        fields[i].AddCurrentValue(v);
    }
    // Ownership of the report moves to common::CrystalReport, and ReportOpened is set only after
    // that.
    common::CrystalReport = std::move(report);
    common::ReportOpened = true;
    return true;
}

} // namespace editor
