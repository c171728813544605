// The first start on a new database: schema, version and rows in one
// transaction; demo data only where asked; the first administrator; the
// embedded file private to its user.
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <server/database.h>
#include <suite/clsCurrentUser.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <algorithm>
#include <memory>

using tst::TestDb;

namespace {
// Makes an empty database next to the test one and returns it opened. On PostgreSQL it is a schema
// named after the test schema plus "_new", dropped and created anew. Otherwise it is the file
// first.db in the temp directory, removed first so that each call starts empty.
std::unique_ptr<db::Connection> newDatabase() {
    db::ConnectionSettings s = TestDb::settings();
    if (TestDb::postgres()) {
        s.schema += QStringLiteral("_new");
        TestDb::connection().execute(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(s.schema));
        TestDb::connection().execute(QStringLiteral("CREATE SCHEMA %1").arg(s.schema));
    } else {
        // The file case starts from default settings, so only the file name is set.
        s = db::ConnectionSettings{};
        s.database = TestDb::tempDir() + QStringLiteral("/first.db");
        QFile::remove(s.database);
    }
    auto c = std::make_unique<db::Connection>(s);
    c->open();
    return c;
}

// Returns the first column of the first row as an int, for the COUNT queries.
int rowCount(db::Connection& c, const QString& sql) { return c.open(sql).valueAt(0, 0).toInt(); }

// Writes upgrade step 2, which makes tbProbe and inserts one row, and step 3, which holds
// `lastStep`, into a directory named `name` under the temp directory. It returns what
// `server::upgradeSteps` reads from there. qFatal ends the run if either file cannot be opened.
QList<server::UpgradeStep> steps(const QString& name, const QString& lastStep) {
    const QString dir = TestDb::tempDir() + "/" + name;
    QDir().mkpath(dir);
    QFile a(dir + "/0002_probe.sql"), b(dir + "/0003_last.sql");
    if (!a.open(QIODevice::WriteOnly) || !b.open(QIODevice::WriteOnly)) qFatal("cannot write steps");
    a.write("CREATE TABLE tbProbe (n INTEGER);\nINSERT INTO tbProbe (n) VALUES (1);\n");
    b.write(lastStep.toUtf8());
    return server::upgradeSteps(dir);
}
} // namespace

class TstFirstStart : public QObject {
    Q_OBJECT
private slots:
    void init() { TestDb::fresh(); }
    // Drops the "_new" schema that `newDatabase` may have made, so that the next test's
    // `newDatabase` does not meet it.
    void cleanup() {
        if (TestDb::postgres())
            TestDb::connection().execute(
                QStringLiteral("DROP SCHEMA IF EXISTS %1_new CASCADE").arg(TestDb::settings().schema));
    }

    // A real database gets the schema and the set-up rows, no demo users;
    // the demo comes only when asked for.
    void newDatabaseGetsSetUpRowsAndDemoOnlyWhenAsked_data() {
        QTest::addColumn<bool>("demo");
        QTest::newRow("real database") << false;
        QTest::newRow("demo asked for") << true;
    }
    // `prepareDatabase` returns whether it changed anything. At least 51 settings rows come either
    // way, but users and the demo hospital name only with the demo.
    void newDatabaseGetsSetUpRowsAndDemoOnlyWhenAsked() {
        QFETCH(bool, demo);
        auto c = newDatabase();
        QVERIFY(server::prepareDatabase(*c, demo));
        QCOMPARE(server::databaseVersion(*c), server::schemaVersion());
        QVERIFY(rowCount(*c, "SELECT COUNT(*) FROM tbrissettings") >= 51);
        QVERIFY(rowCount(*c, "SELECT COUNT(*) FROM tbRadioUserSettings") >= 51);
        QCOMPARE(rowCount(*c, "SELECT COUNT(*) FROM tbPasswordMain") > 0, demo);
        QCOMPARE(server::hasUsers(*c), demo);
        // One hospital row: the demo's, or a placeholder that says the name is not set.
        QCOMPARE(rowCount(*c, "SELECT COUNT(*) FROM tbHospitalInfo"), 1);
        const QString company = demo ? "Demo General Hospital" : "Hospital name not set";
        QCOMPARE(c->open("SELECT Company FROM tbHospitalInfo").text("Company"), company);
        // The second prepare passes the opposite demo flag and returns false. The users and the
        // single hospital row stay as the first start left them.
        QVERIFY(!server::prepareDatabase(*c, !demo)); // a second start changes nothing
        QCOMPARE(rowCount(*c, "SELECT COUNT(*) FROM tbPasswordMain") > 0, demo);
        QCOMPARE(rowCount(*c, "SELECT COUNT(*) FROM tbHospitalInfo"), 1);
    }

