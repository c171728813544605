/*
 * Gives the two request windows their SupplyVariant values and gives the main window one opener
 * for each. frmPHEntry and frmCSEntry differ only in these values: the pharmacy switch, the object
 * name, the captions, the department (PH or CS), the stock location (20 or 21) and the pick list's
 * title.
 */
#include "frmCSEntry.h"
#include "frmPHEntry.h"
#include "SupplyRequestOpener.h"

namespace receivables {

frmPHEntry::frmPHEntry()
    : SupplyRequestEntry({.pharmacy = true,
                          .name = QStringLiteral("frmPHEntry"),
                          .caption = QStringLiteral("Pharmacy Request Entry"),
                          .activity = QStringLiteral("Pharmacy Request Entry Form"),
                          .department = QStringLiteral("PH"),
                          .location = QStringLiteral("20"),
                          .listTitle = QStringLiteral("list of medicines")}) {}

frmCSEntry::frmCSEntry()
    : SupplyRequestEntry({.pharmacy = false,
                          .name = QStringLiteral("frmCSEntry"),
                          .caption = QStringLiteral("CSS Request Entry"),
                          .activity = QStringLiteral("CSS Request Entry Form"),
                          .department = QStringLiteral("CS"),
                          .location = QStringLiteral("21"),
                          .listTitle = QStringLiteral("List of Supplies")}) {}

// Each opener takes its window's shared instance and shows it modally through Show.
void OpenPharmacyRequest() { frmPHEntry::instance().Show(); }
void OpenCentralSupplyRequest() { frmCSEntry::instance().Show(); }

} // namespace receivables
