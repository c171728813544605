#include "AssessSave.h"

#include "OutPatientAssessment.h"

#include <common/DepartmentScope.h>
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

QString assessUserCode() {
    Session& s = session();
    return s.CurrentUser ? s.CurrentUser->employeecode() : QString();
}

bool assessCoded(const AssessSaveLine& l) { return !l.Code.trimmed().isEmpty(); }

AssessCheck assessRefuse(AssessRefusal r, const QString& message, int line = -1) {
    AssessCheck c;
    c.refusal = r;
    c.message = message;
    c.line = line;
    return c;
}

} // namespace

bool IsDoctorFeeDepartment(const QString& dept) {
    static const QStringList fees{QStringLiteral("RS"), QStringLiteral("SN"), QStringLiteral("RD"),
                                  QStringLiteral("MD")};
    return fees.contains(dept.trimmed());
}

bool HasEmailCharge(const AssessSaveEntry& e) {
    if (!session().RisSettings.EmailDetails) return false;
    for (const AssessSaveLine& l : e.Lines)
        if (assessCoded(l) && !l.Department.trimmed().isEmpty() &&
            common::IsEmailCharge(l.Department.trimmed(), l.Code.trimmed()))
            return true;
    return false;
}

AssessCheck CheckAssessment(const AssessSaveEntry& e) {
    const QString name = (e.LastName.trimmed() + ", " + e.FirstName.trimmed() + " " + e.MiddleName.trimmed()).trimmed();
    if (name == QLatin1String(","))
        return assessRefuse(AssessRefusal::NoName, QStringLiteral("Please enter the patient's lastname."));
    // The lines written are the coded ones: the check counts the same.
    bool any = false;
    for (const AssessSaveLine& l : e.Lines) any = any || assessCoded(l);
    if (!any) return assessRefuse(AssessRefusal::NoEntries, QStringLiteral("There are no entries to be saved."));
    const QString doctor = e.DoctorID.trimmed();
    if (doctor != QLatin1String("0") && (doctor.isEmpty() || !common::IsCoDoctor(doctor)))
        return assessRefuse(AssessRefusal::UnknownDoctor, QStringLiteral("Please enter patient's requesting doctor"));
    // Every coded line is charged: an exam needs its quantity, a doctor's fee
    // its amount, never an empty or 0.00 row.
    for (int i = 0; i < e.Lines.size(); ++i) {
        const AssessSaveLine& l = e.Lines[i];
        if (!assessCoded(l)) continue;
        const platform::Money amount = NumericMoney(l.Amount).rounded(2);
        if (NumericMoney(l.Quantity) > platform::Money() && amount > platform::Money()) continue;
        if (IsDoctorFeeDepartment(l.Department))
            return assessRefuse(AssessRefusal::NoFee,
                                QStringLiteral("Please enter the amount for ") + l.Particular + QStringLiteral("."), i);
        return assessRefuse(
            AssessRefusal::NoQuantity,
            QStringLiteral("Please enter the quantity for the exam ") + l.Particular + QStringLiteral("."), i);
    }
    if (HasEmailCharge(e) && e.Emails.value(0).trimmed().isEmpty())
        return assessRefuse(AssessRefusal::EmailRequired, QStringLiteral("Atleast 1 email address is required."));
    return {};
}

QString SaveAssessment(const AssessSaveEntry& e, AssessCheck* checkOut) {
    const AssessCheck check = CheckAssessment(e);
    if (checkOut) *checkOut = check;
    if (!check) return {};

    Session& s = session();
    db::Connection& c = db::connection();
    const QString patientName =
        lookup::Backticked(e.LastName.trimmed() + ", " + e.FirstName.trimmed() + " " + e.MiddleName.trimmed());
    const QString hospNum = e.HospNum.trimmed(), idNum = e.IdNum.trimmed();
    const bool emailCharge = HasEmailCharge(e);
    const QString today = c.serverNow().toString(QStringLiteral("MM/dd/yyyy"));

    db::Transaction t(c);
    common::DepartmentScope department;
    const QString number = GetAssessmentNumber(c, e.OutPatient);
    if (emailCharge) {
        c.execute(QStringLiteral("DELETE FROM tbRISPatientEmailAddresses WHERE HospNum = ?"), {hospNum});
        for (int i = 0; i < 3; ++i) {
            const QString address = e.Emails.value(i).trimmed();
            if (address.isEmpty()) continue;
            c.call(QStringLiteral("vizivedur..spRadio_SaveEmailAddresses"),
                   {hospNum, number, address, QString::number(i)});
        }
    }
    QString section = s.CurrentGtype;
    for (const AssessSaveLine& l : e.Lines) {
        if (!assessCoded(l)) continue;
        if (s.DeptSetup.UnifiedSections && l.Department.trimmed() != s.CurrentRevenueID) {
            s.CurrentItemDept = l.Department.trimmed();
            department.switchTo(s.CurrentItemDept);
            section = s.CurrentGtype;
        }
        // A reader's fee is charged only to a reader and only when above 0: a
        // fee left on a line without one is never billed to doctor "0".
        QString reader = l.ReaderID.trimmed(), fee = l.ReaderFee.trimmed();
        if (reader.isEmpty() || reader == QLatin1String("0") || NumericMoney(fee) <= platform::Money()) fee.clear();
        if (reader == QLatin1String("0")) reader.clear();
        QStringList films;
        for (int i = 0; i < 7; ++i)
            films << (s.CurrentDeptForm == QLatin1String("XRAY") ? l.Films.value(i) : QString());
        QStringList args{section,
                         patientName,
                         today,
                         l.Department.trimmed(),
                         l.Code.trimmed(),
                         l.Quantity.trimmed(),
                         Cents(NumericMoney(l.Amount)),
                         s.actingEmployeeCode(),
                         number,
                         idNum,
                         hospNum,
                         lookup::Backticked(e.DoctorID.trimmed()),
                         lookup::Backticked(e.DoctorName),
                         s.CurrentRevenueID};
        args << films;
        args << lookup::Backticked(e.Reason.trimmed()) << lookup::Backticked(e.BriefHistory.trimmed()) << "0"
             << "0" << lookup::Backticked(e.Remarks) << reader << "0" << (emailCharge ? "1" : "0")
             << (s.RisSettings.QueueNumbers ? s.RisSettings.Setting15 : QString());
        args << AssessTechnologistArgs(s.HospitalInfo.ClientName, e.RadTechID);
        c.call(QStringLiteral("VIZIVEDUR..spRadio_AssessmentEntry"), args);
        if (!reader.isEmpty() && !fee.isEmpty())
            c.call(QStringLiteral("VIZIVEDUR..spRadio_AssessmentEntryDoctor"),
                   {section, patientName, today, QStringLiteral("MD"), reader, QStringLiteral("1"), fee,
                    assessUserCode(), number, hospNum, idNum, lookup::Backticked(e.DoctorID.trimmed()),
                    lookup::Backticked(e.DoctorName), reader, fee});
    }
    // The audit row belongs to the department the assessment was made in.
    department.restore();
    c.call(QStringLiteral("BUILD_FILE..spBuild_LogUserUpdate"),
           {s.actingEmployeeCode(), s.CurrentDeptForm, QStringLiteral("ASSESSMENT ENTRY; HOSPNUM:") + e.HospNum});
    t.commit();
    return number;
}

} // namespace charging
