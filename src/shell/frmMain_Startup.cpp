// The main window's load: the start-up chain, the login and the loaders of
// the hospital information, numbered settings, module access, section
// options and holiday; the outside-library objects.
#include "frmMain.h"
#include "ShellQueries.h"
#include "LogInStatements.h"
#include "frmSplash.h"
#include "modColorScheme.h"

#include <editor/frmBuildFormFormats.h>
#include <lookup/clsRadioSearch.h>
#include <platform/backtick.h>
#include <reports/frmReportBrowser.h>
#include <common/ModFunc_Dept.h>
#include <common/ModFunc_DeptSetup.h>
#include <common/ModFunc_Lookups.h>
#include <common/ModFunc_Stock.h>
#include <common/StoredProcs.h>
#include <common/clsFunction.h>
#include <platform/convert.h>
#include <platform/kit.h>
#include <platform/devices/assistant.h>
#include <platform/os.h>
#include <platform/registry.h>
#include <platform/twips.h>
#include <platform/uihost.h>
#include <security/modSecurity.h>
#include <security/modUserRights.h>
#include <session/session.h>
#include <session/siterules.h>
#include <setup/SetupQueries.h>
#include <setup/frmSetup.h>
#include <suite/ICDCodeSearch.h>
#include <suite/clsCodeSearch.h>
#include <suite/clsInventory.h>
#include <suite/clsListDrugs.h>
#include <suite/clsPasswordDialog.h>
#include <suite/clsPatientSearch.h>
#include <suite/clsQUORRA.h>
#include <suite/clsResultEntry.h>

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

// Message-box title shared by this file's reports.
const QString kTitle = QString::fromLatin1(ui::kMsgTitle);
// Application name under which GetSetting reads this program's stored settings.
const QString kRegApp = QStringLiteral("QUORRAVIZIVEDUR");

// A Boolean setting: "1", any other non-zero number or "True" is on; a text
// that does not convert leaves the field as it was.
void readBool(const QString& text, bool& field) {
    // The empty handler means a conversion failure is dropped silently, so field keeps its value.
    ui::guardNote([&] { field = platform::CBool(text); }, {});
}

// Returns guardNote's result, which lets LoadRISSettings tell a text that does not convert apart
// from one that converts to off. *value is written only when CBool succeeds.
bool converts(const QString& text, bool* value) {
    return ui::guardNote([&] { *value = platform::CBool(text); }, {});
}

} // namespace

// Creates the current-user object through the factory that setCurrentUserFactory may replace.
std::shared_ptr<suite::clsCurrentUser> newCurrentUser(); // frmMain_Session.cpp

// ---- Form_Load ---------------------------------------------------------------------

