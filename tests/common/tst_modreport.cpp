// Report launching: template look-up (customised copy first, missing file
// message), table log-on, parameters by position with the date rule of each
// procedure, the export offers, direct printing, and the two real templates.
#include "../report/reporttestutil.h"
#include "support/controls.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <common/frmReport.h>
#include <common/modReport.h>
#include <db/db.h>
#include <platform/os.h>
#include <platform/print/Printer.h>
#include <platform/uihost.h>
#include <session/session.h>

#include <QTest>

using tst::TestDb;
namespace print = platform::print;

namespace {

// Template text with a header line that prints the %1 marker, then Title, then From as mm/dd/yyyy.
// Title "T" and From "12/01/2026" therefore print as "<marker> T 12/01/2026". Upto is declared as
// date-time but never printed; it is there so the date conversion can be checked.
const char* kDated = "[report]\ntitle = Dated\n[parameters]\nTitle = text\nFrom = date\nUpto = date-time\n"
                     "[report-header height=300]\ntext 0 0 9000 250 | %1 {?Title} {?From:mm/dd/yyyy}\n";

using rtst::reports;
// A caller's path, written as the callers write it.
QString callerPath(const QString& name) { return platform::os::programFolder() + "\\Reports\\" + name; }

// Writes the dated template under the test reports folder. The marker tells a customised copy from
// the standard one in printed output.
void writeTemplate(const QString& relPath, const QString& marker = "STANDARD") {
    rtst::writeFile(reports() + relPath, QString(kDated).arg(marker));
}

// Copies a template shipped with the program, from VIZIVEDUR_SOURCE/Reports, into the test reports
// folder so it runs against the test database.
void copyRealTemplate(const QString& name) {
    QFile src(qEnvironmentVariable("VIZIVEDUR_SOURCE") + "/Reports/" + name);
    QVERIFY2(src.open(QIODevice::ReadOnly), qPrintable(src.fileName()));
    rtst::writeFile(reports() + name, QString::fromUtf8(src.readAll()));
}

using rtst::pdfCount;

// The three launching procedures that the data-driven tests compare; the data columns store them
// as int.
enum Proc { Prepare, PrintDirect, ShowWithParams };

// Runs one launching procedure; for the viewer launch, `inside` runs while
// the viewer is shown (the report is released once it closes).
void launch(Proc proc, const QString& name, const QVariantList& values, ui::ScriptedUiHost& host,
            std::function<void(frmReport*)> inside = {}) {
    // Prepare and PrintDirect open no viewer. ShowWithParams opens the report viewer modally, and
    // the host's modal hook runs `inside` on it and then closes it. `inside` must read anything it
    // needs there, because the report is released when the viewer closes.
    switch (proc) {
    case Prepare: common::PrepareReport(callerPath(name), "VIZIVEDUR", values); break;
    case PrintDirect: common::PrintReportDirect(callerPath(name), "VIZIVEDUR", values); break;
    case ShowWithParams:
        host.onModal([inside](QDialog* d) {
            if (inside) inside(qobject_cast<frmReport*>(d));
            d->close();
            return 0;
        });
        common::ShowReportWithParams("VIZIVEDUR", callerPath(name), "Caption", false, values);
        break;
    }
}

} // namespace

// Tests report launching in common::modReport against templates written to a temporary reports
// folder. Output goes to a PDF printer so printed text can be read back, and messages are recorded
// by a scripted UI host.
class TstModReport : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost* host = nullptr;

