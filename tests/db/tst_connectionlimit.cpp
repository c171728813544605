// Many workstations on a server that takes few connections (PostgreSQL): a
// workstation holds its session's connection and no other, its searches of
// long lists included, so that the limit is the number of workstations that
// may log on.
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>

#include <QTest>

using tst::TestDb;

namespace {
// A role of the test cluster that the cluster's owner may log in as (see
// scripts/pg-cluster.sh), limited here to a few connections.
const QString kLimitedRole = QStringLiteral("vizivedur_limited");
constexpr int kLimit = 4;

const QString kSearch = QStringLiteral("SELECT lineNumber FROM tblBatchLineCodes WHERE lineNumber > ? "
                                       "ORDER BY lineNumber DESC");

int connectionsOfLimitedRole() {
    return TestDb::connection()
        .open("SELECT COUNT(*) AS n FROM pg_stat_activity WHERE usename = ?", {kLimitedRole})
        .toInt("n");
}

// The numbers the cursor hands in one part.
QList<int> readPart(db::Cursor& cursor, int count) {
    QList<int> numbers;
    cursor.next(count, [&](const QVariantList& row) { numbers << row.at(0).toInt(); });
    return numbers;
}

// How a user ends a search's reading.
enum Ending { AllRowsRead, ClosedEarly, NewSearch };
} // namespace

class TstConnectionLimit : public QObject {
    Q_OBJECT
private slots:
    void init() {
        if (!TestDb::postgres()) QSKIP("an embedded database has no connections to count");
        db::Connection& admin = TestDb::fresh();
        tst::Untimed untimed(admin);
        if (admin.open("SELECT 1 FROM pg_roles WHERE rolname = ?", {kLimitedRole}).isEmpty())
            admin.execute(QStringLiteral("CREATE ROLE %1 LOGIN").arg(kLimitedRole));
        admin.execute(
            QStringLiteral("ALTER ROLE %1 NOSUPERUSER LOGIN CONNECTION LIMIT %2").arg(kLimitedRole).arg(kLimit));
        const QString schema = TestDb::settings().schema;
        admin.execute(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schema, kLimitedRole));
        admin.execute(QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA %1 TO %2").arg(schema, kLimitedRole));
        admin.execute("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) "
                      "SELECT n, 'R' || n FROM generate_series(1, 250) AS n");
    }
    void cleanup() {
        if (!TestDb::postgres()) return;
        db::Connection& admin = TestDb::connection();
        tst::Untimed untimed(admin);
        admin.execute(QStringLiteral("DROP OWNED BY %1").arg(kLimitedRole)); // its rights on this schema
    }

    // As many workstations as the limit allows log on one after the other,
    // and each searches (a first page, then the read ends as a user ends
    // it) and goes idle: each holds one connection throughout, so the next
    // can log on. With every connection taken, each searches again: the
    // rows are read on its own connection, and the count stays.
    void idleWorkstationsHoldOneConnectionEach() {
        db::ConnectionSettings s = TestDb::settings();
        s.user = kLimitedRole;
        std::vector<std::unique_ptr<db::Connection>> stations;
        std::vector<std::unique_ptr<db::Cursor>> searches; // each workstation's last search, kept as a window keeps it
        for (int i = 0; i < kLimit; ++i) {
            auto station = std::make_unique<db::Connection>(s);
            try {
                station->open();
            } catch (const db::Error& e) {
                if (i == 0 && !e.serverFull())
                    QSKIP(qPrintable("the test cluster does not let its owner log in as " + kLimitedRole +
                                     " (started by an older scripts/pg-cluster.sh?): " + e.description()));
                QFAIL(
                    qPrintable(QStringLiteral("workstation %1 could not log on: %2").arg(i + 1).arg(e.description())));
            }
            std::unique_ptr<db::Cursor> search = station->openCursor(kSearch, {0});
            QCOMPARE(readPart(*search, 100).size(), 100);
            switch (Ending(i % 3)) {
            case AllRowsRead:
                QCOMPARE(readPart(*search, 200).size(), 150);
                QVERIFY(search->atEnd());
                break;
            case ClosedEarly: search->close(); break;
            case NewSearch: // the window lets the last search go before it starts the next
                search.reset();
                search = station->openCursor(kSearch, {245});
                QCOMPARE(readPart(*search, 100), QList<int>({250, 249, 248, 247, 246}));
                break;
            }
            searches.push_back(std::move(search));
            stations.push_back(std::move(station));
            QCOMPARE(connectionsOfLimitedRole(), i + 1);
        }
        for (int i = 0; i < kLimit; ++i) {
            searches[i].reset();
            const std::unique_ptr<db::Cursor> search = stations[i]->openCursor(kSearch, {0});
            QCOMPARE(readPart(*search, 100).size(), 100);
            QCOMPARE(connectionsOfLimitedRole(), kLimit);
            QCOMPARE(readPart(*search, 100).size(), 100);
            QCOMPARE(readPart(*search, 100).size(), 50);
            QVERIFY(search->atEnd());
        }
        QCOMPARE(connectionsOfLimitedRole(), kLimit);
    }

