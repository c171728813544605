// A statement read forward in parts (db::Cursor) while the session's
// connection runs other statements between the parts.
#include "support/delayproxy.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

using tst::TestDb;

namespace {
// Rows 1..count of the test table, each with its number as a text.
void fillRows(db::Connection& c, int count) {
    db::Transaction t(c);
    for (int first = 1; first <= count; first += 500) {
        QStringList tuples;
        for (int n = first; n < first + 500 && n <= count; ++n) tuples << QStringLiteral("(%1, 'R%1')").arg(n);
        c.execute(QStringLiteral("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES ") + tuples.join(", "));
    }
    t.commit();
}

const QString kRows = QStringLiteral("SELECT lineNumber, lineCode FROM tblBatchLineCodes WHERE lineNumber > ? "
                                     "ORDER BY lineNumber DESC");

// The numbers a part of a cursor hands, checking each row's text.
QList<int> part(db::Cursor& cursor, int count) {
    QList<int> numbers;
    cursor.next(count, [&](const QVariantList& row) {
        numbers << row.at(0).toInt();
        if (row.at(1).toString() != QStringLiteral("R%1").arg(row.at(0).toInt())) numbers << -1;
    });
    return numbers;
}

QList<int> descending(int from, int to) {
    QList<int> out;
    for (int n = from; n >= to; --n) out << n;
    return out;
}

// What the session's connection does between two parts.
enum Between { Nothing, Read, Save, RolledBack, OtherCursor };

db::Connection& freshDb(bool file) { return file ? TestDb::freshFile() : TestDb::fresh(); }

// Ends the session of the connection that reads a cursor in parts of
// `count` rows from the server's side (PostgreSQL), as a server shutdown does.
void endReadingSession(int count) {
    db::Connection admin(TestDb::settings());
    admin.open();
    admin.open("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE pid <> pg_backend_pid() AND query LIKE ?",
               {QStringLiteral("FETCH FORWARD %1 FROM %2%").arg(count).arg(db::Cursor::kServerCursor)});
}
} // namespace

class TstCursor : public QObject {
    Q_OBJECT
private slots:
    // The rows come in the statement's order, part after part, whatever
    // the session's connection runs between the parts (the driver would
    // drop the rest of a statement it reads row by row when the connection
    // runs another); a save that commits or rolls back meanwhile neither
    // shows in the rows nor waits for them.
    void rowsInOrderAcrossParts_data() {
        QTest::addColumn<bool>("file");
        QTest::addColumn<int>("between");
        for (const bool file : {false, true}) {
            const char* where = file ? "file, " : "";
            QTest::newRow(qPrintable(QStringLiteral("%1nothing").arg(where))) << file << int(Nothing);
            QTest::newRow(qPrintable(QStringLiteral("%1a read").arg(where))) << file << int(Read);
            QTest::newRow(qPrintable(QStringLiteral("%1a save").arg(where))) << file << int(Save);
            QTest::newRow(qPrintable(QStringLiteral("%1a save rolled back").arg(where))) << file << int(RolledBack);
            QTest::newRow(qPrintable(QStringLiteral("%1another cursor").arg(where))) << file << int(OtherCursor);
        }
    }
    void rowsInOrderAcrossParts() {
        QFETCH(bool, file);
        QFETCH(int, between);
        if (file && TestDb::postgres()) QSKIP("the server's database is the one case");
        db::Connection& c = freshDb(file);
        fillRows(c, 25);
        std::unique_ptr<db::Cursor> cursor = c.openCursor(kRows, {0});
        QList<int> read;
        std::unique_ptr<db::Cursor> other;
        QList<int> otherRead;
        for (int i = 0; i < 4; ++i) {
            read << part(*cursor, 10);
            switch (Between(between)) {
            case Nothing: break;
            case Read: QCOMPARE(c.open("SELECT COUNT(*) FROM tblBatchLineCodes").valueAt(0, 0).toInt(), 25); break;
            case Save: {
                db::Transaction t(c);
                c.execute("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (?, ?)",
                          {100 + i, QStringLiteral("R%1").arg(100 + i)});
                c.nextKey(QStringLiteral("cursor test"));
                t.commit();
                break;
            }
            case RolledBack: {
                db::Transaction t(c);
                c.execute("DELETE FROM tblBatchLineCodes WHERE lineNumber = 3");
                c.nextKey(QStringLiteral("cursor test"));
                t.rollback();
                break;
            }
            case OtherCursor:
                if (!other) other = c.openCursor(kRows, {20});
                otherRead << part(*other, 2);
                break;
            }
        }
        QCOMPARE(read, descending(25, 1));
        QCOMPARE(cursor->fields().size(), 2);
        QVERIFY(cursor->atEnd());
        QCOMPARE(part(*cursor, 10), QList<int>());
        if (between == OtherCursor) QCOMPARE(otherRead, descending(25, 21));
        if (between == Save) {
            QCOMPARE(c.open("SELECT COUNT(*) FROM tblBatchLineCodes").valueAt(0, 0).toInt(), 29);
            QCOMPARE(c.nextKey(QStringLiteral("cursor test")), qlonglong(5));
        }
    }

