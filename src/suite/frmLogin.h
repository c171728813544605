#pragma once
// The user library's login dialog: employee code and password. A refused
// login shows why and keeps the dialog open; Cancel leaves the user object
// unconnected.
#include <QDialog>

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace suite {

// The employee-code and password rows with OK (the default button) and
// Cancel, as the login and the password dialogs show them, added to `layout`.
struct CodeAndPassword {
    QLineEdit* txtEmployeeCode;
    QLineEdit* txtPassword;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};
CodeAndPassword MakeCodeAndPassword(QDialog* dialog, QVBoxLayout* layout);

// After a refused password: the box is emptied and takes the focus, so that
// what the user types next is the whole new password, never appended.
void RetypePassword(QLineEdit* password);

class clsCurrentUser;

class frmLogin : public QDialog {
    Q_OBJECT
public:
    frmLogin(clsCurrentUser* user, QWidget* parent = nullptr);

    void cmdOK_Click();

private:
    clsCurrentUser* user_;
    QLineEdit* txtEmployeeCode = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace suite
