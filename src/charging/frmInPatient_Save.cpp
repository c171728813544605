// Saving the in-patient request (Save, Save&Print): the checks, the request
// read from the window, the one-transaction save, the audit row, and the
// request form and charge slip.
#include "RequestLines.h"
#include "frmInPatient.h"

#include "ChargeSlipPrinting.h"
#include "InPatientQueries.h"
#include "ChargeSave.h"
#include "InPatientSave.h"
#include "PatientHeader.h"
#include "OutPatientAssessment.h"

#include <common/Form.h>
#include <common/clsFunction.h>
#include <common/ModFunc_ChargeSlip.h>
#include <common/ModFunc_Lookups.h>
#include <common/ModFunc_Patient.h>
#include <common/modReport.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <session/session.h>
#include <session/siterules.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

namespace charging {

// The grid's columns by name.
using InCol = InPatientColumn;

namespace {
const QString kSaveTitle = QString::fromLatin1(ui::kMsgTitle);
}

bool frmInPatient::ReasonGiven() {
    if (!session().DeptSetup.ImagingReason) return true;
    if (!GetDiagnosis()) return false;
    if (!platform::Trim(txtReason->text()).isEmpty()) return true;
    // The grid stays open: the reason can be typed and the save repeated.
    SayNoReason(txtReason);
    return false;
}

void frmInPatient::cmdSave_Click() {
    if (!SaveConfirmed(false)) return;
    common::LogActivity(QStringLiteral("Click Save; "));
    unloadForm();
}

void frmInPatient::cmdPrint_Click() {
    const std::optional<QString> slip = SaveConfirmed(true);
    if (!slip) return;
    // The request is saved: a printing failure is reported, and the window
    // still closes so that the request cannot be charged twice.
    action([&] { PrintRequestForm(*slip); });
    unloadForm();
}

std::optional<QString> frmInPatient::SaveConfirmed(bool printing) {
    Session& s = session();
    if (!ReasonGiven()) return std::nullopt;
    const QString doctorID = txtDoctorID->text();
    if (printing && doctorID != QLatin1String("0") && !common::IsCoDoctor(doctorID)) {
        ui::MsgBox(QStringLiteral("Pls verify the doctor code."), ui::vbInformation, QStringLiteral("Message"));
        txtDoctorID->setFocus();
        return std::nullopt;
    }
    if (platform::Trim(txtDoctor->text()).isEmpty()) {
        ui::MsgBox(QStringLiteral("Pls verify the doctor name."), ui::vbInformation, QStringLiteral("Message"));
        txtDoctor->setFocus();
        return std::nullopt;
    }
    // Save & Print asks no confirmation of a six-character employee code where the site says so.
    const bool ask = s.DeptSetup.LoginID &&
                     (!printing || !siteRules().sixCharacterCodesUnconfirmed || s.currentEmployeeCode().size() != 6);
    if (ask && !security::VerifyAdministrator()) return std::nullopt;
    // Without a confirmation asked, the logged-in user acts.
    const QString actor = ask ? s.VerifiedEmployeeID : s.currentEmployeeCode();
    const std::optional<QString> slip = SaveInPatientRequest(actor);
    if (!slip) return slip;
    inpatient::LogInPatientSave(
        actor, printing ? QStringLiteral("SAVE/PRINT IPD REQUEST; ") : QStringLiteral("SAVE IN-PATIENT REQUEST; "),
        txtHospNo->text(), txtAdmNo->text());
    return slip;
}

PatientHeader frmInPatient::patientHeader() const {
    return PatientHeader(*this, {.HospNum = txtHospNo,
                                 .IdNum = txtAdmNo,
                                 .RoomID = txtRoomNo,
                                 .BriefHistory = [this] { return txtBriefKo->text(); },
                                 .FileNumber = txtFileNumber});
}

std::optional<QString> frmInPatient::SaveInPatientRequest(const QString& actor) {
    using namespace inpatient;
    Session& s = session();
    const QString adm = txtAdmNo->text();
    const int rows = grdTable->Rows();

    // Cash basis, for the section of every line. Lines the patient may not be
    // charged are left out of the save, but only once the user has seen them
    // named and agreed; the window keeps them until the save succeeds.
    QSet<int> leftOut;
    const QString s49 = platform::Trim(s.RisSettings.Setting49);
    if (platform::IsNumeric(s49) && platform::Val(s49) != 0) {
        QStringList names;
        int coded = 0;
        for (int r = 1; r < rows; ++r) {
            if (grdTable->TextMatrix(r, InCol::Code).isEmpty()) continue;
            ++coded;
            QString dept = grdTable->TextMatrix(r, InCol::Department);
            if (common::IsExamAllowed(dept, grdTable->TextMatrix(r, InCol::Code), adm)) continue;
            leftOut.insert(r);
            names << QStringLiteral("  ") + grdTable->TextMatrix(r, InCol::Exam) + QStringLiteral(" (") +
                         grdTable->TextMatrix(r, InCol::Department) + QStringLiteral(" ") +
                         grdTable->TextMatrix(r, InCol::Code) + QStringLiteral(")");
        }
        if (!leftOut.isEmpty()) {
            const QString list = names.join(QStringLiteral("\r\n"));
            if (leftOut.size() == coded) {
                ui::MsgBox(QStringLiteral("These items cannot be charged to this patient:\r\n") + list +
                               QStringLiteral("\r\nNothing is saved. Please proceed to Cash Assessment entry."),
                           ui::vbExclamation, kSaveTitle);
                return std::nullopt;
            }
            if (ui::MsgBox(QStringLiteral("These items cannot be charged to this patient and will be left out:\r\n") +
                               list + QStringLiteral("\r\nSave the other items?"),
                           ui::vbYesNo | ui::vbQuestion, kSaveTitle) != ui::vbYes)
                return std::nullopt;
        }
    } else {
        for (int r = 1; r < rows; ++r) {
            if (grdTable->TextMatrix(r, InCol::Code).isEmpty()) continue;
            const QString flag = SectionClearance(adm, SectionNumberOf(grdTable->TextMatrix(r, InCol::Department)));
            if (flag == QLatin1String("False") || flag == QLatin1String("0")) {
                ui::MsgBox(QStringLiteral("Patient has been placed under cash basis. ") +
                               QStringLiteral("Please contact the credit and collections officer."),
                           ui::vbExclamation, kSaveTitle);
                return std::nullopt;
            }
        }
    }
    ChargeRequest q;
    for (int r = 1; r < rows; ++r) {
        if (leftOut.contains(r)) continue;
        RequestItem l;
        static_cast<ChargeLine&>(l) = ReadLine(*lines_, r, LineColumns::InPatient());
        l.Row = r;
        l.Supplies = SuppliesOfRow(*grdSupplies, r);
        q.Lines << l;
    }
    q.Header = patientHeader().header();
    q.Header.RadTechID = txtRadTechID->text();
    q.Header.PerformReason = txtPReason->text();
    q.Header.ActingUser = actor;
    q.Flags.FileNumberProposed = FileNumberProposed && txtFileNumber->text() == ProposedFileNumber;
    q.Flags.Portable = chkPortable->isChecked();
    q.Flags.Stat = chkStat->isChecked();
    q.Flags.NursingRequest = NursingRequest;
    q.Flags.SchedRequest = SchedRequest;
    // Only the rows of a ward request carry its number (column RequestNum).
    q.Flags.WardLines = true;
    if (SchedRequest) q.Header.BookedItems = bookedItems_;
    q.Flags.EmailsOffered = s.RisSettings.EmailDetails && s.RisSettings.Setting04;
    const SaveOutcome saved = charging::SaveInPatientRequest(q);
    if (saved.refusal) {
        const SaveRefusal& no = *saved.refusal;
        switch (no.kind) {
        case SaveRefusal::NoQuantity:
        case SaveRefusal::NotChargeable: {
            const bool quantity = no.kind == SaveRefusal::NoQuantity;
            ui::MsgBox(no.message, quantity ? ui::vbInformation : ui::vbExclamation, quantity ? QString() : kSaveTitle);
            grid_->setCell(q.Lines[no.line].Row, quantity ? InCol::Quantity : InCol::Code);
            grid_->enterCell();
            break;
        }
        case SaveRefusal::UnknownDoctor: ui::MsgBox(no.message, ui::vbExclamation, kSaveTitle); break;
        default:
            // The addresses the request needs are asked for in the e-mail panel.
            if (!email_->showRefusal(no)) ui::MsgBox(no.message, ui::vbExclamation);
            break;
        }
        return std::nullopt;
    }
    txtCSlip->setText(saved.Number);
    cmdSave->setEnabled(false);
    cmdPrint->setEnabled(false);
    return saved.Number;
}

void frmInPatient::PrintRequestForm(const QString& ReferenceNo) {
    const Session& s = session();
    const auto print = [&](RequestDocument d, bool photo) {
        PrintDocument(d, ReferenceNo, platform::Trim(txtAdmNo->text()), txtHospNo->text(), photo);
    };
    if (s.Right44 && (NursingRequest || s.DeptSetup.AdmRequestForm))
        print(RequestDocument::RequestForm, s.RisSettings.PatientPhotoOnForm);
    print(RequestDocument::ChargeSlipNewFormat, false);
    common::LogActivity(QStringLiteral("Click Print Request Form from Communication; "));
}

// ---- Send for payment ----------------------------------------------------------

void frmInPatient::cmdSendPayment_Click() {
    if (!ConfirmSendForPayment()) return;
    ChargeRequest q;
    q.Header = patientHeader().header();
    q.Header.WardRequest = SourceRequestNum;
    // Each line marks its own ward request (its Reference), which must still be open.
    q.Flags.WardLines = true;
    for (int r = 1; r < lines_->Rows(); ++r) {
        RequestItem l;
        static_cast<ChargeLine&>(l) = ReadLine(*lines_, r, LineColumns::InPatient());
        l.Row = r;
        q.Lines << l;
    }
    // An empty request takes no number and sends nothing, and asks for no override.
    const SavePipeline send(SaveVariant::SendForPayment());
    if (const auto no = send.Check(q)) {
        ui::MsgBox(no->message, ui::vbExclamation);
        return;
    }
    // With LoginID on the sending needs the override; its employee acts.
    if (!security::ConfirmProtectedAction(&q.Header.ActingUser)) return;
    const SaveOutcome sent = send.Save(q);
    if (sent.refusal) {
        ui::MsgBox(sent.refusal->message, ui::vbExclamation);
        return;
    }
    cmdSendPayment->setEnabled(false);
    cmdSave->setEnabled(false);
    cmdPrint->setEnabled(false);
    // Sent: a printing failure is reported and the window still closes.
    action([&] { PrintRequestForm(sent.Number); });
    common::LogActivity(QStringLiteral("Click Save; "));
    unloadForm();
}

} // namespace charging
