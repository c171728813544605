/*
 * Shows a modal window for picking one patient visit and prints that patient's ledger in one of
 * two ways. The window is rebuilt each time it opens and unloaded when it closes. build() adds a
 * room-rate row, a payment check box and the View and Close buttons to the layout that
 * PatientWindow builds. cmdView_Click checks that both the admission number and the hospital
 * number are filled, then branches on chkPayment. With the box checked it prints the statement of
 * account with its two sub-reports. Otherwise it fills RadioLedger.rpt, hands it to a modeless
 * viewer and closes the window.
 */
#include "frmLedger.h"

#include "LedgerQueries.h"

#include <common/frmReport.h>
#include <common/modReport.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace reports {

namespace {
const QString kLedgerTitle = QStringLiteral("Viderurize Rerudev Odazoz");

// Gives the logged-in user's employee code, or an empty string when no user is logged in; the
// ledger uses it both for the row query and for the USERID parameter.
QString ledgerUserCode() {
    const auto& u = session().CurrentUser;
    return u ? u->employeecode() : QString();
}
// Gives the logged-in user's name, or an empty string without a user; only the statement of
// account prints it.
QString ledgerUserName() {
    const auto& u = session().CurrentUser;
    return u ? u->employeename() : QString();
}
} // namespace

frmLedger::frmLedger() : PatientWindow(QStringLiteral("frmLedger"), QStringLiteral("Patient's Ledger")) {
    setMessageTitle(kLedgerTitle);
}

void frmLedger::Show() {
    // Unloading first throws away any instance left over, so instance() builds and loads a fresh
    // window; the second Unload runs only after showModal has returned.
    Unload();
    ui::host().showModal(&instance());
    Unload();
}

void frmLedger::build() {
    cmdSearch = ui::make<QPushButton>(this, QStringLiteral("cmdSearch"), QStringLiteral("&Search"));
    cmdSearch->setToolTip(QStringLiteral("Search a Patient from List with its previous admission/registration."));
    // buildPatientRows makes the title, the search row and the three named detail rows and returns
    // the root layout; the room-rate row is then added to details under them.
    QVBoxLayout* root = buildPatientRows(QStringLiteral("Label6"), QStringLiteral("Patient's Ledger "), cmdSearch,
                                         QStringLiteral("PATIENT DETAILS"), {"Adm. No:", "Company.:", "Room.:"});
    txtRoomRate = ui::make<QLineEdit>(this, QStringLiteral("txtRoomRate"));
    txtRoomRate->setReadOnly(true);
    details->addRow(QStringLiteral("Room Rate:"), txtRoomRate);

    chkPayment = ui::make<QCheckBox>(this, QStringLiteral("chkPayment"), QStringLiteral("Include &Payment"));
    root->addWidget(chkPayment);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdView = ui::make<QPushButton>(this, QStringLiteral("cmdView"), QStringLiteral("&View Ledger"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdClose);
    root->addLayout(buttons);

    onClick(cmdSearch, [this] { cmdSearch_Click(); });
    // Pressing Enter in the search box runs the same patient pick as the Search button.
    ui::onEnter(txtSearch, [this] { action([this] { cmdSearch_Click(); }); });
    onClick(cmdView, [this] { cmdView_Click(); });
    onClick(cmdClose, [this] { close(); });
    setScheme({Shape2}, {lblTitle}, false);
}

void frmLedger::Form_Load() { markCurrentDepartment(); }

void frmLedger::cmdSearch_Click() { pickPatient(); }

QString frmLedger::patientType() const {
    const QString id = platform::Trim(txtIDNum->text());
    // Only the last character of the trimmed number counts: "12345" gives "I", while "12345B" or
    // an empty number gives "O".
    return !id.isEmpty() && id.back().isDigit() ? QStringLiteral("I") : QStringLiteral("O");
}

void frmLedger::cmdView_Click() {
    // Both checks run before either report; this one tests the untrimmed text, while printing
    // trims it.
    if (txtIDNum->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("There was a problem retrieving patient's registration number. "
                                  "Unable to continue."),
                   ui::vbInformation, kLedgerTitle);
        return;
    }
    if (txtHospNum->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("There was a problem retrieving patient's hospital number. "
                                  "Unable to continue."),
                   ui::vbInformation, kLedgerTitle);
        return;
    }
    if (chkPayment->isChecked()) PrintStatementOfAccount();
    else PrintPatientLedger();
}

