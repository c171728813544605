#pragma once
// The arguments of the nursing stations' supply requests, by name. As with
// the charging saves (saveargs.h), each call keeps its positional text
// values on the wire, the fixed values and empty places included, and
// fromArgs refuses a call with another number of values.
#include <QString>
#include <QStringList>

namespace calls {

// Nurse_AppendNurseLogBook (22 values): one requested item of the log book.
// Place 12 is sent empty, place 17 "N" and places 19 to 22 "0"; no one
// reads them.
struct NurseLogBookArgs {
    QString HospNum, IdNum;
    QString PatientType; // "I"/"O"
    QString ItemID, Amount, Quantity, Dosage;
    QString RevenueID; // the department that fills the request ("PH", "CS")
    QString RequestDate; // "mm/dd/yyyy hh:mm:ss AM/PM"
    QString ChargeRevenueID, DoctorID;
    QString UserID; // the acting employee
    QString Remarks, Description, RequestingRevenueID, ItemFlag;

    QStringList toArgs() const;
    static NurseLogBookArgs fromArgs(const QStringList& a);
    bool operator==(const NurseLogBookArgs&) const = default;
};

} // namespace calls
