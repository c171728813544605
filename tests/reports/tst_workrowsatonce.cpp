// Reports read from work rows kept under a key that other jobs share (one
// user's code on two workstations; a receipt that two users credit), run
// from two workstations at once, each a process with its own connection,
// many rounds: every reading holds the rows of its own job, the same rows as
// the job run alone, never the other's and never none.
#include "reportstest.h"
#include "support/testrunner.h"
#include "support/workstations.h"

#include <billing/CreditMemo.h>
#include <reports/LedgerQueries.h>
#include <reports/ReportQueries.h>
#include <server/database.h>

#include <QDateTime>
#include <QFile>
#include <QThread>
#include <cstdio>

namespace {

constexpr int kWorkstations = 2;
constexpr int kRounds = 25;
// The case a workstation process runs, and the folder of the rows each job
// gives when it runs alone.
const char* kCaseVariable = "RIS_TEST_WORKROWS_CASE";
const char* kAloneVariable = "RIS_TEST_WORKROWS_ALONE";
// When the workstations start their rounds (milliseconds since the epoch),
// so that their rounds run at once however long each took to start.
const char* kStartVariable = "RIS_TEST_WORKROWS_START";

// One workstation's job: the template, its parameters and the fill of its rows.
struct Job {
    QString file;
    QList<QPair<QString, QVariant>> parameters;
    report::WorkRowsFill rows;
};

billing::CreditLine memoLine(const QString& item, const QString& description, const QString& amount) {
    return {QStringLiteral("C100001X"), item, description, QStringLiteral("XR"), amount, QStringLiteral("1")};
}

// The job of workstation `index` in a case; every workstation's user is
// RAD01, but the two users of the refund form credit one receipt.
Job jobOf(const QString& name, int index) {
    const QString user = QStringLiteral("RAD01");
    const bool first = index == 0;
    if (name == QLatin1String("census")) {
        // The out-patient requests of November: X-ray on one, CT on the other.
        return {QStringLiteral("MonthlyCensusReport.rpt"),
                {{QStringLiteral("UserID"), user}, {QStringLiteral("PatientType"), QStringLiteral("O")}},
                reports::MonthlyCensusRows(QStringLiteral("O"), first ? QStringLiteral("1") : QStringLiteral("2"),
                                           QStringLiteral("11/01/2026"), QStringLiteral("11/30/2026"), user)};
    }
    if (name == QLatin1String("films used")) {
        return {
            QStringLiteral("RadioDaily.rpt"),
            {{QStringLiteral("USERID"), user}},
            reports::FilmConsumptionRows(first ? QStringLiteral("11/10/2026") : QStringLiteral("11/20/2026"), user)};
    }
    if (name == QLatin1String("requests without result")) {
        return {QStringLiteral("RadioCanceledRequests.rpt"),
                {{QStringLiteral("UserID"), user}},
                first ? reports::DailyWasteRows(QStringLiteral("11/01/2026"), user, QStringLiteral("11/15/2026"))
                      : reports::DailyWasteRows(QStringLiteral("11/16/2026"), user, QStringLiteral("11/30/2026"))};
    }
    if (name == QLatin1String("ledger")) {
        return {QStringLiteral("RadioLedger.rpt"),
                {{QStringLiteral("USERID"), user}},
                reports::LedgerRows(QStringLiteral("I"), first ? QStringLiteral("5310001") : QStringLiteral("5310004"),
                                    QString(), user)};
    }
    // The refund form: two users credit lines of one receipt.
    const QString memoUser = first ? QStringLiteral("RAD01") : QStringLiteral("REC01");
    const QVector<billing::CreditLine> lines =
        first ? QVector<billing::CreditLine>{memoLine(QStringLiteral("X001"), QStringLiteral("CHEST PA"),
                                                      QStringLiteral("450.00"))}
              : QVector<billing::CreditLine>{
                    memoLine(QStringLiteral("X002"), QStringLiteral("SKULL APL"), QStringLiteral("600.00")),
                    memoLine(QStringLiteral("X003"), QStringLiteral("PELVIS AP"), QStringLiteral("520.00"))};
    return {QStringLiteral("RadFormRefund.rpt"),
            {{QStringLiteral("USERID"), memoUser}, {QStringLiteral("ORNUM"), QStringLiteral("OR777001")}},
            billing::RefundFormRows(QStringLiteral("OR777001"), memoUser, lines)};
}

// The rows the job's report reads, one text a row, in order.
QStringList readJob(const Job& job) {
    auto r = report::Report::open(qEnvironmentVariable("VIZIVEDUR_SOURCE") + QStringLiteral("/Reports/") + job.file);
    for (const auto& [name, value] : job.parameters) r->setParameter(name, value);
    r->fillFirst(job.rows);
    const report::Rows rows = r->compute();
    QStringList out;
    for (const QVariantList& row : rows.rows) {
        QStringList values;
        for (const QVariant& v : row) values << v.toString();
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

QString aloneFile(const QString& folder, int index) { return folder + QStringLiteral("/alone%1.txt").arg(index); }

// One workstation process: its job, many rounds; exits with the number of
// readings that differed from the job run alone.
[[noreturn]] void runWorkstation() {
    server::registerProcedures();
    const int index = tst::workstationIndex();
    QString alone;
    Job job;
    tst::runRoundsAndExit(
        kStartVariable, kRounds,
        [&] {
            QFile f(aloneFile(qEnvironmentVariable(kAloneVariable), index));
            if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("no rows of the job alone");
            alone = QString::fromUtf8(f.readAll());
            job = jobOf(qEnvironmentVariable(kCaseVariable), index);
        },
        [&](int round) {
            const QString read = readJob(job).join(QLatin1Char('\n'));
            if (read == alone) return true;
            std::fprintf(stderr, "workstation %d, round %d read:\n%s\n", index, round, qPrintable(read));
            return false;
        });
}

} // namespace

class TstWorkRowsAtOnce : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (tst::workstationIndex() >= 0) runWorkstation();
    }
    void init() {
        tst::TestDb::freshFile();
        tst::TestDb::loadDemo();
    }

