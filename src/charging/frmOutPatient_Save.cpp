// Save and Save&Print: the request, its charges and fees in one transaction,
// then the audit row, the printed forms, the sponsor-fund view and the exit.
// Also the charge slip, the request forms and the file-number panel.
#include "RequestLines.h"
#include "frmOutPatient.h"

#include "RequestPanels.h"

#include "ChargeSlipPrinting.h"
#include "FileNumbers.h"
#include "ChargeSave.h"
#include "OutPatientSave.h"
#include "clsPDAF.h"
#include "frmPDAF.h"

#include <common/clsFunction.h>
#include <security/modSecurity.h>
#include <common/modReport.h>
#include <db/db.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <session/siterules.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace charging {

// The grid's columns by name.
using OutCol = OutPatientColumn;

// Reads one grid row as a charge line through lines_, using the out-patient column layout;
// saveRequest calls it once for each row.
ChargeLine frmOutPatient::saveLine(int row) const { return ReadLine(*lines_, row, LineColumns::OutPatient()); }

// The brief history comes from a multi-line text box, so it is passed as a lambda that reads
// toPlainText() instead of as a line-edit pointer like the other fields.
PatientHeader frmOutPatient::patientHeader() const {
    return PatientHeader(*this, {.HospNum = txtHospNo,
                                 .IdNum = txtOPDNo,
                                 .RoomID = txtRoomNo,
                                 .BriefHistory = [this] { return txtBriefHistory->toPlainText(); },
                                 .FileNumber = txtFileNumber});
}

// Gathers the header boxes, the window's flags and every grid row from 1 upward into the request
// that SaveOutPatientRequest checks and writes.
ChargeRequest frmOutPatient::saveRequest() const {
    ChargeRequest q;
    q.Header = patientHeader().header();
    ChargeHeader& h = q.Header;
    h.Receipt = txtORNo->text();
    h.AccountNum = txtAccountNum->text();
    h.RadTechID = txtRadTechID->text();
    h.PerformReason = txtPReason->text();
    h.Media = txtMedia->text();
    h.Creatinine = txtCreatinine->text();
    h.EKG = txtEKG->text();
    h.Oximeter = txtOximeter->text();
    h.Particular = txtParticular->text();
    h.Relevant = txtRelevant->text();
    h.Precaution = txtPrecaution->text();
    // A proposed file number counts only while the box still holds exactly that proposal; for
    // example, proposing "A100" and then typing "A101" makes the flag false.
    q.Flags.FileNumberProposed = FileNumberProposed && txtFileNumber->text() == ProposedFileNumber;
    // The window has the e-mail boxes: what is typed there is checked.
    q.Flags.EmailsOffered = true;
    q.Flags.Portable = chkPortable->isChecked();
    q.Flags.Stat = chkStat->isChecked();
    q.Flags.NursingRequest = NursingRequest;
    q.Flags.SchedRequest = SchedRequest;
    // The rows bound from the ward request carry its number (column 22).
    q.Flags.WardLines = NursingRequest;
    // Each line keeps its grid row, so SaveCharges can turn a refusal's line index back into the
    // cell to focus.
    for (int r = 1; r < grdTable->Rows(); ++r) {
        RequestItem l;
        static_cast<ChargeLine&>(l) = saveLine(r);
        l.Row = r;
        l.Supplies = SuppliesOfRow(*grdSupplies, r);
        q.Lines << l;
    }
    return q;
}

