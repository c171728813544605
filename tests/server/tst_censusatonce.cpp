// One day's census of the admissions prepared by two workstations at once,
// each with its own connection: the rows of a day and kind are every
// workstation's, so the second preparation waits for the first's rows (on
// PostgreSQL it is seen waiting for them) and replaces them; the report then
// reads one set of rows, never both.
#include "support/testdb.h"
#include "support/testrunner.h"
#include "support/workstations.h"

#include <db/db.h>

#include <QTest>

using tst::TestDb;

class TstCensusAtOnce : public QObject {
    Q_OBJECT
private slots:
    void init() {
        TestDb::freshFile();
        db::Connection::setServerNowForTests(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    }
    void cleanup() { db::Connection::setServerNowForTests({}); }

    void twoWorkstationsPrepareOneDaysCensusAtOnce_data() {
        QTest::addColumn<QString>("procedure");
        QTest::newRow("in the house") << "sp_adm_censusallpatient";
        QTest::newRow("in the house, by station") << "sp_adm_censusbystation";
        QTest::newRow("discharged") << "sp_Adm_DailyDischarges";
    }
    void twoWorkstationsPrepareOneDaysCensusAtOnce() {
        QFETCH(QString, procedure);
        // Two admissions in the house on the day, two discharged that day.
        for (const char* id : {"1001", "1002", "1003", "1004"}) {
            const bool discharged = QByteArray(id) > "1002";
            db::execute("INSERT INTO tbPatient (IdNum, HospNum, AdmDate, DcrDate) VALUES (?, 'H1', ?, ?)",
                        {QString(id), QDateTime(QDate(2026, 3, 1), QTime(10, 0)),
                         discharged ? QVariant(QDateTime(QDate(2026, 3, 2), QTime(15, 0)))
                                    : QVariant(QMetaType::fromType<QDateTime>())});
        }
        const QStringList args{QStringLiteral("03/02/2026"), QString()};
        const tst::SecondWorkstation other = tst::whileTheFirstHolds(
            [&](db::Connection& c) { c.call(procedure, args); }, [&](db::Connection& c) { c.call(procedure, args); });
        QCOMPARE(other.failure, QString());
        QCOMPARE(db::open("SELECT COUNT(*) FROM tbAdmCensus WHERE CensusDay = '2026-03-02'").value(0).toInt(), 2);
        QVERIFY2(other.waited, "the second workstation never waited for the first's rows");
    }
};

RIS_TEST(TstCensusAtOnce)
#include "tst_censusatonce.moc"
