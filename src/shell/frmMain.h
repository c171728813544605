#pragma once
// The main window. Its load runs the whole start-up (the current-user object,
// the login, the hospital information, the numbered settings, the outside
// libraries, the section's set-up row, the timers); it offers every function
// through the section buttons, their panes, notice buttons, menus and hot
// keys; it polls for pending work, locks an idle workstation, and logs out
// and exits. Unloading it ends the program.
//
// The window's code is split by feature: frmMain.cpp (controls, layout,
// buttons, keys), frmMain_Startup.cpp (load, login, settings, libraries),
// frmMain_Session.cpp (logout, second login, exit), frmMain_Timers.cpp
// (polls, notices, idle lock) and frmMain_Menus.cpp (the menu bar).
#include <platform/forms.h>
#include <security/modUserRights.h>

#include <QDate>
#include <QMainWindow>
#include <QPointer>
#include <QVector>
#include <functional>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QToolButton;

namespace suite {
class clsCurrentUser;
class clsPasswordDialog;
} // namespace suite

namespace devices {
class Agent;
class AgentCharacter;
} // namespace devices

class frmMain : public QMainWindow, public ui::SharedForm<frmMain> {
    Q_OBJECT
    friend class ui::SharedForm<frmMain>;

public:
    // The window's contract: what other windows and the tests use. Its
    // controls, timers and menu entries are private; tests find them by their
    // object names (the designed names: "cmdMain_1", "pctRequest", "tmrIdle",
    // "mnuLock", "Agent1" ...).

    // The assistant character loaded at start-up (none when its file is missing).
    devices::AgentCharacter* BonziCharacter = nullptr;

    // Window values.
    int MainMenuHoverIndex = -1;
    int FilmAdjustOrWaste = 0;
    // The pending-request poll's error note (empty after a good tick).
    QString PollErrorNote;
    // The numbered settings as read, indexes 1 to the row count (0 unused).
    QVector<int> SettingIDs;
    QStringList SettingNames, SettingValues;

    // ---- public members (start-up, logout, timers) ----
    void Login();
    void Logout(bool ExitProgram);
    // Logout(False) whose login takes the employee the password dialog has
    // just accepted (the lock screen's unlock by another employee).
    void SwitchUser(const suite::clsPasswordDialog& confirmed);
    void CheckTimers();
    void SetTimers(bool State);
    // True between SetTimers(true) and SetTimers(false): the session's timers run.
    bool timersOn() const { return timersOn_; }
    void UserSetup();
    void PLogin(bool ExitModule);
    bool GetPRights(const QString& EmployeeID);
    void tmrHolidayNotice_Timer();

    // Loaders of the site configuration (run at start-up).
    void LoadHospitalInfo();
    void ReadRISSettings();
    QString GetRISSetting(int ID) const;
    void LoadRISSettings();
    void GetUserAccess();
    void LoadSectionOptions();
    void CheckHoliday();
    void SetMainCaption();
    void ShowDischargeNotice();

    // Timer ticks (the timers call them; tests call them to simulate a tick).
    void tmrTimer_Timer();
    void tmrNotice_Timer();
    void tmrAppointment_Timer();
    void tmrIdle_Timer();
    void tmrLight_Timer();
    void tmrLightRequest_Timer();
    void TimerLightAppt_Timer();

    // Button actions that menus and other windows repeat.
    void cmdMain_Click(int Index);
    void cmdMain_MouseMove(int Index);
    void cmdPendingReq_Click();
    void cmdExit_Click();
    void Agent1_Click(const QString& CharacterName);

    bool loggedIn() const;

    // How the program ends (the process ends; tests record the call instead).
    static void setEndProgram(std::function<void()> end);
    static void EndProgramNow();
    // How a current-user object is created (at load, logout and second
    // login); by default one with a connection of its own from the site's settings.
    static void setCurrentUserFactory(std::function<std::shared_ptr<suite::clsCurrentUser>()> factory);

