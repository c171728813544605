// The main window's logout, second login, exit and unload.
#include "frmMain.h"
#include "ShellQueries.h"
#include "ShellGuard.h"
#include "LogInStatements.h"

#include <common/ModFunc.h>
#include <common/StoredProcs.h>
#include <common/clsFunction.h>
#include <platform/uihost.h>
#include <results/frmRequestNumEntry.h>
#include <security/modUserRights.h>
#include <session/session.h>
#include <common/ModFunc_DeptSetup.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace {

std::function<std::shared_ptr<suite::clsCurrentUser>()>& userFactory() {
    static std::function<std::shared_ptr<suite::clsCurrentUser>()> f = [] {
        return std::make_shared<suite::clsCurrentUser>();
    };
    return f;
}

} // namespace

void frmMain::setCurrentUserFactory(std::function<std::shared_ptr<suite::clsCurrentUser>()> factory) {
    userFactory() = factory ? std::move(factory) : [] { return std::make_shared<suite::clsCurrentUser>(); };
}

std::shared_ptr<suite::clsCurrentUser> newCurrentUser() { return userFactory()(); }

// ---- Logout -----------------------------------------------------------------------------

void frmMain::Logout(bool ExitProgram) {
    Session& s = session();
    const bool fromLockScreen = std::exchange(fromLockScreen_, false);
    SetTimers(false);
    if (ExitProgram) {
        // Unsaved work in an open window is not dropped without its
        // window's question: "No" there keeps the program running.
        if (!CloseWorkWindows()) {
            SetTimers(true);
            return;
        }
        common::RunClientUpdate();
        common::CloseLoginSession();
        unloading_ = true;
        ui::SharedForm<frmMain>::Unload();
        EndProgram();
        return;
    }
    // Windows still open over the main window are closed before the user
    // changes, so their work never continues under the next user. A window
    // whose user keeps unsaved work stops the log-off: the session goes on.
    // Asked for on the locked screen, the log-off that a window stops leaves
    // the screen locked: the kept work is the locked user's, not the next
    // person's at the keyboard.
    if (!CloseWorkWindows()) {
        if (fromLockScreen) {
            mnuLock_Click();
            return;
        }
        SetTimers(true);
        return;
    }
    // Where the last user's print went is no business of the next user.
    lblOthers->clear();
    lblOthers->setToolTip(QString());
    security::ResetUserRights();
    common::CloseLoginSession();
    if (s.CurrentUser) {
        if (s.CurrentUser->sharedConnection()) s.CurrentUser->sharedConnection()->close();
        s.CurrentUser->Connected = false;
    }
    shell::UseConnection(nullptr);
    common::ClearUserDoctor();
    PLoginUser.reset();
    s.CurrentUser = newCurrentUser();
    // A failure during the new login is reported and the program goes on;
    // whoever is connected gets the timers (and with them the idle lock) back.
    const bool loggedIn = shell::RunHandler(QStringLiteral("Unable to log in"), [this] {
        Login();
        if (!unloading_ && session().CurrentUser->Connected) {
            ReloadSectionAfterLogin();
            // Once the log-in is done: the first save prepares nothing.
            if (!unloading_) shell::PrepareLogInStatements(session().CurrentUser->SQLConnection());
        }
    });
    if (unloading_) return;
    if (s.CurrentUser->Connected) {
        SetTimers(true);
        if (loggedIn)
            shell::RunHandler(QStringLiteral("Unable to check the pending requests"), [this] { CheckTimers(); });
    }
}

void frmMain::SwitchUser(const suite::clsPasswordDialog& confirmed) {
    confirmedLogin_ = &confirmed;
    Logout(false);
    confirmedLogin_ = nullptr;
}

// A new login works in the new user's first section: its set-up row, display
// name, site revenue code and caption, and the libraries get the new connection.
void frmMain::ReloadSectionAfterLogin() {
    Session& s = session();
    if (!common::LoadLoginRadioSetup()) {
        UnloadMain();
        return;
    }
    LoadSectionOptions();
    if (s.Right25) mnuPendingRequest->setEnabled(true);
    s.DeptSetupLoaded = true;
    ReconnectClasses();
}

// ---- Second login --------------------------------------------------------------------------

void frmMain::PLogin(bool ExitModule) {
    Q_UNUSED(ExitModule);
    Session& s = session();
    if (!s.CurrentUser) return;
    // The second user is checked on an object of its own over the session's
    // connection; a cancelled or refused login changes nothing.
    auto second = std::make_shared<suite::clsCurrentUser>(s.CurrentUser->sharedConnection());
    second->PasswordDeptCode = QStringLiteral("IMG");
    second->hwndParentForm = this;
    second->ShowMain();
    if (!second->Connected) return;
    if (GetPRights(second->employeecode())) {
        PLoginUser = second;
        auto& cancel = results::frmRequestNumEntry::instance();
        cancel.CancelledBy = second->employeecode();
        ui::host().showModal(&cancel);
        return;
    }
    ActivityLog().Update_LogFile(second->employeecode(), QStringLiteral("Tried opening cancel result.; "));
    ui::MsgBox(QStringLiteral("Access Denied!"), ui::vbExclamation, QString::fromLatin1(ui::kMsgTitle));
}

bool frmMain::GetPRights(const QString& EmployeeID) {
    const auto r = shell::EmployeeRightsOf(EmployeeID);
    const QString rights = r.isEmpty() ? QString() : r.text("EmployeeRights");
    const QStringList codes = rights.split(QLatin1Char('|'));
    return codes.contains(QStringLiteral("35"));
}

// ---- Exit ---------------------------------------------------------------------------------------

void frmMain::cmdExit_Click() {
    if (ui::MsgBox(QStringLiteral("Want to Exit Program?"), ui::vbQuestion | ui::vbYesNo,
                   QString::fromLatin1(ui::kMsgTitle)) == ui::vbYes)
        Logout(true);
}

void frmMain::UnloadMain() {
    if (unloading_) return;
    unloading_ = true;
    SetTimers(false);
    Form_Unload();
    ui::SharedForm<frmMain>::Unload();
}

void frmMain::Form_Unload() {
    Session& s = session();
    if (s.CurrentUser && s.CurrentUser->Connected) {
        common::RunClientUpdate();
        common::CloseLoginSession();
    }
    if (s.CurrentUser && s.CurrentUser->sharedConnection() && s.CurrentUser->sharedConnection()->isOpen())
        s.CurrentUser->sharedConnection()->close();
    if (s.CurrentUser) s.CurrentUser->Connected = false;
    shell::UseConnection(nullptr);
    s.CurrentUser.reset();
    common::ClearUserDoctor();
    EndProgram();
}
