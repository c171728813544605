/*
 * Edits the department's section table. A grid lists every section from ListSections, and below it
 * one of two panels shows at a time: the edit panel (pctAddRevenues) or the revenue pick list
 * (pctAddRevenueList). New sets adding_ and clears editedTypeID_, while a double click on a listed
 * row clears adding_ and records that row's type ID; Save uses both to decide which listed rows
 * its duplicate check skips. Enter in the description box swaps in the pick list, and a double
 * click on a pick row fills the revenue fields and swaps back. After Save the fields are cleared,
 * the grid is reloaded and the buttons return to idle.
 */
#include "frmRevenueSetting.h"

#include "SectionQueries.h"

#include <common/gridbind.h>
#include <platform/backtick.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace setup {

namespace {
// Cells of grdRevenues are read by these indexes after BindRecordset, so they must follow the
// column order of the recordset ListSections returns. Column 0 is not named here and LoadList
// gives it width 0.
enum SectionColumn {
    secTypeID = 1,
    secDescription,
    secForm,
    secRevenueID,
    secDeptCode,
    secSectionName,
    secRequestTable,
    secSuffix,
    secActive,
    secCommon,
    secLocation
};
} // namespace

frmRevenueSetting::frmRevenueSetting()
    : Form(QStringLiteral("frmRevenueSetting"), QStringLiteral(" RIS Modality Setting Form")) {
    setUnloadOnClose(true);
}

// The window is shown modally. When it returns, the shared instance is unloaded if it is still
// loaded.
void frmRevenueSetting::Show() {
    ui::host().showModal(&instance());
    if (isLoaded()) instance().unloadForm();
}

