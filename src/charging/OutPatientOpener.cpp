/*
 * Opens the out-patient request window for a patient picked in the outpatient search.
 * chargeOutPatient validates the pick and stops with a message when the bill was closed today or
 * when a personal account meets the cash-only setting. Otherwise it sets the window's static
 * patient fields, hands the window the patient's details, account, requesting doctor and file
 * number, and shows it. ChargeOutPatient is the public entry and runs this whole path inside
 * ui::guardAs.
 */
#include "OutPatientOpener.h"

#include "frmOutPatient.h"

#include <common/ModFunc_Lookups.h>
#include <common/ModFunc_Patient.h>
#include <lookup/clsOutpatientSearch.h>
#include <platform/convert.h>
#include <platform/kit.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QLabel>
#include <QLineEdit>

namespace charging {

namespace {

void chargeOutPatient() {
    Session& s = session();
    lookup::clsOutpatientSearch p;
    // A search that ends without a valid patient returns with no message.
    if (!p.ValidatePatient(QString())) return;
    const QString today = common::GetDateToday().toString(QStringLiteral("MM/dd/yyyy"));
    // The first ten characters of BillingDate are read as yyyy-MM-dd and rewritten as MM/dd/yyyy
    // to match today's text. An empty BillingDate leaves billed empty, which skips the closed-bill
    // check.
    const QString billed = p.BillingDate.isEmpty()
                               ? QString()
                               : QDate::fromString(p.BillingDate.left(10), QStringLiteral("yyyy-MM-dd"))
                                     .toString(QStringLiteral("MM/dd/yyyy"));
    // Only a bill dated today blocks charging; an earlier billing date lets charges through.
    if (!billed.isEmpty() && (billed == today || p.BillingDate == today)) {
        ui::MsgBox(QStringLiteral("Cannot post charges because the patient's account has already been closed. \r\n"
                                  "Please contact BILLING DEPARTMENT for further instructions."),
                   ui::vbExclamation, QStringLiteral("Closed Bill"));
        return;
    }
    // A hospital number equal to the account number marks a personal account; it is refused only
    // when PersonalAccountCashOnly is set.
    if (p.HospitalNumber == p.AccountNum && s.RisSettings.PersonalAccountCashOnly) {
        ui::MsgBox(QStringLiteral("Patient`s with Personal Account is Not Allowed.\r\n"
                                  "Please Use Cash Assessment Entry Option for this Patient."),
                   ui::vbInformation, QStringLiteral("Message"));
        return;
    }
    frmOutPatient::IdNum = p.Idnumber;
    frmOutPatient::HospNum = p.HospitalNumber;
    frmOutPatient::Account = p.company;
    frmOutPatient& w = frmOutPatient::instance();
    frmOutPatient::HandedPatient h;
    h.HospNum = p.HospitalNumber;
    h.IdNum = p.Idnumber;
    // The room is always OPD on this path.
    h.RoomNo = QStringLiteral("OPD");
    h.LastName = p.LastName;
    h.FirstName = p.FirstName;
    h.MiddleName = p.MiddleName;
    h.BirthDate = p.BirthDate;
    h.Age = p.Age;
    h.Gender = frmOutPatient::GenderOf(p.Sex);
    h.CivilStatus = common::GetCivilStatus(p.CivilStatus);
    h.House = p.HouseStreet;
    h.Barangay = p.Barangay;
    h.Town = common::TownAndProvince(p.Town, p.Province);
    h.Philhealth = common::GetOutPatientPhilhealthNum(p.Idnumber);
    w.HandOverPatient(h);
    w.SetAccount(common::GetAccountNum(p.Idnumber), common::GetAccountCompany(p.Idnumber));
    // A fill that failed earlier may have left the previous patient's doctor:
    // the doctor is "0" where outside doctors are allowed, else the visit's
    // attending doctor.
    QString doctorID = s.DeptSetup.OutsideDoctors ? QStringLiteral("0") : QString();
    QString doctor;
    if (doctorID.isEmpty()) {
        doctorID = common::GetAttendingDoctorID(p.Idnumber);
        // The name is looked up only for a non-blank attending ID; otherwise the doctor name stays
        // empty.
        if (!platform::Trim(doctorID).isEmpty()) doctor = common::GetDoctorsName(platform::Trim(doctorID));
    }
    w.SetRequestingDoctor(doctorID, doctor);
    w.SetFileNumber(common::GetFileNum(platform::Trim(p.HospitalNumber)));
    w.Show();
}

} // namespace

void ChargeOutPatient() {
    // Whatever chargeOutPatient raises is handed to ui::guardAs with the searcher error prefix and
    // an OK/Cancel critical box.
    ui::guardAs(QString::fromLatin1(ui::kMsgTitle), ui::vbOKCancel | ui::vbCritical,
                QStringLiteral("Searcher DLL(Durnak.dll) error: "), QString(), [] { chargeOutPatient(); });
}

} // namespace charging
