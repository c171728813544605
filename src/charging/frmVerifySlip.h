#pragma once
// "Charge Slip Verification": looks a charge slip up by its number and shows
// the rows saved under it. Esc resets the dialog (grid and box emptied).
//
// The main window shows it modally with Show().
#include <common/Form.h>

class QLineEdit;
class QPushButton;
namespace grid { class FlexGrid; }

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
    void cmdSearch_Click();
    void cmdReset_Click();

    QLineEdit* txtRefNum = nullptr;
    QPushButton *cmdSearch = nullptr, *cmdReset = nullptr, *cmdClose = nullptr;
    grid::FlexGrid* grdSlip = nullptr;
};

} // namespace charging
