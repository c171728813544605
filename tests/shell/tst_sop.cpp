// The SOP screens: search as you type, select and back, close both, print.
#include "support/controls.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <common/modReport.h>
#include <db/db.h>
#include <platform/grid/flexgrid.h>
#include <platform/print/Printer.h>
#include <platform/os.h>
#include <QDir>
#include <platform/uihost.h>
#include <session/session.h>
#include <shell/frmSOP.h>
#include <shell/frmSOPDetails.h>

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using tst::TestDb;
namespace print = platform::print;

// Each case opens the SOP list window on the demo database and drives it as a user would, with
// modal dialogs answered by a scripted host.
class TstSOP : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // A fresh demo database and an administrator login before every case keep the list at its
        // demo rows.
        TestDb::fresh();
        TestDb::loadDemo();
        TestDb::loginAs("ADMIN", "admin");
        // The current revenue code and its copy are set apart on purpose: the codes listed
        // (XR-...) show that the list is filtered by the copy.
        session().CurrentRevenueID = "XS"; // the list follows the copy of the revenue code
        session().CurrentRevenueIDCopy = "XR";
        session().HospitalInfo.Company = "Demo General Hospital";
    }
    void cleanup() {
        ui::unloadAllForms();
        print::resetInstalledPrinters();
    }

    void searchNarrowsTheList() {
        ui::ScriptedUiHost host;
        frmSOP& w = frmSOP::instance();
        // Four rows are the header and the demo's three SOPs.
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grid1")->Rows(), 4);
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grid1")->Row(), 3); // the filling leaves the last row current
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grid1")->TextMatrix(0, 1), QString("SOP Title "));
        // The keys go in one at a time, so the list is searched again after each character; "preg"
        // leaves the header and one match.
        QTest::keyClicks(tst::ctl<QLineEdit>(w, "txtSearch"), "preg");
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grid1")->Rows(), 2);
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grid1")->TextMatrix(1, 2), QString("XR-002"));
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grid1")->TextMatrix(1, 3), QString("QP-RAD-002"));
        // setText fires the same text change as typing, so a search with an apostrophe runs once
        // and leaves only the header row.
        tst::ctl<QLineEdit>(w, "txtSearch")->setText("it's nothing");
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grid1")->Rows(), 1);
        QVERIFY(host.shown.isEmpty()); // an apostrophe is plain text
        // Select on an empty list does nothing.
        QTest::mouseClick(tst::ctl<QPushButton>(w, "cmdSelect"), Qt::LeftButton);
        QVERIFY(frmSOP::isLoaded());
        QVERIFY(!frmSOPDetails::isLoaded());
    }

    // A search the server cannot answer is reported once with the program's
    // title; the list keeps its rows and the window stays for the next search.
    void failedSearchIsReportedAndTheListStays() {
        ui::ScriptedUiHost host;
        frmSOP& w = frmSOP::instance();
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grid1")->Rows(), 4);
        // The connection is removed for one keystroke only and then restored, so that exactly one
        // search fails.
        db::Connection* connected = &db::connection();
        db::setConnection(nullptr);
        QTest::keyClicks(tst::ctl<QLineEdit>(w, "txtSearch"), "p");
        db::setConnection(connected);
        QCOMPARE(host.shown.size(), 1);
        QCOMPARE(host.shown[0].text, QString("Not connected to the database."));
        QCOMPARE(host.shown[0].title, QString::fromLatin1(ui::kMsgTitle));
        // The failed search leaves the earlier four rows in place instead of clearing the list.
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grid1")->Rows(), 4);
        QVERIFY(frmSOP::isLoaded());
        // The box already holds "p", so typing "reg" makes it "preg", which gives the same single
        // match as the first case.
        QTest::keyClicks(tst::ctl<QLineEdit>(w, "txtSearch"), "reg");
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grid1")->Rows(), 2);
        // Still one message: the successful search after the failure adds none.
        QCOMPARE(host.shown.size(), 1);
    }

    // Select, Back, Select another row; Close in the details closes both.
    void selectBackAndClose() {
        ui::ScriptedUiHost host;
        frmSOP& w = frmSOP::instance();
        QStringList codes;
        // The first details dialog records its code and goes Back, which must return to the list
        // still loaded.
        host.onModal([&codes](QDialog* d) {
            codes << d->findChild<QLineEdit*>("txtSOPCode")->text();
            d->findChild<QPushButton*>("cmdBack")->click();
            return int(QDialog::Rejected);
        });
        tst::ctl<grid::FlexGrid>(w, "grid1")->setRow(1);
        QTest::mouseClick(tst::ctl<QPushButton>(w, "cmdSelect"), Qt::LeftButton);
        QVERIFY(frmSOP::isLoaded());
        QString title;
        // This handler replaces the first one for the second Select; Close here must unload both
        // windows.
        host.onModal([&codes, &title](QDialog* d) {
            codes << d->findChild<QLineEdit*>("txtSOPCode")->text();
            title = d->findChild<QLineEdit*>("txtTitle")->text();
            d->findChild<QPushButton*>("cmdClose")->click();
            return int(QDialog::Rejected);
        });
        tst::ctl<grid::FlexGrid>(w, "grid1")->setRow(3);
        QTest::mouseClick(tst::ctl<QPushButton>(w, "cmdSelect"), Qt::LeftButton);
        // Row 1 and row 3 give XR-001 and XR-002 because the rows come in title order.
        QCOMPARE(codes, (QStringList{"XR-001", "XR-002"}));
        QCOMPARE(title, QString("Pregnancy Screening Before Exposure"));
        QVERIFY(!frmSOP::isLoaded());
        // Close in the details sets the session flag that makes the list close as well.
        QVERIFY(session().SOPCloseAll);
    }

    // Print && Close prints SOP.rpt with the code shown and "2", then closes both
    // (rows come in title order: row 2 is XR-003).
    void printSendsTheShownCode() {
        // Printing goes to PDF files in the temporary folder, through the PDF printer.
        print::setPdfFolder(TestDb::tempDir() + "/pdf");
        print::resetInstalledPrinters();
        QVERIFY(print::printer().select(print::kMicrosoftPdf));
        QDir().mkpath(platform::os::programFolder() + "/Reports");
        // SOP.rpt is copied from the source tree into the program's Reports folder, so the print
        // finds it there.
        QFile::copy(qEnvironmentVariable("VIZIVEDUR_SOURCE") + "/Reports/SOP.rpt",
                    platform::os::programFolder() + "/Reports/SOP.rpt");
        ui::ScriptedUiHost host;
        frmSOP& w = frmSOP::instance();
        host.onModal([](QDialog* d) {
            d->findChild<QPushButton*>("cmdPrint")->click();
            // The details dialog prints and is then reported as accepted, which leads the list to
            // close too.
            return int(QDialog::Accepted);
        });
        tst::ctl<grid::FlexGrid>(w, "grid1")->setRow(2);
        QTest::mouseClick(tst::ctl<QPushButton>(w, "cmdSelect"), Qt::LeftButton);
        QVERIFY2(host.shown.isEmpty(), qPrintable(host.lastText()));
        QVERIFY(common::CrystalReport);
        const auto& p = common::CrystalReport->ParameterFields();
        // The report's parameters come in order: the revenue code copy, the SOP code shown, the
        // fixed "2" and the company name set in init.
        QCOMPARE(p.value(0).CurrentValue().toString(), QString("XR"));
        QCOMPARE(p.value(1).CurrentValue().toString(), QString("XR-003"));
        QCOMPARE(p.value(2).CurrentValue().toString(), QString("2"));
        QCOMPARE(p.value(3).CurrentValue().toString(), QString("Demo General Hospital"));
        // The PDF file must exist, which shows that the report was really printed.
        QVERIFY(QFile::exists(print::lastPdfFile()));
        QVERIFY(!frmSOP::isLoaded());
    }
};

RIS_TEST(TstSOP)
#include "tst_sop.moc"
