#pragma once
// The main window's openers of the supply request windows: each shows its
// window modally.
namespace receivables {

void OpenPharmacyRequest(); // "&Pharmacy Request (F2)"
void OpenCentralSupplyRequest(); // "CSR Request (F3)"

} // namespace receivables
