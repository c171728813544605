#pragma once
// "Results File": the results of one patient in the current department,
// optionally of one radiologist, coloured by status; the user picks one.
#include <common/PickList.h>

class QLabel;

namespace lookup {

class frmResultsFile : public common::PickList, public ui::SharedForm<frmResultsFile> {
    Q_OBJECT
    friend class ui::SharedForm<frmResultsFile>;

public:
    QString PatientName, HospNum, RadCode, FormTitle;
    QString ResultCode() const { return resultCode_; }
    bool Valid() const { return valid_; }
    void Show();

private:
    frmResultsFile();
    void buildAboveList(QVBoxLayout* root) override;
    Rows rows() override;
    void formatList() override;
    void pick(int row) override;
    void closeList() override;
    void colourRows();

    QLabel* lblPatientName = nullptr;
    QString resultCode_;
    bool valid_ = false;
};

} // namespace lookup
