// The exam build window's supplies page (build supplies, supply revenue code,
// default film) and its format picker and open-quantity rule.
#include "ExamBuildQueries.h"
#include "frmExamBuild.h"

#include <charging/frmSupplyList.h>
#include <common/ModFunc_Stock.h>
#include <editor/frmBuildFormFormats.h>
#include <lookup/clsRadioRevenueCode.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/celleditor.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <suite/clsDrug.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace setup {

namespace {
// Grid column indexes; column 0 is the fixed row-header column and holds no data.
enum SupplyColumn {
    colDepartment = 1,
    colCode = 2,
    colDescription = 3,
    colQuantity = 4,
    colLocation = 5,
    colInventoryCode = 6
};
// Per-column key rules that txtEntry_KeyPress applies; keySigned also accepts a minus sign,
// keyUnsigned does not.
enum SupplyKeyFilter { keyNoFilter = 0, keyUpperCase = 1, keySigned = 2, keyUnsigned = 3 };

// Lower-cases the text, then capitalises each letter that starts the text or follows whitespace:
// "X-RAY FILM" becomes "X-ray Film".
QString supplyListTitle(const QString& text) {
    QString out = text.toLower();
    bool start = true;
    for (QChar& c : out) {
        if (start && c.isLetter()) c = c.toUpper();
        start = c.isSpace();
    }
    return out;
}
} // namespace

void frmExamBuild::buildSupplies(QWidget* page) {
    auto* l = new QVBoxLayout(page);
    grdSupplies = ui::make<grid::FlexGrid>(page, QStringLiteral("grdSupplies"));
    l->addWidget(grdSupplies, 1);
    // The cell editor is a child of the supplies grid and edits one cell at a time, reporting that
    // cell through editRow and editCol.
    txtEntry = new grid::GridCellEditor(grdSupplies);
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    auto* g = new QGridLayout;
    txtRevenueID = ui::make<QLineEdit>(page, QStringLiteral("txtRevenueID"));
    txtRevenue = ui::make<QLineEdit>(page, QStringLiteral("txtRevenue"));
    txtRevenue->setReadOnly(true);
    cmdRevenueID = ui::make<QPushButton>(page, QStringLiteral("cmdRevenueID"), QStringLiteral("..."));
    txtSupplyID = ui::make<QLineEdit>(page, QStringLiteral("txtSupplyID"));
    txtSupplyDesc = ui::make<QLineEdit>(page, QStringLiteral("txtSupplyDesc"));
    txtSupplyDesc->setReadOnly(true);
    cmdSupplies = ui::make<QPushButton>(page, QStringLiteral("cmdSupplies"), QStringLiteral("..."));
    g->addWidget(new QLabel(QStringLiteral("Revenue :"), page), 0, 0);
    g->addWidget(txtRevenueID, 0, 1);
    g->addWidget(txtRevenue, 0, 2);
    g->addWidget(cmdRevenueID, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Default Film :"), page), 1, 0);
    g->addWidget(txtSupplyID, 1, 1);
    g->addWidget(txtSupplyDesc, 1, 2);
    g->addWidget(cmdSupplies, 1, 3);
    g->setColumnStretch(2, 1);
    l->addLayout(g);

    on(grdSupplies, &grid::FlexGrid::EnterCell, [this] { grdSupplies_EnterCell(); });
    on(grdSupplies, &grid::FlexGrid::Click, [this] { grdSupplies_EnterCell(); });
    connect(grdSupplies, &grid::FlexGrid::LeaveCell, txtEntry, &grid::GridCellEditor::Hide);
    // What is typed reaches the cell at once (Esc keeps it there).
    connect(txtEntry, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Row 0 is the header, so text is copied only for data rows.
        if (txtEntry->editRow() >= 1) grdSupplies->setTextMatrix(txtEntry->editRow(), txtEntry->editCol(), t);
    });
    connect(txtEntry, &grid::GridCellEditor::KeyPress, this, [this](int& key) { txtEntry_KeyPress(key); });
    // Committing runs under ui::guard, so a failure in the look-ups below stays inside this
    // handler.
    connect(txtEntry, &grid::GridCellEditor::Committed, this,
            [this] { ui::guard(this, [this] { txtEntry_Committed(); }); });
    connect(txtEntry, &grid::GridCellEditor::Cancelled, this, [this](int r, int c) {
        // Esc leaves the typed text in the cell.
        grdSupplies->setTextMatrix(r, c, txtEntry->text());
    });

    // The button only offers the section's revenue when the code box is empty; a typed code is
    // checked with Enter instead.
    onClick(cmdRevenueID, [this] {
        if (txtRevenueID->text().isEmpty()) RevenueEntry();
    });
    ui::onEnter(txtRevenueID, [this] { action([this] { ValidateRevenueCode(txtRevenueID->text()); }); });
    onClick(cmdSupplies, [this] { cmdSupplies_Click(); });
    ui::onEnter(txtSupplyID, [this] { action([this] { cmdSupplies_Click(); }); });
    // Emptying the film code also empties its description, so no description is left without a
    // code.
    connect(txtSupplyID, &QLineEdit::editingFinished, this, [this] {
        if (txtSupplyID->text().isEmpty()) txtSupplyDesc->clear();
    });
}

