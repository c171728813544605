// The draft save of the result window: a first draft, a changed and an
// unchanged stored draft, a draft stored meanwhile by another user, and a
// save that fails part-way.
#include "support/controls.h"
#include "resultstest.h"
#include "support/testrunner.h"

#include <platform/richtext/richtextbox.h>
#include <platform/uihost.h>
#include <suite/clsResultEntry.h>

#include <stdexcept>

using results::frmResultEntry;

namespace {
// Returns the first column of the query's current row as an int, so every caller passes a
// one-value query such as COUNT(*).
int count(const char* sql) { return db::open(QString::fromLatin1(sql)).value(0).toInt(); }
// Runs pending deleteLater requests so that a window which scheduled its own deletion on close is
// gone before openWindows() is checked.
void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
} // namespace

// Each test function and data row starts from rt::fresh() and ends by deleting every result window
// still open, so a window kept open by a refused or failed save never carries into the next test.
class TstResultDraft : public QObject {
    Q_OBJECT
private slots:
    void init() { rt::fresh(); }
    void cleanup() {
        // Windows kept open by a refused or failed save, or never closed, are deleted here so that
        // openWindows() starts empty for the next test.
        for (frmResultEntry* w : frmResultEntry::openWindows()) delete w;
    }

    void firstDraftStoresTheResultAndCloses() {
        // Messages the window raises are collected in host.shown instead of being displayed, so
        // the test can assert that none appeared.
        ui::ScriptedUiHost host;
        // Status X opens a request with no stored result yet; status Y, used in later tests, opens
        // a stored draft.
        frmResultEntry* w = rt::open("R1001", "XR", "2", "L0001", "X");
        QVERIFY(w);
        // The apostrophe is checked below: it is stored as a backtick and comes back as an
        // apostrophe when the result is reopened.
        tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->setText("CHEST PA\nThe patient's lungs are clear.");
        tst::ctl<QPushButton>(*w, "cmdSave")->click();
        // Any message box means the save did not pass quietly; its text is printed to explain the
        // failure.
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        const db::Recordset all =
            db::open("SELECT RadiologistID, VerifyByID, EditCount FROM tbVizivedurResults WHERE RequestNum = 'R1001'");
        QCOMPARE(all.rowCount(), 1);
        QCOMPARE(all.text("RadiologistID"), QString("LD01"));
        // A draft leaves VerifyByID empty and EditCount at 0.
        QCOMPARE(all.text("VerifyByID"), QString());
        QCOMPARE(all.text("EditCount"), QString("0"));
        const db::Recordset row =
            db::open("SELECT Interpretation, FileNum, HospNum FROM tbXRResult WHERE RequestNum = 'R1001'");
        QVERIFY(row.text("Interpretation").contains("The patient`s lungs")); // apostrophes kept as backticks
        QCOMPARE(row.text("HospNum"), QString("L0001"));
        // The audit row records the draft action together with the patient's hospital number.
        QCOMPARE(db::open("SELECT Remarks FROM tbBuildUserUpdateLog").text("Remarks"),
                 QString("Click Save as Draft for patientL0001 ;IDNUM:8100001"));
        // A first draft writes exactly one history row.
        QCOMPARE(count("SELECT COUNT(*) FROM tbRadioResultHistory WHERE RequestNum = 'R1001'"), 1);
        settle();
        // A successful first draft closes its own window, so once deferred deletes have run no
        // result window remains.
        QVERIFY(frmResultEntry::openWindows().isEmpty());
        // The stored result reopens as a draft with its text.
        frmResultEntry* again = rt::open("R1001", "XR", "2", "L0001", QString());
        QCOMPARE(again->PropRequestStatus, QString("Y"));
        // The apostrophe is back, so the backtick substitution made on storing is reversed on
        // load.
        QVERIFY(tst::ctl<richtext::RichTextBox>(*again, "txtInterpretation")
                    ->Text()
                    .contains("The patient's lungs are clear."));
    }

    // An unchanged stored draft is refused with a message and no audit row. Once its text changes,
    // the same button stores it as a draft without counting an edit.
    void storedDraftMustChange() {
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        // Nothing has been typed, so the loaded draft is saved unchanged.
        tst::ctl<QPushButton>(*w, "cmdSave")->click();
        QCOMPARE(host.lastText(), QString("The result hasn't been altered. Unable to continue saving the result."));
        QCOMPARE(count("SELECT COUNT(*) FROM tbBuildUserUpdateLog"), 0);
        tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->setText("IMPRESSION: Normal chest.");
        tst::ctl<QPushButton>(*w, "cmdSave")->click();
        QCOMPARE(db::open("SELECT Interpretation FROM tbXRResult WHERE RequestNum = 'R1002'")
                     .text("Interpretation")
                     .contains("Normal chest"),
                 true);
        // Saving the changed draft updates the existing result row rather than adding a second
        // one.
        QCOMPARE(count("SELECT COUNT(*) FROM tbVizivedurResults WHERE RequestNum = 'R1002'"), 1);
        QCOMPARE(count("SELECT COALESCE(EditCount, 0) FROM tbVizivedurResults WHERE RequestNum = 'R1002'"),
                 0); // a draft is no edit
    }

