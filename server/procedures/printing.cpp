// Procedures behind result printing: the per-user print work table and its
// fill, the page layout rows of the own result layout, the departments'
// print templates, and the data sources of the result report templates.
//
// Every text is stored as given (bound values, apostrophes included); the
// backtick form of older rows is read back as apostrophes where a procedure
// reads a stored result text.
#include "procargs.h"
#include "registrations.h"
#include "resulttables.h"

#include <calls/resultargs.h>
#include <db/connection.h>
#include <db/error.h>
#include <db/procedures.h>
#include <platform/backtick.h>
#include <platform/richtext/rtfreader.h>

#include <QDateTime>
#include <QTextDocument>
#include <QUuid>

namespace server {

namespace {

// The request's room: the room given when it is not blank, else the
// request's own, else one its charges were made in, else its admission's;
// '' when none is known. Trimmed.
QString roomOfRequestSql(const QString& room, const QString& requestNum, const QString& hospNum) {
    return QStringLiteral("COALESCE(NULLIF(TRIM(%1), ''), "
                          "(SELECT TRIM(q0.RoomID) FROM tbVizivedurRequests q0 WHERE q0.RequestNum = %2 "
                          "AND q0.HospNum = %3 AND TRIM(COALESCE(q0.RoomID, '')) <> '' LIMIT 1), "
                          "(SELECT TRIM(ch0.RoomID) FROM tbRadioCharges ch0 WHERE ch0.RequestNum = %2 "
                          "AND ch0.HospNum = %3 AND TRIM(COALESCE(ch0.RoomID, '')) <> '' LIMIT 1), "
                          "(SELECT TRIM(p0.RoomID) FROM tbVizivedurRequests q0 INNER JOIN tbPatient p0 ON "
                          "p0.IdNum = q0.IdNum WHERE q0.RequestNum = %2 AND q0.HospNum = %3 "
                          "AND TRIM(COALESCE(p0.RoomID, '')) <> '' LIMIT 1), '')")
        .arg(room, requestNum, hospNum);
}

// A room with its ward (the nurse station the room belongs to), "IP-A101 /
// NS1"; a room the hospital's list does not hold as it is.
QString withWardSql(const QString& room) {
    return QStringLiteral("CASE WHEN %1 = '' THEN '' ELSE %1 || COALESCE(' / ' || NULLIF(TRIM((SELECT w0.StationID "
                          "FROM tbCoRoom w0 WHERE w0.RoomID = %1 LIMIT 1)), ''), '') END")
        .arg(room);
}

} // namespace

QString printedRoomSql(const QString& room, const QString& requestNum, const QString& hospNum) {
    return withWardSql(roomOfRequestSql(room, requestNum, hospNum));
}

QString printedRoomStatement() {
    return QStringLiteral("SELECT %1 AS RoomNo FROM (SELECT %2 AS Room) pr")
        .arg(withWardSql(QStringLiteral("pr.Room")),
             roomOfRequestSql(QStringLiteral("CAST(? AS VARCHAR(50))"), QStringLiteral("CAST(? AS VARCHAR(50))"),
                              QStringLiteral("CAST(? AS VARCHAR(50))")));
}

namespace {

using db::Connection;
using db::Recordset;

// A date or date-time text as the windows send it ("mm/dd/yyyy", with an
// optional "hh:mm:ss"); null when empty or not a date.
QVariant dateTimeArg(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return {};
    for (const char* f : {"MM/dd/yyyy HH:mm:ss", "MM/dd/yyyy H:mm:ss", "MM/dd/yyyy HH:mm", "MM/dd/yyyy"}) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(f));
        if (d.isValid()) return d;
    }
    const QDate d = QDate::fromString(t, QStringLiteral("MM/dd/yyyy"));
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
}

// "name, title" as the window composes a signatory, or "name|title" as the
// specialization look-up gives it, into the work table's "name|title" form.
// The name may hold a comma itself ("SANTOS, MARIA L."), and so may a title
// ("M.D., FPCR"): the title is the longest doctor's title (or the default
// "M.D.") that ends the text; a text that ends in none is split at its last
// comma.
QString signatory(Connection& c, const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.contains(QLatin1Char('|'))) return t;
    QStringList titles{QStringLiteral("M.D.")};
    const Recordset r =
        c.open(QStringLiteral("SELECT DISTINCT TRIM(Title) FROM tbCoDoctor WHERE TRIM(COALESCE(Title, '')) <> ''"));
    for (int i = 0; i < r.rowCount(); ++i) titles << r.valueAt(i, 0).toString();
    QString title;
    for (const QString& k : titles)
        if (k.size() > title.size() && t.endsWith(QStringLiteral(", ") + k)) title = k;
    const int comma = title.isEmpty() ? t.lastIndexOf(QStringLiteral(", ")) : t.size() - title.size() - 2;
    if (comma < 0) return t + QLatin1Char('|');
    return t.left(comma).trimmed() + QLatin1Char('|') + t.mid(comma + 2).trimmed();
}

