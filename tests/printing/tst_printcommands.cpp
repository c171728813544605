// The print work table as the print commands fill it, and the commands'
// choices and refusals: per-user rows, the optional case number, names with
// apostrophes, the print kind of the report viewer, the formatted report,
// the direct print's checks, and the signatory of the formatted report.
#include "printingtest.h"
#include "support/testrunner.h"

#include <platform/registry.h>
#include <printing/frmPreview.h>

using printing::frmPreview;

namespace {

// count runs a one-value query and reads it as an int, and workRows counts the work table rows of
// one user. The user code is pasted into the SQL text by arg, so it works only with plain codes
// like the ones these tests pass.
int count(const QString& sql) { return ptst::scalar(sql).toInt(); }
int workRows(const char* user) {
    return count(QStringLiteral("SELECT COUNT(*) FROM tbRadioResult WHERE UserID = '%1'").arg(QLatin1String(user)));
}

// The arguments of the last spRadio_ResultPrint call recorded on the connection.
QVariantList lastFillArgs() {
    // The recorded statements are searched from the newest back to the oldest, so a second fill in
    // one test yields the arguments of the later call; the procedure name is matched without
    // regard to case.
    const auto& sent = db::connection().sent();
    for (int i = sent.size() - 1; i >= 0; --i)
        if (sent[i].kind == db::Sent::Call &&
            sent[i].text.contains(QLatin1String("spRadio_ResultPrint"), Qt::CaseInsensitive))
            return sent[i].args;
    // With recording off or no fill recorded, the list is empty and any size check against it
    // fails.
    return {};
}

} // namespace

class TstPrintCommands : public QObject {
    Q_OBJECT
private slots:
    // Each test starts from ptst::fresh, and cleanup unloads the preview window so one left open
    // by a test cannot carry into the next.
    void init() { ptst::fresh(); }
    void cleanup() { frmPreview::Unload(); }

    // TECH01's row of the same visit is written first. Two previews as the logged-in user then
    // leave one RAD01 row, not two, and TECH01's row is untouched. Each preview still writes its
    // own audit row, hence the count of 2.
    void previewReplacesOnlyTheUsersRowsOfTheVisit() {
        ui::ScriptedUiHost host;
        printing::WorkTableFill other;
        other.user = "TECH01";
        printing::FillPrintWorkTable(ptst::r1003(), other);
        session().RisSettings.PrintLayoutMode = 5; // fills and composes, shows nothing
        printing::ResultSections sections;
        printing::Preview(ptst::r1003(), sections);
        printing::Preview(ptst::r1003(), sections);
        // The last message text is the failure note, so an unexpected message box shows what it
        // said.
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        QCOMPARE(workRows("RAD01"), 1);
        QCOMPARE(workRows("TECH01"), 1);
        QVERIFY(!frmPreview::isLoaded());
        QVERIFY(ptst::pdfFiles().isEmpty());
        QCOMPARE(
            count(
                "SELECT COUNT(*) FROM tbBuildUserUpdateLog WHERE Remarks = 'SAVE/PRINT EDITED RESULT{ACCNO:R1003}; HOSPNUM:L0001 ;IDNUM:8100001'"),
            2);
        // The composed sections of mode 5 are there all the same.
        QVERIFY(sections.RichTextBox(2)->Text().contains("C.T. SCAN SECTION"));
    }

    // The fill call takes 28 arguments without the case number and 29 with it, one more for
    // numCase.
    void caseNumberIsSentOnlyWhenAsked_data() {
        QTest::addColumn<bool>("useCaseNumber");
        QTest::addColumn<int>("arguments");
        QTest::newRow("off") << false << 28;
        QTest::newRow("on") << true << 29;
    }
    void caseNumberIsSentOnlyWhenAsked() {
        QFETCH(bool, useCaseNumber);
        QFETCH(int, arguments);
        ui::ScriptedUiHost host;
        session().RisSettings.PrintLayoutMode = 5;
        session().RisSettings.RtfLetterhead = useCaseNumber; // numbered setting 47
        printing::ResultForm f = ptst::r1003();
        f.txtNumcase = "NM-77";
        // Recording must be on before Preview, or lastFillArgs finds no call and returns an empty
        // list.
        db::connection().setRecording(true);
        printing::ResultSections sections;
        printing::Preview(f, sections);
        const QVariantList args = lastFillArgs();
        QCOMPARE(args.size(), arguments);
        // COALESCE turns a NULL numCase into an empty string, so the "off" row compares against an
        // empty QString.
        QCOMPARE(ptst::scalar("SELECT COALESCE(numCase, '') FROM tbRadioResult"),
                 useCaseNumber ? QString("NM-77") : QString());
    }

