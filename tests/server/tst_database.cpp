// Creating, versioning and filling the database.
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <server/database.h>

#include <QTest>

using tst::TestDb;

class TstDatabase : public QObject {
    Q_OBJECT
private slots:
    // Each test starts on a fresh database with no demo loaded unless it loads one itself.
    void init() { TestDb::fresh(); }

    // A database already at this version is prepared without error, and its stored SchemaVersion
    // text equals `schemaVersion()`.
    void preparedDatabaseOfThisVersionIsAccepted() {
        server::prepareDatabase(TestDb::connection()); // must not throw
        QCOMPARE(db::open("SELECT SchemaVersion FROM tbVizivedurSchema").text(0),
                 QString::number(server::schemaVersion()));
    }

    // The `true` argument asks for the demo. At least seven revenue rows show the demo was loaded,
    // and a second prepare on the same file does not throw.
    void emptyFileDatabaseIsCreatedWithTheDemoWhenAsked() {
        if (TestDb::postgres()) QSKIP("an empty file database is an embedded-database case");
        db::ConnectionSettings s;
        s.database = TestDb::tempDir() + "/new.db";
        db::Connection c(s);
        c.open();
        server::prepareDatabase(c, true);
        QVERIFY(c.open("SELECT COUNT(*) AS n FROM tbVizivedurRevenues").toInt("n") >= 7);
        server::prepareDatabase(c, true); // a second start accepts it
    }

    // The demo has seven IMG sections, and ADMIN's stored password is not the plain text "admin".
    void demoHasTheSevenSectionsAndScrambledPasswords() {
        TestDb::loadDemo();
        db::Recordset r = db::open("SELECT Gtype FROM tbVizivedurRevenues WHERE DeptNum = 'IMG' ORDER BY Gtype");
        QCOMPARE(r.rowCount(), 7);
        db::Recordset u = db::open("SELECT Password FROM tbPasswordMain WHERE EmployeeID = 'ADMIN'");
        QVERIFY(!u.text("Password").isEmpty());
        QVERIFY(u.text("Password") != "admin");
    }

    // The semicolons in the comment line and in the quoted 'a;b' must not end a statement, so the
    // first row reads back as "a;b".
    void scriptsSplitOnlyAtStatementEnds() {
        TestDb::exec("-- a comment; with a semicolon\n"
                     "INSERT INTO tblBatchLineCodes (lineNumber, lineCode)\n"
                     "  VALUES (1, 'a;b');\n"
                     "INSERT INTO tblBatchLineCodes (lineNumber, lineCode) VALUES (2, 'c');\n");
        QCOMPARE(db::open("SELECT lineCode FROM tblBatchLineCodes ORDER BY lineNumber").text(0), QString("a;b"));
    }
};

RIS_TEST(TstDatabase)
#include "tst_database.moc"
