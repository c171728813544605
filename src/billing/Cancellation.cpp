#include "Cancellation.h"

#include <charging/ChargeRules.h>
#include <charging/ChargeSave.h>
#include <charging/clsPDAF.h>
#include <common/CommonQueries.h>
#include <common/ModFunc_Lookups.h>
#include <db/db.h>
#include <db/error.h>
#include <platform/convert.h>
#include <platform/money.h>
#include <session/session.h>

#include <QHash>
#include <functional>

namespace billing {

using platform::Money;
using platform::Trim;

namespace {

// The reversal of lines, inside the caller's transaction. Walking the lines
// in order, as each is reversed (an exam: its charge, its revoked charge
// and audit row, its fund payments, its built-in supplies, then its fees; a
// fee or a doctor's line: its negated fee and its charge; another line: the
// stock it issued, its charge and its fund payments), gives every write of
// every line; the writes then go a table at a time, each statement for
// every line at once, and the rows are held to be written together.
class Reversal {
public:
    explicit Reversal(const CancellationInput& in) : in_(in) {
        for (const CancelLine& l : in.Lines) given_ << Trim(l.ChargeID);
    }
    // Reverses the lines (indexes into the input's lines) and, with
    // `markSlip`, marks the section's requests of the slip cancelled.
    void write(const QVector<int>& lines, bool markSlip);

private:
    void read(const QVector<int>& lines);
    void line(const CancelLine& l);
    void examLine(const CancelLine& l);
    void examFees(const CancelLine& exam);
    void doctorLine(const CancelLine& l);
    void otherLine(const CancelLine& l);
    void take(const QString& kind, const CancelLine& l, const QString& slip);
    void fundReversal(const CancelLine& l, const QString& revenueID);
    void returnSupplies(const CancelLine& l);
    QList<FundPayment> fundPayments() const;
    QString slipOf(const CancelLine& l) const { return l.Slip.isEmpty() ? in_.CSlip : l.Slip; }
    QString accountNum();
    bool suppliedBy(const CancelSupply& sup, const CancelLine& exam) const {
        return !Trim(sup.ItemID).isEmpty() && sup.ExamCode == exam.Code && sup.ExamRow == exam.Row;
    }

