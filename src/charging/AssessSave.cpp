// The cash assessment save variant: the entry checks, then the assessment
// number, the patient's e-mail addresses, one row per coded line, the
// reader's fee rows and the audit row. The pipeline (ChargeSave.h) runs it
// in one transaction, so that a failure leaves nothing for the cashier to
// collect and gives the number back.
//
// The checks in order: a name, at least one coded line (the lines the save
// writes), a known requesting doctor ("0" for none), a positive quantity and
// amount on every coded line (NoQuantity; NoFee for a doctor-fee line), and,
// while e-mail details are on, a main address when a line is an e-mail
// charge (NoEmailAddress). A line's reader's fee gets its own row when the
// line has a reader (not empty, not "0") and the fee is above 0; otherwise it
// is not charged. With unified sections each line's department is made
// current before its row; the audit row names the department the save began
// in.
#include "ChargeRules.h"
#include "ChargeSave.h"

#include "OutPatientAssessment.h"

#include <calls/saveargs.h>
#include <common/DepartmentScope.h>
#include <common/ModFunc_ChargeSlip.h>
#include <common/CommonQueries.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/ModFunc_Lookups.h>
#include <common/ModFunc_Pricing.h>
#include <common/StoredProcs.h>
#include <db/db.h>
#include <lookup/Statement.h>
#include <platform/convert.h>
#include <session/session.h>