    // Two radiologists open the same pending request and the first stores
    // its draft. The second's Draft (or Draft & Print) names who drafted it
    // and when; "No" stores nothing, "Yes" is refused as a save over a
    // result this window never loaded. Either way the first draft stays word
    // for word, and the second's text stays in its window.
    void firstDraftOverAnotherWindowsDraftIsRefused_data() {
        // command is the button pressed in the second window; answer is queued for the "already
        // drafted" question that this button raises.
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("answer");
        QTest::newRow("Draft, No") << "cmdSave" << int(ui::vbNo);
        QTest::newRow("Draft, Yes") << "cmdSave" << int(ui::vbYes);
        QTest::newRow("Draft & Print, Yes") << "cmdPrint" << int(ui::vbYes);
    }
    void firstDraftOverAnotherWindowsDraftIsRefused() {
        QFETCH(QString, command);
        QFETCH(int, answer);
        session().RisSettings.PrintLayoutMode = 5; // a print would fill the work table and show nothing
        // The server clock is pinned so the drafted-on time in both messages is fixed. The scope
        // guard clears it on every exit, including the early return of a failed check.
        db::Connection::setServerNowForTests(QDateTime(QDate(2026, 12, 12), QTime(10, 15)));
        const auto clock = qScopeGuard([] { db::Connection::setServerNowForTests({}); });
        ui::ScriptedUiHost host;
        // Both windows load the same request before either saves, so the second window's view
        // predates the first window's draft.
        frmResultEntry* first = rt::open("R1001", "XR", "2", "L0001", "X");
        frmResultEntry* second = rt::open("R1001", "XR", "2", "L0001", "X");
        QVERIFY(first && second);
        tst::ctl<richtext::RichTextBox>(*first, "txtInterpretation")->setText("Reading of the first radiologist.");
        tst::ctl<richtext::RichTextBox>(*second, "txtInterpretation")->setText("Reading of the second radiologist.");
        // The first window's save passes without any message, as a first draft does.
        tst::ctl<QPushButton>(*first, "cmdSave")->click();
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        const QString stored = "SELECT Interpretation FROM tbXRResult WHERE RequestNum = 'R1001'";
        QVERIFY(db::open(stored).text("Interpretation").contains("first radiologist"));
        // History count after the first draft; the second window's attempt must leave it
        // unchanged.
        const int history = count("SELECT COUNT(*) FROM tbRadioResultHistory WHERE RequestNum = 'R1001'");
        // The answer is queued before the click so that the question raised by the second save
        // gets this row's answer.
        host.answer(answer);
        tst::ctl<QPushButton>(*second, qPrintable(command))->click();
        // The first message names who drafted the result and when; the time is the pinned server
        // clock.
        QCOMPARE(host.shown.first().text,
                 QString("Result has already been drafted by MARIA SANTOS on 12/12/2026 10:15:00.\n\n"
                         "Proceed on drafting?"));
        // Yes leads to a second message, which refuses the save because the result was stored
        // after this window loaded it. No ends the save right after the question.
        if (answer == ui::vbYes) {
            QCOMPARE(host.shown.size(), 2);
            QVERIFY2(host.lastText().startsWith("This result was saved by MARIA SANTOS on 12/12/2026 10:15:00 after "
                                                "you opened it. Your text was not saved"),
                     qPrintable(host.lastText()));
        } else {
            QCOMPARE(host.shown.size(), 1);
        }
        // Nothing from the second window reached the database: there is still one result row
        // holding the first text, and no new history row.
        QCOMPARE(count("SELECT COUNT(*) FROM tbVizivedurResults WHERE RequestNum = 'R1001'"), 1);
        QVERIFY(db::open(stored).text("Interpretation").contains("first radiologist"));
        QVERIFY(!db::open(stored).text("Interpretation").contains("second radiologist"));
        QCOMPARE(count("SELECT COUNT(*) FROM tbRadioResultHistory WHERE RequestNum = 'R1001'"), history);
        settle();
        // The refused window stays open after deferred deletes run, and its typed text is intact.
        QVERIFY(frmResultEntry::openWindows().contains(second));
        QCOMPARE(tst::ctl<richtext::RichTextBox>(*second, "txtInterpretation")->Text().trimmed(),
                 QString("Reading of the second radiologist."));
    }

