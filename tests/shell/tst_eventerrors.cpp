// A database failure inside an event handler that no window action guards —
// a timer tick, a re-login from the idle logout or the lock screen — is
// reported once, naming what failed, and the program goes on: the main
// window stays loaded, its timers run and the event loop keeps delivering.
#include "shellfixture.h"
#include "support/testrunner.h"

#include <db/error.h>
#include <db/procedures.h>
#include <platform/os.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <shell/frmMain.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using tst::TestDb;

namespace {

// Replaces a server procedure by one that fails as a lost server does, and
// puts the real one back when it goes out of scope.
class FailingProcedure {
public:
    explicit FailingProcedure(const QString& name) : name_(name), real_(*db::procedures::find(name)) {
        db::procedures::replace(name, [](db::Connection&, const QStringList&) -> db::Recordset {
            throw db::Error(db::Error::Unavailable, QStringLiteral("server closed the connection unexpectedly"));
        });
    }
    ~FailingProcedure() { db::procedures::replace(name_, real_); }

private:
    QString name_;
    db::Procedure real_;
};

void answerLogin(ui::ScriptedUiHost& host, QStringList& modals, const char* code, const char* password) {
    host.onModal([&modals, code, password](QDialog* d) {
        modals << d->objectName();
        d->findChild<QLineEdit*>("txtEmployeeCode")->setText(code);
        d->findChild<QLineEdit*>("txtPassword")->setText(password);
        d->findChild<QPushButton*>("cmdOK")->click();
        return d->result();
    });
}

} // namespace

class TstEventErrors : public QObject {
    Q_OBJECT
    qint64 ms_ = 1000000;

private slots:
    void init() { shelltest::prepare(); }
    void cleanup() { shelltest::finish(); }

    // The discharge-notice tick meets a failing server: one report naming
    // the check, the timer goes on, and the loop still runs other events.
    void aFailingTimerTickIsReportedAndTheProgramGoesOn() {
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        host.clear();
        FailingProcedure failing("spRadio_LoadDischargeNoticeCount");
        tst::ctl<QTimer>(*w, "tmrNotice")->start(0);
        QTRY_VERIFY(!host.shown.isEmpty());
        tst::ctl<QTimer>(*w, "tmrNotice")->stop();
        QCOMPARE(host.shown[0].text,
                 QString("Unable to check the discharge notices: server closed the connection unexpectedly"));
        QCOMPARE(host.shown[0].title, QString("Viderurize Rerudev Odazoz"));
        QCOMPARE(host.shown[0].icon(), int(ui::vbCritical));
        QCOMPARE(host.busy, 0);
        QVERIFY(frmMain::isLoaded());
        QCOMPARE(shelltest::endedCount(), 0);
        bool delivered = false;
        QTimer::singleShot(0, [&] { delivered = true; });
        QTRY_VERIFY(delivered);
    }

    // A re-login whose login-session row cannot be written, reached three
    // ways through the event loop.
    void aFailingReloginIsReportedAndTheProgramGoesOn_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QStringList>("expectedModals");
        QTest::newRow("idle logout") << "idle" << QStringList{"frmLogin"};
        QTest::newRow("lock screen: Login / Log Out") << "change" << QStringList{"frmStandBy", "frmLogin"};
        QTest::newRow("unlocked by another employee") << "unlock" << QStringList{"frmStandBy", "frmPasswordDialog"};
    }
    void aFailingReloginIsReportedAndTheProgramGoesOn() {
        QFETCH(QString, way);
        QFETCH(QStringList, expectedModals);
        TestDb::connection().execute("UPDATE tbHospitalInfo SET RISIdleTimeLock = ?", {QString("1")});
        platform::os::setClock([this] { return ms_; });
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        platform::os::noteInput();
        host.clear();

        QStringList modals;
        if (way == "change" || way == "unlock") {
            host.onModal([&modals, way](QDialog* d) {
                modals << d->objectName();
                d->findChild<QPushButton*>(way == "change" ? "cmdChangeUser" : "cmdOK")->click();
                return int(QDialog::Accepted);
            });
        }
        // The unlock asks code and password once, in its password dialog; the
        // other ways ask them in the login dialog.
        answerLogin(host, modals, "TECH01", "tech01");

        FailingProcedure failing("SP_Vizivedur_UserLogin");
        if (way == "idle") {
            ms_ += 61 * 1000; // past the one-minute limit
            tst::ctl<QTimer>(*w, "tmrIdle")->start(0);
        } else {
            QTimer::singleShot(0, w, [w] { tst::ctl<QAction>(*w, "mnuLock")->trigger(); });
        }
        QTRY_VERIFY(!host.shown.isEmpty());
        QCOMPARE(modals, expectedModals);
        QCOMPARE(host.shown.size(), 1);
        QCOMPARE(host.shown[0].text, QString("Unable to log in: server closed the connection unexpectedly"));
        QCOMPARE(host.shown[0].title, QString("Viderurize Rerudev Odazoz"));
        QVERIFY(frmMain::isLoaded());
        QCOMPARE(shelltest::endedCount(), 0);
        QVERIFY(tst::ctl<QTimer>(*w, "tmrIdle")->isActive()); // the workstation keeps its idle lock
        bool delivered = false;
        QTimer::singleShot(0, [&] { delivered = true; });
        QTRY_VERIFY(delivered);
    }
};

RIS_TEST(TstEventErrors)
#include "tst_eventerrors.moc"