namespace charging {

namespace {

bool assessCoded(const ChargeLine& l) { return !l.Code.trimmed().isEmpty(); }

bool hasEmailCharge(const ChargeRequest& e, SaveLookups& lookups) {
    if (!session().RisSettings.EmailDetails) return false;
    for (const RequestItem& l : e.Lines)
        if (assessCoded(l) && !l.Department.trimmed().isEmpty() && lookups.isEmailCharge(l)) return true;
    return false;
}

std::optional<SaveRefusal> checkAssessment(const ChargeRequest& e, SaveLookups& lookups) {
    const ChargeHeader& h = e.Header;
    if (e.patientName().trimmed() == QLatin1String(","))
        return Refuse(SaveRefusal::NoName, QStringLiteral("Please enter the patient's lastname."));
    // The lines written are the coded ones: the check counts the same.
    if (!e.anyCoded()) return Refuse(SaveRefusal::NoEntries, QStringLiteral("There are no entries to be saved."));
    const QString doctor = h.DoctorID.trimmed();
    if (doctor != QLatin1String("0") && (doctor.isEmpty() || !common::IsCoDoctor(doctor)))
        return Refuse(SaveRefusal::UnknownDoctor, QStringLiteral("Please enter patient's requesting doctor"));
    // Every coded line is charged: an exam needs its quantity and a price (a
    // free item is charged 0.00), a doctor's fee its amount.
    for (int i = 0; i < e.Lines.size(); ++i) {
        const RequestItem& l = e.Lines[i];
        if (!assessCoded(l)) continue;
        const platform::Money amount = NumericMoney(l.Amount).rounded(2);
        const bool counted = NumericMoney(l.Quantity) > platform::Money();
        if (counted && (amount > platform::Money() || lookups.isFree(l))) continue;
        if (IsDoctorFeeDepartment(l.Department))
            return Refuse(SaveRefusal::NoFee,
                          QStringLiteral("Please enter the amount for ") + l.Exam + QStringLiteral("."), i);
        if (counted)
            return Refuse(SaveRefusal::NotChargeable,
                          QStringLiteral("Cannot process Zero Amount for ") + l.Exam +
                              QStringLiteral(". Contact IT department for details."),
                          i);
        return Refuse(SaveRefusal::NoQuantity,
                      QStringLiteral("Please enter the quantity for the exam ") + l.Exam + QStringLiteral("."), i);
    }
    if (h.Emails[0].trimmed().isEmpty() && hasEmailCharge(e, lookups))
        return Refuse(SaveRefusal::NoEmailAddress, QStringLiteral("Atleast 1 email address is required."));
    return std::nullopt;
}

void writeAssessment(const ChargeRequest& e, SaveRun& run) {
    Session& s = session();
    db::Connection& c = run.c;
    const ChargeHeader& h = e.Header;
    const QString patientName = lookup::Backticked(e.patientName());
    const QString hospNum = h.HospNum.trimmed(), idNum = h.IdNum.trimmed();
    const bool emailCharge = hasEmailCharge(e, run.lookups);
    const QString today = run.now.toString(QStringLiteral("MM/dd/yyyy"));

    const QString number = GetAssessmentNumber(c, e.Flags.OutPatientType);
    run.out.Number = number;
    if (emailCharge) {
        c.execute(QStringLiteral("DELETE FROM tbRISPatientEmailAddresses WHERE HospNum = ?"), {hospNum});
        for (int i = 0; i < 3; ++i) {
            const QString address = h.Emails[i].trimmed();
            if (address.isEmpty()) continue;
            c.call(QStringLiteral("vizivedur..spRadio_SaveEmailAddresses"),
                   {hospNum, number, address, QString::number(i)});
        }
    }
    QString section = s.CurrentGtype;
    for (const RequestItem& l : e.Lines) {
        if (!assessCoded(l)) continue;
        if (s.DeptSetup.UnifiedSections && l.Department.trimmed() != s.CurrentRevenueID) {
            s.CurrentItemDept = l.Department.trimmed();
            run.department.switchTo(s.CurrentItemDept);
            section = s.CurrentGtype;
        }
        // A reader's fee is charged only to a reader and only when above 0: a
        // fee left on a line without one is never billed to doctor "0".
        QString reader = l.Reader.trimmed(), fee = l.ReaderFee.trimmed();
        if (reader.isEmpty() || reader == QLatin1String("0") || NumericMoney(fee) <= platform::Money()) fee.clear();
        if (reader == QLatin1String("0")) reader.clear();
        calls::AssessmentEntryArgs a;
        a.Section = section;
        a.PatientName = patientName;
        a.Date = today;
        a.RevenueID = l.Department.trimmed();
        a.ItemID = l.Code.trimmed();
        a.Quantity = l.Quantity.trimmed();
        a.Amount = Cents(NumericMoney(l.Amount));
        a.UserID = s.actingEmployeeCode();
        a.AssessmentNum = number;
        a.IdNum = idNum;
        a.HospNum = hospNum;
        a.DoctorID = lookup::Backticked(h.DoctorID.trimmed());
        a.DoctorName = lookup::Backticked(h.DoctorName);
        a.DepartmentID = s.CurrentRevenueID;
        for (int i = 0; i < 7; ++i)
            a.FilmCounts[i] = s.CurrentDeptForm == QLatin1String("XRAY") ? l.Films[i] : QString();
        a.ChiefComplaint = lookup::Backticked(h.Reason.trimmed());
        a.BriefHistory = lookup::Backticked(h.BriefHistory.trimmed());
        a.Remarks = lookup::Backticked(h.Remarks);
        a.ReaderID = reader;
        a.EmailCharge = emailCharge ? QStringLiteral("1") : QStringLiteral("0");
        a.QueueNum = s.RisSettings.QueueNumbers ? s.RisSettings.Setting15 : QString();
        a.SiteValues = AssessTechnologistArgs(s.HospitalInfo.ClientName, h.RadTechID);
        c.call(QStringLiteral("VIZIVEDUR..spRadio_AssessmentEntry"), a.toArgs());
        if (!reader.isEmpty() && !fee.isEmpty())
            c.call(QStringLiteral("VIZIVEDUR..spRadio_AssessmentEntryDoctor"),
                   ReaderFeeOf(a, fee, session().currentEmployeeCode()).toArgs());
    }
    // The audit row belongs to the department the assessment was made in.
    run.department.restore();
    c.call(QStringLiteral("BUILD_FILE..spBuild_LogUserUpdate"),
           {s.actingEmployeeCode(), s.CurrentDeptForm, QStringLiteral("ASSESSMENT ENTRY; HOSPNUM:") + h.HospNum});
}

} // namespace

SaveVariant SaveVariant::Assessment() {
    SaveVariant v;
    v.Name = QStringLiteral("Assessment");
    v.Check = checkAssessment;
    v.Write = writeAssessment;
    // Whatever the save does, the login's per-section slip numbers go with
    // unified sections.
    v.After = ForgetUnifiedSlipNumbers;
    return v;
}

} // namespace charging