    // The user of the last accepted second login (PLogin): the result
    // cancellation acts for this employee, while the session's user and
    // connection stay those of the regular login.
    std::shared_ptr<suite::clsCurrentUser> PLoginUser;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // A blink timer whose notice is hidden blinks nothing; it then stops.
    bool blinksNothing(const QTimer* t) const;
    bool StopBlinkingNothing(QTimer* t);
    // Starts the idle check for the moment the idle lock can fall due; with
    // the lock off it stays stopped.
    void ScheduleIdleCheck();
    // ---- Frame1: the band across the top ----
    QFrame* Frame1;
    QPushButton* cmdMain[4];
    QPushButton *cmdPackage, *cmdScheduledRequests, *cmdAppoint, *lblRequest, *cmdPendingReq;
    QPushButton *btnRequestStat, *cmdPrepaid, *cmdLogOff, *cmdLock, *cmdExit;
    QFrame *Line1, *Line2, *shpMid, *Shape6, *shapeRight;
    // ---- pctRequest: the request pane ----
    QFrame* pctRequest;
    QPushButton *cmdCharge, *btnAssessment, *btnInRequest, *btnPHRequest, *btnCSRequest;
    QFrame* Frame3;
    QPushButton *btnBorrow, *btnBorrowedFilmsStatus;
    // ---- pctMaintenance: the maintenance pane ----
    QFrame* pctMaintenance;
    QFrame *pctBuildFile, *pctOtherOptions, *Frame2;
    QLabel* Label5;
    QToolButton *btnExam, *btnInterpretation, *btnDefault, *btnFilms, *cmdVerifyRights;
    QPushButton *cmdDeleteResult, *cmdUserlogs, *cmdAppointment, *cmdReceivableEntry, *cmdUserRights, *cmdCensus,
        *cmdFileNumbers, *cmdLedger, *cmdSlip, *cmdDuplicate, *cmdWalkInUpdate;
    QToolButton *btnCancellation, *btnAssessmentStatus, *btnDischargePatient, *btnRequestEntry, *btnWaste, *btnAdjust,
        *btnRequestStatus;
    QVector<QLabel*> Label1; // labels under the picture buttons, by index
    QFrame *Shape1, *Shape3, *Shape5;
    // ---- fraBottom: the status band ----
    QFrame* fraBottom;
    QLabel *lblOthers, *lblServer, *lblUser, *lblCaption, *lblDate;
    // ---- the window itself ----
    QLabel *Picture2, *imgPhoto, *lblHoliday;
    devices::Agent* Agent1;
    // ---- timers ----
    QTimer *tmrTimer, *tmrNotice, *tmrAppointment, *tmrIdle, *tmrLight, *TimerLightAppt, *tmrLightRequest,
        *tmrHolidayNotice, *tmrMerlin, *tmrOPDComm;
    // ---- menus (entries are actions named after the control; a submenu's
    // own entry is its menuAction, named likewise) ----
    QMenu *mnuFileMaintanance, *mnuCharging, *cmdPFMenu, *cmbToolsMenu, *invMenu, *mnuReports;
    QAction *mnuDefault, *mnuPendingRequest, *mnuRequestCancellation, *mnuLock, *mnuRequestForm, *mnuPatientLedger,
        *mnuCancelResult, *mnuSetup, *mnuChangeDefaultDept, *mnuColorScheme, *mnuConsolidated, *mnuExit, *mnuTat;
    QAction *mnuAssessment, *mnuPaidAssessment, *mnuOutPatient, *mnuCashList, *mnuInPatient, *mnuPharmacyRequest,
        *mnuCSRRequest, *mnuResultEntry, *mnuCreditMemo, *mnuAppointmentList, *mnuNewAppointment;
    QAction *cmdPF, *DoctorPF, *DoctorPFReport, *mnuPFStat, *cmbTools, *cmbModifyRP, *cmbCathAdd, *inv, *cmdInventory,
        *invConsign, *cmbDp;
    QAction *Command5, *mnuDailyDischarge, *mnuDailyProfFees, *mnuDischargeNotices, *mnuDischargePF;

    frmMain();
    ~frmMain() override;
    void Form_Load();
    void Form_Unload();
    void Form_Resize();
    void UnloadMain();
    void EndProgram();

    void buildControls();
    void buildMenus();
    void connectActions();
    // A button's action: logs "Click <caption>; " and runs the action guarded.
    void wire(QAbstractButton* b, std::function<void()> action);
    // The films buttons and menu entries, and the films windows other windows open.
    void connectFilms();
    void disconnectFilms();
    // The billing-adjustment buttons and menu entries.
    void connectBilling();
    void CancelRequest();
    void mnuPFStat_Click();
    void PositionMaintenancePanel();
    // GetPhoto at start-up; a picture that cannot be shown is reported, not fatal.
    void ShowBackgroundPicture();
    bool InitClasses();
    void ReconnectClasses();
    void ReloadSectionAfterLogin();
    // Login; at start-up (`startingUp`) UserSetup is left to the start-up,
    // which runs it once the settings are read.
    void logIn(bool startingUp);
    // The user's code, the login-session row and the rights the log-in read:
    // what the start-up needs of the user before UserSetup.
    void OpenUserSession();
    void ApplySiteCaptions();
    void ApplyColorScheme();
    void AnnouncePendingRequest();
    void AnnounceDischargeNotice();
    // `now`: the server's time, read with the poll's count.
    void RefreshHolidayIfDateChanged(const QDateTime& now);
    void CheckHolidayOn(const QDate& today);
    bool CloseWorkWindows();
    void mnuLock_Click();
    void mnuCancelResult_Click();
    void mnuSetup_Click();
    void mnuTat_Click();
    void lblHoliday_DblClick();
    void openAdministratorWindow(const QString& windowName);

    int holidayStep_ = 0;
    int requestPhase_ = 0;
    QDate holidayCheckDate_;
    bool unloading_ = false;
    bool timersOn_ = false;
    bool fittedToScreen_ = false;
    const suite::clsPasswordDialog* confirmedLogin_ = nullptr; // during SwitchUser
    security::UserRights loginRights_; // read once per log-in
    bool fromLockScreen_ = false; // a log-off asked for on the locked screen
};
