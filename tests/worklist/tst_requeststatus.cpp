// The request-status list: status letters and colours on a fixed set of
// requests, the filters, the commands each status enables, and the panels
// (procedure times, case numbers, reasons) writing only for the request they
// were opened on, also when the list's selection moves meanwhile; charge-slip
// refusals before any department switch; reader's-fee slip numbers.
#include "support/controls.h"
#include "worklisttest.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <common/clsFunction.h>
#include <db/db.h>
#include <platform/controls.h>
#include <platform/forms.h>
#include <platform/grid/flexgrid.h>
#include <platform/registry.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <worklist/RequestStatusQueries.h>
#include <worklist/frmRequestStatus.h>

#include <QApplication>

#include <common/frmReport.h>
#include <platform/os.h>
#include <platform/print/Printer.h>

#include <QAction>
#include <QHeaderView>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QTest>
#include <QTimeEdit>

using tst::TestDb;
using namespace worklist;

namespace {
// Fixed server time for every test; init hands it to the connection, so "today", "yesterday", ages
// and procedure stamps are all derived from it rather than from the machine's clock.
const QDateTime kRsNow(QDate(2026, 12, 12), QTime(14, 30));

// Searches the data rows from 1, skipping heading row 0, for the row whose hidden RequestNum
// column holds the number; returns -1 when none does, which callers test with r > 0.
int rsRowOf(const grid::FlexGrid& g, const QString& requestNum) {
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, rsRequestNum) == requestNum) return r;
    return -1;
}

QString rsScalar(const QString& sql, const QVariantList& params) {
    const db::Recordset r = db::open(sql, params);
    return r.isEmpty() ? QStringLiteral("<none>") : r.text(0);
}
} // namespace

// Drives the request-status window through its named child controls and signals, as a user would,
// then reads the database back to see which request each action wrote to.
class TstRequestStatus : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost* host = nullptr;

    // Returns the single window instance after clicking Command1, the search button; the list
    // holds only headings until that click.
    frmRequestStatus& load() {
        auto& w = frmRequestStatus::instance();
        tst::ctl<QPushButton>(w, "Command1")->click();
        return w;
    }
    // Selects the request's row and emits the grid's Click signal, which is what sets the enabled
    // commands and the selected RefNum; fails the test, naming the request, if the row is not
    // listed.
    void pick(frmRequestStatus& w, const QString& requestNum) {
        const int r = rsRowOf(*tst::ctl<grid::FlexGrid>(w, "grdRequest"), requestNum);
        QVERIFY2(r > 0, qPrintable(requestNum));
        tst::ctl<grid::FlexGrid>(w, "grdRequest")->setRow(r);
        tst::ctl<grid::FlexGrid>(w, "grdRequest")->setRowSel(r);
        emit tst::ctl<grid::FlexGrid>(w, "grdRequest")->Click();
    }
    // Moves the list's selection without a click (keyboard).
    void addChargeLine(const QString& ref, const QString& hosp, const QVariant& particular, const QVariant& precaution,
                       const QVariant& relevant, const QVariant& media) {
        // Inserts one 'C' line for item XR001 in tbRadioCharges under the given slip RefNum and
        // patient; a null QVariant is stored as NULL, which the additional-info rows rely on.
        db::execute("INSERT INTO tbRadioCharges (RefNum, LineKind, HospNum, ItemID, Particular, Precaution, Relevant, "
                    "Media) VALUES (?, 'C', ?, 'XR001', ?, ?, ?, ?)",
                    {ref, hosp, particular, precaution, relevant, media});
    }
    // Moves the selection by emitting KeyUp with Key_Down instead of Click, so the detail panel
    // follows while the commands of the last click stay; used to show that an open panel keeps
    // writing for its own request.
    void moveTo(frmRequestStatus& w, const QString& requestNum) {
        const int r = rsRowOf(*tst::ctl<grid::FlexGrid>(w, "grdRequest"), requestNum);
        QVERIFY2(r > 0, qPrintable(requestNum));
        tst::ctl<grid::FlexGrid>(w, "grdRequest")->setRow(r);
        tst::ctl<grid::FlexGrid>(w, "grdRequest")->setRowSel(r);
        int key = Qt::Key_Down;
        emit tst::ctl<grid::FlexGrid>(w, "grdRequest")->KeyUp(key, 0);
    }

