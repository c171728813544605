// Discharge notices and the clearance for discharge: the section's notices
// with their cleared/open pictures, the pending check that refuses a
// selection, the clearance written with its audit row (remarks' apostrophes
// as backticks) and the ledger printed from the clearance window, the
// refusal while a request is pending, a cleared notice shown read-only, and
// no Save without a notice. VIZIVEDUR_SCREENSHOT=<folder> also writes the
// list's picture (docs/discharge-notices.png).
#include "worklist/worklisttest.h"
#include "support/controls.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <common/frmReport.h>
#include <db/db.h>
#include <platform/os.h>
#include <platform/print/Printer.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <intake/frmClearPatient.h>
#include <intake/frmDischargeNotice.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using tst::TestDb;
using namespace intake;

namespace {

// Inserts one discharge notice for the admission, always ordered at 8:00 on the demo day with the
// remark "MAY GO HOME". A null QVariant for noticeDate leaves the notice time empty, which is how
// 9200004 gets its blank time column in the list.
void addNotice(const QString& idNum, const QVariant& noticeDate, const QString& nurse) {
    db::execute("INSERT INTO tbNurseDischargeNotice (IdNum, NoticeDate, DischargeNurse, OrderedDate, "
                "Remarks) "
                "VALUES (?, ?, ?, ?, ?)",
                {idNum, noticeDate, nurse, QDateTime(QDate(2026, 12, 12), QTime(8, 0)), "MAY GO HOME"});
}

// Inserts one X-ray ward request line for item DXR01 at 300 with the given RecordStatus. In these
// tests a NULL, empty or "P" status counts as pending, while "X" (sent for payment) and "R"
// (cancelled) do not.
void addWardRequest(const QString& request, const QString& idNum, const QVariant& status) {
    db::execute("INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, "
                "Amount, RecordStatus) "
                "VALUES (?, ?, 'DXR01', 'XR', 300, ?)",
                {request, idNum, status});
}

// Scans the top-level rows and compares column 2, the "Adm. #" column. It returns nullptr when the
// admission is not listed, so callers must check the result before dereferencing it, as select
// does.
QTreeWidgetItem* rowOf(QTreeWidget* list, const QString& admission) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(2) == admission) return list->topLevelItem(i);
    return nullptr;
}

// Picks the admission's row in the open list and presses Select.
void select(QDialog* d, const QString& admission) {
    // If a QVERIFY fails here it returns from this helper only. The failure is still recorded, but
    // the calling handler carries on and still returns.
    auto* list = d->findChild<QTreeWidget*>("lvwRequest");
    QTreeWidgetItem* item = rowOf(list, admission);
    QVERIFY(item);
    list->setCurrentItem(item);
    d->findChild<QPushButton*>("cmdSelect")->click();
}

} // namespace

// Each slot starts from a fresh demo database with RAD01 logged in to the X-ray section. Dialogs
// are driven through the scripted host: a handler registered with onModal runs when the next
// window is shown modally, and its return value becomes that window's result.
class TstDischarge : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost* host = nullptr;
    // Records each call of the main-window notice callback, "pause" or "resume" in call order, so
    // tests can check that the poll was paused exactly once and resumed on close.
    QStringList pauses;

