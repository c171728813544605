#pragma once
// The statements of the cancellation of charges, one named function each:
// the cancellation window's loaders and checks, and the calls and updates
// the reversal of a line sends. Database errors are db::Error.
#include <db/recordset.h>
#include <platform/money.h>

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace billing {

// ---- Loaders and checks of the cancellation window ---------------------------------

// The patient and request of a charged slip (the request numbers, "|"-joined,
// choose the request; empty: the slip's first line). No row: not found.
db::Recordset LoadRequestHeader(const QString& slip, const QString& requestNumbers);
// The live lines of the slip, or of the requests given ("|"-joined).
db::Recordset LoadSlipLines(const QString& slip);
db::Recordset LoadItemLines(const QString& gtype, const QString& requestNumbers);
// The built-in supplies of an exam of a section.
db::Recordset LoadBuildSupplies(const QString& revenueID, const QString& examCode);

// True while the account's charges may be cancelled (not billed or
// discharged, or open for late charges).
bool CanCancelBilled(const QString& idNum);
// True when the section's revenue row has no department code yet.
bool CheckDeptCodeisSet(const QString& revenueID);
// Copies the section's revenue code into its empty department code.
void SetDeptCode(const QString& revenueID);
// True while stock issued under the slip for the item is not all returned.
bool CheckInventoryCancelled(const QString& itemID, const QString& slip);
// True when the employee holds the right to cancel requests (29); the
// employee's rights are read as a log-in reads them (security::SavedUserRights).
bool CanUserCancel(const QString& employeeID);

// ---- The reversal's statements --------------------------------------------------------

// The stock still out under the slip for the item (issues less returns).
platform::Money StockOut(const QString& itemID, const QString& slip);
// The same for several items in one statement, by item (an item with no
// stock under the slip is not listed).
QHash<QString, platform::Money> StockOut(const QStringList& itemIDs, const QString& slip);

// The charge rows of a cancellation's lines cancelled, in one procedure
// call (spRadio_CancelChargeLines): `lines` holds four values a line, its
// kind ("R" a paid exam, "O" an out-patient's exam, "I" an admission's, ""
// any other line), its charge row, its slip and its item.
void CancelChargeLines(const QString& user, const QStringList& lines);

// The revoked charge with its reason, an out-patient's or an admission's,
// held with the save's rows.
void HoldRevokedCharge(bool inPatient, const QString& revenueID, const QString& requestNum, const QString& user,
                       const QString& reason, const QString& slip, const QString& item);
// The cancellation's reason on the requests, in one statement.
void SetCancelReason(const QStringList& requestNums, const QString& reason);

// A negated doctor's fee: a reader's or professional fee (spRadio_DoctorCharge1),
// or a line of a doctors' department (spRadio_DoctorCharge).
void ReverseDoctorFee(const QString& patientType, const QString& slip, const QString& admNo, const QString& doctor,
                      const QString& negativeAmount, const QString& user, const QString& hospNo,
                      const QString& accountNum);
void ReverseDoctorCharge(const QString& patientType, const QString& slip, const QString& admNo, const QString& item,
                         const QString& negativeAmount, const QString& user, const QString& revenueID);

// A line whose sponsor-fund payments are reversed: its slip, the
// department the payments were posted under, the item, the line's charge
// row and its amount.
struct FundPaymentKey {
    QString RefNum, RevenueID, ItemID;
    QString ChargeID;
    platform::Money Amount;
};
// A fund payment not reversed yet, and the line it is reversed for.
struct FundPayment {
    FundPaymentKey Key;
    QVariant PaymentID;
    QString AccountNum, CompanyID;
    platform::Money Amount;
    QVariant RequestNum;
    QString ChargeID; // the charge row the payment names (empty: none)
};
// The visit's paid rows not reversed yet of each line, in one statement: the
// rows of the lines in their order, each line's in the order paid. A line's
// rows are those naming its charge row; a payment written before payments
// named their line goes to a line of its item by amount (calls::PaymentsOfLine).
QList<FundPayment> SavedFundPayments(const QString& idNum, const QList<FundPaymentKey>& lines);
// Each payment marked reversed and its amount given back to its account: a
// statement for every payment at once, and one for the accounts.
void ReverseFundPayments(const QList<FundPayment>& payments);
// The payments' negated rows (by the cancelling user, now, "C"), held with
// the save's rows.
void HoldFundReversals(const QList<FundPayment>& payments, const QString& idNum, const QString& hospNum,
                       const QString& user);

// The reader's and professional fee lines the save charged with an exam
// (the exam's charge row): the live fee rows of the visit written by the
// same save after the exam's row and before the save's next exam row, on
// the exam's slip or on a separate reader's slip. Fields: Code, Amount,
// Quantity, RevenueID, ChargeID, LineKind, ChargedBy, RefNum; then ExamID,
// the exam's charge row. The fees of several exams in one statement, by
// exam, in the order charged (a charge row that is not a number has none).
db::Recordset ExamFeeLines(const QStringList& examChargeIDs);

// The queue numbers of the requests (each of its department), and of every
// request of a slip, removed.
void ClearQueueNumbers(const QList<QPair<QString, QString>>& requestsAndDepartments);
void ClearSlipQueueNumbers(const QString& slip);
// The section's requests of the slip, cancelled on the work-list.
void MarkSlipRequestsCancelled(const QString& slip, const QString& revenueID);

} // namespace billing