void frmMain::Form_Load() {
    Session& s = session();
    // Turns true once the login set-up row loads. Until then, failed appends " Program Settings. "
    // to its report.
    bool settingsLoaded = false; // the start-up stage marker
    security::registerRightsWindow(QStringLiteral("frmMain"), this);
    // The report menu is loaded before the first login, so the rights reach its buttons.
    reports::frmReportBrowser::instance();
    // The lock screen's log-off and change of user.
    security::links().logout = [](bool exitProgram) {
        // The lock-screen callbacks do nothing while no main window is loaded. They set
        // fromLockScreen_, which Logout reads and clears with std::exchange.
        if (!frmMain::isLoaded()) return;
        frmMain::instance().fromLockScreen_ = true;
        frmMain::instance().Logout(exitProgram);
    };
    security::links().switchUser = [](const suite::clsPasswordDialog& confirmed) {
        if (!frmMain::isLoaded()) return;
        frmMain::instance().fromLockScreen_ = true;
        frmMain::instance().SwitchUser(confirmed);
    };
    security::links().endProgram = [] { frmMain::EndProgramNow(); };
    security::links().showBuildFormFormats = [] { ui::host().showModal(&editor::frmBuildFormFormats::instance()); };
    common::setSetupWindowOpener([] { setup::ShowSetupWindow(); });
    security::links().showSetup = [] { setup::ShowSetupWindow(); };
    // Called once a department set-up is loaded; the appointment timer restarts only while the
    // main window's timers are on.
    common::setDeptSetupLoadedHook([] {
        if (frmMain::isLoaded() && frmMain::instance().timersOn()) frmMain::instance().tmrAppointment->start();
    });
    // A failure of any step ends the program with one report that names the
    // step: the poll's note, the current-user object, or the settings.
    const auto failed = [&](const QString& why) {
        // The poll's note, when set, replaces everything else. Otherwise, for example, a throw
        // while creating the user with why "X" gives "(CurrentUser)X Program Settings. ".
        QString text;
        if (!PollErrorNote.isEmpty()) {
            text = PollErrorNote;
        } else {
            if (s.CreatingCurrentUser) text = QStringLiteral("(CurrentUser)");
            text += why;
        }
        if (!settingsLoaded) text += QStringLiteral(" Program Settings. ");
        ui::MsgBox(text, ui::vbCritical, kTitle);
        UnloadMain();
    };
    bool noSetup = false;
    ui::guardNote(
        [&] {
            // The flag is true only around the constructor call, so a throw there leaves it set
            // and failed names the current user.
            s.CreatingCurrentUser = true;
            s.CurrentUser = newCurrentUser();
            s.CreatingCurrentUser = false;

            // The start-up form of logIn ends in OpenUserSession, not UserSetup. A refused login
            // calls UnloadMain, which sets unloading_, and the start-up stops here.
            logIn(true);
            if (unloading_) return;
            s.CurrentUser->SQLConnection().setCommandTimeout(120);

            LoadHospitalInfo();
            {
                // The busy pointer covers the settings loads until the closing brace; doEvents
                // lets the pointer change show first.
                const ui::BusyPointer busy;
                ui::host().doEvents();
                s.WindowsUser = platform::Backticked(platform::os::userName());
                s.DBServerName = s.CurrentUser->ServerName();
                PositionMaintenancePanel();
                LoadRISSettings();
                // InitClasses has already reported the failure and unloaded the window, so this
                // only returns.
                if (!InitClasses()) return;
                if (!common::LoadLoginRadioSetup()) {
                    // UnloadMain runs after the guard, once the busy pointer is destroyed and the
                    // normal pointer is back.
                    noSetup = true; // the program ends once the pointer is back
                    return;
                }
                settingsLoaded = true;
                LoadSectionOptions();
                CheckHoliday();
                // The UserSetup that logIn(true) deferred runs here, after the settings and
                // section options are read.
                if (s.CurrentUser->Connected) UserSetup();
                s.RequestFromList = QStringLiteral("0");
                s.DeptSetupLoaded = true;
                if (s.DeptSetup.BGImage) ShowBackgroundPicture();
                else Picture2->show();
                // The pending checks run once before the timers start, so the first state does not
                // wait for a timer tick.
                CheckTimers();
                SetTimers(true);
                ApplyColorScheme();
                ApplySiteCaptions();
            }
            // Read after the busy block, so it runs only when no earlier step returned.
            s.InventorySwitch89 = common::IsInventorySwitch89();
            // Once the main window shows: the first save prepares nothing.
            shell::PrepareLogInStatements(s.CurrentUser->SQLConnection());
        },
        failed);
    // noSetup is set only when the login set-up row could not load.
    if (noSetup) UnloadMain();
}

// The site's background picture. One that cannot be shown never stops the
// start-up: the window goes on without it and the message tells the user
// what an administrator can do.
void frmMain::ShowBackgroundPicture() {
    // A failure to show the picture goes to the second handler, which reports it, and the start-up
    // continues.
    ui::guardNote([this] { shell::GetPhoto(imgPhoto); },
                  [](const QString& why) {
                      ui::MsgBox(QStringLiteral("The main window's background picture cannot be shown (") + why +
                                     QStringLiteral("). The program goes on without it; an administrator can "
                                                    "store another picture in the set-up window."),
                                 ui::vbExclamation, kTitle);
                  });
}

void frmMain::PositionMaintenancePanel() {
    // Resets the hover index and moves the panel to the x position px(2520), keeping its current
    // y.
    MainMenuHoverIndex = -1;
    pctMaintenance->move(platform::px(2520), pctMaintenance->y());
}

