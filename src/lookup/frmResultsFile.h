#pragma once
// "Results File": the results of one patient in the current department,
// optionally of one radiologist, coloured by status; the user picks one.
#include <platform/forms.h>

#include <QDialog>

class QLabel;
class QPushButton;
namespace grid { class FlexGrid; }

namespace lookup {

class frmResultsFile : public QDialog, public ui::SharedForm<frmResultsFile> {
    Q_OBJECT
    friend class ui::SharedForm<frmResultsFile>;

public:
    QString PatientName, HospNum, RadCode, FormTitle;
    QString ResultCode() const { return resultCode_; }
    bool Valid() const { return valid_; }

    void Show();

private:
    frmResultsFile();
    void Form_Load();
    void select();
    void colourRows();

    QWidget* Shape1 = nullptr;
    QLabel* lblBand = nullptr;
    QLabel* lblPatientName = nullptr;
    grid::FlexGrid* grdTable = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdClose = nullptr;
    QString resultCode_;
    bool valid_ = false;
};

} // namespace lookup
