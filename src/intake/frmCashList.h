#pragma once
// "List of Cash Patient" (the cash patient list): the current section's
// items paid at the cashier and not yet taken into a request. A double
// click (or Enter) hands the row's receipt and patient name to the cash
// patient window.
#include <common/Form.h>

class QLabel;
class QLineEdit;
class QPushButton;
namespace grid {
class FlexGrid;
}

namespace intake {

class frmCashList : public common::Form, public ui::SharedForm<frmCashList> {
    Q_OBJECT
    friend class ui::SharedForm<frmCashList>;

public:
    // Shows a fresh list modally; a row handed over opens the cash patient
    // window once the list has closed.
    static void Open();

private:
    frmCashList();
    void build() override;
    void Form_Load() override;
    void Form_Unload() override;
    void cmdSearch_Click();
    void grdResult_DblClick();

    QLineEdit* txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr, *cmdClose = nullptr;
    grid::FlexGrid* grdResult = nullptr;
    QLabel* Label3 = nullptr;
    QString handedName_, handedReceipt_;
    bool handed_ = false;
};

} // namespace intake
