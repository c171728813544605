// The first result of a request saved from several workstations at once:
// one is stored, every other is refused as a request that already has a
// result, and no request ever holds two results (nor does an older database
// once it is upgraded).
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <server/database.h>

#include <QCoreApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

using tst::TestDb;

namespace resultsaves {
constexpr int kProcesses = 4;
constexpr int kRequests = 50;
const char* kWorkerVariable = "RIS_TEST_RESULTSAVES_WORKER";

QString requestNum(int i) { return QStringLiteral("Q%1").arg(i, 4, 10, QLatin1Char('0')); }

// The 34 values of a first save by `who`: a draft, or verified by `who`.
QStringList firstResult(const QString& request, const QString& who, bool verified) {
    QStringList a(34);
    a[1] = QStringLiteral("L0001");
    a[2] = QStringLiteral("8100001");
    a[3] = request;
    a[6] = QStringLiteral("12/10/2026 10:00:00");
    a[8] = QStringLiteral("LD01");
    a[9] = QStringLiteral("{\\rtf1\\ansi\\f0\\fs20 Reading of %1.\\par}").arg(who);
    a[11] = who;
    if (verified) a[24] = who;
    a[32] = QStringLiteral("Reading of %1.").arg(who);
    return a;
}

// One worker process: the first result of every request, on the database its
// environment names; exits with the number of saves that failed otherwise
// than as "already has a result" (0 = none).
[[noreturn]] void runWorker() {
    db::ConnectionSettings s;
    s.driver = qEnvironmentVariable("RIS_TEST_RESULTSAVES_DRIVER");
    s.database = qEnvironmentVariable("RIS_TEST_RESULTSAVES_DATABASE");
    s.host = qEnvironmentVariable("RIS_TEST_RESULTSAVES_HOST");
    s.user = qEnvironmentVariable("RIS_TEST_RESULTSAVES_USER");
    s.schema = qEnvironmentVariable("RIS_TEST_RESULTSAVES_SCHEMA");
    const QString who = QStringLiteral("W") + qEnvironmentVariable("RIS_TEST_RESULTSAVES_INDEX");
    server::registerProcedures();
    int failed = 0;
    try {
        db::Connection c(s);
        c.open();
        for (int i = 0; i < kRequests; ++i) {
            try {
                c.call(QStringLiteral("spRadio_SaveResult"), firstResult(requestNum(i), who, i % 2 == 0));
            } catch (const db::Error& e) {
                if (e.description().contains(QLatin1String("already has a result"))) continue;
                ++failed;
                std::fprintf(stderr, "save %s: %s\n", qPrintable(requestNum(i)), qPrintable(e.description()));
            }
        }
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        failed = 1;
    }
    std::fflush(stderr);
    std::_Exit(failed > 100 ? 100 : failed);
}
} // namespace resultsaves
namespace rs = resultsaves;

