/*
 * Shows one admission's discharge notice for the current revenue section and lets the user clear
 * the patient for discharge. Open stores the admission in IdNum and shows a fresh modal window.
 * build lays out the boxes, and Form_Load fills them from DischargeNoticePatient. Form_Load then
 * chooses between an editable "For clearing" state with Save and a read-only cleared state. Save
 * first checks for pending requests, then for an administrator when the section requires a login,
 * and only then runs ClearPatientForDischarge. Loading pauses the main window's notice through
 * frmDischargeNotice, and unloading resumes it.
 */
#include "frmClearPatient.h"
#include "TitleBand.h"

#include "DischargeQueries.h"
#include "RequestHandOff.h"
#include "frmDischargeNotice.h"

#include <common/ModFunc_Patient.h>
#include <common/modReport.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <session/session.h>
#include <suite/clsCurrentUser.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace intake {

// Unload-on-close discards the window on every close, so the next Open builds and loads it again.
frmClearPatient::frmClearPatient() : Form(QStringLiteral("frmClearPatient"), QString()) {
    setActivityName(QStringLiteral("Clear Patient Form"));
    setUnloadOnClose(true);
}

// Any window still loaded is discarded first, because Form_Load reads IdNum only when the window
// loads. Setting IdNum before showModal is what brings the new admission on screen. The second
// unload drops the window once the modal call returns.
void frmClearPatient::Open(const QString& admission) {
    if (isLoaded()) instance().unloadForm();
    IdNum = admission;
    ui::host().showModal(&instance());
    if (isLoaded()) instance().unloadForm();
}

// Lays out a title band, four frames of boxes in two columns, and a button row with View Charges
// set apart from Save and Ignore; Ignore doubles as the cancel button.
void frmClearPatient::build() {
    auto* root = new QVBoxLayout(this);
    const TitleBand title = AddTitleBand(this, root, QStringLiteral("Clear Patient for Discharge"));
    Shape2 = title.band;
    Label6 = title.title;

    // A frame of captioned, locked boxes.
    const auto frame =
        [this](const char* name, const char* caption,
               std::initializer_list<std::pair<QLineEdit**, std::pair<const char*, const char*>>> boxes) {
            // Each box gets its own grid row, with the label in column 0 and the box in column 1,
            // so a frame of three boxes fills rows 0 to 2.
            auto* f = ui::make<QGroupBox>(this, QString::fromLatin1(name), QString::fromLatin1(caption));
            auto* g = new QGridLayout(f);
            int row = 0;
            for (const auto& [box, names] : boxes) {
                *box = ui::make<QLineEdit>(f, QString::fromLatin1(names.first));
                (*box)->setReadOnly(true);
                g->addWidget(new QLabel(QString::fromLatin1(names.second), f), row, 0);
                g->addWidget(*box, row++, 1);
            }
            // The grid is returned along with the frame so the caller can add rows below the
            // boxes.
            return std::pair{f, g};
        };
    auto [hospital, hg] = frame("Frame1", "Hospital Information",
                                {{&txtHospNo, {"txtHospNo", "Hospital No."}},
                                 {&txtAdmNo, {"txtAdmNo", "Admission No."}},
                                 {&txtAdmDate, {"txtAdmDate", "Admission Date"}},
                                 {&txtRoomNo, {"txtRoomNo", "Room No."}},
                                 {&txtDoctor, {"txtDoctor", "Attending Doctor"}}});
    auto [name, ng] = frame("Frame2", "Patient's Name",
                            {{&txtSname, {"txtSname", "Last Name "}},
                             {&txtFname, {"txtFname", "First Name  "}},
                             {&txtMname, {"txtMname", "Middle Name "}}});
    auto [notice, tg] = frame("Frame3", "Notice Information",
                              {{&txtNoticeDate, {"txtNoticeDate", "Notice Date/Time "}},
                               {&txtOrderDate, {"txtOrderDate", "Order Date/Time "}},
                               {&txtDischargeNurse, {"txtDischargeNurse", "Discharge Nurse"}}});
    // The notice frame holds three boxes in rows 0 to 2, so its remarks take row 3; the clearing
    // frame has two boxes and puts its remarks at row 2.
    txtRemarks = ui::make<QPlainTextEdit>(notice, QStringLiteral("txtRemarks"));
    txtRemarks->setReadOnly(true);
    txtRemarks->setMaximumHeight(60);
    tg->addWidget(new QLabel(QStringLiteral("Remarks"), notice), 3, 0);
    tg->addWidget(txtRemarks, 3, 1);
    auto [clearing, cg] =
        frame("Frame4", "Clearing Information",
              {{&txtClearedBy, {"txtClearedBy", "Cleared by:"}}, {&txtClearDate, {"txtClearDate", "Cleared Date:"}}});
    // Left editable here; Form_Load makes it read-only when the notice is already cleared.
    txtClearRemarks = ui::make<QPlainTextEdit>(clearing, QStringLiteral("txtClearRemarks"));
    txtClearRemarks->setMaximumHeight(60);
    cg->addWidget(new QLabel(QStringLiteral("Remarks"), clearing), 2, 0);
    cg->addWidget(txtClearRemarks, 2, 1);

    // Hospital and name go in the left column, notice and clearing in the right.
    auto* columns = new QGridLayout;
    columns->addWidget(hospital, 0, 0);
    columns->addWidget(name, 1, 0);
    columns->addWidget(notice, 0, 1);
    columns->addWidget(clearing, 1, 1);
    root->addLayout(columns);

    auto* buttons = new QHBoxLayout;
    cmdView = ui::make<QPushButton>(this, QStringLiteral("cmdView"), QStringLiteral("&View Charges"));
    cmdSave = ui::make<QPushButton>(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdIgnore = ui::make<QPushButton>(this, QStringLiteral("cmdIgnore"), QStringLiteral("&Ignore"));
    ui::setCancelButton(this, cmdIgnore);
    buttons->addWidget(cmdView);
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdIgnore);
    root->addLayout(buttons);

    setScheme({Shape2}, {Label6});
    onClick(cmdSave, [this] { cmdSave_Click(); });
    onClick(cmdIgnore, [this] { cmdIgnore_Click(); });
    onClick(cmdView, [this] { cmdView_Click(); });
}