// The verifier of the work table: a doctor's code gives the doctor's name and
// position joined by "|"; a text that is no doctor's code is taken as a name.
QString verifierOf(Connection& c, const QString& codeOrName) {
    const QString v = codeOrName.trimmed();
    if (v.isEmpty()) return {};
    const Recordset d = c.open(QStringLiteral("SELECT %1 AS DoctorName, Position FROM tbCoDoctor d WHERE DoctorID = ?")
                                   .arg(doctorNameSql(QStringLiteral("d"))),
                               {v});
    if (d.isEmpty()) return signatory(c, v);
    return d.text("DoctorName") + QLatin1Char('|') + d.text("Position").trimmed();
}

struct RequestFacts {
    QString revenueID;
    QVariant requestDate; // when the request was made, date and time; null when not found
    QVariant resultDate; // the verification date; null while the result is not verified
    QString resultTable;
};

RequestFacts requestFacts(Connection& c, const QString& requestNum, const QString& hospNum) {
    RequestFacts f;
    const Recordset q = c.open(QStringLiteral("SELECT q.RevenueID, q.TransDate, r.Form FROM tbVizivedurRequests q "
                                              "LEFT OUTER JOIN tbVizivedurRevenues r ON r.RevenueID = q.RevenueID "
                                              "WHERE q.RequestNum = ? AND q.HospNum = ?"),
                               {requestNum, hospNum});
    if (q.isEmpty()) return f;
    f.revenueID = q.text("RevenueID");
    if (!q.isNull("TransDate")) f.requestDate = q.value("TransDate");
    f.resultTable = resultTable(q.text("Form"));
    const Recordset v = c.open(
        QStringLiteral(
            "SELECT VerifyByID, VerifyDate, ResultDate FROM tbVizivedurResults WHERE RequestNum = ? AND HospNum = ?"),
        {requestNum, hospNum});
    if (!v.isEmpty() && !v.text("VerifyByID").trimmed().isEmpty())
        f.resultDate = v.isNull("VerifyDate") ? v.value("ResultDate") : v.value("VerifyDate");
    return f;
}

// The room a request's result prints (printedRoomStatement).
QString printedRoom(Connection& c, const QString& requestNum, const QString& hospNum, const QString& roomID) {
    const Recordset r =
        c.open(printedRoomStatement(), {roomID, requestNum, hospNum, requestNum, hospNum, requestNum, hospNum});
    return r.isEmpty() ? QString() : r.text("RoomNo");
}

// spRadio_PrintedRoom(request number, hospital number, room): the room as
// the request's result prints it (column RoomNo), for the result window to
// show what its paper prints.
Recordset printedRoomRow(Connection& c, const QStringList& a) {
    return Recordset({QStringLiteral("RoomNo")},
                     {{printedRoom(c, a.value(0).trimmed(), a.value(1).trimmed(), a.value(2))}});
}

