#pragma once
// "Charge and Request Slip Duplicate": lists one section's charge lines of
// an admission or out-patient visit found through the patient picker, and
// prints again, for the line chosen, its charge slip marked as a duplicate
// or its request form (with the site's sub-reports).
//
// The list keeps the section it was loaded for: the prints use that
// section's revenue code whatever the session's department is by then, and
// a department option or a new search empties the list, so a reference
// number is never paired with another section. Not modal: the main window
// stays usable; one window for the run until it is closed.
#include "PatientWindow.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace grid {
class FlexGrid;
}

namespace reports {

class frmReprint : public PatientWindow, public ui::SharedForm<frmReprint> {
    Q_OBJECT
    friend class ui::SharedForm<frmReprint>;

public:
    // Shows the window, not modal, without an owner.
    static void Show();

private:
    frmReprint();
    void build() override;
    void Form_Load() override;
    void departmentChosen() override;
    void cmdSearch_Click();
    void cmdViewCharges_Click();
    void LoadPatientCharges();
    void ClearCharges();
    void grdTable_RowColChange();
    void cmdPrint_Click();
    void cmdRequestForm_Click();
    void setPrintsEnabled(bool on);
    // The reference number of the current data row; empty on the header row.
    QString currentRefNum() const;

    QLabel* Label6 = nullptr;
    QPushButton *cmdSearch = nullptr, *cmdViewCharges = nullptr, *cmdPrint = nullptr, *cmdRequestForm = nullptr;
    QGroupBox* Frame2 = nullptr;
    grid::FlexGrid* grdTable = nullptr;
    // The section and admission the listed charges belong to.
    QString listRevenueID_, listIdNum_;
};

} // namespace reports