// Two rows at least keep one editable data row under the header, even for an exam with no
// supplies.
void frmExamBuild::InitSuppliesGrid() {
    grdSupplies->setCols(7);
    grdSupplies->setFixedCols(1);
    if (grdSupplies->Rows() < 2) grdSupplies->setRows(2);
    grdSupplies->setFixedRows(1);
    const char* headers[] = {"", "Department", "Code", "Exam", "Quantity", "Location", "InventoryCode"};
    // Width 0 hides Location and InventoryCode; they are still filled and read through TextMatrix.
    const int widths[] = {200, 1000, 1000, 3000, 1000, 0, 0};
    for (int c = 0; c < 7; ++c) {
        grdSupplies->setTextMatrix(0, c, QString::fromLatin1(headers[c]));
        grdSupplies->setColWidth(c, widths[c]);
        // Locked columns never open the editor, and NextEntryCell skips them; look-up columns are
        // checked on commit before the cursor moves on.
        LockedColumn[c] = c == colDescription || c == colLocation || c == colInventoryCode;
        LookUpColumn[c] = c == colDepartment || c == colCode;
        ColumnKeyFilter[c] = (c == colDepartment || c == colCode) ? keyUpperCase
                             : c == colQuantity                   ? keyUnsigned
                                                                  : keyNoFilter;
    }
}

void frmExamBuild::LoadBuildSupplies() {
    const db::Recordset r = BuildSupplies(session().CurrentRevenueID, txtExamID->text());
    grdSupplies->Clear();
    // One grid row per supply plus the header; an empty result still gets one blank data row.
    grdSupplies->setRows(r.isEmpty() ? 2 : r.rowCount() + 1);
    const char* fields[] = {"RevenueID", "ItemID", "Itemdesc", "Quantity", "Location", "InventoryCode"};
    loadedSupplies_.clear();
    for (int k = 0; k < r.rowCount(); ++k) {
        for (int c = 0; c < 6; ++c) grdSupplies->setTextMatrix(k + 1, c + 1, r.textAt(k, QLatin1String(fields[c])));
        const auto cell = [&](int c) { return grdSupplies->TextMatrix(k + 1, c); };
        // The snapshot is taken from the grid cells after they are written, so it holds exactly
        // the text the grid shows.
        loadedSupplies_.append({cell(1), cell(2), cell(3), cell(4), cell(5), cell(6)});
    }
    // Headers, widths and column rules are set after the rows are filled; the row count is already
    // at least 2, so no rows are lost.
    InitSuppliesGrid();
}

// ---- Cell editing --------------------------------------------------------------------------

void frmExamBuild::grdSupplies_EnterCell() {
    const int r = grdSupplies->Row(), c = grdSupplies->Col();
    if (r < 1) return;
    // An empty department cell first offers the section's revenue code, and whatever RevenueEntry
    // leaves in the code box goes into the cell.
    if (c == colDepartment && platform::Trim(grdSupplies->TextMatrix(r, c)).isEmpty()) {
        RevenueEntry();
        grdSupplies->setTextMatrix(r, c, txtRevenueID->text());
    }
    if (LockedColumn[c]) return;
    // If that still left the cell empty, the session's current revenue code becomes the default.
    if (c == colDepartment && grdSupplies->TextMatrix(r, c).isEmpty())
        grdSupplies->setTextMatrix(r, c, session().CurrentRevenueID);
    // Every entry into the quantity cell starts again at 1.
    if (c == colQuantity) grdSupplies->setTextMatrix(r, c, QStringLiteral("1"));
    // Reached only for unlocked data cells.
    txtEntry->Show();
}