    // Each field holds a case of its own: an apostrophe in the surname, a blank doctor, a comma
    // inside the radiologist's name, a co-radiologist code with no name, and RTF with a quote and
    // backquotes.
    void valuesAreStoredAsTyped() {
        ui::ScriptedUiHost host;
        session().RisSettings.PrintLayoutMode = 5;
        printing::ResultForm f = ptst::r1003();
        f.txtSname = "O'NEIL";
        f.txtDoctor = "   "; // blank: no lone ", M.D."
        // As the result window shows a pending request's requested professional: a comma in the name.
        f.txtRadio = "SANTOS, MARIA L.";
        f.txtRadioID2 = "LD02"; // a code without a name sends no co-radiologist
        f.interpretationRtf = "{\\rtf1\\ansi The patient's `old` film.\\par}";
        printing::ResultSections sections;
        printing::Preview(f, sections);
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        const db::Recordset r = db::open(
            "SELECT PatientName, Doctor, Radiologist, Radiologist2, Verifier, Interpretation FROM tbRadioResult");
        // The apostrophe survives into PatientName unchanged, joined with the rest of r1003's name
        // after a comma.
        QCOMPARE(r.text("PatientName"), QString("O'NEIL, JUAN SANTOS"));
        QCOMPARE(r.text("Doctor"), QString());
        // The doctor master's name whatever form the window shows, the title
        // ("M.D., FPCR", a comma of its own) after it.
        QCOMPARE(r.text("Radiologist"), QString("MARIA LOPEZ SANTOS|M.D., FPCR"));
        QCOMPARE(r.text("Radiologist2"), QString());
        QCOMPARE(r.text("Verifier"), QString("MARIA LOPEZ SANTOS|Chief Radiologist"));
        // The interpretation RTF is stored exactly as the form held it, quote and backquotes
        // included.
        QCOMPARE(r.text("Interpretation"), f.interpretationRtf);
    }

