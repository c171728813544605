/*
 * Reads and writes walk-in patient records through stored procedures, and turns a typed birth date
 * into a date and an age. Registering and editing each run the data call and a user-update log
 * call inside one transaction. The record and its log line are therefore committed together.
 * Registration draws its new number from the server before adding the record and returns that
 * number.
 */
#include "WalkInQueries.h"

#include <db/db.h>
#include <platform/convert.h>

namespace worklist {

QString RegisterWalkIn(const WalkInEntry& e, const QString& actingEmployee, const QString& sectionForm) {
    // All three calls share this transaction, and nothing is committed unless the add and the log
    // call both return.
    db::Transaction t(db::connection());
    const QString number = db::call(QStringLiteral("spRadio_NextWalkInNum")).text("WalkInNum");
    db::call(QStringLiteral("VIZIVEDUR..spRadio_AddCashPatient"),
             {number, e.lastName, e.firstName, e.middleName, e.houseStreet, e.barangay, e.addressCode, e.birthDate,
              e.civilStatus, e.age, e.sex});
    // The log text carries the new number, so the log line names the record it created.
    db::call(QStringLiteral("BUILD_FILE..spBuild_LogUserUpdate"),
             {actingEmployee, sectionForm, QStringLiteral("SAVE WALK-IN MASTERFILE; WALKINNUM:") + number});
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
             {hospNum, e.lastName, e.firstName, e.middleName, e.birthDate, e.age, e.sex, e.civilStatus, e.houseStreet,
              e.barangay, e.addressCode});
    db::call(QStringLiteral("BUILD_FILE..spBuild_LogUserUpdate"),
             {actingEmployee, sectionForm, QStringLiteral("SAVE EDITED WALK-IN DATA; WALKINNUM:") + hospNum});
    t.commit();
}

// Returns no date for text that has neither a slash nor a dash, or that the platform does not
// accept as a date.
std::optional<QDate> BirthDateOf(const QString& text) {
    const QString t = text.trimmed();
    // Digits alone, such as 19850312, are refused here and never reach the platform date test.
    if (!t.contains(QLatin1Char('/')) && !t.contains(QLatin1Char('-'))) return std::nullopt;
    if (!platform::IsDate(t)) return std::nullopt;
    return platform::CDate(t).date();
}

int AgeInYears(const QDate& birth, const QDate& today) {
    int years = today.year() - birth.year();
    // The year difference drops by one while this year's birthday is still ahead. Born 2000-06-15,
    // on 2025-06-14 this gives 25 - 1 = 24. A 02-29 birthday on 02-28 counts as not yet reached.
    if (today.month() < birth.month() || (today.month() == birth.month() && today.day() < birth.day())) --years;
    return years;
}

} // namespace worklist
