// The password verification dialog and the out-patient password prompt.
#include "support/controls.h"
#include "securitytestutil.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <security/frmAccess.h>
#include <security/frmDeletePassword.h>
#include <session/session.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using tst::TestDb;

namespace {
// A missing control stops the whole run with qFatal, instead of returning null to a test.
template <class T> T* child(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QLatin1String(name));
    if (!c) qFatal("no control %s", name);
    return c;
}
QLineEdit* box(QWidget& w, const char* name) { return child<QLineEdit>(w, name); }
} // namespace

// Each test logs in as RAD01 and opens its own scripted host. CurrentRevenueIDCopy carries a
// trailing blank, and the acceptance rows below are expected with it.
class TstPrompts : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost* host = nullptr;

private slots:
    void init() {
        TestDb::fresh();
        TestDb::loadDemo();
        TestDb::loginAs("RAD01", "rad01");
        session().CurrentRevenueIDCopy = "XR ";
        host = new ui::ScriptedUiHost;
    }
    void cleanup() {
        delete host;
        host = nullptr;
    }

    void verification_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        // Blanks around either value are trimmed, and any imaging employee may confirm. A wrong or
        // empty password, another department, an apostrophe or a 60-digit code is refused.
        QTest::newRow("own code and password") << "RAD01"
                                               << "rad01" << true;
        QTest::newRow("blanks around both") << "  RAD01 "
                                            << " rad01  " << true;
        QTest::newRow("another imaging employee") << "ADMIN"
                                                  << "admin" << true;
        QTest::newRow("wrong password") << "RAD01"
                                        << "rad02" << false;
        QTest::newRow("empty password") << "RAD01"
                                        << "" << false;
        QTest::newRow("other department") << "NUR01"
                                          << "nur01" << false;
        QTest::newRow("apostrophe in code") << "RAD'01"
                                            << "rad01" << false;
        QTest::newRow("overlong code") << QString(60, '9') << "x" << false;
    }
    void verification() {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        auto& f = frmDeletePassword::instance();
        // The window opens with the logged-in user's code filled in and OKProceed false.
        QCOMPARE(box(f, "txtUserid")->text(), QString("RAD01")); // arrives with the logged-in user's code
        QCOMPARE(tst::ctl<QLabel>(f, "lblRemarks")->text(), QString("Please input your Employee Code and Password."));
        QVERIFY(!frmDeletePassword::OKProceed());
        box(f, "txtUserid")->setText(code);
        box(f, "txtPassword")->setText(password);
        // OK is scripted only for refusals, because only they show a box.
        if (!accepted) host->answer(ui::vbOK);
        child<QPushButton>(f, "cmdEnter")->click();
        QCOMPARE(frmDeletePassword::OKProceed(), accepted);
        if (accepted) {
            // An accepted entry stores the trimmed code and a name, then closes the window.
            QCOMPARE(frmDeletePassword::VerifyID(), code.trimmed());
            QVERIFY(!frmDeletePassword::VerifyName().isEmpty());
            QVERIFY(!frmDeletePassword::isLoaded());
            QVERIFY(host->shown.isEmpty());
        } else {
            QCOMPARE(sectst::messages(*host), QStringList({"User Name or Password may not be valid!"}));
            QCOMPARE(host->shown[0].title, QString("Vizivedur")); // the application's title
            // A refusal keeps the window open with VerifyID empty.
            QVERIFY(frmDeletePassword::isLoaded()); // stays open for another try
            QVERIFY(frmDeletePassword::VerifyID().isEmpty());
        }
    }

    void escapeAfterARejectionReturnsNotAccepted() {
        auto& f = frmDeletePassword::instance();
        box(f, "txtPassword")->setText("bad");
        host->answer(ui::vbOK);
        child<QPushButton>(f, "cmdEnter")->click();
        // Escape after a refusal closes the window still refused.
        QTest::keyClick(box(f, "txtPassword"), Qt::Key_Escape);
        QVERIFY(!frmDeletePassword::isLoaded());
        QVERIFY(!frmDeletePassword::OKProceed());
        // A new showing starts afresh after an earlier acceptance too.
        frmDeletePassword::setOKProceed(true);
        frmDeletePassword::setVerifyID("X");
        frmDeletePassword::instance();
        QVERIFY(!frmDeletePassword::OKProceed());
        QVERIFY(frmDeletePassword::VerifyID().isEmpty());
    }

    void aDatabaseFailureIsReportedAndTheWindowStays() {
        auto& f = frmDeletePassword::instance();
        db::Connection* live = &db::connection();
        // The live connection is restored straight after the click, before any check that could
        // fail, so later tests still have a database.
        db::setConnection(nullptr); // every statement now fails: database unavailable
        box(f, "txtPassword")->setText("rad01");
        host->answer(ui::vbOK);
        child<QPushButton>(f, "cmdEnter")->click();
        db::setConnection(live);
        QCOMPARE(host->shown.size(), 1);
        // The error box must have this title and the critical icon. The window stays open and
        // refused.
        QCOMPARE(host->shown[0].title, QString("Viderurize Rerudev Odazoz"));
        QCOMPARE(host->shown[0].icon(), int(ui::vbCritical));
        QVERIFY(!frmDeletePassword::OKProceed());
        QVERIFY(frmDeletePassword::isLoaded());
        // The busy-pointer counter must be back to zero after the failure.
        QCOMPARE(host->busy, 0); // the busy pointer is back
    }

    void enterInThePasswordFieldActsAsTheButton() {
        auto& f = frmDeletePassword::instance();
        box(f, "txtPassword")->setText("rad01");
        // Return in the password box accepts, using the code the window arrived with.
        QTest::keyClick(box(f, "txtPassword"), Qt::Key_Return);
        QVERIFY(frmDeletePassword::OKProceed());
        QCOMPARE(frmDeletePassword::VerifyID(), QString("RAD01"));
    }

    void outPatientPassword_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("access");
        // The comparison is exact: case and trailing blanks count, NULL never matches, and an
        // empty stored password matches an empty entry.
        QTest::newRow("exact") << QVariant("opd123") << "opd123" << true;
        QTest::newRow("other case") << QVariant("opd123") << "OPD123" << false;
        QTest::newRow("trailing blank") << QVariant("opd123") << "opd123 " << false;
        QTest::newRow("null never matches") << QVariant() << "" << false;
        QTest::newRow("empty matches empty") << QVariant("") << "" << true;
        QTest::newRow("apostrophe") << QVariant("opd123") << "o'pd" << false;
    }
    void outPatientPassword() {
        QFETCH(QVariant, stored);
        QFETCH(QString, typed);
        QFETCH(bool, access);
        // NULL is written in the SQL text. Other values are bound.
        if (stored.isNull()) db::execute("UPDATE tbHospitalInfo SET OPDPassword = NULL");
        else db::execute("UPDATE tbHospitalInfo SET OPDPassword = ?", {stored});
        auto& f = frmAccess::instance();
        // Each showing starts with CanAccess false. Return always closes the window, and no
        // message box appears for any outcome.
        QVERIFY(!frmAccess::CanAccess());
        QTest::keyClicks(box(f, "txtPassword"), typed);
        QTest::keyClick(box(f, "txtPassword"), Qt::Key_Return);
        QCOMPARE(frmAccess::CanAccess(), access);
        QVERIFY(!frmAccess::isLoaded());
        QVERIFY(host->shown.isEmpty());
    }

    // An earlier acceptance does not carry over to the next showing, and closing that showing
    // without Enter leaves access false.
    void closingWithoutEnterDecidesNothing() {
        QTest::keyClicks(box(frmAccess::instance(), "txtPassword"), "opd123");
        QTest::keyClick(box(frmAccess::instance(), "txtPassword"), Qt::Key_Return);
        QVERIFY(frmAccess::CanAccess());
        auto& f = frmAccess::instance(); // shown again
        QVERIFY(!frmAccess::CanAccess());
        f.show();
        f.close();
        QVERIFY(!frmAccess::CanAccess());
        QVERIFY(!frmAccess::isLoaded());
    }
};

RIS_TEST(TstPrompts)
#include "tst_prompts.moc"
