#pragma once
// The exams of one request batch (charge slip) of the current department;
// the user ticks some and gets their request numbers joined by "|".
#include <common/PickList.h>

class QCheckBox;
class QLineEdit;

namespace lookup {

class frmSelectExam : public common::PickList, public ui::SharedForm<frmSelectExam> {
    Q_OBJECT
    friend class ui::SharedForm<frmSelectExam>;

public:
    QString RequestNum;
    QString TransDate; // stored, not used
    QString RequestNumbers() const { return requestNumbers_; }

    void Show();
    void ToggleRow(int row);

private:
    frmSelectExam();
    void buildAboveList(QVBoxLayout* root) override;
    void buildButtonRow(QHBoxLayout* row) override;
    Rows rows() override;
    void formatList() override;
    void selectClicked() override;
    void tick(int row, bool on);

    QLineEdit* txtTransDate = nullptr;
    QCheckBox* chkAll = nullptr;
    QString requestNumbers_;
};

} // namespace lookup