void frmRevenueSetting::build() {
    auto* root = new QVBoxLayout(this);
    lblTitle = ui::make<QLabel>(this, QStringLiteral("lblTitle"), QStringLiteral("Revenues"));
    lblTitle->setToolTip(QStringLiteral("Double click an item to edit."));
    root->addWidget(lblTitle);
    grdRevenues = ui::make<grid::FlexGrid>(this, QStringLiteral("grdRevenues"));
    root->addWidget(grdRevenues, 1);
    lblDescription = ui::make<QLabel>(this, QStringLiteral("lblDescription"));
    root->addWidget(lblDescription);

    pctAddRevenues = ui::make<QWidget>(this, QStringLiteral("pctAddRevenues"));
    auto* g = new QGridLayout(pctAddRevenues);
    // Puts a label in grid column c and its box in c + 1, so the two label/box pairs per row fill
    // four grid columns. The read-only boxes (type ID, revenue ID, location) are filled only by
    // code: NextSectionTypeID and the pick list.
    const auto field = [&](const char* name, const char* label, int r, int c, bool readOnly = false) {
        auto* b = ui::make<QLineEdit>(pctAddRevenues, QLatin1String(name));
        b->setReadOnly(readOnly);
        g->addWidget(new QLabel(QString::fromLatin1(label), pctAddRevenues), r, c);
        g->addWidget(b, r, c + 1);
        return b;
    };
    txtTypeID = field("txtTypeID", "Type ID : ", 0, 0, true);
    txtDescription = field("txtDescription", "Description : ", 1, 0);
    txtDescription->setToolTip(QStringLiteral("Startup Display"));
    txtRevenueID = field("txtRevenueID", "RevenueID : ", 2, 0, true);
    txtForm = field("txtForm", "Form : ", 3, 0);
    txtSysDeptID = field("txtSysDeptID", "Dept. Code : ", 4, 0);
    txtSysDeptID->setToolTip(QStringLiteral("Department code of the users who work in this section"));
    txtSectionName = field("txtSectionName", "Section Name : ", 0, 2);
    txtSectionName->setToolTip(QStringLiteral("For Title/Header Use."));
    txtSuffix = field("txtSuffix", "Suffix : ", 1, 2);
    txtSuffix->setToolTip(QStringLiteral("Suffix for Reference Number Generation."));
    txtLocationID = field("txtLocationID", "Loc. ID :", 2, 2, true);
    // The two check boxes sit in column 3 on rows 3 and 4, under the right-hand label/box pairs.
    chkActive = ui::make<QCheckBox>(pctAddRevenues, QStringLiteral("chkActive"), QStringLiteral("Active"));
    chkCommon = ui::make<QCheckBox>(pctAddRevenues, QStringLiteral("chkCommon"), QStringLiteral("Common"));
    chkCommon->setToolTip(QStringLiteral("Item/s to be displayed upon system start-up."));
    g->addWidget(chkActive, 3, 3);
    g->addWidget(chkCommon, 4, 3);
    root->addWidget(pctAddRevenues);

    // The pick list panel. Form_Load hides it, and it shows only while ShowRevenueList has swapped
    // it in for the edit panel.
    pctAddRevenueList = ui::make<QWidget>(this, QStringLiteral("pctAddRevenueList"));
    auto* ll = new QVBoxLayout(pctAddRevenueList);
    txtRevenueSearch = ui::make<QLineEdit>(pctAddRevenueList, QStringLiteral("txtRevenueSearch"));
    grdAddRevenue = ui::make<grid::FlexGrid>(pctAddRevenueList, QStringLiteral("grdAddRevenue"));
    ll->addWidget(txtRevenueSearch);
    ll->addWidget(grdAddRevenue, 1);
    root->addWidget(pctAddRevenueList, 1);

    auto* buttons = new QHBoxLayout;
    cmdSave = ui::make<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("Save"));
    cmdCancel = ui::make<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    cmdAdd = ui::make<QPushButton>(this, QStringLiteral("cmdAdd"), QStringLiteral("New"));
    // Its state is passed to SaveSection as the second argument, and chkActive_Click unticks it
    // whenever Active changes.
    chkDepartmenCode = ui::make<QCheckBox>(this, QStringLiteral("chkDepartmenCode"),
                                           QStringLiteral("Update tbcorevenuecode.DEPARTMENTCODE same as RevenueID"));
    chkDepartmenCode->setToolTip(QStringLiteral("Grouping for RevenueIDs per DepartmenCode"));
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdAdd);
    buttons->addWidget(chkDepartmenCode);
    buttons->addStretch(1);
    root->addLayout(buttons);
    resize(900, 560);
    setTabOrder(txtLocationID, txtSectionName);
    // The focus chain runs down the right-hand column, through the two check boxes, then down the
    // left-hand column and on to the buttons.
    for (auto [a, b] : {std::pair<QWidget*, QWidget*>{txtSectionName, txtSuffix},
                        {txtSuffix, chkCommon},
                        {chkCommon, chkActive},
                        {chkActive, txtTypeID},
                        {txtTypeID, txtDescription},
                        {txtDescription, txtRevenueID},
                        {txtRevenueID, txtForm},
                        {txtForm, txtSysDeptID},
                        {txtSysDeptID, cmdSave},
                        {cmdSave, cmdCancel},
                        {cmdCancel, cmdAdd},
                        {cmdAdd, chkDepartmenCode}})
        setTabOrder(a, b);

    onClick(cmdAdd, [this] { cmdAdd_Click(); });
    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdCancel, [this] { cmdCancel_Click(); });
    on(grdRevenues, &grid::FlexGrid::DblClick, [this] { grdRevenues_DblClick(); });
    on(grdAddRevenue, &grid::FlexGrid::DblClick, [this] { grdAddRevenue_DblClick(); });
    // toggled fires on any change of state, by click or by code. So the setChecked calls in
    // Form_Load, ClearFields and the grid double click also untick chkDepartmenCode and set
    // whether it is enabled, whenever they actually change Active.
    on(chkActive, &QCheckBox::toggled, [this] { chkActive_Click(); });
    ui::onEnter(txtDescription, [this] { action([this] { ShowRevenueList(); }); });
    // Every keystroke re-queries the pick list. The setText in ShowRevenueList also triggers this
    // when it changes the search text.
    on(txtRevenueSearch, &QLineEdit::textChanged, [this] { SearchRevenues(); });
    ui::onEnter(txtRevenueSearch, [this] { action([this] { SearchRevenues(); }); });
    // The down arrow in the search box moves focus into the pick grid, so a row can be chosen from
    // the keyboard.
    ui::onDown(txtRevenueSearch, [this] { grdAddRevenue->setFocus(); });
    for (QLineEdit* b : {txtTypeID, txtRevenueID, txtForm, txtSysDeptID, txtSuffix})
        ui::onEnter(b, [this] { focusNextChild(); });
    // Section name is the first box in the right-hand column, and Enter in it jumps back to the
    // description box in the left-hand column.
    ui::onEnter(txtSectionName, [this] { txtDescription->setFocus(); });
    // Revenue ID, form and suffix are upper-cased only when the user finishes editing them. Text
    // set by a double click keeps the case of the grid cell.
    for (QLineEdit* b : {txtRevenueID, txtForm, txtSuffix})
        connect(b, &QLineEdit::editingFinished, this, [b] { b->setText(b->text().toUpper()); });
}

