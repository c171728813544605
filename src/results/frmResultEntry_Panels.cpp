// The result window's panels and tools: supplies used during the exam,
// previous results, template lists, the PACS viewer, pictures and the
// pop-ups of long header texts.
#include "frmResultEntry.h"
#include "storedtext.h"

#include "ResultAction.h"
#include "ResultQueries.h"
#include "frmPrevious.h"
#include "frmResultHistory.h"

#include <charging/frmSupplyList.h>
#include <common/ModFunc_Lookups.h>
#include <common/ModFunc_Stock.h>
#include <common/gridbind.h>
#include <common/clsFunction.h>
#include <common/modWindowPlacement.h>
#include <lookup/clsRadioRevenueCode.h>
#include <platform/config.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/registry.h>
#include <platform/richtext/richtextbox.h>
#include <platform/twips.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <session/siterules.h>

#include <QDateTimeEdit>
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

namespace results {

namespace {

// Makes the small "x" button that closes each panel. It takes the given object name and is capped
// at 28 pixels wide so the header's label keeps the rest of the row.
QPushButton* closer(QWidget* parent, const char* name) {
    auto* b = ui::make<QPushButton>(parent, QLatin1String(name), QStringLiteral("x"));
    b->setMaximumWidth(28);
    return b;
}

} // namespace

void frmResultEntry::connectPanels() {
    // Each command button runs its handler through Guarded. The member-function pointer is
    // captured by value, so one helper serves every button.
    auto guarded = [this](QPushButton* b, void (frmResultEntry::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { Guarded([&] { (this->*handler)(); }); });
    };
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    guarded(cmdSupplies, &frmResultEntry::cmdSupplies_Click);
    guarded(cmdPreviousresult, &frmResultEntry::cmdPreviousresult_Click);
    guarded(cmdNormalTemp, &frmResultEntry::ShowNormalTemplates);
    guarded(cmdCodedTemp, &frmResultEntry::ShowCodedTemplates);
    guarded(cmdViewImages, &frmResultEntry::cmdViewImages_Click);
    guarded(cmdInsertImage, &frmResultEntry::cmdInsertImage_Click);
    guarded(cmdDraftHistory, &frmResultEntry::cmdDraftHistory_Click);

    // Labels that answer a double click, pop-ups that follow the mouse.
    for (QWidget* w :
         {static_cast<QWidget*>(Label38), static_cast<QWidget*>(lblPageNum), static_cast<QWidget*>(pctDiagnosis),
          static_cast<QWidget*>(pctPrevious), static_cast<QWidget*>(txtAdmDiagnosis),
          static_cast<QWidget*>(txtSurgical), static_cast<QWidget*>(pctEntry), static_cast<QWidget*>(Picture2),
          txtInterpretation->viewport(), static_cast<QWidget*>(imgNoteFromPacs)}) {
        // Mouse tracking makes moves arrive without a pressed button, so the window's event filter
        // can open or hide the header pop-ups as the pointer passes.
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    // An empty filter is the same code the ALL option sets, so the first list the panel shows is
    // unfiltered.
    PreviousResultsFilter.clear();
}

void frmResultEntry::watchPanel(QWidget* panel) {
    // findChildren searches the whole subtree, but only widgets that exist at this moment get the
    // filter. Each build method therefore calls this last, after all its children are made.
    for (QWidget* w : panel->findChildren<QWidget*>()) w->installEventFilter(this);
}

void frmResultEntry::buildOptionsPanel() {
    auto* l = new QVBoxLayout(pctOptions);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("Options"), pctOptions), 1);
    auto* close = closer(pctOptions, "imgCloseOptions");
    head->addWidget(close);
    l->addLayout(head);
    cmdResultDetails = ui::make<QPushButton>(pctOptions, "cmdResultDetails", QStringLiteral("Other Details"));
    cmdResultDetails->setEnabled(false); // no action of its own
    l->addWidget(cmdResultDetails);
    // Closing the panel also sets the toggle button's caption back to "Show Options", so the
    // caption matches the hidden panel.
    connect(close, &QPushButton::clicked, this, [this] {
        pctOptions->hide();
        cmdOptions->setText(QStringLiteral("Show Options"));
    });
}

void frmResultEntry::buildSuppliesPanel() {
    auto* l = new QVBoxLayout(picSupplies);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("Supplies"), picSupplies), 1);
    head->addWidget(txtRevenueID = new QLineEdit(picSupplies));
    txtRevenueID->setObjectName(QStringLiteral("txtRevenueID"));
    txtRevenueID->setMaximumWidth(platform::px(900));
    auto* close = closer(picSupplies, "Image11");
    head->addWidget(close);
    l->addLayout(head);
    grdSupplies = new grid::FlexGrid(picSupplies);
    grdSupplies->setObjectName(QStringLiteral("grdSupplies"));
    l->addWidget(grdSupplies, 1);
    // The editor is parented to the grid's viewport, so the cell rectangles from visualRect can be
    // used as its geometry without mapping coordinates.
    txtEntry = new QLineEdit(grdSupplies->viewport());
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->hide();
    connect(close, &QPushButton::clicked, picSupplies, &QWidget::hide);
    connect(grdSupplies, &grid::FlexGrid::EnterCell, this, [this] { Guarded([&] { grdSupplies_EnterCell(); }); });
    connect(grdSupplies, &grid::FlexGrid::Click, this, [this] { Guarded([&] { grdSupplies_EnterCell(); }); });
    // Leaving a cell only hides the editor. The cell already holds the text because every edit is
    // written through as it is typed (next connection).
    connect(grdSupplies, &grid::FlexGrid::LeaveCell, txtEntry, &QWidget::hide);
    // Each keystroke is copied into the current cell at once. The grid therefore holds the typed
    // value even if the user never presses Enter.
    connect(txtEntry, &QLineEdit::textEdited, this,
            [this](const QString& t) { grdSupplies->setTextMatrix(grdSupplies->Row(), grdSupplies->Col(), t); });
    ui::onKeyPress(txtEntry, [this](int& k) { Guarded([&] { txtEntry_KeyPress(k); }); });
    // The grid gets its headings and widths here; InitSuppliesGrid skips this step while the grid
    // does not exist yet.
    layoutSuppliesGrid();
    watchPanel(picSupplies);
}