// Steps 19 to 24 of the start-up: the site's captions, the film controls and
// the "Verify Rights" button.
void frmMain::ApplySiteCaptions() {
    const Session& s = session();
    const SiteRules& rules = siteRules();
    // The site rules choose the captions of the in-patient, out-patient and assessment buttons;
    // the F-key hints stay the same.
    btnInRequest->setText(rules.ipdAndCashButtons ? QStringLiteral("IPD Request Entry(F4)")
                                                  : QStringLiteral("InPatient Request (F4)"));
    cmdCharge->setText(rules.hmoChargeButton ? QStringLiteral("HMO Px Trans (F5)")
                                             : QStringLiteral("OUTPATIENT (ER,HMO) (F5)"));
    btnAssessment->setText(rules.ipdAndCashButtons ? QStringLiteral("CASH Px Trans (F6)")
                                                   : QStringLiteral("Assessment (F6)"));

    // Setting 26 shows or hides the film controls. The three shapes keep their width and get the
    // height px(4635) with films, px(2925) without.
    const bool films = s.RisSettings.Setting26;
    Frame3->setVisible(films);
    for (int i : {1, 2, 8}) Label1[i]->setVisible(films);
    btnAdjust->setVisible(films);
    btnWaste->setVisible(films);
    btnFilms->setVisible(films);
    for (QFrame* shape : {Shape1, Shape5, Shape3}) shape->resize(shape->width(), platform::px(films ? 4635 : 2925));

    // The splash closes here, once the window's last start-up changes are in place.
    if (frmSplash::isLoaded()) frmSplash::Unload();
    // Setting 37 shows the Verify Rights button and its label, Label1[12], together.
    cmdVerifyRights->setVisible(s.RisSettings.Setting37);
    Label1[12]->setVisible(s.RisSettings.Setting37);
    reports::frmReportBrowser::instance().ApplySiteSettings();
}

// ---- Login ---------------------------------------------------------------------------

void frmMain::Login() { logIn(false); }

// Login at start-up and after a log-off. The login dialog is skipped only when SwitchUser set
// confirmedLogin_ and the new user object accepts that confirmed login.
void frmMain::logIn(bool startingUp) {
    Session& s = session();
    s.CurrentUser->PasswordDeptCode = QStringLiteral("IMG");
    s.CurrentUser->hwndParentForm = this;
    if (!(confirmedLogin_ && s.CurrentUser->loginConfirmed(*confirmedLogin_))) s.CurrentUser->ShowMain();
    // Rights are cleared before anything is read, so a refused login keeps none of the previous
    // user's rights.
    security::ResetUserRights();
    // At start-up UnloadMain ends the program. During a log-off, Logout sees unloading_ and
    // returns.
    if (!s.CurrentUser->Connected) {
        UnloadMain();
        return;
    }
    // The shared connection is switched to the new user's before any loader queries.
    shell::UseConnection(&s.CurrentUser->SQLConnection());
    platform::os::noteInput(); // a login is input: the idle count starts over

    common::LoadRevenueSections(true);
    // The user's rights and sections, read once for the whole log-in. A
    // log-in that cannot read them does not go on without them: it is
    // refused, as a log-in the dialog refused.
    std::optional<security::UserRights> rights = security::ReadLogInRights(s.CurrentUser->employeecode(), kTitle);
    if (!rights) {
        s.CurrentUser->Connected = false;
        UnloadMain();
        return;
    }
    loginRights_ = std::move(*rights);
    // The user starts in the first section he holds a right to.
    const int slot = common::UserStartSlot(loginRights_.sections);
    const RevenueSection& first = s.RevenueSections[size_t(slot)];
    s.CurrentDeptSlot = slot;
    s.CurrentRevenueID = first.RevenueID;
    s.CurrentGtype = first.Gtype;
    s.CurrentDeptForm = first.Form;
    s.CurrentSectionName = first.SectionName;
    s.CurrentRevenueIDCopy = first.RevenueID;
    s.CurrentRefNumSuffix = first.RefNumSuffix;
    s.CurrentRequestTableName = first.RequestTableName;
    s.CurrentResultTableName = first.resultTableName;

    // Checks the last 20 characters, which is the exact length of "[Default Department]". The
    // message only informs; the login goes on in that section.
    if (platform::Right(s.CurrentSectionName, 20) == QLatin1String("[Default Department]")) {
        ui::MsgBox(QStringLiteral("There is no department added to your account.\r\n"
                                  "Please Contact IT Department to add department.[UserManager]\r\n\r\n"
                                  "Default department activated."),
                   ui::vbInformation, kTitle);
    }
    // At start-up UserSetup runs once the settings are read; until then the
    // session holds what the start-up's next steps need of the user.
    if (startingUp) OpenUserSession();
    else UserSetup();
    // Recorded last, after the user's set-up, for both the start-up and a later login.
    s.LoginEmployeeCode = s.CurrentUser->employeecode();
}

