/*
 * Builds and runs the statements behind the request-status list and its paperwork windows. The
 * list query's raw rows are reshaped into display texts in the same order as the column headings,
 * with a trailing block of five extra fields for the site layout. The other functions each wrap
 * one bound query or stored procedure. Readers report a missing row through a found or exists
 * flag, or through nullopt. Writers that must report success read a "Saved" or "Changed" column
 * from the procedure. The last function advances a charge-slip number in memory.
 */
#include "RequestStatusQueries.h"

#include <calls/feedepartments.h>
#include <calls/saveargs.h>
#include <db/db.h>
#include <db/like.h>
#include <platform/convert.h>

#include <stdexcept>

namespace worklist {

namespace {

// A null or invalid value becomes an empty string.
QString mmddyyyy(const QVariant& v) {
    const QDateTime t = v.toDateTime();
    return t.isValid() ? t.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

// Whole years between a birth date and a day.
QString ageAt(const QVariant& birth, const QDate& day) {
    const QDate b = birth.toDateTime().date();
    if (!b.isValid()) return {};
    int years = day.year() - b.year();
    // Takes a year off when the birthday has not yet come in the day's year. With a birth in month
    // 6 and a day in month 5, the year difference is reduced by one; on the same month and day it
    // is kept.
    if (day.month() < b.month() || (day.month() == b.month() && day.day() < b.day())) --years;
    return QString::number(std::max(years, 0));
}

QString text(const QVariant& v) { return db::Recordset::textOf(v); }

} // namespace

QStringList RequestStatusColumns(bool terlok) {
    QStringList c{QStringLiteral("Hosp #"),
                  QStringLiteral("Reg. #"),
                  QStringLiteral("Patient Name"),
                  QStringLiteral("Item Code"),
                  QStringLiteral("Item Description"),
                  QStringLiteral("Transaction Date"),
                  QStringLiteral("Request Status"),
                  QStringLiteral("RoomID"),
                  QStringLiteral("RequestDoctorCode"),
                  QStringLiteral("Birthdate"),
                  QStringLiteral("Age"),
                  QStringLiteral("Sex"),
                  QStringLiteral("refnum"),
                  QStringLiteral("requestnum"),
                  QStringLiteral("RevenueID")};
    // These five extra headings line up with the five values appended to each row when terlok is
    // set.
    if (terlok)
        c << QStringLiteral("AccessNum") << QStringLiteral("LastName") << QStringLiteral("FirstName")
          << QStringLiteral("MiddleName") << QStringLiteral("Payment");
    return c;
}

db::Recordset SelectRequestStatusRows(const RequestStatusFilter& f) {
    // The typed name under the typed-text rule (case, apostrophes and backticks aside).
    const db::TypedMatch name = db::typedMatch(QStringLiteral("M.LastName"), f.lastName);
    // The status CASE maps swfin 'X' to X, a null swfin to S and any other value to R. 'Y' becomes
    // V once any result row of the request has a verify date. An OPD room becomes "OPD/ER" when
    // the out-patient visit has an ER number. The end bound is midnight after endDate, so the
    // whole last day is included.
    const db::Recordset r = db::open(
        QStringLiteral(
            "SELECT A.HospNum AS HospNum, A.IdNum AS IdNum, M.LastName AS LastName, M.FirstName AS FirstName, "
            "M.MiddleName AS MiddleName, A.ItemID AS ItemID, A.Description AS Description, A.TransDate AS TransDate, "
            "CASE WHEN A.swfin = 'X' THEN 'X' "
            "WHEN A.swfin = 'Y' THEN CASE WHEN (SELECT MAX(R.VerifyDate) FROM tbVizivedurResults R "
            "WHERE R.RequestNum = A.RequestNum AND R.RevenueID = A.RevenueID) IS NULL THEN 'Y' ELSE 'V' END "
            "WHEN A.swfin IS NULL THEN 'S' ELSE 'R' END AS RequestStatus, "
            "CASE WHEN A.RoomID = 'OPD' THEN CASE WHEN C.ERNum IS NOT NULL THEN 'OPD/ER' ELSE 'OPD' END "
            "ELSE A.RoomID END AS RoomID, "
            "A.RequestDoctorCode AS RequestDoctorCode, M.BirthDate AS BirthDate, M.Sex AS Sex, A.RefNum AS RefNum, "
            "A.RequestNum AS RequestNum, A.RevenueID AS RevenueID, COALESCE(A.AccessNum, '') AS AccessNum "
            "FROM tbVizivedurRequests A "
            "INNER JOIN tbVizivedurRevenues B ON A.RevenueID = B.RevenueID "
            "LEFT JOIN tbOutPatient C ON A.IdNum = C.IdNum AND A.HospNum = C.HospNum "
            "LEFT JOIN tbMaster M ON M.HospNum = A.HospNum "
            "WHERE A.TransDate >= ? AND A.TransDate < ? "
            "AND ") +
            name.condition + QStringLiteral("AND B.Gtype = ? AND COALESCE(A.RevenueID, '') NOT IN ") +
            calls::FeeDepartmentsSql() + QStringLiteral(" ORDER BY A.TransDate, A.RequestNum"),
        {QDateTime(f.startDate, QTime(0, 0)), QDateTime(f.endDate.addDays(1), QTime(0, 0)), name.value, f.gtype});

    // Ages use the server's date, not the workstation clock.
    const QDate today = db::serverNow().date();
    QList<QVariantList> rows;
    rows.reserve(r.rowCount());
    for (const QVariantList& v : r.rows()) {
        // A field the query did not return gives index -1, and QList::value then yields an empty
        // variant, so the cell becomes empty text instead of failing.
        auto at = [&](const char* field) { return v.value(r.indexOf(QString::fromLatin1(field))); };
        const QString last = text(at("LastName")), first = text(at("FirstName")), middle = text(at("MiddleName"));
        // The cell order must match RequestStatusColumns. The name is "Last, First Middle", with a
        // trailing space when there is no middle name.
        QVariantList row{text(at("HospNum")),
                         text(at("IdNum")),
                         last + QStringLiteral(", ") + first + QLatin1Char(' ') + middle,
                         text(at("ItemID")),
                         text(at("Description")),
                         mmddyyyy(at("TransDate")),
                         text(at("RequestStatus")),
                         text(at("RoomID")),
                         text(at("RequestDoctorCode")),
                         mmddyyyy(at("BirthDate")),
                         ageAt(at("BirthDate"), today),
                         text(at("Sex")),
                         text(at("RefNum")),
                         text(at("RequestNum")),
                         text(at("RevenueID"))};
        // Payment is always an empty cell here.
        if (f.terlok) row << text(at("AccessNum")) << last << first << middle << QString();
        rows << row;
    }
    return db::Recordset(RequestStatusColumns(f.terlok), rows);
}

// ---- Procedure times ------------------------------------------------------------------

ProcedureTimes ReadProcedureTimes(const QString& requestNum, const QString& gtype) {
    const db::Recordset r = db::open(QStringLiteral("SELECT StartDate, DateandTime FROM tbRadioDateofProcedureDone "
                                                    "WHERE RequestNum = ? AND DeptID = ?"),
                                     {requestNum, gtype});
    ProcedureTimes t;
    // No row for the request and section leaves exists false and both times invalid.
    if (r.isEmpty()) return t;
    t.exists = true;
    t.start = r.isNull("StartDate") ? QDateTime() : r.toDateTime("StartDate");
    t.end = r.isNull("DateandTime") ? QDateTime() : r.toDateTime("DateandTime");
    // The zero date of the database counts as not ended.
    if (t.end.isValid() && t.end.date() == QDate(1900, 1, 1)) t.end = QDateTime();
    return t;
}

void SaveProcedureExam(const QString& requestNum, const QString& gtype, const QString& hospNum, int flag,
                       const QString& employeeCode) {
    // The flag is passed as text, and the employee code fills two of the procedure's arguments.
    db::call(QStringLiteral("sp_saveProcedureExam"),
             {requestNum, gtype, hospNum, QString::number(flag), employeeCode, employeeCode});
}

void SaveProcedureTimes(const QString& requestNum, const QString& gtype, const QString& hospNum, const QString& end,
                        const QString& start) {
    // The procedure takes the end time before the start time.
    db::call(QStringLiteral("sp_saveDateandtimeofProcedure"), {requestNum, gtype, hospNum, end, start});
}

// ---- Case numbers -----------------------------------------------------------------------

CaseNumber ReadCaseNumber(const QString& revenueID, const QString& requestNum, const QString& itemCode) {
    const db::Recordset r = db::open(QStringLiteral("SELECT COALESCE(AccessNum, '') AS AccessNum, Period "
                                                    "FROM tbVizivedurRequests "
                                                    "WHERE RequestNum = ? AND ItemID = ? AND RevenueID = ?"),
                                     {requestNum, itemCode, revenueID});
    CaseNumber c;
    // Without a matching exam, found stays false and both texts stay empty. A row with a null
    // AccessNum is found with an empty number.
    if (r.isEmpty()) return c;
    c.found = true;
    c.accessNum = r.text("AccessNum");
    c.period = r.text("Period");
    return c;
}

QString ProposeCaseNumber(const QString& revenueID, const QString& itemCode) {
    const db::Recordset r = db::call(QStringLiteral("spRadio_CaseNum"), {revenueID, itemCode});
    // An empty string means the procedure offered no number.
    return r.isEmpty() ? QString() : r.text("AccessNum");
}

bool SaveCaseNumber(const QString& revenueID, const QString& requestNum, const QString& itemCode,
                    const QString& caseNum, const QString& period) {
    const db::Recordset r =
        db::call(QStringLiteral("spRadio_SaveCaseNum"), {revenueID, requestNum, itemCode, caseNum, period});
    // Only a returned row whose Saved column reads "1" counts as success. No row or any other
    // value means the number was refused.
    return !r.isEmpty() && r.text("Saved") == QLatin1String("1");
}

// ---- Requests without result ----------------------------------------------------------------

std::optional<QString> ReadRequestReason(const QString& refNum, const QString& itemCode, const QString& revenueID,
                                         bool cancelReason) {
    // Both reasons are aliased as Reason, so one read path serves either column. A null reason in
    // an existing row comes back as "", not nullopt.
    const db::Recordset r =
        db::open((cancelReason ? QStringLiteral("SELECT COALESCE(CancelReason, '') AS Reason ")
                               : QStringLiteral("SELECT COALESCE(ImagingReason, '') AS Reason ")) +
                     QStringLiteral("FROM tbVizivedurRequests WHERE RefNum = ? AND ItemID = ? AND RevenueID = ?"),
                 {refNum, itemCode, revenueID});
    if (r.isEmpty()) return std::nullopt;
    return r.text("Reason");
}

int UpdateRequestReason(const QString& refNum, const QString& itemCode, const QString& revenueID, const QString& reason,
                        bool cancelReason) {
    db::Transaction t(db::connection());
    // The flag picks which reason column the same WHERE clause updates. The count is 0 when no row
    // matches.
    const int n = db::execute((cancelReason ? QStringLiteral("UPDATE tbVizivedurRequests SET CancelReason = ? ")
                                            : QStringLiteral("UPDATE tbVizivedurRequests SET ImagingReason = ? ")) +
                                  QStringLiteral("WHERE RefNum = ? AND ItemID = ? AND RevenueID = ?"),
                              {reason, refNum, itemCode, revenueID});
    t.commit();
    return n;
}

// ---- Additional information of a request ------------------------------------------------------

bool IsAdmissionNumber(const QString& admNum) {
    const QString n = platform::Trim(admNum);
    // For example, "12345" counts as an admission number, while "12345B" or a blank string does
    // not.
    return !n.isEmpty() && n.back().isDigit();
}

AdditionalInfo ReadAdditionalInfo(const QString& hospNum, const QString& admNum, const QString& refNum) {
    AdditionalInfo info;
    const QString adm = platform::Trim(admNum);
    // An admitted patient's complaint is read from the patient table, and an out-patient visit's
    // from the brief-history table. Both use the trimmed number.
    const db::Recordset h =
        IsAdmissionNumber(adm)
            ? db::open(
                  QStringLiteral("SELECT COALESCE(ChiefComplaint, '') AS Complaint FROM tbPatient WHERE IdNum = ?"),
                  {adm})
            : db::open(QStringLiteral("SELECT COALESCE(ChiefComplaint, '') AS Complaint FROM tbRadioBriefHistory "
                                      "WHERE IdNum = ?"),
                       {adm});
    if (!h.isEmpty()) {
        info.historyFound = true;
        info.chiefComplaint = h.text("Complaint");
    }
    // The particulars of this request only (its first exam line), never those
    // of another request of the patient.
    const db::Recordset c = db::open(
        QStringLiteral("SELECT COALESCE(Particular, '|') AS Particular, COALESCE(Precaution, '|') AS Precaution, "
                       "COALESCE(Relevant, '') AS Relevant, COALESCE(Media, '') AS Media, COALESCE(EKG, '') AS EKG, "
                       "COALESCE(Creatinine, '') AS Creatinine, COALESCE(Oximeter, '') AS Oximeter "
                       "FROM tbRadioCharges WHERE RefNum = ? AND HospNum = ? AND LineKind = 'C' ORDER BY ChargeID"),
        {platform::Trim(refNum), platform::Trim(hospNum)});
    if (!c.isEmpty()) {
        info.requestFound = true;
        info.particular = c.text("Particular");
        info.precaution = c.text("Precaution");
        info.relevant = c.text("Relevant");
        info.media = c.text("Media");
        info.ekg = c.text("EKG");
        info.creatinine = c.text("Creatinine");
        info.oximeter = c.text("Oximeter");
    }
    const db::Recordset t =
        db::open(QStringLiteral("SELECT COALESCE(TelNum, '') AS TelNum FROM tbMaster WHERE HospNum = ?"),
                 {platform::Trim(hospNum)});
    // The telephone number comes from the master record by the trimmed hospital number.
    if (!t.isEmpty()) {
        info.contactFound = true;
        info.contactNum = t.text("TelNum");
    }
    return info;
}

void SaveAdditionalInfo(const QString& hospNum, const QString& refNum, const AdditionalInfoValues& v) {
    // The hospital and reference numbers are trimmed, but the clinical texts and contact number go
    // to the procedure untrimmed.
    const calls::RequestFormDiagArgs a{
        .HospNum = platform::Trim(hospNum),
        .Clinical = {v.media, v.creatinine, v.ekg, v.oximeter, v.particular, v.relevant, v.precaution},
        .ContactNum = v.contactNum,
        .RefNum = platform::Trim(refNum)};
    db::call(QStringLiteral("spRadio_RequestFormDiag"), a.toArgs());
}

// ---- Manual charge-slip numbers ---------------------------------------------------------------

bool ChargeSlipNumberFree(const QString& number) {
    // The number is free exactly when the check procedure returns no rows.
    return db::call(QStringLiteral("spRadio_CheckCSlip"), {platform::Trim(number)}).isEmpty();
}

bool InsertChargeSlipNumber(const QString& revenueID, const QString& number, const QString& employeeCode) {
    const db::Recordset r =
        db::call(QStringLiteral("spRadio_InsertUpdateChargeSlip"), {revenueID, platform::Trim(number), employeeCode});
    // As with case numbers, success needs a row with Saved equal to "1".
    return !r.isEmpty() && r.text("Saved") == QLatin1String("1");
}

// ---- Change of requesting doctor -----------------------------------------------------------

RequestDoctor LookupRequestDoctor(const QString& refNum, const QString& revenueID) {
    const db::Recordset r =
        db::call(QStringLiteral("spRadioChangeRequestDoctor"), {refNum, revenueID, QStringLiteral("2")});
    RequestDoctor d;
    if (r.isEmpty()) return d;
    d.found = true;
    d.patientName = r.text("PatientName");
    d.transDate = r.text("TransDate");
    d.doctorName = r.text("DoctorName");
    return d;
}

int ChangeRequestDoctor(const QString& refNum, const QString& revenueID, const QString& doctorCode,
                        const QString& doctorName, const QString& actingEmployee, const QString& sectionForm,
                        const QString& auditText) {
    db::Transaction t(db::connection());
    const db::Recordset r = db::call(QStringLiteral("spRadioChangeRequestDoctor"),
                                     {refNum, revenueID, QStringLiteral("1"), doctorCode, doctorName});
    // No result row counts as zero items changed.
    const int changed = r.isEmpty() ? 0 : r.text("Changed").toInt();
    if (changed == 0) return 0; // rolls back: nothing to audit
    // The audit row is written only after a change, inside the same transaction, so the change and
    // its audit are committed together.
    db::call(QStringLiteral("spBuild_LogUserUpdate"), {actingEmployee, sectionForm, auditText});
    t.commit();
    return changed;
}

// ---- Reader's-fee slip numbers -----------------------------------------------------------------

QString NextChargeSlipNumber(const QString& s) {
    // The number is the text between the first and last character, so at least three characters
    // are needed.
    const QString digits = s.size() >= 3 ? s.mid(1, s.size() - 2) : QString();
    bool ok = !digits.isEmpty();
    // Only ASCII digits are accepted, because QChar::isDigit also accepts digits of other scripts
    // that toULongLong would not parse.
    for (const QChar c : digits) ok = ok && c.isDigit() && c.unicode() < 128;
    const qulonglong n = ok ? digits.toULongLong(&ok) : 0;
    // Throws when the conversion fails, for example on too many digits, and for the largest
    // eighteen-digit number.
    if (!ok || n >= 999999999999999999ULL)
        throw std::invalid_argument(
            QStringLiteral("The charge slip number \"%1\" has no number to advance.").arg(s).toStdString());
    // The new number is zero-padded to the old digit count and grows when it needs more digits.
    // For example, "A007B" gives "A008B".
    return s.left(1) + QStringLiteral("%1").arg(n + 1, int(digits.size()), 10, QLatin1Char('0')) + s.right(1);
}

} // namespace worklist