// Returns true only on the first successful save; an earlier save or a refusal returns false,
// which makes both click handlers stop before auditing, printing and closing.
bool frmOutPatient::SaveCharges() {
    // A request is saved once: the window closes after a successful save.
    if (Saved) return false;
    const ChargeRequest q = saveRequest();
    const SaveOutcome r = SaveOutPatientRequest(q);
    if (r.refusal) {
        const SaveRefusal& no = *r.refusal;
        const int row = no.line >= 0 ? q.Lines[no.line].Row : 0;
        switch (no.kind) {
        case SaveRefusal::NoQuantity:
        case SaveRefusal::NotChargeable:
            ui::MsgBox(no.message, ui::vbInformation, QStringLiteral("Outpatient Charges"));
            // Leaving the current cell before moving and entering the new one lands editing on the
            // offending cell: Quantity for a missing quantity, Department for a line that cannot
            // be charged.
            grid_->leaveCell();
            grid_->setCell(row, no.kind == SaveRefusal::NoQuantity ? OutCol::Quantity : OutCol::Department);
            grid_->enterCell();
            break;
        default:
            // Any other refusal is first offered to the e-mail panel, and the generic exclamation
            // box appears only when that panel does not show it.
            if (!email_->showRefusal(no)) ui::MsgBox(no.message, ui::vbExclamation);
            break;
        }
        return false;
    }
    // Saved is set before the buttons are disabled, so any further call returns false at the first
    // check.
    Saved = true;
    cmdSave->setEnabled(false);
    cmdPrint->setEnabled(false);
    // These numbers outlive this call: cmdPrint_Click's printing uses SlipNo and ReaderSlipNo
    // after SaveCharges returns.
    SlipNo = r.Number;
    ReaderSlipNo = r.ReaderSlipNo;
    if (!r.FileNumber.isEmpty()) txtFileNumber->setText(r.FileNumber);
    // The fund viewer opens after the charges are written, titled "Surname, First [ HospNo ]".
    if (SponsorFundsOn() && CheckFundCompany(platform::Trim(txtOPDNo->text()))) {
        frmPDAF& f = frmPDAF::instance();
        f.HospNum = platform::Trim(txtHospNo->text());
        f.IdNum = platform::Trim(txtOPDNo->text());
        f.setWindowTitle(txtSname->text() + QStringLiteral(", ") + txtFname->text() + QStringLiteral(" [ ") +
                         txtHospNo->text() + QStringLiteral(" ]"));
        f.Show();
    }
    return true;
}

// Records one audit line such as "SAVE OPD REQUEST; HOSPNUM:123; IDNUM:456" under the acting
// employee.
void frmOutPatient::writeSaveAudit(const QString& what) {
    LogRequestSave(session().actingEmployeeCode(), what + QStringLiteral("; HOSPNUM:") + txtHospNo->text() +
                                                       QStringLiteral("; IDNUM:") + txtOPDNo->text());
}

// With the set-up's LoginID on, an administrator confirms each save; the
// employee confirmed is the acting user of its rows and audit.
void frmOutPatient::cmdSave_Click() {
    // The && chain runs in order (header checks, administrator confirmation, save), and the first
    // false leaves the window open with nothing logged.
    if (!HeaderChecked(false) || !security::ConfirmProtectedAction(nullptr) || !SaveCharges()) return;
    writeSaveAudit(QStringLiteral("SAVE OPD REQUEST"));
    ActivityLog().Update_LogFile(session().UserEmployeeCode, QStringLiteral("Click Save; "));
    unloadForm();
}

void frmOutPatient::cmdPrint_Click() {
    // Passing true makes HeaderChecked title its messages "Message" instead of the window title.
    if (!HeaderChecked(true) || !security::ConfirmProtectedAction(nullptr) || !SaveCharges()) return;
    writeSaveAudit(QStringLiteral("SAVE/PRINT OPD REQUEST"));
    ActivityLog().Update_LogFile(session().UserEmployeeCode, QStringLiteral("Click Save and Print; "));
    // The request stays saved whatever the printing does; a failure is reported.
    action([this] {
        const Session& s = session();
        // ClientForm takes precedence over SeparateRFCS; with neither set, only the request form
        // is printed.
        if (s.DeptSetup.ClientForm) {
            PrintConsultationForm(SlipNo);
        } else if (s.DeptSetup.SeparateRFCS) {
            PrintRequestForm(SlipNo);
            // The reader's slip exists only when reader's fees were written on it.
            if (!ReaderSlipNo.isEmpty()) PrintChargeSlipNewFormat(ReaderSlipNo);
        } else {
            PrintRequestForm(SlipNo);
        }
    });
    // The window closes after the printing attempt whether or not it succeeded.
    unloadForm();
}

// The namespace qualifier calls the free function of the same name instead of recursing into this
// member.
bool frmOutPatient::CheckChargeSlip(const QString& slipNo) { return charging::CheckChargeSlip(slipNo); }

// Account and RequestingNurse are read back from the slip after ShowChargeSlip, so any values set
// there remain in the window for later slips.
void frmOutPatient::PrintChargeSlip(const QString& slipNo) {
    ChargeSlip slip;
    slip.SlipNo = slipNo;
    slip.LastName = txtSname->text();
    slip.FirstName = txtFname->text();
    slip.MiddleName = txtMname->text();
    slip.IdNum = txtOPDNo->text();
    slip.HospNum = txtHospNo->text();
    slip.Doctor = txtDoctor->text();
    slip.DoctorID = txtDoctorID->text();
    slip.RoomNo = txtRoomNo->text();
    slip.Age = txtAge->text();
    slip.Account = Account;
    slip.RequestingNurse = RequestingNurse;
    slip.NursingRequest = NursingRequest;
    ShowChargeSlip(slip);
    Account = slip.Account;
    RequestingNurse = slip.RequestingNurse;
}