private slots:
    // Logs in as RAD01, whose ID and server the table log-on and viewer tests expect. It sets the
    // company name and address that templates print, and clears the module's report globals so no
    // report carries over between tests. The scripted host records messages, and selecting the PDF
    // printer makes print::lastPdfFile the printed result.
    void init() {
        TestDb::fresh();
        TestDb::loadDemo();
        TestDb::loginAs("RAD01", "rad01");
        session().HospitalInfo.Company = "General Hospital";
        session().HospitalInfo.Address1 = "1 Main Street";
        common::CrystalReport.reset();
        common::ReportOpened = false;
        common::ReportPending = false;
        host = new ui::ScriptedUiHost;
        ui::setHost(host);
        print::setPdfFolder(TestDb::tempDir() + "/pdf");
        print::resetInstalledPrinters();
        QVERIFY(print::printer().select(print::kMicrosoftPdf));
    }
    // The host is detached before it is deleted, so no later message reaches a freed host; the
    // report is released as well.
    void cleanup() {
        ui::setHost(nullptr);
        delete host;
        host = nullptr;
        common::CrystalReport.reset();
        print::resetInstalledPrinters();
    }

    // When Reports/customised holds a copy of the template, that copy is loaded instead of the
    // standard one. The printed marker and the loaded FileName both show which one was used.
    void customisedCopyWins_data() {
        QTest::addColumn<bool>("custom");
        QTest::addColumn<QString>("printed");
        QTest::newRow("both folders") << true << "CUSTOM";
        QTest::newRow("standard only") << false << "STANDARD";
    }
    void customisedCopyWins() {
        QFETCH(bool, custom);
        QFETCH(QString, printed);
        writeTemplate("dated.rpt");
        if (custom) writeTemplate("customised/dated.rpt", "CUSTOM");
        common::PrintReportDirect(callerPath("dated.rpt"), "VIZIVEDUR", {"T", "12/01/2026"});
        QVERIFY(host->shown.isEmpty());
        QVERIFY(common::ReportOpened);
        const QString text = rtst::pdfText(print::lastPdfFile());
        QVERIFY2(text.contains(printed + " T 12/01/2026"), qPrintable(text));
        QCOMPARE(common::CrystalReport->FileName(), reports() + (custom ? "customised/" : "") + "dated.rpt");
    }

    // Every procedure shows the same critical message naming the missing file. A report is
    // prepared first, and the unchanged CrystalReport pointer shows that the failed launch neither
    // replaced nor released it. ReportOpened, true after that preparation, is cleared by
    // PrepareReport and PrintReportDirect but left as it was by ShowReportWithParams.
    void missingTemplateShowsTheMessage_data() {
        QTest::addColumn<int>("proc");
        QTest::addColumn<bool>("opened");
        QTest::newRow("PrepareReport") << int(Prepare) << false;
        QTest::newRow("PrintReportDirect") << int(PrintDirect) << false;
        QTest::newRow("ShowReportWithParams") << int(ShowWithParams) << true;
    }
    void missingTemplateShowsTheMessage() {
        QFETCH(int, proc);
        QFETCH(bool, opened);
        writeTemplate("dated.rpt");
        common::PrepareReport(callerPath("dated.rpt"), "VIZIVEDUR", {});
        const auto before = common::CrystalReport;
        int viewers = 0;
        // viewers counts viewer openings; it must stay 0 because the template does not exist.
        launch(Proc(proc), "ChargeSlip.rpt", {"x"}, *host, [&](frmReport*) { ++viewers; });
        QCOMPARE(host->shown.size(), 1);
        QCOMPARE(host->shown[0].text, QString("ChargeSlip.rpt not exists. Please contact IT Department."));
        QCOMPARE(host->shown[0].icon(), int(ui::vbCritical));
        QCOMPARE(host->shown[0].title, QString(ui::kMsgTitle));
        QCOMPARE(viewers, 0);
        QCOMPARE(common::ReportOpened, opened);
        QCOMPARE(common::CrystalReport, before); // nothing opened, nothing released
        QCOMPARE(pdfCount(), 0);
    }

    // PrepareReport stores date parameters as the strings given. PrintReportDirect and
    // ShowReportWithParams convert them by the template's declared type: "12/01/2026" becomes
    // QDate 2026-12-01 and "12/02/2026 08:30:00" becomes QDateTime 2026-12-02 08:30.
    void dateParametersByProcedure_data() {
        QTest::addColumn<int>("proc");
        QTest::addColumn<QVariant>("from");
        QTest::addColumn<QVariant>("upto");
        QTest::newRow("PrepareReport keeps the text")
            << int(Prepare) << QVariant("12/01/2026") << QVariant("12/02/2026 08:30:00");
        QTest::newRow("PrintReportDirect converts") << int(PrintDirect) << QVariant(QDate(2026, 12, 1))
                                                    << QVariant(QDateTime(QDate(2026, 12, 2), QTime(8, 30)));
        QTest::newRow("ShowReportWithParams converts") << int(ShowWithParams) << QVariant(QDate(2026, 12, 1))
                                                       << QVariant(QDateTime(QDate(2026, 12, 2), QTime(8, 30)));
    }
    void dateParametersByProcedure() {
        QFETCH(int, proc);
        QFETCH(QVariant, from);
        QFETCH(QVariant, upto);
        writeTemplate("dated.rpt");
        QVariantList got;
        // For the viewer launch the values are read inside the viewer, before the report is
        // released. For the other two, `got` is still empty and they are read afterwards.
        launch(Proc(proc), "dated.rpt", {"T", "12/01/2026", "12/02/2026 08:30:00"}, *host, [&](frmReport*) {
            for (const auto& f : common::CrystalReport->ParameterFields()) got << f.CurrentValue();
        });
        if (got.isEmpty())
            for (const auto& f : common::CrystalReport->ParameterFields()) got << f.CurrentValue();
        QCOMPARE(got.value(0), QVariant("T"));
        QCOMPARE(got.value(1), from);
        QCOMPARE(got.value(2), upto);
    }

    // Values fill parameter fields by position. An empty list fills none, two values fill the
    // first two fields, and values beyond the three fields are ignored.
    void valuesFillTheFieldsInOrder_data() {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<int>("filled");
        QTest::newRow("empty list") << QVariantList() << 0;
        QTest::newRow("two of three") << QVariantList{"a", "01/01/2026"} << 2;
        QTest::newRow("five for three") << QVariantList{"a", "b", "c", "d", "e"} << 3;
    }
    void valuesFillTheFieldsInOrder() {
        QFETCH(QVariantList, values);
        QFETCH(int, filled);
        writeTemplate("dated.rpt");
        common::PrepareReport(callerPath("dated.rpt"), "VIZIVEDUR", values);
        QVERIFY(common::ReportOpened);
        const auto& fields = common::CrystalReport->ParameterFields();
        for (int i = 0; i < fields.size(); ++i) {
            // Fields past the last supplied value have no current value.
            QCOMPARE(fields[i].HasCurrentValue(), i < filled);
            if (i < filled) QCOMPARE(fields[i].CurrentValue(), values[i]);
        }
    }

    // Each table's Location becomes "<database>.dbo.<table>" using the database argument, so
    // BILLING replaces the template's VIZIVEDUR. The log-on user and server come from the
    // session's current user.
    void tablesArePointedAtTheDatabaseWithTheUsersLogOn() {
        rtst::writeFile(reports() + "t.rpt", "[data]\ndatabase = VIZIVEDUR\ntables = tbCTRequest, tbXrayResult\n"
                                             "sql = SELECT 1 AS one\n[detail]\ntext 0 0 10 10 | {one}\n");
        common::PrepareReport(callerPath("t.rpt"), "BILLING", {});
        QVERIFY(common::ReportOpened);
        auto& tables = common::CrystalReport->Tables();
        QCOMPARE(tables.size(), 2);
        QCOMPARE(tables[0].Location, QString("BILLING.dbo.tbCTRequest"));
        QCOMPARE(tables[1].Location, QString("BILLING.dbo.tbXrayResult"));
        QCOMPARE(tables[0].LogOnDatabase(), QString("BILLING"));
        QCOMPARE(tables[0].LogOnUser(), session().CurrentUser->UserID());
        QCOMPARE(tables[0].LogOnServer(), session().CurrentUser->ServerName());

        // A Location with only a table name makes SetTableLogOn throw report::Error.
        report::DatabaseTable bare;
        bare.Location = "tbNoOwner";
        QVERIFY_THROWS_EXCEPTION(report::Error, common::SetTableLogOn(bare, "BILLING"));
    }

    // A template that fails to parse leaves ReportOpened false and shows no message. ShowReport
    // afterwards neither opens a viewer nor prints, whether direct printing is asked for or not.
    void aFailedPreparationShowsNothingLater() {
        // A template that does not parse: no message, and ShowReport then does nothing.
        rtst::writeFile(reports() + "broken.rpt", "[nonsense]\n");
        common::PrepareReport(callerPath("broken.rpt"), "VIZIVEDUR", {});
        QVERIFY(!common::ReportOpened);
        QVERIFY(host->shown.isEmpty());
        int viewers = 0;
        host->onModal([&](QDialog*) {
            ++viewers;
            return 0;
        });
        common::ShowReport(false, "Caption", false, 1, "", "", "", "", "");
        common::ShowReport(false, "Caption", true, 1, "", "", "", "", "");
        QCOMPARE(viewers, 0);
        QVERIFY(host->shown.isEmpty());
        QCOMPARE(pdfCount(), 0);
    }

    // With VIEWRESULTONLY, direct printing is refused with an information message and no PDF. The
    // report stays prepared for a later viewer.
    void directPrintOfViewOnlyIsRefused() {
        writeTemplate("dated.rpt");
        common::PrepareReport(callerPath("dated.rpt"), "VIZIVEDUR", {"T"});
        common::ShowReport(false, "Result", true, 1, "VIEWRESULTONLY", "", "R1", "H1", "I1");
        QCOMPARE(host->shown.size(), 1);
        QCOMPARE(host->lastText(), QString("Direct Printing Cancelled. (No Access)"));
        QCOMPARE(host->shown[0].icon(), int(ui::vbInformation));
        QCOMPARE(host->shown[0].title, QString(ui::kMsgTitle));
        QCOMPARE(pdfCount(), 0);
        QVERIFY(common::CrystalReport); // still prepared
    }

    // Direct printing of a one-page report in 3 copies yields a 3-page PDF and then releases the
    // report. A second ShowReport therefore does nothing and shows no message.
    void directPrintInCopiesReleasesTheReport() {
        writeTemplate("dated.rpt");
        common::PrepareReport(callerPath("dated.rpt"), "VIZIVEDUR", {"T"});
        common::ShowReport(false, "Slip", true, 3, "", "", "", "", "");
        QCOMPARE(rtst::pdfPageCount(print::lastPdfFile()), 3);
        QVERIFY(!common::CrystalReport);
        // Shown again after its release: nothing happens.
        common::ShowReport(false, "Slip", true, 1, "", "", "", "", "");
        QVERIFY(host->shown.isEmpty());
    }

    // Preparing IncomeReport_Newer.rpt sets ReportPending, and the next viewer offers an enabled
    // Export button. Closing that viewer clears the flag and releases the report, so the following
    // report's viewer has no Export button.
    void preparedExportOfferLastsOneViewer() {
        writeTemplate("IncomeReport_Newer.rpt");
        writeTemplate("dated.rpt");
        common::PrepareReport(callerPath("IncomeReport_Newer.rpt"), "VIZIVEDUR", {"T"});
        QVERIFY(common::ReportPending);
        bool offered = false, offeredNext = true;
        host->onModal([&](QDialog* d) {
            auto* f = qobject_cast<frmReport*>(d);
            offered = tst::ctl<QPushButton>(*f, "cmdExport")->isVisibleTo(f) &&
                      tst::ctl<QPushButton>(*f, "cmdExport")->isEnabled();
            tst::ctl<QPushButton>(*f, "cmdClose")->click();
            return 0;
        });
        common::ShowReport(false, "Income", false, 1, "", "", "", "", "");
        QVERIFY(offered);
        QVERIFY(!common::ReportPending);
        QVERIFY(!common::CrystalReport);

        common::PrepareReport(callerPath("dated.rpt"), "VIZIVEDUR", {"T"});
        host->onModal([&](QDialog* d) {
            auto* f = qobject_cast<frmReport*>(d);
            offeredNext = tst::ctl<QPushButton>(*f, "cmdExport")->isVisibleTo(f);
            return 0;
        });
        common::ShowReport(false, "Income", false, 1, "", "", "", "", "");
        QVERIFY(!offeredNext);
    }

    // For this template, ReportPending is set only when the site's ClientName is OSVANE, IVRA or
    // TERLOK; ZANTO leaves it false.
    void womensCentreFeeReportOffersExportAtThreeSites_data() {
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("pending");
        QTest::newRow("OSVANE") << "OSVANE" << true;
        QTest::newRow("IVRA") << "IVRA" << true;
        QTest::newRow("TERLOK") << "TERLOK" << true;
        QTest::newRow("ZANTO") << "ZANTO" << false;
    }
    void womensCentreFeeReportOffersExportAtThreeSites() {
        QFETCH(QString, site);
        QFETCH(bool, pending);
        session().HospitalInfo.ClientName = site;
        writeTemplate("UltrasoundProfessionalFeeReportWomenCentre.rpt");
        common::PrepareReport(callerPath("UltrasoundProfessionalFeeReportWomenCentre.rpt"), "VIZIVEDUR", {});
        QVERIFY(common::ReportOpened);
        QCOMPARE(common::ReportPending, pending);
    }

    // Export appears for the standard LogbookReport.rpt but not when a customised copy is loaded.
    // The consignment button appears for the cath-lab template. Through ShowReport, the captions
    // "Census Report" and "Professional Fee" show Export, but "Census" alone does not, so the
    // caption is matched whole.
    void viewerButtonsByTemplateAndCaption_data() {
        QTest::addColumn<QString>("file"); // "customised/..." for a site's copy
        QTest::addColumn<QString>("caption"); // ShowReport when not empty
        QTest::addColumn<bool>("exportShown");
        QTest::addColumn<bool>("consignShown");
        QTest::newRow("logbook template") << "LogbookReport.rpt"
                                          << "" << true << false;
        QTest::newRow("customised logbook") << "customised/LogbookReport.rpt"
                                            << "" << false << false;
        QTest::newRow("cath-lab template") << "CathlabInventoryReportNonConsignment.rpt"
                                           << "" << false << true;
        QTest::newRow("other template") << "dated.rpt"
                                        << "" << false << false;
        QTest::newRow("census caption") << "dated.rpt"
                                        << "Census Report" << true << false;
        QTest::newRow("professional fee caption") << "dated.rpt"
                                                  << "Professional Fee" << true << false;
        QTest::newRow("other caption") << "dated.rpt"
                                       << "Census" << false << false;
    }
    void viewerButtonsByTemplateAndCaption() {
        QFETCH(QString, file);
        QFETCH(QString, caption);
        QFETCH(bool, exportShown);
        QFETCH(bool, consignShown);
        // The standard template is always written under its plain name; a customised copy is added
        // only when the data asks for one.
        const QString name = QFileInfo(file).fileName();
        writeTemplate(name);
        if (file.startsWith("customised/")) writeTemplate(file, "CUSTOM");
        bool exp = false, con = false;
        QString title;
        host->onModal([&](QDialog* d) {
            auto* f = qobject_cast<frmReport*>(d);
            exp = tst::ctl<QPushButton>(*f, "cmdExport")->isVisibleTo(f);
            con = tst::ctl<QPushButton>(*f, "cmdCathAddCon")->isVisibleTo(f);
            title = f->windowTitle();
            return 0;
        });
        // With no caption, ShowReportWithParams opens the viewer titled "Shown". Otherwise the
        // report is prepared and ShowReport opens it with the caption as its title.
        if (caption.isEmpty()) {
            common::ShowReportWithParams("VIZIVEDUR", callerPath(name), "Shown", false, {"T"});
        } else {
            common::PrepareReport(callerPath(name), "VIZIVEDUR", {"T"});
            common::ShowReport(false, caption, false, 1, "", "", "", "", "");
        }
        QCOMPARE(title, caption.isEmpty() ? QString("Shown") : caption);
        QCOMPARE(exp, exportShown);
        QCOMPARE(con, consignShown);
        // The report is released once the viewer closes, by either path.
        QVERIFY(!common::CrystalReport);
    }

    // ShowReport passes its report type, request, hospital and ID numbers to the viewer. The
    // result table and form come from the session and the user ID from the logged-in user, and the
    // sixth argument reaches none of these. VIEWRESULTONLY also disables the viewer's Print
    // button.
    void showReportHandsTheResultContextToTheViewer() {
        writeTemplate("dated.rpt");
        session().CurrentResultTableName = "tbCTResult";
        session().CurrentDeptForm = "CTSCAN";
        common::PrepareReport(callerPath("dated.rpt"), "VIZIVEDUR", {"T"});
        QStringList got;
        bool printEnabled = true;
        int pages = 0;
        host->onModal([&](QDialog* d) {
            auto* f = qobject_cast<frmReport*>(d);
            got << f->TypeReport << f->RequestNum << f->HospNum << f->REsultTable << f->UserID << f->Form << f->IdNum;
            printEnabled = tst::ctl<QPushButton>(*f, "cmdPrint")->isEnabled();
            pages = f->pageCount();
            return 0;
        });
        common::ShowReport(true, "Result", false, 1, "VIEWRESULTONLY", "ignored", "R1", "H1", "I1");
        QCOMPARE(got, QStringList({"VIEWRESULTONLY", "R1", "H1", "tbCTResult", "RAD01", "CTSCAN", "I1"}));
        QVERIFY(!printEnabled);
        QCOMPARE(pages, 1);
    }

    // PrintReportDirect reports its failure as one message. With no printer installed the message
    // ends in "Printer error " whatever the values are. With "31/31/2026", which is not a valid
    // mm/dd/yyyy date, it ends with that value.
    void printDirectFailureNamesTheValue_data() {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<bool>("printer");
        QTest::addColumn<QString>("tail");
        QTest::newRow("no printer, empty list") << QVariantList() << false << "Printer error ";
        QTest::newRow("no printer, values") << QVariantList{"T", "12/01/2026"} << false << "Printer error ";
        QTest::newRow("bad date") << QVariantList{"T", "31/31/2026"} << true << " 31/31/2026";
    }
    void printDirectFailureNamesTheValue() {
        QFETCH(QVariantList, values);
        QFETCH(bool, printer);
        QFETCH(QString, tail);
        // An empty printer list leaves direct printing with no printer to use.
        if (!printer) print::setInstalledPrintersForTests({});
        writeTemplate("dated.rpt");
        common::PrintReportDirect(callerPath("dated.rpt"), "VIZIVEDUR", values);
        // A failed direct print leaves ReportOpened false.
        QVERIFY(!common::ReportOpened);
        QCOMPARE(host->shown.size(), 1);
        QVERIFY2(host->lastText().endsWith(tail), qPrintable(host->lastText()));
        QCOMPARE(host->shown[0].title, QString(ui::kMsgTitle));
    }

    // Runs the real user-log template. The first value list gives a user and a date range from
    // 12/01 to 12/02, so only RAD01's first session prints. The 12/03 session and TECH01's session
    // are left out.
    void userLogReportPrintsAndShows() {
        copyRealTemplate("listuserlogs.rpt");
        TestDb::exec(
            "INSERT INTO tbVizivedur_UserLogin (logsequence, EmployeeID, LogInDate, LogOutDate, Remarks) VALUES "
            "(1, 'RAD01', '2026-12-01 08:15:00', '2026-12-01 17:00:00', 'Open Result Entry; Click Save; ');\n"
            "INSERT INTO tbVizivedur_UserLogin (logsequence, EmployeeID, LogInDate, LogOutDate, Remarks) VALUES "
            "(2, 'RAD01', '2026-12-03 09:00:00', NULL, 'Open Census Later; ');\n"
            "INSERT INTO tbVizivedur_UserLogin (logsequence, EmployeeID, LogInDate, LogOutDate, Remarks) VALUES "
            "(3, 'TECH01', '2026-12-02 07:00:00', NULL, 'Open Films Used; ');\n");
        const QVariantList oneUser{"1", "rad01", "12/01/2026",       "12/02/2026",
                                   "",  "",      "General Hospital", "1 Main Street"};
        common::PrintReportDirect(callerPath("listuserlogs.rpt"), "Vizivedur", oneUser);
        QVERIFY2(host->shown.isEmpty(), qPrintable(host->lastText()));
        const QString text = rtst::pdfText(print::lastPdfFile()).simplified();
        QVERIFY2(text.contains("General Hospital"), qPrintable(text));
        QVERIFY(text.contains("USER ACTIVITY LOG"));
        QVERIFY(text.contains("RAD01 - SANTOS, MARIA"));
        // Times print on a 12-hour clock, so 17:00 appears as 05:00 PM.
        QVERIFY(text.contains("12/01/2026 08:15 AM 12/01/2026 05:00 PM Open Result Entry; Click Save;"));
        QVERIFY(text.contains("Sessions of RAD01: 1"));
        QVERIFY(!text.contains("Census Later"));
        QVERIFY(!text.contains("TECH01"));
        QVERIFY(text.contains("Page 1 of 1"));

        // The user-log window then shows the same prepared report.
        QString shown;
        // After PrintReportDirect the report is still prepared, so ShowReport opens a viewer on
        // the same report.
        host->onModal([&](QDialog* d) {
            auto* f = qobject_cast<frmReport*>(d);
            shown = f->windowTitle() + "|" + f->pageText(0);
            return 0;
        });
        common::ShowReport(false, "User Logs", false, 1, "", "", "", "", "");
        QVERIFY(shown.startsWith("User Logs|"));
        QVERIFY(shown.contains("Open Result Entry; Click Save;"));

        // With the user and dates left blank, every session is counted: 2 for RAD01, 1 for TECH01,
        // 3 in total.
        const QVariantList allUsers{"3", "", "", "", "", "", "General Hospital", "1 Main Street"};
        common::PrintReportDirect(callerPath("listuserlogs.rpt"), "Vizivedur", allUsers);
        const QString all = rtst::pdfText(print::lastPdfFile()).simplified();
        QVERIFY(all.contains("Sessions of RAD01: 2"));
        QVERIFY(all.contains("Sessions of TECH01: 1"));
        QVERIFY(all.contains("Total sessions: 3"));
    }

    // Both procedures share the code SOP-1, so it is the department value "XR" that limits the
    // output to the X-ray procedure.
    void sopPrintsTheChosenProcedure() {
        copyRealTemplate("SOP.rpt");
        TestDb::exec("INSERT INTO tbRadioSOP (Department, SOPCode, SOPTitle, QPNumber, SOPDescription) VALUES "
                     "('XR', 'SOP-1', 'Chest X-ray positioning', 'QP-7', 'Stand the patient facing the plate.');\n"
                     "INSERT INTO tbRadioSOP (Department, SOPCode, SOPTitle, QPNumber, SOPDescription) VALUES "
                     "('CT', 'SOP-1', 'Contrast screening', 'QP-9', 'Ask for allergies.');\n");
        common::PrintReportDirect(callerPath("SOP.rpt"), "VIZIVEDUR",
                                  {"XR", "SOP-1", "2", "General Hospital", "1 Main Street"});
        QVERIFY2(host->shown.isEmpty(), qPrintable(host->lastText()));
        const QString text = rtst::pdfText(print::lastPdfFile()).simplified();
        QVERIFY2(text.contains("Chest X-ray positioning"), qPrintable(text));
        QVERIFY(text.contains("QP-7"));
        QVERIFY(text.contains("Stand the patient facing the plate."));
        QVERIFY(text.contains("STANDARD OPERATING PROCEDURE"));
        QVERIFY(text.contains("General Hospital"));
        QVERIFY(!text.contains("Contrast screening"));
    }

    // Doc.rpt embeds Sig.rpt, which binds its Code parameter to the SQL placeholder.
    // PrepareSubreport finds the sub-report by name, points its tables at Build_file and fills
    // Code with RAD01. The render then shows the last name looked up for RAD01, and {HospitalName}
    // shows the company name set in init.
    void subreportsArePreparedByName() {
        rtst::writeFile(reports() + "Sig.rpt",
                        "[data]\ndatabase = VIZIVEDUR\ntables = tbPasswordMain\n"
                        "sql = SELECT LastName FROM tbPasswordMain WHERE EmployeeID = ?\n"
                        "bind = Code\n[parameters]\nCode = text\n"
                        "[detail height=250]\ntext 0 0 5000 250 | Signed {LastName} for {HospitalName}\n");
        rtst::writeFile(reports() + "Doc.rpt", "[report-header height=300]\ntext 0 0 5000 250 | Document\n"
                                               "subreport 0 300 5000 10 | Sig.rpt\n");
        common::PrepareReport(callerPath("Doc.rpt"), "VIZIVEDUR", {});
        common::PrepareSubreport("Sig.rpt", "Build_file", {"RAD01"});
        auto sub = common::CrystalReport->OpenSubreport("Sig.rpt");
        QCOMPARE(sub->Tables()[0].Location, QString("Build_file.dbo.tbPasswordMain"));
        QCOMPARE(common::CrystalReport->render().pages[0].text(),
                 QString("Document\nSigned SANTOS for General Hospital"));
        // A name the template does not embed makes PrepareSubreport throw report::Error with
        // "Invalid subreport name.".
        try {
            common::PrepareSubreport("TechSignature.rpt", "Build_file", {"T1"});
            QFAIL("prepared a sub-report the template does not hold");
        } catch (const report::Error& e) {
            QCOMPARE(e.description(), QString("Invalid subreport name."));
        }
    }
};

RIS_TEST(TstModReport)
#include "tst_modreport.moc"
