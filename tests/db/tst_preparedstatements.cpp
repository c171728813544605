// Statements with values are prepared once per connection and executed
// again with new values: one message each later time, the right rows every
// time, also around transactions, failures, nested use and a lost connection.
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>

#include <QTest>

using tst::TestDb;

namespace {
const QString kInsert = QStringLiteral("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (?, ?)");
const QString kByNumber = QStringLiteral("SELECT lineCode FROM tblBatchLineCodes WHERE lineNumber = ?");

// A workstation's first connection to the database reads the text lengths
// before its first transaction.
void readTextLengths(const db::ConnectionSettings& s) {
    db::Connection w(s);
    w.open();
    db::Transaction t(w);
    t.commit();
}

int messagesOf(const db::Connection& c) {
    int n = 0;
    for (const db::Sent& s : c.sent()) n += s.messages;
    return n;
}

// How many statements the server holds prepared for this session with this text
// (PostgreSQL writes the statement with $1 for each ?).
int serverPrepared(db::Connection& c, const QString& sql) {
    QString text = sql;
    for (int i = 1; text.contains(QLatin1Char('?')); ++i)
        text.replace(text.indexOf(QLatin1Char('?')), 1, QStringLiteral("$%1").arg(i));
    return c
        .open("SELECT COUNT(*) AS n FROM pg_prepared_statements WHERE statement LIKE ?", {QStringLiteral("%") + text})
        .toInt("n");
}
} // namespace

class TstPreparedStatements : public QObject {
    Q_OBJECT
private slots:
    void init() { TestDb::fresh(); }
    // The probe table is no table of the schema: the next test's database
    // (on PostgreSQL the same schema, emptied) must not have it.
    void cleanup() { TestDb::connection().execute("DROP TABLE IF EXISTS tbPreparedProbe"); }

    void statementRunAgainCostsOneMessage() {
        db::Connection& c = TestDb::connection();
        c.execute(kInsert, {1, "one"});
        c.execute(kInsert, {2, "two"});
        c.setRecording(true);
        c.clearSent();
        // New to the connection: prepared, then executed.
        QCOMPARE(c.open(kByNumber, {1}).text(0), QString("one"));
        QCOMPARE(c.sent().last().messages, 2);
        QCOMPARE(c.open(kByNumber, {2}).text(0), QString("two"));
        QCOMPARE(c.sent().last().messages, 1);
        QVERIFY(c.open(kByNumber, {3}).isEmpty());
        c.execute(kInsert, {3, "three"});
        QCOMPARE(c.open(kByNumber, {3}).text(0), QString("three"));
        QCOMPARE(messagesOf(c), 2 + 1 + 1 + 1 + 1);
        if (TestDb::postgres()) QCOMPARE(serverPrepared(c, kByNumber), 1);
    }

    // Prepared inside a transaction that is rolled back (and inside a
    // savepoint), the statement still serves the next transaction.
    void keptAcrossTransactions() {
        db::Connection& c = TestDb::connection();
        {
            db::Transaction t(c);
            c.execute(kInsert, {1, "gone"});
            {
                db::Transaction inner(c);
                c.execute(kInsert, {2, "gone too"});
                QCOMPARE(c.open(kByNumber, {2}).text(0), QString("gone too"));
            }
            t.rollback();
        }
        QVERIFY(c.open(kByNumber, {1}).isEmpty());
        {
            db::Transaction t(c);
            c.execute(kInsert, {3, "kept"});
            t.commit();
        }
        QCOMPARE(c.open(kByNumber, {3}).text(0), QString("kept"));
        QCOMPARE(c.open("SELECT COUNT(*) AS n FROM tblBatchLineCodes").toInt("n"), 1);
    }

    // A statement that failed inside a transaction is prepared anew after
    // it; the server does not keep piling up the dropped ones.
    void failedStatementIsPreparedAnew() {
        db::Connection& c = TestDb::connection();
        c.execute("CREATE TABLE tbPreparedProbe (k INTEGER PRIMARY KEY, v VARCHAR(10))");
        const QString insert = QStringLiteral("INSERT INTO tbPreparedProbe (k, v) VALUES (?, ?)");
        for (int round = 0; round < 3; ++round) {
            c.execute(insert, {1, "a"});
            try {
                db::Transaction t(c);
                c.execute(insert, {1, "duplicate"});
                QFAIL("a duplicate key was accepted");
            } catch (const db::Error&) {}
            QCOMPARE(c.transactionDepth(), 0);
            c.execute("DELETE FROM tbPreparedProbe");
        }
        c.execute(insert, {2, "b"});
        QCOMPARE(c.open("SELECT v FROM tbPreparedProbe WHERE k = ?", {2}).text(0), QString("b"));
        if (TestDb::postgres()) QVERIFY(serverPrepared(c, insert) <= 1);
    }