// The pick list starts hidden and the form starts idle with Active ticked. The department-code
// update is unticked last, after the Active change has run its own rule.
void frmRevenueSetting::Form_Load() {
    LoadList();
    pctAddRevenueList->hide();
    adding_ = false;
    chkActive->setChecked(true);
    setIdle();
    chkDepartmenCode->setChecked(false);
}

void frmRevenueSetting::LoadList() {
    lblDescription->setText(QStringLiteral("Add a Revenue Code"));
    grdRevenues->Clear();
    // The grid is cleared before binding, so a reload after Save shows exactly what ListSections
    // returns now.
    const db::Recordset r = ListSections();
    common::BindRecordset(*grdRevenues, r);
    const int widths[] = {0, 500, 2000, 800, 800, 800, 2000, 800, 800, 800, 800, 800};
    // There are twelve widths, for columns 0 to 11. The loop also stops at the grid's column
    // count, so a narrower recordset never reads past the columns it has.
    for (int c = 0; c < grdRevenues->Cols() && c < 12; ++c) grdRevenues->setColWidth(c, widths[c]);
}

// Save and Cancel stay disabled until New or a double click on a listed row opens an edit.
void frmRevenueSetting::setIdle() {
    cmdSave->setEnabled(false);
    cmdCancel->setEnabled(false);
    cmdAdd->setEnabled(true);
}

// Clears every line edit in the edit panel, including the read-only ones, and restores the
// check-box defaults: Active on, Common off. adding_ and editedTypeID_ are left as they are; Save
// is disabled until the next New or double click sets them again.
void frmRevenueSetting::ClearFields() {
    for (QLineEdit* b : pctAddRevenues->findChildren<QLineEdit*>()) b->clear();
    chkActive->setChecked(true);
    chkCommon->setChecked(false);
}

void frmRevenueSetting::cmdAdd_Click() {
    txtTypeID->setText(NextSectionTypeID());
    adding_ = true;
    // With no edited type ID, Save's duplicate check compares the revenue ID with every listed
    // row.
    editedTypeID_.clear();
    txtDescription->setFocus();
    cmdSave->setEnabled(true);
    cmdCancel->setEnabled(true);
    cmdAdd->setEnabled(false);
}

void frmRevenueSetting::grdRevenues_DblClick() {
    // A double click outside a data row, such as on the header or an empty grid, changes nothing.
    if (!common::OnDataRow(*grdRevenues)) return;
    const int r = grdRevenues->Row();
    const auto cell = [&](int c) { return grdRevenues->TextMatrix(r, c); };
    txtTypeID->setText(cell(secTypeID));
    txtDescription->setText(cell(secDescription));
    txtForm->setText(cell(secForm));
    txtRevenueID->setText(cell(secRevenueID));
    txtSysDeptID->setText(cell(secDeptCode));
    txtSectionName->setText(cell(secSectionName));
    txtSuffix->setText(cell(secSuffix));
    txtLocationID->setText(cell(secLocation));
    // Only the cell text "1" ticks a box; any other value, empty included, leaves it unticked.
    chkActive->setChecked(cell(secActive) == QLatin1String("1"));
    chkCommon->setChecked(cell(secCommon) == QLatin1String("1"));
    adding_ = false;
    // The listed type ID of the row being edited. txtTypeID is read-only, so it also equals the
    // type ID that Save stores.
    editedTypeID_ = cell(secTypeID);
    cmdSave->setEnabled(true);
    cmdCancel->setEnabled(true);
    cmdAdd->setEnabled(false);
}

