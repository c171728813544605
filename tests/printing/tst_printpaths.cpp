// A verified result printed through every print path to a PDF printer: the
// PDF's text holds the letterhead, the patient, the exam, the result body and
// the signatory. Printing from the preview releases a verified result in its
// own section's table and audits the release; a print that fails releases
// nothing. Template sections print the demo's CT template.
#include "printingtest.h"
#include "support/testrunner.h"

#include <platform/registry.h>
#include <printing/frmPreview.h>

using printing::frmPreview;

namespace {

// The six print routes under test. Data rows carry them as int, and the test casts them back to
// Path.
enum Path { ReportTemplate, Formatted, OwnLayout, TemplateSections, Version, DirectPrint };

// Runs the path; returns the PDF it wrote (empty when none).
QString printThrough(Path path, ui::ScriptedUiHost& host) {
    // Each case sets the session the route needs, then starts it. Report template uses mode 0, and
    // formatted sets ResultFormatted. Own layout (mode 3) and template sections (mode 2) go
    // through the preview window's first print button. Version picks version "1", and direct print
    // goes through DirectPrintVerify with RAD01 as verifier.
    Session& s = session();
    printing::ResultForm f = ptst::r1003();
    printing::ResultSections sections;
    switch (path) {
    case ReportTemplate:
        ptst::directPrinting();
        s.RisSettings.PrintLayoutMode = 0;
        printing::Preview(f, sections);
        break;
    case Formatted:
        ptst::directPrinting();
        s.DeptSetup.ResultFormatted = true;
        printing::Preview(f, sections);
        break;
    case OwnLayout:
    case TemplateSections:
        s.RisSettings.PrintLayoutMode = path == OwnLayout ? 3 : 2;
        printing::Preview(f, sections);
        // If the preview window did not open, no print can follow, and the empty return makes the
        // caller fail with the host's last message.
        if (!frmPreview::isLoaded()) return {};
        // The answer is queued before the click because the click asks its question during the
        // same call.
        host.answer(ui::vbYes); // "Do you want to Print this to PDF?"
        frmPreview::instance().findChild<QPushButton*>(QStringLiteral("btnPreview_0"))->click();
        break;
    case Version:
        ptst::directPrinting();
        f.SelectedVersion = QStringLiteral("1");
        printing::PrintVersion(f);
        break;
    case DirectPrint: {
        f.VerifierEmployeeCode = QStringLiteral("RAD01");
        int saved = 0;
        printing::DirectPrintVerify(f, {[](printing::ResultForm&) { return true; }, [&] { ++saved; }, {}});
        // The save callback must have run exactly once, or the route counts as having printed
        // nothing.
        if (saved != 1) return {};
        break;
    }
    }
    return platform::print::lastPdfFile();
}

} // namespace

class TstPrintPaths : public QObject {
    Q_OBJECT
private slots:
    void init() { ptst::fresh(); }
    void cleanup() { frmPreview::Unload(); }

    // The signatory text depends on the route: template sections print "MARIA SANTOS, M.D.", own
    // layout the full name with ", M.D.", and the rest the full name alone.
    void eachPathPrintsTheWholeResult_data() {
        QTest::addColumn<int>("path");
        QTest::addColumn<QString>("signatory");
        QTest::newRow("report template") << int(ReportTemplate) << "MARIA LOPEZ SANTOS";
        QTest::newRow("formatted report") << int(Formatted) << "MARIA LOPEZ SANTOS";
        QTest::newRow("own layout") << int(OwnLayout) << "MARIA LOPEZ SANTOS, M.D.";
        QTest::newRow("template sections") << int(TemplateSections) << "MARIA SANTOS, M.D.";
        QTest::newRow("version") << int(Version) << "MARIA LOPEZ SANTOS";
        QTest::newRow("direct print") << int(DirectPrint) << "MARIA LOPEZ SANTOS";
    }
    void eachPathPrintsTheWholeResult() {
        QFETCH(int, path);
        QFETCH(QString, signatory);
        ui::ScriptedUiHost host;
        const QString pdf = printThrough(Path(path), host);
        // Both a non-empty name and an existing file are required, and the host's last message
        // explains any failure.
        QVERIFY2(!pdf.isEmpty() && QFile::exists(pdf), qPrintable(host.lastText()));
        const QString text = ptst::pdfText(pdf).simplified();
        // Each expected piece is searched in the whitespace-collapsed text, and a miss prints the
        // whole text.
        for (const QString& expected :
             {QStringLiteral("Demo General Hospital"), QStringLiteral("DELA CRUZ"), QStringLiteral("CT SCAN CHEST"),
              QStringLiteral("2.1 cm nodule is seen in the right upper lobe"), signatory})
            QVERIFY2(text.contains(expected), qPrintable(expected + " not in: " + text));
    }