void frmExamBuild::txtEntry_KeyPress(int& key) {
    // Control keys and space pass through unchanged; setting key to 0 below drops the keystroke.
    if (key <= 32) return;
    const QChar ch = platform::AnsiChar(key);
    switch (ColumnKeyFilter[txtEntry->editCol()]) {
    case keyUpperCase: key = platform::AnsiCode(ch.toUpper()); break;
    case keySigned:
        if (!QStringLiteral("1234567890.+-").contains(ch)) key = 0;
        break;
    case keyUnsigned:
        if (!QStringLiteral("1234567890.+").contains(ch)) key = 0;
        break;
    default: break;
    }
}

void frmExamBuild::txtEntry_Committed() {
    const int r = txtEntry->editRow(), c = txtEntry->editCol();
    // The grid's current cell is moved to the edited cell, because LookUpEntryCell and
    // NextEntryCell work from Row() and Col().
    grdSupplies->setRow(r);
    grdSupplies->setCol(c);
    // A quantity that evaluates to 0, an empty or non-numeric entry among them, becomes 1.
    if (c == colQuantity && platform::Val(grdSupplies->TextMatrix(r, c)) == 0)
        grdSupplies->setTextMatrix(r, c, QStringLiteral("1"));
    // Department and code cells advance only after their look-up succeeds.
    if (LookUpColumn[c]) {
        LookUpEntryCell(grdSupplies->TextMatrix(r, c));
        return;
    }
    NextEntryCell();
    grdSupplies_EnterCell();
}

void frmExamBuild::LookUpEntryCell(const QString& text) {
    const int r = grdSupplies->Row();
    bool found = false;
    if (grdSupplies->Col() == colDepartment) {
        found = ValidateRevenueCode(text);
    } else {
        // The item search is given the row's department before the supply is looked up.
        session().CurrentItemDept = grdSupplies->TextMatrix(r, colDepartment);
        found = LookUpSupply(text, grdSupplies->TextMatrix(r, colLocation));
    }
    // A failed look-up reopens the editor on the same cell so the entry can be corrected.
    if (!found) {
        txtEntry->Show();
        return;
    }
    NextEntryCell();
    grdSupplies_EnterCell();
}

// From Quantity (column 4) columns 5 and 6 are locked, so the cursor goes to Department (column 1)
// of the next row.
void frmExamBuild::NextEntryCell() {
    for (int c = grdSupplies->Col() + 1; c < 7; ++c)
        if (!LockedColumn[c]) {
            grdSupplies->setCol(c);
            return;
        }
    // On the last row a new row is appended, so entry can go on past the loaded supplies.
    if (grdSupplies->Row() == grdSupplies->Rows() - 1) grdSupplies->setRows(grdSupplies->Rows() + 1);
    grdSupplies->setRow(grdSupplies->Row() + 1);
    for (int c = 1; c < 7; ++c)
        if (!LockedColumn[c]) {
            grdSupplies->setCol(c);
            return;
        }
}

// ---- Look-ups ------------------------------------------------------------------------------

void frmExamBuild::RevenueEntry() {
    const db::Recordset r = SectionSupplyRevenues(session().CurrentDeptForm);
    // Only a section with exactly one supply revenue fills the box at once; with none or several,
    // an empty box is handed to the revenue search below with an empty code.
    if (r.rowCount() == 1) {
        txtRevenueID->setText(r.text(QStringLiteral("RevenueID")));
        txtRevenue->setText(r.text(QStringLiteral("Revenue")));
        if (!txtRevenueID->text().isEmpty()) ValidateRevenueCode(txtRevenueID->text());
    }
    if (txtRevenueID->text().isEmpty()) ValidateRevenueCode(QString());
}

