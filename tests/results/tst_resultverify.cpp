// Verifying a result in the result window: the road of a result from new to
// re-verified with the rows each step writes, the reason of edit, the edit
// limit, a save that fails half-way, and who may verify.
#include "support/controls.h"
#include "resultstest.h"
#include "support/testrunner.h"

#include <platform/grid/flexgrid.h>
#include <platform/richtext/richtextbox.h>
#include <platform/uihost.h>
#include <security/frmDeletePassword.h>

#include <platform/os.h>
#include <platform/print/Printer.h>
#include <platform/registry.h>

#include <QCheckBox>
#include <QDir>
#include <QProcess>
#include <QLineEdit>
#include <QToolButton>

using results::frmResultEntry;

namespace verifytst {
// Reads the first column of the first row the query returns, as an int; the checks below use it
// both for COUNT(*) results and for single stored numbers such as EditCount.
int count(const QString& sql) { return db::open(sql).value(0).toInt(); }
// Same as count, but returns the first column of the first row as text, for comparing a stored
// identifier or interpretation.
QString text(const QString& sql) { return db::open(sql).value(0).toString(); }
// Sends the posted DeferredDelete events at once, so windows that closed themselves with
// deleteLater are destroyed before a test checks openWindows() or opens the same request again.
void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
// Collects every audit remark in LogID order, so a test can compare the whole sequence of audit
// rows a save or print wrote, first to last.
QStringList audits() {
    QStringList out;
    const db::Recordset r = db::open("SELECT Remarks FROM tbBuildUserUpdateLog ORDER BY LogID");
    for (int i = 0; i < r.rowCount(); ++i) out << r.textAt(i, "Remarks");
    return out;
}
// The staff a verification needs, as the pickers would fill them.
void staff(frmResultEntry* w) {
    tst::ctl<QLineEdit>(*w, "txtRadTechID")->setText("TECH01");
    tst::ctl<QLineEdit>(*w, "txtRadTech")->setText("DELA CRUZ, JUAN");
}
// The suffix each expected audit remark in this file ends with; all the saves checked against it
// are of patient L0001.
const QString kAuditR1001 = " HOSPNUM:L0001 ;IDNUM:8100001";
// Prints go straight to the PDF printer, through the report templates.
void pdfPrinting() {
    // Switches the result window to print directly, so a print goes to the selected printer
    // without a preview step the scripted host would have to handle.
    platform::SaveSetting("QUORRAVIZIVEDUR", "RESULTENTRY", "DIRECTRESULTPRINTING", "1");
    // Layout mode 0 prints through the report templates copied below; tests that want the window's
    // own layout set another mode after calling this.
    session().RisSettings.PrintLayoutMode = 0;
    // The templates are copied from the source tree into the program folder's Reports directory,
    // where the print looks for them; a copy fails silently when the file is already there.
    const QString reports = platform::os::programFolder() + "/Reports/";
    QDir().mkpath(reports);
    for (const char* f : {"RadioResult.rpt", "RadioResult_Formatted.rpt", "Signature.rpt", "TechSignature.rpt"})
        QFile::copy(qEnvironmentVariable("VIZIVEDUR_SOURCE") + "/Reports/" + f, reports + f);
    namespace pp = platform::print;
    // PDFs land in the test database's temporary folder, so the verify-and-print tests can count
    // the files before and after a click.
    pp::setPdfFolder(tst::TestDb::tempDir() + "/pdf");
    // Only the two PDF printers are presented as installed, and the Microsoft one is selected, so
    // no real printer is ever reached.
    pp::setInstalledPrintersForTests({QLatin1String(pp::kMicrosoftPdf), QLatin1String(pp::kPdfCreator)});
    pp::printer().select(QLatin1String(pp::kMicrosoftPdf));
}
// Extracts a PDF's text with the pdftotext tool writing to standard output ("-"); when the tool is
// missing or exceeds the 60-second wait, the result is empty and a contains check against it
// fails.
QString pdfText(const QString& file) {
    QProcess p;
    p.start("pdftotext", {file, "-"});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace verifytst
using verifytst::audits;
using verifytst::count;
using verifytst::kAuditR1001;
using verifytst::staff;
using verifytst::text;

// Each slot opens the result window through rt::open as the work-list does, clicks its buttons,
// and checks the rows left in the database and the messages the scripted host recorded.
class TstResultVerify : public QObject {
    Q_OBJECT
private slots:
    // Each test starts from rt::fresh(), so rows written by one test, such as edit counts or file
    // numbers, are not seen by the next.
    void init() { rt::fresh(); }
    void cleanup() {
        // Any window a test left open is deleted, so a failed check never leaves a window that the
        // next test's openWindows() count would include.
        for (frmResultEntry* w : frmResultEntry::openWindows()) delete w;
        // The department switches tests set (edit limit, reasons, password, fingerprint,
        // radiologist rules) are reset here, so one test's switches never change the next test's
        // path.
        session().DeptSetup = DeptSetupRow{};
    }

    // An edit count that cannot be read refuses the verification, saying so.
    void unreadableEditCountRefuses() {
        // The scripted host records every message box instead of showing it, so host.shown is the
        // list of messages the window raised.
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        // With the column present, the check passes and shows nothing; this proves that the
        // refusal below comes from the unreadable column alone.
        QVERIFY(w->CheckWithEditCount());
        // Renaming the column makes the edit-count read fail; it is renamed back before any check,
        // so a failing check cannot leave the table broken for later tests.
        db::execute("ALTER TABLE tbVizivedurResults RENAME COLUMN EditCount TO EditCountGone");
        const bool allowed = w->CheckWithEditCount();
        db::execute("ALTER TABLE tbVizivedurResults RENAME COLUMN EditCountGone TO EditCount");
        QVERIFY(!allowed);
        QCOMPARE(host.shown.size(), 1);
        // Requiring more than the 26-character prefix checks that the message carries the
        // database's error text after it, not the prefix alone.
        QVERIFY2(host.lastText().startsWith("Edit count value invalid: ") && host.lastText().size() > 26,
                 qPrintable(host.lastText()));
    }

    // new -> draft -> verified -> edited (with a reason) -> re-verified.
    void statusTransitions() {
        ui::ScriptedUiHost host;
        // A limit of 2 verified edits; the walk below ends at an EditCount of 3, and the edit
        // limit test shows a count equal to the limit is still accepted once more.
        session().DeptSetup.ResultEdit = 2;
        // New: a draft.
        frmResultEntry* w = rt::open("R1001", "XR", "2", "L0001", "X");
        QVERIFY(w);
        tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->setText("CHEST PA\nDraft reading.");
        tst::ctl<QPushButton>(*w, "cmdSave")->click();
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        // A draft save stores no verifier: VerifyByID stays NULL.
        QVERIFY(db::open("SELECT VerifyByID FROM tbVizivedurResults WHERE RequestNum = 'R1001'").isNull("VerifyByID"));
        verifytst::settle();

        // Draft -> verified, unchanged text: the draft's first verification counts one edit.
        w = rt::open("R1001", "XR", "2", "L0001", QString());
        // An empty status argument makes the window take the status from the request row, which
        // the draft save moved to Y.
        QCOMPARE(w->PropRequestStatus, QString("Y"));
        staff(w);
        tst::ctl<QPushButton>(*w, "cmdSaveVerify")->click();
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        QCOMPARE(text("SELECT VerifyByID FROM tbVizivedurResults WHERE RequestNum = 'R1001'"), QString("RAD01"));
        // The draft's first verification counts one edit, and the count appears in both
        // tbVizivedurResults and the section's table tbXRResult.
        QCOMPARE(count("SELECT EditCount FROM tbVizivedurResults WHERE RequestNum = 'R1001'"), 1);
        QCOMPARE(count("SELECT EditCount FROM tbXRResult WHERE RequestNum = 'R1001'"), 1);
        QCOMPARE(text("SELECT VerifyByID FROM tbXRResult WHERE RequestNum = 'R1001'"), QString("RAD01"));
        // COALESCE would turn a NULL into 'unset', so the empty expected string proves Verifier1
        // holds an empty string, not NULL.
        QCOMPARE(text("SELECT COALESCE(Verifier1, 'unset') FROM tbXRResult WHERE RequestNum = 'R1001'"), QString());
        // The text as it stood before the verification, the draft text, becomes version one in
        // tbRadioResultHistory.
        QCOMPARE(count("SELECT COUNT(*) FROM tbRadioResultHistory WHERE RequestNum = 'R1001' AND Kind = 'Version'"), 1);
        QVERIFY(text("SELECT Interpretation FROM tbRadioResultHistory WHERE RequestNum = 'R1001' AND Kind = 'Version'")
                    .contains("Draft reading."));
        // mid(1) skips the draft save's audit row; the verification adds exactly one more, and no
        // print row since nothing was printed.
        QCOMPARE(audits().mid(1), QStringList({"SAVE EDITED RESULT;" + kAuditR1001})); // nothing printed, no print row
        QCOMPARE(w->PropRequestStatus, QString("V"));
        verifytst::settle();
        // A successful verification closes the window, so after settle none is left open.
        QVERIFY(frmResultEntry::openWindows().isEmpty());

        // Verified -> edited: with reasons enforced, the reason panel comes first and nothing is stored.
        session().DeptSetup.ResultEdit = 2;
        session().DeptSetup.ReasonEdit = true;
        // Opened without its letter, it is still edited as a verified result.
        w = rt::open("R1001", "XR", "2", "L0001", QString());
        // The View button is enabled because one version is already stored for R1001.
        QVERIFY(tst::ctl<QPushButton>(*w, "cmdView")->isEnabled()); // one version to list
        staff(w);
        tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->setText("CHEST PA\nEdited reading.");
        tst::ctl<QPushButton>(*w, "cmdSaveVerify")->click();
        // With ReasonEdit on, Verify only shows the reason panel and disables the entry area; the
        // unchanged EditCount of 1 shows nothing was stored yet.
        QVERIFY(tst::ctl<QFrame>(*w, "pctReasonEdit")->isVisibleTo(w));
        QVERIFY(!tst::ctl<QWidget>(*w, "pctEntry")->isEnabled());
        QCOMPARE(count("SELECT EditCount FROM tbVizivedurResults WHERE RequestNum = 'R1001'"), 1);
        // Save and Proceed wants a category and a reason.
        tst::ctl<QToolButton>(*w, "imgSaveReasonEdit")->click();
        QCOMPARE(host.lastText(), QString("Please select a category in the checklist."));
        tst::ctl<QCheckBox>(*w, "chkClassification_0")->click();
        // A reason of spaces only counts as blank, so the check must trim before testing for
        // emptiness.
        tst::ctl<QLineEdit>(*w, "txtReasonEdit")->setText("   ");
        tst::ctl<QToolButton>(*w, "imgSaveReasonEdit")->click();
        QCOMPARE(host.lastText(), QString("Reason for editting field is blank."));
        tst::ctl<QLineEdit>(*w, "txtReasonEdit")->setText("Wrong side; patient's left");
        tst::ctl<QToolButton>(*w, "imgSaveReasonEdit")->click();
        // Still exactly the two refusals above: the accepted reason stores the edit without a
        // further message.
        QCOMPARE(host.shown.size(), 2);
        QCOMPARE(count("SELECT EditCount FROM tbVizivedurResults WHERE RequestNum = 'R1001'"), 2);
        const db::Recordset v =
            db::open("SELECT Reason, ReasonCategory, Interpretation, SavedBy FROM tbRadioResultHistory "
                     "WHERE RequestNum = 'R1001' AND Kind = 'Version' AND EntryNo = 2");
        QCOMPARE(v.text("Reason"), QString("Wrong side; patient's left"));
        // The four categories are stored as flags joined by '|', in checkbox order; only
        // chkClassification_0 was checked, giving "1|0|0|0".
        QCOMPARE(v.text("ReasonCategory"), QString("1|0|0|0"));
        // Version two keeps the text as it was before this edit, while tbXRResult holds the edited
        // text.
        QVERIFY(v.text("Interpretation").contains("Draft reading.")); // the text as it stood before the edit
        QCOMPARE(v.text("SavedBy"), QString("RAD01"));
        QVERIFY(text("SELECT Interpretation FROM tbXRResult WHERE RequestNum = 'R1001'").contains("Edited reading."));
        verifytst::settle();
        QVERIFY(frmResultEntry::openWindows().isEmpty());

        // Re-verified, and the versions are listed and shown with their reasons.
        session().DeptSetup.ReasonEdit = false;
        w = rt::open("R1001", "XR", "2", "L0001", QString());
        tst::ctl<QPushButton>(*w, "cmdView")->click();
        QVERIFY(tst::ctl<QFrame>(*w, "pctPrevious")->isVisibleTo(w));
        // Two versions are stored at this point, and the version grid counts three rows.
        QCOMPARE(tst::ctl<grid::FlexGrid>(*w, "grdVersions")->Rows(), 3);
        tst::ctl<grid::FlexGrid>(*w, "grdVersions")->setRow(2);
        // Double-clicking row 2 loads that version's reason, category and text into the panel and
        // makes "2" the selected version.
        emit tst::ctl<grid::FlexGrid>(*w, "grdVersions")->DblClick();
        QCOMPARE(tst::ctl<QLineEdit>(*w, "txtReasonEdit")->text(), QString("Wrong side; patient's left"));
        QVERIFY(tst::ctl<QCheckBox>(*w, "chkClassification_0")->isChecked());
        QVERIFY(tst::ctl<richtext::RichTextBox>(*w, "txtPrevResult")->Text().contains("Draft reading."));
        QCOMPARE(w->SelectedVersion, QString("2"));
        // Closing the list with the version still shown: the shown reason never
        // passes for the reason of a new edit.
        tst::ctl<QToolButton>(*w, "imgClosePrevious")->click();
        // Closing the list clears the reason and its categories, so the reason of version 2 cannot
        // be stored again as the reason of the next edit.
        QVERIFY(tst::ctl<QLineEdit>(*w, "txtReasonEdit")->text().isEmpty());
        QVERIFY(!tst::ctl<QCheckBox>(*w, "chkClassification_0")->isChecked());
        QVERIFY(!tst::ctl<QFrame>(*w, "pctResultVersion")->isVisibleTo(w));
        // The entry area is enabled again after the list closes, so the next verification can be
        // made from the same window.
        QVERIFY(tst::ctl<QWidget>(*w, "pctEntry")->isEnabled());
        tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->setText("CHEST PA\nFinal reading.");
        tst::ctl<QPushButton>(*w, "cmdSaveVerify")->click();
        // No new message: with ReasonEdit now off, the re-verification asks for no reason.
        QCOMPARE(host.shown.size(), 2);
        // The third verification raises EditCount to 3 in both tables and adds a third version
        // row.
        QCOMPARE(count("SELECT EditCount FROM tbVizivedurResults WHERE RequestNum = 'R1001'"), 3);
        QCOMPARE(count("SELECT EditCount FROM tbXRResult WHERE RequestNum = 'R1001'"), 3);
        QCOMPARE(count("SELECT COUNT(*) FROM tbRadioResultHistory WHERE RequestNum = 'R1001' AND Kind = 'Version'"), 3);
    }

    // A new result verified at once: one result row carrying the verifier, no edit, no version.
    void newResultVerifiedAtOnce() {
        ui::ScriptedUiHost host;
        // Status X opens R1001 as a new result with nothing stored.
        frmResultEntry* w = rt::open("R1001", "XR", "2", "L0001", "X");
        staff(w);
        tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->setText("CHEST PA\nNormal.");
        tst::ctl<QPushButton>(*w, "cmdSaveVerify")->click();
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        QCOMPARE(count("SELECT COUNT(*) FROM tbVizivedurResults WHERE RequestNum = 'R1001' AND VerifyByID = 'RAD01'"),
                 1);
        // COALESCE maps a NULL EditCount to 0, so this accepts either NULL or 0; both mean no edit
        // was counted.
        QCOMPARE(count("SELECT COALESCE(EditCount, 0) FROM tbVizivedurResults WHERE RequestNum = 'R1001'"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM tbRadioResultHistory WHERE RequestNum = 'R1001'"), 0);
        // Exactly one audit row for the whole save; a new result verified at once writes no
        // history row.
        QCOMPARE(audits(), QStringList({"SAVE EDITED RESULT;" + kAuditR1001}));
    }

    // The print row of the audit tells of a print that was put out: none after
    // a plain Verify, none when the print failed and was reported.
    void printRowOnlyForAPrintPutOut_data() {
        // print chooses Verify & Print over Verify; templatePresent decides whether
        // RadioResult.rpt exists; printRow is the expected second audit row.
        QTest::addColumn<bool>("print");
        QTest::addColumn<bool>("templatePresent");
        QTest::addColumn<bool>("printRow");
        QTest::newRow("verify only") << false << true << false;
        QTest::newRow("verify and print") << true << true << true;
        QTest::newRow("print fails") << true << false << false;
    }
    void printRowOnlyForAPrintPutOut() {
        QFETCH(bool, print);
        QFETCH(bool, templatePresent);
        QFETCH(bool, printRow);
        ui::ScriptedUiHost host;
        verifytst::pdfPrinting();
        const QString rpt = platform::os::programFolder() + "/Reports/RadioResult.rpt";
        // Removing the template makes the print fail after the verification has been stored.
        if (!templatePresent) QFile::remove(rpt);
        // The guard copies the template back when the test leaves, even through a failed check, so
        // the following tests print again.
        const auto restore = qScopeGuard([rpt] {
            if (!QFile::exists(rpt))
                QFile::copy(qEnvironmentVariable("VIZIVEDUR_SOURCE") + "/Reports/RadioResult.rpt", rpt);
        });
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")
            ->setText("CHEST PA AND LATERAL\nNo active chest disease.");
        (print ? tst::ctl<QPushButton>(*w, "cmdPrintVerify") : tst::ctl<QPushButton>(*w, "cmdSaveVerify"))->click();
        // The verification is stored in all three rows, including the one whose print fails.
        QCOMPARE(count("SELECT COUNT(*) FROM tbVizivedurResults WHERE RequestNum = 'R1002' AND VerifyByID = 'RAD01'"),
                 1);
        if (templatePresent) QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        else QVERIFY(host.lastText().contains("RadioResult.rpt does not exists"));
        QStringList expected{"SAVE EDITED RESULT;" + kAuditR1001};
        if (printRow) expected << "SAVE/PRINT EDITED RESULT;" + kAuditR1001;
        QCOMPARE(audits(), expected);
        verifytst::settle();
        // The window closes after the save even when the print failed.
        QVERIFY(frmResultEntry::openWindows().isEmpty()); // the sequence ends as before
    }

    // Verify & Print audits its print once, whatever the print layout: the
    // preview it runs for the own layout writes no row of its own. The
    // Preview button on its own still audits its print.
    void printAuditedOnce_data() {
        QTest::addColumn<int>("layoutMode");
        QTest::newRow("report template") << 0;
        // Mode 5 fills the work table and composes the window's own layout through a preview that
        // shows nothing; the test checks that this preview writes no audit row of its own.
        QTest::newRow("own layout") << 5; // fills the work table and composes, shows nothing
    }
    void printAuditedOnce() {
        QFETCH(int, layoutMode);
        ui::ScriptedUiHost host;
        verifytst::pdfPrinting();
        session().RisSettings.PrintLayoutMode = layoutMode;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")
            ->setText("CHEST PA AND LATERAL\nNo active chest disease.");
        tst::ctl<QPushButton>(*w, "cmdPrintVerify")->click();
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        QCOMPARE(audits(),
                 QStringList({"SAVE EDITED RESULT;" + kAuditR1001, "SAVE/PRINT EDITED RESULT;" + kAuditR1001}));
        // Both audit rows carry RAD01, the session's user, as employee.
        QCOMPARE(count("SELECT COUNT(*) FROM tbBuildUserUpdateLog WHERE EmployeeID = 'RAD01'"), 2);
        verifytst::settle();
        QVERIFY(frmResultEntry::openWindows().isEmpty());

        // The audit table is emptied so the Preview button's own rows can be counted alone.
        db::execute("DELETE FROM tbBuildUserUpdateLog");
        // Opened as verified (V), so printing needs no save first.
        w = rt::open("R1002", "XR", "2", "L0001", "V");
        QVERIFY(w);
        tst::ctl<QPushButton>(*w, "cmdPrint1")->click();
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        const QStringList rows = audits();
        QCOMPARE(rows.size(), 1);
        // The Preview button writes its own single row, whose remark starts with an ACCNO field
        // instead of the save's suffix.
        QVERIFY2(rows.first().startsWith("SAVE/PRINT EDITED RESULT{ACCNO:"), qPrintable(rows.first()));
    }

    // With the department's login switch on, a verification confirmed by the
    // password signs its save, its audit rows and its print rows with the
    // employee confirmed there, never with an override an earlier action
    // left in the session (nor with nobody when none was ever given).
    void actingEmployeeIsTheOneConfirmed_data() {
        QTest::addColumn<QString>("leftOver"); // the session's override employee before the action
        QTest::addColumn<bool>("print");
        QTest::newRow("stale override, verify") << "OLD99" << false;
        QTest::newRow("stale override, verify and print") << "OLD99" << true;
        QTest::newRow("no override given yet") << "" << true;
    }
    void actingEmployeeIsTheOneConfirmed() {
        QFETCH(QString, leftOver);
        QFETCH(bool, print);
        Session& s = session();
        // With both switches on, verifying asks for a password and the confirmed employee must
        // sign what is written.
        s.DeptSetup.VerifyByPassword = true;
        s.DeptSetup.LoginID = true;
        s.RisSettings.PrintLayoutMode = 5;
        // The override left in the session before the action; the empty value covers a session
        // where none was ever given.
        s.VerifiedEmployeeID = leftOver;
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        // Every modal the window opens is answered here: anything but the password dialog aborts
        // the test, and the dialog is filled with RAD01's code and password and confirmed.
        host.onModal([&](QDialog* d) {
            auto* f = qobject_cast<frmDeletePassword*>(d);
            if (!f) qFatal("expected the password dialog, got %s", qPrintable(d->objectName()));
            f->findChild<QLineEdit*>("txtUserid")->setText("RAD01");
            f->findChild<QLineEdit*>("txtPassword")->setText("rad01");
            f->cmdEnter_Click();
            return d->result();
        });
        tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")
            ->setText("CHEST PA AND LATERAL\nSigned by the one confirmed.");
        (print ? tst::ctl<QPushButton>(*w, "cmdPrintVerify") : tst::ctl<QPushButton>(*w, "cmdSaveVerify"))->click();
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        QCOMPARE(count("SELECT COUNT(*) FROM tbVizivedurResults WHERE RequestNum = 'R1002' AND VerifyByID = 'RAD01'"),
                 1);
        // The confirmed employee is stored as transcriber too, not the leftover OLD99.
        QCOMPARE(text("SELECT TranscribedByID FROM tbXRResult WHERE RequestNum = 'R1002'"), QString("RAD01"));
        QCOMPARE(count("SELECT COUNT(*) FROM tbBuildUserUpdateLog"), print ? 2 : 1);
        QCOMPARE(count("SELECT COUNT(*) FROM tbBuildUserUpdateLog WHERE EmployeeID = 'RAD01'"), print ? 2 : 1);
        // No print work row belongs to anyone but RAD01; the next check requires one such row only
        // when the result was printed.
        QCOMPARE(count("SELECT COUNT(*) FROM tbRadioResult WHERE UserID <> 'RAD01'"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM tbRadioResult WHERE UserID = 'RAD01'"), print ? 1 : 0);
        // The action reads the confirmed employee without writing it back to the session's
        // override.
        QCOMPARE(s.VerifiedEmployeeID, leftOver); // the override itself is left as it was
    }

    // The file number stored with a verifying save: the number the series
    // proposed moves the series past it in the same save; a typed free
    // number leaves the series; another patient's number refuses the save.
    void fileNumberOfTheSave_data() {
        // An empty typed value means the test clicks the new-number button instead of typing a
        // number.
        QTest::addColumn<QString>("typed"); // empty: "*New"
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<bool>("verified");
        // Counter 41 with prefix XR- proposes XR-42; the save stores XR-42 and moves the counter
        // to 42.
        QTest::newRow("proposed") << ""
                                  << "XR-42"
                                  << "42" << true;
        // A typed free number XR-7 is stored as typed and the counter stays at 41.
        QTest::newRow("typed, free") << "XR-7"
                                     << "XR-7"
                                     << "41" << true;
        // XR-5 belongs to L0002, so the save is refused: no file number for L0001, counter still
        // 41, no result row.
        QTest::newRow("another patient's") << "XR-5"
                                           << ""
                                           << "41" << false;
    }
    void fileNumberOfTheSave() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, counter);
        QFETCH(bool, verified);
        session().RisSettings.FileNumEntry = true;
        // The counter and prefix the rows above depend on; the file-number table is then cleared
        // for XR and given L0002's XR-5 alone.
        db::execute("UPDATE tbRadioSetup SET FileNumber = '41', FileNoPrefix = 'XR-' WHERE Department = 'XR'");
        db::execute("DELETE FROM tbRadFileNum WHERE RevenueID = 'XR'");
        db::execute("INSERT INTO tbRadFileNum (RevenueID, HospNum, FileNum) VALUES ('XR', 'L0002', 'XR-5')");
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1001", "XR", "2", "L0001", "X");
        QVERIFY(w);
        staff(w);
        // The field is cleared first, so only the typed or proposed number can reach the save.
        tst::ctl<QLineEdit>(*w, "txtFileNo")->clear();
        if (typed.isEmpty()) tst::ctl<QPushButton>(*w, "CmdNewFileNo")->click();
        else tst::ctl<QLineEdit>(*w, "txtFileNo")->setText(typed);
        tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->setText("CHEST PA\nNormal.");
        tst::ctl<QPushButton>(*w, "cmdSaveVerify")->click();
        const db::Recordset r =
            db::open("SELECT FileNum FROM tbRadFileNum WHERE RevenueID = 'XR' AND HospNum = 'L0001'");
        // An empty recordset stands for no file number stored, matching the empty expected value.
        QCOMPARE(r.isEmpty() ? QString() : r.text("FileNum"), stored);
        QCOMPARE(text("SELECT FileNumber FROM tbRadioSetup WHERE Department = 'XR'"), counter);
        QCOMPARE(count("SELECT COUNT(*) FROM tbVizivedurResults WHERE RequestNum = 'R1001'"), verified ? 1 : 0);
        if (!verified) QCOMPARE(host.lastText(), QString("File number XR-5 already belongs to hospital number L0002."));
    }

    // Verify & Print: the result is stored as verified, then printed (here by
    // the report template to the PDF printer) from the verifier's work rows.
    void verifyAndPrint() {
        ui::ScriptedUiHost host;
        verifytst::pdfPrinting();
        const QDir pdfs(tst::TestDb::tempDir() + "/pdf");
        // The PDFs already present are counted, so exactly one new file must appear after the
        // click.
        const int before = pdfs.entryList({"*.pdf"}, QDir::Files).size();
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")
            ->setText("CHEST PA AND LATERAL\nNo active chest disease. Verified and printed.");
        tst::ctl<QPushButton>(*w, "cmdPrintVerify")->click();
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        QCOMPARE(count("SELECT COUNT(*) FROM tbVizivedurResults WHERE RequestNum = 'R1002' AND VerifyByID = 'RAD01'"),
                 1);
        // The print reads the verifier's work rows in tbRadioResult, so at least one must exist
        // for RAD01.
        QVERIFY(count("SELECT COUNT(*) FROM tbRadioResult WHERE UserID = 'RAD01'") > 0);
        // Sorted by time, newest first, so after.first() is the PDF this print made.
        const QStringList after = pdfs.entryList({"*.pdf"}, QDir::Files, QDir::Time);
        QCOMPARE(after.size(), before + 1);
        // The PDF's text must contain the text typed in the window, proving the verified text was
        // printed and not an earlier stored one.
        QVERIFY(verifytst::pdfText(pdfs.filePath(after.first())).contains("Verified and printed."));
        QCOMPARE(audits().last(), "SAVE/PRINT EDITED RESULT;" + kAuditR1001);
    }

    // Draft & Print stores the draft, then prints it; a draft that cannot be
    // stored (here: another patient's file number) prints nothing.
    void draftAndPrint_data() {
        QTest::addColumn<QString>("fileNumber");
        QTest::addColumn<bool>("printed");
        QTest::newRow("stored and printed") << "" << true;
        // XR-5 is L0002's number, so this draft is refused before anything is printed.
        QTest::newRow("not stored, not printed") << "XR-5" << false;
    }
    void draftAndPrint() {
        QFETCH(QString, fileNumber);
        QFETCH(bool, printed);
        ui::ScriptedUiHost host;
        verifytst::pdfPrinting();
        // File-number entry is on only for the refused case, so the stored case saves without
        // touching file numbers.
        session().RisSettings.FileNumEntry = !fileNumber.isEmpty();
        db::execute("INSERT INTO tbRadFileNum (RevenueID, HospNum, FileNum) VALUES ('XR', 'L0002', 'XR-5')");
        const QDir pdfs(tst::TestDb::tempDir() + "/pdf");
        const int before = pdfs.entryList({"*.pdf"}, QDir::Files).size();
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        if (!fileNumber.isEmpty()) tst::ctl<QLineEdit>(*w, "txtFileNo")->setText(fileNumber);
        tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")
            ->setText("CHEST PA AND LATERAL\nA draft printed for review.");
        // cmdPrint saves as a draft and then prints; VerifyByID must stay NULL in both cases.
        tst::ctl<QPushButton>(*w, "cmdPrint")->click();
        QCOMPARE(
            text("SELECT Interpretation FROM tbXRResult WHERE RequestNum = 'R1002'").contains("printed for review"),
            printed);
        QVERIFY(db::open("SELECT VerifyByID FROM tbVizivedurResults WHERE RequestNum = 'R1002'").isNull("VerifyByID"));
        QCOMPARE(pdfs.entryList({"*.pdf"}, QDir::Files).size(), before + (printed ? 1 : 0));
        if (!printed) {
            QCOMPARE(host.lastText(), QString("File number XR-5 already belongs to hospital number L0002."));
            // The only message is the refusal; no print error follows it.
            QCOMPARE(host.shown.size(), 1);
        }
    }

    // The edit limit: a verified result whose count equals the limit may be
    // verified once more; above it, refused with the limit named.
    void editLimit_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("accepted");
        // With a limit of 1, a stored count of 1 equals the limit and is accepted once more,
        // raising it to 2 and adding one version.
        QTest::newRow("count at the limit") << 1 << true;
        // A count of 2 exceeds the limit of 1: refused, the count stays 2 and no version is
        // written.
        QTest::newRow("count raised past it meanwhile") << 2 << false;
    }
    void editLimit() {
        QFETCH(int, stored);
        QFETCH(bool, accepted);
        ui::ScriptedUiHost host;
        session().DeptSetup.ResultEdit = 1;
        frmResultEntry* w = rt::open("R1003", "CT", "1", "L0001", "V");
        QVERIFY(w);
        // The button is enabled at opening, so the limit is checked again at the click against the
        // count then stored.
        QVERIFY(tst::ctl<QPushButton>(*w, "cmdSaveVerify")->isEnabled());
        // The count is raised after opening, so the refusal must come from a fresh read at save
        // time.
        db::execute("UPDATE tbVizivedurResults SET EditCount = ? WHERE RequestNum = 'R1003'", {stored});
        tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->setText("CT SCAN CHEST\nNodule unchanged.");
        tst::ctl<QPushButton>(*w, "cmdSaveVerify")->click();
        QCOMPARE(count("SELECT EditCount FROM tbVizivedurResults WHERE RequestNum = 'R1003'"), accepted ? 2 : stored);
        QCOMPARE(count("SELECT COUNT(*) FROM tbRadioResultHistory WHERE RequestNum = 'R1003'"), accepted ? 1 : 0);
        if (!accepted) {
            QCOMPARE(
                host.lastText(),
                QString(
                    "Cannot edit verified result more than 1 times. Please contact IT Department for setting assistance."));
            QCOMPARE(host.shown.last().title, QString("ATTENTION"));
            QVERIFY(
                text("SELECT Interpretation FROM tbCTResult WHERE RequestNum = 'R1003'").contains("biopsy suggested"));
            QCOMPARE(frmResultEntry::openWindows().size(), 1);
        } else {
            QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
            QCOMPARE(count("SELECT EditCount FROM tbCTResult WHERE RequestNum = 'R1003'"), 2);
        }
    }

    // A save that fails at its last statement leaves the stored result, its
    // edit count and its versions as they were, reports the failure, writes
    // no audit row and keeps the window with the text.
    void failedSaveKeepsThePreviousVersion_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("revenue");
        QTest::addColumn<QString>("gtype");
        QTest::addColumn<QString>("table");
        // Two cases: a draft being verified (R1002, XR) and a verified result being edited (R1003,
        // CT); the result table is named per section.
        QTest::newRow("draft verified") << "R1002"
                                        << "XR"
                                        << "2"
                                        << "tbXRResult";
        QTest::newRow("verified edited") << "R1003"
                                         << "CT"
                                         << "1"
                                         << "tbCTResult";
    }
    void failedSaveKeepsThePreviousVersion() {
        QFETCH(QString, request);
        QFETCH(QString, revenue);
        QFETCH(QString, gtype);
        QFETCH(QString, table);
        ui::ScriptedUiHost host;
        // An empty status makes the window take the status from the request row.
        frmResultEntry* w = rt::open(request, revenue, gtype, "L0001", QString());
        QVERIFY(w);
        staff(w);
        // The interpretation and the edit count and verifier are read before the save, to compare
        // them unchanged afterwards.
        const QString before = text("SELECT Interpretation FROM " + table + " WHERE RequestNum = '" + request + "'");
        const db::Recordset stored =
            db::open("SELECT EditCount, VerifyByID FROM tbVizivedurResults WHERE RequestNum = ?", {request});
        // Dropping the audit table makes the save fail at its last statement; the guard recreates
        // it when the test leaves, even through a failed check.
        tst::TestDb::exec("DROP TABLE tbBuildUserUpdateLog;\n");
        const auto restore = qScopeGuard([] {
            tst::TestDb::exec(
                "CREATE TABLE tbBuildUserUpdateLog (LogID {AUTOINC}, EmployeeID VARCHAR(20), Form VARCHAR(20), "
                "Remarks TEXT, LogDate {DATETIME});\n");
        });
        tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->setText("A verified text that must not be lost.");
        tst::ctl<QPushButton>(*w, "cmdSaveVerify")->click();
        // The failure is reported as exactly one message.
        QCOMPARE(host.shown.size(), 1); // the failure, reported once
        QCOMPARE(text("SELECT Interpretation FROM " + table + " WHERE RequestNum = '" + request + "'"), before);
        const db::Recordset after =
            db::open("SELECT EditCount, VerifyByID FROM tbVizivedurResults WHERE RequestNum = ?", {request});
        QCOMPARE(after.text("EditCount"), stored.text("EditCount"));
        QCOMPARE(after.text("VerifyByID"), stored.text("VerifyByID"));
        // No version row either, so the history is rolled back with the result.
        QCOMPARE(count("SELECT COUNT(*) FROM tbRadioResultHistory WHERE Kind = 'Version' AND RequestNum = '" + request +
                       "'"),
                 0);
        verifytst::settle();
        // After settle the window is still open, holding the typed text with Verify enabled, so
        // the user can try again.
        QCOMPARE(frmResultEntry::openWindows().size(), 1);
        QCOMPARE(tst::ctl<richtext::RichTextBox>(*w, "txtInterpretation")->Text().trimmed(),
                 QString("A verified text that must not be lost."));
        QVERIFY(tst::ctl<QPushButton>(*w, "cmdSaveVerify")->isEnabled());
    }

    // Who may verify: the verification-rights row decides for the section,
    // also after the right password; a password of another employee is a
    // mismatch and never changes the session's user.
    void verifierRights_data() {
        QTest::addColumn<QString>("access");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("verified");
        // The refusal message names X-RAY, the section this window is opened for.
        const QString noRights = "The user who's trying to verify the result has no rights to verify X-RAY results.";
        // The rows differ in the Access list kept for RAD01 and in what is typed in the password
        // dialog; '|1|2|' lets RAD01 verify here, '|1|3|' and an empty list do not.
        QTest::newRow("rights, right password") << "|1|2|"
                                                << "RAD01"
                                                << "rad01" << QStringList() << true;
        QTest::newRow("no rights, right password") << ""
                                                   << "RAD01"
                                                   << "rad01" << QStringList{noRights} << false;
        QTest::newRow("another section's rights") << "|1|3|"
                                                  << "RAD01"
                                                  << "rad01" << QStringList{noRights} << false;
        // TECH01 confirming with its own password is a mismatch, since RAD01 is the session's
        // user.
        QTest::newRow("another employee's password") << "|1|2|"
                                                     << "TECH01"
                                                     << "tech01" << QStringList{"ID Mismatched. Try Again?"} << false;
        // An empty code makes the handler press Escape and reject the dialog.
        QTest::newRow("dialog closed") << "|1|2|"
                                       << ""
                                       << "" << QStringList{"Access Denied! Try Again?"} << false;
    }
    void verifierRights() {
        QFETCH(QString, access);
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QStringList, messages);
        QFETCH(bool, verified);
        db::execute("UPDATE tbVerifyRights SET Access = ? WHERE EmployeeId = 'RAD01'", {access});
        session().DeptSetup.VerifyByPassword = true;
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        // The handler answers the password dialog as the row says and returns the dialog's result
        // to the window.
        host.onModal([&](QDialog* d) {
            auto* f = qobject_cast<frmDeletePassword*>(d);
            if (!f) qFatal("expected the password dialog, got %s", qPrintable(d->objectName()));
            if (code.isEmpty()) {
                QTest::keyClick(f->findChild<QLineEdit*>("txtPassword"), Qt::Key_Escape);
                return int(QDialog::Rejected);
            }
            f->findChild<QLineEdit*>("txtUserid")->setText(code);
            f->findChild<QLineEdit*>("txtPassword")->setText(password);
            f->cmdEnter_Click();
            return d->result();
        });
        // Every "Try Again?" question is answered No, so each refusal shows one message and the
        // attempt ends.
        host.answer(ui::vbNo);
        tst::ctl<QPushButton>(*w, "cmdSaveVerify")->click();
        QStringList shown;
        for (const auto& m : host.shown) shown << m.text;
        QCOMPARE(shown, messages);
        QCOMPARE(count("SELECT COUNT(*) FROM tbVizivedurResults WHERE RequestNum = 'R1002' AND VerifyByID = 'RAD01'"),
                 verified ? 1 : 0);
        // No row, not even another employee's correct password, changes the session's current
        // user.
        QCOMPARE(session().CurrentUser->employeecode(), QString("RAD01"));
    }

    // Where only doctors verify, a doctor verifies another doctor's reading
    // only when the department allows it; his own reading always.
    void doctorRule_data() {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<bool>("otherAllowed");
        QTest::addColumn<bool>("verified");
        // With only radiologists verifying, RAD01 may verify a reading by LD01, and one by LD02
        // only when EditResultSameUser is on.
        QTest::newRow("own reading") << "LD01" << false << true;
        QTest::newRow("another's reading") << "LD02" << false << false;
        QTest::newRow("another's reading, allowed") << "LD02" << true << true;
    }
    void doctorRule() {
        QFETCH(QString, reader);
        QFETCH(bool, otherAllowed);
        QFETCH(bool, verified);
        session().DeptSetup.ResultUpdateOnlyByRadiologist = true;
        session().DeptSetup.EditResultSameUser = otherAllowed;
        ui::ScriptedUiHost host;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        tst::ctl<QLineEdit>(*w, "txtRadioID")->setText(reader);
        // The name typed with the reader's code is the one the refusal message quotes.
        tst::ctl<QLineEdit>(*w, "txtRadiologist")->setText(reader == "LD01" ? "MARIA SANTOS" : "PEDRO SANTIAGO");
        tst::ctl<QPushButton>(*w, "cmdSaveVerify")->click();
        QCOMPARE(count("SELECT COUNT(*) FROM tbVizivedurResults WHERE RequestNum = 'R1002' AND VerifyByID = 'RAD01'"),
                 verified ? 1 : 0);
        if (!verified)
            QCOMPARE(host.lastText(),
                     QString("You are about to verify PEDRO SANTIAGO's findings. Unable to continue.\n\n"));
    }

    // Who may verify the open result by the fingerprint rule. The demo's
    // R1002 is read by LD01 (RAD01's doctor record) with LR12 as second
    // reader; R1001 has no stored result.
    void fingerprintRule_data() {
        QTest::addColumn<QString>("request");
        // Each boolean column sets one department switch or enrollment; "-" in the reader columns
        // leaves the demo's stored value.
        QTest::addColumn<bool>("byFinger"); // the department verifies by fingerprint
        QTest::addColumn<bool>("enrolled"); // RAD01 has a finger enrolled
        QTest::addColumn<bool>("onlyRadiologist"); // only radiologists verify
        QTest::addColumn<QString>("first"); // the stored first reader ("-": as the demo has it)
        QTest::addColumn<QString>("second"); // the stored second reader ("-": as the demo has it)
        QTest::addColumn<bool>("may");
        QTest::newRow("anyone with a code") << "R1002" << false << false << false << "LD02"
                                            << "-" << true;
        QTest::newRow("by finger, no finger enrolled") << "R1002" << true << false << false << "-"
                                                       << "-" << false;
        QTest::newRow("by finger, enrolled") << "R1002" << true << true << false << "LD02"
                                             << "-" << true;
        QTest::newRow("own reading, doctor code") << "R1002" << false << false << true << "-"
                                                  << "-" << true;
        QTest::newRow("own reading, user code") << "R1002" << false << false << true << "RAD01"
                                                << "-" << true;
        QTest::newRow("own reading by finger") << "R1002" << true << true << true << "-"
                                               << "-" << true;
        QTest::newRow("another doctor's reading") << "R1002" << false << false << true << "LD02"
                                                  << "-" << false;
        QTest::newRow("second reader") << "R1002" << false << false << true << "LD02"
                                       << "LD01" << true;
        // An empty first reader is stored as NULL; with no first reader, RAD01 may verify.
        QTest::newRow("no first reader") << "R1002" << false << false << true << ""
                                         << "-" << true;
        // R1001 has no stored result, so the rule refuses even when other switches would allow it.
        QTest::newRow("no stored result") << "R1001" << false << false << true << "-"
                                          << "-" << false;
    }
    void fingerprintRule() {
        QFETCH(QString, request);
        QFETCH(bool, byFinger);
        QFETCH(bool, enrolled);
        QFETCH(bool, onlyRadiologist);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, may);
        ui::ScriptedUiHost host;
        // Enrollment is a fingerprint row for RAD01 with finger RI.
        if (enrolled)
            db::execute("INSERT INTO tbFingerPrint (Empnum, Finger, FingerPrint) VALUES ('RAD01', 'RI', ?)",
                        {QByteArray("print")});
        if (first != "-")
            db::execute("UPDATE tbVizivedurResults SET RadiologistID = ? WHERE RequestNum = ?",
                        {first.isEmpty() ? QVariant() : QVariant(first), request});
        if (second != "-")
            db::execute("UPDATE tbXRResult SET CoRadiologistID = ? WHERE RequestNum = ?", {second, request});
        session().DeptSetup.VerifyByFingerPrint = byFinger;
        session().DeptSetup.ResultUpdateOnlyByRadiologist = onlyRadiologist;
        // R1001 opens as new (X), R1002 as a draft (Y).
        frmResultEntry* w = rt::open(request, "XR", "2", "L0001", request == "R1001" ? "X" : "Y");
        QVERIFY(w);
        // Messages raised while opening are cleared, so the check below sees only those of
        // VerifiedFingerPrint.
        host.shown.clear();
        QCOMPARE(w->VerifiedFingerPrint(), may);
        // The rule answers by its result alone and shows no message in any row.
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
    }

    // A failed read is reported and refuses.
    void fingerprintRuleReportsAFailedRead() {
        ui::ScriptedUiHost host;
        session().DeptSetup.ResultUpdateOnlyByRadiologist = true;
        frmResultEntry* w = rt::open("R1002", "XR", "2", "L0001", "Y");
        QVERIFY(w);
        host.shown.clear();
        // Renaming the second reader's column makes the rule's read fail; it is renamed back
        // before the checks.
        db::execute("ALTER TABLE tbXRResult RENAME COLUMN CoRadiologistID TO CoRadiologistGone");
        const bool may = w->VerifiedFingerPrint();
        db::execute("ALTER TABLE tbXRResult RENAME COLUMN CoRadiologistGone TO CoRadiologistID");
        QVERIFY(!may);
        // The failed read is reported exactly once, and the rule refuses.
        QCOMPARE(host.shown.size(), 1);
    }
};

// Registers the test class with the test runner.
RIS_TEST(TstResultVerify)
#include "tst_resultverify.moc"
