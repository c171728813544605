#include "ReceivableSave.h"

#include <charging/InPatientSave.h>
#include <charging/OutPatientSave.h>
#include "ReceivableQueries.h"

#include <db/connection.h>
#include <db/db.h>
#include <platform/convert.h>
#include <session/session.h>

namespace receivables {

namespace {

using Col = charging::ReceivableColumn;
using charging::inpatient::LineKind;

QString cell(const QStringList& l, int col) { return l.value(col); }

charging::inpatient::RequestLine requestLine(const QStringList& l) {
    charging::inpatient::RequestLine r;
    r.Department = cell(l, Col::Department);
    r.Code = cell(l, Col::Code);
    r.Exam = cell(l, Col::Exam);
    r.Quantity = cell(l, Col::Quantity);
    r.Amount = cell(l, Col::Amount);
    r.Classification = cell(l, Col::Classification);
    r.RegularPrice = cell(l, Col::RegularPrice);
    r.Location = cell(l, Col::Location);
    r.InventoryCode = cell(l, Col::InventoryCode);
    for (int i = 0; i < 7; ++i) r.Films[size_t(i)] = cell(l, Col::FirstFilm + i);
    return r;
}

bool paidBatch(const ReceivableEntry& e) { return charging::IsORSave(e.ORNo); }

QString savedSlip(const ReceivableEntry& e) {
    Session& s = session();
    if (IsAdmitted(e.OPDNo)) {
        charging::inpatient::InPatientRequest r;
        r.HospNum = e.HospNo;
        r.IdNum = e.OPDNo;
        r.RoomID = e.RoomNo;
        r.LastName = e.LastName;
        r.FirstName = e.FirstName;
        r.MiddleName = e.MiddleName;
        r.DoctorID = e.DoctorID;
        r.DoctorName = e.Doctor;
        r.Reason = e.Reason;
        r.BriefHistory = e.BriefHistory;
        r.Media = e.Media;
        r.Creatinine = e.Creatinine;
        r.EKG = e.EKG;
        r.Oximeter = e.Oximeter;
        r.Particular = e.Particular;
        r.Relevant = e.Relevant;
        r.Precaution = e.Precaution;
        r.Portable = e.Portable;
        r.Stat = e.Stat;
        r.ActingUser = s.actingEmployeeCode();
        for (int i = 0; i < e.Lines.size(); ++i) {
            charging::inpatient::RequestLine line = requestLine(e.Lines[i]);
            for (const ReceivableSupply& sup : e.Supplies)
                if (sup.ExamRow == i + 1 && sup.ExamCode == line.Code)
                    line.Supplies << charging::inpatient::LineSupply{sup.RevenueID, sup.ItemID, sup.Quantity,
                                                                     sup.Location, sup.InventoryCode};
            r.Lines << line;
        }
        return charging::inpatient::SaveInPatientRequest(r);
    }
    charging::OutPatientSaveInput in;
    in.ORNo = e.ORNo;
    in.HospNo = e.HospNo;
    in.OPDNo = e.OPDNo;
    in.DoctorID = e.DoctorID;
    in.Doctor = e.Doctor;
    in.RoomNo = e.RoomNo;
    in.LastName = e.LastName;
    in.FirstName = e.FirstName;
    in.MiddleName = e.MiddleName;
    in.AccountNum = e.AccountNum;
    in.Reason = e.Reason;
    in.BriefHistory = e.BriefHistory;
    in.Media = e.Media;
    in.Creatinine = e.Creatinine;
    in.EKG = e.EKG;
    in.Oximeter = e.Oximeter;
    in.Particular = e.Particular;
    in.Relevant = e.Relevant;
    in.Precaution = e.Precaution;
    in.Portable = e.Portable;
    in.Stat = e.Stat;
    for (const QStringList& l : e.Lines) in.Lines << charging::SaveLine{l};
    for (const ReceivableSupply& sup : e.Supplies)
        in.Supplies << charging::SaveSupply{sup.RevenueID,     sup.ItemID,   sup.Quantity, sup.Location,
                                            sup.InventoryCode, sup.ExamCode, sup.ExamRow};
    const charging::OutPatientSaveResult r = charging::SaveOutPatientRequest(in);
    if (r.status != charging::OutPatientSaveResult::Saved)
        throw db::Error(db::Error::Statement, QStringLiteral("The request was refused by the out-patient save."));
    return r.SlipNo;
}

} // namespace

bool IsAdmitted(const QString& opdNo) {
    const QString t = platform::Trim(opdNo);
    return !t.isEmpty() && t.back().isDigit();
}

ReceivableSaveResult CheckReceivableSave(const ReceivableEntry& e) {
    ReceivableSaveResult r;
    bool any = false;
    for (const QStringList& l : e.Lines) any = any || !platform::Trim(cell(l, Col::Code)).isEmpty();
    if (!any) {
        r.status = ReceivableSaveResult::NoEntries;
        return r;
    }
    const QString current = session().CurrentRevenueID;
    for (int i = 0; i < e.Lines.size(); ++i) {
        const QStringList& l = e.Lines[i];
        if (platform::Trim(cell(l, Col::Code)).isEmpty()) continue;
        r.line = i + 1;
        r.exam = platform::Trim(cell(l, Col::Exam));
        // A zero or negative amount is never charged (a paid batch sends none).
        if (!paidBatch(e) && charging::CellMoney(cell(l, Col::Amount)).rounded(2) <= platform::Money()) {
            r.status = ReceivableSaveResult::NoQuantity;
            return r;
        }
        // An exam of another section is charged under that section only where
        // the save switches to it; elsewhere it would be left out unsaid.
        const LineKind kind = charging::inpatient::KindOf(requestLine(l), current);
        const bool otherSection = kind == LineKind::None && IsSection(cell(l, Col::Department));
        const bool switches = !IsAdmitted(e.OPDNo) || session().DeptSetup.UnifiedSections;
        if (kind == LineKind::None && !(otherSection && switches)) {
            r.status = ReceivableSaveResult::NotChargeable;
            return r;
        }
    }
    return {};
}

ReceivableSaveResult SaveReceivable(const ReceivableEntry& e) {
    ReceivableSaveResult r = CheckReceivableSave(e);
    if (r.status != ReceivableSaveResult::Saved) return r;
    // Only coded lines go to the save; a code of blanks is no line.
    ReceivableEntry coded = e;
    for (QStringList& l : coded.Lines)
        if (platform::Trim(cell(l, Col::Code)).isEmpty()) l = QStringList();
    db::Transaction t(db::connection());
    r.SlipNo = savedSlip(coded);
    db::call(QStringLiteral("Billing..sp_Pars_UpdateReceivableOtherInfo"),
             {platform::Trim(e.OPDNo), QStringLiteral("0")});
    t.commit();
    return r;
}

} // namespace receivables
