// An idle workstation is not woken for nothing: the log-in window's text
// cursor stops blinking once nobody types, the main window keeps only the
// minute polls and the blink of a notice that is shown, and a poll queues
// nothing for an assistant character that is hidden already. Every timer of
// a window is counted, the widgets' own (a text box's cursor) included.
#include "shellfixture.h"
#include "support/testrunner.h"

#include <platform/devices/assistant.h>
#include <platform/os.h>
#include <session/session.h>
#include <shell/frmMain.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>
#include <QTimer>

namespace {

// Every timer registered on the window or on any object inside it that wakes
// more often than `atMostEveryMs`, as "name (class) interval", sorted.
QStringList timersFasterThan(const QObject* window, int atMostEveryMs) {
    QList<QObject*> all{const_cast<QObject*>(window)};
    all += window->findChildren<QObject*>();
    QStringList out;
    const QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
    for (QObject* o : all)
        for (const QAbstractEventDispatcher::TimerInfo& t : d->registeredTimers(o))
            if (t.interval < atMostEveryMs)
                out << QStringLiteral("%1 (%2) %3")
                           .arg(o->objectName(), o->metaObject()->className())
                           .arg(t.interval)
                           .trimmed();
    out.sort();
    return out;
}

// The same, as one line, so that a failure names the timers it found.
QString timersText(const QObject* window, int atMostEveryMs) {
    return timersFasterThan(window, atMostEveryMs).join(QStringLiteral(", "));
}

// The blinks a main window may keep: the notices it shows, and on one of the
// department's holidays (the suite also runs with the clock on one) the
// holiday notice as well.
QString blinksOf(const frmMain& w, QStringList notices) {
    if (!tst::ctl<QLabel>(w, "lblHoliday")->isHidden()) notices << QStringLiteral("tmrHolidayNotice (QTimer) 1000");
    notices.sort();
    return notices.join(QStringLiteral(", "));
}

constexpr int kMinute = 60000;

} // namespace

class TstIdleWakes : public QObject {
    Q_OBJECT
    qint64 ms_ = 0;

private slots:
    void init() {
        shelltest::prepare();
        platform::os::setClock([this] { return ms_; });
        ms_ = 1000000;
        platform::os::watchInput();
    }
    void cleanup() {
        QGuiApplication::styleHints()->setCursorFlashTime(1000);
        shelltest::finish();
    }

    // The log-in window: the cursor blinks while the user types and rests,
    // shown, once no key came for ten seconds; the next key wakes it.
    void logInWindowRestsTheCursor() {
        ui::ScriptedUiHost host;
        QStringList typing, nineSeconds, rested, typingAgain;
        host.onModal([&](QDialog* d) {
            QApplication::setActiveWindow(d);
            auto* code = d->findChild<QLineEdit*>("txtEmployeeCode");
            code->setFocus();
            QTest::keyClicks(code, "RAD01");
            typing = timersFasterThan(d, kMinute);
            ms_ += 9000;
            platform::os::restCaretIfIdle();
            nineSeconds = timersFasterThan(d, kMinute);
            ms_ += 1000;
            platform::os::restCaretIfIdle();
            rested = timersFasterThan(d, kMinute);
            QTest::keyClick(code, Qt::Key_Backspace);
            typingAgain = timersFasterThan(d, kMinute);
            code->setText("RAD01");
            d->findChild<QLineEdit*>("txtPassword")->setText("rad01");
            d->findChild<QPushButton*>("cmdOK")->click();
            return d->result();
        });
        QVERIFY(frmMain::instance().loggedIn());
        QCOMPARE(typing, QStringList{"(QWidgetLineControl) 500"});
        QCOMPARE(nineSeconds, typing); // still blinking
        QCOMPARE(rested, QStringList());
        QCOMPARE(typingAgain, typing);
    }

    // The main window after the start's polls: nothing wakes it more often
    // than once a minute but the blink of a notice that is shown (a holiday's
    // too); the
    // characters, hidden, have nothing queued.
    void idleMainWindowWakesOnlyForABlinkingNotice_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("blinking");
        QTest::newRow("RAD01: no notice") << "RAD01" << QStringList{};
        QTest::newRow("ADMIN: pending requests, print requests")
            << "ADMIN" << QStringList{"tmrLight (QTimer) 1000", "tmrLightRequest (QTimer) 1000"};
    }
    void idleMainWindowWakesOnlyForABlinkingNotice() {
        QFETCH(QString, user);
        QFETCH(QStringList, blinking);
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, user, user.toLower());
        QVERIFY(w);
        QCOMPARE(timersText(w, kMinute), blinksOf(*w, blinking));
        // A minute later the polls run again and find the same.
        w->tmrTimer_Timer();
        w->tmrNotice_Timer();
        w->tmrAppointment_Timer();
        QCOMPARE(timersText(w, kMinute), blinksOf(*w, blinking));
        QVERIFY(w->BonziCharacter->pending().isEmpty());
        QVERIFY(tst::ctl<devices::Agent>(*w, "Agent1")->Characters("merlin")->pending().isEmpty());
    }

    // A shown character is still hidden by the poll, and its pace stops with
    // the last request it performs.
    void aShownCharacterIsHiddenAndThenRests() {
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "RAD01", "rad01");
        QVERIFY(w);
        devices::AgentCharacter* merlin = tst::ctl<devices::Agent>(*w, "Agent1")->Characters("merlin");
        merlin->setPace(1000);
        merlin->Show();
        QTRY_VERIFY(merlin->isVisible());
        QCOMPARE(timersText(w, kMinute), blinksOf(*w, {}));
        w->tmrNotice_Timer(); // no discharge notice
        QCOMPARE(merlin->pending(), QStringList{"Hide"});
        QTRY_VERIFY(!merlin->isVisible());
        QCOMPARE(timersText(w, kMinute), blinksOf(*w, {}));
        QCOMPARE(merlin->performed().mid(merlin->performed().size() - 2), (QStringList{"Show", "Hide"}));
    }
};

RIS_TEST(TstIdleWakes)
#include "tst_idlewakes.moc"