    // The audit insert is made to fail. The checks then require the stored text and the history
    // count to be as before, so none of the save's earlier writes persist, and the window keeps
    // the typed text.
    void failedSaveKeepsEverythingAndTheText() {
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        const QString before =
            db::open("SELECT Interpretation FROM tbXRResult WHERE RequestNum = 'R1002'").text("Interpretation");
        tst::TestDb::exec("DROP TABLE tbBuildUserUpdateLog;\n"); // the audit row, the last statement of the save, fails
        // The table comes back for the next tests (a PostgreSQL test schema is emptied, not remade).
        const auto restore = qScopeGuard([] {
            tst::TestDb::exec(
                "CREATE TABLE tbBuildUserUpdateLog (LogID {AUTOINC}, EmployeeID VARCHAR(20), Form VARCHAR(20), "
                "Remarks TEXT, LogDate {DATETIME});\n");
        });
        tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->setText("A new text that must not be lost.");
        tst::ctl<QPushButton>(*w, "cmdSave")->click();
        QVERIFY(!host.shown.isEmpty()); // the failure is reported
        QCOMPARE(db::open("SELECT Interpretation FROM tbXRResult WHERE RequestNum = 'R1002'").text("Interpretation"),
                 before);
        QCOMPARE(count("SELECT COUNT(*) FROM tbRadioResultHistory WHERE RequestNum = 'R1002'"),
                 2); // no history row either
        settle();
        // A failed save leaves the window open, and the text it holds is the text that was typed.
        QCOMPARE(frmResultEntry::openWindows().size(), 1);
        QCOMPARE(tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->Text().trimmed(),
                 QString("A new text that must not be lost."));
    }

