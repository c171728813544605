#include "frmStandBy.h"
#include "modSecurity.h"

#include <platform/kit.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <suite/clsPasswordDialog.h>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdlib>

frmStandBy::frmStandBy() {
    setObjectName("frmStandBy");
    setWindowTitle(QStringLiteral("STAND-BY MODE"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    fraDetail = new QFrame(this);
    fraDetail->setObjectName("fraDetail");
    fraDetail->setFrameShape(QFrame::StyledPanel);
    lblStandBy = new QLabel(QStringLiteral("STAND-BY MODE"), fraDetail);
    lblStandBy->setObjectName("lblStandBy");
    QFont big = lblStandBy->font();
    big.setPointSize(big.pointSize() + 10);
    big.setBold(true);
    lblStandBy->setFont(big);
    lblStandBy->setAlignment(Qt::AlignCenter);
    lblIdle = new QLabel(QStringLiteral("SYSTEM IDLE Auto-Lock"), fraDetail);
    lblIdle->setObjectName("lblIdle");
    lblIdle->setAlignment(Qt::AlignCenter);
    lblIdle->setAutoFillBackground(true);
    lblUser = new QLabel(fraDetail);
    lblUser->setObjectName("lblUser");
    lblUser->setAlignment(Qt::AlignCenter);
    lblUser->setAutoFillBackground(true);
    cmdOK = new QPushButton(QStringLiteral("&Unlock"), fraDetail);
    cmdOK->setObjectName("cmdOK");
    cmdChangeUser = new QPushButton(QStringLiteral("&Login / Log Out"), fraDetail);
    cmdChangeUser->setObjectName("cmdChangeUser");
    cmdExit = new QPushButton(QStringLiteral("&Exit Program"), fraDetail);
    cmdExit->setObjectName("cmdExit");
    for (QPushButton* b : {cmdOK, cmdChangeUser, cmdExit}) b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdChangeUser);
    buttons->addWidget(cmdExit);
    auto* inner = new QVBoxLayout(fraDetail);
    inner->addWidget(lblStandBy);
    inner->addWidget(lblIdle);
    inner->addWidget(lblUser);
    inner->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraDetail);
    setMinimumWidth(480);

    ui::setMessageTitle(this, QString::fromLatin1(ui::kMsgTitle));
    ui::connectGuarded(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    ui::connectGuarded(cmdChangeUser, &QPushButton::clicked, this, [this] { cmdChangeUser_Click(); });
    ui::connectGuarded(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
}

void frmStandBy::Form_Load() {
    if (session().DeptSetup.ColorScheme) {
        security::ApplyColorScheme(this, lblIdle, lblIdle);
        security::ApplyColorScheme(nullptr, lblUser, lblUser);
    }
    const Session& s = session();
    lockedUser_ = s.CurrentUser ? s.CurrentUser->employeecode() : QString();
    lblUser->setText(QStringLiteral("Current User Initials: ") + (s.CurrentUser ? s.CurrentUser->Initial() : QString()));
}

void frmStandBy::Lock() { ui::host().showModal(&instance()); }

frmStandBy::Unlock frmStandBy::UnlockDecision(const QString& lockedUser, const QString& enteredCode, bool valid) {
    const QString code = enteredCode.trimmed();
    if (code.isEmpty() || !valid) return Unlock::StayLocked;
    if (code.compare(lockedUser.trimmed(), Qt::CaseInsensitive) == 0) return Unlock::Resume;
    return Unlock::ChangeUser;
}

void frmStandBy::cmdOK_Click() {
    suite::clsPasswordDialog confirm;
    confirm.PasswordDeptCode = QStringLiteral("IMG");
    confirm.Passwordtitle = QStringLiteral("Unlock the workstation");
    confirm.ShowMain();
    const QString entered = confirm.employeecode();
    switch (UnlockDecision(lockedUser_, entered, confirm.Valid())) {
    case Unlock::Resume:
        closeScreen();
        break;
    case Unlock::ChangeUser:
        closeScreen();
        if (security::links().logout) security::links().logout(false);
        break;
    case Unlock::StayLocked:
        if (!entered.isEmpty())
            ui::MsgBox(QStringLiteral("User Name or Password may not be valid!"), ui::vbInformation | ui::vbOKOnly);
        break;
    }
}

void frmStandBy::cmdChangeUser_Click() {
    closeScreen();
    if (security::links().logout) security::links().logout(false);
}

void frmStandBy::cmdExit_Click() {
    if (security::links().endProgram) {
        security::links().endProgram();
        return;
    }
    std::_Exit(0);
}

void frmStandBy::closeScreen() {
    done(QDialog::Accepted);
    Unload();
}

void frmStandBy::reject() {}
