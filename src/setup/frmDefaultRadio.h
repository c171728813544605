#pragma once
// "Default Radiologist": the current department's default radiologist, whom
// the work-list hands to result entry. The user types a last name; leaving
// the box looks the doctor up and fills the code and the other names (Enter
// in the code box looks the code up). A name or code not on file is said so
// and Save stores only a doctor read from the row or found by a look-up. Save
// stores the department's row (made when it has none) with its audit row and
// makes the doctor the session's default at once.
//
// Calling order: show instance() modally through ui::host(); nothing is set
// before and nothing is read back.
#include <common/Form.h>

class QLabel;
class QLineEdit;
class QPushButton;

namespace suite {
struct DoctorRecordType;
}

namespace setup {

class frmDefaultRadio : public common::Form, public ui::SharedForm<frmDefaultRadio> {
    Q_OBJECT
    friend class ui::SharedForm<frmDefaultRadio>;

public:
    static void Show();

private:
    frmDefaultRadio();
    void build() override;
    void Form_Load() override;
    void showDoctor(const suite::DoctorRecordType& d);
    bool lookUpCode();
    void txtCode_Enter();
    void txtSname_Validate();
    void cmdOk_Click();
    void cmdClose_Click();

    QLabel* lblTitle = nullptr;
    QWidget* picTitle = nullptr;
    QLineEdit *txtCode = nullptr, *txtSname = nullptr, *txtFname = nullptr, *txtMname = nullptr;
    QPushButton *cmdOk = nullptr, *cmdClose = nullptr;
    QString foundCode_; // the code of the doctor the boxes show, as read or found
};

} // namespace setup