    // A cursor's values reach the statement as the same texts whatever they
    // hold (on PostgreSQL they are written into the cursor's statement:
    // quotes, backslashes and question marks must stay values), and a
    // question mark inside the statement's own quotes is not a value.
    void valuesReachTheStatementUnchanged() {
        db::Connection& c = freshDb(true);
        const QStringList texts = {"O'BRIEN",
                                   "say \"hi\"",
                                   "C:\\x\\'y",
                                   "?",
                                   "a'); DROP TABLE tblBatchLineCodes; --",
                                   "",
                                   QString::fromUtf8("NI\u00d1O"),
                                   " lead"};
        db::Transaction t(c);
        for (int i = 0; i < texts.size(); ++i)
            c.execute("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (?, ?)", {i + 1, texts.at(i)});
        t.commit();
        for (int i = 0; i < texts.size(); ++i) {
            const auto cursor = c.openCursor(
                "SELECT lineNumber, 'is it?' AS asked FROM tblBatchLineCodes WHERE lineCode = ? AND lineNumber > ?",
                {texts.at(i), 0});
            QList<QVariantList> rows;
            cursor->next(10, [&](const QVariantList& row) { rows << row; });
            QCOMPARE(rows.size(), 1);
            QCOMPARE(rows.first().at(0).toInt(), i + 1);
            QCOMPARE(rows.first().at(1).toString(), QStringLiteral("is it?"));
        }
        QCOMPARE(db::open("SELECT COUNT(*) AS n FROM tblBatchLineCodes").toInt("n"), int(texts.size()));
    }

