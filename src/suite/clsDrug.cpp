/*
 * Looks a stock item up at one location into clsDrugRecord and posts stock-card rows, always on
 * the session's current connection; InitConnect tells whether an open one exists.
 */
#include "clsDrug.h"

#include <db/db.h>

namespace suite {

bool clsDrug::InitConnect() { return db::hasConnection() && db::connection().isOpen(); }

bool clsDrugRecord::SearchDrug(qint64 itemCode, int locationID) { return SearchDrug(itemCode, locationID, QString()); }

bool clsDrugRecord::SearchDrug(qint64 itemCode, int locationID, const QString& idNum) {
    // Master fields come through a left join, so an item stocked without a tbInvMaster row still
    // counts as found, with an empty Description and Status false.
    db::Recordset r =
        db::open(QStringLiteral("SELECT i.ItemID, m.Description, COALESCE(i.OnHand, 0) AS OnHand, m.Status, "
                                "i.SellingPriceIn, i.SellingPriceOut "
                                "FROM tbInvent i LEFT OUTER JOIN tbInvMaster m ON m.ItemID = i.ItemID "
                                "WHERE i.ItemID = ? AND i.LocationID = ?"),
                 {QString::number(itemCode), QString::number(locationID)});
    // When the item is not stocked there, the record keeps what it held.
    if (r.isEmpty()) return false;
    ItemID = r.text("ItemID");
    Description = r.text("Description");
    LocationID = QString::number(locationID);
    PatientIdNum = idNum;
    Invent = r.toDouble("OnHand");
    // The item is inactive only when the status text is exactly "1" after trimming.
    Status = r.text("Status").trimmed() == QLatin1String("1");
    SellingPriceIn = platform::Money::fromVariant(r.value("SellingPriceIn"));
    SellingPriceOut = platform::Money::fromVariant(r.value("SellingPriceOut"));
    return true;
}

void clsDrugRecord::AppendStockCard(const QVariantList& v) {
    // Positions are one-based. QList::value gives an invalid QVariant past the end, so a short
    // list leaves the trailing columns empty.
    auto at = [&v](int position) { return v.value(position - 1); };
    auto text = [&](int position) { return db::Recordset::textOf(at(position)); };
    // A movement of a save (a charge's supply, a cancellation's return) is
    // one of the save's rows: held and written with its other rows.
    db::connection().appendRow(
        QStringLiteral("INSERT INTO tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, "
                       "Amount, UserID, TransType, RequestedByID, LocationID, RoomID, DeptCode, TransFlag, "
                       "RequestNum, MovementCode, ExtraAmount) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?)"),
        {text(1), text(2), text(3), text(4), text(5), at(6).toDouble(), at(8).toDouble(), text(9), text(10), text(11),
         text(12), text(14), text(16), text(18), text(21), text(22), text(31)});
}

} // namespace suite
