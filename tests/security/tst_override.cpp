// The administrator override of protected actions: who may approve, what a
// refusal leaves behind, and the approving employee in the audit row.
#include "securitytestutil.h"
#include "support/controls.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <security/frmUserRights.h>
#include <security/modSecurity.h>
#include <session/session.h>
#include <suite/modEncryption.h>

#include <QListWidget>
#include <QTest>

using tst::TestDb;

// Each test logs in as TECH01 and adds SUP00, an employee of department "00". The scripted host is
// created in init and deleted in cleanup, and sectst::answerPassword feeds it the code and
// password that the approval dialog will receive.
class TstOverride : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost* host = nullptr;

private slots:
    void init() {
        TestDb::fresh();
        TestDb::loadDemo();
        TestDb::loginAs("TECH01", "tech01");
        // An employee of department "00" (password "sup00").
        db::execute("INSERT INTO tbPasswordMain (EmployeeID, LastName, FirstName, OriginalDepartment, Password) "
                    "VALUES ('SUP00', 'ZAMORA', 'LUIS', '00', ?)",
                    {suite::scramblePassword("sup00")});
        host = new ui::ScriptedUiHost;
    }
    void cleanup() {
        delete host;
        host = nullptr;
    }

    // "verified" is the VerifiedEmployeeID expected afterwards. PREV means a refusal left the
    // earlier value in place.
    void whoMayApprove_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("pressOK");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("verified");
        QTest::newRow("imaging admin") << "ADMIN"
                                       << "admin" << true << true << "ADMIN";
        // Blanks and lower case are accepted, and the stored approver is the upper-case "ADMIN".
        QTest::newRow("code typed in lower case") << " admin "
                                                  << "admin" << true << true << "ADMIN";
        QTest::newRow("department 00") << "SUP00"
                                       << "sup00" << true << true << "SUP00";
        QTest::newRow("wrong password") << "ADMIN"
                                        << "nimda" << true << false << "PREV";
        // A correct password is not enough when the employee's department is not one that may
        // approve.
        QTest::newRow("other department, valid password") << "NUR01"
                                                          << "nur01" << true << false << "PREV";
        QTest::newRow("cancelled") << "ADMIN"
                                   << "admin" << false << false << "PREV";
        // An apostrophe in the code must just be refused, not break the lookup.
        QTest::newRow("apostrophe in code") << "AD'MIN"
                                            << "admin" << true << false << "PREV";
        QTest::newRow("unknown code") << "NOBODY"
                                      << "x" << true << false << "PREV";
    }
    void whoMayApprove() {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(bool, pressOK);
        QFETCH(bool, accepted);
        QFETCH(QString, verified);
        // Seeded so that a refusal can be seen not to overwrite it.
        session().VerifiedEmployeeID = "PREV";
        sectst::answerPassword(*host, code, password, pressOK);
        QCOMPARE(security::VerifyAdministrator(), accepted);
        QCOMPARE(session().VerifiedEmployeeID, verified);
        // An approval shows nothing. Every refusal shows exactly one information box with the same
        // text and title.
        if (accepted) {
            QVERIFY(host->shown.isEmpty());
        } else {
            QCOMPARE(host->shown.size(), 1);
            QCOMPARE(host->shown[0].text, QString("Access denied!"));
            QCOMPARE(host->shown[0].title, QString("Unauthorized user"));
            QCOMPARE(host->shown[0].icon(), int(ui::vbInformation));
        }
    }

    // With LoginID on, each call asks again. The second approver replaces the first in acting, and
    // no scripted answer is left over.
    void twoApprovalsAskTwiceAndTheSecondWins() {
        session().DeptSetup.LoginID = true;
        QString acting;
        sectst::answerPassword(*host, "ADMIN", "admin");
        QVERIFY(security::ConfirmProtectedAction(&acting));
        QCOMPARE(acting, QString("ADMIN"));
        sectst::answerPassword(*host, "SUP00", "sup00");
        QVERIFY(security::ConfirmProtectedAction(&acting));
        QCOMPARE(acting, QString("SUP00"));
        QCOMPARE(host->pendingAnswers(), 0);
    }

    void switchOffMeansNoDialogAndTheLoggedInUserActs() {
        session().DeptSetup.LoginID = false;
        QString acting;
        // No answer is scripted, so if a dialog opened it would be refused and the call would
        // fail.
        QVERIFY(security::ConfirmProtectedAction(&acting)); // no modal scripted: a dialog would be rejected
        QCOMPARE(acting, QString("TECH01"));
        QVERIFY(host->shown.isEmpty());
    }

    // A protected save (the user rights editor) with the override on.
    void protectedSaveRefusedThenApproved() {
        // The override is on. XRAY is set as the current department form, and it must appear as
        // Form in the audit row.
        session().DeptSetup.LoginID = true;
        session().CurrentRevenueIDCopy = "XR";
        session().CurrentDeptForm = "XRAY";
        auto& f = frmUserRights::instance();
        tst::ctl<QLineEdit>(f, "txtEmployeeID")->setText("RAD01");
        tst::ctl<QPushButton>(f, "cmdSearch")->click();
        QCOMPARE(f.pickedEmployee(), QString("RAD01"));
        auto* rights = tst::ctl<QListWidget>(f, "lstRights");
        rights->clearSelection();
        // Only the right whose UserRole data is "6" stays selected.
        for (int i = 0; i < rights->count(); ++i)
            if (rights->item(i)->data(Qt::UserRole).toString() == "6") rights->item(i)->setSelected(true);

        // A wrong password must leave no audit row and the demo rights list unchanged.
        sectst::answerPassword(*host, "ADMIN", "wrong");
        tst::ctl<QPushButton>(f, "cmdSave")->click();
        QCOMPARE(host->lastText(), QString("Access denied!"));
        QCOMPARE(sectst::count("SELECT COUNT(*) FROM tbBuildUserUpdateLog"), 0);
        QCOMPARE(db::open("SELECT EmployeeRights FROM tbRadioUserRights WHERE EmployeeID = 'RAD01'").text(0),
                 QString("|4|6|13|35|36|38|39|41|50|"));
        QVERIFY(frmUserRights::isLoaded()); // the window stays open with its selections

        // clear drops the earlier boxes, so lastText below refers only to this save.
        host->clear();
        sectst::answerPassword(*host, "ADMIN", "admin");
        host->answer(ui::vbOK); // "User Rights Updated"
        tst::ctl<QPushButton>(f, "cmdSave")->click();
        QCOMPARE(host->lastText(), QString("User Rights Updated"));
        const db::Recordset audit = db::open("SELECT EmployeeID, Form, Remarks FROM tbBuildUserUpdateLog");
        QCOMPARE(audit.rowCount(), 1);
        // Both the audit EmployeeID and UpdatedBy are the approver, not the logged-in TECH01.
        QCOMPARE(audit.text("EmployeeID"), QString("ADMIN")); // the approver, not TECH01
        QCOMPARE(audit.text("Form"), QString("XRAY"));
        QCOMPARE(audit.text("Remarks"), QString("SAVE/EDIT USER RIGHTS; EMPLOYEEID:RAD01"));
        const db::Recordset saved =
            db::open("SELECT EmployeeRights, UpdatedBy FROM tbRadioUserRights WHERE EmployeeID = 'RAD01'");
        // The selection replaces the whole list with "|6", and the window closes after the save.
        QCOMPARE(saved.text("EmployeeRights"), QString("|6"));
        QCOMPARE(saved.text("UpdatedBy"), QString("ADMIN"));
        QVERIFY(!frmUserRights::isLoaded());
    }
};

RIS_TEST(TstOverride)
#include "tst_override.moc"
