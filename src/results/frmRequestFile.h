#pragma once
// "Requests File": the requests of one patient in the current department;
// the user picks one. Dialog protocol: set HospNum and PatientName, Show()
// (modal), then read Valid and ResultCode (the picked request number).
#include <QDialog>

class QLabel;
class QPushButton;
namespace grid { class FlexGrid; }

namespace results {

class frmRequestFile : public QDialog {
    Q_OBJECT
public:
    frmRequestFile();
    QString HospNum, PatientName;
    bool Valid() const { return valid_; }
    QString ResultCode() const { return resultCode_; }
    void Show();

    grid::FlexGrid* grdTable = nullptr;
    QLabel* lblName = nullptr;
    QPushButton *cmdSelect = nullptr, *cmdClose = nullptr;

private:
    void Form_Load();
    void cmdSelect_Click();
    bool valid_ = false;
    QString resultCode_;
};

// Registers the request-file list with the look-ups' request-file search and
// the result window's other openers (call once at start-up).
void RegisterWindows();

} // namespace results
