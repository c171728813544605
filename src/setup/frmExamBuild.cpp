// The exam build window's controls, list, entry cycle and save.
#include "frmExamBuild.h"

#include "ExamBuildQueries.h"
#include "WorkstationOptions.h"

#include <common/ModFunc_Dept.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/StoredProcs.h>
#include <common/gridbind.h>
#include <lookup/clsLoadExam.h>
#include <lookup/clsRadioSearch.h>
#include <platform/backtick.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/celleditor.h>
#include <platform/grid/flexgrid.h>
#include <platform/registry.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <session/session.h>
#include <session/siterules.h>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace setup {

namespace {
// Tab indices, which must match the order in which build() adds the three pages.
enum BuildPage { pageListings = 0, pageAddEdit = 1, pageSupplies = 2 };

// A label and its box (and an optional button) on one row of a grid layout.
void entryRow(QGridLayout* g, int r, QWidget* parent, const char* label, QWidget* a, QWidget* b = nullptr,
              QWidget* c = nullptr) {
    // The label goes in column 0, the box in column 1, and the optional widgets in columns 2 and
    // 3.
    g->addWidget(new QLabel(QString::fromLatin1(label), parent), r, 0);
    g->addWidget(a, r, 1);
    if (b) g->addWidget(b, r, 2);
    if (c) g->addWidget(c, r, 3);
}
} // namespace

frmExamBuild::frmExamBuild() : Form(QStringLiteral("frmExamBuild"), QStringLiteral("Examination/Charge Maintenance")) {
    // This activity name is registered with the form alongside the entries written by LogActivity
    // in this file.
    setActivityName(QStringLiteral("Exam Build Form"));
    setUnloadOnClose(true);
}

void frmExamBuild::Show() {
    // If the window is still loaded after the modal run, it is unloaded here.
    ui::host().showModal(&instance());
    if (isLoaded()) instance().unloadForm();
}

// ---- Controls ----------------------------------------------------------------------------

