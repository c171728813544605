// Procedures of the patient ledger, the statement of account, the charge
// reprint list and the list of emergency patients later admitted:
//
//   sp_Hemo_PatientInfoForSOA   one admission's (or visit's) patient row
//   spRadio_Ledger              prepares the user's ledger rows (tbRadioLedger)
//   spRadio_LedgerRows          the rows the user prepared, with the balance
//   spRadio_StatementOfAccount  a section's charge lines and the payments
//   spRadio_SOAHospitalBill     the admission's charges by section
//   spRadio_SOAMedicalFee       the admission's doctors' fees
//   spRadio_ChargesbyPatient    one section's charge lines of an admission
//   Radio_CheckAdmittedER       emergency requests of patients later admitted
//
// An admission number is compared trimmed. A charge line with a negative
// amount (a reversal) is a credit of the ledger, any other line a debit.
#include "procargs.h"
#include "registrations.h"

#include <db/connection.h>
#include <db/error.h>
#include <db/procedures.h>
#include <platform/convert.h>

namespace server {
namespace ledger_procs {
namespace {

using db::Connection;
using db::Recordset;

QDateTime dateTimeOf(const QVariant& v) {
    const QString t = Recordset::textOf(v);
    QDateTime dt = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid()) dt = QDateTime(QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return dt;
}
QString dayOf(const QVariant& v) {
    const QDateTime dt = dateTimeOf(v);
    return dt.isValid() ? platform::Format(dt, QStringLiteral("mm/dd/yyyy")) : QString();
}
QString timeOf(const QVariant& v) {
    const QDateTime dt = dateTimeOf(v);
    return dt.isValid() ? platform::Format(dt, QStringLiteral("hh:mm AM/PM")) : QString();
}

// Narrows a statement to one section's revenue code; an empty code keeps
// every section.
void andRevenue(QString& sql, QVariantList& args, const QString& column, const QString& revenue) {
    if (revenue.trimmed().isEmpty()) return;
    sql += QStringLiteral(" AND UPPER(%1) = UPPER(?)").arg(column);
    args << revenue.trimmed();
}

// sp_Hemo_PatientInfoForSOA(hospital number, admission number): the
// admission (an in-patient number ends in a digit) or the out-patient visit,
// at most one row. `company` is the paying account, the hospital number for
// a patient who pays personally.
Recordset patientInfo(Connection& c, const QStringList& a) {
    const QString hosp = a.value(0).trimmed(), id = a.value(1).trimmed();
    const bool admitted = !id.isEmpty() && id.back().isDigit();
    const QString sql =
        admitted ? QStringLiteral("SELECT p.AccountNum, m.LastName, m.FirstName, m.MiddleName, m.HouseStreet, "
                                  "m.Barangay, m.Town, m.Province, COALESCE(NULLIF(p.AccountNum, ''), p.HospNum) "
                                  "AS company, p.HospNum, p.AdmDate, p.DcrDate, p.RoomID, r.RoomRate "
                                  "FROM tbPatient p JOIN tbMaster m ON m.HospNum = p.HospNum "
                                  "LEFT JOIN tbCoRoom r ON r.RoomID = p.RoomID "
                                  "WHERE UPPER(p.HospNum) = UPPER(?) AND p.IdNum = ?")
                 : QStringLiteral("SELECT o.AccountNum, m.LastName, m.FirstName, m.MiddleName, m.HouseStreet, "
                                  "m.Barangay, m.Town, m.Province, "
                                  "COALESCE(NULLIF(o.company, ''), NULLIF(o.AccountNum, ''), o.HospNum) AS "
                                  "company, "
                                  "o.HospNum, o.AdmDate, o.DcrDate, NULL AS RoomID, NULL AS RoomRate "
                                  "FROM tbOutPatient o JOIN tbMaster m ON m.HospNum = o.HospNum "
                                  "WHERE UPPER(o.HospNum) = UPPER(?) AND o.IdNum = ?");
    const Recordset r = c.open(sql, {hosp, id});
    const QStringList fields = {"AccountNum", "PatientName", "Address1", "Address2", "company", "HospNum",
                                "AdmDate",    "AdmTime",     "DcrDate",  "DcrTime",  "RoomID",  "RoomRate"};
    QList<QVariantList> rows;
    if (!r.isEmpty()) {
        auto joined = [](const QStringList& parts, const QString& sep) {
            QStringList kept;
            for (const QString& p : parts)
                if (!p.trimmed().isEmpty()) kept << p.trimmed();
            return kept.join(sep);
        };
        const QString name = r.text("LastName") + QStringLiteral(", ") +
                             joined({r.text("FirstName"), r.text("MiddleName")}, QStringLiteral(" "));
        const QString line1 = joined({r.text("HouseStreet"), r.text("Barangay")}, ", ");
        const QString line2 = joined({r.text("Town"), r.text("Province")}, ", ");
        const QVariant adm = r.value("AdmDate"), dcr = r.value("DcrDate");
        rows << QVariantList{r.value("AccountNum"),
                             name,
                             line1.isEmpty() ? QVariant() : QVariant(line1),
                             line2.isEmpty() ? QVariant() : QVariant(line2),
                             r.value("company"),
                             r.value("HospNum"),
                             dayOf(adm),
                             timeOf(adm),
                             dcr.isNull() ? QVariant() : QVariant(dayOf(dcr)),
                             dcr.isNull() ? QVariant() : QVariant(timeOf(dcr)),
                             r.value("RoomID"),
                             r.value("RoomRate")};
    }
    return Recordset(fields, rows);
}

// The charge lines of an admission, of one section (a revenue code) or of
// every section (empty), by section, then date and slip.
Recordset ledgerLines(Connection& c, const QString& idNum, const QString& revenue) {
    QString sql =
        QStringLiteral("SELECT COALESCE(v.SectionName, ch.RevenueID) AS GroupKey, ch.RevenueID, ch.TransDate, "
                       "ch.RefNum, ch.ItemID, ch.Description, ch.Quantity, COALESCE(ch.Amount, 0) AS Amount, "
                       "CASE WHEN ch.Amount < 0 THEN 0 ELSE COALESCE(ch.Amount, 0) END AS Debit, "
                       "CASE WHEN ch.Amount < 0 THEN -ch.Amount ELSE 0 END AS Credit, ch.UserID "
                       "FROM tbRadioCharges ch LEFT JOIN tbVizivedurRevenues v ON v.RevenueID = ch.RevenueID "
                       "WHERE TRIM(ch.IdNum) = ?");
    QVariantList args{idNum.trimmed()};
    andRevenue(sql, args, QStringLiteral("ch.RevenueID"), revenue);
    sql += QStringLiteral(" ORDER BY 1, ch.TransDate, ch.RefNum, ch.ChargeID");
    return c.open(sql, args);
}

// spRadio_Ledger(patient type, admission number, revenue code, user):
// replaces the user's ledger rows with the admission's lines of the section,
// in one transaction.
Recordset prepareLedger(Connection& c, const QStringList& a) {
    const QString type = a.value(0).trimmed(), id = a.value(1).trimmed(), revenue = a.value(2).trimmed(),
                  user = a.value(3).trimmed();
    const Recordset lines = ledgerLines(c, id, revenue);
    const QDateTime now = c.serverNow();
    db::Transaction t(c);
    c.execute(QStringLiteral("DELETE FROM tbRadioLedger WHERE UserID = ?"), {user});
    for (int i = 0; i < lines.rowCount(); ++i) {
        auto v = [&](const char* name) { return lines.valueAt(i, lines.indexOf(name)); };
        c.execute(QStringLiteral("INSERT INTO tbRadioLedger (UserID, LineNo, PatientType, IdNum, "
                                 "RevenueID, TransDate, RefNum, ItemID, Description, Quantity, "
                                 "Debit, Credit, PreparedAt) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {user, i + 1, type, id, revenue, v("TransDate"), v("RefNum"), v("ItemID"), v("Description"),
                   v("Quantity"), v("Debit"), v("Credit"), now});
    }
    t.commit();
    return {};
}

// spRadio_LedgerRows(user): the rows the user prepared last, in ledger
// order, each with the balance after it.
db::RowStream ledgerRows(Connection& c, const QStringList& a) {
    const db::Dialect& d = c.dialect();
    return db::RowStream{
        QStringLiteral("SELECT l.LineNo, l.TransDate, l.RefNum, l.ItemID, l.Description, "
                       "l.Quantity, l.Debit, l.Credit, "
                       "(SELECT %1 FROM tbRadioLedger b "
                       " WHERE b.UserID = l.UserID AND b.LineNo <= l.LineNo) AS Balance "
                       "FROM tbRadioLedger l WHERE l.UserID = ? ORDER BY l.LineNo")
            .arg(d.moneyValue(QStringLiteral("SUM(") + d.moneyTerm(QStringLiteral("b.Debit")) + QStringLiteral(" - ") +
                              d.moneyTerm(QStringLiteral("b.Credit")) + QLatin1Char(')'))),
        {a.value(0).trimmed()},
        {},
        {}};
}

// spRadio_StatementOfAccount(admission number, revenue code): the section's
// charge lines ("1 CHARGES", amount in Charge) and the official receipts the
// patient paid for the section ("2 PAYMENTS", amount in Payment).
Recordset statementOfAccount(Connection& c, const QStringList& a) {
    const QString id = a.value(0).trimmed(), revenue = a.value(1).trimmed();
    const Recordset lines = ledgerLines(c, id, revenue);
    QString sql = QStringLiteral("SELECT ORNum, ItemID, Amount FROM tbCashCommunicationFile "
                                 "WHERE TRIM(IdNum) = ?");
    QVariantList args{id};
    andRevenue(sql, args, QStringLiteral("RevenueID"), revenue);
    sql += QStringLiteral(" ORDER BY ORNum, ItemID");
    const Recordset paid = c.open(sql, args);
    QList<QVariantList> rows;
    for (int i = 0; i < lines.rowCount(); ++i) {
        auto v = [&](const char* name) { return lines.valueAt(i, lines.indexOf(name)); };
        // A reversal (a negative amount) lowers the charges.
        rows << QVariantList{
            QStringLiteral("1 CHARGES"), v("TransDate"), v("RefNum"), v("ItemID"), v("Description"), v("Amount"), 0};
    }
    for (int i = 0; i < paid.rowCount(); ++i)
        rows << QVariantList{QStringLiteral("2 PAYMENTS"),
                             QVariant(),
                             paid.textAt(i, "ORNum"),
                             paid.textAt(i, "ItemID"),
                             QStringLiteral("PAYMENT, O.R. ") + paid.textAt(i, "ORNum"),
                             0,
                             paid.valueAt(i, paid.indexOf("Amount"))};
    return Recordset({"GroupKey", "TransDate", "RefNum", "ItemID", "Description", "Charge", "Payment"}, rows);
}

// The amounts of an admission's rows of `from` (a table with IdNum and
// Amount, aliased "t", and its joins), summed per `group`.
Recordset sumsByGroup(Connection& c, const QString& group, const QString& from, const QString& idNum) {
    return c.open(QStringLiteral("SELECT %1 AS GroupKey, %3 AS Amount "
                                 "FROM %2 WHERE TRIM(t.IdNum) = ? GROUP BY %1 ORDER BY 1")
                      .arg(group, from, c.dialect().moneySum(QStringLiteral("COALESCE(t.Amount, 0)"))),
                  {idNum.trimmed()});
}

// spRadio_SOAHospitalBill(admission number): the charges of every section of
// the admission, one row per section.
Recordset hospitalBill(Connection& c, const QStringList& a) {
    return sumsByGroup(c, QStringLiteral("COALESCE(v.SectionName, t.RevenueID)"),
                       QStringLiteral("tbRadioCharges t LEFT JOIN tbVizivedurRevenues v "
                                      "ON v.RevenueID = t.RevenueID"),
                       a.value(0));
}

// spRadio_SOAMedicalFee(admission number): the doctors' fees of the admission,
// one row per doctor.
Recordset medicalFee(Connection& c, const QStringList& a) {
    return sumsByGroup(c, QStringLiteral("COALESCE(d.LastName || ', ' || d.FirstName, t.DoctorID)"),
                       QStringLiteral("tbRadioDoctorFees t LEFT JOIN tbCoDoctor d "
                                      "ON d.DoctorID = t.DoctorID"),
                       a.value(0));
}

// spRadio_ChargesbyPatient(revenue code, admission number): the section's
// charge lines of the admission, by date and slip.
Recordset chargesByPatient(Connection& c, const QStringList& a) {
    return c.open(QStringLiteral("SELECT RefNum, TransDate, ItemID, Description, Quantity, "
                                 "Amount, UserID FROM tbRadioCharges "
                                 "WHERE UPPER(RevenueID) = UPPER(?) AND TRIM(IdNum) = ? "
                                 "ORDER BY TransDate, RefNum, ChargeID"),
                  {a.value(0).trimmed(), a.value(1).trimmed()});
}

// Radio_CheckAdmittedER(criterion, start date, end date, revenue code): the
// charge lines of emergency visits (out-patient type "E") charged in the days,
// of patients admitted at or after the visit; the criterion matches the
// start of "Last, First Middle"; an empty revenue code means every section.
Recordset admittedER(Connection& c, const QStringList& a) {
    const auto from = dateArg(a.value(1)), to = dateArg(a.value(2));
    if (!from || !to) throw db::Error(db::Error::Statement, QStringLiteral("Both dates are needed."));
    const QString name =
        QStringLiteral("m.LastName || ', ' || COALESCE(m.FirstName, '') || ' ' || COALESCE(m.MiddleName, '')");
    QString sql = QStringLiteral("SELECT m.LastName || ', ' || COALESCE(m.FirstName, '') || ' ' || "
                                 "COALESCE(m.MiddleName, '') AS PatientName, p.IdNum AS AdmissionNum, "
                                 "COALESCE(NULLIF(o.ERNum, ''), o.IdNum) AS ERNum, ch.Description AS Itemdesc, "
                                 "ch.TransDate AS DateRequest, ch.Amount, ch.RequestDoctorName AS DRName, p.AdmDate, "
                                 "p.RoomID, ch.StatText AS Stat "
                                 "FROM tbRadioCharges ch JOIN tbOutPatient o ON o.IdNum = TRIM(ch.IdNum) "
                                 "JOIN tbMaster m ON m.HospNum = o.HospNum "
                                 "JOIN tbPatient p ON p.HospNum = o.HospNum AND p.AdmDate >= o.AdmDate "
                                 "WHERE o.OPDType = 'E' AND ch.TransDate >= ? AND ch.TransDate < ? AND ") +
                  likeColumn(name);
    QVariantList args{QDateTime(*from, QTime(0, 0)), QDateTime(to->addDays(1), QTime(0, 0)), prefixPattern(a.value(0))};
    andRevenue(sql, args, QStringLiteral("ch.RevenueID"), a.value(3));
    sql += QStringLiteral(" ORDER BY 1, ch.TransDate, ch.ChargeID");
    const Recordset r = c.open(sql, args);
    // The column names the window reads ("Admission #" holds a blank and a sign).
    QStringList fields = r.fieldNames();
    fields[1] = QStringLiteral("Admission #");
    return Recordset(fields, r.rows());
}

} // namespace
} // namespace ledger_procs

void registerLedgerProcedures() {
    using namespace ledger_procs;
    db::procedures::add(QStringLiteral("sp_Hemo_PatientInfoForSOA"), patientInfo);
    db::procedures::add(QStringLiteral("spRadio_Ledger"), prepareLedger);
    db::procedures::addStream(QStringLiteral("spRadio_LedgerRows"), ledgerRows);
    db::procedures::add(QStringLiteral("spRadio_StatementOfAccount"), statementOfAccount);
    db::procedures::add(QStringLiteral("spRadio_SOAHospitalBill"), hospitalBill);
    db::procedures::add(QStringLiteral("spRadio_SOAMedicalFee"), medicalFee);
    db::procedures::add(QStringLiteral("spRadio_ChargesbyPatient"), chargesByPatient);
    db::procedures::add(QStringLiteral("Radio_CheckAdmittedER"), admittedER);
}

} // namespace server