void frmResultEntry::buildTemplatePanel() {
    auto* l = new QVBoxLayout(pctInterpretations);
    auto* head = new QHBoxLayout;
    head->addWidget(lblInterpretTitle = new QLabel(pctInterpretations), 1);
    lblInterpretTitle->setObjectName(QStringLiteral("lblInterpretTitle"));
    head->addWidget(txtInterpretSearch = new QLineEdit(pctInterpretations));
    txtInterpretSearch->setObjectName(QStringLiteral("txtInterpretSearch"));
    auto* close = closer(pctInterpretations, "Image8");
    head->addWidget(close);
    l->addLayout(head);
    auto* body = new QHBoxLayout;
    grdInterpretations = new grid::FlexGrid(pctInterpretations);
    grdInterpretations->setObjectName(QStringLiteral("grdInterpretations"));
    grdInterpretations->setSelectionMode(grid::flexSelectionByRow);
    body->addWidget(grdInterpretations, 1);
    txtInterpretPreview = new richtext::RichTextBox(pctInterpretations);
    txtInterpretPreview->setObjectName(QStringLiteral("txtInterpretPreview"));
    txtInterpretPreview->setLocked(true);
    body->addWidget(txtInterpretPreview, 1);
    l->addLayout(body, 1);
    connect(close, &QPushButton::clicked, pctInterpretations, &QWidget::hide);
    connect(grdInterpretations, &grid::FlexGrid::Click, this, [this] { Guarded([&] { LoadTemplateText(); }); });
    // The preview follows the row the arrows (or a click) move to.
    connect(grdInterpretations, &grid::FlexGrid::RowColChange, this, [this] { Guarded([&] { LoadTemplateText(); }); });
    connect(grdInterpretations, &grid::FlexGrid::DblClick, this,
            [this] { Guarded([&] { grdInterpretations_DblClick(); }); });
    connect(grdInterpretations, &grid::FlexGrid::KeyDown, this,
            [this](int& k, int shift) { Guarded([&] { grdInterpretations_KeyDown(k, shift); }); });
    // Every change of the search text reloads the coded list, whichever
    // command opened the panel; Down goes to the list, Escape hides the panel
    // (as it does from the list).
    connect(txtInterpretSearch, &QLineEdit::textEdited, this,
            [this] { Guarded([&] { common::BindRecordset(*grdInterpretations, codedTemplates()); }); });
    // Setting k to 0 consumes Down and Escape. Any other key returns before that line and reaches
    // the search box unchanged.
    ui::onKeyDown(txtInterpretSearch, [this](int& k, int) {
        if (k == ui::vbKeyDown) grdInterpretations->setFocus();
        else if (k == ui::vbKeyEscape) pctInterpretations->hide();
        else return;
        k = 0;
    });
    watchPanel(pctInterpretations);
}

