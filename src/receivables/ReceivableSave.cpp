#include "ReceivableSave.h"

#include <charging/ChargeSave.h>
#include <charging/ChargeRules.h>
#include <charging/InPatientSave.h>
#include <charging/OutPatientSave.h>
#include "ReceivableQueries.h"

#include <common/ModFunc_ChargeSlip.h>
#include <db/connection.h>
#include <db/db.h>
#include <platform/convert.h>
#include <session/session.h>

#include <functional>
#include <optional>

namespace receivables {

namespace {

using Col = charging::ReceivableColumn;
using charging::LineKind;

QString cell(const QStringList& l, int col) { return l.value(col); }

// One grid row's cells seen as charge lines, read through the window's map.
class RowCells : public charging::ChargeLines {
public:
    explicit RowCells(const QStringList& cells) : cells_(cells) {}
    int Rows() const override { return 1; }
    QString TextMatrix(int, int col) const override { return cells_.value(col); }
    void setTextMatrix(int, int, const QString&) override {}

private:
    const QStringList& cells_;
};

charging::ChargeLine lineOf(const QStringList& cells) {
    return charging::ReadLine(RowCells(cells), 0, charging::LineColumns::Receivable());
}

bool paidBatch(const ReceivableEntry& e) { return charging::IsORSave(e.ORNo); }

// The entry as the charging saves take it: the header from the boxes, the
// coded lines (a code of blanks is no line) with their standard supplies.
charging::ChargeRequest requestOf(const ReceivableEntry& e) {
    charging::ChargeRequest q;
    charging::ChargeHeader& h = q.Header;
    h.Receipt = e.ORNo;
    h.HospNum = e.HospNo;
    h.IdNum = e.OPDNo;
    h.RoomID = e.RoomNo;
    h.AccountNum = e.AccountNum;
    h.LastName = e.LastName;
    h.FirstName = e.FirstName;
    h.MiddleName = e.MiddleName;
    h.DoctorID = e.DoctorID;
    h.DoctorName = e.Doctor;
    h.Reason = e.Reason;
    h.BriefHistory = e.BriefHistory;
    h.Media = e.Media;
    h.Creatinine = e.Creatinine;
    h.EKG = e.EKG;
    h.Oximeter = e.Oximeter;
    h.Particular = e.Particular;
    h.Relevant = e.Relevant;
    h.Precaution = e.Precaution;
    h.ActingUser = session().actingEmployeeCode();
    h.Emails = e.Emails;
    q.Flags.EmailsOffered = e.EmailsOffered;
    q.Flags.Portable = e.Portable;
    q.Flags.Stat = e.Stat;
    for (int i = 0; i < e.Lines.size(); ++i) {
        charging::RequestItem item;
        static_cast<charging::ChargeLine&>(item) = lineOf(e.Lines[i]);
        item.Code = platform::Trim(item.Code);
        if (item.Code.isEmpty()) continue;
        item.Row = i + 1;
        for (const ReceivableSupply& sup : e.Supplies)
            if (sup.ExamRow == item.Row && sup.ExamCode == item.Code)
                item.Supplies << charging::LineSupply{sup.RevenueID, sup.ItemID, sup.Quantity, sup.Location,
                                                      sup.InventoryCode};
        q.Lines << item;
    }
    return q;
}

// The receivable variant: an admitted patient's lines charged as the
// in-patient save charges them, any other visit's as the out-patient save
// does; then, in the same transaction, the account's receivable record.
// Either patient's batch goes under one document number: the official
// receipt of a paid batch (each exam's payment posted before its charge),
// else the department's next out-patient charge slip.
charging::SaveVariant receivableVariant(bool admitted) {
    charging::SaveVariant v = admitted ? charging::SaveVariant::InPatient() : charging::SaveVariant::OutPatient();
    v.Name = QStringLiteral("Receivable");
    // The window prints each section's documents by the session's slip
    // numbers and clears them itself afterwards.
    v.After = nullptr;
    v.Write = [write = v.Write, admitted](const charging::ChargeRequest& q, charging::SaveRun& run) {
        const bool paid = charging::IsORSave(q.Header.Receipt);
        if (admitted) run.out.Number = paid ? platform::Trim(q.Header.Receipt) : common::GetChargeSlipNum(false);
        write(q, run);
        if (admitted && paid)
            run.c.call(QStringLiteral("VIZIVEDUR..Radio_UpdateCashCommunicationFile"),
                       {platform::Trim(q.Header.Receipt), session().CurrentRevenueID});
        run.c.call(QStringLiteral("Billing..sp_Pars_UpdateReceivableOtherInfo"),
                   {platform::Trim(q.Header.IdNum), QStringLiteral("0")});
    };
    return v;
}

} // namespace

bool IsAdmitted(const QString& opdNo) {
    const QString t = platform::Trim(opdNo);
    return !t.isEmpty() && t.back().isDigit();
}

namespace {

// The checks of the entry; `sections` gives the department's sections as stored.
// `isFree` tells an item the price list marks free, charged at 0.00.
ReceivableSaveResult check(const ReceivableEntry& e, const std::function<QStringList()>& sectionsOf,
                           const std::function<bool(const charging::ChargeLine&)>& isFree) {
    ReceivableSaveResult r;
    bool any = false;
    for (const QStringList& l : e.Lines) any = any || !platform::Trim(cell(l, Col::Code)).isEmpty();
    if (!any) {
        r.status = ReceivableSaveResult::NoEntries;
        return r;
    }
    const QString current = session().CurrentRevenueID;
    // The department's sections, read once for every line that needs them.
    std::optional<QStringList> sections;
    const auto isSection = [&sections, &sectionsOf](const QString& revenueID) {
        if (!sections) sections = sectionsOf();
        return sections->contains(revenueID);
    };
    for (int i = 0; i < e.Lines.size(); ++i) {
        const QStringList& l = e.Lines[i];
        if (platform::Trim(cell(l, Col::Code)).isEmpty()) continue;
        r.line = i + 1;
        r.exam = platform::Trim(cell(l, Col::Exam));
        // A negative amount is never charged, nor a zero one but an item's
        // marked free (a paid batch sends none).
        const platform::Money amount = charging::CellMoney(cell(l, Col::Amount)).rounded(2);
        if (!paidBatch(e) && (amount < platform::Money() || (amount.isZero() && !isFree(lineOf(l))))) {
            r.status = ReceivableSaveResult::NoQuantity;
            return r;
        }
        // An exam of another section is charged under that section only where
        // the save switches to it; elsewhere it would be left out unsaid.
        const LineKind kind = charging::KindOf(lineOf(l), current);
        const bool otherSection = kind == LineKind::None && isSection(cell(l, Col::Department));
        const bool switches = !IsAdmitted(e.OPDNo) || session().DeptSetup.UnifiedSections;
        if (kind == LineKind::None && !(otherSection && switches)) {
            r.status = ReceivableSaveResult::NotChargeable;
            return r;
        }
    }
    return {};
}

} // namespace

ReceivableSaveResult CheckReceivableSave(const ReceivableEntry& e) {
    const charging::ChargeRequest request = requestOf(e);
    charging::SaveLookups lookups(request);
    return check(e, Sections, [&lookups](const charging::ChargeLine& l) { return lookups.isFree(l); });
}

ReceivableSaveResult SaveReceivable(const ReceivableEntry& e) {
    const charging::ChargeRequest request = requestOf(e);
    const bool admitted = IsAdmitted(e.OPDNo);
    // The sections are read once for the entry's checks and the save's; an
    // admitted patient's doctor, whom the save checks, is looked for with them.
    charging::SaveLookups lookups(request);
    ReceivableSaveResult r = check(
        e,
        [&] {
            if (admitted && request.Header.DoctorID != QLatin1String("0"))
                lookups.isCoDoctor(request.Header.DoctorID, true);
            return lookups.sections();
        },
        [&lookups](const charging::ChargeLine& l) { return lookups.isFree(l); });
    if (r.status != ReceivableSaveResult::Saved) return r;
    const charging::SaveOutcome out = charging::SavePipeline(receivableVariant(admitted)).Save(request, lookups);
    if (out.refusal) {
        r.status = ReceivableSaveResult::Refused;
        r.message = out.refusal->message;
        r.refusal = *out.refusal;
        r.line = out.refusal->line >= 0 ? request.Lines.value(out.refusal->line).Row : 0;
        return r;
    }
    r.SlipNo = out.Number;
    return r;
}

} // namespace receivables
