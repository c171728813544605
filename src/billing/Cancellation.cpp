#include "Cancellation.h"

#include <charging/ChargeSave.h>
#include <charging/clsPDAF.h>
#include <common/CommonQueries.h>
#include <common/ModFunc_Lookups.h>
#include <db/connection.h>
#include <db/db.h>
#include <platform/convert.h>
#include <platform/money.h>
#include <session/session.h>

namespace billing {

using platform::Money;
using platform::Trim;

namespace {

bool isDoctorDepartment(const QString& d) {
    return d == QLatin1String("SN") || d == QLatin1String("MD") || d == QLatin1String("RD") || d == QLatin1String("RS");
}

// The stock still out under the slip for the item (issues less returns).
Money stockOut(const QString& itemID, const QString& slip) {
    return Money::fromVariant(
        db::open(QStringLiteral("SELECT COALESCE(SUM(Quantity), 0) AS Quantity FROM tbInvStockCard "
                                "WHERE RefNum = ? AND ItemID = ?"),
                 {Trim(slip), Trim(itemID)})
            .value(QStringLiteral("Quantity")));
}

// The reversal of one line, inside the caller's transaction.
class Reverser {
public:
    explicit Reverser(const CancellationInput& in) : in_(in) {}
    void line(const CancelLine& l);
    void markSlipRequests();

private:
    void examLine(const CancelLine& l);
    void doctorLine(const CancelLine& l);
    void otherLine(const CancelLine& l);
    void requestOnly(const CancelLine& l);
    void fundReversal(const CancelLine& l, const QString& revenueID);
    void returnSupplies(const CancelLine& l);
    void deleteQueueNumber(const CancelLine& l);

