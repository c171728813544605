#include "frmDeletePassword.h"
#include "modSecurity.h"

#include <db/db.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <suite/modEncryption.h>

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

frmDeletePassword::frmDeletePassword() {
    setObjectName("frmDeletePassword");
    setWindowTitle(QStringLiteral("Password Verification"));
    auto* band = new QFrame(this);
    band->setObjectName("Shape1");
    band->setAutoFillBackground(true);
    band->setMinimumHeight(8);
    lblRemarks = new QLabel(this);
    lblRemarks->setObjectName("lblRemarks");
    lblRemarks->setWordWrap(true);
    auto* frame = new QFrame(this);
    frame->setObjectName("Frame1");
    frame->setFrameShape(QFrame::StyledPanel);
    txtUserid = new QLineEdit(frame);
    txtUserid->setObjectName("txtUserid");
    txtUserid->setMaxLength(20);
    txtPassword = new QLineEdit(frame);
    txtPassword->setObjectName("txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setMaxLength(50);
    cmdEnter = new QPushButton(QStringLiteral("&Enter"), this);
    cmdEnter->setObjectName("cmdEnter");

    auto* form = new QFormLayout(frame);
    form->addRow(QStringLiteral("ID"), txtUserid);
    form->addRow(QStringLiteral("Password"), txtPassword);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdEnter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(band);
    layout->addWidget(lblRemarks);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    setMinimumWidth(320);

    connect(cmdEnter, &QPushButton::clicked, this, &frmDeletePassword::cmdEnter_Click);
    ui::onKeyPress(txtUserid, [this](int& key) {
        if (key == ui::vbKeyReturn) {
            key = 0;
            txtPassword->setFocus();
        } else if (key == ui::vbKeyEscape) {
            key = 0;
            reject();
        }
    });
    ui::onKeyPress(txtPassword, [this](int& key) {
        if (key == ui::vbKeyReturn) {
            key = 0;
            cmdEnter_Click();
        } else if (key == ui::vbKeyEscape) {
            key = 0;
            reject();
        }
    });
    security::ApplyColorScheme(this, band, nullptr);
}

void frmDeletePassword::Form_Load() {
    s_okProceed = false;
    s_verifyID.clear();
    lblRemarks->setText(QStringLiteral("Please input your Employee Code and Password."));
    const Session& s = session();
    txtUserid->setText(s.CurrentUser ? s.CurrentUser->employeecode() : QString());
}

void frmDeletePassword::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (platform::Trim(txtUserid->text()).isEmpty())
        txtUserid->setFocus();
    else
        txtPassword->setFocus();
}

bool frmDeletePassword::GetPassword(const QString& employeeCode, const QString& password) {
    const QString scrambled = suite::EncryptDecrypt(QStringLiteral("E"), suite::scramblerKey(), platform::Trim(password));
    const db::Recordset r = db::call(QStringLiteral("VIZIVEDUR..spRadio_CheckIfCanVerify"),
                                     {platform::Trim(session().CurrentRevenueIDCopy), platform::Trim(employeeCode), scrambled});
    if (r.isEmpty()) return false;
    s_verifyName = r.hasField(QStringLiteral("VerifyName")) ? r.text("VerifyName") : QString();
    return true;
}

void frmDeletePassword::cmdEnter_Click() {
    const QString code = platform::Trim(txtUserid->text());
    bool ok = false;
    try {
        ok = GetPassword(code, txtPassword->text());
    } catch (const db::Error& e) {
        s_okProceed = false;
        ui::MsgBox(e.description(), ui::vbCritical, QLatin1String(ui::kMsgTitle));
        txtPassword->setFocus();
        return;
    }
    if (ok) {
        s_okProceed = true;
        s_verifyID = code;
        accept();
        Unload();
        return;
    }
    ui::MsgBox(QStringLiteral("User Name or Password may not be valid!"), ui::vbInformation | ui::vbOKOnly);
    txtPassword->setFocus();
}

void frmDeletePassword::reject() {
    QDialog::reject();
    Unload();
}
