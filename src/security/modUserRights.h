#pragma once
// The logged-in user's rights applied to the windows: the rights-driven
// commands of the main window, the report window and the spelling window,
// and the session's permission flags (Right01 ...).
//
// The procedures find the commands by name (objectName of a widget or a menu
// action) in the windows registered under their window names; a window that
// is not registered (not built or not loaded) is skipped.
#include <QObject>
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

// The employee's saved rights codes, in stored order, read as every log-in
// reads them: the employee's rows of tbRadioDumpUserRights rebuilt
// (spRadio_GetSavedUserRights) and read back. The rows are shared by the
// employee's log-ins on every workstation, so the rebuilding and the reading
// are one transaction that locks the table: another log-in of the same
// employee never empties them between the two. Throws db::Error.
QStringList SavedUserRights(const QString& EmployeeID);

// Switches off every command and clears every permission flag that
// ApplyUserRights can switch on, so nothing of a previous user's rights
// survives a logout.
void ResetUserRights();

// Rebuilds the user's rows of tbRadioDumpUserRights and grants the commands
// and flags of each right held. It starts from ResetUserRights, so a right
// removed by a save is withdrawn at once. A failed statement is reported in a
// message box and ends the procedure; the session goes on.
void ApplyUserRights();

} // namespace security
