#include "frmLedger.h"

#include "LedgerQueries.h"

#include <common/ModFunc_Dept.h>
#include <common/StoredProcs.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/frmReport.h>
#include <common/modReport.h>
#include <lookup/frmPatientList.h>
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

QString ledgerUserCode() {
    const auto& u = session().CurrentUser;
    return u ? u->employeecode() : QString();
}
QString ledgerUserName() {
    const auto& u = session().CurrentUser;
    return u ? u->employeename() : QString();
}
} // namespace

frmLedger::frmLedger() : Form(QStringLiteral("frmLedger"), QStringLiteral("Patient's Ledger")) {
    setMessageTitle(kLedgerTitle);
}

void frmLedger::Show() {
    Unload();
    ui::host().showModal(&instance());
    Unload();
}

void frmLedger::build() {
    auto* root = new QVBoxLayout(this);
    Shape2 = ui::make<QWidget>(this, QStringLiteral("Shape2"));
    Shape2->setAutoFillBackground(true);
    auto* band = new QVBoxLayout(Shape2);
    auto* options = new QHBoxLayout;
    addDepartmentOptions(Shape2, options, optDepartment, 12,
                         [this](int i) { optDepartment_Click(i); });
    for (QRadioButton* o : optDepartment) {
        o->setFixedWidth(platform::px(780));
        o->setStyleSheet(QStringLiteral("background-color: #808080; color: #E0E0E0;"));
    }
    band->addLayout(options);
    Label6 =
        ui::make<QLabel>(Shape2, QStringLiteral("Label6"), QStringLiteral("Patient's Ledger "));
    QFont heading = Label6->font();
    heading.setBold(true);
    heading.setPointSize(heading.pointSize() + 4);
    Label6->setFont(heading);
    band->addWidget(Label6);
    root->addWidget(Shape2);

    auto* search = new QHBoxLayout;
    search->addWidget(
        ui::make<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("HospNum/Last Name:")));
    txtSearch = ui::make<QLineEdit>(this, QStringLiteral("txtSearch"));
    search->addWidget(txtSearch, 1);
    cmdSearch = ui::make<QPushButton>(this, QStringLiteral("cmdSearch"), QStringLiteral("&Search"));
    cmdSearch->setToolTip(
        QStringLiteral("Search a Patient from List with its previous admission/registration."));
    search->addWidget(cmdSearch);
    root->addLayout(search);

    root->addWidget(
        ui::make<QLabel>(this, QStringLiteral("Label2"), QStringLiteral("PATIENT DETAILS")));
    auto* details = new QFormLayout;
    auto box = [&](QLineEdit*& b, const char* name, const char* label) {
        b = ui::make<QLineEdit>(this, QString::fromLatin1(name));
        b->setReadOnly(true);
        details->addRow(QString::fromLatin1(label), b);
    };
    box(txtHospNum, "txtHospNum", "Hospital No.:");
    box(txtIDNum, "txtIDNum", "Adm. No:");
    box(txtLastName, "txtLastName", "Name:");
    box(txtCompany, "txtCompany", "Company.:");
    box(txtRoom, "txtRoom", "Room.:");
    box(txtRoomRate, "txtRoomRate", "Room Rate:");
    root->addLayout(details);

    chkPayment =
        ui::make<QCheckBox>(this, QStringLiteral("chkPayment"), QStringLiteral("Include &Payment"));
    root->addWidget(chkPayment);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdView =
        ui::make<QPushButton>(this, QStringLiteral("cmdView"), QStringLiteral("&View Ledger"));
    cmdClose = ui::make<QPushButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdClose);
    root->addLayout(buttons);

    onClick(cmdSearch, [this] { cmdSearch_Click(); });
    ui::onEnter(txtSearch, [this] { action([this] { cmdSearch_Click(); }); });
    onClick(cmdView, [this] { cmdView_Click(); });
    onClick(cmdClose, [this] { close(); });
    setScheme({Shape2}, {Label6}, false);
}

void frmLedger::Form_Load() {
    if (!session().DeptSetup.UnifiedSections)
        return;
    // The current section's option is marked without a click: opening the
    // window never changes the session's department.
    const int index = common::ShowDepartmentOptions(11, [this](int i) { return optDepartment[i]; });
    if (index >= 1)
        optDepartment[index]->setChecked(true);
}

void frmLedger::optDepartment_Click(int index) {
    if (!common::SelectDepartment(ui::Tag(optDepartment[index])))
        return;
    common::LoadRadioSetup(session().CurrentRevenueID);
}