private slots:
    // Each test starts from a fresh database with the demo data minus the demo's requests, so only
    // the twelve requests below exist; the user is RAD01 in the section with RevenueID XR and
    // Gtype 2.
    void init() {
        TestDb::fresh();
        TestDb::loadDemo();
        db::execute("DELETE FROM tbVizivedurRequests"); // the demo day's requests
        TestDb::loginAs("RAD01", "rad01");
        // Pinned before any window reads the time, so date defaults and stored stamps match
        // kRsNow.
        db::Connection::setServerNowForTests(kRsNow);
        Session& s = session();
        s.CurrentRevenueID = "XR";
        s.CurrentGtype = "2";
        s.CurrentDeptForm = "XRAY";
        s.CurrentSectionName = "X-RAY";
        s.UserEmployeeCode = "RAD01";
        // Later tests read the window's log text from the row of tbVizivedur_UserLogin whose
        // LogOutDate is NULL.
        common::OpenLoginSession("RAD01");
        // The scripted host records the messages and modal dialogs the window shows; tests read
        // lastText() and shown and install onModal handlers. Deleted again in cleanup.
        host = new ui::ScriptedUiHost;
        // H1's surname holds an apostrophe, which the name filter and the saved texts must keep.
        wt::addPatient("H1", "O'BRIEN", "JOHN");
        // H2 is added as female, which the case-number panel uses to enable the period box.
        wt::addPatient("H2", "SANTOS", "MARIA", QDate(1990, 1, 1), "F");
        // H3's surname holds the LIKE wildcards _ and %, for the filter rows that expect them to
        // match only themselves.
        wt::addPatient("H3", "A_B%C", "ZOE", QDate(2000, 6, 1), "F");
        const QDateTime today(kRsNow.date(), QTime(9, 0)), yesterday(kRsNow.date().addDays(-1), QTime(9, 0));
        // One request per status; RefNum, room and doctor through extra columns.
        struct Row {
            // num is the RequestNum, swfin the stored status mark (nullptr for none), ref the
            // RefNum, and extra further column=value pairs joined by ';'.
            const char *num, *hosp, *swfin, *ref, *extra;
            QDateTime trans;
            const char* revenue;
        };
        // Twelve requests: all but P1 are dated today, and all but CT and MD carry revenue XR; the
        // filter rows count on these exact sets.
        const Row rows[] = {
            {"S1", "H1", nullptr, "C1001X", "RoomID=OPD;RequestDoctorCode=LD01", today, "XR"},
            {"X1", "H2", "X", "C1002X", "RoomID=301", today, "XR"},
            {"X2", "H1", "X", "C1003X", "RoomID=OPD", today, "XR"},
            {"Y1", "H2", "Y", "C1004X", "", today, "XR"},
            {"V1", "H2", "Y", "C1005X", "", today, "XR"},
            {"VO", "H2", "Y", "C1006X", "", today, "XR"}, // verified in another section only
            {"R1", "H3", "C", "C1007X", "", today, "XR"},
            {"R2", "H3", "Z", "OR5555", "", today, "XR"},
            {"O1", "H1", "X", "OR1234", "", today, "XR"},
            {"P1", "H2", "X", "C0099X", "", yesterday, "XR"},
            {"CT", "H2", "X", "C2001S", "", today, "CT"},
            {"MD", "H2", "X", "C3001M", "", today, "MD"},
        };
        for (const Row& row : rows) {
            wt::Req r;
            r.num = row.num;
            r.hosp = row.hosp;
            r.revenue = row.revenue;
            r.swfin = row.swfin ? QString(row.swfin) : QString();
            r.trans = row.trans;
            // IdNum is the request number plus "A", e.g. "S1A", which the tbOutPatient row below
            // and the brief-history row in additionalInfoShows match.
            r.idnum = QString(row.num) + "A";
            // Gives e.g. "RefNum=C1001X;RoomID=OPD;RequestDoctorCode=LD01", or "RefNum=C1004X;"
            // for a row with no extra columns.
            r.extra = QString("RefNum=%1;%2").arg(row.ref, row.extra);
            wt::addRequest(r);
            // The request with no mark gets NULL set explicitly, whatever addRequest stored, so S1
            // reads as not processed.
            if (!row.swfin) db::execute("UPDATE tbVizivedurRequests SET swfin = NULL WHERE RequestNum = ?", {r.num});
        }
        // V1 has a result verified in the current section, so it shows V.
        db::execute("INSERT INTO tbVizivedurResults (RequestNum, RevenueID, HospNum, VerifyDate) VALUES (?, ?, ?, ?)",
                    {"V1", "XR", "H2", today});
        // VO's only verified result is under CT, not the current XR, so it still shows Y.
        db::execute("INSERT INTO tbVizivedurResults (RequestNum, RevenueID, HospNum, VerifyDate) VALUES (?, ?, ?, ?)",
                    {"VO", "CT", "H2", today});
        // Y1's result has no VerifyDate, a draft, so it shows Y.
        db::execute("INSERT INTO tbVizivedurResults (RequestNum, RevenueID, HospNum) VALUES (?, ?, ?)",
                    {"Y1", "XR", "H2"});
        // An out-patient row with an ERNum for S1's IdNum, which turns S1's room OPD into "OPD/ER"
        // on the list.
        db::execute("INSERT INTO tbOutPatient (IdNum, HospNum, ERNum) VALUES (?, ?, ?)", {"S1A", "H1", "ER01"});
    }
    // Unloads all forms and flushes deferred deletes before deleting the host, so widgets
    // scheduled with deleteLater are gone before the host and before the next test.
    void cleanup() {
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete host;
        host = nullptr;
    }

    // ---- The list ----------------------------------------------------------------------

    void statusLetterAndColour_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QColor>("colour");
        // The default, invalid QColor is expected for S: its cells carry no set fore colour.
        QTest::newRow("not processed") << "S1"
                                       << "S" << QColor();
        QTest::newRow("processed") << "X1"
                                   << "X" << QColor(0, 0, 255);
        QTest::newRow("draft, result without verification") << "Y1"
                                                            << "Y" << QColor(255, 0, 255);
        QTest::newRow("verified") << "V1"
                                  << "V" << QColor(0, 192, 0);
        QTest::newRow("verified in another section only") << "VO"
                                                          << "Y" << QColor(255, 0, 255);
        QTest::newRow("cancelled") << "R1"
                                   << "R" << QColor(255, 0, 0);
        // R2's mark Z is none of the letters above and still shows R in red, like a cancelled
        // request.
        QTest::newRow("any other mark") << "R2"
                                        << "R" << QColor(255, 0, 0);
    }
    // Loads the list, finds the request's row and checks the status letter, then the fore colour
    // of every cell from the hospital-number column to the last, so the whole row is coloured and
    // not only the status.
    void statusLetterAndColour() {
        QFETCH(QString, request);
        QFETCH(QString, letter);
        QFETCH(QColor, colour);
        auto& w = load();
        const grid::FlexGrid& g = *tst::ctl<grid::FlexGrid>(w, "grdRequest");
        const int r = rsRowOf(g, request);
        QVERIFY(r > 0);
        QCOMPARE(g.TextMatrix(r, rsStatus), letter);
        for (int c = rsHospNum; c < g.Cols(); ++c) QCOMPARE(g.CellForeColor(r, c), colour);
    }

    // The window opens with the heading row only; the headings before the search ("Hospital #")
    // differ from those the search sets ("Hosp #"), which shows the search rebuilds them.
    void opensEmptyAndLoadsOnlyOnRequest() {
        auto& w = frmRequestStatus::instance();
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->Rows(), 1); // headings only
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->TextMatrix(0, 1), QString("Hospital #"));
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->TextMatrix(0, 6), QString("Transaction Date"));
        QCOMPARE(tst::ctl<QDateEdit>(w, "dtStartDate")->date(), kRsNow.date());
        tst::ctl<QPushButton>(w, "Command1")->click();
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->TextMatrix(0, rsHospNum), QString("Hosp #"));
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->TextMatrix(0, rsStatus), QString("Request Status"));
        const int s1 = rsRowOf(*tst::ctl<grid::FlexGrid>(w, "grdRequest"), "S1");
        // S1's room OPD becomes "OPD/ER" through its ER row; X2, also OPD but without one, stays
        // "OPD".
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->TextMatrix(s1, rsRoom), QString("OPD/ER"));
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")
                     ->TextMatrix(rsRowOf(*tst::ctl<grid::FlexGrid>(w, "grdRequest"), "X2"), rsRoom),
                 QString("OPD"));
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->TextMatrix(s1, rsPatientName), QString("O'BRIEN, JOHN M"));
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->TextMatrix(s1, rsBirthdate), QString("05/17/1980"));
        // The age is counted from the birthdate to the pinned server date.
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->TextMatrix(s1, rsAge), QString("46"));
        // Width 0 hides the RequestNum column, yet rsRowOf still reads it.
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->ColWidth(rsRequestNum), 0);
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->ColWidth(rsHospNum), 1000);
    }

    // The search box is light yellow while it has the focus, white after.
    void searchBoxIsHighlightedWhileFocused() {
        // Shown and activated first, since an unshown window takes no focus; processEvents
        // delivers the focus-in and focus-out events that switch the palette.
        auto& w = frmRequestStatus::instance();
        w.show();
        QApplication::setActiveWindow(&w);
        auto* search = tst::ctl<QLineEdit>(w, "txtSearch");
        search->setFocus();
        QApplication::processEvents();
        QVERIFY(search->hasFocus());
        QCOMPARE(search->palette().color(QPalette::Base), QColor(255, 255, 192));
        tst::ctl<QDateEdit>(w, "dtStartDate")->setFocus();
        QApplication::processEvents();
        QCOMPARE(search->palette().color(QPalette::Base), QColor(255, 255, 255));
    }

    // Each filter alone and together, on the fixed set: dates, name prefix
    // (typed apostrophes arrive as backticks; wildcards match themselves),
    // the current section only, and the excluded revenue codes never.
    void filters_data() {
        // Both offsets count back from kRsNow's date: from 1 and to 0 mean yesterday through
        // today.
        QTest::addColumn<int>("fromDaysBack");
        QTest::addColumn<int>("toDaysBack");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("gtype");
        QTest::addColumn<QStringList>("expected");
        // The nine XR requests dated today; P1 is yesterday's, CT belongs to Gtype 1 and MD is
        // never listed.
        const QStringList todayXr{"O1", "R1", "R2", "S1", "V1", "VO", "X1", "X2", "Y1"};
        QStringList bothDays = todayXr + QStringList{"P1"};
        bothDays.sort();
        QTest::newRow("today") << 0 << 0 << ""
                               << "2" << todayXr;
        QTest::newRow("yesterday") << 1 << 1 << ""
                                   << "2" << QStringList{"P1"};
        QTest::newRow("both days") << 1 << 0 << ""
                                   << "2" << bothDays;
        // Start today and end yesterday yields no rows; the range is not swapped.
        QTest::newRow("start after end") << 0 << 1 << ""
                                         << "2" << QStringList{};
        // A typed backtick matches the stored apostrophe as a case-blind prefix; H1's three
        // requests S1, X2 and O1 come back.
        QTest::newRow("apostrophe typed") << 0 << 0 << "o`b"
                                          << "2" << QStringList{"O1", "S1", "X2"};
        QTest::newRow("apostrophe as stored, lower case") << 0 << 0 << "o'brien"
                                                          << "2" << QStringList{"O1", "S1", "X2"};
        // Leaving the apostrophe out still finds H1's surname.
        QTest::newRow("apostrophe left out") << 0 << 0 << "obri"
                                             << "2" << QStringList{"O1", "S1", "X2"};
        // "A_B%" matches H3's surname only because _ and % are taken literally; R1 and R2 are H3's
        // requests.
        QTest::newRow("percent literal") << 0 << 0 << "A_B%"
                                         << "2" << QStringList{"R1", "R2"};
        // No surname starts with a literal underscore, though as a wildcard it would match every
        // name.
        QTest::newRow("underscore literal") << 0 << 0 << "_"
                                            << "2" << QStringList{};
        QTest::newRow("wildcard does not match others") << 0 << 0 << "%"
                                                        << "2" << QStringList{};
        // Text that would end a quoted literal finds nothing, and the tbMaster count compared
        // after the query is unchanged.
        QTest::newRow("injection text") << 0 << 0 << "'; DROP TABLE tbMaster; --"
                                        << "2" << QStringList{};
        QTest::newRow("other section") << 0 << 0 << ""
                                       << "1" << QStringList{"CT"};
    }
    void filters() {
        QFETCH(int, fromDaysBack);
        QFETCH(int, toDaysBack);
        QFETCH(QString, name);
        QFETCH(QString, gtype);
        QFETCH(QStringList, expected);
        // MD's revenue is registered under Gtype 2 as well, so its absence from every row shows it
        // is excluded even in the current Gtype.
        db::execute(
            "INSERT INTO tbVizivedurRevenues (RevenueID, Form, Gtype, SectionName) VALUES ('MD', 'MEDS', '2', 'MEDS')");
        // Counted before the query and compared after, to show the search text changed no patient
        // rows.
        const QString patients = rsScalar("SELECT COUNT(*) FROM tbMaster", {});
        // The query is called directly without the window; fromDaysBack 1 gives kRsNow's date
        // minus one day.
        RequestStatusFilter f;
        f.startDate = kRsNow.date().addDays(-fromDaysBack);
        f.endDate = kRsNow.date().addDays(-toDaysBack);
        f.lastName = name;
        f.gtype = gtype;
        const db::Recordset rs = SelectRequestStatusRows(f);
        QStringList got;
        // Sorted because only the set of request numbers is compared, not the query's order.
        for (int r = 0; r < rs.rowCount(); ++r) got << rs.textAt(r, "requestnum");
        got.sort();
        QCOMPARE(got, expected);
        QCOMPARE(rsScalar("SELECT COUNT(*) FROM tbMaster", {}), patients);
    }

    // "All Dates" is kept per user: stored on, the window opens with the
    // date range and YESTERDAY disabled, and TODAY and Search still list.
    void allDatesIsKeptPerUser() {
        // Written before instance() builds the window, so the window reads it while opening.
        platform::SaveSetting("QUORRAVIZIVEDUR", "REQUESTSTATUS", "SEARCHALL", "1");
        auto& w = frmRequestStatus::instance();
        QVERIFY(tst::ctl<QCheckBox>(w, "chkAllDates")->isChecked());
        QVERIFY(!tst::ctl<QDateEdit>(w, "dtStartDate")->isEnabled());
        QVERIFY(!tst::ctl<QPushButton>(w, "cmdYesterday")->isEnabled());
        // TODAY still lists with All Dates on: the grid has at least one data row beyond the
        // heading.
        tst::ctl<QPushButton>(w, "CmdToday")->click();
        QVERIFY(tst::ctl<grid::FlexGrid>(w, "grdRequest")->Rows() > 1);
        // Unchecking writes "0" back at once under the same section and key, and enables the dates
        // again.
        tst::ctl<QCheckBox>(w, "chkAllDates")->setChecked(false);
        QCOMPARE(platform::GetSetting("QUORRAVIZIVEDUR", "REQUESTSTATUS", "SEARCHALL"), QString("0"));
        QVERIFY(tst::ctl<QDateEdit>(w, "dtStartDate")->isEnabled());
    }

    // With unified sections the options name the user's sections; choosing
    // one makes it the session's department with its set-up row, renames the
    // window and empties the list until the next search.
    void departmentOptionSwitchesTheSection() {
        // Set before loading so the window builds its department options from the user's sections.
        session().DeptSetup.UnifiedSections = true;
        auto& w = load();
        QVERIFY(tst::ctl<grid::FlexGrid>(w, "grdRequest")->Rows() > 1);
        int ct = -1;
        // Scans the eleven options of the control array, skipping hidden ones, for the one
        // captioned CT.
        for (int i = 1; i <= 11; ++i)
            if (!tst::ctl<QRadioButton>(w, ui::arrayName("optDepartment", i))->isHidden() &&
                tst::ctl<QRadioButton>(w, ui::arrayName("optDepartment", i))->text() == "CT")
                ct = i;
        QVERIFY(ct > 0);
        tst::ctl<QRadioButton>(w, ui::arrayName("optDepartment", ct))->click();
        QCOMPARE(session().CurrentRevenueID, QString("CT"));
        QCOMPARE(session().DeptSetup.RevenueID, QString("CT"));
        QVERIFY(w.windowTitle().endsWith(" REQUESTS STATUS"));
        // The list is emptied at the switch: row 1 holds no request number until the next search.
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->TextMatrix(1, rsRequestNum), QString());
        tst::ctl<QPushButton>(w, "Command1")->click();
        // The next search lists only the CT request, the single fixture row with revenue CT.
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->Rows() - 1, 1);
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->TextMatrix(1, rsRequestNum), QString("CT"));
    }

    void emptyRangeDisablesTheCommands() {
        auto& w = frmRequestStatus::instance();
        // Thirty to twenty days back holds no requests, since every fixture is dated today or
        // yesterday.
        tst::ctl<QDateEdit>(w, "dtStartDate")->setDate(kRsNow.date().addDays(-30));
        tst::ctl<QDateEdit>(w, "DTEndDate")->setDate(kRsNow.date().addDays(-20));
        tst::ctl<QPushButton>(w, "Command1")->click();
        QVERIFY(!tst::ctl<grid::FlexGrid>(w, "grdRequest")->isEnabled());
        QVERIFY(!tst::ctl<QPushButton>(w, "cmdPrint")->isEnabled());
        QVERIFY(!tst::ctl<QPushButton>(w, "CmdTime")->isEnabled());
        QVERIFY(!tst::ctl<QAction>(w, "mnuDateandTime")->isEnabled());
        // The empty result clears even the headings.
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->TextMatrix(0, 1), QString());
        // The search button stays usable so another range can be tried.
        QVERIFY(tst::ctl<QPushButton>(w, "Command1")->isEnabled());
        // The window is never shown here, so this only requires the grid to be visible whenever
        // the window is.
        QVERIFY(tst::ctl<grid::FlexGrid>(w, "grdRequest")->isVisible() || !w.isVisible());
    }

    // ---- Row selection -----------------------------------------------------------------

    void clickEnablesByStatus_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<bool>("print");
        QTest::addColumn<bool>("edits"); // W/O result, Edit Request Details, time of procedure
        // Only a processed request (X) enables the edits; verified and unprocessed ones can print
        // only, and a cancelled one can do neither.
        QTest::newRow("processed") << "X1" << true << true;
        QTest::newRow("verified") << "V1" << true << false;
        QTest::newRow("not processed") << "S1" << true << false;
        QTest::newRow("cancelled") << "R1" << false << false;
    }
    void clickEnablesByStatus() {
        QFETCH(QString, request);
        QFETCH(bool, print);
        QFETCH(bool, edits);
        auto& w = load();
        pick(w, request);
        QCOMPARE(tst::ctl<QPushButton>(w, "cmdPrint")->isEnabled(), print);
        QCOMPARE(tst::ctl<QPushButton>(w, "cmdEditWOResult")->isEnabled(), edits);
        QCOMPARE(tst::ctl<QAction>(w, "MnuEditWOResult")->isEnabled(), edits);
        QCOMPARE(tst::ctl<QPushButton>(w, "CmdTime")->isEnabled(), edits);
        // The click copies the current row's RefNum into SelectedRefNum.
        QCOMPARE(w.SelectedRefNum, tst::ctl<grid::FlexGrid>(w, "grdRequest")
                                       ->TextMatrix(tst::ctl<grid::FlexGrid>(w, "grdRequest")->Row(), rsRefNum));
    }

    void detailPanelShowsTheDoctor() {
        auto& w = load();
        pick(w, "S1");
        QCOMPARE(tst::ctl<QLabel>(w, "lblPatientName")->text(), QString("O'BRIEN, JOHN M"));
        // The doctor comes from S1's RequestDoctorCode LD01, stored through the extra columns in
        // init.
        QCOMPARE(tst::ctl<QLabel>(w, "lblDoctor")->text(), QString("DR. MARIA LOPEZ SANTOS"));
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtBdate")->text(), QString("05/17/1980"));
        // The keyboard moves the panel but keeps the commands of the last click.
        moveTo(w, "V1");
        QCOMPARE(tst::ctl<QLabel>(w, "lblPatientName")->text(), QString("SANTOS, MARIA M"));
        // V1 has no doctor code, so the label clears instead of keeping S1's doctor.
        QCOMPARE(tst::ctl<QLabel>(w, "lblDoctor")->text(), QString());
        pick(w, "X1");
        moveTo(w, "Y1");
        // The key move to Y1 keeps the edit command that the click on X1 enabled.
        QVERIFY(tst::ctl<QPushButton>(w, "cmdEditWOResult")->isEnabled());
    }

    void popupComposition_data() {
        QTest::addColumn<QString>("request");
        // Columns: cash charge-slip printing on, reader's fee on a separate slip, then whether the
        // popup opens and which of its two print entries show.
        QTest::addColumn<bool>("cashOn");
        QTest::addColumn<bool>("separateRF");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("split");
        QTest::addColumn<bool>("slip");
        QTest::newRow("cancelled") << "R1" << true << false << false << false << false;
        // O1, whose RefNum is OR1234, is a receipt; its charge-slip entry shows only with cash
        // printing on.
        QTest::newRow("receipt, cash printing off") << "O1" << false << false << true << false << false;
        QTest::newRow("receipt, cash printing on") << "O1" << true << false << true << false << true;
        QTest::newRow("charge slip") << "X1" << false << false << true << false << true;
        // With the reader's fee separate, the split entry shows instead of the plain one.
        QTest::newRow("charge slip, separate reader's fee") << "X1" << false << true << true << true << false;
    }
    void popupComposition() {
        QFETCH(QString, request);
        QFETCH(bool, cashOn);
        QFETCH(bool, separateRF);
        QFETCH(bool, opens);
        QFETCH(bool, split);
        QFETCH(bool, slip);
        session().HospitalInfo.enableRISPrintCSlipCashOnRequest = cashOn;
        session().DeptSetup.SeparateRFCS = separateRF;
        auto& w = load();
        pick(w, request);
        // composePopup reports whether a popup would open; for cancelled R1 it does not, and the
        // entries are left unchecked.
        QCOMPARE(w.composePopup(), opens);
        if (!opens) return;
        QCOMPARE(tst::ctl<QAction>(w, "mnuSplitChargeslipPrinting")->isVisible(), split);
        QCOMPARE(tst::ctl<QAction>(w, "mnuChargeslipPrinting")->isVisible(), slip);
    }

    // ---- Procedure times -------------------------------------------------------------

    // Start/End mode: the panel writes for the request it was opened on, with
    // the server's time, also after the list's selection moved to another row.
    void startAndEndGoToThePanelsRequest() {
        // Setting46 true gives the Start/End buttons; manualTimesForThePanelsRequest sets false,
        // where cmdStart is hidden.
        session().RisSettings.Setting46 = true;
        auto& w = load();
        pick(w, "X1");
        tst::ctl<QAction>(w, "mnuDateandTime")->trigger();
        QVERIFY(tst::ctl<QFrame>(w, "frmDatetime")->isVisibleTo(&w));
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtStatus")->text(), QString("Not Started"));
        QVERIFY(tst::ctl<QPushButton>(w, "cmdStart")->isEnabled());
        QVERIFY(!tst::ctl<QPushButton>(w, "cmdEnd")->isEnabled());
        // The selection moves to Y1 before Start, yet the stamp must go to X1, the panel's
        // request.
        moveTo(w, "Y1");
        tst::ctl<QPushButton>(w, "cmdStart")->click();
        QVERIFY(!tst::ctl<QFrame>(w, "frmDatetime")->isVisibleTo(&w));
        const QString sql =
            "SELECT COUNT(*) FROM tbRadioDateofProcedureDone WHERE RequestNum = ? AND StartDate IS NOT NULL";
        // One started row for X1 and none for Y1, stored with X1's patient H2.
        QCOMPARE(rsScalar(sql, {"X1"}), QString("1"));
        QCOMPARE(rsScalar(sql, {"Y1"}), QString("0"));
        QCOMPARE(rsScalar("SELECT HospNum FROM tbRadioDateofProcedureDone WHERE RequestNum = ?", {"X1"}),
                 QString("H2"));

        pick(w, "X1");
        tst::ctl<QAction>(w, "mnuDateandTime")->trigger();
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtStatus")->text(), QString("Ongoing"));
        QVERIFY(!tst::ctl<QPushButton>(w, "cmdStart")->isEnabled());
        QVERIFY(tst::ctl<QPushButton>(w, "cmdEnd")->isEnabled());
        // Begin date and time show the pinned server time at which Start was pressed.
        QCOMPARE(tst::ctl<QDateEdit>(w, "dtBeginDate")->date(), kRsNow.date());
        QCOMPARE(tst::ctl<QTimeEdit>(w, "dtBeginTime")->time(), kRsNow.time());
        moveTo(w, "V1");
        // The server clock advances 1800 seconds, so the end stamp must read 30 minutes after the
        // start, taken from the server and not the form.
        db::Connection::setServerNowForTests(kRsNow.addSecs(1800));
        tst::ctl<QPushButton>(w, "cmdEnd")->click();
        QCOMPARE(db::open("SELECT DateandTime FROM tbRadioDateofProcedureDone WHERE RequestNum = ?", {"X1"})
                     .toDateTime("DateandTime"),
                 kRsNow.addSecs(1800));
        // End completes X1's existing row rather than adding one: the table still holds one row.
        QCOMPARE(rsScalar("SELECT COUNT(*) FROM tbRadioDateofProcedureDone", {}), QString("1"));

        pick(w, "X1");
        tst::ctl<QAction>(w, "mnuDateandTime")->trigger();
        // With both stamps set the status is Done and both buttons are disabled.
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtStatus")->text(), QString("Done"));
        QVERIFY(!tst::ctl<QPushButton>(w, "cmdStart")->isEnabled());
        QVERIFY(!tst::ctl<QPushButton>(w, "cmdEnd")->isEnabled());
    }

    // An end value at 07:00 on the zero date counts as no end: the procedure reads Ongoing and End
    // stays enabled.
    void zeroEndDateCountsAsNotEnded() {
        session().RisSettings.Setting46 = true;
        db::execute(
            "INSERT INTO tbRadioDateofProcedureDone (RequestNum, DeptID, StartDate, DateandTime) VALUES (?, ?, ?, ?)",
            {"X1", "2", kRsNow.addSecs(-600), QDateTime(QDate(1900, 1, 1), QTime(7, 0))});
        auto& w = load();
        pick(w, "X1");
        tst::ctl<QAction>(w, "mnuDateandTime")->trigger();
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtStatus")->text(), QString("Ongoing"));
        QVERIFY(tst::ctl<QPushButton>(w, "cmdEnd")->isEnabled());
    }

    // Manual mode: both times as entered (minutes only) for the panel's
    // request; an end before the start is refused and nothing is written.
    void manualTimesForThePanelsRequest() {
        session().RisSettings.Setting46 = false;
        auto& w = load();
        // In manual mode the Start button is hidden even before a request is picked.
        QVERIFY(tst::ctl<QPushButton>(w, "cmdStart")->isHidden());
        pick(w, "X1");
        tst::ctl<QAction>(w, "mnuDateandTime")->trigger();
        // The key move to X2 comes after the panel opened on X1; the row written must still be
        // X1's.
        moveTo(w, "X2");
        tst::ctl<QDateEdit>(w, "dtBeginDate")->setDate(kRsNow.date());
        // Seconds are dropped on save: 14:05:30 is stored as 14:05.
        tst::ctl<QTimeEdit>(w, "dtBeginTime")->setTime(QTime(14, 5, 30));
        tst::ctl<QDateEdit>(w, "dtReportDate")->setDate(kRsNow.date());
        // 13:00 is before the 14:05 start, so OK is refused with a message and no row is written.
        tst::ctl<QTimeEdit>(w, "dtReportTime")->setTime(QTime(13, 0));
        tst::ctl<QPushButton>(w, "cmdOk")->click();
        QVERIFY(host->lastText().contains("cannot be before"));
        QCOMPARE(rsScalar("SELECT COUNT(*) FROM tbRadioDateofProcedureDone", {}), QString("0"));
        // 15:10:45 is after the start and is saved as 15:10.
        tst::ctl<QTimeEdit>(w, "dtReportTime")->setTime(QTime(15, 10, 45));
        tst::ctl<QPushButton>(w, "cmdOk")->click();
        const db::Recordset r =
            db::open("SELECT RequestNum, StartDate, DateandTime FROM tbRadioDateofProcedureDone", {});
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.text("RequestNum"), QString("X1"));
        QCOMPARE(r.toDateTime("StartDate"), QDateTime(kRsNow.date(), QTime(14, 5)));
        QCOMPARE(r.toDateTime("DateandTime"), QDateTime(kRsNow.date(), QTime(15, 10)));
    }

    // ---- Case numbers ------------------------------------------------------------------

    void caseNumberGoesToThePanelsExam() {
        // With this client name the list shows the access-number column at width 1350 and hides
        // the hospital-number column.
        session().HospitalInfo.ClientName = "TERLOK";
        auto& w = load();
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->ColWidth(rsAccessNum), 1350);
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->ColWidth(rsHospNum), 0);
        pick(w, "X1");
        // A double click on the row opens the case-number panel with a proposed number already
        // filled in.
        emit tst::ctl<grid::FlexGrid>(w, "grdRequest")->DblClick();
        QVERIFY(tst::ctl<QFrame>(w, "frmPInfo")->isVisibleTo(&w));
        const QString proposed = tst::ctl<QLineEdit>(w, "txtCaseNum")->text();
        QVERIFY(!proposed.isEmpty());
        // X1's patient H2 was added as female, so the period box is enabled.
        QVERIFY(tst::ctl<QLineEdit>(w, "txtPeriod")->isEnabled()); // a woman's exam
        // The blanks around the text are trimmed on save, leaving "LMP 11/30".
        tst::ctl<QLineEdit>(w, "txtPeriod")->setText("  LMP 11/30  ");
        // The selection moves to X2 before Save; only X1 may get the number.
        moveTo(w, "X2");
        tst::ctl<QPushButton>(w, "cmdSave")->click();
        QCOMPARE(rsScalar("SELECT AccessNum FROM tbVizivedurRequests WHERE RequestNum = ?", {"X1"}), proposed);
        QCOMPARE(rsScalar("SELECT Period FROM tbVizivedurRequests WHERE RequestNum = ?", {"X1"}), QString("LMP 11/30"));
        QCOMPARE(rsScalar("SELECT COALESCE(AccessNum, '') FROM tbVizivedurRequests WHERE RequestNum = ?", {"X2"}),
                 QString());
        // Shown, not changeable, after the reload.
        pick(w, "X1");
        emit tst::ctl<grid::FlexGrid>(w, "grdRequest")->DblClick();
        // On reopening, X1's saved number shows in a disabled box.
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtCaseNum")->text(), proposed);
        QVERIFY(!tst::ctl<QLineEdit>(w, "txtCaseNum")->isEnabled());
        // The next exam gets another number; a man's period is "N/A".
        pick(w, "X2");
        // X2 belongs to H1, added without the female argument: another number is proposed and the
        // period reads N/A, disabled.
        emit tst::ctl<grid::FlexGrid>(w, "grdRequest")->DblClick();
        QVERIFY(tst::ctl<QLineEdit>(w, "txtCaseNum")->text() != proposed);
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtPeriod")->text(), QString("N/A"));
        QVERIFY(!tst::ctl<QLineEdit>(w, "txtPeriod")->isEnabled());
    }

    void takenCaseNumberIsRefused_data() {
        // Each typed value must collide with a number already stored: blanks are trimmed and
        // letter case is ignored, so "k9" meets "K9".
        QTest::addColumn<QString>("typed");
        QTest::newRow("same number") << "777";
        QTest::newRow("blanks around") << "  777 ";
        QTest::newRow("other letter case") << "k9";
    }
    void takenCaseNumberIsRefused() {
        QFETCH(QString, typed);
        session().HospitalInfo.ClientName = "TERLOK";
        // X2 holds 777 and Y1 holds K9 before the window loads.
        db::execute("UPDATE tbVizivedurRequests SET AccessNum = '777' WHERE RequestNum = 'X2'");
        db::execute("UPDATE tbVizivedurRequests SET AccessNum = 'K9' WHERE RequestNum = 'Y1'");
        auto& w = load();
        pick(w, "X1");
        emit tst::ctl<grid::FlexGrid>(w, "grdRequest")->DblClick();
        tst::ctl<QLineEdit>(w, "txtCaseNum")->setText(typed);
        tst::ctl<QPushButton>(w, "cmdSave")->click();
        // The refusal leaves X1 without a number and closes the panel.
        QCOMPARE(host->lastText(), QString("This Case Number is already taken!"));
        QCOMPARE(rsScalar("SELECT COALESCE(AccessNum, '') FROM tbVizivedurRequests WHERE RequestNum = ?", {"X1"}),
                 QString());
        QVERIFY(!tst::ctl<QFrame>(w, "frmPInfo")->isVisibleTo(&w));
    }

    // R1 is cancelled: the double click shows the refusal, disables Save and leaves the box empty.
    void cancelledRequestGetsNoCaseNumber() {
        session().HospitalInfo.ClientName = "TERLOK";
        auto& w = load();
        pick(w, "R1");
        emit tst::ctl<grid::FlexGrid>(w, "grdRequest")->DblClick();
        QCOMPARE(host->lastText(), QString("Cannot Add Case Number if the Procedure was Revoke!"));
        QVERIFY(!tst::ctl<QPushButton>(w, "cmdSave")->isEnabled());
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtCaseNum")->text(), QString());
    }

    // Two workstations saving the same number: the second is refused.
    void caseNumberIsUniqueAcrossConnections() {
        // A database in a file, so that a second connection opened with the same settings reaches
        // the same data.
        db::Connection& first = TestDb::freshFile();
        TestDb::loadDemo();
        db::execute("DELETE FROM tbVizivedurRequests");
        wt::Req r;
        r.num = "A1";
        r.item = "XR001";
        // Two requests A1 and A2 for items XR001 and XR002; the same Req is reused with number and
        // item changed.
        wt::addRequest(r);
        r.num = "A2";
        r.item = "XR002";
        wt::addRequest(r);
        db::Connection second(TestDb::settings());
        second.open();
        // The first connection saves 900 for A1 and succeeds.
        QVERIFY(SaveCaseNumber("XR", "A1", "XR001", "900", ""));
        // SaveCaseNumber uses the global connection, so switching it sends the second save through
        // the other connection; first is restored before the checks, which also go through the
        // global connection.
        db::setConnection(&second);
        const bool again = SaveCaseNumber("XR", "A2", "XR002", "900", "");
        db::setConnection(&first);
        QVERIFY(!again);
        // Only one row holds 900 after both attempts.
        QCOMPARE(rsScalar("SELECT COUNT(*) FROM tbVizivedurRequests WHERE AccessNum = '900'", {}), QString("1"));
        // The index stands behind the check: a write that skips it is refused too.
        QVERIFY_THROWS_EXCEPTION(
            db::Error, second.execute("UPDATE tbVizivedurRequests SET AccessNum = '900' WHERE RequestNum = 'A2'"));
    }

    // ---- Requests without result -------------------------------------------------------------

    void reasonGoesToThePanelsRequest() {
        // Every request gets ImagingReason OLD and CancelReason KEEP, so a stray write shows up as
        // a changed row.
        db::execute("UPDATE tbVizivedurRequests SET ImagingReason = 'OLD', CancelReason = 'KEEP'");
        auto& w = load();
        pick(w, "X1");
        tst::ctl<QPushButton>(w, "cmdEditWOResult")->click();
        QVERIFY(tst::ctl<QFrame>(w, "fraNoResult")->isVisibleTo(&w));
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtImaginReason")->text(), QString("OLD"));
        // The panel shows X1's RefNum C1002X, and its cancel reason box stays disabled.
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtRefNum")->text(), QString("C1002X"));
        QVERIFY(!tst::ctl<QLineEdit>(w, "txtCancelReason")->isEnabled());
        tst::ctl<QLineEdit>(w, "txtImaginReason")->setText("PATIENT'S REFUSAL");
        // The selection moves to the cancelled R1 before Update, yet the reason must go to X1
        // only.
        moveTo(w, "R1");
        tst::ctl<QPushButton>(w, "lblUpdateWoResult")->click();
        QCOMPARE(rsScalar("SELECT ImagingReason FROM tbVizivedurRequests WHERE RequestNum = ?", {"X1"}),
                 QString("PATIENT'S REFUSAL"));
        QCOMPARE(rsScalar("SELECT ImagingReason FROM tbVizivedurRequests WHERE RequestNum = ?", {"R1"}),
                 QString("OLD"));
        // All twelve requests keep CancelReason KEEP: the update touched the imaging reason alone.
        QCOMPARE(rsScalar("SELECT COUNT(*) FROM tbVizivedurRequests WHERE CancelReason = 'KEEP'", {}), QString("12"));
        QVERIFY(!tst::ctl<QFrame>(w, "fraNoResult")->isVisibleTo(&w));
        // Closing clears the reason box.
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtImaginReason")->text(), QString());
        // The open login session's remarks gain an entry naming the new reason, X1's RefNum and
        // item XR001.
        QVERIFY(rsScalar("SELECT Remarks FROM tbVizivedur_UserLogin WHERE LogOutDate IS NULL", {})
                    .contains("Updated Imaging Reason(PATIENT'S REFUSAL, Refnum C1002X ItemCode XR001); "));
    }

    // ---- Additional information ----------------------------------------------------------------

    // What the panel shows for a request, from the history of the visit (an
    // admission number ending in a digit is an admission), the request's exam
    // line and the patient; a NULL stays recognisable as "|" where the window
    // shows it so.
    void additionalInfoShows_data() {
        // idnum replaces the request's IdNum; particular and precaution are what the charge line
        // stores, NULL when invalid; the last two columns are the texts the panel must show.
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("idnum");
        QTest::addColumn<QVariant>("particular");
        QTest::addColumn<QVariant>("precaution");
        QTest::addColumn<QString>("expParticular");
        QTest::addColumn<QString>("expPrecaution");
        // A default QVariant, which addChargeLine stores as NULL.
        const QVariant null;
        // 5001 ends in a digit, so X2 counts as admitted and the empty particular falls back to
        // the chief complaint of tbPatient's 5001 row.
        QTest::newRow("admitted, no particular: chief complaint") << "X2"
                                                                  << "5001" << null << QVariant("NPO") << "ADM COUGH"
                                                                  << "NPO";
        // X1A ends in a letter: the complaint comes from tbRadioBriefHistory, and the NULL
        // precaution shows as "|".
        QTest::newRow("out-patient, no particular: visit's complaint") << "X1"
                                                                       << "X1A" << null << null << "OPD FEVER"
                                                                       << "|";
        // A stored particular wins over any complaint; an empty precaution stays empty instead of
        // "|".
        QTest::newRow("stored particular is kept")
            << "X1"
            << "X1A" << QVariant("R/O PNEUMONIA") << QVariant("") << "R/O PNEUMONIA"
            << "";
        // 7002 ends in a digit but has no tbPatient row, so the particular stays empty.
        QTest::newRow("admission without history row") << "X1"
                                                       << "7002" << null << null << ""
                                                       << "|";
    }
    void additionalInfoShows() {
        QFETCH(QString, request);
        QFETCH(QString, idnum);
        QFETCH(QVariant, particular);
        QFETCH(QVariant, precaution);
        QFETCH(QString, expParticular);
        QFETCH(QString, expPrecaution);
        db::execute("UPDATE tbVizivedurRequests SET IdNum = ? WHERE RequestNum = ?", {idnum, request});
        // Fixtures shared by all rows: admission 5001 with its complaint, an out-patient history
        // for X1A, and a phone number on H2 only.
        db::execute("INSERT INTO tbPatient (IdNum, HospNum, ChiefComplaint) VALUES (?, ?, ?)",
                    {"5001", "H1", "ADM COUGH"});
        db::execute("INSERT INTO tbRadioBriefHistory (IdNum, ChiefComplaint) VALUES (?, ?)", {"X1A", "OPD FEVER"});
        db::execute("UPDATE tbMaster SET TelNum = ? WHERE HospNum = ?", {"0917-555", "H2"});
        // The charge line is keyed by the request's own RefNum and patient.
        const QString ref = rsScalar("SELECT RefNum FROM tbVizivedurRequests WHERE RequestNum = ?", {request});
        const QString hosp = rsScalar("SELECT HospNum FROM tbVizivedurRequests WHERE RequestNum = ?", {request});
        addChargeLine(ref, hosp, particular, precaution, QVariant(), "IOHEXOL");
        auto& w = load();
        // Before any row is picked the open button is hidden and the panel closed.
        QVERIFY(tst::ctl<QPushButton>(w, "lblOpenAddInfo")->isHidden());
        QVERIFY(!tst::ctl<QFrame>(w, "frmAddInfo")->isVisibleTo(&w));
        pick(w, request);
        tst::ctl<QPushButton>(w, "lblOpenAddInfo")->click();
        QVERIFY(tst::ctl<QFrame>(w, "frmAddInfo")->isVisibleTo(&w));
        // Label10 repeats the patient name of the selected row.
        QCOMPARE(tst::ctl<QLabel>(w, "Label10")->text(), tst::ctl<QLabel>(w, "lblPatientName")->text());
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtParticular")->text(), expParticular);
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtPrecaution")->text(), expPrecaution);
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtRelevant")->text(), QString());
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtMedia")->text(), QString("IOHEXOL"));
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtEKG")->text(), QString());
        // Only H2 has a TelNum; H1's box stays empty.
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtContactNum")->text(), hosp == "H2" ? QString("0917-555") : QString());
        // Label12 cancels: the panel closes without saving, yet the boxes keep their text.
        tst::ctl<QPushButton>(w, "Label12")->click();
        QVERIFY(!tst::ctl<QFrame>(w, "frmAddInfo")->isVisibleTo(&w));
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtMedia")->text(), QString("IOHEXOL")); // Cancel keeps the boxes
        // Update stores what is shown: "|" for a missing precaution, empty texts (not NULLs) for empty boxes.
        tst::ctl<QPushButton>(w, "lblOpenAddInfo")->click();
        // lblCloseAddInfo saves the shown texts back to the charge line, "|" included, and closes
        // the panel.
        tst::ctl<QPushButton>(w, "lblCloseAddInfo")->click();
        QVERIFY(!tst::ctl<QFrame>(w, "frmAddInfo")->isVisibleTo(&w));
        QCOMPARE(rsScalar("SELECT Precaution FROM tbRadioCharges WHERE RefNum = ?", {ref}), expPrecaution);
        QCOMPARE(rsScalar("SELECT Particular FROM tbRadioCharges WHERE RefNum = ?", {ref}), expParticular);
        QCOMPARE(rsScalar("SELECT COUNT(*) FROM tbRadioCharges WHERE RefNum = ? AND EKG = '' AND Relevant = '' "
                          "AND Oximeter = '' AND Creatinine = ''",
                          {ref}),
                 QString("1"));
        // Saving writes the contact number too, so even H1, which had no phone, ends with a
        // non-NULL TelNum.
        QCOMPARE(rsScalar("SELECT COUNT(*) FROM tbMaster WHERE HospNum = ? AND TelNum IS NOT NULL", {hosp}),
                 QString("1"));
    }

    // The panel belongs to the request it was opened for: another request of
    // the same patient is neither shown nor overwritten, a patient without
    // rows shows empty boxes (not the last patient's), apostrophes are kept.
    void additionalInfoStaysWithItsRequest() {
        // S1 and X2 both belong to H1; S1's slip C1001X must neither show in X2's panel nor be
        // overwritten.
        addChargeLine("C1001X", "H1", "OLD S1", "OLD S1", "OLD S1", "OLD S1"); // S1: the same patient's other slip
        addChargeLine("C1003X", "H1", "X2 PART", "X2 PREC", "X2 REL", "X2 MEDIA");
        auto& w = load();
        pick(w, "X2");
        tst::ctl<QPushButton>(w, "lblOpenAddInfo")->click();
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtParticular")->text(), QString("X2 PART"));
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtRelevant")->text(), QString("X2 REL"));
        // Apostrophes, a backslash and quotes must be stored exactly as typed.
        tst::ctl<QLineEdit>(w, "txtParticular")->setText("PATIENT'S \\ 'LEFT' KNEE");
        // An emptied box is saved as an empty text.
        tst::ctl<QLineEdit>(w, "txtMedia")->clear();
        tst::ctl<QLineEdit>(w, "txtContactNum")->setText("O'NEIL 123");
        moveTo(w, "S1"); // the selection moves while the panel is open
        // Saved after the move to S1: C1003X gets the edits and C1001X keeps "OLD S1".
        tst::ctl<QPushButton>(w, "lblCloseAddInfo")->click();
        QCOMPARE(rsScalar("SELECT Particular FROM tbRadioCharges WHERE RefNum = ?", {"C1003X"}),
                 QString("PATIENT'S \\ 'LEFT' KNEE"));
        QCOMPARE(rsScalar("SELECT Media FROM tbRadioCharges WHERE RefNum = ?", {"C1003X"}), QString(""));
        QCOMPARE(rsScalar("SELECT Particular FROM tbRadioCharges WHERE RefNum = ?", {"C1001X"}), QString("OLD S1"));
        // The contact number goes to H1, the patient of the panel's request.
        QCOMPARE(rsScalar("SELECT TelNum FROM tbMaster WHERE HospNum = ?", {"H1"}), QString("O'NEIL 123"));
        // A patient with no rows at all: nothing of H1 is shown or saved for H3.
        pick(w, "R1");
        // R1 belongs to H3, which has no charge line and no phone: every box must be empty rather
        // than keep H1's values.
        tst::ctl<QPushButton>(w, "lblOpenAddInfo")->click();
        for (QLineEdit* e : {tst::ctl<QLineEdit>(w, "txtMedia"), tst::ctl<QLineEdit>(w, "txtCreatinine"),
                             tst::ctl<QLineEdit>(w, "txtEKG"), tst::ctl<QLineEdit>(w, "txtOximeter"),
                             tst::ctl<QLineEdit>(w, "txtParticular"), tst::ctl<QLineEdit>(w, "txtPrecaution"),
                             tst::ctl<QLineEdit>(w, "txtRelevant"), tst::ctl<QLineEdit>(w, "txtContactNum")})
            QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
        // Saving H3's empty panel writes nothing of H1 to H3 and leaves C1003X as saved before.
        tst::ctl<QPushButton>(w, "lblCloseAddInfo")->click();
        QCOMPARE(rsScalar("SELECT COALESCE(TelNum, '') FROM tbMaster WHERE HospNum = ?", {"H3"}), QString(""));
        QCOMPARE(rsScalar("SELECT Particular FROM tbRadioCharges WHERE RefNum = ?", {"C1003X"}),
                 QString("PATIENT'S \\ 'LEFT' KNEE"));
    }

    // ---- Charge slips ----------------------------------------------------------------------

    void nextChargeSlipNumber_data() {
        QTest::addColumn<QString>("slip");
        QTest::addColumn<QString>("next");
        // Only the digit run between the letters is incremented, its width kept with leading
        // zeros: 1234 gives 1235, 0099 gives 0100.
        QTest::newRow("plain") << "C1234X"
                               << "C1235X";
        QTest::newRow("leading zeros kept") << "C0099X"
                                            << "C0100X";
        // 9999 plus one needs five digits, so the number grows to C10000X.
        QTest::newRow("grows a digit") << "C9999X"
                                       << "C10000X";
        // Past 32767, the largest 16-bit signed value, counting continues to C32768X.
        QTest::newRow("past 16 bits") << "C32767X"
                                      << "C32768X";
        // An empty expected value means the call must throw std::invalid_argument: CX has no
        // digits, and C12A4X has a letter inside its run.
        QTest::newRow("no number") << "CX"
                                   << "";
        QTest::newRow("letters inside") << "C12A4X"
                                        << "";
    }
    void nextChargeSlipNumber() {
        QFETCH(QString, slip);
        QFETCH(QString, next);
        if (next.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(std::invalid_argument, NextChargeSlipNumber(slip));
            return;
        }
        QCOMPARE(NextChargeSlipNumber(slip), next);
    }

    // Refusals come before the department switch.
    void chargeSlipRefusals_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("message");
        QTest::newRow("cancelled") << "R1"
                                   << "Can't print cancelled transaction!";
        QTest::newRow("cash basis") << "O1"
                                    << "Can't print chargeslip for cash basis!";
    }
    void chargeSlipRefusals() {
        QFETCH(QString, request);
        QFETCH(QString, message);
        auto& w = load();
        pick(w, request);
        // The section is switched after picking, so finding it still CT after the refusal shows no
        // department switch ran.
        session().CurrentRevenueID = "CT";
        session().CurrentGtype = "1";
        w.PrintChargeSlipAll();
        // Cancelled R1 and cash-basis O1 each get their own message.
        QCOMPARE(host->lastText(), message);
        QCOMPARE(session().CurrentRevenueID, QString("CT"));
    }

    // Away from TERLOK only a double click on the heading prints, the charge
    // slip of the current data row; a double click on a data row does nothing.
    void doubleClickPrintsFromTheHeadingOnly_data() {
        QTest::addColumn<bool>("heading");
        QTest::addColumn<bool>("prints");
        QTest::newRow("heading") << true << true;
        QTest::newRow("data row") << false << false;
    }
    void doubleClickPrintsFromTheHeadingOnly() {
        QFETCH(bool, heading);
        QFETCH(bool, prints);
        // A client name under which double clicks print instead of opening the case-number panel.
        session().HospitalInfo.ClientName = "DEMO";
        // The slip template is copied from the source tree named by VIZIVEDUR_SOURCE into the
        // program's Reports folder, replacing any older copy.
        const QString reports = platform::os::programFolder() + "/Reports/";
        QDir().mkpath(reports);
        QFile::remove(reports + "ChargeSlip_NewFormat.rpt");
        QVERIFY(QFile::copy(qEnvironmentVariable("VIZIVEDUR_SOURCE") + "/Reports/ChargeSlip_NewFormat.rpt",
                            reports + "ChargeSlip_NewFormat.rpt"));
        auto& w = load();
        // Shown and exposed so real mouse events reach the header and the viewport.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        pick(w, "X2");
        grid::FlexGrid& g = *tst::ctl<grid::FlexGrid>(w, "grdRequest");
        QStringList captions;
        // Every modal dialog is recorded by caption and accepted, so the test never blocks on one.
        host->onModal([&](QDialog* d) {
            captions << d->windowTitle();
            return int(QDialog::Accepted);
        });
        if (heading) {
            QHeaderView* h = g.horizontalHeader();
            // A double click 5 pixels into the RefNum heading section, halfway down the header.
            QTest::mouseDClick(h->viewport(), Qt::LeftButton, {},
                               QPoint(h->sectionViewportPosition(rsRefNum) + 5, h->height() / 2));
        } else {
            // The grid's Row counts the fixed heading row and the model index does not, hence the
            // subtraction.
            const QRect cell = g.visualRect(g.model()->index(g.Row() - g.FixedRows(), rsRefNum));
            QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, cell.center());
        }
        const QString log = rsScalar("SELECT Remarks FROM tbVizivedur_UserLogin WHERE LogOutDate IS NULL", {});
        // Printing is seen twice: a remark in the open login session and a modal captioned "Exam
        // Charge Slip".
        QCOMPARE(log.contains("Click Print Request Form from Communication; "), prints);
        QCOMPARE(captions.contains("Exam Charge Slip"), prints);
    }

    // The ward request form takes its three values by parameter name and
    // shows them in a viewer of its own.
    void wardRequestFormByNamedParameters() {
        // The ward form template is removed first, for the missing-file case.
        const QString reports = platform::os::programFolder() + "/Reports/";
        QDir().mkpath(reports);
        QFile::remove(reports + "RadioNurseRequest.rpt");
        auto& w = load();
        // A missing template reaches the caller, and no viewer opens.
        QVERIFY_THROWS_EXCEPTION(report::Error, w.PrintRequestFormARLO("C1002X", "XR001"));
        // host->shown stays empty: no viewer opened.
        QVERIFY(host->shown.isEmpty());
        QVERIFY(QFile::copy(qEnvironmentVariable("VIZIVEDUR_SOURCE") + "/Reports/RadioNurseRequest.rpt",
                            reports + "RadioNurseRequest.rpt"));
        QString caption, text;
        // Collects the viewer's caption and the text of all its pages; other dialogs are only
        // accepted.
        host->onModal([&](QDialog* d) {
            if (auto* r = qobject_cast<frmReport*>(d)) {
                caption = r->windowTitle();
                for (int i = 0; i < r->pageCount(); ++i) text += r->pageText(i);
            }
            return int(QDialog::Accepted);
        });
        // C1002X is X1's RefNum: the form must hold X1's patient, the ref and X1's room 301, and
        // not H1's patient.
        w.PrintRequestFormARLO("C1002X", "XR001");
        QCOMPARE(caption, QString("Exam Request Form"));
        QVERIFY2(text.contains("SANTOS, MARIA"), qPrintable(text));
        QVERIFY(text.contains("C1002X"));
        QVERIFY(text.contains("301"));
        QVERIFY(!text.contains("O'BRIEN"));
    }

    // ---- Printed forms -------------------------------------------------------------------

    // Each site's request form printed from the viewer to PDF holds the
    // request's patient and exam.
    void printedFormsHoldPatientAndExams_data() {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("file");
        // Each client name selects its own template file, copied fresh from the source tree below.
        QTest::newRow("consultation layout") << "FENWIL"
                                             << "RadioConsultation_Version2.rpt";
        QTest::newRow("ward request layout") << "ARLO"
                                             << "RadioNurseRequest.rpt";
        QTest::newRow("charged request form") << "DEMO"
                                              << "RadioConsultationCharged.rpt";
    }
    void printedFormsHoldPatientAndExams() {
        QFETCH(QString, site);
        QFETCH(QString, file);
        const QString reports = platform::os::programFolder() + "/Reports/";
        QDir().mkpath(reports);
        QFile::remove(reports + file);
        QVERIFY(QFile::copy(qEnvironmentVariable("VIZIVEDUR_SOURCE") + "/Reports/" + file, reports + file));
        namespace print = platform::print;
        // PDFs go under the test's temp folder; the printer list is reset so the PDF printer can
        // be found and selected.
        print::setPdfFolder(TestDb::tempDir() + "/pdf");
        print::resetInstalledPrinters();
        QVERIFY(print::printer().select(print::kMicrosoftPdf));
        session().HospitalInfo.ClientName = site;
        session().HospitalInfo.Company = "Demo General Hospital";
        // X2's reason and a charge line for its slip C1003X with item XR001 CHEST PA, which the
        // charged forms list.
        db::execute("UPDATE tbVizivedurRequests SET ImagingReason = 'RULE OUT FRACTURE' WHERE RequestNum = 'X2'");
        // The charge saved with the request, which the charged forms list.
        db::execute(
            "INSERT INTO tbRadioCharges (RefNum, LineKind, RevenueID, LineRevenueID, ItemID, Description, "
            "Quantity, Amount, HospNum, IdNum, ImagingReason, TransDate) "
            "VALUES ('C1003X', 'C', 'XR', 'XR', 'XR001', 'CHEST PA', 1, 500, 'H1', 'X2A', 'RULE OUT FRACTURE', ?)",
            {QDateTime(kRsNow.date(), QTime(9, 0))});
        auto& w = load();
        pick(w, "X2");
        bool viewer = false;
        host->onModal([&](QDialog* d) {
            // viewer is set only when the modal is frmReport; its cmdPrint_Click sends the pages
            // to the selected PDF printer.
            viewer = d->objectName() == "frmReport";
            if (auto* r = qobject_cast<frmReport*>(d)) r->cmdPrint_Click();
            return int(QDialog::Accepted);
        });
        tst::ctl<QPushButton>(w, "cmdPrint")->click();
        // On failure the last message shown tells why no viewer opened.
        QVERIFY2(viewer, qPrintable(host->lastText()));
        QProcess p;
        // pdftotext with -layout writes the PDF's text to stdout ("-"); up to 60 seconds are
        // allowed for it.
        p.start("pdftotext", {"-layout", print::lastPdfFile(), "-"});
        QVERIFY(p.waitForFinished(60000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        // The PDF must hold X2's patient, the item code, its description and the slip number.
        QVERIFY2(text.contains("O'BRIEN, JOHN M"), qPrintable(text));
        QVERIFY(text.contains("XR001"));
        QVERIFY(text.contains("CHEST PA"));
        QVERIFY(text.contains("C1003X"));
        // When VIZIVEDUR_SCREENSHOT names a folder, the ward layout's PDF is kept there.
        const QString folder = qEnvironmentVariable("VIZIVEDUR_SCREENSHOT");
        if (!folder.isEmpty() && site == "ARLO") {
            QDir().mkpath(folder);
            QFile::remove(folder + "/ward-request-form.pdf");
            QFile::copy(print::lastPdfFile(), folder + "/ward-request-form.pdf");
        }
    }
};

RIS_TEST(TstRequestStatus)
#include "tst_requeststatus.moc"
