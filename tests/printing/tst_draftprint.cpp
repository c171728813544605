// Draft & Print with its checks and questions in order, the acting user of
// its audit row, and Verify & Print's file-number check.
#include "printingtest.h"
#include "support/testrunner.h"

namespace {

// Records which DraftPrint hooks were reached and how often, the administrator confirmation's
// scripted answer, and the editor text. hooks() captures it by reference, so it must outlive the
// returned hooks.
struct Calls {
    int newSaves = 0, retrievedSaves = 0, radiologistPicker = 0, techPicker = 0, admin = 0, closed = 0;
    bool adminAnswer = true;
    QString text = QStringLiteral("IMPRESSION: Pulmonary nodule.");
};

// Every hook only counts or returns scripted data, so a test sees which steps DraftPrint reached
// without opening windows or saving through the editor.
printing::DraftPrintHooks hooks(Calls& c) {
    printing::DraftPrintHooks h;
    h.editorPlainText = [&c] { return c.text; };
    h.saveNewResult = [&c] { ++c.newSaves; };
    h.saveRetrievedResult = [&c] { ++c.retrievedSaves; };
    h.openRadiologistPicker = [&c] { ++c.radiologistPicker; };
    h.openTechPicker = [&c] { ++c.techPicker; };
    // A confirmed administrator sets VerifiedEmployeeID to ADMIN, which actingUserOfTheAudit
    // expects as the audit row's user; a refusal leaves the session value as it was.
    h.verifyAdministrator = [&c] {
        ++c.admin;
        if (c.adminAnswer) session().VerifiedEmployeeID = QStringLiteral("ADMIN");
        return c.adminAnswer;
    };
    h.closeWindow = [&c] { ++c.closed; };
    return h;
}

// The 'not altered' row below enters ' old text ' and is refused, so the comparison against 'old
// text' ignores surrounding spaces.
printing::DraftState state() {
    return {QStringLiteral("MARIA SANTOS"), QStringLiteral("JUAN REYES"), QStringLiteral("old text"), QString()};
}

} // namespace