void frmLedger::cmdSearch_Click() {
    auto& picker = lookup::frmPatientList::instance();
    picker.ListOption = 3;
    picker.SearchField = 3;
    picker.SearchString = txtSearch->text();
    picker.ComboBoxEnable = true;
    picker.Show();
    // A closed picker keeps the patient shown, numbers and details together.
    if (picker.isCancel || picker.Idnumber.isEmpty())
        return;
    txtHospNum->setText(picker.HospNumber);
    txtIDNum->setText(picker.Idnumber);
    loadPatientDetails();
}

void frmLedger::loadPatientDetails() {
    const auto info = LoadPatientInfo(platform::Trim(txtHospNum->text()), txtIDNum->text());
    // Without a row the details are emptied, so that another patient's name
    // never stands beside these numbers.
    const PatientInfo p = info.value_or(PatientInfo{});
    txtLastName->setText(p.PatientName);
    txtCompany->setText(p.company);
    txtRoom->setText(p.RoomID);
    txtRoomRate->setText(p.RoomRate);
}

QString frmLedger::patientType() const {
    const QString id = platform::Trim(txtIDNum->text());
    return !id.isEmpty() && id.back().isDigit() ? QStringLiteral("I") : QStringLiteral("O");
}

void frmLedger::cmdView_Click() {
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
    if (chkPayment->isChecked())
        PrintStatementOfAccount();
    else
        PrintPatientLedger();
}

void frmLedger::PrintStatementOfAccount() {
    const Session& s = session();
    const PatientInfo p = LoadPatientInfo(platform::Trim(txtHospNum->text()), txtIDNum->text())
                              .value_or(PatientInfo{});
    common::PrepareReport(common::ReportsFolder() +
                              QStringLiteral("StatementOfAccountPatientsLedgerByDepartment.rpt"),
                          QStringLiteral("BILLING"),
                          {txtIDNum->text(), p.company, s.HospitalInfo.Address1, p.PatientName,
                           p.Address(), p.company, p.HospNum, p.AdmDate, p.DcrDate, p.RoomID,
                           p.RoomRate, p.AdmTime, p.DcrTime, ledgerUserName(), QString(), QString(),
                           s.CurrentRevenueID});
    // A missing template was reported; the sub-reports and the viewer are skipped.
    if (!common::ReportOpened || !common::CrystalReport)
        return;
    common::CrystalReport->setHospitalTexts(s.HospitalInfo.Company, s.HospitalInfo.Address1);
    const QString id = platform::Trim(txtIDNum->text());
    common::PrepareSubreport(QStringLiteral("HospitalBill"), QStringLiteral("BILLING"), {id});
    common::PrepareSubreport(QStringLiteral("MedicalFee"), QStringLiteral("BILLING"), {id});
    common::ShowReport(false, QStringLiteral("Patient Ledger"), false, 1, {}, {}, {}, {}, {});
}

void frmLedger::PrintPatientLedger() {
    const Session& s = session();
    const PatientInfo p = LoadPatientInfo(platform::Trim(txtHospNum->text()), txtIDNum->text())
                              .value_or(PatientInfo{});
    // The same trimmed number decides the patient type and fills the ledger.
    const QString id = platform::Trim(txtIDNum->text());
    PrepareLedger(patientType(), id, s.CurrentRevenueID, ledgerUserCode());

    auto report = report::Report::open(common::ReportsFolder() + QStringLiteral("RadioLedger.rpt"));
    common::CrystalReport = report;
    for (report::DatabaseTable& t : report->Tables())
        common::SetTableLogOn(t, QStringLiteral("VIZIVEDUR"));
    const QList<QPair<QString, QString>> values = {
        {"HOSPITAL", s.HospitalInfo.Company},
        {"ADDRESS", s.HospitalInfo.Address1},
        {"TIN", QString()},
        {"TITLE",
         QStringLiteral("PATIENT'S ") + s.CurrentSectionName.toUpper() + QStringLiteral(" LEDGER")},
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
    for (report::ParameterField& f : report->ParameterFields())
        for (const auto& [name, value] : values)
            if (f.Name().toUpper() == name) {
                f.AddCurrentValue(value);
                break;
            }
    auto* viewer = new frmReport;
    viewer->setAttribute(Qt::WA_DeleteOnClose, true);
    viewer->setCaption(QStringLiteral("PATIENT'S LEDGER"));
    viewer->crvReport->setDisplayGroupTree(false);
    viewer->crvReport->setReportSource(report);
    viewer->crvReport->ViewReport();
    // The ledger window closes (its modal showing ends once this action has
    // returned); the viewer stays, not modal.
    close();
    ui::host().showModeless(viewer);
    common::CrystalReport.reset();
}

} // namespace reports