void frmResultEntry::buildPreviousResultsPanel() {
    auto* l = new QVBoxLayout(pctPreviousResults);
    auto* head = new QHBoxLayout;
    // Each option is created, named and put in the header. Its code is computed only when it is
    // clicked, so the site rule is read at click time, not when the panel is built.
    auto option = [&](Part<QRadioButton>& o, const char* name, const QString& caption, std::function<QString()> code) {
        o = new QRadioButton(caption, pctPreviousResults);
        o->setObjectName(QLatin1String(name));
        head->addWidget(o);
        connect(o, &QRadioButton::clicked, this, [this, code] { Guarded([&] { previousOption(code()); }); });
    };
    // The site's section-code rule picks the codes for two options: MRI sends "MS" or "MI", and
    // MAMMO sends "MG" or "MM".
    const auto fenwil = [] { return siteRules().siteSectionCodes; };
    option(optAll, "optAll", QStringLiteral("ALL"), [] { return QString(); });
    option(optXR, "optXR", QStringLiteral("XR"), [] { return QStringLiteral("XR"); });
    option(optUS, "optUS", QStringLiteral("US"), [] { return QStringLiteral("US"); });
    option(optCT, "optCT", QStringLiteral("CT"), [] { return QStringLiteral("CT"); });
    option(OptMRI, "OptMRI", QStringLiteral("MRI"),
           [fenwil] { return fenwil() ? QStringLiteral("MS") : QStringLiteral("MI"); });
    option(optMammo, "optMammo", QStringLiteral("MAMMO"),
           [fenwil] { return fenwil() ? QStringLiteral("MG") : QStringLiteral("MM"); });
    option(optNU, "optNU", QStringLiteral("NUCLEAR"), [] { return QStringLiteral("NU"); });
    option(optWC, "optWC", QStringLiteral("WC"), [] { return QStringLiteral("WC"); });
    auto* close = closer(pctPreviousResults, "Image9");
    head->addWidget(close);
    l->addLayout(head);
    // Tab 0 holds the exam list and tab 1 the chosen result. grdList_DblClick and ShowPrevious
    // refer to the tabs by these indexes.
    SSTab1 = new QTabWidget(pctPreviousResults);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    fraList = new QGroupBox(SSTab1);
    fraList->setObjectName(QStringLiteral("fraList"));
    auto* fl = new QVBoxLayout(fraList);
    grdList = new grid::FlexGrid(fraList);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->setSelectionMode(grid::flexSelectionByRow);
    fl->addWidget(grdList);
    SSTab1->addTab(fraList, QStringLiteral("List of Exams"));
    auto* preview = new QWidget(SSTab1);
    auto* pl = new QVBoxLayout(preview);
    auto* ph = new QHBoxLayout;
    ph->addWidget(new QLabel(QStringLiteral("Reader :"), preview));
    ph->addWidget(lblReader1 = new QLabel(preview), 1);
    lblReader1->setObjectName(QStringLiteral("lblReader1"));
    ph->addWidget(txtResultDate1 = new QLineEdit(preview));
    txtResultDate1->setObjectName(QStringLiteral("txtResultDate1"));
    txtResultDate1->setReadOnly(true);
    pl->addLayout(ph);
    txtViewPrevInterpret = new richtext::RichTextBox(preview);
    txtViewPrevInterpret->setObjectName(QStringLiteral("txtViewPrevInterpret"));
    txtViewPrevInterpret->setLocked(true);
    pl->addWidget(txtViewPrevInterpret, 1);
    SSTab1->addTab(preview, QStringLiteral("Result"));
    l->addWidget(SSTab1, 1);
    // This frame gets no layout slot and starts hidden; previousOption hides it again on every
    // option change.
    frmOLDFiles = new QGroupBox(pctPreviousResults);
    frmOLDFiles->setObjectName(QStringLiteral("frmOLDFiles"));
    frmOLDFiles->hide();
    connect(close, &QPushButton::clicked, pctPreviousResults, &QWidget::hide);
    // A tab change refills the list, but only while the panel is visible, so tab changes made
    // while the panel is hidden query nothing.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int) {
        if (pctPreviousResults->isVisible()) Guarded([&] { ShowPrevious(); });
    });
    connect(grdList, &grid::FlexGrid::DblClick, this, [this] { Guarded([&] { grdList_DblClick(); }); });
    watchPanel(pctPreviousResults);
}

// Each watched widget has its own case, and texts at or under the length limits leave the pop-ups
// as they are. For example, a 120-character admitting diagnosis is copied into pctDiagnosis, which
// is shown while the surgical tool-tip is hidden. The two pop-ups exclude each other.
void frmResultEntry::hidePopupsOnMove(QObject* watched) {
    if (watched == txtAdmDiagnosis) {
        if (txtAdmDiagnosis->text().size() > 107) {
            txtDiagnosis->setText(txtAdmDiagnosis->text());
            pctDiagnosis->show();
            pctDiagnosis->raise();
            pctToolTip->hide();
        }
    } else if (watched == txtSurgical) {
        if (txtSurgical->text().size() > 110) {
            txtSurgicalToolTip->setText(txtSurgical->text());
            pctToolTip->show();
            pctToolTip->raise();
            pctDiagnosis->hide();
        }
    } else if (watched == pctEntry || watched == Picture2) {
        // Moving onto the entry area or Picture2 hides only the surgical tool-tip; the diagnosis
        // pop-up stays.
        pctToolTip->hide();
    } else if (watched == txtInterpretation->viewport()) {
        // Moving over the result text closes both pop-ups, so neither covers the text being typed.
        pctDiagnosis->hide();
        pctToolTip->hide();
    }
}

// ---- Supplies -----------------------------------------------------------------------

void frmResultEntry::InitSuppliesGrid() {
    // The three vectors are indexed by grid column 0–8. Locked columns are Exam (3) and columns
    // 5–8, which never get the editor. Lookup columns are Department (1) and Code (2), which are
    // validated on Enter. Input kind 1 upper-cases typed keys and kind 3 admits only digits, '.'
    // and '+' (Quantity, column 4).
    supplyColLocked_ = {false, false, false, true, false, true, true, true, true};
    supplyColLookup_ = {false, true, true, false, false, false, false, false, false};
    supplyColInputKind_ = {0, 1, 1, 0, 3, 0, 0, 0, 0};
    // Resetting the count makes the next LoadSupplies write from row 1, just under the header.
    loadedSupplyRows_ = 0;
    // A grid not made yet gets its columns when it is made.
    if (grdSupplies.made()) layoutSuppliesGrid();
}

// The supplies grid empty, with its headings and column widths.
void frmResultEntry::layoutSuppliesGrid() {
    // This leaves one fixed heading row and a fixed column 0. Columns 5–7 have width 0: they carry
    // the location, inventory code and exam code out of sight. Column 8 holds the source flag that
    // ChargeSupplies checks.
    grdSupplies->setRows(1);
    grdSupplies->setCols(9);
    grdSupplies->setFixedRows(1);
    grdSupplies->setFixedCols(1);
    const QStringList heads{"", "Department", "Code", "Exam", "Quantity", "Location", "InventoryCode", "", ""};
    const int widths[9] = {200, 1000, 1000, 3000, 1000, 0, 0, 0, 1211};
    for (int c = 0; c < 9; ++c) {
        grdSupplies->setTextMatrix(0, c, heads[c]);
        grdSupplies->setColWidth(c, widths[c]);
    }
}

