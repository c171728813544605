#include "Cancellation.h"

#include <charging/ChargeSave.h>
#include <charging/clsPDAF.h>
#include <common/CommonQueries.h>
#include <common/ModFunc_Lookups.h>
#include <db/error.h>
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

// The reversal of one line, inside the caller's transaction.
class Reverser {
public:
    explicit Reverser(const CancellationInput& in) : in_(in) {
        for (const CancelLine& l : in.Lines) given_ << Trim(l.ChargeID);
    }
    void line(const CancelLine& l);
    void markSlipRequests();

private:
    void examLine(const CancelLine& l);
    void examFees(const CancelLine& exam);
    void doctorLine(const CancelLine& l);
    void otherLine(const CancelLine& l);
    void requestOnly(const CancelLine& l);
    void fundReversal(const CancelLine& l, const QString& revenueID);
    void returnSupplies(const CancelLine& l);
    void deleteQueueNumber(const CancelLine& l);
    QString slipOf(const CancelLine& l) const { return l.Slip.isEmpty() ? in_.CSlip : l.Slip; }

    const CancellationInput& in_;
    QStringList given_; // the charge rows of the lines given
    db::Recordset fees_; // the fees of the exam lines, by exam
    bool feesRead_ = false;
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
    const bool paid = Trim(in_.CSlip).startsWith(QLatin1String("OR"));
    const bool inPatient = PatientType(in_.AdmNo) == QLatin1String("I");
    if (paid) {
        CashCancellation(s.CurrentGtype, l.RequestNum, in_.AdmNo, l.Code, l.Amount, in_.CSlip, l.ChargeID, user);
    } else if (!inPatient) {
        OutCancellation(s.CurrentGtype, l.RequestNum, in_.AdmNo, l.Code, l.Amount, in_.CSlip, user, revenue,
                        l.ChargeID);
        SaveRevokedCharge(false, revenue, l.RequestNum, user, in_.Reason, in_.CSlip, l.Code);
        common::LogUserUpdate(user, s.CurrentDeptForm,
                              QStringLiteral("CANCEL OPD REQUEST; IDNUM:") + in_.AdmNo + QStringLiteral("CSNO.:") +
                                  in_.CSlip);
    } else {
        const QString request = in_.PerChargeSlip ? l.RequestNum : in_.TransNo;
        InCancellation(s.CurrentGtype, request, in_.AdmNo, l.Code, l.Amount, in_.CSlip, user, revenue, l.ChargeID);
        SaveRevokedCharge(true, revenue, request, user, in_.Reason, in_.CSlip, l.Code);
        common::LogUserUpdate(user, s.CurrentDeptForm,
                              QStringLiteral("CANCEL IPD REQUEST; IDNUM:") + in_.AdmNo + QStringLiteral("CSNO.:") +
                                  in_.CSlip);
    }
    // The sponsor fund paid for a visit's exam when it was charged (a paid
    // exam's too, posted under the charging department); an admission's
    // exams are not paid from it.
    if (!inPatient) fundReversal(l, l.ChargedBy);
    returnSupplies(l);
    examFees(l);
}

// The reader's and professional fees charged with the exam go with it,
// unless they are lines of this cancellation themselves.
void Reverser::examFees(const CancelLine& exam) {
    // The fees of every exam line are read in one statement, when the first
    // exam needs them: each fee belongs to one exam, and only a line of this
    // cancellation or its own exam cancels it.
    if (!feesRead_) {
        QStringList exams;
        for (const CancelLine& l : in_.Lines)
            if (l.LineKind == QLatin1String("C")) exams << l.ChargeID;
        fees_ = ExamFeeLines(exams);
        feesRead_ = true;
    }
    const db::Recordset& r = fees_;
    const int examID = r.indexOf(QStringLiteral("ExamID"));
    bool ok = false;
    const qlonglong id = Trim(exam.ChargeID).toLongLong(&ok);
    if (!ok) return;
    for (int i = 0; i < r.rowCount(); ++i) {
        if (r.valueAt(i, examID).toLongLong() != id) continue;
        CancelLine fee;
        fee.Row = exam.Row;
        fee.Code = r.textAt(i, "Code");
        fee.Amount = Money::fromVariant(r.valueAt(i, r.indexOf("Amount"))).format("0.00");
        fee.Quantity = Money::fromVariant(r.valueAt(i, r.indexOf("Quantity"))).toString();
        fee.RevenueID = r.textAt(i, "RevenueID");
        fee.ChargeID = r.textAt(i, "ChargeID");
        fee.LineKind = r.textAt(i, "LineKind");
        fee.ChargedBy = r.textAt(i, "ChargedBy");
        fee.Slip = r.textAt(i, "RefNum");
        if (given_.contains(Trim(fee.ChargeID))) continue;
        doctorLine(fee);
    }
}

