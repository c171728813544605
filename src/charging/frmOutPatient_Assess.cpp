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
    if (ui::MsgBox(QStringLiteral("Payment will be made first in the cashier before the patient will undergo this exam "
                                  "or procedure. Do you want to proceed?"),
                   ui::vbYesNo | ui::vbQuestion, QStringLiteral("Send Payment")) != ui::vbYes)
        return;
    AssessmentRequest q;
    q.LastName = txtSname->text();
    q.FirstName = txtFname->text();
    q.MiddleName = txtMname->text();
    q.HospNum = txtHospNo->text();
    q.OPDNo = txtOPDNo->text();
    q.DoctorID = txtDoctorID->text();
    q.DoctorName = txtDoctor->text();
    q.Reason = txtReason->text();
    q.BriefHistory = txtBriefHistory->toPlainText();
    q.RequestNum = RequestNum;
    for (int r = 1; r < grdTable->Rows(); ++r) {
        AssessmentLine l;
        l.Department = grdTable->TextMatrix(r, 1);
        l.Code = grdTable->TextMatrix(r, 2);
        l.Quantity = grdTable->TextMatrix(r, 5);
        l.Amount = grdTable->TextMatrix(r, 6);
        for (int c = 12; c <= 18; ++c) l.Films << grdTable->TextMatrix(r, c);
        l.Reader = grdTable->TextMatrix(r, 34);
        l.ReaderFee = grdTable->TextMatrix(r, 36);
        q.Lines << l;
    }
    // An empty request is refused before a number is taken.
    if (q.codedLines() == 0) {
        ui::MsgBox(QStringLiteral("There are no entries to be saved."), ui::vbInformation);
        return;
    }
    // The guarded action around this handler holds the busy pointer.
    SaveCashAssessment(q);
    ActivityLog().Update_LogFile(session().UserEmployeeCode, QStringLiteral("Click Save; "));
    Form_Unload();
}

} // namespace charging