QString birthDateOf(Connection& c, const QString& hospNum) {
    const Recordset b = c.open(QStringLiteral("SELECT BirthDate FROM tbMaster WHERE HospNum = ?"), {hospNum});
    if (b.isEmpty() || b.isNull("BirthDate")) return {};
    const QDate d = QDate::fromString(b.text("BirthDate").left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

// The text of a retained version of the request's result; empty when none.
QString versionText(Connection& c, const QString& requestNum, const QString& version) {
    bool ok = false;
    const int n = version.trimmed().toInt(&ok);
    if (!ok) return {};
    const Recordset h =
        c.open(QStringLiteral(
                   "SELECT Interpretation FROM tbRadioResultHistory WHERE RequestNum = ? AND Kind = ? AND EntryNo = ?"),
               {requestNum, QStringLiteral("Version"), n});
    return h.isEmpty() ? QString() : h.text("Interpretation");
}

// The start of a print job's key: the server's time of the fill.
constexpr const char* kJobStampFormat = "yyyyMMddHHmmss";

// spRadio_ResultPrint (calls::ResultPrintArgs): one work-table row from the
// result window's values, under the user key and a print job key of its
// own, which it returns (column PrintJob). The key's earlier rows of the
// visit go first, except those of a print or e-mail still running (their
// job key is set): two jobs of one visit under one key (every e-mail's
// "AdminEmail", one user on two workstations) neither remove nor read each
// other's rows. A job that never ended (a workstation killed) holds its rows
// for a day at most.
Recordset resultPrint(Connection& c, const QStringList& args) {
    const calls::ResultPrintArgs a = calls::ResultPrintArgs::fromArgs(args);
    const QString user = a.UserKey.trimmed();
    if (user.isEmpty())
        throw db::Error(db::Error::Statement, QStringLiteral("spRadio_ResultPrint needs the user key."));
    const QString hospNum = a.HospNum.trimmed(), admNum = a.AdmNum.trimmed(), requestNum = a.RequestNum.trimmed();
    const RequestFacts facts = requestFacts(c, requestNum, hospNum);
    QString interpretation = a.Interpretation;
    if (!a.Version.trimmed().isEmpty()) {
        const QString v = versionText(c, requestNum, a.Version);
        if (!v.isEmpty()) interpretation = v;
    }
    const QDateTime now = c.serverNow();
    const QString job =
        now.toString(QLatin1String(kJobStampFormat)) + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128);
    c.execute(QStringLiteral("DELETE FROM tbRadioResult WHERE UserID = ? AND AdmNum = ? "
                             "AND (PrintJob IS NULL OR PrintJob < ?)"),
              {user, admNum, now.addDays(-1).toString(QLatin1String(kJobStampFormat))});
    const QString room = printedRoom(c, requestNum, hospNum, a.RoomID);
    // The window sends the request's day only: the request's own time of
    // making prints as "date requested" wherever the request is known.
    const QVariant requested = facts.requestDate.isValid() ? facts.requestDate : dateTimeArg(a.TransDate);
    c.execute(
        QStringLiteral(
            "INSERT INTO tbRadioResult (UserID, AdmNum, CTNum, HospNum, PatientName, Doctor, Examination, CivilStatus, "
            "Age, Sex, RoomNo, ExamDate, Interpretation, Radiologist, Address, TelNum, FileNum, ControlNum, Radiologist2, "
            "Remarks, Version, Verifier, Radiologist3, Radiologist4, RevenueID, TransDate, Equipment, Flags, numCase, "
            "ResultDate, BirthDate, Transplant, PrintJob) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {user,
         admNum,
         requestNum,
         hospNum,
         a.PatientName.trimmed(),
         a.Doctor.trimmed(),
         a.Examination.trimmed(),
         a.CivilStatus.trimmed(),
         a.Age.trimmed(),
         a.Sex.trimmed(),
         room.trimmed(),
         dateTimeArg(a.ExamDate),
         interpretation,
         signatory(c, a.Radiologist),
         a.Address.left(60),
         a.TelNum.trimmed(),
         a.FileNum.trimmed(),
         a.ControlNum.trimmed(),
         a.Radiologist2.trimmed(),
         a.Remarks,
         a.Version.trimmed(),
         verifierOf(c, a.Verifier),
         a.Radiologist3.trimmed(),
         a.Radiologist4.trimmed(),
         a.RevenueID.trimmed().isEmpty() ? facts.revenueID : a.RevenueID.trimmed(),
         requested,
         a.Equipment.trimmed(),
         a.WithEquipment ? a.Flags.trimmed() : QString(),
         a.NumCase.value_or(QString()).trimmed(),
         facts.resultDate,
         birthDateOf(c, hospNum),
         room.trimmed().isEmpty() ? QStringLiteral("OUT-PATIENT") : QStringLiteral("IN-PATIENT"),
         job});
    return Recordset({QStringLiteral("PrintJob")}, {{job}});
}

// spRadio_PrintResultAlignment(layout mode, revenue code, request number):
// the department's layout row for the mode, else the row of every department.
Recordset printResultAlignment(Connection& c, const QStringList& a) {
    const QString mode = a.value(0).trimmed();
    Recordset r = c.open(QStringLiteral("SELECT * FROM tbRadioPrintAlignment WHERE LayoutMode = ? AND RevenueID = ?"),
                         {mode, a.value(1).trimmed()});
    if (r.isEmpty())
        r = c.open(QStringLiteral("SELECT * FROM tbRadioPrintAlignment WHERE LayoutMode = ? AND RevenueID = ?"),
                   {mode, QStringLiteral("*")});
    return r;
}

// spRadio_PrintResultTemplate(request number, hospital number, user, for
// print): the print template of the department of the user's work row for
// the request, with the row's result text. No row without a template or a
// work row.
Recordset printResultTemplate(Connection& c, const QStringList& a) {
    return c.open(
        QStringLiteral("SELECT t.Header, t.Footer1, t.Footer2, t.Footer3, t.Footer4, t.Footer5, t.Footer6, "
                       "t.Header2, t.Header3, w.Interpretation "
                       "FROM tbRadioResult w INNER JOIN tbRadioPrintTemplate t ON t.RevenueID = w.RevenueID "
                       "WHERE w.CTNum = ? AND w.HospNum = ? AND w.UserID = ? ORDER BY w.PrintID DESC LIMIT 1"),
        {a.value(0).trimmed(), a.value(1).trimmed(), a.value(2).trimmed()});
}

// The plain text of a stored rich text (backticks of older rows read as apostrophes).
QString plainText(QString rtf) {
    if (!richtext::isRtf(rtf)) return rtf;
    QTextDocument doc;
    richtext::setRtf(&doc, rtf);
    return doc.toPlainText();
}

// A stored date and time ("yyyy-MM-dd HH:mm:ss") written in `format`; empty when none.
QString dateText(const QString& stored, const char* format) {
    QDateTime d = QDateTime::fromString(stored.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid()) d = QDateTime(QDate::fromString(stored.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return d.isValid() ? d.toString(QLatin1String(format)) : QString();
}

// A stored date with its time of day ("MM/dd/yyyy hh:mm AM"); a value that
// carries no time (a day, as the exam date picker gives it) prints its date
// alone, never a made-up "12:00 AM".
QString dateAndTimeText(const QString& stored) {
    const QDateTime d = QDateTime::fromString(stored.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (d.isValid() && d.time() != QTime(0, 0)) return d.toString(QStringLiteral("MM/dd/yyyy hh:mm AP"));
    return dateText(stored, "MM/dd/yyyy");
}

QString part(const QString& joined, int i) { return joined.section(QLatin1Char('|'), i, i).trimmed(); }

// The work rows as the result report prints them: the text plain, the
// signatories split into name and title, the dates written out.
Recordset reportRows(const Recordset& w) {
    QStringList fields = w.fieldNames();
    fields << QStringLiteral("InterpretationText") << QStringLiteral("RadiologistName")
           << QStringLiteral("RadiologistTitle") << QStringLiteral("VerifierName") << QStringLiteral("VerifierTitle")
           << QStringLiteral("ExamDateText") << QStringLiteral("ResultDateText") << QStringLiteral("TransDateText");
    QList<QVariantList> rows;
    for (int i = 0; i < w.rows().size(); ++i) {
        QVariantList row = w.rows().at(i);
        const QString rad = w.textAt(i, QStringLiteral("Radiologist")), ver = w.textAt(i, QStringLiteral("Verifier"));
        row << plainText(w.textAt(i, QStringLiteral("Interpretation"))) << part(rad, 0) << part(rad, 1) << part(ver, 0)
            << part(ver, 1) << dateAndTimeText(w.textAt(i, QStringLiteral("ExamDate")))
            << dateAndTimeText(w.textAt(i, QStringLiteral("ResultDate")))
            << dateAndTimeText(w.textAt(i, QStringLiteral("TransDate")));
        rows << row;
    }
    return Recordset(fields, rows);
}

// spRadio_ResultReport(user, ID number[, print job]): the user's work rows
// of the visit, for the result report templates; with a print job, that
// job's rows only.
Recordset resultReport(Connection& c, const QStringList& a) {
    const QString job = a.value(2).trimmed();
    if (!job.isEmpty())
        return reportRows(c.open(QStringLiteral("SELECT * FROM tbRadioResult WHERE UserID = ? AND AdmNum = ? "
                                                "AND PrintJob = ? ORDER BY PrintID"),
                                 {a.value(0).trimmed(), a.value(1).trimmed(), job}));
    return reportRows(
        c.open(QStringLiteral("SELECT * FROM tbRadioResult WHERE UserID = ? AND AdmNum = ? ORDER BY PrintID"),
               {a.value(0).trimmed(), a.value(1).trimmed()}));
}

// spRadio_ResultFormatted(request number, revenue code, version): the stored
// result of the request as the formatted result report prints it, with its
// patient and doctors (VerifyByID empty while it is a draft); a version
// number prints that retained text.
Recordset resultFormatted(Connection& c, const QStringList& a) {
    const QString requestNum = a.value(0).trimmed();
    const Recordset sec =
        c.open(QStringLiteral("SELECT Form FROM tbVizivedurRevenues WHERE RevenueID = ?"), {a.value(1).trimmed()});
    const QString table = resultTable(sec.isEmpty() ? QString() : sec.text("Form"));
    const Recordset r = c.open(
        QStringLiteral(
            "SELECT r.RequestNum, r.HospNum, r.IdNum, r.Examination, r.ResultDate, r.ExamDate, r.Interpretation, r.VerifyByID, "
            "COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || COALESCE(m.MiddleName, '') AS PatientName, "
            "m.Sex, m.BirthDate, "
            "%2 AS RadiologistName, d.Title AS RadiologistTitle, "
            "COALESCE(q.LastName, '') || ', ' || COALESCE(q.FirstName, '') AS RequestingDoctor "
            "FROM %1 r LEFT OUTER JOIN tbMaster m ON m.HospNum = r.HospNum "
            "LEFT OUTER JOIN tbCoDoctor d ON d.DoctorID = r.RadiologistID "
            "LEFT OUTER JOIN tbCoDoctor q ON q.DoctorID = r.DoctorID "
            "WHERE r.RequestNum = ?")
            .arg(table, doctorNameSql(QStringLiteral("d"))),
        {requestNum});
    QStringList fields = r.fieldNames();
    fields << QStringLiteral("InterpretationText") << QStringLiteral("ExamDateText") << QStringLiteral("ResultDateText")
           << QStringLiteral("BirthDateText");
    QList<QVariantList> rows;
    const QString version = a.value(2).trimmed().isEmpty() ? QString() : versionText(c, requestNum, a.value(2));
    for (int i = 0; i < r.rows().size(); ++i) {
        QVariantList row = r.rows().at(i);
        QString text = version.isEmpty() ? r.textAt(i, QStringLiteral("Interpretation")) : version;
        row << plainText(platform::Unbackticked(text)) << dateAndTimeText(r.textAt(i, QStringLiteral("ExamDate")))
            << dateAndTimeText(r.textAt(i, QStringLiteral("ResultDate")))
            << dateText(r.textAt(i, QStringLiteral("BirthDate")), "MM/dd/yyyy");
        rows << row;
    }
    return Recordset(fields, rows);
}

// spRadio_SignatureDoctor(doctor code) and spRadio_SignatureTech(employee
// code): the signatory of the signature sub-reports.
Recordset signatureDoctor(Connection& c, const QStringList& a) {
    return c.open(QStringLiteral("SELECT %1 AS SignName, Title AS SignTitle FROM tbCoDoctor d WHERE DoctorID = ?")
                      .arg(doctorNameSql(QStringLiteral("d"))),
                  {a.value(0).trimmed()});
}

Recordset signatureTech(Connection& c, const QStringList& a) {
    return c.open(QStringLiteral("SELECT COALESCE(FirstName, '') || ' ' || COALESCE(LastName, '') AS SignName, "
                                 "'Radiologic Technologist' AS SignTitle FROM tbPasswordMain WHERE EmployeeID = ?"),
                  {a.value(0).trimmed()});
}

// spPass_GetUserName(employee code): the employee's names and initials.
Recordset getUserName(Connection& c, const QStringList& a) {
    return c.open(
        QStringLiteral("SELECT LastName, FirstName, MiddleName, Initial FROM tbPasswordMain WHERE EmployeeID = ?"),
        {a.value(0).trimmed()});
}

} // namespace

void registerPrintingProcedures() {
    using db::procedures::add;
    add(QStringLiteral("spRadio_ResultPrint"), resultPrint);
    add(QStringLiteral("spRadio_PrintedRoom"), printedRoomRow);
    add(QStringLiteral("spRadio_PrintResultAlignment"), printResultAlignment);
    add(QStringLiteral("spRadio_PrintResultTemplate"), printResultTemplate);
    add(QStringLiteral("spRadio_ResultReport"), resultReport);
    add(QStringLiteral("spRadio_ResultFormatted"), resultFormatted);
    add(QStringLiteral("spRadio_SignatureDoctor"), signatureDoctor);
    add(QStringLiteral("spRadio_SignatureTech"), signatureTech);
    if (!db::procedures::find(QStringLiteral("spPass_GetUserName")))
        add(QStringLiteral("spPass_GetUserName"), getUserName);
}

} // namespace server
