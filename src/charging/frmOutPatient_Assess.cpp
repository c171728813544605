// "Send for Payment": the request goes to the cashier as a cash assessment.
#include "frmOutPatient.h"

#include "OutPatientAssessment.h"

#include <common/clsFunction.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QLineEdit>
#include <QTextEdit>

namespace charging {

void frmOutPatient::cmdSendPayment_Click() {
    if (!ConfirmSendForPayment()) return;
    ChargeRequest q;
    q.Header = patientHeader().header();
    q.Header.WardRequest = RequestNum;
    // No administrator confirmation precedes the send, so the logged-in user
    // acts (never an employee confirmed for an earlier action).
    q.Header.ActingUser = session().currentEmployeeCode();
    // A row bound from the ward request marks its own request (and must
    // find it still open); a row typed in marks the window's.
    q.Flags.WardLines = NursingRequest;
    for (int r = 1; r < lines_->Rows(); ++r) {
        RequestItem l;
        static_cast<ChargeLine&>(l) = ReadLine(*lines_, r, LineColumns::OutPatient());
        if (!NursingRequest) l.Reference.clear();
        l.Row = r;
        q.Lines << l;
    }
    // The guarded action around this handler holds the busy pointer. An
    // empty request is refused before a number is taken.
    const SaveOutcome sent = SendForPayment(q);
    if (sent.refusal) {
        ui::MsgBox(sent.refusal->message, ui::vbInformation);
        return;
    }
    // Sent: the slip of the assessment number is printed; a printing failure
    // is reported and the window still closes.
    action([&] { PrintRequestForm(sent.Number); });
    ActivityLog().Update_LogFile(session().UserEmployeeCode, QStringLiteral("Click Save; "));
    unloadForm();
}

} // namespace charging
