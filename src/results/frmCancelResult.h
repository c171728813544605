#pragma once
// "Requestnum Entry": cancels the stored result of one request of the current
// department so that a new result can be entered. F12 in the request number
// grows the window and shows the request's details; "Delete" cancels the
// typed request (after the administrator override when the set-up asks for
// it) and writes the audit row. Calling order: Show() on instance() (modal).
// Nothing in the program opens it yet.
#include <common/Form.h>

class QLineEdit;
class QPushButton;

namespace results {

class frmCancelResult : public common::Form, public ui::SharedForm<frmCancelResult> {
    Q_OBJECT
    friend class ui::SharedForm<frmCancelResult>;

public:
    void Show();

private:
    frmCancelResult();
    void build() override;
    void ShowDetails();
    void cmdDelete_Click();

    // Controls (tests find them by name).
    QLineEdit *txtRequestNum = nullptr, *txtRefnum = nullptr, *txtPatientname = nullptr, *txtExam = nullptr,
              *txtTransdate = nullptr;
    QPushButton *cmdDelete = nullptr, *cmdCancel = nullptr;
    QWidget* fraDetails = nullptr;
};

} // namespace results
