#pragma once
// The main window's out-patient charging: pick a registered out-patient,
// refuse a bill closed today and a personal account under the cash-only
// rule, then fill the out-patient request window and show it.
namespace charging {
void ChargeOutPatient();
}
