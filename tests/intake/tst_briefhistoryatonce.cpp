// A visit's brief history stored from two workstations at once, each with
// its own connection: the request windows' reason and history
// (Radio_BriefHistory) and the inbox's chief complaint. The second store
// meets the first's new row while that is not committed yet (on PostgreSQL
// it is seen waiting for it), as two workstations racing do; both succeed
// and the row holds what each stored.
#include "support/testdb.h"
#include "support/testrunner.h"
#include "support/workstations.h"

#include <db/db.h>
#include <intake/IntakeQueries.h>

#include <QTest>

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
        const tst::SecondWorkstation other = tst::whileTheFirstHolds([&](db::Connection& c) { store(c, first); },
                                                                     [&](db::Connection& c) { store(c, second); });
        QVERIFY2(other.waited, "the second workstation never waited for the first's row");
        QCOMPARE(other.failure, QString());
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