bool frmExamBuild::ValidateRevenueCode(const QString& code) {
    lookup::clsRadioRevenueCode& search = lookup::RevenueCodeSearch();
    if (!search.Validate(code)) return false;
    txtRevenueID->setText(search.RevenueID());
    txtRevenue->setText(search.Revenue());
    // A valid code also sets the location and inventory boxes, which cmdSupplies_Click uses to
    // look up the default film.
    txtLocationID->setText(search.LocationID());
    txtInventoryCode->setText(search.InventoryCode());
    // The current data row takes the revenue's code, name, location and inventory code; the name
    // fills the Exam column until a supply is chosen.
    const int r = grdSupplies->Row();
    if (r >= 1) {
        grdSupplies->setTextMatrix(r, colDepartment, search.RevenueID());
        grdSupplies->setTextMatrix(r, colDescription, search.Revenue());
        grdSupplies->setTextMatrix(r, colLocation, search.LocationID());
        grdSupplies->setTextMatrix(r, colInventoryCode, search.InventoryCode());
    }
    return true;
}

// A numeric code is the item code; any other text opens the location's
// supplies list to pick from.
bool frmExamBuild::LookUpSupply(const QString& code, const QString& location) {
    const int r = grdSupplies->Row();
    QString item = code;
    // For a non-numeric code the list is titled from the row's description and limited to the
    // row's location; the picked code replaces the typed text.
    if (!platform::IsNumeric(code)) {
        auto& list = charging::frmSupplyList::instance();
        list.ListTitle = supplyListTitle(grdSupplies->TextMatrix(r, colDescription));
        list.LocationID = location;
        item = list.Pick(code);
    }
    Session& s = session();
    QString idNum; // no patient here
    if (!common::SearchDrug(item, location, idNum)) {
        ui::MsgBox(QStringLiteral("Supply not found on file."), ui::vbInformation);
        return false;
    }
    // The description is read from the session's item information after SearchDrug succeeds.
    grdSupplies->setTextMatrix(r, colCode, item);
    grdSupplies->setTextMatrix(r, colDescription, s.DrugInfo->Drug.Description);
    return true;
}

// ---- Film, format, quantity ----------------------------------------------------------------

void frmExamBuild::cmdSupplies_Click() {
    // With film stock cards on, the default film is a stock item looked up at the revenue's
    // location; otherwise it is picked from the film formats.
    if (session().DeptSetup.FilmStockCard) {
        Session& s = session();
        const QString item = txtSupplyID->text();
        QString idNum;
        if (!common::SearchDrug(item, txtLocationID->text(), idNum)) {
            ui::MsgBox(QStringLiteral("Supply not found on file."), ui::vbInformation);
            return;
        }
        txtSupplyDesc->setText(s.DrugInfo->Drug.Description);
        return;
    }
    using editor::frmSearchFormFormats;
    // The format search window takes its criteria and current choice in static fields and leaves
    // its result there; they are read back after the modal window closes.
    frmSearchFormFormats::Criteria = QStringLiteral("FILMS");
    frmSearchFormFormats::FormatID = txtSupplyID->text();
    frmSearchFormFormats::FormatName = txtSupplyDesc->text();
    ui::host().showModal(&frmSearchFormFormats::instance());
    txtSupplyID->setText(frmSearchFormFormats::FormatID);
    txtSupplyDesc->setText(frmSearchFormFormats::FormatName);
}

void frmExamBuild::cmdFormat_Click() {
    using editor::frmSearchFormFormats;
    // Same exchange as the film picker, with the result format criteria.
    frmSearchFormFormats::Criteria = QStringLiteral("FORMATS");
    frmSearchFormFormats::FormatID = txtFormatID->text();
    frmSearchFormFormats::FormatName = txtFormat->text();
    ui::host().showModal(&frmSearchFormFormats::instance());
    txtFormatID->setText(frmSearchFormFormats::FormatID);
    txtFormat->setText(frmSearchFormFormats::FormatName);
}

void frmExamBuild::chkQuantity_Click() {
    // The maximum quantity can be typed only while the open-quantity rule is checked, and either
    // click resets it to 1.
    txtMaxQty->setEnabled(chkQuantity->isChecked());
    txtMaxQty->setText(QStringLiteral("1"));
}

} // namespace setup
