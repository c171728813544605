#pragma once
// "Tag Doctor as": tags one doctor of the hospital's doctor master as a
// reader and interventionist or as a resident and typist, and links the
// doctor to a login. Enter in the code box looks the doctor up and shows the
// stored tags; Update writes the tags of the doctor shown. A doctor stored
// with both tags shows both and keeps both unless the user chooses one.
//
// Calling order: Show() opens the window modally; nothing is set before and
// nothing is read back.
#include <common/Form.h>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace setup {

class frmRadiologist : public common::Form, public ui::SharedForm<frmRadiologist> {
    Q_OBJECT
    friend class ui::SharedForm<frmRadiologist>;

public:
    static void Show();

private:
    frmRadiologist();
    void build() override;
    void LookUpDoctor();
    void chooseTag(int index);
    void cmdTagRad_Click();

    QLineEdit *txtDoctorID = nullptr, *txtDoctorName = nullptr, *txtEmployeeCode = nullptr;
    QRadioButton* chkRadiologist[2] = {};
    QPushButton *cmdTagRad = nullptr, *cmdCancel = nullptr;

    QString loadedCode_; // the doctor whose tags are shown; empty: none
};

} // namespace setup
