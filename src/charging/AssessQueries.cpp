/*
 * Database statements of the assessment windows; each function runs one query or one stored
 * procedure with positional parameters. Readers return a recordset or a small list built from its
 * rows. ExamClassRates and ReaderFees supply the class-rate row and the fee columns that the
 * pricing functions consume. PostBackLog alone groups two calls under a single transaction and
 * commits after both.
 */
#include "AssessQueries.h"

#include <calls/feedepartments.h>
#include <db/db.h>
#include <db/like.h>
#include <platform/backtick.h>
#include <session/session.h>

namespace charging::assess {

std::optional<QStringList> ExamClassRates(const QString& revenueID, const QString& itemID) {
    const db::Recordset r = db::open(
        QStringLiteral("SELECT RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, RateI, RateJ, RateK, RateL, "
                       "RateM, RateN, RateO FROM tbBillExamListing WHERE RevenueID = ? AND ItemID = ?"),
        {revenueID, itemID});
    // A missing row gives nothing, which is distinct from a row whose columns are all blank.
    if (r.isEmpty()) return std::nullopt;
    QStringList row;
    // The 15 columns are indexed in the order A..O, matching the class letters the pricing code
    // looks up.
    for (int c = 0; c < 15; ++c) {
        const QVariant v = r.valueAt(0, c);
        // A database null becomes an empty text; other values are un-backticked.
        row << (v.isNull() ? QString() : platform::Unbackticked(v.toString()));
    }
    return row;
}

QList<platform::Money> ReaderFees(const QString& revenueID, const QString& itemID) {
    const db::Recordset r = db::open(
        QStringLiteral("SELECT ReaderFeeA, ReaderFeeB, ReaderFeeC, ReaderFeeD, ReaderFeeE, ReaderFeeF, ReaderFeeG, "
                       "ReaderFeeH, ReaderFeeI FROM tbBillExamListing WHERE RevenueID = ? AND ItemID = ?"),
        {revenueID, itemID});
    QList<platform::Money> fees;
    // With no row, the list stays empty, and AssessReaderFee then yields a default Money for every
    // class.
    if (r.isEmpty()) return fees;
    for (int c = 0; c < 9; ++c) fees << platform::Money::fromVariant(r.valueAt(0, c));
    return fees;
}

QStringList PatientEmailAddresses(const QString& hospNum) {
    const db::Recordset r = db::open(QStringLiteral("SELECT EmailAddress FROM tbRISPatientEmailAddresses "
                                                    "WHERE HospNum = ? ORDER BY SortOrder"),
                                     {hospNum});
    QStringList out;
    // Only the first three rows in SortOrder are read, one for each e-mail box.
    for (int i = 0; i < r.rowCount() && i < 3; ++i) out << r.textAt(i, "EmailAddress");
    return out;
}

db::Recordset AssessmentStatusList(const QString& revenueID, const QString& namePrefix, const QString& hospNum,
                                   bool showPrevious, const QDate& today) {
    // %1 holds the fee departments; their lines show "DR." followed by the doctor's initial and
    // last name. Every other line shows the first description found, falling back to the
    // RevenueID. Status shows the OR number for "1" and a word for R, C or X.
    QString sql =
        QStringLiteral(
            "SELECT a.AssessID AS \"TransNum\", a.PatientName AS \"Patient Name\", a.ItemID AS \"Code\", "
            "COALESCE(CASE WHEN a.RevenueID IN %1 "
            "THEN 'DR. ' || SUBSTR(d.FirstName, 1, 1) || '. ' || d.LastName "
            "ELSE COALESCE(e.Description, c.Description, f.Description) END, a.RevenueID) AS \"Description\", "
            "a.RefNum AS \"Assess #\", CAST(a.Amount AS NUMERIC(12,2)) AS \"Amount\", "
            "CASE COALESCE(a.RecordStatus, '') WHEN '' THEN '' WHEN '1' THEN a.ORNumber WHEN 'R' THEN 'REVOKED' "
            "WHEN 'C' THEN 'CANCELLED' WHEN 'X' THEN 'EXPIRED' ELSE '' END AS \"Status\", "
            "a.RevenueID AS \"RevenueID\", a.TransDate AS \"Trans. Date\", a.IdNum AS \"IDNum\", "
            "a.ORNumber AS \"ORNumber\", COALESCE(a.RecordStatus, '') AS \"RecordStatus\" "
            "FROM tbCashAssessment a "
            "LEFT OUTER JOIN tbBillExamListing e ON e.ItemID = a.ItemID AND e.RevenueID = a.RevenueID "
            "LEFT OUTER JOIN tbCoDoctor d ON d.DoctorID = a.ItemID "
            "LEFT OUTER JOIN tbInvMaster c ON c.ItemID = a.ItemID "
            "LEFT OUTER JOIN tbCoOtherRevenue f ON f.OtherRevenueID = a.ItemID AND f.OtherSectionID = a.RevenueID "
            "WHERE (a.RevenueID = ? OR a.DepartmentID = ?) ")
            .arg(calls::FeeDepartmentsSql());
    // The department fills both placeholders, matching lines by RevenueID or DepartmentID.
    db::Params p{revenueID, revenueID};
    // A hospital number takes precedence, and the name prefix is then ignored.
    if (!hospNum.trimmed().isEmpty()) {
        sql += QStringLiteral("AND a.HospNum = ? ");
        p << hospNum.trimmed();
    } else {
        const db::TypedMatch name = db::typedMatch(QStringLiteral("a.PatientName"), namePrefix);
        sql += QStringLiteral("AND ") + name.condition;
        p << name.value;
    }
    if (!showPrevious) {
        sql += QStringLiteral("AND a.TransDate >= ? AND a.TransDate < ? ");
        // The range runs from midnight of today up to, but not including, the next midnight.
        p << QDateTime(today, QTime(0, 0)) << QDateTime(today.addDays(1), QTime(0, 0));
    }
    sql += QStringLiteral("ORDER BY a.PatientName, a.TransDate, a.AssessID");
    db::Recordset r = db::open(sql, p);
    return r;
}

bool CanRevokeAssessment(const QString& refNum) {
    const db::Recordset r = db::open(
        QStringLiteral(
            "SELECT SUM(CASE WHEN COALESCE(RecordStatus, '') = '' THEN 1 ELSE 0 END) AS Waiting, "
            "SUM(CASE WHEN COALESCE(RecordStatus, '') = '1' OR COALESCE(ORNumber, '') <> '' THEN 1 ELSE 0 END) "
            "AS Paid FROM tbCashAssessment WHERE RefNum = ?"),
        {refNum.trimmed()});
    // SUM over no matching rows is null, toInt gives 0, and the result is false. For example, two
    // lines where one is blank and one carries an OR number give Paid 1, so the result is false.
    return !r.isEmpty() && r.valueAt(0, 0).toInt() > 0 && r.valueAt(0, 1).toInt() == 0;
}

db::Recordset CashCommunicationListing(const QString& revenueID, const QString& text) {
    return db::call(QStringLiteral("spGlobal_CashCommunication"), {revenueID, text});
}

DefaultFilm DefaultFilmOf(const QString& examCode, const QString& departmentID) {
    const db::Recordset r = db::open(QStringLiteral("SELECT RevenueID, FilmCode FROM tbInvDefaultFilm WHERE ItemID = ? "
                                                    "AND DepartmentID = ? ORDER BY FilmCode LIMIT 1"),
                                     {examCode.trimmed(), departmentID});
    // With no default film, both texts come back empty.
    if (r.isEmpty()) return {};
    return {r.text("RevenueID").trimmed(), r.text("FilmCode").trimmed()};
}

void ReprintAssessment(const QString& refNum, const QString& employee, const QString& deptForm) {
    const db::Recordset lines = db::call(QStringLiteral("Vizivedur.dbo.spRadio_AssessmentReprint"), {refNum});
    (void)lines.rowCount();
    db::call(QStringLiteral("BUILD_FILE..spBuild_LogUserUpdate"),
             {employee, deptForm, QStringLiteral("REPRINT ASSESSMENT SLIP; REFNUM:") + refNum});
}

void RevokeAssessment(const QString& transNum, const QString& refNum, const QString& revenueID) {
    // This does not itself test CanRevokeAssessment.
    db::call(QStringLiteral("VIZIVEDUR..spAssess_Revoke"), {transNum, refNum, revenueID});
}

db::Recordset BackLogAssessment(const QString& refNum) {
    // Only the lowest AssessID of a section listed in tbVizivedurRevenues is returned; RevenueID
    // comes back as DepartmentID.
    return db::open(QStringLiteral("SELECT AssessID, HospNum, PatientName AS \"Patient Name\", TransDate, "
                                   "RevenueID AS \"DepartmentID\" FROM tbCashAssessment WHERE RefNum = ? "
                                   "AND RevenueID IN (SELECT RevenueID FROM tbVizivedurRevenues) "
                                   "ORDER BY AssessID LIMIT 1"),
                    {refNum});
}

void PostBackLog(const QString& refNum, const QString& orNumber, const QString& employee, const QString& auditText) {
    db::Connection& c = db::connection();
    db::Transaction t(c);
    // The commit runs only after both calls return.
    c.call(QStringLiteral("Vizivedur..spRadio_BackEntry"), {refNum, orNumber});
    // The audit names the session's current section form, not a parameter.
    c.call(QStringLiteral("BUILD_FILE..spBuild_LogUserUpdate"), {employee, session().CurrentDeptForm, auditText});
    t.commit();
}

db::Recordset VerifySlip(const QString& slipNo) {
    // The slip number is passed untrimmed.
    return db::call(QStringLiteral("VIZIVEDUR..spRadio_VerifySlip"), {slipNo});
}

QList<SavedSlip> SavedPrintSlips(const QString& idNum, const QString& userID) {
    const db::Recordset r = db::open(QStringLiteral("SELECT RequestNum, IdNum, RevenueID FROM tbDumpPrintSlipDetails "
                                                    "WHERE IdNum = ? AND UserID = ? ORDER BY RequestNum"),
                                     {idNum, userID});
    QList<SavedSlip> out;
    for (int i = 0; i < r.rowCount(); ++i)
        out << SavedSlip{r.textAt(i, "RequestNum"), r.textAt(i, "IdNum"), r.textAt(i, "RevenueID")};
    return out;
}

} // namespace charging::assess