void frmExamBuild::build() {
    auto* root = new QVBoxLayout(this);
    picHeading = ui::make<QFrame>(this, QStringLiteral("picHeading"));
    lblHeading =
        ui::make<QLabel>(picHeading, QStringLiteral("lblHeading"), QStringLiteral("Examination/Charge Maintenance"));
    (new QHBoxLayout(picHeading))->addWidget(lblHeading);
    root->addWidget(picHeading);

    auto* options = ui::make<QGroupBox>(this, QStringLiteral("fraOptions"), QStringLiteral("Options"));
    auto* ol = new QHBoxLayout(options);
    // Each department option's click goes to optDepartment_Click with its index.
    addDepartmentOptions(options, ol, optDepartment, 12, [this](int i) { optDepartment_Click(i); });
    root->addWidget(options);

    tabBuild = ui::make<QTabWidget>(this, QStringLiteral("tabBuild"));
    // The pages are added in the order of BuildPage, and each fill function receives its own page
    // widget.
    for (auto [caption, fill] :
         {std::pair{"Listings", &frmExamBuild::buildListings}, std::pair{"Add / Edit", &frmExamBuild::buildEntry},
          std::pair{"Supplies", &frmExamBuild::buildSupplies}}) {
        auto* page = new QWidget(tabBuild);
        tabBuild->addTab(page, QString::fromLatin1(caption));
        (this->*fill)(page);
    }
    root->addWidget(tabBuild, 1);

    auto* buttons = new QHBoxLayout;
    cmdNew = ui::make<QPushButton>(this, QStringLiteral("cmdNew"), QStringLiteral("&New"));
    cmdEdit = ui::make<QPushButton>(this, QStringLiteral("cmdEdit"), QStringLiteral("&Edit"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("E&xit"));
    buttons->addWidget(cmdNew);
    buttons->addWidget(cmdEdit);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    root->addLayout(buttons);
    resize(900, 640);
    setScheme({picHeading}, {lblHeading});

    onClick(cmdNew, [this] { cmdNew_Click(); });
    onClick(cmdEdit, [this] { cmdEdit_Click(); });
    // Exit is logged and then unloads the window without any prompt about an open entry.
    onClick(cmdClose, [this] {
        common::LogActivity(QStringLiteral("Exit Exam Build Form; "));
        unloadForm();
    });
    // tabBarClicked passes the page that is current at the moment of the click, while
    // currentChanged passes the page being switched to. Both go through tabBuild_Click.
    on(tabBuild, &QTabWidget::tabBarClicked, [this] { tabBuild_Click(tabBuild->currentIndex()); });
    connect(tabBuild, &QTabWidget::currentChanged, this,
            [this](int page) { ui::guard(this, [this, page] { tabBuild_Click(page); }); });
}

void frmExamBuild::buildListings(QWidget* page) {
    auto* l = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Search :"), page));
    txtSearch = ui::make<QLineEdit>(page, QStringLiteral("txtSearch"));
    top->addWidget(txtSearch, 1);
    chkInActive = ui::make<QCheckBox>(page, QStringLiteral("chkInActive"), QStringLiteral("Show Inactive Exams"));
    top->addWidget(chkInActive);
    l->addLayout(top);
    grdTable = ui::make<grid::FlexGrid>(page, QStringLiteral("grdTable"));
    l->addWidget(grdTable, 1);

    // A typed key (upper-cased) reloads the list; a change made by the program does not.
    ui::upperCaseTyping(txtSearch);
    // textEdited fires only for the user's own edits, so this flag separates typing from the
    // program's setText calls.
    connect(txtSearch, &QLineEdit::textEdited, this, [this] { SearchTyped = true; });
    on(txtSearch, &QLineEdit::textChanged, [this] {
        // The list is reloaded only for a typed change, and the flag is reset afterwards so the
        // next programmatic change is ignored.
        if (!SearchTyped) return;
        ViewExams();
        SearchTyped = false;
    });
    ui::onDown(txtSearch, [this] {
        // The Down key moves into the grid only when it has data rows, selecting the top visible
        // row.
        if (common::DataRows(*grdTable) == 0) return;
        grdTable->setRedraw(false);
        grdTable->setRow(grdTable->TopRow());
        grdTable->setRedraw(true);
        grdTable->setFocus();
    });
    connect(grdTable, &grid::FlexGrid::KeyDown, this, [this](int& key, int) {
        // Up on the first data row returns the focus to the search box.
        if (key == Qt::Key_Up && grdTable->Row() == 1) txtSearch->setFocus();
        // Enter opens the current row for editing, but only when Edit is enabled. The key is
        // zeroed so the grid does not handle it as well.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && cmdEdit->isEnabled()) {
            key = 0;
            ui::guard(this, [this] { cmdEdit_Click(); });
        }
    });
    // A double click also opens the row for editing, again only when Edit is enabled.
    on(grdTable, &grid::FlexGrid::DblClick, [this] {
        if (cmdEdit->isEnabled()) cmdEdit_Click();
    });
}

