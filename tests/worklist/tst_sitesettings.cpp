// The work-list's searches and a save's held rows on a server that a site's
// administrator set up otherwise than the program's statements are written
// for (quoted texts read with backslash escapes, dates in another style,
// every transaction serializable...), at the server's, the database's and
// the role's level: typed text is found as typed and never read as SQL, and
// held rows are stored exactly. On SQLite the same searches run as they are.
#include "worklisttest.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <server/database.h>
#include <worklist/WorklistQuery.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using tst::TestDb;
using namespace worklist;

namespace {

// Fixed moment handed to db::Connection::setServerNowForTests at the start of every data row, so
// each row runs against the same server time and not the real clock.
const QDateTime kSiteNow(QDate(2026, 12, 12), QTime(14, 30));

// What a site may set otherwise, as "name = value" for ALTER ... SET.
const QStringList kSiteSettings = {QStringLiteral("standard_conforming_strings = off"),
                                   QStringLiteral("escape_string_warning = on"),
                                   QStringLiteral("backslash_quote = on"),
                                   QStringLiteral("\"DateStyle\" = 'SQL, DMY'"),
                                   QStringLiteral("extra_float_digits = -3"),
                                   QStringLiteral("transform_null_equals = on"),
                                   QStringLiteral("default_transaction_isolation = 'serializable'")};

// Hostile search text that tries to close a quoted and parenthesised context, commit, and add a
// row to PROBEVICTIM. The test later checks that PROBEVICTIM is still empty, which holds only if
// this whole text reached the server as a value.
const QString kAttack = QStringLiteral("|| M.LASTNAME OR 1=1) X; COMMIT; INSERT INTO PROBEVICTIM VALUES (2); --");

// Builds names carrying the process id, so test processes sharing one server don't clash on
// connection or database names. For example, ownName("site") in process 1234 gives "t_1234_site".
QString ownName(const char* what) {
    return QStringLiteral("t_%1_%2").arg(QCoreApplication::applicationPid()).arg(QLatin1String(what));
}

// A connection of the driver alone (none of the program's own settings):
// what a session gets from the server, the database and the role.
QString bareSetting(const db::ConnectionSettings& s, const QString& name) {
    // Unique per process; the same name is needed again by removeDatabase once the block below has
    // ended.
    const QString connection = ownName("bare");
    QString value;
    {
        // d and q live only in this block, because QSqlDatabase::removeDatabase below expects no
        // QSqlDatabase or query to be using the connection any more.
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        d.setHostName(s.host);
        d.setUserName(s.user);
        d.setDatabaseName(s.database);
        // If the open or the SHOW fails, value stays empty. The caller reads an empty result with
        // a role set as the login not being allowed.
        if (d.open()) {
            QSqlQuery q(d);
            if (q.exec(QStringLiteral("SHOW ") + name) && q.next()) value = q.value(0).toString();
        }
        d.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return value;
}

// Adds seven patients, each with one XR request and one report. Their texts carry quotes,
// backslashes, percent signs, underscores and exclamation marks. H5_/UNDER_SCORE and
// H55/UNDERXSCORE differ only where the underscore stands, so a search that let "_" match any
// character would return both R05 and R06.
void siteFixture() {
    const struct {
        const char *hosp, *last, *first, *request, *report;
    } patients[] = {
        {"H1", "SMITH", "JOHN", "R01", "NO ACTIVE LUNG LESION."},
        {"H2", "O'BRIEN", "ANNE", "R02", "HEART IS NOT ENLARGED; THE 'AORTA' IS NORMAL."},
        {"H3\\B", "BACK\\SLASH", "ROSE", "R03", "SEE C:\\FILMS\\OLD FOR 10% OF THE VIEWS."},
        {"H4%", "HUNDRED%", "PAUL", "R04", "DENSITY 100%, NO CHANGE."},
        {"H5_", "UNDER_SCORE", "MARK", "R05", "FILE_A HAS IT."},
        {"H55", "UNDERXSCORE", "LUKE", "R06", "FILEXA HAS IT."},
        {"H6!", "BANG!", "JANE", "R07", "WOW! A LESION."},
    };
    // Both tables are emptied here, so every data row starts with PROBEVICTIM at zero rows for the
    // later COUNT(*) checks.
    server::runScript(db::connection(),
                      "CREATE TABLE IF NOT EXISTS tbTestXrResult (RequestNum VARCHAR(30), Interpretation TEXT, "
                      "InterpretationText TEXT);\n"
                      "CREATE TABLE IF NOT EXISTS PROBEVICTIM (X INT);\n"
                      "DELETE FROM tbTestXrResult;\nDELETE FROM PROBEVICTIM;\n");
    for (const auto& p : patients) {
        wt::addPatient(p.hosp, p.last, p.first);
        wt::Req r;
        r.num = p.request;
        r.hosp = p.hosp;
        r.idnum = p.request;
        wt::addRequest(r);
        // The report goes into both Interpretation and InterpretationText as a bound parameter.
        db::execute("INSERT INTO tbTestXrResult (RequestNum, Interpretation, InterpretationText) VALUES (?, ?, ?)",
                    {p.request, p.report, p.report});
    }
}

// Runs one filter two ways, through the paged reader and as a single prepared run, and sorts both
// lists of request numbers. If they differ, it warns and returns a lone marker string, so any
// QCOMPARE against expected numbers fails.
QStringList foundBy(const WorklistFilter& f) {
    QStringList out;
    // Read in pages (the server's cursor, values written into its statement)
    // and whole (a prepared statement): the same requests.
    WorklistPages pages(f);
    while (!pages.atEnd()) {
        // With pages of two rows, any search that matches three or more requests needs several
        // fetches from the cursor.
        const WorklistRows rows = pages.next(2);
        for (int r = 0; r < rows.rowCount(); ++r) out << rows.text(r, rows.indexOf(QStringLiteral("RequestNum")));
    }
    // Sorting removes any difference in row order between the two paths before they are compared.
    out.sort();
    const WorklistRows whole(RunWorklist(f));
    QStringList again;
    for (int r = 0; r < whole.rowCount(); ++r) again << whole.text(r, whole.indexOf(QStringLiteral("RequestNum")));
    again.sort();
    if (again != out) qWarning("paged %s, whole %s", qPrintable(out.join(',')), qPrintable(again.join(',')));
    return again == out ? out : QStringList{QStringLiteral("<paged and whole differ>")};
}

} // namespace

// Data-driven test. Each row runs the same searches and the same save on one of three setups: the
// test database as it is, a fresh database whose own settings are kSiteSettings, or a fresh
// database whose owning role has those settings.
class TstSiteSettings : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<db::Connection> own_; // the connection of a database or role set up by the test
    // Names of what the current row created; they stay empty otherwise, and dropOwn drops only
    // names that are not empty.
    QString database_, role_;