    // A table altered through the connection (as an upgrade step does, inside
    // its transaction): the kept statement reads the new shape at once.
    void statementFollowsATableAlteredThroughIt() {
        db::Connection& c = TestDb::connection();
        c.execute("CREATE TABLE tbPreparedProbe (k INTEGER, v VARCHAR(10))");
        c.execute("INSERT INTO tbPreparedProbe (k, v) VALUES (1, 'a')");
        const QString select = QStringLiteral("SELECT * FROM tbPreparedProbe WHERE k = ?");
        QCOMPARE(c.open(select, {1}).fieldCount(), 2);
        db::Transaction t(c);
        c.execute("ALTER TABLE tbPreparedProbe ADD COLUMN w VARCHAR(10)");
        QCOMPARE(c.open(select, {1}).fieldCount(), 3);
        t.commit();
    }

    // Altered by another workstation (columns added, with values): a kept
    // statement returning all columns reads the new ones, and nothing reads
    // past the rows of the old shape. Only the PostgreSQL server may refuse
    // the first call after the change (it drops its plan itself).
    void statementFollowsATableAlteredElsewhere_data() {
        QTest::addColumn<int>("added");
        QTest::newRow("one column") << 1;
        QTest::newRow("many columns") << 12;
    }
    void statementFollowsATableAlteredElsewhere() {
        QFETCH(int, added);
        db::Connection& c = TestDb::postgres() ? TestDb::connection() : TestDb::freshFile();
        c.execute("CREATE TABLE tbPreparedProbe (k INTEGER, v VARCHAR(10))");
        c.execute("INSERT INTO tbPreparedProbe (k, v) VALUES (1, 'a')");
        const QString select = QStringLiteral("SELECT * FROM tbPreparedProbe WHERE k = ?");
        QCOMPARE(c.open(select, {1}).fieldCount(), 2);
        {
            db::Connection other(TestDb::settings());
            other.open();
            for (int i = 0; i < added; ++i) {
                other.execute(QStringLiteral("ALTER TABLE tbPreparedProbe ADD COLUMN w%1 VARCHAR(10)").arg(i));
                other.execute(QStringLiteral("UPDATE tbPreparedProbe SET w%1 = ?").arg(i),
                              {QStringLiteral("x%1").arg(i)});
            }
        }
        db::Recordset r;
        try {
            r = c.open(select, {1});
        } catch (const db::Error&) {
            if (!TestDb::postgres()) throw;
            r = c.open(select, {1});
        }
        QCOMPARE(r.fieldCount(), 2 + added);
        QCOMPARE(r.text("v"), QString("a"));
        for (int i = 0; i < added; ++i) QCOMPARE(r.text(QStringLiteral("w%1").arg(i)), QStringLiteral("x%1").arg(i));
    }

    // The same statement run again while its rows are being read.
    void nestedUseReadsBothRowSets() {
        if (TestDb::postgres())
            QSKIP("the PostgreSQL driver reads a statement's rows one at a time: the connection "
                  "runs nothing else meanwhile");
        db::Connection& c = TestDb::connection();
        for (int i = 1; i <= 3; ++i) c.execute(kInsert, {i, QStringLiteral("line %1").arg(i)});
        const QString upTo = QStringLiteral("SELECT lineNumber FROM tblBatchLineCodes WHERE lineNumber <= ? "
                                            "ORDER BY lineNumber");
        QStringList seen;
        c.forEachRow(upTo, {3}, [&](const QVariantList& row) {
            const db::Recordset inner = c.open(upTo, {row[0].toInt()});
            seen << QStringLiteral("%1:%2").arg(row[0].toInt()).arg(inner.rowCount());
        });
        QCOMPARE(seen, (QStringList{"1:1", "2:2", "3:3"}));
    }

    void keptStatementsAreBounded() {
        db::Connection& c = TestDb::connection();
        c.execute(kInsert, {7, "seven"});
        for (int i = 0; i < db::Connection::kPreparedLimit + 20; ++i)
            c.open(QStringLiteral("SELECT lineCode, %1 AS n FROM tblBatchLineCodes WHERE lineNumber = ?").arg(i), {7});
        QCOMPARE(c.preparedCount(), db::Connection::kPreparedLimit);
        if (TestDb::postgres()) {
            const int held = c.open("SELECT COUNT(*) AS n FROM pg_prepared_statements").toInt("n");
            QVERIFY2(held <= db::Connection::kPreparedLimit + 1, qPrintable(QString::number(held)));
        }
        QCOMPARE(c.open(kByNumber, {7}).text(0), QString("seven"));
    }

