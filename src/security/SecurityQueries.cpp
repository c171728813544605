#include "SecurityQueries.h"

#include <db/db.h>

namespace security {

db::Recordset CheckIfCanVerify(const QString& revenueID, const QString& employeeCode, const QString& scrambled) {
    return db::call(QStringLiteral("VIZIVEDUR..spRadio_CheckIfCanVerify"), {revenueID, employeeCode, scrambled});
}

} // namespace security
