#pragma once
// The statements of the cash assessment window, one named function each.
// Database errors are db::Error.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace charging::assess {

// The class columns RateA..RateO of the exam price list's row for the item of
// a department, as texts (empty for a database null); nothing when the list
// has no row.
std::optional<QStringList> ExamClassRates(const QString& revenueID, const QString& itemID);
// The nine reader's fee columns ReaderFeeA..ReaderFeeI of the item's price
// list row; empty when the list has no row.
QList<double> ReaderFees(const QString& revenueID, const QString& itemID);
// The patient's stored e-mail addresses (at most three, main address first).
QStringList PatientEmailAddresses(const QString& hospNum);

} // namespace charging::assess
