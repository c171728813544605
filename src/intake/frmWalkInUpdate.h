#pragma once
// "Walk-In Master File": finds a registered walk-in patient (by last name
// or walk-in number) and corrects his name, birth date, age, sex, civil
// status and address. It never registers a patient nor takes a number.
#include <common/Form.h>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace grid {
class FlexGrid;
}

namespace intake {

class NullableDateEdit;

class frmWalkInUpdate : public common::Form, public ui::SharedForm<frmWalkInUpdate> {
    Q_OBJECT
    friend class ui::SharedForm<frmWalkInUpdate>;

public:
    // Shows a fresh window modally (the main window's "&Walk-in Master File").
    static void Open();

private:
    frmWalkInUpdate();
    void build() override;
    void Form_Load() override;
    void Search();
    void cmdEdit_Click();
    void LoadWalkIn(const QString& hospNum);
    void cmdSave_Click();
    void ClearWalkInEntry();
    void dtpBirthDate_Left();
    void LookUpZipCode(const QString& text);

    QTabWidget* ssWalkIn = nullptr;
    QComboBox *cmbSearchBy = nullptr, *cmbSex = nullptr, *cmbCivil = nullptr;
    QLineEdit *txtSearch = nullptr, *txtHospNum = nullptr, *txtLastName = nullptr, *txtFirstName = nullptr,
              *txtMiddleName = nullptr, *txtAge = nullptr, *txtAddress1 = nullptr, *txtAddress2 = nullptr,
              *txtZipCode = nullptr, *txtAddress3 = nullptr;
    NullableDateEdit* dtpBirthDate = nullptr;
    grid::FlexGrid* grdTable = nullptr;
    QPushButton *cmdEdit = nullptr, *cmdSave = nullptr, *cmdClose = nullptr, *cmdZipCode = nullptr;
};

} // namespace intake
