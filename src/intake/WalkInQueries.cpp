/*
 * Wraps the walk-in statements: registration and correction each run their patient call and an
 * audit-log call inside one db::Transaction, while listing and loading pass straight through.
 * Small helpers parse a typed birth date, count age and look up an address through the code
 * search.
 */
#include "WalkInQueries.h"

#include <calls/worklistargs.h>
#include <common/ModFunc_Patient.h>
#include <db/db.h>
#include <platform/convert.h>
#include <session/session.h>

namespace intake {

namespace {
// The number fills Number: the freshly drawn walk-in number on registration, the existing hospital
// number on correction.
calls::WalkInPatient patientOf(const QString& number, const WalkInEntry& e) {
    return {.Number = number,
            .LastName = e.lastName,
            .FirstName = e.firstName,
            .MiddleName = e.middleName,
            .HouseStreet = e.houseStreet,
            .Barangay = e.barangay,
            .AddressCode = e.addressCode,
            .BirthDate = e.birthDate,
            .CivilStatus = e.civilStatus,
            .Age = e.age,
            .Sex = e.sex};
}
} // namespace

QString RegisterWalkIn(const WalkInEntry& e, const QString& actingEmployee, const QString& sectionForm) {
    db::Transaction t(db::connection());
    // The number is drawn inside the transaction, before the patient row that carries it and the
    // audit text that names it.
    const QString number = db::call(QStringLiteral("spRadio_NextWalkInNum")).text("WalkInNum");
    db::call(QStringLiteral("VIZIVEDUR..spRadio_AddCashPatient"),
             calls::CashPatientArgs{patientOf(number, e)}.toArgs());
    db::call(QStringLiteral("BUILD_FILE..spBuild_LogUserUpdate"),
             {actingEmployee, sectionForm, QStringLiteral("SAVE WALK-IN MASTERFILE; WALKINNUM:") + number});
    // Commit comes last, so a throw from any of the three calls skips it.
    t.commit();
    return number;
}

db::Recordset ListWalkIn(const QString& mode, const QString& text) {
    return db::call(QStringLiteral("PATIENT_DATA..spGlobal_ListWalkIn"), {mode, text});
}

db::Recordset LoadWalkIn(const QString& hospNum) {
    return db::call(QStringLiteral("PATIENT_DATA..spGlobal_LoadWalkIn"), {hospNum});
}

void UpdateWalkIn(const QString& hospNum, const WalkInEntry& e, const QString& actingEmployee,
                  const QString& sectionForm) {
    db::Transaction t(db::connection());
    db::call(QStringLiteral("PATIENT_DATA..spGlobal_UpdateWalkIn"),
             calls::WalkInUpdateArgs{patientOf(hospNum, e)}.toArgs());
    db::call(QStringLiteral("BUILD_FILE..spBuild_LogUserUpdate"),
             {actingEmployee, sectionForm, QStringLiteral("SAVE EDITED WALK-IN DATA; WALKINNUM:") + hospNum});
    t.commit();
}

std::optional<QDate> BirthDateOf(const QString& text) {
    const QString t = text.trimmed();
    // Only text with a slash or dash goes on to IsDate, so a time such as "10:30" stops here.
    if (!t.contains(QLatin1Char('/')) && !t.contains(QLatin1Char('-'))) return std::nullopt;
    if (!platform::IsDate(t)) return std::nullopt;
    return platform::CDate(t).date();
}

int AgeInYears(const QDate& birth, const QDate& today) {
    int years = today.year() - birth.year();
    // Born month 8 day 15, today month 8 day 14 of a year 24 later: 24 becomes 23.
    if (today.month() < birth.month() || (today.month() == birth.month() && today.day() < birth.day())) --years;
    return years;
}

std::optional<suite::AddressRecordType> LookUpAddress(const QString& text) {
    Session& s = session();
    suite::clsCodeSearch local;
    // The session's search is used when there is one, keeping its pick list; otherwise a local one
    // serves this call.
    suite::clsCodeSearch& search = s.CodeSearch ? *s.CodeSearch : local;
    search.SearchMode = true;
    QString code = text;
    // SearchListing receives a copy, so nothing it does to its argument reaches text.
    if (!search.SearchListing(code, suite::ListAddresses)) return std::nullopt;
    return search.AddressRecord;
}

QString TownAndProvince(const suite::AddressRecordType& a) { return common::TownAndProvince(a.Town, a.Province); }

} // namespace intake
