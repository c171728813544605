// The main window's menu bar, its entries' actions and the holiday label.
#include "frmMain.h"
#include "frmColorScheme.h"

#include <charging/InPatientOpener.h>
#include <charging/AssessOpener.h>
#include <charging/OutPatientOpener.h>
#include <receivables/SupplyRequestOpener.h>
#include <intake/frmAppointment.h>
#include <intake/frmCashList.h>
#include <intake/frmEditAppointment.h>
#include <intake/frmNursingRequest.h>
#include <common/clsFunction.h>
#include <db/error.h>
#include <platform/devices/assistant.h>
#include <platform/kit.h>
#include <platform/uihost.h>
#include <reports/frmAdmittedER.h>
#include <reports/frmDaily.h>
#include <reports/frmMammoRep.h>
#include <reports/frmLedger.h>
#include <reports/frmReprint.h>
#include <reports/frmDateRangeWithID.h>
#include <results/frmRequestNumEntry.h>
#include <session/session.h>
#include <session/siterules.h>
#include <security/frmAccess.h>
#include <setup/frmBuildTAT.h>
#include <setup/frmChangeTitle.h>
#include <setup/frmDefaultRadio.h>
#include <setup/frmSetup.h>
#include <suite/clsInventory.h>
#include <worklist/frmChangeRequestDoc.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

namespace {

// Adds a captioned action that carries its member's name as object name, so it can be found by
// name. A shortcut, when one is given, gets Qt::WindowShortcut, so it fires only while this window
// is the active one.
QAction* entry(QMenu* menu, const char* name, const char* caption, const QKeySequence& shortcut = {}) {
    QAction* a = menu->addAction(QString::fromLatin1(caption));
    a->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    return a;
}

// Puts the menu under parent when one is given, otherwise on the menu bar. The menu and its menu
// action both get the name, so either one can be found by it; owner is not used.
QMenu* submenu(QWidget* owner, QMenu* parent, QMenuBar* bar, const char* name, const char* caption) {
    QMenu* m = parent ? parent->addMenu(QString::fromLatin1(caption)) : bar->addMenu(QString::fromLatin1(caption));
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    Q_UNUSED(owner);
    return m;
}

} // namespace