void frmRevenueSetting::ShowRevenueList() {
    const int widths[] = {100, 1000, 3000, 1000};
    pctAddRevenues->hide();
    pctAddRevenueList->show();
    txtRevenueSearch->setText(txtDescription->text());
    SearchRevenues();
    // Widths are applied after the search has bound the grid, and to at most four columns.
    for (int c = 0; c < grdAddRevenue->Cols() && c < 4; ++c) grdAddRevenue->setColWidth(c, widths[c]);
}

void frmRevenueSetting::SearchRevenues() {
    common::BindRecordset(*grdAddRevenue, SearchSectionRevenueCodes(txtRevenueSearch->text()));
}

void frmRevenueSetting::grdAddRevenue_DblClick() {
    if (!common::OnDataRow(*grdAddRevenue)) return;
    const int r = grdAddRevenue->Row();
    // Pick-row columns: 2 is the description, 1 the revenue ID and 3 the location. The description
    // typed as the search text is replaced by the revenue code's own.
    txtDescription->setText(grdAddRevenue->TextMatrix(r, 2));
    txtRevenueID->setText(grdAddRevenue->TextMatrix(r, 1));
    txtLocationID->setText(grdAddRevenue->TextMatrix(r, 3));
    pctAddRevenueList->hide();
    pctAddRevenues->show();
}

// The revenue code's department code is updated only from an active section.
void frmRevenueSetting::chkActive_Click() {
    // Unticking happens on every change, so turning Active back on leaves the update unticked
    // until the user ticks it again.
    chkDepartmenCode->setChecked(false);
    chkDepartmenCode->setEnabled(chkActive->isChecked());
}

void frmRevenueSetting::cmdSave_Click() {
    // The first empty field in this order gets the focus, and a field holding only spaces counts
    // as empty. For example, with Description filled and Revenue ID blank, focus goes to Revenue
    // ID and nothing is saved.
    for (QLineEdit* b : {txtDescription, txtRevenueID, txtForm, txtSuffix})
        if (platform::Trim(b->text()).isEmpty()) {
            ui::MsgBox(QStringLiteral("Fields: Description, Revenue ID, Form, and Suffix are required to save data."),
                       ui::vbInformation);
            b->setFocus();
            return;
        }
    // No two sections share a revenue ID: a new one is compared with every
    // listed section, an edited one with every other.
    const QString revenueID = platform::Trim(txtRevenueID->text());
    // Row 0 is skipped as the header. Each cell is compared exactly with the trimmed revenue ID,
    // so a stored "XR" and a typed "xr" do not clash.
    if (common::DataRows(*grdRevenues) > 0)
        for (int r = 1; r < grdRevenues->Rows(); ++r) {
            // When editing, the section's own row is skipped by its type ID. For example, changing
            // only the description of type 5, whose revenue ID is XR, passes, because row 5 is not
            // compared.
            if (!adding_ && grdRevenues->TextMatrix(r, secTypeID) == editedTypeID_) continue;
            if (grdRevenues->TextMatrix(r, secRevenueID) == revenueID) {
                ui::MsgBox(revenueID + QStringLiteral(" is already added in the Revenue List."), ui::vbInformation);
                return;
            }
        }
    // Type ID and location ID go into the row as they are shown. The user-typed texts are passed
    // through Backticked.
    SectionRow row;
    row.typeID = txtTypeID->text();
    row.description = platform::Backticked(txtDescription->text());
    row.revenueID = platform::Backticked(txtRevenueID->text());
    row.form = platform::Backticked(txtForm->text());
    row.departmentCode = platform::Backticked(txtSysDeptID->text());
    row.sectionName = platform::Backticked(txtSectionName->text());
    row.suffix = platform::Backticked(txtSuffix->text());
    row.locationID = txtLocationID->text();
    row.active = chkActive->isChecked();
    row.common = chkCommon->isChecked();
    // SaveSection's result is not checked here. The form is cleared, the grid is reloaded and the
    // buttons return to idle in every case.
    SaveSection(row, chkDepartmenCode->isChecked());
    ClearFields();
    LoadList();
    setIdle();
}

// Throws away the open edit and returns to the idle state. The panel that is showing is not
// changed.
void frmRevenueSetting::cmdCancel_Click() {
    ClearFields();
    setIdle();
}

} // namespace setup
