/*
 * Wraps the cash-patient stored procedures and opens the outpatient charge window as a cash
 * request. FillCashRequest checks that a patient with a hospital number is chosen and that the
 * receipt lists paid exams of the current section. It then resets the window's shared static
 * fields, reloads the window, and fills the patient, account, doctor and exam rows. Only a
 * complete fill sets CashRequest; a failed one unloads the window and answers false.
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

namespace worklist {

namespace {
// An amount of a row as the charge grid shows it ("0.00").
QString amountText(const db::Recordset& r, int row, const char* name) {
    // Reads the column by name and formats it with two decimals, so an amount of 150 shows as
    // "150.00".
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
    const QString receipt = platform::Trim(orNumber);
    // A patient without a hospital number counts as none chosen.
    if (platform::Trim(p.hospNum).isEmpty()) {
        ui::MsgBox(QStringLiteral("Select a name first!"), ui::vbExclamation, QStringLiteral("Outpatient Listing"));
        return false;
    }
    // A blank receipt skips the query and so reaches the same no-exams message; the section is
    // passed as the number in CurrentGtype, so "03" goes as "3".
    const db::Recordset exams =
        receipt.isEmpty() ? db::Recordset() : ReceiptExams(receipt, QString::number(platform::Val(s.CurrentGtype)));
    if (exams.isEmpty()) {
        ui::MsgBox(QStringLiteral("No paid exam of this section is listed under O.R. No. ") + receipt +
                       QStringLiteral("."),
                   ui::vbExclamation, QStringLiteral("Outpatient Listing"));
        return false;
    }

    // An open window is unloaded so that the next instance() loads it afresh with the fields set
    // below.
    if (frmOutPatient::isLoaded()) frmOutPatient::instance().unloadForm();
    // The window reads the patient's number and its mode while it loads.
    frmOutPatient::IdNum = p.idNum;
    frmOutPatient::NursingRequest = false;
    frmOutPatient::SchedRequest = false;
    // All mode flags and account fields are reset so nothing from an earlier request carries over.
    frmOutPatient::CashRequest = false;
    frmOutPatient::Account.clear();
    frmOutPatient::RequestingNurse.clear();
    frmOutPatient::HospNum = p.hospNum;
    // The fill runs under ui::guard; a false answer is handled below by unloading the window.
    const bool filled = ui::guard(QString(), [&] {
        frmOutPatient& w = frmOutPatient::instance();
        if (p.admitted) w.lblRequestCaption->setText(QStringLiteral("In-Patient Cash Request Entry"));
        handoff::FillNames(w, p.hospNum, p.lastName, p.firstName, p.middleName);
        w.txtOPDNo->setText(p.idNum);
        w.txtRoomNo->setText(p.roomNo);
        w.txtAge->setText(p.age);
        w.txtAccountNum->setText(common::GetAccountNum(p.idNum));
        const QString company = common::GetAccountCompany(p.idNum);
        w.txtAccount->setText(company);
        w.lblAccountName->setText(company);
        // Any code other than "M" shows as Female.
        w.txtSex->setText(p.sex == QLatin1String("M") ? QStringLiteral("Male") : QStringLiteral("Female"));
        w.txtHouse->setText(p.house);
        w.txtBarangay->setText(p.barangay);
        w.txtTown->setText(p.town);
        w.txtDoctor->setText(p.doctor);
        w.txtDoctorID->setText(p.doctorID);
        // When no doctor ID came with the patient, the attending doctor's ID is looked up, and the
        // name is replaced only when one is found.
        if (platform::Trim(w.txtDoctorID->text()).isEmpty()) {
            const QString doctorID = common::GetAttendingDoctorID(p.idNum);
            w.txtDoctorID->setText(doctorID);
            if (!doctorID.isEmpty()) w.txtDoctor->setText(common::GetDoctorsName(platform::Trim(doctorID)));
        }
        w.txtORNo->setText(receipt);
        grid::FlexGrid& g = *w.grdTable;
        lookup::clsLoadExam exam;
        exam.RevenueID = s.CurrentRevenueID;
        // A header row plus one row per exam; columns 1 to 7 are written and column 0 is left as
        // it is.
        g.setRows(exams.rowCount() + 1);
        for (int i = 0; i < exams.rowCount(); ++i) {
            const int row = i + 1;
            const QString code = exams.textAt(i, QStringLiteral("Code"));
            g.setTextMatrix(row, 1, s.CurrentRevenueID);
            g.setTextMatrix(row, 2, code);
            g.setTextMatrix(row, 3, exams.textAt(i, QStringLiteral("Description")));
            g.setTextMatrix(row, 4, amountText(exams, i, "Price"));
            g.setTextMatrix(row, 5, exams.textAt(i, QStringLiteral("Quantity")));
            g.setTextMatrix(row, 6, amountText(exams, i, "Amount"));
            // One exam object, bound to the current section, loads each code to fill the
            // classification column.
            exam.LoadExam(code);
            g.setTextMatrix(row, 7, exam.Classification());
        }
        handoff::LockIdentity(w);
        // Set last, so only a fully filled window is marked as a cash request.
        frmOutPatient::CashRequest = true;
    });
    if (!filled) {
        // A half-filled window is unloaded rather than left open.
        if (frmOutPatient::isLoaded()) frmOutPatient::instance().unloadForm();
        return false;
    }
    return true;
}

} // namespace worklist
