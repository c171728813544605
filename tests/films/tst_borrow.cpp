// Film-folder lending: a folder lent, listed as out and then overdue as the
// server's date moves on, returned, and both lending reports as PDF files;
// a loan by folder lends every chosen exam and comes back whole.
#include "support/controls.h"
#include "filmstest.h"
#include "support/testrunner.h"

#include <common/frmReport.h>
#include <common/modReport.h>
#include <films/LendingReports.h>
#include <films/frmBorrow.h>
#include <films/frmBorrowedFilmStatus.h>
#include <platform/grid/flexgrid.h>
#include <report/Report.h>

#include <platform/os.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QTest>

using namespace films;

namespace {
// The loan day; init moves the server clock here, over the later time ft::fresh sets, so the
// borrow date box reads 12/10/2026 and later steps add whole days to it.
const QDateTime kLent(QDate(2026, 12, 10), QTime(8, 0));

// The icon key of a request's row in a freshly opened status list.
QString statusIcon(const QString& request) {
    auto& w = frmBorrowedFilmStatus::instance();
    QString key = "<none>";
    for (int i = 0; i < tst::ctl<QTreeWidget>(w, "lvwBorrowed")->topLevelItemCount(); ++i)
        if (tst::ctl<QTreeWidget>(w, "lvwBorrowed")->topLevelItem(i)->text(0) == request)
            key = tst::ctl<QTreeWidget>(w, "lvwBorrowed")->topLevelItem(i)->data(0, Qt::UserRole).toString();
    // Unloading drops the form, so the next call rebuilds its rows against whatever server time is
    // set by then.
    frmBorrowedFilmStatus::Unload();
    return key;
}

// The two lending templates in the program folder.
void installTemplates() {
    // The templates are copied from the source tree named by VIZIVEDUR_SOURCE into Reports under
    // the program folder; QFile::copy leaves a file already there untouched.
    const QString reports = platform::os::programFolder() + "/Reports/";
    QDir().mkpath(reports);
    for (const char* file : {"BorrowedFilms.rpt", "ReturnedFilms.rpt"})
        QFile::copy(qEnvironmentVariable("VIZIVEDUR_SOURCE") + "/Reports/" + file, reports + file);
}

// The text of a lending report viewed from its dialog (sort option `option`).
template <class Dialog> QString reportText(ui::ScriptedUiHost& host, int option = 0) {
    const QString file = tst::TestDb::tempDir() + "/lending.pdf";
    // Viewing a report opens a modal viewer; the scripted handler exports the current report to
    // the PDF file and returns 0 to close it.
    host.onModal([&](QDialog*) {
        common::CrystalReport->exportPdf(file);
        return 0;
    });
    auto& d = Dialog::instance();
    // option indexes the dialog's sort radio buttons; callers pass 3 for the borrowed report, 9
    // for the returned one and 0 by default.
    d.optSort[option]->setChecked(true);
    d.cmdView->click();
    Dialog::Unload();
    // pdftotext with -layout keeps each row's columns on one line, and "-" sends the text to
    // standard output, read back whole after the process ends.
    QProcess p;
    p.start("pdftotext", {"-layout", file, "-"});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

class TstBorrow : public QObject {
    Q_OBJECT

    void lend(ui::ScriptedUiHost& host, const QString& request, std::function<void(frmBorrow&)> act) {
        // The handler is registered before Open because Open shows the borrow dialog modally; it
        // runs the test's steps inside the dialog and returns 0 as its result.
        host.onModal([act](QDialog* d) {
            act(*static_cast<frmBorrow*>(d));
            return 0;
        });
        // Open picks the mode itself: a request with no open loan opens for lending, one already
        // lent opens with ReturnMode set.
        frmBorrow::Open(request);
    }

private slots:
    void init() {
        ft::fresh();
        db::Connection::setServerNowForTests(kLent);
        installTemplates();
    }
    void cleanup() { ui::unloadAllForms(); }

    void lentListedReturnedAndReported() {
        ui::ScriptedUiHost host;
        lend(host, "R1002", [](frmBorrow& w) {
            QVERIFY(!w.ReturnMode);
            QVERIFY(!tst::ctl<QGroupBox>(w, "fraReturn")->isEnabled());
            QCOMPARE(tst::ctl<QLineEdit>(w, "txtBorrowedDate")->text(), QString("12/10/2026"));
            QCOMPARE(tst::ctl<QLineEdit>(w, "txtIDNum")->text(), QString("8100001"));
            QCOMPARE(tst::ctl<QLabel>(w, "lblFileNum")->text(), QString("XRAY Num."));
            // The apostrophe typed here comes back as a backquote in the stored row and in every
            // later read, report text included.
            tst::ctl<QLineEdit>(w, "txtBorrowedBy")->setText("DR. O'HARA");
            tst::ctl<QLineEdit>(w, "txtLocation")->setText("ER");
            tst::ctl<QPushButton>(w, "cmdSave")->click();
        });
        QCOMPARE(host.lastText(), QString("SAVING BORROWED FILM COMPLETED."));
        const db::Recordset loan =
            db::open("SELECT BorrowedBy, Location, BorrowedDate, BorrowedUser, ByFolder, ReturnedDate "
                     "FROM tbRadioBorrowedFilms WHERE RequestNum = 'R1002'");
        QCOMPARE(loan.rowCount(), 1);
        QCOMPARE(loan.text("BorrowedBy"), QString("DR. O`HARA"));
        QCOMPARE(loan.text("Location"), QString("ER"));
        QCOMPARE(loan.toDateTime("BorrowedDate"), kLent);
        QCOMPARE(loan.text("BorrowedUser"), QString("RAD01"));
        // ByFolder 0 marks a loan of this one request, unlike the folder loan in
        // lentByFolderComesBackWhole where every row has 1.
        QCOMPARE(loan.text("ByFolder"), QString("0"));
        // The save writes an audit row under the section's form name and appends its steps to the
        // login row's activity remarks.
        QCOMPARE(ft::scalar("SELECT Remarks FROM tbBuildUserUpdateLog WHERE Form = 'XRAY' ORDER BY LogID DESC"),
                 QString("SAVE BORROWED FILM; IDNUM:8100001"));
        QVERIFY(ft::activity().contains("Open Borrowed Films; Click Save; Exit Borrowed Films; "));

        // Out for a day: un-returned; for three days: due.
        db::Connection::setServerNowForTests(kLent.addDays(1));
        QCOMPARE(statusIcon("R1002"), QString("UnReturned"));
        db::Connection::setServerNowForTests(kLent.addDays(3));
        QCOMPARE(statusIcon("R1002"), QString("Due"));
        const QString borrowed = reportText<frmBorrowReport>(host, 3);
        QVERIFY2(borrowed.contains("R1002") && borrowed.contains("DR. O`HARA"), qPrintable(borrowed));

        // The same request opens for the return.
        lend(host, "R1002", [](frmBorrow& w) {
            // Reopening the lent request switches to return mode: the borrow frame is locked and
            // refilled from the stored loan, while the return date is the server's day, three days
            // after the loan.
            QVERIFY(w.ReturnMode);
            QVERIFY(!tst::ctl<QGroupBox>(w, "fraBorrow")->isEnabled());
            QCOMPARE(tst::ctl<QLineEdit>(w, "txtBorrowedBy")->text(), QString("DR. O`HARA"));
            QCOMPARE(tst::ctl<QLineEdit>(w, "txtBorrowedDate")->text(), QString("12/10/2026"));
            QCOMPARE(tst::ctl<QLineEdit>(w, "txtReturnDate")->text(), QString("12/13/2026"));
            tst::ctl<QLineEdit>(w, "txtReturnedBy")->setText("NURSE JOY");
            tst::ctl<QPushButton>(w, "cmdSave")->click();
        });
        QCOMPARE(host.lastText(), QString("SAVING RETURNED FILM COMPLETED."));
        // Only one loan exists in this test, so no WHERE is needed; the return date is the server
        // time at the save, kLent plus three days.
        QCOMPARE(db::open("SELECT ReturnedDate FROM tbRadioBorrowedFilms").toDateTime("ReturnedDate"),
                 kLent.addDays(3));
        QCOMPARE(statusIcon("R1002"), QString("Returned"));
        const QString returned = reportText<frmReturnReport>(host, 9);
        QVERIFY2(returned.contains("R1002") && returned.contains("NURSE JOY"), qPrintable(returned));
        // Once returned, the request drops out of the borrowed report while it appears in the
        // returned one.
        QVERIFY(!reportText<frmBorrowReport>(host).contains("R1002"));
    }

    void statusListSearchAndDetail() {
        ui::ScriptedUiHost host;
        lend(host, "R1002", [](frmBorrow& w) {
            tst::ctl<QLineEdit>(w, "txtBorrowedBy")->setText("DR. SMITH");
            tst::ctl<QPushButton>(w, "cmdSave")->click();
        });
        auto& w = frmBorrowedFilmStatus::instance();
        QCOMPARE(tst::ctl<QTreeWidget>(w, "lvwBorrowed")->topLevelItemCount(), 1);
        QVERIFY(tst::ctl<QFrame>(w, "frmList")->isEnabled());
        tst::ctl<QComboBox>(w, "cmbSearch")->setCurrentText("Borrower");
        tst::ctl<QLineEdit>(w, "txtSearch")->setText("nobody");
        w.LoadBorrowedFilms();
        QCOMPARE(tst::ctl<QTreeWidget>(w, "lvwBorrowed")->topLevelItemCount(), 0);
        // frmList is disabled when a search leaves the list empty and enabled again when one fills
        // it.
        QVERIFY(!tst::ctl<QFrame>(w, "frmList")->isEnabled());
        // "smi" finds "DR. SMITH", so the borrower search matches part of the name regardless of
        // letter case.
        tst::ctl<QLineEdit>(w, "txtSearch")->setText("smi");
        w.LoadBorrowedFilms();
        QCOMPARE(tst::ctl<QTreeWidget>(w, "lvwBorrowed")->topLevelItemCount(), 1);
        QVERIFY(tst::ctl<QFrame>(w, "frmList")->isEnabled()); // rows a later search finds can be opened
        QCOMPARE(tst::ctl<QTreeWidget>(w, "lvwBorrowed")->topLevelItem(0)->text(10).isEmpty(),
                 false); // the "User" column
        tst::ctl<QTreeWidget>(w, "lvwBorrowed")
            ->setCurrentItem(tst::ctl<QTreeWidget>(w, "lvwBorrowed")->topLevelItem(0));
        // A double-click on the current row fills the detail frame, with the folder frame hidden
        // until View is pressed.
        emit tst::ctl<QTreeWidget>(w, "lvwBorrowed")
            ->itemDoubleClicked(tst::ctl<QTreeWidget>(w, "lvwBorrowed")->currentItem(), 0);
        QVERIFY(tst::ctl<QGroupBox>(w, "fmeBorrowedFilm")->isVisibleTo(&w));
        QVERIFY(!tst::ctl<QGroupBox>(w, "fmeFolder")->isVisibleTo(&w));
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtBorrowedBy")->text(), QString("DR. SMITH"));
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtRequestNum")->text(), QString("R1002"));
        QVERIFY(tst::ctl<QLabel>(w, "lblFileNumber")->text().startsWith("File No. : "));
        QVERIFY(tst::ctl<grid::FlexGrid>(w, "grdFolder")->Rows() > 2); // R1001 and R1002 at least
        tst::ctl<QPushButton>(w, "cmdView")->click();
        QVERIFY(tst::ctl<QGroupBox>(w, "fmeFolder")->isVisibleTo(&w));
    }

    void lentByFolderComesBackWhole() {
        ui::ScriptedUiHost host;
        QStringList lent;
        lend(host, "R1002", [&](frmBorrow& w) {
            // Row 0 of grdExams is the header, so exam rows start at 1; chkAll selects each of
            // them and lent records their request numbers from column 1 in grid order.
            QVERIFY(tst::ctl<grid::FlexGrid>(w, "grdExams")->Rows() > 2);
            tst::ctl<QCheckBox>(w, "chkAll")->click();
            for (int r = 1; r < tst::ctl<grid::FlexGrid>(w, "grdExams")->Rows(); ++r) {
                QVERIFY(w.rowSelected(r));
                lent << tst::ctl<grid::FlexGrid>(w, "grdExams")->TextMatrix(r, 1);
            }
            // A click on a selected row takes it out.
            const int r1001 = int(lent.indexOf("R1001")) + 1;
            // Since lent follows grid order from row 1, list index plus one is the grid row; a
            // missing R1001 gives -1 + 1 = 0, which this check refuses.
            QVERIFY(r1001 >= 1);
            tst::ctl<grid::FlexGrid>(w, "grdExams")->setRow(r1001);
            emit tst::ctl<grid::FlexGrid>(w, "grdExams")->Click();
            QVERIFY(!w.rowSelected(r1001));
            lent.removeAll("R1001");
            tst::ctl<QLineEdit>(w, "txtBorrowedBy")->setText("DR. SMITH");
            tst::ctl<QPushButton>(w, "cmdSave")->click();
        });
        QStringList stored;
        // Every stored row must be a folder loan; sorting lent lets it match rows read back in
        // RequestNum order.
        const db::Recordset r = db::open("SELECT RequestNum, ByFolder FROM tbRadioBorrowedFilms ORDER BY RequestNum");
        for (int i = 0; i < r.rowCount(); ++i) {
            stored << r.textAt(i, "RequestNum");
            QCOMPARE(r.textAt(i, "ByFolder"), QString("1"));
        }
        std::sort(lent.begin(), lent.end());
        QCOMPARE(stored, lent);
        QCOMPARE(ft::scalar("SELECT COUNT(DISTINCT LoanGroup) FROM tbRadioBorrowedFilms"), QString("1"));

        // Returning one of them brings back the whole folder.
        QVERIFY(lent.contains("R1002"));
        lend(host, "R1002", [](frmBorrow& w) {
            QVERIFY(w.ReturnMode);
            // In return mode chkAll comes back checked, and the one save returns every exam of the
            // group, leaving no row without a return date.
            QVERIFY(tst::ctl<QCheckBox>(w, "chkAll")->isChecked());
            tst::ctl<QLineEdit>(w, "txtReturnedBy")->setText("DR. SMITH");
            tst::ctl<QPushButton>(w, "cmdSave")->click();
        });
        QCOMPARE(ft::scalar("SELECT COUNT(*) FROM tbRadioBorrowedFilms WHERE ReturnedDate IS NULL"), QString("0"));
    }
};

RIS_TEST(TstBorrow)
#include "tst_borrow.moc"
