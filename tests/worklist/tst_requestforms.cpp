// The out-patient request-form list (printed rows hidden unless asked, the
// picked request printed and marked once the user says it was printed, the
// acting user on the form, nothing marked when no form was shown)
// and the prepaid and package list (recognition stamps only existing rows).
#include "support/controls.h"
#include "worklisttest.h"
#include "security/securitytestutil.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <common/clsFunction.h>
#include <common/frmReport.h>
#include <db/db.h>
#include <platform/forms.h>
#include <platform/grid/flexgrid.h>
#include <platform/os.h>
#include <platform/print/Printer.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <worklist/frmRequestFormPackage.h>
#include <worklist/frmRequestPrinting.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

using tst::TestDb;
using namespace worklist;

namespace {
// Frozen server time for every test. init hands it to setServerNowForTests, and request times, the
// expected print date and the age are all derived from it.
const QDateTime kRfNow(QDate(2026, 12, 12), QTime(14, 30));

QString rfScalar(const QString& sql, const QVariantList& params = {}) {
    const db::Recordset r = db::open(sql, params);
    return r.isEmpty() ? QStringLiteral("<none>") : r.text(0);
}
// Scans data rows from 1, since row 0 holds the column heads, and returns the first row whose cell
// in `col` equals `text`, or -1. These tests find the request number in column 10.
int rfRowOf(const grid::FlexGrid& g, int col, const QString& text) {
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, col) == text) return r;
    return -1;
}
// Copies the report template from the source tree named by VIZIVEDUR_SOURCE into the program
// folder's Reports. Any old copy is removed first because QFile::copy will not overwrite an
// existing file.
void installTemplate(const QString& file) {
    const QString reports = platform::os::programFolder() + "/Reports/";
    QDir().mkpath(reports);
    QFile::remove(reports + file);
    QVERIFY(QFile::copy(qEnvironmentVariable("VIZIVEDUR_SOURCE") + "/Reports/" + file, reports + file));
}
} // namespace

// Each test starts from a fresh demo database logged in as RAD01. A scripted UI host records every
// message and supplies queued answers or modal results in place of real dialogs.
class TstRequestForms : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost* host = nullptr;

