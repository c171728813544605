#pragma once
// The user library's password dialog: asks an employee code and a password
// and says whether they are a valid pair. One instance serves the whole
// process (PasswordDialog()); the administrator override sets its department
// code and title, shows it, then reads the code and the verdict.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace suite {

class clsPasswordDialog {
public:
    QString PasswordDeptCode; // department the caller asks for ("IMG")
    QString Passwordtitle; // title line shown in the dialog

    // Shows the dialog modally; returns when it was closed. Each showing
    // starts with an empty code and Valid false.
    void ShowMain();

    // The code as entered (blanks around it removed); for an accepted pair
    // the employee master's own spelling of the code.
    QString employeecode() const { return employeeCode_; }
    // True when the last showing ended with a valid code and password.
    bool Valid() const { return valid_; }

    // Checks a code and password against the employee master; on success
    // records the pair as accepted. A database failure throws db::Error.
    bool check(const QString& employeeCode, const QString& password);
    // Records the dialog's outcome (cancel leaves Valid false).
    void setEntered(const QString& employeeCode) { employeeCode_ = employeeCode; }

private:
    QString employeeCode_;
    bool valid_ = false;
};

// The process-wide dialog object (created on first use, never re-created).
clsPasswordDialog& PasswordDialog();

// The dialog window itself: code, password, OK and Cancel. OK checks the
// pair and closes the window whatever the verdict; the caller reports a
// refusal. A database failure is shown and leaves the pair not accepted.
class frmPasswordDialog : public QDialog {
    Q_OBJECT
public:
    explicit frmPasswordDialog(clsPasswordDialog* owner, QWidget* parent = nullptr);

    void cmdOK_Click();

private:
    clsPasswordDialog* owner_;
    QLabel* lblTitle = nullptr;
    QLineEdit* txtEmployeeCode = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace suite
