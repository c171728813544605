/*
 * Runs the receivable entry's lookups against the database, one statement per function: stored
 * procedures go through db::call and parameterized SELECTs through db::open. Each lookup that can
 * find nothing turns an empty recordset into an empty optional, false or 0 instead of an error.
 */
#include "ReceivableQueries.h"

#include <db/db.h>
#include <platform/convert.h>

namespace receivables {

db::Recordset BilledPatients(const QString& text) {
    return db::call(QStringLiteral("VIZIVEDUR..spGlobal_BilledPatients"), {text});
}

std::optional<QString> AgeOfBirthDate(const QString& birthDate) {
    const db::Recordset r = db::call(QStringLiteral("Laboratory..Lab_GetAge"), {birthDate});
    if (r.isEmpty()) return std::nullopt;
    return r.text("Age");
}

QStringList Sections() {
    QStringList out;
    const db::Recordset r = db::open(QStringLiteral("SELECT RevenueID FROM tbVizivedurRevenues"));
    // Each row's first column is read by position, so the list keeps the recordset's row order.
    for (int i = 0; i < r.RecordCount(); ++i) out << r.valueAt(i, 0).toString();
    return out;
}

bool IsSection(const QString& revenueID) {
    return !db::open(QStringLiteral("SELECT RevenueID FROM tbVizivedurRevenues WHERE RevenueID = ?"), {revenueID})
                .isEmpty();
}

std::optional<QString> RoomClass(const QString& roomID) {
    const db::Recordset r = db::open(QStringLiteral("SELECT RoomClassID FROM tbCoRoom WHERE RoomID = ?"), {roomID});
    if (r.isEmpty()) return std::nullopt;
    return r.text("RoomClassID");
}

std::optional<VisitAccount> OutPatientAccount(const QString& idNum) {
    const db::Recordset r =
        db::open(QStringLiteral("SELECT HospNum, AccountNum FROM tbOutPatient WHERE IdNum = ?"), {idNum});
    if (r.isEmpty()) return std::nullopt;
    return VisitAccount{r.text("HospNum"), r.text("AccountNum")};
}

int LateCharges(const QString& idNum) {
    const db::Recordset r = db::open(QStringLiteral("SELECT LateCharges FROM tbReceivableOtherInfo WHERE IdNum = ?"),
                                     {platform::Trim(idNum)});
    // The id is trimmed before the query; with no row the count is 0, otherwise the stored text is
    // converted by Val.
    return r.isEmpty() ? 0 : int(platform::Val(r.text("LateCharges")));
}

} // namespace receivables
