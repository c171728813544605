#pragma once
// "Modify Requesting Doctor": corrects the requesting doctor of a charged
// request. The user picks the department, looks the request up by its
// charge-slip or OR number, picks the new doctor by code (or types the name
// of one not on file, code 0) and saves. The save changes the request that
// was looked up (a number typed after the look-up does not count until it is
// looked up), together with its audit row, in one transaction; where the
// department asks for a confirmed acting user an administrator approves it.
#include <common/Form.h>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace worklist {

class frmChangeRequestDoc : public common::Form, public ui::SharedForm<frmChangeRequestDoc> {
    Q_OBJECT
    friend class ui::SharedForm<frmChangeRequestDoc>;

public:
    static void Show();

    void optDepartment_Click(int index);
    void cmdSearch_Click();
    void cmdDoctor_Click();
    void cmbSave_Click();

private:
    frmChangeRequestDoc();
    void build() override;
    void Form_Load() override;
    void InitDepartmentOptions();

    QString lookedUpRef_, lookedUpRevenue_;

    // Controls (tests find them by name).
    QRadioButton* optDepartment[12] = {};
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *txtDoctorID = nullptr,
              *txtDoctor = nullptr;
    QPushButton *cmdSearch = nullptr, *cmdDoctor = nullptr, *cmbSave = nullptr;
};

} // namespace worklist
