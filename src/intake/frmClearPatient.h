#pragma once
// "Clear Patient for Discharge": one discharge notice with the patient's
// admission, and the current section's clearance of the patient. A notice
// not yet cleared takes the clearing remarks and Save; a cleared one shows
// who cleared it and when, read-only. "&View Charges" shows the patient's
// ledger. Save is refused while the patient has pending requests, and is
// offered only when a notice was loaded.
#include <common/Form.h>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace intake {

class frmClearPatient : public common::Form, public ui::SharedForm<frmClearPatient> {
    Q_OBJECT
    friend class ui::SharedForm<frmClearPatient>;

public:
    // The admission whose notice the window shows; set before it loads.
    static inline QString IdNum;

    // Shows a fresh window on the admission, modally.
    static void Open(const QString& admission);

private:
    frmClearPatient();
    void build() override;
    void Form_Load() override;
    void Form_Unload() override;
    void cmdSave_Click();
    void cmdIgnore_Click();
    void cmdView_Click();
    void PrintPatientLedger();

    QFrame* Shape2 = nullptr;
    QLabel* Label6 = nullptr;
    QLineEdit *txtHospNo = nullptr, *txtAdmNo = nullptr, *txtAdmDate = nullptr, *txtRoomNo = nullptr,
              *txtDoctor = nullptr, *txtSname = nullptr, *txtFname = nullptr, *txtMname = nullptr,
              *txtNoticeDate = nullptr, *txtOrderDate = nullptr, *txtDischargeNurse = nullptr, *txtClearedBy = nullptr,
              *txtClearDate = nullptr;
    QPlainTextEdit *txtRemarks = nullptr, *txtClearRemarks = nullptr;
    QPushButton *cmdSave = nullptr, *cmdIgnore = nullptr, *cmdView = nullptr;
};

} // namespace intake