    // At a limit of N connections, N - 1 workstations are logged on while
    // N - 2 of them search long lists (over one page) every second, the
    // last one logging off and on again meanwhile: every log-on is taken,
    // every search reads all its rows, and the server never counts more
    // connections than workstations logged on.
    void workstationsLogOnWhileOthersSearch() {
        constexpr int limit = 6, searching = limit - 2, rounds = 3;
        db::Connection& admin = TestDb::connection();
        admin.execute(QStringLiteral("ALTER ROLE %1 CONNECTION LIMIT %2").arg(kLimitedRole).arg(limit));
        db::ConnectionSettings s = TestDb::settings();
        s.user = kLimitedRole;
        const auto logOn = [&] {
            auto station = std::make_unique<db::Connection>(s);
            station->open();
            return station;
        };
        std::vector<std::unique_ptr<db::Connection>> stations(searching);
        try {
            for (auto& station : stations) station = logOn();
        } catch (const db::Error& e) {
            if (e.serverFull()) QFAIL(qPrintable("a workstation could not log on: " + e.description()));
            QSKIP(qPrintable("the test cluster does not let its owner log in as " + kLimitedRole +
                             " (started by an older scripts/pg-cluster.sh?): " + e.description()));
        }
        int most = 0;
        const auto count = [&](int loggedOn) {
            const int n = connectionsOfLimitedRole();
            most = std::max(most, n);
            QVERIFY2(n <= loggedOn,
                     qPrintable(QStringLiteral("%1 connections for %2 workstations").arg(n).arg(loggedOn)));
        };
        std::unique_ptr<db::Connection> last;
        for (int round = 0; round < rounds; ++round) {
            std::vector<std::unique_ptr<db::Cursor>> searches;
            std::vector<QList<int>> read(searching);
            for (int i = 0; i < searching; ++i) {
                searches.push_back(stations[i]->openCursor(kSearch, {0}, 100));
                read[i] << readPart(*searches[i], 100);
                count(searching + (last ? 1 : 0));
            }
            // The last workstation logs on while every search is half read.
            last.reset();
            try {
                last = logOn();
            } catch (const db::Error& e) {
                QFAIL(qPrintable("the last workstation could not log on: " + e.description()));
            }
            QCOMPARE(last->open("SELECT COUNT(*) AS n FROM tblBatchLineCodes").toInt("n"), 250);
            count(searching + 1);
            for (bool more = true; more;) {
                more = false;
                for (int i = 0; i < searching; ++i) {
                    if (searches[i]->atEnd()) continue;
                    read[i] << readPart(*searches[i], 60);
                    more = true;
                    count(searching + 1);
                }
            }
            QList<int> all;
            for (int n = 250; n >= 1; --n) all << n;
            for (int i = 0; i < searching; ++i) QCOMPARE(read[i], all);
            QTest::qWait(1000); // the next search a second later
        }
        QVERIFY(most > 0);
    }

    // At a limit of ten connections, eight workstations each log on, show
    // the first page of a list of a few pages and save while the rest is
    // still unread, and a ninth logs on: each is served (its log-on taken,
    // its save written, its list read whole and in order), and the server
    // never counts more connections than workstations logged on.
    void eightSaveBesideHalfReadListsAndANinthLogsOn() {
        constexpr int limit = 10, saving = 8;
        db::Connection& admin = TestDb::connection();
        admin.execute(QStringLiteral("ALTER ROLE %1 CONNECTION LIMIT %2").arg(kLimitedRole).arg(limit));
        admin.execute(QStringLiteral("GRANT INSERT ON tblBatchLineCodes TO %1").arg(kLimitedRole));
        db::ConnectionSettings s = TestDb::settings();
        s.user = kLimitedRole;
        std::vector<std::unique_ptr<db::Connection>> stations;
        std::vector<std::unique_ptr<db::Cursor>> lists;
        std::vector<QList<int>> read(saving);
        for (int i = 0; i < saving; ++i) {
            auto station = std::make_unique<db::Connection>(s);
            try {
                station->open();
            } catch (const db::Error& e) {
                if (i == 0 && !e.serverFull())
                    QSKIP(qPrintable("the test cluster does not let its owner log in as " + kLimitedRole +
                                     " (started by an older scripts/pg-cluster.sh?): " + e.description()));
                QFAIL(
                    qPrintable(QStringLiteral("workstation %1 could not log on: %2").arg(i + 1).arg(e.description())));
            }
            lists.push_back(station->openCursor(kSearch, {0}, 100));
            read[size_t(i)] << readPart(*lists.back(), 100);
            {
                // A row the lists do not show.
                db::Transaction save(*station);
                station->execute(QStringLiteral("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (?, ?)"),
                                 {-1 - i, QStringLiteral("SAVED")});
                save.commit();
            }
            stations.push_back(std::move(station));
            QVERIFY2(
                connectionsOfLimitedRole() <= i + 1,
                qPrintable(
                    QStringLiteral("%1 connections for %2 workstations").arg(connectionsOfLimitedRole()).arg(i + 1)));
        }
        db::Connection ninth(s);
        try {
            ninth.open();
        } catch (const db::Error& e) {
            QFAIL(qPrintable("the ninth workstation could not log on: " + e.description()));
        }
        QCOMPARE(ninth.open("SELECT COUNT(*) AS n FROM tblBatchLineCodes WHERE lineNumber < 0").toInt("n"), saving);
        QVERIFY(connectionsOfLimitedRole() <= saving + 1);
        QList<int> all;
        for (int n = 250; n >= 1; --n) all << n;
        for (int i = 0; i < saving; ++i) {
            while (!lists[size_t(i)]->atEnd()) read[size_t(i)] << readPart(*lists[size_t(i)], 100);
            QCOMPARE(read[size_t(i)], all);
        }
    }
};

RIS_TEST(TstConnectionLimit)
#include "tst_connectionlimit.moc"
