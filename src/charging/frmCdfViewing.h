#pragma once
// "CDF": shows five sponsor-fund amounts that its opener hands over (the
// in-patient window's CDF button). Set the amounts, then Show().
#include <common/Form.h>
#include <platform/money.h>

class QLabel;
class QLineEdit;
class QPushButton;

namespace charging {

class frmCdfViewing : public common::Form, public ui::SharedForm<frmCdfViewing> {
    Q_OBJECT
    friend class ui::SharedForm<frmCdfViewing>;

public:
    platform::Money HospBill;
    platform::Money TotalCDF;
    platform::Money PaidCDF; // kept, not shown
    platform::Money CDFBalance;
    platform::Money NetHospBill;

    // Fills the boxes from the amounts and shows the window modally.
    void Show();
    // The amounts as shown: two decimals, digit grouping, negatives in parentheses.
    static QString Amount(platform::Money v);

private:
    frmCdfViewing();
    void build() override;
    void Form_Activate();
    void cmdClose_Click();

    QLabel* lblTitle = nullptr;
    QLineEdit* txtHospBill = nullptr;
    QLineEdit* txtTotalCDF = nullptr;
    QLineEdit* txtCDFBalance = nullptr;
    QLineEdit* txtNetHospBill = nullptr;
    QPushButton* cmdClose = nullptr;
};

} // namespace charging
