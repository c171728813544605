// The main window's timers: the pending-work polls and their notices, the
// assistant announcements, the blinking notice buttons, the holiday label,
// the idle lock and the lock screen.
#include "frmMain.h"
#include "ShellQueries.h"

#include <common/Form.h>
#include <common/ModFunc_Lookups.h>
#include <common/StoredProcs.h>
#include <db/db.h>
#include <platform/colors.h>
#include <platform/controls.h>
#include <platform/convert.h>
#include <platform/devices/assistant.h>
#include <platform/os.h>
#include <platform/kit.h>
#include <platform/registry.h>
#include <platform/uihost.h>
#include <security/frmStandBy.h>
#include <session/session.h>
#include <intake/frmClearPatient.h>
#include <intake/frmDischargeNotice.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace {

bool announcementsOn() {
    return platform::GetSetting(QStringLiteral("QUORRAVIZIVEDUR"), QStringLiteral("DISABLENOTICEMERLINBONZI"),
                                QStringLiteral("ISENABLED"), QStringLiteral("0")) == QLatin1String("1");
}

qint32 backValue(QWidget* w) { return platform::OleValue(ui::BackColor(w)); }
void setBackValue(QWidget* w, qint32 v) { ui::setBackColor(w, platform::OleColor(v)); }

// Windows opened over the main window for work (requests, results, lists):
// every visible top-level window except the main window, the lock screen,
// the assistant characters and menus.
QList<QWidget*> workWindows(const QWidget* main) {
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == main || !w->isVisible() || qobject_cast<QMenu*>(w)) continue;
        if (w->objectName() == QLatin1String("frmStandBy") || w->objectName().startsWith(QLatin1String("agent_")))
            continue;
        if (w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup) continue;
        out.append(w);
    }
    return out;
}

} // namespace

// ---- SetTimers / CheckTimers ------------------------------------------------------------

// A blink runs only while its notice is shown, and the idle check only when
// the idle lock can fall due: an idle workstation is not woken for nothing.
void frmMain::SetTimers(bool State) {
    timersOn_ = State;
    for (QTimer* t : {tmrTimer, tmrNotice, tmrAppointment, tmrLight, tmrLightRequest, TimerLightAppt}) {
        if (State && !blinksNothing(t)) t->start();
        else t->stop();
    }
    if (State) ScheduleIdleCheck();
    else tmrIdle->stop();
}

bool frmMain::blinksNothing(const QTimer* t) const {
    if (t == tmrLight) return !cmdPendingReq->isVisibleTo(this) && !cmdScheduledRequests->isVisibleTo(this);
    if (t == TimerLightAppt) return !cmdAppoint->isVisibleTo(this);
    if (t == tmrLightRequest) return !lblRequest->isVisibleTo(this);
    return false;
}

// A blink whose notice was hidden (by a poll, a window, a log-off) stops.
bool frmMain::StopBlinkingNothing(QTimer* t) {
    if (!blinksNothing(t)) return false;
    t->stop();
    return true;
}

void frmMain::CheckTimers() {
    tmrTimer_Timer();
    tmrNotice_Timer();
}

// ---- Pending-request and package poll ----------------------------------------------------

void frmMain::tmrTimer_Timer() {
    Session& s = session();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("frmResultEntry") && w->isVisible()) {
            tmrTimer->stop(); // the result window starts it again when it closes
            return;
        }
    }
    PollErrorNote.clear();
    bool packageStep = false;
    // A failed poll is not shown: its note waits for the start-up's report.
    ui::guardNote(
        [&] {
            const auto r = shell::PendingRequestCount();
            if (r.isEmpty()) {
                tmrLight->stop();
                cmdPendingReq->hide();
                mnuPendingRequest->setEnabled(false);
                if (BonziCharacter) BonziCharacter->Hide();
            } else if (s.Right25 && r.text("TotalPending") != QLatin1String("0")) {
                // The user's right decides, not the menu's state: a menu that an
                // empty poll disabled comes back when requests arrive.
                tmrLight->start();
                cmdPendingReq->show();
                mnuPendingRequest->setEnabled(true);
                if (announcementsOn() && s.DeptSetup.Bonzi) AnnouncePendingRequest();
                else if (BonziCharacter) BonziCharacter->Hide();
            } else {
                cmdPendingReq->hide();
                if (BonziCharacter) BonziCharacter->Hide();
            }
            if (s.RisSettings.Setting32) {
                packageStep = true;
                const auto p = shell::PendingNurseRequestCount();
                if (!p.isEmpty()) cmdPackage->setVisible(p.text("TotalRequests") != QLatin1String("0"));
            }
            packageStep = s.RisSettings.Setting32;
            RefreshHolidayIfDateChanged(r.isEmpty()
                                            ? common::GetServerDate()
                                            : db::connection().serverNowFrom(r.value(QStringLiteral("ServerNow"))));
        },
        [&](const QString& why) {
            PollErrorNote = (packageStep ? QStringLiteral("error loading  package requests. ")
                                         : QStringLiteral("error loading pending requests. ")) +
                            why;
        });
}

