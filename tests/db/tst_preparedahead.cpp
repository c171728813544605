// The statements a log-in hands its connection are prepared once the program
// is idle (never inside the call that hands them over, nor inside a
// transaction), again after the connection was lost and reopened, and a
// statement that cannot be prepared is left to its save.
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <db/error.h>
#include <db/preparedahead.h>

#include <QCoreApplication>
#include <QTimer>
#include <QTest>

using tst::TestDb;

namespace {
const QString kAheadInsert = QStringLiteral("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (?, ?)");
const QString kAheadByNumber = QStringLiteral("SELECT lineCode FROM tblBatchLineCodes WHERE lineNumber = ?");

db::ConnectionSettings aheadSettings() {
    return TestDb::postgres() ? TestDb::settings() : TestDb::freshFile().settings();
}

void handAhead(db::Connection& c, const QStringList& statements, const QStringList& planned = {}) {
    db::PreparedAhead::prepareOn(c, {[statements](const db::Dialect&) { return statements; }},
                                 {[planned](const db::Dialect&) { return planned; }});
}

// The program idle: its zero timers run, and the server's answers to what
// was sent ahead are read as they come.
void aheadIdle(const db::Connection& c) {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    QTRY_VERIFY(!db::PreparedAhead::answersDue(c));
}

// A save of one line: an INSERT and a read of what it wrote. Returns the
// statements it prepared on its way (sent with more than one message; a
// reopening of the connection is no statement).
QStringList aheadSaveOf(db::Connection& c, int line) {
    c.clearSent();
    c.setRecording(true);
    {
        db::Transaction t(c);
        c.execute(kAheadInsert, {line, QStringLiteral("line %1").arg(line)});
        c.open(kAheadByNumber, {line});
        t.commit();
    }
    c.setRecording(false);
    QStringList prepared;
    for (const db::Sent& s : c.sent())
        if (s.kind != db::Sent::Connect && s.messages > 1) prepared << s.text;
    return prepared;
}

// Ends the session of a connection from the server's side, as a server
// restart does.
void endAheadSessionOf(db::Connection& c) {
    const int pid = c.open("SELECT pg_backend_pid()").valueAt(0, 0).toInt();
    db::Connection admin(TestDb::settings());
    admin.open();
    admin.open("SELECT pg_terminate_backend(?)", {pid});
}

int serverPreparedAhead(db::Connection& c) {
    return c.open("SELECT COUNT(*) AS n FROM pg_prepared_statements").toInt("n");
}
} // namespace

class TstPreparedAhead : public QObject {
    Q_OBJECT
private slots:
    void init() { TestDb::fresh(); }

    // Handed over, nothing is sent until the program is idle; then each
    // statement is prepared once (on a server all in one message, the one
    // to be planned planned in it, nothing run; SQLite prepares each on the
    // workstation), and the save that runs them prepares none.
    void preparedOnceTheProgramIsIdle() {
        db::Connection c(aheadSettings());
        c.open();
        c.setRecording(true);
        handAhead(c, {kAheadInsert, kAheadByNumber, kAheadInsert}, {kAheadInsert});
        QCOMPARE(c.preparedCount(), 0);
        QVERIFY(c.sent().isEmpty());
        aheadIdle(c);
        QCOMPARE(c.preparedCount(), 2);
        QCOMPARE(c.sent().size(), 1);
        QCOMPARE(c.sent().first().messages, TestDb::postgres() ? 1 : 2);
        if (TestDb::postgres()) QCOMPARE(serverPreparedAhead(c), 2);
        QCOMPARE(c.open("SELECT COUNT(*) AS n FROM tblBatchLineCodes").toInt("n"), 0);
        QCOMPARE(aheadSaveOf(c, 1), QStringList());
        // Kept ones are not prepared again.
        QCOMPARE(db::PreparedAhead::prepareNow(c), 0);
    }

    // Handed over before the connection opens, or while a transaction is
    // open: prepared once it has opened, once the transaction has ended.
    void waitsForTheConnectionAndTheTransaction() {
        db::Connection c(aheadSettings());
        handAhead(c, {kAheadByNumber});
        aheadIdle(c);
        c.open();
        aheadIdle(c);
        QCOMPARE(c.preparedCount(), 1);
        handAhead(c, {kAheadByNumber, kAheadInsert});
        {
            db::Transaction t(c);
            aheadIdle(c);
            QCOMPARE(c.preparedCount(), 1);
            t.commit();
        }
        QTRY_COMPARE(c.preparedCount(), 2);
        QCOMPARE(aheadSaveOf(c, 1), QStringList());
    }