void frmExamBuild::buildEntry(QWidget* page) {
    auto* l = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    auto* g = new QGridLayout;
    txtExamID = ui::make<QLineEdit>(page, QStringLiteral("txtExamID"));
    // The exam code is never typed. It is either "NEW" or the code of the exam being edited.
    txtExamID->setReadOnly(true);
    txtExam = ui::make<QLineEdit>(page, QStringLiteral("txtExam"));
    txtSectionID = ui::make<QLineEdit>(page, QStringLiteral("txtSectionID"));
    txtSection = ui::make<QLineEdit>(page, QStringLiteral("txtSection"));
    txtSection->setReadOnly(true);
    cmdSection = ui::make<QPushButton>(page, QStringLiteral("cmdSection"), QStringLiteral("..."));
    cmbMachines = ui::make<QComboBox>(page, QStringLiteral("cmbMachines"));
    entryRow(g, 0, page, "Code:", txtExamID);
    entryRow(g, 1, page, "Name:", txtExam);
    entryRow(g, 2, page, "Section:", txtSectionID, txtSection, cmdSection);
    entryRow(g, 3, page, "Machine:", cmbMachines);
    left->addLayout(g);
    auto* flags = new QHBoxLayout;
    chkIsSupply = ui::make<QCheckBox>(page, QStringLiteral("chkIsSupply"), QStringLiteral("isSupply"));
    // The tool tip says the flag tags the exam for exclusion from the result-entry list.
    chkIsSupply->setToolTip(QStringLiteral("Exclusion tagging at for_result_entry list"));
    chkActive = ui::make<QCheckBox>(page, QStringLiteral("chkActive"), QStringLiteral("&Active"));
    flags->addWidget(chkIsSupply);
    flags->addWidget(chkActive);
    flags->addStretch(1);
    left->addLayout(flags);

    auto* fraClass = ui::make<QGroupBox>(page, QStringLiteral("fraClass"), QStringLiteral("(1)Select Build Type"));
    auto* cl = new QHBoxLayout(fraClass);
    const char* kinds[] = {"&Exam", "&ReaderFee", "&HMO-Rate", "H&MO ReaderFee"};
    // Option i is the build type 'A'+i. A click reloads the rates, and the event filter lets a
    // double click rename the option.
    for (int i = 0; i < 4; ++i) {
        optClass[i] = ui::make<QRadioButton>(fraClass, ui::arrayName(QStringLiteral("optClass"), i),
                                             QString::fromLatin1(kinds[i]));
        cl->addWidget(optClass[i]);
        on(optClass[i], &QRadioButton::clicked, [this, i] { optClass_Click(i); });
        optClass[i]->installEventFilter(this); // a double click renames the option
    }
    left->addWidget(fraClass);

    picFormat = ui::make<QWidget>(page, QStringLiteral("picFormat"));
    auto* fl = new QHBoxLayout(picFormat);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->addWidget(new QLabel(QStringLiteral("Format :"), picFormat));
    txtFormatID = ui::make<QLineEdit>(picFormat, QStringLiteral("txtFormatID"));
    txtFormatID->setMaximumWidth(90);
    txtFormat = ui::make<QLineEdit>(picFormat, QStringLiteral("txtFormat"));
    txtFormat->setReadOnly(true);
    cmdFormat = ui::make<QPushButton>(picFormat, QStringLiteral("cmdFormat"), QStringLiteral("..."));
    fl->addWidget(txtFormatID);
    fl->addWidget(txtFormat, 1);
    fl->addWidget(cmdFormat);
    left->addWidget(picFormat);
    txtLocationID = ui::make<QLineEdit>(page, QStringLiteral("txtLocationID"));
    txtInventoryCode = ui::make<QLineEdit>(page, QStringLiteral("txtInventoryCode"));
    // The location and inventory boxes stay hidden, but their text is still sent with the save.
    txtLocationID->hide();
    txtInventoryCode->hide();
    left->addStretch(1);
    auto* saveRow = new QHBoxLayout;
    cmdSave = ui::make<QPushButton>(page, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdCancel = ui::make<QPushButton>(page, QStringLiteral("cmdCancel"), QStringLiteral("Ca&ncel Entry"));
    saveRow->addStretch(1);
    saveRow->addWidget(cmdSave);
    saveRow->addWidget(cmdCancel);
    left->addLayout(saveRow);
    l->addLayout(left, 3);

    Frame6 = ui::make<QGroupBox>(page, QStringLiteral("Frame6"));
    auto* rg = new QGridLayout(Frame6);
    // There are 14 rate boxes, Rate A to Rate N, in two column pairs of seven rows. For example, i
    // = 9 gives J in row 2, columns 2 and 3.
    for (int i = 0; i < 14; ++i) {
        const QChar cls = QLatin1Char(char('A' + i));
        auto* box = ui::make<QLineEdit>(Frame6, QStringLiteral("txtRate") + cls);
        txtRate.append(box);
        rg->addWidget(new QLabel(QStringLiteral("Rate %1:").arg(cls), Frame6), i % 7, (i / 7) * 2);
        rg->addWidget(box, i % 7, (i / 7) * 2 + 1);
    }
    RFratepercentage = ui::make<QLineEdit>(Frame6, QStringLiteral("RFratepercentage"), QStringLiteral("0"));
    setRFpercentage = ui::make<QPushButton>(Frame6, QStringLiteral("setRFpercentage"), QStringLiteral("%   Set RF"));
    rg->addWidget(RFratepercentage, 7, 1);
    rg->addWidget(setRFpercentage, 7, 2, 1, 2);
    chkQuantity = ui::make<QCheckBox>(Frame6, QStringLiteral("chkQuantity"), QStringLiteral("Open Quantity"));
    auto* fraMax = ui::make<QGroupBox>(Frame6, QStringLiteral("fraMaxQty"), QStringLiteral("Max Quantity"));
    txtMaxQty = ui::make<QLineEdit>(fraMax, QStringLiteral("txtMaxQty"));
    (new QHBoxLayout(fraMax))->addWidget(txtMaxQty);
    rg->addWidget(chkQuantity, 8, 0, 1, 2);
    rg->addWidget(fraMax, 8, 2, 1, 2);
    l->addWidget(Frame6, 2);

    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdCancel, [this] { cmdCancel_Click(); });
    onClick(cmdSection, [this] { cmdSection_Click(); });
    ui::onEnter(txtSectionID, [this] { action([this] { cmdSection_Click(); }); });
    onClick(cmdFormat, [this] { cmdFormat_Click(); });
    ui::onEnter(txtFormatID, [this] { action([this] { cmdFormat_Click(); }); });
    // Set RF fills the rates from the percentage box.
    onClick(setRFpercentage, [this] { loadRFRates(); });
    onClick(chkQuantity, [this] { chkQuantity_Click(); });
    // The percentage takes digits and one point.
    connect(RFratepercentage, &QLineEdit::textEdited, this, [this](const QString& t) {
        QString kept;
        bool point = false;
        for (const QChar c : t)
            if (c.isDigit() || (c == QLatin1Char('.') && !std::exchange(point, true))) kept += c;
        if (kept != t) RFratepercentage->setText(kept);
    });
}

