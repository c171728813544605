#include "clsPasswordDialog.h"
#include "modEncryption.h"

#include <db/db.h>
#include <platform/convert.h>
#include <platform/uihost.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <platform/processstate.h>

namespace suite {

clsPasswordDialog& PasswordDialog() { return platform::processWide<clsPasswordDialog>(); }

void clsPasswordDialog::ShowMain() {
    employeeCode_.clear();
    valid_ = false;
    frmPasswordDialog dialog(this);
    ui::host().showModal(&dialog);
}

bool clsPasswordDialog::check(const QString& employeeCode, const QString& password) {
    const QString code = platform::Trim(employeeCode);
    employeeCode_ = code;
    valid_ = false;
    if (code.isEmpty()) return false;
    const db::Recordset r = db::open(
        QStringLiteral("SELECT EmployeeID, Password FROM tbPasswordMain WHERE UPPER(EmployeeID) = UPPER(?)"),
        {code});
    if (r.isEmpty() || !isScramblable(password) || r.text("Password") != scramblePassword(password)) return false;
    employeeCode_ = r.text("EmployeeID");
    valid_ = true;
    return true;
}

frmPasswordDialog::frmPasswordDialog(clsPasswordDialog* owner, QWidget* parent)
    : QDialog(parent), owner_(owner) {
    setObjectName("frmPasswordDialog");
    setWindowTitle(owner->PasswordDeptCode.isEmpty() ? QStringLiteral("Password")
                                                     : QStringLiteral("Password - %1").arg(owner->PasswordDeptCode));
    lblTitle = new QLabel(owner->Passwordtitle, this);
    lblTitle->setObjectName("lblTitle");
    QFont f = lblTitle->font();
    f.setBold(true);
    lblTitle->setFont(f);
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
    layout->addWidget(lblTitle);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &frmPasswordDialog::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        owner_->setEntered(QString());
        reject();
    });
    setMinimumWidth(320);
}

void frmPasswordDialog::cmdOK_Click() {
    try {
        owner_->check(txtEmployeeCode->text(), txtPassword->text());
    } catch (const db::Error& e) {
        ui::MsgBox(e.description(), ui::vbCritical, windowTitle());
    }
    txtPassword->clear();
    if (owner_->Valid())
        accept();
    else
        reject();
}

} // namespace suite
