// The main window's controls, layout on resize, section buttons and keys.
#include "frmMain.h"
#include "ShellGuard.h"
#include "modColorScheme.h"
#include <common/modScreenFit.h>
#include "frmHelp.h"
#include "frmSOP.h"

#include <charging/InPatientOpener.h>
#include <reports/frmAdmittedER.h>
#include <reports/frmLedger.h>
#include <reports/frmCensus.h>
#include <reports/frmReportBrowser.h>
#include <reports/frmReprint.h>
#include <charging/AssessOpener.h>
#include <charging/OutPatientOpener.h>
#include <charging/ScheduleOpener.h>
#include <charging/SopOpener.h>
#include <receivables/ReceivableOpener.h>
#include <receivables/SupplyRequestOpener.h>
#include <intake/frmNursingRequest.h>
#include <intake/frmScheduling.h>

#include <QPointer>
#include <intake/frmDischargeNotice.h>
#include <intake/frmEditAppointment.h>
#include <intake/frmWalkInUpdate.h>
#include <common/clsFunction.h>
#include <db/error.h>
#include <editor/frmInterpretBuild.h>
#include <setup/frmExamBuild.h>
#include <setup/frmRadiologist.h>
#include <lookup/frmFileNumbers.h>
#include <results/frmResultEntry.h>
#include <worklist/frmRequestFormPackage.h>
#include <worklist/frmRequestPrinting.h>
#include <worklist/frmRequestStatus.h>
#include <worklist/frmStatusPatientList.h>
#include <platform/colors.h>
#include <platform/controls.h>
#include <platform/devices/assistant.h>
#include <platform/print/Printer.h>
#include <platform/twips.h>
#include <platform/kit.h>
#include <platform/uihost.h>
#include <security/frmStandBy.h>
#include <security/frmUserLogs.h>
#include <security/frmUserRights.h>
#include <security/frmVerifyRights.h>
#include <session/session.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QTabWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

using platform::px;
using platform::twips;

namespace {

// Holds the action EndProgramNow runs. As a function-local static it exists before any window, and
// by default it leaves the event loop with code 0.
std::function<void()>& endProgramHook() {
    static std::function<void()> hook = [] { QCoreApplication::exit(0); };
    return hook;
}

using ui::place;

// Frames are placed in twips like the other controls; the shape chooses the border, and NoFrame
// gives an invisible container.
QFrame* makeFrame(QWidget* parent, const QString& name, int left, int top, int width, int height,
                  QFrame::Shape shape = QFrame::NoFrame) {
    auto* f = ui::make<QFrame>(parent, name, {}, left, top, width, height);
    f->setFrameShape(shape);
    return f;
}

// The window's designed size (19200 x 12000 twips).
const QSize kDesignedSize(1280, 800);

// The designed back colour of the notice buttons.
const QColor kNoticeColour = platform::OleColor(0x00EEEEEE);

} // namespace

void frmMain::setEndProgram(std::function<void()> end) {
    // An empty function restores the default exit rather than leaving the hook empty, so
    // EndProgramNow always has something to call.
    endProgramHook() = end ? std::move(end) : [] { QCoreApplication::exit(0); };
}

void frmMain::EndProgramNow() { endProgramHook()(); }
// Both names end the program through the same hook.
void frmMain::EndProgram() { EndProgramNow(); }

frmMain::frmMain() {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QString::fromLatin1(ui::kAppTitle));
    setFocusPolicy(Qt::StrongFocus);
    // The controls are built before the menus and the connections that use their pointers.
    buildControls();
    buildMenus();
    connectActions();
    resize(kDesignedSize);
    // A print on a PDF printer writes a file: the status band says where.
    platform::print::setPdfWrittenHandler([this](const QString& file) {
        const QString text = QStringLiteral("Printed to PDF: ") + QDir::toNativeSeparators(file);
        lblOthers->setText(text);
        lblOthers->setToolTip(text);
    });
    // F1 in a result window shows the shortcut keys on the result window's tab.
    results::frmResultEntry::setHelpWindow([](int tab) {
        frmHelp::instance().setTab(tab);
        ui::host().showModal(&frmHelp::instance());
    });
    // "View/Print SOP" and F12 of the request windows show the procedures viewer.
    charging::setSopWindowOpener([] { ui::host().showModal(&frmSOP::instance()); });
    charging::setScheduleWindowOpener([](const charging::ScheduleHandOver& e) { intake::frmScheduling::OpenFor(e); });
}

// Each handler registered in the constructor is cleared here, so none of them, the PDF handler
// that captures this among them, calls into a destroyed main window.
frmMain::~frmMain() {
    platform::print::setPdfWrittenHandler({});
    results::frmResultEntry::setHelpWindow({});
    charging::setSopWindowOpener({});
    charging::setScheduleWindowOpener({});
    disconnectFilms();
}

