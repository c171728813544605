#pragma once
// The arguments of the billing calls, by name. As with the charging saves
// (saveargs.h), each call keeps its positional text values on the wire, and
// fromArgs refuses a call with another number of values.
#include <QString>
#include <QStringList>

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
