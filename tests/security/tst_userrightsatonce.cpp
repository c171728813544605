// One user logging in on two workstations at once: each log-in reads the
// user's rights and rebuilds his rows of tbRadioDumpUserRights, and each
// reads all of them, in stored order, whatever the other log-in does at the
// same moment (the rights of a log-in, and the cancellation right the
// cancellation window asks for); the rows are then one per right.
#include "support/testdb.h"
#include "support/testrunner.h"
#include "support/workstations.h"

#include <billing/BillingQueries.h>
#include <db/db.h>
#include <security/modUserRights.h>
#include <server/database.h>

#include <QDateTime>
#include <QTest>
#include <QThread>
#include <cstdio>

namespace {

constexpr int kWorkstations = 2;
constexpr int kRounds = 150;
// When the workstations start their rounds (milliseconds since the epoch).
const char* kStartVariable = "RIS_TEST_RIGHTS_START";
const char* kExpectedVariable = "RIS_TEST_RIGHTS_EXPECTED";

// One workstation: many log-ins of ADMIN's rights (the cancellation
// check on every other round); exits with the number of readings that
// differed from the rights as stored.
[[noreturn]] void runWorkstation() {
    server::registerProcedures();
    const int index = tst::workstationIndex();
    const QString expected = qEnvironmentVariable(kExpectedVariable);
    tst::runRoundsAndExit(
        kStartVariable, kRounds, [] {},
        [&](int round) {
            if ((round + index) % 2 == 1) {
                if (billing::CanUserCancel(QStringLiteral("ADMIN"))) return true;
                std::fprintf(stderr, "workstation %d, round %d: no cancellation right\n", index, round);
                return false;
            }
            const QString read = security::SavedUserRights(QStringLiteral("ADMIN")).join(QLatin1Char('|'));
            if (read == expected) return true;
            std::fprintf(stderr, "workstation %d, round %d read: %s\n", index, round, qPrintable(read));
            return false;
        });
}

} // namespace

class TstUserRightsAtOnce : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (tst::workstationIndex() >= 0) runWorkstation();
    }
    void init() {
        tst::TestDb::freshFile();
        tst::TestDb::loadDemo();
    }

    void twoLogInsOfOneUserEachReadEveryRight() {
        // Alone, the rights are the stored codes in stored order.
        QStringList stored;
        for (int i = 1; i <= 51; ++i) stored << QString::number(i);
        QCOMPARE(security::SavedUserRights(QStringLiteral("ADMIN")), stored);
        QVERIFY(billing::CanUserCancel(QStringLiteral("ADMIN")));
        qputenv(kExpectedVariable, stored.join(QLatin1Char('|')).toUtf8());
        qputenv(kStartVariable, QByteArray::number(QDateTime::currentMSecsSinceEpoch() + 3000));
        QCOMPARE(tst::runWorkstations(QStringLiteral("tst_userrightsatonce"), kWorkstations),
                 QList<int>(kWorkstations, 0));
        // One row per right, none twice.
        const db::Recordset rows = db::open(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT RightsID) "
                                                           "FROM tbRadioDumpUserRights WHERE EmployeeID = 'ADMIN'"));
        QCOMPARE(rows.valueAt(0, 0).toInt(), stored.size());
        QCOMPARE(rows.valueAt(0, 1).toInt(), stored.size());
    }
};

RIS_TEST(TstUserRightsAtOnce)
#include "tst_userrightsatonce.moc"