// The start-up's minimal user state: the employee code, the login-session row and the rights read
// by logIn. UserSetup opens the login session again later, and the existing row is kept.
void frmMain::OpenUserSession() {
    Session& s = session();
    s.UserEmployeeCode = s.CurrentUser->employeecode();
    common::OpenLoginSession(s.UserEmployeeCode);
    security::ApplyUserRights(loginRights_);
}

// The full user set-up after a login: the labels, the login session, the workstation's access, the
// rights, the default radiologist, the user's doctor and the per-user stored settings.
void frmMain::UserSetup() {
    Session& s = session();
    s.UserEmployeeCode = s.CurrentUser->employeecode();
    // The English locale gives English day and month names whatever the system's locale is, in the
    // form "dddd, dd MMMM yyyy".
    lblDate->setText(QStringLiteral(" Today is ") +
                     QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("dddd, dd MMMM yyyy")));
    // The client and server names are shown only when the stored value is exactly "1"; the default
    // "0" leaves the label as it is.
    if (platform::GetSetting(kRegApp, QStringLiteral("MAINFORM"), QStringLiteral("SHOWSERVERNAME"),
                             QStringLiteral("0")) == QLatin1String("1"))
        lblServer->setText(s.HospitalInfo.ClientName + QStringLiteral("-") + s.CurrentUser->ServerName());

    // One login-session row per login: a second call for the same login keeps it.
    common::OpenLoginSession(s.UserEmployeeCode);

    // The workstation's access is read before the rights are applied, as the preceding comment
    // requires.
    GetUserAccess();
    // The rights this log-in read, applied with the workstation's access.
    security::ApplyUserRights(loginRights_);

    common::LoadDefaultRadiologist();
    QString me;
    common::LoadUserDoctor(me);
    // The initials get " - DOCTOR" only when LoadUserDoctor left a doctor ID in the session.
    lblUser->setText(s.CurrentUser->Initial() +
                     (s.UserDoctorID.isEmpty() ? QString() : QStringLiteral(" - ") + QStringLiteral("DOCTOR")));

    // With readBool, a stored text that does not convert keeps the session's previous value.
    readBool(platform::GetSetting(kRegApp, QStringLiteral("PENDINGNURSEREQUEST"),
                                  QStringLiteral("AUTOLOADPENDINGREQUEST"), QStringLiteral("0")),
             s.AutoLoadPendingRequest);
    // AutoClosePACS is kept as the stored text, not converted.
    s.AutoClosePACS = platform::GetSetting(kRegApp, QStringLiteral("FRMRESULTENTRY"), QStringLiteral("AUTOCLOSEPACS"),
                                           QStringLiteral("0"));
    readBool(platform::GetSetting(kRegApp, QStringLiteral("FRMSTATUSPATIENTLIST"), QStringLiteral("SEARCHALLDATE"),
                                  QStringLiteral("1")),
             s.SearchAllDate);
}

// ---- Outside-library objects -----------------------------------------------------------

