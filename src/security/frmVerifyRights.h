#pragma once
// "Add/ Edit User Rights " (verification rights): an administrator picks an
// employee and marks the sections whose results that employee may draft and
// verify; saved as tbVerifyRights.Access ("|" before each section number).
// Opened modally (instance() through ui::host()); nothing passed or read back.
//
// As in the user rights editor, Save goes to the picked employee only, the
// marks are cleared when another employee is picked, and each section
// number is kept whole.
#include <common/Form.h>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
namespace grid {
class FlexGrid;
}

class frmVerifyRights : public common::Form, public ui::SharedForm<frmVerifyRights> {
    Q_OBJECT
    friend class ui::SharedForm<frmVerifyRights>;

public:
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
    void build() override;
    void Form_Load() override;
    void InitUsersGrid();
    void closeForm();
    void openInstead(const std::function<void()>& show);

    QString picked_;
    QGroupBox* Frame1 = nullptr; // "1. Search User"
    QLineEdit* txtEmployeeID = nullptr;
    QLineEdit* txtEmployee = nullptr;
    QPushButton* cmdSearch = nullptr;
    QGroupBox* fmeUsers = nullptr;
    grid::FlexGrid* grdUsers = nullptr;
    QGroupBox* Frame2 = nullptr; // "2. Select User Rights"
    QListWidget* lstRights = nullptr;
    QCheckBox* chkSelectAll = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* Command2 = nullptr; // "Cancel"
};
