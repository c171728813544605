#pragma once
// "Add/ Edit Program Settings": the catalogue of rights items (code,
// description, active status). Items are added or changed, never deleted.
// Opened modally (instance() through ui::host()) by the rights editors' F12.
//
// While an item is being added or edited, clicking grid rows does not
// replace the item being edited.
#include <common/Form.h>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
namespace grid {
class FlexGrid;
}

class frmProgSettings : public common::Form, public ui::SharedForm<frmProgSettings> {
    Q_OBJECT
    friend class ui::SharedForm<frmProgSettings>;

public:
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
    void build() override;
    void Form_Load() override;
    void InitAccessGrid();
    void ClearItemFields();
    void closeForm();
    bool editing() const;

    QLineEdit* txtSearchText = nullptr;
    QPushButton* cmdSearch = nullptr;
    grid::FlexGrid* grdAccess = nullptr;
    QGroupBox* fmeProperties = nullptr;
    QLineEdit* txtCode = nullptr;
    QLineEdit* txtDescription = nullptr;
    QCheckBox* chkStatus = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;
};
