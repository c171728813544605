/*
 * Runs the statements behind the supply request windows. The readers check a patient before he is
 * accepted: they read an admission with its name and room class, tell whether an out-patient visit
 * can be used and who its doctor is, and map the tbPatient2 clearance row to a SupplyClearance.
 * Each reader trims the ID number and binds it as the statement's only parameter. The save opens
 * one transaction on the shared connection, appends one log-book row per line, runs the caller's
 * hook and commits only after that.
 */
#include "SupplyRequestQueries.h"

#include <calls/supplyargs.h>
#include <db/connection.h>
#include <db/db.h>
#include <platform/convert.h>

#include <QLocale>

namespace receivables {

// The outer joins keep the admission when its tbMaster row or its room is missing, so the patient
// is still found.
std::optional<Admission> ReadAdmission(const QString& idNum) {
    const db::Recordset r =
        db::open(QStringLiteral("SELECT p.IdNum, p.HospNum, p.AttendingDR1, m.LastName, m.FirstName, m.MiddleName, "
                                "r.RoomClassID FROM tbPatient p LEFT OUTER JOIN tbMaster m ON m.HospNum = p.HospNum "
                                "LEFT OUTER JOIN tbCoRoom r ON r.RoomID = p.RoomID WHERE p.IdNum = ?"),
                 {platform::Trim(idNum)});
    // No tbPatient row for the trimmed number gives nullopt, so the caller can tell an unknown
    // admission from one whose fields are empty.
    if (r.isEmpty()) return std::nullopt;
    // The braces fill Admission by position, so this order must follow the struct's members.
    return Admission{r.text("HospNum"),    r.text("IdNum"),       r.text("LastName"),    r.text("FirstName"),
                     r.text("MiddleName"), r.text("RoomClassID"), r.text("AttendingDR1")};
}

bool GetOPDStatus(const QString& idNum) {
    const db::Recordset r =
        db::open(QStringLiteral("SELECT OPDStatus FROM tbOutPatient WHERE IdNum = ?"), {platform::Trim(idNum)});
    // The status is trimmed before it is compared, so "R " still counts as revoked; any other
    // status, an empty one included, is usable, and a missing row is not.
    return !r.isEmpty() && platform::Trim(r.text("OPDStatus")) != QLatin1String("R");
}

QString VisitDoctor(const QString& idNum) {
    return db::open(QStringLiteral("SELECT DoctorID1 FROM tbOutPatient WHERE IdNum = ?"), {platform::Trim(idNum)})
        .text("DoctorID1");
}

namespace {
// Both clearance checks read the same two columns of the same row through this query.
db::Recordset clearanceRow(const QString& idNum) {
    return db::open(QStringLiteral("SELECT AskCashbasis, OkeyPH FROM tbPatient2 WHERE IdNum = ?"),
                    {platform::Trim(idNum)});
}
} // namespace

SupplyClearance OutPatientClearance(const QString& idNum) {
    const db::Recordset r = clearanceRow(idNum);
    if (r.isEmpty()) return SupplyClearance::Open;
    // For example, "0" leaves the account open, while "1" or an empty value puts it under cash
    // basis.
    return platform::Trim(r.text("AskCashbasis")) == QLatin1String("0") ? SupplyClearance::Open
                                                                        : SupplyClearance::CashBasis;
}

SupplyClearance AdmissionClearance(const QString& idNum) {
    const db::Recordset r = clearanceRow(idNum);
    if (r.isEmpty()) return SupplyClearance::Open;
    const QString cash = platform::Trim(r.text("AskCashbasis")), okey = platform::Trim(r.text("OkeyPH"));
    // Cash basis is tested before OkeyPH, so it wins when both are set; an empty AskCashbasis is
    // skipped here, unlike the out-patient rule. For example, AskCashbasis "" with OkeyPH "0" is
    // Closed.
    if (!cash.isEmpty() && platform::Val(cash) == 1) return SupplyClearance::CashBasis;
    if (!okey.isEmpty() && platform::Val(okey) == 0) return SupplyClearance::Closed;
    return SupplyClearance::Open;
}

void SaveSupplyRequest(const SupplyRequest& q, const std::function<void()>& beforeCommit) {
    db::Transaction t(db::connection());
    // Every row of one save carries the same request time.
    const QString requested = QLocale::c().toString(db::serverNow(), QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    for (const SupplyRequestLine& l : q.Lines) {
        // Department fills both RevenueID and ChargeRevenueID, so the department that fills the
        // request is also the one charged.
        const calls::NurseLogBookArgs a{.HospNum = platform::Trim(q.HospNum),
                                        .IdNum = platform::Trim(q.IdNum),
                                        .PatientType = q.PatientType,
                                        .ItemID = l.Code,
                                        .Amount = l.Amount,
                                        .Quantity = l.Quantity,
                                        .Dosage = l.Dosage,
                                        .RevenueID = q.Department,
                                        .RequestDate = requested,
                                        .ChargeRevenueID = q.Department,
                                        .DoctorID = q.DoctorID,
                                        .UserID = q.Employee,
                                        .Remarks = l.Remarks,
                                        .Description = l.Description,
                                        .RequestingRevenueID = q.RequestingSection,
                                        .ItemFlag = platform::Trim(l.Flag)};
        db::call(QStringLiteral("STATION..Nurse_AppendNurseLogBook"), a.toArgs());
    }
    // The hook runs before the commit, so its work shares the transaction, and if it fails the
    // lines are rolled back too.
    if (beforeCommit) beforeCommit();
    t.commit();
}

} // namespace receivables
