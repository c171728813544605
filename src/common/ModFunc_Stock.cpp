/*
 * Inventory helpers: one reads inventory switch 89 from tbInvSwitch, one searches the session's
 * drug library, and one stores an item's on-hand quantity in session().LastOnHand.
 */
#include "ModFunc_Stock.h"

#include <db/db.h>
#include <platform/convert.h>
#include <session/session.h>

#include <cmath>

namespace common {

bool IsInventorySwitch89() {
    db::Recordset r =
        db::open(QStringLiteral("SELECT COALESCE(KeyValue, '0') AS KeyValue FROM tbInvSwitch WHERE IDKey = '89'"));
    if (r.isEmpty()) return false;
    try {
        return platform::CBool(platform::Trim(r.text("KeyValue")));
    } catch (const platform::ConversionError& e) {
        throw db::Error(db::Error::Statement, QStringLiteral("Inventory switch 89: ") + e.description());
    }
}

bool SearchDrug(const QString& itemCode, const QString& location, QString& IdNum) {
    try {
        const Session& s = session();
        if (!s.DrugInfo || !platform::IsNumeric(itemCode)) return false;
        // Fractions are dropped, so "1234.9" searches code 1234; any failure, including a
        // non-numeric location, answers false through the catch.
        const auto code = static_cast<qint64>(std::trunc(platform::CDbl(itemCode)));
        const int loc = platform::CInt(location);
        // The session's InventorySwitch89 flag picks the overload that also fills IdNum.
        if (s.InventorySwitch89) return s.DrugInfo->Drug.SearchDrug(code, loc, IdNum);
        return s.DrugInfo->Drug.SearchDrug(code, loc);
    } catch (...) {
        return false;
    }
}

void GetOnHand(const QString& ItemID, const QString& LocationID) {
    Session& s = session();
    // Reset first so a missing row leaves 0 rather than the previous item's quantity.
    s.LastOnHand = 0;
    db::Recordset r = db::open(QStringLiteral("SELECT COALESCE(OnHand, 0) AS Onhand FROM tbInvent "
                                              "WHERE ItemID = ? AND LocationID = ?"),
                               {ItemID, LocationID});
    if (!r.isEmpty()) s.LastOnHand = r.toDouble("Onhand");
}

} // namespace common