bool frmMain::InitClasses() {
    Session& s = session();
    // stage records which object was being created or initialized when a throw happens, so failed
    // can name it. None passes the error text through unchanged.
    enum Stage { None, ListDrugs, DrugInfo, Searcher, ICD, ResultEntry, Password, Agents, ListDrugsInit, CodeSearch };
    Stage stage = None;
    auto fail = [this](const QString& text, int icon) {
        ui::MsgBox(text, icon);
        UnloadMain();
    };
    // ok becomes true only at the end, so every early return and every throw gives false.
    bool ok = false;
    const auto failed = [&](const QString& why) {
        QString text;
        switch (stage) {
        case ListDrugs: text = QStringLiteral("Caldemor.dll is not properly registered."); break;
        case DrugInfo: text = QStringLiteral("Drug.dll is not properly registered."); break;
        case Searcher: text = QStringLiteral("Morvane.dll is not properly registered."); break;
        case ICD: text = QStringLiteral("ICD10.dll is not properly registered."); break;
        case ResultEntry: text = QStringLiteral("Seltria.dll is not properly registered. ") + why; break;
        case Password: text = QStringLiteral("Tavrin.dll is not properly registered."); break;
        case Agents: text = QStringLiteral("Cannot Find Agent Resources (Merl_Bonz.Acs)"); break;
        case ListDrugsInit: text = QStringLiteral("Problem in ListDrugs.Initconnection"); break;
        case CodeSearch: text = QStringLiteral("Problem in Createing Object Brenvik"); break;
        case None: text = why; break;
        }
        fail(text, ui::vbInformation);
    };
    ui::guardNote(
        [&] {
            stage = ListDrugs;
            s.ListDrugs = std::make_shared<suite::clsListDrugs>();
            stage = DrugInfo;
            // An existing DrugInfo object is kept; only the first call creates one.
            if (!s.DrugInfo) s.DrugInfo = std::make_shared<suite::clsDrug>();
            stage = Searcher;
            s.Searcher = std::make_shared<lookup::clsRadioSearch>();
            stage = ICD;
            s.ICDSearch = std::make_shared<suite::ICDCodeSearch>();
            stage = Password;
            // The shared pointer wraps the global dialog object with a no-op deleter, so the
            // session never deletes it.
            s.PasswordDialog = std::shared_ptr<suite::clsPasswordDialog>(&suite::PasswordDialog(), [](auto*) {});
            stage = None;
            // Created under None, so a failure here reports the error text itself.
            s.PatientSearch = std::make_shared<suite::clsPatientSearch>();

            auto& c = s.CurrentUser->SQLConnection();
            // Without the patient search nothing after it can work: report it and end.
            if (!s.PatientSearch->InitConnection(c, QString())) {
                fail(QStringLiteral("Problem in PatientSearch.InitConnection"), ui::vbInformation);
                return;
            }
            s.ICDSearch->ActiveConnection = &c;

            stage = Agents;
            const QString folder = platform::os::programFolder();
            // The loaded characters are removed first, so a repeated call does not load them
            // twice.
            Agent1->unloadAll();
            Agent1->Load(QStringLiteral("merlin"), folder + QStringLiteral("/merlin.acs"));
            // Kept so the Pending Request entry can stop this character.
            BonziCharacter = Agent1->Load(QStringLiteral("Bonzi"), folder + QStringLiteral("/Bonzi.acs"));

            stage = ListDrugsInit;
            if (!s.ListDrugs->InitConnection(c)) {
                fail(QStringLiteral("Cannot load supplies list."), ui::vbCritical);
                return;
            }
            // The drug-information connection reports its own message, so the stage is cleared
            // first.
            stage = None;
            if (!s.DrugInfo->InitConnect()) {
                fail(QStringLiteral("Cannot load supplies information."), ui::vbCritical);
                return;
            }

            stage = Searcher;
            s.Searcher->Initialize_Classes();
            s.Searcher->setHospital(s.HospitalInfo.Company);
            s.Searcher->RevenueID = s.CurrentRevenueID;

            stage = CodeSearch;
            s.CodeSearch = std::make_shared<suite::clsCodeSearch>();
            s.CodeSearch->MTS_Server = s.MTSServer;
            s.CodeSearch->SearchMode = true;
            s.CodeSearch->CompanyName = s.HospitalInfo.Company;
            s.CodeSearch->Initialize_Classes();
            s.CodeSearch->Connection = &c;

            stage = None;
            // The result-entry library exists only with setting 36. Its stage covers only the
            // construction.
            if (s.RisSettings.CreateResultEntryLib) {
                stage = ResultEntry;
                s.ResultEntryLib = std::make_shared<suite::clsResultEntry>();
                stage = None;
            }
            // The inventory library needs setting 42 and right 46. ReconnectClasses applies the
            // same test again after each login.
            if (s.RisSettings.Setting42 && s.Right46) s.InventoryLib = std::make_shared<suite::clsInventory>();
            s.SuiteClasses = std::make_shared<suite::clsQUORRA>();
            // Hands the current user and connection to the objects just created, as every later
            // login does.
            ReconnectClasses();
            ok = true;
        },
        failed);
    return ok;
}

