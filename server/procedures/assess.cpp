// Procedures of the cash assessment windows: the revocation of an assessment
// and the posting of one paid on a manual receipt, the charge-slip
// verification, and the paid receipts handed back to the assessment window.
#include "registrations.h"

#include <db/connection.h>
#include <db/like.h>
#include <db/procedures.h>

namespace server {

namespace {

// spAssess_Revoke(line number, assessment number, revenue): revokes the
// assessment's lines that still wait at the cashier. An assessment with any
// paid line is left as it is, so that a receipt is never undone.
db::Recordset assessRevoke(db::Connection& c, const QStringList& a) {
    const QString refNum = a.value(1).trimmed();
    if (refNum.isEmpty())
        throw db::Error(db::Error::Statement, QStringLiteral("spAssess_Revoke: no assessment number."));
    c.execute(QStringLiteral(
                  "UPDATE tbCashAssessment SET RecordStatus = 'R' WHERE RefNum = ? "
                  "AND COALESCE(RecordStatus, '') = '' AND NOT EXISTS (SELECT 1 FROM tbCashAssessment p "
                  "WHERE p.RefNum = ? AND (COALESCE(p.RecordStatus, '') = '1' OR COALESCE(p.ORNumber, '') <> ''))"),
              {refNum, refNum});
    return {};
}

// spRadio_BackEntry(assessment number, OR number): posts an assessment paid
// on a manual receipt. Each waiting line of a department becomes a request
// of its section's work-list (doctors' fees are not requests), and the
// waiting lines are marked paid with the receipt. An assessment with no
// waiting line (posted, paid or revoked already) is refused.
db::Recordset backEntry(db::Connection& c, const QStringList& a) {
    const QString refNum = a.value(0).trimmed(), orNumber = a.value(1).trimmed();
    if (refNum.isEmpty() || orNumber.isEmpty())
        throw db::Error(db::Error::Statement,
                        QStringLiteral("spRadio_BackEntry: an assessment and an OR number are required."));
    const db::Recordset lines = c.open(
        QStringLiteral("SELECT a.RevenueID, a.ItemID, a.HospNum, a.IdNum, a.RequestDoctorCode, a.RequestDoctorName, "
                       "a.ChiefComplaint, "
                       "a.IsDoctorFee, COALESCE(b.Description, a.ItemID) AS Description, v.Gtype "
                       "FROM tbCashAssessment a "
                       "LEFT OUTER JOIN tbBillExamListing b ON b.RevenueID = a.RevenueID AND b.ItemID = a.ItemID "
                       "LEFT OUTER JOIN tbVizivedurRevenues v ON v.RevenueID = a.RevenueID "
                       "WHERE a.RefNum = ? AND COALESCE(a.RecordStatus, '') = '' ORDER BY a.AssessID"),
        {refNum});
    if (lines.isEmpty())
        throw db::Error(db::Error::Statement,
                        QStringLiteral("Assessment %1 has no line waiting for payment.").arg(refNum));
    const QDateTime now = c.serverNow();
    for (int i = 0; i < lines.rowCount(); ++i) {
        if (lines.textAt(i, QStringLiteral("IsDoctorFee")) == QLatin1String("1")) continue;
        if (lines.textAt(i, QStringLiteral("Gtype")).isEmpty()) continue; // supplies: no work-list request
        const QString requestNum =
            QStringLiteral("B%1").arg(c.nextKey(QStringLiteral("BackLogRequestNum")), 7, 10, QLatin1Char('0'));
        c.execute(
            QStringLiteral("INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, RefNum, SlipNum, HospNum, IdNum, "
                           "ItemID, Description, SectionID, RequestDoctorCode, RequestDoctorName, Status, TransDate, "
                           "ImagingReason) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'W', ?, ?)"),
            {requestNum, lines.textAt(i, QStringLiteral("RevenueID")), refNum, refNum,
             lines.textAt(i, QStringLiteral("HospNum")), lines.textAt(i, QStringLiteral("IdNum")),
             lines.textAt(i, QStringLiteral("ItemID")), lines.textAt(i, QStringLiteral("Description")),
             lines.textAt(i, QStringLiteral("Gtype")), lines.textAt(i, QStringLiteral("RequestDoctorCode")),
             lines.textAt(i, QStringLiteral("RequestDoctorName")).left(100), now,
             lines.textAt(i, QStringLiteral("ChiefComplaint"))});
    }
    c.execute(QStringLiteral("UPDATE tbCashAssessment SET RecordStatus = '1', ORNumber = ? "
                             "WHERE RefNum = ? AND COALESCE(RecordStatus, '') = ''"),
              {orNumber, refNum});
    return {};
}

// spRadio_VerifySlip(slip number): the charges saved under a charge slip,
// one row per line in the order charged; no row when the slip does not exist.
db::Recordset verifySlip(db::Connection& c, const QStringList& a) {
    return c.open(QStringLiteral("SELECT ch.RefNum AS \"Slip #\", ch.LineRevenueID AS \"Department\", "
                                 "ch.ItemID AS \"Code\", ch.Description AS \"Description\", "
                                 "ch.Quantity AS \"Quantity\", CAST(ch.Amount AS NUMERIC(12,2)) AS \"Amount\", "
                                 "ch.TransDate AS \"Date\", ch.HospNum AS \"HospNum\", ch.IdNum AS \"IdNum\" "
                                 "FROM tbRadioCharges ch WHERE ch.RefNum = ? ORDER BY ch.ChargeID"),
                  {a.value(0)});
}

// spGlobal_CashCommunication(revenue, search text): the department's paid
// cashier items not yet charged, for patients whose last name starts with
// the text, or whose hospital number or OR number is the text. Fields: 1
// hospital number, 2 last name, 3 OR number, 4 item, 5 description,
// 6 amount, 7 visit number, 8 revenue, 9 status, 10 full name.
db::Recordset cashCommunication(db::Connection& c, const QStringList& a) {
    const QString revenue = a.value(0).trimmed(), text = a.value(1).trimmed();
    const db::TypedMatch lastName = db::typedMatch(QStringLiteral("m.LastName"), text);
    return c.open(
        QStringLiteral("SELECT f.HospNum, m.LastName, f.ORNum, f.ItemID, "
                       "COALESCE(b.Description, f.ItemID) AS Description, f.Amount, f.IdNum, f.RevenueID, "
                       "f.RecordStatus, COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || "
                       "COALESCE(m.MiddleName, '') AS PatientName FROM tbCashCommunicationFile f "
                       "LEFT OUTER JOIN tbMaster m ON m.HospNum = f.HospNum "
                       "LEFT OUTER JOIN tbBillExamListing b ON b.RevenueID = f.RevenueID AND b.ItemID = f.ItemID "
                       "WHERE f.RevenueID = ? AND COALESCE(f.RecordStatus, '') = '' "
                       "AND (%1OR f.HospNum = ? OR f.ORNum = ?) "
                       "ORDER BY m.LastName, m.FirstName, f.ORNum, f.ItemID")
            .arg(lastName.condition),
        {revenue, lastName.value, text, text});
}

// spRadio_AssessmentReprint(assessment number): the assessment's lines, in
// the order saved, for a reprint of its slip. Reads only.
db::Recordset assessmentReprint(db::Connection& c, const QStringList& a) {
    return c.open(QStringLiteral("SELECT RefNum, RevenueID, ItemID, Quantity, Amount, PatientName, HospNum, IdNum, "
                                 "RecordStatus FROM tbCashAssessment WHERE RefNum = ? ORDER BY AssessID"),
                  {a.value(0).trimmed()});
}

} // namespace

void registerAssessProcedures() {
    db::procedures::add(QStringLiteral("spRadio_AssessmentReprint"), assessmentReprint);
    db::procedures::add(QStringLiteral("spRadio_VerifySlip"), verifySlip);
    db::procedures::add(QStringLiteral("spRadio_BackEntry"), backEntry);
    db::procedures::add(QStringLiteral("spAssess_Revoke"), assessRevoke);
    db::procedures::add(QStringLiteral("spGlobal_CashCommunication"), cashCommunication);
}

} // namespace server