// Builds every menu in display order, then registers the shortcuts with the window and connects
// each entry. Several entries start disabled or hidden and are changed later: Pending Request by
// right 25 after a login, the Professional Fee and Tools menus by settings 39 to 42.
void frmMain::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));

    mnuFileMaintanance = submenu(this, nullptr, bar, "mnuFileMaintanance", "&File");
    mnuDefault = entry(mnuFileMaintanance, "mnuDefault", "Default Radiologist");
    mnuPendingRequest = entry(mnuFileMaintanance, "mnuPendingRequest", "Pending Request", Qt::Key_F7);
    // ReloadSectionAfterLogin enables this for a user with right 25, and LoadSectionOptions
    // disables it again, so its order after a login decides the state.
    mnuPendingRequest->setEnabled(false);
    mnuRequestCancellation = entry(mnuFileMaintanance, "mnuRequestCancellation", "Request Cancellation", Qt::Key_F8);
    mnuLock = entry(mnuFileMaintanance, "mnuLock", "Lock Window", QKeySequence(Qt::CTRL | Qt::Key_L));
    // Checkable, so the entry shows whether the window is locked; mnuLock_Click handles the
    // toggle.
    mnuLock->setCheckable(true);
    mnuRequestForm = entry(mnuFileMaintanance, "mnuRequestForm", "Request Form/Chargeslip Duplicate",
                           QKeySequence(Qt::CTRL | Qt::Key_R));
    mnuPatientLedger = entry(mnuFileMaintanance, "mnuPatientLedger", "Patient Ledger");
    mnuCancelResult = entry(mnuFileMaintanance, "mnuCancelResult", "Cancel Result");
    mnuSetup = entry(mnuFileMaintanance, "mnuSetup", "Vizivedur Setup", Qt::Key_F12);
    mnuChangeDefaultDept = entry(mnuFileMaintanance, "mnuChangeDefaultDept", "Change Default Department");
    mnuChangeDefaultDept->setEnabled(false);
    mnuColorScheme = entry(mnuFileMaintanance, "mnuColorScheme", "Color Scheme");
    mnuConsolidated = entry(mnuFileMaintanance, "mnuConsolidated", "Consolidated Patient Search");
    mnuExit = entry(mnuFileMaintanance, "mnuExit", "E&xit");
    // Right 33 enables it; the entry then asks the access password and the
    // administrator rights before the targets window opens.
    mnuTat = entry(mnuFileMaintanance, "mnuTat", "Build Vizivedur Turn Around Time");
    mnuTat->setEnabled(false);

    mnuCharging = submenu(this, nullptr, bar, "mnuCharging", "&Request");
    mnuAssessment = entry(mnuCharging, "mnuAssessment", "Assessment Entry", Qt::Key_F6);
    // The items paid at the cashier, one receipt's taken into a new assessment.
    mnuPaidAssessment = entry(mnuCharging, "mnuPaidAssessment", "Paid Assessment");
    mnuOutPatient = entry(mnuCharging, "mnuOutPatient", "Out Patient Entry", Qt::Key_F5);
    // The items paid at the cashier, taken into the out-patient window as cash requests.
    mnuCashList = entry(mnuCharging, "mnuCashList", "Cash Patient List");
    mnuInPatient = entry(mnuCharging, "mnuInPatient", "In Patient Entry", Qt::Key_F4);
    mnuPharmacyRequest = entry(mnuCharging, "mnuPharmacyRequest", "Pharmacy Request", Qt::Key_F2);
    mnuCSRRequest = entry(mnuCharging, "mnuCSRRequest", "CSR Request", Qt::Key_F3);
    mnuResultEntry = entry(mnuCharging, "mnuResultEntry", "Result Entry", Qt::Key_F11);
    mnuCharging->addSeparator()->setObjectName(QStringLiteral("mnuSep01"));
    mnuCreditMemo = entry(mnuCharging, "mnuCreditMemo", "Credit Memo");
    // The ultrasound appointments: the list searched by name (Edit, Revoke)
    // and the booking of a new one. Right 32 (scheduling) enables both.
    mnuCharging->addSeparator()->setObjectName(QStringLiteral("mnuSep03"));
    mnuAppointmentList = entry(mnuCharging, "mnuAppointmentList", "List of Appointment");
    mnuNewAppointment = entry(mnuCharging, "mnuNewAppointment", "New Appointment");
    for (QAction* a : {mnuAppointmentList, mnuNewAppointment}) a->setEnabled(false);

    cmdPFMenu = submenu(this, nullptr, bar, "cmdPF", "Professional Fee");
    // The menu's own action is kept so LoadRISSettings can hide the whole Professional Fee menu
    // when setting 39 is off.
    cmdPF = cmdPFMenu->menuAction();
    DoctorPF = entry(cmdPFMenu, "DoctorPF", "Doctor PF");
    DoctorPFReport = entry(cmdPFMenu, "DoctorPFReport", "Doctor PF Report");
    mnuPFStat = entry(cmdPFMenu, "mnuPFStat", "Professional Fee Status");

    cmbToolsMenu = submenu(this, nullptr, bar, "cmbTools", "Tools");
    // Kept for LoadRISSettings, which shows Tools only when at least one of settings 40, 41 and 42
    // is on.
    cmbTools = cmbToolsMenu->menuAction();
    cmbModifyRP = entry(cmbToolsMenu, "cmbModifyRP", "Edit Reffering Physician");
    cmbCathAdd = entry(cmbToolsMenu, "cmbCathAdd", "Add Consignment (CathLab)");
    // Inventory is nested under Tools; its action, inv, is hidden or shown by setting 42 alone.
    invMenu = submenu(this, cmbToolsMenu, bar, "inv", "Inventory");
    inv = invMenu->menuAction();
    cmdInventory = entry(invMenu, "cmdInventory", "Inventory Adjust Physical Count");
    invConsign = entry(invMenu, "invConsign", "Inventory Add Consignment to Report");

    // The old module's report menu and the daily dialog's discharge and fee modes.
    mnuReports = submenu(this, nullptr, bar, "mnuReports", "Re&ports");
    Command5 = entry(mnuReports, "Command5", "Radiologic Reports");
    mnuReports->addSeparator()->setObjectName(QStringLiteral("mnuSep02"));
    // Each row names the member that receives the created action and the mode that goes into
    // DailyReportCode before the daily dialog opens. The actions are created in the loop below, so
    // they join the Reports menu after the separator, in table order.
    struct Daily {
        QAction** member;
        const char* name;
        const char* caption;
        const char* mode;
    };
    const Daily dailies[] = {
        {&mnuDailyDischarge, "mnuDailyDischarge", "Daily Discharge List", "DAILYDISCHARGE"},
        {&mnuDailyProfFees, "mnuDailyProfFees", "Daily Summary of Professional Fees", "DAILYPROFFEES"},
        {&mnuDischargeNotices, "mnuDischargeNotices", "List of Discharge Notices", "DISCHARGENOTICE"},
        {&mnuDischargePF, "mnuDischargePF", "Patient Discharge List of Professional Fee Charges", "DAILYDISCHARGEPF"}};

    // A top-level entry without a submenu: clicking it acts.
    cmbDp = bar->addAction(QStringLiteral("Doctor Title"));
    cmbDp->setObjectName(QStringLiteral("cmbDp"));
    // Added straight to the bar, so clicking the caption triggers the action; it stays hidden
    // until other code shows it.
    cmbDp->setVisible(false);

    // The shortcuts belong to the window even while its menus are closed.
    for (QAction* a : findChildren<QAction*>())
        if (!a->shortcut().isEmpty()) addAction(a);

    // Every entry runs inside ui::guard with the message title, so an error in a handler is
    // reported there and does not escape the slot.
    auto act = [this](QAction* a, std::function<void()> action) {
        connect(a, &QAction::triggered, this, [action] { ui::guard(QString::fromLatin1(ui::kMsgTitle), action); });
    };
    act(mnuPendingRequest, [this] {
        // Stops the character that InitClasses loaded, when there is one, before the
        // nursing-request window opens.
        if (BonziCharacter) BonziCharacter->Stop();
        intake::frmNursingRequest::Show();
    });
    act(mnuLock, [this] { mnuLock_Click(); });
    act(mnuOutPatient, [] { charging::ChargeOutPatient(); });
    act(mnuCashList, [] { intake::frmCashList::Open(); });
    act(mnuAppointmentList, [] { intake::frmEditAppointment::Open(QStringLiteral("EDIT")); });
    act(mnuNewAppointment, [] { intake::frmAppointment::Open(); });
    act(mnuInPatient, [] { charging::ChargeInPatient(); });
    act(mnuPharmacyRequest, [] { receivables::OpenPharmacyRequest(); });
    act(mnuCSRRequest, [] { receivables::OpenCentralSupplyRequest(); });
    act(mnuAssessment, [] { charging::OpenAssessment(); });
    act(mnuPaidAssessment, [] { charging::OpenCashCommunication(); });
    act(mnuCancelResult, [this] { mnuCancelResult_Click(); });
    act(mnuSetup, [this] { mnuSetup_Click(); });
    act(mnuTat, [this] { mnuTat_Click(); });
    act(Command5, [] { reports::frmMammoRep::Show(); });
    for (const Daily& d : dailies) {
        *d.member = entry(mnuReports, d.name, d.caption);
        // The mode is copied into each lambda. For example, Daily Discharge stores
        // "DAILYDISCHARGE" in the session and then opens the shared daily dialog.
        const QString mode = QString::fromLatin1(d.mode);
        act(*d.member, [mode] {
            session().DailyReportCode = mode;
            reports::frmDaily::Show();
        });
    }
    act(mnuDefault, [] { setup::frmDefaultRadio::Show(); });
    act(cmbDp, [] { setup::frmChangeTitle::Show(); });
    act(mnuExit, [this] { close(); });
    act(mnuColorScheme, [] { ui::host().showModal(&frmColorScheme::instance()); });
    // Result Entry goes through cmdMain_Click with index 0, the same handler the main buttons use.
    act(mnuResultEntry, [this] { cmdMain_Click(0); });
    act(mnuRequestForm, [] { reports::frmReprint::Show(); });
    act(mnuPatientLedger, [] { reports::frmLedger::Show(); });
    act(mnuConsolidated, [] { reports::frmAdmittedER::Show(); });
    act(cmbModifyRP, [] { worklist::frmChangeRequestDoc::Show(); });
    act(DoctorPFReport, [] {
        // The shared date-range dialog reads ReportCode from its state, so the code must be set
        // before Show.
        reports::frmDateRangeWithID::state().ReportCode = QStringLiteral("DOCTORPF");
        reports::frmDateRangeWithID::Show();
    });
    act(cmdInventory, [] {
        // InventoryLib exists only while setting 42 and right 46 both hold, because
        // ReconnectClasses resets it otherwise. Without it the entry only warns.
        if (!session().InventoryLib) {
            ui::MsgBox(QStringLiteral("The inventory library is not available."), ui::vbExclamation,
                       QString::fromLatin1(ui::kMsgTitle));
            return;
        }
        session().InventoryLib->Adjust();
    });
}

