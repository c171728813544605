#pragma once
// The user library's current-user object: it owns the login dialog, the
// logged-in user's identity and library rights, and the one database
// connection every statement of the session uses.
//
// Library rights are the letters of tbPasswordMain.LibraryRights:
// "A" administrator (CheckUserSettings is true), "S" supervisor.
#include <db/connection.h>

#include <QString>
#include <QWidget>
#include <memory>

namespace suite {

class clsPasswordDialog;

// An employee's name as the program prints it for him: "FIRST MIDDLE LAST".
QString EmployeeName(const QString& firstName, const QString& middleName, const QString& lastName);

// The department a log-in or password dialog names: `asked` where the
// database has it (a section's department or a section's code), else the
// department of the database's first section; "" when the database has no
// section or cannot be read.
QString DepartmentOnFile(db::Connection& connection, const QString& asked);

class clsCurrentUser {
public:
    // A user object with a connection of its own, from the site's settings.
    clsCurrentUser();
    // A user object on an existing connection (second login, tests).
    explicit clsCurrentUser(std::shared_ptr<db::Connection> connection);
    ~clsCurrentUser();

    QString PasswordDeptCode; // "IMG" at login
    QWidget* hwndParentForm = nullptr; // owner of the login dialog

    // Shows the login dialog modally; returns when the user logged in or gave up.
    void ShowMain();
    // The department the login dialog names: DepartmentOnFile of
    // PasswordDeptCode on this user's connection (the dialog's refusal says
    // why when it is "").
    QString LoginDepartment();
    // Checks an employee code and password; on success the object describes
    // that user and Connected is true. Returns false with the refusal text.
    bool login(const QString& employeeCode, const QString& password, QString* refusal = nullptr);
    // Takes the employee whose code and password the password dialog has just
    // accepted as this object's user, without asking again. False (and not
    // connected) when the dialog accepted no pair or the employee cannot be read.
    bool loginConfirmed(const clsPasswordDialog& confirmed, QString* refusal = nullptr);

    bool Connected = false;

    // Opens the connection on first use; throws db::Error(Unavailable).
    db::Connection& SQLConnection();
    std::shared_ptr<db::Connection> sharedConnection() const { return connection_; }

    QString employeecode() const { return employeeCode_; }
    QString employeename() const { return employeeName_; }
    QString Initial() const { return initial_; }
    // The code the user's fingers are enrolled under (the employee code as
    // the enrolment stored it); "" when no finger of the user is enrolled.
    // Read anew at each call, so that an enrolment made during the session
    // counts. Throws db::Error.
    QString FingerScan();
    QString ServerName() const;
    QString Database() const;
    QString UserID() const;
    QString serverpassword() const;

    bool CheckUserSettings() const;
    bool HAVE_RIGHTS(const QString& code) const;

    // The last failure's description (Errors(0).Description in the original).
    QString lastError() const { return lastError_; }

private:
    bool readUser(const QString& employeeCode, const QString* password, QString* refusal);

    std::shared_ptr<db::Connection> connection_;
    QString employeeCode_, employeeName_, initial_, rights_, lastError_;
};

} // namespace suite