    // A database made before the hospital row was a set-up row gets the
    // placeholder when it is upgraded; one that has its row keeps it alone.
    void anUpgradedDatabaseGetsAHospitalRowOnlyWhenItHasNone_data() {
        QTest::addColumn<QString>("own"); // the row's name before the upgrade; empty: none
        QTest::newRow("no row") << "";
        QTest::newRow("own row") << "ST. ELSEWHERE";
    }
    // Applies only the steps numbered below 3, giving a database as it was before step 3. It may
    // then insert its own hospital row, and upgrading must leave exactly one row: the placeholder
    // when there was none, otherwise the row it already had.
    void anUpgradedDatabaseGetsAHospitalRowOnlyWhenItHasNone() {
        QFETCH(QString, own);
        auto c = newDatabase();
        QList<server::UpgradeStep> before = server::upgradeSteps();
        before.erase(std::remove_if(before.begin(), before.end(), [](const auto& s) { return s.number >= 3; }),
                     before.end());
        server::createSchema(*c, before);
        QCOMPARE(rowCount(*c, "SELECT COUNT(*) FROM tbHospitalInfo"), 0);
        if (!own.isEmpty()) c->execute("INSERT INTO tbHospitalInfo (ClientName, Company) VALUES ('X', ?)", {own});
        // `upgradeSchema` returns the numbers of the steps it ran, and step 3 must be among them.
        QVERIFY(server::upgradeSchema(*c).contains(3));
        QCOMPARE(rowCount(*c, "SELECT COUNT(*) FROM tbHospitalInfo"), 1);
        QCOMPARE(c->open("SELECT Company FROM tbHospitalInfo").text("Company"),
                 own.isEmpty() ? QString("Hospital name not set") : own);
    }

    // A first start that stops half-way (here: its connection ends in the
    // middle, as when the program is killed) leaves nothing; the next start
    // makes the database whole.
    void interruptedFirstStartIsCompletedByTheNext() {
        // On PostgreSQL step 3 ends its own server session; in the file case it inserts into a
        // missing table. Either way `prepareDatabase` throws, and version 0 shows that even step
        // 2's work was not kept.
        auto c = newDatabase();
        const QString stop = TestDb::postgres() ? "SELECT pg_terminate_backend(pg_backend_pid());\n"
                                                : "INSERT INTO tbNoSuchTable (n) VALUES (1);\n";
        QVERIFY_THROWS_EXCEPTION(db::Error, server::prepareDatabase(*c, steps("stopping", stop), false));
        QCOMPARE(server::databaseVersion(*c), 0); // nothing was kept
        // The same connection object is prepared with a good step 3. It reaches version 3, has
        // tbProbe's single row from step 2, and has the set-up rows.
        QVERIFY(server::prepareDatabase(*c, steps("good", "CREATE TABLE tbLast (n INTEGER);\n"), false));
        QCOMPARE(server::databaseVersion(*c), 3);
        QCOMPARE(rowCount(*c, "SELECT COUNT(*) FROM tbProbe"), 1);
        QVERIFY(rowCount(*c, "SELECT COUNT(*) FROM tbrissettings") >= 51);
    }

