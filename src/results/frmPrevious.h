#pragma once
// "Previous Results": the earlier results of one patient, section by section,
// with the text of the one chosen. The opener sets the patient, then Open()
// shows it modeless; each result window has its own, so it never shows
// another patient's results. Escape closes it.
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

class frmPrevious : public common::Form {
    Q_OBJECT
public:
    explicit frmPrevious(QWidget* owner = nullptr);
    QString HospNum, PatientName;
    // The section code of the list; blank until a section option is chosen.
    QString PreviousSection;

    void Open();
    void ShowPrevious();

private:
    grid::FlexGrid* grdList = nullptr;
    richtext::RichTextBox* txtInterpretation = nullptr;
    QLabel *lblViewResult = nullptr, *lblNumRows = nullptr;
    QList<QRadioButton*> optDepartment; // index 0 unused

    void build() override;
    void Form_Load() override;
    void optDepartment_Click(int index);
    void grdList_DblClick();
};

} // namespace results