    // With ResultFormatted on, Preview goes to the formatted report alone: no work table row, no
    // audit row, and exactly one PDF.
    void formattedResultWritesNoWorkRows() {
        ui::ScriptedUiHost host;
        ptst::directPrinting();
        session().DeptSetup.ResultFormatted = true;
        printing::ResultSections sections;
        printing::Preview(ptst::r1003(), sections);
        QCOMPARE(workRows("RAD01"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM tbBuildUserUpdateLog"), 0);
        QCOMPARE(ptst::pdfFiles().size(), 1); // one output, not two
    }

    // TECH01 is logged in before the print. Both the plain path and the formatted path refuse with
    // the same message and write no PDF.
    void viewOnlyUsersGetNoDirectPrint() {
        tst::TestDb::loginAs("TECH01", "tech01");
        ui::ScriptedUiHost host;
        ptst::directPrinting();
        printing::PrintVersion(ptst::r1003());
        QCOMPARE(host.lastText(), QString("Direct Printing Cancelled. (No Access)"));
        QVERIFY(ptst::pdfFiles().isEmpty());
        // The formatted report follows the same rule.
        host.clear();
        session().DeptSetup.ResultFormatted = true;
        printing::PrintVersion(ptst::r1003());
        QCOMPARE(host.lastText(), QString("Direct Printing Cancelled. (No Access)"));
        QVERIFY(ptst::pdfFiles().isEmpty());
    }

    // The template is moved into a subfolder of Reports and is still found. Once it is deleted,
    // the message names the path directly under Reports.
    void reportTemplateIsFoundWhereTheReportsAreLooked() {
        ui::ScriptedUiHost host;
        ptst::directPrinting();
        const QString reports = platform::os::programFolder() + "/Reports/";
        QDir().mkpath(reports + "customised");
        QVERIFY(QFile::rename(reports + "RadioResult.rpt", reports + "customised/RadioResult.rpt"));
        printing::PrintVersion(ptst::r1003());
        // The host's last text is the failure note, so a refused print shows why.
        QVERIFY2(ptst::pdfFiles().size() == 1, qPrintable(host.lastText()));
        QFile::remove(reports + "customised/RadioResult.rpt");
        printing::PrintVersion(ptst::r1003());
        // The whole message is compared word for word, folder path included.
        QCOMPARE(host.lastText(),
                 "The file " + reports + "RadioResult.rpt does not exists. Please contact IT department.");
    }

    // Each row leaves one field empty so exactly one check trips. NU with no radiologist asks for
    // the NucMed Physician. C1 with no radiologist asks for the RADIOLOGIST. CT with a radiologist
    // but no verifier gives the fingerprint message.
    void directPrintChecks_data() {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("radiologist");
        QTest::addColumn<QString>("verifier");
        QTest::addColumn<QString>("message");
        QTest::newRow("nuclear medicine") << "NU"
                                          << ""
                                          << "RAD01"
                                          << "Please fill up the entry for the NucMed Physician.";
        QTest::newRow("other department") << "C1"
                                          << ""
                                          << "RAD01"
                                          << "Please fill up the entry for the RADIOLOGIST.";
        QTest::newRow("no verifier yet") << "CT"
                                         << "LD01"
                                         << ""
                                         << "Fingerprint is not accepted. Unable to continue verifying the result.";
    }
    void directPrintChecks() {
        QFETCH(QString, department);
        QFETCH(QString, radiologist);
        QFETCH(QString, verifier);
        QFETCH(QString, message);
        ui::ScriptedUiHost host;
        printing::ResultForm f = ptst::r1003();
        f.propRevenueID = department;
        f.txtRadioID = radiologist;
        f.VerifierEmployeeCode = verifier;
        // asked and saved count calls of the confirmation and save callbacks. Both staying 0 shows
        // the checks refuse before either is reached. The third member is left empty.
        int asked = 0, saved = 0;
        QVERIFY(!printing::DirectPrintVerify(f, {[&](printing::ResultForm&) {
                                                     ++asked;
                                                     return true;
                                                 },
                                                 [&] { ++saved; },
                                                 {}}));
        QCOMPARE(host.lastText(), message);
        QCOMPARE(asked, 0);
        QCOMPARE(saved, 0);
        // A refused direct print writes no work table row for RAD01.
        QCOMPARE(workRows("RAD01"), 0);
    }

    // With DeptSetup.LoginID on, the work row and the audit row carry VerifiedEmployeeID (ADMIN),
    // not the verifier code RAD01. isReleased stays empty, so this path prints without marking the
    // result released.
    void directPrintUsesTheConfirmedEmployee() {
        ui::ScriptedUiHost host;
        Session& s = session();
        s.DeptSetup.LoginID = true;
        s.VerifiedEmployeeID = "ADMIN";
        printing::ResultForm f = ptst::r1003();
        f.VerifierEmployeeCode = "RAD01";
        // The confirmation callback always accepts, and the save callback does nothing.
        QVERIFY(printing::DirectPrintVerify(f, {[](printing::ResultForm&) { return true; }, [] {}, {}}));
        QCOMPARE(workRows("ADMIN"), 1);
        QCOMPARE(workRows("RAD01"), 0);
        QCOMPARE(ptst::scalar("SELECT EmployeeID FROM tbBuildUserUpdateLog"), QString("ADMIN"));
        QCOMPARE(ptst::pdfFiles().size(), 1);
        QCOMPARE(ptst::scalar("SELECT COALESCE(isReleased, '') FROM tbCTResult WHERE RequestNum = 'R1003'"), QString());
    }

    // A known code gives the full name "REYES, JUAN CRUZ" or, with full off, the initials "JCR".
    // An unknown code comes back as it was passed, and an empty code gives an empty result.
    void signatoryName_data() {
        QTest::addColumn<QString>("employee");
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("expected");
        QTest::newRow("full name") << "TECH01" << true << "REYES, JUAN CRUZ";
        QTest::newRow("the person's own initials") << "TECH01" << false << "JCR";
        QTest::newRow("unknown code") << "NOBODY" << true << "NOBODY";
        QTest::newRow("empty") << "" << true << "";
    }
    void signatoryName() {
        QFETCH(QString, employee);
        QFETCH(bool, full);
        QFETCH(QString, expected);
        QCOMPARE(printing::GetSignatoryName(employee, full), expected);
    }

    // Each row lists the installed printers, the answers queued for the questions, whether a PDF
    // results, and the last message. With no PDF printer, two answers are queued, and the last
    // question, answered No, cancels the print.
    void aPdfPrinterServesOneJobOnly_data() {
        QTest::addColumn<QStringList>("printers");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<QString>("lastMessage");
        const QString laser = "Office Laser";
        QTest::newRow("to PDF, then back to the paper printer")
            << QStringList{laser, platform::print::kMicrosoftPdf} << QList<int>{ui::vbYes} << true
            << "Do you want to Print this to PDF?";
        QTest::newRow("the other PDF printer") << QStringList{laser, platform::print::kPdfCreator}
                                               << QList<int>{ui::vbYes} << true << "Do you want to Print this to PDF?";
        QTest::newRow("no PDF printer: cancelled") << QStringList{laser} << QList<int>{ui::vbYes, ui::vbNo} << false
                                                   << "No PDF printer is installed. Print on the printer instead?";
    }
    void aPdfPrinterServesOneJobOnly() {
        QFETCH(QStringList, printers);
        QFETCH(QList<int>, answers);
        QFETCH(bool, printed);
        QFETCH(QString, lastMessage);
        namespace pp = platform::print;
        // The installed printer list is replaced for the test, and Office Laser is selected so the
        // test can check it is current again afterwards.
        pp::setInstalledPrintersForTests(printers);
        QVERIFY(pp::printer().select("Office Laser"));
        ui::ScriptedUiHost host;
        printing::WorkTableFill how;
        how.user = "RAD01";
        // The RAD01 work row is filled first because PrintResult prints from that row and fails
        // without it, as the next test shows.
        printing::FillPrintWorkTable(ptst::r1003(), how);
        // Answers are queued in order before the call that asks the questions.
        for (int a : answers) host.answer(a);
        QCOMPARE(printing::PrintResult("R1003", "L0001", "RAD01", "CT", "R1003"), printed);
        QCOMPARE(host.lastText(), lastMessage);
        QCOMPARE(ptst::pdfFiles().size(), printed ? 1 : 0);
        // The PDF holds exactly one page.
        if (printed) QCOMPARE(ptst::pdfPageCount(tst::TestDb::tempDir() + "/pdf/" + ptst::pdfFiles().first()), 1);
        QCOMPARE(pp::printer().DeviceName(), QString("Office Laser"));
    }

    // Without a work row, PrintResult refuses with "not found". A row inserted by hand whose
    // Radiologist and Verifier carry no "|title" part still prints both names.
    void printResultNeedsItsRowAndToleratesSignatoriesWithoutTitle() {
        ui::ScriptedUiHost host;
        QVERIFY(!printing::PrintResult("R1003", "L0001", "RAD01", "CT", "R1003"));
        QVERIFY(host.lastText().startsWith("The result to print was not found."));
        tst::TestDb::exec(
            "INSERT INTO tbRadioResult (UserID, AdmNum, CTNum, HospNum, RevenueID, Radiologist, Verifier, Interpretation) "
            "VALUES ('RAD01', '8100001', 'R1003', 'L0001', 'CT', 'MARIA SANTOS', 'JOSE RIZAL', '{\\rtf1 Normal study.\\par}');");
        host.answer(ui::vbNo);
        QVERIFY2(printing::PrintResult("R1003", "L0001", "RAD01", "CT", "R1003"), qPrintable(host.lastText()));
        // simplified collapses line breaks and runs of spaces, so phrases split across PDF lines
        // still match.
        const QString text = ptst::pdfText(platform::print::lastPdfFile()).simplified();
        QVERIFY(text.contains("Normal study."));
        QVERIFY(text.contains("JOSE RIZAL"));
    }
};

RIS_TEST(TstPrintCommands)
#include "tst_printcommands.moc"