private slots:
    // Order matters: the database must be fresh and the demo loaded before login. The fixtures
    // below rely on the demo's patients.
    void init() {
        TestDb::fresh();
        TestDb::loadDemo();
        TestDb::loginAs("RAD01", "rad01");
        Session& s = session();
        s.CurrentRevenueID = "XR";
        s.CurrentGtype = "2";
        s.CurrentDeptForm = "XRAY";
        // With these two switches off, the notice list and the clearance use the current section
        // alone.
        s.DeptSetup.LoginID = false;
        s.DeptSetup.UnifiedSections = false;
        // 9200001: the demo's open X-ray ward requests (pending); 9200003: its
        // X-ray request processed, with a charge on its ledger; 9200004: no
        // notice time, cleared by the section already.
        addNotice("9200001", QDateTime(QDate(2026, 12, 12), QTime(9, 30)), "RN014 SANTOS");
        // 9200003 gets a notice at 10:15. Its only X-ray request (XR269003 below) is already
        // processed, so it can be selected and cleared.
        addNotice("9200003", QDateTime(QDate(2026, 12, 12), QTime(10, 15)), "RN020 CRUZ");
        // A null QDateTime, not an empty string, so NoticeDate is stored as NULL.
        addNotice("9200004", QVariant(QMetaType::fromType<QDateTime>()), "RN021 LIM");
        addWardRequest("XR269003", "9200003", "X");
        db::execute("UPDATE tbNurseCommunicationFile SET RecordStatus = 'X' WHERE IdNum = '9200004'");
        addWardRequest("XR269004", "9200004", "X");
        // The one clearance present at the start: it makes 9200004's row show as "clear". It is
        // also why noNoticeNoSave expects a count of exactly 1.
        db::execute("INSERT INTO tbRadioDischargeClearance (IdNum, RevenueID, UserID, ClearDate, "
                    "ClearRemarks) "
                    "VALUES ('9200004', 'XR', 'TECH01', ?, 'FILMS RELEASED')",
                    {QDateTime(QDate(2026, 12, 12), QTime(11, 0))});
        // A 330 charge for 9200003 on the day before the notice. It is the line
        // clearanceWrittenAndLedgerPrinted expects to find in the printed ledger ("CHEST PA
        // PORTABLE", "330.00").
        db::execute("INSERT INTO tbRadioCharges (RefNum, PatientType, LineKind, SectionID, "
                    "RevenueID, ItemID, "
                    "Description, Quantity, Amount, HospNum, IdNum, TransDate) "
                    "VALUES ('C777001X', 'I', 'C', '2', 'XR', 'DXR01', 'CHEST PA PORTABLE', 1, "
                    "330, 'I0003', "
                    "'9200003', ?)",
                    {QDateTime(QDate(2026, 12, 11), QTime(14, 5))});
        // Clearing the record here means every slot's expectations count only its own pauses and
        // resumes.
        pauses.clear();
        frmDischargeNotice::setMainWindowNotice([this](bool paused) { pauses << (paused ? "pause" : "resume"); });
        // Deleting nullptr is a no-op, so this is harmless on the first slot. It only matters if
        // cleanup did not run.
        delete host;
        host = new ui::ScriptedUiHost;
    }
    // Unloads every form first so no dialog outlives the slot. Then it drops the callback, which
    // captures this, before the host goes away.
    void cleanup() {
        ui::unloadAllForms();
        frmDischargeNotice::setMainWindowNotice({});
        delete host;
        host = nullptr;
    }

    // The list: one row a notice of the section, its picture by clearance,
    // an empty time for a notice without one; the poll paused while open.
    void listShowsNoticesWithTheirStatus() {
        // The handler receives the notice list when it is shown modally. Returning 0 gives the
        // dialog's result.
        host->onModal([&](QDialog* d) {
            auto* list = tst::ctl<QTreeWidget>(*d, "lvwRequest");
            // The checks run in an immediately invoked lambda so that a failing QCOMPARE leaves
            // only the lambda. The Close click below still runs and the modal dialog does not stay
            // open.
            [&] {
                // Three rows, one for each notice added in init.
                QCOMPARE(list->topLevelItemCount(), 3);
                QCOMPARE(list->headerItem()->text(2), QString("Adm. #"));
                // The row's picture is chosen from UserRole data: "open" for 9200001, which has no
                // clearance, and "clear" for 9200004, cleared in init.
                QCOMPARE(rowOf(list, "9200001")->data(0, Qt::UserRole).toString(), QString("open"));
                QCOMPARE(rowOf(list, "9200004")->data(0, Qt::UserRole).toString(), QString("clear"));
                QCOMPARE(rowOf(list, "9200004")->text(4), QString());
                // The notice time is shown as MM/dd/yyyy with a 12-hour clock and AM/PM, taken
                // from the 10:15 notice of 9200003.
                QCOMPARE(rowOf(list, "9200003")->text(4), QString("12/12/2026 10:15:00 AM"));
                QCOMPARE(rowOf(list, "9200003")->text(0), QString("CASTRO, MARIA DIAZ"));
                QCOMPARE(rowOf(list, "9200003")->text(3), QString("RN020 CRUZ"));
                // At this point only the pause has happened; the resume must wait until the window
                // closes.
                QCOMPARE(pauses, QStringList{"pause"});
                // Select with no row chosen asks for one; the window stays open.
                list->clearSelection();
                // The selection is cleared and the current item set to nullptr, so Select really
                // has no row to work with.
                list->setCurrentItem(nullptr);
                tst::ctl<QPushButton>(*d, "cmdSelect")->click();
                QVERIFY(frmDischargeNotice::isLoaded());
                QCOMPARE(host->lastText(), QString("Please select a discharge notice."));
            }();
            tst::ctl<QPushButton>(*d, "cmdClose")->click();
            return 0;
        });
        // Closing without a choice makes Show return false and leaves IdNum empty.
        QVERIFY(!frmDischargeNotice::Show());
        QVERIFY(frmDischargeNotice::IdNum.isEmpty());
        QCOMPARE(pauses, (QStringList{"pause", "resume"}));
        // The prompt for a selection is the only message shown during the whole run.
        QCOMPARE(host->shown.size(), 1);
    }

    // A patient with a pending request cannot be chosen; the window stays
    // open and another notice can then be chosen.
    void selectionRefusedWhilePending() {
        host->onModal([&](QDialog* d) {
            // 9200001 still has the demo's open X-ray requests, so selecting it is refused.
            select(d, "9200001");
            [&] {
                QCOMPARE(host->shown.size(), 1);
                QCOMPARE(host->shown[0].title, QString("With Pending"));
                QCOMPARE(host->shown[0].text, QString("Sorry, but you cannot clear patient with pending requests.\n"
                                                      "Please process the request/s first."));
                // Valid stays false after a refusal, and the window is still loaded for another
                // choice.
                QVERIFY(!frmDischargeNotice::Valid);
                QVERIFY(frmDischargeNotice::isLoaded());
            }();
            // 9200003's only request is processed, so this selection is accepted and ends the
            // dialog.
            select(d, "9200003");
            return 0;
        });
        QVERIFY(frmDischargeNotice::Show());
        QCOMPARE(frmDischargeNotice::IdNum, QString("9200003"));
    }

    // The clearance end to end: the notice shown for clearing, the ledger
    // printed, the clearance and its audit row written; opened again it is
    // read-only.
    void clearanceWrittenAndLedgerPrinted() {
        namespace print = platform::print;
        // The ledger report template is copied into the program folder's Reports so the viewer can
        // load it. QFile::copy does not overwrite an existing file, hence the remove first.
        const QString reports = platform::os::programFolder() + "/Reports/";
        QDir().mkpath(reports);
        QFile::remove(reports + "PatientLedger.rpt");
        QVERIFY(QFile::copy(qEnvironmentVariable("VIZIVEDUR_SOURCE") + "/Reports/PatientLedger.rpt",
                            reports + "PatientLedger.rpt"));
        // PDFs go to the temporary folder, and the PDF printer is selected after the printer list
        // is reset, so printing writes a file that lastPdfFile can name.
        print::setPdfFolder(TestDb::tempDir() + "/pdf");
        print::resetInstalledPrinters();
        QVERIFY(print::printer().select(print::kMicrosoftPdf));
        // The company name set here must come out in the ledger's heading text.
        session().HospitalInfo.Company = "DEMO GENERAL HOSPITAL";

        // The clearance window for 9200003, before it has been cleared.
        host->onModal([&](QDialog* d) {
            [&] {
                QCOMPARE(d->windowTitle(), QString("Charges under XRAY department."));
                QCOMPARE(tst::ctl<QLineEdit>(*d, "txtAdmNo")->text(), QString("9200003"));
                QCOMPARE(tst::ctl<QLineEdit>(*d, "txtHospNo")->text(), QString("I0003"));
                QCOMPARE(tst::ctl<QLineEdit>(*d, "txtDischargeNurse")->text(), QString("RN020 CRUZ"));
                // An uncleared notice shows "For clearing" in place of a clear date. The
                // cleared-by field shows the current user with a "(RAD01) " prefix.
                QCOMPARE(tst::ctl<QLineEdit>(*d, "txtClearDate")->text(), QString("For clearing"));
                QVERIFY(tst::ctl<QLineEdit>(*d, "txtClearedBy")->text().startsWith("(RAD01) "));
                QVERIFY(tst::ctl<QPushButton>(*d, "cmdSave")->isEnabled());
                QVERIFY(!tst::ctl<QPlainTextEdit>(*d, "txtClearRemarks")->isReadOnly());
            }();
            // View Charges: the ledger in the viewer, printed to PDF there.
            host->onModal([](QDialog* v) {
                // This handler is registered before View is clicked so that it catches the report
                // viewer View opens. qobject_cast yields nullptr for any other dialog, which is
                // then just accepted.
                if (auto* r = qobject_cast<frmReport*>(v)) r->cmdPrint_Click();
                return int(QDialog::Accepted);
            });
            tst::ctl<QPushButton>(*d, "cmdView")->click();
            // The apostrophe is written here on purpose. The stored remark and the reopened window
            // both show it as a backtick.
            tst::ctl<QPlainTextEdit>(*d, "txtClearRemarks")->setPlainText("FILMS WITH PATIENT'S WIFE");
            tst::ctl<QPushButton>(*d, "cmdSave")->click();
            return 0;
        });
        frmClearPatient::Open("9200003");
        QCOMPARE(host->lastText(), QString("Patient has been cleared for discharge."));
        // SQL || joins the two columns, so one comparison checks both the clearing user and the
        // apostrophe-to-backtick remark.
        QCOMPARE(wt::scalar("SELECT UserID || '|' || ClearRemarks FROM tbRadioDischargeClearance "
                            "WHERE IdNum = '9200003' AND RevenueID = 'XR'"),
                 QString("RAD01|FILMS WITH PATIENT`S WIFE"));
        // Exactly one audit row, keyed by the remark text that includes the admission number.
        QCOMPARE(wt::scalar("SELECT COUNT(*) FROM tbBuildUserUpdateLog WHERE Remarks = ?",
                            {"SAVE CLEARANCE OF PATIENT; IDNUM:9200003"}),
                 QString("1"));
        // Opening the clearance window pauses and resumes the poll through the same callback, once
        // each.
        QCOMPARE(pauses, (QStringList{"pause", "resume"}));

        // Pulls the text out of the last PDF with pdftotext; "-layout" keeps the columns and "-"
        // writes to standard output. If the tool is missing, waitForFinished returns false and the
        // check fails.
        QProcess p;
        p.start("pdftotext", {"-layout", print::lastPdfFile(), "-"});
        QVERIFY(p.waitForFinished(60000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        // On failure, the whole extracted text goes into the message so the layout can be
        // inspected.
        QVERIFY2(text.contains("PATIENT LEDGER"), qPrintable(text));
        QVERIFY(text.contains("DEMO GENERAL HOSPITAL"));
        // The admission is followed by its patient type in parentheses, here "I".
        QVERIFY(text.contains("9200003 (I)"));
        QVERIFY(text.contains("CASTRO, MARIA DIAZ"));
        QVERIFY(text.contains("CHEST PA PORTABLE"));
        // The 330 charge from init, formatted with two decimals.
        QVERIFY(text.contains("330.00"));

        // Opened again: cleared, read-only, Ignore reads Close.
        host->onModal([&](QDialog* d) {
            // Once cleared: no Save, remarks locked and showing the stored backtick text, and
            // cleared-by showing the bare user ID without the prefix shown while clearing.
            [&] {
                QVERIFY(!tst::ctl<QPushButton>(*d, "cmdSave")->isEnabled());
                // The ampersand is the button's keyboard mnemonic, so the text reads "&Close".
                QCOMPARE(tst::ctl<QPushButton>(*d, "cmdIgnore")->text(), QString("&Close"));
                QVERIFY(tst::ctl<QPlainTextEdit>(*d, "txtClearRemarks")->isReadOnly());
                QCOMPARE(tst::ctl<QPlainTextEdit>(*d, "txtClearRemarks")->toPlainText(),
                         QString("FILMS WITH PATIENT`S WIFE"));
                QCOMPARE(tst::ctl<QLineEdit>(*d, "txtClearedBy")->text(), QString("RAD01"));
            }();
            tst::ctl<QPushButton>(*d, "cmdIgnore")->click();
            return 0;
        });
        frmClearPatient::Open("9200003");
    }

    // A request still pending refuses the clearance and writes nothing; once
    // processed, the same save goes through.
    void clearanceRefusedWhilePending() {
        // 9200001 still has pending demo requests, so the first Save must be refused.
        host->onModal([&](QDialog* d) {
            tst::ctl<QPushButton>(*d, "cmdSave")->click();
            [&] {
                QCOMPARE(host->lastText(), QString("The patient still have pending requests. Please process the "
                                                   "requests before clearing the patient for discharge."));
                QVERIFY(frmClearPatient::isLoaded());
                // The refusal writes no clearance row.
                QCOMPARE(wt::scalar("SELECT COUNT(*) FROM tbRadioDischargeClearance WHERE IdNum = '9200001'"),
                         QString("0"));
            }();
            // The requests are processed while the window is still open. The second Save goes
            // through, so the pending check runs at save time and not only when the window opens.
            db::execute("UPDATE tbNurseCommunicationFile SET RecordStatus = 'X' WHERE IdNum = '9200001'");
            tst::ctl<QPushButton>(*d, "cmdSave")->click();
            return 0;
        });
        frmClearPatient::Open("9200001");
        QCOMPARE(host->lastText(), QString("Patient has been cleared for discharge."));
        QCOMPARE(wt::scalar("SELECT COUNT(*) FROM tbRadioDischargeClearance WHERE IdNum = '9200001'"), QString("1"));
    }

    // A ward request is pending until it is charged, sent for payment or
    // cancelled, whether or not its request form was printed: while one is,
    // the notice cannot be chosen and the clearance is refused.
    void aPrintedRequestIsStillPending_data() {
        // Each row adds one more line, XR269005, for 9200003 with the given status. pending says
        // whether that line should block both the selection and the clearance.
        QTest::addColumn<QVariant>("status");
        QTest::addColumn<bool>("pending");
        // A null QVariant of string type stores NULL, which is different from the empty string in
        // the next row; both count as pending.
        QTest::newRow("no mark") << QVariant(QMetaType::fromType<QString>()) << true;
        QTest::newRow("empty mark") << QVariant("") << true;
        // A printed request form ("P") does not end the request.
        QTest::newRow("printed") << QVariant("P") << true;
        QTest::newRow("sent for payment") << QVariant("X") << false;
        QTest::newRow("cancelled") << QVariant("R") << false;
    }
    void aPrintedRequestIsStillPending() {
        QFETCH(QVariant, status);
        QFETCH(bool, pending);
        // 9200003 already has a processed request from init, so the outcome depends only on this
        // line.
        addWardRequest("XR269005", "9200003", status);
        host->onModal([&](QDialog* d) {
            select(d, "9200003");
            // When the selection is refused, the dialog stays open and must be closed by hand.
            // When it is accepted, selecting has already ended it.
            if (!frmDischargeNotice::Valid) tst::ctl<QPushButton>(*d, "cmdClose")->click();
            return 0;
        });
        // Show returns true exactly when the selection went through.
        QCOMPARE(frmDischargeNotice::Show(), !pending);
        host->onModal([&](QDialog* d) {
            tst::ctl<QPushButton>(*d, "cmdSave")->click();
            // A refused Save leaves the clearance window loaded, so Ignore closes it. After a
            // successful save the window is already gone.
            if (frmClearPatient::isLoaded()) tst::ctl<QPushButton>(*d, "cmdIgnore")->click();
            return 0;
        });
        frmClearPatient::Open("9200003");
        QCOMPARE(host->lastText(), pending ? QString("The patient still have pending requests. Please process the "
                                                     "requests before clearing the patient for discharge.")
                                           : QString("Patient has been cleared for discharge."));
        // The clearance row exists only when nothing was pending.
        QCOMPARE(wt::scalar("SELECT COUNT(*) FROM tbRadioDischargeClearance WHERE IdNum = '9200003'"),
                 QString(pending ? "0" : "1"));
    }

    // Without a notice nothing can be saved.
    void noNoticeNoSave() {
        // 9200005 has no discharge notice, so the window opens with an empty admission number and
        // Save disabled.
        host->onModal([&](QDialog* d) {
            [&] {
                QVERIFY(!tst::ctl<QPushButton>(*d, "cmdSave")->isEnabled());
                QVERIFY(tst::ctl<QLineEdit>(*d, "txtAdmNo")->text().isEmpty());
            }();
            tst::ctl<QPushButton>(*d, "cmdIgnore")->click();
            return 0;
        });
        frmClearPatient::Open("9200005");
        // Still only the clearance of 9200004 written in init.
        QCOMPARE(wt::scalar("SELECT COUNT(*) FROM tbRadioDischargeClearance"), QString("1"));
    }

    // Runs only when VIZIVEDUR_SCREENSHOT names a folder; otherwise it is skipped.
    void screenshot() {
        const QString folder = qEnvironmentVariable("VIZIVEDUR_SCREENSHOT");
        if (folder.isEmpty()) QSKIP("VIZIVEDUR_SCREENSHOT is not set");
        host->onModal([&](QDialog* d) {
            auto* list = tst::ctl<QTreeWidget>(*d, "lvwRequest");
            // 9200003 is highlighted so the picture shows a selected row.
            list->setCurrentItem(rowOf(list, "9200003"));
            d->resize(820, 420);
            // Processing events lets the resize lay out and paint before the grab.
            QApplication::processEvents();
            QDir().mkpath(folder);
            // The check sits inside a lambda so that a failed save still lets Close end the
            // dialog.
            [&] { QVERIFY(d->grab().save(folder + "/discharge-notices.png")); }();
            tst::ctl<QPushButton>(*d, "cmdClose")->click();
            return 0;
        });
        // Show's result is not checked; only the picture matters here.
        frmDischargeNotice::Show();
    }
};

RIS_TEST(TstDischarge)
#include "tst_discharge.moc"