// Gives the outside-library objects the session's current connection and
// user: at start-up and after every login, so that no library keeps the
// connection of a user who logged out.
void frmMain::ReconnectClasses() {
    Session& s = session();
    // Does nothing before InitClasses has created the patient search, or while no user is
    // connected.
    if (!s.CurrentUser || !s.CurrentUser->Connected || !s.PatientSearch) return;
    auto& c = s.CurrentUser->SQLConnection();
    s.PatientSearch->InitConnection(c, QString());
    if (s.ICDSearch) s.ICDSearch->ActiveConnection = &c;
    if (s.ListDrugs) s.ListDrugs->InitConnection(c);
    if (s.Searcher) s.Searcher->RevenueID = s.CurrentRevenueID;
    if (s.CodeSearch) s.CodeSearch->Connection = &c;
    if (s.ResultEntryLib) {
        // The result-entry library gets the user object as its data connection, together with its
        // code and the current section and hospital.
        s.ResultEntryLib->DataConnection = s.CurrentUser.get();
        s.ResultEntryLib->UserID = s.CurrentUser->employeecode();
        s.ResultEntryLib->RevenueID = s.CurrentRevenueID;
        s.ResultEntryLib->HospitalName = s.HospitalInfo.Company;
        s.ResultEntryLib->HospitalAddress = s.HospitalInfo.Address1;
    }
    // The inventory library follows the right of whoever is logged in.
    if (s.RisSettings.Setting42 && s.Right46) {
        if (!s.InventoryLib) s.InventoryLib = std::make_shared<suite::clsInventory>();
        s.InventoryLib->setconnection(s.CurrentUser.get());
    } else {
        // Dropping the library means a next user without right 46 cannot reach the old object.
        s.InventoryLib.reset();
    }
    if (s.SuiteClasses) {
        s.SuiteClasses->EXEPath = platform::os::programFolder();
        s.SuiteClasses->QUORRAUser = s.CurrentUser.get();
    }
}

// ---- Hospital information, numbered settings, module access ---------------------------

void frmMain::LoadHospitalInfo() {
    Session& s = session();
    // Cleared first, so a null name or address leaves only the columns read before it. For
    // example, a null Company keeps ClientName, and Company and everything after it stay empty.
    s.HospitalInfo = HospitalInfoRow{};
    ui::guardNote(
        [&] {
            const auto r = shell::HospitalInfoRows();
            // No row leaves the information empty without a message.
            if (r.isEmpty()) return;
            // A null name or address cannot be taken as text: the values read so far stay.
            auto need = [&r](const char* column) {
                if (r.isNull(QString::fromLatin1(column)))
                    throw platform::ConversionError(QStringLiteral("Invalid use of Null"));
                return r.text(QString::fromLatin1(column));
            };
            s.HospitalInfo.ClientName = need("ClientName");
            s.HospitalInfo.Company = need("Company");
            s.HospitalInfo.Address1 = need("Address1");
            s.HospitalInfo.IsAllowWalkInEntry = r.text("IsAllowWalkInEntry");
            s.HospitalInfo.enableRISPrintCSlipCashOnRequest =
                platform::CBool(r.text("enableRISPrintCSlipCashOnRequest"));
            s.HospitalInfo.RISIdleTimeLock = r.text("RISIdleTimeLock");
            s.HospitalInfo.PDAF = r.text("PDAF");
            s.HospitalTitle.clear();
            s.MTSServer.clear();
        },
        [](const QString& why) {
            ui::MsgBox(QStringLiteral("Institution Information not set. (") + why + QStringLiteral(" @hosp.info)"),
                       ui::vbCritical);
        });
}

void frmMain::ReadRISSettings() {
    const auto r = shell::RISSettingRows();
    // The lists have rowCount + 1 entries and index 0 is unused; for example, 3 rows fill indices
    // 1 to 3 from rows 0 to 2.
    SettingIDs = QVector<int>(r.rowCount() + 1, 0);
    SettingNames = QStringList(QVector<QString>(r.rowCount() + 1));
    SettingValues = QStringList(QVector<QString>(r.rowCount() + 1));
    for (int n = 1; n <= r.rowCount(); ++n) {
        const int row = n - 1;
        // A null name or value throws. The entries stored so far remain, and the error reaches the
        // caller's guard, which is Form_Load's failed at start-up.
        if (r.valueAt(row, r.indexOf(QStringLiteral("SettingName"))).isNull() ||
            r.valueAt(row, r.indexOf(QStringLiteral("SettingValue"))).isNull())
            throw platform::ConversionError(QStringLiteral("Invalid use of Null"));
        SettingIDs[n] = r.valueAt(row, r.indexOf(QStringLiteral("SettingID"))).toInt();
        SettingNames[n] = r.textAt(row, QStringLiteral("SettingName"));
        SettingValues[n] = r.textAt(row, QStringLiteral("SettingValue"));
    }
}

