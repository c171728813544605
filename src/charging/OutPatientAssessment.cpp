#include "OutPatientAssessment.h"

#include "ChargeLines.h"

#include <lookup/Statement.h>
#include <common/DepartmentScope.h>
#include <common/ModFunc_ChargeSlip.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/StoredProcs.h>
#include <db/db.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <session/siterules.h>

namespace charging {

bool ConfirmSendForPayment() {
    return ui::MsgBox(
               QStringLiteral("Payment will be made first in the cashier before the patient will undergo this exam "
                              "or procedure. Do you want to proceed?"),
               ui::vbYesNo | ui::vbQuestion, QStringLiteral("Send Payment")) == ui::vbYes;
}

QVector<AssessmentLine> AssessmentLinesOf(const ChargeLines& grid, const LineColumns& map, bool wardRequests) {
    QVector<AssessmentLine> lines;
    for (int r = 1; r < grid.Rows(); ++r) {
        const ChargeLine line = ReadLine(grid, r, map);
        AssessmentLine l;
        l.Department = line.Department;
        l.Code = line.Code;
        l.Quantity = line.Quantity;
        l.Amount = line.Amount;
        for (const QString& film : line.Films) l.Films << film;
        l.Reader = line.Reader;
        l.ReaderFee = line.ReaderFee;
        if (wardRequests) l.RequestNum = platform::Trim(line.Reference);
        lines << l;
    }
    return lines;
}

namespace {

QString userCode() {
    Session& s = session();
    return s.CurrentUser ? s.CurrentUser->employeecode() : QString();
}

// Apostrophes typed by users travel as backticks, as everywhere in the system.

} // namespace

int AssessmentRequest::codedLines() const {
    int n = 0;
    for (const AssessmentLine& l : Lines)
        if (!platform::Trim(l.Code).isEmpty()) ++n;
    return n;
}

AssessmentRequest AssessmentRequestOf(const ChargeHeader& h) {
    AssessmentRequest q;
    q.LastName = h.LastName;
    q.FirstName = h.FirstName;
    q.MiddleName = h.MiddleName;
    q.HospNum = h.HospNum;
    q.OPDNo = h.IdNum;
    q.DoctorID = h.DoctorID;
    q.DoctorName = h.DoctorName;
    q.Reason = h.Reason;
    q.BriefHistory = h.BriefHistory;
    return q;
}

QString GetNextAssessmentNum(db::Connection& c) {
    const QString revenue = session().CurrentRevenueID;
    for (;;) {
        db::Recordset r = c.open(QStringLiteral(
            "UPDATE tbAssessmentNum SET AssessmentNum = AssessmentNum + 1 RETURNING AssessmentNum - 1 AS AssessmentNum"));
        if (r.isEmpty()) throw db::Error(db::Error::Statement, QStringLiteral("The assessment counter has no row."));
        const QString candidate =
            revenue + platform::Format(r.toDouble(QStringLiteral("AssessmentNum")), QStringLiteral("0"));
        db::Recordset used =
            c.open(QStringLiteral("SELECT COUNT(*) AS RecCount FROM tbCashAssessment WHERE RefNum = ?"), {candidate});
        if (used.toInt(QStringLiteral("RecCount")) == 0) return candidate;
    }
}

QString GetAssessmentNumber(db::Connection& c, bool outPatient) {
    if (!siteRules().siteSlipCounters) return GetNextAssessmentNum(c);
    // The counter is taken atomically; a value some assessment already
    // carries is passed over, so that two patients never share one number.
    for (;;) {
        const QString candidate = common::GetChargeSlipNum(!outPatient);
        db::Recordset used =
            c.open(QStringLiteral("SELECT COUNT(*) AS RecCount FROM tbCashAssessment WHERE RefNum = ?"), {candidate});
        if (used.toInt(QStringLiteral("RecCount")) == 0) return candidate;
    }
}

QStringList AssessTechnologistArgs(const QString& site, const QString& radTechID) {
    const SiteRules& rules = siteRulesOf(site);
    if (rules.performReasonOnCharge) return {radTechID};
    if (rules.technologistOnCharge) return {QString(), radTechID};
    return {};
}

QString SaveCashAssessment(const AssessmentRequest& q, const QString& actingEmployee) {
    if (q.codedLines() == 0) return {};
    Session& s = session();
    db::Connection& c = db::connection();
    const QString patientName = lookup::Backticked(platform::Trim(q.LastName) + ", " + platform::Trim(q.FirstName) +
                                                   " " + platform::Trim(q.MiddleName));
    const QString hospNum = platform::Trim(q.HospNum), opdNo = platform::Trim(q.OPDNo);
    // One server date for every row of the assessment, reader's fees included.
    const QString today = c.serverNow().toString(QStringLiteral("MM/dd/yyyy"));

    db::Transaction t(c);
    common::DepartmentScope department;
    QString section = s.CurrentGtype;
    const QString number = GetNextAssessmentNum(c);
    for (const AssessmentLine& line : q.Lines) {
        if (platform::Trim(line.Code).isEmpty()) continue;
        if (s.DeptSetup.UnifiedSections) {
            s.CurrentItemDept = line.Department;
            department.switchTo(s.CurrentItemDept);
            section = s.CurrentGtype;
        }
        QString reader = line.Reader, fee = line.ReaderFee;
        if (reader == QLatin1String("0") && fee == QLatin1String("0")) reader.clear(), fee.clear();
        QStringList films;
        for (int i = 0; i < 7; ++i)
            films << (s.CurrentDeptForm == QLatin1String("XRAY") ? line.Films.value(i) : QString());
        QStringList args{section,
                         patientName,
                         today,
                         line.Department,
                         line.Code,
                         line.Quantity,
                         Cents(CellMoney(line.Amount)),
                         actingEmployee,
                         number,
                         opdNo,
                         hospNum,
                         lookup::Backticked(q.DoctorID),
                         lookup::Backticked(q.DoctorName),
                         s.CurrentRevenueID};
        args << films;
        args << lookup::Backticked(platform::Trim(q.Reason)) << lookup::Backticked(platform::Trim(q.BriefHistory))
             << "0"
             << "0" << QString() << reader << "0"
             << "0" << (s.RisSettings.QueueNumbers ? s.RisSettings.Setting15 : QString());
        c.call(QStringLiteral("VIZIVEDUR..spRadio_AssessmentEntry"), args);
        if (!reader.isEmpty() && !fee.isEmpty()) {
            c.call(QStringLiteral("VIZIVEDUR..spRadio_AssessmentEntryDoctor"),
                   {section, patientName, today, QStringLiteral("MD"), reader, QStringLiteral("1"), fee, userCode(),
                    number, hospNum, opdNo, lookup::Backticked(q.DoctorID), lookup::Backticked(q.DoctorName), reader,
                    fee});
        }
        // The ward's request rows of the line now belong to the assessment.
        const QString wardRequest = line.RequestNum.isEmpty() ? q.RequestNum : line.RequestNum;
        c.execute(QStringLiteral("UPDATE tbNurseCommunicationFile SET RequestNum = ?, RecordStatus = 'X', "
                                 "Revoke_UserID = ? WHERE IdNum = ? AND ItemID = ? AND RequestNum = ?"),
                  {number, userCode(), q.OPDNo, line.Code, wardRequest});
        c.execute(QStringLiteral("UPDATE tbNurseLogbook SET RequestNum = ?, ProcessBy = ?, RecordStatus = 'X' "
                                 "WHERE IdNum = ? AND ItemID = ? AND RequestNum = ?"),
                  {number, userCode(), q.OPDNo, line.Code, wardRequest});
    }
    // The audit row belongs to the department the assessment was made in.
    department.restore();
    c.call(QStringLiteral("BUILD_FILE..spBuild_LogUserUpdate"),
           {actingEmployee, s.CurrentDeptForm, QStringLiteral("ASSESSMENT ENTRY; HOSPNUM:") + q.HospNum});
    t.commit();
    return number;
}

} // namespace charging
