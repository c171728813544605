// Work-list benchmark: 20,000 requests over the seven sections, every status,
// 5,000 patients, on an in-memory SQLite database or on the PostgreSQL test
// cluster. Measures the raw read of the request rows, then the work-list's
// own search (statement, grid fill, colouring, sort and the texts of the
// first screen's cells) over the same rows: its first rows shown, and every
// row in the grid (the later pages read as the event loop runs), beside the
// work-list's statement read whole in one go (as a recordset of every field,
// and as the grid's rows), and the pages read alone (the statement read
// forward in the window's page sizes, without the grid).
//
//   bench_worklist [requests [runs]]                (in-memory SQLite)
//   RIS_PG_HOST=<socket folder> bench_worklist      (the PostgreSQL test cluster)
#include <db/db.h>
#include <platform/controls.h>
#include <platform/grid/flexgrid.h>
#include <platform/registry.h>
#include <platform/uihost.h>
#include <server/database.h>
#include <session/session.h>
#include <suite/clsCurrentUser.h>
#include <worklist/WorklistQuery.h>
#include <worklist/frmStatusPatientList.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

double ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

// The processor time of this thread (the client's side alone: on
// PostgreSQL the server's work is not in it).
double cpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int requests = argc > 1 ? atoi(argv[1]) : 20000;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 9;
    QTemporaryDir registry;
    platform::setRegistryFolder(registry.path());

    db::ConnectionSettings s;
    s.database = QStringLiteral(":memory:");
    if (qEnvironmentVariableIsSet("RIS_PG_HOST")) {
        s.driver = QStringLiteral("QPSQL");
        s.host = qEnvironmentVariable("RIS_PG_HOST");
        s.user = qEnvironmentVariable("RIS_PG_USER", QStringLiteral("postgres"));
        s.database = qEnvironmentVariable("RIS_PG_DB", QStringLiteral("ris_test"));
        db::Connection admin(s);
        admin.open();
        admin.execute(QStringLiteral("DROP SCHEMA IF EXISTS bench_worklist CASCADE"));
        admin.execute(QStringLiteral("CREATE SCHEMA bench_worklist"));
        s.schema = QStringLiteral("bench_worklist");
    }
    auto c = std::make_shared<db::Connection>(s);
    c->open();
    server::registerProcedures();
    server::createSchema(*c);
    server::loadDemo(*c);
    db::setConnection(c.get());
    ui::ScriptedUiHost host;

    QElapsedTimer t;
    t.start();
    QRandomGenerator rng(7);
    const char* sections[] = {"XR", "CT", "US", "MR", "MM", "OB", "NM"};
    const char* statuses[][3] = {{"X", "", ""}, {"Y", "", ""}, {"V", "", ""}, {"V", "", "1"}, {"X", "C", ""}};
    const QDateTime start(QDate(2026, 1, 1), QTime(7, 0));
    c->BeginTrans();
    for (int p = 0; p < 5000; ++p)
        c->execute(QStringLiteral("INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {QStringLiteral("P%1").arg(p, 6, 10, QChar('0')), QStringLiteral("LAST%1").arg(p % 977),
                    QStringLiteral("FIRST%1").arg(p % 91), QStringLiteral("M"),
                    QDateTime(QDate(1940, 1, 1).addDays(rng.bounded(30000)), QTime(0, 0)),
                    p % 2 ? QStringLiteral("F") : QStringLiteral("M")});
    for (int i = 0; i < requests; ++i) {
        const auto& st = statuses[rng.bounded(5)];
        const QDateTime at = start.addSecs(qint64(i) * 900);
        const bool verified = QLatin1String(st[0]) == QLatin1String("V");
        c->execute(QStringLiteral("INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, RefNum, HospNum, IdNum, "
                                  "ItemID, Description, Status, swfin, isReleased, TransDate, VerifyDate, RoomID, "
                                  "TranscribedBy, VerifiedBy, EmailResult, isImageAvailable) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {QStringLiteral("B%1").arg(i, 7, 10, QChar('0')), QLatin1String(sections[i % 7]),
                    QStringLiteral("C%1X").arg(i), QStringLiteral("P%1").arg(rng.bounded(5000), 6, 10, QChar('0')),
                    QStringLiteral("%1").arg(100000 + i), QStringLiteral("EX%1").arg(i % 40),
                    QStringLiteral("EXAMINATION %1").arg(i % 40), QLatin1String(st[0]),
                    QLatin1String(st[1]).isEmpty() ? QVariant() : QVariant(QLatin1String(st[1])),
                    QLatin1String(st[2]).isEmpty() ? QVariant() : QVariant(QLatin1String(st[2])), at,
                    verified ? QVariant(at.addSecs(3600)) : QVariant(QMetaType::fromType<QDateTime>()),
                    QStringLiteral("OPD"), QStringLiteral("TECH01"), verified ? QStringLiteral("RAD01") : QString(),
                    QStringLiteral("%1").arg(i % 3 == 0 ? 1 : 0), QStringLiteral("%1").arg(i % 5 == 0 ? 1 : 0)});
    }
    c->CommitTrans();
    // The server's planner statistics of the loaded tables, as its
    // autovacuum keeps them on a database in use.
    if (s.driver == QLatin1String("QPSQL")) c->execute(QStringLiteral("ANALYZE"));
    std::printf("backend %s, %d requests loaded in %.0f ms\n",
                (s.driver == QLatin1String("QPSQL")) ? "PostgreSQL" : "SQLite", requests, ms(t));

    auto user = std::make_shared<suite::clsCurrentUser>(c);
    QString why;
    if (!user->login(QStringLiteral("RAD01"), QStringLiteral("rad01"), &why)) {
        std::printf("login refused: %s\n", qPrintable(why));
        return 1;
    }
    Session& ses = session();
    ses.CurrentUser = user;
    ses.UserEmployeeCode = user->employeecode();
    ses.CurrentRevenueID = QStringLiteral("XR");
    ses.CurrentGtype = QStringLiteral("1");
    ses.DeptSetup.UnifiedSections = true;
    ses.UnitAccess.PrevResults = true;
    ses.SearchAllDate = true;
    platform::SaveSetting(QStringLiteral("QUORRAVIZIVEDUR"), QStringLiteral("AUTOSEARCHING"),
                          QStringLiteral("ISENABLED"), QStringLiteral("0"));
    platform::SaveSetting(QStringLiteral("QUORRAVIZIVEDUR"), QStringLiteral("FRMSTATUSPATIENTLIST"),
                          QStringLiteral("SELECTALL"), QStringLiteral("A"));
    auto& w = frmStatusPatientList::instance();
    // The window's controls, found by name as a user finds them.
    for (int i = 1; i < 12; ++i)
        if (auto* box = w.findChild<QCheckBox*>(ui::arrayName(QStringLiteral("chkRevenues"), i))) box->setChecked(true);
    w.findChild<QCheckBox*>(QStringLiteral("chkAllDates"))->setChecked(true);
    grid::FlexGrid* const list = w.findChild<grid::FlexGrid*>(QStringLiteral("grdRequest"));

    // Taken in turns, so that a busy machine weighs on each alike. Each
    // read's rows are freed before the next is timed.
    std::vector<double> rawTimes, listTimes, allTimes, allCpu, oneTimes, gridTimes, gridCpu;
    int rawRows = 0, listRows = 0, allRows = 0, oneRows = 0, gridRows = 0;
    qsizetype shownChars = 0;
    for (int r = 0; r < runs; ++r) {
        {
            t.restart();
            const db::Recordset raw = db::open(QStringLiteral("SELECT * FROM tbVizivedurRequests"));
            rawTimes.push_back(ms(t));
            rawRows = raw.rowCount();
        }
        const double cpu0 = cpuMs();
        t.restart();
        w.Search();
        // The search ends when the user can read the list: every cell of
        // the first screen (70 rows, more than a full-height window shows)
        // has its text.
        for (int row = 1; row < std::min(list->Rows(), 71); ++row)
            for (int col = 0; col < list->Cols(); ++col) shownChars += list->TextMatrix(row, col).size();
        listTimes.push_back(ms(t));
        listRows = list->Rows() - 1;
        // The rest of the pages, as the event loop reads them.
        while (w.isFilling()) QCoreApplication::processEvents();
        allTimes.push_back(ms(t));
        allCpu.push_back(cpuMs() - cpu0);
        allRows = list->Rows() - 1;
        // The same rows read whole by the work-list's one statement: as a
        // recordset of every field, and as the grid holds them.
        {
            t.restart();
            const db::Recordset one = worklist::RunWorklist(w.CurrentFilter());
            oneTimes.push_back(ms(t));
            oneRows = one.rowCount();
        }
        {
            const double c0 = cpuMs();
            t.restart();
            const worklist::WorklistRows rows = worklist::ReadWorklist(w.CurrentFilter());
            gridTimes.push_back(ms(t));
            gridCpu.push_back(cpuMs() - c0);
            gridRows = rows.rowCount();
        }
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    auto best = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    // The pages alone, in the window's page sizes: what the fill costs in
    // the database and the driver, without the grid.
    t.restart();
    {
        worklist::WorklistPages pages(w.CurrentFilter());
        int rows = 0;
        for (int count = frmStatusPatientList::kFirstPage; !pages.atEnd();
             count = std::min(count * 4, frmStatusPatientList::kLargestPage))
            rows += pages.next(count).rowCount();
        std::printf("the pages read alone           %6d rows  %8.1f ms\n", rows, ms(t));
    }
    t.restart();
    list->setRow(0);
    list->setRowSel(0);
    list->setCol(3);
    list->setColSel(3);
    list->Sort(2);
    std::printf("grid sort alone                %6d rows  %8.1f ms\n", list->Rows() - 1, ms(t));
    std::printf("raw read of the requests      %6d rows  median %8.1f ms  best %8.1f ms\n", rawRows, median(rawTimes),
                best(rawTimes));
    std::printf("work-list search: first rows shown %6d rows  median %8.1f ms  best %8.1f ms\n", listRows,
                median(listTimes), best(listTimes));
    std::printf("work-list: every row in the grid  %6d rows  median %8.1f ms  best %8.1f ms  (CPU median %.1f ms)\n",
                allRows, median(allTimes), best(allTimes), median(allCpu));
    std::printf("work-list statement read whole    %6d rows  median %8.1f ms  best %8.1f ms\n", oneRows,
                median(oneTimes), best(oneTimes));
    std::printf("... read whole as the grid's rows %6d rows  median %8.1f ms  best %8.1f ms  (CPU median %.1f ms)\n",
                gridRows, median(gridTimes), best(gridTimes), median(gridCpu));
    std::printf("every row in the grid beside the statement read whole: %.2fx (median), %.2fx (best)\n",
                median(allTimes) / median(oneTimes), best(allTimes) / best(oneTimes));
    std::printf("every row in the grid beside the grid's rows read whole: %.2fx (median), %.2fx (best), "
                "%.2fx (CPU)\n",
                median(allTimes) / median(gridTimes), best(allTimes) / best(gridTimes),
                median(allCpu) / median(gridCpu));
    std::printf("first screen's texts read after each search: %lld characters in all\n", qlonglong(shownChars));
    std::printf("first rows shown beside the raw read: %.2fx (median), %.2fx (best)\n",
                median(listTimes) / median(rawTimes), best(listTimes) / best(rawTimes));
    frmStatusPatientList::Unload();
    resetSession();
    if ((s.driver == QLatin1String("QPSQL"))) c->execute(QStringLiteral("DROP SCHEMA bench_worklist CASCADE"));
    return 0;
}