// document arrives as an int and is cast to RequestDocument. With AutoPrintForms it is printed
// directly, with the photo option; otherwise it opens as a report under shownAs, and withPhoto is
// not used on that path.
void frmOutPatient::printDocument(int document, const QString& refNum, const QString& shownAs, bool withPhoto) {
    const auto d = static_cast<RequestDocument>(document);
    if (session().DeptSetup.AutoPrintForms) {
        PrintDocument(d, refNum, txtOPDNo->text(), txtHospNo->text(), withPhoto);
    } else {
        common::ShowReportWithParams(QStringLiteral("VIZIVEDUR"), common::ReportsFolder() + DocumentFile(d), shownAs,
                                     false, DocumentParameters(d, refNum, txtOPDNo->text(), txtHospNo->text()));
    }
}

void frmOutPatient::PrintRequestForm(const QString& refNum) {
    const Session& s = session();
    // The request form needs both Right44 and the department's OPDRequestForm.
    const bool form = s.Right44 && s.DeptSetup.OPDRequestForm;
    // Under auto-print the charge slip always prints and only the request form is skipped for
    // revenue "MD"; without auto-print, "MD" prints nothing at all.
    if (s.DeptSetup.AutoPrintForms) {
        printDocument(int(RequestDocument::ChargeSlipNewFormat), refNum, QStringLiteral("CHARGESLIP"));
        if (form && s.CurrentRevenueID != QLatin1String("MD"))
            printDocument(int(RequestDocument::RequestForm), refNum, QStringLiteral("REQUESTFORM"),
                          s.RisSettings.PatientPhotoOnForm);
    } else if (s.CurrentRevenueID != QLatin1String("MD")) {
        printDocument(int(RequestDocument::ChargeSlipNewFormat), refNum, QStringLiteral("CHARGESLIP"));
        if (form) printDocument(int(RequestDocument::RequestForm), refNum, QStringLiteral("REQUESTFORM"));
    }
}

void frmOutPatient::PrintChargeSlipNewFormat(const QString& refNum) {
    printDocument(int(RequestDocument::ChargeSlipNewFormat), refNum, QStringLiteral("CHARGESLIP"));
}

// Does nothing unless siteRequestForms is on; the charge slip is shown first, and the consultation
// form follows only with OPDRequestForm.
void frmOutPatient::PrintConsultationForm(const QString& refNum) {
    const Session& s = session();
    if (!siteRules().siteRequestForms) return;
    PrintChargeSlip(refNum);
    if (!s.DeptSetup.OPDRequestForm) return;
    PrintDocument(RequestDocument::ConsultationForm, refNum, txtOPDNo->text(), txtHospNo->text());
}

// ---- File-number panel ----------------------------------------------------------------------

void frmOutPatient::noteFileNumberProposal() {
    // Whatever the box holds now becomes the proposal; a blank or all-space box is not one, and
    // saveRequest later compares the box against this text.
    ProposedFileNumber = txtFileNumber->text();
    FileNumberProposed = !platform::Trim(ProposedFileNumber).isEmpty();
}

void frmOutPatient::cmdFileNum_Click() { fileNumbers_->Pick(); }

void frmOutPatient::CmdNewFileNo_Click() {
    // Generate fills the box, and the new number is then recorded as the proposal.
    fileNumbers_->Generate();
    noteFileNumberProposal();
}

void frmOutPatient::cmdSaveFileNum_Click() {
    const QString before = txtFileNumber->text();
    // When Store leaves the box unchanged, the flag is cleared so the stored number is not sent as
    // a proposal on save.
    fileNumbers_->Store();
    // Stored (the series moved on), or replaced by a fresh proposal.
    if (txtFileNumber->text() != before) noteFileNumberProposal();
    else FileNumberProposed = false;
}

void frmOutPatient::txtFileNumber_Validate() {
    const QString before = txtFileNumber->text();
    // Only a rewrite by Validate records a new proposal; a hand-typed number leaves the old
    // proposal, which then no longer matches the box at save.
    fileNumbers_->Validate();
    if (txtFileNumber->text() != before) noteFileNumberProposal();
}

} // namespace charging
