#pragma once
// "CDF": shows five sponsor-fund amounts that its opener hands over (the
// in-patient window's CDF button). Set the amounts, then Show().
#include <platform/forms.h>

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace charging {

class frmCdfViewing : public QDialog, public ui::SharedForm<frmCdfViewing> {
    Q_OBJECT
    friend class ui::SharedForm<frmCdfViewing>;

public:
    double HospBill = 0;
    double TotalCDF = 0;
    double PaidCDF = 0;     // kept, not shown
    double CDFBalance = 0;
    double NetHospBill = 0;

    // Fills the boxes from the amounts and shows the window modally.
    void Show();
    // The amounts as shown: two decimals, digit grouping, negatives in parentheses.
    static QString Amount(double v);

private:
    frmCdfViewing();
    void Form_Load();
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
