/*
 * Guards protected actions with an administrator check: the password dialog plus a department
 * lookup in tbPasswordMain. It also holds the process-wide links to the main window, and helpers
 * for colouring a window and logging a remark under the session's user.
 */
#include "modSecurity.h"

#include <common/clsFunction.h>
#include <common/modColorLookup.h>

#include <db/db.h>
#include <platform/colors.h>
#include <platform/controls.h>
#include <platform/registry.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <suite/clsPasswordDialog.h>

#include <QWidget>
#include <cstdlib>
#include <platform/processstate.h>

namespace security {

bool IsImagingEmployee(const QString& EmployeeID) {
    // EmployeeID is matched case-insensitively, and any row in department "IMG" or "00" is enough.
    const db::Recordset r = db::open(
        QStringLiteral("SELECT OriginalDepartment AS Emp FROM tbPasswordMain WHERE UPPER(EmployeeID) = UPPER(?) "
                       "AND OriginalDepartment IN ('IMG', '00')"),
        {EmployeeID});
    return !r.isEmpty();
}

bool VerifyAdministrator() {
    suite::clsPasswordDialog& dialog = suite::PasswordDialog();
    dialog.PasswordDeptCode = QStringLiteral("IMG");
    dialog.Passwordtitle = QStringLiteral("Administrator Rights Only");
    dialog.ShowMain();
    bool imaging = false;
    try {
        // The lookup runs on the dialog's code before Valid() is checked. If the query fails, the
        // error is reported and false is returned without the "Access denied!" message.
        imaging = IsImagingEmployee(dialog.employeecode());
    } catch (const db::Error& e) {
        ui::MsgBox(QStringLiteral("Unable to check the administrator's department.\n") + e.description(),
                   ui::vbCritical, QLatin1String(ui::kMsgTitle));
        return false;
    }
    if (dialog.Valid() && imaging) {
        session().VerifiedEmployeeID = dialog.employeecode();
        return true;
    }
    ui::MsgBox(QStringLiteral("Access denied!"), ui::vbInformation | ui::vbOKOnly, QStringLiteral("Unauthorized user"));
    return false;
}

bool ConfirmProtectedAction(QString* actingUser) {
    Session& s = session();
    // With LoginID off, no dialog is shown and the action always goes ahead.
    if (s.DeptSetup.LoginID && !VerifyAdministrator()) return false;
    // actingUser may be null when the caller needs no name.
    if (actingUser) *actingUser = s.actingEmployeeCode();
    return true;
}

Links& links() { return platform::processWide<Links>(); }

void ApplyColorScheme(QWidget* window, QWidget* band, QWidget* title) {
    common::PaintWithScheme(window, {band}, {title});
}

void logRemark(const QString& remark) { ActivityLog().Update_LogFile(session().UserEmployeeCode, remark); }

} // namespace security