    // A save on a fresh connection sends its statements' preparations more
    // than a later save, and reads no catalogue inside its transaction
    // (where the server would hold its catalogue's tables till the save
    // ends): the text lengths its values are held to were read once by the
    // workstation, or, after a table was altered through it, before the
    // transaction began.
    void firstSaveReadsNoCatalogueInsideItsTransaction_data() {
        QTest::addColumn<bool>("altered");
        QTest::newRow("a fresh connection") << false;
        QTest::newRow("a table altered through it") << true;
    }
    void firstSaveReadsNoCatalogueInsideItsTransaction() {
        QFETCH(bool, altered);
        db::Connection c(TestDb::postgres() ? TestDb::settings() : TestDb::freshFile().settings());
        readTextLengths(c.settings());
        c.open();
        if (altered) c.execute("ALTER TABLE tblBatchLineCodes ADD COLUMN note VARCHAR(4)");
        int catalogueLocks = -1;
        const auto save = [&](int line, const QString& code) {
            c.clearSent();
            c.setRecording(true);
            db::Transaction t(c);
            db::SaveScope scope(c);
            c.appendRow(kInsert, {line, code});
            c.execute("UPDATE tblBatchLineCodes SET lineCode = lineCode || ? WHERE lineNumber = ?", {".", line});
            if (TestDb::postgres())
                catalogueLocks = c.open("SELECT COUNT(*) AS n FROM pg_locks WHERE pid = pg_backend_pid() AND "
                                        "relation IN ('pg_class'::regclass, 'pg_attribute'::regclass)")
                                     .toInt("n");
            t.commit();
            c.setRecording(false);
            return messagesOf(c);
        };
        const int first = save(1, "one");
        QCOMPARE(catalogueLocks, TestDb::postgres() ? 0 : -1);
        const int later = save(2, "two");
        // The UPDATE's preparation, on SQLite the held row's INSERT's too (a
        // server is sent held rows with their values, never prepared), and,
        // after the table was altered, the text lengths read again before
        // the transaction.
        QCOMPARE(first, later + (TestDb::postgres() ? 1 : 2) + (altered && TestDb::postgres() ? 1 : 0));
        QCOMPARE(c.open(kByNumber, {1}).text(0), QString("one."));
        // The lengths read hold: a text too long for its column is refused by name.
        try {
            save(3, QString(501, QLatin1Char('x')));
            QFAIL("a text longer than its column was saved");
        } catch (const db::Error& e) {
            QVERIFY2(e.description().contains("lineCode"), qPrintable(e.description()));
        }
    }

    // The text lengths are read once a workstation (for its database and
    // schema): a connection opened later, and one reopened (a log-in's, a
    // reconnect's), reads none as it opens nor at its first save; a table
    // altered through a connection has them read again before the next
    // transaction, and the new lengths hold.
    void textLengthsAreReadOnceAWorkstation() {
        if (!TestDb::postgres()) QSKIP("SQLite reads a table's lengths when the table is first written");
        readTextLengths(TestDb::settings());
        const auto reads = [](const db::Connection& c) {
            int n = 0;
            for (const db::Sent& s : c.sent())
                if (s.text.startsWith("-- every table's")) ++n;
            return n;
        };
        db::Connection c(TestDb::settings());
        c.setRecording(true);
        c.open();
        c.close();
        c.open();
        {
            db::Transaction t(c);
            db::SaveScope scope(c);
            c.appendRow(kInsert, {1, "one"});
            t.commit();
        }
        QCOMPARE(reads(c), 0);
        c.execute("ALTER TABLE tblBatchLineCodes ADD COLUMN shortnote VARCHAR(4)");
        db::Transaction t(c);
        QCOMPARE(reads(c), 1);
        try {
            c.execute("INSERT INTO tblBatchLineCodes (lineNumber, lineCode, shortnote) VALUES (?, ?, ?)",
                      {2, "two", "12345"});
            QFAIL("a text longer than its column was saved");
        } catch (const db::Error& e) {
            QVERIFY2(e.description().contains("shortnote"), qPrintable(e.description()));
        }
        t.rollback();
        c.setRecording(false);
    }

    void closedAndReopenedConnectionPreparesAnew() {
        db::Connection c(TestDb::postgres() ? TestDb::settings() : TestDb::freshFile().settings());
        c.open();
        c.execute(kInsert, {1, "one"});
        QCOMPARE(c.open(kByNumber, {1}).text(0), QString("one"));
        QVERIFY(c.preparedCount() > 0);
        c.close();
        QCOMPARE(c.preparedCount(), 0);
        c.open();
        c.setRecording(true);
        QCOMPARE(c.open(kByNumber, {1}).text(0), QString("one"));
        QCOMPARE(c.sent().last().messages, 2);
    }
};

RIS_TEST(TstPreparedStatements)
#include "tst_preparedstatements.moc"
