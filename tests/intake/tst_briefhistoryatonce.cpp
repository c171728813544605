// A visit's brief history stored from two workstations at once, each with
// its own connection: the request windows' reason and history
// (Radio_BriefHistory) and the inbox's chief complaint. The second store
// meets the first's new row while that is not committed yet (on PostgreSQL
// it is seen waiting for it), as two workstations racing do; both succeed
// and the row holds what each stored.
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <intake/IntakeQueries.h>

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

#include <atomic>
#include <thread>

using tst::TestDb;

namespace {

const QString kVisit = QStringLiteral("OP100B");

// {"window", reason, history}: the request window's call; {"inbox",
// complaint}: the inbox's chief complaint. Runs on `c`, which becomes the
// connection of the free functions for the call.
void store(db::Connection& c, const QStringList& how) {
    db::setConnection(&c);
    if (how[0] == QLatin1String("window"))
        c.call(QStringLiteral("VIZIVEDUR..Radio_BriefHistory"), {QStringLiteral("0"), kVisit, how[1], how[2]});
    else intake::inbox::RecordChiefComplaint(kVisit, how[1]);
}

// On PostgreSQL: true once the backend `pid` waits for a lock; false when it
// did not within `ms` or its work ended first.
bool waitsForALock(db::Connection& c, qint64 pid, const std::atomic<bool>& ended, int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms && !ended) {
        if (c.open(QStringLiteral("SELECT COUNT(*) AS n FROM pg_locks WHERE pid = ? AND NOT granted"), {pid})
                .toInt(QStringLiteral("n")) > 0)
            return true;
        QThread::msleep(10);
    }
    return false;
}

} // namespace

class TstBriefHistoryAtOnce : public QObject {
    Q_OBJECT
private slots:
    void init() { TestDb::freshFile(); }

    void twoWorkstationsStoreAVisitsFirstHistoryAtOnce_data() {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<QString>("stored"); // complaint|reason|history, "-" for none
        QTest::newRow("two request windows")
            << QStringList{"window", "CHEST PAIN", ""} << QStringList{"window", "", "SMOKER"} << "-|CHEST PAIN|SMOKER";
        QTest::newRow("two inboxes") << QStringList{"inbox", "FEVER"} << QStringList{"inbox", "COUGH"} << "COUGH|-|-";
        QTest::newRow("a request window, then the inbox") << QStringList{"window", "CHEST PAIN", "SMOKER"}
                                                          << QStringList{"inbox", "COUGH"} << "COUGH|CHEST PAIN|SMOKER";
        QTest::newRow("the inbox, then a request window")
            << QStringList{"inbox", "FEVER"} << QStringList{"window", "", "FELL"} << "FEVER|-|FELL";
    }
    void twoWorkstationsStoreAVisitsFirstHistoryAtOnce() {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(QString, stored);
        db::Connection& mine = TestDb::connection();
        const auto back = qScopeGuard([&] { db::setConnection(&mine); });
        QString failure;
        {
            db::Transaction t(mine);
            store(mine, first);
            std::atomic<qint64> pid{0};
            std::atomic<bool> ended{false};
            std::thread other([&] {
                try {
                    db::Connection c(TestDb::settings());
                    c.open();
                    pid = TestDb::postgres()
                              ? c.open(QStringLiteral("SELECT pg_backend_pid() AS pid")).value(0).toLongLong()
                              : 1;
                    store(c, second);
                } catch (const std::exception& e) {
                    failure = QString::fromUtf8(e.what());
                }
                if (pid == 0) pid = -1;
                ended = true;
            });
            QElapsedTimer opening;
            opening.start();
            while (pid == 0 && opening.elapsed() < 20000) QThread::msleep(5);
            // SQLite lets one workstation write at a time: the second waits
            // for the first's commit whatever it runs.
            const bool met = !TestDb::postgres() || (pid > 0 && waitsForALock(mine, pid, ended, 20000));
            t.commit();
            other.join();
            db::setConnection(&mine);
            QVERIFY2(met, "the second workstation never waited for the first's row");
        }
        QCOMPARE(failure, QString());
        const db::Recordset r =
            db::open(QStringLiteral("SELECT COALESCE(ChiefComplaint, '-') || '|' || COALESCE(Reason, '-') || '|' || "
                                    "COALESCE(SurgicalReason, '-') AS v FROM tbRadioBriefHistory WHERE IdNum = ?"),
                     {kVisit});
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.text(QStringLiteral("v")), stored);
    }
};

RIS_TEST(TstBriefHistoryAtOnce)
#include "tst_briefhistoryatonce.moc"
