#pragma once
// The administrator override that guards protected actions, the acting user
// of such an action, and the links to the main window that this module's
// windows need (the main window lies above this module and sets them).
#include <QString>
#include <functional>

class QWidget;
namespace suite {
class clsPasswordDialog;
}

namespace security {

// Shows the user library's password dialog (department "IMG", title
// "Administrator Rights Only"). True when an employee of the imaging
// department (or of "00") gave a valid code and password; the code is then
// in session().VerifiedEmployeeID. Otherwise shows "Access denied!" and
// returns false, leaving VerifiedEmployeeID as it was.
bool VerifyAdministrator();

// True when the employee's original department is "IMG" or "00".
// Throws db::Error when the query fails.
bool IsImagingEmployee(const QString& EmployeeID);

// The calling convention of a protected action: while DeptSetup.LoginID is
// on, asks the override and returns false when it refuses (the action must
// then stop); the acting user is then VerifiedEmployeeID, else the
// logged-in user's code.
bool ConfirmProtectedAction(QString* actingUser);

// Appends a remark to the activity-log row of the session's user.
void logRemark(const QString& remark);

// Links to the main window and to windows of other subsystems, set by the
// main window at start-up. An unset link does nothing.
struct Links {
    // frmMain.Logout(ExitProgram).
    std::function<void(bool exitProgram)> logout;
    // frmMain.SwitchUser: logs out and logs in the employee whom the password
    // dialog has just accepted, without asking for code and password again.
    std::function<void(const suite::clsPasswordDialog& confirmed)> switchUser;
    // Shows the department set-up window (frmSetup) modally.
    std::function<void()> showSetup;
    // Shows the result form formats window (frmBuildFormFormats) modally.
    std::function<void()> showBuildFormFormats;
    // Ends the program at once (the lock screen's "Exit Program"); by
    // default the process ends without the exit question or client update.
    std::function<void()> endProgram;
};
Links& links();

// Colours of a window from the user's colour scheme while the department's
// DeptSetup.ColorScheme is on: back colour of the window, fill of its band
// and text colour of its title label (any of them may be null).
void ApplyColorScheme(QWidget* window, QWidget* band, QWidget* title);

} // namespace security
