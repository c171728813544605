#pragma once
// Opens the in-patient request window empty (the main window's
// "IPD Request Entry(F4)"): the user then picks the admission.
namespace charging {
void ChargeInPatient();
}