class TstDraftPrint : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // Each test starts on a fresh demo database, logged in as RAD01 with the CT section
        // current.
        ptst::fresh();
        session().RisSettings.PrintLayoutMode = 5; // the preview step fills the work table and shows nothing
    }

    // Each row is one way DraftPrint stops before any save, with the text of the last message
    // shown; an answer of 0 scripts nothing.
    void refusals_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("examDateRequired");
        QTest::addColumn<QString>("radiologistID");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message");
        // Status X means the result was drafted meanwhile, and answering No to the question ends
        // the print.
        QTest::newRow("drafted meanwhile, No") << "X"
                                               << "DEMO" << false << "LD01"
                                               << "x" << int(ui::vbNo) << "Proceed on drafting?";
        QTest::newRow("exam date required") << "Y"
                                            << "DEMO" << true << "LD01"
                                            << "x" << 0 << "Please Enter Exam Date.";
        // At this site an empty radiologist is refused and the radiologist picker is opened once.
        QTest::newRow("radiologist at one site") << "Y"
                                                 << "FENWIL" << false << ""
                                                 << "x" << 0 << "Please fill up the entry for the RADIOLOGIST. ";
        QTest::newRow("not altered") << "Y"
                                     << "DEMO" << false << "LD01"
                                     << " old text " << 0
                                     << "The result hasn't been altered. Unable to continue saving the result.";
        QTest::newRow("empty") << "Y"
                               << "DEMO" << false << "LD01"
                               << "" << 0
                               << "No result has been inputed. Please input result and continue saving the result.";
    }
    void refusals() {
        QFETCH(QString, status);
        QFETCH(QString, site);
        QFETCH(bool, examDateRequired);
        QFETCH(QString, radiologistID);
        QFETCH(QString, text);
        QFETCH(int, answer);
        QFETCH(QString, message);
        session().HospitalInfo.ClientName = site;
        session().RisSettings.ExamDateRequired = examDateRequired;
        ui::ScriptedUiHost host;
        // Only the question row scripts an answer; the other rows stop on a message that the
        // scripted host answers with its default.
        if (answer) host.answer(answer);
        printing::ResultForm f = ptst::r1003();
        f.PropRequestStatus = status;
        f.txtRadioID = radiologistID;
        if (examDateRequired) f.examDate = {};
        Calls c;
        c.text = text;
        printing::DraftState st = state();
        printing::ResultSections sections;
        // In every row nothing is saved, the window stays open and tbRadioResult stays empty.
        QVERIFY(!printing::DraftPrint(f, st, sections, hooks(c)));
        QVERIFY2(host.lastText().endsWith(message), qPrintable(host.lastText()));
        QCOMPARE(c.newSaves + c.retrievedSaves, 0);
        QCOMPARE(c.closed, 0);
        QCOMPARE(c.radiologistPicker, site == "FENWIL" ? 1 : 0);
        QCOMPARE(ptst::scalar("SELECT COUNT(*) FROM tbRadioResult"), QString("0"));
    }

    // Yes to "already drafted" goes the way of a stored draft's save; with the
    // real save a draft this window did not load is refused (tst_resultdraft).
    void draftedMeanwhileYesTakesTheStoredDraftsSave() {
        ui::ScriptedUiHost host;
        host.answer(ui::vbYes);
        printing::ResultForm f = ptst::r1003();
        f.PropRequestStatus = "X";
        Calls c;
        printing::DraftState st = state();
        printing::ResultSections sections;
        // Yes takes the retrieved-result save: the status becomes Y, the edited text becomes the
        // saved text, and the window closes.
        QVERIFY(printing::DraftPrint(f, st, sections, hooks(c)));
        QCOMPARE(c.retrievedSaves, 1);
        QCOMPARE(c.newSaves, 0);
        QCOMPARE(f.PropRequestStatus, QString("Y"));
        QCOMPARE(st.savedResultText, c.text);
        QCOMPARE(c.closed, 1);
        // One result row is stored under the logged-in user, and the audit log gets the
        // edited-result line with hospital and admission numbers.
        QCOMPARE(ptst::scalar("SELECT COUNT(*) FROM tbRadioResult WHERE UserID = 'RAD01'"), QString("1"));
        QCOMPARE(ptst::scalar("SELECT Remarks FROM tbBuildUserUpdateLog WHERE Remarks LIKE 'SAVE EDITED%'"),
                 QString("SAVE EDITED RESULT; HOSPNUM:L0001 ;IDNUM:8100001"));
    }

    // The site set in the test requires a log-in confirmation (DeptSetup.LoginID); the rows vary
    // who is logged in and how the administrator answers.
    void actingUserOfTheAudit_data() {
        QTest::addColumn<QString>("employee");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("adminAnswer");
        QTest::addColumn<QString>("auditUser");
        QTest::newRow("confirmed by an administrator") << "RAD01"
                                                       << "rad01" << true << "ADMIN";
        QTest::newRow("confirmation refused") << "RAD01"
                                              << "rad01" << false << "";
        // TECH01 has six characters, and at this site such a code skips the confirmation and
        // becomes the acting user itself.
        QTest::newRow("six-character code at the site that exempts it") << "TECH01"
                                                                        << "tech01" << true << "TECH01";
    }
    void actingUserOfTheAudit() {
        QFETCH(QString, employee);
        QFETCH(QString, password);
        QFETCH(bool, adminAnswer);
        QFETCH(QString, auditUser);
        tst::TestDb::loginAs(employee, password);
        Session& s = session();
        s.HospitalInfo.ClientName = "DROMEK";
        s.DeptSetup.LoginID = true;
        s.VerifiedEmployeeID = "STALE"; // left by an earlier confirmation
        ui::ScriptedUiHost host;
        printing::ResultForm f = ptst::r1003();
        f.PropRequestStatus = "Y";
        Calls c;
        c.adminAnswer = adminAnswer;
        printing::DraftState st = state();
        printing::ResultSections sections;
        // DraftPrint succeeds exactly when an acting user is expected; a refused confirmation
        // writes no audit row, so COALESCE(MAX…) gives an empty string.
        QCOMPARE(printing::DraftPrint(f, st, sections, hooks(c)), !auditUser.isEmpty());
        // The confirmation hook runs once, except for six-character codes, where it never runs.
        QCOMPARE(c.admin, employee.size() == 6 ? 0 : 1);
        QCOMPARE(
            ptst::scalar(
                "SELECT COALESCE(MAX(EmployeeID), '') FROM tbBuildUserUpdateLog WHERE Remarks LIKE 'SAVE EDITED%'"),
            auditUser);
        // The draft save itself is handed the same employee, never the stale one.
        if (!auditUser.isEmpty()) QCOMPARE(st.actingUser, auditUser);
    }

    // At one site CT and X-ray need a file number before Verify & Print, while ultrasound there
    // and CT elsewhere go on without one.
    void verifyPrintNeedsTheFileNumberAtOneSite_data() {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("department");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("CT at the site") << "KEDRO"
                                        << "CT" << false;
        QTest::newRow("X-ray at the site") << "KEDRO"
                                           << "XR" << false;
        QTest::newRow("ultrasound at the site") << "KEDRO"
                                                << "US" << true;
        QTest::newRow("CT elsewhere") << "DEMO"
                                      << "CT" << true;
    }
    void verifyPrintNeedsTheFileNumberAtOneSite() {
        QFETCH(QString, site);
        QFETCH(QString, department);
        QFETCH(bool, goesOn);
        session().HospitalInfo.ClientName = site;
        ui::ScriptedUiHost host;
        printing::ResultForm f = ptst::r1003();
        f.propRevenueID = department;
        // The file number is emptied so that only the site and the department decide the outcome.
        f.txtFileNo.clear();
        QCOMPARE(printing::VerifyPrintFileCheck(f), goesOn);
        // When the check passes no box is shown, so lastText is empty.
        QCOMPARE(host.lastText(), goesOn ? QString() : QString("Please fill-up the the file number."));
    }
};

RIS_TEST(TstDraftPrint)
#include "tst_draftprint.moc"