void frmLedger::PrintStatementOfAccount() {
    const Session& s = session();
    // When the lookup fails, an empty PatientInfo is used, so the report prints blank patient
    // fields instead of stopping.
    const PatientInfo p = LoadPatientInfo(platform::Trim(txtHospNum->text()), txtIDNum->text()).value_or(PatientInfo{});
    // The values are matched by position, so their order has to follow the template's parameters;
    // the company fills two of the places.
    common::PrepareReport(common::ReportsFolder() + QStringLiteral("StatementOfAccountPatientsLedgerByDepartment.rpt"),
                          QStringLiteral("BILLING"),
                          {txtIDNum->text(), p.company, s.HospitalInfo.Address1, p.PatientName, p.Address(), p.company,
                           p.HospNum, p.AdmDate, p.DcrDate, p.RoomID, p.RoomRate, p.AdmTime, p.DcrTime,
                           ledgerUserName(), QString(), QString(), s.CurrentRevenueID});
    // A missing template was reported; the sub-reports and the viewer are skipped.
    if (!common::ReportOpened || !common::CrystalReport) return;
    common::CrystalReport->setHospitalTexts(s.HospitalInfo.Company, s.HospitalInfo.Address1);
    const QString id = platform::Trim(txtIDNum->text());
    // Both sub-reports are filled for the same trimmed admission number as the main report.
    common::PrepareSubreport(QStringLiteral("HospitalBill"), QStringLiteral("BILLING"), {id});
    common::PrepareSubreport(QStringLiteral("MedicalFee"), QStringLiteral("BILLING"), {id});
    common::ShowReport(false, QStringLiteral("Patient Ledger"), false, 1, {}, {}, {}, {}, {});
}

void frmLedger::PrintPatientLedger() {
    const Session& s = session();
    const PatientInfo p = LoadPatientInfo(platform::Trim(txtHospNum->text()), txtIDNum->text()).value_or(PatientInfo{});
    // The same trimmed number decides the patient type and fills the ledger.
    const QString id = platform::Trim(txtIDNum->text());
    auto report = report::Report::open(common::ReportsFolder() + QStringLiteral("RadioLedger.rpt"));
    // The rows come from LedgerRows, keyed by patient type, admission number, current revenue ID
    // and user code, before any parameter is set.
    report->fillFirst(LedgerRows(patientType(), id, s.CurrentRevenueID, ledgerUserCode()));
    // The report is published as common::CrystalReport while its tables are logged on and the
    // viewer is set up; the last line of this method resets it.
    common::CrystalReport = report;
    for (report::DatabaseTable& t : report->Tables()) common::SetTableLogOn(t, QStringLiteral("VIZIVEDUR"));
    // The keys are upper case because field names are uppercased before comparing. COMPANY prints
    // "PERSONAL" when the company equals the hospital number, for example when both are "H1".
    // TITLE turns section "Radiology" into "PATIENT'S RADIOLOGY LEDGER".
    const QList<QPair<QString, QString>> values = {
        {"HOSPITAL", s.HospitalInfo.Company},
        {"ADDRESS", s.HospitalInfo.Address1},
        {"TIN", QString()},
        {"TITLE", QStringLiteral("PATIENT'S ") + s.CurrentSectionName.toUpper() + QStringLiteral(" LEDGER")},
        {"USERID", ledgerUserCode()},
        {"PATIENT", p.PatientName},
        {"ADDRESS1", p.Address1},
        {"ADDRESS2", p.Address2},
        {"ADMISSION", id},
        {"ACCTNO", p.AccountNum},
        {"COMPANY", p.company == p.HospNum ? QStringLiteral("PERSONAL") : p.company},
        {"HOSPITALNO", p.HospNum},
        {"ROOM", p.RoomID},
        {"ADMITTED", p.AdmDate},
        {"ADMITTEDTIME", p.AdmTime},
        {"DISCHARGED", p.DcrDate},
        {"DISCHARGEDTIME", p.DcrTime}};
    // Each report field takes the first pair whose key equals its uppercased name; a field that no
    // pair names gets no value.
    for (report::ParameterField& f : report->ParameterFields())
        for (const auto& [name, value] : values)
            if (f.Name().toUpper() == name) {
                f.AddCurrentValue(value);
                break;
            }
    auto* viewer = new frmReport;
    // Nothing else owns the viewer, so it deletes itself when the user closes it.
    viewer->setAttribute(Qt::WA_DeleteOnClose, true);
    viewer->setCaption(QStringLiteral("PATIENT'S LEDGER"));
    viewer->setDisplayGroupTree(false);
    viewer->setReportSource(report);
    viewer->ViewReport();
    // The ledger window closes (its modal showing ends once this action has
    // returned); the viewer stays, not modal.
    close();
    ui::host().showModeless(viewer);
    common::CrystalReport.reset();
}

} // namespace reports
