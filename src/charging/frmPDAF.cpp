/*
 * Shows a patient's sponsor-fund figures in a modal window with four read-only boxes. Callers set
 * HospNum and IdNum and then call Show, which refills the boxes through Form_Activate and opens
 * the window modally; Close accepts it. The boxes come from Form_Load's layout, so it must have
 * run before Show.
 */
#include "frmPDAF.h"

#include "MarkUpEngine.h"
#include "cdfform.h"

#include <platform/uihost.h>
#include <session/session.h>

#include <QLineEdit>
#include <QPushButton>

namespace charging {

frmPDAF::frmPDAF() { setObjectName(QStringLiteral("frmPDAF")); }

void frmPDAF::Form_Load() {
    setWindowTitle(QStringLiteral("Viewing"));
    const QString labels[4] = {QStringLiteral("Cost Center Charges :"), QStringLiteral("Total CDF :"),
                               QStringLiteral("CDF Balance :"), QStringLiteral("Net Hosp. Bill After CDF :")};
    // Boxes follow the label order: 0 is cost-center charges, 1 total fund, 2 balance, 3 net bill.
    const CdfLayout l = BuildCdfLayout(this, labels);
    lblTitle = l.title;
    txtHospBill = l.boxes[0];
    txtTotalCDF = l.boxes[1];
    txtCDFBalance = l.boxes[2];
    txtNetHospBill = l.boxes[3];
    cmdClose = l.close;
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

void frmPDAF::Form_Activate() {
    // The boxes are cleared, and the reused PDAF member is given this showing's patient and the
    // current revenue department before it is queried again.
    for (QLineEdit* box : {txtHospBill, txtTotalCDF, txtCDFBalance, txtNetHospBill}) box->clear();
    PDAF.HospNum = HospNum;
    PDAF.IdNum = IdNum;
    PDAF.DeptID = session().CurrentRevenueID;
    PDAF.Show_FundBalance();
    txtCDFBalance->setText(PlainNumber(PDAF.OutputFundBalance()));
    txtNetHospBill->setText(PlainNumber(PDAF.OutputNetBill()));
    txtTotalCDF->setText(PlainNumber(PDAF.OutputTotalFund()));
    txtHospBill->setText(PlainNumber(PDAF.OutputHospBill()));
}

void frmPDAF::Show() {
    Form_Activate();
    ui::host().showModal(this);
}

void frmPDAF::cmdClose_Click() { accept(); }

} // namespace charging