// A reader's or professional fee, or a line of a doctors' department: the fee
// is reversed by a negated fee row of the same department.
void Reverser::doctorLine(const CancelLine& l) {
    const QString negative = (-Money::fromText(l.Amount)).toFixed(2);
    const QString type = PatientType(in_.AdmNo);
    if (l.LineKind == QLatin1String("F") || l.RevenueID == QLatin1String("MD"))
        ReverseDoctorFee(type, slipOf(l), in_.AdmNo, l.Code, negative, session().currentEmployeeCode(), in_.HospNo,
                         common::GetAccountNum(in_.AdmNo));
    else ReverseDoctorCharge(type, slipOf(l), in_.AdmNo, l.Code, negative, session().actingEmployeeCode(), l.RevenueID);
    requestOnly(l);
    // The fees the sponsor fund paid are the "MD" ones.
    if (l.RevenueID == QLatin1String("MD")) fundReversal(l, l.RevenueID);
}

// A line of another department: a stock item is returned (only what is still
// out under the slip), then the line is cancelled.
void Reverser::otherLine(const CancelLine& l) {
    const bool stock = !Trim(l.LocationID).isEmpty();
    if (stock && CheckInventoryCancelled(l.Code, in_.CSlip)) {
        const Money out = StockOut(l.Code, in_.CSlip);
        const Money qty = std::min(out, Money::fromText(l.Quantity));
        common::AppendStockCardReturn(Trim(l.InventoryCode), in_.HospNo, in_.AdmNo, l.Code, in_.CSlip,
                                      (-qty).toDouble(), -Money::fromText(l.Amount), QString(), l.LocationID, QString(),
                                      QString(), Money());
    }
    requestOnly(l);
    // A stock item was paid from the sponsor fund when it was charged.
    if (stock) fundReversal(l, l.ChargedBy);
}

void Reverser::requestOnly(const CancelLine& l) {
    CancelRequestOnly(session().CurrentRevenueID, l.RequestNum, l.ChargeID, slipOf(l), l.Code,
                      session().actingEmployeeCode());
}

// Every saved fund payment of the item is reversed for its own amount (the
// fund class reads the paid rows), so no sign has to be chosen here. Only
// where the site uses sponsor funds.
void Reverser::fundReversal(const CancelLine& l, const QString& revenueID) {
    if (!charging::SponsorFundsOn()) return;
    fund_.DeptID = session().CurrentRevenueID;
    fund_.DrCr = QStringLiteral("C");
    fund_.HospNum = Trim(in_.HospNo);
    fund_.IdNum = Trim(in_.AdmNo);
    fund_.ItemAmount = Money::fromText(l.Amount);
    fund_.ItemID = l.Code;
    fund_.RefNum = Trim(slipOf(l));
    fund_.RevenueID = revenueID;
    fund_.UserID = session().currentEmployeeCode();
    fund_.With_SavedPayment();
}

// The exam's built-in supplies go back to stock: each as much as the exam
// took, never more than is still out under the slip.
void Reverser::returnSupplies(const CancelLine& l) {
    for (const CancelSupply& sup : in_.Supplies) {
        if (Trim(sup.ItemID).isEmpty() || sup.ExamCode != l.Code || sup.ExamRow != l.Row) continue;
        const Money qty = std::min(StockOut(sup.ItemID, in_.CSlip), Money::fromText(sup.Quantity));
        if (qty <= Money()) continue;
        common::AppendStockCardReturn(sup.InventoryCode.isEmpty() ? QStringLiteral("CS") : sup.InventoryCode,
                                      in_.HospNo, in_.AdmNo, sup.ItemID, in_.CSlip, (-qty).toDouble(), Money(),
                                      QString(), sup.Location, in_.RoomNo, QString(), Money());
    }
}

void Reverser::deleteQueueNumber(const CancelLine& l) {
    if (!session().RisSettings.QueueNumbers || Trim(l.RequestNum).isEmpty()) return;
    ClearRequestQueueNumber(l.RequestNum, l.ChargedBy);
}

// The section's requests of the slip, cancelled on the work-list.
void Reverser::markSlipRequests() {
    const Session& s = session();
    MarkSlipRequestsCancelled(in_.CSlip, s.CurrentRevenueID);
    if (s.RisSettings.QueueNumbers) ClearSlipQueueNumbers(in_.CSlip);
}

} // namespace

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
