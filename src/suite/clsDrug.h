#pragma once
// The drug-information library: finds a stock item at a location and makes
// it the current drug record, and posts stock-card movements. It works on
// the session's connection at the moment of each call, so a re-login never
// leaves it on a closed connection.
#include <platform/money.h>

#include <QString>
#include <QVariantList>

namespace suite {

// The library's current drug record.
class clsDrugRecord {
public:
    // Looks the item up at the stock location; true when it is stocked there,
    // and the record then describes it. The four-argument form also receives
    // the patient's encounter number (kept in PatientIdNum).
    bool SearchDrug(qint64 itemCode, int locationID);
    bool SearchDrug(qint64 itemCode, int locationID, const QString& idNum);

    // One stock movement with the library's positional values (position 1 =
    // index 0; an invalid QVariant is an omitted position):
    //  1 HospNum, 2 IdNum, 3 ItemID, 4 date "MM/dd/yyyy hh:mm", 5 RefNum,
    //  6 Quantity, 7 0, 8 Amount, 9 acting employee, 10 transaction type,
    //  11 RequestedByID, 12 LocationID, 13 "", 14 RoomID, 15 0,
    //  16 and 17 department code, 18 flag or revenue code, 21 RequestNum,
    //  22 movement code, 31 extra amount. Throws db::Error. Inside a save
    //  (db::SaveScope) the row waits with the save's other rows and goes
    //  with them (db::Connection::appendRow).
    void AppendStockCard(const QVariantList& values);

    QString ItemID, Description, LocationID, PatientIdNum;
    double Invent = 0; // stock on hand at the location
    bool Status = false; // true when the item is inactive
    // Selling prices at the location: to admitted patients and to out-patients.
    platform::Money SellingPriceIn, SellingPriceOut;
};

class clsDrug {
public:
    // True when the session has an open connection for the library.
    bool InitConnect();
    clsDrugRecord Drug;
};

} // namespace suite
