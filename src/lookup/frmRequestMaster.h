#pragma once
// "Requests Master File": the current department's requests searched by
// hospital number or last name, filtered by patient class, by the
// radiologist of the result and by verified results; the user picks one.
#include <common/PickList.h>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace lookup {

class frmRequestMaster : public common::PickList, public ui::SharedForm<frmRequestMaster> {
    Q_OBJECT
    friend class ui::SharedForm<frmRequestMaster>;
    friend class frmSearchRadTechRMaster;

public:
    QString RequestCode() const { return requestCode_; }
    QString ResultCode() const { return resultCode_; }
    bool Valid() const { return valid_; }
    QString RadCode() const { return radCode_; }
    QString RecordName() const { return recordName_; }
    QString SearchCriteria;

    void Show();
    void SearchRequestList() { Search(); }
    void LoadLoggedRadiologist();

protected:
    void done(int r) override;

private:
    frmRequestMaster();
    void buildSearchRow(QHBoxLayout* row) override;
    void buildAboveList(QVBoxLayout* root) override;
    Rows rows() override;
    void formatList() override;
    void pick(int row) override;
    void closeList() override;
    void showAllChanged();
    void radiologistFieldsFollowShowAll();

    QCheckBox* ChkAll = nullptr;
    QLineEdit* txtRadsCode = nullptr;
    QLineEdit* txtRadsName = nullptr;
    QCheckBox* chkVerified = nullptr;
    QRadioButton* rbInOutpatients = nullptr;
    QRadioButton* rbInpatients = nullptr;
    QRadioButton* rbChargePatients = nullptr;
    QRadioButton* rbCashPatients = nullptr;
    QList<QRadioButton*> optDepartment;

    QString requestCode_, resultCode_, radCode_, recordName_;
    bool valid_ = false;
    int radiologistMissing_ = 2;
    bool loading_ = false;
};

// Radiologists by name: writes the pick into frmRequestMaster's doctor fields.
class frmSearchRadTechRMaster : public common::PickList, public ui::SharedForm<frmSearchRadTechRMaster> {
    Q_OBJECT
    friend class ui::SharedForm<frmSearchRadTechRMaster>;

public:
    void setSearchText(const QString& text);
    void Show();
    void SearchRadiologistList() { Search(); }

private:
    frmSearchRadTechRMaster();
    Rows rows() override;
    void formatList() override;
    void pick(int row) override;
};

} // namespace lookup
