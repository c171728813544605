// Server procedures of the walk-in patients: the next walk-in number and the
// registration of a walk-in patient.
#include "procargs.h"
#include "registrations.h"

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
        while (n < rest.size() && rest.at(n).isDigit())
            ++n;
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
        throw db::Error(db::Error::Statement,
                        QStringLiteral("The walk-in number counter is not set up."));
    WalkInCounter number(r.text(QStringLiteral("lastopd")));
    do
        ++number.value;
    while (walkInNumberTaken(c, number.text()));
    c.execute(QStringLiteral("UPDATE tbLastWalkInNum SET lastopd = ?, transnum = ?"),
              {number.text(), number.digits()});
    t.commit();
    return db::singleValue(QStringLiteral("WalkInNum"), number.text());
}

// spRadio_AddCashPatient(walk-in number, last name, first name, middle name,
// house and street, barangay, address code, birth date mm/dd/yyyy, civil
// status, age, sex): the walk-in row and the patient's master record.
Recordset addCashPatient(Connection& c, const QStringList& a) {
    const QString number = a.value(0).trimmed();
    if (number.isEmpty())
        throw db::Error(db::Error::Statement, QStringLiteral("A walk-in patient needs a number."));
    const std::optional<QDate> birth = dateArg(a.value(7));
    const QVariant birthValue = birth ? QVariant(QDateTime(*birth, QTime(0, 0))) : QVariant();
    db::Transaction t(c);
    c.execute(
        QStringLiteral(
            "INSERT INTO tbCashPatient (Hospnum, LastName, FirstName, MiddleName, HouseStreet, "
            "Barangay, "
            "ZipCode, BirthDate, CivilStatus, Age, Sex) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {number, a.value(1), a.value(2), a.value(3), a.value(4), a.value(5), a.value(6), birthValue,
         a.value(8), a.value(9), a.value(10)});
    c.execute(
        QStringLiteral("INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, "
                       "Sex, CivilStatus, "
                       "HouseStreet, Barangay, ZipCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {number, a.value(1), a.value(2), a.value(3), birthValue, a.value(10), a.value(8),
         a.value(4), a.value(5), a.value(6)});
    t.commit();
    return {};
}

} // namespace

void registerWalkInProcedures() {
    db::procedures::add(QStringLiteral("spRadio_NextWalkInNum"), nextWalkInNum);
    db::procedures::add(QStringLiteral("spRadio_AddCashPatient"), addCashPatient);
}

} // namespace server
