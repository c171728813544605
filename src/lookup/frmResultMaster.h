#pragma once
// "Result Inquiry": patients with results in the current department, by
// admission number, last name, hospital number or file number.
#include <common/PickList.h>

class QComboBox;

namespace lookup {

class frmResultMaster : public common::PickList, public ui::SharedForm<frmResultMaster> {
    Q_OBJECT
    friend class ui::SharedForm<frmResultMaster>;

public:
    QString ResultCode() const { return resultCode_; }
    bool Valid() const { return valid_; }
    QString RecordName() const { return recordName_; }

    void Show();

private:
    frmResultMaster();
    void buildSearchRow(QHBoxLayout* row) override;
    Rows rows() override;
    void pick(int row) override;
    void closeList() override;

    QComboBox* cmbSearch = nullptr;
    QString resultCode_, recordName_;
    bool valid_ = false;
};

} // namespace lookup
