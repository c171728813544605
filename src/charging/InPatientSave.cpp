#include "InPatientSave.h"
#include "ChargeRules.h"

#include "ChargeSave.h"
#include "ExamChargeArgs.h"
#include "InPatientQueries.h"
#include "OutPatientSave.h"

#include "FileNumbers.h"
#include "RequestLines.h"
#include "TakenRequests.h"

#include <calls/saveargs.h>
#include <common/DepartmentScope.h>
#include <common/Form.h>
#include <common/clsFunction.h>
#include <common/ModFunc_ChargeSlip.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/ModFunc_Lookups.h>
#include <common/StoredProcs.h>
#include <db/connection.h>
#include <db/db.h>
#include <lookup/Statement.h>
#include <platform/convert.h>
#include <session/session.h>
#include <session/siterules.h>

namespace charging {

namespace inpatient {

namespace {

QString money(const QString& cell) {
    const QString t = platform::Trim(cell);
    const auto amount = platform::Money::parse(t);
    return amount ? Cents(*amount) : cell;
}

QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// The request-only row of an item charged without an exam of the section (a
// fee, without the request's details, or a supply), an in-patient's.
void saveRequestOnly(const ChargeHeader& h, const ChargeLine& l, const QString& item, const QString& amount,
                     const QString& slip, const QString& department, const QString& user, bool details) {
    calls::RequestOnlyArgs a = RequestOnlyOf(h, l, item, amount, slip, department, user);
    a.Details = details;
    a.PatientType = QStringLiteral("I");
    db::call(QStringLiteral("VIZIVEDUR..spRadio_SaveRequestOnly"), a.toArgs());
}

// A line the save charges under a section of its own (unified sections).
bool ownSection(const ChargeLine& l, SaveLookups& lookups) {
    return session().DeptSetup.UnifiedSections && lookups.isSection(l.Department);
}

std::optional<SaveRefusal> check(const ChargeRequest& r, SaveLookups& lookups) {
    const Session& s = session();
    const QString doctorID = r.Header.DoctorID;
    // Lines of other sections under unified sections have the save read the
    // sections: the doctor is looked for in the same statement.
    bool sectionsNeeded = false;
    for (const RequestItem& l : r.Lines)
        sectionsNeeded =
            sectionsNeeded || (s.DeptSetup.UnifiedSections && !l.Code.isEmpty() && l.Department != s.CurrentRevenueID);
    if (doctorID != QLatin1String("0") && !lookups.isCoDoctor(doctorID, sectionsNeeded))
        return Refuse(SaveRefusal::UnknownDoctor, QStringLiteral("Please enter patient's requesting doctor"));
    // Only coded lines are charged: a request without one saves nothing.
    if (!r.anyCoded()) return Refuse(SaveRefusal::NoEntries, QStringLiteral("There are no entries to be saved."));
    for (int i = 0; i < r.Lines.size(); ++i) {
        const RequestItem& l = r.Lines[i];
        if (l.Code.isEmpty()) continue;
        // A coded line the save would not charge (another section's exam
        // while the sections are not unified) is refused, not dropped.
        if (KindOf(l, s.CurrentRevenueID) == LineKind::None && !ownSection(l, lookups))
            return Refuse(SaveRefusal::NotChargeable,
                          l.Exam + QStringLiteral(" of ") + l.Department +
                              QStringLiteral(" cannot be charged with this request. Please remove it or enter it in "
                                             "its own request."),
                          i);
        // The quantity of every coded line is what is charged.
        if (ChargedQuantity(l) == 0)
            return Refuse(SaveRefusal::NoQuantity,
                          QStringLiteral("Enter the quantity for ") + l.Exam + QStringLiteral("."), i);
    }
    return EmailAddressRefusal(r, lookups);
}

int requestNumbers(const ChargeRequest& r, SaveLookups& lookups) {
    const QString start = session().CurrentRevenueID;
    int n = 0;
    for (const RequestItem& l : r.Lines)
        if (!l.Code.isEmpty() && (l.Department == start || ownSection(l, lookups))) ++n;
    return n;
}

// What the grid refuses as it is typed (a negative quantity, price or
// amount) is refused where the rows are written too, for a caller without
// the grid: thrown inside the save's transaction, before anything is written.
void refuseNegativeLines(const ChargeRequest& r) {
    for (int i = 0; i < r.Lines.size(); ++i) {
        const RequestItem& l = r.Lines[i];
        if (platform::Trim(l.Code).isEmpty()) continue;
        if (CellMoney(l.Quantity).isNegative())
            throw SaveRefused{Refuse(SaveRefusal::NoQuantity, QString::fromLatin1(kNegativeQuantity), i)};
        if (CellMoney(l.Price).isNegative() || CellMoney(l.Amount).isNegative())
            throw SaveRefused{Refuse(SaveRefusal::NotChargeable, QString::fromLatin1(kNegativeAmount), i)};
    }
}

void write(const ChargeRequest& r, SaveRun& run) {
    refuseNegativeLines(r);
    Session& s = session();
    const ChargeHeader& h = r.Header;
    const QString loggedIn = s.currentEmployeeCode();
    // The file number belongs to the section the request was opened in.
    const QString fileSection = s.CurrentRevenueID;
    // A caller that numbered the request itself (a receivable batch) keeps its number.
    if (run.out.Number.isEmpty()) run.out.Number = common::GetChargeSlipNum(true);
    const QString slip = run.out.Number;
    // A request paid under an official receipt posts the payment of each
    // exam before its charge.
    const bool paid = IsORSave(h.Receipt);
    // The addresses are written only where the window offers them (it shows
    // the stored ones, so a save keeps what the user left in the boxes).
    if (r.Flags.EmailsOffered) StoreEmailAddresses(h, slip);

    RequestTaker taker;
    QStringList booked = h.BookedItems; // the bookings still to be taken, one entry each
    // The lines' remarks, appended to the session's log row in one statement
    // after the lines (one a line would write the rows held so far early).
    QString supplyLog;
    for (int index = 0; index < r.Lines.size(); ++index) {
        const RequestItem& l = r.Lines[index];
        if (l.Code.isEmpty()) continue;
        if (s.DeptSetup.UnifiedSections) {
            s.CurrentItemDept = l.Department;
            run.department.switchTo(s.CurrentItemDept);
        }
        const QString amount = money(l.Amount);
        const QString requestNum = platform::Trim(l.Reference);
        const bool handedOver = r.Flags.NursingRequest || r.Flags.SchedRequest;
        const bool films =
            !handedOver && s.CurrentDeptForm == QLatin1String("XRAY") && l.Classification == QLatin1String("A");
        bool charged = true;
        switch (KindOf(l, s.CurrentRevenueID)) {
        case LineKind::Exam: {
            if (paid) taker.receiptLine(h, l, index, s.CurrentRevenueID);
            calls::InChargeArgs a;
            a.Section = s.CurrentGtype;
            a.IdNum = platform::Trim(h.IdNum);
            a.ItemID = l.Code;
            a.Description = l.Exam;
            a.Quantity = l.Quantity;
            a.Amount = amount;
            a.HospNum = platform::Trim(h.HospNum);
            a.DoctorID = platform::Trim(h.DoctorID);
            a.RoomID = platform::Trim(h.RoomID);
            a.UserID = h.ActingUser;
            a.SlipNum = slip;
            for (int i = 0; i < 7; ++i) a.FilmCounts[i] = films ? l.Films[i] : QString();
            a.Classification = handedOver ? l.Classification : QString();
            a.RevenueID = a.RevenueAgain = l.Department;
            a.Portable = flag(r.Flags.Portable);
            a.WardRequestNum = requestNum;
            PutRequestValues(a, r, l);
            db::call(QStringLiteral("VIZIVEDUR..spRadio_SaveInCharge"), a.toArgs());
            const auto fee = [&](bool on, const QString& doctor, const QString& value) {
                // Doctor "0" is no doctor: no fee is charged to him.
                if (!on || !FeeIsCharged(doctor, value)) return;
                db::call(QStringLiteral("VIZIVEDUR..spRadio_DoctorCharge"),
                         calls::DoctorChargeArgs{QStringLiteral("I"), slip, h.IdNum, doctor, value, loggedIn,
                                                 QStringLiteral("MD")}
                             .toArgs());
                saveRequestOnly(h, l, doctor, value, slip, QStringLiteral("MD"), loggedIn, false);
            };
            fee(s.DeptSetup.ItemReader, l.Reader, l.ReaderFee);
            fee(s.DeptSetup.ItemPF, l.PF, l.PFFee);
            break;
        }
        case LineKind::DoctorFee:
            db::call(
                QStringLiteral("VIZIVEDUR..spRadio_DoctorCharge"),
                calls::DoctorChargeArgs{QStringLiteral("I"), slip, h.IdNum, l.Code, amount, h.ActingUser, l.Department}
                    .toArgs());
            saveRequestOnly(h, l, l.Code, amount, slip, l.Department, h.ActingUser, true);
            break;
        case LineKind::Supply:
            common::AppendStockCardOut(l.InventoryCode, h.HospNum, h.IdNum, l.Code, slip, ChargedQuantity(l),
                                       CellMoney(amount), QString(), l.Location, h.RoomID);
            saveRequestOnly(h, l, l.Code, amount, slip, l.Department, loggedIn, true);
            break;
        case LineKind::None: charged = false; break;
        }
        // The line's standard supplies leave stock with it (its own rows only).
        if (charged) {
            for (const LineSupply& sup : l.Supplies)
                if (!sup.ItemID.isEmpty())
                    common::AppendStockCardOut(sup.InventoryCode.isEmpty() ? QStringLiteral("CS") : sup.InventoryCode,
                                               h.HospNum, h.IdNum, sup.ItemID, slip, platform::Val(sup.Quantity),
                                               platform::Money(), QString(), sup.Location, h.RoomID);
        }
        // Every saved line notes its supplies in the activity log, posted or not.
        supplyLog += QStringLiteral("Save supplies from In-Patient Request Entry Form: ") + slip +
                     QStringLiteral(" and ") + l.Code + QStringLiteral("; ");
        // A scheduled exam that is charged takes its earliest open booking; the
        // patient's other bookings stay. An exam the window was opened with a
        // booking of must still find one open.
        if (charged && r.Flags.SchedRequest)
            taker.earliestBooking(h, l, index, booked.removeOne(platform::Trim(l.Code)));
        // Only a charged line closes its ward request; a line that came from
        // the ward request must find it still open.
        const bool fromWard = r.Flags.WardLines && !requestNum.isEmpty();
        if (charged && (s.RequestFromList == QLatin1String("1") || fromWard))
            taker.wardLine(h, l, index, s.CurrentRevenueID, requestNum, fromWard);
    }
    // A request that charges the e-mail service fee is marked for e-mail, as
    // the out-patient save marks it: every exam of the slip written now.
    if (ChargesEmail(r, run.lookups)) MarkForEmail(slip, h.IdNum, run.now);
    if (!supplyLog.isEmpty()) common::LogActivity(supplyLog);
    run.department.restore();
    if (s.RisSettings.FileNumEntry && !h.FileNumber.isEmpty()) {
        // A proposed number is taken from the series now: two workstations
        // that proposed the same number store two numbers.
        const QString number =
            r.Flags.FileNumberProposed ? TakeFileNumber(fileSection, h.IdNum, h.HospNum) : h.FileNumber;
        StoreFileNumber(fileSection, number, h.HospNum, h.LastName, h.FirstName, h.MiddleName);
    }
}

} // namespace

platform::Money ChargedAmount(const ChargeLines& lines, int row) {
    const ChargeLine l = ReadLine(lines, row, LineColumns::InPatient());
    if (!l.coded()) return {};
    platform::Money charged = l.amount();
    if (IsDoctorFeeDepartment(l.Department) || !l.Location.isEmpty()) return charged;
    const DeptSetupRow& set = session().DeptSetup;
    if (set.ItemReader && FeeIsCharged(l.Reader, l.ReaderFee)) charged += CellMoney(l.ReaderFee);
    if (set.ItemPF && FeeIsCharged(l.PF, l.PFFee)) charged += CellMoney(l.PFFee);
    return charged;
}

double ChargedQuantity(const ChargeLine& line) { return platform::Val(line.Quantity); }

void LogInPatientSave(const QString& actingUser, const QString& what, const QString& hospNum, const QString& idNum) {
    LogRequestSave(actingUser, what + QStringLiteral("HOSPNUM:") + hospNum + QStringLiteral("; IDNUM:") + idNum);
}

} // namespace inpatient

SaveVariant SaveVariant::InPatient() {
    SaveVariant v;
    v.Name = QStringLiteral("In-patient");
    v.Check = inpatient::check;
    v.RequestCounter = QStringLiteral("InPatientRequestNum");
    v.RequestNumbers = inpatient::requestNumbers;
    v.Write = inpatient::write;
    v.After = ForgetUnifiedSlipNumbers;
    return v;
}

} // namespace charging
