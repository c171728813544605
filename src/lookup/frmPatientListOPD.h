#pragma once
// The patient list of the search facade: a library object's patient list
// statement ("#1" current flag, "#2" search type, "#3" text), searched on
// opening, on Enter and on each click of the current-registration box.
#include "Statement.h"

#include <platform/forms.h>

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace grid { class FlexGrid; }

namespace lookup {

class frmPatientListOPD : public QDialog, public ui::SharedForm<frmPatientListOPD> {
    Q_OBJECT
    friend class ui::SharedForm<frmPatientListOPD>;

public:
    QString ResultCode() const { return resultCode_; }
    bool Valid() const { return valid_; }
    void setPatientRecord(const QString& t) { patientRecord_ = t; }
    QString PatientRecord() const { return QString(); }
    Statement spPatientList(const QString& current, const QString& type, const QString& criteria) const;
    QString ListCaption;
    Statement PatientQuery;
    QString CurrentCaption;

    void Show();
    void Search();

private:
    frmPatientListOPD();
    void Form_Load();
    void layoutGrid();
    void select();

    QWidget* Shape1 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* lblSearch = nullptr;
    QComboBox* cmbSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QCheckBox* chkCurrent = nullptr;
    grid::FlexGrid* grdTable = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdRegister = nullptr;
    QString resultCode_, patientRecord_;
    bool valid_ = false;
};

// The department whose registrations the facade's patient list colours.
QString& PatientListRevenueID();

} // namespace lookup
