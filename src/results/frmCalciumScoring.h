#pragma once
// "Calcium Scoring": the header of one request (patient and request) above a
// score sheet of coronary regions. Set RequestNum, then Show(). Nothing in
// the program opens it yet; the sheet computes and stores nothing.
#include <common/Form.h>

class QLineEdit;
class QRadioButton;

namespace results {

class frmCalciumScoring : public common::Form {
    Q_OBJECT
public:
    frmCalciumScoring();
    QString RequestNum;
    void Show();

private:
    QLineEdit *txtSname = nullptr, *txtFname = nullptr, *txtMname = nullptr, *txtBirth = nullptr, *txtAge = nullptr,
              *txtHospNo = nullptr, *txtAdmNo = nullptr, *txtAdmDate = nullptr, *txtControlNum = nullptr,
              *txtRoomNo = nullptr, *txtTransNo = nullptr, *txtTransDate = nullptr, *txtTest = nullptr,
              *txtDoctorID = nullptr, *txtDoctor = nullptr;
    QList<QRadioButton*> optSex, optCivil;
    QList<QLineEdit*> txtResult; // score and volume of each of the eight regions

    void build() override;
    void Form_Load() override;
};

} // namespace results