    void twoWorkstationsReadTheirOwnRows_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("tbRadioDailyCensus: census of the days, one user") << "census";
        QTest::newRow("tbRadioDailyWaste: films used, one user") << "films used";
        QTest::newRow("tbRadioDailyWaste: requests without a result, one user") << "requests without result";
        QTest::newRow("tbRadioLedger: ledger, one user") << "ledger";
        QTest::newRow("tbRadCreditMemo: refund form, two users on one receipt") << "refund form";
    }
    void twoWorkstationsReadTheirOwnRows() {
        QFETCH(QString, name);
        // Each job alone first: rows of its own, not the other's.
        const QString folder = tst::TestDb::tempDir();
        QStringList alone;
        for (int i = 0; i < kWorkstations; ++i) {
            alone << readJob(jobOf(name, i)).join(QLatin1Char('\n'));
            QVERIFY2(!alone.last().isEmpty(), qPrintable(QStringLiteral("workstation %1 read no rows").arg(i)));
            QFile f(aloneFile(folder, i));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(alone.last().toUtf8());
        }
        QVERIFY(alone[0] != alone[1]);
        qputenv(kCaseVariable, name.toUtf8());
        qputenv(kAloneVariable, folder.toUtf8());
        qputenv(kStartVariable, QByteArray::number(QDateTime::currentMSecsSinceEpoch() + 3000));
        QCOMPARE(tst::runWorkstations(QStringLiteral("tst_workrowsatonce"), kWorkstations),
                 QList<int>(kWorkstations, 0));
    }

    // A workstation stopped in the middle of its fill (a hung machine, a lost
    // network) keeps its tables locked: another's fill of the same report
    // waits no longer than the fill's wait, then says so in plain words;
    // nothing of it was written, and once the stopped one is gone the report
    // reads as before.
    void aStoppedWorkstationsFillIsToldNotWaitedFor_data() { twoWorkstationsReadTheirOwnRows_data(); }
    void aStoppedWorkstationsFillIsToldNotWaitedFor() {
        QFETCH(QString, name);
        const Job mine = jobOf(name, 0);
        const QStringList alone = readJob(mine);
        QVERIFY(!alone.isEmpty());
        db::Connection& c = db::connection();
        const QString table = mine.rows.tables.value(0);
        const auto rowsOf = [&] {
            return c.open(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).valueAt(0, 0).toInt();
        };
        const int before = rowsOf();

        db::Connection stopped(tst::TestDb::settings());
        stopped.open();
        db::Transaction midway(stopped, mine.rows.tables, 0);
        db::setConnection(&stopped);
        jobOf(name, 1).rows.run(); // its rows written, not yet read nor committed
        db::setConnection(&c);

        db::Connection::setWorkRowsWaitSeconds(1);
        QString refusal;
        try {
            readJob(mine);
        } catch (const report::Error& e) {
            refusal = QString::fromUtf8(e.what());
        }
        QCOMPARE(refusal, QString::fromLatin1(report::Report::kAnotherFillRuns));
        QCOMPARE(c.transactionDepth(), 0);

        midway.rollback();
        QCOMPARE(rowsOf(), before);
        QCOMPARE(readJob(mine), alone);
    }
};

RIS_TEST(TstWorkRowsAtOnce)
#include "tst_workrowsatonce.moc"