// True only with a current user whose connection is up; wire uses it to decide whether to log a
// click.
bool frmMain::loggedIn() const { return session().CurrentUser && session().CurrentUser->Connected; }

void frmMain::buildControls() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralWidget"));
    setCentralWidget(central);

    // ---- Frame1 -----------------------------------------------------------
    Frame1 = makeFrame(central, QStringLiteral("Frame1"), 0, 0, 19200, 1560);
    // All frame coordinates are in twips; Form_Resize later moves and widens the right-hand
    // frames.
    shpMid = makeFrame(Frame1, QStringLiteral("shpMid"), 5310, 60, 11000, 1410, QFrame::StyledPanel);
    Shape6 = makeFrame(Frame1, QStringLiteral("Shape6"), 60, 60, 5130, 1410, QFrame::StyledPanel);
    shapeRight = makeFrame(Frame1, QStringLiteral("shapeRight"), 16000, 60, 2400, 1410, QFrame::StyledPanel);
    const QStringList mainCaptions = {QStringLiteral("&Results"), QStringLiteral("Re&quest"),
                                      QStringLiteral("&Maintenance"), QStringLiteral("Reports")};
    // Four section buttons, 1260 twips apart. Mouse tracking delivers move events with no button
    // pressed, which the event filter turns into hover switching of the panes.
    for (int i = 0; i < 4; ++i) {
        cmdMain[i] = ui::make<QPushButton>(Frame1, ui::arrayName(QStringLiteral("cmdMain"), i), mainCaptions[i],
                                           120 + i * 1260, 120, 1200, 1320);
        cmdMain[i]->setMouseTracking(true);
        cmdMain[i]->installEventFilter(this);
    }
    Line2 = makeFrame(Frame1, QStringLiteral("Line2"), 5250, 120, 15, 1320, QFrame::VLine);
    Line1 = makeFrame(Frame1, QStringLiteral("Line1"), 5280, 120, 15, 1320, QFrame::VLine);

    // The notice buttons blink (the main window's timers).
    cmdPendingReq = ui::make<ui::NoticeButton>(Frame1, QStringLiteral("cmdPendingReq"),
                                               QStringLiteral("Pending Requests"), 5400, 120, 1440, 1320);
    cmdPendingReq->setToolTip(QStringLiteral("View Pending Request"));
    cmdScheduledRequests = ui::make<ui::NoticeButton>(Frame1, QStringLiteral("cmdScheduledRequests"),
                                                      QStringLiteral("Scheduled Exams"), 6900, 120, 1440, 1320);
    cmdScheduledRequests->setToolTip(QStringLiteral("View Pending Request"));
    cmdAppoint = ui::make<ui::NoticeButton>(Frame1, QStringLiteral("cmdAppoint"), QStringLiteral("Appoint- ments"),
                                            8400, 120, 1440, 1320);
    lblRequest = ui::make<ui::NoticeButton>(Frame1, QStringLiteral("lblRequest"), QStringLiteral("Print Requests"),
                                            9900, 120, 1440, 1320);
    lblRequest->setToolTip(QStringLiteral("Print"));
    cmdPackage = ui::make<QPushButton>(Frame1, QStringLiteral("cmdPackage"), QStringLiteral("Package Charges"), 11400,
                                       120, 1440, 1320);
    cmdPrepaid = ui::make<QPushButton>(Frame1, QStringLiteral("cmdPrepaid"), QStringLiteral("Prepaid Requests"), 12900,
                                       120, 1440, 1320);
    cmdPrepaid->setToolTip(QStringLiteral("Prepaid Requests"));
    btnRequestStat = ui::make<QPushButton>(Frame1, QStringLiteral("btnRequestStat"), QStringLiteral("Request Status"),
                                           14400, 120, 1440, 1320);
    // Only the notice buttons and Package get the designed grey; Prepaid keeps the style's colour.
    for (QPushButton* b : {cmdPendingReq, cmdScheduledRequests, cmdAppoint, lblRequest, cmdPackage})
        ui::setBackColor(b, kNoticeColour);
    // The appointment button starts on the first colour of its cycle.
    ui::setBackColor(cmdAppoint, platform::OleColor(0x000080FF));
    // The notices appear when their poll finds work; "Print Requests", the
    // request-form list's one opener, is shown by the user's right 37.
    for (QPushButton* b : {cmdPendingReq, cmdScheduledRequests, cmdAppoint, lblRequest, cmdPackage, cmdPrepaid})
        b->hide();

    cmdLogOff = ui::make<QPushButton>(Frame1, QStringLiteral("cmdLogOff"), QStringLiteral("Log &Off (Alt+O)"), 16200,
                                      120, 1875, 600);
    cmdLogOff->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    cmdLock = ui::make<QPushButton>(Frame1, QStringLiteral("cmdLock"), QStringLiteral("Lock (Ctrl+L)"), 16200, 780,
                                    1875, 600);
    // The lock button has the same place as Exit, so it stays hidden and disabled while Exit is
    // shown there.
    cmdLock->hide();
    cmdLock->setEnabled(false);
    cmdExit =
        ui::make<QPushButton>(Frame1, QStringLiteral("cmdExit"), QStringLiteral("E&xit(Alt+X)"), 16200, 780, 1875, 600);
    ui::setCancelButton(this, cmdExit);

    // ---- pctRequest: the request pane ------------------------------------
    pctRequest = makeFrame(central, QStringLiteral("pctRequest"), 120, 1620, 5160, 4860, QFrame::StyledPanel);
    cmdCharge = ui::make<QPushButton>(pctRequest, QStringLiteral("cmdCharge"),
                                      QStringLiteral("OUTPATIENT (ER,HMO)  (F5)"), 240, 120, 4680, 600);
    btnAssessment = ui::make<QPushButton>(pctRequest, QStringLiteral("btnAssessment"),
                                          QStringLiteral("CASH Px Trans (F6)"), 240, 780, 4680, 600);
    btnInRequest = ui::make<QPushButton>(pctRequest, QStringLiteral("btnInRequest"),
                                         QStringLiteral("IPD Request Entry(F4)"), 240, 1440, 4680, 600);
    btnPHRequest = ui::make<QPushButton>(pctRequest, QStringLiteral("btnPHRequest"),
                                         QStringLiteral("&Pharmacy Request (F2)"), 240, 2100, 4680, 600);
    btnCSRequest = ui::make<QPushButton>(pctRequest, QStringLiteral("btnCSRequest"), QStringLiteral("CSR Request (F3)"),
                                         240, 2760, 4680, 600);
    Frame3 = makeFrame(pctRequest, QStringLiteral("Frame3"), 240, 3480, 4680, 1260, QFrame::StyledPanel);
    ui::make<QLabel>(Frame3, QStringLiteral("lblFilms"), QStringLiteral("Films"), 120, 60, 2000, 300);
    btnBorrow = ui::make<QPushButton>(Frame3, QStringLiteral("btnBorrow"), QStringLiteral("&Borrow/Return"), 120, 420,
                                      2160, 660);
    btnBorrowedFilmsStatus = ui::make<QPushButton>(Frame3, QStringLiteral("btnBorrowedFilmsStatus"),
                                                   QStringLiteral("&Status"), 2400, 420, 2160, 660);
    pctRequest->hide();

    // ---- pctMaintenance: the maintenance pane ----------------------------
    pctMaintenance = makeFrame(central, QStringLiteral("pctMaintenance"), 2520, 1620, 13680, 4980, QFrame::StyledPanel);
    // Sized for indices 0 to 12, the caption labels the picture buttons fill by index.
    Label1.resize(13);
    // Each picture button is 1140 twips wide, with a 1500-twip caption starting 180 twips further
    // left. Since 180 + 1140 + 180 = 1500, the caption is centred under the button, 30 twips below
    // its 900-twip height.
    auto pictureButton = [this](QWidget* parent, const QString& name, QStyle::StandardPixmap icon, int label,
                                const QString& caption, int left, int top) {
        auto* b = ui::make<QToolButton>(parent, name);
        b->setIcon(style()->standardIcon(icon));
        b->setIconSize(QSize(36, 36));
        b->setAccessibleName(caption);
        place(b, left, top, 1140, 900);
        Label1[label] = ui::make<QLabel>(parent, ui::arrayName(QStringLiteral("Label1"), label), caption, left - 180,
                                         top + 930, 1500, 420);
        Label1[label]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        Label1[label]->setWordWrap(true);
        return b;
    };
    Shape1 = makeFrame(pctMaintenance, QStringLiteral("Shape1"), 60, 60, 4260, 4635, QFrame::Box);
    Shape5 = makeFrame(pctMaintenance, QStringLiteral("Shape5"), 4440, 60, 4260, 4635, QFrame::Box);
    Shape3 = makeFrame(pctMaintenance, QStringLiteral("Shape3"), 8820, 60, 4740, 4635, QFrame::Box);
    pctBuildFile = makeFrame(pctMaintenance, QStringLiteral("pctBuildFile"), 120, 120, 4140, 4500);
    Label5 = ui::make<QLabel>(pctBuildFile, QStringLiteral("Label5"), QStringLiteral("Build File"), 120, 0, 3000, 300);
    btnExam = pictureButton(pctBuildFile, QStringLiteral("btnExam"), QStyle::SP_FileDialogInfoView, 3,
                            QStringLiteral("Exams/Charges"), 360, 420);
    btnExam->setEnabled(false);
    btnInterpretation = pictureButton(pctBuildFile, QStringLiteral("btnInterpretation"), QStyle::SP_FileIcon, 4,
                                      QStringLiteral("Interpretation"), 1800, 420);
    btnDefault = pictureButton(pctBuildFile, QStringLiteral("btnDefault"), QStyle::SP_DialogApplyButton, 5,
                               QStringLiteral("Doctor Tagging"), 360, 1800);
    btnFilms = pictureButton(pctBuildFile, QStringLiteral("btnFilms"), QStyle::SP_DriveCDIcon, 8,
                             QStringLiteral("Films"), 1800, 1800);
    cmdVerifyRights = pictureButton(pctBuildFile, QStringLiteral("cmdVerifyRights"), QStyle::SP_MessageBoxWarning, 12,
                                    QStringLiteral("Verify Rights"), 360, 3180);

    pctOtherOptions = makeFrame(pctMaintenance, QStringLiteral("pctOtherOptions"), 4500, 120, 4140, 4500);
    struct Other {
        QPushButton** member;
        const char* name;
        const char* caption;
    };
    const Other others[] = {{&cmdDeleteResult, "cmdDeleteResult", "Cancel Result"},
                            {&cmdUserlogs, "cmdUserlogs", "User Logs"},
                            {&cmdAppointment, "cmdAppointment", "Scheduling"},
                            {&cmdReceivableEntry, "cmdReceivableEntry", "&Receivable Entry"},
                            {&cmdUserRights, "cmdUserRights", "&User Access Rights"},
                            {&cmdCensus, "cmdCensus", "&Inpatient Census"},
                            {&cmdFileNumbers, "cmdFileNumbers", "&File Numbers Inquiry"},
                            {&cmdLedger, "cmdLedger", "Patient's &Ledger"},
                            {&cmdSlip, "cmdSlip", "Slip &Verification"},
                            {&cmdDuplicate, "cmdDuplicate", "Charge Slip &Duplicate"},
                            {&cmdWalkInUpdate, "cmdWalkInUpdate", "&Walk-in Master File"}};
    // The census button is shown (right 23 enables it): it is the census
    // window's one opener.
    int top = 0;
    // Buttons stack 450 twips apart (420 high plus 30). cmdAppointment does not move the row down,
    // so the next button takes its place, which is why it is hidden afterwards.
    for (const Other& o : others) {
        *o.member = ui::make<QPushButton>(pctOtherOptions, QString::fromLatin1(o.name), QString::fromLatin1(o.caption),
                                          60, top, 4020, 420);
        if (*o.member != cmdAppointment) top += 450;
    }
    cmdAppointment->hide();

    Frame2 = makeFrame(pctMaintenance, QStringLiteral("Frame2"), 8880, 120, 4620, 4500);
    ui::make<QLabel>(Frame2, QStringLiteral("lblPosting"), QStringLiteral("Posting"), 120, 0, 3000, 300);
    btnCancellation = pictureButton(Frame2, QStringLiteral("btnCancellation"), QStyle::SP_DialogCancelButton, 0,
                                    QStringLiteral("Request Cancellation"), 240, 420);
    btnAssessmentStatus = pictureButton(Frame2, QStringLiteral("btnAssessmentStatus"), QStyle::SP_FileDialogListView, 6,
                                        QStringLiteral("Assessment Status"), 1740, 420);
    btnDischargePatient = pictureButton(Frame2, QStringLiteral("btnDischargePatient"), QStyle::SP_ArrowRight, 7,
                                        QStringLiteral("Discharge Notice"), 3240, 420);
    btnRequestEntry = pictureButton(Frame2, QStringLiteral("btnRequestEntry"), QStyle::SP_DialogSaveButton, 11,
                                    QStringLiteral("Manual Posting"), 240, 1800);
    btnRequestEntry->setToolTip(QStringLiteral("Posting of Cash Assessments (with Officail Receipt) "));
    btnRequestEntry->setEnabled(false);
    btnWaste = pictureButton(Frame2, QStringLiteral("btnWaste"), QStyle::SP_TrashIcon, 2,
                             QStringLiteral("Film Inventory"), 1740, 1800);
    btnAdjust = pictureButton(Frame2, QStringLiteral("btnAdjust"), QStyle::SP_BrowserReload, 1,
                              QStringLiteral("Film Adjustment"), 3240, 1800);
    btnRequestStatus = pictureButton(Frame2, QStringLiteral("btnRequestStatus"), QStyle::SP_MessageBoxInformation, 9,
                                     QStringLiteral("Request Status"), 240, 3180);
    // The caption label is hidden separately because the picture-button helper made it as a
    // sibling, not a child.
    btnRequestStatus->hide();
    Label1[9]->hide();
    pctMaintenance->hide();

    // ---- fraBottom: the status band ---------------------------------------
    fraBottom = makeFrame(central, QStringLiteral("fraBottom"), 0, 10560, 19200, 360, QFrame::StyledPanel);
    lblOthers = ui::make<QLabel>(fraBottom, QStringLiteral("lblOthers"), QString(), 0, 30, 7200, 300);
    lblServer = ui::make<QLabel>(fraBottom, QStringLiteral("lblServer"), QString(), 7200, 30, 3000, 300);
    lblUser = ui::make<QLabel>(fraBottom, QStringLiteral("lblUser"), QStringLiteral(" User : "), 10200, 30, 3000, 300);
    lblCaption = ui::make<QLabel>(fraBottom, QStringLiteral("lblCaption"), QString(), 13200, 30, 1200, 300);
    lblCaption->setToolTip(QStringLiteral("Auto-Lock timer"));
    lblCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblDate = ui::make<QLabel>(fraBottom, QStringLiteral("lblDate"), QString(), 14400, 30, 4800, 300);

    // ---- the window itself -------------------------------------------------
    Picture2 = ui::make<QLabel>(central, QStringLiteral("Picture2"), QString(), 6600, 6720, 6000, 2700);
    {
        // A blue vertical gradient with a centred white title, drawn once into the picture label.
        QPixmap pm(px(6000), px(2700));
        QPainter p(&pm);
        QLinearGradient g(0, 0, 0, pm.height());
        g.setColorAt(0, QColor(0x2b, 0x55, 0x8c));
        g.setColorAt(1, QColor(0x9c, 0xc3, 0xe6));
        p.fillRect(pm.rect(), g);
        p.setPen(Qt::white);
        QFont f(QStringLiteral("Liberation Sans"), 20, QFont::Bold);
        p.setFont(f);
        p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("Diagnostic Imaging"));
        Picture2->setPixmap(pm);
    }
    Picture2->hide();
    imgPhoto = ui::make<QLabel>(central, QStringLiteral("imgPhoto"), QString(), 6600, 6720, 6000, 2700);
    imgPhoto->setScaledContents(true);
    imgPhoto->hide();
    // The picture lies behind the panes and buttons.
    Picture2->lower();
    imgPhoto->lower();
    // Filled backgrounds hide the picture wherever a pane covers it.
    for (QFrame* pane : {pctRequest, pctMaintenance, Frame1, fraBottom}) pane->setAutoFillBackground(true);
    lblHoliday = ui::make<QLabel>(central, QStringLiteral("lblHoliday"), QStringLiteral("Holiday Mark-up Enabled"), 120,
                                  9960, 6000, 420);
    lblHoliday->setAutoFillBackground(true);
    // Filtered so that a double-click reaches lblHoliday_DblClick.
    lblHoliday->installEventFilter(this);
    lblHoliday->hide();
    Agent1 = new devices::Agent(this);
    Agent1->setObjectName(QStringLiteral("Agent1"));

    // ---- timers (all designed off) ------------------------------------------
    auto timer = [this](const char* name, int interval) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setInterval(interval);
        return t;
    };
    tmrTimer = timer("tmrTimer", 60000);
    tmrNotice = timer("tmrNotice", 60000);
    tmrAppointment = timer("tmrAppointment", 60000);
    // The idle check wakes when the idle lock can fall due, not every second.
    tmrIdle = timer("tmrIdle", 1000);
    // Single-shot, so each wake must be armed again; precise, so it fires close to the chosen
    // time.
    tmrIdle->setSingleShot(true);
    tmrIdle->setTimerType(Qt::PreciseTimer);
    tmrLight = timer("tmrLight", 1000);
    TimerLightAppt = timer("TimerLightAppt", 1000);
    tmrLightRequest = timer("tmrLightRequest", 1000);
    tmrHolidayNotice = timer("tmrHolidayNotice", 1000);
    // tmrMerlin carries no action: it is never started, so it never wakes the program.
    tmrMerlin = timer("tmrMerlin", 60000);
    tmrOPDComm = timer("tmrOPDComm", 60000);
    // A tick that fails is reported once and the next tick tries again.
    auto tick = [this](QTimer* t, const char* what, void (frmMain::*handler)()) {
        connect(t, &QTimer::timeout, this, [this, what, handler] {
            shell::RunHandler(QString::fromLatin1(what), [this, handler] { (this->*handler)(); });
        });
    };
    tick(tmrTimer, "Unable to check the pending requests", &frmMain::tmrTimer_Timer);
    tick(tmrNotice, "Unable to check the discharge notices", &frmMain::tmrNotice_Timer);
    tick(tmrAppointment, "Unable to check the appointments", &frmMain::tmrAppointment_Timer);
    tick(tmrIdle, "Unable to lock the idle workstation", &frmMain::tmrIdle_Timer);
    // The blinking and the holiday notice: a failure shows its description alone.
    tick(tmrLight, "", &frmMain::tmrLight_Timer);
    tick(TimerLightAppt, "", &frmMain::TimerLightAppt_Timer);
    tick(tmrLightRequest, "", &frmMain::tmrLightRequest_Timer);
    tick(tmrHolidayNotice, "", &frmMain::tmrHolidayNotice_Timer);
}

