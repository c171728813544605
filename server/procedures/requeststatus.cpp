// Server procedures of the request-status list and its paperwork: procedure
// times, case numbers, manual charge-slip numbers and the change of
// requesting doctor. Writes that two workstations may make at once are
// settled here, inside one transaction, with a unique index behind them.
#include "registrations.h"

#include <calls/saveargs.h>
#include <db/connection.h>
#include <db/error.h>
#include <db/like.h>
#include <db/procedures.h>
#include <platform/convert.h>

#include <QLocale>

namespace server {

namespace {

using db::Connection;
using db::Recordset;

// sp_saveProcedureExam(request number, section number, hospital number,
// flag, employee, employee): the server's time becomes the start (flag 1)
// or the end (flag 0) of the request's procedure in that section.
Recordset saveProcedureExam(Connection& c, const QStringList& a) {
    const QString req = a.value(0).trimmed(), dept = a.value(1).trimmed(), hosp = a.value(2).trimmed();
    const bool start = a.value(3).trimmed() == QLatin1String("1");
    const QString emp = a.value(4).trimmed();
    if (req.isEmpty()) throw db::Error(db::Error::Statement, QStringLiteral("No request number was given."));
    const QDateTime now = c.serverNow();
    db::Transaction t(c);
    const QString set =
        start ? QStringLiteral("StartDate = ?, StartedBy = ?") : QStringLiteral("DateandTime = ?, EndedBy = ?");
    const int n = c.execute(QStringLiteral("UPDATE tbRadioDateofProcedureDone SET ") + set +
                                QStringLiteral(", HospNum = ? WHERE RequestNum = ? AND DeptID = ?"),
                            {now, emp, hosp, req, dept});
    if (n == 0)
        c.execute(start ? QStringLiteral("INSERT INTO tbRadioDateofProcedureDone (RequestNum, DeptID, HospNum, "
                                         "StartDate, StartedBy) VALUES (?, ?, ?, ?, ?)")
                        : QStringLiteral("INSERT INTO tbRadioDateofProcedureDone (RequestNum, DeptID, HospNum, "
                                         "DateandTime, EndedBy) VALUES (?, ?, ?, ?, ?)"),
                  {req, dept, hosp, now, emp});
    t.commit();
    return {};
}

QDateTime enteredTime(const QString& text) {
    const QDateTime t = QLocale::c().toDateTime(text.trimmed(), QStringLiteral("MM/dd/yyyy hh:mm AP"));
    if (!t.isValid())
        throw db::Error(db::Error::Statement, QStringLiteral("The date and time \"%1\" is not valid.").arg(text));
    return t;
}

// sp_saveDateandtimeofProcedure(request number, section number, hospital
// number, end, start): both times as entered, "mm/dd/yyyy hh:mm AM".
Recordset saveDateandtimeofProcedure(Connection& c, const QStringList& a) {
    const QString req = a.value(0).trimmed(), dept = a.value(1).trimmed(), hosp = a.value(2).trimmed();
    const QDateTime end = enteredTime(a.value(3)), start = enteredTime(a.value(4));
    db::Transaction t(c);
    const int n = c.execute(QStringLiteral("UPDATE tbRadioDateofProcedureDone SET StartDate = ?, DateandTime = ?, "
                                           "HospNum = ? WHERE RequestNum = ? AND DeptID = ?"),
                            {start, end, hosp, req, dept});
    if (n == 0)
        c.execute(QStringLiteral("INSERT INTO tbRadioDateofProcedureDone (RequestNum, DeptID, HospNum, StartDate, "
                                 "DateandTime) VALUES (?, ?, ?, ?, ?)"),
                  {req, dept, hosp, start, end});
    t.commit();
    return {};
}

bool caseNumberTaken(Connection& c, const QString& revenue, const QString& number) {
    return !c.open(QStringLiteral("SELECT 1 AS Taken FROM tbVizivedurRequests WHERE RevenueID = ? "
                                  "AND UPPER(AccessNum) = UPPER(?)"),
                   {revenue, number})
                .isEmpty();
}

// spRadio_CaseNum(revenue code, item code): the next case number of the
// section, taken from the section's counter (so two workstations are never
// offered the same one) and past every number already carried.
Recordset caseNum(Connection& c, const QStringList& a) {
    const QString revenue = a.value(0).trimmed();
    if (revenue.isEmpty()) return {};
    for (int tries = 0; tries < 10000; ++tries) {
        const QString candidate = QString::number(c.nextKey(QStringLiteral("CaseNum") + revenue));
        if (!caseNumberTaken(c, revenue, candidate)) return db::singleValue(QStringLiteral("AccessNum"), candidate);
    }
    return {};
}

// spRadio_SaveCaseNum(revenue code, request number, item code, case number,
// period): writes the exam's case number and period unless the section
// already carries the number (the exam's own row included). Column Saved:
// "1" written, "0" refused. An empty number is always written (it clears).
Recordset saveCaseNum(Connection& c, const QStringList& a) {
    const QString revenue = a.value(0).trimmed(), req = a.value(1).trimmed(), item = a.value(2).trimmed();
    const QString number = a.value(3).trimmed(), period = a.value(4).trimmed();
    db::Transaction t(c);
    if (!number.isEmpty() && caseNumberTaken(c, revenue, number))
        return db::singleValue(QStringLiteral("Saved"), QStringLiteral("0"));
    try {
        db::Transaction inner(c); // a savepoint: a unique-index refusal leaves the rest usable
        c.execute(QStringLiteral("UPDATE tbVizivedurRequests SET AccessNum = ?, Period = ? "
                                 "WHERE RequestNum = ? AND ItemID = ? AND RevenueID = ?"),
                  {number, period, req, item, revenue});
        inner.commit();
    } catch (const db::Error&) {
        // Another workstation saved the number between the check and the write.
        if (!number.isEmpty() && caseNumberTaken(c, revenue, number))
            return db::singleValue(QStringLiteral("Saved"), QStringLiteral("0"));
        throw;
    }
    t.commit();
    return db::singleValue(QStringLiteral("Saved"), QStringLiteral("1"));
}

// The charge-slip numbers in use that equal a number, letter case aside:
// the reference numbers of requests and of saved charges, and the numbers
// entered by hand.
Recordset usedSlips(Connection& c, const QString& number) {
    return c.open(QStringLiteral("SELECT RefNum FROM tbVizivedurRequests WHERE UPPER(RefNum) = UPPER(?) "
                                 "UNION SELECT RefNum FROM tbRadioCharges WHERE UPPER(RefNum) = UPPER(?) "
                                 "UNION SELECT RefNum FROM tbRadioManualChargeSlips WHERE UPPER(RefNum) = UPPER(?)"),
                  {number, number, number});
}

// spRadio_CheckCSlip([number]): the charge-slip numbers in use (column
// RefNum), in order; with a number, only those equal to it.
Recordset checkCSlip(Connection& c, const QStringList& a) {
    if (a.isEmpty())
        return c.open(QStringLiteral("SELECT RefNum FROM tbVizivedurRequests WHERE RefNum IS NOT NULL "
                                     "UNION SELECT RefNum FROM tbRadioCharges "
                                     "UNION SELECT RefNum FROM tbRadioManualChargeSlips ORDER BY 1"));
    return usedSlips(c, a.value(0).trimmed());
}

// spRadio_InsertUpdateChargeSlip(revenue code, number, employee): stores a
// hand-entered charge-slip number unless it is in use. Column Saved: "1"
// stored, "0" refused. The check and the insert are one transaction and the
// unique index on the number refuses a second insert made at the same time.
Recordset insertUpdateChargeSlip(Connection& c, const QStringList& a) {
    const QString revenue = a.value(0).trimmed(), number = a.value(1).trimmed(), emp = a.value(2).trimmed();
    if (number.isEmpty()) throw db::Error(db::Error::Statement, QStringLiteral("No charge slip number was given."));
    db::Transaction t(c);
    if (!usedSlips(c, number).isEmpty()) return db::singleValue(QStringLiteral("Saved"), QStringLiteral("0"));
    try {
        db::Transaction inner(c);
        c.execute(QStringLiteral("INSERT INTO tbRadioManualChargeSlips (RefNum, RevenueID, EmployeeID, EntryDate) "
                                 "VALUES (?, ?, ?, ?)"),
                  {number, revenue, emp, c.serverNow()});
        inner.commit();
    } catch (const db::Error&) {
        if (!usedSlips(c, number).isEmpty()) return db::singleValue(QStringLiteral("Saved"), QStringLiteral("0"));
        throw;
    }
    t.commit();
    return db::singleValue(QStringLiteral("Saved"), QStringLiteral("1"));
}

// spRadioChangeRequestDoctor(reference, revenue code, mode[, doctor code,
// doctor name]). Mode "2": the request's patient, transaction date and
// requesting doctor (first item). Mode "1": every item of the request gets
// the doctor; code "0" is a doctor not on file, named by the fifth argument;
// column Changed counts the items.
Recordset changeRequestDoctor(Connection& c, const QStringList& a) {
    const QString ref = a.value(0).trimmed(), revenue = a.value(1).trimmed(), mode = a.value(2).trimmed();
    if (mode == QLatin1String("2")) {
        const Recordset r = c.open(
            QStringLiteral(
                "SELECT COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') || ' ' || "
                "COALESCE(M.MiddleName, '') AS PatientName, A.TransDate, "
                "CASE WHEN D.DoctorID IS NOT NULL THEN COALESCE(D.LastName, '') || ', ' || COALESCE(D.FirstName, '') "
                "|| ' ' || COALESCE(D.MiddleName, '') ELSE A.RequestDoctorName END AS DoctorName "
                "FROM tbVizivedurRequests A LEFT JOIN tbMaster M ON M.HospNum = A.HospNum "
                "LEFT JOIN tbCoDoctor D ON D.DoctorID = A.RequestDoctorCode "
                "WHERE UPPER(A.RefNum) = UPPER(?) AND A.RevenueID = ? ORDER BY A.RequestNum LIMIT 1"),
            {ref, revenue});
        if (r.isEmpty()) return r;
        const QDateTime d = r.isNull("TransDate") ? QDateTime() : r.toDateTime("TransDate");
        return Recordset({QStringLiteral("PatientName"), QStringLiteral("TransDate"), QStringLiteral("DoctorName")},
                         {{r.text("PatientName"), d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString(),
                           r.text("DoctorName")}});
    }
    if (mode != QLatin1String("1")) return {};
    const QString code = a.value(3).trimmed();
    QString name = a.value(4).trimmed();
    if (code != QLatin1String("0")) {
        const Recordset d = c.open(QStringLiteral("SELECT COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '') "
                                                  "|| ' ' || COALESCE(MiddleName, '') AS DoctorName "
                                                  "FROM tbCoDoctor WHERE DoctorID = ?"),
                                   {code});
        if (d.isEmpty()) throw db::Error(db::Error::Statement, QStringLiteral("Doctor %1 is not on file.").arg(code));
        name = d.text("DoctorName");
    }
    const int n =
        c.execute(QStringLiteral("UPDATE tbVizivedurRequests SET RequestDoctorCode = ?, RequestDoctorName = ? "
                                 "WHERE UPPER(RefNum) = UPPER(?) AND RevenueID = ?"),
                  {code, name, ref, revenue});
    return db::singleValue(QStringLiteral("Changed"), QString::number(n));
}

// spRadio_RequestFormDiag (calls::RequestFormDiagArgs): the particulars go
// on the exam lines of that slip of the patient, the number on the patient;
// texts are stored as given (empty, never NULL).
Recordset requestFormDiag(Connection& c, const QStringList& args) {
    const calls::RequestFormDiagArgs a = calls::RequestFormDiagArgs::fromArgs(args);
    const QString hosp = a.HospNum.trimmed(), slip = a.RefNum.trimmed();
    if (hosp.isEmpty() || slip.isEmpty())
        throw db::Error(db::Error::Statement, QStringLiteral("No hospital number or charge slip was given."));
    const calls::ClinicalTexts& x = a.Clinical;
    db::Transaction t(c);
    c.execute(QStringLiteral("UPDATE tbRadioCharges SET Media = ?, Creatinine = ?, EKG = ?, Oximeter = ?, "
                             "Particular = ?, Relevant = ?, Precaution = ? "
                             "WHERE HospNum = ? AND RefNum = ? AND LineKind = 'C'"),
              {x.Media, x.Creatinine, x.EKG, x.Oximeter, x.Particular, x.Relevant, x.Precaution, hosp, slip});
    c.execute(QStringLiteral("UPDATE tbMaster SET TelNum = ? WHERE HospNum = ?"), {a.ContactNum, hosp});
    t.commit();
    return {};
}

} // namespace

void registerRequestFormProcedures();

void registerRequestStatusProcedures() {
    registerRequestFormProcedures();
    db::procedures::add(QStringLiteral("sp_saveProcedureExam"), saveProcedureExam);
    db::procedures::add(QStringLiteral("sp_saveDateandtimeofProcedure"), saveDateandtimeofProcedure);
    db::procedures::add(QStringLiteral("spRadio_CaseNum"), caseNum);
    db::procedures::add(QStringLiteral("spRadio_SaveCaseNum"), saveCaseNum);
    db::procedures::add(QStringLiteral("spRadio_CheckCSlip"), checkCSlip);
    db::procedures::add(QStringLiteral("spRadio_InsertUpdateChargeSlip"), insertUpdateChargeSlip);
    db::procedures::add(QStringLiteral("spRadioChangeRequestDoctor"), changeRequestDoctor);
    db::procedures::add(QStringLiteral("spRadio_RequestFormDiag"), requestFormDiag);
}

} // namespace server

