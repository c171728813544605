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

frmLogin::frmLogin(clsCurrentUser* user, QWidget* parent) : QDialog(parent), user_(user) {
    setObjectName("frmLogin");
    setWindowTitle(QStringLiteral("Login - %1").arg(user->PasswordDeptCode.isEmpty()
                                                        ? QStringLiteral("Vizivedur")
                                                        : user->PasswordDeptCode));
    txtEmployeeCode = ui::make<QLineEdit>(this, QStringLiteral("txtEmployeeCode"));
    txtEmployeeCode->setMaxLength(20);
    txtPassword = ui::make<QLineEdit>(this, QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setMaxLength(50);
    cmdOK = ui::make<QPushButton>(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    cmdOK->setDefault(true);
    cmdCancel = ui::make<QPushButton>(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Employee code:"), txtEmployeeCode);
    form->addRow(QStringLiteral("&Password:"), txtPassword);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    ui::connectGuarded(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    ui::connectGuarded(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    setMinimumWidth(320);
}

void frmLogin::cmdOK_Click() {
    QString refusal;
    if (user_->login(txtEmployeeCode->text(), txtPassword->text(), &refusal)) {
        accept();
        return;
    }
    ui::MsgBox(refusal, ui::vbExclamation, windowTitle());
    txtPassword->clear();
    txtPassword->setFocus();
}

} // namespace suite
