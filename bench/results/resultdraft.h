#pragma once
// The demo's stored X-ray draft R1002 opened in a new result window, as the
// work-list opens a row (the benchmarks that time the opening share it).
#include <results/frmResultEntry.h>

namespace bench {

// The opener's properties of the draft, set on a window not opened yet.
inline void aimAtDemoDraft(results::frmResultEntry* w) {
    w->propRequestnum = QStringLiteral("R1002");
    w->propRevenueID = QStringLiteral("XR");
    w->propGType = QStringLiteral("2"); // the X-ray section
    w->PropHospNum = QStringLiteral("L0001");
    w->PropRequestStatus = QStringLiteral("Y");
}

inline results::frmResultEntry* openDemoDraft() {
    auto* w = new results::frmResultEntry;
    aimAtDemoDraft(w);
    w->OpenRequest();
    return w;
}

} // namespace bench