void frmResultEntry::LoadSupplies(const QString& ExamCode, const QString& RevenueID, const QString& SourceFlag) {
    const auto r = BuildSupplies(RevenueID, ExamCode);
    // An empty query leaves the grid as it was, including the row count.
    if (r.isEmpty()) return;
    // New rows go after the rows already loaded, plus one for the header. For example, with 2
    // loaded and 3 new, the grid is set to 6 rows and the new rows fill 3–5.
    grdSupplies->setRows(loadedSupplyRows_ + r.rowCount() + 1);
    const char* cols[7] = {"RevenueID", "ItemID", "Itemdesc", "Quantity", "Location", "InventoryCode", "ExamCode"};
    for (int i = 0; i < r.rowCount(); ++i) {
        const int row = loadedSupplyRows_ + 1 + i;
        // The seven fields land in columns 1–7 in this order, so ExamCode ends up in the hidden
        // column 7 that ChargeSupplies compares.
        for (int c = 0; c < 7; ++c) grdSupplies->setTextMatrix(row, c + 1, r.textAt(i, QLatin1String(cols[c])));
        grdSupplies->setTextMatrix(row, 8, SourceFlag);
    }
    loadedSupplyRows_ += r.rowCount();
}

void frmResultEntry::cmdSupplies_Click() {
    if (picSupplies->isVisible()) {
        picSupplies->hide();
        return;
    }
    picSupplies->show();
    picSupplies->raise();
}

void frmResultEntry::grdSupplies_EnterCell() {
    const int row = grdSupplies->Row(), col = grdSupplies->Col();
    // Clicks on the heading row or the fixed column open nothing.
    if (row < 1 || col < 1) return;
    // An empty Department is first filled from the section's default revenue, when
    // txtRevenueID_GotFocus can find one, and then copied from txtRevenueID.
    if (col == 1 && platform::Trim(grdSupplies->TextMatrix(row, 1)).isEmpty()) {
        txtRevenueID_GotFocus();
        grdSupplies->setTextMatrix(row, 1, txtRevenueID->text());
    }
    // Locked columns can be entered but not edited.
    if (!supplyColLocked_[size_t(col)]) openSupplyEditor();
}

void frmResultEntry::openSupplyEditor() {
    const int row = grdSupplies->Row(), col = grdSupplies->Col();
    // The editor's defaults: the window's section for an empty Department, 1 as quantity.
    if (col == 1 && grdSupplies->TextMatrix(row, 1).isEmpty()) grdSupplies->setTextMatrix(row, 1, propRevenueID);
    txtEntry->setText(grdSupplies->TextMatrix(row, col));
    if (col == 4 && txtEntry->text().isEmpty()) txtEntry->setText(QStringLiteral("1"));
    const QRect cell = grdSupplies->visualRect(grdSupplies->model()->index(row, col));
    // A cell with no width, such as a zero-width column, gives an empty rectangle. The editor then
    // keeps its own size at the cell's top-left corner instead of collapsing.
    txtEntry->setGeometry(cell.width() > 0 ? cell : QRect(cell.topLeft(), txtEntry->size()));
    txtEntry->show();
    txtEntry->setFocus();
    // Selecting all means the first key typed replaces the old value.
    txtEntry->selectAll();
}

void frmResultEntry::txtEntry_KeyPress(int& keyAscii) {
    const int row = grdSupplies->Row(), col = grdSupplies->Col();
    if (keyAscii == ui::vbKeyReturn) {
        keyAscii = 0;
        grdSupplies->setTextMatrix(row, col, txtEntry->text());
        // A Quantity that reads as 0, including text Val cannot read, is stored as 1.
        if (col == 4 && platform::Val(grdSupplies->TextMatrix(row, 4)) == 0)
            grdSupplies->setTextMatrix(row, 4, QStringLiteral("1"));
        // Lookup columns move on only when the lookup succeeds. On failure the editor stays open
        // on the same cell so the value can be corrected.
        if (supplyColLookup_[size_t(col)]) {
            LookUpSupplyCell(grdSupplies->TextMatrix(row, col), grdSupplies->TextMatrix(row, 1));
        } else {
            txtEntry->hide();
            MoveToNextSupplyCell();
            openSupplyEditor();
        }
        return;
    }
    if (keyAscii == ui::vbKeyEscape) {
        // Escape only hides the editor. Text already typed has been written to the cell by the
        // textEdited connection, so it is not restored.
        keyAscii = 0;
        txtEntry->hide();
        return;
    }
    // Only keys above space are filtered, so Backspace, other control keys and space itself always
    // pass.
    if (keyAscii > ui::vbKeySpace) {
        const int kind = supplyColInputKind_[size_t(col)];
        if (kind == 1) keyAscii = QChar(keyAscii).toUpper().unicode();
        else if (kind == 3 && !QStringLiteral("1234567890.+").contains(QChar(keyAscii))) keyAscii = 0;
    }
}

void frmResultEntry::MoveToNextSupplyCell() {
    int row = grdSupplies->Row();
    // The search looks for the next unlocked column to the right. For example, from Code (2) it
    // skips the locked Exam (3) and lands on Quantity (4).
    for (int c = grdSupplies->Col() + 1; c < grdSupplies->Cols(); ++c) {
        if (!supplyColLocked_[size_t(c)]) {
            grdSupplies->setCol(c);
            return;
        }
    }
    // With no unlocked column left, it moves to column 1 of the next row. On the last row, a row
    // is added first, so Enter past the last cell opens a new line.
    if (row == grdSupplies->Rows() - 1) grdSupplies->setRows(grdSupplies->Rows() + 1);
    grdSupplies->setRow(row + 1);
    grdSupplies->setCol(1);
}