// The holiday check runs again at noon and whenever the server's date has
// changed since the last check, so the mark-up follows the calendar.
void frmMain::RefreshHolidayIfDateChanged(const QDateTime& now) {
    if (platform::Format(now, QStringLiteral("hh:mm")) == QLatin1String("12:00") || now.date() != holidayCheckDate_)
        CheckHolidayOn(now.date());
}

void frmMain::AnnouncePendingRequest() {
    devices::AgentCharacter* b = BonziCharacter;
    if (!b) return;
    const QString pending = QStringLiteral("You have a pending request!");
    const QString check = QStringLiteral("Check your pending request list!");
    b->Play(QStringLiteral("Wave"));
    b->Hide();
    b->MoveTo(640, 125);
    b->Show();
    b->Play(QStringLiteral("MailCheckFull"));
    b->Speak(pending);
    b->Play(QStringLiteral("MailNext"));
    b->Speak(pending);
    b->Speak(pending);
    b->Play(QStringLiteral("MailReturn"));
    b->Play(QStringLiteral("GetAttention"));
    b->Speak(pending);
    b->Speak(check);
    b->Speak(pending);
    b->Speak(check);
    b->setIdleOn(true);
}

// ---- Discharge notices -------------------------------------------------------------------------

void frmMain::tmrNotice_Timer() {
    tmrNotice->stop();
    // The timer is switched on again however the tick ends, so one failure
    // does not end the notices for the session.
    struct Restart {
        QTimer* t;
        ~Restart() { t->start(); }
    } restart{tmrNotice};
    const auto r = shell::DischargeNoticeCount(session().CurrentRevenueID);
    devices::AgentCharacter* merlin = Agent1->Characters(QStringLiteral("merlin"));
    if (!r.isEmpty() && platform::Val(r.text("RecCount")) > 0) {
        if (announcementsOn() && session().DeptSetup.Merlin) AnnounceDischargeNotice();
        else if (merlin) merlin->Hide();
    } else if (merlin) {
        merlin->Hide();
    }
}

void frmMain::AnnounceDischargeNotice() {
    devices::AgentCharacter* m = Agent1->Characters(QStringLiteral("merlin"));
    if (!m) return;
    m->Show();
    m->MoveTo(330, 1);
    m->Play(QStringLiteral("announce"));
    m->Speak(QStringLiteral("You have a discharge notice!"));
    m->Speak(QStringLiteral("Double Click on the wizard."));
}

void frmMain::ShowDischargeNotice() {
    tmrNotice->stop();
    if (intake::frmDischargeNotice::Show()) intake::frmClearPatient::Open(intake::frmDischargeNotice::IdNum);
    tmrNotice_Timer();
}

// ---- Appointments --------------------------------------------------------------------------------

void frmMain::tmrAppointment_Timer() {
    const auto r = shell::AppointmentsDue(session().CurrentRevenueID);
    if (r.isEmpty()) {
        TimerLightAppt->stop();
        cmdAppoint->hide();
    } else {
        TimerLightAppt->start();
        cmdAppoint->show();
    }
}

// ---- Blinking ------------------------------------------------------------------------------------------

