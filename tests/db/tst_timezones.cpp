// Date-times with the workstation in another time zone than the server: a
// value reads back exactly as written and the server's clock is its own
// wall-clock time.
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>

#include <QTest>
#include <QTimeZone>
#include <ctime>

using tst::TestDb;

namespace {
void setWorkstationZone(const QByteArray& tz) {
    if (tz.isNull()) qunsetenv("TZ");
    else qputenv("TZ", tz);
    tzset();
}

// The server's zone: the session's on PostgreSQL; the embedded database's
// server is the workstation itself.
QTimeZone serverZone(db::Connection& c) {
    if (!TestDb::postgres()) return QTimeZone::systemTimeZone();
    return QTimeZone(c.open("SHOW TimeZone").text(0).toUtf8());
}
} // namespace

class TstTimezones : public QObject {
    Q_OBJECT
    QByteArray savedTz_;

private slots:
    // The workstation is put 8 hours (or 5 behind) away from the server.
    void initTestCase() {
        savedTz_ = qgetenv("TZ");
        if (!qEnvironmentVariableIsSet("TZ")) savedTz_ = QByteArray();
        db::Connection& c = TestDb::fresh();
        const QByteArray far = serverZone(c).id() == "Asia/Manila" ? "America/Lima" : "Asia/Manila";
        if (TestDb::postgres()) setWorkstationZone(far);
        QVERIFY(!TestDb::postgres() || QTimeZone::systemTimeZone().offsetFromUtc(QDateTime::currentDateTimeUtc()) !=
                                           serverZone(c).offsetFromUtc(QDateTime::currentDateTimeUtc()));
    }
    void cleanupTestCase() { setWorkstationZone(savedTz_); }
    void init() { TestDb::fresh(); }

    void dateTimesReadBackAsWritten_data() {
        QTest::addColumn<QDateTime>("when");
        QTest::newRow("afternoon") << QDateTime(QDate(2025, 4, 21), QTime(14, 5, 9));
        QTest::newRow("just after midnight") << QDateTime(QDate(2025, 1, 1), QTime(0, 0, 1));
        QTest::newRow("just before midnight") << QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59));
        QTest::newRow("leap day") << QDateTime(QDate(2024, 2, 29), QTime(7, 30, 0));
    }
    void dateTimesReadBackAsWritten() {
        QFETCH(QDateTime, when);
        db::execute("INSERT INTO tbVizivedur_UserLogin (logsequence, EmployeeID, LogInDate) VALUES (?, ?, ?)",
                    {1, "ADMIN", when});
        db::Recordset r = db::open("SELECT LogInDate FROM tbVizivedur_UserLogin WHERE LogInDate = ?", {when});
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.text("LogInDate"), when.toString("yyyy-MM-dd HH:mm:ss"));
        QCOMPARE(r.toDateTime("LogInDate"), when);
        // Written as text by another client: read as the same wall-clock time.
        db::execute("UPDATE tbVizivedur_UserLogin SET LogOutDate = '2025-06-30 18:45:00'");
        QCOMPARE(db::open("SELECT LogOutDate FROM tbVizivedur_UserLogin").text(0), QString("2025-06-30 18:45:00"));
    }

    // serverNow() and the schema's {NOW} default are the server's wall clock.
    void serverNowIsTheServersWallClock() {
        db::Connection& c = db::connection();
        const QDateTime expected = QDateTime::currentDateTimeUtc().toTimeZone(serverZone(c));
        const QDateTime now = db::serverNow();
        const QDateTime wall(expected.date(), expected.time());
        QVERIFY2(qAbs(now.secsTo(wall)) < 120,
                 qPrintable(now.toString(Qt::ISODate) + " vs " + wall.toString(Qt::ISODate)));
        db::execute("INSERT INTO tbVizivedur_UserLogin (logsequence, EmployeeID, LogInDate) VALUES (?, ?, ?)",
                    {1, "ADMIN", now});
        QCOMPARE(db::open("SELECT LogInDate FROM tbVizivedur_UserLogin").toDateTime("LogInDate"), now);
    }

    // A PGTZ in the workstation's environment does not move the session's zone.
    void workstationZoneVariableIsNotTheSessions() {
        if (!TestDb::postgres()) QSKIP("the session's zone is a server setting");
        const QTimeZone server = serverZone(db::connection());
        qputenv("PGTZ", server.id() == "Asia/Tokyo" ? "Europe/Paris" : "Asia/Tokyo");
        db::Connection other(TestDb::settings());
        other.open();
        qunsetenv("PGTZ");
        QCOMPARE(QTimeZone(other.open("SHOW TimeZone").text(0).toUtf8()).id(), server.id());
    }
};

RIS_TEST(TstTimezones)
#include "tst_timezones.moc"
