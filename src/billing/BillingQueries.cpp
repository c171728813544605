/*
 * Holds the billing windows' database work for loading requests and cancelling charges. Thin
 * wrappers pass their arguments to stored procedures in order. The others build parameterised SQL
 * with one ? per list item, trimming slip and item values before matching. The fund-payment
 * functions share the FundPayment list: SavedFundPayments builds it from saved payment rows,
 * ReverseFundPayments marks those rows reversed and gives the amounts back to each account, and
 * HoldFundReversals writes negative counter-rows for them.
 */
#include "BillingQueries.h"

#include <calls/billingargs.h>
#include <db/connection.h>
#include <db/db.h>
#include <platform/convert.h>
#include <security/modUserRights.h>

namespace billing {

using platform::Money;
using platform::Trim;

db::Recordset LoadRequestHeader(const QString& slip, const QString& requestNumbers) {
    return db::call(QStringLiteral("VIZIVEDUR..spRadio_LoadRequest_New"), {slip, requestNumbers});
}

db::Recordset LoadSlipLines(const QString& slip) {
    return db::call(QStringLiteral("VIZIVEDUR..spRadio_LoadRequest_ByRefNum_New"), {slip});
}

db::Recordset LoadItemLines(const QString& gtype, const QString& requestNumbers) {
    return db::call(QStringLiteral("VIZIVEDUR..spRadio_LoadRequest_Byitem"), {gtype, requestNumbers});
}

db::Recordset LoadBuildSupplies(const QString& revenueID, const QString& examCode) {
    return db::call(QStringLiteral("Vizivedur..Radio_SaveBuildSupplies"), {QStringLiteral("0"), revenueID, examCode});
}

// True only when a row comes back and its trimmed CancelBilled is exactly 'Y'. No row, or any
// other value such as 'y', gives false.
bool CanCancelBilled(const QString& idNum) {
    const db::Recordset r = db::call(QStringLiteral("VIZIVEDUR.DBO.fn_LabCanCancelBilled"), {idNum});
    return !r.isEmpty() && Trim(r.text(QStringLiteral("CancelBilled"))) == QLatin1String("Y");
}

// True when the revenue row exists and its DepartmentCode is null or blank, since COALESCE turns
// null into ''. False when the row is missing or already has a code.
bool CheckDeptCodeisSet(const QString& revenueID) {
    const db::Recordset r = db::open(QStringLiteral("SELECT COALESCE(DepartmentCode, '') AS DepartmentCode, RevenueID "
                                                    "FROM tbCoRevenueCode WHERE RevenueID = ?"),
                                     {revenueID});
    return !r.isEmpty() && Trim(r.text(QStringLiteral("DepartmentCode"))).isEmpty();
}

// Copies the revenue ID into DepartmentCode, after which CheckDeptCodeisSet returns false for that
// row.
void SetDeptCode(const QString& revenueID) {
    db::execute(QStringLiteral("UPDATE tbCoRevenueCode SET DepartmentCode = RevenueID WHERE RevenueID = ?"),
                {revenueID});
}

// True when the slip's stock-card quantities for the item sum to anything but zero. Example: rows
// of 3 and -3 give false, as does no row at all.
bool CheckInventoryCancelled(const QString& itemID, const QString& slip) { return !StockOut(itemID, slip).isZero(); }

bool CanUserCancel(const QString& employeeID) {
    return security::SavedUserRights(employeeID).contains(QStringLiteral("29"));
}

// With no matching rows COALESCE yields 0, so the result is a zero amount rather than null.
Money StockOut(const QString& itemID, const QString& slip) {
    return Money::fromVariant(
        db::open(QStringLiteral("SELECT COALESCE(SUM(Quantity), 0) AS Quantity FROM tbInvStockCard "
                                "WHERE RefNum = ? AND ItemID = ?"),
                 {Trim(slip), Trim(itemID)})
            .value(QStringLiteral("Quantity")));
}

// One query serves many items. The slip is the first parameter, followed by one ? per item in list
// order. Items without stock-card rows are absent from the hash rather than mapped to zero, and
// keys are the ItemID text as the table returns it.
QHash<QString, Money> StockOut(const QStringList& itemIDs, const QString& slip) {
    QStringList marks;
    db::Params args{Trim(slip)};
    for (const QString& item : itemIDs) {
        marks << QStringLiteral("?");
        args << Trim(item);
    }
    const db::Recordset r =
        db::open(QStringLiteral("SELECT ItemID, COALESCE(SUM(Quantity), 0) AS Quantity FROM tbInvStockCard "
                                "WHERE RefNum = ? AND ItemID IN (") +
                     marks.join(QStringLiteral(", ")) + QStringLiteral(") GROUP BY ItemID"),
                 args);
    QHash<QString, Money> out;
    // Quantity is read by column position 1, the second select column.
    for (int i = 0; i < r.rowCount(); ++i) out.insert(r.textAt(i, "ItemID"), Money::fromVariant(r.valueAt(i, 1)));
    return out;
}

// The user goes first, then each line as its own argument, so the procedure's argument count grows
// with the list.
void CancelChargeLines(const QString& user, const QStringList& lines) {
    db::call(QStringLiteral("VIZIVEDUR..spRadio_CancelChargeLines"), QStringList{user} + lines);
}

// inPatient is sent last, as 'I' or 'O'.
void HoldRevokedCharge(bool inPatient, const QString& revenueID, const QString& requestNum, const QString& user,
                       const QString& reason, const QString& slip, const QString& item) {
    db::call(QStringLiteral("Vizivedur..spRadio_HoldRevokeCharges"),
             {revenueID, requestNum, user, reason, slip, item, inPatient ? QStringLiteral("I") : QStringLiteral("O")});
}

// A request number that repeats is sent once, and the reason is the first parameter, matching the
// SET placeholder. Example: R1, R2, R1 gives IN (?, ?) with arguments reason, R1, R2.
void SetCancelReason(const QStringList& requestNums, const QString& reason) {
    QStringList marks, seen;
    db::Params args{reason};
    for (const QString& r : requestNums) {
        if (seen.contains(r)) continue;
        seen << r;
        marks << QStringLiteral("?");
        args << r;
    }
    db::execute(QStringLiteral("UPDATE tbVizivedurRequests SET CancelReason = ? WHERE RequestNum IN (") +
                    marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                args);
}

void ReverseDoctorFee(const QString& patientType, const QString& slip, const QString& admNo, const QString& doctor,
                      const QString& negativeAmount, const QString& user, const QString& hospNo,
                      const QString& accountNum) {
    db::call(QStringLiteral("VIZIVEDUR..spRadio_DoctorCharge1"),
             {patientType, slip, admNo, doctor, negativeAmount, user, hospNo, accountNum});
}

// Unlike ReverseDoctorFee, this calls spRadio_DoctorCharge and passes an item and revenue ID in
// place of the doctor, hospital and account numbers.
void ReverseDoctorCharge(const QString& patientType, const QString& slip, const QString& admNo, const QString& item,
                         const QString& negativeAmount, const QString& user, const QString& revenueID) {
    db::call(QStringLiteral("VIZIVEDUR..spRadio_DoctorCharge"),
             {patientType, slip, admNo, item, negativeAmount, user, revenueID});
}

// IDs that still fail to parse as integers after trimming are skipped, and with none left an empty
// recordset returns without a query. Example: exam rows 10 and 14 share a save time, fee rows 11,
// 12 and 15 follow them, and 14 is a 'C' row. Exam 10 gets fees 11 and 12 only. Cancelled fees and
// reversal rows are left out.
db::Recordset ExamFeeLines(const QStringList& examChargeIDs) {
    QStringList marks;
    db::Params ids;
    for (const QString& text : examChargeIDs) {
        bool ok = false;
        const qlonglong id = Trim(text).toLongLong(&ok);
        if (!ok) continue;
        marks << QStringLiteral("?");
        ids << id;
    }
    if (ids.isEmpty()) return {};
    // The save writes an exam's fee rows right after the exam's row, all
    // with the save's one time; the next exam row of that save ends them.
    return db::open(
        QStringLiteral("SELECT f.ItemID AS Code, f.Amount, f.Quantity, f.LineRevenueID AS RevenueID, f.ChargeID, "
                       "f.LineKind, f.RevenueID AS ChargedBy, f.RefNum, e.ChargeID AS ExamID "
                       "FROM tbRadioCharges e JOIN tbRadioCharges f ON f.IdNum = e.IdNum AND f.TransDate = e.TransDate "
                       "AND f.ChargeID > e.ChargeID "
                       "WHERE e.ChargeID IN (") +
            marks.join(QStringLiteral(", ")) +
            QStringLiteral(") AND f.LineKind = 'F' AND COALESCE(f.CancelStatus, '') = '' "
                           "AND f.ReversalOf IS NULL AND NOT EXISTS (SELECT 1 FROM tbRadioCharges n WHERE n.IdNum = "
                           "e.IdNum AND n.TransDate = e.TransDate AND n.LineKind = 'C' AND n.ChargeID > e.ChargeID "
                           "AND n.ChargeID < f.ChargeID) "
                           "ORDER BY e.ChargeID, f.ChargeID"),
        ids);
}

// Each pair becomes one RequestNum-and-RevenueID term joined by OR, so only those exact
// combinations are cleared, not every department of a request.
void ClearQueueNumbers(const QList<QPair<QString, QString>>& requestsAndDepartments) {
    QStringList terms;
    db::Params args;
    for (const auto& [request, department] : requestsAndDepartments) {
        terms << QStringLiteral("(RequestNum = ? AND RevenueID = ?)");
        args << Trim(request) << Trim(department);
    }
    db::execute(QStringLiteral("UPDATE tbRadioCharges SET QueueNum = NULL WHERE ") + terms.join(QStringLiteral(" OR ")),
                args);
}

// Slips are listed once each in the IN clause. Only positive, unreversed payments of this IdNum
// are loaded, lowest PaymentID first.
QList<FundPayment> SavedFundPayments(const QString& idNum, const QList<FundPaymentKey>& lines) {
    QStringList slips, marks;
    db::Params args{idNum.trimmed()};
    for (const FundPaymentKey& k : lines) {
        if (slips.contains(k.RefNum.trimmed())) continue;
        slips << k.RefNum.trimmed();
        marks << QStringLiteral("?");
        args << k.RefNum.trimmed();
    }
    const db::Recordset r = db::open(
        QStringLiteral("SELECT PaymentID, RefNum, RevenueID, ItemID, AccountNum, CompanyID, Amount, RequestNum, "
                       "ChargeID FROM tbPDAFPayment WHERE IdNum = ? AND RefNum IN (") +
            marks.join(QStringLiteral(", ")) +
            QStringLiteral(") AND Amount > 0 AND COALESCE(Reversed, '') <> 'Y' ORDER BY PaymentID"),
        args);
    QList<FundPayment> out;
    // taken lets each payment row go to at most one line, so two lines with the same slip, revenue
    // and item cannot both claim it.
    QList<bool> taken(r.rowCount(), false);
    for (const FundPaymentKey& k : lines) {
        // The item's payments not taken by an earlier line.
        QList<int> item;
        QList<calls::LinePayment> paid;
        for (int i = 0; i < r.rowCount(); ++i) {
            if (taken[i] || r.textAt(i, "RefNum") != k.RefNum.trimmed() ||
                r.textAt(i, "RevenueID") != k.RevenueID.trimmed() || r.textAt(i, "ItemID") != k.ItemID.trimmed())
                continue;
            item << i;
            paid << calls::LinePayment{r.textAt(i, "ChargeID"), Money::fromVariant(r.valueAt(i, r.indexOf("Amount")))};
        }
        // The returned numbers are positions in paid, which item maps back to recordset rows.
        for (const int p : calls::PaymentsOfLine(paid, k.ChargeID, k.Amount)) {
            const int i = item[p];
            taken[i] = true;
            // Each result carries the line's key but the payment row's own amount, account and
            // company.
            out << FundPayment{k,
                               r.valueAt(i, r.indexOf("PaymentID")),
                               r.textAt(i, "AccountNum"),
                               r.textAt(i, "CompanyID"),
                               Money::fromVariant(r.valueAt(i, r.indexOf("Amount"))),
                               r.valueAt(i, r.indexOf("RequestNum")),
                               r.textAt(i, "ChargeID")};
        }
    }
    return out;
}

// Empty input does nothing. accounts keeps first-seen order, and returned holds each account's
// negated amounts, so an account paid twice gets two terms.
void ReverseFundPayments(const QList<FundPayment>& payments) {
    if (payments.isEmpty()) return;
    db::Connection& c = db::connection();
    QStringList marks, accounts;
    db::Params ids;
    QHash<QString, QList<Money>> returned; // by account: each payment's amount, in order
    for (const FundPayment& p : payments) {
        marks << QStringLiteral("?");
        ids << p.PaymentID;
        if (!returned.contains(p.AccountNum)) accounts << p.AccountNum;
        returned[p.AccountNum] << -p.Amount;
    }
    c.execute(QStringLiteral("UPDATE tbPDAFPayment SET Reversed = 'Y' WHERE PaymentID IN (") +
                  marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
              ids);
    // Each account takes its payments' negated amounts one after the other,
    // as one payment's reversal at a time did, in exact arithmetic (a
    // SQLite balance would drift in binary fractions).
    const db::Dialect& d = c.dialect();
    QString balance, utilized;
    db::Params balanceArgs, utilizedArgs, inArgs;
    QStringList inMarks;
    // Example: account A with payments 50 and 20 has returned amounts -50 and -20. FundBalance
    // becomes FundBalance - (-50) - (-20), up 70, and UtilizedFund becomes UtilizedFund + (-50) +
    // (-20), down 70.
    for (const QString& a : accounts) {
        QString balanceTerms = d.moneyTerm(QStringLiteral("FundBalance")),
                utilizedTerms = d.moneyTerm(QStringLiteral("UtilizedFund"));
        balanceArgs << a;
        utilizedArgs << a;
        for (const Money& m : returned[a]) {
            balanceTerms += QStringLiteral(" - ") + d.moneyTerm(QStringLiteral("?"));
            utilizedTerms += QStringLiteral(" + ") + d.moneyTerm(QStringLiteral("?"));
            balanceArgs << m.toVariant();
            utilizedArgs << m.toVariant();
        }
        balance += QStringLiteral(" WHEN ? THEN ") + d.moneyValue(balanceTerms);
        utilized += QStringLiteral(" WHEN ? THEN ") + d.moneyValue(utilizedTerms);
        inMarks << QStringLiteral("?");
        inArgs << a;
    }
    // Parameters must follow the text order: all balance WHEN groups (each account, then its
    // amounts), then all utilized groups, then the IN list. Because WHERE admits only listed
    // accounts, each of which has a WHEN, the ELSE branches never apply.
    c.execute(QStringLiteral("UPDATE tbPDAFAccount SET FundBalance = CASE AccountNum") + balance +
                  QStringLiteral(" ELSE FundBalance END, UtilizedFund = CASE AccountNum") + utilized +
                  QStringLiteral(" ELSE UtilizedFund END WHERE AccountNum IN (") + inMarks.join(QStringLiteral(", ")) +
                  QLatin1Char(')'),
              balanceArgs + utilizedArgs + inArgs);
}

// Adds one 'C' row per payment with the negated amount and Reversed 'Y'. An empty ChargeID is
// stored as a null integer.
void HoldFundReversals(const QList<FundPayment>& payments, const QString& idNum, const QString& hospNum,
                       const QString& user) {
    if (payments.isEmpty()) return;
    db::Connection& c = db::connection();
    // Read once, so every row of the batch carries the same TransDate.
    const QDateTime now = c.serverNow();
    for (const FundPayment& p : payments)
        c.appendRow(
            QStringLiteral("INSERT INTO tbPDAFPayment (IdNum, HospNum, AccountNum, CompanyID, Amount, RefNum, "
                           "DrCr, RevenueID, RequestNum, UserID, ItemID, TransDate, Reversed, ChargeID) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {idNum, hospNum, p.AccountNum, p.CompanyID, (-p.Amount).toVariant(), p.Key.RefNum, QStringLiteral("C"),
             p.Key.RevenueID, p.RequestNum.toString(), user, p.Key.ItemID, now, QStringLiteral("Y"),
             p.ChargeID.isEmpty() ? QVariant(QMetaType::fromType<qlonglong>()) : QVariant(p.ChargeID.toLongLong())});
}

// Clears the queue number on every charge row of the slip, whatever its request or department.
void ClearSlipQueueNumbers(const QString& slip) {
    db::execute(QStringLiteral("UPDATE tbRadioCharges SET QueueNum = NULL WHERE RefNum = ?"), {Trim(slip)});
}

// The slip is trimmed, but revenueID is matched exactly as given.
void MarkSlipRequestsCancelled(const QString& slip, const QString& revenueID) {
    db::execute(QStringLiteral("UPDATE tbVizivedurRequests SET swfin = 'C' WHERE RefNum = ? AND RevenueID = ?"),
                {Trim(slip), revenueID});
}

} // namespace billing
