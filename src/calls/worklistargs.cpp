/*
 * Maps the walk-in registration and booking calls between named fields and positional values. Both
 * patient calls share WalkInPatient but order it differently: the add call puts the address before
 * the birth date, while the update call puts it after sex and civil status. Each toArgs/fromArgs
 * pair must therefore keep its own order.
 */
#include "worklistargs.h"

#include "callreader.h"

namespace calls {

QStringList CashPatientArgs::toArgs() const {
    const WalkInPatient& p = Patient;
    return {p.Number,      p.LastName,  p.FirstName,   p.MiddleName, p.HouseStreet, p.Barangay,
            p.AddressCode, p.BirthDate, p.CivilStatus, p.Age,        p.Sex};
}

CashPatientArgs CashPatientArgs::fromArgs(const QStringList& a) {
    expect(a, {11}, "spRadio_AddCashPatient");
    Reader r(a);
    CashPatientArgs x;
    WalkInPatient& p = x.Patient;
    r.read({&p.Number, &p.LastName, &p.FirstName, &p.MiddleName, &p.HouseStreet, &p.Barangay, &p.AddressCode,
            &p.BirthDate, &p.CivilStatus, &p.Age, &p.Sex});
    return x;
}

QStringList WalkInUpdateArgs::toArgs() const {
    const WalkInPatient& p = Patient;
    // Birth date, age, sex and civil status come before the address here, unlike the add call
    // above.
    return {p.Number, p.LastName,    p.FirstName,   p.MiddleName, p.BirthDate,  p.Age,
            p.Sex,    p.CivilStatus, p.HouseStreet, p.Barangay,   p.AddressCode};
}

WalkInUpdateArgs WalkInUpdateArgs::fromArgs(const QStringList& a) {
    expect(a, {11}, "spGlobal_UpdateWalkIn");
    Reader r(a);
    WalkInUpdateArgs x;
    WalkInPatient& p = x.Patient;
    r.read({&p.Number, &p.LastName, &p.FirstName, &p.MiddleName, &p.BirthDate, &p.Age, &p.Sex, &p.CivilStatus,
            &p.HouseStreet, &p.Barangay, &p.AddressCode});
    return x;
}

QStringList BookingArgs::toArgs() const {
    // Place 1 is sent empty and place 6 as the literal "REFNNUM"; fromArgs skips both, so neither
    // reaches the struct.
    return {QString(), ExamDate, ExamTime,  HospNum, IdNum, QStringLiteral("REFNNUM"),
            ExamID,    UserID,   RevenueID, DoctorID};
}

BookingArgs BookingArgs::fromArgs(const QStringList& a) {
    expect(a, {10}, "spRadio_SaveSchedule");
    Reader r(a);
    BookingArgs x;
    r.skip(1);
    r.read({&x.ExamDate, &x.ExamTime, &x.HospNum, &x.IdNum});
    r.skip(1);
    r.read({&x.ExamID, &x.UserID, &x.RevenueID, &x.DoctorID});
    return x;
}

} // namespace calls