// Button actions. A failing action reports the error's description and stops;
// the main window and the session stay as they were.
void frmMain::wire(QAbstractButton* b, std::function<void()> action) {
    // The click is logged with its caption before the action runs, so a failing action still
    // appears in the log. Captionless buttons, and clicks without a connected user, are not
    // logged.
    connect(b, &QAbstractButton::clicked, this, [this, b, action] {
        if (loggedIn() && !b->text().isEmpty())
            ActivityLog().Update_LogFile(session().CurrentUser->employeecode(), common::ClickRemark(b->text()));
        // ui::guard reports a thrown error under the program's message title.
        ui::guard(QString::fromLatin1(ui::kMsgTitle), action);
    });
}

void frmMain::connectActions() {
    // The index is captured by value, so each button passes its own index.
    for (int i = 0; i < 4; ++i) wire(cmdMain[i], [this, i] { cmdMain_Click(i); });
    wire(cmdPendingReq, [this] { cmdPendingReq_Click(); });
    // Two buttons open the same scheduling window.
    wire(cmdAppointment, [] { intake::frmScheduling::Open(); });
    wire(cmdScheduledRequests, [] { intake::frmScheduling::Open(); });
    wire(cmdLogOff, [this] { Logout(false); });
    wire(cmdExit, [this] { cmdExit_Click(); });
    // The "Cancel Result" button runs PLogin(false).
    wire(cmdDeleteResult, [this] { PLogin(false); });
    wire(cmdVerifyRights, [this] { openAdministratorWindow(QStringLiteral("frmVerifyRights")); });
    wire(cmdUserlogs, [this] { openAdministratorWindow(QStringLiteral("frmUserLogs")); });
    wire(cmdUserRights, [this] { openAdministratorWindow(QStringLiteral("frmUserRights")); });
    wire(cmdFileNumbers, [] { lookup::frmFileNumbers::instance().Show(); });
    wire(btnDischargePatient, [this] { ShowDischargeNotice(); });
    wire(cmdWalkInUpdate, [] { intake::frmWalkInUpdate::Open(); });
    wire(cmdAppoint, [] { intake::frmEditAppointment::Open(QStringLiteral("SHOW")); });
    // The discharge-notice and clearance windows pause the notice poll and
    // hide the announcing character while they are open.
    intake::frmDischargeNotice::setMainWindowNotice([w = QPointer<frmMain>(this)](bool paused) {
        if (!w) return;
        if (!paused) {
            w->tmrNotice->start();
            return;
        }
        w->tmrNotice->stop();
        // Characters may give null, and then only the poll is stopped.
        if (devices::AgentCharacter* merlin = w->Agent1->Characters(QStringLiteral("merlin"))) {
            merlin->Stop();
            merlin->Hide();
        }
    });
    wire(cmdCharge, [] { charging::ChargeOutPatient(); });
    wire(btnRequestStat, [] { worklist::frmRequestStatus::Show(); });
    wire(lblRequest, [] { worklist::frmRequestPrinting::Show(); });
    wire(cmdPrepaid, [] { worklist::frmRequestFormPackage::Show(QStringLiteral("PREPAID_MODULE")); });
    wire(cmdPackage, [] { worklist::frmRequestFormPackage::Show(QStringLiteral("CLINICAL_MODULE")); });
    wire(cmdReceivableEntry, [] { receivables::OpenReceivableEntry(); });
    wire(btnExam, [] { setup::frmExamBuild::Show(); });
    wire(btnDefault, [] { setup::frmRadiologist::Show(); });
    wire(btnInterpretation, [] { ui::host().showModal(&editor::frmInterpretBuild::instance()); });
    wire(btnInRequest, [] { charging::ChargeInPatient(); });
    wire(btnPHRequest, [] { receivables::OpenPharmacyRequest(); });
    wire(btnCSRequest, [] { receivables::OpenCentralSupplyRequest(); });
    wire(btnAssessment, [] { charging::OpenAssessment(); });
    wire(btnAssessmentStatus, [] { charging::OpenAssessmentStatus(); });
    wire(btnRequestEntry, [] { charging::OpenBackLog(); });
    wire(cmdSlip, [] { charging::OpenVerifySlip(); });
    wire(cmdLedger, [] { reports::frmLedger::Show(); });
    wire(cmdDuplicate, [] { reports::frmReprint::Show(); });
    wire(cmdCensus, [] { reports::frmCensus::Show(); });
    // Agent clicks arrive at Agent1_Click with the character's name.
    connect(Agent1, &devices::Agent::characterClicked, this, &frmMain::Agent1_Click);
    connectFilms();
    connectBilling();
}