    // A statement that cannot be prepared (its table missing) is left to
    // the save that runs it; the others are prepared, and the connection
    // serves on.
    void aStatementThatCannotBePreparedIsLeftToItsSave() {
        db::Connection c(aheadSettings());
        c.open();
        handAhead(c, {QStringLiteral("SELECT x FROM tbNoSuchTable WHERE y = ?"), kAheadByNumber, kAheadInsert});
        aheadIdle(c);
        QCOMPARE(c.preparedCount(), 2);
        QCOMPARE(aheadSaveOf(c, 1), QStringList());
        QCOMPARE(c.open(kAheadByNumber, {1}).text(0), QString("line 1"));
    }

    // A preparation the server makes wait (another workstation holds a table
    // it reads locked) holds nothing meanwhile: the program's timers run
    // (here one lets the lock go), and the statement is then prepared, the
    // save that runs it preparing none. The statements' time limit (3 s)
    // ends a preparation that waits for a lock nobody lets go.
    void aPreparationTheServerMakesWaitHoldsNothing() {
        if (!TestDb::postgres()) QSKIP("SQLite prepares on the workstation, waiting for nobody");
        db::Connection other(TestDb::settings());
        other.open();
        db::Transaction locked(other);
        other.execute("LOCK TABLE tblBatchLineCodes IN ACCESS EXCLUSIVE MODE");
        db::Connection c(TestDb::settings());
        c.open();
        c.setCommandTimeout(3);
        bool ranWhilePreparing = false;
        QTimer::singleShot(300, [&] {
            ranWhilePreparing = db::PreparedAhead::answersDue(c);
            locked.rollback();
        });
        handAhead(c, {kAheadInsert, kAheadByNumber});
        aheadIdle(c);
        QVERIFY(ranWhilePreparing);
        QCOMPARE(c.preparedCount(), 2);
        c.setCommandTimeout(30);
        QCOMPARE(aheadSaveOf(c, 1), QStringList());
    }

    // A connection closed (a log-off) while its list waits on the server
    // leaves no server process behind holding the tables the list has read:
    // the server is asked to stop, and another session locks them at once.
    void aConnectionClosedWhilePreparingHoldsNoTable() {
        if (!TestDb::postgres()) QSKIP("SQLite prepares on the workstation, waiting for nobody");
        db::Connection holder(TestDb::settings());
        holder.open();
        db::Transaction locked(holder);
        holder.execute("LOCK TABLE tblBatchLineCodes IN ACCESS EXCLUSIVE MODE");
        {
            db::Connection c(TestDb::settings());
            c.open();
            // The first statement reads tbCoRoom; the second waits for the lock.
            handAhead(c, {QStringLiteral("SELECT StationID FROM tbCoRoom WHERE RoomID = ?"), kAheadByNumber});
            for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
            QVERIFY(db::PreparedAhead::answersDue(c));
            QTest::qWait(200); // the server is at the second statement
            c.close();
        }
        db::Connection other(TestDb::settings());
        other.open();
        try {
            db::Transaction t(other);
            other.execute("SET LOCAL lock_timeout = '2s'");
            other.execute("LOCK TABLE tbCoRoom IN ACCESS EXCLUSIVE MODE");
            t.rollback();
        } catch (const db::Error& e) {
            QFAIL(qPrintable(e.description()));
        }
        locked.rollback();
    }

    // The server ended the session (a restart): the statements went with
    // it, and the reopened connection prepares them again once the program
    // is idle, so the first save after the reconnect prepares none.
    void preparedAgainAfterAReconnect() {
        if (!TestDb::postgres()) QSKIP("an embedded database has no connection to lose");
        db::Connection c(TestDb::settings());
        c.open();
        handAhead(c, {kAheadInsert, kAheadByNumber});
        aheadIdle(c);
        QCOMPARE(aheadSaveOf(c, 1), QStringList());
        endAheadSessionOf(c);
        // A search finds it lost and reopens it (its first statement, the
        // server's clock, is sent again on the new session).
        c.serverNow();
        QCOMPARE(c.preparedCount(), 0);
        aheadIdle(c);
        QCOMPARE(c.preparedCount(), 2);
        QCOMPARE(serverPreparedAhead(c), 2);
        QCOMPARE(aheadSaveOf(c, 2), QStringList());
        // A save that finds the connection lost itself runs on the reopened
        // one and prepares what it runs on its way; the next prepares none.
        endAheadSessionOf(c);
        c.clearSent();
        const QStringList onItsWay = aheadSaveOf(c, 3);
        QVERIFY(onItsWay.contains(kAheadInsert) && onItsWay.contains(kAheadByNumber));
        aheadIdle(c);
        QCOMPARE(aheadSaveOf(c, 4), QStringList());
    }
};

RIS_TEST(TstPreparedAhead)
#include "tst_preparedahead.moc"
