/*
 * Lists rights items in a grid, shows the current row in the properties frame, and saves a new or
 * changed item through security::SaveProgramSettings. Whether cmdSave is enabled is the form's
 * only mode flag. Add and Edit enable it, which stops grid clicks from replacing the fields. A
 * successful save disables it again and re-enables Add and Edit. Form_Load fills the grid by
 * searching with the current text, and each save repeats that search so the grid shows what was
 * stored. Both the Close button and Escape go through closeForm.
 */
#include "frmProgSettings.h"
#include "SecurityQueries.h"
#include "modSecurity.h"

#include <common/clsFunction.h>
#include <common/gridbind.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
using security::logRemark;
} // namespace

// Only sets the message-box title and activity name; the widgets are made in build().
frmProgSettings::frmProgSettings()
    : Form(QStringLiteral("frmProgSettings"), QStringLiteral("Add/ Edit Program Settings")) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
    setActivityName(QStringLiteral("Access Settings Form"));
}

void frmProgSettings::build() {
    auto* title = ui::make<QLabel>(this, QStringLiteral("lblTitle"), QStringLiteral("Add/ Edit Program Settings"));

    txtSearchText = ui::make<QLineEdit>(this, QStringLiteral("txtSearchText"));
    txtSearchText->setMaxLength(100);
    cmdSearch = ui::make<QPushButton>(this, QStringLiteral("cmdSearch"), QStringLiteral("..."));
    grdAccess = ui::make<grid::FlexGrid>(this, QStringLiteral("grdAccess"));
    // Four columns with the first fixed; ShowCurrentRow reads columns 1 to 3 as code, description
    // and status.
    grdAccess->setCols(4);
    grdAccess->setFixedCols(1);
    grdAccess->setSelectionMode(grid::flexSelectionByRow);

    fmeProperties = ui::make<QGroupBox>(this, QStringLiteral("fmeProperties"));
    txtCode = ui::make<QLineEdit>(fmeProperties, QStringLiteral("txtCode"));
    txtCode->setMaxLength(10);
    txtDescription = ui::make<QLineEdit>(fmeProperties, QStringLiteral("txtDescription"));
    txtDescription->setMaxLength(100);
    chkStatus = ui::make<QCheckBox>(fmeProperties, QStringLiteral("chkStatus"), QStringLiteral("&Active"));
    auto* form = new QFormLayout(fmeProperties);
    form->addRow(QStringLiteral(" Code : "), txtCode);
    form->addRow(QStringLiteral(" Description :"), txtDescription);
    form->addRow(QString(), chkStatus);

    cmdAdd = ui::make<QPushButton>(this, QStringLiteral("cmdAdd"), QStringLiteral("&Add"));
    cmdEdit = ui::make<QPushButton>(this, QStringLiteral("cmdEdit"), QStringLiteral("&Edit"));
    cmdSave = ui::make<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));

    auto* search = new QHBoxLayout;
    search->addWidget(ui::make<QLabel>(this, QStringLiteral("lblSearchText"), QStringLiteral(" Search Text : ")));
    search->addWidget(txtSearchText, 1);
    search->addWidget(cmdSearch);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdAdd, cmdEdit, cmdSave, cmdClose}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(search);
    layout->addWidget(grdAccess, 1);
    layout->addWidget(fmeProperties);
    layout->addLayout(buttons);
    resize(620, 480);
    setScheme({}, {title});

    // Click and both key events re-read the current row, so arrow-key moves update the fields as
    // clicks do; ShowCurrentRow ignores them while editing.
    onClick(cmdSearch, [this] { SearchProgramAccess(); });
    on(grdAccess, &grid::FlexGrid::Click, [this] { ShowCurrentRow(); });
    on(grdAccess, &grid::FlexGrid::KeyDown, [this] { ShowCurrentRow(); });
    on(grdAccess, &grid::FlexGrid::KeyUp, [this] { ShowCurrentRow(); });
    onClick(cmdAdd, [this] { cmdAdd_Click(); });
    onClick(cmdEdit, [this] { cmdEdit_Click(); });
    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdClose, [this] { cmdClose_Click(); });
}

void frmProgSettings::Form_Load() {
    SearchProgramAccess();
    // Save starts disabled, which editing() reads as browse mode, and the properties stay locked
    // until Add or Edit.
    cmdSave->setEnabled(false);
    fmeProperties->setEnabled(false);
}

