// Rows of a save held back and written together: one multi-row INSERT a
// table and column list, the same rows as written one by one, nothing
// written when the save fails or rolls back, and no commit after rows failed
// to be written. An UPDATE whose count nobody reads waits with them when
// neither touches what the other writes.
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <db/rowbatch.h>

#include <QTest>

using tst::TestDb;

namespace {
const QString kLine = QStringLiteral("INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (?, ?)");
const QString kProbe = QStringLiteral("INSERT INTO tbRowProbe (id, label, seen) VALUES (?, ?, ?)");
// Rows of the stock card (its key numbers them in the order written) by
// three statements of one column list, each computing its values its own way.
const QString kStock = QStringLiteral("INSERT INTO tbInvStockCard (ItemID, RefNum) VALUES (?, ?)");
const QString kStockFee = QStringLiteral("INSERT INTO tbInvStockCard (ItemID, RefNum) VALUES (?, 'fee')");
const QString kStockLooked = QStringLiteral(
    "INSERT INTO tbInvStockCard (ItemID, RefNum) VALUES (?, (SELECT label FROM tbRowProbe WHERE id = ?))");
// A row whose values read the line table.
const QString kProbeCounting =
    QStringLiteral("INSERT INTO tbRowProbe (id, label, seen) VALUES (?, ?, (SELECT COUNT(*) FROM tblBatchLineCodes))");

// Appends to the probe's label.
const QString kAppendLabel = QStringLiteral("UPDATE tbRowProbe SET label = label || ? WHERE id = ?");

int count(const QString& table) {
    return TestDb::connection().open(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table).toInt("n");
}

// The statements sent while recording, by their first words.
QStringList sentStatements(const db::Connection& c) {
    QStringList out;
    for (const db::Sent& s : c.sent()) out << s.text.section(QLatin1Char(' '), 0, 2);
    return out;
}

// Holds a save's statement: an UPDATE as an update, anything else as a row.
void hold(db::Connection& c, const QString& sql, const QVariantList& values) {
    if (sql.startsWith(QLatin1String("UPDATE"))) c.appendUpdate(sql, values);
    else c.appendRow(sql, values);
}
} // namespace

class TstRowBatch : public QObject {
    Q_OBJECT
private slots:
    void init() {
        TestDb::fresh();
        TestDb::connection().execute(QStringLiteral(
            "CREATE TABLE tbRowProbe (id INTEGER NOT NULL PRIMARY KEY, label VARCHAR(20) NOT NULL, seen INTEGER)"));
    }
    void cleanup() {
        db::Connection& c = TestDb::connection();
        while (c.transactionDepth() > 0) c.RollbackTrans();
        c.setRecording(false);
        c.execute(QStringLiteral("DROP TABLE IF EXISTS tbRowProbe"));
    }