void frmClearPatient::Form_Load() {
    Session& s = session();
    // Save is offered only for a notice that was loaded and is not cleared.
    cmdSave->setEnabled(false);
    db::Recordset r = DischargeNoticePatient(IdNum, s.CurrentRevenueID);
    if (!r.isEmpty()) {
        txtHospNo->setText(r.text(QStringLiteral("HospNum")));
        txtAdmNo->setText(r.text(QStringLiteral("IdNum")));
        txtAdmDate->setText(generalDate(r, "AdmDate"));
        txtRoomNo->setText(r.text(QStringLiteral("RoomID")));
        txtDoctor->setText(r.text(QStringLiteral("Doctor")));
        txtSname->setText(r.text(QStringLiteral("LastName")));
        txtFname->setText(r.text(QStringLiteral("FirstName")));
        txtMname->setText(r.text(QStringLiteral("MiddleName")));
        txtNoticeDate->setText(generalDate(r, "NoticeDate"));
        txtOrderDate->setText(generalDate(r, "OrderedDate"));
        txtDischargeNurse->setText(r.text(QStringLiteral("DischargeNurse")));
        txtRemarks->setPlainText(r.text(QStringLiteral("Remarks")));
        // With no UserID stored, the box names the current user as "(code) name", leaving the name
        // out when no current user is set. Otherwise the stored UserID is shown.
        txtClearedBy->setText(r.isNull(QStringLiteral("UserID"))
                                  ? QStringLiteral("(") + s.currentEmployeeCode() + QStringLiteral(") ") +
                                        (s.CurrentUser ? s.CurrentUser->employeename() : QString())
                                  : r.text(QStringLiteral("UserID")));
        // A null ClearDate is the only case that unlocks the clearing remarks and enables Save. A
        // cleared notice shows its date and remarks read-only and relabels Ignore as Close.
        if (r.isNull(QStringLiteral("ClearDate"))) {
            txtClearDate->setText(QStringLiteral("For clearing"));
            txtClearRemarks->clear();
            txtClearRemarks->setReadOnly(false);
            cmdSave->setEnabled(true);
        } else {
            txtClearDate->setText(generalDate(r, "ClearDate"));
            txtClearRemarks->setPlainText(r.text(QStringLiteral("ClearRemarks")));
            txtClearRemarks->setReadOnly(true);
            cmdIgnore->setText(QStringLiteral("&Close"));
        }
    }
    // The title is set whether or not a notice was found.
    setWindowTitle(QStringLiteral("Charges under ") + s.CurrentDeptForm + QStringLiteral(" department."));
    // Paired with Form_Unload, which passes false, so the main window's notice stays paused for as
    // long as this window is loaded.
    frmDischargeNotice::pauseMainWindowNotice(true);
}

