// Numbered schema versions: a database made by an earlier version is upgraded
// in place with its rows kept; a newer one is refused.
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <server/database.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>
#include <memory>

using tst::TestDb;

namespace {

// A second, empty database next to the test's: a file on SQLite, a schema of
// its own on PostgreSQL.
std::unique_ptr<db::Connection> emptyDatabase() {
    db::ConnectionSettings s = TestDb::settings();
    if (TestDb::postgres()) {
        s.schema += QStringLiteral("_up");
        TestDb::connection().execute(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(s.schema));
        TestDb::connection().execute(QStringLiteral("CREATE SCHEMA %1").arg(s.schema));
    } else {
        s = db::ConnectionSettings{};
        s.database = TestDb::tempDir() + QStringLiteral("/upgrade.db");
        QFile::remove(s.database);
    }
    auto c = std::make_unique<db::Connection>(s);
    c->open();
    return c;
}

QString readResource(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
    return QString::fromUtf8(f.readAll());
}

// A database as the program made it before versions were numbered: the base
// schema and a version row holding the digest of the base schema's files.
void makeUnnumberedDatabase(db::Connection& c) {
    QCryptographicHash h(QCryptographicHash::Sha1);
    const QStringList files = QDir(":/server/schema").entryList({"*.sql"}, QDir::Files, QDir::Name);
    db::Transaction t(c);
    for (const QString& f : files) {
        const QString text = readResource(":/server/schema/" + f);
        h.addData(text.toUtf8());
        server::runScript(c, text);
    }
    c.execute("CREATE TABLE tbVizivedurSchema (SchemaVersion VARCHAR(40) NOT NULL)");
    c.execute("INSERT INTO tbVizivedurSchema (SchemaVersion) VALUES (?)",
              {QStringLiteral("1-") + QString::fromLatin1(h.result().toHex().left(10))});
    t.commit();
}

// The demo files that run on the base schema, each in its own transaction:
// a file written for tables or columns of a later step is left out (it is
// loaded with the schema it needs by every fresh database).
void loadBaseDemo(db::Connection& c) {
    for (const QString& f : QDir(":/server/demo").entryList({"*.sql"}, QDir::Files, QDir::Name)) {
        db::Transaction t(c);
        try {
            server::runScript(c, readResource(":/server/demo/" + f));
            t.commit();
        } catch (const db::Error&) {
            t.rollback();
        }
    }
}

// Every row of every table, as text, by table.
QMap<QString, QList<QStringList>> dump(db::Connection& c) {
    QMap<QString, QList<QStringList>> out;
    for (const QString& table : server::tableNames(c)) {
        db::Recordset r = c.open(QStringLiteral("SELECT * FROM %1").arg(table));
        QList<QStringList> rows;
        for (; !r.eof(); r.moveNext()) {
            QStringList row;
            for (int i = 0; i < r.fieldCount(); ++i) row << r.text(i);
            rows << row;
        }
        std::sort(rows.begin(), rows.end());
        out.insert(table, rows);
    }
    return out;
}

// Writes upgrade steps (file name -> script) into a fresh folder.
QString stepFolder(const QString& name, const QMap<QString, QString>& steps) {
    const QString dir = TestDb::tempDir() + "/" + name;
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    for (auto it = steps.cbegin(); it != steps.cend(); ++it) {
        QFile f(dir + "/" + it.key());
        if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(f.fileName()));
        f.write(it.value().toUtf8());
    }
    return dir;
}

const QString kAddColumn = QStringLiteral("ALTER TABLE tbPasswordMain ADD COLUMN PasswordChanged {DATETIME};\n");
const QString kNewTable = QStringLiteral(
    "CREATE TABLE tbUpgradeProbe (ProbeID {AUTOINC}, Note VARCHAR(20) NOT NULL);\n"
    "INSERT INTO tbUpgradeProbe (Note) SELECT EmployeeID FROM tbPasswordMain WHERE EmployeeID = 'ADMIN';\n");

int count(db::Connection& c, const QString& table) {
    return c.open(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(table)).toInt("n");
}

} // namespace

class TstUpgrades : public QObject {
    Q_OBJECT
private slots:
    void init() { TestDb::fresh(); }
    void cleanup() {
        if (TestDb::postgres())
            TestDb::connection().execute(
                QStringLiteral("DROP SCHEMA IF EXISTS %1_up CASCADE").arg(TestDb::settings().schema));
    }

