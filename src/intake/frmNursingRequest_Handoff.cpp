// The inbox's hand-off: the selected ward request into the in-patient or the
// out-patient request window, after the brief-history panel where it asks.
#include "frmNursingRequest.h"
#include "RequestHandOff.h"

#include <charging/frmInPatient.h>
#include <charging/frmOutPatient.h>
#include <common/ModFunc_Lookups.h>
#include <common/ModFunc_Patient.h>
#include <common/ModFunc_Pricing.h>
#include <common/gridbind.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <platform/controls.h>
#include <platform/kit.h>
#include <session/session.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <utility>

namespace intake {

using namespace inbox;
using charging::frmInPatient;
using charging::frmOutPatient;

namespace {

const QString kHandoffTitle = QStringLiteral("Viderurize Rerudev Odazoz");

QString mmddyyyy(const QString& value) {
    return value.isEmpty() ? QString() : platform::Format(value, QStringLiteral("mm/dd/yyyy"));
}

} // namespace

void frmNursingRequest::grdRequest_DblClick() {
    // std::exchange reads and clears the flag in one step, so a brief history taken by "Update"
    // lets only this one run skip the panel, even when the run returns early.
    const bool historyTaken = std::exchange(historyTaken_, false);
    // A click off the data rows, or a selection in the fixed header rows, does nothing.
    if (!common::OnDataRow(*grdRequest) || grdRequest->RowSel() < grdRequest->FixedRows()) return;
    if (lblRequestNum->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Reference number is missing."), ui::vbCritical);
        return;
    }
    // A credit-memo line is recognised, never charged as an exam.
    if (lblItemID->text() == QLatin1String("00")) return;
    Session& s = session();
    const QString idNum = cur(icIdNum);
    const QString reason = WardRequestReason(s.CurrentRevenueID, idNum, lblItemID->text(), true);
    // With Setting12 on, a trimmed reason of at most one character, such as "" or ".", stops the
    // hand-off. The notice is centred across the form, 40 pixels below the grid's top, and the
    // grid and both buttons are disabled while it is shown.
    if (s.RisSettings.Setting12 && platform::Trim(reason).size() <= 1) {
        fraMsg->move((width() - fraMsg->width()) / 2, grdRequest->y() + 40);
        fraMsg->show();
        fraMsg->raise();
        for (QWidget* w : std::initializer_list<QWidget*>{grdRequest, cmdProcess, cmdCancelRequest})
            w->setEnabled(false);
        cmdOk->setFocus();
        return;
    }
    // The panel returns true when it is shown. Its "Update" calls this method again with
    // historyTaken_ set, so the request is taken without a second prompt.
    if (!historyTaken && OfferBriefHistory(idNum)) return;
    // The department code is the request number's first two characters: "XR0012" gives "XR". It is
    // set on the in-patient window on both paths.
    const QString deptCode = cur(icRequestNum).left(2);
    frmInPatient::RequestDeptCode = deptCode;
    if (!handoff::IsAdmission(idNum)) {
        // A loaded window is unloaded first, so the instance() call in LoadOutPatientRequest loads
        // it afresh with the static values set below.
        if (frmOutPatient::isLoaded()) frmOutPatient::instance().unloadForm();
        frmOutPatient::NursingRequest = true;
        frmOutPatient::IdNum = idNum;
        frmOutPatient::ItemID = cur(icItemID);
        LoadOutPatientRequest();
        return;
    }
    if (frmInPatient::isLoaded()) frmInPatient::instance().unloadForm();
    frmInPatient::NursingRequest = true;
    frmInPatient::IdNum = idNum;
    frmInPatient::ItemID = cur(icItemID);
    QString department = deptCode;
    // With Setting49 at "1", an exam that common::IsExamAllowed rejects stops here. NursingRequest
    // is reset so the in-patient window is not left in ward-request mode.
    if (s.RisSettings.Setting49 == QLatin1String("1") && !common::IsExamAllowed(department, cur(icItemID), idNum)) {
        ui::MsgBox(QStringLiteral("Non-Emergency items cannot be charged for CASH-BASIS patient(s).") +
                       QStringLiteral(" Please proceed to Cash Assessment entry. "),
                   ui::vbExclamation, kHandoffTitle);
        frmInPatient::NursingRequest = false;
        return;
    }
    LoadInPatientRequest();
}

// ---- The brief-history panel ----------------------------------------------------------------

void frmNursingRequest::buildBriefHistory() {
    fraBriefHistory = ui::make<QGroupBox>(this, QStringLiteral("fraBriefHistory"),
                                          QStringLiteral("Patients Diagnosis and Chief Complaints"));
    fraBriefHistory->setAutoFillBackground(true);
    auto* g = new QGridLayout(fraBriefHistory);
    txtDiagnosis = ui::make<QLineEdit>(fraBriefHistory, QStringLiteral("txtDiagnosis"));
    // The admission diagnosis is the ward's: shown, never written here.
    txtDiagnosis->setReadOnly(true);
    txtComplaint = ui::make<QLineEdit>(fraBriefHistory, QStringLiteral("txtComplaint"));
    // The chief complaint is capped at 500 characters.
    txtComplaint->setMaxLength(500);
    // The buddy link lets the label's mnemonic move focus to its box.
    const auto caption = [g](int row, const QString& text, QLineEdit* box) {
        auto* label = new QLabel(text);
        label->setBuddy(box);
        g->addWidget(label, row, 0);
        g->addWidget(box, row, 1);
    };
    caption(0, QStringLiteral("Admission Diagnosis : "), txtDiagnosis);
    caption(1, QStringLiteral("Reason for the Imaging Request :  "), txtComplaint);
    lblUpdateWoResult =
        ui::make<QPushButton>(fraBriefHistory, QStringLiteral("lblUpdateWoResult"), QStringLiteral("Update"));
    lblUpdateWoResult->setFlat(true);
    g->addWidget(lblUpdateWoResult, 2, 1, Qt::AlignRight);
    g->setColumnStretch(1, 1);
    // Only the width is fixed; adjustSize in OfferBriefHistory settles the height before the panel
    // is centred.
    fraBriefHistory->setFixedWidth(520);
    fraBriefHistory->hide();
    onClick(lblUpdateWoResult, [this] { lblUpdateWoResult_Click(); });
    // Enter in the complaint box runs "Update" through action().
    ui::onEnter(txtComplaint, [this] { action([this] { lblUpdateWoResult_Click(); }); });
}

bool frmNursingRequest::OfferBriefHistory(const QString& idNum) {
    // If the department does not enforce the imaging reason, the hand-off goes on without the
    // panel.
    if (!session().DeptSetup.ImagingReason) return false;
    const ClinicalHistory h = StoredClinicalHistory(platform::Trim(idNum));
    // Either entry on record is enough. A blank diagnosis with the complaint "cough" returns
    // false.
    if (!platform::Trim(h.admissionDiagnosis).isEmpty() || !platform::Trim(h.chiefComplaint).isEmpty()) return false;
    // Reached only when both stored values trim to empty, so the read-only diagnosis box shows
    // nothing usable.
    txtDiagnosis->setText(h.admissionDiagnosis);
    txtComplaint->clear();
    fraBriefHistory->adjustSize();
    fraBriefHistory->move((width() - fraBriefHistory->width()) / 2, grdRequest->y() + 40);
    fraBriefHistory->show();
    fraBriefHistory->raise();
    for (QWidget* w : std::initializer_list<QWidget*>{grdRequest, cmdProcess, cmdCancelRequest}) w->setEnabled(false);
    txtComplaint->setFocus();
    return true;
}

void frmNursingRequest::lblUpdateWoResult_Click() {
    // The diagnosis box is read-only and blank whenever the panel is shown, so in practice this
    // test requires a non-blank complaint.
    if (platform::Trim(txtDiagnosis->text()).isEmpty() && platform::Trim(txtComplaint->text()).isEmpty()) {
        ui::MsgBox(QStringLiteral("No Entry inputed for Patient's Admission Diagnosis and ChiefComplaint. These are "
                                  "requirements for diagnostic findings of the radiologist. Please provide to "
                                  "continue."));
        txtComplaint->setFocus();
        return;
    }
    // The selected row is unchanged while the panel is open, because the grid is disabled.
    const QString idNum = platform::Trim(cur(icIdNum));
    // On failure the panel stays open and the grid and buttons stay disabled, so the complaint can
    // be entered again.
    if (!RecordChiefComplaint(idNum, platform::Trim(txtComplaint->text()))) {
        ui::MsgBox(QStringLiteral("The admission ") + idNum +
                       QStringLiteral(" is not on record: the chief complaint was not recorded."),
                   ui::vbExclamation);
        return;
    }
    fraBriefHistory->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{grdRequest, cmdProcess, cmdCancelRequest}) w->setEnabled(true);
    historyTaken_ = true;
    // The request is taken at once; the flag set above makes the hand-off skip the panel this
    // time.
    grdRequest_DblClick();
}

