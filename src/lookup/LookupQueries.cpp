/*
 * Each function wraps exactly one server call. Statement-based ones bind positional text
 * arguments, with numbers turned into decimal text by QString::number. The db::open ones bind '?'
 * parameters in order. Only some functions trim the typed text; FileNumberRows and
 * RegisteredOutpatients pass it untouched. The paged overloads send the same arguments as their
 * unpaged twins, with first and count appended.
 */
#include "LookupQueries.h"

#include "Statement.h"

#include <db/db.h>
#include <platform/convert.h>

namespace lookup {

db::Recordset SelectRadTechs(const QString& text) {
    return Statement(QStringLiteral("Vizivedur..spRadio_SelectRadTech"), {platform::Trim(text)}).run();
}

db::Recordset ResultMasterRows(int searchBy, const QString& revenueID, const QString& text) {
    return Statement(QStringLiteral("VIZIVEDUR..spRadio_ResultMaster"),
                     {QString::number(searchBy), revenueID, platform::Trim(text)})
        .run();
}

db::Recordset ResultFileRows(const QString& hospNum, const QString& revenueID, const QString& radCode) {
    return Statement(QStringLiteral("VIZIVEDUR..spRadio_ResultFile"), {hospNum, revenueID, radCode}).run();
}

QString LastFileNumber(const QString& revenueID) {
    const db::Recordset r = Statement(QStringLiteral("VIZIVEDUR..spRadio_LastFileNum"), {revenueID}).run();
    // Reads FileNum from the first row. A section with no issued number gives an empty QString,
    // not an error.
    return r.isEmpty() ? QString() : r.text(QStringLiteral("FileNum"));
}

db::Recordset FileNumberRows(const QString& gtype, int displayType, const QString& text) {
    return Statement(QStringLiteral("VIZIVEDUR..spRadio_ListFileNum"), {gtype, QString::number(displayType), text})
        .run();
}

// Paging adds two trailing arguments. For example, first 20 and count 10 send gtype, displayType,
// text, "20", "10".
db::Recordset FileNumberRows(const QString& gtype, int displayType, const QString& text, int first, int count) {
    return Statement(QStringLiteral("VIZIVEDUR..spRadio_ListFileNum"),
                     {gtype, QString::number(displayType), text, QString::number(first), QString::number(count)})
        .run();
}

db::Recordset RegisteredOutpatients(const QString& current, const QString& field, const QString& text) {
    return Statement(QStringLiteral("VIZIVEDUR..spGlobal_RegisteredOPD"), {current, field, text}).run();
}

db::Recordset RegisteredOutpatients(const QString& current, const QString& field, const QString& text, int first,
                                    int count) {
    return Statement(QStringLiteral("VIZIVEDUR..spGlobal_RegisteredOPD"),
                     {current, field, text, QString::number(first), QString::number(count)})
        .run();
}

db::Recordset ExamsOfBatch(const QString& requestNum, const QString& revenueID) {
    return Statement(QStringLiteral("VIZIVEDUR..spRadio_GetPatientExamsbyBatch"),
                     {platform::Trim(requestNum), revenueID})
        .run();
}

db::Recordset AdmissionClearance(const QString& idNum) {
    // COALESCE turns a null mammography flag into '0' and renames the column, so callers must read
    // OkeyMammo, not OkeyMM.
    return db::open(
        QStringLiteral("SELECT IdNum, OkeyXRay, OkeyCT, OkeyUltra, OkeyMRI, COALESCE(OkeyMM, '0') AS OkeyMammo, "
                       "OkeyOB, OkeyNU FROM tbPatient2 WHERE IdNum = ?"),
        {idNum});
}

// idNum is bound twice, once per '?' of the UNION ALL. A number present in both tables yields two
// rows and still counts as known.
bool IsKnownPatientNumber(const QString& idNum) {
    // The admission itself, not its clearance row, which a site's data may lack.
    return !db::open(QStringLiteral("SELECT IdNum, HospNum FROM tbPatient WHERE IdNum = ? "
                                    "UNION ALL SELECT IdNum, HospNum FROM tbOutPatient WHERE IdNum = ?"),
                     {idNum, idNum})
                .isEmpty();
}

db::Recordset LoggedRadiologist(const QString& employeeCode) {
    // The condition on p.EmployeeID keeps only doctors whose userid matches the employee and whose
    // radiologist flag is 'Y'.
    return db::open(QStringLiteral("SELECT b.* FROM tbCoDoctor b LEFT OUTER JOIN tbPasswordMain p "
                                   "ON b.userid = p.EmployeeID WHERE b.radiologist = 'Y' AND p.EmployeeID = ?"),
                    {employeeCode});
}

db::Recordset RequestMasterRows(const QString& revenueID, const QString& text, const QString& radCode,
                                const QString& verified, const QString& patientClass) {
    return Statement(QStringLiteral("VIZIVEDUR..spRadio_RequestMaster_New"),
                     {revenueID, platform::Trim(text), radCode, verified, patientClass})
        .run();
}

db::Recordset SearchRadiologists(const QString& text) {
    // The fixed first argument "3" is sent ahead of the trimmed text.
    return Statement(QStringLiteral("Vizivedur..spRadio_SearchRadiologists"),
                     {QStringLiteral("3"), platform::Trim(text)})
        .run();
}

} // namespace lookup
