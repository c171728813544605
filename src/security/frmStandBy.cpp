/*
 * Shows a modal, always-on-top lock screen and decides what an unlock attempt means. Lock shows
 * the shared instance through the host, and Form_Load records the session's employee code at that
 * moment. Unlock asks for a code and password, and UnlockDecision sorts the result. The same
 * employee resumes, a different valid employee closes the screen and is switched in through
 * security::links(), and anything else stays locked. Escape does nothing and a minimise is undone
 * at once.
 */
#include "frmStandBy.h"
#include "modSecurity.h"

#include <platform/uihost.h>
#include <session/session.h>
#include <suite/clsPasswordDialog.h>

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdlib>

frmStandBy::frmStandBy() : Form(QStringLiteral("frmStandBy"), QStringLiteral("STAND-BY MODE")) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
    // While locked the screen stays in sight: on top, with neither a close
    // nor a minimise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
}

void frmStandBy::build() {
    fraDetail = ui::make<QFrame>(this, QStringLiteral("fraDetail"));
    fraDetail->setFrameShape(QFrame::StyledPanel);
    lblStandBy = ui::make<QLabel>(fraDetail, QStringLiteral("lblStandBy"), QStringLiteral("STAND-BY MODE"));
    QFont big = lblStandBy->font();
    big.setPointSize(big.pointSize() + 10);
    big.setBold(true);
    lblStandBy->setFont(big);
    lblStandBy->setAlignment(Qt::AlignCenter);
    lblIdle = ui::make<QLabel>(fraDetail, QStringLiteral("lblIdle"), QStringLiteral("SYSTEM IDLE Auto-Lock"));
    lblIdle->setAlignment(Qt::AlignCenter);
    lblIdle->setAutoFillBackground(true);
    lblUser = ui::make<QLabel>(fraDetail, QStringLiteral("lblUser"));
    lblUser->setAlignment(Qt::AlignCenter);
    lblUser->setAutoFillBackground(true);
    cmdOK = ui::make<QPushButton>(fraDetail, QStringLiteral("cmdOK"), QStringLiteral("&Unlock"));
    cmdChangeUser =
        ui::make<QPushButton>(fraDetail, QStringLiteral("cmdChangeUser"), QStringLiteral("&Login / Log Out"));
    cmdExit = ui::make<QPushButton>(fraDetail, QStringLiteral("cmdExit"), QStringLiteral("&Exit Program"));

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
    setScheme({lblIdle, lblUser}, {lblIdle, lblUser});

    onClick(cmdOK, [this] { cmdOK_Click(); });
    onClick(cmdChangeUser, [this] { cmdChangeUser_Click(); });
    onClick(cmdExit, [this] { cmdExit_Click(); });
}

void frmStandBy::Form_Load() {
    const Session& s = session();
    // Captured at load, so later session changes don't alter who may resume.
    lockedUser_ = s.currentEmployeeCode();
    lblUser->setText(QStringLiteral("Current User Initials: ") +
                     (s.CurrentUser ? s.CurrentUser->Initial() : QString()));
}

void frmStandBy::Lock() { ui::host().showModal(&instance()); }

// Blank or invalid input stays locked; a match ignoring case and outer spaces resumes. E.g. locked
// "ab12", valid entry " AB12 " resumes, valid "cd34" changes user.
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
    case Unlock::Resume: closeScreen(); break;
    case Unlock::ChangeUser:
        // The other employee has just given code and password: log them in
        // with that confirmation instead of asking again.
        closeScreen();
        // Without a switchUser link a plain logout runs; with neither link the screen just closes.
        if (security::links().switchUser) security::links().switchUser(confirm);
        else if (security::links().logout) security::links().logout(false);
        break;
    case Unlock::StayLocked:
        // An empty entry, such as a cancelled dialog, stays locked silently; only a rejected entry
        // shows the message.
        if (!entered.isEmpty())
            ui::MsgBox(QStringLiteral("User Name or Password may not be valid!"), ui::vbInformation | ui::vbOKOnly);
        break;
    }
}

void frmStandBy::cmdChangeUser_Click() {
    // The screen closes first; without a logout link the user returns to the current session.
    closeScreen();
    if (security::links().logout) security::links().logout(false);
}

void frmStandBy::cmdExit_Click() {
    // Uses the program's own shutdown when linked; otherwise std::_Exit ends the process at once
    // with status 0, without exit handlers.
    if (security::links().endProgram) {
        security::links().endProgram();
        return;
    }
    std::_Exit(0);
}

void frmStandBy::closeScreen() {
    // Accepts the dialog, then unloads the form.
    done(QDialog::Accepted);
    Unload();
}

// Empty, so Escape leaves the screen locked.
void frmStandBy::reject() {}

void frmStandBy::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    // Minimised by the window system (a desktop's "minimise all"): back at once.
    if (e->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
        QTimer::singleShot(0, this, [this] {
            setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
            show();
            raise();
            activateWindow();
        });
}