void frmExamBuild::Form_Load() {
    Session& s = session();
    // The department options are shown only when sections are unified.
    findChild<QGroupBox*>(QStringLiteral("fraOptions"))->setVisible(s.DeptSetup.UnifiedSections);
    if (s.DeptSetup.UnifiedSections) {
        common::LoadRevenueSections(true);
        const int index = common::ShowDepartmentOptions(11, [this](int i) { return optDepartment[i]; });
        // An index of 0 or below selects no option and leaves the current department in place.
        if (index >= 1) {
            optDepartment[index]->setChecked(true);
            optDepartment_Click(index);
        }
    }
    // There are nine column widths, one for each of the nine grid columns set on the next line.
    const int widths[] = {200, 1000, 5500, 1000, 1000, 1000, 1000, 1000, 1000};
    grdTable->setCols(9);
    for (int c = 0; c < 9; ++c) grdTable->setColWidth(c, widths[c]);
    ViewExams();
    // The load's own ViewExams call is followed by resetting the typed flag, so the first
    // programmatic text change does not reload the list.
    SearchTyped = false;
    tabBuild->setCurrentIndex(pageListings);
    setEntryOpen(false);
    chkQuantity->setChecked(false);
    // The load default, so that the first New is not refused for an empty maximum.
    txtMaxQty->setText(QStringLiteral("1"));
    txtMaxQty->setEnabled(false);
    // The format row is shown only when the department uses multiple formats.
    picFormat->setVisible(s.DeptSetup.MultipleFormat);
    txtLocationID->clear();
    txtInventoryCode->clear();
    chkActive->setChecked(true);
    optClass[0]->setChecked(true);
    RFratepercentage->hide();
    setRFpercentage->hide();
    InitSuppliesGrid();
    grdSupplies->setRows(2);
    // New and Edit are enabled by the same registry value that the workstation's "Enable Update
    // Procedure/Exam Price Command" box writes. Any value other than "0" enables them, and an
    // absent value reads as "0".
    const bool editing = platform::GetSetting(kRegApp, QStringLiteral("UPDATEPROCPRICE"), QStringLiteral("ISENABLED"),
                                              QStringLiteral("0")) != QLatin1String("0");
    cmdNew->setEnabled(editing);
    cmdEdit->setEnabled(editing);
    // The blank first machine entry allows "no machine".
    cmbMachines->addItem(QString());
    cmbMachines->addItems(MachineList());
}

