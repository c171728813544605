#pragma once
// Sponsor funds ("CDF"): fund accounts of sponsoring companies that pay a
// patient's charges. clsPDAF spreads one charged item over the patient's
// accounts (the visit's registered account first, then the others in their
// order) and writes one payment row per account that pays a share; it reads
// the fund balances and the bill, and reverses the payments of a cancelled item.
//
// Posting one item:   set HospNum, IdNum, DeptID, RevenueID, RefNum, DrCr,
//                     ItemID, ItemAmount, UserID; if (With_Fund() && ItemAmount > Money()) Save_PDAF();
// Balances:           set HospNum, IdNum, DeptID; Show_FundBalance(); Output...()
// Reversing an item:  set HospNum, IdNum, RefNum, RevenueID, ItemID, UserID, DrCr, ItemAmount
//                     (and ChargeID for one line of the item); With_SavedPayment();
//
// Save_PDAF and With_SavedPayment each run in one transaction: a failure
// (an account that cannot be read, a payment refused) leaves no payment row
// of the item and is thrown as db::Error for the calling action to report.
#include <platform/money.h>

#include <QList>
#include <QString>

namespace calls {
struct CompanyPaymentArgs;
}

namespace charging {

// The site's sponsor-fund switch (HospitalInfo.PDAF: "1" or "True").
bool SponsorFundsOn();

class clsPDAF {
public:
    QString HospNum, IdNum, DeptID, RefNum, DrCr, ItemID;
    platform::Money ItemAmount;
    QString AccountNum; // kept; no operation reads it
    QString RevenueID, UserID;
    // The charge row of the line whose payments With_SavedPayment reverses
    // (empty: every payment of the item on the slip).
    QString ChargeID;

    // Reads the patient's accounts for RevenueID (at most 50); true when there is one.
    // A failed read shows its error and answers whether any account was read.
    bool With_Fund();
    // Allocates ItemAmount over the accounts the last With_Fund read.
    void Save_PDAF();
    // Writes one payment row of `amount` (nothing for 0 or less).
    void InsertPDAF(const QString& accountNum, const QString& companyID, platform::Money amount);

    void Show_FundBalance();
    platform::Money OutputFundBalance() const { return fundBalance_; }
    platform::Money OutputFundUtilized() const { return fundUtilized_; }
    platform::Money OutputTotalFund() const { return totalFund_; }
    platform::Money OutputNetBill() const { return netBill_; }
    platform::Money OutputHospBill() const { return hospBill_; }

    // Reverses every saved payment row of the item, or of its line ChargeID
    // (see calls::PaymentsOfLine, the line's amount being ItemAmount), each
    // for its own amount and account. Nothing saved: nothing written.
    void With_SavedPayment();

    struct Account {
        QString AccountNum;
        platform::Money FundBalance;
        QString CompanyID, SeqNum;
    };
    const QList<Account>& accounts() const { return accounts_; }
    static constexpr int kMaxAccounts = 50;

private:
    // The payment call of `amount` from the account, of the item posted.
    calls::CompanyPaymentArgs paymentArgs(const QString& accountNum, platform::Money amount) const;

    QList<Account> accounts_;
    QString postingSeq_;
    platform::Money fundBalance_, fundUtilized_, totalFund_, netBill_, hospBill_;
};

// Whether a visit belongs to a sponsor-fund company.
bool CheckFundCompany(const QString& visitNumber);

} // namespace charging
