#pragma once
// The logged-in user's rights applied to the windows: the rights-driven
// commands of the main window, the report window and the spelling window,
// and the session's permission flags (Right01 ...).
//
// The procedures find the commands by name (objectName of a widget or a menu
// action) in the windows registered under their window names; a window that
// is not registered (not built or not loaded) is skipped.
#include <QObject>
#include <optional>
#include <QString>
#include <QStringList>

namespace security {

// Registers the window whose commands the rights switch ("frmMain",
// "frmReportBrowser", "frmSpellCheckWord"); the registration ends when the
// window is destroyed.
void registerRightsWindow(const QString& windowName, QObject* window);

// The section codes assigned to an employee (RadioSectionID), empty when the
// employee has no row or the column is null. Throws db::Error.
QString GetUserSection(const QString& EmployeeID);

// An employee's rights as one reading of his rights row gives them: the
// section codes (RadioSectionID, as GetUserSection gives them) and the rights
// codes of EmployeeRights, trimmed, without empty ones, in stored order.
struct UserRights {
    QString sections;
    QStringList codes;
};

// What a reading of rights throws when another workstation holds them
// beyond the bound (a log-in or a rights save of the same employee stopped
// midway, perhaps): db::Error(Conflict) with these words.
inline constexpr const char* kRightsHeld =
    "Another workstation is reading or saving the same user rights just now. Please try again in a moment.";

// Reads the employee's rights row once and rebuilds the employee's rows of
// tbRadioDumpUserRights from it (one row per code, in one statement), in one
// transaction that holds the rights row: two log-ins of one employee take
// turns, and each gets the rights it read, whatever the other does at the
// same moment; another employee's log-in does not wait for it. It waits for
// another workstation no longer than db::Connection::workRowsWaitSeconds(),
// then throws kRightsHeld; nothing is changed then. Other failures throw
// db::Error.
UserRights ReadUserRights(const QString& EmployeeID);
// ReadUserRights for a log-in: when the rights cannot be read the user is
// told "The log-in cannot go on without the user's rights. " and why, with
// `title`, and nothing is returned (the log-in is then refused).
std::optional<UserRights> ReadLogInRights(const QString& EmployeeID, const QString& title);

// The employee's saved rights codes, in stored order (ReadUserRights).
// Throws db::Error.
QStringList SavedUserRights(const QString& EmployeeID);

// Switches off every command and clears every permission flag that
// ApplyUserRights can switch on, so nothing of a previous user's rights
// survives a logout.
void ResetUserRights();

// Grants the commands and flags of the rights read (no statement), after
// ResetUserRights, so a right removed since is withdrawn at once; sets
// UserSectionID to their sections.
void ApplyUserRights(const UserRights& rights);

// Reads the logged-in user's rights again (ReadUserRights) and applies them,
// after a save that may have changed them. A failed reading is reported in a
// message box and changes nothing; the session goes on.
void ApplyUserRights();

} // namespace security
