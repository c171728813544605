#pragma once
// " RIS Modality Setting Form": the department's section table. The list
// shows every section; New proposes the next type ID, a double click on a
// row edits that section. The revenue code is picked from the hospital's
// active revenue codes (Enter in the description box opens the pick list).
// Save checks the required fields and that no other section has the revenue
// ID, then stores the section (and, when asked, the revenue code's
// department code) in one transaction. New sections reach the running
// program at the next login or department selection.
//
// Calling order: Show() opens the window modally; nothing is set before and
// nothing is read back.
#include <common/Form.h>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace grid {
class FlexGrid;
}

namespace setup {

class frmRevenueSetting : public common::Form, public ui::SharedForm<frmRevenueSetting> {
    Q_OBJECT
    friend class ui::SharedForm<frmRevenueSetting>;

public:
    static void Show();

private:
    frmRevenueSetting();
    void build() override;
    void Form_Load() override;
    void LoadList();
    void ClearFields();
    void setIdle();
    void cmdAdd_Click();
    void grdRevenues_DblClick();
    void ShowRevenueList();
    void SearchRevenues();
    void grdAddRevenue_DblClick();
    void chkActive_Click();
    void cmdSave_Click();
    void cmdCancel_Click();

    QLabel *lblTitle = nullptr, *lblDescription = nullptr;
    grid::FlexGrid *grdRevenues = nullptr, *grdAddRevenue = nullptr;
    QWidget *pctAddRevenues = nullptr, *pctAddRevenueList = nullptr;
    QLineEdit *txtTypeID = nullptr, *txtDescription = nullptr, *txtRevenueID = nullptr, *txtForm = nullptr,
              *txtSysDeptID = nullptr, *txtSectionName = nullptr, *txtSuffix = nullptr, *txtLocationID = nullptr,
              *txtRevenueSearch = nullptr;
    QCheckBox *chkActive = nullptr, *chkCommon = nullptr, *chkDepartmenCode = nullptr;
    QPushButton *cmdSave = nullptr, *cmdCancel = nullptr, *cmdAdd = nullptr;

    bool adding_ = false;
    QString editedTypeID_; // the type ID of the listed section being edited
};

} // namespace setup
