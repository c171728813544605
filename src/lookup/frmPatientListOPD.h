#pragma once
// The patient list of the search facade: a library object's patient list
// statement ("#1" current flag, "#2" search type, "#3" text), searched on
// opening, on Enter and on each click of the current-registration box.
#include "Statement.h"

#include <common/PickList.h>

class QCheckBox;
class QComboBox;
class QLabel;

namespace lookup {

class frmPatientListOPD : public common::PickList, public ui::SharedForm<frmPatientListOPD> {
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

private:
    frmPatientListOPD();
    void buildSearchRow(QHBoxLayout* row) override;
    void buildAfterSearch(QHBoxLayout* row) override;
    void buildButtonRow(QHBoxLayout* row) override;
    Rows rows() override;
    void formatList() override;
    void pick(int row) override;
    void closeList() override;

    QLabel* lblSearch = nullptr;
    QComboBox* cmbSearch = nullptr;
    QCheckBox* chkCurrent = nullptr;
    QPushButton* cmdRegister = nullptr;
    QString resultCode_, patientRecord_;
    bool valid_ = false;
};

// The department whose registrations the facade's patient list colours.
QString& PatientListRevenueID();

} // namespace lookup