private slots:
    void init() {
        TestDb::fresh();
        TestDb::loadDemo();
        TestDb::loginAs("RAD01", "rad01");
        // Set after loginAs, so that everything the tests do afterwards reads the frozen time.
        db::Connection::setServerNowForTests(kRfNow);
        Session& s = session();
        s.CurrentRevenueID = "XR";
        s.CurrentGtype = "2";
        s.CurrentDeptForm = "XRAY";
        s.CurrentSectionName = "X-RAY";
        s.UserEmployeeCode = "RAD01";
        // exitIsLoggedByCloseAndByTheUnload reads its remarks from the login row still open, which
        // this session is expected to provide.
        common::OpenLoginSession("RAD01");
        wt::addPatient("H1", "O'BRIEN", "JOHN");
        wt::addPatient("H2", "SANTOS", "MARIA");
        db::execute("DELETE FROM tbOPDCommunicationFile"); // the demo's requests: these tests bring their own
        struct Opd {
            const char *id, *req, *hosp, *rev, *item, *desc, *printed;
            int hour;
        };
        // Three X-ray requests and one CT. OP1 and OP3 are unprinted and belong to H1; OP2 belongs
        // to H2 and is already printed. With revenue XR the list shows three rows and never OP4.
        // An unprinted request gets NULL through wt::nullText(), so Printed = 'Y' and COALESCE
        // checks see no mark.
        for (const Opd& o : {Opd{"V1B", "OP1", "H1", "XR", "XR001", "CHEST PA", nullptr, 8},
                             Opd{"V2B", "OP2", "H2", "XR", "XR002", "SKULL AP", "Y", 9},
                             Opd{"V3B", "OP3", "H1", "XR", "XR003", "HAND AP", nullptr, 10},
                             Opd{"V4B", "OP4", "H2", "CT", "CT001", "BRAIN", nullptr, 11}})
            db::execute(
                "INSERT INTO tbOPDCommunicationFile (IdNum, RequestNum, HospNum, RevenueID, ItemID, Description, "
                "Quantity, Amount, Printed, TransDate) VALUES (?, ?, ?, ?, ?, ?, 1, 500, ?, ?)",
                {o.id, o.req, o.hosp, o.rev, o.item, o.desc, o.printed ? QVariant(o.printed) : wt::nullText(),
                 QDateTime(kRfNow.date(), QTime(o.hour, 0))});
        host = new ui::ScriptedUiHost;
    }
    void cleanup() {
        ui::unloadAllForms();
        // Forms unloaded through deferred deletion are destroyed now rather than on a later
        // event-loop turn, before the host is deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete host;
        host = nullptr;
    }

    // ---- Out-patient request forms ----------------------------------------------------

    void printedRequestsHiddenUnlessAsked() {
        auto& w = frmRequestPrinting::instance();
        const grid::FlexGrid& g = *tst::ctl<grid::FlexGrid>(w, "grdRequest");
        // Three X-ray requests are listed. The printed OP2 is among them but hidden with row
        // height 0.
        QCOMPARE(g.Rows() - 1, 3);
        const int printed = rfRowOf(g, 10, "OP2");
        QCOMPARE(g.RowHeight(printed), 0);
        QCOMPARE(g.Row(), rfRowOf(g, 10, "OP1")); // the first row the user can see
        // Ticking chkShow reloads the list with the printed row visible and its column 3 painted
        // (255, 192, 128).
        tst::ctl<QCheckBox>(w, "chkShow")->click();
        const int shown = rfRowOf(*tst::ctl<grid::FlexGrid>(w, "grdRequest"), 10, "OP2");
        QVERIFY(tst::ctl<grid::FlexGrid>(w, "grdRequest")->RowHeight(shown) != 0);
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->CellBackColor(shown, 3), QColor(255, 192, 128));
        QCOMPARE(tst::ctl<QComboBox>(w, "cboSearch")->currentText(), QString("1 - Last Name"));
        // A search lists printed and unprinted requests alike, uncoloured.
        tst::ctl<QCheckBox>(w, "chkShow")->click();
        // Index 1 is the option after "1 - Last Name". The lowercase "v2" still finds IdNum V2B.
        tst::ctl<QComboBox>(w, "cboSearch")->setCurrentIndex(1);
        tst::ctl<QLineEdit>(w, "txtSearch")->setText("v2");
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->Rows() - 1, 1);
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->TextMatrix(1, 10), QString("OP2"));
        QVERIFY(tst::ctl<grid::FlexGrid>(w, "grdRequest")->RowHeight(1) != 0);
        QVERIFY(tst::ctl<grid::FlexGrid>(w, "grdRequest")->CellBackColor(1, 3) != QColor(255, 192, 128));
    }

    void printMarksOnlyThePickedRequest() {
        namespace print = platform::print;
        installTemplate("OPDRequestPrinting.rpt");
        // Output goes to the PDF printer writing into the temp folder, so the printed text can be
        // read back below.
        print::setPdfFolder(TestDb::tempDir() + "/pdf");
        print::resetInstalledPrinters();
        QVERIFY(print::printer().select(print::kMicrosoftPdf));
        auto& w = frmRequestPrinting::instance();
        tst::ctl<grid::FlexGrid>(w, "grdRequest")
            ->setRow(rfRowOf(*tst::ctl<grid::FlexGrid>(w, "grdRequest"), 10, "OP3"));
        // Every modal is accepted. A report viewer first has its print button pressed, which
        // produces the PDF.
        host->onModal([&](QDialog* d) {
            if (auto* r = qobject_cast<frmReport*>(d)) r->cmdPrint_Click();
            return int(QDialog::Accepted);
        });
        // Queued answer to the "printed?" question.
        host->answer(ui::vbYes);
        tst::ctl<QPushButton>(w, "cmdPrint")->click();
        QCOMPARE(sectst::messages(*host), QStringList{"Was the request form printed?"});
        // After OP3 is printed only OP2 and OP3 carry Y: the first by number is still OP2 and the
        // count is 2, so OP1 stays unmarked.
        QCOMPARE(rfScalar("SELECT RequestNum FROM tbOPDCommunicationFile WHERE Printed = 'Y' ORDER BY RequestNum"),
                 QString("OP2"));
        QCOMPARE(rfScalar("SELECT COUNT(*) FROM tbOPDCommunicationFile WHERE Printed = 'Y'"), QString("2"));
        QCOMPARE(rfScalar("SELECT COALESCE(Printed, '') FROM tbOPDCommunicationFile WHERE RequestNum = 'OP3'"),
                 QString("Y"));
        QProcess p;
        // Needs pdftotext on PATH. -layout keeps columns, and "-" sends the text to stdout.
        p.start("pdftotext", {"-layout", print::lastPdfFile(), "-"});
        QVERIFY(p.waitForFinished(60000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        // The apostrophe in the name survives onto the form. Only the picked request's item is
        // printed, not OP1's CHEST PA for the same patient.
        QVERIFY2(text.contains("O'BRIEN, JOHN M"), qPrintable(text));
        QVERIFY(text.contains("HAND AP"));
        QVERIFY(!text.contains("CHEST PA"));
        // The reloaded list hides it.
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")
                     ->RowHeight(rfRowOf(*tst::ctl<grid::FlexGrid>(w, "grdRequest"), 10, "OP3")),
                 0);
    }

    // The form names the acting user: the logged-in user, or with LoginID on
    // the employee the override confirms now (never an earlier confirmation);
    // it carries no charge-slip counter. The request is marked printed only
    // when the user says it was; a refused override shows no form.
    void printAsksWhoActsAndWhetherItPrinted_data() {
        QTest::addColumn<bool>("loginID");
        QTest::addColumn<bool>("confirmed"); // the override's answer (LoginID on)
        QTest::addColumn<int>("printed"); // the answer to "Was the request form printed?"
        QTest::addColumn<QString>("employee"); // on the form; empty: no form shown
        QTest::newRow("printed") << false << false << int(ui::vbYes) << "RAD01";
        QTest::newRow("closed without printing") << false << false << int(ui::vbNo) << "RAD01";
        QTest::newRow("LoginID, confirmed") << true << true << int(ui::vbYes) << "TECH01";
        // The printed value 0 means no answer is queued, because a refused override leads to no
        // form and no question.
        QTest::newRow("LoginID, refused") << true << false << 0 << "";
    }
    void printAsksWhoActsAndWhetherItPrinted() {
        QFETCH(bool, loginID);
        QFETCH(bool, confirmed);
        QFETCH(int, printed);
        QFETCH(QString, employee);
        installTemplate("OPDRequestPrinting.rpt");
        Session& s = session();
        // LoginID on demands a password override before the form. The earlier confirmation and
        // slip counter planted below must not reach the form.
        s.DeptSetup.LoginID = loginID;
        s.VerifiedEmployeeID = "OLD99"; // an earlier confirmation
        s.LastSlipCounter = "777"; // a charge slip taken earlier
        auto& w = frmRequestPrinting::instance();
        tst::ctl<grid::FlexGrid>(w, "grdRequest")
            ->setRow(rfRowOf(*tst::ctl<grid::FlexGrid>(w, "grdRequest"), 10, "OP3"));
        // Queues the override's answer: TECH01 with the right or a wrong password.
        if (loginID) sectst::answerPassword(*host, "TECH01", confirmed ? "tech01" : "wrong");
        QString onForm = "<no form>", slip;
        // Reads report parameter 5, the acting employee, and parameter 7, the charge-slip counter,
        // instead of printing.
        host->onModal([&](QDialog* d) {
            if (auto* r = qobject_cast<frmReport*>(d)) {
                const auto& p = r->reportSource()->ParameterFields();
                onForm = p.at(5).CurrentValue().toString();
                slip = p.at(7).CurrentValue().toString();
            }
            return int(QDialog::Accepted); // closed, not printed by the viewer
        });
        // A zero answer queues nothing.
        if (printed) host->answer(printed);
        tst::ctl<QPushButton>(w, "cmdPrint")->click();
        // Cleared right after the click, before any check can return early, so a failing check
        // cannot leave it on for later tests; init never sets it.
        s.DeptSetup.LoginID = false;
        // Each queued answer, the override and the printed question, was actually consumed.
        QCOMPARE(host->pendingAnswers(), 0);
        const QString mark =
            rfScalar("SELECT COALESCE(Printed, '') FROM tbOPDCommunicationFile WHERE RequestNum = 'OP3'");
        if (employee.isEmpty()) {
            QCOMPARE(host->lastText(), QString("Access denied!"));
            QCOMPARE(onForm, QString("<no form>"));
            QCOMPARE(mark, QString());
            return;
        }
        QCOMPARE(onForm, employee);
        QCOMPARE(slip, QString());
        QCOMPARE(host->lastText(), QString("Was the request form printed?"));
        // Only Yes marks the request; No leaves Printed NULL, which COALESCE reads as empty.
        QCOMPARE(mark, printed == ui::vbYes ? QString("Y") : QString());
        // The list is reloaded: a printed request is hidden, another stays.
        const int row = rfRowOf(*tst::ctl<grid::FlexGrid>(w, "grdRequest"), 10, "OP3");
        // The reloaded row is hidden exactly when the request was marked.
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->RowHeight(row) == 0, printed == ui::vbYes);
    }

    // No form, no mark: a missing template is reported and nothing is marked;
    // a hidden row or an empty list prints nothing.
    void nothingMarkedWithoutAForm() {
        // With the template gone, Print reports a message containing "not exists". Only init's OP2
        // stays marked.
        QFile::remove(platform::os::programFolder() + "/Reports/OPDRequestPrinting.rpt");
        auto& w = frmRequestPrinting::instance();
        tst::ctl<QPushButton>(w, "cmdPrint")->click();
        QVERIFY(host->lastText().contains("not exists"));
        QCOMPARE(rfScalar("SELECT COUNT(*) FROM tbOPDCommunicationFile WHERE Printed = 'Y'"), QString("1"));
        host->clear();
        // OP2 is hidden while chkShow is off, so Print with that row current shows nothing at all.
        tst::ctl<grid::FlexGrid>(w, "grdRequest")
            ->setRow(rfRowOf(*tst::ctl<grid::FlexGrid>(w, "grdRequest"), 10, "OP2")); // hidden
        tst::ctl<QPushButton>(w, "cmdPrint")->click();
        QVERIFY(host->shown.isEmpty());
        // After the rows are deleted, ticking chkShow reloads an empty list, and Print again shows
        // nothing.
        db::execute("DELETE FROM tbOPDCommunicationFile");
        tst::ctl<QCheckBox>(w, "chkShow")->click();
        tst::ctl<QPushButton>(w, "cmdPrint")->click();
        QVERIFY(host->shown.isEmpty());
    }

    // ---- Prepaid and package requests ------------------------------------------------------

    void recognisingStampsThePackageRequest() {
        // Admission 5001 has two logbook rows. Only N1 carries a package (PK1) and a request date,
        // and only that row is listed.
        db::execute("INSERT INTO tbCoAdmPackage (PackageID, Package) VALUES ('PK1', 'EXECUTIVE')");
        db::execute("INSERT INTO tbPatient (IdNum, HospNum, AdmDate) VALUES ('5001', 'H1', ?)", {kRfNow.addDays(-1)});
        db::execute(
            "INSERT INTO tbNurseLogbook (ReferenceNum, RequestNum, IdNum, ItemID, RevenueID, PackageID, RequestDate) "
            "VALUES ('C5001X', 'N1', '5001', 'XR001', 'XR', 'PK1', ?)",
            {kRfNow});
        db::execute("INSERT INTO tbNurseLogbook (ReferenceNum, RequestNum, IdNum, ItemID, RevenueID, PackageID) "
                    "VALUES ('C5002X', 'N2', '5001', 'XR002', 'XR', NULL)");
        frmRequestFormPackage::Show("CLINICAL_MODULE"); // scripted host: shows nothing
        auto& w = frmRequestFormPackage::instance();
        w.setMode("CLINICAL_MODULE");
        QCOMPARE(w.windowTitle(), QString(" Package Pending Requests"));
        // Listed columns: 1 holds the hospital number, 3 the last name, 7 "(package) - ...", 8 the
        // reference and 10 the request date as MM/DD/YYYY.
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->Rows() - 1, 1);
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->TextMatrix(1, 1), QString("H1"));
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->TextMatrix(1, 3), QString("O'BRIEN"));
        QVERIFY(tst::ctl<grid::FlexGrid>(w, "grdRequest")->TextMatrix(1, 7).startsWith("(EXECUTIVE) -"));
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->TextMatrix(1, 8), QString("C5001X"));
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->TextMatrix(1, 10), QString("12/12/2026"));
        tst::ctl<grid::FlexGrid>(w, "grdRequest")->setRow(1);
        // Accept stamps the frozen server time and the logged-in user on C5001X. The count of 1
        // shows N2 was left alone.
        tst::ctl<QPushButton>(w, "cmdAccept")->click();
        const db::Recordset r =
            db::open("SELECT RequestPrintDate, RequestPrintedBy FROM tbNurseLogbook WHERE ReferenceNum = 'C5001X'");
        QCOMPARE(r.toDateTime("RequestPrintDate"), kRfNow);
        QCOMPARE(r.text("RequestPrintedBy"), QString("RAD01"));
        QCOMPARE(rfScalar("SELECT COUNT(*) FROM tbNurseLogbook WHERE RequestPrintDate IS NOT NULL"), QString("1"));
    }

    // The "recognised meanwhile elsewhere" row overwrites the slip in the grid with GONE before
    // Accept, as if another workstation had taken it. No pending row carries GONE, so the message
    // names it and PrintStatus stays 0. A listed slip is set to 1.
    void recognisingAPrepaidRequest_data() {
        QTest::addColumn<QString>("slip");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("status");
        QTest::newRow("listed") << "P7001X"
                                << ""
                                << "1";
        QTest::newRow("recognised meanwhile elsewhere")
            << "GONE"
            << "Failed to recognize. No pending request carries the charge slip GONE."
            << "0";
    }
    void recognisingAPrepaidRequest() {
        QFETCH(QString, slip);
        QFETCH(QString, message);
        QFETCH(QString, status);
        db::execute(
            "INSERT INTO tbPrepaidCharges (ChargeSlip, RevenueID, HospNum, IdNum, ItemID, Description, ChargeDate, PrintStatus) "
            "VALUES ('P7001X', 'XR', 'H2', '7001B', 'XR001', 'CHEST PA', ?, 0)",
            {kRfNow});
        frmRequestFormPackage::Show("PREPAID_MODULE");
        auto& w = frmRequestFormPackage::instance();
        w.setMode("PREPAID_MODULE");
        w.SearchPrepaidRequests();
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->Rows() - 1, 1);
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->TextMatrix(1, 8), QString("P7001X"));
        tst::ctl<grid::FlexGrid>(w, "grdRequest")->setTextMatrix(1, 8, slip);
        tst::ctl<grid::FlexGrid>(w, "grdRequest")->setRow(1);
        host->clear();
        tst::ctl<QPushButton>(w, "cmdAccept")->click();
        // The message is checked only when one is expected.
        if (!message.isEmpty()) QCOMPARE(host->shown.value(0).text, message);
        QCOMPARE(rfScalar("SELECT PrintStatus FROM tbPrepaidCharges"), status);
    }

    // Close logs the exit and the unload logs it again; Esc only unloads.
    void exitIsLoggedByCloseAndByTheUnload_data() {
        QTest::addColumn<bool>("closeButton");
        QTest::addColumn<int>("exits");
        QTest::newRow("Close button") << true << 2;
        QTest::newRow("Esc") << false << 1;
    }
    void exitIsLoggedByCloseAndByTheUnload() {
        QFETCH(bool, closeButton);
        QFETCH(int, exits);
        auto& w = frmRequestFormPackage::instance();
        if (closeButton) tst::ctl<QPushButton>(w, "cmdClose")->click();
        else QTest::keyClick(&w, Qt::Key_Escape);
        // Runs pending deferred deletions so the form is fully unloaded before its log is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The open login row's Remarks collect "; "-terminated entries. Opening adds one entry;
        // Close adds an exit entry and the unload a second, while Esc gives only the unload's.
        const QString log = rfScalar("SELECT Remarks FROM tbVizivedur_UserLogin WHERE LogOutDate IS NULL");
        QCOMPARE(log.count("Open Pending Request Form; "), 1);
        QCOMPARE(log.count("Exit Pending Request Form; "), exits);
        QCOMPARE(session().RequestFromList, QString("1"));
    }

    // The package list's last columns: room, age at the server's date, birth
    // date, package; the package and requesting-doctor look-ups.
    void packageListAgeAndLookups() {
        db::execute("INSERT INTO tbCoAdmPackage (PackageID, Package) VALUES ('PK1', 'EXECUTIVE')");
        db::execute("INSERT INTO tbPatient (IdNum, HospNum, AdmDate) VALUES ('5001', 'H1', ?)", {kRfNow.addDays(-1)});
        db::execute(
            "INSERT INTO tbNurseLogbook (ReferenceNum, RequestNum, IdNum, ItemID, RevenueID, PackageID, RequestDate) "
            "VALUES ('C5001X', 'N1', '5001', 'XR001', 'XR', 'PK1', ?)",
            {kRfNow});
        // Q1 refers to C5001X with doctor code RD9. Q2 is a CT request for C6001S that carries
        // only a typed doctor name.
        db::execute("INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName) VALUES ('RD9', 'REYES', 'ANA')");
        wt::Req req;
        req.num = "Q1";
        req.extra = "RefNum=C5001X;RequestDoctorCode=RD9";
        wt::addRequest(req);
        req.num = "Q2";
        req.revenue = "CT";
        req.extra = "RefNum=C6001S;RequestDoctorName=DR. OUTSIDE";
        wt::addRequest(req);
        auto& w = frmRequestFormPackage::instance();
        w.setMode("CLINICAL_MODULE");
        w.SearchPrepaidRequests();
        const grid::FlexGrid& g = *tst::ctl<grid::FlexGrid>(w, "grdRequest");
        QCOMPARE(g.Rows() - 1, 1);
        // 15 columns; the last four heads sit at 11 to 14.
        QCOMPARE(g.Cols(), 15);
        const QStringList heads{"RoomID", "Age", "BirthDate", "PackageID"};
        for (int i = 0; i < heads.size(); ++i) QCOMPARE(g.TextMatrix(0, 11 + i), heads[i]);
        // Worked age: the frozen date 12/12/2026 minus the birth date 05/17/1980 is 46 years,
        // since the May birthday has already passed.
        QCOMPARE(g.TextMatrix(1, 12), QString("46")); // born 05/17/1980
        QCOMPARE(g.TextMatrix(1, 13), QString("05/17/1980"));
        QCOMPARE(g.TextMatrix(1, 14), QString("PK1"));
        // The package name goes from reference to logbook PackageID to tbCoAdmPackage. C6001S has
        // no logbook row, so it gives an empty name.
        QCOMPARE(w.GetPackageName("C5001X"), QString("EXECUTIVE"));
        QCOMPARE(w.GetPackageName("C6001S"), QString());
        // Empty revenue matches any request: C6001S with "" gives Q2's typed name, but with XR it
        // finds nothing, since Q2 is CT. An unknown reference gives empty.
        QCOMPARE(w.GetRequestingDoctor("C5001X", "XR"), QString("REYES, ANA"));
        QCOMPARE(w.GetRequestingDoctor("C6001S", ""), QString("DR. OUTSIDE"));
        QCOMPARE(w.GetRequestingDoctor("C6001S", "XR"), QString());
        QCOMPARE(w.GetRequestingDoctor("NONE", ""), QString());
    }

    void emptyListDisablesTheButtons() {
        auto& w = frmRequestFormPackage::instance();
        // The form as first opened, with an empty list, leaves both Accept and Print disabled.
        QVERIFY(!tst::ctl<QPushButton>(w, "cmdAccept")->isEnabled());
        QVERIFY(!tst::ctl<QPushButton>(w, "cmdPrint")->isEnabled());
    }
};

// Registers the class as "tst_requestforms", the name CTest passes to run it.
RIS_TEST(TstRequestForms)
#include "tst_requestforms.moc"