// Linear search from index 1, where the first matching ID wins. An empty or missing value above ID
// 38 reads as "0": GetRISSetting(40) without a row gives "0", GetRISSetting(16) gives "".
QString frmMain::GetRISSetting(int ID) const {
    QString value;
    for (int i = 1; i < SettingIDs.size(); ++i) {
        if (SettingIDs[i] == ID) {
            value = SettingValues.value(i);
            break;
        }
    }
    if (value.isEmpty() && ID > 38) return QStringLiteral("0");
    return value;
}

// Reads the settings table once, then copies the numbered settings into the session's settings
// row. Boolean ones go through readBool, so a value that does not convert keeps the field as it
// was.
void frmMain::LoadRISSettings() {
    ReadRISSettings();
    RisSettingsRow& r = session().RisSettings;
    auto b = [this](int id, bool& field) { readBool(GetRISSetting(id), field); };
    r.Setting01 = GetRISSetting(1);
    b(2, r.EmailDetails);
    b(3, r.FileNumEntry);
    b(4, r.Setting04);
    b(6, r.Setting06);
    b(7, r.PEMEFilter);
    b(9, r.Setting09);
    b(10, r.QueueNumbers);
    b(11, r.Setting11);
    b(12, r.Setting12);
    b(13, r.Setting13);
    b(14, r.SlipNumByRevenue);
    // Setting 15 is always "0", whatever the table holds.
    r.Setting15 = QStringLiteral("0");
    r.Setting16 = GetRISSetting(16);
    r.Setting17 = GetRISSetting(17);
    r.Setting18 = GetRISSetting(18);
    r.Setting19 = GetRISSetting(19);
    b(20, r.ExamDateRequired);
    b(21, r.EmailChargeRequired);
    b(22, r.Setting22);
    b(23, r.PatientPhotoOnForm);
    b(24, r.ICURateClassG);
    b(25, r.ImageAvailability);
    b(26, r.Setting26);
    b(27, r.PersonalAccountCashOnly);
    b(28, r.Setting28);
    b(29, r.PhysicianSignature);
    b(30, r.TechSignature);
    b(31, r.Setting31);
    b(32, r.Setting32);
    b(33, r.Setting33);
    b(34, r.Setting34);
    b(35, r.Setting35);
    b(36, r.CreateResultEntryLib);
    b(37, r.Setting37);
    // A setting that does not convert leaves the layout mode as it was.
    ui::guardNote([&] { r.PrintLayoutMode = platform::CInt(GetRISSetting(38)); }, {});

    bool on = false;
    // The Professional Fee menu is hidden only when setting 39 converts to off. A missing row 39
    // reads "0", so it hides the menu too.
    if (converts(GetRISSetting(39), &on) && !on) {
        cmdPF->setVisible(false);
        DoctorPF->setVisible(false);
        DoctorPFReport->setVisible(false);
    }
    bool s40 = false, s41 = false, s42 = false;
    const bool c40 = converts(GetRISSetting(40), &s40), c41 = converts(GetRISSetting(41), &s41),
               c42 = converts(GetRISSetting(42), &s42);
    // Tools shows when any of the three is on. Each entry's visibility changes only when its own
    // text converts, so one that does not convert keeps its state.
    cmbTools->setVisible(s40 || s41 || s42);
    if (c40) cmbModifyRP->setVisible(s40);
    if (c41) cmbCathAdd->setVisible(s41);
    if (c42) inv->setVisible(s42);
    b(42, r.Setting42);
    // The report browser's inventory button follows setting 42 too.
    reports::frmReportBrowser::instance().ShowInventoryButton(r.Setting42);
    b(43, r.Setting43);
    b(44, r.Setting44);
    b(45, r.Setting45);
    b(46, r.Setting46);
    b(47, r.RtfLetterhead);
    b(48, r.ReadingRadiologistOnly);
    r.Setting49 = GetRISSetting(49);
    r.Setting50 = GetRISSetting(50);
    r.Setting51 = GetRISSetting(51);
}