void frmProgSettings::InitAccessGrid() {
    // Widths by column index; the c < 4 bound keeps the index inside widths even if binding gave
    // the grid more columns.
    const int widths[] = {200, 800, 4500, 800};
    for (int c = 0; c < grdAccess->Cols() && c < 4; ++c) grdAccess->setColWidth(c, widths[c]);
}

void frmProgSettings::SearchProgramAccess() {
    action([this] {
        // Clear runs only after a non-empty result, and the widths are applied after BindRecordset
        // so they fit the columns the recordset produced.
        const auto r = security::SearchProgramAccess(platform::Trim(txtSearchText->text()));
        if (r.isEmpty()) return; // the previous list stays
        grdAccess->Clear();
        common::BindRecordset(*grdAccess, r);
        InitAccessGrid();
    });
}

// True from Add or Edit until a successful save; any code that enables cmdSave also blocks row
// display.
bool frmProgSettings::editing() const { return cmdSave->isEnabled(); }

void frmProgSettings::ShowCurrentRow() {
    // While adding or editing, the item being edited stays as it is.
    if (editing()) return;
    const int row = grdAccess->Row();
    // Fixed header rows, rows past the end and a bound grid narrower than four columns leave the
    // fields unchanged.
    if (row < grdAccess->FixedRows() || row >= grdAccess->Rows() || grdAccess->Cols() < 4) return;
    txtCode->setText(platform::Trim(grdAccess->TextMatrix(row, 1)));
    txtDescription->setText(grdAccess->TextMatrix(row, 2));
    // Only a trimmed "A" checks the box; any other value, blank included, unchecks it.
    chkStatus->setChecked(platform::Trim(grdAccess->TextMatrix(row, 3)) == QLatin1String("A"));
}

void frmProgSettings::ClearItemFields() {
    txtCode->clear();
    txtDescription->clear();
    // New items default to active.
    chkStatus->setChecked(true);
}

void frmProgSettings::cmdAdd_Click() {
    ClearItemFields();
    fmeProperties->setEnabled(true);
    cmdEdit->setEnabled(false);
    cmdAdd->setEnabled(false);
    cmdSave->setEnabled(true);
    // The placeholder is non-numeric, which cmdSave_Click reads as mode A with code 0; the field
    // stays editable, so typing a number there makes the save send mode B with that code.
    txtCode->setText(QStringLiteral("(NEW)"));
}

// Only unlocks the fields; the item changed is whatever ShowCurrentRow last showed, as no row is
// checked here.
void frmProgSettings::cmdEdit_Click() {
    logRemark(QStringLiteral("Click Edit; "));
    fmeProperties->setEnabled(true);
    cmdSave->setEnabled(true);
    cmdEdit->setEnabled(false);
    cmdAdd->setEnabled(false);
}

void frmProgSettings::cmdSave_Click() {
    // A refusal returns with the form still in editing mode.
    if (!security::ConfirmProtectedAction(nullptr)) return;
    // Numeric code means mode B with the typed code, otherwise mode A with "0". E.g. " 12 " trims
    // to a number, so mode B is sent with the untrimmed text " 12 ".
    const bool change = platform::IsNumeric(platform::Trim(txtCode->text()));
    const QString mode = change ? QStringLiteral("B") : QStringLiteral("A");
    const QString code = change ? txtCode->text() : QStringLiteral("0");
    const QString status = chkStatus->isChecked() ? QStringLiteral("A") : QStringLiteral("I");
    // guard returns false when the save fails; the form then stays in editing mode so the user can
    // retry.
    const bool saved = ui::guard(
        messageTitle(), [&] { security::SaveProgramSettings(mode, code, txtDescription->text(), status); },
        QStringLiteral("Unable to save the item"));
    if (!saved) return;
    ui::MsgBox(QStringLiteral("Record Successfully Added"), ui::vbInformation);
    logRemark(QStringLiteral("Click Save; "));
    // Refreshes with the current search text before restoring browse mode, so a search with no
    // match keeps the old rows.
    SearchProgramAccess();
    cmdSave->setEnabled(false);
    cmdEdit->setEnabled(true);
    cmdAdd->setEnabled(true);
}

void frmProgSettings::cmdClose_Click() {
    logRemark(QStringLiteral("Exit VIZIVEDUR: Access Settings Form; "));
    closeForm();
}

void frmProgSettings::closeForm() {
    // Accepts, then unloads; reject() sends Escape and the title-bar close here, so every way out
    // unloads the same way.
    done(QDialog::Accepted);
    unloadForm();
}

void frmProgSettings::reject() { closeForm(); }
