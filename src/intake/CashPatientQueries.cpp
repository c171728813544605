/*
 * Wraps the cash-patient look-ups as stored-procedure calls and fills the out-patient request
 * window for a paid receipt. FillCashRequest first checks the patient number and the receipt's
 * exams. It then unloads any loaded window and sets the window's static mode flags and numbers.
 * Inside ui::guard it fills a fresh instance with the patient, account, doctor, receipt and one
 * charge line per paid exam. CashRequest is set true only as the last step of that fill; if the
 * fill fails, the window is unloaded and false is returned.
 */
#include "CashPatientQueries.h"

#include "RequestHandOff.h"

#include <charging/frmOutPatient.h>
#include <common/ModFunc_Lookups.h>
#include <common/ModFunc_Patient.h>
#include <db/db.h>
#include <lookup/clsLoadExam.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <platform/money.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QLabel>
#include <QLineEdit>

namespace intake {

namespace {
// An amount of a row as the charge grid shows it ("0.00").
QString amountText(const db::Recordset& r, int row, const char* name) {
    // The column is looked up by name on the given row, and the amount is rendered with the "0.00"
    // pattern.
    return platform::Money::fromVariant(r.valueAt(row, r.indexOf(QString::fromLatin1(name))))
        .format(QStringLiteral("0.00"));
}
} // namespace

db::Recordset CashList(const QString& sectionNumber, const QString& filter) {
    return db::call(QStringLiteral("VIZIVEDUR..spRadio_CashList2"), {sectionNumber, filter});
}

db::Recordset CashWalkInPatients(const QString& name) {
    return db::call(QStringLiteral("VIZIVEDUR..spRadio_CashPatient"), {name});
}

db::Recordset ReceiptExams(const QString& orNumber, const QString& sectionNumber) {
    return db::call(QStringLiteral("VIZIVEDUR..spRadio_ListOutExams"), {orNumber, sectionNumber});
}

db::Recordset CashPatientRecord(const QString& idNum) {
    return db::call(QStringLiteral("VIZIVEDUR..spRadio_CashPatientRecord"), {idNum});
}

bool FillCashRequest(const CashPatient& p, const QString& orNumber) {
    using charging::frmOutPatient;
    Session& s = session();
    // An empty or blank receipt skips the query entirely; the empty recordset then leads to the
    // "no paid exam" message below.
    const QString receipt = platform::Trim(orNumber);
    if (platform::Trim(p.hospNum).isEmpty()) {
        ui::MsgBox(QStringLiteral("Select a name first!"), ui::vbExclamation, QStringLiteral("Outpatient Listing"));
        return false;
    }
    const db::Recordset exams =
        receipt.isEmpty() ? db::Recordset() : ReceiptExams(receipt, QString::number(platform::Val(s.CurrentGtype)));
    if (exams.isEmpty()) {
        ui::MsgBox(QStringLiteral("No paid exam of this section is listed under O.R. No. ") + receipt +
                       QStringLiteral("."),
                   ui::vbExclamation, QStringLiteral("Outpatient Listing"));
        return false;
    }

    // Unloading first makes instance() below build a new window, which reads the static fields set
    // next while it loads.
    if (frmOutPatient::isLoaded()) frmOutPatient::instance().unloadForm();
    // The window reads the patient's number and its mode while it loads.
    frmOutPatient::IdNum = p.idNum;
    frmOutPatient::NursingRequest = false;
    frmOutPatient::SchedRequest = false;
    // CashRequest stays false throughout the fill and becomes true only at its end, so a failed
    // fill never leaves it set.
    frmOutPatient::CashRequest = false;
    frmOutPatient::Account.clear();
    frmOutPatient::RequestingNurse.clear();
    frmOutPatient::HospNum = p.hospNum;
    const bool filled = ui::guard(QString(), [&] {
        frmOutPatient& w = frmOutPatient::instance();
        if (p.admitted) w.SetHeading(QStringLiteral("In-Patient Cash Request Entry"));
        frmOutPatient::HandedPatient h;
        h.HospNum = p.hospNum;
        h.IdNum = p.idNum;
        h.RoomNo = p.roomNo;
        h.LastName = p.lastName;
        h.FirstName = p.firstName;
        h.MiddleName = p.middleName;
        h.BirthDate = p.birthDate;
        h.Age = p.age;
        h.Gender = frmOutPatient::GenderOf(p.sex);
        // The civil-status code chooses its option (a code that is no number
        // chooses "Single"), whose caption is shown; no code chooses "Single"
        // and shows nothing.
        const QString civil = platform::Trim(p.civilStatus);
        // "2" chooses option 2, while an empty code or a non-numeric code such as "S" chooses
        // option 1.
        const int option = civil.isEmpty() || !platform::IsNumeric(civil) ? 1 : int(platform::Val(civil));
        h.CivilOption = option;
        // The caption is looked up from the chosen option; with no code at all it is left unset.
        if (!civil.isEmpty()) h.CivilStatus = frmOutPatient::CivilStatusOptions().value(option);
        h.House = p.house;
        h.Barangay = p.barangay;
        h.Town = p.town;
        h.Philhealth = common::GetOutPatientPhilhealthNum(p.idNum);
        w.HandOverPatient(h);
        w.SetAccount(common::GetAccountNum(p.idNum), common::GetAccountCompany(p.idNum));
        QString doctorID = p.doctorID, doctor = p.doctor;
        // When the patient carries no doctor, the admission's attending doctor is used, and the
        // name is looked up only if an ID is found.
        if (platform::Trim(doctorID).isEmpty()) {
            doctorID = common::GetAttendingDoctorID(p.idNum);
            if (!doctorID.isEmpty()) doctor = common::GetDoctorsName(platform::Trim(doctorID));
        }
        w.SetRequestingDoctor(doctorID, doctor);
        w.SetReceipt(receipt);
        // The exams paid under the receipt, at the prices paid.
        lookup::clsLoadExam exam;
        exam.RevenueID = s.CurrentRevenueID;
        QList<charging::ChargeLine> lines;
        for (int i = 0; i < exams.rowCount(); ++i) {
            charging::ChargeLine l;
            l.Department = s.CurrentRevenueID;
            l.Code = exams.textAt(i, QStringLiteral("Code"));
            l.Exam = exams.textAt(i, QStringLiteral("Description"));
            l.Price = amountText(exams, i, "Price");
            l.Quantity = exams.textAt(i, QStringLiteral("Quantity"));
            l.Amount = amountText(exams, i, "Amount");
            // Each line's classification comes from loading its exam code through clsLoadExam
            // under the current revenue ID.
            exam.LoadExam(l.Code);
            l.Classification = exam.Classification();
            lines << l;
        }
        w.SetLines(lines);
        // The handed-over identity fields are locked before the request is marked as a cash
        // request.
        handoff::LockIdentity(w);
        frmOutPatient::CashRequest = true;
    });
    // A failed fill unloads any window it created, so the caller is not left with a half-filled
    // request.
    if (!filled) {
        if (frmOutPatient::isLoaded()) frmOutPatient::instance().unloadForm();
        return false;
    }
    return true;
}

} // namespace intake
