#include "OutPatientSave.h"

#include "ChargeColumns.h"
#include "ChargeLines.h"
#include "FileNumbers.h"
#include "RequestLines.h"
#include "clsPDAF.h"

#include <common/DepartmentScope.h>
#include <common/ModFunc_ChargeSlip.h>
#include <common/clsFunction.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/ModFunc_Lookups.h>
#include <common/ModFunc_Pricing.h>
#include <common/StoredProcs.h>
#include <db/db.h>
#include <lookup/Statement.h>
#include <platform/convert.h>
#include <session/session.h>

#include <memory>

namespace charging {

// The out-patient grid's columns the save reads.
using OutCol = OutPatientColumn;

// Named, not anonymous: the unity build compiles this folder's files together.
namespace opsave {

using platform::Trim;

QString amountOf(const SaveLine& l) { return Cents(CellMoney(l[OutCol::Amount])); }
bool isOn(const QString& flag) {
    const QString f = platform::Trim(flag);
    return f == QLatin1String("1") || f.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}
bool fundsOn() { return isOn(session().HospitalInfo.PDAF); }
bool isDoctorDepartment(const QString& d) {
    return d == QLatin1String("SN") || d == QLatin1String("MD") || d == QLatin1String("RD") || d == QLatin1String("RS");
}

// A section of the department (a supply store or a doctors' department is not).
bool isSection(const QString& revenueID) {
    return !db::open(QStringLiteral("SELECT RevenueID FROM tbVizivedurRevenues WHERE RevenueID = ?"), {revenueID})
                .isEmpty();
}

// An exam line of a section, as the window prices it: neither a doctor's
// line nor a supply of a stock location.
bool isExamLine(const SaveLine& l) {
    return !isDoctorDepartment(l[OutCol::Department]) && platform::Trim(l[OutCol::Location]).isEmpty();
}

// The two plain statements of the save.
void deletePatientEmailAddresses(const QString& hospNum) {
    db::execute(QStringLiteral("DELETE FROM tbRISPatientEmailAddresses WHERE HospNum = ?"), {hospNum});
}
// The booking a charged line came from (its reference "S" and the booking's
// number) is taken; the patient's other bookings stay.
void markScheduleCharged(const QString& idNum, const QString& reference) {
    const QString ref = platform::Trim(reference);
    if (!ref.startsWith(QLatin1Char('S'))) return;
    db::execute(QStringLiteral(
                    "UPDATE tbRadioSchedule SET Status = 'X' WHERE IDNum = ? AND CAST(ScheduleID AS VARCHAR(20)) = ?"),
                {platform::Trim(idNum), ref.mid(1)});
}

class Saver {
public:
    explicit Saver(const OutPatientSaveInput& in) : in_(in) {}

    OutPatientSaveResult run();

private:
    QString statFlag(const SaveLine& l) const { return PriorityFlag(l[OutCol::Priority]); }
    QString statText(const SaveLine& l) const { return PriorityText(l[OutCol::Priority]); }
    QString chk(bool b) const { return b ? QStringLiteral("1") : QStringLiteral("0"); }
    QString readerSlip();
    void fundPosting(const QString& dept, const QString& item, platform::Money amount, const QString& refNum);
    void saveLine(int row, const SaveLine& l, common::DepartmentScope& department);
    void saveFee(const SaveLine& l, const QString& doctor, const QString& fee, const QString& refNum);
    void postSupplies(int row);

