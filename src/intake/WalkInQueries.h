#pragma once
// Statements of the walk-in registration.
#include <db/recordset.h>
#include <suite/clsCodeSearch.h>

#include <QDate>
#include <QString>

#include <optional>

namespace intake {

// A walk-in patient as the registration window sends him. The birth date is
// "mm/dd/yyyy"; sex "M" or "F"; civil status a code "0" to "5".
struct WalkInEntry {
    QString lastName, firstName, middleName, houseStreet, barangay, addressCode, birthDate, civilStatus, age, sex;
};

// Registers the patient under the next walk-in number, with the audit row
// "SAVE WALK-IN MASTERFILE; WALKINNUM:<number>", in one transaction, and
// returns the number. A refused statement rolls everything back, the counter
// included, so a refused save never uses up a number. Throws db::Error.
QString RegisterWalkIn(const WalkInEntry& entry, const QString& actingEmployee, const QString& sectionForm);

// The walk-in master file: the patients whose last name (mode "0") or
// walk-in number (mode "1") starts with the text (HospNum, LastName,
// FirstName, MiddleName first).
db::Recordset ListWalkIn(const QString& mode, const QString& text);
// One walk-in patient (HospNum, LastName, FirstName, MiddleName, BirthDate,
// Age, Sex, CivilStatusId, Address1, Address2, Address3, ZipCode); no row
// when the number is not a walk-in's.
db::Recordset LoadWalkIn(const QString& hospNum);
// Corrects a registered walk-in patient (entry.birthDate "mm/dd/yyyy" or
// empty for none) with the audit row "SAVE EDITED WALK-IN DATA; WALKINNUM:
// <number>", both or neither. An unknown number is refused.
void UpdateWalkIn(const QString& hospNum, const WalkInEntry& entry, const QString& actingEmployee,
                  const QString& sectionForm);

// The code search's address look-up (the session's, with its pick list):
// the address whose zip code the text is, or the one the user picks from
// the listing (every address for an empty text); nothing when none was
// picked.
std::optional<suite::AddressRecordType> LookUpAddress(const QString& text);
// An address as the windows show it: "town, province".
QString TownAndProvince(const suite::AddressRecordType& a);

// A typed birth date: "mm/dd/yyyy" or "yyyy-mm-dd" (a time alone is no date).
std::optional<QDate> BirthDateOf(const QString& text);
// Whole years from the birth date to `today`: one less while this year's
// birthday is still to come.
int AgeInYears(const QDate& birth, const QDate& today);

} // namespace intake