void frmMain::GetUserAccess() {
    Session& s = session();
    // The access depends on the workstation's Windows user, which Form_Load stores before the
    // settings are loaded.
    s.UnitAccess = setup::WorkstationAccess(s.WindowsUser);
}

// ---- Section options and holiday --------------------------------------------------------

void frmMain::LoadSectionOptions() {
    Session& s = session();
    // Maps a department form code to its section's display name.
    static const QHash<QString, QString> names = {{QStringLiteral("CTSCAN"), QStringLiteral("C.T. SCAN SECTION")},
                                                  {QStringLiteral("XRAY"), QStringLiteral("X-RAY SECTION")},
                                                  {QStringLiteral("ULTRA"), QStringLiteral("ULTRASOUND SECTION")},
                                                  {QStringLiteral("MRI"), QStringLiteral("MRI SECTION")},
                                                  {QStringLiteral("MAMMO"), QStringLiteral("MAMMOGRAPHY SECTION")},
                                                  {QStringLiteral("OBULTRA"), QStringLiteral("OB ULTRASOUND SECTION")},
                                                  {QStringLiteral("NUCLEAR"), QStringLiteral("NUCLEAR SECTION")}};
    const auto it = names.constFind(s.CurrentDeptForm);
    if (it != names.constEnd()) {
        s.CurrentSectionName = it.value();
    } else {
        // An unknown form keeps the section name from logIn, marks the department set-up as not
        // loaded and stops the appointment timer.
        s.DeptSetupLoaded = false;
        tmrAppointment->stop();
    }
    // The caption uses the section name settled just above.
    SetMainCaption();
    const QString form = s.CurrentDeptForm;
    const SiteRules& rules = siteRules();
    // Some sites replace the revenue ID by form. For example, with siteSectionCodes, the MRI form
    // uses "MS" and the OB ultrasound form uses "O1"; with obUltrasoundCodePG only, it uses "PG".
    if (rules.siteSectionCodes) {
        if (form == QLatin1String("MRI")) s.CurrentRevenueID = QStringLiteral("MS");
        else if (form == QLatin1String("MAMMO")) s.CurrentRevenueID = QStringLiteral("MG");
        else if (form == QLatin1String("OBULTRA")) s.CurrentRevenueID = QStringLiteral("O1");
    } else if (rules.obUltrasoundCodePG) {
        if (form == QLatin1String("OBULTRA")) s.CurrentRevenueID = QStringLiteral("PG");
    }
    // Every section change hides the pending-request button and disables its menu entry;
    // ReloadSectionAfterLogin enables the entry afterwards for right 25.
    cmdPendingReq->hide();
    mnuPendingRequest->setEnabled(false);
}

// Today is a holiday exactly when the check returns one row; the switch is
// set either way, so a session running into an ordinary day drops the mark-up.
void frmMain::CheckHoliday() { CheckHolidayOn(common::GetServerDate().date()); }

// The server's date is read once: the day checked is the day recorded.
void frmMain::CheckHolidayOn(const QDate& today) {
    Session& s = session();
    const auto r = shell::HolidaysOn(today);
    // Only exactly one row counts as a holiday; no rows, or two, turn the mark-up off.
    s.HolidayMarkUpActive = r.rowCount() == 1;
    // Records the day checked, so it is the same server date the result was based on.
    holidayCheckDate_ = today;
    if (s.HolidayMarkUpActive) {
        lblHoliday->setText(QStringLiteral("Today is ") + r.text("HolidayName") + QStringLiteral("."));
        lblHoliday->show();
        tmrHolidayNotice->start();
    } else {
        lblHoliday->hide();
        tmrHolidayNotice->stop();
    }
}

void frmMain::SetMainCaption() {
    const Session& s = session();
    QString caption = QStringLiteral("Diagnostic Imaging - ") + s.HospitalInfo.Company;
    // Unified sections leave the section name out of the caption.
    if (!s.DeptSetup.UnifiedSections) caption += QStringLiteral(" : ") + s.CurrentSectionName;
    // Missing version parts read as 0, so a version "3.2" gives " v.3.2.0".
    const QStringList v = QStringLiteral(VIZIVEDUR_VERSION).split(QLatin1Char('.'));
    caption += QStringLiteral(" v.%1.%2.%3").arg(v.value(0).toInt()).arg(v.value(1).toInt()).arg(v.value(2).toInt());
    setWindowTitle(caption);
}
