// The inbox's hand-off: the selected ward request into the in-patient or the
// out-patient request window.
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
#include <session/session.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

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
    if (s.RisSettings.Setting12 && platform::Trim(reason).size() <= 1) {
        fraMsg->move((width() - fraMsg->width()) / 2, grdRequest->y() + 40);
        fraMsg->show();
        fraMsg->raise();
        for (QWidget* w : std::initializer_list<QWidget*>{grdRequest, cmdProcess, cmdCancelRequest})
            w->setEnabled(false);
        cmdOk->setFocus();
        return;
    }
    const QString deptCode = cur(icRequestNum).left(2);
    frmInPatient::RequestDeptCode = deptCode;
    if (!handoff::IsAdmission(idNum)) {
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
    if (s.RisSettings.Setting49 == QLatin1String("1") && !common::IsExamAllowed(department, cur(icItemID), idNum)) {
        ui::MsgBox(QStringLiteral("Non-Emergency items cannot be charged for CASH-BASIS patient(s).") +
                       QStringLiteral(" Please proceed to Cash Assessment entry. "),
                   ui::vbExclamation, kHandoffTitle);
        frmInPatient::NursingRequest = false;
        return;
    }
    LoadInPatientRequest();
}

bool frmNursingRequest::fillTarget(const std::function<void()>& fill, const std::function<void()>& unloadTarget) {
    if (action(fill)) return true;
    // The window may have loaded this request's rows: it is not kept.
    unloadTarget();
    return false;
}

void frmNursingRequest::LoadInPatientRequest() {
    const Session& s = session();
    const QString roomClass = RoomClassOf(platform::Trim(cur(icRoom)));
    const QString idNum = cur(icIdNum), item = sel(icItemID);
    const bool filled = fillTarget(
        [&] {
            frmInPatient::RequestingNurse = cur(icNurse);
            frmInPatient& w = frmInPatient::instance(); // loads the ward's request rows
            if (s.RisSettings.Setting35) w.ShowSendPayment(common::Check_IfHMO(idNum) != QLatin1String("P"));
            frmInPatient::HandedPatient p;
            p.HospNum = cur(icHospNum);
            p.LastName = cur(icLastName);
            p.FirstName = cur(icFirstName);
            p.MiddleName = cur(icMiddleName);
            p.BirthDate = mmddyyyy(cur(icBirthDate));
            p.Age = cur(icAge);
            p.House = cur(icHouse);
            p.Barangay = cur(icBarangay);
            p.Town = cur(icTown);
            p.Philhealth = common::GetInPatientPhilhealthNum(idNum);
            p.CivilStatus = CivilStatusText(platform::Trim(cur(icCivilStatus)));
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
            const bool priced = platform::Val(s51) == 1 || w.PriceHandedExam(item);
            w.EnableSaves(priced);
        },
        [] {
            if (frmInPatient::isLoaded()) frmInPatient::instance().unloadForm();
            frmInPatient::NursingRequest = false;
        });
    if (!filled) return;
    unloadForm();
    s_next = [] { frmInPatient::instance().Show(); };
}

void frmNursingRequest::LoadOutPatientRequest() {
    const Session& s = session();
    const QString idNum = cur(icIdNum);
    const bool filled = fillTarget(
        [&] {
            frmOutPatient::RequestingNurse = cur(icNurse);
            frmOutPatient::HospNum = cur(icHospNum);
            frmOutPatient::Account.clear();
            frmOutPatient::CashRequest = false;
            frmOutPatient& w = frmOutPatient::instance(); // loads the ward's request rows
            if (s.RisSettings.Setting35) w.ShowSendForPayment(common::Check_IfHMO(idNum) != QLatin1String("P"));
            handoff::FillNames(w, cur(icHospNum), cur(icLastName), cur(icFirstName), cur(icMiddleName));
            w.SetAgeAndSex(cur(icAge),
                           cur(icSex) == QLatin1String("M") ? QStringLiteral("Male") : QStringLiteral("Female"));
            w.SetAddress(cur(icHouse), cur(icBarangay), cur(icTown));
            handoff::FillOutPatientVisit(w, idNum);
            QString doctorID = cur(icDoctorID), doctor = cur(icDoctorName);
            if (platform::Trim(doctorID).isEmpty()) {
                doctorID = common::GetAttendingDoctorID(idNum);
                if (!platform::Trim(doctorID).isEmpty()) doctor = common::GetDoctorsName(platform::Trim(doctorID));
            }
            w.SetRequestingDoctor(doctorID, doctor);
            frmOutPatient::NursingRemarks = cur(icRemarks);
            w.SetWardRemarks(cur(icRemarks));
            w.GetDiagnosis();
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
