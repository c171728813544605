#pragma once
// "Build File - Vizivedur Turn Around Time": the result turnaround-time
// target of an exam of the current section, hours and minutes for an
// uncomplicated and a complicated case, and whether it is active. An exam is
// looked up by code or name in the section's exam list; Save stores the
// target of the exam looked up (an empty time box counts as 0).
//
// Calling order: Show() opens the window modally; nothing is set before and
// nothing is read back. The opener checks the user's access.
#include <common/Form.h>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace setup {

class frmBuildTAT : public common::Form, public ui::SharedForm<frmBuildTAT> {
    Q_OBJECT
    friend class ui::SharedForm<frmBuildTAT>;

public:
    static void Show();
    // The key to keep (KeyIn) when it is one of ValidateString's characters
    // (compared upper-cased) or, with Editable, Backspace; else 0.
    static int ValiText(int KeyIn, const QString& ValidateString, bool Editable);

private:
    frmBuildTAT();
    void build() override;
    void cmdSearchExam_Click();
    void cmdSave_Click();

    QLineEdit *txtExamID = nullptr, *txtExam = nullptr, *txtOutHours = nullptr, *txtOutMinutes = nullptr,
              *txtInHours = nullptr, *txtInMinutes = nullptr;
    QCheckBox* chkStatus = nullptr;
    QPushButton *cmdSearchExam = nullptr, *cmdSave = nullptr;
    QString foundCode_, foundName_; // the exam of the last successful look-up
};

} // namespace setup
