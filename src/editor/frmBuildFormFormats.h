#pragma once
// "BUILD FILE: Result Form Formats": gives an exam of the current department
// its result form format, and keeps the department's formats (new ones and
// changes to description and active flag). frmSearchFormFormats is its
// format picker.
//
// Saving a format to an exam needs an exam; a searched exam without a
// format empties the format boxes, so no earlier exam's format is saved to it.
#include <common/Form.h>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
namespace grid {
class FlexGrid;
}

namespace editor {

class frmBuildFormFormats : public common::Form, public ui::SharedForm<frmBuildFormFormats> {
    Q_OBJECT
    friend class ui::SharedForm<frmBuildFormFormats>;

public:
    void SearchExam(const QString& text);
    void LoadFormFormats();
    bool LoadFormFormat(const QString& code);
    void cmdSearch_Click();
    void cmdFormat_Click();
    void cmdSave_Click();
    void cmdNewFormat_Click();
    void cmdAdd_Click();
    void cmdSaveFormat_Click();
    void cmdUpdate_Click();
    void cmdCancelFormat_Click();
    void grdExam_Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;

private:
    frmBuildFormFormats();
    void build() override;
    void Form_Load() override;
    void showExamFormat();

    QString examID_, examName_;
    QLineEdit *txtExamID = nullptr, *txtExam = nullptr, *txtFormatID = nullptr, *txtFormat = nullptr,
              *txtNewFormatID = nullptr, *txtNewFormat = nullptr;
    QPushButton *cmdSearch = nullptr, *cmdFormat = nullptr, *cmdSave = nullptr, *cmdClose = nullptr,
                *cmdNewFormat = nullptr, *cmdAdd = nullptr, *cmdUpdate = nullptr, *cmdSaveFormat = nullptr,
                *cmdCancelFormat = nullptr;
    QCheckBox* chkActive = nullptr;
    QGroupBox *fmeAdd = nullptr, *fraAddFormat = nullptr;
    grid::FlexGrid* grdExam = nullptr;
};

// "Search List": the department's formats, or with Criteria "FILMS" the
// current section's films; the caller sets Criteria ("FORMATS" or "FILMS"),
// FormatID (also the search text) and FormatName, shows it modally and reads
// the two back ("&Select" or a double click: the chosen row's code and name;
// "&Cancel": unchanged). The list is filled once, when the picker opens.
class frmSearchFormFormats : public common::Form, public ui::SharedForm<frmSearchFormFormats> {
    Q_OBJECT
    friend class ui::SharedForm<frmSearchFormFormats>;

public:
    static inline QString Criteria, FormatID, FormatName;
    void cmdSelect_Click();

protected:
    void reject() override;

private:
    frmSearchFormFormats();
    void build() override;
    void Form_Load() override;
    QLineEdit* txtSearchStr = nullptr;
    grid::FlexGrid* grdDispWindow = nullptr;
    QPushButton *cmdSelect = nullptr, *cmdCancel = nullptr;
};

} // namespace editor