bool frmNursingRequest::fillTarget(const std::function<void()>& fill, const std::function<void()>& unloadTarget) {
    // A failed fill runs unloadTarget, which unloads the window and resets its ward-request flag;
    // the caller then keeps the inbox open.
    if (action(fill)) return true;
    // The window may have loaded this request's rows: it is not kept.
    unloadTarget();
    return false;
}

void frmNursingRequest::LoadInPatientRequest() {
    const Session& s = session();
    // The room class is looked up from the trimmed room before the window loads.
    const QString roomClass = RoomClassOf(platform::Trim(cur(icRoom)));
    // The item comes from the selection row (RowSel), while every other field comes from the
    // current row (Row).
    const QString idNum = cur(icIdNum), item = sel(icItemID);
    const bool filled = fillTarget(
        [&] {
            // Set before instance(), because instance() loads the window, and the window's load
            // reads these static values.
            frmInPatient::RequestingNurse = cur(icNurse);
            frmInPatient& w = frmInPatient::instance(); // loads the ward's request rows
            // With Setting35 on, the send-for-payment choice is shown for every patient whose
            // common::Check_IfHMO result is not "P".
            if (s.RisSettings.Setting35) w.ShowSendPayment(common::Check_IfHMO(idNum) != QLatin1String("P"));
            frmInPatient::HandedPatient p;
            p.HospNum = cur(icHospNum);
            p.LastName = cur(icLastName);
            p.FirstName = cur(icFirstName);
            p.MiddleName = cur(icMiddleName);
            // Birth and admission dates are passed as mm/dd/yyyy, and an empty date stays empty.
            // The out-patient path passes the birth date unchanged.
            p.BirthDate = mmddyyyy(cur(icBirthDate));
            p.Age = cur(icAge);
            p.House = cur(icHouse);
            p.Barangay = cur(icBarangay);
            p.Town = cur(icTown);
            p.Philhealth = common::GetInPatientPhilhealthNum(idNum);
            p.CivilStatus = CivilStatusText(platform::Trim(cur(icCivilStatus)));
            // Any sex code other than "M", blank included, becomes "F" and "Female".
            const bool male = cur(icSex) == QLatin1String("M");
            p.Sex = male ? QStringLiteral("M") : QStringLiteral("F");
            p.Gender = male ? QStringLiteral("Male") : QStringLiteral("Female");
            p.AdmNo = idNum;
            p.RoomNo = cur(icRoom);
            p.AdmDate = mmddyyyy(cur(icAdmDate));
            p.ItemID = item;
            p.AccountName = common::GetAccountDisplay(idNum);
            p.Remarks = cur(icRemarks);
            w.HandOverPatient(p);
            frmInPatient::RoomClassID = roomClass;
            frmInPatient::NursingRemarks = cur(icRemarks);
            w.ComputeTotal();
            w.GetDiagnosis();
            // Setting 51 at 1: the ward's amounts stand; otherwise the rate chain prices the exam.
            const QString s51 = platform::Trim(s.RisSettings.Setting51);
            // A trimmed Setting51 with the value 1 skips PriceHandedExam through short-circuiting.
            // Otherwise the saves are enabled only if the exam could be priced.
            const bool priced = platform::Val(s51) == 1 || w.PriceHandedExam(item);
            w.EnableSaves(priced);
        },
        [] {
            if (frmInPatient::isLoaded()) frmInPatient::instance().unloadForm();
            frmInPatient::NursingRequest = false;
        });
    // On failure the inbox stays open, and s_next is left as it was.
    if (!filled) return;
    unloadForm();
    // Show() runs this only after the inbox has closed, so the request window opens after the
    // inbox's unloadForm.
    s_next = [] { frmInPatient::instance().Show(); };
}

