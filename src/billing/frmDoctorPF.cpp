/*
 * Looks up the doctors' professional fees recorded on one charge slip and shows them in a grid;
 * cmdFind_Click, run by the "..." button, is the only action.
 */
#include "frmDoctorPF.h"

#include "ProfessionalFees.h"

#include <common/gridbind.h>
#include <platform/controls.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace billing {

frmDoctorPF::frmDoctorPF() : Form(QStringLiteral("frmDoctorPF"), QStringLiteral("Doctor Professional Fee")) {
    setMessageTitle(QString::fromLatin1(ui::kMsgTitle));
    setUnloadOnClose(true);
}

void frmDoctorPF::build() {
    auto* root = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(ui::make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("Chargslip Number:")));
    txtChargeSlip = ui::make<QLineEdit>(this, QStringLiteral("txtChargeSlip"));
    cmdFind = ui::make<QPushButton>(this, QStringLiteral("cmdFind"), QStringLiteral("..."));
    cmdFind->setToolTip(QStringLiteral("Search Assessment Requests"));
    row->addWidget(txtChargeSlip, 1);
    row->addWidget(cmdFind);
    root->addLayout(row);
    grdDetails = ui::make<grid::FlexGrid>(this, QStringLiteral("grdDetails"));
    grdDetails->setMinimumHeight(220);
    root->addWidget(grdDetails, 1);
    resize(900, 360);
    onClick(cmdFind, [this] { cmdFind_Click(); });
}

void frmDoctorPF::Show() { ui::host().showModal(&instance()); }

void frmDoctorPF::cmdFind_Click() {
    // An empty slip box does nothing and leaves the grid as it was.
    if (txtChargeSlip->text().isEmpty()) return;
    // The grid is cut to its header row first, so a slip with no fees shows an empty list rather
    // than the previous slip's rows.
    grdDetails->Clear();
    grdDetails->setRows(1);
    const db::Recordset r = ProcedurePF(txtChargeSlip->text());
    if (!r.isEmpty()) common::BindRecordset(*grdDetails, r);
    // These are the widths of the first 12 columns; the zero widths hide columns 6, 7 and 11.
    static const int widths[] = {1100, 2100, 1000, 1000, 700, 3500, 0, 0, 3000, 1500, 1200, 0};
    for (int c = 0; c < 12 && c < grdDetails->Cols(); ++c) grdDetails->setColWidth(c, widths[c]);
}

} // namespace billing
