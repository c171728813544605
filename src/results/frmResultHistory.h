#pragma once
// "Result History": the stored drafts of the request open in a result window,
// with the text of the one chosen (read-only). The result window sets the
// properties and calls Open() (modal). The list is of the window's own
// department (RevenueID); the department options only choose the list's
// department and never change the session's.
#include <common/Form.h>

class QLabel;
class QRadioButton;
namespace grid {
class FlexGrid;
}
namespace richtext {
class RichTextBox;
}

namespace results {

class frmResultHistory : public common::Form {
    Q_OBJECT
public:
    frmResultHistory(QWidget* owner = nullptr);
    QString HospNum, PatientName, DraftVerified, RequestNum, examid, RevenueID;

    void Open();
    void ShowPrevious();

private:
    grid::FlexGrid* grdList = nullptr;
    richtext::RichTextBox* txtInterpretation = nullptr;
    QLabel* lblViewResult = nullptr;
    QList<QRadioButton*> optDepartment; // index 0 unused

    void build() override;
    void Form_Load() override;
    void grdList_DblClick();
};

} // namespace results
