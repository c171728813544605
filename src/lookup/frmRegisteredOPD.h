#pragma once
// The pick dialog of registered out-patients, searched by last name or
// admission number among current or all registrations.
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

class frmRegisteredOPD : public QDialog, public ui::SharedForm<frmRegisteredOPD> {
    Q_OBJECT
    friend class ui::SharedForm<frmRegisteredOPD>;

public:
    QString ResultCode() const { return resultCode_; }
    bool Valid() const { return valid_; }
    void setPatientRecord(const QString& text) { patientRecord_ = text; }
    QString PatientRecord() const { return QString(); }
    QString PatientType;   // no effect
    // The search statement.
    static Statement spOutpatient(const QString& current, const QString& field, const QString& criteria);

    void Show();
    void Search();

private:
    frmRegisteredOPD();
    void Form_Load();
    void layoutGrid();
    void select();

    QWidget* Shape2 = nullptr;
    QLabel* Label6 = nullptr;
    QComboBox* cmbSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QCheckBox* chkCurrent = nullptr;
    grid::FlexGrid* grdTable = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdClose = nullptr;

    QString resultCode_, patientRecord_;
    bool valid_ = false;
};

} // namespace lookup
