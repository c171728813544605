/*
 * Shows four read-only CDF amounts in a modal window. The caller sets the four amount fields, and
 * Show formats them into the boxes before the window opens.
 */
#include "frmCdfViewing.h"

#include "cdfform.h"

#include <platform/convert.h>
#include <platform/uihost.h>

#include <QLineEdit>
#include <QPushButton>

namespace charging {

frmCdfViewing::frmCdfViewing() : Form(QStringLiteral("frmCdfViewing"), QStringLiteral("CDF")) {}

void frmCdfViewing::build() {
    const QString labels[4] = {QStringLiteral("Hospital Bill :"), QStringLiteral("Total CDF :"),
                               QStringLiteral("CDF Balance :"), QStringLiteral("Net Hosp. Bill After CDF :")};
    // The boxes come back in label order, so index 0 is the hospital bill and index 3 is the net
    // bill.
    const CdfLayout l = BuildCdfLayout(this, labels);
    lblTitle = l.title;
    txtHospBill = l.boxes[0];
    txtTotalCDF = l.boxes[1];
    txtCDFBalance = l.boxes[2];
    txtNetHospBill = l.boxes[3];
    cmdClose = l.close;
    setScheme({l.band}, {lblTitle});
    onClick(cmdClose, [this] { cmdClose_Click(); });
}

QString frmCdfViewing::Amount(platform::Money v) {
    // The absolute value is formatted with thousands separators and two decimals. A negative value
    // is wrapped in parentheses, so -1234.5 gives "(1,234.50)", while -0.001 gives "0.00" with no
    // parentheses.
    const QString n = v.abs().format(QStringLiteral("#,##0.00"));
    return v.isNegative() && n != QLatin1String("0.00") ? QStringLiteral("(") + n + QStringLiteral(")") : n;
}

void frmCdfViewing::Form_Activate() {
    txtHospBill->setText(Amount(HospBill));
    txtTotalCDF->setText(Amount(TotalCDF));
    txtCDFBalance->setText(Amount(CDFBalance));
    txtNetHospBill->setText(Amount(NetHospBill));
}

void frmCdfViewing::Show() {
    // The amounts are read when Show is called, so values set later do not appear.
    Form_Activate();
    ui::host().showModal(this);
}

void frmCdfViewing::cmdClose_Click() { accept(); }

} // namespace charging
