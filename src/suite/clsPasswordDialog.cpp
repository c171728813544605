/*
 * Confirms an employee by code and password through one process-wide clsPasswordDialog. ShowMain
 * clears the last result and shows frmPasswordDialog. OK runs check, which sets employeecode and
 * Valid, while cancel records an empty entry. clsCurrentUser::loginConfirmed reads that result
 * afterwards.
 */
#include "clsPasswordDialog.h"
#include "clsCurrentUser.h"
#include "frmLogin.h"
#include "modEncryption.h"

#include <db/db.h>
#include <platform/convert.h>
#include <platform/kit.h>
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
    // These are cleared first so that the result of an earlier showing is never read as this
    // one's.
    employeeCode_.clear();
    valid_ = false;
    frmPasswordDialog dialog(this);
    ui::host().showModal(&dialog);
}

bool clsPasswordDialog::check(const QString& employeeCode, const QString& password) {
    const QString code = platform::Trim(employeeCode);
    // The trimmed text is kept even when the check refuses. On success it becomes the stored
    // EmployeeID: typed " abc " matching stored "ABC" gives "ABC". valid_ is set false before the
    // query, so a query that throws leaves the pair unconfirmed.
    employeeCode_ = code;
    valid_ = false;
    if (code.isEmpty()) return false;
    const db::Recordset r = db::open(
        QStringLiteral("SELECT EmployeeID, Password FROM tbPasswordMain WHERE UPPER(EmployeeID) = UPPER(?)"), {code});
    // No stored password: nobody can confirm as this employee.
    if (r.isEmpty() || r.text("Password").isEmpty() || !isScramblable(password) ||
        r.text("Password") != scramblePassword(password))
        return false;
    employeeCode_ = r.text("EmployeeID");
    valid_ = true;
    return true;
}

frmPasswordDialog::frmPasswordDialog(clsPasswordDialog* owner, QWidget* parent) : QDialog(parent), owner_(owner) {
    setObjectName("frmPasswordDialog");
    // Named as the log-in names the session's department: one the database has.
    QString department;
    // A failed lookup only drops the department from the title.
    try {
        department = DepartmentOnFile(db::connection(), owner->PasswordDeptCode);
    } catch (const db::Error&) {}
    setWindowTitle(department.isEmpty() ? QStringLiteral("Password") : QStringLiteral("Password - %1").arg(department));
    auto* layout = new QVBoxLayout(this);
    lblTitle = ui::make<QLabel>(this, QStringLiteral("lblTitle"), owner->Passwordtitle);
    QFont f = lblTitle->font();
    f.setBold(true);
    lblTitle->setFont(f);
    layout->addWidget(lblTitle);
    const CodeAndPassword rows = MakeCodeAndPassword(this, layout);
    txtEmployeeCode = rows.txtEmployeeCode;
    txtPassword = rows.txtPassword;
    cmdOK = rows.cmdOK;
    cmdCancel = rows.cmdCancel;

    ui::connectGuarded(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    ui::connectGuarded(cmdCancel, &QPushButton::clicked, this, [this] {
        owner_->setEntered(QString());
        reject();
    });
    setMinimumWidth(320);
}

void frmPasswordDialog::cmdOK_Click() {
    // A check that cannot run is reported; the dialog then closes unconfirmed.
    ui::guard(windowTitle(), [this] { owner_->check(txtEmployeeCode->text(), txtPassword->text()); });
    // The password is cleared whatever the outcome. A refused check or a reported failure rejects
    // the dialog.
    txtPassword->clear();
    if (owner_->Valid()) accept();
    else reject();
}

} // namespace suite
