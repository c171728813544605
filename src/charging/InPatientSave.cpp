#include "InPatientSave.h"

#include "AssessQueries.h"

#include "FileNumbers.h"
#include "RequestLines.h"

#include <common/DepartmentScope.h>
#include <common/Form.h>
#include <common/ModFunc_ChargeSlip.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/ModFunc_Lookups.h>
#include <common/StoredProcs.h>
#include <db/connection.h>
#include <db/db.h>
#include <lookup/Statement.h>
#include <platform/convert.h>
#include <session/session.h>

namespace charging::inpatient {

namespace {

const QStringList kDoctorFeeDepts{QStringLiteral("RS"), QStringLiteral("SN"), QStringLiteral("RD"),
                                  QStringLiteral("MD")};

QString money(const QString& cell) {
    const QString t = platform::Trim(cell);
    const auto amount = platform::Money::parse(t);
    return amount ? Cents(*amount) : cell;
}

QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

QString routineFlag(const RequestLine& l) { return PriorityFlag(l.Priority); }
QString priority(const RequestLine& l) { return PriorityText(l.Priority); }

QStringList clinicalTexts(const InPatientRequest& r) {
    return {r.Media, r.Creatinine, r.EKG, r.Oximeter, r.Particular, r.Relevant, r.Precaution};
}

// The request details a doctor's-fee or supply line carries after its own values.
QStringList lineDetails(const InPatientRequest& r, const RequestLine& l) {
    return clinicalTexts(r) << r.Reason << r.BriefHistory << routineFlag(l) << priority(l);
}

// The request-only row of an item charged without an exam of the section (a
// fee or a supply): the values every such row starts with, the row's own,
// then the in-patient type.
void saveRequestOnly(const InPatientRequest& r, const QString& item, const QString& quantity, const QString& amount,
                     const QString& slip, const QString& department, const QString& user, const QStringList& tail) {
    db::call(QStringLiteral("VIZIVEDUR..spRadio_SaveRequestOnly"),
             QStringList{session().CurrentRevenueID, r.HospNum, r.IdNum, item, r.DoctorID, quantity, amount, r.RoomID,
                         slip, department, user}
                 << tail << QStringLiteral("I"));
}

} // namespace

LineKind KindOf(const RequestLine& line, const QString& currentRevenueID) {
    if (line.Department == currentRevenueID) return LineKind::Exam;
    if (kDoctorFeeDepts.contains(line.Department)) return LineKind::DoctorFee;
    if (!line.Location.isEmpty()) return LineKind::Supply;
    return LineKind::None;
}

platform::Money ChargedAmount(const ChargeLines& lines, int row) {
    const ChargeLine l = ReadLine(lines, row, LineColumns::InPatient());
    if (!l.coded()) return {};
    platform::Money charged = l.amount();
    if (kDoctorFeeDepts.contains(l.Department) || !l.Location.isEmpty()) return charged;
    const DeptSetupRow& set = session().DeptSetup;
    if (set.ItemReader && FeeIsCharged(l.Reader, l.ReaderFee)) charged += CellMoney(l.ReaderFee);
    if (set.ItemPF && FeeIsCharged(l.PF, l.PFFee)) charged += CellMoney(l.PFFee);
    return charged;
}

double ChargedQuantity(const RequestLine& line) { return platform::Val(line.Quantity); }

QString SaveInPatientRequest(const InPatientRequest& r) {
    Session& s = session();
    db::Connection& c = db::connection();
    db::Transaction t(c);
    common::DepartmentScope department;
    const QString loggedIn = s.currentEmployeeCode();
    // The file number belongs to the section the request was opened in.
    const QString fileSection = s.CurrentRevenueID;
    const QString slip = common::GetChargeSlipNum(true);
    const QString site = s.HospitalInfo.ClientName;
    if (r.EmailAddresses) {
        const QString hosp = platform::Trim(r.HospNum);
        db::execute(QStringLiteral("DELETE FROM tbRISPatientEmailAddresses WHERE HospNum = ?"), {hosp});
        for (int i = 0; i < r.EmailAddresses->size(); ++i)
            if (!r.EmailAddresses->at(i).isEmpty())
                db::call(QStringLiteral("spRadio_SaveEmailAddresses"),
                         {hosp, slip, r.EmailAddresses->at(i), QString::number(i)});
    }

    for (const RequestLine& l : r.Lines) {
        if (l.Code.isEmpty()) continue;
        if (s.DeptSetup.UnifiedSections) {
            s.CurrentItemDept = l.Department;
            department.switchTo(s.CurrentItemDept);
        }
        const QString amount = money(l.Amount);
        const QString requestNum = platform::Trim(l.RequestNum);
        const bool handedOver = r.NursingRequest || r.SchedRequest;
        const bool films =
            !handedOver && s.CurrentDeptForm == QLatin1String("XRAY") && l.Classification == QLatin1String("A");
        bool charged = true;
        switch (KindOf(l, s.CurrentRevenueID)) {
        case LineKind::Exam: {
            QStringList a{s.CurrentGtype,
                          platform::Trim(r.IdNum),
                          l.Code,
                          l.Exam,
                          l.Quantity,
                          amount,
                          platform::Trim(r.HospNum),
                          platform::Trim(r.DoctorID),
                          platform::Trim(r.RoomID),
                          r.ActingUser,
                          slip};
            for (const QString& f : l.Films) a << (films ? f : QString());
            a << (handedOver ? l.Classification : QString()) << platform::Trim(r.DoctorName) << l.Department
              << flag(r.Portable) << l.Department << requestNum << clinicalTexts(r) << lookup::Backticked(r.Reason)
              << lookup::Backticked(r.BriefHistory) << flag(r.Stat) << flag(r.Stat) << l.Reader;
            if (site == QLatin1String("VX")) a << QStringLiteral("N") << r.RadTechID;
            if (site == QLatin1String("DROMEK")) a << QStringLiteral("N") << r.RadTechID << platform::Trim(r.PReason);
            db::call(QStringLiteral("VIZIVEDUR..spRadio_SaveInCharge"), a);
            const auto fee = [&](bool on, const QString& doctor, const QString& value) {
                // Doctor "0" is no doctor: no fee is charged to him.
                if (!on || !FeeIsCharged(doctor, value)) return;
                db::call(QStringLiteral("VIZIVEDUR..spRadio_DoctorCharge"),
                         {QStringLiteral("I"), slip, r.IdNum, doctor, value, loggedIn, QStringLiteral("MD")});
                saveRequestOnly(r, doctor, l.Quantity, value, slip, QStringLiteral("MD"), loggedIn,
                                {routineFlag(l), priority(l)});
            };
            fee(s.DeptSetup.ItemReader, l.Reader, l.ReaderFee);
            fee(s.DeptSetup.ItemPF, l.PF, l.PFFee);
            break;
        }
        case LineKind::DoctorFee:
            db::call(QStringLiteral("VIZIVEDUR..spRadio_DoctorCharge"),
                     {QStringLiteral("I"), slip, r.IdNum, l.Code, amount, r.ActingUser, l.Department});
            saveRequestOnly(r, l.Code, l.Quantity, amount, slip, l.Department, r.ActingUser, lineDetails(r, l));
            break;
        case LineKind::Supply:
            common::AppendStockCardOut(l.InventoryCode, r.HospNum, r.IdNum, l.Code, slip, ChargedQuantity(l),
                                       CellMoney(amount), QString(), l.Location, r.RoomID);
            saveRequestOnly(r, l.Code, l.Quantity, amount, slip, l.Department, loggedIn, lineDetails(r, l));
            break;
        case LineKind::None: charged = false; break;
        }
        // The line's standard supplies leave stock with it (its own rows only).
        if (charged) {
            for (const LineSupply& sup : l.Supplies)
                if (!sup.ItemID.isEmpty())
                    common::AppendStockCardOut(sup.InventoryCode.isEmpty() ? QStringLiteral("CS") : sup.InventoryCode,
                                               r.HospNum, r.IdNum, sup.ItemID, slip, platform::Val(sup.Quantity),
                                               platform::Money(), QString(), sup.Location, r.RoomID);
        }
        // Every saved line notes its supplies in the activity log, posted or not.
        common::LogActivity(QStringLiteral("Save supplies from In-Patient Request Entry Form: ") + slip +
                            QStringLiteral(" and ") + l.Code + QStringLiteral("; "));
        // A scheduled exam that is charged takes its earliest open booking; the
        // patient's other bookings stay.
        if (charged && r.SchedRequest)
            db::execute(
                QStringLiteral("UPDATE tbRadioSchedule SET Status = 'X' WHERE ScheduleID = (SELECT MIN(ScheduleID) "
                               "FROM tbRadioSchedule WHERE IDNum = ? AND RevenueID = ? AND ItemID = ? "
                               "AND COALESCE(Status, '') NOT IN ('X', 'C'))"),
                {platform::Trim(r.IdNum), l.Department, l.Code});
        // Only a charged line closes its ward request.
        if (charged && s.RequestFromList == QLatin1String("1"))
            db::call(QStringLiteral("VIZIVEDUR..spRadio_InNurseUpdate"),
                     {r.HospNum, r.IdNum, l.Code, s.CurrentRevenueID, requestNum});
    }
    department.restore();
    if (s.RisSettings.FileNumEntry && !r.FileNumber.isEmpty()) {
        // A proposed number is taken from the series now: two workstations
        // that proposed the same number store two numbers.
        const QString number = r.FileNumberProposed ? TakeFileNumber(fileSection, r.IdNum, r.HospNum) : r.FileNumber;
        StoreFileNumber(fileSection, number, r.HospNum, r.LastName, r.FirstName, r.MiddleName);
    }
    t.commit();
    return slip;
}

QStringList StoredEmailAddresses(const QString& hospNum) {
    QStringList out = assess::PatientEmailAddresses(platform::Trim(hospNum));
    while (out.size() < 3) out << QString();
    return out;
}

void LogInPatientSave(const QString& actingUser, const QString& what, const QString& hospNum, const QString& idNum) {
    LogRequestSave(actingUser, what + QStringLiteral("HOSPNUM:") + hospNum + QStringLiteral("; IDNUM:") + idNum);
}

} // namespace charging::inpatient
