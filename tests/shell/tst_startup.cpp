// Program entry: the single running copy and the login that opens the main window.
#include "shellfixture.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <lookup/clsRadioSearch.h>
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
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QTimer>
#include <QToolButton>

using tst::TestDb;

// Each case starts the program, or parts of its start-up, on a fresh demo database and checks the
// session and main window it leaves, or the message that ends it.
class TstStartup : public QObject {
    Q_OBJECT
private slots:
    void init() {
        TestDb::fresh();
        TestDb::loadDemo();
        // The lock directory is pointed at this case's temporary folder.
        qputenv("VIZIVEDUR_LOCKDIR", TestDb::tempDir().toUtf8());
    }
    void cleanup() { shelltest::finish(); }

    void secondCopyShowsTheTwoLineMessageAndOpensNothing() {
        ui::ScriptedUiHost host;
        // The first holder of the name is alone; a second holder of the same name must see the
        // first one running.
        platform::os::SingleInstance first("vizivedur-test");
        QVERIFY(!shell::AnotherCopyRunning(first));
        platform::os::SingleInstance second("vizivedur-test");
        QVERIFY(shell::AnotherCopyRunning(second));
        QCOMPARE(host.shown.size(), 1);
        // The text keeps its CR-LF line break, so a check of a single line would fail.
        QCOMPARE(host.shown[0].text, QString("Another instance of an application is already running.\r\n"
                                             "Check on machine's application list."));
        QCOMPARE(host.shown[0].title, QString("Viderurize Rerudev Odazoz"));
        QCOMPARE(host.shown[0].icon(), int(ui::vbInformation));
        // After the refusal no form has been loaded.
        QCOMPARE(ui::loadedFormCount(), 0);
    }

