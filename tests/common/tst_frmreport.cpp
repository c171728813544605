// The report viewer window: view-only results, printing a result for the
// patient (print, then release and audit once), the Excel export, the
// ward-request mark at ZANTO and the activity-log text of every close.
#include "../report/reporttestutil.h"
#include "support/controls.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <common/clsFunction.h>
#include <common/frmReport.h>
#include <common/modReport.h>
#include <db/db.h>
#include <platform/os.h>
#include <platform/print/Printer.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QFile>
#include <QTest>
#include <QToolButton>

using tst::TestDb;
namespace print = platform::print;

namespace {

using rtst::reports;

using rtst::pdfCount;

// This reads the activity-log text of RAD01's login session. It returns "<no session>" when there
// is no such row, so the endsWith and count checks fail rather than matching empty text.
QString remarks() {
    db::Recordset r = db::open("SELECT Remarks FROM tbVizivedur_UserLogin WHERE EmployeeID = 'RAD01'");
    return r.isEmpty() ? QString("<no session>") : r.text("Remarks");
}

// Every release writes one audit row, so this count shows how many releases took place.
int auditRows() { return db::open("SELECT COUNT(*) AS n FROM tbBuildUserUpdateLog").toInt("n"); }

// Both results carry request R1. The patient's HospNum tells them apart, so the test can check
// that a release touches only one of them.
QString released(const QString& hospNum) {
    return db::open("SELECT isReleased FROM tbCTResult WHERE RequestNum = 'R1' AND HospNum = ?", {hospNum})
        .text("isReleased");
}

} // namespace

// The host is created in init() and deleted in cleanup(), so each test sees only its own messages.
class TstFrmReport : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost* host = nullptr;

    // A result shown for printing, as ShowReport opens it.
    std::unique_ptr<frmReport> viewer(const QString& type, const QString& resultTable = "tbCTResult") {
        // The report is prepared with R1 as its only parameter, the same value the header text
        // prints.
        common::PrepareReport(reports() + "Result.rpt", "VIZIVEDUR", {"R1"});
        auto f = std::make_unique<frmReport>();
        f->TypeReport = type;
        f->setCaption("Result");
        f->setReportSource(common::CrystalReport);
        f->ViewReport();
        // These fields are set after ViewReport. The release and the audit read them only when a
        // print button is pressed.
        f->RequestNum = "R1";
        f->HospNum = "H1";
        f->REsultTable = resultTable;
        f->UserID = "RAD01";
        f->Form = "CTSCAN";
        f->IdNum = "I1";
        return f;
    }

