#pragma once
// Cancellation of charged requests: the loaders and checks of the
// cancellation window, and the reversal of its lines.
//
// The reversal undoes what the request windows' saves wrote for each line:
// the charge row (marked cancelled, with a negated row beside it), the
// exam's request on the work-list, the receipt line of a paid request, the
// revoked-charge record and the audit row, the doctor's fee (a negated fee),
// the sponsor-fund payments (each paid row reversed for its own amount), the
// stock issued with the line and with its exam's built-in supplies (returned,
// never more than went out under the slip), and the queue number. It runs
// as every save does (charging/ChargeSave.h): every line is checked before
// anything is written, a check refusing with a SaveRefusal; then all lines
// are reversed in ONE transaction that reads the server clock once (every
// row it writes carries that time): a failure at any line leaves every line
// standing.
#include <charging/SaveRefusal.h>
#include <db/recordset.h>

#include <QString>
#include <QVector>
#include <optional>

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

// ---- The reversal -------------------------------------------------------------------

// One line of the cancellation window's exam grid.
struct CancelLine {
    QString Code, Description, Amount, Quantity, RevenueID, RequestNum, LocationID, InventoryCode;
    // The charge row, its kind ("C" exam, "R" other department, "F" fee) and
    // the department that charged it.
    QString ChargeID, LineKind, ChargedBy;
    int Row = 0; // the exam grid's row
};

// A built-in supply of an exam line (the supplies grid).
struct CancelSupply {
    QString RevenueID, ItemID, Quantity, Location, InventoryCode, ExamCode;
    int ExamRow = 0;
};

struct CancellationInput {
    QString AdmNo, CSlip, HospNo, TransNo, RoomNo, Reason;
    bool PerChargeSlip = true;
    // The lines to reverse: every line of the slip, or the one line chosen.
    QVector<CancelLine> Lines;
    QVector<CancelSupply> Supplies;
};

struct CancellationResult {
    std::optional<charging::SaveRefusal> refusal; // a check refused: nothing written
    std::optional<QString> failure; // the database's description of a failure: nothing written
    int row = 0; // the grid row at fault of either (0: none)
    bool cancelled() const { return !refusal && !failure; }
};

// "I" when the admission number ends in a digit, else "O".
QString PatientType(const QString& admNo);

// The checks before anything is written: a reason (blanks alone are none),
// at least one line, every line with its charge and the slip, an exam line
// with its request number, a stock line's inventory code "CS" or "PH". A
// refusal's line is the index of the line at fault in `in.Lines`.
std::optional<charging::SaveRefusal> CheckCancellation(const CancellationInput& in);

// Checks, then reverses every line in one transaction and, per charge slip,
// marks the section's requests of the slip cancelled and removes their queue
// numbers. A database failure rolls everything back and comes back as the
// failure with the line at fault and the database's description.
CancellationResult CancelCharges(const CancellationInput& in);

} // namespace billing
