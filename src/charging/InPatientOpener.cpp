/*
 * Shows the window that frmInPatient::instance returns, with nothing filled in.
 */
#include "InPatientOpener.h"

#include "frmInPatient.h"

namespace charging {

void ChargeInPatient() { frmInPatient::instance().Show(); }

} // namespace charging