bool frmResultEntry::LookUpSupplyCell(const QString& Text, const QString& Department) {
    const int col = grdSupplies->Col();
    bool ok = false;
    // Only columns 1 and 2 are looked up; for any other column the result stays false and the
    // cursor does not move.
    if (col == 1) {
        ok = ValidateSupplyRevenue(Text);
    } else if (col == 2) {
        // The item is looked up at the row's stock location; its department
        // is the row's own (no session value is switched for it).
        Q_UNUSED(Department);
        // The stock location comes from the row's hidden column 5, which ValidateSupplyRevenue
        // filled.
        ok = LookUpSupplyItem(Text, grdSupplies->TextMatrix(grdSupplies->Row(), 5));
    }
    if (ok) {
        txtEntry->hide();
        MoveToNextSupplyCell();
        openSupplyEditor();
    }
    return ok;
}

bool frmResultEntry::ValidateSupplyRevenue(const QString& Text) {
    // The revenue search is a shared object. Its accessors give the values of the last successful
    // Validate.
    lookup::clsRadioRevenueCode& search = lookup::RevenueCodeSearch();
    if (!search.Validate(Text)) return false;
    const int row = grdSupplies->Row();
    // Copying the revenue into txtRevenueID makes it the default for the next row whose Department
    // is empty.
    txtRevenueID->setText(search.RevenueID());
    grdSupplies->setTextMatrix(row, 1, search.RevenueID());
    // Column 3 gets the revenue's name for now. LookUpSupplyItem titles the pick list with it and
    // then overwrites it with the supply's description.
    grdSupplies->setTextMatrix(row, 3, search.Revenue());
    grdSupplies->setTextMatrix(row, 5, search.LocationID());
    grdSupplies->setTextMatrix(row, 6, search.InventoryCode());
    return true;
}

bool frmResultEntry::LookUpSupplyItem(const QString& Text, const QString& Location) {
    const int row = grdSupplies->Row();
    QString idNum = txtAdmNo->text();
    QString code = platform::Trim(Text);
    // A typed name opens the location's supplies pick list, titled with the
    // row's revenue.
    if (!platform::IsNumeric(code)) {
        charging::frmSupplyList& list = charging::frmSupplyList::instance();
        list.ListTitle = grdSupplies->TextMatrix(row, 3);
        list.LocationID = Location;
        code = list.Pick(code);
        list.Unload();
    }
    // An empty code, for example when the pick list returns nothing, fails without a search and
    // ends at the not-found message.
    if (!code.isEmpty() && common::SearchDrug(code, Location, idNum)) {
        grdSupplies->setTextMatrix(row, 2, code);
        grdSupplies->setTextMatrix(row, 3, session().DrugInfo->Drug.Description);
        // A supply chosen here belongs to the window's exam and is posted once verified.
        grdSupplies->setTextMatrix(row, 7, ExamID);
        // Clearing the source flag makes the row eligible for ChargeSupplies, which skips rows
        // flagged "S" or "P".
        grdSupplies->setTextMatrix(row, 8, QString());
        return true;
    }
    ui::MsgBox(QStringLiteral("Supply not found on file."), ui::vbInformation);
    return false;
}

void frmResultEntry::txtRevenueID_GotFocus() {
    const auto r = SupplyRevenues(sectionKeyword_);
    // A section keyword with exactly one revenue fills the box and validates it at once. With
    // several revenues, the box is left as it was.
    if (r.rowCount() == 1) {
        txtRevenueID->setText(r.text("RevenueID"));
        if (!platform::Trim(txtRevenueID->text()).isEmpty()) ValidateSupplyRevenue(txtRevenueID->text());
    }
    if (platform::Trim(txtRevenueID->text()).isEmpty()) ValidateSupplyRevenue(txtRevenueID->text());
}

void frmResultEntry::ChargeSupplies(const QString& ReferenceNumber, const QString& ExamCode) {
    // Supplies are posted only when the request status is "V"; at any other status the grid is
    // left untouched.
    if (PropRequestStatus != QLatin1String("V")) return;
    for (int row = 1; row < grdSupplies->Rows(); ++row) {
        // Rows without an item code, such as rows opened by Enter but never filled, are skipped.
        if (platform::Trim(grdSupplies->TextMatrix(row, 2)).isEmpty()) continue;
        const QString flag = grdSupplies->TextMatrix(row, 8);
        // Only rows whose hidden exam column matches the given exam are posted. Rows flagged "S"
        // (from their source) or "P" (already posted) are skipped.
        if (grdSupplies->TextMatrix(row, 7) != ExamCode || flag == QLatin1String("S") || flag == QLatin1String("P"))
            continue;
        const QString inventory = platform::Trim(grdSupplies->TextMatrix(row, 6));
        // The stock card's item is the supply's item code.
        common::AppendStockCardOut(inventory.isEmpty() ? QStringLiteral("CS") : inventory, txtHospitalNo->text(),
                                   txtAdmNo->text(), grdSupplies->TextMatrix(row, 2), ReferenceNumber,
                                   platform::Val(grdSupplies->TextMatrix(row, 4)), platform::Money(), QString(),
                                   grdSupplies->TextMatrix(row, 5), txtRoomNo->text());
        // Posted once: a later verification does not post the row again.
        grdSupplies->setTextMatrix(row, 8, QStringLiteral("P"));
    }
}

// ---- Previous results ------------------------------------------------------------------

void frmResultEntry::cmdPreviousresult_Click() {
    // One previous-results window per result window: pressed again, the
    // open one comes to the front.
    if (frmPrevious* open = patientsPreviousWindow()) {
        open->raise();
        open->activateWindow();
        return;
    }
    // The window is a child of this one, which is what patientsPreviousWindow searches among its
    // direct children. Its fields must be set before Open.
    auto* w = new frmPrevious(this);
    w->HospNum = txtHospNo->text();
    w->PatientName = txtPatientName->text();
    w->Open();
}

