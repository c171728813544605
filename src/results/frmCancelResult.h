#pragma once
// "Requestnum Entry": cancels the stored result of one request of the current
// department so that a new result can be entered. F12 in the request number
// grows the window and shows the request's details; "Delete" cancels the
// typed request (after the administrator override when the set-up asks for
// it) and writes the audit row. Nothing in the program opens it yet.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace results {

class frmCancelResult : public QDialog {
    Q_OBJECT
public:
    frmCancelResult();
    void Show();

    QLineEdit *txtRequestNum = nullptr, *txtRefnum = nullptr, *txtPatientname = nullptr, *txtExam = nullptr,
              *txtTransdate = nullptr;
    QPushButton *cmdDelete = nullptr, *cmdCancel = nullptr;
    QWidget* fraDetails = nullptr;

private:
    void ShowDetails();
    void cmdDelete_Click();
};

} // namespace results
