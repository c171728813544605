#pragma once
// Stock look-ups for supply and medicine lines.
#include <QString>

namespace common {

// Inventory switch 89 (a KeyValue other than 0); false without a row.
// Throws db::Error.
bool IsInventorySwitch89();
// Finds an item at a stock location through the drug library
// (session().DrugInfo); the library's record then describes it. Any failure
// (a code that is not a number, no library) answers false.
bool SearchDrug(const QString& itemCode, const QString& location, QString& IdNum);
// session().LastOnHand = stock on hand of the item at the location, 0 when
// none (reset before the query). Throws db::Error.
void GetOnHand(const QString& ItemID, const QString& LocationID);

} // namespace common