// ---- Request-form lists --------------------------------------------------------------------

namespace server {

namespace {

QString likePrefix(const QString& text) { return db::likePattern(text.toUpper()); }

// spRadio_OPDRequestPrinting(mode, revenue code, text): the out-patient
// request items of a department waiting for their request form. Mode "0":
// every item (printed ones too, Printed "Y"); "1" by last name, "2" by
// admission number, "3" by hospital number, each a prefix of the text.
db::Recordset opdRequestPrinting(db::Connection& c, const QStringList& a) {
    const QString mode = a.value(0).trimmed(), revenue = a.value(1).trimmed(), text = a.value(2).trimmed();
    QString sql = QStringLiteral(
        "SELECT F.HospNum, F.IdNum, COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') || ' ' || "
        "COALESCE(M.MiddleName, '') AS PatientName, F.RevenueID, F.ItemID, F.Description, F.Quantity, F.Amount, "
        "COALESCE(F.Printed, '') AS Printed, F.RequestNum "
        "FROM tbOPDCommunicationFile F LEFT JOIN tbMaster M ON M.HospNum = F.HospNum WHERE F.RevenueID = ? ");
    db::Params p{revenue};
    const QString like = QStringLiteral(" LIKE ? " VIZIVEDUR_LIKE_ESCAPE " ");
    if (mode == QLatin1String("1")) sql += QStringLiteral("AND UPPER(M.LastName)") + like;
    else if (mode == QLatin1String("2")) sql += QStringLiteral("AND UPPER(F.IdNum)") + like;
    else if (mode == QLatin1String("3")) sql += QStringLiteral("AND UPPER(F.HospNum)") + like;
    if (mode == QLatin1String("1") || mode == QLatin1String("2") || mode == QLatin1String("3")) p << likePrefix(text);
    else if (mode != QLatin1String("0")) return {};
    sql += QStringLiteral("ORDER BY F.TransDate, F.RequestNum, F.ItemID");
    const db::Recordset r = c.open(sql, p);
    QList<QVariantList> rows;
    auto money = [](const QVariant& v) {
        return v.isNull() ? QString() : platform::Format(v.toDouble(), QStringLiteral("#,##0.00"));
    };
    for (int i = 0; i < r.rowCount(); ++i) {
        const QVariantList& v = r.rows().at(i);
        rows << QVariantList{db::Recordset::textOf(v.value(0)),
                             db::Recordset::textOf(v.value(1)),
                             db::Recordset::textOf(v.value(2)),
                             db::Recordset::textOf(v.value(3)),
                             db::Recordset::textOf(v.value(4)),
                             db::Recordset::textOf(v.value(5)),
                             v.value(6).isNull() ? QString() : QString::number(v.value(6).toDouble()),
                             money(v.value(7)),
                             db::Recordset::textOf(v.value(8)),
                             db::Recordset::textOf(v.value(9))};
    }
    return db::Recordset({QStringLiteral("Hosp. No."), QStringLiteral("Adm. No."), QStringLiteral("Patient Name"),
                          QStringLiteral("RevenueID"), QStringLiteral("Item Code"), QStringLiteral("Description"),
                          QStringLiteral("Quantity"), QStringLiteral("Amount"), QStringLiteral("Printed"),
                          QStringLiteral("Request Num")},
                         rows);
}

// spRadio_SearchPrepaidRequest(revenue code): the department's prepaid
// charges not yet recognised, in the package list's columns (hospital
// number first, charge slip eighth).
db::Recordset searchPrepaidRequest(db::Connection& c, const QStringList& a) {
    return c.open(
        QStringLiteral("SELECT A.HospNum, A.IdNum, B.LastName, B.FirstName, B.MiddleName, A.ItemID, A.Description, "
                       "A.ChargeSlip AS Chargeslip, 'Pending' AS Status, A.ChargeDate AS RequestDate, '' AS RoomID, "
                       "B.BirthDate "
                       "FROM tbPrepaidCharges A LEFT JOIN tbMaster B ON A.HospNum = B.HospNum "
                       "WHERE A.RevenueID = ? AND COALESCE(A.PrintStatus, 0) = 0 ORDER BY A.ChargeDate, A.ChargeSlip"),
        {a.value(0).trimmed()});
}

// spRadio_GetRequestingDoctor(reference number, department): the requesting
// doctor of the first request under the reference number, in the department
// when one is given: the doctor's file name, else the name typed with the
// request. No row for an unknown reference.
db::Recordset getRequestingDoctor(db::Connection& c, const QStringList& a) {
    const QString type = a.value(1).trimmed();
    QVariantList p{a.value(0).trimmed()};
    if (!type.isEmpty()) p << type;
    return c.open(
        QStringLiteral("SELECT COALESCE(D.LastName || ', ' || D.FirstName, A.RequestDoctorName, '') AS DoctorName "
                       "FROM tbVizivedurRequests A LEFT JOIN tbCoDoctor D ON D.DoctorID = A.RequestDoctorCode "
                       "WHERE A.RefNum = ? %1ORDER BY A.RequestNum LIMIT 1")
            .arg(type.isEmpty() ? QString() : QStringLiteral("AND A.RevenueID = ? ")),
        p);
}

// spRadio_GetPackageName(reference number): the package of the ward log-book
// request under the charge-slip number; no row when it carries none.
db::Recordset getPackageName(db::Connection& c, const QStringList& a) {
    return c.open(QStringLiteral("SELECT P.Package FROM tbNurseLogbook A "
                                 "JOIN tbCoAdmPackage P ON P.PackageID = A.PackageID "
                                 "WHERE A.ReferenceNum = ? ORDER BY A.RequestNum LIMIT 1"),
                  {a.value(0).trimmed()});
}

} // namespace

void registerRequestFormProcedures() {
    db::procedures::add(QStringLiteral("spRadio_GetRequestingDoctor"), getRequestingDoctor);
    db::procedures::add(QStringLiteral("spRadio_GetPackageName"), getPackageName);
    db::procedures::add(QStringLiteral("spRadio_OPDRequestPrinting"), opdRequestPrinting);
    db::procedures::add(QStringLiteral("spRadio_SearchPrepaidRequest"), searchPrepaidRequest);
}

} // namespace server
