// The idle lock on a simulated clock: logout once the idle seconds reach the
// site's limit, also when the ticks come late; work windows are locked, not
// handed to the next user.
#include "shellfixture.h"
#include "support/testrunner.h"

#include <platform/os.h>
#include <session/session.h>
#include <shell/frmMain.h>

#include <QAction>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using tst::TestDb;

class TstIdleLock : public QObject {
    Q_OBJECT
    qint64 ms_ = 0;

    frmMain* startWithLimit(ui::ScriptedUiHost& host, const QString& minutes) {
        TestDb::connection().execute("UPDATE tbHospitalInfo SET RISIdleTimeLock = ?", {minutes});
        platform::os::setClock([this] { return ms_; });
        ms_ = 1000000;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        platform::os::noteInput();
        return w;
    }
    void tickAt(frmMain* w, qint64 idleSeconds, qint64 since) {
        ms_ = since + idleSeconds * 1000;
        w->tmrIdle_Timer();
    }

private slots:
    void init() { shelltest::prepare(); }
    void cleanup() { shelltest::finish(); }

    // Ticks of whole seconds, on time or late; the logout comes on the first
    // tick at or past the limit.
    void logsOutAtTheLimit_data() {
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QList<int>>("ticks"); // idle seconds at each tick
        QTest::addColumn<int>("logoutTick"); // index of the tick that logs out, -1 none
        QTest::newRow("on time") << "5" << QList<int>{1, 298, 299, 300, 301} << 3;
        QTest::newRow("late tick skips 300") << "5" << QList<int>{299, 301, 302} << 1;
        QTest::newRow("half a minute") << "0.5" << QList<int>{29, 30} << 1;
        QTest::newRow("17 minutes") << "17" << QList<int>{1019, 1020} << 1;
        QTest::newRow("switched off") << "0" << QList<int>{300, 100000} << -1;
        QTest::newRow("not a number") << "x" << QList<int>{300, 100000} << -1;
    }
    void logsOutAtTheLimit() {
        QFETCH(QString, minutes);
        QFETCH(QList<int>, ticks);
        QFETCH(int, logoutTick);
        ui::ScriptedUiHost host;
        frmMain* w = startWithLimit(host, minutes);
        QVERIFY(w);
        const qint64 since = ms_;
        int loggedOutAt = -1;
        for (int i = 0; i < ticks.size() && loggedOutAt < 0; ++i) {
            bool dialogShown = false;
            host.onModal([&dialogShown](QDialog* d) {
                dialogShown = d->objectName() == QLatin1String("frmLogin");
                d->findChild<QLineEdit*>("txtEmployeeCode")->setText("TECH01");
                d->findChild<QLineEdit*>("txtPassword")->setText("tech01");
                d->findChild<QPushButton*>("cmdOK")->click();
                return d->result();
            });
            tickAt(w, ticks[i], since);
            if (dialogShown) loggedOutAt = i;
            else host.clear();
            if (minutes != "0" && loggedOutAt < 0 && minutes == "5")
                QCOMPARE(tst::ctl<QLabel>(*w, "lblCaption")->text(), QString::number(ticks[i]));
        }
        QCOMPARE(loggedOutAt, logoutTick);
        if (logoutTick >= 0) {
            QCOMPARE(session().UserEmployeeCode, QString("TECH01"));
            QVERIFY(tst::ctl<QTimer>(*w, "tmrIdle")->isActive());
            // The new login starts a new idle count.
            w->tmrIdle_Timer();
            QCOMPARE(session().UserEmployeeCode, QString("TECH01"));
        } else {
            QCOMPARE(session().UserEmployeeCode, QString("ADMIN"));
        }
        if (minutes == "0") QCOMPARE(tst::ctl<QLabel>(*w, "lblCaption")->text(), QString());
    }

