// Server procedures of the request intake: the ward-request inbox and the
// exam schedule.
#include "procargs.h"
#include "registrations.h"

#include <calls/worklistargs.h>
#include <db/connection.h>
#include <db/error.h>
#include <db/procedures.h>

#include <QDateTime>

namespace server {

namespace {

// spRadio_NurseRequest_AllSecs(mode, revenue code, search text): the open
// ward-request lines of the department (openWardLine), one row per exam line, oldest
// first. The search text is "LASTNAME, FIRSTNAME, MIDDLENAME" (each part the
// start of the name; empty parts match all) or an admission number; the
// empty text lists every open line. Columns, by position from 1: HospNum,
// IDNum, LastName, FirstName, MiddleName, ItemID, ItemDesc, Amount,
// DateRequested, HouseStreet, Barangay, Town, Sex, CivilStatus, BirthDate,
// Age, AdmDate, RoomID, DoctorID, DoctorName, Quantity, Remarks, Reason,
// RequestNum, RequestingNurse, Dept, PatientClass, StationID,
// Classification, Stat, isportable, FileNum, ERNum, RecordStatus.
db::Recordset nurseRequestAllSecs(db::Connection& c, const QStringList& a) {
    // The Age column is only a typed NULL placeholder here; the real age is filled in after the
    // query. The patient comes from the in-patient row when there is one, else the out-patient
    // visit. Quantity is always '1'. FileNum is the highest file number the patient has in this
    // department, and the open-line condition is applied to the ward table through its "n." alias.
    QString sql =
        QStringLiteral(
            "SELECT m.HospNum, n.IdNum AS IDNum, m.LastName, m.FirstName, m.MiddleName, n.ItemID, "
            "COALESCE(b.Description, CASE WHEN n.ItemID = '00' THEN 'CREDIT MEMO' END) AS ItemDesc, n.Amount, "
            "n.RequestDate AS DateRequested, m.HouseStreet, m.Barangay, m.Town, m.Sex, m.CivilStatus, m.BirthDate, "
            "CAST(NULL AS VARCHAR(5)) AS Age, COALESCE(p.AdmDate, o.AdmDate) AS AdmDate, p.RoomID, n.DoctorID, "
            "CASE WHEN d.DoctorID IS NULL THEN NULL ELSE d.LastName || ', ' || d.FirstName END AS DoctorName, "
            "'1' AS Quantity, n.Remarks, n.Reason, n.RequestNum, n.NurseID AS RequestingNurse, n.RevenueID AS Dept, "
            "COALESCE(p.PatientClass, o.PatientClass) AS PatientClass, COALESCE(n.stationID, r.StationID) AS StationID, "
            "b.Classification, n.Stat, n.isportable, "
            "(SELECT MAX(f.FileNum) FROM tbRadFileNum f WHERE f.HospNum = m.HospNum AND f.RevenueID = n.RevenueID) "
            "AS FileNum, o.ERNum, n.RecordStatus "
            "FROM tbNurseCommunicationFile n "
            "LEFT OUTER JOIN tbPatient p ON p.IdNum = n.IdNum "
            "LEFT OUTER JOIN tbOutPatient o ON o.IdNum = n.IdNum "
            "LEFT OUTER JOIN tbMaster m ON m.HospNum = COALESCE(p.HospNum, o.HospNum) "
            "LEFT OUTER JOIN tbCoRoom r ON r.RoomID = p.RoomID "
            "LEFT OUTER JOIN tbBillExamListing b ON b.RevenueID = n.RevenueID AND b.ItemID = n.ItemID "
            "LEFT OUTER JOIN tbCoDoctor d ON d.DoctorID = n.DoctorID "
            "WHERE n.RevenueID = ? AND %1")
            .arg(openWardLine(QStringLiteral("n.")));
    // Parameters must follow the placeholders in order. The department's revenue code fills the
    // first one.
    QVariantList args{a.value(1).trimmed()};
    const QString search = a.value(2).trimmed();
    if (!search.isEmpty()) {
        // Comma-separated parts map in order to last, first and middle name, and any part after
        // the third is ignored. A blank part is skipped rather than matched, so "SMITH,,A" filters
        // only on last name and middle name.
        const QStringList parts = search.split(QLatin1Char(','));
        QStringList names;
        const char* columns[] = {"m.LastName", "m.FirstName", "m.MiddleName"};
        for (int i = 0; i < parts.size() && i < 3; ++i) {
            if (parts[i].trimmed().isEmpty()) continue;
            names << likeColumn(QLatin1String(columns[i]));
            args << prefixPattern(parts[i]);
        }
        // One search text matches either the whole text as an admission number or every given name
        // prefix together. If every part is blank, for example ", ,", only the admission-number
        // test is left.
        sql += QStringLiteral(" AND (n.IdNum = ?") +
               (names.isEmpty() ? QString()
                                : QStringLiteral(" OR (") + names.join(QStringLiteral(" AND ")) + QLatin1Char(')')) +
               QLatin1Char(')');
        // The admission-number placeholder comes after the revenue code but before the name
        // patterns. So the whole search text goes in at index 1. For example, "CRUZ, ANA" gives
        // {revenue, "CRUZ, ANA", pattern of "CRUZ", pattern of " ANA"}.
        args.insert(1, search);
    }
    // Lines requested at the same moment are kept in a stable order by request number, then item.
    sql += QStringLiteral(" ORDER BY n.RequestDate, n.RequestNum, n.ItemID");
    // Named here so that every backend gives the same headings (the grid's);
    // the age at the server's date goes to its own column (16).
    static const QStringList fields{"HospNum",    "IDNum",        "LastName",  "FirstName",      "MiddleName",
                                    "ItemID",     "ItemDesc",     "Amount",    "DateRequested",  "HouseStreet",
                                    "Barangay",   "Town",         "Sex",       "CivilStatus",    "BirthDate",
                                    "Age",        "AdmDate",      "RoomID",    "DoctorID",       "DoctorName",
                                    "Quantity",   "Remarks",      "Reason",    "RequestNum",     "RequestingNurse",
                                    "Dept",       "PatientClass", "StationID", "Classification", "Stat",
                                    "isportable", "FileNum",      "ERNum",     "RecordStatus"};
    // Each aged row is expected to end in one value beyond the query's columns. The loop moves it
    // into the Age slot, which puts the row back at the 34 headings.
    const db::Recordset aged = withAge(c, c.open(sql, args));
    QList<QVariantList> rows;
    for (QVariantList row : aged.rows()) {
        // takeLast both removes the appended value and supplies it, so the row shrinks by one
        // while the placeholder NULL is overwritten.
        row[fields.indexOf(QStringLiteral("Age"))] = row.takeLast();
        rows << row;
    }
    return db::Recordset(fields, rows);
}

// A booking's day and time: "MM/DD/YYYY" and "hh:mm:ss" (also "h:mm:ss AM").
QDateTime bookingTime(const QString& day, const QString& time) {
    // A date that dateArg cannot read is reported the same way as a missing one.
    const std::optional<QDate> d = dateArg(day);
    if (!d) throw db::Error(db::Error::Statement, QStringLiteral("The exam date is missing."));
    // The 24-hour form is tried first, for example "14:30:00". The 12-hour form such as "2:30:00
    // PM" is tried only if that fails. Any other text throws with the time as the caller sent it.
    QTime t = QTime::fromString(time.trimmed(), QStringLiteral("HH:mm:ss"));
    if (!t.isValid()) t = QTime::fromString(time.trimmed(), QStringLiteral("h:mm:ss AP"));
    if (!t.isValid())
        throw db::Error(db::Error::Statement, QStringLiteral("The exam time \"%1\" is not a time.").arg(time));
    return QDateTime(*d, t);
}

// spRadio_SaveSchedule (calls::BookingArgs): books one exam (status empty
// while booked).
db::Recordset saveSchedule(db::Connection& c, const QStringList& args) {
    const calls::BookingArgs a = calls::BookingArgs::fromArgs(args);
    // Only the hospital number, admission number and exam are required. The revenue code, doctor
    // and user may be blank and are stored trimmed.
    if (a.HospNum.trimmed().isEmpty() || a.IdNum.trimmed().isEmpty() || a.ExamID.trimmed().isEmpty())
        throw db::Error(db::Error::Statement, QStringLiteral("A booking needs a patient and an exam."));
    // bookingTime runs while the parameters are built, before execute. A bad date or time
    // therefore throws before any row is written. An empty Status marks the booking open: both
    // schedule readers skip only 'C' and 'X', and they treat NULL as empty.
    c.execute(QStringLiteral("INSERT INTO tbRadioSchedule (IDNum, HospNum, RevenueID, ItemID, ScheduleDate, Status, "
                             "DoctorID, UserID, TransDate) VALUES (?, ?, ?, ?, ?, '', ?, ?, ?)"),
              {a.IdNum.trimmed(), a.HospNum.trimmed(), a.RevenueID.trimmed(), a.ExamID.trimmed(),
               bookingTime(a.ExamDate, a.ExamTime), a.DoctorID.trimmed(), a.UserID.trimmed(), c.serverNow()});
    return {};
}

// spRadio_GetSchedule(revenue code, from, to): the department's open
// bookings of the days from .. to, earliest first. Columns from 0:
// ScheduleDate, ExamDate, ExamTime, HospNum, IDNum, PatientName, ExamName,
// DoctorName, ItemID, Sequencenum, Status, Age, LastName, FirstName,
// MiddleName, BirthDate, DoctorID, Gender, HouseStreet, Town, CivilStatus,
// Barangay.
db::Recordset getSchedule(db::Connection& c, const QStringList& a) {
    // Both ends of the range are required, and there is no default.
    const std::optional<QDate> from = dateArg(a.value(1)), to = dateArg(a.value(2));
    if (!from || !to) throw db::Error(db::Error::Statement, QStringLiteral("The schedule dates are missing."));
    // The range is half-open, from midnight of the first day to midnight after the last day.
    // Bookings at any hour of the last day are included, and equal dates give that one day. The
    // query's column positions (0 to 18) are the indexes the reshaping loop reads.
    const db::Recordset r = c.open(
        QStringLiteral(
            "SELECT s.ScheduleDate, s.HospNum, s.IDNum, "
            "COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') AS PatientName, b.Description AS ExamName, "
            "CASE WHEN d.DoctorID IS NULL THEN NULL ELSE d.LastName || ', ' || d.FirstName END AS DoctorName, "
            "s.ItemID, s.ScheduleID, s.Status, m.BirthDate, m.LastName, m.FirstName, m.MiddleName, s.DoctorID, "
            "m.Sex, m.HouseStreet, m.Town, cs.civilStatus, m.Barangay "
            "FROM tbRadioSchedule s LEFT OUTER JOIN tbMaster m ON m.HospNum = s.HospNum "
            "LEFT OUTER JOIN tbBillExamListing b ON b.RevenueID = s.RevenueID AND b.ItemID = s.ItemID "
            "LEFT OUTER JOIN tbCoDoctor d ON d.DoctorID = s.DoctorID "
            "LEFT OUTER JOIN tbCoCivilStatus cs ON cs.civilStatusId = m.CivilStatus "
            "WHERE s.RevenueID = ? AND COALESCE(s.Status, '') NOT IN ('C', 'X') AND s.ScheduleDate >= ? "
            "AND s.ScheduleDate < ? ORDER BY s.ScheduleDate, s.ScheduleID"),
        {a.value(0).trimmed(), QDateTime(*from, QTime(0, 0)), QDateTime(to->addDays(1), QTime(0, 0))});
    // The age is expected as one extra value after the 19 query columns, which is why the loop
    // reads it as v[19].
    const db::Recordset aged = withAge(c, r);
    static const QStringList fields{"ScheduleDate", "ExamDate", "ExamTime",   "HospNum",     "IDNum",
                                    "PatientName",  "ExamName", "DoctorName", "ItemID",      "Sequencenum",
                                    "Status",       "Age",      "LastName",   "FirstName",   "MiddleName",
                                    "BirthDate",    "DoctorID", "Gender",     "HouseStreet", "Town",
                                    "CivilStatus",  "Barangay"};
    QList<QVariantList> rows;
    for (const QVariantList& v : aged.rows()) {
        // ScheduleDate may arrive as a date-time or as text. Text is cut to its first 19
        // characters so fractional seconds do not break the parse. If neither form parses, the
        // invalid date and time format as empty ExamDate and ExamTime.
        const QDateTime when =
            v[0].typeId() == QMetaType::QDateTime
                ? v[0].toDateTime()
                : QDateTime::fromString(db::Recordset::textOf(v[0]).left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // Only the codes "M" and "F" are spelled out. Any other or missing sex gives an empty
        // Gender.
        const QString gender = db::Recordset::textOf(v[14]) == QLatin1String("M")   ? QStringLiteral("Male")
                               : db::Recordset::textOf(v[14]) == QLatin1String("F") ? QStringLiteral("Female")
                                                                                    : QString();
        // The values are reordered to the headings' order. BirthDate moves after the name parts,
        // the age comes from v[19], and the schedule ID becomes integer text, for example 42
        // becomes "42". Changing either the SELECT list or the headings means updating this
        // mapping too.
        rows << QVariantList{v[0],
                             when.date().toString(QStringLiteral("MM/dd/yyyy")),
                             when.time().toString(QStringLiteral("hh:mm:ss")),
                             v[1],
                             v[2],
                             v[3],
                             v[4],
                             v[5],
                             v[6],
                             QString::number(v[7].toLongLong()),
                             v[8],
                             v[19],
                             v[10],
                             v[11],
                             v[12],
                             v[9],
                             v[13],
                             gender,
                             v[15],
                             v[16],
                             v[17],
                             v[18]};
    }
    return db::Recordset(fields, rows);
}

} // namespace

// Callers reach each function by the name string it is added under, so renaming a string changes
// the procedure callers must ask for.
void registerIntakeProcedures() {
    db::procedures::add(QStringLiteral("spRadio_NurseRequest_AllSecs"), nurseRequestAllSecs);
    db::procedures::add(QStringLiteral("spRadio_SaveSchedule"), saveSchedule);
    db::procedures::add(QStringLiteral("spRadio_GetSchedule"), getSchedule);
}

} // namespace server
