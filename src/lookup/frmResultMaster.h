#pragma once
// "Result Inquiry": patients with results in the current department, by
// admission number, last name, hospital number or file number.
#include <platform/forms.h>

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace grid { class FlexGrid; }

namespace lookup {

class frmResultMaster : public QDialog, public ui::SharedForm<frmResultMaster> {
    Q_OBJECT
    friend class ui::SharedForm<frmResultMaster>;

public:
    QString ResultCode() const { return resultCode_; }
    bool Valid() const { return valid_; }
    QString RecordName() const { return recordName_; }

    void Show();
    void Search();

private:
    frmResultMaster();
    void Form_Load();
    void select();

    QWidget* Shape1 = nullptr;
    QLabel* lblBand = nullptr;
    QLabel* lblSearch = nullptr;
    QComboBox* cmbSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    grid::FlexGrid* grdTable = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdClose = nullptr;
    QString resultCode_, recordName_;
    bool valid_ = false;
};

} // namespace lookup
