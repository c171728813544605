#pragma once
// "Register New Patient" of the patient pickers: the out-patient registration
// library (suite/RegistrationLibrary.h) is created, given the session
// connection, no user and the picker's search text, and started. Where it is
// not installed, or refuses the connection, the user is told "Quellin DLL is
// not properly installed."; a later failure shows its own description, with
// `failureIcon` (the common search list shows it critical, the out-patient
// list plain). The picker stays open either way and is not refreshed.
#include <QString>

namespace lookup {

void RegisterNewPatient(const QString& searchText, int failureIcon);

} // namespace lookup
