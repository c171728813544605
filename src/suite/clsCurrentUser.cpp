/*
 * Holds the session's logged-in employee and the one connection its statements use, which
 * SQLConnection opens on first need. Logging in goes through readUser, either with a typed
 * password (login) or after the password dialog has already accepted the pair (loginConfirmed).
 * Only a read that passes every check fills the identity fields, the rights letters and Connected,
 * which CheckUserSettings and HAVE_RIGHTS then test. DepartmentOnFile picks the department that a
 * login or password window names, from the section table.
 */
#include "clsCurrentUser.h"
#include "DatabaseUrl.h"
#include "clsPasswordDialog.h"
#include "frmLogin.h"
#include "modEncryption.h"

#include <platform/convert.h>
#include <platform/uihost.h>

namespace suite {

QString EmployeeName(const QString& firstName, const QString& middleName, const QString& lastName) {
    // Blank name parts leave doubled spaces, which simplified collapses: first "X", middle "",
    // last "Y" gives "X  Y", then "X Y".
    return platform::Trim(firstName + QLatin1Char(' ') + middleName + QLatin1Char(' ') + lastName).simplified();
}

clsCurrentUser::clsCurrentUser()
    : connection_(std::make_shared<db::Connection>(db::ConnectionSettings::fromEnvironment())) {}

clsCurrentUser::clsCurrentUser(std::shared_ptr<db::Connection> connection) : connection_(std::move(connection)) {}

clsCurrentUser::~clsCurrentUser() = default;

db::Connection& clsCurrentUser::SQLConnection() {
    // The connection opens lazily, so a failing open throws here at the first statement rather
    // than in the constructor.
    if (!connection_->isOpen()) connection_->open();
    return *connection_;
}

void clsCurrentUser::ShowMain() {
    frmLogin dialog(this, hwndParentForm);
    ui::host().showModal(&dialog);
}

QString DepartmentOnFile(db::Connection& connection, const QString& asked) {
    try {
        // The asked department's section first, else the first section.
        const db::Recordset r = connection.open(
            QStringLiteral("SELECT RevenueID, DeptNum FROM tbVizivedurRevenues "
                           "ORDER BY CASE WHEN DeptNum = ? OR RevenueID = ? THEN 0 ELSE 1 END, RevenueID"),
            {asked, asked});
        if (r.isEmpty()) return {};
        const QString department = platform::Trim(r.text("DeptNum"));
        // A match by department or by section code answers with the asked text itself; otherwise
        // the answer is the first section's trimmed department. Asked "IMG" with a section whose
        // RevenueID is "IMG" gives "IMG"; asked "XYZ" with no match gives the DeptNum of the
        // lowest RevenueID.
        if (!asked.isEmpty() && (department == asked || r.text("RevenueID") == asked)) return asked;
        return department;
    } catch (const db::Error&) {
        return {};
    }
}

QString clsCurrentUser::LoginDepartment() {
    try {
        // This catch covers a failure to open the connection, which DepartmentOnFile's own catch
        // does not reach because SQLConnection runs before it is called.
        return DepartmentOnFile(SQLConnection(), PasswordDeptCode);
    } catch (const db::Error&) {
        return {};
    }
}

bool clsCurrentUser::login(const QString& employeeCode, const QString& password, QString* refusal) {
    return readUser(employeeCode, &password, refusal);
}

bool clsCurrentUser::loginConfirmed(const clsPasswordDialog& confirmed, QString* refusal) {
    if (!confirmed.Valid()) {
        if (refusal) *refusal = QStringLiteral("Invalid employee code or password.");
        return false;
    }
    // The dialog's employeecode is the stored EmployeeID it matched; passing nullptr skips the
    // password comparison.
    return readUser(confirmed.employeecode(), nullptr, refusal);
}

// Reads the employee; a password is compared when one is given (a null one
// means the pair was accepted just before by the password dialog).
bool clsCurrentUser::readUser(const QString& employeeCode, const QString* password, QString* refusal) {
    const QString code = platform::Trim(employeeCode);
    auto refuse = [&](const QString& why) {
        if (refusal) *refusal = why;
        return false;
    };
    if (code.isEmpty()) return refuse(QStringLiteral("Please enter your employee code."));
    db::Recordset r;
    try {
        r = SQLConnection().open(
            QStringLiteral("SELECT EmployeeID, LastName, FirstName, MiddleName, Initial, Password, "
                           "LibraryRights FROM tbPasswordMain WHERE UPPER(EmployeeID) = UPPER(?)"),
            {code});
    } catch (const db::Error& e) {
        lastError_ = e.description();
        return refuse(ConnectionFailureText(connection_->settings(), e.description()));
    }
    // An employee without a stored password (a row the employee master keeps
    // for someone who does not log in) never logs in, not even with an empty one.
    if (r.isEmpty() || (password && (r.text("Password").isEmpty() || !isScramblable(*password) ||
                                     r.text("Password") != scramblePassword(*password))))
        return refuse(QStringLiteral("Invalid employee code or password."));
    // Fields are written only after every check has passed, so a refusal leaves the previous
    // user's values and Connected as they were. The code is taken as stored, not as typed.
    employeeCode_ = r.text("EmployeeID");
    employeeName_ = EmployeeName(r.text("FirstName"), r.text("MiddleName"), r.text("LastName"));
    initial_ = r.text("Initial");
    // An employee without an initial is marked by the employee code.
    if (initial_.isEmpty()) initial_ = employeeCode_;
    rights_ = r.text("LibraryRights").toUpper();
    Connected = true;
    return true;
}

QString clsCurrentUser::FingerScan() {
    if (employeeCode_.isEmpty()) return {};
    const db::Recordset r = SQLConnection().open(
        QStringLiteral("SELECT Empnum FROM tbFingerPrint WHERE UPPER(Empnum) = UPPER(?) ORDER BY Finger"),
        {employeeCode_});
    // An employee with several enrolled fingers has several rows; only the first by Finger is
    // read. Database failures propagate to the caller.
    return r.isEmpty() ? QString() : platform::Trim(r.text("Empnum"));
}

QString clsCurrentUser::ServerName() const { return connection_->serverName(); }
QString clsCurrentUser::Database() const { return connection_->databaseName(); }
QString clsCurrentUser::UserID() const { return connection_->settings().user; }
QString clsCurrentUser::serverpassword() const { return connection_->settings().password; }

bool clsCurrentUser::CheckUserSettings() const { return Connected && rights_.contains('A'); }

bool clsCurrentUser::HAVE_RIGHTS(const QString& code) const {
    // This is a substring test on the uppercased letters: with rights "AS", the codes "s" and "AS"
    // are true, but "SA" is false.
    return Connected && !code.isEmpty() && rights_.contains(code.toUpper());
}

} // namespace suite
