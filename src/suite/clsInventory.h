#pragma once
// The inventory library, created at start-up where numbered setting 42 and
// the user's right 46 ask for it. Adjust shows its physical-count adjustment:
// the user picks a stock location and an item, types the quantity counted on
// the shelf, and the item's stock on hand at that location becomes that count;
// the difference is written to the stock card as an adjustment.
#include <db/recordset.h>

#include <QString>
#include <functional>

namespace db {
class Connection;
}

namespace suite {

class clsCurrentUser;

class clsInventory {
public:
    void setconnection(clsCurrentUser* user) { user_ = user; }
    clsCurrentUser* connectionUser() const { return user_; }

    // Shows the physical-count adjustment modally.
    void Adjust();

private:
    clsCurrentUser* user_ = nullptr;
};

// The statements of the physical-count adjustment, on the library's
// connection (the session's when none was given).
namespace inventory {

// The stock locations: LocationID, Description, ordered by location.
db::Recordset Locations(db::Connection& c);
// The stock of one location: ItemID, Description, OnHand (null read as 0),
// ordered by item.
db::Recordset StockOf(db::Connection& c, const QString& locationID);

// What a saved count changed.
struct Adjustment {
    double before = 0; // the stock on hand found when saving
    double after = 0; // the count
    double difference() const { return after - before; }
};

// In one transaction: sets the item's stock on hand at the location to the
// counted quantity and appends a stock-card row (TransType "ADJ", movement
// code "PC") with the difference, the user, the location and the server's
// date and time. A count equal to the stock on hand writes nothing. Throws
// db::Error when the item is not stocked at the location, when the count is
// negative, or when the database fails; nothing is then written.
Adjustment AdjustToCount(db::Connection& c, const QString& locationID, const QString& itemID, double counted,
                         const QString& userID);

// The statements above on one connection, as the adjustment window uses them.
class Store {
public:
    explicit Store(db::Connection& c) : c_(c) {}
    db::Recordset Locations() const { return inventory::Locations(c_); }
    db::Recordset StockOf(const QString& locationID) const { return inventory::StockOf(c_, locationID); }
    Adjustment AdjustToCount(const QString& locationID, const QString& itemID, double counted,
                             const QString& userID) const {
        return inventory::AdjustToCount(c_, locationID, itemID, counted, userID);
    }

private:
    db::Connection& c_;
};

// Runs an action of the adjustment window; a database failure is shown with
// its description (title "Inventory") and the action stops. False when it failed.
bool Guarded(const std::function<void()>& action);

} // namespace inventory

} // namespace suite
