// Save and Save&Print: the request, its charges and fees in one transaction,
// then the audit row, the printed forms, the sponsor-fund view and the exit.
// Also the charge slip, the request forms and the file-number panel.
#include "frmOutPatient.h"

#include "RequestPanels.h"

#include "ChargeSlipPrinting.h"
#include "FileNumbers.h"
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

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace charging {

// The grid's columns by name.
using OutCol = OutPatientColumn;

// Named, not anonymous: the unity build compiles this folder's files together.
namespace opsavewin {
bool isOnFlag(const QString& flag) {
    const QString f = platform::Trim(flag);
    return f == QLatin1String("1") || f.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}
} // namespace opsavewin

SaveLine frmOutPatient::saveLine(int row) const {
    SaveLine l;
    for (int c = 0; c < grdTable->Cols(); ++c) l.cells << grdTable->TextMatrix(row, c);
    return l;
}

OutPatientSaveInput frmOutPatient::saveInput() const {
    OutPatientSaveInput in;
    in.ORNo = txtORNo->text();
    in.HospNo = txtHospNo->text();
    in.OPDNo = txtOPDNo->text();
    in.DoctorID = txtDoctorID->text();
    in.Doctor = txtDoctor->text();
    in.RoomNo = txtRoomNo->text();
    in.LastName = txtSname->text();
    in.FirstName = txtFname->text();
    in.MiddleName = txtMname->text();
    in.AccountNum = txtAccountNum->text();
    in.RadTechID = txtRadTechID->text();
    in.PReason = txtPReason->text();
    in.FileNumber = txtFileNumber->text();
    in.FileNumberProposed = FileNumberProposed && txtFileNumber->text() == ProposedFileNumber;
    in.Reason = txtReason->text();
    in.BriefHistory = txtBriefHistory->toPlainText();
    in.Media = txtMedia->text();
    in.Creatinine = txtCreatinine->text();
    in.EKG = txtEKG->text();
    in.Oximeter = txtOximeter->text();
    in.Particular = txtParticular->text();
    in.Relevant = txtRelevant->text();
    in.Precaution = txtPrecaution->text();
    in.Portable = chkPortable->isChecked();
    in.Stat = chkStat->isChecked();
    for (int i = 0; i < 3; ++i) in.EmailAdd[i] = txtEmailAdd[i]->text();
    in.NursingRequest = NursingRequest;
    in.SchedRequest = SchedRequest;
    for (int r = 1; r < grdTable->Rows(); ++r) in.Lines << saveLine(r);
    for (int r = 1; r < grdSupplies->Rows(); ++r) {
        SaveSupply s;
        s.RevenueID = grdSupplies->TextMatrix(r, SupplyColumn::RevenueID);
        s.ItemID = grdSupplies->TextMatrix(r, SupplyColumn::ItemID);
        s.Quantity = grdSupplies->TextMatrix(r, SupplyColumn::Quantity);
        s.Location = grdSupplies->TextMatrix(r, SupplyColumn::Location);
        s.InventoryCode = grdSupplies->TextMatrix(r, SupplyColumn::InventoryCode);
        s.ExamCode = grdSupplies->TextMatrix(r, SupplyColumn::ExamCode);
        s.ExamRow = grdSupplies->TextMatrix(r, SupplyColumn::ExamRow).toInt();
        if (!platform::Trim(s.ItemID).isEmpty()) in.Supplies << s;
    }
    return in;
}

bool frmOutPatient::SaveCharges() {
    // A request is saved once: the window closes after a successful save.
    if (Saved) return false;
    const OutPatientSaveResult r = SaveOutPatientRequest(saveInput());
    switch (r.status) {
    case OutPatientSaveResult::NoEntries:
        ui::MsgBox(QStringLiteral("There are no entries to be saved."), ui::vbExclamation);
        return false;
    case OutPatientSaveResult::NoQuantity:
        ui::MsgBox(QStringLiteral("Please indicate the quantity for the exam '") + r.exam + QStringLiteral("'."),
                   ui::vbInformation, QStringLiteral("Outpatient Charges"));
        grid_->leaveCell();
        grid_->setCell(r.line, OutCol::Quantity);
        grid_->enterCell();
        return false;
    case OutPatientSaveResult::NoEmailAddress:
        ui::MsgBox(QStringLiteral("Atleast 1 email address is required."), ui::vbInformation);
        cmdEmailDetails_Click();
        return false;
    case OutPatientSaveResult::InvalidEmailAddress:
        ui::MsgBox(QStringLiteral("Invalid Email address"));
        fraEmail->show();
        fraEmail->raise();
        txtEmailAdd[r.emailBox]->setFocus();
        return false;
    case OutPatientSaveResult::NotChargeable:
        ui::MsgBox(QStringLiteral("The exam '") + r.exam +
                       QStringLiteral("' belongs to no section, doctors' department or stock location, and cannot be "
                                      "charged. Please remove it or enter it again."),
                   ui::vbInformation, QStringLiteral("Outpatient Charges"));
        grid_->leaveCell();
        grid_->setCell(r.line, OutCol::Department);
        grid_->enterCell();
        return false;
    case OutPatientSaveResult::Saved: break;
    }
    Saved = true;
    cmdSave->setEnabled(false);
    cmdPrint->setEnabled(false);
    SlipNo = r.SlipNo;
    ReaderSlipNo = r.ReaderSlipNo;
    if (!r.FileNumber.isEmpty()) txtFileNumber->setText(r.FileNumber);
    if (opsavewin::isOnFlag(session().HospitalInfo.PDAF) && CheckFundCompany(platform::Trim(txtOPDNo->text()))) {
        frmPDAF& f = frmPDAF::instance();
        f.HospNum = platform::Trim(txtHospNo->text());
        f.IdNum = platform::Trim(txtOPDNo->text());
        f.setWindowTitle(txtSname->text() + QStringLiteral(", ") + txtFname->text() + QStringLiteral(" [ ") +
                         txtHospNo->text() + QStringLiteral(" ]"));
        f.Show();
    }
    return true;
}

void frmOutPatient::writeSaveAudit(const QString& what) {
    LogRequestSave(session().actingEmployeeCode(), what + QStringLiteral("; HOSPNUM:") + txtHospNo->text() +
                                                       QStringLiteral("; IDNUM:") + txtOPDNo->text());
}

// With the set-up's LoginID on, an administrator confirms each save; the
// employee confirmed is the acting user of its rows and audit.
void frmOutPatient::cmdSave_Click() {
    if (!HeaderChecked(false) || !security::ConfirmProtectedAction(nullptr) || !SaveCharges()) return;
    writeSaveAudit(QStringLiteral("SAVE OPD REQUEST"));
    ActivityLog().Update_LogFile(session().UserEmployeeCode, QStringLiteral("Click Save; "));
    unloadForm();
}

void frmOutPatient::cmdPrint_Click() {
    if (!HeaderChecked(true) || !security::ConfirmProtectedAction(nullptr) || !SaveCharges()) return;
    writeSaveAudit(QStringLiteral("SAVE/PRINT OPD REQUEST"));
    ActivityLog().Update_LogFile(session().UserEmployeeCode, QStringLiteral("Click Save and Print; "));
    // The request stays saved whatever the printing does; a failure is reported.
    runAction([this] {
        const Session& s = session();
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
    unloadForm();
}

bool frmOutPatient::CheckChargeSlip(const QString& slipNo) { return charging::CheckChargeSlip(slipNo); }

void frmOutPatient::PrintChargeSlip(const QString& slipNo) {
    ChargeSlip slip;
    slip.SlipNo = slipNo;
    slip.LastName = txtSname->text();
    slip.FirstName = txtFname->text();
    slip.MiddleName = txtMname->text();
    slip.IdNum = txtOPDNo->text();
    slip.HospNum = txtHospNo->text();
    slip.Doctor = txtDoctor->text();
    slip.RoomNo = txtRoomNo->text();
    slip.Age = txtAge->text();
    slip.Account = Account;
    slip.RequestingNurse = RequestingNurse;
    slip.NursingRequest = NursingRequest;
    ShowChargeSlip(slip);
    Account = slip.Account;
    RequestingNurse = slip.RequestingNurse;
}

void frmOutPatient::printDocument(int document, const QString& refNum, const QString& shownAs, bool withPhoto) {
    const auto d = static_cast<RequestDocument>(document);
    const QString file = common::ReportsFolder() + DocumentFile(d);
    const QVariantList values = DocumentParameters(d, refNum, txtOPDNo->text(), txtHospNo->text());
    if (session().DeptSetup.AutoPrintForms) {
        common::PrepareReport(file, QStringLiteral("VIZIVEDUR"), values);
        if (withPhoto && common::ReportOpened)
            common::PrepareSubreport(QStringLiteral("PatientPhoto.rpt"), QStringLiteral("Patient_data"),
                                     {txtHospNo->text()});
        common::ShowReport(false, QStringLiteral("Vizivedur Request Form"), true, 1, QString(), QString(), QString(),
                           QString(), QString());
    } else {
        common::ShowReportWithParams(QStringLiteral("VIZIVEDUR"), file, shownAs, false, values);
    }
}

void frmOutPatient::PrintRequestForm(const QString& refNum) {
    const Session& s = session();
    const bool form = s.Right44 && s.DeptSetup.OPDRequestForm;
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

void frmOutPatient::PrintConsultationForm(const QString& refNum) {
    const Session& s = session();
    if (s.HospitalInfo.ClientName != QLatin1String("FENWIL")) return;
    PrintChargeSlip(refNum);
    if (!s.DeptSetup.OPDRequestForm) return;
    common::PrepareReport(
        common::ReportsFolder() + DocumentFile(RequestDocument::ConsultationForm), QStringLiteral("VIZIVEDUR"),
        DocumentParameters(RequestDocument::ConsultationForm, refNum, txtOPDNo->text(), txtHospNo->text()));
    common::ShowReport(false, QStringLiteral("Vizivedur Request Form"), s.DeptSetup.AutoPrintForms, 1, QString(),
                       QString(), QString(), QString(), QString());
}

// ---- File-number panel ----------------------------------------------------------------------

void frmOutPatient::cmdFileNum_Click() {
    if (ShowStoredFileNumber(*txtFileNumber, txtHospNo->text())) FileNumberProposed = false;
}

void frmOutPatient::CmdNewFileNo_Click() {
    FileNumberProposed = ProposeNewFileNumber(*txtFileNumber, txtOPDNo->text(), ProposedFileNumber);
    ConfirmNewFileNumber();
}

void frmOutPatient::ConfirmNewFileNumber() {
    if (!platform::Trim(txtFileNumber->text()).isEmpty()) {
        CmdNewFileNo->setEnabled(true);
        cmdSaveFileNum->setEnabled(true);
        return;
    }
    // No series: asking again cannot produce a number, so the question is
    // asked once and the buttons stay usable.
    ui::MsgBox(QStringLiteral("The section has no file-number series. Please contact IT Department."),
               ui::vbInformation);
    CmdNewFileNo->setEnabled(true);
    cmdSaveFileNum->setEnabled(true);
}

void frmOutPatient::cmdSaveFileNum_Click() {
    if (platform::Trim(txtFileNumber->text()).isEmpty()) {
        ui::MsgBox(QStringLiteral("No file number found!"), ui::vbOKOnly);
        return;
    }
    // A proposed number is taken from the series now, so that two
    // workstations proposing the same number store two numbers; a typed or
    // found number is stored and the series moves on all the same.
    if (FileNumberProposed && txtFileNumber->text() == ProposedFileNumber)
        txtFileNumber->setText(SaveFileNumber(txtFileNumber->text(), true, txtOPDNo->text(), txtHospNo->text(),
                                              txtSname->text(), txtFname->text(), txtMname->text()));
    else
        StoreFileNumberAndAdvance(session().CurrentRevenueID, platform::Trim(txtFileNumber->text()), txtHospNo->text(),
                                  txtSname->text(), txtFname->text(), txtMname->text());
    FileNumberProposed = false;
    ui::MsgBox(QStringLiteral("File Number Saved!"), ui::vbOKOnly);
}

void frmOutPatient::txtFileNumber_Validate() {
    CheckTypedFileNumber(*txtFileNumber, txtHospNo->text(), FileNumberProposed, [this] { CmdNewFileNo_Click(); });
}

} // namespace charging