    // The idle check wakes once the lock can fall due, not every second: input
    // meanwhile moves that moment on, and with the lock off it never runs.
    void checkWakesWhenTheLockCanFallDue_data() {
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<int>("wait"); // the check's interval after the log-in, ms; 0 none
        QTest::newRow("5 minutes") << "5" << 300000;
        QTest::newRow("half a minute") << "0.5" << 30000;
        QTest::newRow("switched off") << "0" << 0;
        QTest::newRow("not a number") << "x" << 0;
    }
    void checkWakesWhenTheLockCanFallDue() {
        QFETCH(QString, minutes);
        QFETCH(int, wait);
        ui::ScriptedUiHost host;
        frmMain* w = startWithLimit(host, minutes);
        QVERIFY(w);
        auto* check = tst::ctl<QTimer>(*w, "tmrIdle");
        QCOMPARE(check->isActive(), wait > 0);
        if (wait == 0) return;
        QCOMPARE(check->interval(), wait);
        // Input a third of the way: the check then finds the user idle for
        // two thirds of the limit and waits for the last third.
        const qint64 since = ms_;
        ms_ = since + wait / 3;
        platform::os::noteInput();
        ms_ = since + wait;
        w->tmrIdle_Timer();
        QCOMPARE(session().UserEmployeeCode, QString("ADMIN"));
        QCOMPARE(tst::ctl<QLabel>(*w, "lblCaption")->text(), QString::number((wait - wait / 3) / 1000));
        QVERIFY(check->isActive());
        QCOMPARE(check->interval(), wait / 3);
    }

    // With a work window open the idle lock shows the lock screen instead;
    // when another user logs in from it, the window is closed first.
    void workWindowsAreNotHandedToTheNextUser() {
        ui::ScriptedUiHost host;
        frmMain* w = startWithLimit(host, "1");
        QVERIFY(w);
        QWidget work;
        work.setObjectName("frmResultEntry");
        work.show();
        bool workOpenAtLogin = true;
        QStringList modals;
        host.onModal([&](QDialog* d) {
            modals << d->objectName();
            // The lock screen: change user.
            d->findChild<QPushButton*>("cmdChangeUser")->click();
            return int(QDialog::Rejected);
        });
        host.onModal([&](QDialog* d) {
            modals << d->objectName();
            workOpenAtLogin = work.isVisible();
            d->findChild<QLineEdit*>("txtEmployeeCode")->setText("TECH01");
            d->findChild<QLineEdit*>("txtPassword")->setText("tech01");
            d->findChild<QPushButton*>("cmdOK")->click();
            return d->result();
        });
        tickAt(w, 60, ms_);
        QCOMPARE(modals.value(0), QString("frmStandBy"));
        QCOMPARE(modals.value(1), QString("frmLogin"));
        QVERIFY(!workOpenAtLogin);
        QCOMPARE(session().UserEmployeeCode, QString("TECH01"));
        QVERIFY(tst::ctl<QTimer>(*w, "tmrIdle")->isActive());
    }

    // Unlocking as another employee asks code and password once: the lock
    // screen's confirmation logs that employee in, without the login dialog.
    void unlockByAnotherEmployeeAsksOnce() {
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        w->show();
        QStringList modals;
        host.onModal([&](QDialog* d) {
            modals << d->objectName();
            d->findChild<QPushButton*>("cmdOK")->click(); // "&Unlock"
            return int(QDialog::Accepted);
        });
        host.onModal([&](QDialog* d) {
            modals << d->objectName();
            d->findChild<QLineEdit*>("txtEmployeeCode")->setText("TECH01");
            d->findChild<QLineEdit*>("txtPassword")->setText("tech01");
            d->findChild<QPushButton*>("cmdOK")->click();
            return d->result();
        });
        host.onModal([&](QDialog* d) { // a second question would land here
            modals << d->objectName();
            d->reject();
            return int(QDialog::Rejected);
        });
        w->findChild<QAction*>("mnuLock")->trigger();
        QCOMPARE(modals, (QStringList{"frmStandBy", "frmPasswordDialog"}));
        QCOMPARE(session().UserEmployeeCode, QString("TECH01"));
        QVERIFY(session().CurrentUser->Connected);
        QVERIFY(frmMain::isLoaded());
        QCOMPARE(shelltest::endedCount(), 0);
        QVERIFY(tst::ctl<QTimer>(*w, "tmrTimer")->isActive());
        // The first user's session is closed, the second one's open.
        const auto r =
            TestDb::connection().open("SELECT EmployeeID, LogOutDate FROM tbVizivedur_UserLogin ORDER BY logsequence");
        QCOMPARE(r.rowCount(), 2);
        QVERIFY(!r.textAt(0, "LogOutDate").isEmpty());
        QCOMPARE(r.textAt(1, "EmployeeID"), QString("TECH01"));
    }
};

RIS_TEST(TstIdleLock)
#include "tst_idlelock.moc"
