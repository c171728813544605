#pragma once
// "Walk-In Patient Entry": registers a patient who walks in without a record
// under the next walk-in hospital number, with his name, address, birth date,
// age, sex and civil status.
//
// Openers call Register(): with fromAssessment the new number is handed to
// the cash patient picker (its HospNumber and Idnumber), whose caller, the
// cash assessment, then loads the new patient. The result is NewEntry: true
// when the window was closed by a save.
#include <common/Form.h>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace intake {

class frmWalkIn : public common::Form, public ui::SharedForm<frmWalkIn> {
    Q_OBJECT
    friend class ui::SharedForm<frmWalkIn>;

public:
    // Shows the window modally; returns NewEntry.
    static bool Register(bool fromAssessment);
    // Wires the cash patient picker's "Add Walkin" to this window.
    static void InstallPickerOpener();

    // True when the last opening was closed by a save (the window unloads as it closes).
    static bool NewEntry() { return s_newEntry; }
    bool FromAssessment = false;

    void cmdSave_Click();
    void cmdClose_Click();

private:
    frmWalkIn();
    void build() override;
    void txtBirth_Enter();
    void cmdAddress_Click();

    QLineEdit *txtSname = nullptr, *txtFname = nullptr, *txtMname = nullptr, *txtBirth = nullptr, *txtAge = nullptr,
              *txtHouse = nullptr, *txtBarangay = nullptr, *txtTown = nullptr;
    QRadioButton* optSex[2] = {};
    QRadioButton* optCivil[6] = {};
    QPushButton *cmdSave = nullptr, *cmdClose = nullptr, *cmdAddress = nullptr;
    QString addressCode_;
    static inline bool s_newEntry = false;
};

} // namespace intake
