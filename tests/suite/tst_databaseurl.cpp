// How a connection failure names the database tried: the URL as a user
// would write it again (host and port, or the socket folder), never the password.
#include "support/testrunner.h"

#include <db/connection.h>
#include <suite/DatabaseUrl.h>
#include <suite/clsCurrentUser.h>

#include <QTest>

class TstDatabaseUrl : public QObject {
    Q_OBJECT
private slots:
    void shownWithoutThePassword_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("shown");
        QTest::newRow("host and port") << "postgresql://ris:s3cret@dbhost:5432/vizivedur"
                                       << "postgresql://ris@dbhost:5432/vizivedur";
        QTest::newRow("host only") << "postgresql://ris:s3cret@dbhost/vizivedur"
                                   << "postgresql://ris@dbhost/vizivedur";
        QTest::newRow("socket folder") << "postgresql://ris:s3cret@/vizivedur?host=/run/postgresql"
                                       << "postgresql://ris@/vizivedur?host=/run/postgresql";
        QTest::newRow("socket folder, no user") << "postgresql:///vizivedur?host=/tmp/pg"
                                                << "postgresql:///vizivedur?host=/tmp/pg";
        QTest::newRow("embedded file") << "/home/ris/vizivedur.db"
                                       << "/home/ris/vizivedur.db";
    }
    void shownWithoutThePassword() {
        QFETCH(QString, url);
        QFETCH(QString, shown);
        const db::ConnectionSettings s = db::ConnectionSettings::fromUrl(url);
        QCOMPARE(suite::DatabaseUrlForDisplay(s), shown);
        // What is shown reads back as the same database.
        const db::ConnectionSettings again = db::ConnectionSettings::fromUrl(shown);
        QCOMPARE(again.driver, s.driver);
        QCOMPARE(again.host, s.host);
        QCOMPARE(again.port, s.port);
        QCOMPARE(again.user, s.user);
        QCOMPARE(again.database, s.database);
        QVERIFY(again.password.isEmpty());
    }

    // A login that cannot reach the server says which database it tried.
    void failedLoginNamesTheDatabase() {
        const db::ConnectionSettings s =
            db::ConnectionSettings::fromUrl("postgresql://ris:s3cret@/vizivedur?host=/nonexistent/socket/folder");
        suite::clsCurrentUser user(std::make_shared<db::Connection>(s));
        QString refusal;
        QVERIFY(!user.login("ADMIN", "admin", &refusal));
        QVERIFY2(refusal.startsWith("Cannot connect to the database "
                                    "postgresql://ris@/vizivedur?host=/nonexistent/socket/folder:\n"),
                 qPrintable(refusal));
        QVERIFY(!refusal.contains("s3cret"));
        QVERIFY(!user.Connected);
    }
};

RIS_TEST(TstDatabaseUrl)
#include "tst_databaseurl.moc"
