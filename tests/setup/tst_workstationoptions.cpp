// The workstation's own options: stored in the per-user registry when the
// user clicks a box or presses Enter in a number box, shown again after a
// restart; opening the window stores a box whose state its loading changed
// (an absent pending-request value opens ticked); the key filters of the
// mark-up boxes; the e-mail defaults.
#include "setuptest.h"
#include "support/testrunner.h"

#include <platform/registry.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {
QString reg(const char* section, const char* key) {
    return platform::GetSetting("QUORRAVIZIVEDUR", section, key, "<absent>");
}
} // namespace

class TstWorkstationOptions : public st::WindowTest {
    Q_OBJECT

private slots:

    void aClickedOptionSurvivesARestart_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("notice") << "chkDisAbleNotice"
                                << "DISABLENOTICEMERLINBONZI"
                                << "ISENABLED"
                                << "1";
        QTest::newRow("exam price") << "chkEditProcPrice"
                                    << "UPDATEPROCPRICE"
                                    << "ISENABLED"
                                    << "1";
        QTest::newRow("request status") << "chkRequestStatus"
                                        << "ENABLEALLDATESEARCHREQUEST"
                                        << "ISENABLED"
                                        << "1";
        QTest::newRow("tagged supply") << "chkExcludeTaggedSupply"
                                       << "FRMSTATUSPATIENTLIST"
                                       << "EXCLUDETAGGEDSUPPLY"
                                       << "1";
        QTest::newRow("line break") << "chkLineBreak"
                                    << "RESULTENTRY"
                                    << "LINEBREAK"
                                    << "True";
        QTest::newRow("direct print") << "chkResultDirectPrint"
                                      << "RESULTENTRY"
                                      << "DIRECTRESULTPRINTING"
                                      << "1";
        QTest::newRow("server name") << "chkServer"
                                     << "MAINFORM"
                                     << "SHOWSERVERNAME"
                                     << "1";
        QTest::newRow("pending requests") << "chkPendingRequest"
                                          << "PENDINGNURSEREQUEST"
                                          << "AUTOLOADPENDINGREQUEST"
                                          << "1";
        QTest::newRow("close viewer") << "chkAutoClose"
                                      << "FRMRESULTENTRY"
                                      << "AUTOCLOSEPACS"
                                      << "1";
        QTest::newRow("export") << "chkPatientList"
                                << "REPORTING"
                                << "EXPORTENABLE"
                                << "True";
    }
    void aClickedOptionSurvivesARestart() {
        QFETCH(QString, box);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const QString folder = platform::registryFolder();
        QVERIFY(folder.startsWith(tst::TestDb::tempDir()));
        // The pending-request box opens ticked while its value is absent.
        if (box == "chkPendingRequest") platform::SaveSetting("QUORRAVIZIVEDUR", section, key, "0");
        {
            auto& w = st::window();
            auto* b = tst::ctl<QCheckBox>(w, box);
            QVERIFY(!b->isChecked());
            b->click();
        }
        QCOMPARE(platform::GetSetting("QUORRAVIZIVEDUR", section, key), value);
        // A restart: the window and the session go, the registry folder stays.
        ui::unloadAllForms();
        resetSession();
        db::setConnection(&tst::TestDb::connection());
        tst::TestDb::loginAs("ADMIN", "admin");
        common::LoadRevenueSections(true);
        common::SelectDepartment("XR");
        platform::setRegistryFolder(folder);
        auto& again = st::window();
        QVERIFY2(tst::ctl<QCheckBox>(again, box)->isChecked(), qPrintable(st::shownTexts(*host)));
        // Unticking stores the off value.
        tst::ctl<QCheckBox>(again, box)->click();
        QCOMPARE(platform::GetSetting("QUORRAVIZIVEDUR", section, key),
                 value == "True" ? QString("False") : QString("0"));
    }

    // Opening the window shows the options. An absent pending-request value
    // shows ticked, and the tick is stored and turns the session switch on;
    // the values the loading leaves as they read stay absent.
    void openingTheWindowStoresTheTicksItGives() {
        session().AutoLoadPendingRequest = false;
        auto& w = st::window();
        st::chooseDepartment(w, "XR");
        QVERIFY(tst::ctl<QCheckBox>(w, "chkPendingRequest")->isChecked());
        QCOMPARE(reg("PENDINGNURSEREQUEST", "AUTOLOADPENDINGREQUEST"), QString("1"));
        QVERIFY(session().AutoLoadPendingRequest);
        QVERIFY(tst::ctl<QCheckBox>(w, "chkAllDateSearchRequest")->isChecked()); // absent reads as on, as at login
        QCOMPARE(reg("FRMSTATUSPATIENTLIST", "SEARCHALLDATE"), QString("<absent>"));
        QVERIFY(!tst::ctl<QCheckBox>(w, "chkServer")->isChecked());
        QCOMPARE(reg("MAINFORM", "SHOWSERVERNAME"), QString("<absent>"));
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtPrintCopies")->text(), QString("1"));
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtTotalLineBreaks")->text(), QString("43"));
    }

    void threeOptionsSwitchTheSessionAtOnce() {
        platform::SaveSetting("QUORRAVIZIVEDUR", "PENDINGNURSEREQUEST", "AUTOLOADPENDINGREQUEST", "0");
        auto& w = st::window();
        tst::ctl<QCheckBox>(w, "chkPendingRequest")->click();
        tst::ctl<QCheckBox>(w, "chkAutoClose")->click();
        QVERIFY(session().AutoLoadPendingRequest);
        QCOMPARE(session().AutoClosePACS, QString("1"));
        session().SearchAllDate = true;
        tst::ctl<QCheckBox>(w, "chkAllDateSearchRequest")->click();
        QVERIFY(!session().SearchAllDate);
        QCOMPARE(reg("FRMSTATUSPATIENTLIST", "SEARCHALLDATE"), QString("0"));
    }

    void numberBoxesStoreANumberOnEnter_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("copies") << "txtPrintCopies"
                                << "RESULTPRINTCOPIES"
                                << " 2 "
                                << "2";
        QTest::newRow("copies, letters") << "txtPrintCopies"
                                         << "RESULTPRINTCOPIES"
                                         << "two"
                                         << "<absent>";
        QTest::newRow("copies, empty") << "txtPrintCopies"
                                       << "RESULTPRINTCOPIES"
                                       << ""
                                       << "<absent>";
        QTest::newRow("lines") << "txtTotalLineBreaks"
                               << "TOTALLINEBREAKSPERPAGE"
                               << "40"
                               << "40";
        QTest::newRow("lines, letters") << "txtTotalLineBreaks"
                                        << "TOTALLINEBREAKSPERPAGE"
                                        << "x"
                                        << "<absent>";
    }
    void numberBoxesStoreANumberOnEnter() {
        QFETCH(QString, box);
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        auto& w = st::window();
        auto* b = tst::ctl<QLineEdit>(w, box);
        b->setText(typed);
        QTest::keyClick(b, Qt::Key_Return);
        QCOMPARE(reg("RESULTENTRY", qPrintable(key)), stored);
        if (stored == "<absent>") QCOMPARE(host->lastText(), QString("Invalid Entry."));
        else QVERIFY2(host->shown.isEmpty(), qPrintable(st::shownTexts(*host)));
    }

    void markUpBoxesTakeOnlyTheirCharacters() {
        auto& w = st::window();
        tst::ctl<QLineEdit>(w, "txtMarkupRate")->clear();
        tst::ctl<QLineEdit>(w, "txtOperator")->clear();
        QTest::keyClicks(tst::ctl<QLineEdit>(w, "txtMarkupRate"), "1a2.5.");
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtMarkupRate")->text(), QString("12.5."));
        QTest::keyClicks(tst::ctl<QLineEdit>(w, "txtOperator"), "+x*/");
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtOperator")->text(), QString("+*/"));
        QTest::keyClicks(tst::ctl<QLineEdit>(w, "txtPrefix"), "XR-");
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtPrefix")->text(), QString("XR-"));
    }

    void emailDefaultsAreStoredAsTyped() {
        auto& w = st::window();
        QVERIFY(tst::ctl<QPlainTextEdit>(w, "txtDefaultMessage")->toPlainText().contains("PDF"));
        tst::ctl<QLineEdit>(w, "txtSender")->setText("radiology@example.org");
        tst::ctl<QLineEdit>(w, "txtDefaultSubject")->setText("Your result");
        tst::ctl<QPlainTextEdit>(w, "txtDefaultMessage")->setPlainText("Attached.");
        tst::ctl<QPushButton>(w, "cmdSMSEmailUpdate")->click();
        QCOMPARE(reg("SMSEMAIL", "EMAILSENDER"), QString("radiology@example.org"));
        QCOMPARE(reg("SMSEMAIL", "DEFAULTSUBJECT"), QString("Your result"));
        QCOMPARE(reg("SMSEMAIL", "DEFAULTBODY"), QString("Attached."));
        ui::unloadAllForms();
        QCOMPARE(tst::ctl<QLineEdit>(st::window(), "txtDefaultSubject")->text(), QString("Your result"));
    }
};

RIS_TEST(TstWorkstationOptions)
#include "tst_workstationoptions.moc"
