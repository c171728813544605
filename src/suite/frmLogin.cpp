#include "frmLogin.h"
#include "clsCurrentUser.h"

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
    txtEmployeeCode = new QLineEdit(this);
    txtEmployeeCode->setObjectName("txtEmployeeCode");
    txtEmployeeCode->setMaxLength(20);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName("txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setMaxLength(50);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName("cmdCancel");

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

    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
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
