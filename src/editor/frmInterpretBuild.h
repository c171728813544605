#pragma once
// "Interpretation Maintenance": the current department's result templates
// (coded interpretations): list with search, new, edit, save, delete, with
// the rich-text editor and its formatting tools, tables and symbols.
//
// Opened modally by the main window's "Interpretation" button. With unified
// sections on, one option button per department of the user switches the
// department for the whole program.
//
// Save checks the code (not empty, not the "NEW" placeholder, not taken in
// the department for a new template) and reports an edit of a template that
// no longer exists instead of claiming success. Delete resets the entry.
#include <common/Form.h>

#include <QVariantList>

#include <memory>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
namespace grid {
class FlexGrid;
}
using grid::FlexGrid;
namespace richtext {
class RichTextBox;
}

namespace editor {

class FormattingToolbar;
class PageLineCounter;
class clsRTFtable;

class frmInterpretBuild : public common::Form, public ui::SharedForm<frmInterpretBuild> {
    Q_OBJECT
    friend class ui::SharedForm<frmInterpretBuild>;

public:
    ~frmInterpretBuild() override;
    QString EntryMode() const { return entryMode_; }

    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();
    void cmdRefresh_Click();
    void ViewInterpretations();
    void LoadInterpretation(const QString& code);
    void ClearInterpretationFields();
    // The measurement table frame: "Result Table" opens it loaded for the
    // code (or closes and empties it), Update stores it, Cancel empties it.
    void cmdResultTable_Click();
    void lblUpdate_Click();
    void lblCancelNoResult_Click();
    void ClearResultTableFields();
    // "&Print": the department's template list (or the template whose code
    // is in the code box) through CodedInterpretation.rpt, in the viewer.
    void cmdPrint_Click();
    // Opens a report template (the site's customised copy first) as the
    // current report with the hospital texts, its tables logged on and the
    // values given to its parameter fields in order (each cut to 1000
    // characters). False, after a message naming the file, when it is missing.
    bool OpenMainReport1(const QString& reportFile, const QVariantList& values);
    // A sample of the printed result (RadioResult.rpt with the section, the
    // hospital and the user), in a viewer of its own captioned "Result: "
    // and the title, shown modally. No command of the window prints it.
    void PrintSampleResult(const QString& title);

private:
    frmInterpretBuild();
    void build() override;
    void Form_Load() override;
    void optDepartment_Click(int index);
    void txtCode_LostFocus();
    void cmdSection_Click();
    void cmdExam_Click();
    void lookUpExam(int kind);
    void cmdRadio_Click();
    void cmdSaveExam_Click();
    void cmdExamDel_Click();
    void setTitle();
    bool eventFilter(QObject* watched, QEvent* e) override;

    QString entryMode_;
    bool searchTyped_ = false;
    std::unique_ptr<clsRTFtable> table_;

    QLabel *Label6 = nullptr, *Label62 = nullptr, *lblPageNum = nullptr, *lblLineBreaks = nullptr;
    QRadioButton* optDepartment[12] = {};
    QPushButton *cmdNew = nullptr, *cmdEdit = nullptr, *cmdRefresh = nullptr, *cmdClose = nullptr, *Command1 = nullptr,
                *cmdResultTable = nullptr;
    QTabWidget* tabBuild = nullptr;
    QLineEdit* txtSearch = nullptr;
    FlexGrid* grdTable = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLineEdit *txtCode = nullptr, *txtDescription = nullptr, *txtSectionID = nullptr, *txtSection = nullptr,
              *txtExamID = nullptr, *txtExamName = nullptr, *txtEquipment = nullptr, *txtRadioID = nullptr,
              *txtRadio = nullptr;
    QPushButton *cmdSection = nullptr, *cmdExam = nullptr, *cmdRadio = nullptr, *cmdSaveExam = nullptr,
                *cmdExamDel = nullptr;
    QRadioButton *optMale = nullptr, *optFemale = nullptr, *optNoData = nullptr;
    QRadioButton *optClassification_0 = nullptr, *optClassification_1 = nullptr;
    QWidget* tbrFormatting = nullptr;
    richtext::RichTextBox* txtInterpretation = nullptr;
    QPushButton *cmdInsert = nullptr, *cmdSymbols = nullptr, *mnuSaveas = nullptr, *open = nullptr,
                *cmdDelete = nullptr, *cmdPrint = nullptr, *cmdSave = nullptr, *cmdCancel = nullptr;
    QFrame* fraResultTable = nullptr;
    QPushButton *lblUpdate = nullptr, *lblCancelNoResult = nullptr;
    QLineEdit* txtHead[2] = {};
    QLineEdit* txtSubHead[4] = {};
    QLineEdit* txtFieldRow[7] = {};
    QLineEdit* txtResultGrid[28] = {};
    void buildResultTableFrame();
    FormattingToolbar* toolbar_ = nullptr;
    PageLineCounter* counter_ = nullptr;
};

} // namespace editor