void frmResultEntry::cmdDraftHistory_Click() {
    // The history window lives on the stack, so it is destroyed as soon as Open returns.
    frmResultHistory w(this);
    w.HospNum = txtHospNo->text();
    w.PatientName = txtPatientName->text();
    w.DraftVerified = QStringLiteral("Draft ");
    w.RequestNum = txtTransNo->text();
    w.RevenueID = propRevenueID;
    w.Open();
}

void frmResultEntry::previousOption(const QString& code) {
    // The list tab is selected first, so the refreshed list is the tab the user sees.
    SSTab1->setCurrentIndex(0);
    // The filter is stored before ShowPrevious, which reads it. grdList_DblClick reuses it for its
    // single-result query.
    PreviousResultsFilter = code;
    frmOLDFiles->hide();
    ShowPrevious();
}

void frmResultEntry::ShowPrevious() {
    const auto r = ListPreviousResults(PreviousResultsFilter, txtHospitalNo->text());
    // A non-empty result replaces the whole list, including its columns, which is why
    // layoutPreviousList runs after either branch.
    if (!r.isEmpty()) {
        common::BindRecordset(*grdList, r);
        fraList->setEnabled(true);
    } else {
        // With no data, the list shrinks to its heading row. Both the result tab and the list
        // frame are disabled, so nothing stale can be opened.
        grdList->setRows(1);
        ui::MsgBox(QStringLiteral("No data found!"));
        SSTab1->setTabEnabled(1, false);
        fraList->setEnabled(false);
    }
    layoutPreviousList();
    pctPreviousResults->show();
    pctPreviousResults->raise();
    // The previous-results window comes up beside the list, on this
    // window's patient: one already open for him stays as it is.
    if (!patientsPreviousWindow()) cmdPreviousresult_Click();
}

// The list shows the date, exam, section and reader of each result.
void frmResultEntry::layoutPreviousList() {
    // Columns 0 and 5–7 get width 1 and every column from 8 on gets width 0. These keep the
    // query's key and reader fields out of sight while grdList_DblClick still reads them.
    const int widths[8] = {1, 1500, 1500, 1000, 4000, 1, 1, 1};
    for (int c = 0; c < 8 && c < grdList->Cols(); ++c) grdList->setColWidth(c, widths[c]);
    for (int c = 8; c < grdList->Cols(); ++c) grdList->setColWidth(c, 0);
}

frmPrevious* frmResultEntry::patientsPreviousWindow() const {
    // Only visible direct children count, and only when their hospital number equals the field's
    // current text. A hidden window, or one opened for another patient, leads to a new window.
    for (frmPrevious* p : findChildren<frmPrevious*>(Qt::FindDirectChildrenOnly))
        if (p->isVisible() && p->HospNum == txtHospNo->text()) return p;
    return nullptr;
}

// The chosen result's text in the second tab; the list narrows to that one
// result until it is filled again.
void frmResultEntry::grdList_DblClick() {
    const int row = grdList->Row();
    // The key sits in column 18, so lists with 18 columns or fewer cannot be opened.
    if (row < 1 || grdList->Cols() <= 18) return;
    // Read before the tab changes: the change fills the list again.
    const QString key = grdList->TextMatrix(row, 18);
    // The reader is read from column 20 when it exists, otherwise from column 19. For example, a
    // 20-column list (0–19) uses column 19.
    const QString reader = grdList->TextMatrix(row, 20 < grdList->Cols() ? 20 : 19);
    SSTab1->setCurrentIndex(1);
    QString code, name;
    // The reader label changes only when the doctor is found; otherwise it keeps the name shown
    // before.
    if (DoctorByCode(reader, code, name)) lblReader1->setText(QStringLiteral("DR. ") + name);
    const auto r = PreviousResult(PreviousResultsFilter, txtHospitalNo->text(), QString(), key);
    // An unknown key clears the list and disables the result tab and the list frame, as
    // ShowPrevious does when no data is found.
    if (r.isEmpty()) {
        grdList->setRows(1);
        SSTab1->setTabEnabled(1, false);
        fraList->setEnabled(false);
        return;
    }
    // The list is rebound to the one result, which is the narrowing the method's comment
    // describes.
    common::BindRecordset(*grdList, r);
    layoutPreviousList();
    SSTab1->setTabEnabled(1, true);
    txtViewPrevInterpret->setTextRTF(platform::Unbackticked(r.text("Interpretation")));
    txtResultDate1->setText(r.text("Resultdate"));
    fraList->setEnabled(true);
}

// ---- Templates -------------------------------------------------------------------------

// The patient's sex as the template look-ups take it: "M" for a male
// patient, "F" otherwise.
QString frmResultEntry::templateSex() const {
    return optSex_0->isChecked() ? QStringLiteral("M") : QStringLiteral("F");
}

db::Recordset frmResultEntry::codedTemplates() const {
    // The current search text is read at each call, so the same query serves the coded command and
    // every keystroke in the search box.
    return CodedTemplates(propRevenueID, txtInterpretSearch->text(), ExamID, txtRadioID->text(), templateSex());
}

void frmResultEntry::showTemplatePanel(const QString& heading) {
    lblInterpretTitle->setText(heading);
    // The panel is centered on the window from the current sizes of both, so it must already have
    // its size when this runs.
    pctInterpretations->move(width() / 2 - pctInterpretations->width() / 2,
                             height() / 2 - pctInterpretations->height() / 2);
    pctInterpretations->show();
    pctInterpretations->raise();
}

