#pragma once
// "Viewing": a patient's sponsor-fund ("CDF") figures beside the cost
// center's charges, read through clsPDAF for the current department. Set
// HospNum and IdNum (and the caption if wanted), then Show().
#include "clsPDAF.h"

#include <platform/forms.h>

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace charging {

class frmPDAF : public QDialog, public ui::SharedForm<frmPDAF> {
    Q_OBJECT
    friend class ui::SharedForm<frmPDAF>;

public:
    QString HospNum;
    QString IdNum;

    // Reads the balances and shows the window modally. A failed read is
    // thrown (db::Error) before the window shows, for the opener to report.
    void Show();

private:
    frmPDAF();
    void Form_Load();
    void Form_Activate();
    void cmdClose_Click();

    clsPDAF PDAF;
    QLabel* lblTitle = nullptr;
    QLineEdit* txtHospBill = nullptr;
    QLineEdit* txtTotalCDF = nullptr;
    QLineEdit* txtCDFBalance = nullptr;
    QLineEdit* txtNetHospBill = nullptr;
    QPushButton* cmdClose = nullptr;
};

} // namespace charging
