#pragma once
// The statements of the cancellation of charges, one named function each:
// the cancellation window's loaders and checks, and the calls and updates
// the reversal of a line sends. Database errors are db::Error.
#include <db/recordset.h>
#include <platform/money.h>

#include <QString>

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
// employee's rights rows are rebuilt first.
bool CanUserCancel(const QString& employeeID);

// ---- The reversal's statements --------------------------------------------------------

// The stock still out under the slip for the item (issues less returns).
platform::Money StockOut(const QString& itemID, const QString& slip);

// The charge row's reversal by kind: a paid exam (its receipt line becomes
// refundable), an out-patient's or an admission's exam, and a line charged
// without an exam of its own (a fee, a supply, a doctor's line).
void CashCancellation(const QString& gtype, const QString& requestNum, const QString& admNo, const QString& item,
                      const QString& amount, const QString& slip, const QString& chargeID, const QString& user);
void OutCancellation(const QString& gtype, const QString& requestNum, const QString& admNo, const QString& item,
                     const QString& amount, const QString& slip, const QString& user, const QString& revenueID,
                     const QString& chargeID);
void InCancellation(const QString& gtype, const QString& requestNum, const QString& admNo, const QString& item,
                    const QString& amount, const QString& slip, const QString& user, const QString& revenueID,
                    const QString& chargeID);
void CancelRequestOnly(const QString& revenueID, const QString& requestNum, const QString& chargeID,
                       const QString& slip, const QString& item, const QString& user);

// The revoked charge with its reason, an out-patient's or an admission's.
void SaveRevokedCharge(bool inPatient, const QString& revenueID, const QString& requestNum, const QString& user,
                       const QString& reason, const QString& slip, const QString& item);

// A negated doctor's fee: a reader's or professional fee (spRadio_DoctorCharge1),
// or a line of a doctors' department (spRadio_DoctorCharge).
void ReverseDoctorFee(const QString& patientType, const QString& slip, const QString& admNo, const QString& doctor,
                      const QString& negativeAmount, const QString& user, const QString& hospNo,
                      const QString& accountNum);
void ReverseDoctorCharge(const QString& patientType, const QString& slip, const QString& admNo, const QString& item,
                         const QString& negativeAmount, const QString& user, const QString& revenueID);

// The reader's and professional fee lines the save charged with an exam
// (the exam's charge row): the live fee rows of the visit written by the
// same save after the exam's row and before the save's next exam row, on
// the exam's slip or on a separate reader's slip. Fields: Code, Amount,
// Quantity, RevenueID, ChargeID, LineKind, ChargedBy, RefNum; then ExamID,
// the exam's charge row. The fees of several exams in one statement, by
// exam, in the order charged (a charge row that is not a number has none).
db::Recordset ExamFeeLines(const QStringList& examChargeIDs);

// The queue number of a request of the department, and of every request of
// a slip, removed.
void ClearRequestQueueNumber(const QString& requestNum, const QString& revenueID);
void ClearSlipQueueNumbers(const QString& slip);
// The section's requests of the slip, cancelled on the work-list.
void MarkSlipRequestsCancelled(const QString& slip, const QString& revenueID);

} // namespace billing
