/*
 * Works like the user-rights window but with one list: the sections keyed by revenue code, whose
 * marks for the picked employee are read from and saved as the access field. A code search fills
 * the user grid, a single match is picked at once, and a pick loads the marks and enables Save.
 * Save asks for a confirming user, writes the access codes, logs, reapplies rights and closes.
 * F12, F10, F2 and F3 in the code box close this window in favour of another screen.
 */
#include "frmVerifyRights.h"
#include "SecurityQueries.h"
#include "frmProgSettings.h"
#include "frmRegFingerPrint.h"
#include "modRightsEditors.h"
#include "modUserRights.h"
#include "modSecurity.h"

#include <common/clsFunction.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/kit.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmVerifyRights::frmVerifyRights() : Form(QStringLiteral("frmVerifyRights"), QStringLiteral("Add/ Edit User Rights ")) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
}

void frmVerifyRights::build() {
    security::MakeUserPickControls(
        this, {Frame1, txtEmployeeID, txtEmployee, cmdSearch, fmeUsers, grdUsers, Frame2, lstRights, chkSelectAll});

    cmdSave = ui::make<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("Save"));
    Command2 = ui::make<QPushButton>(this, QStringLiteral("Command2"), QStringLiteral("Cancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(fmeUsers);
    layout->addWidget(Frame2, 1);
    layout->addLayout(buttons);
    resize(560, 520);
    setScheme({}, {});

    ui::onEnter(txtEmployeeID, [this] { action([this] { cmdSearch_Click(); }); });
    // Both the Qt function-key codes and vbKeyF1 plus 11, 9, 1 and 2 are caught, paired in
    // txtEmployeeID_KeyDown with F12, F10, F2 and F3; key is set to 0 so the box does not handle
    // it as well.
    ui::onKeyDown(txtEmployeeID, [this](int& key, int) {
        if (key == Qt::Key_F12 || key == Qt::Key_F10 || key == Qt::Key_F2 || key == Qt::Key_F3 ||
            key == ui::vbKeyF1 + 11 || key == ui::vbKeyF1 + 9 || key == ui::vbKeyF1 + 1 || key == ui::vbKeyF1 + 2) {
            const int k = key;
            key = 0;
            action([this, k] { txtEmployeeID_KeyDown(k); });
        }
    });
    // Editing the code after a pick withdraws the pick and disables Save; setText from a pick does
    // not emit textEdited.
    on(txtEmployeeID, &QLineEdit::textEdited, [this] {
        if (picked_.isEmpty()) return;
        picked_.clear();
        txtEmployee->clear();
        cmdSave->setEnabled(false);
    });
    onClick(cmdSearch, [this] { cmdSearch_Click(); });
    on(grdUsers, &grid::FlexGrid::DblClick, [this] { grdUsers_DblClick(); });
    onClick(chkSelectAll, [this] {
        const bool all = chkSelectAll->isChecked();
        for (int i = 0; i < lstRights->count(); ++i) lstRights->item(i)->setSelected(all);
    });
    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(Command2, [this] { Command2_Click(); });
}

void frmVerifyRights::Form_Load() {
    action([this] { LoadRevenueList(); });
    // Save stays disabled until a pick.
    cmdSave->setEnabled(false);
}

void frmVerifyRights::LoadRevenueList() {
    lstRights->clear();
    const auto r = security::SectionsByRevenueCode();
    for (int i = 0; i < r.rowCount(); ++i) {
        // Text is the revenue ID, a tab, then the description; the trimmed GType is the item data.
        auto* item = new QListWidgetItem(r.textAt(i, QStringLiteral("RevenueID")) + QLatin1Char('\t') +
                                             r.textAt(i, QStringLiteral("Description")),
                                         lstRights);
        item->setData(Qt::UserRole, platform::Trim(r.textAt(i, QStringLiteral("GType"))));
    }
}

void frmVerifyRights::InitUsersGrid() { grdUsers->Clear(); }

void frmVerifyRights::SearchUsers() {
    const auto users = security::SearchRadioUsers(txtEmployeeID->text());
    // No match returns before the grid is cleared, so no message shows and the grid keeps its
    // earlier rows.
    if (users.isEmpty()) return;
    InitUsersGrid();
    security::FillUsersGrid(*grdUsers, users);
    grdUsers->setEnabled(true);
    // A single match is picked at once, as if double-clicked.
    if (users.rowCount() == 1) {
        grdUsers->setRow(1);
        grdUsers_DblClick();
    }
}

void frmVerifyRights::cmdSearch_Click() {
    fmeUsers->setVisible(true);
    // If the search fails, the list is shown but not enabled.
    if (!action([this] { SearchUsers(); })) return;
    fmeUsers->setEnabled(true);
    grdUsers->setEnabled(true);
}

void frmVerifyRights::grdUsers_DblClick() {
    const int row = grdUsers->Row();
    // Header rows, rows past the end and blank codes are ignored.
    if (row < grdUsers->FixedRows() || row >= grdUsers->Rows()) return;
    const QString code = grdUsers->TextMatrix(row, 1);
    if (platform::Trim(code).isEmpty()) return;
    txtEmployeeID->setText(code);
    txtEmployee->setText(grdUsers->TextMatrix(row, 2));
    picked_ = platform::Trim(code);
    // Marks are cleared before loading, so an employee with no saved row shows none.
    chkSelectAll->setChecked(false);
    lstRights->clearSelection();
    action([this] { LoadUserRights(); });
    fmeUsers->setVisible(false);
    cmdSave->setEnabled(true);
}

void frmVerifyRights::LoadUserRights() {
    const auto r = security::VerifyRightsOf(picked_);
    if (r.isEmpty()) return;
    security::SelectCodes(*lstRights, security::SplitCodes(r.text("Access")));
}

void frmVerifyRights::cmdSave_Click() {
    if (picked_.isEmpty()) return; // Save is only enabled after a pick
    QString acting;
    // Nothing is saved without a confirming user, who is saved with the access codes.
    if (!security::ConfirmProtectedAction(&acting)) return;
    const QString access = security::JoinCodes(security::SelectedCodes(*lstRights));
    // A failed save is reported by guard and the window stays open.
    const bool saved = ui::guard(
        messageTitle(), [&] { security::SaveVerifyRights(picked_, access, acting, session().CurrentDeptForm); },
        QStringLiteral("Unable to save the verification rights"));
    if (!saved) return;
    // The save is logged under the session's employee code.
    ActivityLog().Update_LogFile(session().UserEmployeeCode, QStringLiteral("Click Save and Exit User Rights Form; "));
    ui::MsgBox(QStringLiteral("User Rights Updated"), ui::vbInformation, QStringLiteral("Message"));
    security::ApplyUserRights();
    closeForm();
}

void frmVerifyRights::Command2_Click() { closeForm(); }

// Every close, including Escape through reject, ends as Accepted and unloads the form.
void frmVerifyRights::closeForm() {
    done(QDialog::Accepted);
    Unload();
}

void frmVerifyRights::reject() { closeForm(); }

// Hides this window, runs the other screen, then closes this one.
void frmVerifyRights::openInstead(const std::function<void()>& show) {
    hide();
    show();
    closeForm();
}

void frmVerifyRights::txtEmployeeID_KeyDown(int keyCode) {
    auto& l = security::links();
    if (keyCode == Qt::Key_F12 || keyCode == ui::vbKeyF1 + 11) {
        openInstead([] { ui::host().showModal(&frmProgSettings::instance()); });
    } else if (keyCode == Qt::Key_F10 || keyCode == ui::vbKeyF1 + 9) {
        // F10 and F2 do nothing without a callback in links(); F3 needs a typed code first.
        if (l.showBuildFormFormats) openInstead(l.showBuildFormFormats);
    } else if (keyCode == Qt::Key_F2 || keyCode == ui::vbKeyF1 + 1) {
        if (l.showSetup) openInstead(l.showSetup);
    } else if (keyCode == Qt::Key_F3 || keyCode == ui::vbKeyF1 + 2) {
        if (txtEmployeeID->text().isEmpty()) {
            ui::MsgBox(QStringLiteral("Please enter employee ID."), ui::vbInformation, QLatin1String(ui::kMsgTitle));
            txtEmployeeID->setFocus();
        } else {
            openInstead([] { ui::host().showModal(&frmRegFingerPrint::instance()); });
        }
    }
}
