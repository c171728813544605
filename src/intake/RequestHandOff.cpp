/*
 * Forwards the hand-off steps to the out-patient window; the account number and company are looked
 * up by patient number.
 */
#include "RequestHandOff.h"

#include <common/ModFunc_Lookups.h>

#include <QLabel>

namespace intake::handoff {

void FillOutPatientAccount(charging::frmOutPatient& w, const QString& idNum) {
    w.SetAccount(common::GetAccountNum(idNum), common::GetAccountCompany(idNum));
}

void LockIdentity(charging::frmOutPatient& w) { w.LockIdentity(); }

} // namespace intake::handoff