void frmNursingRequest::LoadOutPatientRequest() {
    const Session& s = session();
    const QString idNum = cur(icIdNum);
    const bool filled = fillTarget(
        [&] {
            frmOutPatient::RequestingNurse = cur(icNurse);
            frmOutPatient::HospNum = cur(icHospNum);
            // The account and the cash flag are reset before instance() loads the window, so no
            // earlier patient's values reach the load.
            frmOutPatient::Account.clear();
            frmOutPatient::CashRequest = false;
            frmOutPatient& w = frmOutPatient::instance(); // loads the ward's request rows
            if (s.RisSettings.Setting35) w.ShowSendForPayment(common::Check_IfHMO(idNum) != QLatin1String("P"));
            frmOutPatient::HandedPatient p;
            p.HospNum = cur(icHospNum);
            p.IdNum = idNum;
            // Out-patients are always given the room "OPD".
            p.RoomNo = QStringLiteral("OPD");
            p.LastName = cur(icLastName);
            p.FirstName = cur(icFirstName);
            p.MiddleName = cur(icMiddleName);
            p.BirthDate = cur(icBirthDate);
            p.Age = cur(icAge);
            p.Gender = frmOutPatient::GenderOf(cur(icSex));
            p.CivilStatus = CivilStatusText(platform::Trim(cur(icCivilStatus)));
            p.House = cur(icHouse);
            p.Barangay = cur(icBarangay);
            p.Town = cur(icTown);
            p.Philhealth = common::GetOutPatientPhilhealthNum(idNum);
            w.HandOverPatient(p);
            // The account is filled after HandOverPatient, once the patient is on the window.
            handoff::FillOutPatientAccount(w, idNum);
            QString doctorID = cur(icDoctorID), doctor = cur(icDoctorName);
            // If the row has no doctor ID, the attending doctor's ID is used. The name is looked
            // up only when that ID is found; otherwise the blank ID goes with the row's name.
            if (platform::Trim(doctorID).isEmpty()) {
                doctorID = common::GetAttendingDoctorID(idNum);
                if (!platform::Trim(doctorID).isEmpty()) doctor = common::GetDoctorsName(platform::Trim(doctorID));
            }
            w.SetRequestingDoctor(doctorID, doctor);
            frmOutPatient::NursingRemarks = cur(icRemarks);
            w.SetWardRemarks(cur(icRemarks));
            w.GetDiagnosis();
            // The patient's identity is locked last, after every field has been filled.
            handoff::LockIdentity(w);
        },
        [] {
            if (frmOutPatient::isLoaded()) frmOutPatient::instance().unloadForm();
            frmOutPatient::NursingRequest = false;
        });
    if (!filled) return;
    unloadForm();
    s_next = [] { frmOutPatient::instance().Show(); };
}

} // namespace intake
