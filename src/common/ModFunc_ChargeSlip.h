#pragma once
// Charge-slip numbers of the current department.
#include <QString>

namespace common {

// The next charge-slip number of the current department, its counter taken
// atomically on the server, so two workstations never get the same number:
// at a site with its own slip counters (siteSlipCounters) the revenue code
// followed by the counter (IPDSlip for an in-patient charge, OPDSlip
// otherwise); with RisSettings.SlipNumByRevenue,
// or a department keyword outside the seven sections, "C" + counter +
// CurrentRefNumSuffix; else "C" + counter + the section's letter (S X U N M W
// K). Sets LastSlipCounter and the section's last number.
// A missing counter row throws db::Error: the caller reports it in a message
// box titled "Viderurize Rerudev Odazoz" and stops its save.
QString GetChargeSlipNum(bool IsInPatient);
// Empties the seven per-section last numbers.
void ClearChargeSlipNums();
// The hook three print buttons call before printing; it does nothing.
void BeforePrint();

} // namespace common