    const CancellationInput& in_;
    charging::clsPDAF fund_;
};

void Reverser::line(const CancelLine& l) {
    if (l.LineKind == QLatin1String("C")) examLine(l);
    else if (isDoctorDepartment(l.RevenueID)) doctorLine(l);
    else otherLine(l);
    deleteQueueNumber(l);
}

void Reverser::examLine(const CancelLine& l) {
    const Session& s = session();
    const QString user = s.actingEmployeeCode();
    const QString revenue = Trim(l.RevenueID);
    if (Trim(in_.CSlip).startsWith(QLatin1String("OR"))) {
        db::call(QStringLiteral("VIZIVEDUR..spRadio_CashCancellation"),
                 {s.CurrentGtype, l.RequestNum, in_.AdmNo, l.Code, l.Amount, in_.CSlip, l.ChargeID, user});
    } else if (PatientType(in_.AdmNo) == QLatin1String("O")) {
        db::call(QStringLiteral("VIZIVEDUR..spRadio_OutCancellation3"),
                 {s.CurrentGtype, l.RequestNum, in_.AdmNo, l.Code, l.Amount, in_.CSlip, user, revenue, l.ChargeID});
        db::call(QStringLiteral("Vizivedur..spRadio_SaveRevokeCharges_New"),
                 {revenue, l.RequestNum, user, in_.Reason, in_.CSlip, l.Code});
        common::LogUserUpdate(user, s.CurrentDeptForm,
                              QStringLiteral("CANCEL OPD REQUEST; IDNUM:") + in_.AdmNo + QStringLiteral("CSNO.:") +
                                  in_.CSlip);
    } else {
        const QString request = in_.PerChargeSlip ? l.RequestNum : in_.TransNo;
        db::call(QStringLiteral("VIZIVEDUR..spRadio_InCancellation3"),
                 {s.CurrentGtype, request, in_.AdmNo, l.Code, l.Amount, in_.CSlip, user, revenue, l.ChargeID});
        db::call(QStringLiteral("Vizivedur..spRadio_SaveRevokeCharges"),
                 {revenue, request, user, in_.Reason, in_.CSlip, l.Code});
        common::LogUserUpdate(user, s.CurrentDeptForm,
                              QStringLiteral("CANCEL IPD REQUEST; IDNUM:") + in_.AdmNo + QStringLiteral("CSNO.:") +
                                  in_.CSlip);
    }
    // Whatever the save posted for the exam comes back: its fund payments
    // (posted under the charging department, for paid requests too) and its
    // built-in supplies.
    fundReversal(l, l.ChargedBy);
    returnSupplies(l);
}

// A reader's or professional fee, or a line of a doctors' department: the fee
// is reversed by a negated fee row of the same department.
void Reverser::doctorLine(const CancelLine& l) {
    const QString negative = (-Money::fromText(l.Amount)).toFixed(2);
    const QString type = PatientType(in_.AdmNo);
    if (l.LineKind == QLatin1String("F") || l.RevenueID == QLatin1String("MD"))
        db::call(QStringLiteral("VIZIVEDUR..spRadio_DoctorCharge1"),
                 {type, in_.CSlip, in_.AdmNo, l.Code, negative, session().currentEmployeeCode(), in_.HospNo,
                  common::GetAccountNum(in_.AdmNo)});
    else
        db::call(QStringLiteral("VIZIVEDUR..spRadio_DoctorCharge"),
                 {type, in_.CSlip, in_.AdmNo, l.Code, negative, session().actingEmployeeCode(), l.RevenueID});
    requestOnly(l);
    fundReversal(l, l.RevenueID);
}

// A line of another department: a stock item is returned (only what is still
// out under the slip), then the line is cancelled.
void Reverser::otherLine(const CancelLine& l) {
    if (!Trim(l.LocationID).isEmpty() && CheckInventoryCancelled(l.Code, in_.CSlip)) {
        const Money out = stockOut(l.Code, in_.CSlip);
        const Money qty = std::min(out, Money::fromText(l.Quantity));
        common::AppendStockCardReturn(Trim(l.InventoryCode), in_.HospNo, in_.AdmNo, l.Code, in_.CSlip,
                                      (-qty).toDouble(), -Money::fromText(l.Amount), QString(), l.LocationID, QString(),
                                      QString(), Money());
    }
    requestOnly(l);
    fundReversal(l, l.ChargedBy);
}

void Reverser::requestOnly(const CancelLine& l) {
    db::call(QStringLiteral("VIZIVEDUR..spRadio_CancelRequestOnly"),
             {session().CurrentRevenueID, l.RequestNum, l.ChargeID, in_.CSlip, l.Code, session().actingEmployeeCode()});
}

// Every saved fund payment of the item is reversed for its own amount (the
// fund class reads the paid rows), so no sign has to be chosen here.
void Reverser::fundReversal(const CancelLine& l, const QString& revenueID) {
    fund_.DeptID = session().CurrentRevenueID;
    fund_.DrCr = QStringLiteral("C");
    fund_.HospNum = Trim(in_.HospNo);
    fund_.IdNum = Trim(in_.AdmNo);
    fund_.ItemAmount = Money::fromText(l.Amount);
    fund_.ItemID = l.Code;
    fund_.RefNum = Trim(in_.CSlip);
    fund_.RevenueID = revenueID;
    fund_.UserID = session().currentEmployeeCode();
    fund_.With_SavedPayment();
}

// The exam's built-in supplies go back to stock: each as much as the exam
// took, never more than is still out under the slip.
void Reverser::returnSupplies(const CancelLine& l) {
    for (const CancelSupply& sup : in_.Supplies) {
        if (Trim(sup.ItemID).isEmpty() || sup.ExamCode != l.Code || sup.ExamRow != l.Row) continue;
        const Money qty = std::min(stockOut(sup.ItemID, in_.CSlip), Money::fromText(sup.Quantity));
        if (qty <= Money()) continue;
        common::AppendStockCardReturn(sup.InventoryCode.isEmpty() ? QStringLiteral("CS") : sup.InventoryCode,
                                      in_.HospNo, in_.AdmNo, sup.ItemID, in_.CSlip, (-qty).toDouble(), Money(),
                                      QString(), sup.Location, in_.RoomNo, QString(), Money());
    }
}

void Reverser::deleteQueueNumber(const CancelLine& l) {
    if (!session().RisSettings.QueueNumbers || Trim(l.RequestNum).isEmpty()) return;
    db::execute(QStringLiteral("UPDATE tbRadioCharges SET QueueNum = NULL WHERE RequestNum = ? AND RevenueID = ?"),
                {Trim(l.RequestNum), Trim(l.ChargedBy)});
}

// The section's requests of the slip, cancelled on the work-list.
void Reverser::markSlipRequests() {
    const Session& s = session();
    db::execute(QStringLiteral("UPDATE tbVizivedurRequests SET swfin = 'C' WHERE RefNum = ? AND RevenueID = ?"),
                {Trim(in_.CSlip), s.CurrentRevenueID});
    if (s.RisSettings.QueueNumbers)
        db::execute(QStringLiteral("UPDATE tbRadioCharges SET QueueNum = NULL WHERE RefNum = ?"), {Trim(in_.CSlip)});
}

} // namespace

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

bool CheckInventoryCancelled(const QString& itemID, const QString& slip) { return !stockOut(itemID, slip).isZero(); }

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

QString PatientType(const QString& admNo) {
    const QString t = Trim(admNo);
    return !t.isEmpty() && t.back().isDigit() ? QStringLiteral("I") : QStringLiteral("O");
}

std::optional<charging::SaveRefusal> CheckCancellation(const CancellationInput& in) {
    using charging::Refuse;
    using charging::SaveRefusal;
    if (in.Reason.trimmed().isEmpty())
        return Refuse(SaveRefusal::NoReason, QStringLiteral("Please Input a valid reason/remark before cancellation"));
    if (in.Lines.isEmpty()) return Refuse(SaveRefusal::NoEntries, QStringLiteral("There is no charge to cancel."));
    for (int i = 0; i < in.Lines.size(); ++i) {
        const CancelLine& l = in.Lines[i];
        if (Trim(in.CSlip).isEmpty() || Trim(l.ChargeID).isEmpty() ||
            (l.LineKind == QLatin1String("C") && Trim(l.RequestNum).isEmpty()))
            return Refuse(SaveRefusal::MissingKeys,
                          QStringLiteral("There was a problem retrieving; Request number / "
                                         "Chargeslip. Cannot Proceed Cancellation."),
                          i);
        if (l.LineKind != QLatin1String("C") && !isDoctorDepartment(l.RevenueID) && !Trim(l.LocationID).isEmpty() &&
            l.InventoryCode != QLatin1String("CS") && l.InventoryCode != QLatin1String("PH"))
            return Refuse(SaveRefusal::InvalidInventoryCode,
                          QStringLiteral("Inventory code '") + l.InventoryCode + QStringLiteral("' is invalid!"), i);
    }
    return std::nullopt;
}

CancellationResult CancelCharges(const CancellationInput& in) {
    CancellationResult r;
    int at = 0; // the grid row being reversed
    charging::SaveSteps steps;
    steps.Check = [&in] { return CheckCancellation(in); };
    steps.Write = [&](charging::SaveContext&) {
        Reverser reverse(in);
        for (const CancelLine& l : in.Lines) {
            at = l.Row;
            reverse.line(l);
        }
        at = 0;
        if (in.PerChargeSlip) reverse.markSlipRequests();
    };
    try {
        r.refusal = charging::RunSave(steps);
        if (r.refusal && r.refusal->line >= 0) r.row = in.Lines.value(r.refusal->line).Row;
    } catch (const db::Error& e) {
        r.failure = e.description();
        r.row = at;
    }
    return r;
}

} // namespace billing
