// The work-list window: load with nothing stored, the settings panel that
// changes nothing when closed unchanged, the status words and colours of the
// listed rows, recovery from a failed search, opening a request (refusals
// before any change, the being-typed mark), the new-request notice and the
// print list.
#include "support/controls.h"
#include "worklisttest.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <common/frmReport.h>
#include <db/db.h>
#include <platform/colors.h>
#include <platform/controls.h>
#include <platform/grid/flexgrid.h>
#include <platform/os.h>
#include <platform/registry.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <worklist/WorklistOpen.h>
#include <worklist/WorklistPrint.h>
#include <worklist/WorklistSettings.h>
#include <worklist/frmStatusPatientList.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <optional>

using tst::TestDb;
using namespace worklist;

namespace {
const QDateTime kNow(QDate(2026, 12, 12), QTime(14, 30));

int rowOf(const grid::FlexGrid& g, const QString& requestNum) {
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, colRequestNum) == requestNum) return r;
    return -1;
}

// A list longer than the first two pages (100, then 400 rows): requests
// L0000... of both patients, every third verified.
int addLongList() {
    const int count = 5 * frmStatusPatientList::kFirstPage + 7;
    db::Transaction t(db::connection());
    for (int i = 0; i < count; ++i) {
        wt::Req r;
        r.num = QStringLiteral("L%1").arg(i, 4, 10, QChar('0'));
        r.hosp = i % 2 ? "H1" : "H2";
        r.status = i % 3 ? "X" : "V";
        r.trans = QDateTime(kNow.date(), QTime(6, 0)).addSecs(i);
        wt::addRequest(r);
    }
    t.commit();
    return count;
}

QStringList requestNumbers(const grid::FlexGrid& g) {
    QStringList out;
    for (int r = 1; r < g.Rows(); ++r) out << g.TextMatrix(r, colRequestNum);
    return out;
}
QStringList requestNumbers(const WorklistRows& rows) {
    QStringList out;
    const int field = rows.indexOf(QStringLiteral("RequestNum"));
    for (int r = 0; r < rows.rowCount(); ++r) out << rows.text(r, field);
    return out;
}
} // namespace

class TstStatusPatientList : public QObject {
    Q_OBJECT
    ui::ScriptedUiHost* host = nullptr;
    QList<OpenRequest> opened;

    frmStatusPatientList& load() { return frmStatusPatientList::instance(); }

    void select(frmStatusPatientList& w, const QString& requestNum) {
        const int r = rowOf(*tst::ctl<grid::FlexGrid>(w, "grdRequest"), requestNum);
        QVERIFY2(r > 0, qPrintable(requestNum));
        tst::ctl<grid::FlexGrid>(w, "grdRequest")->setRow(r);
        tst::ctl<grid::FlexGrid>(w, "grdRequest")->setRowSel(r);
    }

private slots:
    void init() {
        TestDb::fresh();
        TestDb::loadDemo();
        db::execute("DELETE FROM tbVizivedurRequests"); // the demo day's requests
        TestDb::loginAs("RAD01", "rad01");
        db::Connection::setServerNowForTests(kNow);
        Session& s = session();
        s.CurrentRevenueID = "XR";
        s.CurrentGtype = "1";
        s.UnitAccess.PrevResults = true;
        host = new ui::ScriptedUiHost;
        opened.clear();
        setResultWindowOpener([this](const OpenRequest& r) {
            opened << r;
            return r.requestNum != "W4"; // W4's window cannot load its request
        });
        wt::addPatient("H1", "DELA CRUZ", "JUAN");
        wt::addPatient("H2", "REYES", "ANA");
        wt::Req r;
        r = {};
        r.num = "W1";
        r.trans = QDateTime(kNow.date(), QTime(8, 0));
        r.extra = "isImageAvailable=1";
        wt::addRequest(r);
        r = {};
        r.num = "W2";
        r.hosp = "H2";
        r.status = "V";
        r.verify = QDateTime(kNow.date(), QTime(9, 0));
        r.trans = QDateTime(kNow.date(), QTime(8, 30));
        r.extra = "EmailResult=1";
        wt::addRequest(r);
        r = {};
        r.num = "W3";
        r.hosp = "H2";
        r.status = "X";
        r.swfin = "C";
        r.trans = QDateTime(kNow.date(), QTime(9, 0));
        wt::addRequest(r);
        r = {};
        r.num = "W4";
        r.revenue = "CT";
        r.status = "Y";
        r.trans = QDateTime(kNow.date(), QTime(9, 30));
        wt::addRequest(r);
    }
    void cleanup() {
        ui::unloadAllForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setResultWindowOpener({});
        delete host;
        host = nullptr;
    }

