#include "OutPatientSave.h"
#include "ChargeRules.h"

#include "ChargeSave.h"
#include "ExamChargeArgs.h"
#include "FileNumbers.h"
#include "RequestLines.h"
#include "TakenRequests.h"
#include "clsPDAF.h"

#include <calls/saveargs.h>
#include <common/DepartmentScope.h>
#include <common/ModFunc_ChargeSlip.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/ModFunc_Lookups.h>
#include <common/StoredProcs.h>
#include <db/db.h>
#include <lookup/Statement.h>
#include <platform/convert.h>
#include <session/session.h>
#include <session/siterules.h>

#include <memory>

namespace charging {

// Named, not anonymous: the unity build compiles this folder's files together.
namespace opsave {

using platform::Trim;

QString amountOf(const ChargeLine& l) { return Cents(CellMoney(l.Amount)); }

// An exam line of a section, as the window prices it: neither a doctor's
// line nor a supply of a stock location.
bool isExamLine(const ChargeLine& l) {
    return !IsDoctorFeeDepartment(l.Department) && platform::Trim(l.Location).isEmpty();
}

std::optional<SaveRefusal> check(const ChargeRequest& in, SaveLookups& lookups) {
    const ChargeHeader& h = in.Header;
    bool any = false;
    for (const RequestItem& l : in.Lines) any = any || !platform::Trim(l.Exam).isEmpty();
    if (!any) return Refuse(SaveRefusal::NoEntries, QStringLiteral("There are no entries to be saved."));
    const bool orSave = IsORSave(h.Receipt);
    const bool byQuantity = in.Flags.NursingRequest || in.Flags.SchedRequest;
    for (int i = 0; i < in.Lines.size(); ++i) {
        const RequestItem& l = in.Lines[i];
        const platform::Money value = CellMoney(byQuantity ? l.Quantity : l.Amount).rounded(2);
        if (!platform::Trim(l.Code).isEmpty() && value.isZero() && !orSave && !lookups.isFree(l))
            return Refuse(SaveRefusal::NoQuantity,
                          QStringLiteral("Please indicate the quantity for the exam '") + platform::Trim(l.Exam) +
                              QStringLiteral("'."),
                          i);
    }
    // A coded line that no branch of the save would write (a department that
    // is neither a section, a doctors' department nor a stock location) is
    // refused rather than left out of the request.
    for (int i = 0; i < in.Lines.size(); ++i) {
        const RequestItem& l = in.Lines[i];
        if (l.Code.isEmpty() || !isExamLine(l) || l.Department == session().CurrentRevenueID ||
            lookups.isSection(l.Department))
            continue;
        return Refuse(SaveRefusal::NotChargeable,
                      QStringLiteral("The exam '") + platform::Trim(l.Exam) +
                          QStringLiteral("' belongs to no section, doctors' department or stock location, and cannot "
                                         "be charged. Please remove it or enter it again."),
                      i);
    }
    return EmailAddressRefusal(in, lookups);
}

// The exam lines the save charges under a section: one request number each.
int requestNumbers(const ChargeRequest& in, SaveLookups& lookups) {
    const QString start = session().CurrentRevenueID;
    int n = 0;
    for (const RequestItem& l : in.Lines)
        if (!l.Code.isEmpty() && (l.Department == start || lookups.isSection(l.Department))) ++n;
    return n;
}

class Writer {
public:
    Writer(const ChargeRequest& in, SaveRun& run) : in_(in), h_(in.Header), run_(run), out_(run.out) {}
    void run();

private:
    QString chk(bool b) const { return b ? QStringLiteral("1") : QStringLiteral("0"); }
    QString readerSlip();
    void fundPosting(const QString& dept, const QString& item, platform::Money amount, const QString& refNum);
    void saveLine(const RequestItem& l, int index);
    void saveFee(const ChargeLine& l, const QString& doctor, const QString& fee, const QString& refNum);
    // The request-only row of an item charged without an exam of the section.
    calls::RequestOnlyArgs requestOnly(const ChargeLine& l, const QString& item, const QString& amount,
                                       const QString& slip, const QString& dept, const QString& user) const;
    void postSupplies(const RequestItem& l);

