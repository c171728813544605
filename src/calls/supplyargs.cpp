/*
 * Writes one log-book item as the 22 positional values of Nurse_AppendNurseLogBook and reads it
 * back by name, keeping the call's fixed places.
 */
#include "supplyargs.h"

#include "callreader.h"

namespace calls {

QStringList NurseLogBookArgs::toArgs() const {
    const QString zero = QStringLiteral("0");
    // Place 12 is an empty QString(), place 17 is "N", place 18 is ItemFlag, and places 19 to 22
    // are the four zeros.
    return {HospNum,
            IdNum,
            PatientType,
            ItemID,
            Amount,
            Quantity,
            Dosage,
            RevenueID,
            RequestDate,
            ChargeRevenueID,
            DoctorID,
            QString(),
            UserID,
            Remarks,
            Description,
            RequestingRevenueID,
            QStringLiteral("N"),
            ItemFlag,
            zero,
            zero,
            zero,
            zero};
}

NurseLogBookArgs NurseLogBookArgs::fromArgs(const QStringList& a) {
    expect(a, {22}, "Nurse_AppendNurseLogBook");
    Reader r(a);
    NurseLogBookArgs x;
    r.read({&x.HospNum, &x.IdNum, &x.PatientType, &x.ItemID, &x.Amount, &x.Quantity, &x.Dosage, &x.RevenueID,
            &x.RequestDate, &x.ChargeRevenueID, &x.DoctorID});
    // Steps over the empty place 12.
    r.skip(1);
    r.read({&x.UserID, &x.Remarks, &x.Description, &x.RequestingRevenueID});
    // Steps over the "N" at place 17; the four zeros after ItemFlag are never read.
    r.skip(1);
    r.read({&x.ItemFlag});
    return x;
}

} // namespace calls