    // Nothing stored: one default per option, and closing the panel
    // unchanged stores what was in force.
    void defaultsAreStableThroughThePanel() {
        auto& w = load();
        QCOMPARE(w.windowTitle(), QString("Patients Requests Monitoring "));
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->Cols(), 30);
        QCOMPARE(w.strSelectAll, QString("C"));
        QVERIFY(tst::ctl<QRadioButton>(w, "mnuTop200")->isChecked());
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->ColWidth(colRoom), 0);
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->ColWidth(colPatient), 4100);
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtStatus")->text(), QString("All Status"));
        // The date summary names the range searched, and follows a picker.
        auto* summary = tst::ctl<QLineEdit>(w, "txtTransactionDate");
        const QString today = kNow.date().toString("MM/dd/yyyy");
        QCOMPARE(summary->text(), today);
        tst::ctl<QDateEdit>(w, "dtSearchStartDate")->setDate(kNow.date().addDays(-3));
        QCOMPARE(summary->text(), kNow.date().addDays(-3).toString("MM/dd/yyyy") + " to " + today);
        tst::ctl<QDateEdit>(w, "dtSearchStartDate")->setDate(kNow.date());
        QVERIFY(tst::ctl<QRadioButton>(w, "optOrderByFieldName_1")->isChecked());
        QVERIFY(tst::ctl<QRadioButton>(w, "optOrderBy_1")->isChecked());
        // Auto search ran at load over today, the current section only.
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->Rows() - 1, 3);
        tst::ctl<QPushButton>(w, "cmdSettings")->click();
        QVERIFY(!tst::ctl<QFrame>(w, "fraMonitoringSettings")->isHidden());
        tst::ctl<QPushButton>(w, "cmdOKSettings")->click();
        QVERIFY(tst::ctl<QFrame>(w, "fraMonitoringSettings")->isHidden());
        QCOMPARE(platform::GetSetting(kApp, kSection, "SELECTALL"), QString("C"));
        QCOMPARE(w.strSelectAll, QString("C"));
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->ColWidth(colRoom), 0);
        QCOMPARE(platform::GetSetting(kColumnsApp, kColumnsSection, "chkRoomID"), QString("0"));
        QCOMPARE(platform::GetSetting(kColumnsApp, kColumnsSection, "chkPatient"), QString("1"));
        // A column ticked on the panel shows at once on the rows already listed.
        tst::ctl<QPushButton>(w, "cmdSettings")->click();
        tst::ctl<QCheckBox>(w, worklist::columnBox(worklist::boxRoomID).control)->setChecked(true);
        tst::ctl<QRadioButton>(w, "mnuSelectAll")->setChecked(true);
        tst::ctl<QPushButton>(w, "cmdOKSettings")->click();
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->ColWidth(colRoom), 1000);
        QCOMPARE(w.strSelectAll, QString("A"));
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->Rows() - 1, 3);
    }

    // The department's colour scheme: stored colours, else the scheme
    // window's band colour for the panels and its back colour for captions;
    // nothing is painted while the scheme is off.
    void colourScheme_data() {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("back");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QColor>("panel");
        QTest::addColumn<QColor>("caption");
        QTest::newRow("stored") << true << "255"
                                << "65280" << QColor(255, 0, 0) << QColor(0, 255, 0);
        QTest::newRow("defaults") << true << ""
                                  << "" << QColor(128, 128, 128) << platform::OleColor(platform::vbButtonFace);
        QTest::newRow("off") << false << "255"
                             << "65280" << QColor() << QColor();
    }
    void colourScheme() {
        QFETCH(bool, on);
        QFETCH(QString, back);
        QFETCH(QString, other);
        QFETCH(QColor, panel);
        QFETCH(QColor, caption);
        session().DeptSetup.ColorScheme = on;
        if (!back.isEmpty()) platform::SaveSetting("QuorraColor", "FormColor", "BackColor", back);
        if (!other.isEmpty()) platform::SaveSetting("QuorraColor", "FormColor", "OtherColor", other);
        auto& w = load();
        auto* dates = w.findChild<QWidget*>("fraDates");
        auto* section = w.findChild<QWidget*>("chkRevenues_1");
        QVERIFY(dates && section);
        if (!on) {
            QVERIFY(ui::BackColor(dates) != QColor(255, 0, 0));
            return;
        }
        QCOMPARE(ui::BackColor(dates), panel);
        QCOMPARE(ui::BackColor(section), panel);
        QCOMPARE(section->palette().color(QPalette::WindowText), caption);
    }

    // The e-mail action: refusals and notices from the row, then the result
    // e-mail service for the row's section (made current with its set-up).
    void emailAction_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<bool>("chargeRequired");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("section");
        QTest::newRow("pending") << "W1" << true << "Unable to send. Request is not yet been verified." << false
                                 << "XR";
        QTest::newRow("verified, marked") << "W2" << false << "" << true << "XR";
        QTest::newRow("verified, not marked") << "W6" << false << "" << false << "XR";
        QTest::newRow("verified, not marked, charge required")
            << "W6" << true << "This request has no E-mail charge." << true << "XR";
        QTest::newRow("another section") << "W5" << false << "" << true << "CT";
        // A print marks a result released; only an e-mail makes it sent.
        QTest::newRow("printed, never e-mailed") << "W7" << false << "" << true << "XR";
        QTest::newRow("e-mailed before") << "W8" << false << "Result already been sent" << true << "XR";
    }
    void emailAction() {
        QFETCH(QString, request);
        QFETCH(bool, chargeRequired);
        QFETCH(QString, notice);
        QFETCH(bool, sent);
        QFETCH(QString, section);
        wt::Req r;
        r = {};
        r.num = "W5";
        r.revenue = "CT";
        r.status = "V";
        r.verify = QDateTime(kNow.date(), QTime(9, 0));
        r.trans = QDateTime(kNow.date(), QTime(7, 0));
        r.extra = "EmailResult=1";
        wt::addRequest(r);
        r = {};
        r.num = "W6";
        r.status = "V";
        r.verify = QDateTime(kNow.date(), QTime(9, 0));
        r.trans = QDateTime(kNow.date(), QTime(7, 30));
        wt::addRequest(r);
        for (const char* released : {"W7", "W8"}) {
            r = {};
            r.num = QLatin1String(released);
            r.status = "V";
            r.released = "1";
            r.verify = QDateTime(kNow.date(), QTime(9, 0));
            r.trans = QDateTime(kNow.date(), QTime(8, 0));
            r.extra = "EmailResult=1";
            wt::addRequest(r);
        }
        db::execute("INSERT INTO tbRISResultEmails (RequestNum, HospNum, IdNum, RevenueID) VALUES ('W8', 'H1', "
                    "'1001', 'XR')");
        Session& s = session();
        s.RisSettings.EmailDetails = true;
        s.RisSettings.EmailChargeRequired = chargeRequired;
        s.Right41 = true;
        s.DeptSetup.UnifiedSections = true;
        auto& w = load();
        for (int i = 1; i < 12; ++i)
            if (auto* box = w.findChild<QCheckBox*>(ui::arrayName("chkRevenues", i))) box->setChecked(true);
        w.Search();
        select(w, request);
        host->clear();
        tst::ctl<QPushButton>(w, "cmdESend")->click();
        const QStringList service{"Patient information not Found. (Ref : spRadio_PatientInfo)",
                                  "Patient Result information not Found. (Ref : spRadio_InquiryResult)",
                                  "Patient email address not found."};
        QStringList shown;
        for (const auto& m : host->shown) shown << m.text;
        if (!notice.isEmpty()) QCOMPARE(shown.value(0), notice);
        else QVERIFY2(!shown.contains("Result already been sent"), qPrintable(shown.join(" / ")));
        QCOMPARE(!shown.isEmpty() && service.contains(shown.last()), sent);
        QCOMPARE(s.CurrentRevenueID, section);
        if (section == "CT") QCOMPARE(s.DeptSetup.RevenueID, section); // its own set-up row
    }

    void statusWordsAndColours() {
        platform::SaveSetting(kApp, kSection, "EnableWithImageColorCoding", "1");
        platform::SaveSetting(kApp, kSection, "WithImageColorCoding", QString::number(255));
        platform::SaveSetting(kApp, kSection, "EnableEmailColorCoding", "1");
        session().RisSettings.EmailDetails = true;
        auto& w = load();
        const grid::FlexGrid& g = *tst::ctl<grid::FlexGrid>(w, "grdRequest");
        const int pending = rowOf(g, "W1"), verified = rowOf(g, "W2"), cancelled = rowOf(g, "W3");
        QCOMPARE(g.TextMatrix(pending, colStatusText), QString("Pending + PACS"));
        QCOMPARE(NumberFromColor(g.CellBackColor(pending, colStatusText)), qint64(16761024));
        QCOMPARE(g.CellBackColor(pending, colPatient), QColor(255, 0, 0));
        QCOMPARE(g.TextMatrix(verified, colStatusText), QString("Verified"));
        QCOMPARE(NumberFromColor(g.CellBackColor(verified, colStatusText)), qint64(8454016));
        QCOMPARE(NumberFromColor(g.CellBackColor(verified, colPatient)), kDefaultCodingColor);
        QCOMPARE(g.TextMatrix(cancelled, colStatusText), QString("Cancelled"));
        QCOMPARE(NumberFromColor(g.CellBackColor(cancelled, colStatusText)), qint64(8438015));
        QVERIFY(!g.CellBackColor(cancelled, colPatient).isValid());
        QVERIFY(!g.CellBackColor(cancelled, colStatusLetter).isValid());
    }

    // A long list: the first page shows at once, coloured by status, while
    // the rest is still unread; the rest follows as the event loop runs (or
    // at once when the whole list is needed), coloured, in the list's order.
    void longListShowsItsFirstPageFirst_data() {
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("pages as the event loop runs") << false;
        QTest::newRow("the rest at once") << true;
    }
    void longListShowsItsFirstPageFirst() {
        QFETCH(bool, atOnce);
        platform::SaveSetting(kApp, kSection, "SELECTALL", "A");
        const int listed = addLongList() + 3; // and W1 to W3 (W4 is of another section)
        const auto coloured = [](const grid::FlexGrid& g) {
            for (int r = 1; r < g.Rows(); ++r) {
                const QString letter = g.TextMatrix(r, colStatusLetter);
                const qint64 want = letter == "V" ? 8454016 : letter == "X" ? 16761024 : 8438015;
                if (NumberFromColor(g.CellBackColor(r, colStatusText)) != want) return false;
            }
            return true;
        };
        auto& w = load(); // searches at load
        const grid::FlexGrid& g = *tst::ctl<grid::FlexGrid>(w, "grdRequest");
        QVERIFY(w.isFilling());
        QCOMPARE(g.Rows() - 1, frmStatusPatientList::kFirstPage);
        QVERIFY(!g.isHidden());
        QVERIFY(tst::ctl<QFrame>(w, "Frame2")->isEnabled());
        QVERIFY(coloured(g));
        if (atOnce) w.FinishFill();
        for (int i = 0; i < 20 && w.isFilling(); ++i) QCoreApplication::processEvents();
        QVERIFY(!w.isFilling());
        QCOMPARE(g.Rows() - 1, listed);
        QSet<QString> seen;
        for (int r = 1; r < g.Rows(); ++r) seen.insert(g.TextMatrix(r, colRequestNum));
        QCOMPARE(seen.size(), listed);
        QVERIFY(coloured(g));
        // By patient, descending: every REYES row above every DELA CRUZ row.
        int lastReyes = 0, firstDelaCruz = g.Rows();
        for (int r = 1; r < g.Rows(); ++r) {
            if (g.TextMatrix(r, colPatient).startsWith("REYES")) lastReyes = r;
            else firstDelaCruz = std::min(firstDelaCruz, r);
        }
        QVERIFY(lastReyes < firstDelaCruz);
        // A new search drops what is left of the earlier one.
        w.Search();
        QVERIFY(w.isFilling());
        QCOMPARE(g.Rows() - 1, frmStatusPatientList::kFirstPage);
        w.Search();
        for (int i = 0; i < 20 && w.isFilling(); ++i) QCoreApplication::processEvents();
        QCOMPARE(g.Rows() - 1, listed);
    }

    // The rest of a long list is the search's one reading, whatever the
    // session's connection runs between its pages (the new-request poll, a
    // request saved, a request of the list deleted before its page came):
    // every row the search found, once, in the list's order. A read that
    // fails midway (its connection lost) is reported, the rows shown stay,
    // and the next search lists the whole list. Closing the window midway
    // ends the read.
    void longListReadsOnWhileTheSessionWorks_data() {
        QTest::addColumn<QString>("midway");
        QTest::newRow("the session works between pages") << "works";
        QTest::newRow("the connection is lost") << "lost";
        QTest::newRow("the window closes") << "closed";
    }
    void longListReadsOnWhileTheSessionWorks() {
        QFETCH(QString, midway);
        const bool lost = midway == "lost";
        if (lost && !TestDb::postgres()) QSKIP("an embedded database has no connection to lose");
        platform::SaveSetting(kApp, kSection, "SELECTALL", "A");
        const int listed = addLongList() + 3;
        // A workstation's connection, which reopens in its schema when lost.
        std::optional<db::Connection> station;
        struct Back {
            db::Connection& fixture = db::connection();
            ~Back() { db::setConnection(&fixture); }
        } back;
        // The server's process the search will read on (a statement run
        // midway would go on on a connection of its own).
        QString searchedOn;
        if (lost) {
            station.emplace(TestDb::settings());
            station->open();
            db::setConnection(&*station);
            searchedOn = wt::scalar("SELECT pg_backend_pid()");
        }
        auto& w = load(); // searches at load
        const grid::FlexGrid& g = *tst::ctl<grid::FlexGrid>(w, "grdRequest");
        QVERIFY(w.isFilling());
        QCOMPARE(g.Rows() - 1, frmStatusPatientList::kFirstPage);
        const QStringList shownFirst = requestNumbers(g);
        if (midway == "closed") {
            tst::ctl<QPushButton>(w, "cmdCancel")->click();
            // No read of the list is left open: on the server no cursor
            // stays with the session; in memory the requests' table is read
            // by no statement (a table being read cannot be dropped).
            if (TestDb::postgres()) QCOMPARE(wt::scalar("SELECT COUNT(*) FROM pg_cursors"), QString("0"));
            else db::execute("DROP TABLE tbVizivedurRequests");
            return;
        }
        if (lost) {
            // The server ends the session (a restart, as it ends every one).
            db::Connection admin(TestDb::settings());
            admin.open();
            admin.open("SELECT pg_terminate_backend(?)", {searchedOn.toInt()});
            host->clear();
            for (int i = 0; i < 20 && w.isFilling(); ++i) QCoreApplication::processEvents();
            QVERIFY(!w.isFilling());
            // In plain words, not the driver's.
            QCOMPARE(host->lastText(), "Query for result." + QString::fromLatin1(db::kConnectionLost));
            QCOMPARE(requestNumbers(g), shownFirst);
            w.Search();
            for (int i = 0; i < 20 && w.isFilling(); ++i) QCoreApplication::processEvents();
            QCOMPARE(g.Rows() - 1, listed);
            ui::unloadAllForms(); // before its connection goes
            return;
        }
        const QStringList whole = requestNumbers(ReadWorklist(w.CurrentFilter()));
        QCOMPARE(whole.size(), listed);
        QCOMPARE(whole.mid(0, shownFirst.size()), shownFirst);
        for (int i = 0; i < 20 && w.isFilling(); ++i) {
            w.Timer1_Timer();
            db::Transaction t(db::connection());
            wt::Req r;
            r.num = QStringLiteral("N%1").arg(i);
            r.trans = QDateTime(kNow.date(), QTime(7, 0)).addSecs(i);
            wt::addRequest(r);
            t.commit();
            db::execute("DELETE FROM tbVizivedurRequests WHERE RequestNum = ?", {whole.at(listed - 1 - i)});
            QCoreApplication::processEvents();
        }
        QVERIFY(!w.isFilling());
        QCOMPARE(requestNumbers(g), whole);
    }

    void failedSearchLeavesTheWindowUsable() {
        platform::SaveSetting(kApp, "AUTOSEARCHING", "ISENABLED", "0");
        auto& w = load();
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")->Rows(), 1);
        // A report-body search over a result table the database does not hold.
        for (RevenueSection& sec : session().RevenueSections)
            if (sec.RevenueID == "XR") sec.resultTableName = "tbNoSuchResult";
        tst::ctl<QLineEdit>(w, "txtReportBody")->setText("lung");
        tst::ctl<QPushButton>(w, "cmdSearchPatients")->click();
        QVERIFY(host->lastText().startsWith("Query for result."));
        QVERIFY(tst::ctl<QFrame>(w, "Frame2")->isEnabled());
        QVERIFY(!tst::ctl<grid::FlexGrid>(w, "grdRequest")->isHidden());
        QVERIFY(tst::ctl<QPushButton>(w, "cmdStop")->isHidden());
        QVERIFY(!w.blnQryOngoing);
        QCOMPARE(host->busy, 0);
    }

    // A search reads on the session's connection whatever the list's
    // length: it opens no connection, and no cursor stays open once its
    // rows are read. A list that fits its first page costs at most three
    // messages (the server's clock, the statement opened with its first
    // rows, its end; the clock here fixed), a longer one a message more for
    // each later page.
    void aSearchOpensNoConnectionWhateverItsLength() {
        db::Connection& c = db::connection();
        auto& w = load(); // searches at load
        const grid::FlexGrid& g = *tst::ctl<grid::FlexGrid>(w, "grdRequest");
        const auto search = [&] {
            c.clearSent();
            c.setRecording(true);
            w.Search();
            w.FinishFill();
            c.setRecording(false);
            int messages = 0, opened = 0;
            for (const db::Sent& s : c.sent()) {
                messages += s.messages;
                if (s.kind == db::Sent::Connect) ++opened;
            }
            c.clearSent();
            return std::pair{messages, opened};
        };
        const auto openCursors = [] {
            return TestDb::postgres() ? wt::scalar("SELECT COUNT(*) FROM pg_cursors").toInt() : 0;
        };
        const auto [messages, opened] = search();
        QVERIFY(g.Rows() > 1 && g.Rows() - 1 < frmStatusPatientList::kFirstPage);
        QCOMPARE(opened, 0);
        QVERIFY2(messages <= 3, qPrintable(QString::number(messages)));
        QCOMPARE(openCursors(), 0);

        // 510 rows: the first page and a row more, 399 more, the last 10.
        const int listed = addLongList() + 3;
        const auto [longMessages, longOpened] = search();
        QCOMPARE(longOpened, 0);
        QCOMPARE(g.Rows() - 1, listed);
        QVERIFY2(longMessages <= 5, qPrintable(QString::number(longMessages)));
        QCOMPARE(openCursors(), 0);
        QCOMPARE(search().second, 0);
        QCOMPARE(g.Rows() - 1, listed);
    }

    // A search whose connection the server ended (a restart) while the
    // server takes no more connections says so in the window's words: the
    // list shown stays, and the next search once a connection is free
    // lists it again.
    void aSearchTheServerHasNoRoomForSaysSo() {
        if (!TestDb::postgres()) QSKIP("an embedded database has no connections to run out of");
        platform::SaveSetting(kApp, "AUTOSEARCHING", "ISENABLED", "0");
        // A role of the test cluster that the cluster's owner may log in as
        // (see scripts/pg-cluster.sh), limited here to one connection.
        const QString role = QStringLiteral("vizivedur_limited");
        db::Connection& admin = db::connection();
        if (admin.open("SELECT 1 FROM pg_roles WHERE rolname = ?", {role}).isEmpty())
            admin.execute(QStringLiteral("CREATE ROLE %1 LOGIN").arg(role));
        admin.execute(QStringLiteral("ALTER ROLE %1 NOSUPERUSER LOGIN CONNECTION LIMIT 1").arg(role));
        const QString schema = TestDb::settings().schema;
        admin.execute(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schema, role));
        admin.execute(QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA %1 TO %2").arg(schema, role));
        const auto connections = [&] {
            return admin.open("SELECT COUNT(*) AS n FROM pg_stat_activity WHERE usename = ?", {role}).toInt("n");
        };
        db::ConnectionSettings s = TestDb::settings();
        s.user = role;
        db::Connection station(s);
        station.open();
        db::setConnection(&station);
        struct Back {
            db::Connection& admin;
            QString role;
            ~Back() {
                db::setConnection(&admin);
                admin.execute(QStringLiteral("DROP OWNED BY %1").arg(role));
            }
        } back{admin, role};

        auto& w = load();
        const grid::FlexGrid& g = *tst::ctl<grid::FlexGrid>(w, "grdRequest");
        w.Search();
        const QStringList listed = requestNumbers(g);
        QVERIFY(!listed.isEmpty());
        // The server ends the station's session; another takes the one connection.
        admin.open("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE usename = ?", {role});
        QTRY_COMPARE_WITH_TIMEOUT(connections(), 0, 10000);
        auto other = std::make_unique<db::Connection>(s);
        other->open();
        host->clear();
        w.Search();
        QCOMPARE(host->lastText(), "Query for result." + QString::fromLatin1(db::kServerBusy));
        QCOMPARE(requestNumbers(g), listed);
        QVERIFY(tst::ctl<QFrame>(w, "Frame2")->isEnabled());
        QVERIFY(!w.blnQryOngoing);
        other.reset();
        QTRY_COMPARE_WITH_TIMEOUT(connections(), 0, 10000);
        host->clear();
        w.Search();
        QCOMPARE(host->lastText(), QString());
        QCOMPARE(requestNumbers(g), listed);
    }

    // Enter in the radiologist code box looks the code up and runs no
    // search; Enter in the patient box presses the default button "Search
    // (F5)".
    void enterInTheRadiologistCodeBoxLooksTheCodeUp() {
        platform::SaveSetting(kApp, "AUTOSEARCHING", "ISENABLED", "0");
        auto& w = load();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const grid::FlexGrid& g = *tst::ctl<grid::FlexGrid>(w, "grdRequest");
        QCOMPARE(g.Rows(), 1);
        db::Connection& c = db::connection();
        const auto searched = [&] {
            for (const db::Sent& s : c.sent())
                if (s.text.contains("tbVizivedurRequests", Qt::CaseInsensitive)) return true;
            return false;
        };
        auto* code = tst::ctl<QLineEdit>(w, "txtSearchRadID");
        code->setFocus();
        QTest::keyClicks(code, "LD01");
        c.clearSent();
        c.setRecording(true);
        QTest::keyClick(code, Qt::Key_Return);
        c.setRecording(false);
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtSearchRadiologistName")->text(), QString("Dr. MARIA SANTOS"));
        QVERIFY(!searched());
        code->clear();
        auto* patient = tst::ctl<QLineEdit>(w, "txtSearch");
        patient->setFocus();
        c.clearSent();
        c.setRecording(true);
        QTest::keyClick(patient, Qt::Key_Return);
        c.setRecording(false);
        QVERIFY(searched());
        QVERIFY(g.Rows() > 1);
        c.clearSent();
    }

    void refusalsChangeNothing_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("message");
        QTest::newRow("header row") << ""
                                    << "No data selected.";
        QTest::newRow("cancelled") << "W3"
                                   << "This Request is Cancelled.";
    }
    void refusalsChangeNothing() {
        QFETCH(QString, request);
        QFETCH(QString, message);
        session().RisSettings.Setting22 = true;
        db::execute("UPDATE tbVizivedurRevenues SET RequestTableName = 'tbVizivedurRequests'");
        db::execute("UPDATE tbVizivedurRequests SET RevenueID = 'CT' WHERE RequestNum = 'W3'");
        session().DeptSetup.UnifiedSections = true;
        auto& w = load();
        for (QCheckBox* box : w.findChildren<QCheckBox*>())
            if (ui::Tag(box) == "CT") box->setChecked(true);
        w.Search();
        if (request.isEmpty()) {
            tst::ctl<grid::FlexGrid>(w, "grdRequest")->setRow(0);
            tst::ctl<grid::FlexGrid>(w, "grdRequest")->setRowSel(0);
        } else {
            select(w, request);
        }
        tst::ctl<QPushButton>(w, "cmdSelectPatient")->click();
        QCOMPARE(host->lastText(), message);
        QCOMPARE(session().CurrentRevenueID, QString("XR"));
        QVERIFY(opened.isEmpty());
        QCOMPARE(db::open("SELECT COUNT(*) AS n FROM tbVizivedurRequests WHERE COALESCE(isResultOngoing, '') <> ''")
                     .text("n"),
                 QString("0"));
    }

    void openingMarksAndOpensTheResultWindow() {
        session().RisSettings.Setting22 = true;
        db::execute("UPDATE tbVizivedurRevenues SET RequestTableName = 'tbVizivedurRequests'");
        auto& w = load();
        select(w, "W2");
        tst::ctl<QPushButton>(w, "cmdSelectPatient")->click();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0].requestNum, QString("W2"));
        QCOMPARE(opened[0].revenueID, QString("XR"));
        QCOMPARE(opened[0].hospNum, QString("H2"));
        QCOMPARE(opened[0].status, QString("V"));
        QCOMPARE(opened[0].procedureDate, QString("12/12/2026"));
        QCOMPARE(db::open("SELECT isResultOngoing FROM tbVizivedurRequests WHERE RequestNum = 'W2'").text(0),
                 QString("RAD01"));
        // The user's own mark: the question, and No changes nothing.
        w.Search();
        select(w, "W2");
        QCOMPARE(tst::ctl<grid::FlexGrid>(w, "grdRequest")
                     ->TextMatrix(tst::ctl<grid::FlexGrid>(w, "grdRequest")->Row(), colStatusLetter),
                 QString("ONGOING"));
        host->answer(ui::vbNo);
        tst::ctl<QPushButton>(w, "cmdSelectPatient")->click();
        QVERIFY(host->lastText().contains("You have a current entry ongoing."));
        QCOMPARE(opened.size(), 1);
        // A window that cannot load its request leaves no mark behind.
        db::execute("UPDATE tbVizivedurRequests SET RevenueID = 'XR' WHERE RequestNum = 'W4'");
        w.Search();
        select(w, "W4");
        tst::ctl<QPushButton>(w, "cmdSelectPatient")->click();
        QCOMPARE(opened.size(), 2);
        QCOMPARE(db::open("SELECT COALESCE(isResultOngoing, '') AS m FROM tbVizivedurRequests WHERE RequestNum = 'W4'")
                     .text("m"),
                 QString());
        // Without a result window to open nothing is marked.
        setResultWindowOpener({});
        db::execute("UPDATE tbVizivedurRequests SET isResultOngoing = NULL");
        w.Search();
        select(w, "W1");
        tst::ctl<QPushButton>(w, "cmdSelectPatient")->click();
        QCOMPARE(db::open("SELECT COUNT(*) AS n FROM tbVizivedurRequests WHERE COALESCE(isResultOngoing, '') <> ''")
                     .text("n"),
                 QString("0"));
    }

    // Searching again (a result saved or e-mailed, F5) keeps the user on the
    // request he was on, scrolled into view; a request the list no longer
    // holds leaves the first row selected.
    void aSearchAgainStaysOnTheSelectedRequest() {
        addLongList();
        auto& w = load(); // searches at load
        w.show();
        auto* g = tst::ctl<grid::FlexGrid>(w, "grdRequest");
        const QString far = g->TextMatrix(80, colRequestNum);
        select(w, far);
        w.Search();
        QCOMPARE(g->TextMatrix(g->Row(), colRequestNum), far);
        QCOMPARE(g->RowSel(), g->Row());
        QVERIFY(g->RowIsVisible(g->Row()));
        db::execute("DELETE FROM tbVizivedurRequests WHERE RequestNum = ?", {far});
        w.Search();
        QCOMPARE(g->Row(), 1);
    }

    void newRequestNotice() {
        auto& w = load();
        QVERIFY(tst::ctl<QTimer>(w, "Timer1")->isActive());
        QVERIFY(tst::ctl<QPushButton>(w, "cmdResultEntryPR")->isHidden());
        db::execute("INSERT INTO tbNurseCommunicationFile (RequestNum, RevenueID) VALUES ('N1', 'XR')");
        w.Timer1_Timer();
        QVERIFY(!tst::ctl<QPushButton>(w, "cmdResultEntryPR")->isHidden());
        QVERIFY(tst::ctl<QTimer>(w, "Timer2")->isActive());
        const QColor before = ui::BackColor(tst::ctl<QPushButton>(w, "cmdResultEntryPR"));
        w.Timer2_Timer();
        QVERIFY(ui::BackColor(tst::ctl<QPushButton>(w, "cmdResultEntryPR")) != before);
        db::execute("UPDATE tbNurseCommunicationFile SET RecordStatus = 'R'");
        w.Timer1_Timer();
        QVERIFY(tst::ctl<QPushButton>(w, "cmdResultEntryPR")->isHidden());
        QVERIFY(!tst::ctl<QTimer>(w, "Timer2")->isActive());
        QCOMPARE(NumberFromColor(ui::BackColor(tst::ctl<QPushButton>(w, "cmdResultEntryPR"))), qint64(16744576));
        // "Pending Req" unticked stops the poll.
        tst::ctl<QPushButton>(w, "cmdSettings")->click();
        tst::ctl<QCheckBox>(w, worklist::columnBox(worklist::boxPendingReq).control)->setChecked(false);
        tst::ctl<QPushButton>(w, "cmdOKSettings")->click();
        QVERIFY(!tst::ctl<QTimer>(w, "Timer1")->isActive());
    }

    // The print rows of one print are keyed apart and ordered by the date itself.
    void printRowsAreKeyedAndOrderedByDate() {
        WorklistFilter f;
        f.allDates = true;
        f.rowLimit = "A";
        f.sections = {"XR", "CT"};
        wt::Req r;
        r.num = "W5";
        r.trans = QDateTime(QDate(2026, 1, 5), QTime(10, 0)); // "Jan" sorts before "Dec" as text
        wt::addRequest(r);
        QCOMPARE(StorePrintRows("K1", f), 5);
        QCOMPARE(StorePrintRows("K2", f), 5);
        db::Recordset rs = db::call("spRadio_PatientsMonitoringRows", {"K1", "2"});
        QCOMPARE(rs.rowCount(), 5);
        QCOMPARE(rs.textAt(4, "TransactionDate"), QString("Jan  5 2026 10:00AM"));
        rs = db::call("spRadio_PatientsMonitoringRows", {"K1", "1"});
        QCOMPARE(rs.textAt(0, "TransactionDate"), QString("Jan  5 2026 10:00AM"));
        RemovePrintRows("K1");
        QCOMPARE(db::call("spRadio_PatientsMonitoringRows", {"K1", "1"}).rowCount(), 0);
        QCOMPARE(db::call("spRadio_PatientsMonitoringRows", {"K2", "1"}).rowCount(), 5);
    }

    void printListShowsTheReportAndCleansUp() {
        session().Right38 = true;
        const QString reports = platform::os::programFolder() + "/Reports/";
        QDir().mkpath(reports);
        QVERIFY(
            QFile::copy(qEnvironmentVariable("VIZIVEDUR_SOURCE") + "/Reports/" + kPrintReport, reports + kPrintReport));
        auto& w = load();
        QVERIFY(tst::ctl<QPushButton>(w, "cmdPrintGrid")->isEnabled());
        host->answerInput("Morning list");
        int rowsWhileShown = -1;
        QString caption;
        host->onModal([&](QDialog* d) {
            caption = d->windowTitle();
            rowsWhileShown = db::open("SELECT COUNT(*) AS n FROM tbRadio_PatientsMonitring").text("n").toInt();
            return int(QDialog::Rejected);
        });
        tst::ctl<QPushButton>(w, "cmdPrintGrid")->click();
        QCOMPARE(tst::ctl<QLineEdit>(w, "txtReportTitle")->text(), QString("Morning list"));
        QCOMPARE(caption, kPrintCaption);
        QCOMPARE(rowsWhileShown, 3);
        QCOMPARE(db::open("SELECT COUNT(*) AS n FROM tbRadio_PatientsMonitring").text("n"), QString("0"));
    }

    void closingStoresPlacementAndUnloads() {
        auto& w = load();
        tst::ctl<QPushButton>(w, "cmdCancel")->click();
        QVERIFY(!frmStatusPatientList::isLoaded());
    }
};

RIS_TEST(TstStatusPatientList)
#include "tst_statuspatientlist.moc"
