/*
 * Sends a charge request to the cashier as a cash assessment and hands out assessment numbers.
 * SendForPayment builds a SaveVariant whose Check refuses a request with no coded line and whose
 * Write, writeSend, does the rest. writeSend takes one number, writes each coded line and its
 * reader's fee through stored procedures, moves the ward's open request rows onto that number and
 * ends with an audit row. All of its writes, including the counter step, go through the SaveRun's
 * connection, so they share whatever transaction SavePipeline gives that connection.
 */
#include "OutPatientAssessment.h"

#include "ChargeLines.h"
#include "TakenRequests.h"

#include <calls/saveargs.h>
#include <lookup/Statement.h>
#include <common/DepartmentScope.h>
#include <common/ModFunc_ChargeSlip.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/StoredProcs.h>
#include <db/db.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>

#include <QSet>
#include <session/session.h>
#include <session/siterules.h>

namespace charging {

// Any answer but Yes gives false.
bool ConfirmSendForPayment() {
    return ui::MsgBox(
               QStringLiteral("Payment will be made first in the cashier before the patient will undergo this exam "
                              "or procedure. Do you want to proceed?"),
               ui::vbYesNo | ui::vbQuestion, QStringLiteral("Send Payment")) == ui::vbYes;
}

namespace {

// Refuses only when no line of the request is coded; the SaveLookups are not used here.
std::optional<SaveRefusal> checkSend(const ChargeRequest& q, SaveLookups&) {
    if (!q.anyCoded()) return Refuse(SaveRefusal::NoEntries, QStringLiteral("There are no entries to be saved."));
    return std::nullopt;
}

void writeSend(const ChargeRequest& q, SaveRun& run) {
    Session& s = session();
    db::Connection& c = run.c;
    const ChargeHeader& h = q.Header;
    // The name is built as "Last, First Middle" from trimmed parts, then passed through
    // Backticked, as the doctor and reason texts are below.
    const QString patientName = lookup::Backticked(platform::Trim(h.LastName) + ", " + platform::Trim(h.FirstName) +
                                                   " " + platform::Trim(h.MiddleName));
    const QString hospNum = platform::Trim(h.HospNum), idNum = platform::Trim(h.IdNum);
    const QString user = s.currentEmployeeCode();
    // One server date for every row of the assessment, reader's fees included.
    const QString today = run.now.toString(QStringLiteral("MM/dd/yyyy"));
    // Without unified sections every line is written under the section that is current at the
    // start; with them it is replaced per line.
    QString section = s.CurrentGtype;
    // The number is taken once, before the loop, so every line and reader's fee carries the same
    // one, and Out.Number reports it.
    const QString number = GetNextAssessmentNum(c);
    run.out.Number = number;
    QSet<QString> sentLines; // exam and ward request of the lines whose ward rows were marked
    for (int index = 0; index < q.Lines.size(); ++index) {
        const RequestItem& line = q.Lines[index];
        // Blank-coded lines are skipped entirely: no entry, no fee and no ward mark.
        if (platform::Trim(line.Code).isEmpty()) continue;
        if (s.DeptSetup.UnifiedSections) {
            s.CurrentItemDept = line.Department;
            // switchTo changes the session's current department, so the CurrentGtype read next
            // follows the line; restore after the loop returns to the starting department.
            run.department.switchTo(s.CurrentItemDept);
            section = s.CurrentGtype;
        }
        QString reader = line.Reader, fee = line.ReaderFee;
        // A reader and fee both "0" mean no reader: both become empty, so ReaderID is sent empty
        // and no fee row follows. A reader with fee "0" keeps its ID but still gets no fee row.
        if (reader == QLatin1String("0") && fee == QLatin1String("0")) reader.clear(), fee.clear();
        calls::AssessmentEntryArgs a;
        a.Section = section;
        a.PatientName = patientName;
        a.Date = today;
        a.RevenueID = line.Department;
        a.ItemID = line.Code;
        a.Quantity = line.Quantity;
        a.Amount = Cents(CellMoney(line.Amount));
        a.UserID = h.ActingUser;
        a.AssessmentNum = number;
        a.IdNum = idNum;
        a.HospNum = hospNum;
        a.DoctorID = lookup::Backticked(h.DoctorID);
        a.DoctorName = lookup::Backticked(h.DoctorName);
        a.DepartmentID = s.CurrentRevenueID;
        // Film counts are sent only when the department's form is XRAY; otherwise all seven are
        // empty.
        for (int i = 0; i < 7; ++i)
            a.FilmCounts[i] = s.CurrentDeptForm == QLatin1String("XRAY") ? line.Films[i] : QString();
        a.ChiefComplaint = lookup::Backticked(platform::Trim(h.Reason));
        a.BriefHistory = lookup::Backticked(platform::Trim(h.BriefHistory));
        a.ReaderID = reader;
        a.EmailCharge = QStringLiteral("0");
        // The queue number comes from Setting15 only when queue numbers are switched on.
        a.QueueNum = s.RisSettings.QueueNumbers ? s.RisSettings.Setting15 : QString();
        c.call(QStringLiteral("VIZIVEDUR..spRadio_AssessmentEntry"), a.toArgs());
        // A fee of 0 is no fee: the cashier gets no 0.00 row to collect.
        if (!reader.isEmpty() && CellMoney(fee) > platform::Money())
            c.call(QStringLiteral("VIZIVEDUR..spRadio_AssessmentEntryDoctor"), ReaderFeeOf(a, fee, user).toArgs());
        // The ward's open request rows of the line now belong to the
        // assessment. A line that came from the ward request must find its
        // row still open: charged or sent meanwhile, the sending is refused.
        const QString ownRequest = platform::Trim(line.Reference);
        // A line without its own Reference falls back to the header's WardRequest.
        const QString wardRequest = ownRequest.isEmpty() ? h.WardRequest : ownRequest;
        // The exam on a second row of the same request: its rows are the assessment's already.
        if (sentLines.contains(line.Code + QLatin1Char('\x1f') + wardRequest)) continue;
        sentLines.insert(line.Code + QLatin1Char('\x1f') + wardRequest);
        // Only rows still open (status empty or P) are taken; they get the assessment number and
        // status X, and the count tells whether any were.
        const int sent =
            c.execute(QStringLiteral("UPDATE tbNurseCommunicationFile SET RequestNum = ?, RecordStatus = 'X', "
                                     "Revoke_UserID = ? WHERE IdNum = ? AND ItemID = ? AND RequestNum = ? "
                                     "AND COALESCE(RecordStatus, '') IN ('', 'P')"),
                      {number, user, idNum, line.Code, wardRequest});
        // A zero count goes to refuseWardLine only when ward lines are flagged and the line has
        // its own Reference; a line using the header's WardRequest with no open rows goes on.
        if (sent == 0 && q.Flags.WardLines && !ownRequest.isEmpty())
            RequestTaker::refuseWardLine(ownRequest, line, index);
        // The logbook rows are marked whatever the count above, with no status filter.
        c.execute(QStringLiteral("UPDATE tbNurseLogbook SET RequestNum = ?, ProcessBy = ?, RecordStatus = 'X' "
                                 "WHERE IdNum = ? AND ItemID = ? AND RequestNum = ?"),
                  {number, user, idNum, line.Code, wardRequest});
    }
    // The audit row belongs to the department the assessment was made in.
    run.department.restore();
    // The audit text carries the untrimmed hospital number.
    c.call(QStringLiteral("BUILD_FILE..spBuild_LogUserUpdate"),
           {h.ActingUser, s.CurrentDeptForm, QStringLiteral("ASSESSMENT ENTRY; HOSPNUM:") + h.HospNum});
}

} // namespace

SaveVariant SaveVariant::SendForPayment() {
    SaveVariant v;
    v.Name = QStringLiteral("SendForPayment");
    v.Check = checkSend;
    v.Write = writeSend;
    return v;
}

// Each call builds a fresh variant and pipeline, so nothing is kept between sends.
SaveOutcome SendForPayment(const ChargeRequest& request) {
    return SavePipeline(SaveVariant::SendForPayment()).Save(request);
}

QString GetNextAssessmentNum(db::Connection& c) {
    const QString revenue = session().CurrentRevenueID;
    // Loops until a value no saved assessment carries. For example, with revenue "P4" and counter
    // 517, the row becomes 518 and RETURNING gives 517, so the candidate is "P4517". If a
    // tbCashAssessment row already has RefNum P4517, the next pass tries P4518.
    for (;;) {
        // The number taken, and whether an assessment carries it already, in one statement.
        db::Recordset r = c.open(QStringLiteral("UPDATE tbAssessmentNum SET AssessmentNum = AssessmentNum + 1 "
                                                "RETURNING AssessmentNum - 1 AS AssessmentNum, "
                                                "(SELECT COUNT(*) FROM tbCashAssessment a WHERE a.RefNum = ? || "
                                                "CAST(tbAssessmentNum.AssessmentNum - 1 AS VARCHAR(30))) AS RecCount"),
                                 {revenue});
        // An empty result means the counter table has no row; throwing ends the loop instead of
        // spinning.
        if (r.isEmpty()) throw db::Error(db::Error::Statement, QStringLiteral("The assessment counter has no row."));
        const QString candidate =
            revenue + platform::Format(r.toDouble(QStringLiteral("AssessmentNum")), QStringLiteral("0"));
        if (r.toInt(QStringLiteral("RecCount")) == 0) return candidate;
    }
}

QString GetAssessmentNumber(db::Connection& c, bool outPatient) {
    if (!siteRules().siteSlipCounters) return GetNextAssessmentNum(c);
    // The counter is taken atomically; a value some assessment already
    // carries is passed over, so that two patients never share one number.
    for (;;) {
        // GetChargeSlipNum takes the in-patient flag, so outPatient is negated. Unlike
        // GetNextAssessmentNum, the used-check is a separate query run after the number is taken.
        const QString candidate = common::GetChargeSlipNum(!outPatient);
        db::Recordset used =
            c.open(QStringLiteral("SELECT COUNT(*) AS RecCount FROM tbCashAssessment WHERE RefNum = ?"), {candidate});
        if (used.toInt(QStringLiteral("RecCount")) == 0) return candidate;
    }
}

// Both reader fields get the line's reader and both fee fields the fee. UserID is the passed user,
// not the line's UserID, and the line's amount, item and quantity are not copied.
calls::AssessmentDoctorArgs ReaderFeeOf(const calls::AssessmentEntryArgs& a, const QString& fee, const QString& user) {
    calls::AssessmentDoctorArgs d;
    d.Section = a.Section;
    d.PatientName = a.PatientName;
    d.Date = a.Date;
    d.ReaderID = d.FeeReaderID = a.ReaderID;
    d.Fee = d.ReaderFee = fee;
    d.UserID = user;
    d.AssessmentNum = a.AssessmentNum;
    d.HospNum = a.HospNum;
    d.IdNum = a.IdNum;
    d.DoctorID = a.DoctorID;
    d.DoctorName = a.DoctorName;
    return d;
}

QStringList AssessTechnologistArgs(const QString& site, const QString& radTechID) {
    const SiteRules& rules = siteRulesOf(site);
    // performReasonOnCharge is checked first, so a site with both rules gets the one-value list.
    // With only technologistOnCharge, the list is an empty value followed by the technologist ID.
    if (rules.performReasonOnCharge) return {radTechID};
    if (rules.technologistOnCharge) return {QString(), radTechID};
    return {};
}

} // namespace charging
