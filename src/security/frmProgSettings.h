#pragma once
// "Add/ Edit Program Settings": the catalogue of rights items (code,
// description, active status). Items are added or changed, never deleted.
// Opened modally (instance() through ui::host()) by the rights editors' F12.
//
// While an item is being added or edited, clicking grid rows does not
// replace the item being edited.
#include <platform/forms.h>

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
namespace grid { class FlexGrid; }

class frmProgSettings : public QDialog, public ui::SharedForm<frmProgSettings> {
    Q_OBJECT
    friend class ui::SharedForm<frmProgSettings>;

public:
    QLineEdit* txtSearchText;
    QPushButton* cmdSearch;
    grid::FlexGrid* grdAccess;
    QGroupBox* fmeProperties;
    QLineEdit* txtCode;
    QLineEdit* txtDescription;
    QCheckBox* chkStatus;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdSave;
    QPushButton* cmdClose;

    void SearchProgramAccess();
    void ShowCurrentRow();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdClose_Click();

protected:
    void reject() override;

private:
    frmProgSettings();
    void Form_Load();
    void InitAccessGrid();
    void ClearItemFields();
    void unloadForm();
    bool editing() const;
};
