/*
 * Converts the billing calls between named fields and positional text, each fromArgs reading in
 * the same order its toArgs writes, and picks the payments that cancelling a charge line reverses.
 */
#include "billingargs.h"

#include "callreader.h"

namespace calls {

QStringList CompanyPaymentArgs::toArgs() const {
    return {IdNum, HospNum, AccountNum, Amount, RefNum, DrCr, RevenueID, RequestNum, UserID, ItemID};
}

CompanyPaymentArgs CompanyPaymentArgs::fromArgs(const QStringList& a, const char* procedure) {
    expect(a, {10}, procedure);
    Reader r(a);
    CompanyPaymentArgs x;
    r.read({&x.IdNum, &x.HospNum, &x.AccountNum, &x.Amount, &x.RefNum, &x.DrCr, &x.RevenueID, &x.RequestNum, &x.UserID,
            &x.ItemID});
    return x;
}

// The first pass keeps the payments whose trimmed charge row equals the trimmed chargeID. An empty
// chargeID matches nothing, so the fallback below runs.
QList<int> PaymentsOfLine(const QList<LinePayment>& payments, const QString& chargeID,
                          std::optional<platform::Money> amount) {
    QList<int> out;
    const QString line = chargeID.trimmed();
    if (!line.isEmpty())
        for (int i = 0; i < payments.size(); ++i)
            if (payments[i].ChargeID.trimmed() == line) out << i;
    if (!out.isEmpty()) return out;
    // The fallback goes through the unnamed payments in order and skips any payment larger than
    // what is left, so a smaller later one can still fit. With amount -500 and unnamed payments
    // 300, 300 and 100, indexes 0 and 2 are taken and 100 is left. With no amount, every unnamed
    // payment is taken.
    platform::Money left = amount ? amount->abs() : platform::Money();
    for (int i = 0; i < payments.size(); ++i) {
        if (!payments[i].ChargeID.trimmed().isEmpty()) continue;
        if (amount) {
            if (payments[i].Amount > left) continue;
            left -= payments[i].Amount;
        }
        out << i;
    }
    return out;
}

QStringList ManualBillArgs::toArgs() const {
    return {IdNum, DoctorID, ORNum, Amount, TransDate, DateSettled, UserID, SequenceNum, InsertAnew, Delete};
}

ManualBillArgs ManualBillArgs::fromArgs(const QStringList& a) {
    expect(a, {10}, "Radio_ManualInsertBill");
    Reader r(a);
    ManualBillArgs x;
    r.read({&x.IdNum, &x.DoctorID, &x.ORNum, &x.Amount, &x.TransDate, &x.DateSettled, &x.UserID, &x.SequenceNum,
            &x.InsertAnew, &x.Delete});
    return x;
}

} // namespace calls
