// Procedures of the common services: the activity log and the document counters.
#include "procargs.h"
#include "registrations.h"

#include <calls/commonargs.h>
#include <db/connection.h>
#include <db/like.h>
#include <db/procedures.h>

#include <QHash>
#include <QRegularExpression>

namespace server {

QString logRemarkSql(bool bySequence) {
    return bySequence ? QStringLiteral("UPDATE tbVizivedur_UserLogin SET Remarks = COALESCE(Remarks, '') || ? "
                                       "WHERE EmployeeID = ? AND logsequence = ?")
                      : QStringLiteral("UPDATE tbVizivedur_UserLogin SET Remarks = COALESCE(Remarks, '') || ? "
                                       "WHERE LogID = (SELECT MAX(LogID) FROM tbVizivedur_UserLogin "
                                       "WHERE EmployeeID = ? AND LogOutDate IS NULL)");
}

namespace {
// sp_Radio_UpdateLogRemarks(employee code, remark [, log sequence]): appends
// the remark to the login-session row: the row of that sequence when given,
// else the employee's latest open row. No row: nothing is written. Inside a
// save it waits with the save's rows (Connection::appendUpdate), and a
// failure to write it refuses the save, naming the activity-log entry.
// Outside a transaction another workstation that holds the whole database
// (stopped midway, perhaps) is waited for no longer than the work rows'
// bound: the remark is then lost, not the user's time.
db::Recordset updateLogRemarks(db::Connection& c, const QStringList& a) {
    const QString employee = a.value(0), remark = a.value(1), seq = a.value(2).trimmed();
    const QString what = QStringLiteral("the activity-log entry");
    const QString sql = logRemarkSql(!seq.isEmpty());
    const db::Params values =
        seq.isEmpty() ? db::Params{remark, employee} : db::Params{remark, employee, seq.toLongLong()};
    if (c.transactionDepth() > 0) c.appendUpdate(sql, values, what);
    else c.executeUnlessHeld(sql, values);
    return {};
}

// sp_Radio_InsertLogRemarks(employee code, request number, five further values):
// one log row per call.
db::Recordset insertLogRemarks(db::Connection& c, const QStringList& a) {
    c.execute(QStringLiteral("INSERT INTO tbVizivedurLogRemarks (EmployeeID, RequestNum, Remarks1, Remarks2, "
                             "Remarks3, Remarks4, Remarks5, LogDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              {a.value(0), a.value(1), a.value(2), a.value(3), a.value(4), a.value(5), a.value(6), c.serverNow()});
    return {};
}
// fn_GetDoctorsName(doctor code): "Last, First Middle" of the doctor, a
// missing part left out; null when the code is unknown.
db::Recordset doctorsNameOf(db::Connection& c, const QStringList& a) {
    db::Recordset r = c.open(
        QStringLiteral("SELECT LastName, FirstName, MiddleName FROM tbCoDoctor WHERE DoctorID = ?"), {a.value(0)});
    if (r.isEmpty()) return db::singleValue(QStringLiteral("DoctorName"), QVariant());
    return db::singleValue(QStringLiteral("DoctorName"),
                           doctorsName(r.text("LastName"), r.text("FirstName"), r.text("MiddleName")));
}

// fn_DoctorPrintName(doctor code, name shown): the doctor as the papers name
// him (doctorPrintNameSql).
db::Recordset doctorPrintName(db::Connection& c, const QStringList& a) {
    return c.open(doctorPrintNameStatement(), {a.value(0), a.value(1)});
}

// fn_GetEmployeeName(employee code): "Last, First Middle" of the employee.
db::Recordset employeeName(db::Connection& c, const QStringList& a) {
    db::Recordset r =
        c.open(QStringLiteral("SELECT LastName, FirstName, MiddleName FROM tbPasswordMain WHERE EmployeeID = ?"),
               {a.value(0)});
    if (r.isEmpty()) return db::singleValue(QStringLiteral("EmployeeName"), QVariant());
    return db::singleValue(QStringLiteral("EmployeeName"),
                           (r.text("LastName") + ", " + r.text("FirstName") + " " + r.text("MiddleName")).trimmed());
}
// spRadio_TakeChargeSlipCounter(store, revenue code, column): takes the next
// charge-slip counter of a store atomically and returns the value taken
// (ChargeSlipNum); the stored counter becomes that value plus one. No counter
// row: no row. Stores: "SITE" (tbChargeSlipSetup by revenue code, column
// IPDSlip or OPDSlip), "REVENUE" (tbradiologyrevenues by revenue code; a null
// counter counts as 1), and the section tables "CT", "XR", "UL", "MRI",
// "MAMMO", "OBUL", "NUC".
db::Recordset takeChargeSlipCounter(db::Connection& c, const QStringList& a) {
    const QString store = a.value(0).trimmed().toUpper(), revenue = a.value(1);
    QString sql;
    db::Params params;
    if (store == QLatin1String("SITE")) {
        const QString col = a.value(2).trimmed().toUpper();
        if (col != QLatin1String("IPDSLIP") && col != QLatin1String("OPDSLIP"))
            throw db::Error(db::Error::Statement,
                            QStringLiteral("Unknown charge slip counter column %1.").arg(a.value(2)));
        sql = QStringLiteral(
                  "UPDATE tbChargeSlipSetup SET %1 = %1 + 1 WHERE RevenueID = ? RETURNING %1 - 1 AS ChargeSlipNum")
                  .arg(col);
        params << revenue;
    } else if (store == QLatin1String("REVENUE")) {
        sql = QStringLiteral("UPDATE tbradiologyrevenues SET ChargeSlipNum = COALESCE(ChargeSlipNum, 1) + 1 "
                             "WHERE RevenueID = ? RETURNING ChargeSlipNum - 1 AS ChargeSlipNum");
        params << revenue;
    } else {
        static const QHash<QString, QPair<QString, QString>> sections = {
            {QStringLiteral("CT"), {QStringLiteral("tbCTOpd"), QStringLiteral("CSlip")}},
            {QStringLiteral("XR"), {QStringLiteral("tbXROpd"), QStringLiteral("CSlip")}},
            {QStringLiteral("UL"), {QStringLiteral("tbULOpd"), QStringLiteral("CSlip")}},
            {QStringLiteral("MRI"), {QStringLiteral("tbmriopd"), QStringLiteral("CSlip")}},
            {QStringLiteral("MAMMO"), {QStringLiteral("tbMammoSlip"), QStringLiteral("RefNum")}},
            {QStringLiteral("OBUL"), {QStringLiteral("tbOBULOPD"), QStringLiteral("CSlip")}},
            {QStringLiteral("NUC"), {QStringLiteral("tbNucSlip"), QStringLiteral("ChargeSlip")}}};
        const auto it = sections.find(store);
        if (it == sections.end())
            throw db::Error(db::Error::Statement, QStringLiteral("Unknown charge slip counter %1.").arg(a.value(0)));
        sql = QStringLiteral("UPDATE %1 SET %2 = %2 + 1 RETURNING %2 - 1 AS ChargeSlipNum").arg(it->first, it->second);
    }
    // Inside a caller's transaction (a save) the counter's row stays locked
    // until the save ends: one statement, no savepoint of its own.
    if (c.transactionDepth() > 0) return c.open(sql, params);
    for (int attempt = 1;; ++attempt) {
        try {
            db::Transaction t(c);
            db::Recordset r = c.open(sql, params);
            t.commit();
            return r;
        } catch (const db::Error& e) {
            if (e.kind() != db::Error::Conflict || attempt >= 10) throw;
        }
    }
}
// An encounter's row of tbPatient (admission) or else tbOutPatient (visit).
db::Recordset encounter(db::Connection& c, const QString& idNum, const QString& columns) {
    db::Recordset r = c.open(QStringLiteral("SELECT %1 FROM tbPatient WHERE IdNum = ?").arg(columns), {idNum});
    if (r.isEmpty()) r = c.open(QStringLiteral("SELECT %1 FROM tbOutPatient WHERE IdNum = ?").arg(columns), {idNum});
    return r;
}

// spRadio_CheckPatientClass(IdNum): PatientClass "P" pay or "S" service.
db::Recordset checkPatientClass(db::Connection& c, const QStringList& a) {
    return encounter(c, a.value(0), QStringLiteral("PatientClass"));
}

// The class of the encounter's account ("P" for an HMO); no row when the
// encounter is unknown.
db::Recordset accountClass(db::Connection& c, const QString& idNum) {
    db::Recordset r = encounter(c, idNum, QStringLiteral("AccountNum"));
    if (r.isEmpty()) return r;
    return c.open(QStringLiteral("SELECT CompanyClass AS Class, SpecialHMO FROM tbCoCompany WHERE AccountNum = ?"),
                  {r.text("AccountNum")});
}

// Vizivedur_CheckIfHMO(IdNum) and fn_GetBusinessClass(IdNum): Class, the
// class of the company the encounter is charged to; no row when the
// encounter or its account is unknown.
db::Recordset checkIfHMO(db::Connection& c, const QStringList& a) {
    db::Recordset r = accountClass(c, a.value(0));
    if (r.isEmpty()) return r;
    return db::singleValue(QStringLiteral("Class"), r.value("Class"));
}

// fn_RadIsHMObyClass(IdNum): "P" for a patient whose account is an HMO.
db::Recordset isHMOByClass(db::Connection& c, const QStringList& a) {
    db::Recordset r = accountClass(c, a.value(0));
    return db::singleValue(QStringLiteral("HMOClass"), r.isEmpty() ? QVariant() : r.value("Class"));
}

// fn_Radio_CheckIfSpecialHMO(IdNum): the special-HMO code of the patient's account.
db::Recordset checkIfSpecialHMO(db::Connection& c, const QStringList& a) {
    db::Recordset r = accountClass(c, a.value(0));
    return db::singleValue(QStringLiteral("HMO"), r.isEmpty() ? QVariant() : r.value("SpecialHMO"));
}

// Radio_SpecialHMORates(ItemID, revenue code, special-HMO code): Rate.
db::Recordset specialHMORates(db::Connection& c, const QStringList& a) {
    return c.open(
        QStringLiteral("SELECT Rate FROM tbRadSpecialHMORates WHERE ItemID = ? AND RevenueID = ? AND SpecialHMO = ?"),
        {a.value(0), a.value(1), a.value(2)});
}

// Lab_CheckVerbena(IdNum): IsVerbena "1" for a foundation-sponsored patient.
db::Recordset checkVerbena(db::Connection& c, const QStringList& a) {
    return encounter(c, a.value(0), QStringLiteral("COALESCE(IsVerbena, '0') AS IsVerbena"));
}

// fn_CheckIfERPatient(IdNum): "1" for an emergency visit or admission, "0" for any other
// known encounter, null for an unknown one.
db::Recordset checkIfERPatient(db::Connection& c, const QStringList& a) {
    db::Recordset r = c.open(QStringLiteral("SELECT OPDType FROM tbOutPatient WHERE IdNum = ?"), {a.value(0)});
    if (!r.isEmpty())
        return db::singleValue(QStringLiteral("IsERPatient"),
                               r.text("OPDType") == QLatin1String("E") ? QStringLiteral("1") : QStringLiteral("0"));
    // An admission is an emergency patient while its ERPatient mark is "1".
    r = c.open(QStringLiteral("SELECT COALESCE(ERPatient, '0') AS ERPatient FROM tbPatient WHERE IdNum = ?"),
               {a.value(0)});
    return db::singleValue(
        QStringLiteral("IsERPatient"),
        r.isEmpty() ? QVariant()
                    : QVariant(r.text("ERPatient") == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0")));
}

// spRadio_PendingRequestPatient(IdNum, revenue code): the patient's open ward
// requests (a printed one included).
db::Recordset pendingRequestPatient(db::Connection& c, const QStringList& a) {
    return c.open(QStringLiteral("SELECT RequestNum, ItemID FROM tbNurseCommunicationFile WHERE IdNum = ? "
                                 "AND RevenueID = ? AND ") +
                      openWardLine(),
                  {a.value(0), a.value(1)});
}

// spRadio_SearchAccount(IdNum): AccountNum and company of the encounter's account.
db::Recordset searchAccount(db::Connection& c, const QStringList& a) {
    db::Recordset r = encounter(c, a.value(0), QStringLiteral("AccountNum"));
    if (r.isEmpty()) return r;
    const QVariant accountNum = r.value("AccountNum");
    db::Recordset k =
        c.open(QStringLiteral("SELECT Company FROM tbCoCompany WHERE AccountNum = ?"), {r.text("AccountNum")});
    return db::Recordset({QStringLiteral("AccountNum"), QStringLiteral("company")},
                         {{accountNum, k.isEmpty() ? QVariant() : k.value("Company")}});
}

// spRadio_SearchFileNum(revenue code, mode, HospNum): the patient's file number.
db::Recordset searchFileNum(db::Connection& c, const QStringList& a) {
    return c.open(QStringLiteral("SELECT FileNum FROM tbRadFileNum WHERE RevenueID = ? AND HospNum = ?"),
                  {a.value(0), a.value(2)});
}

// sp_Build_GetExecutivePackage(IdNum): the admission's executive package name.
db::Recordset executivePackage(db::Connection& c, const QStringList& a) {
    return c.open(QStringLiteral("SELECT k.Package FROM tbPatient p INNER JOIN tbCoAdmPackage k "
                                 "ON k.PackageID = p.PackageID WHERE p.IdNum = ?"),
                  {a.value(0)});
}

// spRadio_CheckSectionID(ItemID): SectionID of the exam in the price list.
db::Recordset checkSectionID(db::Connection& c, const QStringList& a) {
    return c.open(QStringLiteral("SELECT SectionID FROM tbBillExamListing WHERE ItemID = ? ORDER BY RevenueID LIMIT 1"),
                  {a.value(0)});
}

// sp_Get_OPD_Classification(IdNum): RateType of the out-patient visit.
db::Recordset opdClassification(db::Connection& c, const QStringList& a) {
    return c.open(QStringLiteral("SELECT RateType FROM tbOutPatient WHERE IdNum = ?"), {a.value(0)});
}
// Radio_SearchPreviousPatient(revenue code, patient type, option, search text):
// patients with earlier requests in the department; "I" admissions, any
// other type out-patient visits. Option 2: the exact admission or visit
// number; option 1: admission or hospital number, or last or first name,
// beginning with the text. Columns: HospNum, IdNum, FullName, AdmDate, then
// RoomID, AccountNum, LastName, FirstName, MiddleName, RequestDoctor, Age.
db::Recordset searchPreviousPatient(db::Connection& c, const QStringList& a) {
    const bool inPatient = a.value(1).trimmed() == QLatin1String("I");
    const QString option = a.value(2).trimmed(), text = a.value(3).trimmed();
    QString sql =
        QStringLiteral(
            "SELECT e.HospNum, e.IdNum, COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || "
            "COALESCE(m.MiddleName, '') AS FullName, e.AdmDate, %1 AS RoomID, e.AccountNum, m.LastName, m.FirstName, "
            "m.MiddleName, (SELECT MAX(q2.RequestDoctorCode) FROM tbVizivedurRequests q2 WHERE q2.IdNum = e.IdNum "
            "AND q2.RevenueID = ?) AS RequestDoctor, m.BirthDate "
            "FROM %2 e LEFT OUTER JOIN tbMaster m ON m.HospNum = e.HospNum "
            "WHERE EXISTS (SELECT 1 FROM tbVizivedurRequests q WHERE q.IdNum = e.IdNum AND q.RevenueID = ?) ")
            .arg(inPatient ? QStringLiteral("e.RoomID") : QStringLiteral("'OPD'"),
                 inPatient ? QStringLiteral("tbPatient") : QStringLiteral("tbOutPatient"));
    db::Params p{a.value(0), a.value(0)};
    if (option == QLatin1String("2")) {
        sql += QStringLiteral("AND e.IdNum = ? ");
        p << text;
    } else {
        const QString like = db::likePattern(text.toUpper());
        sql += QStringLiteral("AND (e.IdNum LIKE ? %1 OR e.HospNum LIKE ? %1 OR UPPER(m.LastName) LIKE ? %1 "
                              "OR UPPER(m.FirstName) LIKE ? %1) ")
                   .arg(QLatin1String(db::kLikeEscape));
        p << like << like << like << like;
    }
    db::Recordset r = c.open(sql + QStringLiteral("ORDER BY FullName, e.IdNum"), p);
    const QDate today = c.serverNow().date();
    // Named here so that every backend gives the same headings; BirthDate gives Age.
    const QStringList fields{"HospNum",  "IdNum",     "FullName",   "AdmDate",       "RoomID", "AccountNum",
                             "LastName", "FirstName", "MiddleName", "RequestDoctor", "Age"};
    QList<QVariantList> rows;
    for (int i = 0; i < r.rowCount(); ++i) {
        QVariantList row = r.rows().at(i);
        const QVariant birth = row.takeLast();
        QVariant age;
        if (!birth.isNull()) {
            const QDate b = birth.typeId() == QMetaType::QDateTime
                                ? birth.toDateTime().date()
                                : QDate::fromString(birth.toString().left(10), Qt::ISODate);
            if (b.isValid()) {
                int years = today.year() - b.year();
                if (today < b.addYears(years)) --years;
                age = QString::number(years);
            }
        }
        row << age;
        rows << row;
    }
    return db::Recordset(fields, rows);
}

// spHrt_SaveRequestItems (calls::RequestItemArgs): one row of the request items.
db::Recordset saveRequestItems(db::Connection& c, const QStringList& args) {
    const calls::RequestItemArgs a = calls::RequestItemArgs::fromArgs(args);
    c.execute(
        QStringLiteral("INSERT INTO tbHrtRequestItems (RequestNum, RevenueID, TransDate, HospNum, IdNum, LocationID, "
                       "ItemID, Quantity, Amount, RoomID, RefNum, NurseRequest, DoctorsID) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {a.RequestNum, a.RevenueID, a.TransDate, a.HospNum, a.IdNum, a.LocationID, a.ItemID,
         quantityArg(a.Quantity, "quantity"), amountArg(a.Amount, "amount"), a.RoomID, a.RefNum, a.NurseRequest,
         a.DoctorsID});
    return {};
}
} // namespace

QString doctorPrintNameStatement() {
    return QStringLiteral("SELECT %1 AS DoctorName")
        .arg(doctorPrintNameSql(QStringLiteral("CAST(? AS VARCHAR(20))"), QStringLiteral("CAST(? AS VARCHAR(200))")));
}

void registerCommonProcedures() {
    db::procedures::add(QStringLiteral("Radio_SearchPreviousPatient"), searchPreviousPatient);
    db::procedures::add(QStringLiteral("spHrt_SaveRequestItems"), saveRequestItems);
    db::procedures::add(QStringLiteral("spRadio_CheckPatientClass"), checkPatientClass);
    db::procedures::add(QStringLiteral("Vizivedur_CheckIfHMO"), checkIfHMO);
    db::procedures::add(QStringLiteral("fn_RadIsHMObyClass"), isHMOByClass);
    db::procedures::add(QStringLiteral("fn_GetBusinessClass"), checkIfHMO);
    db::procedures::add(QStringLiteral("fn_Radio_CheckIfSpecialHMO"), checkIfSpecialHMO);
    db::procedures::add(QStringLiteral("Radio_SpecialHMORates"), specialHMORates);
    db::procedures::add(QStringLiteral("Lab_CheckVerbena"), checkVerbena);
    db::procedures::add(QStringLiteral("fn_CheckIfERPatient"), checkIfERPatient);
    db::procedures::add(QStringLiteral("spRadio_PendingRequestPatient"), pendingRequestPatient);
    db::procedures::add(QStringLiteral("spRadio_SearchAccount"), searchAccount);
    db::procedures::add(QStringLiteral("spRadio_SearchFileNum"), searchFileNum);
    db::procedures::add(QStringLiteral("sp_Build_GetExecutivePackage"), executivePackage);
    db::procedures::add(QStringLiteral("spRadio_CheckSectionID"), checkSectionID);
    db::procedures::add(QStringLiteral("sp_Get_OPD_Classification"), opdClassification);
    db::procedures::add(QStringLiteral("spRadio_TakeChargeSlipCounter"), takeChargeSlipCounter);
    db::procedures::add(QStringLiteral("fn_GetDoctorsName"), doctorsNameOf);
    db::procedures::add(QStringLiteral("fn_DoctorPrintName"), doctorPrintName);
    db::procedures::add(QStringLiteral("fn_GetEmployeeName"), employeeName);
    db::procedures::add(QStringLiteral("sp_Radio_UpdateLogRemarks"), updateLogRemarks);
    db::procedures::add(QStringLiteral("sp_Radio_InsertLogRemarks"), insertLogRemarks);
}

} // namespace server
