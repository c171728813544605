#pragma once
// The arguments of the billing calls, by name. As with the charging saves
// (saveargs.h), each call keeps its positional text values on the wire, and
// fromArgs refuses a call with another number of values.
#include <platform/money.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace calls {

// sp_PARS_SaveCompanyPayment and sp_PARS_CancelCompanyPayment (10 values
// each): a fund payment of an item, or the reversal of one (the amount
// negated).
struct CompanyPaymentArgs {
    QString IdNum, HospNum, AccountNum, Amount, RefNum, DrCr, RevenueID;
    QString RequestNum; // the posting sequence
    QString UserID, ItemID;

    QStringList toArgs() const;
    // `procedure` names the call in the refusal.
    static CompanyPaymentArgs fromArgs(const QStringList& a, const char* procedure);
    bool operator==(const CompanyPaymentArgs&) const = default;
};

// A sponsor-fund payment of an item not reversed yet, as the reversal of a
// line reads it: the charge row of the line it pays for (empty: a payment
// written before payments named their line) and its amount.
struct LinePayment {
    QString ChargeID;
    platform::Money Amount;
};
// The payments (indexes into `payments`, the item's in the order paid) that
// cancelling the line of charge row `chargeID` reverses (the caller leaves
// out those another line took already): the ones naming its charge row. When none
// does, the ones naming no line, in the order paid, as long as together they
// stay within the line's amount (`amount`, the sign ignored; none: no
// limit): nothing tells which of the item's lines such a payment was for,
// and the payments of a line never came to more than its charge.
QList<int> PaymentsOfLine(const QList<LinePayment>& payments, const QString& chargeID,
                          std::optional<platform::Money> amount);

// Radio_ManualInsertBill (10 values): a manual professional-fee bill: a new
// one, a correction of the sequence number's, or its deletion ("1").
struct ManualBillArgs {
    QString IdNum, DoctorID, ORNum, Amount;
    QString TransDate, DateSettled; // "mm/dd/yyyy" or empty
    QString UserID, SequenceNum, InsertAnew, Delete;

    QStringList toArgs() const;
    static ManualBillArgs fromArgs(const QStringList& a);
    bool operator==(const ManualBillArgs&) const = default;
};

} // namespace calls
