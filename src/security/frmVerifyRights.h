#pragma once
// "Add/ Edit User Rights " (verification rights): an administrator picks an
// employee and marks the sections whose results that employee may draft and
// verify; saved as tbVerifyRights.Access ("|" before each section number).
// Opened modally (instance() through ui::host()); nothing passed or read back.
//
// As in the user rights editor, Save goes to the picked employee only, the
// marks are cleared when another employee is picked, and each section
// number is kept whole.
#include <platform/forms.h>

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
namespace grid { class FlexGrid; }

class frmVerifyRights : public QDialog, public ui::SharedForm<frmVerifyRights> {
    Q_OBJECT
    friend class ui::SharedForm<frmVerifyRights>;

public:
    QGroupBox* Frame1;          // "1. Search User"
    QLineEdit* txtEmployeeID;
    QLineEdit* txtEmployee;
    QPushButton* cmdSearch;
    QGroupBox* fmeUsers;
    grid::FlexGrid* grdUsers;
    QGroupBox* Frame2;          // "2. Select User Rights"
    QListWidget* lstRights;
    QCheckBox* chkSelectAll;
    QPushButton* cmdSave;
    QPushButton* Command2;      // "Cancel"

    QString pickedEmployee() const { return picked_; }

    // Reads the section list (nothing in the system calls it).

    void LoadRevenueList();
    void SearchUsers();
    void cmdSearch_Click();
    void grdUsers_DblClick();
    void LoadUserRights();
    void cmdSave_Click();
    void Command2_Click();
    // F12, F10, F2 and F3 pressed in the employee-code box.
    void txtEmployeeID_KeyDown(int keyCode);

protected:
    void reject() override;

private:
    frmVerifyRights();
    void Form_Load();
    void InitUsersGrid();
    void closeForm();
    void openInstead(const std::function<void()>& show);

    QString picked_;
};