    void loginOpensTheMainWindowWithTheUser() {
        ui::ScriptedUiHost host;
        // The program is pointed at a database file that is prepared below before Main runs.
        qputenv("VIZIVEDUR_DB", (TestDb::tempDir() + "/unused.db").toUtf8());
        // The main window's user object opens its own connection; on the test
        // database the login is answered through the dialog as a user would.
        host.onModal([](QDialog* d) {
            d->findChild<QLineEdit*>("txtEmployeeCode")->setText("ADMIN");
            d->findChild<QLineEdit*>("txtPassword")->setText("admin");
            d->findChild<QPushButton*>("cmdOK")->click();
            return d->result();
        });
        // Without PostgreSQL the file named above is created and prepared; with PostgreSQL the
        // variable is replaced by a URL to the test database.
        if (!TestDb::postgres()) {
            // Point the program at a copy of the demo in a file it can open itself.
            db::ConnectionSettings s;
            s.database = TestDb::tempDir() + "/unused.db";
            db::Connection c(s);
            c.open();
            server::prepareDatabase(c, true);
        } else {
            const auto s = TestDb::settings();
            qputenv("VIZIVEDUR_DB", QString("postgresql://%1@localhost/%2?host=%3&schema=%4")
                                        .arg(s.user, s.database, s.host, s.schema)
                                        .toUtf8());
        }
        // The two character files are written into the program folder; start-ups without these
        // resources fail, as a later case checks.
        for (const char* name : {"merlin", "Bonzi"}) {
            QFile f(platform::os::programFolder() + "/" + name + ".acs");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("Name=") + name + "\n");
        }
        // Main returns true only when the login has opened the main window.
        QVERIFY(shell::Main());
        QVERIFY(frmMain::isLoaded());
        QCOMPARE(session().UserEmployeeCode, QString("ADMIN"));
        // The demo's sections are unified: the caption names no section.
        QCOMPARE(frmMain::instance().windowTitle(), QString("Diagnostic Imaging - Demo General Hospital v.0.1.0"));
        QCOMPARE(frmMain::instance().findChild<QLabel*>("lblUser")->text(), QString("ADM"));
        // The variable is cleared so that later cases use the test database again.
        qunsetenv("VIZIVEDUR_DB");
    }

    void cancelledLoginEndsTheProgram() {
        ui::ScriptedUiHost host;
        host.onModal([](QDialog* d) {
            // The login is cancelled, so Main must return false and leave the main window
            // unloaded.
            d->reject();
            return int(QDialog::Rejected);
        });
        qputenv("VIZIVEDUR_DB", (TestDb::tempDir() + "/cancel.db").toUtf8());
        QVERIFY(!shell::Main());
        QVERIFY(!frmMain::isLoaded());
        qunsetenv("VIZIVEDUR_DB");
    }

    // A normal start: the hospital information, settings, libraries and one
    // login-session row for the login.
    void startupLoadsTheSession() {
        shelltest::prepare();
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        const Session& s = session();
        QCOMPARE(s.HospitalInfo.ClientName, QString("DEMO"));
        QCOMPARE(s.HospitalInfo.Company, QString("Demo General Hospital"));
        QVERIFY(s.RisSettings.Setting26);
        QVERIFY(s.DeptSetupLoaded);
        // The demo has no access row for this machine, so every module is allowed.
        QVERIFY(s.UnitAccess.Charging && s.UnitAccess.ResultEntry); // no access row: all allowed
        QVERIFY(s.PatientSearch && s.ListDrugs && s.CodeSearch && s.SuiteClasses && s.Searcher && s.ICDSearch);
        // The session's search object has its six library objects.
        QVERIFY(s.Searcher->Interpretation() && s.Searcher->Section() && s.Searcher->Employee() &&
                s.Searcher->Outpatient() && s.Searcher->Inpatient() && s.Searcher->FileNum());
        QCOMPARE(s.Searcher->RevenueID, s.CurrentRevenueID);
        QVERIFY(!s.ResultEntryLib); // setting 36 off
        QVERIFY(s.InventoryLib); // setting 42 on and right 46
        QVERIFY(w->BonziCharacter);
        QVERIFY(tst::ctl<QTimer>(*w, "tmrAppointment")->isActive() && tst::ctl<QTimer>(*w, "tmrTimer")->isActive() &&
                tst::ctl<QTimer>(*w, "tmrNotice")->isActive());
        QVERIFY(!tst::ctl<QFrame>(*w, "Frame3")->isHidden()); // setting 26: the film controls
        QVERIFY(!tst::ctl<QToolButton>(*w, "cmdVerifyRights")->isHidden()); // setting 37
        QCOMPARE(tst::ctl<QPushButton>(*w, "btnInRequest")->text(), QString("InPatient Request (F4)"));
        QCOMPARE(tst::ctl<QPushButton>(*w, "btnAssessment")->text(), QString("Assessment (F6)"));
        QVERIFY(tst::ctl<QLabel>(*w, "lblDate")->text().startsWith(" Today is "));
        QCOMPARE(tst::ctl<QLabel>(*w, "lblUser")->text(), QString("ADM"));
        // One login must write exactly one session row, marked as a log-in.
        const auto rows =
            TestDb::connection().open("SELECT Remarks FROM tbVizivedur_UserLogin WHERE EmployeeID = 'ADMIN'");
        QCOMPARE(rows.rowCount(), 1);
        QCOMPARE(rows.text("Remarks"), QString("LogIn:"));
    }

    // A missing set-up row for a user who may not edit the settings ends the start-up.
    void missingSetupRowWithoutSettingsRightEnds() {
        shelltest::prepare();
        // With the set-up table empty, a user without the settings right cannot fix it, so the
        // start-up ends once with the denial message.
        TestDb::connection().execute("DELETE FROM tbRadioSetup");
        ui::ScriptedUiHost host;
        QVERIFY(!shelltest::start(host, "TECH01", "tech01"));
        QVERIFY(!frmMain::isLoaded());
        QCOMPARE(host.lastText(), QString("System Settings Access Denied."));
        QCOMPARE(host.shown.last().title, QString("Viderurize Rerudev Odazoz"));
        // The count shows that the program was ended exactly once.
        QCOMPARE(shelltest::endedCount(), 1);
    }

    // A library stage that fails is reported and ends the start-up.
    void missingCharacterFilesEndTheStartup() {
        // prepare(false) leads to a start-up that fails at the library stage with the
        // agent-resource message.
        shelltest::prepare(false);
        ui::ScriptedUiHost host;
        QVERIFY(!shelltest::start(host, "ADMIN", "admin"));
        QCOMPARE(host.lastText(), QString("Cannot Find Agent Resources (Merl_Bonz.Acs)"));
        QCOMPARE(host.shown.last().icon(), int(ui::vbInformation));
        QCOMPARE(shelltest::endedCount(), 1);
    }

    // A cancelled login writes no session row.
    void cancelledLoginWritesNoSessionRow() {
        shelltest::prepare();
        ui::ScriptedUiHost host;
        // The login is cancelled first; asking for the main window afterwards must still leave it
        // unloaded and write no session row.
        shelltest::cancelLogin(host);
        frmMain::instance();
        QVERIFY(!frmMain::isLoaded());
        QCOMPARE(TestDb::connection().open("SELECT COUNT(*) AS n FROM tbVizivedur_UserLogin").text("n"), QString("0"));
        QCOMPARE(shelltest::endedCount(), 1);
    }

    // The numbered settings: unconvertible Booleans stay off, empty table
    // defaults, the first of two equal IDs wins.
    void numberedSettings() {
        shelltest::prepare();
        // 'Y' cannot be converted to a Boolean, so setting 26 stays off and its film frame stays
        // hidden.
        TestDb::connection().execute("UPDATE tbrissettings SET SettingValue = 'Y' WHERE SettingID = 26");
        // Setting 38 becomes the print layout mode of 3, and setting 36 turns on the result-entry
        // library.
        TestDb::connection().execute("UPDATE tbrissettings SET SettingValue = '3' WHERE SettingID = 38");
        TestDb::connection().execute("UPDATE tbrissettings SET SettingValue = '1' WHERE SettingID = 36");
        // An empty value for setting 50 is read as "0".
        TestDb::connection().execute("UPDATE tbrissettings SET SettingValue = '' WHERE SettingID = 50");
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        const RisSettingsRow& r = session().RisSettings;
        QVERIFY(!r.Setting26);
        QVERIFY(tst::ctl<QFrame>(*w, "Frame3")->isHidden());
        QCOMPARE(r.PrintLayoutMode, 3);
        QVERIFY(r.CreateResultEntryLib);
        QVERIFY(session().ResultEntryLib);
        QCOMPARE(r.Setting15, QString("0"));
        QCOMPARE(r.Setting50, QString("0"));
        QCOMPARE(w->GetRISSetting(17), QString("The result of your examination is attached as a PDF file."));
        // An ID with no row, such as 99, reads as "0".
        QCOMPARE(w->GetRISSetting(99), QString("0"));
        QCOMPARE(w->GetRISSetting(5), QString("0"));
        // A value that cannot be converted must be treated as off, never reported as a type
        // mismatch.
        for (const auto& m : host.shown) QVERIFY(!m.text.contains("Type mismatch"));
    }

    void emptySettingsTableGivesTheDefaults() {
        shelltest::prepare();
        TestDb::connection().execute("DELETE FROM tbrissettings");
        // Two rows share ID 2, the first one '1' and the second '0'; the first row read wins, so
        // the e-mail details are on.
        TestDb::connection().execute(
            "INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (2, 'a', '1')");
        TestDb::connection().execute(
            "INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (2, 'b', '0')");
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        const RisSettingsRow& r = session().RisSettings;
        QVERIFY(r.EmailDetails); // the first row of ID 2 wins
        // Settings with no row are off, Setting01 and Setting17 are empty strings, while Setting49
        // and Setting51 read as "0".
        QVERIFY(!r.Setting26 && !r.Setting42 && !r.Setting37);
        QCOMPARE(r.Setting01, QString());
        QCOMPARE(r.Setting17, QString());
        QCOMPARE(r.Setting49, QString("0"));
        QCOMPARE(r.Setting51, QString("0"));
        QCOMPARE(r.PrintLayoutMode, 0);
        // With the defaults, these two actions and the rights button are hidden.
        QVERIFY(!w->findChild<QAction*>("cmdPF")->isVisible());
        QVERIFY(!w->findChild<QAction*>("cmbTools")->isVisible());
        QVERIFY(tst::ctl<QToolButton>(*w, "cmdVerifyRights")->isHidden());
    }

    // A null setting value stops the start-up with the settings note.
    void nullSettingStopsTheStartup() {
        shelltest::prepare();
        // A NULL value, unlike an empty one, stops the start-up with a critical message.
        TestDb::connection().execute("UPDATE tbrissettings SET SettingValue = NULL WHERE SettingID = 3");
        ui::ScriptedUiHost host;
        QVERIFY(!shelltest::start(host, "ADMIN", "admin"));
        QVERIFY(host.lastText().endsWith(" Program Settings. "));
        QCOMPARE(host.shown.last().icon(), int(ui::vbCritical));
    }

    // Hospital information: a null name is reported and the start goes on;
    // a null idle-lock value switches the lock off.
    void hospitalInformation() {
        shelltest::prepare();
        // A NULL company gives a warning but the start-up goes on; a NULL idle lock reads as "0".
        TestDb::connection().execute("UPDATE tbHospitalInfo SET Company = NULL, RISIdleTimeLock = NULL");
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        QVERIFY(host.shown.size() >= 1);
        QVERIFY(host.shown[0].text.startsWith("Institution Information not set. ("));
        QVERIFY(host.shown[0].text.endsWith(" @hosp.info)"));
        QCOMPARE(session().HospitalInfo.ClientName, QString("DEMO"));
        QCOMPARE(session().HospitalInfo.RISIdleTimeLock, QString("0"));

        // Second run: with only the idle lock NULL, the lock is still read as "0".
        shelltest::finish();
        shelltest::prepare();
        TestDb::connection().execute("UPDATE tbHospitalInfo SET RISIdleTimeLock = NULL");
        ui::ScriptedUiHost host2;
        QVERIFY(shelltest::start(host2, "ADMIN", "admin"));
        QCOMPARE(session().HospitalInfo.RISIdleTimeLock, QString("0"));
    }

    // Module access of the operating-system user and the site's revenue codes.
    void moduleAccessAndSiteRevenueCodes() {
        shelltest::prepare();
        // The access row is keyed by the operating-system user with each apostrophe turned into a
        // backtick, which is the form the start-up matched here.
        const QString me = platform::os::userName().replace('\'', '`');
        // The row allows result entry and previous results but not charging.
        TestDb::connection().execute(
            "INSERT INTO tbRadioAccess (WindowsUser, ResultEntry, Charging, PrevResults) VALUES (?, '1', '0', '1')",
            {me});
        TestDb::connection().execute("UPDATE tbHospitalInfo SET ClientName = 'QIV'");
        // With ClientName QIV and only OB active, the start-up picks PG as the current revenue
        // code and OB as its copy.
        TestDb::connection().execute("UPDATE tbVizivedurRevenues SET Active = '0' WHERE RevenueID <> 'OB'");
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        QVERIFY(!session().UnitAccess.Charging);
        QVERIFY(session().UnitAccess.ResultEntry);
        QVERIFY(session().Right01); // the flag is set without the module
        // The request pane and the assessment menu follow the charging access, which is off.
        QVERIFY(!tst::ctl<QPushButton>(*w, "cmdMain_1")->isEnabled()); // but not the request pane
        QVERIFY(!w->findChild<QAction*>("mnuAssessment")->isEnabled());
        QVERIFY(tst::ctl<QPushButton>(*w, "cmdMain_0")->isEnabled());
        QCOMPARE(session().CurrentRevenueID, QString("PG"));
        QCOMPARE(session().CurrentRevenueIDCopy, QString("OB"));
        QCOMPARE(session().CurrentSectionName, QString("OB ULTRASOUND SECTION"));
    }

    // The set-up window shows the access the log-in gives this workstation:
    // a "Save to database" that changes nothing, on a workstation never
    // registered, leaves everything allowed after a restart. Its e-mail
    // sender box holds the department's sender (numbered setting 18).
    void anUntouchedSetUpSaveKeepsTheWorkstationsAccess() {
        shelltest::prepare();
        // The sender is put in numbered setting 18, which the set-up window must show.
        TestDb::connection().execute(
            "UPDATE tbrissettings SET SettingValue = 'radiology@demo-hospital.example' WHERE SettingID = 18");
        // The same check runs before the save and again after the restart.
        const auto allowed = [](frmMain* w) {
            const UnitAccessRow& a = session().UnitAccess;
            QVERIFY(a.ResultEntry && a.Charging && a.PrevResults);
            QCOMPARE(tst::ctl<QPushButton>(*w, "cmdMain_0")->text(), QString("Results"));
            QCOMPARE(tst::ctl<QPushButton>(*w, "cmdMain_1")->text(), QString("Request"));
            for (const char* b : {"cmdMain_0", "cmdMain_1", "cmdReceivableEntry"})
                QVERIFY2(w->findChild<QWidget*>(b)->isEnabled(), b);
        };
        ui::ScriptedUiHost host;
        frmMain* w = shelltest::start(host, "ADMIN", "admin");
        QVERIFY(w);
        allowed(w);
        QStringList ticked;
        QString sender;
        host.onModal([&](QDialog* d) {
            for (const char* b : {"chkResultEntry", "chkCharging", "chkPrevResults"})
                if (d->findChild<QCheckBox*>(b)->isChecked()) ticked << b;
            sender = d->findChild<QLineEdit*>("txtSender")->text();
            // The answer is queued before the click, so the confirmation after the register is
            // answered with OK.
            host.answer(ui::vbOK);
            d->findChild<QPushButton*>("cmdRegister")->click();
            return int(QDialog::Rejected);
        });
        // Opening the set-up window runs the modal handler above; it saves without changing a box.
        w->findChild<QAction*>("mnuSetup")->trigger();
        QCOMPARE(host.lastText(), QString("Computer was registered to database."));
        QCOMPARE(ticked, QStringList({"chkResultEntry", "chkCharging", "chkPrevResults"}));
        QCOMPARE(sender, QString("radiology@demo-hospital.example"));
        const db::Recordset r =
            TestDb::connection().open("SELECT ResultEntry, Charging, PrevResults FROM tbRadioAccess");
        // The save has registered the workstation with a single row that allows all three modules.
        QCOMPARE(r.rowCount(), 1);
        for (const char* column : {"ResultEntry", "Charging", "PrevResults"}) QCOMPARE(r.text(column), QString("1"));

        // Every form is unloaded and the program starts again with a new host, to show that the
        // saved row keeps the access allowed.
        ui::unloadAllForms();
        ui::ScriptedUiHost again;
        w = shelltest::start(again, "ADMIN", "admin");
        QVERIFY(w);
        allowed(w);
    }
};

RIS_TEST(TstStartup)
#include "tst_startup.moc"