// ---- Section buttons --------------------------------------------------------

void frmMain::cmdMain_Click(int Index) {
    // Both panes are hidden first, so at most one is shown; buttons 0 and 3 open windows and leave
    // both panes hidden.
    pctRequest->hide();
    pctMaintenance->hide();
    switch (Index) {
    case 1: pctRequest->show(); break;
    case 2: pctMaintenance->show(); break;
    case 0: ui::host().showModeless(&frmStatusPatientList::instance()); break;
    case 3: reports::frmReportBrowser::Show(this); break;
    default: break;
    }
}

void frmMain::cmdMain_MouseMove(int Index) {
    // The remembered index keeps repeated moves over one button from hiding and showing the panes
    // again; it changes only when the pointer reaches another button.
    if (Index == MainMenuHoverIndex) return;
    MainMenuHoverIndex = Index;
    pctRequest->hide();
    pctMaintenance->hide();
    if (Index == 1) pctRequest->show();
    else if (Index == 2) pctMaintenance->show();
}

bool frmMain::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseMove) {
        // Move events are only watched, never consumed, and a disabled section button switches no
        // pane.
        for (int i = 0; i < 4; ++i)
            if (o == cmdMain[i] && cmdMain[i]->isEnabled()) cmdMain_MouseMove(i);
    } else if (o == lblHoliday && e->type() == QEvent::MouseButtonDblClick) {
        // Consumed here, and run with an empty `what`, so a failure shows its description alone.
        shell::RunHandler({}, [this] { lblHoliday_DblClick(); });
        return true;
    }
    return QMainWindow::eventFilter(o, e);
}

