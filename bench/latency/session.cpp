// A user's session through the delaying proxy, as the program runs it, at
// each delay (0, 1 and 5 ms a round trip), medians of the runs:
//   - the log-in through the main window: the messages from Enter in the
//     log-in window to the main window loaded (the proxy's count, and the
//     server's log with RIS_PG_LOG), and the time from Enter to the main
//     window's first paint; the messages of its first 3 s after that;
//   - keys typed at the main window at once after the log-in (one every
//     10 ms for 3 s, from the moment the main window is loaded): the
//     longest a key waited before the window had it, which is the longest
//     the event loop was held;
//   - the first 10-line out-patient save after the log-in beside a later
//     one (ADMIN), and the result window's first opening and draft save of
//     R1002 beside later ones (RAD01);
//   - a 10-line out-patient save while the work-list's long list (the demo
//     day and 1,000 requests more) is half-read: its first page shown, the
//     rest read as the event loop runs; the save's messages, the
//     connections it opened and its time, and the list checked whole after;
//   - the program's wakes a second while it waits for the user (0 ms only,
//     first run): at the log-in window (its first 10 s, and the next 10 s
//     with the text cursor at rest), at the main window after the walk
//     above, and at RAD01's, which shows no notice; the main thread's and the other threads' (the proxy's
//     left out), from the kernel's count of each thread's voluntary
//     context switches.
#include "session.h"
#include "../results/resultdraft.h"
#include "delayproxy.h"
#include "demorequest.h"
#include "serverlog.h"

#include <charging/ChargeSave.h>
#include <db/db.h>
#include <platform/controls.h>
#include <platform/grid/flexgrid.h>
#include <platform/os.h>
#include <platform/registry.h>
#include <platform/richtext/richtextbox.h>
#include <platform/uihost.h>
#include <results/frmResultEntry.h>
#include <session/session.h>
#include <shell/frmMain.h>
#include <suite/clsCurrentUser.h>
#include <worklist/WorklistQuery.h>
#include <worklist/frmStatusPatientList.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QInputDevice>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <thread>
#include <unistd.h>

