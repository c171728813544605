// The workstation's own options: stored in the per-user registry when the
// user clicks a box or presses Enter in a number box, shown again after a
// restart, never written by opening the window or switching its department
// (an absent pending-request value opens unticked, as the login reads it);
// the key filters of the mark-up boxes; the e-mail defaults.
#include "setuptest.h"
#include "support/testrunner.h"

#include <platform/registry.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {
// Reads a workstation setting with "<absent>" as the default, so a value that was never written
// differs from an empty one.
QString reg(const char* section, const char* key) {
    return platform::GetSetting("QUORRAVIZIVEDUR", section, key, "<absent>");
}
} // namespace

class TstWorkstationOptions : public st::WindowTest {
    Q_OBJECT

private slots:

    // Each row gives the check box, its registry section and key, and the value one click stores:
    // "True" for line break and export, "1" for the rest.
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
        // The test stops unless the registry folder lies under the test database's temporary
        // folder, so the writes below stay in the test's own folder.
        QVERIFY(folder.startsWith(tst::TestDb::tempDir()));
        {
            auto& w = st::window();
            auto* b = tst::ctl<QCheckBox>(w, box);
            // Every option starts unticked, so the single click below turns it on.
            QVERIFY(!b->isChecked());
            b->click();
        }
        // The value is already stored after the click alone, with no save button pressed.
        QCOMPARE(platform::GetSetting("QUORRAVIZIVEDUR", section, key), value);
        // A restart: the window and the session go, the registry folder stays.
        ui::unloadAllForms();
        // The session is rebuilt as a login does: connection, login, revenue sections, department.
        resetSession();
        db::setConnection(&tst::TestDb::connection());
        tst::TestDb::loginAs("ADMIN", "admin");
        common::LoadRevenueSections(true);
        common::SelectDepartment("XR");
        // The registry is pointed back at the kept folder before the window reopens, so the new
        // window reads what the click stored.
        platform::setRegistryFolder(folder);
        auto& again = st::window();
        QVERIFY2(tst::ctl<QCheckBox>(again, box)->isChecked(), qPrintable(st::shownTexts(*host)));
        // Unticking stores the off value.
        tst::ctl<QCheckBox>(again, box)->click();
        // The off value mirrors the on value: "False" where a click stores "True", "0" where it
        // stores "1".
        QCOMPARE(platform::GetSetting("QUORRAVIZIVEDUR", section, key),
                 value == "True" ? QString("False") : QString("0"));
    }

    // Opening the window and switching its department show the stored
    // options and store none of them: the values stay as they were (absent,
    // or "true" where a click would write "True") and the session switches
    // stay as the login set them. An absent pending-request value shows
    // unticked, as the login reads it.
    void openingTheWindowStoresNothing_data() {
        QTest::addColumn<QString>("stored"); // every option's value; empty: none stored
        QTest::newRow("nothing stored") << "";
        QTest::newRow("every option on") << "1";
    }
    void openingTheWindowStoresNothing() {
        QFETCH(QString, stored);
        // Twelve options as {box, section, key}; the list includes two boxes the click test leaves
        // out (chkAutoPacs and chkAllDateSearchRequest).
        const QList<QStringList> options{{"chkAutoPacs", "QUORRASETUP", "AUTOSHOWPACS"},
                                         {"chkDisAbleNotice", "DISABLENOTICEMERLINBONZI", "ISENABLED"},
                                         {"chkEditProcPrice", "UPDATEPROCPRICE", "ISENABLED"},
                                         {"chkRequestStatus", "ENABLEALLDATESEARCHREQUEST", "ISENABLED"},
                                         {"chkExcludeTaggedSupply", "FRMSTATUSPATIENTLIST", "EXCLUDETAGGEDSUPPLY"},
                                         {"chkLineBreak", "RESULTENTRY", "LINEBREAK"},
                                         {"chkResultDirectPrint", "RESULTENTRY", "DIRECTRESULTPRINTING"},
                                         {"chkServer", "MAINFORM", "SHOWSERVERNAME"},
                                         {"chkPendingRequest", "PENDINGNURSEREQUEST", "AUTOLOADPENDINGREQUEST"},
                                         {"chkAutoClose", "FRMRESULTENTRY", "AUTOCLOSEPACS"},
                                         {"chkAllDateSearchRequest", "FRMSTATUSPATIENTLIST", "SEARCHALLDATE"},
                                         {"chkPatientList", "REPORTING", "EXPORTENABLE"}};
        // The expected registry value per option: "<absent>" when nothing was seeded, lower-case
        // "true" for LINEBREAK and EXPORTENABLE, otherwise the seeded "1". A window that rewrote
        // the lower-case value as "True" would fail the check below.
        const auto value = [&](const QStringList& o) {
            if (stored.isEmpty()) return QString("<absent>");
            return o[2] == "LINEBREAK" || o[2] == "EXPORTENABLE" ? QString("true") : stored;
        };
        // Only the "every option on" row seeds the registry.
        if (!stored.isEmpty())
            for (const QStringList& o : options) platform::SaveSetting("QUORRAVIZIVEDUR", o[1], o[2], value(o));
        Session& s = session();
        // The three session switches are set off before the window opens; with every option stored
        // on, they still read off at the end only if opening and switching left them alone.
        s.AutoLoadPendingRequest = false;
        s.AutoClosePACS = "0";
        s.SearchAllDate = false;

        auto& w = st::window();
        // Switching the department twice reloads the options shown, which must also write nothing.
        st::chooseDepartment(w, "XR");
        st::chooseDepartment(w, "CT");
        for (const QStringList& o : options) {
            // Absent, only the all-dates search reads as on, as at login.
            const bool on = !stored.isEmpty() || o[0] == "chkAllDateSearchRequest";
            QVERIFY2(tst::ctl<QCheckBox>(w, o[0])->isChecked() == on, qPrintable(o[0]));
            // The stored value must equal the seeded one, or stay absent, after opening and both
            // switches.
            QCOMPARE(reg(qPrintable(o[1]), qPrintable(o[2])), value(o));
        }
        QVERIFY(!s.AutoLoadPendingRequest);
        QCOMPARE(s.AutoClosePACS, QString("0"));
        QVERIFY(!s.SearchAllDate);
        // With nothing stored, the number boxes show 1 copy and 43 lines, and these defaults are
        // not written to the registry.
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtPrintCopies")->text(), QString("1"));
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtTotalLineBreaks")->text(), QString("43"));
        QCOMPARE(reg("RESULTENTRY", "RESULTPRINTCOPIES"), QString("<absent>"));
        QCOMPARE(reg("RESULTENTRY", "TOTALLINEBREAKSPERPAGE"), QString("<absent>"));
    }

    // Clicking the pending-request and viewer-close boxes switches the session at once, with no
    // restart.
    void threeOptionsSwitchTheSessionAtOnce() {
        auto& w = st::window();
        tst::ctl<QCheckBox>(w, "chkPendingRequest")->click();
        tst::ctl<QCheckBox>(w, "chkAutoClose")->click();
        QVERIFY(session().AutoLoadPendingRequest);
        QCOMPARE(session().AutoClosePACS, QString("1"));
        // The all-dates switch is forced on first, so the off state after the click comes from the
        // click. An absent value opens this box ticked, so the click unticks it and stores "0".
        session().SearchAllDate = true;
        tst::ctl<QCheckBox>(w, "chkAllDateSearchRequest")->click();
        QVERIFY(!session().SearchAllDate);
        QCOMPARE(reg("FRMSTATUSPATIENTLIST", "SEARCHALLDATE"), QString("0"));
    }

    // Each row gives the box, its RESULTENTRY key, the text entered and the expected stored value:
    // " 2 " is stored trimmed as "2", while letters or an empty box leave the key absent.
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
        // The number is stored only when Return is pressed, not as it is typed.
        QTest::keyClick(b, Qt::Key_Return);
        QCOMPARE(reg("RESULTENTRY", qPrintable(key)), stored);
        // A rejected entry shows "Invalid Entry." and stores nothing; an accepted one shows no
        // message at all.
        if (stored == "<absent>") QCOMPARE(host->lastText(), QString("Invalid Entry."));
        else QVERIFY2(host->shown.isEmpty(), qPrintable(st::shownTexts(*host)));
    }

    void markUpBoxesTakeOnlyTheirCharacters() {
        auto& w = st::window();
        tst::ctl<QLineEdit>(w, "txtMarkupRate")->clear();
        tst::ctl<QLineEdit>(w, "txtOperator")->clear();
        // The mark-up rate keeps digits and dots, dropping the letter; a second dot is still
        // accepted, so "1a2.5." gives "12.5.".
        QTest::keyClicks(tst::ctl<QLineEdit>(w, "txtMarkupRate"), "1a2.5.");
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtMarkupRate")->text(), QString("12.5."));
        // The operator box keeps only the operator signs typed, dropping the x.
        QTest::keyClicks(tst::ctl<QLineEdit>(w, "txtOperator"), "+x*/");
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtOperator")->text(), QString("+*/"));
        // The prefix box takes letters and the dash unchanged.
        QTest::keyClicks(tst::ctl<QLineEdit>(w, "txtPrefix"), "XR-");
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtPrefix")->text(), QString("XR-"));
    }

    void emailDefaultsAreStoredAsTyped() {
        auto& w = st::window();
        // The default message starts with text that mentions PDF before anything is edited.
        QVERIFY(tst::ctl<QPlainTextEdit>(w, "txtDefaultMessage")->toPlainText().contains("PDF"));
        tst::ctl<QLineEdit>(w, "txtSender")->setText("radiology@example.org");
        tst::ctl<QLineEdit>(w, "txtDefaultSubject")->setText("Your result");
        tst::ctl<QPlainTextEdit>(w, "txtDefaultMessage")->setPlainText("Attached.");
        // The e-mail defaults are written only when the update button is clicked, stored as typed.
        tst::ctl<QPushButton>(w, "cmdSMSEmailUpdate")->click();
        QCOMPARE(reg("SMSEMAIL", "EMAILSENDER"), QString("radiology@example.org"));
        QCOMPARE(reg("SMSEMAIL", "DEFAULTSUBJECT"), QString("Your result"));
        QCOMPARE(reg("SMSEMAIL", "DEFAULTBODY"), QString("Attached."));
        // After every form is unloaded, the reopened window reads the subject back from the
        // registry.
        ui::unloadAllForms();
        QCOMPARE(tst::ctl<QLineEdit>(st::window(), "txtDefaultSubject")->text(), QString("Your result"));
    }
};

RIS_TEST(TstWorkstationOptions)
#include "tst_workstationoptions.moc"
