#pragma once
// The arguments of the work-list's calls (the walk-in registration, the
// bookings), by name. As with the charging
// saves (saveargs.h), each call keeps its positional text values on the
// wire, and fromArgs refuses a call with another number of values.
#include <QString>
#include <QStringList>

namespace calls {

// A walk-in patient as both calls carry him, each in its own order.
struct WalkInPatient {
    QString Number, LastName, FirstName, MiddleName, HouseStreet, Barangay, AddressCode;
    QString BirthDate; // "mm/dd/yyyy" or empty
    QString CivilStatus, Age, Sex;
    bool operator==(const WalkInPatient&) const = default;
};

// spRadio_AddCashPatient (11 values): number, the names, house and street,
// barangay, address code, birth date, civil status, age, sex.
struct CashPatientArgs {
    WalkInPatient Patient;

    QStringList toArgs() const;
    static CashPatientArgs fromArgs(const QStringList& a);
    bool operator==(const CashPatientArgs&) const = default;
};

// spGlobal_UpdateWalkIn (11 values): number, the names, birth date, age,
// sex, civil status, house and street, barangay, address code.
struct WalkInUpdateArgs {
    WalkInPatient Patient;

    QStringList toArgs() const;
    static WalkInUpdateArgs fromArgs(const QStringList& a);
    bool operator==(const WalkInUpdateArgs&) const = default;
};

// spRadio_SaveSchedule (10 values): one booked exam. The first place is sent
// empty and the sixth "REFNNUM"; no one reads them.
struct BookingArgs {
    QString ExamDate; // "mm/dd/yyyy"
    QString ExamTime, HospNum, IdNum, ExamID, UserID, RevenueID, DoctorID;

    QStringList toArgs() const;
    static BookingArgs fromArgs(const QStringList& a);
    bool operator==(const BookingArgs&) const = default;
};

} // namespace calls
