#pragma once
// "Requests Master File": the current department's requests searched by
// hospital number or last name, filtered by patient class, by the
// radiologist of the result and by verified results; the user picks one.
#include <platform/forms.h>

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace grid { class FlexGrid; }

namespace lookup {

class frmRequestMaster : public QDialog, public ui::SharedForm<frmRequestMaster> {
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
    void SearchRequestList();
    void LoadLoggedRadiologist();

protected:
    void done(int r) override;

private:
    frmRequestMaster();
    void Form_Load();
    void select();
    void showAllChanged();

    QLineEdit* txtSearch = nullptr;
    QCheckBox* ChkAll = nullptr;
    QLineEdit* txtRadsCode = nullptr;
    QLineEdit* txtRadsName = nullptr;
    QPushButton* cmdRadSearch = nullptr;
    QCheckBox* chkVerified = nullptr;
    QRadioButton* rbInOutpatients = nullptr;
    QRadioButton* rbInpatients = nullptr;
    QRadioButton* rbChargePatients = nullptr;
    QRadioButton* rbCashPatients = nullptr;
    QList<QRadioButton*> optDepartment;
    grid::FlexGrid* grdTable = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdClose = nullptr;

    QString requestCode_, resultCode_, radCode_, recordName_;
    bool valid_ = false;
    int radiologistMissing_ = 2;
    bool loading_ = false;
};

// Radiologists by name: writes the pick into frmRequestMaster's doctor fields.
class frmSearchRadTechRMaster : public QDialog, public ui::SharedForm<frmSearchRadTechRMaster> {
    Q_OBJECT
    friend class ui::SharedForm<frmSearchRadTechRMaster>;

public:
    QString SearchText() const;
    void setSearchText(const QString& text);
    void Show();
    void SearchRadiologistList();

private:
    frmSearchRadTechRMaster();
    void Form_Load();
    void select();

    QWidget* Shape1 = nullptr;
    QLabel* lblBand = nullptr;
    QLineEdit* txtSearch = nullptr;
    grid::FlexGrid* grdSelect = nullptr;
    QLabel* lblTotal = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdClose = nullptr;
};

} // namespace lookup
