#pragma once
// Questions and warnings that the entry windows put to the user before they
// add or charge an item, and the verified-result test.
#include <QString>

namespace common {

// True (stop) when the item was already requested for the encounter and the
// user answered Cancel. Arguments are trimmed.
bool ConfirmDuplicateRequest(const QString& IdNum, const QString& ItemID, const QString& RevenueID);
// True (stop) when the request was already processed today and the user answered No.
bool ConfirmRepeatPosted(const QString& IdNum, const QString& ItemID, const QString& RevenueID);
// Warns when the encounter was already charged with the exam.
void CheckCurrentCharges(const QString& IdNum, const QString& RevenueID, const QString& ItemID,
                         const QString& ItemName);
// Shows the patient's unpaid old accounts, one message per row the server returns.
void ShowOldAccounts(const QString& HospNum);
// True when the request's result carries a verifier.
bool IsResultVerified(const QString& RequestNum, const QString& RevType);

// All of them throw db::Error; the calling action reports it.

} // namespace common
