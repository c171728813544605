// A lost connection (the server restarted or ended the session) reopens on
// the next call; a transaction that was open then fails whole, one that
// begins then runs on the reopened connection.
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>

#include <QSqlError>
#include <QTemporaryDir>
#include <QTest>

using tst::TestDb;

namespace {
// Ends the session of a connection from the server's side, as a server
// shutdown does (the session gets 57P01 and its socket closes).
void endSessionOf(db::Connection& c) {
    const QString pid = c.open("SELECT pg_backend_pid()").text(0);
    db::Connection admin(TestDb::settings());
    admin.open();
    admin.open("SELECT pg_terminate_backend(?)", {pid.toInt()});
}

db::Error::Kind kindOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const db::Error& e) {
        return e.kind();
    }
    return db::Error::Kind(-1);
}

QString descriptionOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const db::Error& e) {
        return e.description();
    }
    return {};
}
} // namespace

class TstReconnect : public QObject {
    Q_OBJECT
private slots:
    void init() {
        if (!TestDb::postgres()) QSKIP("an embedded database has no connection to lose");
        TestDb::fresh();
    }

    void lostConnectionReopensOnTheNextCall() {
        db::Connection c(TestDb::settings());
        c.open();
        c.execute("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (1, 'before')");
        endSessionOf(c);
        QCOMPARE(kindOf([&] { c.open("SELECT lineCode FROM tblBatchLineCodes"); }), db::Error::Unavailable);
        // Reopened in the same schema, with its settings.
        QCOMPARE(c.open("SELECT lineCode FROM tblBatchLineCodes").text(0), QString("before"));
        c.execute("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (2, 'after')");
        QCOMPARE(c.open("SELECT COUNT(*) AS n FROM tblBatchLineCodes").toInt("n"), 2);
    }

    // A save that begins while no transaction is open finds the lost
    // connection at its BEGIN and runs whole on a reopened one: a server
    // restart while the workstation idled costs the user nothing.
    void saveAfterTheServerEndedTheSessionSucceeds() {
        db::Connection c(TestDb::settings());
        c.open();
        const auto save = [&c](int line, const QString& code) {
            db::Transaction t(c);
            c.execute("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (?, ?)", {line, code});
            c.execute("UPDATE tblBatchLineCodes SET lineCode = lineCode || '.' WHERE lineNumber = ?", {line});
            t.commit();
        };
        save(1, "first");
        endSessionOf(c);
        save(2, "second");
        QCOMPARE(c.transactionDepth(), 0);
        const db::Recordset r = c.open("SELECT lineCode FROM tblBatchLineCodes ORDER BY lineNumber");
        QCOMPARE(r.rowCount(), 2);
        QCOMPARE(r.textAt(1, "lineCode"), QString("second."));
    }

    // A search right after the server ended the session (as its restart
    // ends every session) runs the first time, on the reopened connection:
    // whether it reads the server's clock first, as the work-list does, or
    // starts with its cursor (the clock fixed), and whatever way its rows
    // are read.
    void searchAfterTheServerEndedTheSessionSucceeds_data() {
        QTest::addColumn<bool>("clockFirst");
        QTest::newRow("the clock first") << true;
        QTest::newRow("the cursor first") << false;
    }
    void searchAfterTheServerEndedTheSessionSucceeds() {
        QFETCH(bool, clockFirst);
        db::Connection c(TestDb::settings());
        c.open();
        c.execute("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (1, 'one'), (2, 'two'), (3, 'three')");
        const auto search = [&] {
            if (clockFirst) QVERIFY(c.serverNow().isValid());
            const auto cursor =
                c.openCursor("SELECT lineCode FROM tblBatchLineCodes WHERE lineNumber > ? ORDER BY lineNumber", {1});
            QStringList codes;
            cursor->next(10, [&](const QVariantList& row) { codes << row.at(0).toString(); });
            QCOMPARE(codes, QStringList({"two", "three"}));
        };
        search();
        endSessionOf(c);
        search();
        endSessionOf(c);
        search();
    }

    // What a window is told when the server restarts is plain words, never
    // the driver's text with the server's socket or address: a connection
    // the server cannot take (stopped, shutting down, starting), a
    // statement that found the session ended, outside and inside a
    // transaction. The next statement once the server is back works.
    void aRestartIsToldInPlainWords_data() {
        QTest::addColumn<QString>("when");
        QTest::newRow("no server to connect to") << "unreachable";
        QTest::newRow("a statement finds the session ended") << "statement";
        QTest::newRow("a transaction's statement finds it ended") << "transaction";
    }
    void aRestartIsToldInPlainWords() {
        QFETCH(QString, when);
        db::ConnectionSettings s = TestDb::settings();
        QTemporaryDir noServer; // a socket folder where no server listens
        if (when == "unreachable") s.host = noServer.path();
        db::Connection c(s);
        QString told;
        if (when == "unreachable") {
            told = descriptionOf([&] { c.open(); });
            QCOMPARE(told, QString::fromLatin1(db::kServerUnreachable));
            return;
        }
        c.open();
        if (when == "statement") {
            endSessionOf(c);
            told = descriptionOf(
                [&] { c.execute("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (1, 'x')"); });
            QCOMPARE(told, QString::fromLatin1(db::kConnectionLost));
        } else {
            told = descriptionOf([&] {
                db::Transaction t(c);
                endSessionOf(c);
                c.execute("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (1, 'x')");
            });
            QCOMPARE(told, QString::fromLatin1(db::kTransactionLost));
        }
        QVERIFY(!told.contains('/'));
        c.execute("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (2, 'back')");
        QCOMPARE(c.open("SELECT COUNT(*) AS n FROM tblBatchLineCodes").toInt("n"), 1);
    }

