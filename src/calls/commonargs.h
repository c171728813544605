#pragma once
// The arguments of the calls the departments share, by name. As with the
// charging saves (saveargs.h), each call keeps its positional text values
// on the wire, and fromArgs refuses a call with another number of values.
#include <QString>
#include <QStringList>

namespace calls {

// spHrt_SaveRequestItems (13 values): one item of a request, as the drug
// and supply requests record it.
struct RequestItemArgs {
    QString RequestNum, RevenueID, TransDate, HospNum, IdNum, LocationID, ItemID, Quantity, Amount, RoomID, RefNum,
        NurseRequest, DoctorsID;

    QStringList toArgs() const;
    static RequestItemArgs fromArgs(const QStringList& a);
    bool operator==(const RequestItemArgs&) const = default;
};

} // namespace calls
