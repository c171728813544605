// Server procedures of the walk-in patients: the next walk-in number, the
// registration of a walk-in patient, the walk-in master file (list, load,
// correct) and the cash patient window's walk-in search.
#include "procargs.h"
#include "registrations.h"

#include <calls/worklistargs.h>
#include <db/procedures.h>
#include <db/connection.h>

namespace server {

using db::Connection;
using db::Recordset;

namespace {

// The number after a counter's last number: its first character (blanks
// trimmed) is the prefix, the leading digits of the rest its value.
// The prefix of a counter's last number (its first character, blanks
// trimmed) and the value of the leading digits of the rest (none gives 0).
struct WalkInCounter {
    QString prefix;
    qulonglong value = 0;
    explicit WalkInCounter(const QString& last) : prefix(last.left(1).trimmed()) {
        const QString rest = last.mid(1);
        qsizetype n = 0;
        while (n < rest.size() && rest.at(n).isDigit()) ++n;
        value = n == 0 ? 0 : rest.left(n).toULongLong();
    }
    QString digits() const { return QString::number(value); }
    QString text() const { return prefix + digits(); }
};

bool walkInNumberTaken(Connection& c, const QString& number) {
    return !c.open(QStringLiteral("SELECT Hospnum FROM tbCashPatient WHERE Hospnum = ? UNION ALL "
                                  "SELECT HospNum FROM tbMaster WHERE HospNum = ?"),
                   {number, number})
                .isEmpty();
}

// The patient's master record takes the town and province of his zip code
// from the address listing; a zip code the listing does not hold leaves them
// as they are.
void setTownOfZipCode(Connection& c, const QString& hospNum, const QString& zipCode) {
    if (zipCode.trimmed().isEmpty()) return;
    c.execute(QStringLiteral("UPDATE tbMaster SET Town = (SELECT a.Town FROM tbCoAddress a WHERE a.ZipCode = ?), "
                             "Province = (SELECT a.Province FROM tbCoAddress a WHERE a.ZipCode = ?) "
                             "WHERE HospNum = ? AND EXISTS (SELECT 1 FROM tbCoAddress a WHERE a.ZipCode = ?)"),
              {zipCode.trimmed(), zipCode.trimmed(), hospNum, zipCode.trimmed()});
}

// spRadio_NextWalkInNum(): advances the walk-in counter past every number
// already held by a walk-in or master record and returns the number
// (column WalkInNum). The counter stays locked until the caller's
// transaction ends, so concurrent registrations are served one after the
// other, and a rollback gives the number back. A missing counter row or an
// empty last number is refused.
Recordset nextWalkInNum(Connection& c, const QStringList&) {
    db::Transaction t(c);
    c.lockTable(QStringLiteral("tbLastWalkInNum"));
    // Touching the row first makes it this transaction's before it is read.
    c.execute(QStringLiteral("UPDATE tbLastWalkInNum SET lastopd = lastopd"));
    const Recordset r = c.open(QStringLiteral("SELECT lastopd FROM tbLastWalkInNum"));
    if (r.isEmpty() || r.text(QStringLiteral("lastopd")).isEmpty())
        throw db::Error(db::Error::Statement, QStringLiteral("The walk-in number counter is not set up."));
    WalkInCounter number(r.text(QStringLiteral("lastopd")));
    do ++number.value;
    while (walkInNumberTaken(c, number.text()));
    c.execute(QStringLiteral("UPDATE tbLastWalkInNum SET lastopd = ?, transnum = ?"), {number.text(), number.digits()});
    t.commit();
    return db::singleValue(QStringLiteral("WalkInNum"), number.text());
}

// spRadio_AddCashPatient (calls::CashPatientArgs): the walk-in row and the
// patient's master record (with the town and province of his zip code).
Recordset addCashPatient(Connection& c, const QStringList& args) {
    const calls::WalkInPatient p = calls::CashPatientArgs::fromArgs(args).Patient;
    const QString number = p.Number.trimmed();
    if (number.isEmpty()) throw db::Error(db::Error::Statement, QStringLiteral("A walk-in patient needs a number."));
    const std::optional<QDate> birth = dateArg(p.BirthDate);
    const QVariant birthValue = birth ? QVariant(QDateTime(*birth, QTime(0, 0))) : QVariant();
    db::Transaction t(c);
    c.execute(QStringLiteral("INSERT INTO tbCashPatient (Hospnum, LastName, FirstName, MiddleName, HouseStreet, "
                             "Barangay, "
                             "ZipCode, BirthDate, CivilStatus, Age, Sex) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {number, p.LastName, p.FirstName, p.MiddleName, p.HouseStreet, p.Barangay, p.AddressCode, birthValue,
               p.CivilStatus, p.Age, p.Sex});
    c.execute(QStringLiteral("INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, "
                             "Sex, CivilStatus, "
                             "HouseStreet, Barangay, ZipCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {number, p.LastName, p.FirstName, p.MiddleName, birthValue, p.Sex, p.CivilStatus, p.HouseStreet,
               p.Barangay, p.AddressCode});
    setTownOfZipCode(c, number, p.AddressCode);
    t.commit();
    return {};
}

// spGlobal_ListWalkIn(mode, text): the walk-in patients whose last name
// (mode "0") or walk-in number (mode "1") starts with the text; every one
// for an empty text. The number, the names, then birth date and sex.
Recordset listWalkIn(Connection& c, const QStringList& a) {
    const bool byNumber = a.value(0).trimmed() == QLatin1String("1");
    const QString column = byNumber ? QStringLiteral("Hospnum") : QStringLiteral("LastName");
    return c.open(
        QStringLiteral("SELECT Hospnum AS HospNum, LastName, FirstName, MiddleName, BirthDate, Sex "
                       "FROM tbCashPatient WHERE ") +
            likeColumn(column) + QStringLiteral(" ORDER BY ") +
            (byNumber ? QStringLiteral("Hospnum") : QStringLiteral("LastName, FirstName, MiddleName, Hospnum")),
        {prefixPattern(a.value(1).trimmed())});
}

// spGlobal_LoadWalkIn(walk-in number): the walk-in patient with his
// address (Address3: town and province of his master record).
Recordset loadWalkIn(Connection& c, const QStringList& a) {
    return c.open(QStringLiteral("SELECT w.Hospnum AS HospNum, w.LastName, w.FirstName, w.MiddleName, w.BirthDate, "
                                 "w.Age, w.Sex, w.CivilStatus AS CivilStatusId, w.HouseStreet AS Address1, "
                                 "w.Barangay AS Address2, CASE WHEN COALESCE(m.Town, '') = '' AND "
                                 "COALESCE(m.Province, '') = '' THEN '' ELSE COALESCE(m.Town, '') || ', ' || "
                                 "COALESCE(m.Province, '') END AS Address3, w.ZipCode "
                                 "FROM tbCashPatient w LEFT JOIN tbMaster m ON m.HospNum = w.Hospnum "
                                 "WHERE w.Hospnum = ?"),
                  {a.value(0).trimmed()});
}

// spGlobal_UpdateWalkIn (calls::WalkInUpdateArgs): corrects the walk-in row
// and his master record together (an empty birth date stores none; the town
// and province follow the zip code). An empty or unknown number is refused.
Recordset updateWalkIn(Connection& c, const QStringList& args) {
    const calls::WalkInPatient p = calls::WalkInUpdateArgs::fromArgs(args).Patient;
    const QString number = p.Number.trimmed();
    if (number.isEmpty()) throw db::Error(db::Error::Statement, QStringLiteral("No walk-in patient was given."));
    const std::optional<QDate> birth = dateArg(p.BirthDate);
    const QVariant birthValue =
        birth ? QVariant(QDateTime(*birth, QTime(0, 0))) : QVariant(QMetaType::fromType<QDateTime>());
    db::Transaction t(c);
    const int changed = c.execute(
        QStringLiteral("UPDATE tbCashPatient SET LastName = ?, FirstName = ?, MiddleName = ?, BirthDate = ?, Age = ?, "
                       "Sex = ?, CivilStatus = ?, HouseStreet = ?, Barangay = ?, ZipCode = ? WHERE Hospnum = ?"),
        {p.LastName, p.FirstName, p.MiddleName, birthValue, p.Age, p.Sex, p.CivilStatus, p.HouseStreet, p.Barangay,
         p.AddressCode, number});
    if (changed != 1)
        throw db::Error(db::Error::Statement, QStringLiteral("Walk-in patient %1 is not registered.").arg(number));
    c.execute(QStringLiteral("UPDATE tbMaster SET LastName = ?, FirstName = ?, MiddleName = ?, BirthDate = ?, Sex = ?, "
                             "CivilStatus = ?, HouseStreet = ?, Barangay = ?, ZipCode = ? WHERE HospNum = ?"),
              {p.LastName, p.FirstName, p.MiddleName, birthValue, p.Sex, p.CivilStatus, p.HouseStreet, p.Barangay,
               p.AddressCode, number});
    setTownOfZipCode(c, number, p.AddressCode);
    t.commit();
    return {};
}

// spRadio_CashPatient(name): the walk-in patients whose last name starts
// with the text, in the columns the cash patient window reads by position:
// number, registration number (the walk-in number), names, address, birth
// date, age, civil status, sex.
Recordset cashPatient(Connection& c, const QStringList& a) {
    return c.open(QStringLiteral("SELECT w.Hospnum AS HospNum, w.Hospnum AS IdNum, w.LastName, w.FirstName, "
                                 "w.MiddleName, w.HouseStreet, w.Barangay, COALESCE(m.Town, '') AS Town, w.BirthDate, "
                                 "w.Age, w.CivilStatus, w.Sex FROM tbCashPatient w "
                                 "LEFT JOIN tbMaster m ON m.HospNum = w.Hospnum WHERE ") +
                      likeColumn(QStringLiteral("w.LastName")) +
                      QStringLiteral(" ORDER BY w.LastName, w.FirstName, w.MiddleName, w.Hospnum"),
                  {prefixPattern(a.value(0).trimmed())});
}

} // namespace

void registerWalkInProcedures() {
    db::procedures::add(QStringLiteral("spRadio_NextWalkInNum"), nextWalkInNum);
    db::procedures::add(QStringLiteral("spRadio_AddCashPatient"), addCashPatient);
    db::procedures::add(QStringLiteral("spGlobal_ListWalkIn"), listWalkIn);
    db::procedures::add(QStringLiteral("spGlobal_LoadWalkIn"), loadWalkIn);
    db::procedures::add(QStringLiteral("spGlobal_UpdateWalkIn"), updateWalkIn);
    db::procedures::add(QStringLiteral("spRadio_CashPatient"), cashPatient);
}

} // namespace server