// One fitting normal template goes straight into the result; the result then
// differs from the one loaded, so it counts as changed. Only templates that
// fit the request's exam are offered, so another exam's normal text never
// lands in the result unasked.
void frmResultEntry::ShowNormalTemplates() {
    const db::Recordset r =
        NormalTemplates(propRevenueID, txtInterpretSearch->text(), ExamID, txtRadioID->text(), templateSex());
    if (r.isEmpty()) return;
    // With exactly one template, the panel never opens and the list is not rebound.
    if (r.RecordCount() == 1) {
        txtInterpretation->setTextRTF(platform::Unbackticked(r.text("Interpretation")));
        return;
    }
    common::BindRecordset(*grdInterpretations, r);
    ShowTemplateGrid();
    // Column 3 is widened after ShowTemplateGrid, which sets only columns 0–2.
    if (grdInterpretations->Cols() > 3) grdInterpretations->setColWidth(3, 4500);
    showTemplatePanel(QStringLiteral("Coded Interpretations/Templates - NORMAL"));
}

void frmResultEntry::ShowCodedTemplates() {
    common::BindRecordset(*grdInterpretations, codedTemplates());
    ShowTemplateGrid();
    showTemplatePanel(QStringLiteral("Coded Interpretations/Templates"));
}

void frmResultEntry::ShowTemplateGrid() {
    grid::FlexGrid& g = *grdInterpretations;
    // Column 0 is the fixed column, so only headings from column 1 on are made bold.
    for (int c = 1; c < g.Cols(); ++c) g.setCellFontBold(0, c, true);
    // The cursor starts on the first data cell, and only when there is one, so Enter or a double
    // click has a row to choose.
    if (g.Rows() > 1) g.setRow(1);
    if (g.Cols() > 1) g.setCol(1);
    const int widths[3] = {200, 4500, 1000};
    for (int c = 0; c < 3 && c < g.Cols(); ++c) g.setColWidth(c, widths[c]);
}

void frmResultEntry::LoadTemplateText() {
    const int row = grdInterpretations->Row();
    // The template code is read from column 2, so narrower lists or the heading row load nothing.
    if (row < 1 || grdInterpretations->Cols() < 3) return;
    const auto r = TemplateText(grdInterpretations->TextMatrix(row, 2), propRevenueID);
    // An unknown code clears the preview instead of leaving the previous template's text.
    txtInterpretPreview->setTextRTF(r.isEmpty() ? QString() : platform::Unbackticked(r.text("Interpretation")));
}

void frmResultEntry::grdInterpretations_DblClick() {
    const int row = grdInterpretations->Row();
    if (row < 1 || grdInterpretations->Cols() < 3) {
        ui::MsgBox(QStringLiteral("No selected data"));
        return;
    }
    const QString code = grdInterpretations->TextMatrix(row, 2);
    const auto r = TemplateText(code, propRevenueID);
    // An unknown code leaves the result text unchanged. The code box is still set and the panel
    // still closes.
    if (!r.isEmpty()) txtInterpretation->setTextRTF(platform::Unbackticked(r.text("Interpretation")));
    txtInterpretationCode->setText(code);
    pctInterpretations->hide();
}

void frmResultEntry::grdInterpretations_KeyDown(int& keyCode, int shift) {
    if (keyCode == ui::vbKeyReturn) {
        // Enter chooses exactly as the double click does (the section's own
        // template, as rich text).
        keyCode = 0;
        grdInterpretations_DblClick();
    } else if (keyCode == ui::vbKeyUp && shift == ui::vbShiftMask) {
        // Shift+Up goes back to the search box; plain Up keeps moving in the list. The key is not
        // consumed here.
        txtInterpretSearch->setFocus();
    } else if (keyCode == ui::vbKeyEscape) {
        // Escape closes the panel from its list as from its search box.
        keyCode = 0;
        pctInterpretations->hide();
    }
}

// ---- PACS ----------------------------------------------------------------------------------

calls::PacsUrlArgs frmResultEntry::pacsArgs(const QString& mode, const QString& last) const {
    // The viewer's credential is site configuration; it never appears in code.
    return {.RequestNum = txtTransNum->text(),
            .RevenueID = propRevenueID,
            .HospNum = txtHospitalNo->text(),
            .Action = mode,
            .User = platform::configValue(QStringLiteral("pacs"), QStringLiteral("User")),
            .Password = platform::configValue(QStringLiteral("pacs"), QStringLiteral("Password")),
            .BirthDate = txtBirth->text(),
            .PatientName = txtPatientName->text(),
            .Radiologist = txtRadio->text(),
            .Form = last};
}

void frmResultEntry::cmdViewImages_Click() {
    // The provider value from setup chooses the viewer; any provider other than "URL" and "QUORRA"
    // opens nothing but is still logged.
    const QString provider = setup_.PACSProvider;
    QString failure;
    if (provider == QLatin1String("URL")) {
        // The URL viewer is called in OEM_LOAD mode, with the study UID looked up from hospital
        // number, request and revenue. An empty URL opens nothing.
        calls::PacsUrlArgs args = pacsArgs(QStringLiteral("OEM_LOAD"), QStringLiteral("1"));
        args.StudyUID = StudyUID(txtHospitalNo->text(), txtTransNum->text(), propRevenueID);
        const QString url = GeneratePACSURL(args);
        if (!url.isEmpty()) OpenURL(url);
    } else if (provider == QLatin1String("QUORRA")) {
        // The viewer's automation object exists only on the platform it was made for.
        failure = QStringLiteral("no viewer bridge is installed on this workstation");
    }
    // A failure such as "[QUORRA] Image Viewer is not installed (no viewer bridge …)" returns
    // before logging, so only attempts that got past this check are written to the activity log.
    if (!failure.isEmpty()) {
        ui::MsgBox(QLatin1Char('[') + provider + QStringLiteral("] Image Viewer is not installed (") + failure +
                   QLatin1Char(')'));
        return;
    }
    ActivityLog().Update_LogFile(session().UserEmployeeCode,
                                 QStringLiteral("Opened PACS Viewer of Patient: ") + txtHospitalNo->text() +
                                     QStringLiteral(" and Request: ") + txtTransNo->text() + QStringLiteral(". "));
}

