/*
 * Builds the login dialog and the code-and-password rows that the login and password dialogs
 * share. OK hands the typed code and password to the user object's login. Success closes the
 * dialog as accepted; a refusal shows the reason under the window's caption and empties the
 * password box for another try.
 */
#include "frmLogin.h"
#include "clsCurrentUser.h"

#include <platform/kit.h>
#include <platform/uihost.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace suite {

CodeAndPassword MakeCodeAndPassword(QDialog* dialog, QVBoxLayout* layout) {
    CodeAndPassword c{};
    c.txtEmployeeCode = ui::make<QLineEdit>(dialog, QStringLiteral("txtEmployeeCode"));
    // The code is limited to 20 characters and the password to 50, masked while typed.
    c.txtEmployeeCode->setMaxLength(20);
    c.txtPassword = ui::make<QLineEdit>(dialog, QStringLiteral("txtPassword"));
    c.txtPassword->setEchoMode(QLineEdit::Password);
    c.txtPassword->setMaxLength(50);
    c.cmdOK = ui::make<QPushButton>(dialog, QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    // As the default button, OK is pressed by Enter in either box.
    c.cmdOK->setDefault(true);
    c.cmdCancel = ui::make<QPushButton>(dialog, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Employee code:"), c.txtEmployeeCode);
    form->addRow(QStringLiteral("&Password:"), c.txtPassword);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(c.cmdOK);
    buttons->addWidget(c.cmdCancel);
    layout->addLayout(form);
    layout->addLayout(buttons);
    return c;
}

void RetypePassword(QLineEdit* password) {
    password->clear();
    password->setFocus();
}

frmLogin::frmLogin(clsCurrentUser* user, QWidget* parent) : QDialog(parent), user_(user) {
    setObjectName("frmLogin");
    // The caption names a department the database has, never one it lacks.
    const QString department = user->LoginDepartment();
    // An empty department name gives the caption "Login - Vizivedur".
    setWindowTitle(QStringLiteral("Login - %1").arg(department.isEmpty() ? QStringLiteral("Vizivedur") : department));
    const CodeAndPassword rows = MakeCodeAndPassword(this, new QVBoxLayout(this));
    txtEmployeeCode = rows.txtEmployeeCode;
    txtPassword = rows.txtPassword;
    cmdOK = rows.cmdOK;
    cmdCancel = rows.cmdCancel;

    ui::connectGuarded(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    ui::connectGuarded(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    setMinimumWidth(320);
}

void frmLogin::cmdOK_Click() {
    QString refusal;
    // login fills refusal with the reason when it answers false.
    if (user_->login(txtEmployeeCode->text(), txtPassword->text(), &refusal)) {
        accept();
        return;
    }
    ui::MsgBox(refusal, ui::vbExclamation, windowTitle());
    RetypePassword(txtPassword);
}

} // namespace suite