// The cell editor is hidden when the window unloads.
void frmExamBuild::Form_Unload() { txtEntry->Hide(); }

// ---- List and department ----------------------------------------------------------------

// The entry belongs to the department it was opened in, so a change of
// department empties it before the session moves on.
void frmExamBuild::optDepartment_Click(int index) {
    // If the session does not accept the department, nothing changes.
    if (!common::SelectDepartment(ui::Tag(optDepartment[index]))) return;
    Session& s = session();
    common::LoadRadioSetup(s.CurrentRevenueID);
    // The open entry is discarded before the list is shown for the new department.
    ClearEntry();
    tabBuild->setCurrentIndex(pageListings);
    ViewExams();
}

void frmExamBuild::ViewExams() {
    grdTable->setRedraw(false);
    // The list shows either inactive ("I") or active ("A") exams, never both, filtered by the
    // backticked search text.
    const QString status = chkInActive->isChecked() ? QStringLiteral("I") : QStringLiteral("A");
    common::BindRecordset(
        *grdTable, setup::ViewExams(session().CurrentRevenueID, status, platform::Backticked(txtSearch->text())));
    grdTable->setRedraw(true);
}

// ---- Entry cycle -------------------------------------------------------------------------

void frmExamBuild::cmdNew_Click() {
    ClearEntry();
    common::LogActivity(QStringLiteral("Click Add; "));
    // "NEW" in the code box marks an unsaved exam. It also passes the code-box check in
    // cmdSave_Click.
    txtExamID->setText(QStringLiteral("NEW"));
    setEntryOpen(true);
    tabBuild->setCurrentIndex(pageAddEdit);
    // A maximum left non-numeric by an earlier entry is reset to "1", so the save's numeric check
    // passes.
    if (!platform::IsNumeric(txtMaxQty->text())) txtMaxQty->setText(QStringLiteral("1"));
    txtExam->setFocus();
}

void frmExamBuild::cmdEdit_Click() {
    common::LogActivity(QStringLiteral("Click Edit; "));
    // Without a data row under the cursor, Edit does nothing.
    if (!common::OnDataRow(*grdTable)) return;
    // Column 1 of the current row holds the exam code.
    const QString code = grdTable->TextMatrix(grdTable->Row(), 1);
    ClearEntry();
    LoadExamBuild(code);
}

void frmExamBuild::LoadExamBuild(const QString& examCode) {
    const Session& s = session();
    lookup::clsLoadExam exam;
    exam.RevenueID = s.CurrentRevenueID;
    exam.LoadExam(examCode);
    if (!exam.Found()) {
        ui::MsgBox(QStringLiteral("Sorry, the exam you entered cannot be found."), ui::vbExclamation);
        // The list is refreshed so that an exam which is no longer found disappears from it.
        ViewExams();
        return;
    }
    txtExamID->setText(exam.examid());
    txtExam->setText(exam.Exam());
    txtSectionID->setText(exam.SectionID());
    txtSection->setText(exam.Section());
    if (!loadRates()) {
        // A half-loaded exam is never saved: its zero rates and empty
        // supplies would replace the stored ones.
        ClearEntry();
        return;
    }
    chkActive->setChecked(exam.Status() == QLatin1String("A"));
    // Only A, B and C select a build type; for example, "B" checks the ReaderFee option. The size
    // check matters because indexOf of an empty classification returns 0, which would wrongly
    // select Exam.
    const int kind = QStringLiteral("ABC").indexOf(exam.Classification());
    // An option that is already checked is not clicked again, which avoids reloading the rates a
    // second time.
    if (exam.Classification().size() == 1 && kind >= 0 && !optClass[kind]->isChecked()) {
        optClass[kind]->setChecked(true);
        optClass_Click(kind);
    }
    LoadBuildSupplies();

    const db::Recordset x = ExamExtras(s.CurrentDeptForm, s.CurrentRevenueID, txtExamID->text());
    // The quantity box is first reset through chkQuantity_Click and given "1", so an exam without
    // an extras row does not keep the previous exam's quantity rule.
    chkQuantity->setChecked(false);
    chkQuantity_Click();
    txtMaxQty->setText(QStringLiteral("1"));
    if (!x.isEmpty()) {
        chkQuantity->setChecked(x.text(QStringLiteral("OpenQuantity")) == QLatin1String("1"));
        txtMaxQty->setEnabled(chkQuantity->isChecked());
        // The stored maximum is shown only when the quantity is open; otherwise the box keeps "1".
        if (chkQuantity->isChecked()) txtMaxQty->setText(x.text(QStringLiteral("MaxQuantity")));
        txtFormatID->setText(x.text(QStringLiteral("FORMTYPE")));
        txtFormat->setText(x.text(QStringLiteral("FormDescription")));
        // The stored film is always shown, so that a save keeps it.
        txtSupplyID->setText(x.text(QStringLiteral("FilmCode")));
        txtSupplyDesc->setText(x.text(QStringLiteral("FilmDesc")));
    }
    setEntryOpen(true);
    tabBuild->setCurrentIndex(pageAddEdit);
    txtExam->setFocus();
}

