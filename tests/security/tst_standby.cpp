// The lock screen: what "Unlock" decides for the same and for another
// user, what each button calls, and that an unlock loses nothing.
#include "securitytestutil.h"
#include "support/controls.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <security/frmStandBy.h>
#include <security/modSecurity.h>
#include <session/session.h>
#include <suite/clsPasswordDialog.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

using tst::TestDb;
using Unlock = frmStandBy::Unlock;
// Registers the enum with Qt's meta-type system so QTest::addColumn and QFETCH can carry Unlock
// values in data-driven rows.
Q_DECLARE_METATYPE(frmStandBy::Unlock)

class TstStandBy : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost* host = nullptr;
    // Holds the exitProgram argument of each call the screen makes to the logout link, in call
    // order, so a test can compare it against QList<bool>({false}) or expect it empty.
    QList<bool> logouts;
    // Counts the calls to the endProgram link.
    int ends = 0;

private slots:
    // Runs before every test function and every data row. It sets up fresh demo data logged in as
    // RAD01, with a revenue ID and a log sequence set so that later checks can prove a resume
    // leaves them as they were.
    void init() {
        TestDb::fresh();
        TestDb::loadDemo();
        TestDb::loginAs("RAD01", "rad01");
        session().CurrentRevenueID = "CT";
        session().LogSequence = "7";
        host = new ui::ScriptedUiHost;
        logouts.clear();
        ends = 0;
        // Replaces the links with recorders, so no test really logs out or quits the program.
        security::links().logout = [this](bool exitProgram) { logouts << exitProgram; };
        security::links().endProgram = [this] { ++ends; };
    }
    void cleanup() {
        // Resets every link to a default Links, including the switchUser link set by one test.
        // Without this, a lambda capturing a finished test's locals could still be called.
        security::links() = security::Links{};
        delete host;
        host = nullptr;
    }

    void decision_data() {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<Unlock>("expected");
        // Only the entered code and the valid flag vary between rows; the locked user passed to
        // UnlockDecision is always RAD01.
        QTest::newRow("same user") << "RAD01" << true << Unlock::Resume;
        // The comparison with the locked user is expected to ignore case and surrounding blanks.
        QTest::newRow("same user, other case and blanks") << " rad01 " << true << Unlock::Resume;
        QTest::newRow("same user, wrong password") << "RAD01" << false << Unlock::StayLocked;
        QTest::newRow("another user") << "ADMIN" << true << Unlock::ChangeUser;
        QTest::newRow("another user, wrong password") << "ADMIN" << false << Unlock::StayLocked;
        // A cancelled dialog gives an empty code with false, and that must not unlock.
        QTest::newRow("cancelled") << "" << false << Unlock::StayLocked;
    }
    void decision() {
        QFETCH(QString, entered);
        QFETCH(bool, valid);
        QFETCH(Unlock, expected);
        QCOMPARE(frmStandBy::UnlockDecision("RAD01", entered, valid), expected);
    }

    void showsTheLockedUsersInitials() {
        auto& f = frmStandBy::instance();
        QCOMPARE(tst::ctl<QLabel>(f, "lblUser")->text(), QString("Current User Initials: MLS"));
        QCOMPARE(f.lockedUser(), QString("RAD01"));
    }

    void unlockBySameUserResumesWithNothingLost() {
        auto user = session().CurrentUser;
        auto& f = frmStandBy::instance();
        // Scripts the password dialog that cmdOK opens, answered with the locked user's own code
        // and password.
        sectst::answerPassword(*host, "rad01", "rad01");
        tst::ctl<QPushButton>(f, "cmdOK")->click();
        QVERIFY(!frmStandBy::isLoaded());
        QVERIFY(logouts.isEmpty());
        QCOMPARE(session().CurrentUser, user);
        QCOMPARE(session().CurrentRevenueID, QString("CT"));
        QCOMPARE(session().LogSequence, QString("7"));
        // A successful resume must raise no message box at all.
        QVERIFY(host->shown.isEmpty());
    }

    void unlockWithAWrongPasswordStaysLocked() {
        auto& f = frmStandBy::instance();
        sectst::answerPassword(*host, "RAD01", "nope");
        // Queues the acknowledgement for the error box that the wrong password raises.
        host->answer(ui::vbOK);
        tst::ctl<QPushButton>(f, "cmdOK")->click();
        QVERIFY(frmStandBy::isLoaded());
        QVERIFY(logouts.isEmpty());
        QCOMPARE(host->lastText(), QString("User Name or Password may not be valid!"));
        // Cancelling the confirmation says nothing and stays locked.
        host->clear();
        // The host was cleared just before, so an empty shown list proves this attempt raised no
        // box of its own.
        sectst::answerPassword(*host, "", "", false);
        tst::ctl<QPushButton>(f, "cmdOK")->click();
        QVERIFY(frmStandBy::isLoaded());
        QVERIFY(host->shown.isEmpty());
    }

    // Another employee's confirmation is handed to the main window, which
    // logs them in on it (no second question).
    void anotherUserIsLoggedInOnTheirConfirmation() {
        QStringList switched;
        // Records each confirmation handed over, with its validity in the string, so an accepted
        // confirmation can be told from a refused one.
        security::links().switchUser = [&](const suite::clsPasswordDialog& confirmed) {
            switched << confirmed.employeecode() + (confirmed.Valid() ? " valid" : " refused");
        };
        auto& f = frmStandBy::instance();
        sectst::answerPassword(*host, "admin", "admin");
        tst::ctl<QPushButton>(f, "cmdOK")->click();
        QVERIFY(!frmStandBy::isLoaded());
        // Exactly one handover, with the code in upper case although "admin" was typed.
        QCOMPARE(switched, QStringList{"ADMIN valid"});
        // With switchUser set, the logout link must stay unused. In
        // anotherUsersLoginGoesThroughLogout that link is left empty and the same login goes
        // through logout instead.
        QVERIFY(logouts.isEmpty());
    }

    // Locked, the screen stays on top, cannot be closed or minimised from
    // its frame, and comes back when the window system minimises it.
    void staysInSightWhileLocked() {
        auto& f = frmStandBy::instance();
        const Qt::WindowFlags flags = f.windowFlags();
        QVERIFY(flags & Qt::WindowStaysOnTopHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowCloseButtonHint));
        f.show();
        // Simulates the window system minimising the screen; processEvents lets the screen react
        // before the state is checked.
        f.setWindowState(Qt::WindowMinimized);
        QCoreApplication::processEvents();
        QVERIFY(!(f.windowState() & Qt::WindowMinimized));
        QVERIFY(f.isVisible());
        f.hide();
    }

    void anotherUsersLoginGoesThroughLogout() {
        auto& f = frmStandBy::instance();
        sectst::answerPassword(*host, "ADMIN", "admin");
        tst::ctl<QPushButton>(f, "cmdOK")->click();
        QVERIFY(!frmStandBy::isLoaded());
        // With no switchUser link (cleanup reset it), another user's login is expected to call
        // logout once, without exiting the program.
        QCOMPARE(logouts, QList<bool>({false}));
    }

    void loginLogoutClosesThenLogsOut() {
        bool screenOpenDuringLogout = true;
        security::links().logout = [&](bool exitProgram) {
            // Sampled inside the logout call, so it proves the screen was unloaded before logout
            // ran, not after.
            screenOpenDuringLogout = frmStandBy::isLoaded();
            logouts << exitProgram;
        };
        tst::ctl<QPushButton>(frmStandBy::instance(), "cmdChangeUser")->click();
        QCOMPARE(logouts, QList<bool>({false}));
        QVERIFY(!screenOpenDuringLogout);
    }

    void exitEndsTheProgramWithoutLogout() {
        tst::ctl<QPushButton>(frmStandBy::instance(), "cmdExit")->click();
        // Exit calls endProgram exactly once and never calls logout.
        QCOMPARE(ends, 1);
        QVERIFY(logouts.isEmpty());
    }

    void escapeDoesNotUnlock() {
        auto& f = frmStandBy::instance();
        // Escape goes straight to the form; the screen must stay loaded and nothing may log out.
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(frmStandBy::isLoaded());
        QVERIFY(logouts.isEmpty());
    }
};

RIS_TEST(TstStandBy)
#include "tst_standby.moc"
