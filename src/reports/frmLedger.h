#pragma once
// "Patient's Ledger": finds one admission or out-patient visit of a patient
// through the patient picker, shows the patient's details and prints either
// the department's ledger of the admission (RadioLedger.rpt, after
// spRadio_Ledger prepared its rows; the window then closes and the viewer
// stays) or, with "Include Payment", the statement of account with the
// hospital bill and the medical fees (the window stays open).
//
// Where the sections are unified a row of department options switches the
// session's department; opening the window only marks the current one.
// A cancelled pick keeps the patient shown; a pick without a patient row
// empties the details.
#include "PatientWindow.h"

class QCheckBox;
class QPushButton;

namespace reports {

class frmLedger : public PatientWindow, public ui::SharedForm<frmLedger> {
    Q_OBJECT
    friend class ui::SharedForm<frmLedger>;

public:
    // Opens a fresh window modally; it is unloaded when it closes.
    static void Show();

private:
    frmLedger();
    void build() override;
    void Form_Load() override;
    void cmdSearch_Click();
    void cmdView_Click();
    void PrintStatementOfAccount();
    void PrintPatientLedger();
    // "I" for an admission number ending in a digit, "O" otherwise (trimmed).
    QString patientType() const;

    QPushButton *cmdSearch = nullptr, *cmdView = nullptr, *cmdClose = nullptr;
    QCheckBox* chkPayment = nullptr;
};

} // namespace reports
