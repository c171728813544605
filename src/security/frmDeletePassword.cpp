/*
 * Asks for an employee code, filled in from the session, and a password, and checks both for the
 * current department through security::CheckIfCanVerify. The outcome goes into statics: Enter sets
 * OKProceed and VerifyID only on a match, and GetPassword also fills VerifyName. Form_Load clears
 * OKProceed and VerifyID but not VerifyName, so a failed showing can still leave an earlier name.
 */
#include "frmDeletePassword.h"

#include "SecurityQueries.h"

#include <platform/convert.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <suite/frmLogin.h>
#include <suite/modEncryption.h>

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmDeletePassword::frmDeletePassword()
    : Form(QStringLiteral("frmDeletePassword"), QStringLiteral("Password Verification")) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
}

void frmDeletePassword::build() {
    auto* band = ui::make<QFrame>(this, QStringLiteral("Shape1"));
    band->setAutoFillBackground(true);
    band->setMinimumHeight(8);
    lblRemarks = ui::make<QLabel>(this, QStringLiteral("lblRemarks"));
    lblRemarks->setWordWrap(true);
    auto* frame = ui::make<QFrame>(this, QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    txtUserid = ui::make<QLineEdit>(frame, QStringLiteral("txtUserid"));
    txtUserid->setMaxLength(20);
    txtPassword = ui::make<QLineEdit>(frame, QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setMaxLength(50);
    cmdEnter = ui::make<QPushButton>(this, QStringLiteral("cmdEnter"), QStringLiteral("&Enter"));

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
    setScheme({band}, {});

    onClick(cmdEnter, [this] { cmdEnter_Click(); });
    ui::onEnter(txtUserid, [this] { txtPassword->setFocus(); });
    ui::onEnter(txtPassword, [this] { cmdEnter_Click(); });
    ui::onEscape(txtUserid, [this] { reject(); });
    ui::onEscape(txtPassword, [this] { reject(); });
}

void frmDeletePassword::Form_Load() {
    s_okProceed = false;
    s_verifyID.clear();
    lblRemarks->setText(QStringLiteral("Please input your Employee Code and Password."));
    const Session& s = session();
    txtUserid->setText(s.currentEmployeeCode());
}

void frmDeletePassword::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Focus goes where typing is still needed: the code box when the filled-in code is blank after
    // trimming, otherwise the password box.
    if (platform::Trim(txtUserid->text()).isEmpty()) txtUserid->setFocus();
    else txtPassword->setFocus();
}

bool frmDeletePassword::GetPassword(const QString& employeeCode, const QString& password) {
    // The password is trimmed before it is scrambled, so spaces typed around it never count; the
    // department and code are trimmed too.
    const QString scrambled =
        suite::EncryptDecrypt(QStringLiteral("E"), suite::scramblerKey(), platform::Trim(password));
    const auto r = security::CheckIfCanVerify(platform::Trim(session().CurrentRevenueIDCopy),
                                              platform::Trim(employeeCode), scrambled);
    if (r.isEmpty()) return false;
    // A row without a VerifyName field clears the name instead of keeping the previous one.
    s_verifyName = r.hasField(QStringLiteral("VerifyName")) ? r.text("VerifyName") : QString();
    return true;
}

void frmDeletePassword::cmdEnter_Click() {
    const QString code = platform::Trim(txtUserid->text());
    bool ok = false;
    s_okProceed = false;
    // A false return from action leaves OKProceed false and puts focus back on the password, with
    // no invalid-login message.
    if (!action([&] { ok = GetPassword(code, txtPassword->text()); })) {
        txtPassword->setFocus();
        return;
    }
    if (ok) {
        s_okProceed = true;
        // VerifyID holds the trimmed code that was checked, e.g. " E12 " is stored as "E12".
        s_verifyID = code;
        accept();
        unloadForm();
        return;
    }
    // A wrong code or password keeps the window open for another try.
    ui::MsgBox(QStringLiteral("User Name or Password may not be valid!"), ui::vbInformation | ui::vbOKOnly);
    suite::RetypePassword(txtPassword);
}

void frmDeletePassword::reject() {
    QDialog::reject();
    unloadForm();
}

void frmDeletePassword::setRemarks(const QString& text) { lblRemarks->setText(text); }
