// Server procedures of the request intake: the ward-request inbox and the
// exam schedule.
#include "procargs.h"
#include "registrations.h"

#include <db/connection.h>
#include <db/error.h>
#include <db/procedures.h>

namespace server {

namespace {

// The open ward-request lines: pending (no mark) or with their request form
// printed ("P"); cancelled, charged and sent-for-payment lines are closed.
constexpr const char* kOpenLine = "COALESCE(n.RecordStatus, '') IN ('', 'P')";

// spRadio_NurseRequest_AllSecs(mode, revenue code, search text): the open
// ward-request lines of the department, one row per exam line, oldest
// first. The search text is "LASTNAME, FIRSTNAME, MIDDLENAME" (each part the
// start of the name; empty parts match all) or an admission number; the
// empty text lists every open line. Columns, by position from 1: HospNum,
// IDNum, LastName, FirstName, MiddleName, ItemID, ItemDesc, Amount,
// DateRequested, HouseStreet, Barangay, Town, Sex, CivilStatus, BirthDate,
// Age, AdmDate, RoomID, DoctorID, DoctorName, Quantity, Remarks, Reason,
// RequestNum, RequestingNurse, Dept, PatientClass, StationID,
// Classification, Stat, isportable, FileNum, ERNum, RecordStatus.
db::Recordset nurseRequestAllSecs(db::Connection& c, const QStringList& a) {
    QString sql = QStringLiteral(
        "SELECT m.HospNum, n.IdNum AS IDNum, m.LastName, m.FirstName, m.MiddleName, n.ItemID, "
        "COALESCE(b.Description, CASE WHEN n.ItemID = '00' THEN 'CREDIT MEMO' END) AS ItemDesc, n.Amount, "
        "n.RequestDate AS DateRequested, m.HouseStreet, m.Barangay, m.Town, m.Sex, m.CivilStatus, m.BirthDate, "
        "CAST(NULL AS VARCHAR(5)) AS Age, COALESCE(p.AdmDate, o.AdmDate) AS AdmDate, p.RoomID, n.DoctorID, "
        "CASE WHEN d.DoctorID IS NULL THEN NULL ELSE d.LastName || ', ' || d.FirstName END AS DoctorName, "
        "'1' AS Quantity, n.Remarks, n.Reason, n.RequestNum, n.NurseID AS RequestingNurse, n.RevenueID AS Dept, "
        "COALESCE(p.PatientClass, o.PatientClass) AS PatientClass, COALESCE(n.stationID, r.StationID) AS StationID, "
        "b.Classification, n.Stat, n.isportable, "
        "(SELECT MAX(f.FileNum) FROM tbRadFileNum f WHERE f.HospNum = m.HospNum AND f.RevenueID = n.RevenueID) "
        "AS FileNum, CAST(NULL AS VARCHAR(20)) AS ERNum, n.RecordStatus "
        "FROM tbNurseCommunicationFile n "
        "LEFT OUTER JOIN tbPatient p ON p.IdNum = n.IdNum "
        "LEFT OUTER JOIN tbOutPatient o ON o.IdNum = n.IdNum "
        "LEFT OUTER JOIN tbMaster m ON m.HospNum = COALESCE(p.HospNum, o.HospNum) "
        "LEFT OUTER JOIN tbCoRoom r ON r.RoomID = p.RoomID "
        "LEFT OUTER JOIN tbBillExamListing b ON b.RevenueID = n.RevenueID AND b.ItemID = n.ItemID "
        "LEFT OUTER JOIN tbCoDoctor d ON d.DoctorID = n.DoctorID "
        "WHERE n.RevenueID = ? AND %1")
                      .arg(QLatin1String(kOpenLine));
    QVariantList args{a.value(1).trimmed()};
    const QString search = a.value(2).trimmed();
    if (!search.isEmpty()) {
        const QStringList parts = search.split(QLatin1Char(','));
        QStringList names;
        const char* columns[] = {"m.LastName", "m.FirstName", "m.MiddleName"};
        for (int i = 0; i < parts.size() && i < 3; ++i) {
            if (parts[i].trimmed().isEmpty()) continue;
            names << likeColumn(QLatin1String(columns[i]));
            args << prefixPattern(parts[i]);
        }
        sql += QStringLiteral(" AND (n.IdNum = ?") +
               (names.isEmpty() ? QString() : QStringLiteral(" OR (") + names.join(QStringLiteral(" AND ")) + QLatin1Char(')')) +
               QLatin1Char(')');
        args.insert(1, search);
    }
    sql += QStringLiteral(" ORDER BY n.RequestDate, n.RequestNum, n.ItemID");
    // Named here so that every backend gives the same headings (the grid's);
    // the age at the server's date goes to its own column (16).
    static const QStringList fields{
        "HospNum",  "IDNum",      "LastName",   "FirstName",       "MiddleName",   "ItemID",    "ItemDesc",
        "Amount",   "DateRequested", "HouseStreet", "Barangay",    "Town",         "Sex",       "CivilStatus",
        "BirthDate", "Age",       "AdmDate",    "RoomID",          "DoctorID",     "DoctorName", "Quantity",
        "Remarks",  "Reason",     "RequestNum", "RequestingNurse", "Dept",         "PatientClass", "StationID",
        "Classification", "Stat", "isportable", "FileNum",         "ERNum",        "RecordStatus"};
    const db::Recordset aged = withAge(c, c.open(sql, args));
    QList<QVariantList> rows;
    for (QVariantList row : aged.rows()) {
        row[fields.indexOf(QStringLiteral("Age"))] = row.takeLast();
        rows << row;
    }
    return db::Recordset(fields, rows);
}

} // namespace

void registerIntakeProcedures() {
    db::procedures::add(QStringLiteral("spRadio_NurseRequest_AllSecs"), nurseRequestAllSecs);
}

} // namespace server
