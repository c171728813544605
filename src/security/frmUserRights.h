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
#include <platform/forms.h>

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
namespace grid { class FlexGrid; }

class frmUserRights : public QDialog, public ui::SharedForm<frmUserRights> {
    Q_OBJECT
    friend class ui::SharedForm<frmUserRights>;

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
    QGroupBox* Frame3;          // "3. Search Section"
    QListWidget* lstSection;
    QLabel* Label5;
    QPushButton* cmdSave;
    QPushButton* cmdClose;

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
    void Form_Load();
    void LoadRights();
    void LoadSections();
    void LoadUserRights(const QString& employee);
    void unloadForm();
    void openInstead(const std::function<void()>& show);

    QString picked_;
};
