#pragma once
// The patient pick list of the patient search window: the cash-assessment
// listing searched as the user types; OK confirms a row.
#include <common/PickList.h>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace lookup {

class frmPatientListRad : public common::PickList, public ui::SharedForm<frmPatientListRad> {
    Q_OBJECT
    friend class ui::SharedForm<frmPatientListRad>;

public:
    QString SearchString;
    qint16 ListOption = 0;
    // The last confirmed row of the session (never cleared by opening or Exit).
    QString HospNumber, Idnumber;
    bool isCancel = false;
    QString DrugID() const { return QString(); }

    void Show();
    void PatientList(const QString& text, int listOption);
    void Emphasize(grid::FlexGrid& grid, bool on) { EmphasizeCell(grid, on); }

private:
    frmPatientListRad();
    void buildAfterSearch(QHBoxLayout* row) override;
    Rows rows() override;
    void searchPressed() override;
    void searchDown() override;
    void searchTyped() override { searchPressed(); }
    bool searchesAsTyped() const override;
    void formatList() override;
    void pick(int row) override;
    void closeList() override;

    QCheckBox* chkAuto = nullptr;
    qint16 topRowKeyCount_ = 0;
    QString text_;
    int listOption_ = 0;
};

// Finds one admitted patient or out-patient by admission number, through the
// pick list when the number does not identify exactly one.
class frmSearchPatient : public common::Form, public ui::SharedForm<frmSearchPatient> {
    Q_OBJECT
    friend class ui::SharedForm<frmSearchPatient>;

public:
    bool SearchNow = false;
    void Show();
    void Find();

private:
    frmSearchPatient();
    void build() override;

    QComboBox* cmbPatientCode = nullptr;
    QLineEdit* txtIDNum = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtPatientName = nullptr;
    QPushButton* cmdView = nullptr;
};

} // namespace lookup