    const CancellationInput& in_;
    QStringList given_; // the charge rows of the lines given
    // Read before anything is written.
    db::Recordset fees_; // the fees of the exam lines, by exam
    QHash<QString, Money> stockOut_; // by item: what is still out under the slip
    std::optional<QString> account_; // the patient's account number
    // What the lines write, in their order.
    QStringList charges_; // the charge rows taken: kind, charge, slip, item of each
    QStringList reasons_; // the requests given the reason
    QList<QPair<QString, QString>> queues_; // the requests (and their departments) without queue numbers
    QList<FundPaymentKey> funds_; // the items whose fund payments are reversed
    QList<std::function<void()>> rows_; // the rows of the other tables, each held as it comes
};

void Reversal::write(const QVector<int>& lines, bool markSlip) {
    charges_.clear();
    reasons_.clear();
    queues_.clear();
    funds_.clear();
    rows_.clear();
    read(lines);
    for (const int i : lines) line(in_.Lines[i]);
    // The statements first, then the rows: held rows wait until the next
    // statement, so all of them go in one.
    if (!reasons_.isEmpty()) SetCancelReason(reasons_, in_.Reason);
    if (!queues_.isEmpty()) ClearQueueNumbers(queues_);
    const QList<FundPayment> paid = fundPayments();
    ReverseFundPayments(paid);
    if (!charges_.isEmpty()) CancelChargeLines(session().actingEmployeeCode(), charges_);
    for (const auto& row : rows_) row();
    HoldFundReversals(paid, Trim(in_.AdmNo), Trim(in_.HospNo), session().currentEmployeeCode());
    if (markSlip) {
        MarkSlipRequestsCancelled(in_.CSlip, session().CurrentRevenueID);
        if (session().RisSettings.QueueNumbers) ClearSlipQueueNumbers(in_.CSlip);
    }
}

// The fees of the exam lines and the stock still out of every item the
// lines may return, each in one statement.
void Reversal::read(const QVector<int>& lines) {
    QStringList exams, items;
    for (const int i : lines) {
        const CancelLine& l = in_.Lines[i];
        if (l.LineKind == QLatin1String("C")) {
            exams << l.ChargeID;
            for (const CancelSupply& sup : in_.Supplies)
                if (suppliedBy(sup, l)) items << Trim(sup.ItemID);
        } else if (!charging::IsDoctorFeeDepartment(l.RevenueID) && !Trim(l.LocationID).isEmpty()) {
            items << Trim(l.Code);
        }
    }
    fees_ = exams.isEmpty() ? db::Recordset() : ExamFeeLines(exams);
    stockOut_ = items.isEmpty() ? QHash<QString, Money>() : StockOut(items, in_.CSlip);
}

void Reversal::line(const CancelLine& l) {
    if (l.LineKind == QLatin1String("C")) examLine(l);
    else if (charging::IsDoctorFeeDepartment(l.RevenueID)) doctorLine(l);
    else otherLine(l);
    if (session().RisSettings.QueueNumbers && !Trim(l.RequestNum).isEmpty())
        queues_ << qMakePair(Trim(l.RequestNum), Trim(l.ChargedBy));
}

void Reversal::take(const QString& kind, const CancelLine& l, const QString& slip) {
    charges_ << kind << l.ChargeID << slip << l.Code;
}

void Reversal::examLine(const CancelLine& l) {
    const Session& s = session();
    const QString user = s.actingEmployeeCode();
    const QString revenue = Trim(l.RevenueID);
    const bool paid = Trim(in_.CSlip).startsWith(QLatin1String("OR"));
    const bool inPatient = PatientType(in_.AdmNo) == QLatin1String("I");
    if (paid) {
        take(QStringLiteral("R"), l, in_.CSlip);
    } else {
        // An admission's exam cancelled per item is revoked under the transaction number.
        const QString request = inPatient && !in_.PerChargeSlip ? in_.TransNo : l.RequestNum;
        take(inPatient ? QStringLiteral("I") : QStringLiteral("O"), l, in_.CSlip);
        rows_ << [=, this] { HoldRevokedCharge(inPatient, revenue, request, user, in_.Reason, in_.CSlip, l.Code); };
        if (!request.trimmed().isEmpty()) reasons_ << request.trimmed();
        const QString remark =
            (inPatient ? QStringLiteral("CANCEL IPD REQUEST; IDNUM:") : QStringLiteral("CANCEL OPD REQUEST; IDNUM:")) +
            in_.AdmNo + QStringLiteral("CSNO.:") + in_.CSlip;
        rows_ << [=, form = s.CurrentDeptForm] { common::LogUserUpdate(user, form, remark); };
    }
    // The sponsor fund paid for a visit's exam when it was charged (a paid
    // exam's too, posted under the charging department); an admission's
    // exams are not paid from it.
    if (!inPatient) fundReversal(l, l.ChargedBy);
    returnSupplies(l);
    examFees(l);
}

// The reader's and professional fees charged with the exam go with it,
// unless they are lines of this cancellation themselves: each fee belongs
// to one exam, and only a line of this cancellation or its own exam
// cancels it.
void Reversal::examFees(const CancelLine& exam) {
    const db::Recordset& r = fees_;
    if (r.isEmpty()) return;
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

QString Reversal::accountNum() {
    if (!account_) account_ = common::GetAccountNum(in_.AdmNo);
    return *account_;
}

// A reader's or professional fee, or a line of a doctors' department: the fee
// is reversed by a negated fee row of the same department.
void Reversal::doctorLine(const CancelLine& l) {
    const QString negative = (-Money::fromText(l.Amount)).toFixed(2);
    const QString type = PatientType(in_.AdmNo);
    const QString slip = slipOf(l);
    if (l.LineKind == QLatin1String("F") || l.RevenueID == QLatin1String("MD")) {
        const QString account = accountNum();
        rows_ << [=, this, user = session().currentEmployeeCode()] {
            ReverseDoctorFee(type, slip, in_.AdmNo, l.Code, negative, user, in_.HospNo, account);
        };
    } else {
        rows_ << [=, this, user = session().actingEmployeeCode()] {
            ReverseDoctorCharge(type, slip, in_.AdmNo, l.Code, negative, user, l.RevenueID);
        };
    }
    take(QString(), l, slip);
    // The fees the sponsor fund paid are the "MD" ones.
    if (l.RevenueID == QLatin1String("MD")) fundReversal(l, l.RevenueID);
}

// A line of another department: a stock item is returned (only what is still
// out under the slip), then the line is cancelled.
void Reversal::otherLine(const CancelLine& l) {
    const bool stock = !Trim(l.LocationID).isEmpty();
    if (stock) {
        Money& out = stockOut_[Trim(l.Code)];
        if (!out.isZero()) {
            const Money qty = std::min(out, Money::fromText(l.Quantity));
            out -= qty;
            rows_ << [=, this] {
                common::AppendStockCardReturn(Trim(l.InventoryCode), in_.HospNo, in_.AdmNo, l.Code, in_.CSlip,
                                              (-qty).toDouble(), -Money::fromText(l.Amount), QString(), l.LocationID,
                                              QString(), QString(), Money());
            };
        }
    }
    take(QString(), l, slipOf(l));
    // A stock item was paid from the sponsor fund when it was charged.
    if (stock) fundReversal(l, l.ChargedBy);
}

// Every saved fund payment of the line is reversed for its own amount, so
// no sign has to be chosen here. Only where the site uses sponsor funds.
void Reversal::fundReversal(const CancelLine& l, const QString& revenueID) {
    if (!charging::SponsorFundsOn()) return;
    funds_ << FundPaymentKey{Trim(slipOf(l)), revenueID, l.Code, Trim(l.ChargeID), Money::fromText(l.Amount).abs()};
}

// The fund payments of the lines, read in one statement: each paid row not
// reversed yet of the line (another line of the same item keeps its own).
QList<FundPayment> Reversal::fundPayments() const {
    if (funds_.isEmpty()) return {};
    const QList<FundPayment> paid = SavedFundPayments(Trim(in_.AdmNo), funds_);
    for (const FundPayment& p : paid)
        if (p.RequestNum.isNull())
            throw db::Error(db::Error::Statement,
                            QStringLiteral("A fund payment of item %1 has no request number.").arg(p.Key.ItemID));
    return paid;
}

// The exam's built-in supplies go back to stock: each as much as the exam
// took, never more than is still out under the slip.
void Reversal::returnSupplies(const CancelLine& l) {
    for (const CancelSupply& sup : in_.Supplies) {
        if (!suppliedBy(sup, l)) continue;
        Money& out = stockOut_[Trim(sup.ItemID)];
        const Money qty = std::min(out, Money::fromText(sup.Quantity));
        if (qty <= Money()) continue;
        out -= qty;
        rows_ << [=, this] {
            common::AppendStockCardReturn(sup.InventoryCode.isEmpty() ? QStringLiteral("CS") : sup.InventoryCode,
                                          in_.HospNo, in_.AdmNo, sup.ItemID, in_.CSlip, (-qty).toDouble(), Money(),
                                          QString(), sup.Location, in_.RoomNo, QString(), Money());
        };
    }
}

// The line a failure of the whole reversal comes from: the lines reversed
// again one at a time, each statement and row written at once (no save
// scope holds them), in a transaction rolled back whatever happens. The
// first line that fails, with its failure; none when each passes (what
// failed was the slip's own statement, or the connection).
std::optional<std::pair<int, QString>> failingLine(const CancellationInput& in) {
    try {
        db::Transaction t(db::connection());
        Reversal reverse(in);
        for (int i = 0; i < in.Lines.size(); ++i) {
            try {
                reverse.write({i}, false);
            } catch (const db::Error& e) {
                return std::make_pair(in.Lines[i].Row, e.description());
            }
        }
    } catch (const db::Error&) {}
    return std::nullopt;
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
        if (l.LineKind != QLatin1String("C") && !charging::IsDoctorFeeDepartment(l.RevenueID) &&
            !Trim(l.LocationID).isEmpty() && l.InventoryCode != QLatin1String("CS") &&
            l.InventoryCode != QLatin1String("PH"))
            return Refuse(SaveRefusal::InvalidInventoryCode,
                          QStringLiteral("Inventory code '") + l.InventoryCode + QStringLiteral("' is invalid!"), i);
    }
    return std::nullopt;
}

CancellationResult CancelCharges(const CancellationInput& in) {
    CancellationResult r;
    charging::SaveSteps steps;
    steps.Check = [&in] { return CheckCancellation(in); };
    steps.Write = [&](charging::SaveContext&) {
        QVector<int> lines;
        for (int i = 0; i < in.Lines.size(); ++i) lines << i;
        Reversal(in).write(lines, in.PerChargeSlip);
    };
    try {
        r.refusal = charging::RunSave(steps);
        if (r.refusal && r.refusal->line >= 0) r.row = in.Lines.value(r.refusal->line).Row;
    } catch (const db::Error& e) {
        // Everything is rolled back; the line at fault is found by reversing
        // the lines one by one.
        r.failure = e.description();
        if (const auto at = failingLine(in)) {
            r.row = at->first;
            r.failure = at->second;
        }
    }
    return r;
}

} // namespace billing
