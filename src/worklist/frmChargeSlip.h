#pragma once
// The charge-slip number entry: records the number of a paper charge slip
// for the current department. An empty number and a number in use (letter
// case aside) are refused; where the department asks for a confirmed acting
// user an administrator approves the save. The server stores the number
// only when no other workstation took it meanwhile. After a save the number,
// as typed, is in session().LastSlipCounter.
#include <common/Form.h>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace worklist {

class frmChargeSlip : public common::Form, public ui::SharedForm<frmChargeSlip> {
    Q_OBJECT
    friend class ui::SharedForm<frmChargeSlip>;

public:
    // Loads a fresh window and shows it modally.
    static void Show();

    void cmdSave_Click();
    void cmdClose_Click();

private:
    frmChargeSlip();
    void build() override;
    void Form_Load() override;

    // Controls (tests find them by name).
    QLineEdit* txtNewCSlip = nullptr;
    QPushButton *cmdSave = nullptr, *cmdClose = nullptr;
    QToolButton* imgControl = nullptr;
};

} // namespace worklist
