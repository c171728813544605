#pragma once
// The patient pick list of the patient search window: the cash-assessment
// listing searched as the user types; OK confirms a row.
#include <platform/forms.h>

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
namespace grid { class FlexGrid; }

namespace lookup {

class frmPatientListRad : public QDialog, public ui::SharedForm<frmPatientListRad> {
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
    void Emphasize(grid::FlexGrid& grid, bool on);

private:
    frmPatientListRad();
    void Form_Load();
    void ok();

    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QCheckBox* chkAuto = nullptr;
    grid::FlexGrid* flexMSHList = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    qint16 topRowKeyCount_ = 0;
};

// Finds one admitted patient or out-patient by admission number, through the
// pick list when the number does not identify exactly one.
class frmSearchPatient : public QDialog, public ui::SharedForm<frmSearchPatient> {
    Q_OBJECT
    friend class ui::SharedForm<frmSearchPatient>;

public:
    bool SearchNow = false;
    void Show();
    void Find();

private:
    frmSearchPatient();
    void Form_Load();

    QComboBox* cmbPatientCode = nullptr;
    QLineEdit* txtIDNum = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtPatientName = nullptr;
    QPushButton* cmdFind = nullptr;
    QPushButton* cmdView = nullptr;
    QPushButton* cmdClose = nullptr;
};

} // namespace lookup