void frmExamBuild::ClearEntry() {
    for (QLineEdit* b : {txtExamID, txtExam, txtSectionID, txtSection, txtFormat, txtFormatID, txtSupplyID,
                         txtSupplyDesc, txtRevenueID, txtRevenue, txtLocationID, txtInventoryCode})
        b->clear();
    // The rate boxes are cleared along with the other fields, and Active defaults back to ticked.
    for (QLineEdit* b : txtRate) b->clear();
    chkActive->setChecked(true);
    txtEntry->Hide();
    grdSupplies->Clear();
    // The supplies grid is reset, and loadedSupplies_ is emptied, so suppliesToSave compares
    // against this exam's rows only.
    grdSupplies->setRows(2);
    loadedSupplies_.clear();
    setEntryOpen(false);
}

// The supplies page shows the exam's build supplies and default film but
// never takes input: what was loaded goes back unchanged with the save.
void frmExamBuild::setEntryOpen(bool open) {
    Q_UNUSED(open);
    tabBuild->setTabEnabled(pageAddEdit, true);
    // Add / Edit stays reachable whatever the argument, and the supplies page always stays
    // disabled.
    tabBuild->widget(pageSupplies)->setEnabled(false);
}

void frmExamBuild::cmdCancel_Click() {
    common::LogActivity(QStringLiteral("Click Cancel; "));
    // A confirmation is asked only while an entry is open. A "No" answer keeps the entry and the
    // Add / Edit page.
    if (!txtExamID->text().isEmpty() &&
        ui::MsgBox(QStringLiteral("Current entry will not be saved! Do you want to continue?"),
                   ui::vbQuestion | ui::vbYesNo) != ui::vbYes)
        return;
    ClearEntry();
    tabBuild->setCurrentIndex(pageListings);
    ViewExams();
}

void frmExamBuild::cmdSection_Click() {
    lookup::clsRadioSearch& searcher = lookup::SessionSearcher();
    searcher.RevenueID = session().CurrentRevenueID;
    // If the search finds nothing or is cancelled, the section boxes are left unchanged.
    if (!searcher.SearchListing(txtSectionID->text(), 202, 1)) return;
    txtSectionID->setText(searcher.Section()->Code);
    txtSection->setText(searcher.Section()->Description);
}

void frmExamBuild::optClass_Click(int index) {
    loadRates();
    // The percentage box and Set RF are shown only for the ReaderFee option, index 1.
    RFratepercentage->setVisible(index == 1);
    setRFpercentage->setVisible(index == 1);
}

bool frmExamBuild::eventFilter(QObject* watched, QEvent* event) {
    // A double click on a build-type option asks for a new caption and consumes the click. All
    // other events go to the form's own filter.
    if (event->type() == QEvent::MouseButtonDblClick)
        for (QRadioButton* o : optClass)
            if (o == watched) {
                o->setText(ui::InputBox(QStringLiteral("Caption"), QStringLiteral("Build Type")));
                return true;
            }
    return Form::eventFilter(watched, event);
}

