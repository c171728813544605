#include "RequestHandOff.h"

#include <common/ModFunc_Lookups.h>

#include <QLabel>

namespace worklist::handoff {

void FillOutPatientVisit(charging::frmOutPatient& w, const QString& idNum) {
    w.SetVisit(idNum, QStringLiteral("OPD"));
    w.SetAccount(common::GetAccountNum(idNum), common::GetAccountCompany(idNum));
}

void LockIdentity(charging::frmInPatient& w) {
    for (QLineEdit* e : {w.txtHospNo, w.txtAdmNo, w.txtSname, w.txtFname, w.txtMname, w.txtRoomNo, w.txtAdmDate,
                         w.txtBirth, w.txtAge, w.txtHouse, w.txtBarangay, w.txtTown})
        e->setEnabled(false);
}

void LockIdentity(charging::frmOutPatient& w) { w.LockIdentity(); }

} // namespace worklist::handoff