    void shapes_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("table"); // empty: not a plain one-row INSERT
        QTest::addColumn<QString>("tuple");
        QTest::newRow("plain") << kLine << "tblBatchLineCodes"
                               << "(?, ?)";
        QTest::newRow("lower case, subquery") << "insert into t (a, b) values (?, (SELECT x FROM u WHERE y = ?))"
                                              << "t"
                                              << "(?, (SELECT x FROM u WHERE y = ?))";
        QTest::newRow("parenthesis in a text") << "INSERT INTO t (a, b) VALUES ('it''s (', ?)"
                                               << "t"
                                               << "('it''s (', ?)";
        QTest::newRow("two rows") << "INSERT INTO t (a) VALUES (?), (?)"
                                  << ""
                                  << "";
        QTest::newRow("on conflict") << "INSERT INTO t (a) VALUES (?) ON CONFLICT (a) DO NOTHING"
                                     << ""
                                     << "";
        QTest::newRow("returning") << "INSERT INTO t (a) VALUES (?) RETURNING a"
                                   << ""
                                   << "";
        QTest::newRow("insert select") << "INSERT INTO t (a) SELECT ? WHERE NOT EXISTS (SELECT 1 FROM t)"
                                       << ""
                                       << "";
        QTest::newRow("update") << "UPDATE t SET a = ?"
                                << ""
                                << "";
        QTest::newRow("unclosed") << "INSERT INTO t (a) VALUES (?"
                                  << ""
                                  << "";
    }
    void shapes() {
        QFETCH(QString, sql);
        QFETCH(QString, table);
        QFETCH(QString, tuple);
        const auto shape = db::RowBatch::shapeOf(sql);
        QCOMPARE(shape.has_value(), !table.isEmpty());
        if (!shape) return;
        QCOMPARE(shape->table, table);
        QCOMPARE(shape->tuple, tuple);
        QCOMPARE(shape->head + shape->tuple, sql);
    }

    // Alternating rows of two tables: nothing goes until the next other
    // statement, then one INSERT a table, and every row is there with its values.
    void rowsOfOneStatementGoTogether() {
        db::Connection& c = TestDb::connection();
        db::Transaction t(c);
        db::SaveScope scope(c);
        c.setRecording(true);
        c.clearSent();
        for (int i = 1; i <= 5; ++i) {
            c.appendRow(kLine, {i, QStringLiteral("L%1").arg(i)});
            c.appendRow(kProbe, {i, QStringLiteral("P%1").arg(i), i * 10});
        }
        QVERIFY(c.sent().isEmpty());
        QCOMPARE(count("tblBatchLineCodes"), 5);
        // PostgreSQL writes both tables' rows in one statement.
        if (TestDb::postgres()) {
            QCOMPARE(sentStatements(c), QStringList({"WITH w1 AS", "SELECT COUNT(*) AS"}));
            QCOMPARE(c.sent().at(0).args.size(), 25);
        } else {
            QCOMPARE(sentStatements(c),
                     QStringList({"INSERT INTO tblBatchLineCodes", "INSERT INTO tbRowProbe", "SELECT COUNT(*) AS"}));
            QCOMPARE(c.sent().at(0).args.size(), 10);
        }
        t.commit();
        const db::Recordset r = c.open(QStringLiteral("SELECT id, label, seen FROM tbRowProbe ORDER BY id"));
        QCOMPARE(r.rowCount(), 5);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(r.textAt(i, "label"), QStringLiteral("P%1").arg(i + 1));
            QCOMPARE(r.valueAt(i, 2).toInt(), (i + 1) * 10);
        }
    }

    // A row whose values read a table with rows held sees them, as it would
    // have written one by one.
    void aRowReadingHeldRowsSeesThem() {
        db::Connection& c = TestDb::connection();
        db::Transaction t(c);
        db::SaveScope scope(c);
        c.appendRow(kLine, {1, "a"});
        c.appendRow(kLine, {2, "b"});
        c.appendRow(kProbeCounting, {1, "after two"});
        c.appendRow(kLine, {3, "c"});
        c.appendRow(kProbeCounting, {2, "after three"});
        t.commit();
        const db::Recordset r = c.open(QStringLiteral("SELECT seen FROM tbRowProbe ORDER BY id"));
        QCOMPARE(r.valueAt(0, 0).toInt(), 2);
        QCOMPARE(r.valueAt(1, 0).toInt(), 3);
    }

    // Rows of one table written with two column lists keep their order
    // (readers list a table's rows by their key): each change of column list
    // writes what was held of the other.
    void aTablesRowsKeepTheirOrder() {
        const QString other = QStringLiteral("INSERT INTO tblBatchLineCodes (lineCode, lineNumber) VALUES (?, ?)");
        db::Connection& c = TestDb::connection();
        db::Transaction t(c);
        db::SaveScope scope(c);
        c.setRecording(true);
        c.clearSent();
        c.appendRow(kLine, {1, "exam"});
        c.appendRow(kProbe, {1, "probe", 0});
        c.appendRow(other, {"fee", 2});
        c.appendRow(kLine, {3, "exam"});
        c.appendRow(kLine, {4, "exam"});
        t.commit();
        const QStringList first = TestDb::postgres()
                                      ? QStringList({"WITH w1 AS"})
                                      : QStringList({"INSERT INTO tblBatchLineCodes", "INSERT INTO tbRowProbe"});
        QCOMPARE(sentStatements(c),
                 first + QStringList({"INSERT INTO tblBatchLineCodes", "INSERT INTO tblBatchLineCodes", "COMMIT"}));
        QCOMPARE(c.sent().at(first.size() + 1).args, QVariantList({3, "exam", 4, "exam"}));
    }

    // Rows of one table and column list go as one INSERT in the order they
    // came, whatever computes their values; the table's key numbers them in
    // that order.
    void aTablesRowsOfOneColumnListGoAsOneInsert() {
        db::Connection& c = TestDb::connection();
        c.execute(kProbe, {7, "looked up", 0});
        db::Transaction t(c);
        db::SaveScope scope(c);
        c.setRecording(true);
        c.clearSent();
        c.appendRow(kStock, {"1", "exam"});
        c.appendRow(kLine, {1, "line"});
        c.appendRow(kStockFee, {"2"});
        c.appendRow(kStockLooked, {"3", 7});
        c.appendRow(kStock, {"4", "exam"});
        c.appendRow(kStockFee, {"5"});
        t.commit();
        const QStringList inserts = TestDb::postgres()
                                        ? QStringList({"WITH w1 AS"})
                                        : QStringList({"INSERT INTO tbInvStockCard", "INSERT INTO tblBatchLineCodes"});
        QCOMPARE(sentStatements(c), inserts + QStringList({"COMMIT"}));
        const QString stock = c.sent().at(0).text;
        QVERIFY2(stock.contains("VALUES (?, ?), (?, 'fee'), (?, (SELECT label FROM tbRowProbe WHERE id = ?)), (?, ?), "
                                "(?, 'fee')"),
                 qPrintable(stock));
        const QVariantList stockValues{"1", "exam", "2", "3", 7, "4", "exam", "5"};
        QCOMPARE(c.sent().at(0).args.mid(0, stockValues.size()), stockValues);
        const db::Recordset r =
            c.open(QStringLiteral("SELECT ItemID, RefNum FROM tbInvStockCard ORDER BY StockCardID"));
        QStringList rows;
        for (int i = 0; i < r.rowCount(); ++i) rows << r.textAt(i, "ItemID") + ":" + r.textAt(i, "RefNum");
        QCOMPARE(rows, QStringList({"1:exam", "2:fee", "3:looked up", "4:exam", "5:fee"}));
        QCOMPARE(count("tblBatchLineCodes"), 1);
    }

    void outsideASaveRowsGoAtOnce() {
        db::Connection& c = TestDb::connection();
        c.appendRow(kLine, {1, "no transaction"});
        QCOMPARE(count("tblBatchLineCodes"), 1);
        db::Transaction t(c);
        c.setRecording(true);
        c.clearSent();
        c.appendRow(kLine, {2, "no save scope"});
        QCOMPARE(c.sent().size(), 1);
        t.commit();
        QCOMPARE(count("tblBatchLineCodes"), 2);
    }

    void rollbackDropsHeldRows() {
        db::Connection& c = TestDb::connection();
        {
            db::Transaction t(c);
            db::SaveScope scope(c);
            c.appendRow(kLine, {1, "kept"});
            {
                db::Transaction inner(c); // its savepoint writes what was held before it
                c.appendRow(kLine, {2, "dropped with the savepoint"});
            }
            c.appendRow(kLine, {3, "kept"});
            t.commit();
        }
        QCOMPARE(c.open(QStringLiteral("SELECT lineNumber FROM tblBatchLineCodes ORDER BY lineNumber")).rows().size(),
                 2);
        {
            db::Transaction t(c);
            db::SaveScope scope(c);
            c.appendRow(kLine, {4, "never written"});
        }
        QCOMPARE(count("tblBatchLineCodes"), 2);
    }

    // A held row that cannot be written fails the statement that wrote it;
    // a caller that goes on regardless cannot commit the rest, and the
    // commit's refusal gives the database's reason.
    void heldRowsThatFailCannotBeCommitted() {
        db::Connection& c = TestDb::connection();
        c.execute(kProbe, {7, "there", 0});
        {
            db::Transaction t(c);
            db::SaveScope scope(c);
            c.appendRow(kLine, {1, "line"});
            c.appendRow(kProbe, {7, "duplicate key", 0});
            QString reason;
            try {
                c.open(QStringLiteral("SELECT 1 AS one"));
            } catch (const db::Error& e) {
                reason = e.description();
            }
            QVERIFY(!reason.isEmpty());
            if (!TestDb::postgres()) c.appendRow(kLine, {2, "after the failure"});
            QString refusal;
            try {
                t.commit();
            } catch (const db::Error& e) {
                refusal = e.description();
            }
            // The statement that made them go and the commit are refused alike.
            QVERIFY2(refusal.startsWith("Nothing was saved: the save's rows could not be written. The database "
                                        "answered: "),
                     qPrintable(refusal));
            QCOMPARE(refusal, reason);
            QVERIFY2(refusal.contains(TestDb::postgres() ? "duplicate key" : "UNIQUE constraint failed"),
                     qPrintable(refusal));
        }
        QCOMPARE(c.transactionDepth(), 0);
        QCOMPARE(count("tblBatchLineCodes"), 0);
        QCOMPARE(count("tbRowProbe"), 1);
        // The next save works.
        db::Transaction t(c);
        db::SaveScope scope(c);
        c.appendRow(kLine, {3, "next save"});
        t.commit();
        QCOMPARE(count("tblBatchLineCodes"), 1);
    }

    // Held rows that fail at the COMMIT end the transaction as a failed
    // COMMIT does: nothing written, no transaction left open.
    void heldRowsFailingAtTheCommitEndTheTransaction() {
        db::Connection& c = TestDb::connection();
        c.execute(kProbe, {7, "there", 0});
        c.BeginTrans();
        {
            db::SaveScope scope(c);
            c.appendRow(kLine, {1, "line"});
            c.appendRow(kProbe, {7, "duplicate key", 0});
        }
        QVERIFY_THROWS_EXCEPTION(db::Error, c.CommitTrans());
        QCOMPARE(c.transactionDepth(), 0);
        QCOMPARE(count("tblBatchLineCodes"), 0);
        c.BeginTrans();
        c.execute(kLine, {2, "next"});
        c.CommitTrans();
        QCOMPARE(count("tblBatchLineCodes"), 1);
    }

    void updateShapes_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("table"); // empty: not held
        QTest::newRow("plain") << kAppendLabel << "tbRowProbe";
        QTest::newRow("lower case, reading its table")
            << "update t set a = ? where b = (select max(b) from t where c = ?)"
            << "t";
        QTest::newRow("returning") << "UPDATE t SET a = ? RETURNING a"
                                   << "";
        QTest::newRow("with") << "WITH x AS (SELECT 1 AS b) UPDATE t SET a = ?"
                              << "";
        QTest::newRow("delete") << "DELETE FROM t WHERE a = ?"
                                << "";
    }
    void updateShapes() {
        QFETCH(QString, sql);
        QFETCH(QString, table);
        QCOMPARE(db::RowBatch::updatedTable(sql).value_or(QString()), table);
    }

    // An update of another table waits with the rows, goes after the rows
    // held before it (on PostgreSQL in their statement), and the rows after
    // it join their table's earlier rows; outside a save it runs at once.
    void anUpdateWaitsWithTheRows() {
        db::Connection& c = TestDb::connection();
        c.execute(kProbe, {7, "probe", 0});
        c.appendUpdate(kAppendLabel, {"+0", 7});
        QCOMPARE(c.open("SELECT label FROM tbRowProbe").text("label"), QString("probe+0"));
        db::Transaction t(c);
        db::SaveScope scope(c);
        c.setRecording(true);
        c.clearSent();
        c.appendRow(kLine, {1, "a"});
        c.appendRow(kLine, {2, "b"});
        c.appendUpdate(kAppendLabel, {"+1", 7});
        c.appendRow(kLine, {3, "c"});
        QVERIFY(c.sent().isEmpty());
        t.commit();
        const QVariantList lines{1, "a", 2, "b", 3, "c"};
        if (TestDb::postgres()) {
            QCOMPARE(sentStatements(c), QStringList({"WITH w1 AS", "COMMIT"}));
            QVERIFY2(c.sent().at(0).text.endsWith(" " + kAppendLabel), qPrintable(c.sent().at(0).text));
            QCOMPARE(c.sent().at(0).args, lines + QVariantList({"+1", 7}));
        } else {
            QCOMPARE(sentStatements(c),
                     QStringList({"INSERT INTO tblBatchLineCodes", "UPDATE tbRowProbe SET", "COMMIT"}));
            QCOMPARE(c.sent().at(0).args, lines);
        }
        QCOMPARE(c.open("SELECT label FROM tbRowProbe").text("label"), QString("probe+0+1"));
        QCOMPARE(count("tblBatchLineCodes"), 3);
    }

    // A statement that reads or writes what a held one writes makes the
    // held ones go first, so that it sees them (and they do not see it),
    // as one by one: an update touching the held rows' table, a row reading
    // the held update's table, two updates of one table.
    void aStatementTouchingHeldOnesWaitsForThem_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QVariantList>("firstValues");
        QTest::addColumn<QString>("then");
        QTest::addColumn<QVariantList>("thenValues");
        QTest::addColumn<QString>("check"); // read after the commit
        QTest::addColumn<QString>("expected");
        QTest::newRow("an update of the held rows' table")
            << kLine << QVariantList{1, "a"} << "UPDATE tblBatchLineCodes SET lineCode = ? WHERE lineNumber = ?"
            << QVariantList{"changed", 1} << "SELECT lineCode FROM tblBatchLineCodes"
            << "changed";
        QTest::newRow("an update reading the held rows' table")
            << kLine << QVariantList{1, "a"}
            << "UPDATE tbRowProbe SET seen = (SELECT COUNT(*) FROM tblBatchLineCodes) WHERE id = ?" << QVariantList{7}
            << "SELECT seen FROM tbRowProbe"
            << "1";
        QTest::newRow("an update of a table held values read")
            << kStockLooked << QVariantList{"3", 7} << "UPDATE tbRowProbe SET label = ? WHERE id = ?"
            << QVariantList{"renamed", 7} << "SELECT RefNum FROM tbInvStockCard"
            << "probe";
        QTest::newRow("a row reading the held update's table")
            << "UPDATE tbRowProbe SET label = ? WHERE id = ?" << QVariantList{"renamed", 7} << kStockLooked
            << QVariantList{"3", 7} << "SELECT RefNum FROM tbInvStockCard"
            << "renamed";
        QTest::newRow("a second update of a table") << kAppendLabel << QVariantList{"+a", 7} << kAppendLabel
                                                    << QVariantList{"+b", 7} << "SELECT label FROM tbRowProbe"
                                                    << "probe+a+b";
    }
    void aStatementTouchingHeldOnesWaitsForThem() {
        QFETCH(QString, first);
        QFETCH(QVariantList, firstValues);
        QFETCH(QString, then);
        QFETCH(QVariantList, thenValues);
        QFETCH(QString, check);
        QFETCH(QString, expected);
        db::Connection& c = TestDb::connection();
        c.execute(kProbe, {7, "probe", 0});
        db::Transaction t(c);
        db::SaveScope scope(c);
        c.setRecording(true);
        c.clearSent();
        hold(c, first, firstValues);
        QVERIFY(c.sent().isEmpty());
        hold(c, then, thenValues);
        QCOMPARE(c.sent().size(), 1);
        QCOMPARE(c.sent().at(0).text, first);
        t.commit();
        QCOMPARE(c.sent().size(), 3);
        QCOMPARE(c.sent().at(1).text, then);
        QCOMPARE(c.open(check).rows().value(0).value(0).toString(), expected);
    }

    // A held update that cannot be written fails as held rows do: the
    // statement that made it go, or the COMMIT; the transaction cannot be
    // committed and nothing of it is written, the rows held with it
    // included.
    void aHeldUpdateThatFailsFailsTheSave_data() {
        QTest::addColumn<bool>("atTheCommit");
        QTest::newRow("at the next statement") << false;
        QTest::newRow("at the commit") << true;
    }
    void aHeldUpdateThatFailsFailsTheSave() {
        QFETCH(bool, atTheCommit);
        db::Connection& c = TestDb::connection();
        c.execute(kProbe, {7, "probe", 0});
        {
            db::Transaction t(c);
            db::SaveScope scope(c);
            c.appendRow(kLine, {1, "line"});
            c.appendUpdate(QStringLiteral("UPDATE tbRowProbe SET label = NULL WHERE id = ?"), {7}, "the probe's label");
            QString reason;
            if (!atTheCommit) {
                try {
                    c.open(QStringLiteral("SELECT 1 AS one"));
                } catch (const db::Error& e) {
                    reason = e.description();
                }
                QVERIFY(reason.contains("null", Qt::CaseInsensitive));
            }
            QString refusal;
            try {
                t.commit();
            } catch (const db::Error& e) {
                refusal = e.description();
            }
            QVERIFY2(refusal.contains("null", Qt::CaseInsensitive), qPrintable(refusal));
            // The refusal names what could not be written.
            QVERIFY2(refusal.startsWith("Nothing was saved: "), qPrintable(refusal));
            QVERIFY2(refusal.contains("the probe's label could not be written. "), qPrintable(refusal));
            if (!atTheCommit) QCOMPARE(refusal, reason);
        }
        QCOMPARE(c.transactionDepth(), 0);
        QCOMPARE(count("tblBatchLineCodes"), 0);
        QCOMPARE(c.open("SELECT label FROM tbRowProbe").text("label"), QString("probe"));
        // The next save works.
        db::Transaction t(c);
        db::SaveScope scope(c);
        c.appendUpdate(kAppendLabel, {"+next", 7});
        c.appendRow(kLine, {2, "next"});
        t.commit();
        QCOMPARE(c.open("SELECT label FROM tbRowProbe").text("label"), QString("probe+next"));
        QCOMPARE(count("tblBatchLineCodes"), 1);
    }

    // More values than one statement may carry go in several statements.
    void manyRowsAreSplit() {
        db::RowBatch batch;
        const auto shape = db::RowBatch::shapeOf(kLine);
        QVERIFY(shape);
        for (int i = 0; i < 7; ++i) batch.add(kLine, *shape, {i, QString::number(i)});
        const auto statements = batch.take(6); // three rows of two values
        QCOMPARE(statements.size(), 3);
        QCOMPARE(statements.at(0).rows, 3);
        QCOMPARE(statements.at(2).rows, 1);
        QCOMPARE(statements.at(2).sql, kLine);
        QCOMPARE(statements.at(0).values.size(), 6);
        QVERIFY(batch.isEmpty());
    }

    // Rows of one column list but of different statements are split by
    // their values too, in their order; a row left alone goes as it came.
    void rowsOfSeveralStatementsAreSplitInTheirOrder() {
        db::RowBatch batch;
        const auto stock = db::RowBatch::shapeOf(kStock), fee = db::RowBatch::shapeOf(kStockFee);
        QVERIFY(stock && fee);
        batch.add(kStock, *stock, {"1", "a"});
        QVERIFY(batch.accepts(kStockFee, *fee));
        batch.add(kStockFee, *fee, {"2"});
        batch.add(kStock, *stock, {"3", "b"});
        batch.add(kStockFee, *fee, {"4"});
        batch.add(kStockFee, *fee, {"5"});
        const auto statements = batch.take(4);
        QCOMPARE(statements.size(), 2);
        const QString head = stock->head;
        QCOMPARE(statements.at(0).sql, head + "(?, ?), (?, 'fee')");
        QCOMPARE(statements.at(0).values, QVariantList({"1", "a", "2"}));
        QCOMPARE(statements.at(1).sql, head + "(?, ?), (?, 'fee'), (?, 'fee')");
        QCOMPARE(statements.at(1).rows, 3);
        QCOMPARE(statements.at(1).values, QVariantList({"3", "b", "4", "5"}));
        // Another column list of the table waits for these rows to go.
        const QString other = QStringLiteral("INSERT INTO tbInvStockCard (RefNum, ItemID) VALUES (?, ?)");
        batch.add(kStockFee, *fee, {"6"});
        QVERIFY(!batch.accepts(other, *db::RowBatch::shapeOf(other)));
        const auto lone = batch.take(4);
        QCOMPARE(lone.size(), 1);
        QCOMPARE(lone.at(0).sql, kStockFee);
    }
};

RIS_TEST(TstRowBatch)
#include "tst_rowbatch.moc"
