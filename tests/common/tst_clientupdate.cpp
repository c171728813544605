// The client-update script written at exit.
#include "support/testdb.h"
#include "support/testrunner.h"

#include <common/ModFunc.h>
#include <db/db.h>

#include <QTest>

using tst::TestDb;

// Cases insert their own hospital row over a pinned server clock, so the date written into the
// script is fixed.
class TstClientUpdate : public QObject {
    Q_OBJECT
private slots:
    void init() {
        TestDb::fresh();
        // Each case writes the database's one hospital row itself.
        db::execute("DELETE FROM tbHospitalInfo");
        db::Connection::setServerNowForTests(QDateTime(QDate(2025, 4, 21), QTime(9, 0)));
    }

    // Only the exact text "1" announces an update; null, empty, "0", "Y" and " 1" do not.
    void onlyExactlyOneAnnouncesAnUpdate_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("update");
        QTest::newRow("null") << QVariant() << false;
        QTest::newRow("empty") << QVariant("") << false;
        QTest::newRow("0") << QVariant("0") << false;
        QTest::newRow("Y") << QVariant("Y") << false;
        QTest::newRow("blank 1") << QVariant(" 1") << false;
        QTest::newRow("1") << QVariant("1") << true;
    }
    void onlyExactlyOneAnnouncesAnUpdate() {
        QFETCH(QVariant, value);
        QFETCH(bool, update);
        db::execute("INSERT INTO tbHospitalInfo (ClientName, isRISUpdateAvail) VALUES ('X', ?)", {value});
        QString script;
        // Only the returned flag is checked here, not the script text.
        QCOMPARE(common::BuildClientUpdate(&script), update);
    }

    void noHospitalRowMeansNoUpdate() {
        QString script;
        // No hospital row means no update.
        QVERIFY(!common::BuildClientUpdate(&script));
    }

    // Lines are written in line-number order, not insertion order. Each lowercase {date} becomes
    // "_" and the pinned date in dotted month.day.year form, and that line gets the switch string
    // appended plus a following line "F". Uppercase {DATE} stays as it is, and a NULL line is
    // written as an empty line.
    void linesAreWrittenInLineOrderWithTheDateMarker() {
        TestDb::exec("INSERT INTO tbHospitalInfo (ClientName, isRISUpdateAvail) VALUES ('X', '1');\n"
                     "INSERT INTO tblBatchLineCodes VALUES (3, 'echo done');\n"
                     "INSERT INTO tblBatchLineCodes VALUES (1, 'copy {date}');\n"
                     "INSERT INTO tblBatchLineCodes VALUES (2, 'Setup{date}');\n"
                     "INSERT INTO tblBatchLineCodes VALUES (4, '{DATE}');\n"
                     "INSERT INTO tblBatchLineCodes VALUES (5, '{date}');\n"
                     "INSERT INTO tblBatchLineCodes VALUES (6, NULL);\n");
        QString script;
        QVERIFY(common::BuildClientUpdate(&script));
        QCOMPARE(script, QString("copy _4.21.2025.exe /c /i /q /h /r /k /y\nF\n"
                                 "Setup_4.21.2025.exe /c /i /q /h /r /k /y\nF\n"
                                 "echo done\n"
                                 "{DATE}\n"
                                 "_4.21.2025.exe /c /i /q /h /r /k /y\nF\n"
                                 "\n"));
    }

    void emptyLineTableStillWritesTheFile() {
        TestDb::exec("INSERT INTO tbHospitalInfo (ClientName, isRISUpdateAvail) VALUES ('X', '1');");
        // With the flag set and no script lines, RunClientUpdate still creates kClientUpdateFile
        // in the temp directory, and the file is empty.
        common::RunClientUpdate();
        QFile f(TestDb::tempDir() + "/" + common::kClientUpdateFile);
        QVERIFY(f.exists());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.size(), 0);
    }
};

RIS_TEST(TstClientUpdate)
#include "tst_clientupdate.moc"
