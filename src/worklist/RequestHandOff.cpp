/*
 * Hands a visit over to the out-patient charging form: fills its visit and account fields from the
 * admission number, and disables the identity fields so they cannot be edited.
 */
#include "RequestHandOff.h"

#include <common/ModFunc_Lookups.h>

#include <QLabel>

namespace worklist::handoff {

void FillOutPatientVisit(charging::frmOutPatient& w, const QString& idNum) {
    w.txtOPDNo->setText(idNum);
    w.txtRoomNo->setText(QStringLiteral("OPD"));
    w.txtAccountNum->setText(common::GetAccountNum(idNum));
    const QString company = common::GetAccountCompany(idNum);
    // The company name is looked up once and shown in both the account box and its label.
    w.txtAccount->setText(company);
    w.lblAccountName->setText(company);
}

void LockIdentity(charging::frmOutPatient& w) {
    for (QLineEdit* e : {w.txtHospNo, w.txtOPDNo, w.txtSname, w.txtFname, w.txtMname, w.txtRoomNo, w.txtAge, w.txtHouse,
                         w.txtBarangay, w.txtTown})
        e->setEnabled(false);
}

} // namespace worklist::handoff
