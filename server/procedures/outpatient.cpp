// Procedures of the out-patient request window: the cash assessment lines and
// the revocation of a ward request.
#include "procargs.h"
#include "registrations.h"

#include <calls/saveargs.h>

#include <db/connection.h>
#include <db/procedures.h>
#include <platform/convert.h>

namespace server {

namespace {

QDateTime dayArg(const QString& text) {
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy"));
    if (!d.isValid()) throw db::Error(db::Error::Statement, QStringLiteral("The date \"%1\" is not valid.").arg(text));
    return QDateTime(d, QTime(0, 0));
}

QVariant textArg(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

// An assessment line's transaction time: the client sends the day only, so a
// line of the server's today takes the server's time of day with it (slips
// and request forms print when it was assessed); another day stays as sent.
QDateTime transactionTime(db::Connection& c, const QString& day) {
    const QDateTime sent = dayArg(day);
    const QDateTime now = c.serverNow();
    return now.date() == sent.date() ? now : sent;
}

// The row of an assessment line and of a line's reader's fee: one column
// list for both, so that a save's rows of either kind go to the server as one
// multi-row INSERT in the order of its lines (see db::RowBatch).
const QString kAssessmentRow = QStringLiteral(
    "INSERT INTO tbCashAssessment (RefNum, SectionID, PatientName, TransDate, RevenueID, ItemID, Quantity, Amount, "
    "UserID, IdNum, HospNum, RequestDoctorCode, RequestDoctorName, DepartmentID, Film1, Film2, Film3, Film4, Film5, "
    "Film6, Film7, ChiefComplaint, BriefHistory, ReaderID, QueueNum, RadTechID, ReaderFee, IsDoctorFee, "
    "RecordStatus) VALUES (");

// spRadio_AssessmentEntry(section, patient name, date "MM/dd/yyyy", revenue,
// item, quantity, amount, employee, assessment number, id number, hospital
// number, doctor code, doctor name, department, films 1-7, chief complaint,
// brief history, "0", "0", "", reader, "0", "0", queue number): one line.
// The technologist who performs it follows as a 31st value (site DROMEK) or
// as the 32nd after an empty one (site VX).
db::Recordset assessmentEntry(db::Connection& c, const QStringList& args) {
    const calls::AssessmentEntryArgs a = calls::AssessmentEntryArgs::fromArgs(args);
    if (a.AssessmentNum.trimmed().isEmpty())
        throw db::Error(db::Error::Statement, QStringLiteral("spRadio_AssessmentEntry: no assessment number."));
    db::Params p{a.AssessmentNum.trimmed(),
                 a.Section,
                 a.PatientName,
                 transactionTime(c, a.Date),
                 a.RevenueID,
                 a.ItemID,
                 quantityArg(a.Quantity, "quantity", true),
                 amountArg(a.Amount, "amount", true),
                 a.UserID,
                 a.IdNum.trimmed(),
                 a.HospNum.trimmed(),
                 a.DoctorID,
                 a.DoctorName,
                 a.DepartmentID};
    for (const QString& f : a.FilmCounts) p << textArg(f);
    p << a.ChiefComplaint << a.BriefHistory << textArg(a.ReaderID) << textArg(a.QueueNum) << textArg(a.technologist());
    c.appendRow(kAssessmentRow +
                    QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                   "NULL, '0', '')"),
                p);
    return {};
}

// spRadio_AssessmentEntryDoctor(section, patient name, date, "MD", reader,
// "1", fee, employee, assessment number, hospital number, id number, doctor
// code, doctor name, reader, fee): the reader's fee of a line.
db::Recordset assessmentEntryDoctor(db::Connection& c, const QStringList& args) {
    const calls::AssessmentDoctorArgs a = calls::AssessmentDoctorArgs::fromArgs(args);
    const QVariant fee = amountArg(a.Fee, "reader's fee", true);
    // The columns of a line's own (department, films, complaint, history,
    // queue number, technologist) stay empty, as on the lines' own row.
    c.appendRow(
        kAssessmentRow + QStringLiteral("?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, NULL, NULL, NULL, NULL, NULL, "
                                        "NULL, NULL, NULL, NULL, ?, NULL, NULL, ?, '1', '')"),
        {a.AssessmentNum.trimmed(), a.Section, a.PatientName, transactionTime(c, a.Date), a.RevenueID, a.ReaderID,
         quantityArg(a.Quantity, "quantity", true), fee, a.UserID, a.IdNum.trimmed(), a.HospNum.trimmed(), a.DoctorID,
         a.DoctorName, a.FeeReaderID, amountArg(a.ReaderFee, "reader's fee", true)});
    return {};
}

// spRadio_RevokedStatusNurse(revenue, item, id number): the ward's open
// request for the item is revoked.
db::Recordset revokedStatusNurse(db::Connection& c, const QStringList& a) {
    c.execute(QStringLiteral("UPDATE tbNurseCommunicationFile SET RecordStatus = 'R' WHERE RevenueID = ? "
                             "AND ItemID = ? AND IdNum = ? AND COALESCE(RecordStatus, '') = ''"),
              {a.value(0).trimmed(), a.value(1).trimmed(), a.value(2).trimmed()});
    return {};
}

// spRadio_NurseRequestByIdNum_AllSecs(id number, mode, revenue, item): the
// patient's open ward requests (pending, or with their form printed) of the department (of the one item when it is
// given), in the charge grid's column order from its first column on:
// department, code, exam, price, quantity, amount, classification; then the
// request's fields in columns the window completes afterwards (8 RequestNum,
// 9 DoctorID, 10 DoctorName, 11 isportable, 12-18 empty film slots, 19 Stat).
db::Recordset nurseRequestByIdNum(db::Connection& c, const QStringList& a) {
    const QString item = a.value(3).trimmed();
    return c.open(
        QStringLiteral(
            "SELECT n.RevenueID, n.ItemID, b.Description, n.Amount AS Price, '1' AS Quantity, n.Amount, "
            "b.Classification, n.RequestNum, n.DoctorID, "
            "CASE WHEN d.DoctorID IS NULL THEN NULL ELSE d.LastName || ', ' || d.FirstName END AS DoctorName, "
            "n.isportable, '' AS Film1, '' AS Film2, '' AS Film3, '' AS Film4, '' AS Film5, '' AS Film6, "
            "'' AS Film7, n.Stat "
            "FROM tbNurseCommunicationFile n "
            "LEFT OUTER JOIN tbBillExamListing b ON b.RevenueID = n.RevenueID AND b.ItemID = n.ItemID "
            "LEFT OUTER JOIN tbCoDoctor d ON d.DoctorID = n.DoctorID "
            "WHERE n.IdNum = ? AND n.RevenueID = ? AND COALESCE(n.RecordStatus, '') IN ('', 'P') "
            "AND (? = '' OR n.ItemID = ?) ORDER BY n.RequestNum, n.ItemID"),
        {a.value(0).trimmed(), a.value(2).trimmed(), item, item});
}

} // namespace

void registerOutpatientSaveProcedures(); // outpatientsave.cpp

void registerOutpatientProcedures() {
    registerOutpatientSaveProcedures();
    db::procedures::add(QStringLiteral("spRadio_NurseRequestByIdNum_AllSecs"), nurseRequestByIdNum);
    db::procedures::add(QStringLiteral("spRadio_AssessmentEntry"), assessmentEntry);
    db::procedures::add(QStringLiteral("spRadio_AssessmentEntryDoctor"), assessmentEntryDoctor);
    db::procedures::add(QStringLiteral("spRadio_RevokedStatusNurse"), revokedStatusNurse);
}

} // namespace server
