#include "BillingQueries.h"

#include <db/db.h>
#include <platform/convert.h>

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

bool CanCancelBilled(const QString& idNum) {
    const db::Recordset r = db::call(QStringLiteral("VIZIVEDUR.DBO.fn_LabCanCancelBilled"), {idNum});
    return !r.isEmpty() && Trim(r.text(QStringLiteral("CancelBilled"))) == QLatin1String("Y");
}

bool CheckDeptCodeisSet(const QString& revenueID) {
    const db::Recordset r = db::open(QStringLiteral("SELECT COALESCE(DepartmentCode, '') AS DepartmentCode, RevenueID "
                                                    "FROM tbCoRevenueCode WHERE RevenueID = ?"),
                                     {revenueID});
    return !r.isEmpty() && Trim(r.text(QStringLiteral("DepartmentCode"))).isEmpty();
}

void SetDeptCode(const QString& revenueID) {
    db::execute(QStringLiteral("UPDATE tbCoRevenueCode SET DepartmentCode = RevenueID WHERE RevenueID = ?"),
                {revenueID});
}

bool CheckInventoryCancelled(const QString& itemID, const QString& slip) { return !StockOut(itemID, slip).isZero(); }

bool CanUserCancel(const QString& employeeID) {
    const QString e = Trim(employeeID);
    db::execute(QStringLiteral("DELETE FROM tbRadioDumpUserRights WHERE EmployeeID = ?"), {e});
    db::call(QStringLiteral("VIZIVEDUR..spRadio_GetSavedUserRights"), {e});
    const db::Recordset r =
        db::open(QStringLiteral("SELECT RightsID FROM tbRadioDumpUserRights WHERE EmployeeID = ?"), {e});
    for (int i = 0; i < r.rowCount(); ++i)
        if (Trim(r.textAt(i, QStringLiteral("RightsID"))) == QLatin1String("29")) return true;
    return false;
}

Money StockOut(const QString& itemID, const QString& slip) {
    return Money::fromVariant(
        db::open(QStringLiteral("SELECT COALESCE(SUM(Quantity), 0) AS Quantity FROM tbInvStockCard "
                                "WHERE RefNum = ? AND ItemID = ?"),
                 {Trim(slip), Trim(itemID)})
            .value(QStringLiteral("Quantity")));
}

void CashCancellation(const QString& gtype, const QString& requestNum, const QString& admNo, const QString& item,
                      const QString& amount, const QString& slip, const QString& chargeID, const QString& user) {
    db::call(QStringLiteral("VIZIVEDUR..spRadio_CashCancellation"),
             {gtype, requestNum, admNo, item, amount, slip, chargeID, user});
}

void OutCancellation(const QString& gtype, const QString& requestNum, const QString& admNo, const QString& item,
                     const QString& amount, const QString& slip, const QString& user, const QString& revenueID,
                     const QString& chargeID) {
    db::call(QStringLiteral("VIZIVEDUR..spRadio_OutCancellation3"),
             {gtype, requestNum, admNo, item, amount, slip, user, revenueID, chargeID});
}

void InCancellation(const QString& gtype, const QString& requestNum, const QString& admNo, const QString& item,
                    const QString& amount, const QString& slip, const QString& user, const QString& revenueID,
                    const QString& chargeID) {
    db::call(QStringLiteral("VIZIVEDUR..spRadio_InCancellation3"),
             {gtype, requestNum, admNo, item, amount, slip, user, revenueID, chargeID});
}

void CancelRequestOnly(const QString& revenueID, const QString& requestNum, const QString& chargeID,
                       const QString& slip, const QString& item, const QString& user) {
    db::call(QStringLiteral("VIZIVEDUR..spRadio_CancelRequestOnly"),
             {revenueID, requestNum, chargeID, slip, item, user});
}

void SaveRevokedCharge(bool inPatient, const QString& revenueID, const QString& requestNum, const QString& user,
                       const QString& reason, const QString& slip, const QString& item) {
    db::call(inPatient ? QStringLiteral("Vizivedur..spRadio_SaveRevokeCharges")
                       : QStringLiteral("Vizivedur..spRadio_SaveRevokeCharges_New"),
             {revenueID, requestNum, user, reason, slip, item});
}

void ReverseDoctorFee(const QString& patientType, const QString& slip, const QString& admNo, const QString& doctor,
                      const QString& negativeAmount, const QString& user, const QString& hospNo,
                      const QString& accountNum) {
    db::call(QStringLiteral("VIZIVEDUR..spRadio_DoctorCharge1"),
             {patientType, slip, admNo, doctor, negativeAmount, user, hospNo, accountNum});
}

void ReverseDoctorCharge(const QString& patientType, const QString& slip, const QString& admNo, const QString& item,
                         const QString& negativeAmount, const QString& user, const QString& revenueID) {
    db::call(QStringLiteral("VIZIVEDUR..spRadio_DoctorCharge"),
             {patientType, slip, admNo, item, negativeAmount, user, revenueID});
}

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

void ClearRequestQueueNumber(const QString& requestNum, const QString& revenueID) {
    db::execute(QStringLiteral("UPDATE tbRadioCharges SET QueueNum = NULL WHERE RequestNum = ? AND RevenueID = ?"),
                {Trim(requestNum), Trim(revenueID)});
}

void ClearSlipQueueNumbers(const QString& slip) {
    db::execute(QStringLiteral("UPDATE tbRadioCharges SET QueueNum = NULL WHERE RefNum = ?"), {Trim(slip)});
}

void MarkSlipRequestsCancelled(const QString& slip, const QString& revenueID) {
    db::execute(QStringLiteral("UPDATE tbVizivedurRequests SET swfin = 'C' WHERE RefNum = ? AND RevenueID = ?"),
                {Trim(slip), revenueID});
}

} // namespace billing