// ---- Notice buttons ----------------------------------------------------------

void frmMain::cmdPendingReq_Click() {
    // Stops the character's animation when one is set, then opens the nursing requests.
    if (BonziCharacter) BonziCharacter->Stop();
    intake::frmNursingRequest::Show();
}

void frmMain::Agent1_Click(const QString& CharacterName) {
    // Any character other than "Bonzi" stands for the discharge notice, and acts only while that
    // button is enabled.
    if (CharacterName == QLatin1String("Bonzi")) {
        // Same right as the "Pending Requests" button it stands for.
        if (session().Right25) cmdPendingReq_Click();
    } else {
        if (btnDischargePatient->isEnabled()) ShowDischargeNotice();
    }
}

// ---- Administrator windows ---------------------------------------------------

void frmMain::openAdministratorWindow(const QString& windowName) {
    // Refused unless there is a current user and CheckUserSettings passes; the window name matters
    // only after that.
    if (!(session().CurrentUser && session().CurrentUser->CheckUserSettings())) {
        ui::MsgBox(QStringLiteral("Access Denied!"), ui::vbExclamation, QString::fromLatin1(ui::kMsgTitle));
        return;
    }
    QDialog* window = nullptr;
    if (windowName == QLatin1String("frmVerifyRights")) window = &frmVerifyRights::instance();
    else if (windowName == QLatin1String("frmUserLogs")) window = &frmUserLogs::instance();
    else if (windowName == QLatin1String("frmUserRights")) window = &frmUserRights::instance();
    // A name not in the list shows nothing.
    if (window) ui::host().showModal(window);
}