namespace bench {

using tst::DelayProxy;

namespace {

// ---- The program's wakes ------------------------------------------------------------

// Each thread's voluntary context switches so far (one a wake: the thread
// slept and was woken), by its kernel id.
std::map<long, long long> threadSwitches() {
    std::map<long, long long> out;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(tasks.filePath(tid) + QStringLiteral("/status"));
        if (!f.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:"))
                out[tid.toLong()] = line.mid(int(qstrlen("voluntary_ctxt_switches:"))).trimmed().toLongLong();
    }
    return out;
}

struct Wakes {
    double main = 0, others = 0; // a second
    int threads = 0; // other threads that woke at all
};

// The wakes a second while the event loop runs `ms` with nothing to do.
Wakes idleWakes(int ms, long proxyThread) {
    const std::map<long, long long> before = threadSwitches();
    QElapsedTimer t;
    t.start();
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    const double seconds = t.nsecsElapsed() / 1e9;
    Wakes w;
    const long self = long(::getpid());
    for (const auto& [tid, n] : threadSwitches()) {
        if (tid == proxyThread) continue;
        const auto was = before.find(tid);
        const long long woke = n - (was == before.end() ? 0 : was->second);
        if (tid == self) {
            w.main += double(woke);
        } else if (woke > 0) {
            w.others += double(woke);
            ++w.threads;
        }
    }
    w.main /= seconds;
    w.others /= seconds;
    return w;
}

// ---- Keys typed at once -------------------------------------------------------------

// Keys posted to the window every 10 ms from a thread of their own while
// the event loop runs `ms` (and `whileRunning` first, the loop's first
// turns): the longest, in ms, a key waited before the window had it.
double worstKeyWait(QWidget& w, int ms, const std::function<void()>& whileRunning = {}) {
    QElapsedTimer clock;
    clock.start();
    struct Watch : QObject {
        QObject* target = nullptr;
        const QElapsedTimer* clock = nullptr;
        qint64 worst = 0;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (o != target || e->type() != QEvent::KeyPress) return false;
            const auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() != Qt::Key_Shift) return false;
            worst = std::max(worst, clock->elapsed() - qint64(k->timestamp()));
            return true; // the key's arrival is what is timed, not what the window does with it
        }
    } watch;
    watch.target = &w;
    watch.clock = &clock;
    qApp->installEventFilter(&watch);
    QInputDevice::primaryKeyboard(); // made once, here: the typist's keys name it
    std::atomic<bool> stop{false};
    std::thread typist([&] {
        while (!stop) {
            auto* key = new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
            key->setTimestamp(ulong(clock.elapsed()));
            QCoreApplication::postEvent(&w, key);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    if (whileRunning) whileRunning();
    QEventLoop loop;
    QTimer::singleShot(std::max<qint64>(0, ms - clock.elapsed()), &loop, &QEventLoop::quit);
    loop.exec();
    stop = true;
    typist.join();
    QCoreApplication::sendPostedEvents(&w, QEvent::KeyPress);
    qApp->removeEventFilter(&watch);
    return double(watch.worst);
}

// ---- The log-in ---------------------------------------------------------------------

struct LogIn {
    long long messages = 0, logged = 0; // Enter to the main window loaded: the proxy's, the server log's
    long long afterwards = 0; // the proxy's, the main window's first 3 s
    double ms = 0; // Enter to the main window's first paint
    double worstKey = 0; // the longest a key waited, its first 3 s
};

// Logs in through the main window's log-in window as the user `code`
// (password: the code in small letters); `atLogInWindow` runs while the
// log-in window shows, before the code is typed.
frmMain& logIn(ui::ScriptedUiHost& host, DelayProxy& proxy, ServerLog& log, const QString& code, LogIn& out,
               const std::function<void(QDialog&)>& atLogInWindow) {
    QElapsedTimer entered;
    host.onModal([&](QDialog* d) {
        if (d->objectName() != QLatin1String("frmLogin")) return int(QDialog::Rejected);
        if (atLogInWindow) atLogInWindow(*d);
        d->findChild<QLineEdit*>(QStringLiteral("txtEmployeeCode"))->setText(code);
        d->findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(code.toLower());
        proxy.resetCounts();
        log.mark();
        entered.start();
        d->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        return d->result();
    });
    frmMain& w = frmMain::instance();
    if (!frmMain::isLoaded()) qFatal("the log-in of %s ended the program", qPrintable(code));
    out.messages = proxy.queries();
    out.logged = log.since();
    proxy.resetCounts();
    struct Painted : QObject {
        const QElapsedTimer* clock = nullptr;
        qint64 at = -1;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint && at < 0) at = clock->nsecsElapsed();
            return false;
        }
    } painted;
    painted.clock = &entered;
    w.installEventFilter(&painted);
    out.worstKey = worstKeyWait(w, 3000, [&w] { w.show(); });
    w.removeEventFilter(&painted);
    if (painted.at < 0) qFatal("the main window was not painted");
    out.ms = painted.at / 1e6;
    out.afterwards = proxy.queries();
    return w;
}

void logOff() {
    ui::unloadAllForms();
    resetSession();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---- Saves ----------------------------------------------------------------------------

// Ten lines of an exam of the section the log-in made current.
charging::ChargeRequest tenLines() {
    static const QHash<QString, QPair<QString, QString>> exams = {
        {QStringLiteral("CT"), {QStringLiteral("OCT01"), QStringLiteral("CT SCAN BRAIN PLAIN")}},
        {QStringLiteral("XR"), {QStringLiteral("OXR01"), QStringLiteral("CHEST PA AND LATERAL")}},
        {QStringLiteral("US"), {QStringLiteral("OUS01"), QStringLiteral("KUB ULTRASOUND")}}};
    const QString section = session().CurrentRevenueID;
    if (!exams.contains(section)) qFatal("no exam of the section %s", qPrintable(section));
    const QPair<QString, QString> exam = exams.value(section);
    return demoOutPatientRequest([&](int) {
        return DemoExam{section, exam.first, exam.second, QStringLiteral("450.00")};
    });
}

struct Timed {
    double ms = 0;
    long long messages = 0, connections = 0;
};

Timed timed(DelayProxy& proxy, const std::function<void()>& step) {
    proxy.resetCounts();
    QElapsedTimer t;
    t.start();
    step();
    return {t.nsecsElapsed() / 1e6, proxy.queries(), proxy.connections()};
}

void save() {
    const charging::SaveOutcome out = charging::SaveOutPatientRequest(tenLines());
    if (!out.saved()) qFatal("the save was refused: %s", qPrintable(out.refusal->message));
}

// The work-list over every section and date, every row listed.
frmStatusPatientList& longList() {
    session().UnitAccess.PrevResults = true;
    session().SearchAllDate = true;
    const QString app = QStringLiteral("QUORRAVIZIVEDUR");
    platform::SaveSetting(app, QStringLiteral("AUTOSEARCHING"), QStringLiteral("ISENABLED"), QStringLiteral("0"));
    platform::SaveSetting(app, QStringLiteral("FRMSTATUSPATIENTLIST"), QStringLiteral("SELECTALL"),
                          QStringLiteral("A"));
    auto& list = frmStatusPatientList::instance();
    for (int i = 1; i < 12; ++i)
        if (auto* box = list.findChild<QCheckBox*>(ui::arrayName(QStringLiteral("chkRevenues"), i)))
            box->setChecked(true);
    list.findChild<QCheckBox*>(QStringLiteral("chkAllDates"))->setChecked(true);
    return list;
}

int listedRows(frmStatusPatientList& list) {
    const auto* g = list.findChild<grid::FlexGrid*>(QStringLiteral("grdRequest"));
    return g ? g->Rows() - 1 : 0;
}

// ---- One session ------------------------------------------------------------------

struct Run {
    LogIn admin, radiologist;
    Timed firstSave, laterSave;
    Timed firstOpen, firstResultSave, laterOpen, laterResultSave;
    Timed besideList;
    int listed = 0, whole = 0; // the rows the window listed, the rows its statement gives read at once
    bool halfRead = false;
};

struct Idle {
    Wakes atLogInWindow, logInRested, afterWalk, withoutNotice;
};

constexpr int kIdleMs = 10000;

Run session(ui::ScriptedUiHost& host, DelayProxy& proxy, ServerLog& log, Idle* idle) {
    Run r;
    // The clerk: the log-in, a save, another, a save beside a half-read list.
    frmMain& w = logIn(host, proxy, log, QStringLiteral("ADMIN"), r.admin, [&](QDialog& d) {
        if (!idle) return;
        d.show();
        idle->atLogInWindow = idleWakes(kIdleMs, proxy.threadId());
        idle->logInRested = idleWakes(kIdleMs, proxy.threadId());
    });
    r.firstSave = timed(proxy, save);
    r.laterSave = timed(proxy, save);
    frmStatusPatientList& list = longList();
    r.whole = worklist::ReadWorklist(list.CurrentFilter()).rowCount();
    list.Search();
    r.halfRead = list.isFilling();
    r.besideList = timed(proxy, save);
    while (list.isFilling()) QCoreApplication::processEvents();
    r.listed = listedRows(list);
    frmStatusPatientList::Unload();
    if (idle) idle->afterWalk = idleWakes(kIdleMs, proxy.threadId());
    (void)w;
    logOff();

    // The radiologist: the log-in, the draft R1002 opened and saved, twice.
    logIn(host, proxy, log, QStringLiteral("RAD01"), r.radiologist, {});
    static int edits = 0;
    for (int round = 0; round < 2; ++round) {
        results::frmResultEntry* result = nullptr;
        (round == 0 ? r.firstOpen : r.laterOpen) = timed(proxy, [&] { result = bench::openDemoDraft(); });
        result->findChild<richtext::RichTextBox*>(QStringLiteral("txtInterpretation"))
            ->setText(QStringLiteral("IMPRESSION: Normal chest. Session edit %1.").arg(++edits));
        (round == 0 ? r.firstResultSave : r.laterResultSave) =
            timed(proxy, [&] { result->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click(); });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    for (results::frmResultEntry* open : results::frmResultEntry::openWindows()) delete open;
    if (idle) idle->withoutNotice = idleWakes(kIdleMs, proxy.threadId());
    logOff();
    return r;
}

double median(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

} // namespace

int runSession(DelayProxy& proxy, const db::ConnectionSettings& settings, int runs) {
    runs = std::max(1, runs);
    ui::ScriptedUiHost host;
    frmMain::setEndProgram([] {});
    frmMain::setCurrentUserFactory(
        [settings] { return std::make_shared<suite::clsCurrentUser>(std::make_shared<db::Connection>(settings)); });
    // The long list: the demo day and 1,000 requests more.
    {
        db::Connection c(settings);
        c.open();
        db::Transaction t(c);
        for (int i = 0; i < 1000; ++i)
            c.execute(QStringLiteral("INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, RefNum, HospNum, IdNum, "
                                     "ItemID, Description, Status, TransDate, RoomID) VALUES (?, 'XR', ?, 'D0010', "
                                     "'910010B', 'OXR01', 'CHEST PA AND LATERAL', 'X', ?, 'OPD')"),
                      {QStringLiteral("SL%1").arg(i, 5, 10, QChar('0')), QStringLiteral("SLC%1").arg(i),
                       QDateTime(QDate(2026, 12, 1), QTime(7, 0)).addSecs(i * 60)});
        t.commit();
    }
    ServerLog log;
    // As the program's start does: input is watched, so that an idle
    // workstation's text cursor comes to rest.
    platform::os::watchInput();
    session(host, proxy, log, nullptr); // the workstation's first session: its one-time work, untimed
    Idle idle;
    std::map<int, QList<Run>> byDelay;
    int listed = -1;
    for (const int delay : {0, 1000, 5000}) {
        proxy.setDelay(delay);
        for (int i = 0; i < runs; ++i) {
            const Run r = session(host, proxy, log, delay == 0 && i == 0 ? &idle : nullptr);
            if (!r.halfRead) std::printf("(the long list was read whole before the save)\n");
            // Its rows as its statement gave them when it ran (the save's
            // requests came after).
            if (r.listed != r.whole) qFatal("the long list listed %d rows of %d", r.listed, r.whole);
            listed = r.listed;
            std::printf("delay %d µs, run %d: log-in %.1f ms, longest key wait %.0f ms, save beside the list %lld "
                        "messages %.1f ms\n",
                        delay, i + 1, r.admin.ms, r.admin.worstKey, r.besideList.messages, r.besideList.ms);
            std::fflush(stdout);
            byDelay[delay] << r;
        }
    }
    proxy.setDelay(0);
    frmMain::setCurrentUserFactory({});
    frmMain::setEndProgram({});

    const auto cells = [&](const std::function<double(const Run&)>& of, int decimals = 1) {
        QStringList out;
        for (const int delay : {0, 1000, 5000}) {
            QList<double> v;
            for (const Run& r : byDelay[delay]) v << of(r);
            out << QString::number(median(v), 'f', decimals);
        }
        return out.join(QStringLiteral(" | "));
    };
    const Run& last = byDelay[5000].last();
    std::printf("\nThe session through the delaying proxy, medians of %d runs at each delay\n\n", runs);
    std::printf("| step | messages | 0 ms | 1 ms | 5 ms |\n|---|---|---|---|---|\n");
    const auto row = [&](const char* what, const QString& messages, const std::function<double(const Run&)>& of) {
        std::printf("| %s | %s | %s |\n", what, qPrintable(messages), qPrintable(cells(of)));
    };
    row("log-in (ADMIN): Enter to the main window shown (messages to the window loaded: the proxy's / the server log's)",
        QStringLiteral("%1 / %2").arg(last.admin.messages).arg(last.admin.logged),
        [](const Run& r) { return r.admin.ms; });
    row("log-in (RAD01): the same",
        QStringLiteral("%1 / %2").arg(last.radiologist.messages).arg(last.radiologist.logged),
        [](const Run& r) { return r.radiologist.ms; });
    row("… messages in the main window's first 3 s (ADMIN / RAD01)",
        QStringLiteral("%1 / %2").arg(last.admin.afterwards).arg(last.radiologist.afterwards),
        [](const Run&) { return 0.0; });
    row("keys typed at once after the log-in: the longest a key waited (ADMIN)", QStringLiteral(""),
        [](const Run& r) { return r.admin.worstKey; });
    row("… (RAD01)", QStringLiteral(""), [](const Run& r) { return r.radiologist.worstKey; });
    row("the first out-patient save after the log-in (10 lines)", QString::number(last.firstSave.messages),
        [](const Run& r) { return r.firstSave.ms; });
    row("… a later one", QString::number(last.laterSave.messages), [](const Run& r) { return r.laterSave.ms; });
    row("… the first beside the later", QString(), [](const Run& r) { return r.firstSave.ms / r.laterSave.ms; });
    row("the first opening of the result R1002 after the log-in", QString::number(last.firstOpen.messages),
        [](const Run& r) { return r.firstOpen.ms; });
    row("… a later one", QString::number(last.laterOpen.messages), [](const Run& r) { return r.laterOpen.ms; });
    row("the first save of its draft", QString::number(last.firstResultSave.messages),
        [](const Run& r) { return r.firstResultSave.ms; });
    row("… a later one", QString::number(last.laterResultSave.messages),
        [](const Run& r) { return r.laterResultSave.ms; });
    row("… the first beside the later", QString(),
        [](const Run& r) { return r.firstResultSave.ms / r.laterResultSave.ms; });
    std::printf("| a 10-line save while the work-list's long list (%d rows) is half-read (connections opened: %lld) "
                "| %lld | %s |\n",
                listed, last.besideList.connections, last.besideList.messages,
                qPrintable(cells([](const Run& r) { return r.besideList.ms; })));
    std::printf("\nThe program waiting for the user, %d s each: wakes a second\n\n", kIdleMs / 1000);
    std::printf("| where | main thread | other threads (how many woke) |\n|---|---|---|\n");
    const auto idleRow = [](const char* where, const Wakes& w) {
        std::printf("| %s | %.1f | %.1f (%d) |\n", where, w.main, w.others, w.threads);
    };
    idleRow("the log-in window, its first 10 s (the text cursor blinks)", idle.atLogInWindow);
    idleRow("… the next 10 s (no key for 10 s: the cursor rests)", idle.logInRested);
    idleRow("the main window after a walk (the saves, the long list, closed; ADMIN: two notices blink)",
            idle.afterWalk);
    idleRow("the main window with no notice (RAD01, the result window closed)", idle.withoutNotice);
    std::fflush(stdout);
    return 0;
}

} // namespace bench