void frmExamBuild::tabBuild_Click(int page) {
    // Leaving the supplies page hides its cell editor.
    if (page != pageSupplies) txtEntry->Hide();
}

// The grid's supplies as the save sends them: nothing when they are the rows
// loaded with the exam (the stored rows then stay exactly as they are);
// otherwise the rows with a code and a location, a loaded row kept as it was.
std::optional<QList<BuildSupply>> frmExamBuild::suppliesToSave() const {
    QList<BuildSupply> shown;
    for (int r = 1; r < grdSupplies->Rows(); ++r) {
        // Row 0 is the header, so data starts at row 1, and cells 1 to 6 make up one BuildSupply.
        const auto cell = [&](int c) { return grdSupplies->TextMatrix(r, c); };
        const BuildSupply row{cell(1), cell(2), cell(3), cell(4), cell(5), cell(6)};
        // Rows that are entirely empty are skipped, so a trailing blank row never counts as a
        // change.
        if (!(row == BuildSupply{})) shown.append(row);
    }
    // Example: the loaded rows are [A] and the grid shows [A], so the result is nullopt.
    if (shown == loadedSupplies_) return std::nullopt;
    QList<BuildSupply> kept;
    for (const BuildSupply& row : shown)
        if (loadedSupplies_.contains(row) || (!row.itemID.isEmpty() && !row.location.isEmpty())) kept.append(row);
    return kept;
}

QString frmExamBuild::buildTypeLetter() const {
    // The checked option i gives the letter 'A'+i, so HMO-Rate gives "C". With no option checked,
    // the letter is empty.
    for (int i = 0; i < 4; ++i)
        if (optClass[i]->isChecked()) return QString(QLatin1Char(char('A' + i)));
    return {};
}

// Every check comes before the first write; the exam, its supplies, its
// quantity rule, its default film and the audit row are then stored in one
// transaction, so a failure leaves the stored exam as it was and the entry
// as typed.
void frmExamBuild::cmdSave_Click() {
    // A closed entry has an empty code box, so Save does nothing until New or Edit opens one.
    if (txtExamID->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select an exam first."), ui::vbInformation);
        return;
    }
    if (platform::Trim(txtSectionID->text()).isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select Section."), ui::vbInformation);
        return;
    }
    // The maximum is checked even when its box is disabled, which is why every load and New put
    // "1" in it.
    if (!platform::IsNumeric(txtMaxQty->text())) {
        ui::MsgBox(QStringLiteral("Maximum Quantity should be of type NUMERIC."));
        if (txtMaxQty->isEnabled()) txtMaxQty->setFocus();
        return;
    }
    QString acting;
    // If the user declines confirmation, the entry stays open as typed.
    if (!security::ConfirmProtectedAction(&acting)) return;

    const Session& s = session();
    ExamBuildEntry e;
    e.revenueID = s.CurrentRevenueID;
    e.deptForm = s.CurrentDeptForm;
    e.examID = txtExamID->text();
    e.name = txtExam->text();
    e.sectionID = txtSectionID->text();
    // The rates are sent in box order, A to N.
    for (QLineEdit* b : txtRate) e.classValues << b->text();
    e.status = chkActive->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
    e.buildType = buildTypeLetter();
    e.formatID = txtFormatID->text();
    e.filmID = txtSupplyID->text();
    e.filmRevenueID = txtRevenueID->text();
    e.inventoryCode = txtInventoryCode->text();
    e.locationID = txtLocationID->text();
    e.openQuantity = chkQuantity->isChecked();
    e.isSupply = chkIsSupply->isChecked();
    e.maxQty = txtMaxQty->text();
    e.arlo = siteRules().shortPriceKinds;
    // A nullopt supplies value tells the save to leave the stored supply rows untouched.
    e.supplies = suppliesToSave();
    SaveExamBuild(e, acting);
    common::LogActivity(QStringLiteral("Click Save; "));
    ui::MsgBox(QStringLiteral("The entry has been saved."), ui::vbInformation);
    // After the save the entry is closed, and the list is reloaded so it shows the saved exam.
    ClearEntry();
    tabBuild->setCurrentIndex(pageListings);
    ViewExams();
}

} // namespace setup