// ---- Keys ------------------------------------------------------------------------

void frmMain::keyPressEvent(QKeyEvent* e) {
    // The window's own handler acts only while the window itself, and none of
    // its controls, holds the focus.
    QWidget* focus = focusWidget();
    // A focused control gets the key through the base handler, so keys typed in a field are not
    // taken as shortcuts here.
    if (focus && focus != this) {
        QMainWindow::keyPressEvent(e);
        return;
    }
    const auto mods = e->modifiers();
    // The lock needs Control and Shift held together with L.
    if (e->key() == Qt::Key_L && (mods & Qt::ControlModifier) && (mods & Qt::ShiftModifier)) {
        shell::RunHandler({}, [this] { mnuLock_Click(); });
        return;
    }
    QMainWindow::keyPressEvent(e);
}

// ---- Layout on resize ----------------------------------------------------------

// On a screen smaller than the designed size the window is made to fit, so
// that its bottom band stays in sight. The frame is known only once the
// window system has decorated the window: fit again when it has.
void frmMain::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Fits only on the first show; later shows keep whatever size the window has.
    if (fittedToScreen_) return;
    fittedToScreen_ = true;
    common::FitToScreen(this, kDesignedSize);
    // A frame that differs from the client geometry means the window is already decorated and the
    // fit stands; otherwise it checks again 200 ms later.
    if (frameGeometry() != geometry()) return;
    QTimer::singleShot(200, this, [this] {
        // Refits only once decoration has appeared, to the current size but never larger than the
        // designed one.
        if (frameGeometry() != geometry()) common::FitToScreen(this, size().boundedTo(kDesignedSize));
    });
}