    // The server's and the client library's words for a server that is
    // restarting or stopped are told apart from other refusals (a wrong
    // password, a database that does not exist), whose text stays.
    void refusalsForNowAreToldApart_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("forNow");
        const QString socket = QStringLiteral("connection to server on socket \"/tmp/x/.s.PGSQL.5432\" failed: ");
        QTest::newRow("shutting down") << socket + "FATAL:  the database system is shutting down"
                                       << "" << true;
        QTest::newRow("starting up") << socket + "FATAL:  the database system is starting up"
                                     << "" << true;
        QTest::newRow("in recovery") << socket + "FATAL:  the database system is in recovery mode"
                                     << "" << true;
        QTest::newRow("stopped") << socket + "No such file or directory\n\tIs the server running locally?"
                                 << "" << true;
        QTest::newRow("refused") << "connection to server at \"db\" (10.0.0.1), port 5432 failed: Connection refused"
                                 << "" << true;
        QTest::newRow("the code") << "FATAL: cannot connect now"
                                  << "57P03" << true;
        QTest::newRow("a wrong password") << socket + "FATAL:  password authentication failed for user \"x\""
                                          << "" << false;
        QTest::newRow("no such database") << socket + "FATAL:  database \"nope\" does not exist"
                                          << "" << false;
    }
    void refusalsForNowAreToldApart() {
        QFETCH(QString, text);
        QFETCH(QString, code);
        QFETCH(bool, forNow);
        const QSqlError e(QStringLiteral("Unable to connect"), text, QSqlError::ConnectionError, code);
        QCOMPARE(db::PostgresDialect().refusedForNow(e), forNow);
    }

    void transactionOpenWhenLostFailsWhole() {
        db::Connection c(TestDb::settings());
        c.open();
        try {
            db::Transaction t(c);
            c.execute("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (1, 'first')");
            endSessionOf(c);
            QCOMPARE(kindOf([&] { c.execute("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (2, 'x')"); }),
                     db::Error::Unavailable);
            // Nothing of the transaction runs on the reopened connection.
            c.execute("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (3, 'second')");
            QFAIL("a statement of the lost transaction ran");
        } catch (const db::Error& e) {
            QCOMPARE(e.kind(), db::Error::Unavailable);
            QVERIFY2(e.description().contains("transaction"), qPrintable(e.description()));
        }
        QCOMPARE(c.transactionDepth(), 0);
        QCOMPARE(c.open("SELECT COUNT(*) AS n FROM tblBatchLineCodes").toInt("n"), 0);
        db::Transaction t(c);
        c.execute("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (4, 'next')");
        t.commit();
        QCOMPARE(c.open("SELECT lineCode FROM tblBatchLineCodes").text(0), QString("next"));
    }

    // Reopening a connection (as the current user's object does when it
    // finds it closed) never carries on a transaction in autocommit.
    void reopenedConnectionDoesNotContinueTheTransaction() {
        db::Connection c(TestDb::settings());
        c.open();
        try {
            db::Transaction t(c);
            c.execute("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (1, 'first')");
            c.close();
            c.open();
            c.execute("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (2, 'second')");
            t.commit();
            QFAIL("a statement of the closed transaction ran");
        } catch (const db::Error& e) {
            QCOMPARE(e.kind(), db::Error::Unavailable);
        }
        QCOMPARE(c.open("SELECT COUNT(*) AS n FROM tblBatchLineCodes").toInt("n"), 0);
    }

    // The schema of the URL is a name, never SQL.
    void schemaNameIsQuoted() {
        db::ConnectionSettings s = TestDb::settings();
        s.schema += QStringLiteral("_Odd; SET x");
        db::Connection& c = TestDb::connection();
        c.execute(QStringLiteral("CREATE SCHEMA %1").arg(db::quoteIdentifier(s.schema)));
        {
            db::Connection other(s);
            other.open();
            QCOMPARE(other.open("SELECT current_schema()").text(0), s.schema);
        }
        c.execute(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(db::quoteIdentifier(s.schema)));
    }
};

RIS_TEST(TstReconnect)
#include "tst_reconnect.moc"
