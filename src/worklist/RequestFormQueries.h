#pragma once
// The statements of the out-patient request-form list and of the prepaid and
// package request list.
#include <db/recordset.h>

#include <QList>
#include <QString>

namespace worklist {

// One out-patient item waiting for its request form, as the list shows it
// (quantity as a number, amount as money); Printed is "Y" once its form was printed.
struct OPDRequestItem {
    QString HospNum, IdNum, PatientName, RevenueID, ItemID, Description, Quantity, Amount, Printed, RequestNum;
};
// Out-patient items of a department waiting for their request form. Mode "0"
// with an empty text: every item; "1" last name, "2" admission number, "3"
// hospital number.
QList<OPDRequestItem> OPDRequestList(const QString& mode, const QString& revenueID, const QString& text);
// Marks the items of an out-patient request printed; returns the rows marked.
int MarkOPDRequestPrinted(const QString& idNum, const QString& requestNum);

// The department's pending prepaid charges, or its ward log-book requests
// that carry a package and have no request-print date. Column 1 is the
// hospital number, column 8 the charge slip.
db::Recordset PendingPackageRequests(bool prepaid, const QString& revenueID);
// Records that the request form of a charge slip was printed (prepaid:
// PrintStatus 1; package: the server's time and the user). Returns the rows
// changed.
int RecognizePackageRequest(bool prepaid, const QString& chargeSlip, const QString& revenueID,
                            const QString& employeeCode);

// The requesting doctor of a reference number (in a department when one is
// given) and the package of a ward request's charge slip; "" when none.
QString RequestingDoctorOf(const QString& reference, const QString& type);
QString PackageNameOf(const QString& referenceNum);

} // namespace worklist
