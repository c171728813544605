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

// The patient's hospital number and names.
template <class Window>
void FillNames(Window& w, const QString& hospNum, const QString& last, const QString& first, const QString& middle) {
    w.txtHospNo->setText(hospNum);
    w.txtSname->setText(last);
    w.txtFname->setText(first);
    w.txtMname->setText(middle);
}

inline void FillNames(charging::frmOutPatient& w, const QString& hospNum, const QString& last, const QString& first,
                      const QString& middle) {
    w.SetNames(hospNum, last, first, middle);
}

// The out-patient window's visit: its number, the room "OPD" and the visit's account.
void FillOutPatientVisit(charging::frmOutPatient& w, const QString& idNum);

// The identity fields handed over can no longer be edited.
void LockIdentity(charging::frmOutPatient& w);

} // namespace intake::handoff
