// A number written into a fixed-point column with more decimals than the
// column keeps is stored rounded to them as PostgreSQL rounds (the decimal
// value, half away from zero), on both backends and by every way a value is
// written: a statement, a save's held row, a held update.
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>

#include <QTest>

using tst::TestDb;

class TstNumericScale : public QObject {
    Q_OBJECT

private slots:
    void init() {
        TestDb::fresh();
        db::execute(QStringLiteral("CREATE TABLE IF NOT EXISTS tbTestMoney (K INT, Amount NUMERIC(12,2), "
                                   "Rate NUMERIC(14,4), Plain DOUBLE PRECISION)"));
        db::execute(QStringLiteral("DELETE FROM tbTestMoney"));
    }

    void valuesAreKeptToTheColumnsDecimals_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("cents"); // stored in the NUMERIC(12,2) column
        QTest::addColumn<QString>("rate"); // stored in the NUMERIC(14,4) column

        QTest::newRow("half a cent up") << QVariant(2.675) << "2.68"
                                        << "2.6750";
        QTest::newRow("half a cent away from zero") << QVariant(-2.675) << "-2.68"
                                                    << "-2.6750";
        QTest::newRow("below half") << QVariant(2.674999) << "2.67"
                                    << "2.6750";
        QTest::newRow("into the next whole") << QVariant(9.995) << "10.00"
                                             << "9.9950";
        QTest::newRow("to zero") << QVariant(-0.004) << "0.00"
                                 << "-0.0040";
        QTest::newRow("a text") << QVariant(QStringLiteral("1.005")) << "1.01"
                                << "1.0050";
        QTest::newRow("a text, negative") << QVariant(QStringLiteral("-0.125")) << "-0.13"
                                          << "-0.1250";
        QTest::newRow("a text, five places") << QVariant(QStringLiteral("0.12345")) << "0.12"
                                             << "0.1235";
        QTest::newRow("whole") << QVariant(12) << "12.00"
                               << "12.0000";
        QTest::newRow("kept as it is") << QVariant(3.5) << "3.50"
                                       << "3.5000";
    }

    void valuesAreKeptToTheColumnsDecimals() {
        QFETCH(QVariant, value);
        QFETCH(QString, cents);
        QFETCH(QString, rate);
        db::Connection& c = db::connection();
        c.execute(QStringLiteral("INSERT INTO tbTestMoney (K, Amount, Rate, Plain) VALUES (?, ?, ?, ?)"),
                  {1, value, value, value});
        {
            db::SaveScope scope(c);
            db::Transaction t(c);
            c.appendRow(QStringLiteral("INSERT INTO tbTestMoney (K, Amount, Rate, Plain) VALUES (?, ?, ?, ?)"),
                        {2, value, value, value});
            c.appendRow(QStringLiteral("INSERT INTO tbTestMoney (K, Amount, Rate, Plain) VALUES (?, ?, ?, ?)"),
                        {3, 0, 0, 0});
            c.appendUpdate(QStringLiteral("UPDATE tbTestMoney SET Amount = ?, Rate = ? WHERE K = ?"),
                           {value, value, 3});
            t.commit();
        }
        c.execute(QStringLiteral("INSERT INTO tbTestMoney (K, Amount, Rate, Plain) VALUES (?, ?, ?, ?)"), {4, 0, 0, 0});
        c.execute(QStringLiteral("UPDATE tbTestMoney SET Amount = ?, Rate = ? WHERE K = ?"), {value, value, 4});

        const db::Recordset r = c.open(QStringLiteral("SELECT K, Amount, Rate FROM tbTestMoney ORDER BY K"));
        QCOMPARE(r.rowCount(), 4);
        for (int row = 0; row < r.rowCount(); ++row) {
            QCOMPARE(r.valueAt(row, 1).toDouble(), cents.toDouble());
            QCOMPARE(r.valueAt(row, 2).toDouble(), rate.toDouble());
        }
        // Summed, as a report adds them up.
        QCOMPARE(c.open(QStringLiteral("SELECT SUM(Amount) FROM tbTestMoney")).valueAt(0, 0).toDouble(),
                 4 * cents.toDouble());
        // A column of no fixed decimals keeps the value as given.
        QCOMPARE(c.open(QStringLiteral("SELECT Plain FROM tbTestMoney WHERE K = 1")).valueAt(0, 0).toDouble(),
                 value.toDouble());
    }
};

RIS_TEST(TstNumericScale)
#include "tst_numericscale.moc"
