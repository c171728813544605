#pragma once
// The doctors' professional fees: the census lines that carry a fee, the
// fees and manual payments of a visit, manual bills (a fee paid under an OR
// number, recorded by hand: saved, corrected, deleted) and the fees of a
// charge slip.
#include <db/recordset.h>

#include <QDate>
#include <QString>

namespace billing {

db::Recordset CensusPF(const QDate& start, const QDate& end, const QString& revenueID, const QString& criterion);
db::Recordset PFCharges(const QString& idNum);
db::Recordset PFPayments(const QString& idNum);
db::Recordset ProcedurePF(const QString& chargeSlip);

// True when a doctor of that code exists.
bool DoctorExists(const QString& doctorID);
// True when the visit and OR number already have a manual bill or a bill of
// the billing department (admissions' or out-patients' daily bills).
bool ManualBillPairExists(const QString& idNum, const QString& orNum);

// A manual bill: new (no sequence number, or insertAnew), a correction of
// the bill of the sequence number, or its deletion.
struct ManualBill {
    QString IDNum, DoctorID, ORNum, Amount;
    QDate TransDate, DateSettled;
    QString SequenceNum, InsertAnew, Delete;
};
void SaveManualBill(const ManualBill& bill);

} // namespace billing
