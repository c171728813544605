// Server procedures of the receivable entry: the billed patients a late
// charge may go to, a patient's age from the birth date, and the account's
// late-charge record.
#include "procargs.h"
#include "registrations.h"

#include <db/connection.h>
#include <db/procedures.h>
#include <platform/convert.h>

#include <QDateTime>

namespace server {

namespace receivableprocs {

using db::Connection;
using db::Recordset;

// Whole years from `birth` to `today`; 0 for a birth date after today.
int yearsOld(const QDate& birth, const QDate& today) {
    int years = today.year() - birth.year();
    if (today < birth.addYears(years)) --years;
    return std::max(years, 0);
}

// spGlobal_BilledPatients(search text): the admissions and out-patient
// visits whose bill has been made, whose patient's last name starts with the
// text or whose admission / visit or hospital number is the text (every
// billed patient for an empty text). Fields in the picker's order: HospNum,
// IdNum, LastName, FirstName, MiddleName, RoomID, AdmDate, DcrDate,
// BillingDate, CivilStatus, Sex, BirthDate, Age (0: the picker asks
// Lab_GetAge), HouseStreet, Barangay, Town, Province, AccountNum,
// CompanyClassID. Last name, first name, then admission number.
Recordset billedPatients(Connection& c, const QStringList& a) {
    const QString text = a.value(0).trimmed();
    const QString fields = QStringLiteral(
        "m.HospNum AS HospNum, p.IdNum AS IdNum, m.LastName AS LastName, m.FirstName AS FirstName, "
        "m.MiddleName AS MiddleName, %1 AS RoomID, p.AdmDate AS AdmDate, p.DcrDate AS DcrDate, "
        "p.BillingDate AS BillingDate, m.CivilStatus AS CivilStatus, m.Sex AS Sex, m.BirthDate AS BirthDate, "
        "0 AS Age, m.HouseStreet AS HouseStreet, m.Barangay AS Barangay, m.Town AS Town, m.Province AS Province, "
        "p.AccountNum AS AccountNum, k.CompanyClass AS CompanyClassID");
    const QString filter = QStringLiteral(" WHERE p.BillingDate IS NOT NULL AND (? = '' OR %1 OR p.IdNum = ? "
                                          "OR p.HospNum = ?)")
                               .arg(likeColumn(QStringLiteral("m.LastName")));
    const QString join = QStringLiteral(" p JOIN tbMaster m ON m.HospNum = p.HospNum "
                                        "LEFT OUTER JOIN tbCoCompany k ON k.AccountNum = p.AccountNum");
    const QString sql = QStringLiteral("SELECT * FROM (SELECT ") + fields.arg(QStringLiteral("p.RoomID")) +
                        QStringLiteral(" FROM tbPatient") + join + filter + QStringLiteral(" UNION ALL SELECT ") +
                        fields.arg(QStringLiteral("''")) + QStringLiteral(" FROM tbOutPatient") + join + filter +
                        QStringLiteral(") b ORDER BY LastName, FirstName, IdNum");
    const QString pattern = prefixPattern(text);
    return c.open(sql, {text, pattern, text, text, text, pattern, text, text});
}

// Lab_GetAge(birth date "mm/dd/yyyy" or a stored date): Age, whole years on
// the server's date; no row when the text is no date.
Recordset getAge(Connection& c, const QStringList& a) {
    const QString t = a.value(0).trimmed();
    QDate birth = QDate::fromString(t.left(10), QStringLiteral("MM/dd/yyyy"));
    if (!birth.isValid()) birth = QDate::fromString(t.left(10), Qt::ISODate);
    if (!birth.isValid()) return Recordset({QStringLiteral("Age")}, {});
    return Recordset({QStringLiteral("Age")}, {{QString::number(yearsOld(birth, c.serverNow().date()))}});
}

// sp_Pars_UpdateReceivableOtherInfo(admission or visit number, mode): one
// more late charge saved for the account; the row is made on the first.
Recordset updateReceivableOtherInfo(Connection& c, const QStringList& a) {
    const QString idNum = a.value(0).trimmed();
    if (idNum.isEmpty()) refuse(QStringLiteral("sp_Pars_UpdateReceivableOtherInfo: no account number."));
    const QDateTime now = c.serverNow();
    const QString mode = a.value(1).trimmed();
    const int updated = c.execute(QStringLiteral("UPDATE tbReceivableOtherInfo SET LateCharges = LateCharges + 1, "
                                                 "Mode = ?, LastUpdate = ? WHERE IdNum = ?"),
                                  {mode, now, idNum});
    // A row just updated is there (this transaction holds it); only when none
    // was is the row looked for before one is made.
    if (updated == 0 &&
        c.open(QStringLiteral("SELECT IdNum FROM tbReceivableOtherInfo WHERE IdNum = ?"), {idNum}).isEmpty())
        c.execute(QStringLiteral("INSERT INTO tbReceivableOtherInfo (IdNum, LateCharges, Mode, LastUpdate) "
                                 "VALUES (?, 1, ?, ?)"),
                  {idNum, mode, now});
    return {};
}

} // namespace receivableprocs

void registerReceivableProcedures() {
    using namespace receivableprocs;
    db::procedures::add(QStringLiteral("spGlobal_BilledPatients"), billedPatients);
    db::procedures::add(QStringLiteral("Lab_GetAge"), getAge);
    db::procedures::add(QStringLiteral("sp_Pars_UpdateReceivableOtherInfo"), updateReceivableOtherInfo);
}

} // namespace server
