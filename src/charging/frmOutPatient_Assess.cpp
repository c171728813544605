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
    AssessmentRequest q = AssessmentRequestOf(patientHeader().header());
    q.RequestNum = RequestNum;
    q.Lines = AssessmentLinesOf(*lines_, LineColumns::OutPatient(), false);
    // An empty request is refused before a number is taken.
    if (q.codedLines() == 0) {
        ui::MsgBox(QStringLiteral("There are no entries to be saved."), ui::vbInformation);
        return;
    }
    // The guarded action around this handler holds the busy pointer. No
    // administrator confirmation precedes the send, so the logged-in user
    // acts (never an employee confirmed for an earlier action).
    const QString number = SaveCashAssessment(q, session().currentEmployeeCode());
    // Sent: the slip of the assessment number is printed; a printing failure
    // is reported and the window still closes.
    action([&] { PrintRequestForm(number); });
    ActivityLog().Update_LogFile(session().UserEmployeeCode, QStringLiteral("Click Save; "));
    unloadForm();
}

} // namespace charging