class TstResultSaves : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (qEnvironmentVariableIsSet(rs::kWorkerVariable)) rs::runWorker();
    }
    void init() { TestDb::freshFile(); }

    void firstResultSavedAtOnceIsStoredOnce() {
        db::execute("INSERT INTO tbVizivedurRevenues (RevenueID, Form, Gtype, SectionName) VALUES "
                    "('XR', 'XRAY', '2', 'X-RAY')");
        for (int i = 0; i < rs::kRequests; ++i)
            db::execute("INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, HospNum, IdNum, "
                        "Status) VALUES (?, 'XR', 'L0001', "
                        "'8100001', 'X')",
                        {rs::requestNum(i)});
        const db::ConnectionSettings s = TestDb::settings();
        QList<QProcess*> workers;
        for (int i = 0; i < rs::kProcesses; ++i) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(rs::kWorkerVariable, "1");
            env.insert("RIS_TEST_RESULTSAVES_DRIVER", s.driver);
            env.insert("RIS_TEST_RESULTSAVES_DATABASE", s.database);
            env.insert("RIS_TEST_RESULTSAVES_HOST", s.host);
            env.insert("RIS_TEST_RESULTSAVES_USER", s.user);
            env.insert("RIS_TEST_RESULTSAVES_SCHEMA", s.schema);
            env.insert("RIS_TEST_RESULTSAVES_INDEX", QString::number(i));
            auto* p = new QProcess(this);
            p->setProcessEnvironment(env);
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(QCoreApplication::applicationFilePath(), {"tst_resultsaves"});
            workers << p;
        }
        for (QProcess* p : workers) {
            QVERIFY(p->waitForFinished(-1));
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0); // every save stored or refused as a second result
        }
        // One result per request, in both tables, and the request's row moved by the one stored.
        QCOMPARE(db::open("SELECT COUNT(*) AS n FROM tbVizivedurResults").toInt("n"), rs::kRequests);
        QCOMPARE(db::open("SELECT COUNT(DISTINCT RequestNum) AS n FROM tbVizivedurResults").toInt("n"), rs::kRequests);
        QCOMPARE(db::open("SELECT COUNT(*) AS n FROM tbXRResult").toInt("n"), rs::kRequests);
        QCOMPARE(db::open("SELECT COUNT(DISTINCT RequestNum) AS n FROM tbXRResult").toInt("n"), rs::kRequests);
        QCOMPARE(db::open("SELECT COUNT(*) AS n FROM tbVizivedurRequests WHERE Status = 'X'").toInt("n"), 0);
        // The section row is the one the all-section row tells of.
        QCOMPARE(db::open("SELECT COUNT(*) AS n FROM tbVizivedurResults v JOIN tbXRResult x ON "
                          "x.RequestNum = v.RequestNum "
                          "WHERE x.TranscribedByID = v.SavedBy")
                     .toInt("n"),
                 rs::kRequests);
    }

    // A section key is a revenue code or a group type: a revenue code names
    // its own section even where another section has it as group type (and
    // sorts first), a group type the first of its sections by revenue code.
    void aSectionKeyReadsItsSectionsStoredText_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("revenue code") << "CT"
                                      << "ct text";
        QTest::newRow("revenue code that is another section's group type") << "XR"
                                                                           << "x-ray text";
        QTest::newRow("group type") << "2"
                                    << "x-ray text";
        QTest::newRow("group type of two sections") << "4"
                                                    << "mri text";
    }
    void aSectionKeyReadsItsSectionsStoredText() {
        QFETCH(QString, key);
        QFETCH(QString, text);
        db::execute("INSERT INTO tbVizivedurRevenues (RevenueID, Form, Gtype) VALUES ('XR', 'XRAY', '2'), "
                    "('CT', 'CTSCAN', '1'), ('AB', 'CTSCAN', 'XR'), ('US', 'ULTRA', '4'), ('MR', 'MRI', '4')");
        for (const auto& [table, stored] :
             {std::pair{"tbXRResult", "x-ray text"}, {"tbCTResult", "ct text"}, {"tbMRIResult", "mri text"}})
            db::execute(QStringLiteral("INSERT INTO %1 (RequestNum, HospNum, Interpretation) VALUES ('Q1', 'L0001', ?)")
                            .arg(QLatin1String(table)),
                        {QString::fromLatin1(stored)});
        const db::Recordset r = db::call("spRadio_InquiryInterpret", {key, "Q1", "L0001"});
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.text("Interpretation"), text);
    }

    // A database that holds two results of one request (saved at once before
    // the key) is settled by the upgrade: the verified result stays, the
    // other's text is kept in the draft history, and a second result can no
    // longer be stored.
    void duplicatesOfAnOlderDatabaseAreSettled() {
        db::ConnectionSettings s = TestDb::settings();
        db::Connection& main = TestDb::connection();
        if (TestDb::postgres()) {
            s.schema += QStringLiteral("_dup");
            main.execute(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(s.schema));
            main.execute(QStringLiteral("CREATE SCHEMA %1").arg(s.schema));
        } else {
            s.database = TestDb::tempDir() + QStringLiteral("/duplicates.db");
        }
        const auto dropSchema = qScopeGuard([&] {
            if (TestDb::postgres()) main.execute(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(s.schema));
        });
        db::Connection c(s);
        c.open();
        QList<server::UpgradeStep> before = server::upgradeSteps();
        before.erase(std::remove_if(before.begin(), before.end(),
                                    [](const server::UpgradeStep& st) { return st.number >= 116; }),
                     before.end());
        server::createSchema(c, before);
        c.execute("INSERT INTO tbVizivedurRevenues (RevenueID, Form, Gtype) VALUES ('XR', 'XRAY', '2')");
        c.execute("INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, HospNum, Status) VALUES "
                  "('Q1', 'XR', 'L0001', 'V')");
        c.execute("INSERT INTO tbVizivedurResults (RequestNum, RevenueID, HospNum, EditCount) "
                  "VALUES ('Q1', 'XR', 'L0001', 0)");
        c.execute("INSERT INTO tbVizivedurResults (RequestNum, RevenueID, HospNum, VerifyByID, "
                  "EditCount) "
                  "VALUES ('Q1', 'XR', 'L0001', 'RAD01', 0)");
        c.execute("INSERT INTO tbXRResult (RequestNum, HospNum, RevenueID, Interpretation) VALUES "
                  "('Q1', 'L0001', 'XR', 'Draft of A.')");
        c.execute("INSERT INTO tbXRResult (RequestNum, HospNum, RevenueID, VerifyByID, Interpretation) "
                  "VALUES ('Q1', 'L0001', 'XR', 'RAD01', 'Verified by B.')");
        server::upgradeSchema(c, server::upgradeSteps());
        QCOMPARE(c.open("SELECT VerifyByID FROM tbVizivedurResults WHERE RequestNum = 'Q1'").rowCount(), 1);
        QCOMPARE(c.open("SELECT VerifyByID FROM tbVizivedurResults WHERE RequestNum = 'Q1'").text("VerifyByID"),
                 QString("RAD01"));
        const db::Recordset kept = c.open("SELECT Interpretation FROM tbXRResult WHERE RequestNum = 'Q1'");
        QCOMPARE(kept.rowCount(), 1);
        QCOMPARE(kept.text("Interpretation"), QString("Verified by B."));
        QCOMPARE(c.open("SELECT Interpretation FROM tbRadioResultHistory WHERE RequestNum = 'Q1' "
                        "AND RevenueID = 'XR' "
                        "AND Kind = 'Draft '")
                     .text("Interpretation"),
                 QString("Draft of A."));
        QVERIFY_THROWS_EXCEPTION(db::Error, c.execute("INSERT INTO tbVizivedurResults (RequestNum, RevenueID, HospNum) "
                                                      "VALUES ('Q1', 'XR', 'L0001')"));
    }
};

RIS_TEST(TstResultSaves)
#include "tst_resultsaves.moc"
