// Program entry: the single running copy and the login that opens the main window.
#include "support/testdb.h"
#include "support/testrunner.h"

#include <platform/forms.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <shell/Main.h>
#include <shell/frmMain.h>
#include <server/database.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using tst::TestDb;

class TstStartup : public QObject {
    Q_OBJECT
private slots:
    void init() {
        TestDb::fresh();
        TestDb::loadDemo();
        qputenv("VIZIVEDUR_LOCKDIR", TestDb::tempDir().toUtf8());
    }
    void cleanup() { ui::unloadAllForms(); }

    void secondCopyShowsTheTwoLineMessageAndOpensNothing() {
        ui::ScriptedUiHost host;
        platform::os::SingleInstance first("vizivedur-test");
        QVERIFY(!shell::AnotherCopyRunning(first));
        platform::os::SingleInstance second("vizivedur-test");
        QVERIFY(shell::AnotherCopyRunning(second));
        QCOMPARE(host.shown.size(), 1);
        QCOMPARE(host.shown[0].text, QString("Another instance of an application is already running.\r\n"
                                             "Check on machine's application list."));
        QCOMPARE(host.shown[0].title, QString("Viderurize Rerudev Odazoz"));
        QCOMPARE(host.shown[0].icon(), int(ui::vbInformation));
        QCOMPARE(ui::loadedFormCount(), 0);
    }

    void loginOpensTheMainWindowWithTheUser() {
        ui::ScriptedUiHost host;
        qputenv("VIZIVEDUR_DB", (TestDb::tempDir() + "/unused.db").toUtf8());
        // The main window's user object opens its own connection; on the test
        // database the login is answered through the dialog as a user would.
        host.onModal([](QDialog* d) {
            d->findChild<QLineEdit*>("txtEmployeeCode")->setText("ADMIN");
            d->findChild<QLineEdit*>("txtPassword")->setText("admin");
            d->findChild<QPushButton*>("cmdOK")->click();
            return d->result();
        });
        if (!TestDb::postgres()) {
            // Point the program at a copy of the demo in a file it can open itself.
            db::ConnectionSettings s;
            s.database = TestDb::tempDir() + "/unused.db";
            db::Connection c(s);
            c.open();
            server::prepareDatabase(c);
        } else {
            const auto s = TestDb::settings();
            qputenv("VIZIVEDUR_DB", QString("postgresql://%1@localhost/%2?host=%3&schema=%4").arg(s.user, s.database, s.host, s.schema).toUtf8());
        }
        QVERIFY(shell::Main());
        QVERIFY(frmMain::isLoaded());
        QCOMPARE(session().UserEmployeeCode, QString("ADMIN"));
        QVERIFY(frmMain::instance().windowTitle().contains("SYSTEM"));
        QCOMPARE(frmMain::instance().findChild<QLabel*>("lblUser")->text(), QString("ADM"));
        qunsetenv("VIZIVEDUR_DB");
    }

    void cancelledLoginEndsTheProgram() {
        ui::ScriptedUiHost host;
        host.onModal([](QDialog* d) { d->reject(); return int(QDialog::Rejected); });
        qputenv("VIZIVEDUR_DB", (TestDb::tempDir() + "/cancel.db").toUtf8());
        QVERIFY(!shell::Main());
        QVERIFY(!frmMain::isLoaded());
        qunsetenv("VIZIVEDUR_DB");
    }
};

RIS_TEST(TstStartup)
#include "tst_startup.moc"
