// The database interface on the backend the run selects (SQLite or PostgreSQL).
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <db/like.h>

#include <QScopeGuard>
#include <QTest>

using tst::TestDb;

namespace {
// What running a statement was refused with: a statement error's
// description; empty when it ran.
QString refusalOf(const std::function<void()>& run) {
    // Only db::Error is caught; any other exception passes through and fails the test.
    try {
        run();
    } catch (const db::Error& e) {
        // A non-statement error gets a prefix, so it can never equal an expected message or the
        // empty string that means the statement ran.
        return e.kind() == db::Error::Statement ? e.description() : "not a statement's error: " + e.description();
    }
    return {};
}
} // namespace

class TstConnection : public QObject {
    Q_OBJECT
private slots:
    // Every test starts from a rebuilt database, so row counts begin at zero.
    void init() { TestDb::fresh(); }

    // Values carrying quotes, escapes, statement text and non-ASCII letters; each must be written
    // and found again character for character.
    void valuesRoundTripUnchanged_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("apostrophe") << "O'BRIEN";
        QTest::newRow("non-ascii") << QString::fromUtf8("NIÑO ÑAÑEZ");
        QTest::newRow("injection") << "'; DROP TABLE x; --";
        QTest::newRow("backslashes") << "C:\\Reports\\x\\'y";
        QTest::newRow("quotes") << "say \"hi\" `now`";
        QTest::newRow("empty") << "";
    }
    void valuesRoundTripUnchanged() {
        QFETCH(QString, value);
        // The value is bound as a parameter and then matched in a WHERE clause as one, so both the
        // write and the comparison must leave it unchanged; getting one row back proves the match.
        db::execute("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (?, ?)", {1, value});
        db::Recordset r = db::open("SELECT lineCode FROM tblBatchLineCodes WHERE lineCode = ?", {value});
        QCOMPARE(r.rowCount(), 1);
        // The field is named in capitals while the column is lineCode, so recordset field names
        // are matched without regard to case.
        QCOMPARE(r.text("LINECODE"), value);
        // The empty string is expected to be stored as text, not as null.
        QVERIFY(!r.isNull("lineCode"));
    }

    void recordsetReadsByNameAndIndex() {
        // Inserted in reverse order, so ORDER BY rather than insertion order puts lineNumber 1
        // first.
        db::execute("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (2, NULL)");
        db::execute("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (1, 'a')");
        db::Recordset r = db::open("SELECT lineNumber, lineCode FROM tblBatchLineCodes ORDER BY lineNumber");
        QCOMPARE(r.rowCount(), 2);
        QCOMPARE(r.fieldCount(), 2);
        // Fields can be read by position as well as by name, and a number reads as text.
        QCOMPARE(r.text(0), QString("1"));
        QCOMPARE(r.toInt("LineNumber"), 1);
        r.moveNext();
        QVERIFY(r.isNull("linecode"));
        QCOMPARE(r.text("lineCode"), QString()); // a null reads as empty text
        // Reading a null as a number throws rather than giving 0, while reading it as text gives
        // empty.
        QVERIFY_THROWS_EXCEPTION(std::exception, r.toInt("lineCode"));
        QVERIFY_THROWS_EXCEPTION(db::Error, r.text("NoSuchField"));
        r.moveNext();
        QVERIFY(r.eof());
        // Once moveNext passes the last row, eof is true and any field read throws db::Error.
        QVERIFY_THROWS_EXCEPTION(db::Error, r.text("lineCode"));
    }

    void datesReadBackInOneFormat() {
        const QDateTime when(QDate(2025, 4, 21), QTime(14, 5, 9));
        // A QDateTime is bound both on insert and in the WHERE clause.
        db::execute("INSERT INTO tbVizivedur_UserLogin (logsequence, EmployeeID, LogInDate) VALUES (?, ?, ?)",
                    {1, "ADMIN", when});
        db::Recordset r = db::open("SELECT LogInDate FROM tbVizivedur_UserLogin WHERE LogInDate = ?", {when});
        QCOMPARE(r.rowCount(), 1);
        // Read as text, the value comes back as year-month-day and hours:minutes:seconds on either
        // backend, and toDateTime returns the value that was bound.
        QCOMPARE(r.text("LogInDate"), QString("2025-04-21 14:05:09"));
        QCOMPARE(r.toDateTime("LogInDate"), when);
    }

    // The exception leaves the Transaction without a commit, so destroying it must roll back all
    // five earlier inserts and close the transaction.
    void failedStatementLeavesNothingOfItsTransaction() {
        db::Connection& c = db::connection();
        try {
            db::Transaction t(c);
            for (int i = 1; i <= 5; ++i)
                c.execute("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (?, ?)", {i, "line"});
            // lineNumber is NOT NULL, so this insert fails and the throw skips the commit.
            c.execute("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (NULL, 'fails')");
            t.commit();
            QFAIL("the NOT NULL column accepted a null");
        } catch (const db::Error& e) {
            QVERIFY(!e.description().isEmpty());
        }
        QCOMPARE(c.transactionDepth(), 0);
        // None of the five rows survived.
        QCOMPARE(db::open("SELECT COUNT(*) AS n FROM tblBatchLineCodes").toInt("n"), 0);
    }

    void nestedTransactionRollsBackOnlyItsOwnWork() {
        db::Connection& c = db::connection();
        // A second BeginTrans inside an open one nests. Rolling back the inner level undoes only
        // the 'inner' row, and committing the outer level keeps 'outer'.
        c.BeginTrans();
        c.execute("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (1, 'outer')");
        c.BeginTrans();
        c.execute("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (2, 'inner')");
        c.RollbackTrans();
        c.CommitTrans();
        db::Recordset r = db::open("SELECT lineCode FROM tblBatchLineCodes");
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.text("lineCode"), QString("outer"));
    }

    // A statement that failed and whose failure was caught: a COMMIT that
    // reports success has written the transaction's other rows. PostgreSQL
    // answers such a COMMIT by rolling back, so it is refused there; rolling
    // back to a savepoint before the failure makes the transaction whole again.
    void caughtFailureIsNeverCommittedAsSuccess_data() {
        QTest::addColumn<bool>("inSavepoint");
        QTest::newRow("failure caught in the transaction") << false;
        QTest::newRow("failure rolled back to its savepoint") << true;
    }
    void caughtFailureIsNeverCommittedAsSuccess() {
        QFETCH(bool, inSavepoint);
        db::Connection& c = db::connection();
        c.BeginTrans();
        c.execute("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (1, 'kept')");
        // In the savepoint case the failing insert runs in its own inner level, which is rolled
        // back after the catch.
        if (inSavepoint) c.BeginTrans();
        try {
            c.execute("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (NULL, 'fails')");
            QFAIL("the NOT NULL column accepted a null");
        } catch (const db::Error&) {}
        if (inSavepoint) c.RollbackTrans();
        bool committed = true;
        try {
            // On PostgreSQL without the savepoint, this COMMIT throws with "Nothing of it was
            // saved" and no row is kept. In every other case it succeeds and the 'kept' row stays.
            c.CommitTrans();
        } catch (const db::Error& e) {
            committed = false;
            QVERIFY2(e.description().contains("Nothing of it was saved"), qPrintable(e.description()));
        }
        // Whichever way the commit went, the transaction is closed afterwards.
        QCOMPARE(c.transactionDepth(), 0);
        const int rows = db::open("SELECT COUNT(*) AS n FROM tblBatchLineCodes").toInt("n");
        QCOMPARE(rows, committed ? 1 : 0);
        // Only where the failure left the transaction unusable is it refused.
        QCOMPARE(committed, inSavepoint || !TestDb::postgres());
        // The next transaction is unaffected.
        {
            // A new transaction after the accepted or refused commit still writes its row.
            db::Transaction t(c);
            c.execute("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (2, 'next')");
            t.commit();
        }
        // In the kept case the count goes from 1 to 2; in the refused case it goes from 0 to 1.
        QCOMPARE(db::open("SELECT COUNT(*) AS n FROM tblBatchLineCodes").toInt("n"), rows + 1);
    }

    // A COMMIT the database refuses (a deferred foreign key) leaves no
    // transaction open: the next one begins, commits and keeps its row.
    void failedCommitLeavesNoTransactionOpen() {
        db::Connection& c = db::connection();
        if (!TestDb::postgres()) c.execute("PRAGMA foreign_keys = ON");
        c.execute("CREATE TABLE IF NOT EXISTS tbTestParent (ParentID INTEGER NOT NULL PRIMARY KEY)");
        // DEFERRABLE INITIALLY DEFERRED postpones the check to COMMIT, so the orphan insert
        // succeeds and the failure comes from t.commit().
        c.execute("CREATE TABLE IF NOT EXISTS tbTestChild (ChildID INTEGER NOT NULL, ParentID INTEGER "
                  "REFERENCES tbTestParent (ParentID) DEFERRABLE INITIALLY DEFERRED)");
        try {
            db::Transaction t(c);
            c.execute("INSERT INTO tbTestChild (ChildID, ParentID) VALUES (1, 99)");
            t.commit();
            QFAIL("a child without its parent was committed");
        } catch (const db::Error& e) {
            QCOMPARE(e.kind(), db::Error::Statement);
        }
        // A depth of 0 shows the refused commit closed the transaction instead of leaving it open.
        QCOMPARE(c.transactionDepth(), 0);
        {
            db::Transaction t(c);
            c.execute("INSERT INTO tbTestParent (ParentID) VALUES (7)");
            c.execute("INSERT INTO tbTestChild (ChildID, ParentID) VALUES (2, 7)");
            t.commit();
        }
        // Only child 2 is kept; child 1 never reached the table.
        QCOMPARE(db::open("SELECT ChildID FROM tbTestChild").rowCount(), 1);
        QCOMPARE(db::open("SELECT ChildID FROM tbTestChild").text(0), QString("2"));
        // The child table is dropped first because it references the parent.
        c.execute("DROP TABLE tbTestChild");
        c.execute("DROP TABLE tbTestParent");
    }

    // A text holding NUL is refused before it reaches the database.
    void textWithNulIsRefused() {
        // The NUL sits inside the text, making five characters.
        const QString value = QStringLiteral("ab") + QChar(0) + QStringLiteral("cd");
        try {
            db::execute("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (?, ?)", {1, value});
            QFAIL("a NUL was accepted");
        } catch (const db::Error& e) {
            QCOMPARE(e.kind(), db::Error::Statement);
            QVERIFY(e.description().contains("NUL"));
        }
        QCOMPARE(db::open("SELECT COUNT(*) AS n FROM tblBatchLineCodes").toInt("n"), 0);
    }

    // A text longer than its column is refused before the statement runs,
    // naming the column, on both backends (SQLite would keep it whole,
    // PostgreSQL would refuse it without naming the column); characters are
    // counted, not bytes.
    void textLongerThanItsColumnIsRefusedNamingIt_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("refused"); // the message's start; empty: written
        // code holds 5 characters and name holds 10. note is TEXT with no limit, so 300 characters
        // pass.
        const QString insert = "INSERT INTO tbTextProbe (id, code, name, note) VALUES (?, ?, ?, ?)";
        // "ABCDEFGHIJK" is 11 letters, one more than name's 10.
        const QString tooLong = "The text for name is too long: 11 characters where tbTextProbe.name holds at most 10.";
        // Ten Ñ fill name exactly: 10 characters but 20 bytes in UTF-8, so counting bytes would
        // refuse them.
        QTest::newRow("at the limit, not ASCII")
            << insert << QVariantList{1, "ABCDE", QString::fromUtf8("ÑÑÑÑÑÑÑÑÑÑ"), QString(300, 'x')} << "";
        QTest::newRow("one character over") << insert << QVariantList{1, "A", "ABCDEFGHIJK", ""} << tooLong;
        QTest::newRow("a code over")
            << insert << QVariantList{1, "ABCDEF", "A", ""}
            << "The text for code is too long: 6 characters where tbTextProbe.code holds at most 5.";
        // Placeholders are matched to columns by position across both rows, so the sixth value
        // lands on the second row's name.
        QTest::newRow("second row of several") << "INSERT INTO tbTextProbe (id, code, name) VALUES (?, ?, ?), (?, ?, ?)"
                                               << QVariantList{1, "A", "B", 2, "A", "ABCDEFGHIJK"} << tooLong;
        // In an UPDATE the SET list gives the columns, so the second placeholder is name.
        QTest::newRow("update") << "UPDATE tbTextProbe SET note = ?, name = ? WHERE id = ?"
                                << QVariantList{"", "ABCDEFGHIJK", 7} << tooLong;
        // A 16-character value compared with name in the WHERE clause is not checked against the
        // column's length.
        QTest::newRow("a value in the condition is no column's")
            << "UPDATE tbTextProbe SET note = ? WHERE name = ?" << QVariantList{"", "ABCDEFGHIJKLMNOP"} << "";
    }
    void textLongerThanItsColumnIsRefusedNamingIt() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QFETCH(QString, refused);
        db::Connection& c = TestDb::connection();
        // The table is made for each data row; the scope guard drops it even when a QCOMPARE fails
        // and returns early.
        c.execute("CREATE TABLE tbTextProbe (id INTEGER, code VARCHAR(5), name VARCHAR(10), note TEXT)");
        const auto drop = qScopeGuard([&c] { c.execute("DROP TABLE tbTextProbe"); });
        // The KEPT row shows that a refused statement changed nothing in the table.
        c.execute("INSERT INTO tbTextProbe (id, code, name) VALUES (7, 'K', 'KEPT')");
        QCOMPARE(refusalOf([&] { c.execute(sql, values); }), refused);
        if (!refused.isEmpty()) {
            QCOMPARE(c.open("SELECT COUNT(*) AS n FROM tbTextProbe").toInt("n"), 1);
            QCOMPARE(c.open("SELECT name FROM tbTextProbe").text("name"), QString("KEPT"));
        }
        // A row of a save held back is refused when it is handed over, not at the commit.
        db::Transaction t(c);
        // Inside a SaveScope, rows handed to appendRow are held back. The too-long row is expected
        // to throw at once, and the valid row still goes in at the commit.
        db::SaveScope scope(c);
        QVERIFY_THROWS_EXCEPTION(db::Error,
                                 c.appendRow("INSERT INTO tbTextProbe (id, name) VALUES (?, ?)", {9, "ABCDEFGHIJK"}));
        c.appendRow("INSERT INTO tbTextProbe (id, name) VALUES (?, ?)", {9, "ABCDEFGHIJ"});
        t.commit();
        // Exactly one row with id 9 shows the refused append left nothing.
        QCOMPARE(c.open("SELECT COUNT(*) AS n FROM tbTextProbe WHERE id = 9").toInt("n"), 1);
    }

    // A number larger than its fixed-point column holds is refused before
    // the statement runs, naming the column, with the same words on both
    // backends (SQLite would keep it whole, PostgreSQL would refuse it as a
    // "numeric field overflow"); a value that rounds up past the limit at
    // the column's decimals is refused as PostgreSQL refuses it.
    void aNumberBeyondItsColumnIsRefusedNamingIt_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("refused"); // empty: written
        // NUMERIC(12,2) allows 10 digits before the point, so amount holds at most 9999999999.99;
        // NUMERIC(9,4) allows 5, so rate holds at most 99999.9999.
        const QString insert = "INSERT INTO tbNumberProbe (id, amount, rate) VALUES (?, ?, ?)";
        const QString amountOver = "The number for amount is too large: 10000000000 where tbNumberProbe.amount "
                                   "holds at most 9999999999.99.";
        QTest::newRow("at the limits") << insert << QVariantList{1, 9999999999.99, 99999.9999} << "";
        QTest::newRow("negative, at the limit") << insert << QVariantList{1, -9999999999.99, 0} << "";
        QTest::newRow("an amount over") << insert << QVariantList{1, 10000000000.0, 1} << amountOver;
        QTest::newRow("negative, over") << insert << QVariantList{1, -10000000000.0, 1}
                                        << "The number for amount is too large: -10000000000 where "
                                           "tbNumberProbe.amount holds at most 9999999999.99.";
        // At 2 decimals, 9999999999.995 rounds to 10000000000.00, which has eleven digits before
        // the point, so it is refused. The message shows the value as given.
        QTest::newRow("rounds up past the limit") << insert << QVariantList{1, 9999999999.995, 1}
                                                  << "The number for amount is too large: 9999999999.995 where "
                                                     "tbNumberProbe.amount holds at most 9999999999.99.";
        // Text and whole-number values are checked as numbers too.
        QTest::newRow("as text") << insert << QVariantList{1, "10000000000", 1} << amountOver;
        QTest::newRow("a whole number") << insert << QVariantList{1, qlonglong(10000000000LL), 1} << amountOver;
        QTest::newRow("a rate over") << insert << QVariantList{1, 1, 100000.0}
                                     << "The number for rate is too large: 100000 where tbNumberProbe.rate holds "
                                        "at most 99999.9999.";
        QTest::newRow("update") << "UPDATE tbNumberProbe SET amount = ? WHERE id = ?" << QVariantList{10000000000.0, 7}
                                << amountOver;
        // The message prints 1e300 in fixed notation with no decimals, as QString::number with 'f'
        // and 0 writes it.
        QTest::newRow("far beyond") << insert << QVariantList{1, 1e300, 1}
                                    << QString("The number for amount is too large: %1 where tbNumberProbe.amount "
                                               "holds at most 9999999999.99.")
                                           .arg(QString::number(1e300, 'f', 0));
    }
    void aNumberBeyondItsColumnIsRefusedNamingIt() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QFETCH(QString, refused);
        db::Connection& c = TestDb::connection();
        c.execute("CREATE TABLE tbNumberProbe (id INTEGER, amount NUMERIC(12,2), rate NUMERIC(9,4))");
        const auto drop = qScopeGuard([&c] { c.execute("DROP TABLE tbNumberProbe"); });
        c.execute("INSERT INTO tbNumberProbe (id, amount, rate) VALUES (7, 1.5, 1)");
        QCOMPARE(refusalOf([&] { c.execute(sql, values); }), refused);
        if (!refused.isEmpty()) {
            QCOMPARE(c.open("SELECT COUNT(*) AS n FROM tbNumberProbe").toInt("n"), 1);
            // The kept row's amount is still 1.5.
            QCOMPARE(c.open("SELECT amount FROM tbNumberProbe").valueAt(0, 0).toDouble(), 1.5);
        }
        // A row of a save held back is refused when it is handed over, as
        // the save's refusal.
        if (refused.isEmpty() || !sql.startsWith("INSERT")) return;
        db::Transaction t(c);
        db::SaveScope scope(c);
        // Inside a SaveScope the same message comes prefixed with "Nothing was saved: " and its
        // first letter lowered, as in "Nothing was saved: the number for amount …".
        QCOMPARE(refusalOf([&] { c.appendRow(sql, values); }),
                 "Nothing was saved: " + refused.left(1).toLower() + refused.mid(1));
    }

    void proceduresAreFoundByNameWithoutPrefixOrCase() {
        db::procedures::add("spTest_Echo",
                            [](db::Connection&, const QStringList& a) { return db::singleValue("Echo", a.join('|')); });
        db::Connection& c = db::connection();
        // With recording on, the connection keeps what it sends, read back through sent().
        c.setRecording(true);
        // The procedure is expected to be found after the part up to ".." is dropped and case is
        // ignored; its arguments reach it unchanged, apostrophe included.
        QCOMPARE(db::call("Vizivedur..SPTEST_ECHO", {"a", "O'B"}).text("echo"), QString("a|O'B"));
        QCOMPARE(db::callFunction("sptest_echo", {"x"}).toString(), QString("x"));
        // There is one entry per call, callFunction included; the first is recorded as a Call with
        // its arguments as given.
        QCOMPARE(c.sent().size(), 2);
        QCOMPARE(c.sent().first().kind, db::Sent::Call);
        QCOMPARE(c.sent().first().args.value(1).toString(), QString("O'B"));
        // An unregistered name throws db::Error.
        QVERIFY_THROWS_EXCEPTION(db::Error, db::call("spNoSuchProcedure"));
    }

    // A procedure registered as a stream: callEach hands its rows on one by
    // one as its statement is read, in the statement's order, shaped (a
    // row left out, columns made); call gathers the same rows; a stand-in put
    // in its place is what both run.
    void streamingProcedureHandsItsRowsOn() {
        // Rows (1, c), (2, b), (3, d), (4, a); ordering by code descending reads them as d, c, b,
        // a.
        for (const auto& [n, code] : {std::pair{1, "c"}, {2, "b"}, {3, "d"}, {4, "a"}})
            db::execute("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (?, ?)", {n, code});
        db::procedures::addStream("spTest_Lines", [](db::Connection&, const QStringList& a) {
            db::RowStream s;
            s.sql = "SELECT lineNumber, lineCode FROM tblBatchLineCodes WHERE lineNumber >= ? ORDER BY lineCode DESC";
            s.params = {a.value(0).toInt()};
            // begin renames the fields: first the second field's name upper-cased, LINECODE, then
            // Twice.
            s.begin = [](const QStringList& fields) { return QStringList{fields.value(1).toUpper(), "Twice"}; };
            // shape drops code b and writes the code first and twice the number second. With ? = 1
            // the rows d3, c1, b2, a4 become d6, c2, a8.
            s.shape = [](const QVariantList& in, QVariantList& out) {
                if (in[1].toString() == "b") return false;
                out[0] = in[1];
                out[1] = in[0].toInt() * 2;
                return true;
            };
            return s;
        });
        QList<QStringList> rows;
        const QStringList fields = db::callEach("SPTEST_LINES", {"1"}, [&](const QVariantList& row) {
            rows << QStringList{row[0].toString(), row[1].toString()};
        });
        QCOMPARE(fields, QStringList({"LINECODE", "Twice"}));
        QCOMPARE(rows, (QList<QStringList>{{"d", "6"}, {"c", "2"}, {"a", "8"}}));
        // With ? = 2 the rows are d3, b2, a4; b is dropped, leaving d6 and a8.
        const db::Recordset all = db::call("spTest_Lines", {"2"});
        QCOMPARE(all.rowCount(), 2);
        // The field LINECODE is read as LineCode, matched without regard to case.
        QCOMPARE(all.text("LineCode"), QString("d"));
        QCOMPARE(all.textAt(1, "Twice"), QString("8"));

        // replace returns the registered procedure so it can be put back. The replacement is a
        // plain procedure, so streamOf finds no stream for it.
        const db::Procedure original = db::procedures::replace(
            "spTest_Lines", [](db::Connection&, const QStringList&) { return db::singleValue("Stand", "in"); });
        QVERIFY(!db::procedures::streamOf(*db::procedures::find("spTest_Lines")));
        rows.clear();
        // callEach also runs a plain procedure, handing on its one row and returning its field
        // names.
        QCOMPARE(db::callEach("spTest_Lines", {"1"},
                              [&](const QVariantList& row) { rows << QStringList{row[0].toString()}; }),
                 QStringList({"Stand"}));
        QCOMPARE(rows, (QList<QStringList>{{"in"}}));
        // Putting the original back restores the stream. With ? = 4 only a4 is left, so Twice is
        // 8.
        db::procedures::replace("spTest_Lines", original);
        QVERIFY(db::procedures::streamOf(*db::procedures::find("spTest_Lines")));
        QCOMPARE(db::call("spTest_Lines", {"4"}).text("Twice"), QString("8"));
    }

    void serverTimeComesFromTheServerOrTheTestClock() {
        // Without a fixed clock, the server's time is expected to be valid and within a day of the
        // local clock.
        const QDateTime now = db::serverNow();
        QVERIFY(now.isValid());
        QVERIFY(qAbs(now.secsTo(QDateTime::currentDateTime())) < 24 * 3600);
        const QDateTime fixed(QDate(2024, 2, 29), QTime(23, 59, 0));
        // A fixed clock is returned exactly; an empty value is then handed back so later tests do
        // not get the fixed time.
        db::Connection::setServerNowForTests(fixed);
        QCOMPARE(db::serverNow(), fixed);
        db::Connection::setServerNowForTests({});
    }

    // One rule for typed text against stored text on both backends: case
    // does not matter, nor do apostrophes, typed or stored as backticks; the
    // typed wildcards are plain characters.
    void typedTextMatchesStoredText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("match");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("apostrophe typed, backtick stored")
            << "O'BRIEN" << int(db::LikeMatch::Prefix) << QStringList{"O`BRIEN, ANA"};
        QTest::newRow("lower case") << "reyes" << int(db::LikeMatch::Prefix) << QStringList{"REYES, JUAN"};
        QTest::newRow("backtick typed, apostrophe stored")
            << "d`ang" << int(db::LikeMatch::Prefix) << QStringList{"D'Angelo, Rita"};
        // Apostrophes and backticks are left out on both sides, so OBR is a prefix of O`BRIEN.
        QTest::newRow("apostrophe left out") << "OBR" << int(db::LikeMatch::Prefix) << QStringList{"O`BRIEN, ANA"};
        // Contains finds "an" in D'Angelo, ANA and JUAN regardless of case; %OFF has none.
        QTest::newRow("contains") << "an" << int(db::LikeMatch::Contains)
                                  << QStringList{"D'Angelo, Rita", "O`BRIEN, ANA", "REYES, JUAN"};
        QTest::newRow("exact") << "reyes, juan" << int(db::LikeMatch::Exact) << QStringList{"REYES, JUAN"};
        // As a wildcard the underscore would match REYES; as a plain character it matches nothing.
        QTest::newRow("underscore is a character") << "REY_S" << int(db::LikeMatch::Prefix) << QStringList{};
        QTest::newRow("percent is a character") << "%" << int(db::LikeMatch::Prefix) << QStringList{"%OFF"};
    }
    void typedTextMatchesStoredText() {
        QFETCH(QString, typed);
        QFETCH(int, match);
        QFETCH(QStringList, found);
        int n = 0;
        for (const char* name : {"O`BRIEN, ANA", "REYES, JUAN", "D'Angelo, Rita", "%OFF"})
            db::execute("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (?, ?)", {++n, QString(name)});
        const db::TypedMatch m = db::typedMatch("lineCode", typed, db::LikeMatch(match));
        const db::Recordset r =
            db::open("SELECT lineCode FROM tblBatchLineCodes WHERE " + m.condition + "ORDER BY lineCode", {m.value});
        QStringList names;
        for (int i = 0; i < r.rowCount(); ++i) names << r.textAt(i, "lineCode");
        // Sorted here, so the comparison does not depend on how each backend orders the
        // punctuation.
        names.sort();
        QCOMPARE(names, found);
    }

    // A test's administrative statements run without the statement timeout;
    // the tests' own statements keep it.
    void administrationRunsUntimed() {
        // statement_timeout is a PostgreSQL setting, and SQLite has none.
        if (!TestDb::postgres()) QSKIP("an embedded database has no statement timeout");
        db::Connection& c = TestDb::connection();
        // The tests run with a 30-second timeout. Untimed sets 0 for its scope and 30s is back
        // once it ends.
        QCOMPARE(c.open("SHOW statement_timeout").text(0), QString("30s"));
        {
            tst::Untimed untimed(c);
            QCOMPARE(c.open("SHOW statement_timeout").text(0), QString("0"));
        }
        QCOMPARE(c.open("SHOW statement_timeout").text(0), QString("30s"));
    }

    void badStatementGivesTheDriversDescription() {
        try {
            db::open("SELECT NoSuchColumn FROM tblBatchLineCodes");
            QFAIL("no error");
        } catch (const db::Error& e) {
            QCOMPARE(e.kind(), db::Error::Statement);
            // The driver's description is expected to name the column; the check ignores case
            // because the backends differ in the case they echo.
            QVERIFY2(e.description().contains("nosuchcolumn", Qt::CaseInsensitive), qPrintable(e.description()));
        }
    }
};

RIS_TEST(TstConnection)
#include "tst_connection.moc"
