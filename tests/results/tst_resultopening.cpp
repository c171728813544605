// Opening a request in the result window: the modes and the commands each
// leaves enabled, the section's own tables, several windows side by side,
// and a request that is not found.
#include "support/controls.h"
#include "resultstest.h"
#include "support/testrunner.h"

#include <platform/richtext/richtextbox.h>
#include <platform/uihost.h>

#include <QLineEdit>
#include <QToolButton>

using results::frmResultEntry;

// Qt Test runs each private slot as one test case; a slot named X_data supplies the rows X runs
// once per row, and init and cleanup wrap every call, each data row included.
class TstResultOpening : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and before each of its data rows, so rt::fresh
    // runs ahead of every row and no row starts from another row's database or session changes.
    void init() { rt::fresh(); }
    void cleanup() {
        // Deletes every window still listed by openWindows after each row, so window counts
        // asserted later, such as the two expected side by side, only count windows the current
        // row opened.
        for (frmResultEntry* w : frmResultEntry::openWindows()) delete w;
    }

    // The room box reads as the printed result gives it, wherever the room
    // comes from: the stored result's, else the request's own, its charges',
    // its admission's, with the room's ward where the hospital's list has
    // the room; the print's procedure gives the same for the window's room.
    void theRoomReadsAsItsPrint_data() {
        // The four room sources are listed in the order the window tries them: stored result,
        // request, charge line, admission. Each row blanks the sources ahead of the one it is
        // about, so the first non-blank source decides the room.
        QTest::addColumn<QString>("resultRoom");
        QTest::addColumn<QString>("requestRoom");
        QTest::addColumn<QString>("chargeRoom");
        QTest::addColumn<QString>("admissionRoom");
        QTest::addColumn<QString>("shown");
        // A room on the hospital's list is shown followed by " / " and its ward, so the result's
        // room gives the room and NS1 joined that way.
        QTest::newRow("the result's, on the list") << "IP-A101"
                                                   << "D201"
                                                   << "D305"
                                                   << "DICU1"
                                                   << "IP-A101 / NS1";
        // A result room that is not on the list is shown bare with no ward; the request's,
        // charges' and admission's rooms are still ignored, so the first non-blank source wins
        // even when it is unlisted.
        QTest::newRow("the result's, not on the list") << "301"
                                                       << "D201"
                                                       << "D305"
                                                       << "DICU1"
                                                       << "301";
        // The result's room is blank here, so the request's D201 is taken and gets its ward NS2.
        QTest::newRow("the request's") << ""
                                       << "D201"
                                       << "D305"
                                       << "DICU1"
                                       << "D201 / NS2";
        QTest::newRow("the charges'") << ""
                                      << ""
                                      << "D305"
                                      << "DICU1"
                                      << "D305 / NS3";
        QTest::newRow("the admission's") << ""
                                         << ""
                                         << ""
                                         << "DICU1"
                                         << "DICU1 / ICU";
        // With all four sources blank the room box stays empty instead of showing a lone
        // separator.
        QTest::newRow("none") << ""
                              << ""
                              << ""
                              << ""
                              << "";
        // A result room of only spaces counts as blank, so the request's room wins, and its
        // surrounding spaces are trimmed before the ward is appended.
        QTest::newRow("blanks are none, a room is trimmed") << "  "
                                                            << " D201 "
                                                            << ""
                                                            << ""
                                                            << "D201 / NS2";
    }
    void theRoomReadsAsItsPrint() {
        QFETCH(QString, resultRoom);
        QFETCH(QString, requestRoom);
        QFETCH(QString, chargeRoom);
        QFETCH(QString, admissionRoom);
        QFETCH(QString, shown);
        // All rows use request R1002, a draft whose result row, request row and patient row exist;
        // the row's values overwrite the rooms stored in each.
        db::execute("UPDATE tbXRResult SET RoomID = ? WHERE RequestNum = 'R1002'", {resultRoom});
        db::execute("UPDATE tbVizivedurRequests SET RoomID = ? WHERE RequestNum = 'R1002'", {requestRoom});
        db::execute("UPDATE tbPatient SET RoomID = ? WHERE IdNum = '8100001'", {admissionRoom});
        // Existing charge lines of the request are deleted first, so when the row's charge room is
        // blank no earlier charge can supply a room.
        db::execute("DELETE FROM tbRadioCharges WHERE RequestNum = 'R1002'");
        // The charge line is only inserted for a non-empty charge room, so an empty value means no
        // charge line at all rather than a charge with a blank room.
        if (!chargeRoom.isEmpty())
            db::execute("INSERT INTO tbRadioCharges (RefNum, RequestNum, HospNum, LineKind, RevenueID, RoomID, Amount) "
                        "VALUES ('C200002X', 'R1002', 'L0001', 'C', 'XR', ?, 100)",
                        {chargeRoom});
        // The scripted host records message boxes instead of showing them; if opening fails, the
        // last recorded text becomes the failure message.
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY2(w, qPrintable(host.lastText()));
        // The room box must read exactly the row's expected text, ward suffix included.
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtRoomNum")->text(), shown);
        // The stored procedure that feeds the print is called with the request, the hospital
        // number and the window's txtRoomNo text, and its RoomNo must equal the box's text, which
        // ties the window to its printed result.
        const db::Recordset printed =
            db::call("spRadio_PrintedRoom", {"R1002", "L0001", tst::ctl<QLineEdit>(*w, "txtRoomNo")->text()});
        QCOMPARE(printed.text("RoomNo"), shown);
    }

    // One row per opening mode. right6, readingOnly and onlyByRadiologist go into the session
    // before opening; locked is the editor's lock state; commands is one '1' or '0' per command in
    // the order the test reads them; inquiry says whether the title gets the inquiry suffix.
    void modesSetTheCommands_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<QString>("gtype");
        QTest::addColumn<QString>("hosp");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("right6");
        QTest::addColumn<bool>("readingOnly");
        QTest::addColumn<bool>("onlyByRadiologist");
        // Expected: editor locked; Draft, Draft & Print, Verify, Verify & Print, Direct Print/Verify; inquiry caption.
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("commands");
        QTest::addColumn<bool>("inquiry");

        // A new result (status X) enables every command but Direct Print/Verify, giving 11110.
        QTest::newRow("new result") << "R1001"
                                    << "XR"
                                    << "2"
                                    << "L0001"
                                    << "X"
                                    << "RAD01" << true << false << false << false << "11110" << false;
        // A stored draft (status Y) with the verify right enables all five commands.
        QTest::newRow("draft") << "R1002"
                               << "XR"
                               << "2"
                               << "L0001"
                               << "Y"
                               << "RAD01" << true << false << false << false << "11111" << false;
        // Without Right06 the two verify commands in third and fourth place are off, yet Direct
        // Print/Verify in fifth place stays on: 11001.
        QTest::newRow("draft, no verify right") << "R1002"
                                                << "XR"
                                                << "2"
                                                << "L0001"
                                                << "Y"
                                                << "RAD01" << false << false << false << false << "11001" << false;
        // A verified result still under its edit limit keeps save and print off and only the three
        // verify commands on: 00111.
        QTest::newRow("verified, editable") << "R1003"
                                            << "CT"
                                            << "1"
                                            << "L0001"
                                            << "V"
                                            << "RAD01" << true << false << false << false << "00111" << false;
        // Once the edit limit is reached the editor is locked and no command is enabled, even with
        // the verify right.
        QTest::newRow("verified, edit limit reached") << "R1004"
                                                      << "US"
                                                      << "3"
                                                      << "L0002"
                                                      << "V"
                                                      << "RAD01" << true << false << false << true << "00000" << false;
        // Under the reading-radiologist rule, RAD01 opening another patient's draft (R1007) gets a
        // locked editor and only the two draft commands: 11000.
        QTest::newRow("not the reading radiologist") << "R1007"
                                                     << "CT"
                                                     << "1"
                                                     << "L0003"
                                                     << "Y"
                                                     << "RAD01" << true << true << false << true << "11000" << false;
        // The same rule changes nothing for a new result: the commands and lock match the plain
        // new-result row.
        QTest::newRow("new result, reading-radiologist rule")
            << "R1001"
            << "XR"
            << "2"
            << "L0001"
            << "X"
            << "RAD01" << true << true << false << false << "11110" << false;
        // A technologist under ResultUpdateOnlyByRadiologist gets the inquiry form: locked, no
        // commands, and the inquiry suffix on the title, whether the result is verified or a
        // draft.
        QTest::newRow("inquiry only, verified") << "R1003"
                                                << "CT"
                                                << "1"
                                                << "L0001"
                                                << "V"
                                                << "TECH01" << true << false << true << true << "00000" << true;
        QTest::newRow("inquiry only, draft") << "R1002"
                                             << "XR"
                                             << "2"
                                             << "L0001"
                                             << "Y"
                                             << "TECH01" << true << false << true << true << "00000" << true;
    }
    void modesSetTheCommands() {
        QFETCH(QString, request);
        QFETCH(QString, revenue);
        QFETCH(QString, gtype);
        QFETCH(QString, hosp);
        QFETCH(QString, status);
        QFETCH(QString, user);
        QFETCH(bool, right6);
        QFETCH(bool, readingOnly);
        QFETCH(bool, onlyByRadiologist);
        QFETCH(bool, locked);
        QFETCH(QString, commands);
        QFETCH(bool, inquiry);
        // RAD01 rows keep the session init set up; any other user is logged in with the lower-case
        // form of the code as password, for example TECH01 with tech01.
        if (user != QLatin1String("RAD01")) tst::TestDb::loginAs(user, user.toLower());
        Session& s = session();
        // The session flags are written after any login, so they apply to the session as it stands
        // when rt::open reads it.
        s.Right06 = right6;
        s.RisSettings.ReadingRadiologistOnly = readingOnly;
        s.DeptSetup.ResultUpdateOnlyByRadiologist = onlyByRadiologist;

        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open(request, revenue, gtype, hosp, status);
        QVERIFY(w);
        // No mode may announce itself with a message box while opening; if one did, its text is
        // reported.
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        QCOMPARE(tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->Locked(), locked);
        // The commands are read in a fixed order into a string of '1' and '0', so one comparison
        // checks all five against the row's mask.
        QString got;
        for (const char* name : {"cmdSave", "cmdPrint", "cmdSaveVerify", "cmdPrintVerify", "cmdDirectPrintVerify"})
            got += rt::enabled(w, name) ? QLatin1Char('1') : QLatin1Char('0');
        QCOMPARE(got, commands);
        // The title ends with " -- INQUIRY ONLY" exactly in the inquiry rows.
        QCOMPARE(w->windowTitle().endsWith(QLatin1String(" -- INQUIRY ONLY")), inquiry);
        // Every mode keeps the section's name followed by " Result Form" somewhere in the title.
        QVERIFY(w->windowTitle().contains(w->SectionName() + QStringLiteral(" Result Form")));
        // Commands no rule touches keep their designed state.
        QVERIFY(rt::enabled(w, "cmdClose"));
        QVERIFY(rt::enabled(w, "cmdSupplies"));
        QVERIFY(!rt::enabled(w, "cmdOptions"));
    }

    // A verified window and a draft window are open together, so hiding the file menu must be per
    // window and cannot come from shared state.
    void verifiedResultHidesTheFileMenu() {
        ui::ScriptedUiHost host;
        frmResultEntry* verified = rt::open("R1003", "CT", "1", "L0001", "V");
        frmResultEntry* draft = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(verified && draft);
        QVERIFY(verified->findChild<QToolButton*>("mnuFile")->isHidden());
        QVERIFY(!draft->findChild<QToolButton*>("mnuFile")->isHidden());
        QVERIFY(!rt::enabled(verified, "cmdCoded"));
        // The verified request R1003 is loaded with an edit count of 1.
        QCOMPARE(verified->EditCount, 1);
    }

    void windowsOfTwoSectionsStayIndependent() {
        ui::ScriptedUiHost host;
        // The session is taken before either window opens, so the checks after opening read the
        // same object the windows were opened under.
        Session& s = session();
        frmResultEntry* xr = rt::open("R1002", "XR", "2", "L0001", "Y");
        frmResultEntry* ct = rt::open("R1003", "CT", "1", "L0001", "V");
        QVERIFY(xr && ct);
        // Each opening adds its own window to the open list instead of replacing the previous one.
        QCOMPARE(frmResultEntry::openWindows().size(), 2);
        // Each reads its own section's table, whatever the session's department.
        QVERIFY(tst::ctl<richtext::RichTextBox>(*xr, "txtInterpretation")->Text().contains("No active chest disease"));
        QVERIFY(tst::ctl<richtext::RichTextBox>(*ct, "txtInterpretation")->Text().contains("Pulmonary nodule"));
        QCOMPARE(xr->SectionKeyword(), QString("XRAY"));
        QCOMPARE(ct->SectionKeyword(), QString("CTSCAN"));
        // File numbers are per section, so each window shows the number from its own section's
        // data.
        QCOMPARE(tst::ctl<QLineEdit>(*xr, "txtFileNo")->text(), QString("XR-0041"));
        QCOMPARE(tst::ctl<QLineEdit>(*ct, "txtFileNo")->text(), QString("CT-0007"));
        QCOMPARE(tst::ctl<QLineEdit>(*ct, "txtRadTechID")->text(), QString("TECH01"));
        // Opening changed nothing of the session's department.
        QCOMPARE(s.CurrentRevenueID, QString("XR"));
        QCOMPARE(s.CurrentDeptForm, QString("XRAY"));
        QCOMPARE(s.CurrentGtype, QString("2"));
        QCOMPARE(s.CurrentSectionName, QString("X-RAY"));
        // Closing one leaves the other as it was.
        ct->close();
        // Flushing posted DeferredDelete events lets any deleteLater queued by closing run before
        // the window count is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(frmResultEntry::openWindows().size(), 1);
        QVERIFY(tst::ctl<richtext::RichTextBox>(*xr, "txtInterpretation")->Text().contains("No active chest disease"));
        // The remaining window still carries its own request number, so closing the other window
        // reset none of its boxes.
        QCOMPARE(tst::ctl<QLineEdit>(*xr, "txtTransNo")->text(), QString("R1002"));
        QCOMPARE(s.CurrentRevenueID, QString("XR"));
    }

    void storedTextShowsApostrophesAndStaff() {
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        // The stored interpretation is shown with its apostrophe as typed.
        QVERIFY(tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->Text().contains("The patient's heart"));
        // Right after opening, LoadedInterpretation holds exactly the box's RTF, so a later
        // comparison between the two can tell whether the text was edited.
        QCOMPARE(w->LoadedInterpretation, tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->TextRTF());
        // Both reading doctors are filled from the stored result: code and name for the first slot
        // and for the second.
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtRadioID")->text(), QString("LD01"));
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtRadiologist")->text(), QString("MARIA LOPEZ SANTOS"));
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtRadioID2")->text(), QString("LR12"));
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtRadio2")->text(), QString("BAUTISTA, CARLO R"));
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtPatientName")->text(), QString("DELA CRUZ, JUAN SANTOS"));
        // Only the trailing " / M" is compared; the age in front of it is not checked.
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtAgeSex")->text().right(4), QString(" / M"));
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtReason")->text(), QString("FEVER, CHEST PAIN"));
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtSurgical")->text(), QString("APPENDECTOMY 2010"));
    }

    void newRequestTakesTheRequestDetails() {
        ui::ScriptedUiHost host;
        // The server clock is pinned before opening, so the verified-date box of a new result gets
        // a known value in month/day/year form.
        db::Connection::setServerNowForTests(QDateTime(QDate(2026, 12, 11), QTime(9, 30)));
        frmResultEntry* w = rt::open("R1001", "XR", "2", "L0001", "X");
        QVERIFY(w);
        // A new result takes its exam and charge reference from the request's charge line.
        QCOMPARE(w->ExamID, QString("LXR01"));
        QCOMPARE(w->RequestRefNum, QString("C200001X"));
        // A new result starts with the exam's description as its only text.
        QCOMPARE(tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->Text().trimmed(), QString("CHEST PA"));
        // With no stored result, the room comes from further down the room order.
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtRoomNo")->text(), QString("301"));
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtFileNo")->text(), QString("X-000101")); // the patient's X-ray number
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtDoctor")->text(), QString("PEDRO SANTIAGO")); // no middle name: one blank
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtDateVerified")->text(), QString("12/11/2026"));
        // No reason for imaging: the chief complaint; no surgical history stored.
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtReason")->text(), QString("COUGH FOR 2 WEEKS"));
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtSurgical")->text(), QString("No Surgical History."));
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtAdmDiagnosis")->text(), QString("R/O PNEUMONIA"));
        // The reading doctor defaults to the user, a radiologist.
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtRadioID")->text(), QString("LD01"));
        // The pay/service box and the hidden case-number box come from the request's patient.
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtPayService")->text(), QString("PAY"));
        QVERIFY(tst::ctl<QLineEdit>(*w, "txtNumcase")->isHidden());
    }

    // Site VX takes the exam's technologist from its own technologist list;
    // the name needs the technologist's password row.
    void siteTechnologist_data() {
        // site goes into the session's ClientName; listed is the technologist on the exam's list
        // row; name is the expected technologist name box.
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("name");
        QTest::newRow("VX") << "VX"
                            << "TECH01"
                            << "REYES JUAN C";
        // A technologist without a middle name still gets the trailing blank of the middle-name
        // slot, so the name ends in a space.
        QTest::newRow("VX, no middle name") << "VX"
                                            << "T77"
                                            << "GARCIA ANA ";
        // A listed technologist with no password row still fills the code box, but the name box
        // stays empty.
        QTest::newRow("VX, no password row") << "VX"
                                             << "T404"
                                             << "";
        // At any other site the list is not used.
        QTest::newRow("another site") << "ABC"
                                      << "T77"
                                      << "";
    }
    void siteTechnologist() {
        QFETCH(QString, site);
        QFETCH(QString, listed);
        QFETCH(QString, name);
        ui::ScriptedUiHost host;
        session().HospitalInfo.ClientName = site;
        // T77 only exists for this test; the other listed technologists rely on password rows the
        // database already has or, for T404, has not.
        db::execute("INSERT INTO tbPasswordMain (EmployeeID, LastName, FirstName) VALUES ('T77', 'GARCIA', 'ANA')");
        // The list row is keyed by the new request's charge reference and exam item, the same
        // values the opening test shows for R1001.
        db::execute("INSERT INTO RadioRadTech (RefNum, ItemID, RadTech) VALUES ('C200001X', 'LXR01', ?)", {listed});
        // A second row under another item of the same charge shows that the window picks the row
        // of the exam's item, not just any row of the charge.
        db::execute("INSERT INTO RadioRadTech (RefNum, ItemID, RadTech) VALUES ('C200001X', 'OTHER', 'T404')");
        frmResultEntry* w = rt::open("R1001", "XR", "2", "L0001", "X");
        QVERIFY(w);
        // For a site other than VX the only check is that the listed code was not taken.
        if (site != "VX") {
            QVERIFY(tst::ctl<QLineEdit>(*w, "txtRadTechID")->text() != listed);
            return;
        }
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtRadTechID")->text(), listed);
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtRadTech")->text(), name);
    }

    // A user who is no radiologist gets the professional requested for a
    // pending request as the reading radiologist; a cancelled or finished
    // request gives none.
    void requestedProfessionalOfAPendingRequest_data() {
        // status and finished are written into the request's Status and swfin; radiologist is the
        // reading doctor code the window must show.
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("finished");
        QTest::addColumn<QString>("radiologist");
        QTest::newRow("pending") << "W"
                                 << ""
                                 << "LD02";
        // A request still marked W but finished (swfin Y) gives no reading radiologist.
        QTest::newRow("finished") << "W"
                                  << "Y"
                                  << "";
        // A cancelled request (X) gives none even with swfin blank.
        QTest::newRow("cancelled") << "X"
                                   << ""
                                   << "";
    }
    void requestedProfessionalOfAPendingRequest() {
        QFETCH(QString, status);
        QFETCH(QString, finished);
        QFETCH(QString, radiologist);
        // Logging in as TECH01 makes the user no radiologist, so the window does not default the
        // reading doctor to the user.
        rt::fresh("TECH01", "tech01");
        ui::ScriptedUiHost host;
        db::execute("UPDATE tbVizivedurRequests SET Status = ?, swfin = ? WHERE RequestNum = 'R1001'",
                    {status, finished});
        frmResultEntry* w = rt::open("R1001", "XR", "2", "L0001", "X");
        QVERIFY(w);
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtRadioID")->text(), radiologist);
    }

    void statusIsDecidedWhenTheOpenerLeavesItEmpty_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("expected");
        QTest::newRow("stored result") << "R1002"
                                       << "Y";
        QTest::newRow("no result") << "R1001"
                                   << "X";
    }
    // rt::open gets an empty status, so the window has to work out PropRequestStatus from the
    // database.
    void statusIsDecidedWhenTheOpenerLeavesItEmpty() {
        QFETCH(QString, request);
        QFETCH(QString, expected);
        ui::ScriptedUiHost host;
        // A request with a stored result comes out as draft (Y); one without comes out as new (X).
        frmResultEntry* w = rt::open(request, "XR", "2", "L0001", QString());
        QVERIFY(w);
        QCOMPARE(w->PropRequestStatus, expected);
    }

    void unknownRequestStopsTheOpening() {
        ui::ScriptedUiHost host;
        // The unknown key brings up a pick list of requests; rejecting it means nothing was
        // chosen.
        host.onModal([](QDialog* d) { // the request pick list: nothing chosen
            d->reject();
            return int(QDialog::Rejected);
        });
        frmResultEntry* w = rt::open("NOPE", "XR", "2", "L0001", "X");
        QVERIFY(!w);
        // The opening ends with a critical message box and rt::open returns no window.
        QCOMPARE(host.lastText(), QString("Request not found! Please notify IRM."));
        QCOMPARE(host.shown.last().icon(), int(ui::vbCritical));
        // After deferred deletes run, no window is left registered, so a failed opening leaves
        // nothing behind in the open list.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(frmResultEntry::openWindows().size(), 0);
    }

    void typedApostropheBecomesBacktick() {
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        // The window is shown and the box focused before typing, so the key events reach a
        // visible, focused line edit.
        w->show();
        tst::ctl<QLineEdit>(*w, "txtRadTech")->setFocus();
        tst::ctl<QLineEdit>(*w, "txtRadTech")->clear();
        // The apostrophe is typed as a key, not set with setText, so the box's key handling turns
        // it into a backtick while typing.
        QTest::keyClicks(tst::ctl<QLineEdit>(*w, "txtRadTech"), "O'B");
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtRadTech")->text(), QString("O`B"));
    }
};

RIS_TEST(TstResultOpening)
#include "tst_resultopening.moc"
