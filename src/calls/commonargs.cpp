/*
 * Converts one request item between its named fields and the 13 positional values of its save, in
 * a single order shared by toArgs and fromArgs.
 */
#include "commonargs.h"

#include "callreader.h"

namespace calls {

QStringList RequestItemArgs::toArgs() const {
    return {RequestNum, RevenueID, TransDate, HospNum, IdNum,        LocationID, ItemID,
            Quantity,   Amount,    RoomID,    RefNum,  NurseRequest, DoctorsID};
}

RequestItemArgs RequestItemArgs::fromArgs(const QStringList& a) {
    // A list of any other length throws before any field is read.
    expect(a, {13}, "spHrt_SaveRequestItems");
    Reader r(a);
    RequestItemArgs x;
    r.read({&x.RequestNum, &x.RevenueID, &x.TransDate, &x.HospNum, &x.IdNum, &x.LocationID, &x.ItemID, &x.Quantity,
            &x.Amount, &x.RoomID, &x.RefNum, &x.NurseRequest, &x.DoctorsID});
    return x;
}

} // namespace calls