    // Closing asks before it drops a report typed over since it was opened or
    // stored; "No" keeps the window and the text.
    void closingAChangedReportAsks_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("typed"); // empty: nothing typed
        QTest::addColumn<int>("answer"); // 0: no question expected
        QTest::addColumn<bool>("closes");
        // status and request pair a stored draft (Y, R1002) or a new result (X, R1001); typed is
        // put into the text box before closing.
        QTest::newRow("stored draft changed, No") << "Y"
                                                  << "R1002"
                                                  << "IMPRESSION: Normal chest." << int(ui::vbNo) << false;
        QTest::newRow("stored draft changed, Yes") << "Y"
                                                   << "R1002"
                                                   << "IMPRESSION: Normal chest." << int(ui::vbYes) << true;
        QTest::newRow("new result typed, No") << "X"
                                              << "R1001"
                                              << "CHEST PA\nClear lungs." << int(ui::vbNo) << false;
        QTest::newRow("stored draft untouched") << "Y"
                                                << "R1002" << QString() << 0 << true;
        QTest::newRow("new result untouched") << "X"
                                              << "R1001" << QString() << 0 << true;
        // A single space differs from the loaded text, yet closing drops it without asking, so a
        // report emptied to whitespace counts as nothing to keep.
        QTest::newRow("text emptied") << "Y"
                                      << "R1002"
                                      << " " << 0 << true;
    }
    void closingAChangedReportAsks() {
        QFETCH(QString, status);
        QFETCH(QString, request);
        QFETCH(QString, typed);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open(request, "XR", "2", "L0001", status);
        QVERIFY(w);
        // An empty typed value leaves the text as it was loaded.
        if (!typed.isEmpty()) tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->setText(typed);
        // Captured after typing, so a window that stays open can be checked for exactly this text.
        const QString before = tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->Text();
        // An answer is queued only when a question is expected; with none queued, any message
        // shown fails the check below.
        if (answer) host.answer(answer);
        QTest::mouseClick(w->findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
        if (answer) {
            QCOMPARE(host.shown.size(), 1);
            // The question offers Yes and No, and its default is the second button, so accepting
            // it by default keeps the report.
            QCOMPARE(host.shown[0].buttons(), int(ui::vbYesNo));
            QCOMPARE(host.shown[0].defaultButton(), 1); // No
        } else {
            QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        }
        settle();
        // Closing succeeded exactly when no window remains after deferred deletes run.
        QCOMPARE(frmResultEntry::openWindows().isEmpty(), closes);
        if (!closes) QCOMPARE(tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->Text(), before);
        QCOMPARE(count("SELECT COUNT(*) FROM tbBuildUserUpdateLog"), 0); // closing stores nothing
    }

    // A verified result (status V) keeps its draft command disabled, so F5 does nothing: no
    // message appears, no audit row is written, and the stored CT text is unchanged.
    void verifiedResultIsNotDrafted() {
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1003", "CT", "1", "L0001", "V");
        QVERIFY(w);
        // Shown so the key press reaches a visible widget, which keyboard shortcuts require before
        // they fire.
        w->show();
        tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->setText("changed");
        QTest::keyClick(tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation"),
                        Qt::Key_F5); // F5 runs "&Draft" only while it is enabled
        QVERIFY(host.shown.isEmpty());
        QCOMPARE(count("SELECT COUNT(*) FROM tbBuildUserUpdateLog"), 0);
        // The stored CT text for R1003 still contains "nodule", which proves the typed "changed"
        // was not stored.
        QVERIFY(db::open("SELECT Interpretation FROM tbCTResult WHERE RequestNum = 'R1003'")
                    .text("Interpretation")
                    .contains("nodule"));
    }

    // A department entering results through the result-entry library hands
    // the library the request before an edited result is stored; a library
    // that fails stops the save with nothing stored.
    void storedResultIsHandedToTheLibraryFirst_data() {
        QTest::addColumn<bool>("flag"); // the department's "Use Result Entry DLL."
        QTest::addColumn<bool>("library"); // the workstation loads the library
        QTest::addColumn<bool>("fails"); // the library's request set-up fails
        // handed is how many times the library's request set-up is expected to run.
        QTest::addColumn<int>("handed");
        // stored says whether the new text is expected to reach tbXRResult.
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("button"); // the draft or the verifying save
        // The hand-off happens only when the department flag is on and a library is loaded; the
        // verifying save takes the same path as the draft.
        QTest::newRow("handed over") << true << true << false << 1 << true << "cmdSave";
        QTest::newRow("handed over, verifying") << true << true << false << 1 << true << "cmdSaveVerify";
        QTest::newRow("switch off") << false << true << false << 0 << true << "cmdSave";
        QTest::newRow("no library on the workstation") << true << false << false << 0 << true << "cmdSave";
        // A failing set-up still counts as one call, but it stops the save before anything is
        // stored.
        QTest::newRow("library fails") << true << true << true << 1 << false << "cmdSave";
        QTest::newRow("library fails, verifying") << true << true << true << 1 << false << "cmdSaveVerify";
    }
    void storedResultIsHandedToTheLibraryFirst() {
        QFETCH(bool, flag);
        QFETCH(bool, library);
        QFETCH(bool, fails);
        QFETCH(int, handed);
        QFETCH(bool, stored);
        QFETCH(QString, button);
        ui::ScriptedUiHost host;
        Session& s = session();
        s.DeptSetup.ResultDLL = flag;
        // Without this line the session holds no library, which is the case the "no library on the
        // workstation" row tests.
        if (library) s.ResultEntryLib = std::make_shared<suite::clsResultEntry>();
        int calls = 0;
        QString request, revenue, textThen;
        db::Connection* connection = nullptr;
        // The hook records what the window handed over and reads the stored text at that moment,
        // so the test can show that nothing was written before the hand-off. Throwing makes the
        // library fail.
        suite::clsResultEntry::setRequestInit([&](const suite::clsResultEntry& lib) {
            ++calls;
            request = lib.RequestNum;
            revenue = lib.RevenueID;
            connection = lib.InitConnection;
            textThen =
                db::open("SELECT Interpretation FROM tbXRResult WHERE RequestNum = 'R1002'").text("Interpretation");
            if (fails) throw std::runtime_error("The result-entry library is not ready.");
        });
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->setText("IMPRESSION: Normal chest.");
        tst::ctl<QPushButton>(*w, button)->click();
        // The hook and the session settings are restored right after the click and before any
        // check. A failed QCOMPARE returns from the test and would otherwise leave them set for
        // the next test.
        suite::clsResultEntry::setRequestInit({});
        s.ResultEntryLib.reset();
        s.DeptSetup = DeptSetupRow{};
        QCOMPARE(calls, handed);
        if (handed) {
            QCOMPARE(request, QString("R1002"));
            QCOMPARE(revenue, QString("XR"));
            // The library receives the current user's own connection object, which is compared by
            // address.
            QCOMPARE(connection, &s.CurrentUser->SQLConnection());
            QVERIFY(!textThen.contains("Normal chest")); // nothing stored before the hand-off
        }
        QCOMPARE(db::open("SELECT Interpretation FROM tbXRResult WHERE RequestNum = 'R1002'")
                     .text("Interpretation")
                     .contains("Normal chest"),
                 stored);
        // A message appears only when the save stops.
        QCOMPARE(host.shown.isEmpty(), stored);
        // A verifying save that succeeds stores RAD01 as verifier; a draft or a stopped save
        // stores no verifier.
        QCOMPARE(count("SELECT COUNT(*) FROM tbVizivedurResults WHERE RequestNum = 'R1002' AND VerifyByID = 'RAD01'"),
                 stored && button == "cmdSaveVerify" ? 1 : 0);
        if (!stored) {
            // The library's exception text is shown to the user, and the window stays open.
            QVERIFY2(host.lastText().contains("The result-entry library is not ready."), qPrintable(host.lastText()));
            QVERIFY(frmResultEntry::openWindows().contains(w));
        }
    }
};

RIS_TEST(TstResultDraft)
#include "tst_resultdraft.moc"
