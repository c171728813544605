/*
 * Decides how a selected work-list row is opened for result entry: through the result-entry
 * library, or through an installed result window. The opener lives in a function-local static that
 * is set at start-up and read on every open. OpenListedRequest runs its refusals first, then the
 * optional being-typed check, then the department switch and the exam look-up. Only after that
 * does it mark the request and call the opener. When the opener throws or reports that no window
 * came up, the mark just set is cleared again.
 */
#include "WorklistOpen.h"
#include "WorklistQuery.h"

#include <common/ModFunc_Dept.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/StoredProcs.h>
#include <common/clsFunction.h>
#include <db/error.h>
#include <lookup/clsLoadExam.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <suite/clsResultEntry.h>

namespace worklist {

namespace {
// A function-local static, so it exists before any caller first uses it; an empty function means
// no opener is installed.
ResultWindowOpener& opener() {
    static ResultWindowOpener o;
    return o;
}
void say(const QString& text) { ui::MsgBox(text, ui::vbInformation, QLatin1String(ui::kMsgTitle)); }
} // namespace

void setResultWindowOpener(ResultWindowOpener o) { opener() = std::move(o); }
bool hasResultWindowOpener() { return bool(opener()); }

// Answers false without calling anything when no opener is installed; an exception thrown by the
// opener passes through.
bool OpenResultWindow(const OpenRequest& request) { return opener() && opener()(request); }

// Reorders a yyyymmdd text, so 20250304 becomes 03/04/2025. Texts shorter than eight characters
// pass unchanged, and so does every text when images are not looked up.
QString ProcedureDateForResult(const QString& column, bool imageAvailability) {
    if (!imageAvailability || column.isEmpty()) return column;
    if (column.size() < 8) return column;
    return column.mid(4, 2) + QLatin1Char('/') + column.mid(6, 2) + QLatin1Char('/') + column.left(4);
}

OpenOutcome OpenListedRequest(const ListedRow& row) {
    Session& s = session();
    // Refusals first: nothing changes for a refused request.
    if (row.row <= 0) {
        say(QStringLiteral("No data selected."));
        return OpenOutcome::Refused;
    }
    // A row without a request number is ignored silently, with no message.
    if (row.requestNum.isEmpty()) return OpenOutcome::Nothing;
    const QString letter = row.status.trimmed();
    if (letter == kCancelled) {
        say(QStringLiteral("This Request is Cancelled."));
        return OpenOutcome::Refused;
    }
    if (letter == kExamOngoing) {
        say(QStringLiteral("This Request is Ongoing."));
        return OpenOutcome::Refused;
    }
    clsFunction marks;
    // With Setting22 on, the user is asked before reopening a request whose being-typed mark is
    // their own employee code, and No is the default. An empty employee code never asks.
    if (s.RisSettings.Setting22) {
        QString own;
        try {
            own = marks.isRequestOngoing(row.requestNum, row.hospNum, row.section, s.UserEmployeeCode);
        } catch (const db::Error&) {
            own.clear(); // a failed look-up counts as no mark
        }
        if (!s.UserEmployeeCode.isEmpty() && own == s.UserEmployeeCode &&
            ui::MsgBox(QStringLiteral("Warning!\r\n\r\nYou have a current entry ongoing.\r\nOverwrite?"),
                       ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2,
                       QLatin1String(ui::kMsgTitle)) == ui::vbNo)
            return OpenOutcome::Declined;
    }
    // The request's department becomes the session's, with its set-up row.
    if (row.section != s.CurrentRevenueID) {
        // The set-up row is loaded only when the department switch succeeds. A db::Error from
        // either call leaves this function.
        if (common::SelectDepartment(row.section)) common::LoadRadioSetup(s.CurrentRevenueID);
    }
    // Exams with a result form are entered through the result-entry library
    // where the site has one whose screen comes up; otherwise in the result
    // window, and the user is told why (the request never stays unopened).
    lookup::clsLoadExam& exam = lookup::ExamLoader();
    // Loads the exam's other details, whose result code decides between the library and the
    // window.
    exam.LoadExam_OtherDEtails(row.itemCode, s.CurrentRevenueID);
    const QString resultForm = exam.ResultCode();
    if (!resultForm.isEmpty()) {
        // Every library property is set before ShowResultEntry. If the session has no library, or
        // its screen does not come up, the request falls through to the result window.
        if (auto* lib = s.ResultEntryLib.get()) {
            lib->RevenueID = s.CurrentRevenueID;
            lib->RequestNum = row.requestNum;
            lib->DataConnection = s.CurrentUser.get();
            lib->HospitalName = s.HospitalInfo.Company;
            lib->HospitalAddress = s.HospitalInfo.Address1;
            lib->Gtype = s.CurrentGtype;
            lib->HospitalTitle = s.HospitalTitle;
            lib->DefaultRadioId = s.DefaultRadiologistCode;
            lib->DefaultRadio = s.DefaultRadiologistName;
            if (lib->ShowResultEntry()) return OpenOutcome::Library;
        }
        // The user is told about the missing form only when a result window can take over.
        if (hasResultWindowOpener())
            say(QStringLiteral("The result form ") + resultForm +
                QStringLiteral(
                    " of this exam is not available on this workstation. The result is entered in the result window."));
    }
    if (!hasResultWindowOpener()) return OpenOutcome::Unavailable;
    // The mark is set before the window opens, and a failed mark is ignored.
    const bool mark = s.RisSettings.Setting22;
    if (mark) {
        try {
            marks.UpdateRequestAsOngoingResult(row.requestNum, row.hospNum, row.section, s.UserEmployeeCode);
        } catch (const db::Error&) {
            // A failed mark still opens the result window.
        }
    }
    OpenRequest r{row.requestNum, row.section,
                  s.CurrentGtype, row.hospNum,
                  row.status,     ProcedureDateForResult(row.procedureDate, s.RisSettings.ImageAvailability)};
    // No window came up to clear the mark when it closes: clear it here.
    auto clearMark = [&] {
        // Clearing writes an empty employee code. Its own db::Error is swallowed so the original
        // outcome or exception stands.
        if (!mark) return;
        try {
            marks.UpdateRequestAsOngoingResult(row.requestNum, row.hospNum, row.section, QString());
        } catch (const db::Error&) {}
    };
    bool opened = false;
    try {
        opened = OpenResultWindow(r);
    } catch (...) {
        clearMark();
        throw;
    }
    if (!opened) {
        clearMark();
        return OpenOutcome::Unavailable;
    }
    return OpenOutcome::Opened;
}

} // namespace worklist
