/*
 * Shows the physical-count window and holds its statements. The window reads locations and their
 * stock through a Store. AdjustToCount writes one count inside a transaction, as a guarded update
 * of tbInvent plus one stock-card row.
 */
#include "clsInventory.h"

#include "clsCurrentUser.h"
#include "frmInventoryAdjust.h"

#include <db/db.h>
#include <platform/kit.h>
#include <platform/uihost.h>

namespace suite {

void clsInventory::Adjust() {
    // Uses the logged-in user's connection when there is one, otherwise the session's connection.
    db::Connection& c = user_ && user_->Connected ? user_->SQLConnection() : db::connection();
    frmInventoryAdjust window(inventory::Store(c), user_ ? user_->employeecode() : QString());
    window.Show();
}

namespace inventory {

db::Recordset Locations(db::Connection& c) {
    return c.open(QStringLiteral("SELECT LocationID, Description FROM tbInvLocation ORDER BY LocationID"));
}

db::Recordset StockOf(db::Connection& c, const QString& locationID) {
    return c.open(QStringLiteral("SELECT i.ItemID, m.Description, COALESCE(i.OnHand, 0) AS OnHand FROM tbInvent i "
                                 "LEFT OUTER JOIN tbInvMaster m ON m.ItemID = i.ItemID "
                                 "WHERE i.LocationID = ? ORDER BY i.ItemID"),
                  {locationID});
}

Adjustment AdjustToCount(db::Connection& c, const QString& locationID, const QString& itemID, double counted,
                         const QString& userID) {
    if (counted < 0) throw db::Error(db::Error::Statement, QStringLiteral("A physical count cannot be negative."));
    db::Transaction t(c);
    const db::Recordset r = c.open(QStringLiteral("SELECT COALESCE(OnHand, 0) AS OnHand FROM tbInvent "
                                                  "WHERE ItemID = ? AND LocationID = ?"),
                                   {itemID, locationID});
    // Errors thrown before the commit leave t uncommitted; the all-or-nothing outcome the header
    // declares depends on this.
    if (r.isEmpty())
        throw db::Error(db::Error::Statement,
                        QStringLiteral("Item %1 is not stocked at location %2.").arg(itemID, locationID));
    Adjustment a;
    a.before = r.toDouble(QStringLiteral("OnHand"));
    a.after = counted;
    // An equal count commits with nothing written and returns a difference of 0.
    if (a.difference() == 0) {
        t.commit();
        return a;
    }
    // Only over the stock just read: a movement posted meanwhile by another
    // workstation is not overwritten unseen.
    if (c.execute(QStringLiteral("UPDATE tbInvent SET OnHand = ? WHERE ItemID = ? AND LocationID = ? "
                                 "AND COALESCE(OnHand, 0) = ?"),
                  {counted, itemID, locationID, a.before}) != 1)
        throw db::Error(
            db::Error::Conflict,
            QStringLiteral("The stock of item %1 changed while it was being adjusted; count it again.").arg(itemID));
    // Example: 12 on hand and 9 counted. OnHand becomes 9 only if it still reads 12; any
    // affected-row count other than one raises Conflict. The card row then gets Quantity -3,
    // Amount 0, and a RefNum of "PC" followed by the server's yyyyMMddHHmmss time.
    const QDateTime now = c.serverNow();
    c.execute(QStringLiteral("INSERT INTO tbInvStockCard (ItemID, TransDate, RefNum, Quantity, Amount, UserID, "
                             "TransType, LocationID, MovementCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {itemID, now.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")),
               QStringLiteral("PC") + now.toString(QStringLiteral("yyyyMMddHHmmss")), a.difference(), 0.0, userID,
               QStringLiteral("ADJ"), locationID, QStringLiteral("PC")});
    t.commit();
    return a;
}

// Wraps ui::guard with the fixed title.
bool Guarded(const std::function<void()>& action) { return ui::guard(QStringLiteral("Inventory"), action); }

} // namespace inventory

} // namespace suite
