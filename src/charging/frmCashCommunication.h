#pragma once
// "Paid Assessment": the department's paid cashier items for a patient
// search. Process hands the items paid under the current row's OR number to
// the assessment window, which opens with the patient's last name.
//
// List columns (field k of the listing in column k): 2 last name, 3 OR number,
// 4 item.
#include <common/Form.h>

class QLabel;
class QLineEdit;
class QPushButton;
namespace grid {
class FlexGrid;
}

namespace charging {

class frmCashCommunication : public common::Form, public ui::SharedForm<frmCashCommunication> {
    Q_OBJECT
    friend class ui::SharedForm<frmCashCommunication>;

public:
    void Show();
    // The OR number taken by the last Process.
    QString OrNumber() const { return orNumber_; }

private:
    frmCashCommunication();
    void build() override;
    void Form_Load() override;
    void Form_Unload() override;
    void cmdSearch_Click();
    void cmdProcess_Click();

    QString orNumber_;
    QLineEdit* txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr, *cmdProcess = nullptr, *cmdClose = nullptr;
    grid::FlexGrid* grdListing = nullptr;
    QLabel* Label6 = nullptr;
    QWidget* Shape2 = nullptr;
};

} // namespace charging