void frmClearPatient::Form_Unload() { frmDischargeNotice::pauseMainWindowNotice(false); }

// Reads the admission from the box filled at load, not from IdNum. Pending requests stop the save
// with a message. After the checks, the clearance is written with the acting employee and the
// clearing remarks, then logged and announced, and the window closes.
void frmClearPatient::cmdSave_Click() {
    Session& s = session();
    const QString admission = txtAdmNo->text();
    if (common::HasPendingRequest(admission)) {
        ui::MsgBox(QStringLiteral("The patient still have pending requests. "
                                  "Please process the requests before clearing the patient for discharge."),
                   ui::vbInformation);
        return;
    }
    // With DeptSetup.LoginID set, a failed administrator check ends the save without a message;
    // without it, the check is skipped.
    if (s.DeptSetup.LoginID && !security::VerifyAdministrator()) return;
    const QString acting = s.actingEmployeeCode();
    ClearPatientForDischarge(admission, s.CurrentRevenueID, acting, txtClearRemarks->toPlainText(), s.CurrentDeptForm);
    common::LogActivity(QStringLiteral("Click Save discharge clearance of ") + platform::Trim(txtHospNo->text()) +
                        QStringLiteral("; "));
    ui::MsgBox(QStringLiteral("Patient has been cleared for discharge."), ui::vbInformation);
    unloadForm();
}

void frmClearPatient::cmdIgnore_Click() {
    common::LogActivity(QStringLiteral("Exit Clear Patient Form; "));
    unloadForm();
}

// View Charges prints the ledger of the admission shown.
void frmClearPatient::cmdView_Click() { PrintPatientLedger(); }

// Looks the patient up by hospital and admission numbers. With no row, the report still runs with
// the admission and hospital fields but empty patient fields.
void frmClearPatient::PrintPatientLedger() {
    Session& s = session();
    const QString admission = txtAdmNo->text();
    db::Recordset r = PatientInfoForSOA(txtHospNo->text(), admission);
    QString type, account, name, company, hospNum, admDate, dcrDate, room;
    if (!r.isEmpty()) {
        const QString trimmed = platform::Trim(admission);
        // Type "I" when handoff::IsAdmission accepts the trimmed admission number, "O" otherwise.
        type = handoff::IsAdmission(trimmed) ? QStringLiteral("I") : QStringLiteral("O");
        account = r.text(QStringLiteral("AccountNum"));
        name = r.text(QStringLiteral("PatientName"));
        company = r.text(QStringLiteral("company"));
        hospNum = r.text(QStringLiteral("HospNum"));
        admDate = generalDate(r, "AdmDate");
        dcrDate = generalDate(r, "DcrDate");
        room = r.text(QStringLiteral("RoomID"));
    }
    // The values go as one ordered list, so moving an entry or one of the empty slots moves it to
    // another report parameter.
    common::PrepareReport(common::ReportsFolder() + QStringLiteral("PatientLedger.rpt"), QStringLiteral("Vizivedur"),
                          {type, admission, s.HospitalInfo.Company, s.HospitalInfo.Address1, QString(), name, QString(),
                           QString(), account, company, hospNum, admDate, dcrDate, room});
    common::ShowReport(false, QStringLiteral("Patient Ledger"), false, 1, QString(), QString(), QString(), QString(),
                       QString());
}

} // namespace intake