void frmMain::tmrLight_Timer() {
    if (StopBlinkingNothing(tmrLight)) return;
    for (QPushButton* b : {cmdPendingReq, cmdScheduledRequests})
        setBackValue(b, backValue(b) == 0x00E0E0E0 ? 0x00FFFFFF : 0x00E0E0E0);
}

void frmMain::tmrLightRequest_Timer() {
    if (StopBlinkingNothing(tmrLightRequest)) return;
    requestPhase_ = (requestPhase_ + 1) % 4;
    setBackValue(lblRequest, (requestPhase_ == 0 || requestPhase_ == 2) ? 0x00E0E0E0 : 0x00FFFFFF);
}

void frmMain::TimerLightAppt_Timer() {
    if (StopBlinkingNothing(TimerLightAppt)) return;
    static const qint32 cycle[] = {0x000080FF, 0x0080C0FF, 0x00C0C0FF, 0x008080FF};
    const qint32 now = backValue(cmdAppoint);
    for (int i = 0; i < 4; ++i) {
        if (cycle[i] == now) {
            setBackValue(cmdAppoint, cycle[(i + 1) % 4]);
            return;
        }
    }
}

void frmMain::tmrHolidayNotice_Timer() {
    static const qint32 fade[12] = {0x00404040, 0x00808080, 0x00C0C0C0, 0x00E0E0E0, 0x00FFFFFF, 0x00FFFFFF,
                                    0x00FFFFFF, 0x00FFFFFF, 0x00E0E0E0, 0x00C0C0C0, 0x00808080, 0x00404040};
    setBackValue(lblHoliday, fade[holidayStep_]);
    holidayStep_ = (holidayStep_ + 1) % 12;
}

// ---- Idle lock -------------------------------------------------------------------------------------------

namespace {
// The idle-lock minutes as seconds; 0 when the lock is off.
double idleLimitSeconds() {
    const QString& minutes = session().HospitalInfo.RISIdleTimeLock;
    if (minutes == QLatin1String("0")) return 0;
    return std::max(0.0, platform::Val(minutes) * 60.0);
}
} // namespace

// The check is due once the idle time can have reached the limit: input
// meanwhile only moves the moment on, and the check then waits again for the
// rest. A workstation in use or idle is thus woken once per idle limit, not
// every second.
void frmMain::ScheduleIdleCheck() {
    const double limit = idleLimitSeconds();
    if (limit <= 0) {
        tmrIdle->stop();
        return;
    }
    const qint64 due = qint64(limit * 1000.0) - platform::os::idleMilliseconds();
    tmrIdle->start(int(std::clamp<qint64>(due, 1000, std::numeric_limits<int>::max())));
}

// The idle seconds are compared as a number with the limit (limit or more),
// so a late tick that skips the exact second still locks. With work windows
// open the screen is locked for the same user instead, so their unsaved work
// is neither lost nor handed to whoever logs in next.
void frmMain::tmrIdle_Timer() {
    const double limit = idleLimitSeconds();
    if (limit <= 0) return;
    const qint64 idle = platform::os::idleSeconds();
    lblCaption->setText(platform::Format(double(idle), QStringLiteral("#,##0")));
    lblCaption->repaint();
    if (double(idle) < limit) {
        if (timersOn_) ScheduleIdleCheck();
        return;
    }
    if (!workWindows(this).isEmpty()) {
        mnuLock_Click();
        return;
    }
    Logout(false);
}

// Closes the work windows before the user changes, each through its own
// closing as its close box does: a shared window is unloaded, so nothing of
// the last user's session (patient, list, section options) is shown to the
// next one. Every window that keeps work asks first, and none closes unless
// all agree. False when a window stayed open (its user kept the work): the
// user must not change then, and every window is as it was.
bool frmMain::CloseWorkWindows() { return common::CloseWindowsIfAllAgree(workWindows(this)); }

// ---- Lock window ---------------------------------------------------------------------------------------------

void frmMain::mnuLock_Click() {
    SetTimers(false);
    frmStandBy::Lock();
    mnuLock->setChecked(false);
    // Unlocked by the same user: the session goes on, and so do its timers.
    if (frmMain::isLoaded() && !unloading_ && loggedIn() && !timersOn_) SetTimers(true);
}