void frmMain::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    Form_Resize();
}

// Each step is tried by itself; a step whose size would be negative is
// skipped. W and H stand for the designed window's outer size: the client
// area plus the 900 twips of title bar, menu and borders the layout allows.
void frmMain::Form_Resize() {
    // Without a central widget there are no controls yet, so nothing is laid out.
    QWidget* c = centralWidget();
    if (!c) return;
    const int W = twips(c->width());
    const int H = twips(c->height()) + 900;
    auto left = [](QWidget* w) { return twips(w->x()); };
    auto width = [](QWidget* w) { return twips(w->width()); };
    auto height = [](QWidget* w) { return twips(w->height()); };
    auto setLeft = [](QWidget* w, int v) { w->move(px(v), w->y()); };
    auto setTop = [](QWidget* w, int v) { w->move(w->x(), px(v)); };
    auto setWidth = [](QWidget* w, int v) {
        if (v < 0) return;
        w->resize(px(v), w->height());
    };

    // H minus 900 is the client height, so the band sits at the bottom: a client 11100 twips high
    // puts the 360-twip band at 10740.
    setTop(fraBottom, H - height(fraBottom) - 900);
    setWidth(fraBottom, W);
    // lblOthers takes what the four fixed labels leave. At the designed 19200 twips that is 19200
    // - 3000 - 1200 - 3000 - 4800 = 7200, its designed width.
    setWidth(lblOthers, W - width(lblUser) - width(lblCaption) - width(lblServer) - width(lblDate));
    if (lblOthers->width() >= 0) {
        // The status labels follow lblOthers from left to right.
        int x = lblOthers->x() + lblOthers->width();
        for (QLabel* l : {lblServer, lblUser, lblCaption, lblDate}) {
            l->move(x, l->y());
            x += l->width();
        }
    }
    setWidth(Frame1, W);
    // At 19200 twips, shapeRight's left is 19200 - 2400 - 200 = 16600 and shpMid's width is 19200
    // - 5310 - 500 = 13390.
    setLeft(shapeRight, width(Frame1) - width(shapeRight) - 200);
    setWidth(shpMid, width(Frame1) - left(shpMid) - 500);
    // Centred on the outer height H, not on the client height.
    setTop(Picture2, H / 2 - height(Picture2) / 2);
    setLeft(Picture2, W / 2 - width(Picture2) / 2);
    // All three buttons take the same left, worked out from cmdLock's width: 19200 - 1875 - 1100 =
    // 16225 at the designed width.
    setLeft(cmdLogOff, width(Frame1) - width(cmdLock) - 1100);
    setLeft(cmdLock, width(Frame1) - width(cmdLock) - 1100);
    setLeft(cmdExit, width(Frame1) - width(cmdLock) - 1100);
    setLeft(Line2, left(cmdLogOff) - 200);
    // The site's picture at its own size, or scaled down (in proportion) to
    // a window smaller than it.
    if (!imgPhoto->pixmap().isNull()) {
        QSize size = imgPhoto->pixmap().size();
        // A picture larger than the client area in either direction is fitted inside it with its
        // proportions kept; a smaller one keeps its own size.
        if (size.width() > c->width() || size.height() > c->height()) size.scale(c->size(), Qt::KeepAspectRatio);
        imgPhoto->resize(size);
    }
    setLeft(imgPhoto, W / 2 - width(imgPhoto) / 2);
    setTop(imgPhoto, H / 2 - height(imgPhoto) / 2);
}

