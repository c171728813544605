/*
 * Reads and marks the two request-form lists. Out-patient items come from a stored procedure as
 * rows of text read by position. Package and prepaid requests come from a procedure or a log-book
 * query, and their dates are reformatted and their ages filled in before the rows are returned.
 * Each marking function runs one UPDATE inside a transaction and returns the number of rows
 * changed. Marking a non-prepaid package request sets its request-print date, which takes it out
 * of the pending query below. The doctor and package lookups return a text from the result's row,
 * or an empty string when there are no rows.
 */
#include "RequestFormQueries.h"

#include <db/db.h>

#include <algorithm>

namespace worklist {

QList<OPDRequestItem> OPDRequestList(const QString& mode, const QString& revenueID, const QString& text) {
    const db::Recordset r = db::call(QStringLiteral("spRadio_OPDRequestPrinting"), {mode, revenueID, text});
    QList<OPDRequestItem> items;
    for (int i = 0; i < r.rowCount(); ++i) {
        QStringList t;
        // The first ten columns are read by position and mapped in order onto the ten fields of
        // OPDRequestItem, so the procedure's column order decides which text lands in which field.
        for (int c = 0; c < 10; ++c) t << db::Recordset::textOf(r.valueAt(i, c));
        items << OPDRequestItem{t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9]};
    }
    return items;
}

int MarkOPDRequestPrinted(const QString& idNum, const QString& requestNum) {
    db::Transaction t(db::connection());
    // Returns the affected-row count, which is 0 when no item matches the visit and request
    // number.
    const int n = db::execute(QStringLiteral("UPDATE tbOPDCommunicationFile SET Printed = 'Y' "
                                             "WHERE IdNum = ? AND RequestNum = ?"),
                              {idNum, requestNum});
    t.commit();
    return n;
}

namespace {
QString listDate(const QVariant& v) {
    const QDateTime t = v.toDateTime();
    // A null or unparsable value gives an empty string rather than a formatted date.
    return t.isValid() ? t.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}
// Whole years from a birth date to a day; empty without a birth date.
QString yearsOld(const QVariant& birth, const QDate& today) {
    const QDate b = birth.toDateTime().date();
    if (!b.isValid()) return QString();
    int years = today.year() - b.year();
    // Compares against the birthday in the current year. For a birth on the 10th, a day on the 9th
    // of the same month gives one year less than the year difference.
    if (today < b.addYears(years)) --years;
    // A birth date later than the day would give a negative count, so it is clamped to 0.
    return QString::number(std::max(years, 0));
}
} // namespace

db::Recordset PendingPackageRequests(bool prepaid, const QString& revenueID) {
    db::Recordset r;
    if (prepaid) {
        r = db::call(QStringLiteral("spRadio_SearchPrepaidRequest"), {revenueID});
    } else {
        r = db::open(QStringLiteral(
                         "SELECT COALESCE(P.HospNum, O.HospNum) AS HospNum, A.IdNum, B.LastName, B.FirstName, "
                         "B.MiddleName, A.ItemID, "
                         "'(' || COALESCE(Package.Package, '') || ') -' || COALESCE(X.Description, '') AS Description, "
                         "A.ReferenceNum AS Chargeslip, "
                         "CASE WHEN COALESCE(A.RecordStatus, 'X') = 'X' THEN 'Pending' ELSE 'Processed' END AS Status, "
                         "A.RequestDate, '' AS RoomID, NULL AS Age, B.BirthDate, A.PackageID "
                         "FROM tbNurseLogbook A "
                         "LEFT JOIN tbCoAdmPackage Package ON A.PackageID = Package.PackageID "
                         "LEFT JOIN tbPatient P ON P.IdNum = A.IdNum "
                         "LEFT JOIN tbOutPatient O ON O.IdNum = A.IdNum "
                         "LEFT JOIN tbMaster B ON B.HospNum = COALESCE(P.HospNum, O.HospNum) "
                         "LEFT JOIN tbBillExamListing X ON X.RevenueID = A.RevenueID AND X.ItemID = A.ItemID "
                         "WHERE A.RevenueID = ? AND COALESCE(A.PackageID, '') <> '' AND A.RequestPrintDate IS NULL "
                         "ORDER BY A.RequestDate, A.ReferenceNum"),
                     {revenueID});
    }
    // Dates as the list shows them; the age at the server's date.
    QList<QVariantList> rows;
    // Columns are looked up by name, so a prepaid procedure result without one of these fields
    // keeps that column as the procedure gave it (index -1 skips the step).
    const int req = r.indexOf(QStringLiteral("RequestDate")), birth = r.indexOf(QStringLiteral("BirthDate"));
    const int age = r.indexOf(QStringLiteral("Age"));
    // The server's date is fetched only when there is an Age column to fill.
    const QDate today = age >= 0 ? db::serverNow().date() : QDate();
    for (QVariantList v : r.rows()) {
        // The age must be computed before the birth-date cell is overwritten with its display text
        // on the next lines, because it needs the raw date value.
        if (age >= 0 && birth >= 0) v[age] = yearsOld(v.value(birth), today);
        if (req >= 0) v[req] = listDate(v.value(req));
        if (birth >= 0) v[birth] = listDate(v.value(birth));
        rows << v;
    }
    // The package list's headings, the same on every backend.
    static const QStringList packageFields{
        QStringLiteral("HospNum"),     QStringLiteral("Idnum"),      QStringLiteral("LastName"),
        QStringLiteral("FirstName"),   QStringLiteral("MiddleName"), QStringLiteral("ItemID"),
        QStringLiteral("Description"), QStringLiteral("Chargeslip"), QStringLiteral("Status"),
        QStringLiteral("RequestDate"), QStringLiteral("RoomID"),     QStringLiteral("Age"),
        QStringLiteral("BirthDate"),   QStringLiteral("PackageID")};
    // Prepaid rows keep the procedure's own field names. The log-book query's rows get the fixed
    // headings, which rename IdNum as "Idnum".
    return db::Recordset(prepaid ? r.fieldNames() : packageFields, rows);
}

int RecognizePackageRequest(bool prepaid, const QString& chargeSlip, const QString& revenueID,
                            const QString& employeeCode) {
    db::Transaction t(db::connection());
    const int n =
        prepaid ? db::execute(QStringLiteral("UPDATE tbPrepaidCharges SET PrintStatus = 1 "
                                             "WHERE ChargeSlip = ? AND RevenueID = ?"),
                              {chargeSlip, revenueID})
                : db::execute(QStringLiteral("UPDATE tbNurseLogbook SET RequestPrintDate = ?, RequestPrintedBy = ? "
                                             "WHERE ReferenceNum = ? AND RevenueID = ?"),
                              {db::serverNow(), employeeCode, chargeSlip, revenueID});
    t.commit();
    return n;
}

QString RequestingDoctorOf(const QString& reference, const QString& type) {
    const db::Recordset r = db::call(QStringLiteral("spRadio_GetRequestingDoctor"), {reference, type});
    // Reads DoctorName from the procedure's result, or returns an empty string when the procedure
    // returns no rows.
    return r.isEmpty() ? QString() : r.text("DoctorName");
}

QString PackageNameOf(const QString& referenceNum) {
    const db::Recordset r = db::call(QStringLiteral("spRadio_GetPackageName"), {referenceNum});
    return r.isEmpty() ? QString() : r.text("Package");
}

} // namespace worklist