    // The embedded steps and two test steps (one changing a table that holds
    // rows) each bring an unnumbered database up with every row kept.
    void unnumberedDatabaseIsUpgradedWithItsRowsKept_data() {
        QTest::addColumn<bool>("embedded");
        QTest::newRow("this program's steps") << true;
        QTest::newRow("a new column and a new table") << false;
    }
    void unnumberedDatabaseIsUpgradedWithItsRowsKept() {
        QFETCH(bool, embedded);
        auto c = emptyDatabase();
        makeUnnumberedDatabase(*c);
        loadBaseDemo(*c);
        c->execute("INSERT INTO tbVizivedur_UserLogin (logsequence, EmployeeID, Remarks) VALUES (41, 'ADMIN', 'kept')");
        QCOMPARE(server::databaseVersion(*c), 1);
        const auto before = dump(*c);
        QVERIFY(count(*c, "tbPasswordMain") > 0);

        const QList<server::UpgradeStep> steps =
            embedded ? server::upgradeSteps()
                     : server::upgradeSteps(stepFolder(
                           "steps", {{"0002_password_changed.sql", kAddColumn}, {"0040_probe.sql", kNewTable}}));
        const int target = steps.isEmpty() ? 1 : steps.last().number;
        server::upgradeSchema(*c, steps);

        QCOMPARE(server::databaseVersion(*c), target);
        QCOMPARE(c->open("SELECT SchemaVersion FROM tbVizivedurSchema").text(0), QString::number(target));
        const auto after = dump(*c);
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (it.key() == "tbvizivedurschema") continue;
            const QList<QStringList> rows = after.value(it.key());
            QCOMPARE(rows.size(), it.value().size());
            for (int i = 0; i < rows.size(); ++i) // a new column comes last
                QCOMPARE(rows[i].mid(0, it.value()[i].size()), it.value()[i]);
        }
        if (embedded) {
            // The same tables as a database made new by this program.
            QCOMPARE(server::tableNames(*c), server::tableNames(TestDb::connection()));
        } else {
            QCOMPARE(c->open("SELECT Note FROM tbUpgradeProbe").text(0), QString("ADMIN"));
            QCOMPARE(server::appliedSteps(*c),
                     (QMap<int, QString>{{1, "base"}, {2, "password_changed"}, {40, "probe"}}));
        }
        server::upgradeSchema(*c, steps); // a second start changes nothing
        QCOMPARE(dump(*c).value("tbvizivedurupgrades").size(), after.value("tbvizivedurupgrades").size());
    }

    // Fund payments written before payments named their line: the upgrade
    // names the line where the visit's slip holds the item under the
    // payment's department on one live charge row only (an exam, a fee of
    // the doctors' department, a stock line of its charging section); a
    // payment of an item the slip holds twice is left without one.
    void fundPaymentsWrittenBeforeNameTheirLineWhereOnlyOneFits() {
        auto c = emptyDatabase();
        QList<server::UpgradeStep> before, all = server::upgradeSteps();
        for (const server::UpgradeStep& s : all)
            if (s.number < 410) before << s;
        server::createSchema(*c, before);
        const auto charge = [&](const QString& kind, const QString& revenue, const QString& line, const QString& item,
                                const QString& reversalOf = {}) {
            c->execute("INSERT INTO tbRadioCharges (RefNum, LineKind, RevenueID, LineRevenueID, ItemID, IdNum, Amount, "
                       "ReversalOf) VALUES ('C1X', ?, ?, ?, ?, 'V1', 100, ?)",
                       {kind, revenue, line, item,
                        reversalOf.isEmpty() ? QVariant(QMetaType::fromType<qlonglong>()) : QVariant(reversalOf)});
            return c->open("SELECT MAX(ChargeID) AS id FROM tbRadioCharges").text("id");
        };
        const QString exam = charge("C", "XR", "XR", "X1");
        const QString fee = charge("F", "XR", "MD", "D7");
        const QString stock = charge("R", "XR", "CS", "1001");
        charge("C", "XR", "XR", "X2");
        charge("C", "XR", "XR", "X2");
        charge("C", "XR", "XR", "X3", exam); // a reversal row is no line
        const QStringList paid{"XR:X1", "MD:D7", "XR:1001", "XR:X2", "XR:X3"};
        for (const QString& p : paid)
            c->execute("INSERT INTO tbPDAFPayment (IdNum, AccountNum, Amount, RefNum, RevenueID, RequestNum, ItemID) "
                       "VALUES ('V1', 'F1', 100, 'C1X', ?, '1', ?)",
                       {p.section(':', 0, 0), p.section(':', 1)});
        QVERIFY(server::upgradeSchema(*c, all).contains(410));
        const db::Recordset r = c->open("SELECT ChargeID FROM tbPDAFPayment ORDER BY PaymentID");
        QStringList named;
        for (int i = 0; i < r.rowCount(); ++i)
            named << (r.textAt(i, "ChargeID").isEmpty() ? QString("none") : r.textAt(i, "ChargeID"));
        QCOMPARE(named, (QStringList{exam, fee, stock, "none", "none"}));
    }

    // A database of before e-mails were recorded: a result marked "2" (only
    // an e-mail writes it) counts as e-mailed, a "1" (printed or e-mailed)
    // does not; the shipped closing text that ended in mid-sentence and the
    // settings' names are mended, a site's own texts are kept.
    void resultEmailsBeforeTheRecordAndTheEmailTexts_data() {
        QTest::addColumn<QString>("closing");
        QTest::addColumn<QString>("after");
        QTest::newRow("shipped") << "Result of your examination: "
                                 << "The result of your examination is attached as a PDF file.";
        QTest::newRow("the site's own") << "Thank you. St. Luke's"
                                        << "Thank you. St. Luke's";
    }
    void resultEmailsBeforeTheRecordAndTheEmailTexts() {
        QFETCH(QString, closing);
        QFETCH(QString, after);
        auto c = emptyDatabase();
        QList<server::UpgradeStep> before, all = server::upgradeSteps();
        for (const server::UpgradeStep& s : all)
            if (s.number < 463) before << s;
        server::createSchema(*c, before);
        c->execute("INSERT INTO tbrissettings (SettingID, SettingName, SettingValue) VALUES (17, 'E-Mail Prefix "
                   "Text', ?), (18, 'E-Mail Text', 'results@site.example')",
                   {closing});
        for (const char* mark : {"1", "2"})
            c->execute("INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, HospNum, IdNum, isReleased) VALUES "
                       "(?, 'XR', 'H1', 'V1', ?)",
                       {QString("R") + mark, QString(mark)});
        QVERIFY(server::upgradeSchema(*c, all).contains(463));
        const db::Recordset e = c->open("SELECT RequestNum, HospNum, RevenueID FROM tbRISResultEmails");
        QCOMPARE(e.rowCount(), 1);
        QCOMPARE(e.text("RequestNum") + "|" + e.text("HospNum") + "|" + e.text("RevenueID"), QString("R2|H1|XR"));
        const db::Recordset set = c->open("SELECT SettingName, SettingValue FROM tbrissettings ORDER BY SettingID");
        QCOMPARE(set.textAt(0, "SettingName"), QString("E-Mail Closing Text"));
        QCOMPARE(set.textAt(0, "SettingValue"), after);
        QCOMPARE(set.textAt(1, "SettingName"), QString("E-Mail Sender"));
        QCOMPARE(set.textAt(1, "SettingValue"), QString("results@site.example"));
    }

    // Steps a database lacks are applied, also below its highest one (step
    // numbers are allotted in ranges, so they arrive out of order).
    void onlyTheMissingStepsAreApplied() {
        auto c = emptyDatabase();
        const auto first = server::upgradeSteps(
            stepFolder("a", {{"0002_probe.sql", kNewTable}, {"0009_nine.sql", "CREATE TABLE tbNine (n INTEGER);\n"}}));
        server::createSchema(*c, first);
        QCOMPARE(server::databaseVersion(*c), 9);
        c->execute("INSERT INTO tbNine (n) VALUES (9)");
        const auto second =
            server::upgradeSteps(stepFolder("b", {{"0002_probe.sql", kNewTable},
                                                  {"0005_five.sql", "INSERT INTO tbNine (n) VALUES (5);\n"},
                                                  {"0009_nine.sql", "CREATE TABLE tbNine (n INTEGER);\n"},
                                                  {"0012_twelve.sql", "INSERT INTO tbNine (n) VALUES (12);\n"}}));
        QCOMPARE(server::upgradeSchema(*c, second), (QList<int>{5, 12}));
        QCOMPARE(c->open("SELECT COUNT(*) AS n FROM tbNine").toInt("n"), 3);
        QCOMPARE(server::databaseVersion(*c), 12);
        QCOMPARE(count(*c, "tbUpgradeProbe"), 0); // step 2 did not run again
    }

    // A database with every step applied is checked in a few statements, with
    // no transaction or lock for each step: every workstation's start runs it.
    void anUpToDateDatabaseIsCheckedInAFewStatements() {
        auto c = emptyDatabase();
        const auto steps = server::upgradeSteps(
            stepFolder("c", {{"0002_probe.sql", kNewTable}, {"0009_nine.sql", "CREATE TABLE tbNine (n INTEGER);\n"}}));
        server::createSchema(*c, steps);
        c->clearSent();
        c->setRecording(true);
        QCOMPARE(server::upgradeSchema(*c, steps), QList<int>{});
        c->setRecording(false);
        QStringList sent;
        for (const db::Sent& s : c->sent()) sent << s.text;
        QVERIFY2(sent.size() <= 6, qPrintable(sent.join("\n")));
        for (const QString& s : sent) QVERIFY2(!s.contains("LOCK", Qt::CaseInsensitive), qPrintable(s));
    }

    // A step that fails is rolled back whole; the database stays at the step
    // before it and a corrected program completes the upgrade.
    void failedStepLeavesThePreviousVersion() {
        auto c = emptyDatabase();
        server::createSchema(*c, {});
        const auto broken = server::upgradeSteps(stepFolder(
            "broken",
            {{"0002_probe.sql", kNewTable},
             {"0003_half.sql", "CREATE TABLE tbHalf (n INTEGER);\nINSERT INTO tbNoSuchTable (n) VALUES (1);\n"}}));
        QVERIFY_THROWS_EXCEPTION(db::Error, server::upgradeSchema(*c, broken));
        QCOMPARE(server::databaseVersion(*c), 2);
        QVERIFY(!server::tableNames(*c).contains("tbhalf"));
        QCOMPARE(c->transactionDepth(), 0);
        const auto fixed = server::upgradeSteps(stepFolder(
            "fixed", {{"0002_probe.sql", kNewTable}, {"0003_half.sql", "CREATE TABLE tbHalf (n INTEGER);\n"}}));
        QCOMPARE(server::upgradeSchema(*c, fixed), QList<int>{3});
        QVERIFY(server::tableNames(*c).contains("tbhalf"));
    }

    // A database upgraded by a newer program is refused before anything is
    // changed, with a message naming both versions.
    void newerDatabaseIsRefused() {
        auto made = emptyDatabase();
        db::Connection& c = *made;
        server::createSchema(c);
        c.execute(c.dialect().expandDdl(
            "INSERT INTO tbVizivedurUpgrades (StepNumber, StepName, AppliedAt) VALUES (9990, 'future', {NOW})"));
        const auto before = dump(c);
        try {
            server::prepareDatabase(c);
            QFAIL("a newer database was accepted");
        } catch (const db::Error& e) {
            QCOMPARE(e.kind(), db::Error::Version);
            QVERIFY2(e.description().contains("version 9990"), qPrintable(e.description()));
            QVERIFY2(e.description().contains(QStringLiteral("schema version %1)").arg(server::schemaVersion())),
                     qPrintable(e.description()));
            QVERIFY(e.description().contains("future"));
        }
        QCOMPARE(dump(c), before);
    }

    // A version row this program does not know, without a record of steps.
    void unknownVersionIsRefused() {
        auto c = emptyDatabase();
        makeUnnumberedDatabase(*c);
        c->execute("UPDATE tbVizivedurSchema SET SchemaVersion = '0-old'");
        try {
            server::prepareDatabase(*c);
            QFAIL("a database of an unknown version was accepted");
        } catch (const db::Error& e) {
            QCOMPARE(e.kind(), db::Error::Version);
            QVERIFY(e.description().contains("0-old"));
            QVERIFY(e.description().contains(QString::number(server::schemaVersion())));
        }
        QVERIFY(!server::tableNames(*c).contains("tbvizivedurupgrades"));
    }

    void badStepNamesAreRefused_data() {
        QTest::addColumn<QStringList>("files");
        QTest::newRow("no number") << QStringList{"probe.sql"};
        QTest::newRow("three digits") << QStringList{"002_probe.sql"};
        QTest::newRow("the base's number") << QStringList{"0001_probe.sql"};
        QTest::newRow("a dash") << QStringList{"0002-probe.sql"};
        QTest::newRow("one number twice") << QStringList{"0002_a.sql", "0002_b.sql"};
    }
    void badStepNamesAreRefused() {
        QFETCH(QStringList, files);
        QMap<QString, QString> steps;
        for (const QString& f : files) steps.insert(f, "CREATE TABLE tbX (n INTEGER);\n");
        QVERIFY_THROWS_EXCEPTION(db::Error, server::upgradeSteps(stepFolder("bad", steps)));
    }
};

RIS_TEST(TstUpgrades)
#include "tst_upgrades.moc"
