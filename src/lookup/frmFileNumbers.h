#pragma once
// "File Numbers Used": the last file number issued for the current
// department and the issued file numbers in four display types.
#include <common/PickList.h>

class QComboBox;
class QLabel;

namespace lookup {

class frmFileNumbers : public common::PickList, public ui::SharedForm<frmFileNumbers> {
    Q_OBJECT
    friend class ui::SharedForm<frmFileNumbers>;

public:
    void Show();
    void LoadFileNumbers() { Search(); }

private:
    frmFileNumbers();
    void buildSearchRow(QHBoxLayout* row) override;
    Rows rows() override;
    Rows rowsFrom(int first, int count) override;
    void formatList() override;
    void displayChosen();

    QLabel* lblLastNumber = nullptr;
    QComboBox* cmbDisplay = nullptr;
    bool loading_ = false;
};

} // namespace lookup
