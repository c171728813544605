#pragma once
// "Charge Slip Verification": looks a charge slip up by its number and shows
// the rows saved under it. Esc resets the dialog (grid and box emptied).
// Where the set-up unifies the sections, the user's sections are offered as
// options; the one chosen becomes the program's current department.
//
// The main window shows it modally with Show().
#include <common/Form.h>

class QLineEdit;
class QPushButton;
class QRadioButton;
namespace grid {
class FlexGrid;
}

namespace charging {

class frmVerifySlip : public common::Form, public ui::SharedForm<frmVerifySlip> {
    Q_OBJECT
    friend class ui::SharedForm<frmVerifySlip>;

public:
    void Show();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    frmVerifySlip();
    void build() override;
    void Form_Load() override;
    void optDepartment_Click(int index);
    void cmdSearch_Click();
    void cmdReset_Click();

    QLineEdit* txtRefNum = nullptr;
    QPushButton *cmdSearch = nullptr, *cmdReset = nullptr, *cmdClose = nullptr;
    grid::FlexGrid* grdSlip = nullptr;
    QRadioButton* optDepartment[12] = {};
};

} // namespace charging
