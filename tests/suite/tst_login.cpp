// The user library's login dialog and current-user object.
#include "support/testdb.h"
#include "support/testrunner.h"

#include <platform/uihost.h>
#include <suite/clsCurrentUser.h>
#include <suite/clsPasswordDialog.h>
#include <suite/frmLogin.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using tst::TestDb;

class TstLogin : public QObject {
    Q_OBJECT
private slots:
    void init() {
        TestDb::fresh();
        TestDb::loadDemo();
    }

    void wrongPasswordIsRefusedAndTheDialogStaysOpen() {
        ui::ScriptedUiHost host;
        suite::clsCurrentUser user(std::shared_ptr<db::Connection>(&TestDb::connection(), [](auto*) {}));
        user.PasswordDeptCode = "IMG";
        host.onModal([&](QDialog* d) {
            auto* code = d->findChild<QLineEdit*>("txtEmployeeCode");
            auto* pw = d->findChild<QLineEdit*>("txtPassword");
            auto* ok = d->findChild<QPushButton*>("cmdOK");
            code->setText("admin");
            pw->setText("wrong");
            ok->click();
            if (!d->isVisible() || d->result() == QDialog::Accepted) return int(QDialog::Accepted);
            pw->setText("admin"); // second try, right password
            ok->click();
            return d->result();
        });
        user.ShowMain();
        QCOMPARE(host.shown.size(), 1);
        QCOMPARE(host.shown[0].text, QString("Invalid employee code or password."));
        QCOMPARE(host.shown[0].icon(), int(ui::vbExclamation));
        QVERIFY(user.Connected);
        QCOMPARE(user.employeecode(), QString("ADMIN"));
        QVERIFY(user.CheckUserSettings());
        QVERIFY(user.HAVE_RIGHTS("a"));
    }

    // A stored password of question marks is not matched by a password of
    // other characters that have no 8-bit code.
    void foreignPasswordDoesNotMatchQuestionMarks() {
        TestDb::exec("UPDATE tbPasswordMain SET Password = '{SCRAMBLE:??}' WHERE EmployeeID = 'RAD01';\n");
        suite::clsCurrentUser user(std::shared_ptr<db::Connection>(&TestDb::connection(), [](auto*) {}));
        QString why;
        QVERIFY(!user.login("RAD01", QString::fromUtf8("密码"), &why));
        QCOMPARE(why, QString("Invalid employee code or password."));
        QVERIFY(user.login("RAD01", "??", &why));
    }

    // An employee the master keeps without a password (a technologist who
    // never logs in) cannot log in or confirm with an empty password.
    void anEmployeeWithoutAPasswordCannotLogIn_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("null") << "NULL";
        QTest::newRow("empty") << "''";
    }
    void anEmployeeWithoutAPasswordCannotLogIn() {
        QFETCH(QString, stored);
        TestDb::exec("INSERT INTO tbPasswordMain (EmployeeID, LastName, FirstName, Password) VALUES ('T9', 'REYES', "
                     "'JUAN', " +
                     stored + ");\n");
        suite::clsCurrentUser user(std::shared_ptr<db::Connection>(&TestDb::connection(), [](auto*) {}));
        QString why;
        QVERIFY(!user.login("T9", "", &why));
        QCOMPARE(why, QString("Invalid employee code or password."));
        QVERIFY(!user.Connected);
        suite::clsPasswordDialog confirm;
        QVERIFY(!confirm.check("T9", ""));
    }

    // The login window's caption names a department the database has: the
    // asked one where a section has it as its department or code, else the
    // department of the first section, else the program's name.
    void theCaptionNamesADepartmentTheDatabaseHas_data() {
        QTest::addColumn<bool>("demo");
        QTest::addColumn<QString>("sections");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("caption");
        QTest::newRow("demo department") << true << ""
                                         << "IMG"
                                         << "Login - IMG";
        QTest::newRow("a section's code (result re-login)") << true << ""
                                                            << "CT"
                                                            << "Login - CT";
        QTest::newRow("new database, no section") << false << ""
                                                  << "IMG"
                                                  << "Login - Vizivedur";
        QTest::newRow("sections of department 00") << false << "('XRY', '00'), ('CTS', '00')"
                                                   << "IMG"
                                                   << "Login - 00";
    }
    void theCaptionNamesADepartmentTheDatabaseHas() {
        QFETCH(bool, demo);
        QFETCH(QString, sections);
        QFETCH(QString, asked);
        QFETCH(QString, caption);
        if (!demo) TestDb::fresh();
        if (!sections.isEmpty())
            TestDb::exec("INSERT INTO tbVizivedurRevenues (RevenueID, DeptNum) VALUES " + sections + ";\n");
        ui::ScriptedUiHost host;
        suite::clsCurrentUser user(std::shared_ptr<db::Connection>(&TestDb::connection(), [](auto*) {}));
        user.PasswordDeptCode = asked;
        QString shown;
        host.onModal([&](QDialog* d) {
            shown = d->windowTitle();
            return int(QDialog::Rejected);
        });
        user.ShowMain();
        QCOMPARE(shown, caption);
    }

    void cancelLeavesTheUserUnconnected() {
        ui::ScriptedUiHost host;
        suite::clsCurrentUser user(std::shared_ptr<db::Connection>(&TestDb::connection(), [](auto*) {}));
        host.onModal([](QDialog* d) {
            d->findChild<QPushButton*>("cmdCancel")->click();
            return d->result();
        });
        user.ShowMain();
        QVERIFY(!user.Connected);
        QVERIFY(host.shown.isEmpty());
    }

    void identityAndRightsOfTheLoggedInUser_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("settings");
        QTest::newRow("admin") << "ADMIN"
                               << "admin" << true << true;
        QTest::newRow("radiologist, blanks around") << " rad01 "
                                                    << " rad01 " << true << false;
        QTest::newRow("unknown") << "NOBODY"
                                 << "x" << false << false;
        QTest::newRow("apostrophe") << "O'NEIL"
                                    << "x'; --" << false << false;
        QTest::newRow("empty") << ""
                               << "" << false << false;
    }
    void identityAndRightsOfTheLoggedInUser() {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(bool, ok);
        QFETCH(bool, settings);
        suite::clsCurrentUser user(std::shared_ptr<db::Connection>(&TestDb::connection(), [](auto*) {}));
        QString why;
        QCOMPARE(user.login(code, password, &why), ok);
        QCOMPARE(user.Connected, ok);
        QCOMPARE(user.CheckUserSettings(), settings);
        if (!ok) QVERIFY(!why.isEmpty());
    }
};

RIS_TEST(TstLogin)
#include "tst_login.moc"