private slots:
    void init() {
        TestDb::fresh();
        TestDb::loadDemo();
        TestDb::loginAs("RAD01", "rad01");
        // Opening the login session creates the tbVizivedur_UserLogin row that remarks() reads.
        common::OpenLoginSession("RAD01");
        common::CrystalReport.reset();
        common::ReportPending = false;
        host = new ui::ScriptedUiHost;
        ui::setHost(host);
        print::setPdfFolder(TestDb::tempDir() + "/pdf");
        print::resetInstalledPrinters();
        // Selecting the PDF printer turns every print into a file, which pdfCount() counts.
        QVERIFY(print::printer().select(print::kPdfCreator));
        // The header prints "Result of {?Request}", which the print test expects to read as
        // "Result of R1".
        rtst::writeFile(reports() + "Result.rpt",
                        "[report]\ntitle = Result\n[parameters]\nRequest = text\n"
                        "[report-header height=300]\ntext 0 0 5000 250 | Result of {?Request}\n");
        // Two unreleased results share request R1: one for H1, the patient under test, and one for
        // H2.
        TestDb::exec(
            "INSERT INTO tbCTResult (RequestNum, HospNum, IdNum, isReleased) VALUES ('R1', 'H1', 'I1', '0');\n"
            "INSERT INTO tbCTResult (RequestNum, HospNum, IdNum, isReleased) VALUES ('R1', 'H2', 'I2', '0');\n");
    }
    void cleanup() {
        ui::setHost(nullptr);
        delete host;
        host = nullptr;
        common::CrystalReport.reset();
        // The ward-request test sets the client name, and aFailedPrintReleasesNothing empties the
        // printer list. Both are reset here so later tests are not affected.
        session().HospitalInfo.ClientName.clear();
        print::resetInstalledPrinters();
    }

    void viewOnlyDisablesPrintingButNotTheRest() {
        auto f = viewer("VIEWRESULTONLY");
        QVERIFY(!tst::ctl<QPushButton>(*f, "cmdPrint")->isEnabled());
        QCOMPARE(tst::ctl<QPushButton>(*f, "cmdPrint")->toolTip(),
                 QString("Please notify IT department for result printing access."));
        QVERIFY(!tst::ctl<QToolButton>(*f, "btnPrint")->isEnabled());
        const QString file = TestDb::tempDir() + "/out";
        QString filter, start;
        f->dlgOpen = [&](const QString& from, const QString& flt) {
            start = from;
            filter = flt;
            return file;
        };
        // The caption names the exported file.
        f->setCaption("Logbook Report");
        tst::ctl<QPushButton>(*f, "cmdExport")->setVisible(true);
        tst::ctl<QPushButton>(*f, "cmdExport")->click();
        // The dialog opens in the private exports folder, never the program
        // folder, offering an .xlsx named after the report.
        QCOMPARE(start, platform::os::privateFolder("Exports") + "/Logbook Report.xlsx");
        QCOMPARE(filter, QString("Microsof Excel (*.xlsx)"));
        QVERIFY(QFileInfo::exists(file + ".xlsx"));
        QVERIFY(!QFileInfo::exists(file + ".xls"));
        // The file is a workbook (its first bytes are a zip's).
        QFile book(file + ".xlsx");
        QVERIFY(book.open(QIODevice::ReadOnly));
        // An .xlsx workbook is a zip archive, and zip files start with "PK".
        QCOMPARE(book.read(2), QByteArray("PK"));
        tst::ctl<QPushButton>(*f, "cmdClose")->click();
        // Closing even a view-only window logs its exit, while nothing is printed, released or
        // audited.
        QVERIFY(remarks().endsWith("Exit Verification of Result; "));
        QCOMPARE(pdfCount(), 0);
        QCOMPARE(auditRows(), 0);
    }

    void cancelledOrFailedExportIsSilent() {
        auto f = viewer("");
        // An empty path means the user cancelled.
        f->dlgOpen = [](const QString&, const QString&) { return QString(); };
        tst::ctl<QPushButton>(*f, "cmdExport")->click();
        // A path in a folder that does not exist makes the export fail. Both that and the cancel
        // must pass without showing any message.
        f->dlgOpen = [](const QString&, const QString&) { return QString("/no/such/folder/x.xlsx"); };
        tst::ctl<QPushButton>(*f, "cmdExport")->click();
        QVERIFY(host->shown.isEmpty());
    }

    void printResultPrintsThenReleasesAndAuditsOnce() {
        auto f = viewer("PRINTRESULT");
        db::connection().clearSent();
        db::connection().setRecording(true);
        tst::ctl<QPushButton>(*f, "cmdPrint")->click();
        tst::ctl<QPushButton>(*f, "cmdPrint")->click();
        const QList<db::Sent> sent = db::connection().sent();
        db::connection().setRecording(false);
        // Each press prints a file, but only the first releases.
        QCOMPARE(pdfCount(), 2); // printed at every press
        QVERIFY(rtst::pdfText(print::lastPdfFile()).contains("Result of R1"));
        QCOMPARE(released("H1"), QString("1"));
        QCOMPARE(released("H2"), QString("0")); // another patient's result with the same number
        QCOMPARE(auditRows(), 1);
        db::Recordset a = db::open("SELECT EmployeeID, Form, Remarks FROM tbBuildUserUpdateLog");
        QCOMPARE(a.text("EmployeeID"), QString("RAD01"));
        QCOMPARE(a.text("Form"), QString("CTSCAN"));
        QCOMPARE(a.text("Remarks"), QString("RELEASED VERIFIED RESULT{R1}; HOSPNUM:H1 ;IDNUM:I1"));
        int updates = 0;
        for (const db::Sent& s : sent)
            if (s.text.contains("isReleased") && s.text.contains("tbCTResult")) ++updates;
        // Exactly one isReleased update on tbCTResult is sent across both presses, so the second
        // press does not release again.
        QCOMPARE(updates, 1);
        QVERIFY(host->shown.isEmpty());
    }

    void aFailedReleaseWritesNoAuditRow() {
        // Pointing REsultTable at a table that does not exist makes the release fail after the
        // print.
        auto f = viewer("PRINTRESULT", "tbNoSuchResult");
        tst::ctl<QPushButton>(*f, "cmdPrint")->click();
        // The PDF is still produced: printing comes before the release, and a failed release does
        // not undo it.
        QCOMPARE(pdfCount(), 1);
        QCOMPARE(host->shown.size(), 1);
        QCOMPARE(host->lastText(), QString("unable to update as isReleased."));
        QCOMPARE(host->shown[0].icon(), int(ui::vbInformation));
        QCOMPARE(host->shown[0].title, QString(ui::kMsgTitle));
        QCOMPARE(auditRows(), 0);
    }

    void aFailedPrintReleasesNothing() {
        auto f = viewer("PRINTRESULT");
        // With no installed printers the print fails. Nothing is released or audited, because the
        // release runs only after a successful print.
        print::setInstalledPrintersForTests({});
        tst::ctl<QPushButton>(*f, "cmdPrint")->click();
        QCOMPARE(host->lastText(), QString("Printer error"));
        QCOMPARE(released("H1"), QString("0"));
        QCOMPARE(auditRows(), 0);
    }

    void otherDocumentsPrintWithoutRelease() {
        // An empty TypeReport prints as a plain document, with no release and no audit.
        auto f = viewer("");
        tst::ctl<QPushButton>(*f, "cmdPrint")->click();
        QCOMPARE(pdfCount(), 1);
        QCOMPARE(released("H1"), QString("0"));
        QCOMPARE(auditRows(), 0);
    }

    void viewersOwnPrintButtonPrintsAsPrintAndCloses() {
        auto f = viewer("PRINTRESULT");
        f->show();
        // The toolbar button runs the same print, release and audit as cmdPrint, then hides the
        // window and logs the exit.
        tst::ctl<QToolButton>(*f, "btnPrint")->click();
        QCOMPARE(pdfCount(), 1);
        QCOMPARE(released("H1"), QString("1"));
        QCOMPARE(auditRows(), 1);
        QVERIFY(!f->isVisible());
        QVERIFY(remarks().endsWith("Exit Verification of Result; "));
    }

    void closingAnyViewerLogsItsExit_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("how"); // 0 Close button, 1 window close, 2 destroyed
        QTest::newRow("charge slip, Close") << "" << 0;
        QTest::newRow("result, window close") << "PRINTRESULT" << 1;
        QTest::newRow("view only, destroyed") << "VIEWRESULTONLY" << 2;
    }
    void closingAnyViewerLogsItsExit() {
        QFETCH(QString, type);
        QFETCH(int, how);
        // ReportPending is set first so the test can show that every way of closing clears it.
        common::ReportPending = true;
        auto f = viewer(type);
        // The export button's visibility is decided when the caption is loaded in viewer().
        QVERIFY(tst::ctl<QPushButton>(*f, "cmdExport")->isVisibleTo(f.get())); // read when the caption loaded it
        f->show();
        if (how == 0) tst::ctl<QPushButton>(*f, "cmdClose")->click();
        else if (how == 1) f->close();
        else f.reset();
        // For the Close button and close(), this destroys an already closed window. The count of
        // exactly one shows that destruction adds no second exit remark.
        if (f) f.reset(); // destroying a closed window logs nothing more
        QCOMPARE(remarks().count("Exit Verification of Result; "), 1);
        QVERIFY(!common::ReportPending);
    }

    void zantoMarksTheWardRequestPrinted_data() {
        QTest::addColumn<QString>("nurseRequest");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<QString>("status");
        QTest::newRow("no ward request") << "" << true << "";
        // A known ward request marks both of N1's item rows "P" and writes a log row. An unknown
        // one prints nothing and shows a message.
        QTest::newRow("ward request") << "N1" << true << "P";
        QTest::newRow("unknown ward request") << "N9" << false << "";
    }
    void zantoMarksTheWardRequestPrinted() {
        QFETCH(QString, nurseRequest);
        QFETCH(bool, printed);
        QFETCH(QString, status);
        session().HospitalInfo.ClientName = "ZANTO";
        session().NurseRequestNum = nurseRequest;
        // N1 has two item rows. The DISTINCT check below passes only when both end up with the
        // same status.
        TestDb::exec(
            "INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, Amount, RecordStatus) "
            "VALUES ('N1', 'I1', 'X1', 'XR', 100, '');\n"
            "INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, Amount, RecordStatus) "
            "VALUES ('N1', 'I1', 'X2', 'XR', 50, '');\n");
        auto f = viewer("");
        db::connection().clearSent();
        db::connection().setRecording(true);
        tst::ctl<QPushButton>(*f, "cmdPrint")->click();
        const QList<db::Sent> sent = db::connection().sent();
        db::connection().setRecording(false);
        QCOMPARE(pdfCount(), printed ? 1 : 0);
        db::Recordset r =
            db::open("SELECT DISTINCT RecordStatus FROM tbNurseCommunicationFile WHERE RequestNum = 'N1'");
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.text("RecordStatus"), status);
        bool wardUpdate = false, logRow = false;
        for (const db::Sent& s : sent) {
            wardUpdate = wardUpdate || s.text.contains("tbNurseCommunicationFile");
            logRow = logRow || s.text.contains("InsertLogRemarks", Qt::CaseInsensitive);
        }
        // An update is sent for any ward request number, even the unknown N9. The log row is
        // written only when the rows are marked.
        QCOMPARE(wardUpdate, !nurseRequest.isEmpty());
        QCOMPARE(logRow, status == "P");
        QCOMPARE(host->shown.size(), printed ? 0 : 1);
        // The ward request number is cleared only after a successful print. On failure it is kept.
        QCOMPARE(session().NurseRequestNum.isEmpty(), printed);
        if (!printed) {
            QCOMPARE(host->shown[0].text, QString("Either BOF or EOF is True, or the current record has been deleted. "
                                                  "Requested operation requires a current record."));
            QCOMPARE(host->shown[0].title, QString::fromLatin1(ui::kMsgTitle));
        }
    }
};

RIS_TEST(TstFrmReport)
#include "tst_frmreport.moc"
