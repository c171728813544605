/*
 * Shows the cash assessment found under a typed charge slip number and, once a manual OR number is
 * entered, posts it as a back log entry. The Find button or Enter runs the lookup, which fills the
 * grid, records the number in found_ and enables Save. Editing the number clears found_ and
 * disables Save again. Save repeats the lookup for the same number, may ask for administrator
 * confirmation, then posts, logs the activity and closes the window.
 */
#include "frmBackLog.h"

#include "AssessQueries.h"

#include <common/gridbind.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <session/session.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace charging {

frmBackLog::frmBackLog() : Form(QStringLiteral("frmBackLog"), QStringLiteral("Cash Assessment Back Log Entry")) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
    setUnloadOnClose(true);
}

void frmBackLog::build() {
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* slipRow = new QHBoxLayout;
    txtChargeSlip = ui::make<QLineEdit>(this, QStringLiteral("txtChargeSlip"));
    cmdFind = ui::make<QPushButton>(this, QStringLiteral("cmdFind"), QStringLiteral("..."));
    cmdFind->setToolTip(QStringLiteral("Search Assessment Requests"));
    slipRow->addWidget(txtChargeSlip, 1);
    slipRow->addWidget(cmdFind);
    form->addRow(QStringLiteral("Chargslip Number:"), slipRow);
    txtORNum = ui::make<QLineEdit>(this, QStringLiteral("txtORNum"));
    form->addRow(QStringLiteral("Manual OR Number:"), txtORNum);
    root->addLayout(form);
    grdDetails = ui::make<grid::FlexGrid>(this, QStringLiteral("grdDetails"));
    grdDetails->setMinimumHeight(90);
    root->addWidget(grdDetails, 1);
    auto* cmds = new QHBoxLayout;
    cmdSave = ui::make<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("Save Request(s)"));
    cmdSave->setToolTip(QStringLiteral("Proceed saving to request tables"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("Cancel"));
    cmds->addStretch(1);
    cmds->addWidget(cmdSave);
    cmds->addWidget(cmdClose);
    root->addLayout(cmds);
    resize(640, 260);

    onClick(cmdFind, [this] { cmdFind_Click(); });
    // Enter in the number box runs the same lookup as the button.
    ui::onEnter(txtChargeSlip, [this] { action([this] { cmdFind_Click(); }); });
    // A changed number has not been looked up: nothing may be posted for it.
    on(txtChargeSlip, &QLineEdit::textChanged, [this] {
        found_.clear();
        cmdSave->setEnabled(false);
    });
    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdClose, [this] { close(); });
}

void frmBackLog::Form_Load() {
    Session& s = session();
    // With no current user the title ends in the dash with no name after it.
    const QString name = s.CurrentUser ? s.CurrentUser->employeename() : QString();
    setWindowTitle(QStringLiteral("Cash Assessment Back Log Entry - ") + name);
    // Save stays disabled until a lookup succeeds.
    cmdSave->setEnabled(false);
}

void frmBackLog::Show() { ui::host().showModal(this); }

bool frmBackLog::cmdFind_Click() {
    const QString number = txtChargeSlip->text().trimmed();
    // A blank number returns false without a message, so a Save that reaches this check stops
    // silently.
    if (number.isEmpty()) return false;
    const auto r = assess::BackLogAssessment(number);
    if (r.isEmpty()) {
        // The message repeats the number exactly as typed, including any surrounding blanks.
        ui::MsgBox(QStringLiteral("Reference Number ") + txtChargeSlip->text() +
                   QStringLiteral(" was not found in cash assessment file."));
        txtChargeSlip->setFocus();
        return false;
    }
    common::BindRecordset(*grdDetails, r);
    // found_ holds the trimmed number, which Save compares with the trimmed box text.
    found_ = number;
    cmdSave->setEnabled(true);
    return true;
}

void frmBackLog::cmdSave_Click() {
    if (txtORNum->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("OR Number is required!"), ui::vbInformation);
        return;
    }
    if (txtChargeSlip->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Charge slip number is required!"), ui::vbInformation);
        return;
    }
    // The number posted is the one looked up, checked again now.
    if (found_ != txtChargeSlip->text().trimmed() || !cmdFind_Click()) return;
    Session& s = session();
    // The administrator prompt comes only after the repeated lookup succeeded, and only when the
    // department setup has a login ID; a refusal returns with nothing posted.
    if (s.DeptSetup.LoginID && !security::VerifyAdministrator()) return;
    const QString employee = s.actingEmployeeCode();
    const QString number = txtChargeSlip->text().trimmed();
    // Both numbers are trimmed. The remark carries the charge slip number, so " 123 " is posted
    // with the remark "Back Log entry. Chargeslip : 123".
    assess::PostBackLog(number, txtORNum->text().trimmed(), employee,
                        QStringLiteral("Back Log entry. Chargeslip : ") + number);
    common::LogActivity(QStringLiteral("Chargeslipnumber ") + number + QStringLiteral("; "));
    ui::MsgBox(QStringLiteral("Done."), ui::vbOKOnly, QString::fromLatin1(ui::kMsgTitle));
    close();
}

} // namespace charging
