#include "RequestHandOff.h"

#include <common/ModFunc_Lookups.h>

#include <QLabel>

namespace intake::handoff {

void FillOutPatientVisit(charging::frmOutPatient& w, const QString& idNum) {
    w.SetVisit(idNum, QStringLiteral("OPD"));
    w.SetAccount(common::GetAccountNum(idNum), common::GetAccountCompany(idNum));
}

void LockIdentity(charging::frmOutPatient& w) { w.LockIdentity(); }

} // namespace intake::handoff
