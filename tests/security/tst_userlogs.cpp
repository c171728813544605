// The activity-log viewer: finding sessions by date and user, the details
// of a session, the communication filter, bad input, and the printed report.
#include "securitytestutil.h"
#include "support/controls.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <common/modReport.h>
#include <db/db.h>
#include <platform/grid/flexgrid.h>
#include <platform/os.h>
#include <platform/print/Printer.h>
#include <security/frmUserLogs.h>
#include <session/session.h>

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using tst::TestDb;
namespace print = platform::print;

namespace {
// Inserts one row into the session log with bound parameters, so the values need no quoting. An
// empty loginText is stored as a typed null QString rather than an empty string, so only sessions
// given a text (here "COMMU_MOD") carry a LoginText value.
void addSession(int id, const QString& employee, const QDateTime& in, const QVariant& out, const QString& remarks,
                const QString& loginText = QString()) {
    db::execute(
        "INSERT INTO tbVizivedur_UserLogin (logsequence, EmployeeID, LogInDate, LogOutDate, Remarks, LoginText) "
        "VALUES (?, ?, ?, ?, ?, ?)",
        {id, employee, in, out, remarks, loginText.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : loginText});
}
// Collects one column's text from every data row, skipping the fixed heading rows, so that a
// search result can be compared as a plain list.
QStringList column(const grid::FlexGrid& g, int col) {
    QStringList out;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) out << g.TextMatrix(r, col);
    return out;
}
// Extracts the text of a PDF with the pdftotext tool: -layout keeps the report's columns on their
// lines and "-" sends the text to stdout. It waits up to 60 seconds. If the tool is missing or
// fails, the result is empty and every content check after it fails.
QString pdfText(const QString& file) {
    QProcess p;
    p.start("pdftotext", {"-layout", file, "-"});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

class TstUserLogs : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost* host = nullptr;

    // Fills the user, start date and end date boxes, clicks Search and returns the same form
    // instance, so the caller can inspect its grid and detail boxes. A caller that needs a radio
    // option sets it before calling, as the communication test does.
    frmUserLogs& search(const QString& user, const QString& from, const QString& to) {
        auto& f = frmUserLogs::instance();
        tst::ctl<QLineEdit>(f, "txtSearch")->setText(user);
        tst::ctl<QLineEdit>(f, "txtStartDate")->setText(from);
        tst::ctl<QLineEdit>(f, "txtEndDate")->setText(to);
        tst::ctl<QPushButton>(f, "cmdSearch")->click();
        return f;
    }

private slots:
    // Sets up fresh demo data logged in as ADMIN, with a hospital name and address for the report
    // heading, and adds four sessions: RAD01 on 3 and 4 March 2025, and TECH01 twice on 3 March.
    // Only session 1 has a logout time, and only session 4 is marked COMMU_MOD.
    void init() {
        TestDb::fresh();
        TestDb::loadDemo();
        TestDb::loginAs("ADMIN", "admin");
        session().CurrentRevenueID = "XR";
        session().HospitalInfo.Company = "Demo General Hospital";
        session().HospitalInfo.Address1 = "1 Hospital Road";
        addSession(1, "RAD01", QDateTime(QDate(2025, 3, 3), QTime(8, 5)), QDateTime(QDate(2025, 3, 3), QTime(17, 0)),
                   "LogIn:Open Result Entry; Click Verify; ");
        // A null QDateTime leaves the logout date empty, as for a session still open.
        addSession(2, "RAD01", QDateTime(QDate(2025, 3, 4), QTime(8, 0)), QVariant(QMetaType::fromType<QDateTime>()),
                   "LogIn:Open User Rights Form; ");
        addSession(3, "TECH01", QDateTime(QDate(2025, 3, 3), QTime(9, 30)), QVariant(QMetaType::fromType<QDateTime>()),
                   "LogIn:Open Out Patient Entry; ");
        addSession(4, "TECH01", QDateTime(QDate(2025, 3, 3), QTime(10, 0)), QVariant(QMetaType::fromType<QDateTime>()),
                   "Sent ward message; ", "COMMU_MOD");
        host = new ui::ScriptedUiHost;
    }
    void cleanup() {
        // Undoes the printer selection made by the PDF test, so later tests start from the default
        // installed printers.
        print::resetInstalledPrinters();
        delete host;
        host = nullptr;
    }

    void findsASessionByDateAndUserAndShowsItsRemarks() {
        auto& f = search("rad01", "03/03/2025", "03/03/2025");
        // Joins the texts of any boxes into the failure message, so a failed check shows what the
        // form said.
        QVERIFY2(host->shown.isEmpty(), qPrintable(sectst::messages(*host).join(" / ")));
        // One heading row plus the single RAD01 session of 3 March; "rad01" is expected to match
        // the upper-case code.
        QCOMPARE(tst::ctl<grid::FlexGrid>(f, "gridLog")->Rows(), 2);
        QCOMPARE(tst::ctl<grid::FlexGrid>(f, "gridLog")->TextMatrix(1, 2), QString("RAD01"));
        QCOMPARE(tst::ctl<grid::FlexGrid>(f, "gridLog")->TextMatrix(1, 3), QString("SANTOS, MARIA LOPEZ"));
        // Column 4 is expected to be hidden by a width of zero.
        QCOMPARE(tst::ctl<grid::FlexGrid>(f, "gridLog")->ColWidth(4), 0);
        tst::ctl<grid::FlexGrid>(f, "gridLog")->setRow(1);
        // Emitting Click runs the grid's click handling for the row set just before, as a mouse
        // click would.
        emit tst::ctl<grid::FlexGrid>(f, "gridLog")->Click();
        QCOMPARE(tst::ctl<QLineEdit>(f, "txtUserID")->text(), QString("RAD01"));
        QCOMPARE(tst::ctl<QLineEdit>(f, "txtName")->text(), QString("SANTOS, MARIA LOPEZ"));
        // Dates appear as MM/dd/yyyy with a 12-hour clock: 08:05 shows as 08:05:00 AM and 17:00 as
        // 05:00:00 PM.
        QCOMPARE(tst::ctl<QLineEdit>(f, "txtLogin")->text(), QString("03/03/2025 08:05:00 AM"));
        QCOMPARE(tst::ctl<QLineEdit>(f, "txtLogout")->text(), QString("03/03/2025 05:00:00 PM"));
        QCOMPARE(tst::ctl<QPlainTextEdit>(f, "txtActivities")->toPlainText(),
                 QString("LogIn:Open Result Entry; Click Verify; "));
        // Clear is expected to empty the detail boxes, the activities included.
        tst::ctl<QPushButton>(f, "cmdClear")->click();
        QVERIFY(tst::ctl<QPlainTextEdit>(f, "txtActivities")->toPlainText().isEmpty());
    }

    void searches_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("users");
        // Session 4, marked COMMU_MOD, is expected to stay out of the default list. That leaves
        // TECH01's 9:30 session ahead of RAD01's 8:05 session, newest first.
        QTest::newRow("every user of one day, newest first") << ""
                                                             << "03/03/2025"
                                                             << "03/03/2025" << QStringList({"TECH01", "RAD01"});
        // Both RAD01 sessions, on 3 and 4 March, fall within the range, so the end date counts as
        // inclusive.
        QTest::newRow("one user over two days") << "RAD01"
                                                << "03/03/2025"
                                                << "03/04/2025" << QStringList({"RAD01", "RAD01"});
        QTest::newRow("nobody on that day") << ""
                                            << "01/01/2024"
                                            << "01/01/2024" << QStringList();
        // The quotes must be taken as part of the code, so no row matches and no message box
        // appears.
        QTest::newRow("pasted apostrophe") << "RAD01' OR '1'='1"
                                           << "03/03/2025"
                                           << "03/04/2025" << QStringList();
        // An 80-character code finds nothing and raises no message box.
        QTest::newRow("overlong id") << QString(80, 'R') << "03/03/2025"
                                     << "03/04/2025" << QStringList();
        // With both date boxes blank, the range is open at both ends. TECH01 still shows a single
        // row, because the COMMU_MOD session stays out of this list.
        QTest::newRow("blank dates leave the range open") << "TECH01"
                                                          << ""
                                                          << "" << QStringList({"TECH01"});
    }
    void searches() {
        QFETCH(QString, user);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, users);
        auto& f = search(user, from, to);
        // Every row, including the ones that find nothing, must raise no message box.
        QVERIFY2(host->shown.isEmpty(), qPrintable(sectst::messages(*host).join(" / ")));
        QCOMPARE(column(*tst::ctl<grid::FlexGrid>(f, "gridLog"), 2), users);
        // A click on the heading row shows nothing.
        tst::ctl<grid::FlexGrid>(f, "gridLog")->setRow(0);
        // ShowSession is called directly, as the click handling would call it, with row 0 being
        // the heading.
        f.ShowSession();
        QVERIFY(tst::ctl<QLineEdit>(f, "txtUserID")->text().isEmpty());
    }

    void anInvalidDateIsAClearMessage() {
        // Month 13 and day 45 cannot form a date; the message quotes the text exactly as typed.
        search("", "13/45/2025", "03/03/2025");
        QCOMPARE(host->shown.size(), 1);
        QVERIFY(host->lastText().contains("The date \"13/45/2025\" is not valid."));
    }

    void communicationLogTakesTheNameFromColumnFour() {
        auto& f = frmUserLogs::instance();
        // The communication option is set before the search, so that the search lists only
        // COMMU_MOD sessions.
        tst::ctl<QRadioButton>(f, "optCommu")->setChecked(true);
        search("", "03/03/2025", "03/03/2025");
        // Only session 4 is expected in this mode.
        QCOMPARE(column(*tst::ctl<grid::FlexGrid>(f, "gridLog"), 2), QStringList({"TECH01"}));
        tst::ctl<grid::FlexGrid>(f, "gridLog")->setRow(1);
        emit tst::ctl<grid::FlexGrid>(f, "gridLog")->Click();
        QCOMPARE(tst::ctl<QLineEdit>(f, "txtName")->text(), QString("REYES, JUAN CRUZ"));
        // In this mode the login and logout boxes stay empty, even though session 4 has a login
        // date.
        QVERIFY(tst::ctl<QLineEdit>(f, "txtLogin")->text().isEmpty());
        QVERIFY(tst::ctl<QLineEdit>(f, "txtLogout")->text().isEmpty());
        QCOMPARE(tst::ctl<QPlainTextEdit>(f, "txtActivities")->toPlainText(), QString("Sent ward message; "));
    }

    void unifiedSectionsOfferTheUsersSectionsAndChooseTheCurrentOne() {
        // Unified sections together with group type 1 make the form offer section options and
        // check the one that belongs to that group.
        session().DeptSetup.UnifiedSections = true;
        session().CurrentGtype = "1";
        auto& f = frmUserLogs::instance();
        QStringList shown;
        QString chosen;
        // The form has up to ten optDepartment_N buttons. isVisibleTo(&f) tells which ones the
        // form offers even while it is not shown, and the hidden ones are skipped.
        for (int i = 1; i <= 10; ++i) {
            auto* option = tst::ctl<QRadioButton>(f, QString("optDepartment_%1").arg(i));
            if (!option->isVisibleTo(&f)) continue;
            shown << option->text();
            if (option->isChecked()) chosen = option->text();
        }
        // Seven options are expected, XR among them, although the session started in XR.
        QCOMPARE(shown.size(), 7);
        QVERIFY(shown.contains("XR"));
        QCOMPARE(chosen, QString("CT")); // the section of group type 1
        QCOMPARE(session().CurrentRevenueID, QString("CT")); // the session's department follows
        // SectionFilter returns the checked section's code, or an empty string once all
        // departments are chosen.
        QCOMPARE(f.SectionFilter(), QString("CT"));
        tst::ctl<QRadioButton>(f, "optAllDept")->setChecked(true);
        QCOMPARE(f.SectionFilter(), QString());
    }

    void typingLocatesTheUsersRow() {
        // The first search fills the grid with every user's sessions over both days, so typing has
        // rows to locate.
        auto& f = search("", "03/03/2025", "03/04/2025");
        tst::ctl<QLineEdit>(f, "txtSearch")->clear();
        tst::ctl<QLineEdit>(f, "txtStartDate")->setText("03/03/2025");
        tst::ctl<QLineEdit>(f, "txtEndDate")->setText("03/04/2025");
        // keyClicks sends real key events, so the box's key filter applies, which setText would
        // bypass.
        QTest::keyClicks(tst::ctl<QLineEdit>(f, "txtSearch"), "te");
        QCOMPARE(tst::ctl<QLineEdit>(f, "txtSearch")->text(), QString("TE")); // upper-cased by the key filter
        auto* list = tst::ctl<grid::FlexGrid>(f, "gridLog");
        QVERIFY(list->Row() >= 1);
        // Column 1 of the located row is expected to begin with the employee code.
        QVERIFY(list->TextMatrix(list->Row(), 1).startsWith("TECH01"));
        QTest::keyClicks(tst::ctl<QLineEdit>(f, "txtSearch"), "'"); // not admitted by the filter
        QCOMPARE(tst::ctl<QLineEdit>(f, "txtSearch")->text(), QString("TE"));
    }

    void printingOneUsersLogsWithoutAnIdAsksForIt() {
        auto& f = frmUserLogs::instance();
        // Print only opens the frPrint group of choices; cmdPrint1 does the printing.
        tst::ctl<QPushButton>(f, "cmdPrint")->click();
        QVERIFY(tst::ctl<QGroupBox>(f, "frPrint")->isVisibleTo(&f));
        tst::ctl<QRadioButton>(f, "optUser")->setChecked(true);
        tst::ctl<QPushButton>(f, "cmdPrint1")->click();
        // With the user option chosen and an empty user ID, nothing is printed, a "Message" box
        // explains why, and the group closes.
        QCOMPARE(host->lastText(), QString("Cannot Print Your Request because the User ID is blank."));
        QCOMPARE(host->shown.last().title, QString("Message"));
        QVERIFY(!tst::ctl<QGroupBox>(f, "frPrint")->isVisibleTo(&f));
    }

    // One user's logs between two dates, every user's, or the one session
    // selected in the list: the heading gives the dates printed, or "All
    // dates" (never an empty "From  to").
    void printsTheUsersLogsToPdf_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("period");
        QTest::newRow("one user") << "optUser"
                                  << "From 03/03/2025 to 03/04/2025";
        QTest::newRow("all users") << "optAll"
                                   << "All dates";
        QTest::newRow("selected log") << "optSelect"
                                      << "From 03/03/2025 to 03/04/2025";
    }
    void printsTheUsersLogsToPdf() {
        QFETCH(QString, option);
        QFETCH(QString, period);
        const bool allUsers = option == "optAll", selected = option == "optSelect";
        // Copies the report template from the source tree, named by VIZIVEDUR_SOURCE, into Reports
        // under the program folder. Any earlier copy is removed first, because QFile::copy does
        // not overwrite an existing file.
        const QString reports = platform::os::programFolder() + "/Reports/";
        QDir().mkpath(reports);
        QFile::remove(reports + "listuserlogs.rpt");
        QVERIFY(QFile::copy(qEnvironmentVariable("VIZIVEDUR_SOURCE") + "/Reports/listuserlogs.rpt",
                            reports + "listuserlogs.rpt"));
        // PDF output goes to the test's temporary folder, and selecting the PDF printer must
        // succeed before anything is printed.
        print::setPdfFolder(TestDb::tempDir() + "/pdf");
        print::resetInstalledPrinters();
        QVERIFY(print::printer().select(print::kMicrosoftPdf));
        auto& f = search("RAD01", "03/03/2025", "03/04/2025");
        // The date boxes are set again just before printing; the heading is expected to show these
        // dates.
        tst::ctl<QLineEdit>(f, "txtStartDate")->setText("03/03/2025");
        tst::ctl<QLineEdit>(f, "txtEndDate")->setText("03/04/2025");
        if (selected) {
            auto* list = tst::ctl<grid::FlexGrid>(f, "gridLog");
            // Finds session 1 by its remarks in column 6. When the remarks are absent, indexOf
            // gives -1, so the row falls below FixedRows and the next check fails.
            const int row =
                int(column(*list, 6).indexOf("LogIn:Open Result Entry; Click Verify; ")) + list->FixedRows();
            QVERIFY(row >= list->FixedRows());
            list->setRow(row);
            emit list->Click();
            QCOMPARE(tst::ctl<QLineEdit>(f, "txtUserID")->text(), QString("RAD01"));
        }
        tst::ctl<QPushButton>(f, "cmdPrint")->click();
        // The option string is the object name of the radio button to check.
        tst::ctl<QRadioButton>(f, option.toLatin1().constData())->setChecked(true);
        bool viewerShown = false;
        // Answers every modal dialog as accepted and records whether the last one was the report
        // viewer.
        host->onModal([&](QDialog* d) {
            viewerShown = d->objectName() == "frmReport";
            return int(QDialog::Accepted);
        });
        tst::ctl<QPushButton>(f, "cmdPrint1")->click();
        QVERIFY2(host->shown.isEmpty(), qPrintable(sectst::messages(*host).join(" / ")));
        QVERIFY(viewerShown);
        // lastPdfFile names the file the print just wrote.
        const QString text = pdfText(print::lastPdfFile());
        QVERIFY2(text.contains("USER ACTIVITY LOG"), qPrintable(text));
        QVERIFY(text.contains("Demo General Hospital"));
        QVERIFY(text.contains(period));
        // An empty date range would print as "From  to", with two spaces.
        QVERIFY(!text.contains("From  to"));
        QVERIFY(text.contains("RAD01"));
        QVERIFY(text.contains("Open Result Entry; Click Verify;"));
        // Only the selected-log print leaves out RAD01's second session, and only the all-users
        // print includes TECH01.
        QCOMPARE(text.contains("Open User Rights Form;"), !selected);
        QCOMPARE(text.contains("TECH01"), allUsers);
        QVERIFY(!tst::ctl<QGroupBox>(f, "frPrint")->isVisibleTo(&f));
    }
};

RIS_TEST(TstUserLogs)
#include "tst_userlogs.moc"