    const OutPatientSaveInput& in_;
    OutPatientSaveResult out_;
    bool orSave_ = false, emailCharge_ = false;
    std::unique_ptr<clsPDAF> fund_;
};

QString Saver::readerSlip() {
    // Taken only when a reader's fee is written under it, so no slip number
    // is spent on a slip that would list nothing.
    if (out_.ReaderSlipNo.isEmpty()) out_.ReaderSlipNo = common::GetChargeSlipNum(false);
    return out_.ReaderSlipNo;
}

void Saver::fundPosting(const QString& dept, const QString& item, platform::Money amount, const QString& refNum) {
    if (!fundsOn()) return;
    if (!fund_) fund_ = std::make_unique<clsPDAF>();
    clsPDAF& f = *fund_;
    f.AccountNum = platform::Trim(in_.AccountNum);
    f.DeptID = dept;
    f.DrCr = QStringLiteral("C");
    f.HospNum = platform::Trim(in_.HospNo);
    f.IdNum = platform::Trim(in_.OPDNo);
    f.ItemAmount = amount;
    f.ItemID = item;
    f.RefNum = refNum;
    f.RevenueID = dept;
    f.UserID = session().currentEmployeeCode();
    if (f.With_Fund() && f.ItemAmount > platform::Money()) f.Save_PDAF();
}

void Saver::saveFee(const SaveLine& l, const QString& doctor, const QString& fee, const QString& refNum) {
    db::call(QStringLiteral("VIZIVEDUR..spRadio_DoctorCharge1"),
             {QStringLiteral("O"), refNum, in_.OPDNo, doctor, fee, session().currentEmployeeCode(), in_.HospNo,
              in_.AccountNum});
    const Session& s = session();
    db::call(QStringLiteral("VIZIVEDUR..spRadio_SaveRequestOnly"),
             {s.CurrentRevenueID, in_.HospNo, in_.OPDNo, doctor, in_.DoctorID, l[OutCol::Quantity], fee, in_.RoomNo,
              refNum, QStringLiteral("MD"), s.currentEmployeeCode(), statFlag(l), statText(l)});
    fundPosting(QStringLiteral("MD"), doctor, CellMoney(fee), refNum);
}

void Saver::saveLine(int row, const SaveLine& l, common::DepartmentScope& department) {
    Session& s = session();
    // Each exam line is saved under its own section, whether the sections are
    // unified or the window's section changed with the last exam entered;
    // supplies and doctors' lines stay with the section before them.
    if (l[OutCol::Department] != s.CurrentRevenueID && !l[OutCol::Code].isEmpty() && isSection(l[OutCol::Department])) {
        s.CurrentItemDept = l[OutCol::Department];
        if (!department.switchTo(s.CurrentItemDept))
            throw db::Error(db::Error::Statement, QStringLiteral("The exam '") + platform::Trim(l[OutCol::Exam]) +
                                                      QStringLiteral("' cannot be charged to section ") +
                                                      l[OutCol::Department] + QStringLiteral("."));
    }
    const QString dept = l[OutCol::Department], code = l[OutCol::Code], qty = l[OutCol::Quantity], amount = amountOf(l);
    const bool fromRequest = in_.NursingRequest || in_.SchedRequest;
    const QString classification = fromRequest ? l[OutCol::Classification] : QString();
    QStringList films;
    for (int c = OutCol::FirstFilm; c <= OutCol::LastFilm; ++c)
        films << (s.CurrentDeptForm == QLatin1String("XRAY") && !fromRequest ? l[c] : QString());
    if (code.isEmpty()) return;
    const QString slip = out_.SlipNo;

    if (dept != s.CurrentRevenueID) {
        const QStringList requestOnly{s.CurrentRevenueID,
                                      in_.HospNo,
                                      in_.OPDNo,
                                      code,
                                      in_.DoctorID,
                                      qty,
                                      amount,
                                      in_.RoomNo,
                                      slip,
                                      dept,
                                      session().actingEmployeeCode(),
                                      in_.Media,
                                      in_.Creatinine,
                                      in_.EKG,
                                      in_.Oximeter,
                                      in_.Particular,
                                      in_.Relevant,
                                      in_.Precaution,
                                      lookup::Backticked(in_.Reason),
                                      lookup::Backticked(in_.BriefHistory),
                                      statFlag(l),
                                      statText(l)};
        if (isDoctorDepartment(dept)) {
            db::call(QStringLiteral("VIZIVEDUR..spRadio_DoctorCharge"),
                     {QStringLiteral("O"), slip, in_.OPDNo, code, amount, session().actingEmployeeCode(), dept});
            db::call(QStringLiteral("VIZIVEDUR..spRadio_SaveRequestOnly"), requestOnly);
        } else if (!l[OutCol::Location].isEmpty()) {
            common::AppendStockCardOut(l[OutCol::InventoryCode], in_.HospNo, in_.OPDNo, code, slip, platform::Val(qty),
                                       CellMoney(amount), QString(), l[OutCol::Location], in_.RoomNo);
            db::call(QStringLiteral("VIZIVEDUR..spRadio_SaveRequestOnly"), requestOnly);
            fundPosting(s.CurrentRevenueID, code, CellMoney(amount), slip);
        }
    } else {
        if (orSave_) db::call(QStringLiteral("VIZIVEDUR..spRadio_CashUpdate"), {in_.ORNo, code, s.CurrentRevenueID});
        QStringList a{s.CurrentGtype, in_.OPDNo,  code,         qty,
                      amount,         in_.HospNo, in_.DoctorID, session().actingEmployeeCode(),
                      slip,           in_.RoomNo};
        a << films;
        a << classification << platform::Trim(in_.Doctor) << chk(in_.Portable) << dept
          << platform::Trim(l[OutCol::Reference]) << in_.Media << in_.Creatinine << in_.EKG << in_.Oximeter
          << in_.Particular << in_.Relevant << in_.Precaution << lookup::Backticked(in_.Reason)
          << lookup::Backticked(in_.BriefHistory) << chk(in_.Stat) << chk(in_.Stat) << l[OutCol::Reader]
          << QStringLiteral("0") << chk(emailCharge_)
          << (s.RisSettings.QueueNumbers ? s.RisSettings.Setting15 : QString());
        const QString site = s.HospitalInfo.ClientName;
        if (site == QLatin1String("VX")) a << QString() << QString() << QString() << in_.RadTechID;
        else if (site == QLatin1String("DROMEK"))
            a << QString() << QString() << in_.RadTechID << platform::Trim(in_.PReason);
        db::call(QStringLiteral("VIZIVEDUR..spRadio_SaveOutCharge"), a);
        fundPosting(s.CurrentRevenueID, code, CellMoney(amount), slip);
        if (!orSave_) {
            // A fee of 0, or one without a doctor, writes no fee rows.
            if (FeeIsCharged(l[OutCol::Reader], l[OutCol::ReaderFee]))
                saveFee(l, l[OutCol::Reader], l[OutCol::ReaderFee], s.DeptSetup.SeparateRFCS ? readerSlip() : slip);
            if (FeeIsCharged(l[OutCol::PF], l[OutCol::PFFee])) saveFee(l, l[OutCol::PF], l[OutCol::PFFee], slip);
        }
        if (in_.NursingRequest)
            db::call(QStringLiteral("VIZIVEDUR..spRadio_InNurseUpdate"),
                     {in_.HospNo, in_.OPDNo, code, s.CurrentRevenueID, platform::Trim(l[OutCol::Reference])});
        if (in_.SchedRequest) markScheduleCharged(in_.OPDNo, l[OutCol::Reference]);
    }
    postSupplies(row);
}

void Saver::postSupplies(int row) {
    // The supplies of this charge-grid row (an exam charged on two rows posts
    // its supplies once per row), each under its own item code.
    for (const SaveSupply& sup : in_.Supplies) {
        if (platform::Trim(sup.ItemID).isEmpty() || sup.ExamRow != row) continue;
        common::AppendStockCardOut(sup.InventoryCode.isEmpty() ? QStringLiteral("CS") : sup.InventoryCode, in_.HospNo,
                                   in_.OPDNo, sup.ItemID, out_.SlipNo, platform::Val(sup.Quantity), platform::Money(),
                                   QString(), sup.Location, in_.RoomNo);
    }
}

OutPatientSaveResult Saver::run() {
    out_ = CheckOutPatientSave(in_);
    if (out_.status != OutPatientSaveResult::Saved) return out_;
    Session& s = session();
    orSave_ = IsORSave(in_.ORNo);
    if (s.RisSettings.EmailDetails)
        for (const SaveLine& l : in_.Lines)
            if (!l[OutCol::Department].isEmpty() && !l[OutCol::Code].isEmpty() &&
                common::IsEmailCharge(l[OutCol::Department], l[OutCol::Code]))
                emailCharge_ = true;

    const bool unified = s.DeptSetup.UnifiedSections;
    {
        db::Transaction t(db::connection());
        common::DepartmentScope department;
        out_.SlipNo = orSave_ ? platform::Trim(in_.ORNo) : common::GetChargeSlipNum(false);
        if (emailCharge_) {
            deletePatientEmailAddresses(platform::Trim(in_.HospNo));
            for (int i = 0; i < 3; ++i)
                if (!platform::Trim(in_.EmailAdd[i]).isEmpty())
                    db::call(
                        QStringLiteral("vizivedur..spRadio_SaveEmailAddresses"),
                        {platform::Trim(in_.HospNo), out_.SlipNo, platform::Trim(in_.EmailAdd[i]), QString::number(i)});
        }
        for (int i = 0; i < in_.Lines.size(); ++i) saveLine(i + 1, in_.Lines[i], department);
        // Everything after the lines belongs to the department the save began in.
        department.restore();
        if (!platform::Trim(in_.ORNo).isEmpty())
            db::call(QStringLiteral("VIZIVEDUR..Radio_UpdateCashCommunicationFile"),
                     {platform::Trim(in_.ORNo), s.CurrentRevenueID});
        if (s.RisSettings.FileNumEntry && !platform::Trim(in_.FileNumber).isEmpty()) {
            out_.FileNumber = in_.FileNumberProposed ? TakeFileNumber(s.CurrentRevenueID, in_.OPDNo, in_.HospNo)
                                                     : platform::Trim(in_.FileNumber);
            StoreFileNumber(s.CurrentRevenueID, out_.FileNumber, in_.HospNo, in_.LastName, in_.FirstName,
                            in_.MiddleName);
        }
        t.commit();
    }
    if (unified) common::ClearChargeSlipNums();
    return out_;
}

} // namespace opsave

bool IsORSave(const QString& orNo) { return orNo.left(2) == QLatin1String("OR"); }

platform::Money ChargedAmount(const SaveLine& l, bool orSave) {
    // A line without a code is not saved.
    if (l[OutCol::Code].isEmpty()) return {};
    platform::Money charged = CellMoney(opsave::amountOf(l));
    if (orSave || !opsave::isExamLine(l)) return charged;
    if (FeeIsCharged(l[OutCol::Reader], l[OutCol::ReaderFee])) charged += CellMoney(l[OutCol::ReaderFee]);
    if (FeeIsCharged(l[OutCol::PF], l[OutCol::PFFee])) charged += CellMoney(l[OutCol::PFFee]);
    return charged;
}

OutPatientSaveResult CheckOutPatientSave(const OutPatientSaveInput& in) {
    OutPatientSaveResult r;
    bool any = false;
    for (const SaveLine& l : in.Lines) any = any || !platform::Trim(l[OutCol::Exam]).isEmpty();
    if (!any) {
        r.status = OutPatientSaveResult::NoEntries;
        return r;
    }
    const bool orSave = IsORSave(in.ORNo);
    const int col = in.NursingRequest || in.SchedRequest ? OutCol::Quantity : OutCol::Amount;
    for (int i = 0; i < in.Lines.size(); ++i) {
        const SaveLine& l = in.Lines[i];
        const platform::Money value = CellMoney(l[col]).rounded(2);
        if (!platform::Trim(l[OutCol::Code]).isEmpty() && value.isZero() && !orSave &&
            !common::IsFreeItem(l[OutCol::Department], l[OutCol::Code])) {
            r.status = OutPatientSaveResult::NoQuantity;
            r.line = i + 1;
            r.exam = platform::Trim(l[OutCol::Exam]);
            return r;
        }
    }
    // A coded line that no branch of the save would write (a department that
    // is neither a section, a doctors' department nor a stock location) is
    // refused rather than left out of the request.
    for (int i = 0; i < in.Lines.size(); ++i) {
        const SaveLine& l = in.Lines[i];
        if (l[OutCol::Code].isEmpty() || !opsave::isExamLine(l) ||
            l[OutCol::Department] == session().CurrentRevenueID || opsave::isSection(l[OutCol::Department]))
            continue;
        r.status = OutPatientSaveResult::NotChargeable;
        r.line = i + 1;
        r.exam = platform::Trim(l[OutCol::Exam]);
        return r;
    }
    if (session().RisSettings.EmailDetails && platform::Trim(in.EmailAdd[0]).isEmpty()) {
        for (const SaveLine& l : in.Lines)
            if (!l[OutCol::Department].isEmpty() && !l[OutCol::Code].isEmpty() &&
                common::IsEmailCharge(l[OutCol::Department], l[OutCol::Code])) {
                r.status = OutPatientSaveResult::NoEmailAddress;
                return r;
            }
    }
    // An address typed but never confirmed in its panel is checked here.
    for (int i = 0; i < 3; ++i) {
        const QString address = platform::Trim(in.EmailAdd[i]);
        if (!address.isEmpty() && !ActivityLog().ValidEmail(address)) {
            r.status = OutPatientSaveResult::InvalidEmailAddress;
            r.emailBox = i;
            return r;
        }
    }
    return r;
}

OutPatientSaveResult SaveOutPatientRequest(const OutPatientSaveInput& in) { return opsave::Saver(in).run(); }

} // namespace charging