    void firstAdministratorCanLogIn() {
        auto c = newDatabase();
        server::prepareDatabase(*c, false);
        // The names are given in mixed case with spaces. They are stored trimmed and in capitals,
        // with the initials of first, middle and last names, "M", "L" and "S", as "MLS".
        server::createAdministrator(*c, "chief", {"Santos", " maria ", "lopez"}, "S3cret!");
        QVERIFY(server::hasUsers(*c));
        // The no-op deleter lets `clsCurrentUser` share the connection while `c` alone owns and
        // deletes it. `c` is declared before `user`, so it outlives it.
        auto shared = std::shared_ptr<db::Connection>(c.get(), [](auto*) {});
        suite::clsCurrentUser user(shared);
        QString why;
        // The code was given as "chief" and logs in as "CHIEF". `why` carries the refusal into the
        // failure text.
        QVERIFY2(user.login("CHIEF", "S3cret!", &why), qPrintable(why));
        QVERIFY(user.CheckUserSettings());
        const QString rights =
            c->open("SELECT EmployeeRights FROM tbRadioUserRights WHERE EmployeeID = 'CHIEF'").text(0);
        // The first administrator's rights start with rights 1 to 3 and include right 51.
        QVERIFY(rights.startsWith("|1|2|3|"));
        QVERIFY(rights.contains("|51|"));
        // The person as named, in the imaging department the program works in.
        const db::Recordset p =
            c->open("SELECT LastName, FirstName, MiddleName, Initial, OriginalDepartment FROM tbPasswordMain");
        QCOMPARE(QStringList({p.text(0), p.text(1), p.text(2), p.text(3), p.text(4)}),
                 QStringList({"SANTOS", "MARIA", "LOPEZ", "MLS", "IMG"}));
    }

    // Each row holds input that must be refused and a piece of the refusal's text. A code or name
    // made only of spaces counts as missing, 51 characters is one over the limit, and "boss"
    // collides with "BOSS" made first.
    void badAdministratorsAreRefused_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::newRow("no code") << " "
                                 << "REYES"
                                 << "ANA"
                                 << "pw"
                                 << "employee code";
        QTest::newRow("no last name") << "A1"
                                      << " "
                                      << "ANA"
                                      << "pw"
                                      << "last and first names";
        QTest::newRow("no first name") << "A1"
                                       << "REYES"
                                       << ""
                                       << "pw"
                                       << "last and first names";
        QTest::newRow("a name too long") << "A1" << QString(51, 'X') << "ANA"
                                         << "pw"
                                         << "at most 50";
        QTest::newRow("no password") << "A1"
                                     << "REYES"
                                     << "ANA"
                                     << "  "
                                     << "may not be empty";
        QTest::newRow("foreign password") << "A1"
                                          << "REYES"
                                          << "ANA" << QString::fromUtf8("密码") << "Windows-1252";
        QTest::newRow("taken code") << "boss"
                                    << "REYES"
                                    << "ANA"
                                    << "pw"
                                    << "is taken";
    }
    void badAdministratorsAreRefused() {
        QFETCH(QString, code);
        QFETCH(QString, lastName);
        QFETCH(QString, firstName);
        QFETCH(QString, password);
        QFETCH(QString, message);
        auto c = newDatabase();
        server::prepareDatabase(*c, false);
        // BOSS is made first so that "taken code" has a code to collide with.
        server::createAdministrator(*c, "BOSS", {"CRUZ", "JOSE", ""}, "first");
        try {
            server::createAdministrator(*c, code, {lastName, firstName, QString()}, password);
            QFAIL("accepted");
        } catch (const db::Error& e) {
            QVERIFY2(e.description().contains(message), qPrintable(e.description()));
        }
        // Exactly one user remains after each refusal, so nothing of the refused administrator was
        // stored.
        QCOMPARE(rowCount(*c, "SELECT COUNT(*) FROM tbPasswordMain"), 1);
    }

    void newEmbeddedFileIsPrivate() {
        if (TestDb::postgres()) QSKIP("a server database has no file of the user's");
        auto c = newDatabase();
        server::prepareDatabase(*c, false);
        const QFileInfo f(c->databaseName());
        QVERIFY(f.size() > 0);
        // The mask 0x0077 covers Qt's read, write and execute flags for group and others. The new
        // file must grant none of them.
        QCOMPARE(int(f.permissions() & QFileDevice::Permissions(0x0077)), 0);
    }
};

RIS_TEST(TstFirstStart)
#include "tst_firststart.moc"