// ---- Activation and closing -------------------------------------------------------

void frmMain::changeEvent(QEvent* e) {
    // Re-applied on every activation, so colours saved in the editor reach the main window when it
    // is active again.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) ApplyColorScheme();
    // While the lock screen is up the main window is not minimised away
    // from under it: both stay in sight.
    if (e->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized) && frmStandBy::isLoaded() &&
        frmStandBy::instance().isVisible())
        QTimer::singleShot(0, this, [this] { setWindowState(windowState() & ~Qt::WindowMinimized); });
    QMainWindow::changeEvent(e);
}

// Without a connected user, or while unloading_ is set, the close is accepted without asking the
// work windows.
void frmMain::closeEvent(QCloseEvent* e) {
    // The close box ends the program as Exit does: the windows that keep
    // work are asked first, and any "No" keeps everything open.
    if (!unloading_ && session().CurrentUser && session().CurrentUser->Connected && !CloseWorkWindows()) {
        // Ignoring the close keeps the window and the session as they were.
        e->ignore();
        return;
    }
    e->accept();
    // A close that arrives while unloading_ is set is only accepted; UnloadMain is not started
    // again.
    if (!unloading_) UnloadMain();
}

// ---- Colour scheme ------------------------------------------------------------------------

void frmMain::ApplyColorScheme() { shell::ApplyColorScheme(this); }
