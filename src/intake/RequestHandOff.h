#pragma once
// What the request intake's hand-offs (the ward-request inbox and the exam
// schedule) write into the request windows alike.
#include <charging/frmInPatient.h>
#include <charging/frmOutPatient.h>

#include <QLineEdit>
#include <QString>

namespace intake::handoff {

// The kind of patient of a patient number: an admission number ends in a
// digit; any other number (or none) is an out-patient's.
inline bool IsAdmission(const QString& idNum) { return !idNum.isEmpty() && idNum.back().isDigit(); }

// The visit's account (its number and company) in the out-patient window.
void FillOutPatientAccount(charging::frmOutPatient& w, const QString& idNum);

// The identity fields handed over can no longer be edited.
void LockIdentity(charging::frmOutPatient& w);

} // namespace intake::handoff
