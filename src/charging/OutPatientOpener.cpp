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
    if (!p.ValidatePatient(QString())) return;
    const QString today = common::GetDateToday().toString(QStringLiteral("MM/dd/yyyy"));
    const QString billed = p.BillingDate.isEmpty()
                               ? QString()
                               : QDate::fromString(p.BillingDate.left(10), QStringLiteral("yyyy-MM-dd"))
                                     .toString(QStringLiteral("MM/dd/yyyy"));
    if (!billed.isEmpty() && (billed == today || p.BillingDate == today)) {
        ui::MsgBox(QStringLiteral("Cannot post charges because the patient's account has already been closed. \r\n"
                                  "Please contact BILLING DEPARTMENT for further instructions."),
                   ui::vbExclamation, QStringLiteral("Closed Bill"));
        return;
    }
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
    w.txtHospNo->setText(p.HospitalNumber);
    w.txtOPDNo->setText(p.Idnumber);
    w.txtRoomNo->setText(QStringLiteral("OPD"));
    w.txtSname->setText(p.LastName);
    w.txtFname->setText(p.FirstName);
    w.txtMname->setText(p.MiddleName);
    w.txtAge->setText(p.Age);
    w.txtSex->setText(p.Sex == QLatin1String("M") ? QStringLiteral("Male") : QStringLiteral("Female"));
    w.txtAccountNum->setText(common::GetAccountNum(p.Idnumber));
    w.txtAccount->setText(common::GetAccountCompany(p.Idnumber));
    w.lblAccountName->setText(common::GetAccountCompany(p.Idnumber));
    w.txtHouse->setText(p.HouseStreet);
    w.txtBarangay->setText(p.Barangay);
    w.txtTown->setText(p.Town + QStringLiteral(", ") + p.Province);
    // A fill that failed earlier may have left the previous patient's doctor.
    w.txtDoctorID->clear();
    if (s.DeptSetup.OutsideDoctors) w.txtDoctorID->setText(QStringLiteral("0"));
    w.txtDoctor->clear();
    w.txtFileNumber->setText(common::GetFileNum(platform::Trim(p.HospitalNumber)));
    if (platform::Trim(w.txtDoctorID->text()).isEmpty()) {
        w.txtDoctorID->setText(common::GetAttendingDoctorID(p.Idnumber));
        if (!platform::Trim(w.txtDoctorID->text()).isEmpty())
            w.txtDoctor->setText(common::GetDoctorsName(platform::Trim(w.txtDoctorID->text())));
    }
    w.Show();
}

} // namespace

void ChargeOutPatient() {
    ui::guardAs(QString::fromLatin1(ui::kMsgTitle), ui::vbOKCancel | ui::vbCritical,
                QStringLiteral("Searcher DLL(Durnak.dll) error: "), QString(), [] { chargeOutPatient(); });
}

} // namespace charging