    // A cursor needs no connection but the session's: where no other could
    // be opened (here: the database's folder is gone, so no second
    // connection finds its file) its rows come part after part, in order,
    // a write of the session between two parts landing outside them.
    void readsOnTheSessionsConnectionWhereNoOtherOpens() {
        if (TestDb::postgres()) QSKIP("the embedded file shows it; the server's limits are the same path");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkdir("db"));
        db::ConnectionSettings s;
        s.database = dir.path() + "/db/rows.db";
        db::Connection c(s);
        c.open();
        c.execute("CREATE TABLE tblBatchLineCodes (lineNumber INTEGER NOT NULL, lineCode VARCHAR(500))");
        fillRows(c, 250);
        QVERIFY(QDir(dir.path() + "/db").removeRecursively());
        const auto cursor = c.openCursor(kRows, {0});
        QCOMPARE(part(*cursor, 100), descending(250, 151));
        c.execute("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (251, 'R251')");
        QCOMPARE(part(*cursor, 100), descending(150, 51));
        QVERIFY(!cursor->atEnd());
        QCOMPARE(part(*cursor, 100), descending(50, 1));
        QVERIFY(cursor->atEnd());
        QCOMPARE(cursor->fields().size(), 2);
    }

    // A cursor ended early lets its rows go: the next one reads from the
    // start, and closing the owning connection ends the cursors it holds.
    void endsEarly() {
        db::Connection& c = TestDb::fresh();
        fillRows(c, 3000);
        for (int round = 0; round < 2; ++round) {
            std::unique_ptr<db::Cursor> cursor = c.openCursor(kRows, {0});
            QCOMPARE(part(*cursor, 5), descending(3000, 2996));
            cursor->close();
            QVERIFY(cursor->atEnd());
            QCOMPARE(part(*cursor, 5), QList<int>());
        }
        std::unique_ptr<db::Cursor> whole = c.openCursor(kRows, {2990});
        QCOMPARE(part(*whole, 100), descending(3000, 2991));
        QVERIFY(whole->atEnd());

        db::Connection own(TestDb::postgres() ? TestDb::settings() : c.settings());
        own.open();
        std::unique_ptr<db::Cursor> held = own.openCursor(TestDb::postgres() ? kRows : "SELECT 1 UNION ALL SELECT 2",
                                                          TestDb::postgres() ? db::Params{0} : db::Params{});
        QCOMPARE(held->next(1, [](const QVariantList&) {}), 1);
        own.close();
        QVERIFY(held->atEnd());
        QCOMPARE(held->next(1, [](const QVariantList&) {}), 0);
    }

    // A save between two parts of a long search stands on its own: a later
    // row that cannot be computed is the search's failure, told at its next
    // part, never the save's. A list of a few pages is read to its end
    // first, on the session's connection (no connection is opened, and the
    // save costs the server two messages more than alone: the rows read and
    // the list's end); a longer one is not waited for: the session goes on
    // on a connection opened for it, and the old one is sent nothing but the
    // search's own statements (its prepared statements are not deallocated
    // one by one on a connection that closes). Counted as the server
    // receives them (PostgreSQL, through a counting proxy).
    void aSaveBetweenPartsStandsOnItsOwn_data() {
        QTest::addColumn<int>("rows");
        QTest::newRow("a list of a few pages") << 3000;
        QTest::newRow("a longer list") << db::Cursor::kReadToEnd + 3000;
    }
    void aSaveBetweenPartsStandsOnItsOwn() {
        QFETCH(int, rows);
        const bool longer = rows > db::Cursor::kReadToEnd;
        fillRows(TestDb::freshFile(), rows);
        std::optional<tst::DelayProxy> proxy;
        db::ConnectionSettings s = TestDb::settings();
        if (TestDb::postgres()) {
            proxy.emplace(s.host + QStringLiteral("/.s.PGSQL.5432"));
            s.host = QStringLiteral("127.0.0.1");
            s.port = proxy->port();
        }
        db::Connection c(s);
        c.open();
        // Statements the session keeps prepared, as a workstation does.
        for (int i = 0; i < 20; ++i)
            c.open(QStringLiteral("SELECT lineCode FROM tblBatchLineCodes WHERE lineNumber = ? AND %1 = %1").arg(i),
                   {i});
        const auto saveOn = [](db::Connection& on, int line) {
            db::Transaction t(on);
            on.execute(QStringLiteral("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (?, ?)"),
                       {line, QStringLiteral("R%1").arg(line)});
            t.commit();
        };
        const auto save = [&](int line) { saveOn(c, line); };
        save(90000);
        const auto sent = [&](const std::function<void()>& work) {
            if (proxy) proxy->resetCounts();
            work();
            return proxy ? std::pair{proxy->queries(), proxy->connections()} : std::pair{0LL, 0LL};
        };
        const auto alone = sent([&] { save(90001); });
        // The same save as the first on a connection opened for it.
        const auto first = sent([&] {
            db::Connection fresh(s);
            fresh.open();
            saveOn(fresh, 89999);
        });
        c.execute("DELETE FROM tblBatchLineCodes WHERE lineNumber = 89999");
        // Row (rows - 1000) cannot be computed (out of range; the rows come
        // in the order they were written).
        const int failing = rows - 1000;
        const QString sql = QStringLiteral("SELECT lineNumber, ABS(CASE WHEN lineNumber < %1 THEN lineNumber "
                                           "ELSE -9223372036854775807 - 1 END) FROM tblBatchLineCodes WHERE "
                                           "lineNumber > ?")
                                .arg(failing);
        // The server's process the search reads on.
        const QVariant searchedOn = TestDb::postgres() ? c.open("SELECT pg_backend_pid()").valueAt(0, 0) : QVariant();
        std::unique_ptr<db::Cursor> cursor = c.openCursor(sql, {0}, 100);
        int handed = 0;
        const auto count = [&](const QVariantList& row) {
            if (row.at(0).toInt() == handed + 1) ++handed;
        };
        QCOMPARE(cursor->next(100, count), 100);
        const auto beside = sent([&] { save(90002); });
        QCOMPARE(c.open("SELECT lineCode FROM tblBatchLineCodes WHERE lineNumber = 90002").valueAt(0, 0).toString(),
                 QStringLiteral("R90002"));
        if (TestDb::postgres()) {
            if (longer) {
                // Nor did the save wait for the rest of the list: on the
                // server the search's statement is still open, its rest not
                // computed, and the save ran elsewhere.
                QCOMPARE(
                    c.open("SELECT state FROM pg_stat_activity WHERE pid = ?", {searchedOn}).valueAt(0, 0).toString(),
                    QStringLiteral("idle in transaction"));
                QCOMPARE(beside.second, 1LL);
                QVERIFY2(beside.first <= first.first + 1,
                         qPrintable(QStringLiteral("%1 messages beside the list, %2 on a connection of its own")
                                        .arg(beside.first)
                                        .arg(first.first)));
            } else {
                QCOMPARE(beside.second, 0LL);
                QVERIFY2(
                    beside.first <= alone.first + 2,
                    qPrintable(
                        QStringLiteral("%1 messages beside the list, %2 alone").arg(beside.first).arg(alone.first)));
                QCOMPARE(c.open("SELECT COUNT(*) FROM pg_cursors").valueAt(0, 0).toInt(), 0);
            }
        }
        QString failure;
        try {
            while (!cursor->atEnd()) cursor->next(500, count);
        } catch (const db::Error& e) {
            failure = e.description();
        }
        QVERIFY2(!failure.isEmpty(), "the search's failure was not told");
        QVERIFY(cursor->atEnd());
        QVERIFY(handed >= 100 && handed < failing);
        // Without the failing row the list reads whole, in order.
        const auto whole = c.openCursor(kRows, {rows - 700}, 100);
        QCOMPARE(part(*whole, 100), descending(90002, 90000) + descending(rows, rows - 96));
        save(90003);
        QCOMPARE(part(*whole, 1000), descending(rows - 97, rows - 699));
        QVERIFY(whole->atEnd());
    }

    // A read that fails midway throws; the rows handed before stay handed,
    // the cursor is at its end, and the next cursor reads as usual.
    void failureMidway_data() {
        QTest::addColumn<bool>("lost");
        QTest::newRow("the statement fails at a row") << false;
        QTest::newRow("the connection is lost") << true;
    }
    void failureMidway() {
        QFETCH(bool, lost);
        if (lost && !TestDb::postgres()) QSKIP("an embedded database has no connection to lose");
        db::Connection& fixture = TestDb::fresh();
        fillRows(fixture, 20000);
        // A workstation's connection, which reopens in its schema when lost.
        std::optional<db::Connection> station;
        if (lost) {
            station.emplace(TestDb::settings());
            station->open();
        }
        db::Connection& c = station ? *station : fixture;
        // The first statement's row 10 cannot be computed (out of range;
        // the rows come in the order they were written).
        const QString sql = lost ? QStringLiteral("SELECT lineNumber, lineCode FROM tblBatchLineCodes WHERE "
                                                  "lineNumber > ? ORDER BY lineNumber")
                                 : QStringLiteral("SELECT lineNumber, ABS(CASE WHEN lineNumber < 10 THEN lineNumber "
                                                  "ELSE -9223372036854775807 - 1 END) FROM tblBatchLineCodes WHERE "
                                                  "lineNumber > ?");
        std::unique_ptr<db::Cursor> cursor = c.openCursor(sql, {0});
        int handed = 0;
        const auto count = [&](const QVariantList& row) {
            if (row.at(0).toInt() == handed + 1) ++handed;
        };
        QCOMPARE(cursor->next(4, count), 4);
        if (lost) endReadingSession(4);
        bool failed = false;
        try {
            while (!cursor->atEnd()) cursor->next(4, count);
        } catch (const db::Error& e) {
            failed = true;
            QCOMPARE(e.kind(), lost ? db::Error::Unavailable : db::Error::Statement);
        }
        QVERIFY(failed);
        // Every row of the parts before the failing one (on an embedded
        // database the failing part's rows before the failure too).
        if (lost) QCOMPARE(handed, 4);
        else QVERIFY(handed == 8 || handed == 9);
        QVERIFY(cursor->atEnd());
        QCOMPARE(cursor->next(4, count), 0);
        std::unique_ptr<db::Cursor> next = c.openCursor(kRows, {19990});
        QCOMPARE(part(*next, 20), descending(20000, 19991));
        QCOMPARE(c.open("SELECT COUNT(*) FROM tblBatchLineCodes").valueAt(0, 0).toInt(), 20000);
    }
};

RIS_TEST(TstCursor)
#include "tst_cursor.moc"
