/*
 * Runs the statements behind result printing and result e-mail: stored-procedure calls and
 * parameterised selects through the db layer, each turning its recordset into plain values such as
 * a WorkRow, a layout array or a string list. The work-row functions work together:
 * ReplaceWorkRows fills a user's rows and returns their job key, ReadWorkRow can then read just
 * that job's row, and ReleaseWorkRows frees the key. Stored dates are reformatted through one
 * local parser. Any table name taken from data passes through plainTable before it reaches SQL
 * text or a procedure.
 */
#include "PrintQueries.h"

#include <db/db.h>
#include <db/error.h>
#include <platform/backtick.h>
#include <platform/convert.h>
#include <session/session.h>

#include <QRegularExpression>

namespace printing {

// Column names of the layout row, in the order ReadLayoutRow stores them. Renderers index the
// array by position, so index 3 is DBottomMargin and index 6 is BodyRightMargin; reordering this
// list moves every box.
const std::array<const char*, kLayoutColumnCount> kLayoutColumns = {"DLeftMargin",
                                                                    "DTopMargin",
                                                                    "DRightMargin",
                                                                    "DBottomMargin",
                                                                    "BodyLeftMargin",
                                                                    "BodyTopMargin",
                                                                    "BodyRightMargin",
                                                                    "BodyBottomMargin",
                                                                    "HTop",
                                                                    "HP1Top",
                                                                    "HP1Right",
                                                                    "HP2Top",
                                                                    "HP2Left",
                                                                    "HP2Right",
                                                                    "HPL1Top",
                                                                    "HPL1Bottom",
                                                                    "HPL1Left",
                                                                    "HPL1Right",
                                                                    "HPL2Top",
                                                                    "HPL2Left",
                                                                    "HPL2Right",
                                                                    "F1Top",
                                                                    "F1bottom",
                                                                    "F2Top",
                                                                    "F2Right",
                                                                    "F3Top",
                                                                    "F3Left",
                                                                    "F4Top",
                                                                    "F4Bottom",
                                                                    "F5Top",
                                                                    "F6Top"};

namespace {

// Parses the first 19 characters as a full timestamp; when that fails, it parses the first 10 as a
// bare date at midnight. Text matching neither gives an invalid QDateTime, which both formatters
// below turn into an empty string rather than a wrong date.
QDateTime storedDateTime(const QString& text) {
    QDateTime d = QDateTime::fromString(text.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid()) d = QDateTime(QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return d;
}

QString dateTimeText(const QString& stored) {
    const QDateTime d = storedDateTime(stored);
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy HH:mm")) : QString();
}

QString dateText(const QString& stored) {
    const QDateTime d = storedDateTime(stored);
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

// A table name read from the section tables; refused unless it is a plain name.
QString plainTable(const QString& name) {
    // Static, so the pattern is compiled once. It allows a letter or underscore followed by
    // letters, digits or underscores, and nothing else.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // Only the part after the last ".." is kept, so a qualified name such as "Db..tbResultA"
    // becomes "tbResultA" before the check. A name without ".." is taken whole.
    const QString t = name.section(QStringLiteral(".."), -1).trimmed();
    // The name is spliced into SQL text or passed on as an identifier, so anything else (spaces,
    // dots, quotes) throws db::Error instead of being used.
    if (!plain.match(t).hasMatch())
        throw db::Error(db::Error::Statement, QStringLiteral("Invalid result table name \"%1\".").arg(name));
    return t;
}

} // namespace

// The fill and the read of the key share one transaction. The returned key is the PrintJob of the
// first row the procedure returns, or empty when it returns none, which ReleaseWorkRows then
// treats as nothing to release.
QString ReplaceWorkRows(const calls::ResultPrintArgs& row) {
    db::Connection& c = db::connection();
    db::Transaction t(c);
    const db::Recordset r = c.call(QStringLiteral("spRadio_ResultPrint"), row.toArgs());
    t.commit();
    return r.isEmpty() ? QString() : r.text("PrintJob");
}

void ReleaseWorkRows(const QString& job) {
    if (job.isEmpty()) return;
    // Every row carrying the key is cleared in one statement; a key that matches no row changes
    // nothing.
    db::execute(QStringLiteral("UPDATE tbRadioResult SET PrintJob = NULL WHERE PrintJob = ?"), {job});
}

// Same procedure and transaction as ReplaceWorkRows, but its recordset is discarded, so the caller
// gets no job key.
void CallResultPrint(const calls::ResultPrintArgs& row) {
    db::Connection& c = db::connection();
    db::Transaction t(c);
    c.call(QStringLiteral("spRadio_ResultPrint"), row.toArgs());
    t.commit();
}

WorkRow ReadWorkRow(const QString& requestNum, const QString& hospNum, const QString& user, const QString& job) {
    // The optional job filter is spliced in through %1 and its value is appended to the parameters
    // last, so placeholders and values stay in the same order. Descending PrintID makes the first
    // row read the newest one.
    const QString sql = QStringLiteral("SELECT * FROM tbRadioResult WHERE CTNum = ? AND HospNum = ? AND UserID = ?%1 "
                                       "ORDER BY PrintID DESC")
                            .arg(job.isEmpty() ? QString() : QStringLiteral(" AND PrintJob = ?"));
    db::Params p{requestNum, hospNum, user};
    if (!job.isEmpty()) p << job;
    const db::Recordset r = db::open(sql, p);
    WorkRow w;
    if (r.isEmpty()) return w;
    w.found = true;
    w.Resultdate = r.text("ResultDate");
    w.ResDate = dateTimeText(w.Resultdate);
    w.ExDate = dateText(r.text("ExamDate"));
    w.TransaDate = dateTimeText(r.text("TransDate"));
    // Today's date comes from the database server's clock and carries seconds, unlike the other
    // dates.
    w.dateToday = db::serverNow().toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"));
    w.PatientName = r.text("PatientName");
    w.Age = r.text("Age");
    w.BirthDate = r.text("BirthDate");
    w.Sex = r.text("Sex");
    w.Doctor = r.text("Doctor");
    w.RoomNo = r.text("RoomNo");
    w.Transplant = r.text("Transplant");
    w.RevenueID = r.text("RevenueID");
    w.numCase = r.text("numCase");
    w.Radiologist = r.text("Radiologist");
    w.Radiologist2 = r.text("Radiologist2");
    w.Radiologist3 = r.text("Radiologist3");
    w.Verifier = r.text("Verifier");
    w.Interpretation = r.text("Interpretation");
    return w;
}

RequestName ReadRequestName(const QString& requestNum, const QString& hospNum) {
    const db::Recordset r = db::open(
        QStringLiteral("SELECT m.LastName, m.FirstName, m.MiddleName FROM tbVizivedurRequests q "
                       "INNER JOIN tbMaster m ON m.HospNum = q.HospNum WHERE q.RequestNum = ? AND q.HospNum = ?"),
        {requestNum, hospNum});
    if (r.isEmpty()) return {};
    RequestName n;
    n.lastName = platform::Unbackticked(r.text("LastName").trimmed());
    n.firstName = platform::Unbackticked(r.text("FirstName").trimmed());
    n.middleName = platform::Unbackticked(r.text("MiddleName").trimmed());
    // Built as "Last, First Middle" from the trimmed parts; an empty middle name leaves a trailing
    // space.
    n.patientName = n.lastName + QStringLiteral(", ") + n.firstName + QLatin1Char(' ') + n.middleName;
    return n;
}

// Kept as its own function so DoctorPrintName and any caller that prepares the statement use
// identical text.
QString DoctorPrintNameSql() {
    return QStringLiteral("SELECT FirstName, MiddleName, LastName FROM tbCoDoctor WHERE DoctorID = ?");
}

QString DoctorPrintName(const QString& code, const QString& shown) {
    const QString id = code.trimmed();
    // A blank box or a blank code skips the lookup and returns the box's text untouched.
    if (shown.trimmed().isEmpty() || id.isEmpty()) return shown;
    const db::Recordset r = db::open(DoctorPrintNameSql(), {id});
    if (r.isEmpty()) return shown;
    QStringList parts;
    // Blank parts are left out before joining, so a doctor without a middle name prints "First
    // Last" with one space. If all three parts are blank, the shown text is used.
    for (const char* column : {"FirstName", "MiddleName", "LastName"})
        if (const QString p = r.text(QLatin1String(column)).trimmed(); !p.isEmpty()) parts << p;
    return parts.isEmpty() ? shown : parts.join(QLatin1Char(' '));
}

std::optional<std::array<int, kLayoutColumnCount>> ReadLayoutRow(const QString& mode, const QString& revenueID,
                                                                 const QString& requestNum) {
    const db::Recordset r = db::call(QStringLiteral("spRadio_PrintResultAlignment"), {mode, revenueID, requestNum});
    if (r.isEmpty()) return std::nullopt;
    std::array<int, kLayoutColumnCount> v{};
    // Filled in kLayoutColumns order, so v[i] is the value of column kLayoutColumns[i].
    for (int i = 0; i < kLayoutColumnCount; ++i) {
        const QString name = QLatin1String(kLayoutColumns[i]);
        v[i] = r.hasField(name) ? int(platform::Val(r.text(name))) : 0; // a missing or null column counts 0
    }
    return v;
}

std::optional<QStringList> ReadPrintTemplate(const QString& requestNum, const QString& hospNum, const QString& user,
                                             bool forPrint) {
    const db::Recordset r =
        db::call(QStringLiteral("spRadio_PrintResultTemplate"),
                 {requestNum, hospNum, user, forPrint ? QStringLiteral("True") : QStringLiteral("False")});
    if (r.isEmpty()) return std::nullopt;
    QStringList out;
    // Ten texts in this fixed order. Callers pick a section by position, so the order here and the
    // procedure's column names must agree.
    for (const char* c : {"Header", "Footer1", "Footer2", "Footer3", "Footer4", "Footer5", "Footer6", "Header2",
                          "Header3", "Interpretation"})
        out << r.text(QLatin1String(c));
    return out;
}

void WriteAudit(const QString& user, const QString& form, const QString& remark) {
    db::call(QStringLiteral("spBuild_LogUserUpdate"), {user, form, remark});
}

QString ResultTableOf(const QString& revenueID) {
    const Session& s = session();
    // The session's department list is searched first, comparing the trimmed code
    // case-insensitively and skipping entries with a blank code or no table name.
    for (const RevenueSection& r : s.RevenueSections)
        if (!r.RevenueID.isEmpty() && r.RevenueID.compare(revenueID.trimmed(), Qt::CaseInsensitive) == 0 &&
            !r.resultTableName.isEmpty())
            return r.resultTableName;
    // Next the revenue table is read. A blank or missing name there falls back to the session's
    // current result table.
    const db::Recordset t = db::open(
        QStringLiteral("SELECT resultTableName FROM tbVizivedurRevenues WHERE RevenueID = ?"), {revenueID.trimmed()});
    if (!t.isEmpty() && !t.text("resultTableName").trimmed().isEmpty()) return t.text("resultTableName").trimmed();
    return s.CurrentResultTableName;
}

QStringList ReadEmailAddresses(const QString& hospNum) {
    const db::Recordset r = db::open(
        QStringLiteral("SELECT EmailAddress FROM tbRISPatientEmailAddresses WHERE HospNum = ? ORDER BY SortOrder"),
        {hospNum});
    QStringList out;
    // Addresses come back in SortOrder and trimmed. A blank entry stays in the list, so an empty
    // list means the patient has no address rows at all.
    for (int i = 0; i < r.rowCount(); ++i) out << r.textAt(i, QStringLiteral("EmailAddress")).trimmed();
    return out;
}

db::Recordset ReadPatientInfo(const QString& hospNum) {
    // Only the hospital number is given; the three further arguments are passed as empty strings.
    return db::call(QStringLiteral("spRadio_PatientInfo"), {hospNum, QString(), QString(), QString()});
}

db::Recordset ReadResultInquiry(const QString& inquiryKey, const QString& requestNum) {
    return db::call(QStringLiteral("spRadio_InquiryResult"), {inquiryKey, requestNum});
}

QString ReadInterpretation(const QString& inquiryKey, const QString& requestNum, const QString& hospNum) {
    const db::Recordset r = db::call(QStringLiteral("spRadio_InquiryInterpret"), {inquiryKey, requestNum, hospNum});
    return r.isEmpty() ? QString() : platform::Unbackticked(r.text("Interpretation"));
}

QString ReadResultTech(const QString& resultTable, const QString& requestNum, const QString& hospNum) {
    // The table name cannot be a bound parameter, so plainTable checks it before it is
    // concatenated; the request and hospital numbers stay bound.
    const db::Recordset r = db::open(QStringLiteral("SELECT RadTech FROM ") + plainTable(resultTable) +
                                         QStringLiteral(" WHERE RequestNum = ? AND HospNum = ?"),
                                     {requestNum, hospNum});
    return r.isEmpty() ? QString() : r.text("RadTech").trimmed();
}

QString DoctorFullName(const QString& doctorID) {
    if (doctorID.trimmed().isEmpty()) return {};
    const db::Recordset r =
        db::open(QStringLiteral("SELECT FirstName, MiddleName, LastName FROM tbCoDoctor WHERE DoctorID = ?"),
                 {doctorID.trimmed()});
    if (r.isEmpty()) return {};
    // The three columns are joined as stored, with one space between each and no trimming.
    return r.text("FirstName") + QLatin1Char(' ') + r.text("MiddleName") + QLatin1Char(' ') + r.text("LastName");
}

void MarkEmailed(const QString& resultTable, const QString& requestNum, const QString& hospNum, bool charged,
                 const QString& idNum, const QString& revenueID, const QString& sentBy) {
    // An e-mail never takes a release back: '2' does not replace a '1'.
    db::call(QStringLiteral("VIZIVEDUR..spRadio_ResultEmailed"),
             {plainTable(resultTable), requestNum, hospNum, charged ? QStringLiteral("1") : QStringLiteral("2"), idNum,
              revenueID, sentBy});
}

bool ResultEmailed(const QString& revenueID, const QString& requestNum, const QString& hospNum) {
    // An existence test: a row for the request with this revenue code, or with no revenue code
    // recorded, counts as e-mailed.
    return !db::open(QStringLiteral("SELECT RequestNum FROM tbRISResultEmails WHERE RequestNum = ? AND HospNum = ? "
                                    "AND (RevenueID = ? OR RevenueID IS NULL) LIMIT 1"),
                     {requestNum.trimmed(), hospNum.trimmed(), revenueID.trimmed()})
                .isEmpty();
}

db::Recordset ReadUserName(const QString& employeeID) {
    return db::call(QStringLiteral("spPass_GetUserName"), {employeeID});
}

} // namespace printing
