/*
 * Gives each statement the security windows send its own function, returning a db::Recordset or a
 * plain value so no window holds SQL. Reads use db::open with ? placeholders or db::call with
 * stored-procedure arguments, and employee IDs are matched on UPPER of both sides, so case does
 * not matter. The two save pairs run the change and then the audit-line call inside one
 * db::Transaction. Only the fingerprint functions catch db::Error, turning it into nullopt, false
 * or an empty gallery.
 */
#include "SecurityQueries.h"

#include <db/db.h>

namespace security {

db::Recordset CheckIfCanVerify(const QString& revenueID, const QString& employeeCode, const QString& scrambled) {
    return db::call(QStringLiteral("VIZIVEDUR..spRadio_CheckIfCanVerify"), {revenueID, employeeCode, scrambled});
}

namespace {
db::Recordset hospitalPasswordRow() {
    return db::open(QStringLiteral("SELECT OPDPassword FROM tbHospitalInfo LIMIT 1"));
}
} // namespace

QVariant OutpatientPassword() {
    const db::Recordset r = hospitalPasswordRow();
    // No row and a null column both give an empty QVariant, which frmAccess treats as never
    // matching.
    if (r.isEmpty() || r.isNull(QStringLiteral("OPDPassword"))) return {};
    return r.text(QStringLiteral("OPDPassword"));
}

std::optional<QString> OutpatientPasswordText() {
    const db::Recordset r = hospitalPasswordRow();
    // Only a missing row gives nullopt; a null column is not checked here and goes through text().
    if (r.isEmpty()) return std::nullopt;
    return r.text(QStringLiteral("OPDPassword"));
}

db::Recordset SectionsByRevenueCode() {
    return db::open(QStringLiteral(
        "SELECT GType, SectionName AS Description, RevenueID FROM tbVizivedurRevenues ORDER BY RevenueID"));
}

db::Recordset VerifyRightsOf(const QString& employeeID) {
    // Rows come from tbRadioUserRights, so an employee without a user-rights row gets no row at
    // all, while one with user rights but no verify row gets a row whose R columns are null.
    return db::open(QStringLiteral("SELECT R.EmployeeId, R.Access FROM tbRadioUserRights E LEFT JOIN tbVerifyRights R "
                                   "ON UPPER(E.EmployeeID) = UPPER(R.EmployeeId) WHERE UPPER(E.EmployeeID) = UPPER(?)"),
                    {employeeID});
}

void SaveVerifyRights(const QString& employeeID, const QString& access, const QString& actingUser,
                      const QString& deptForm) {
    // commit is reached only after both calls return, so a throw from either leaves it unreached.
    db::Transaction t(db::connection());
    db::call(QStringLiteral("VIZIVEDUR..spRadio_SaveVerify"), {employeeID, access, actingUser});
    db::call(QStringLiteral("BUILD_FILE..spBuild_LogUserUpdate"),
             {actingUser, deptForm, QStringLiteral("SAVE/EDIT USER RIGHTS; EMPLOYEEID:") + employeeID});
    t.commit();
}

db::Recordset SearchUserLogs(const QString& mode, const QString& search, const QString& startDate,
                             const QString& endDate, const QString& user, const QString& section) {
    return db::call(QStringLiteral("Vizivedur..sp_Vizivedur_Search_User"),
                    {mode, search, startDate, endDate, user, section});
}

db::Recordset ActiveUserSettings() {
    return db::open(QStringLiteral("SELECT * FROM tbRadioUserSettings WHERE Status = 'A' ORDER BY Description"));
}

db::Recordset ActiveRadioSections() {
    return db::open(QStringLiteral("SELECT * FROM tbRadioSection WHERE Status = 'A' ORDER BY RadioSectionID"));
}

db::Recordset UserRightsOf(const QString& employeeID) {
    return db::open(QStringLiteral("SELECT * FROM tbRadioUserRights WHERE UPPER(EmployeeID) = UPPER(?)"), {employeeID});
}

void SaveUserRights(const QString& employeeID, const QString& rights, const QString& sections,
                    const QString& actingUser, const QString& deptForm) {
    db::Transaction t(db::connection());
    db::call(QStringLiteral("VIZIVEDUR..spRadio_SaveUserRights"), {employeeID, rights, sections, actingUser});
    // The audit text names the employee, e.g. ID E123 gives "SAVE/EDIT USER RIGHTS;
    // EMPLOYEEID:E123".
    db::call(QStringLiteral("BUILD_FILE..spBuild_LogUserUpdate"),
             {actingUser, deptForm, QStringLiteral("SAVE/EDIT USER RIGHTS; EMPLOYEEID:") + employeeID});
    t.commit();
}

db::Recordset SearchProgramAccess(const QString& searchText) {
    return db::call(QStringLiteral("VIZIVEDUR..spRadio_SearchProgramAccess"), {searchText});
}

void SaveProgramSettings(const QString& mode, const QString& code, const QString& description, const QString& status) {
    // Runs outside any transaction and writes no audit line, unlike the two rights saves.
    db::call(QStringLiteral("VIZIVEDUR..spRadio_SaveProgramSettings"), {mode, code, description, status});
}

db::Recordset SearchRadioUsersOfDept(const QString& revenueID, const QString& typed) {
    return db::call(QStringLiteral("VIZIVEDUR..spRadio_SearcRadioUsers"), {revenueID, typed});
}

std::optional<QStringList> EnrolledFingers(const QString& empnum) {
    try {
        const db::Recordset rs = db::open(
            QStringLiteral("SELECT Empnum, Finger FROM tbFingerPrint WHERE UPPER(Empnum) = UPPER(?)"), {empnum});
        QStringList fingers;
        // One entry per row in read order; nothing groups the rows, so a finger stored twice is
        // listed twice.
        for (int r = 0; r < rs.rowCount(); ++r) fingers << rs.textAt(r, QStringLiteral("Finger"));
        return fingers;
    } catch (const db::Error&) {
        return std::nullopt;
    }
}

bool StoreFingerTemplate(const QString& empnum, const QString& finger, const QByteArray& fingerprint) {
    try {
        db::Transaction t(db::connection());
        // The delete and insert share one transaction, and commit comes only after the insert
        // returns; a throw from either skips it and the function returns false.
        db::execute(QStringLiteral("DELETE FROM tbFingerPrint WHERE UPPER(Empnum) = UPPER(?) AND Finger = ?"),
                    {empnum, finger});
        db::execute(QStringLiteral("INSERT INTO tbFingerPrint (Empnum, Finger, FingerPrint) VALUES (?, ?, ?)"),
                    {empnum, finger, fingerprint});
        t.commit();
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

bool ReadFingerTemplates(const QString& empnum, QList<QByteArray>* templates, QString* failure) {
    // Cleared on entry and again on failure, so the caller never sees templates from an earlier
    // call or a half-read result; `failure` is written only when non-null.
    templates->clear();
    try {
        const db::Recordset rs =
            db::open(QStringLiteral("SELECT FingerPrint FROM tbFingerPrint WHERE UPPER(Empnum) = UPPER(?)"), {empnum});
        for (int r = 0; r < rs.rowCount(); ++r) *templates << rs.valueAt(r, 0).toByteArray();
        return true;
    } catch (const db::Error& e) {
        templates->clear();
        if (failure) *failure = e.description();
        return false;
    }
}

QList<devices::FingerprintTemplate> EnrolledTemplates(const QString& empnum) {
    QList<devices::FingerprintTemplate> gallery;
    if (empnum.isEmpty()) return gallery;
    QList<QByteArray> stored;
    // The bool result is not checked: a failed read leaves `stored` cleared, so the gallery comes
    // out empty.
    ReadFingerTemplates(empnum, &stored);
    for (const QByteArray& bytes : stored) {
        devices::FingerprintTemplate t;
        // A template joins the gallery only when Import returns 0; the rest are dropped.
        if (t.Import(bytes) == 0) gallery << t;
    }
    return gallery;
}

} // namespace security
