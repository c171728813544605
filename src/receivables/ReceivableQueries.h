#pragma once
// The statements of the receivable entry and its billed-patient search, one
// named function each. Database errors are db::Error.
#include <db/recordset.h>

#include <QString>
#include <QStringList>
#include <optional>

namespace receivables {

// The billed patients for a search text (spGlobal_BilledPatients), in the
// picker's field order.
db::Recordset BilledPatients(const QString& text);

// The laboratory's age of a birth date (Lab_GetAge); nothing when it gives no row.
std::optional<QString> AgeOfBirthDate(const QString& birthDate);

// Whether the revenue code is one of the department's sections.
bool IsSection(const QString& revenueID);
// The revenue codes of the department's sections.
QStringList Sections();

// The rate class of a room (its RoomClassID); nothing for an unknown room.
std::optional<QString> RoomClass(const QString& roomID);

// An out-patient visit's hospital and account numbers; nothing without the visit.
struct VisitAccount {
    QString HospNum, AccountNum;
};
std::optional<VisitAccount> OutPatientAccount(const QString& idNum);

// The account's late-charge record: how many receivable entries were saved
// for it (0 when none).
int LateCharges(const QString& idNum);

} // namespace receivables
