/*
 * Runs a modal password box: Enter reads the stored out-patient password, keeps the exact,
 * case-sensitive match in the static s_canAccess and closes, while any keypress or a fresh load
 * clears it first.
 */
#include "frmAccess.h"

#include "SecurityQueries.h"

#include <platform/controls.h>
#include <platform/uihost.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

frmAccess::frmAccess() : Form(QStringLiteral("frmAccess"), QStringLiteral("ENTER PASSWORD :")) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
}

void frmAccess::build() {
    auto* frame = ui::make<QGroupBox>(this, QStringLiteral("Frame1"));
    txtPassword = ui::make<QLineEdit>(frame, QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setMaxLength(50);
    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(txtPassword);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    setMinimumWidth(260);
    // Any typing takes back an earlier answer; Enter decides.
    ui::onKeyPress(txtPassword, [](int&) { s_canAccess = false; });
    ui::onEnter(txtPassword, [this] { txtPassword_Enter(); });
}

void frmAccess::txtPassword_Enter() {
    // Cleared before the read, so a throw inside it leaves access denied; the dialog is accepted
    // whatever the outcome, so callers read CanAccess(), not the dialog result.
    s_canAccess = false;
    action([this] {
        // A Null password never matches; the comparison is exact.
        const QVariant stored = security::OutpatientPassword();
        s_canAccess = !stored.isNull() && stored.toString() == txtPassword->text();
    });
    QDialog::accept();
    unloadForm();
}

void frmAccess::reject() {
    QDialog::reject();
    unloadForm();
}