// "Cancel Result": a second login everywhere except at GALDO, which asks the
// user library instead.
void frmMain::mnuCancelResult_Click() {
    Session& s = session();
    // Sites without cancelResultWithoutLogin go through PLogin, where a second user must hold
    // right 35.
    if (!siteRules().cancelResultWithoutLogin) {
        PLogin(false);
        return;
    }
    // With the rule on, the current user's CheckUserSettings decides. A refusal is written to the
    // activity log with the user's code before the denial.
    if (s.CurrentUser && s.CurrentUser->CheckUserSettings()) {
        ui::host().showModal(&results::frmRequestNumEntry::instance());
        return;
    }
    ActivityLog().Update_LogFile(s.UserEmployeeCode, QStringLiteral("Tried opening cancel result.; "));
    ui::MsgBox(QStringLiteral("Access Denied!"), ui::vbExclamation, QString::fromLatin1(ui::kMsgTitle));
}

// "Build Vizivedur Turn Around Time": the targets window opens only for the
// hospital's access password and a user with administrator rights.
void frmMain::mnuTat_Click() {
    // The access window is modal, so CanAccess reads the password check's result after it closes.
    // Administrator rights are tested as right "A" of the current user.
    ui::host().showModal(&frmAccess::instance());
    const Session& s = session();
    if (frmAccess::CanAccess() && s.CurrentUser && s.CurrentUser->HAVE_RIGHTS(QStringLiteral("A"))) {
        setup::frmBuildTAT::Show();
        return;
    }
    ui::MsgBox(QStringLiteral("Access Denied!"), ui::vbExclamation, QStringLiteral("Message"));
}

void frmMain::mnuSetup_Click() {
    const Session& s = session();
    // The same settings check as Cancel Result guards the set-up window; no user counts as
    // refused.
    if (!(s.CurrentUser && s.CurrentUser->CheckUserSettings())) {
        ui::MsgBox(QStringLiteral("System Settings Access Denied!"), ui::vbCritical,
                   QString::fromLatin1(ui::kMsgTitle));
        return;
    }
    setup::ShowSetupWindow();
}

// After a Yes, the mark-up is off for the session, the label is hidden and its notice timer stops.
// A later CheckHolidayOn sets the switch again from the server's holiday rows.
void frmMain::lblHoliday_DblClick() {
    if (ui::MsgBox(QStringLiteral("Do you want to disable Holiday Mark-up?"), ui::vbYesNo | ui::vbQuestion,
                   QString::fromLatin1(ui::kMsgTitle)) != ui::vbYes)
        return;
    session().HolidayMarkUpActive = false;
    lblHoliday->hide();
    tmrHolidayNotice->stop();
}
