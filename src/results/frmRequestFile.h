#pragma once
// "Requests File": the requests of one patient in the current department;
// the user picks one. Calling order: set HospNum and PatientName on
// instance(), Show() (modal), then read Valid and ResultCode (the picked
// request number); they stay readable after the window has closed.
#include <common/Form.h>

class QLabel;
class QPushButton;
namespace grid {
class FlexGrid;
}

namespace results {

class frmRequestFile : public common::Form, public ui::SharedForm<frmRequestFile> {
    Q_OBJECT
    friend class ui::SharedForm<frmRequestFile>;

public:
    QString HospNum, PatientName;
    bool Valid() const { return valid_; }
    QString ResultCode() const { return resultCode_; }
    void Show();

private:
    frmRequestFile();
    void build() override;
    void fill();
    void cmdSelect_Click();
    bool valid_ = false;
    QString resultCode_;

    // Controls (tests find them by name).
    grid::FlexGrid* grdTable = nullptr;
    QLabel* lblName = nullptr;
    QPushButton *cmdSelect = nullptr, *cmdClose = nullptr;
};

// Registers the request-file list with the look-ups' request-file search and
// the result window's other openers (call once at start-up).
void RegisterWindows();

} // namespace results
