#pragma once
// "Add/ Edit User Rights ": an administrator looks up one employee of the
// department, marks the employee's rights items and sections, and saves
// them (with the audit row). Opened modally: show instance() through
// ui::host(); nothing is passed in or read back.
//
// The rights are always saved for the employee picked from the search; the
// selections are cleared whenever another employee is picked, and editing
// the code box after a pick withdraws the pick (Save is disabled until the
// next pick).
#include <common/Form.h>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
namespace grid {
class FlexGrid;
}

class frmUserRights : public common::Form, public ui::SharedForm<frmUserRights> {
    Q_OBJECT
    friend class ui::SharedForm<frmUserRights>;

public:
    // The employee the rights are saved for (empty until a pick).
    QString pickedEmployee() const { return picked_; }

    void cmdSearch_Click();
    // Picks the grid's current row.
    void grdUsers_Pick();
    void cmdSave_Click();
    void cmdClose_Click();
    // F12, F10, F2 and F3.
    void functionKey(int keyCode);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    frmUserRights();
    void build() override;
    void Form_Load() override;
    void LoadRights();
    void LoadSections();
    void LoadUserRights(const QString& employee);
    void noEmployeeFound();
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
    QGroupBox* Frame3 = nullptr; // "3. Search Section"
    QListWidget* lstSection = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;
};