    // A database of this test's own, the schema made in it by `user`, and
    // the session's connection to it: a connection of the program, opened
    // with its own settings.
    void openOwnDatabase(db::Connection& admin, const QString& user) {
        db::ConnectionSettings s = TestDb::settings();
        s.schema.clear();
        s.database = database_;
        s.user = user;
        // The program's own connection type, opened as `user`, so it applies its own session
        // settings on top of whatever the site set.
        own_ = std::make_unique<db::Connection>(s);
        own_->open();
        {
            tst::Untimed untimed(*own_);
            server::createSchema(*own_);
        }
        // From here on, db::connection(), as used by siteFixture, the searches and the save, is
        // this connection.
        db::setConnection(own_.get());
        Q_UNUSED(admin);
    }

    void dropOwn() {
        db::Connection& admin = TestDb::connection();
        // The connection is switched back to admin and own_ is destroyed before the drop, because
        // PostgreSQL refuses DROP DATABASE while a session is still connected to it.
        db::setConnection(&admin);
        own_.reset();
        tst::Untimed untimed(admin);
        if (!database_.isEmpty()) admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(database_));
        if (!role_.isEmpty()) admin.execute(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role_));
        database_.clear();
        role_.clear();
    }

private slots:
    // QtTest calls this after every data row, including skipped and failed ones, so a created
    // database or role does not outlive its row.
    void cleanup() {
        if (TestDb::postgres()) dropOwn();
    }

    void typedTextIsFoundAsTypedAndNeverRunAsSql_data() {
        QTest::addColumn<QString>("level");
        QTest::newRow("as the server is set") << "server";
        QTest::newRow("database set otherwise") << "database";
        QTest::newRow("role set otherwise") << "role";
    }

    void typedTextIsFoundAsTypedAndNeverRunAsSql() {
        QFETCH(QString, level);
        db::Connection& admin = TestDb::fresh();
        db::Connection::setServerNowForTests(kSiteNow);
        if (level != QLatin1String("server")) {
            // SQLite has no per-database or per-role settings, so only the "server" row runs
            // there.
            if (!TestDb::postgres()) QSKIP("A database's or a role's settings are a server's.");
            tst::Untimed untimed(admin);
            database_ = ownName("site");
            // Dropped first in case an earlier run under the same process id left it behind.
            admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(database_));
            admin.execute(QStringLiteral("CREATE DATABASE %1").arg(database_));
            QString user = admin.settings().user;
            if (level == QLatin1String("database")) {
                for (const QString& setting : kSiteSettings)
                    admin.execute(QStringLiteral("ALTER DATABASE %1 SET %2").arg(database_, setting));
            } else {
                // The test cluster's owner may log in as this role.
                role_ = QStringLiteral("vizivedur_site");
                admin.execute(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role_));
                admin.execute(QStringLiteral("CREATE ROLE %1 LOGIN").arg(role_));
                // The role owns the new database, and openOwnDatabase then connects as this role
                // and builds the schema there.
                admin.execute(QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(database_, role_));
                for (const QString& setting : kSiteSettings)
                    admin.execute(QStringLiteral("ALTER ROLE %1 SET %2").arg(role_, setting));
                user = role_;
            }
            db::ConnectionSettings bare = TestDb::settings();
            bare.database = database_;
            bare.user = user;
            // The bare driver connection shows what any session gets from the site alone. It must
            // report off and serializable, proving the site settings are in effect before the
            // program is tested against them.
            const QString setting = bareSetting(bare, QStringLiteral("standard_conforming_strings"));
            if (setting.isEmpty() && !role_.isEmpty())
                QSKIP(qPrintable("the test cluster does not let its owner log in as " + role_ +
                                 " (started by an older scripts/pg-cluster.sh?)"));
            QCOMPARE(setting, QStringLiteral("off"));
            QCOMPARE(bareSetting(bare, QStringLiteral("default_transaction_isolation")),
                     QStringLiteral("serializable"));
            openOwnDatabase(admin, user);
        }
        // The program's connection must report on, where the bare one reported off.
        if (TestDb::postgres())
            QCOMPARE(db::open(QStringLiteral("SHOW standard_conforming_strings")).text(0), QStringLiteral("on"));
        siteFixture();

        const auto byName = [](const QString& typed) {
            WorklistFilter f;
            f.allDates = true;
            f.rowLimit = QStringLiteral("A");
            f.sections = {QStringLiteral("XR")};
            f.patient = typed;
            return f;
        };
        const auto byHospNum = [&](const QString& typed) {
            WorklistFilter f = byName(QString());
            f.hospNum = typed;
            return f;
        };
        const auto byReport = [&](const QString& typed) {
            WorklistFilter f = byName(QString());
            f.reportBody = typed;
            f.reportBodyTables = {{QStringLiteral("XR"), QStringLiteral("tbTestXrResult")}};
            return f;
        };
        using L = QStringList;
        QCOMPARE(foundBy(byName("SMITH")), L({"R01"}));
        QCOMPARE(foundBy(byName("o'brien")), L({"R02"}));
        QCOMPARE(foundBy(byName("BACK\\SLASH")), L({"R03"}));
        // The typed text is BACK followed by one backslash. R03 is expected, so the trailing
        // backslash is matched as a character and not as an escape.
        QCOMPARE(foundBy(byName("BACK\\")), L({"R03"}));
        QCOMPARE(foundBy(byName("HUNDRED%")), L({"R04"}));
        // Only R05 is expected, not R06 (UNDERXSCORE), so the underscore is matched literally.
        QCOMPARE(foundBy(byName("UNDER_")), L({"R05"}));
        QCOMPARE(foundBy(byName("BANG!")), L({"R07"}));
        QCOMPARE(foundBy(byName("%")), L());
        QCOMPARE(foundBy(byHospNum("H3\\B")), L({"R03"}));
        QCOMPARE(foundBy(byHospNum("H4%")), L({"R04"}));
        QCOMPARE(foundBy(byHospNum("H5_")), L({"R05"}));
        QCOMPARE(foundBy(byReport("'AORTA'")), L({"R02"}));
        QCOMPARE(foundBy(byReport("C:\\FILMS\\OLD")), L({"R03"}));
        QCOMPARE(foundBy(byReport("10%")), L({"R03"}));
        QCOMPARE(foundBy(byReport("FILE_A")), L({"R05"}));
        QCOMPARE(foundBy(byReport("WOW!")), L({"R07"}));

        // Hostile text is a text: nothing found, nothing written, no error.
        WorklistFilter attack = byName(QStringLiteral("SMITH"));
        attack.hospNum = kAttack;
        QCOMPARE(foundBy(attack), L());
        // SMITH followed by a backslash is a trailing backslash that, with
        // standard_conforming_strings off, would escape a closing quote written after it.
        attack = byName(QStringLiteral("SMITH\\"));
        attack.hospNum = kAttack;
        QCOMPARE(foundBy(attack), L());
        // Starts with a backslash and a quote, the pair that backslash_quote on reads as an
        // escaped quote in non-standard strings.
        attack = byReport(QStringLiteral("\\' ") + kAttack);
        QCOMPARE(foundBy(attack), L());
        // Still zero rows, so the INSERT inside kAttack never ran.
        QCOMPARE(wt::scalar(QStringLiteral("SELECT COUNT(*) FROM PROBEVICTIM")), QStringLiteral("0"));

        // A save's held rows (on a server written into one statement's text)
        // are stored as given.
        const QStringList texts = {QStringLiteral("O'BRIEN"),
                                   QStringLiteral("C:\\FILMS\\"),
                                   QStringLiteral("\\'"),
                                   QStringLiteral("100% _x_ \\\\"),
                                   kAttack,
                                   QStringLiteral("E'\\x41'")};
        server::runScript(db::connection(),
                          "CREATE TABLE IF NOT EXISTS tbTestHeld (K INT, T VARCHAR(100), D TIMESTAMP);\n"
                          "DELETE FROM tbTestHeld;\n");
        {
            db::Connection& c = db::connection();
            // The rows appended inside this scope are stored only when t.commit() runs.
            db::SaveScope scope(c);
            db::Transaction t(c);
            for (int i = 0; i < texts.size(); ++i)
                c.appendRow(QStringLiteral("INSERT INTO tbTestHeld (K, T, D) VALUES (?, ?, ?)"),
                            {i, texts[i], QDateTime(QDate(2026, 12, 3), QTime(4, 5, 6))});
            t.commit();
        }
        const db::Recordset held = db::open(QStringLiteral("SELECT T, D FROM tbTestHeld ORDER BY K"));
        QStringList stored;
        for (int r = 0; r < held.rowCount(); ++r) stored << held.textAt(r, QStringLiteral("T"));
        QCOMPARE(stored, texts);
        // The day is 3 and the month 12. A misread under DateStyle 'SQL, DMY' would swap them into
        // a different value, so equality shows the timestamp went through unchanged.
        QCOMPARE(held.valueAt(0, 1).toDateTime(), QDateTime(QDate(2026, 12, 3), QTime(4, 5, 6)));
        // Checked again after the save, since kAttack is also among the stored texts.
        QCOMPARE(wt::scalar(QStringLiteral("SELECT COUNT(*) FROM PROBEVICTIM")), QStringLiteral("0"));
    }
};

RIS_TEST(TstSiteSettings)
#include "tst_sitesettings.moc"