void frmResultEntry::imgNoteFromPacs_Click() {
    const QDate d = QDate::fromString(PropProcedureDate, QStringLiteral("MM/dd/yyyy"));
    // A procedure date that is empty or not in MM/dd/yyyy form leaves the exam date as it was.
    if (!d.isValid()) return;
    dtpExamDate->setDate(d);
    // Clearing the null flag makes the date just set count as entered.
    examDateNull_ = false;
}

// The "PACS LogIn" panel of the window's layout; no step of the window shows
// it. The viewer's credential is the site's configuration, as for the viewer.
void frmResultEntry::buildPacsLogInPanel() {
    auto* g = new QGridLayout(picPACSLogIn);
    g->addWidget(ui::make<QLabel>(picPACSLogIn, QStringLiteral("lblPACSLogIn"), QStringLiteral("PACS LogIn")), 0, 0, 1,
                 2);
    g->addWidget(ui::make<QLabel>(picPACSLogIn, QStringLiteral("lblUserNamePACS"), QStringLiteral("USERNAME")), 1, 0);
    g->addWidget(txtUserNamePACS = ui::make<QLineEdit>(picPACSLogIn, QStringLiteral("txtUserNamePACS")), 1, 1);
    g->addWidget(ui::make<QLabel>(picPACSLogIn, QStringLiteral("lblPasswordPACS"), QStringLiteral("PASSWORD")), 2, 0);
    g->addWidget(txtPasswordPACS = ui::make<QLineEdit>(picPACSLogIn, QStringLiteral("txtPasswordPACS")), 2, 1);
    txtPasswordPACS->setEchoMode(QLineEdit::Password);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOkPACS =
                           ui::make<QPushButton>(picPACSLogIn, QStringLiteral("cmdOkPACS"), QStringLiteral("Ok")));
    buttons->addWidget(
        cmdCancelPACS = ui::make<QPushButton>(picPACSLogIn, QStringLiteral("cmdCancelPACS"), QStringLiteral("Cancel")));
    g->addLayout(buttons, 3, 0, 1, 2);
    ui::onEnter(txtUserNamePACS, [this] {
        // Enter in the user name field moves on only after something has been typed.
        if (!txtUserNamePACS->text().isEmpty()) txtPasswordPACS->setFocus();
    });
    onClick(cmdOkPACS, [this] { cmdOkPACS_Click(); });
    onClick(cmdCancelPACS, [this] { picPACSLogIn->hide(); });
}

// The site's PACS credential reads the workstation's viewer address (nothing
// else changes).
void frmResultEntry::cmdOkPACS_Click() {
    const QString user = platform::configValue(QStringLiteral("pacs"), QStringLiteral("User"));
    const QString password = platform::configValue(QStringLiteral("pacs"), QStringLiteral("Password"));
    // An empty configured user never matches. A wrong user or password returns silently, with no
    // message.
    if (user.isEmpty() || txtUserNamePACS->text() != user || txtPasswordPACS->text() != password) return;
    // On a match, the PACS URL setting is read, with "-" when it is not stored.
    pacsUrl_ = platform::GetSetting(QStringLiteral("QUORRAVIZIVEDUR"), QStringLiteral("FRMSETUP"),
                                    QStringLiteral("PACSURL"), QStringLiteral("-"));
}

// ---- Pictures --------------------------------------------------------------------------------

// A picture that cannot be inserted is reported with its error number; a
// cancelled dialog says nothing.
void frmResultEntry::cmdInsertImage_Click() {
    const QString file = PickPictureFile(this);
    if (file.isEmpty()) return;
    try {
        // Only the rich-text box's file errors are caught and reported; any other exception passes
        // on to the caller.
        txtInterpretation->InsertPictureFile(file);
    } catch (const richtext::FileError& e) {
        ui::MsgBox(QString::number(e.number()) + QStringLiteral(" ") + e.description(), ui::vbCritical,
                   QStringLiteral("iQ Picture Error!"));
    }
}

// A template chosen in the template search.
bool frmResultEntry::InsertInterpretation(const QString& code, const QString& text) {
    richtext::RichTextBox& box = *txtInterpretation;
    // A locked or disabled result box refuses the template, and the false return tells the caller
    // nothing was inserted.
    if (box.Locked() || !box.isEnabled()) {
        ui::MsgBox(QStringLiteral("The result in this window cannot be changed."), ui::vbExclamation);
        return false;
    }
    // Three line breaks after the text already there, then the template with
    // its own formatting.
    box.setSelStart(box.TextLength());
    box.setSelLength(0);
    box.setSelText(QStringLiteral("\r\n\r\n\r\n"));
    // The caret is moved to the end again because the breaks just inserted lengthened the text.
    box.setSelStart(box.TextLength());
    // Text that starts with "{\rtf" after trimming is inserted as rich text with its own
    // formatting. Any other text goes in as plain text at the caret.
    if (text.trimmed().startsWith(QLatin1String("{\\rtf"))) box.setSelRTF(text);
    else box.setSelText(text);
    // The code box records the template, as a double click in the template list does.
    txtInterpretationCode->setText(code);
    return true;
}

} // namespace results
