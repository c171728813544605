#pragma once
// Cancellation of charged requests: the loaders and checks of the
// cancellation window, and the reversal of its lines.
//
// The reversal undoes what the request windows' saves wrote for each line:
// the charge row (marked cancelled, with a negated row beside it), the
// exam's request on the work-list, the receipt line of a paid request, the
// revoked-charge record and the audit row, the doctor's fee (a negated fee),
// an exam's reader's and professional fee lines with it, the sponsor-fund
// payments where the site uses sponsor funds (each paid row of the line
// reversed for its own amount; an admission's exams have none), the stock issued with the
// line and with its exam's built-in supplies (returned, never more than went
// out under the slip), and the queue number. A ward request or booking the
// charge was taken from stays closed: nothing reopens a charged one. It runs
// as every save does (charging/ChargeSave.h): every line is checked before
// anything is written, a check refusing with a SaveRefusal; then all lines
// are reversed in ONE transaction that reads the server clock once (every
// row it writes carries that time): a failure at any line leaves every line
// standing. The lines are reversed together: a statement a table for all of
// them (the charge rows marked, the requests, the fund payments and
// accounts, the queue numbers), one read each of their fees, stock and
// fund payments, and every row written held with the others.
#include "BillingQueries.h"

#include <charging/SaveRefusal.h>
#include <db/recordset.h>

#include <QString>
#include <QVector>
#include <optional>

namespace billing {

// The loaders and checks of the cancellation window are in BillingQueries.h.

// ---- The reversal -------------------------------------------------------------------

// One line of the cancellation window's exam grid.
struct CancelLine {
    QString Code, Description, Amount, Quantity, RevenueID, RequestNum, LocationID, InventoryCode;
    // The charge row, its kind ("C" exam, "R" other department, "F" fee) and
    // the department that charged it.
    QString ChargeID, LineKind, ChargedBy;
    // The line's own slip where it differs from the request's (a reader's
    // fee on a separate slip); empty: the request's.
    QString Slip;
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
// failure with the database's description and the line at fault: the first
// line that fails when the lines are reversed again one by one (in a
// transaction rolled back too); none when each line passes alone.
CancellationResult CancelCharges(const CancellationInput& in);

} // namespace billing
