/*
 * Applies a patient's sponsor fund accounts to a charged item. With_Fund loads the accounts, and
 * Save_PDAF must follow it for any account other than the registered one to be used. Save_PDAF
 * splits ItemAmount into company payments inside one transaction, and With_SavedPayment cancels
 * the payments saved earlier for an item. postingSeq_ is shared state: each posting or
 * cancellation sets it first, and paymentArgs sends it as RequestNum. Show_FundBalance fills the
 * balance and bill fields on its own.
 */
#include "clsPDAF.h"

#include <calls/billingargs.h>
#include <db/db.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <session/session.h>

namespace charging {

namespace {
using platform::Money;
QString amountText(Money v) { return v.toString(); }
Money money(const db::Recordset& r, const char* col) { return Money::fromVariant(r.value(QLatin1String(col))); }
} // namespace

bool clsPDAF::With_Fund() {
    // Database errors, including the two raised here, are shown in a message box rather than
    // thrown. The result says whether any account was loaded.
    accounts_.clear();
    try {
        const db::Recordset r = db::call(QStringLiteral("BILLING..sp_PDAF_GetAllocation"), {HospNum, RevenueID});
        for (int i = 0; i < r.rowCount(); ++i) {
            if (accounts_.size() == kMaxAccounts)
                throw db::Error(db::Error::Statement,
                                QStringLiteral("The patient has more than %1 fund accounts.").arg(kMaxAccounts));
            Account a;
            a.AccountNum = r.textAt(i, QStringLiteral("AccountNum"));
            const QVariant bal = r.valueAt(i, r.indexOf(QStringLiteral("FundBalance")));
            // A row lacking a balance, company or sequence number ends the load.
            if (bal.isNull() || r.valueAt(i, r.indexOf(QStringLiteral("CompanyID"))).isNull() ||
                r.valueAt(i, r.indexOf(QStringLiteral("SeqNum"))).isNull())
                throw db::Error(db::Error::Statement,
                                QStringLiteral("Fund account %1 is incomplete.").arg(a.AccountNum));
            a.FundBalance = Money::fromVariant(bal);
            a.CompanyID = r.textAt(i, QStringLiteral("CompanyID"));
            a.SeqNum = r.textAt(i, QStringLiteral("SeqNum"));
            accounts_ << a;
        }
    } catch (const db::Error& e) {
        ui::MsgBox(e.description(), ui::vbOKOnly);
    }
    return !accounts_.isEmpty();
}

// The registered account pays first: the whole amount when its balance is
// greater, else its balance; the rest is spread over the other accounts in
// order until it is paid or the accounts end (a rest then stays unposted).
void clsPDAF::Save_PDAF() {
    db::Transaction t(db::connection());
    const db::Recordset reg =
        db::call(QStringLiteral("BILLING..sp_PDAF_GetAllocation_RegAccount"), {HospNum, IdNum, DeptID});
    // Example: ItemAmount 1,000 and a registered balance of 400. The registered account posts 400,
    // leaving 600. Accounts A (300) and B (500) then post 300 and 300.
    Money rest = ItemAmount;
    QString registered;
    if (!reg.isEmpty()) {
        if (reg.isNull(QStringLiteral("FundBalance")))
            throw db::Error(db::Error::Statement,
                            QStringLiteral("The registered fund account of %1 has no balance.").arg(IdNum));
        registered = reg.text(QStringLiteral("AccountNum"));
        const Money balance = money(reg, "FundBalance");
        postingSeq_ = reg.text(QStringLiteral("SeqNum"));
        // The comparison is strict. A balance equal to the amount takes the partial path, posts
        // that balance and leaves a rest of 0, so the loop stops at once.
        if (balance > ItemAmount) {
            InsertPDAF(registered, reg.text(QStringLiteral("CompanyID")), ItemAmount);
            t.commit();
            return;
        }
        InsertPDAF(registered, reg.text(QStringLiteral("CompanyID")), balance);
        rest = ItemAmount - balance;
    } else {
        postingSeq_.clear();
    }
    for (const Account& a : accounts_) {
        if (rest <= Money()) break;
        // A blank account number ends the list.
        if (a.AccountNum.trimmed().isEmpty()) break;
        // The registered account has already paid, so it is skipped here.
        if (a.AccountNum == registered) continue;
        postingSeq_ = a.SeqNum;
        if (rest > a.FundBalance) {
            rest -= a.FundBalance;
            InsertPDAF(a.AccountNum, a.CompanyID, a.FundBalance);
        } else {
            InsertPDAF(a.AccountNum, a.CompanyID, rest);
            rest = {};
        }
    }
    t.commit();
}

calls::CompanyPaymentArgs clsPDAF::paymentArgs(const QString& accountNum, Money amount) const {
    // Amounts are sent as Money's text form, and RequestNum is whatever postingSeq_ holds at the
    // time of the call.
    return {.IdNum = IdNum,
            .HospNum = HospNum,
            .AccountNum = accountNum,
            .Amount = amountText(amount),
            .RefNum = RefNum,
            .DrCr = DrCr,
            .RevenueID = RevenueID,
            .RequestNum = postingSeq_,
            .UserID = UserID,
            .ItemID = ItemID};
}

void clsPDAF::InsertPDAF(const QString& accountNum, const QString& companyID, Money amount) {
    Q_UNUSED(companyID); // the account names its company
    // A zero or negative amount posts nothing, for example a registered account with no balance
    // left.
    if (amount <= Money()) return;
    db::call(QStringLiteral("BILLING..sp_PARS_SaveCompanyPayment"), paymentArgs(accountNum, amount).toArgs());
    db::call(QStringLiteral("BILLING..SP_PDAF_UpdateOPDRegistration"), {HospNum, IdNum});
}

void clsPDAF::Show_FundBalance() {
    // All five values are cleared first, so a missing row leaves zeros, not the previous patient's
    // figures.
    fundBalance_ = fundUtilized_ = totalFund_ = netBill_ = hospBill_ = Money();
    const db::Recordset b = db::call(QStringLiteral("BILLING..sp_PDAF_GetBalance"), {HospNum, DeptID});
    if (!b.isEmpty()) {
        fundBalance_ = money(b, "FundBalance");
        fundUtilized_ = money(b, "UtilizedFund");
        totalFund_ = money(b, "AllocatedFund");
    }
    const db::Recordset bill = db::call(QStringLiteral("BILLING..sp_PDAF_GetRemBill"), {IdNum, DeptID});
    if (!bill.isEmpty()) {
        netBill_ = money(bill, "Amount");
        hospBill_ = money(bill, "HospBill");
    }
}

void clsPDAF::With_SavedPayment() {
    // Its own transaction when called alone; inside a save it goes with the save's.
    std::optional<db::Transaction> t;
    // A transaction depth of zero means no caller transaction is open.
    if (db::connection().transactionDepth() == 0) t.emplace(db::connection());
    QStringList args{IdNum, RefNum, RevenueID, ItemID};
    // When a ChargeID is given, it and the absolute item amount narrow the payments found.
    if (!ChargeID.trimmed().isEmpty()) args << ChargeID << amountText(ItemAmount.abs());
    const db::Recordset r = db::call(QStringLiteral("BILLING..sp_PDAF_GetSavedPayment"), args);
    for (int i = 0; i < r.rowCount(); ++i) {
        if (r.valueAt(i, r.indexOf(QStringLiteral("RequestNum"))).isNull())
            throw db::Error(db::Error::Statement,
                            QStringLiteral("A fund payment of item %1 has no request number.").arg(ItemID));
        postingSeq_ = r.textAt(i, QStringLiteral("RequestNum"));
        const Money paid = Money::fromVariant(r.valueAt(i, r.indexOf(QStringLiteral("Amount"))));
        // Each payment is cancelled with its negated amount, under its own request number.
        db::call(QStringLiteral("BILLING..sp_PARS_CancelCompanyPayment"),
                 paymentArgs(r.textAt(i, QStringLiteral("AccountNum")), -paid).toArgs());
    }
    if (t) t->commit();
}

bool SponsorFundsOn() {
    const QString f = platform::Trim(session().HospitalInfo.PDAF);
    // The flag is on for "1" or for "True" in any case. Any other text, blank included, means off.
    return f == QLatin1String("1") || f.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

bool CheckFundCompany(const QString& visitNumber) {
    // Any row returned means the visit has a fund company.
    return !db::call(QStringLiteral("Billing..sp_Pars_CheckCompany"), {visitNumber}).isEmpty();
}

} // namespace charging
