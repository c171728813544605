#include "SecurityQueries.h"

#include <db/db.h>

namespace security {

db::Recordset CheckIfCanVerify(const QString& revenueID, const QString& employeeCode, const QString& scrambled) {
    return db::call(QStringLiteral("VIZIVEDUR..spRadio_CheckIfCanVerify"), {revenueID, employeeCode, scrambled});
}

QVariant OutpatientPassword() {
    const db::Recordset r = db::open(QStringLiteral("SELECT OPDPassword FROM tbHospitalInfo LIMIT 1"));
    if (r.isEmpty() || r.isNull(QStringLiteral("OPDPassword"))) return {};
    return r.text(QStringLiteral("OPDPassword"));
}

db::Recordset SectionsByRevenueCode() {
    return db::open(
        QStringLiteral("SELECT GType, SectionName AS Description, RevenueID FROM tbVizivedurRevenues ORDER BY RevenueID"));
}

db::Recordset VerifyRightsOf(const QString& employeeID) {
    return db::open(QStringLiteral("SELECT R.EmployeeId, R.Access FROM tbRadioUserRights E LEFT JOIN tbVerifyRights R "
                                   "ON UPPER(E.EmployeeID) = UPPER(R.EmployeeId) WHERE UPPER(E.EmployeeID) = UPPER(?)"),
                    {employeeID});
}

void SaveVerifyRights(const QString& employeeID, const QString& access, const QString& actingUser,
                      const QString& deptForm) {
    db::Transaction t(db::connection());
    db::call(QStringLiteral("VIZIVEDUR..spRadio_SaveVerify"), {employeeID, access, actingUser});
    db::call(QStringLiteral("BUILD_FILE..spBuild_LogUserUpdate"),
             {actingUser, deptForm, QStringLiteral("SAVE/EDIT USER RIGHTS; EMPLOYEEID:") + employeeID});
    t.commit();
}

} // namespace security