    const ChargeRequest& in_;
    const ChargeHeader& h_;
    SaveRun& run_;
    SaveOutcome& out_;
    bool orSave_ = false, emailCharge_ = false;
    std::unique_ptr<clsPDAF> fund_;
    RequestTaker taker_;
};

QString Writer::readerSlip() {
    // Taken only when a reader's fee is written under it, so no slip number
    // is spent on a slip that would list nothing.
    if (out_.ReaderSlipNo.isEmpty()) out_.ReaderSlipNo = common::GetChargeSlipNum(false);
    return out_.ReaderSlipNo;
}

void Writer::fundPosting(const QString& dept, const QString& item, platform::Money amount, const QString& refNum) {
    if (!SponsorFundsOn()) return;
    if (!fund_) fund_ = std::make_unique<clsPDAF>();
    clsPDAF& f = *fund_;
    f.AccountNum = platform::Trim(h_.AccountNum);
    f.DeptID = dept;
    f.DrCr = QStringLiteral("C");
    f.HospNum = platform::Trim(h_.HospNum);
    f.IdNum = platform::Trim(h_.IdNum);
    f.ItemAmount = amount;
    f.ItemID = item;
    f.RefNum = refNum;
    f.RevenueID = dept;
    f.UserID = session().currentEmployeeCode();
    if (f.With_Fund() && f.ItemAmount > platform::Money()) f.Save_PDAF();
}

void Writer::saveFee(const ChargeLine& l, const QString& doctor, const QString& fee, const QString& refNum) {
    const QString user = session().currentEmployeeCode();
    db::call(QStringLiteral("VIZIVEDUR..spRadio_DoctorCharge1"),
             calls::DoctorFeeArgs{QStringLiteral("O"), refNum, h_.IdNum, doctor, fee, user, h_.HospNum, h_.AccountNum}
                 .toArgs());
    calls::RequestOnlyArgs r = requestOnly(l, doctor, fee, refNum, QStringLiteral("MD"), user);
    r.Details = false;
    db::call(QStringLiteral("VIZIVEDUR..spRadio_SaveRequestOnly"), r.toArgs());
    fundPosting(QStringLiteral("MD"), doctor, CellMoney(fee), refNum);
}

calls::RequestOnlyArgs Writer::requestOnly(const ChargeLine& l, const QString& item, const QString& amount,
                                           const QString& slip, const QString& dept, const QString& user) const {
    calls::RequestOnlyArgs r = RequestOnlyOf(h_, l, item, amount, slip, dept, user);
    r.Reason = lookup::Backticked(h_.Reason);
    r.BriefHistory = lookup::Backticked(h_.BriefHistory);
    return r;
}

void Writer::saveLine(const RequestItem& l, int index) {
    Session& s = session();
    // Each exam line is saved under its own section, whether the sections are
    // unified or the window's section changed with the last exam entered;
    // supplies and doctors' lines stay with the section before them.
    if (l.Department != s.CurrentRevenueID && !l.Code.isEmpty() && run_.lookups.isSection(l.Department)) {
        s.CurrentItemDept = l.Department;
        if (!run_.department.switchTo(s.CurrentItemDept))
            throw db::Error(db::Error::Statement, QStringLiteral("The exam '") + platform::Trim(l.Exam) +
                                                      QStringLiteral("' cannot be charged to section ") + l.Department +
                                                      QStringLiteral("."));
    }
    const QString dept = l.Department, code = l.Code, qty = l.Quantity, amount = amountOf(l);
    const bool fromRequest = in_.Flags.NursingRequest || in_.Flags.SchedRequest;
    const QString classification = fromRequest ? l.Classification : QString();
    calls::Films films;
    for (int i = 0; i < 7; ++i)
        films[i] = s.CurrentDeptForm == QLatin1String("XRAY") && !fromRequest ? l.Films[i] : QString();
    if (code.isEmpty()) return;
    const QString slip = out_.Number;

    if (dept != s.CurrentRevenueID) {
        const QStringList other = requestOnly(l, code, amount, slip, dept, session().actingEmployeeCode()).toArgs();
        if (IsDoctorFeeDepartment(dept)) {
            db::call(QStringLiteral("VIZIVEDUR..spRadio_DoctorCharge"),
                     calls::DoctorChargeArgs{QStringLiteral("O"), slip, h_.IdNum, code, amount,
                                             session().actingEmployeeCode(), dept}
                         .toArgs());
            db::call(QStringLiteral("VIZIVEDUR..spRadio_SaveRequestOnly"), other);
        } else if (!l.Location.isEmpty()) {
            common::AppendStockCardOut(l.InventoryCode, h_.HospNum, h_.IdNum, code, slip, platform::Val(qty),
                                       CellMoney(amount), QString(), l.Location, h_.RoomID);
            db::call(QStringLiteral("VIZIVEDUR..spRadio_SaveRequestOnly"), other);
            fundPosting(s.CurrentRevenueID, code, CellMoney(amount), slip);
        }
    } else {
        if (orSave_) taker_.receiptLine(h_, l, index, s.CurrentRevenueID);
        calls::OutChargeArgs a;
        a.Section = s.CurrentGtype;
        a.IdNum = h_.IdNum;
        a.ItemID = code;
        a.Quantity = qty;
        a.Amount = amount;
        a.HospNum = h_.HospNum;
        a.DoctorID = h_.DoctorID;
        a.UserID = session().actingEmployeeCode();
        a.SlipNum = slip;
        a.RoomID = h_.RoomID;
        a.FilmCounts = films;
        a.Classification = classification;
        a.Portable = chk(in_.Flags.Portable);
        a.RevenueID = dept;
        a.Reference = platform::Trim(l.Reference);
        PutRequestValues(a, in_, l);
        a.Fee = QStringLiteral("0");
        a.EmailCharge = chk(emailCharge_);
        a.QueueNum = s.RisSettings.QueueNumbers ? s.RisSettings.Setting15 : QString();
        db::call(QStringLiteral("VIZIVEDUR..spRadio_SaveOutCharge"), a.toArgs());
        fundPosting(s.CurrentRevenueID, code, CellMoney(amount), slip);
        if (!orSave_) {
            // A fee of 0, or one without a doctor, writes no fee rows.
            if (FeeIsCharged(l.Reader, l.ReaderFee))
                saveFee(l, l.Reader, l.ReaderFee, s.DeptSetup.SeparateRFCS ? readerSlip() : slip);
            if (FeeIsCharged(l.PF, l.PFFee)) saveFee(l, l.PF, l.PFFee, slip);
        }
        // The ward request's line or the booking the line came from is taken
        // (the patient's other bookings stay); one taken meanwhile refuses the save.
        if (in_.Flags.NursingRequest) {
            const QString request = platform::Trim(l.Reference);
            taker_.wardLine(h_, l, index, s.CurrentRevenueID, request, in_.Flags.WardLines && !request.isEmpty());
        }
        if (in_.Flags.SchedRequest) taker_.booking(h_, l, index);
    }
    postSupplies(l);
}

void Writer::postSupplies(const RequestItem& l) {
    // The supplies of this charge-grid row (an exam charged on two rows posts
    // its supplies once per row), each under its own item code.
    for (const LineSupply& sup : l.Supplies) {
        if (platform::Trim(sup.ItemID).isEmpty()) continue;
        common::AppendStockCardOut(sup.InventoryCode.isEmpty() ? QStringLiteral("CS") : sup.InventoryCode, h_.HospNum,
                                   h_.IdNum, sup.ItemID, out_.Number, platform::Val(sup.Quantity), platform::Money(),
                                   QString(), sup.Location, h_.RoomID);
    }
}

void Writer::run() {
    Session& s = session();
    orSave_ = IsORSave(h_.Receipt);
    emailCharge_ = ChargesEmail(in_, run_.lookups);
    out_.Number = orSave_ ? platform::Trim(h_.Receipt) : common::GetChargeSlipNum(false);
    // Only a window with the address boxes replaces the stored addresses.
    if (emailCharge_ && in_.Flags.EmailsOffered) StoreEmailAddresses(h_, out_.Number);
    for (int i = 0; i < in_.Lines.size(); ++i) saveLine(in_.Lines[i], i);
    // Everything after the lines belongs to the department the save began in.
    run_.department.restore();
    if (!platform::Trim(h_.Receipt).isEmpty())
        db::call(QStringLiteral("VIZIVEDUR..Radio_UpdateCashCommunicationFile"),
                 {platform::Trim(h_.Receipt), s.CurrentRevenueID});
    if (s.RisSettings.FileNumEntry && !platform::Trim(h_.FileNumber).isEmpty()) {
        out_.FileNumber = in_.Flags.FileNumberProposed ? TakeFileNumber(s.CurrentRevenueID, h_.IdNum, h_.HospNum)
                                                       : platform::Trim(h_.FileNumber);
        StoreFileNumber(s.CurrentRevenueID, out_.FileNumber, h_.HospNum, h_.LastName, h_.FirstName, h_.MiddleName);
    }
}

} // namespace opsave

bool IsORSave(const QString& orNo) { return orNo.left(2) == QLatin1String("OR"); }

platform::Money ChargedAmount(const ChargeLine& l, bool orSave) {
    // A line without a code is not saved.
    if (l.Code.isEmpty()) return {};
    platform::Money charged = CellMoney(opsave::amountOf(l));
    if (orSave || !opsave::isExamLine(l)) return charged;
    if (FeeIsCharged(l.Reader, l.ReaderFee)) charged += CellMoney(l.ReaderFee);
    if (FeeIsCharged(l.PF, l.PFFee)) charged += CellMoney(l.PFFee);
    return charged;
}

SaveVariant SaveVariant::OutPatient() {
    SaveVariant v;
    v.Name = QStringLiteral("Out-patient");
    v.Check = opsave::check;
    v.RequestCounter = QStringLiteral("OutPatientRequestNum");
    v.RequestNumbers = opsave::requestNumbers;
    v.Write = [](const ChargeRequest& in, SaveRun& run) { opsave::Writer(in, run).run(); };
    v.After = ForgetUnifiedSlipNumbers;
    return v;
}

} // namespace charging
