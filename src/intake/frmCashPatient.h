#pragma once
// "List of Cash Patient" (the cash patient window): takes one paid receipt
// of the cash patient list, finds the patient's record as a walk-in, an
// out-patient or an admitted patient, and opens the out-patient request
// window filled with him and the receipt's paid exams as a cash request.
// It also registers a new walk-in patient.
#include <common/Form.h>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace grid {
class FlexGrid;
}

namespace intake {

struct CashPatient;

class frmCashPatient : public common::Form, public ui::SharedForm<frmCashPatient> {
    Q_OBJECT
    friend class ui::SharedForm<frmCashPatient>;

public:
    // The receipt's patient name ("LAST, FIRST ...") and number; the window
    // loads on them, runs its first walk-in search and shows modally. A
    // request window it filled is shown once it has closed.
    static void Open(const QString& patientName, const QString& orNumber);

private:
    frmCashPatient();
    void build() override;
    void Form_Load() override;
    void cboSearchBy_Click();
    void cmdSearch_Click();
    // The search of the current mode; `asked`: the user asked for it, so a
    // walk-in search that finds nobody says so.
    void search(bool asked);
    void cmdAddNew_Click();
    void cmdDisplay_Click();
    void cmdClose_Click();
    // Fills the request window for the patient; on success this window closes
    // and the request window is shown after it.
    void handOver(const CashPatient& patient);
    // The picked patient of the search service (out-patients 204, admissions 205).
    void searchRegistered(int searchType);

    static inline QString PatientName;
    QLineEdit* txtAssessNum = nullptr;
    QLabel* lblPatientName = nullptr;
    QComboBox* cboSearchBy = nullptr;
    QLineEdit* txtName = nullptr;
    QPushButton *cmdSearch = nullptr, *cmdDisplay = nullptr, *cmdAddNew = nullptr, *cmdClose = nullptr;
    grid::FlexGrid* grdOutPatient = nullptr;
    static inline std::function<void()> s_next;
};

} // namespace intake