    // A print from the own-layout preview is checked for Letter size (612 x 792 points), page
    // numbering, the signed-out notice and no draft notice. The result is released in tbCTResult,
    // the release is audited, and the window closes.
    void ownLayoutPrintNumbersItsPagesAndReleasesTheVerifiedResult() {
        ui::ScriptedUiHost host;
        session().RisSettings.PrintLayoutMode = 3;
        printing::ResultSections sections;
        printing::Preview(ptst::r1003(), sections);
        // Any message shown instead of the window explains a failed check.
        QVERIFY2(frmPreview::isLoaded(), qPrintable(host.lastText()));
        // Another section became current meanwhile: the release still goes to the result's own table.
        session().CurrentRevenueID = "XR";
        session().CurrentResultTableName = "tbXrayResult";
        host.answer(ui::vbYes);
        // PrintClicked is called on the window directly rather than through a button.
        frmPreview::instance().PrintClicked();
        const QString text = ptst::pdfText(platform::print::lastPdfFile());
        QVERIFY(ptst::run("pdfinfo", {platform::print::lastPdfFile()})
                    .contains("612 x 792")); // the Letter paper of the printer it replaces
        QVERIFY(text.contains("Page 1 of 1"));
        QVERIFY(text.contains("REPORT ELECTRONICALLY SIGNED OUT"));
        QVERIFY(!text.contains("Unofficial Result"));
        // The release lands in tbCTResult although the session's current table was switched to
        // tbXrayResult.
        QCOMPARE(ptst::scalar("SELECT isReleased FROM tbCTResult WHERE RequestNum = 'R1003'"), QString("1"));
        QCOMPARE(ptst::scalar("SELECT Remarks FROM tbBuildUserUpdateLog WHERE Form = 'Result Print'"),
                 QString("RELEASED VERIFIED RESULT{R1003}; HOSPNUM:L0001"));
        QVERIFY(!frmPreview::isLoaded());
        // The PDF printer served this job only.
        QCOMPARE(platform::print::printer().DeviceName(), QString(platform::print::kMicrosoftPdf));
    }

    // Deleting the layout row of mode 1 makes PrintClicked refuse. The result stays unreleased, no
    // audit row is written, and the preview stays open.
    void aFailedPrintReleasesNothing() {
        ui::ScriptedUiHost host;
        session().RisSettings.PrintLayoutMode = 3;
        printing::ResultSections sections;
        printing::Preview(ptst::r1003(), sections);
        QVERIFY(frmPreview::isLoaded());
        // The printer's layout row is gone: the print is refused.
        tst::TestDb::exec("DELETE FROM tbRadioPrintAlignment WHERE LayoutMode = '1';");
        host.answer(ui::vbNo);
        frmPreview::instance().PrintClicked();
        QVERIFY(host.lastText().startsWith("No print layout is set up"));
        QCOMPARE(ptst::scalar("SELECT COALESCE(isReleased, '') FROM tbCTResult WHERE RequestNum = 'R1003'"),
                 QString(""));
        QCOMPARE(ptst::scalar("SELECT COUNT(*) FROM tbBuildUserUpdateLog WHERE Form = 'Result Print'"), QString("0"));
        QVERIFY(frmPreview::isLoaded()); // the window stays open
    }

    // R1007 with PropRequestStatus "Y" prints the draft notice, is not marked released, and writes
    // no print audit row.
    void aDraftPrintsTheDraftNoticeAndIsNotReleased() {
        ui::ScriptedUiHost host;
        session().RisSettings.PrintLayoutMode = 3;
        printing::ResultForm f = ptst::r1003();
        // All three request number fields are set together so every lookup of the form uses R1007.
        f.txtTransNo = f.txtTransNum = f.propRequestnum = "R1007";
        f.txtHospNo = "L0003";
        f.txtAdmNo = "810002B";
        f.PropRequestStatus = "Y";
        printing::ResultSections sections;
        printing::Preview(f, sections);
        QVERIFY(frmPreview::isLoaded());
        host.answer(ui::vbYes);
        frmPreview::instance().PrintClicked();
        const QString text = ptst::pdfText(platform::print::lastPdfFile()).simplified();
        QVERIFY2(text.contains("*Unofficial Result: This is a Draft Report"), qPrintable(text));
        QCOMPARE(ptst::scalar("SELECT COALESCE(isReleased, '') FROM tbCTResult WHERE RequestNum = 'R1007'"),
                 QString(""));
        QCOMPARE(ptst::scalar("SELECT COUNT(*) FROM tbBuildUserUpdateLog WHERE Form = 'Result Print'"), QString("0"));
    }
};

RIS_TEST(TstPrintPaths)
#include "tst_printpaths.moc"
