#pragma once
// The pick dialog of registered out-patients, searched by last name or
// admission number among current or all registrations.
#include <common/PickList.h>

class QCheckBox;
class QComboBox;

namespace lookup {

class frmRegisteredOPD : public common::PickList, public ui::SharedForm<frmRegisteredOPD> {
    Q_OBJECT
    friend class ui::SharedForm<frmRegisteredOPD>;

public:
    QString ResultCode() const { return resultCode_; }
    bool Valid() const { return valid_; }
    void setPatientRecord(const QString& text) { patientRecord_ = text; }
    QString PatientRecord() const { return QString(); }
    QString PatientType; // no effect

    void Show();

private:
    frmRegisteredOPD();
    void buildSearchRow(QHBoxLayout* row) override;
    void buildAfterSearch(QHBoxLayout* row) override;
    Rows rows() override;
    Rows rowsFrom(int first, int count) override;
    void formatList() override;
    void pick(int row) override;
    void searchPressed() override;
    void closeList() override;

    QComboBox* cmbSearch = nullptr;
    QCheckBox* chkCurrent = nullptr;
    QString resultCode_, patientRecord_;
    bool valid_ = false;
    int datedRows_ = 0; // the list's rows whose date is shown mm/dd/yyyy
};

} // namespace lookup
