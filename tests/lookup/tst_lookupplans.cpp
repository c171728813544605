// The look-ups read through their indexes: the planner of each backend
// (EXPLAIN QUERY PLAN on SQLite, EXPLAIN on PostgreSQL) is asked about the
// very statement a look-up sent, with the values it bound, and must name the
// index that serves it. "Contains" look-ups have a trigram index on
// PostgreSQL only; where the extension may not be created the schema step
// still succeeds and the look-ups still answer.
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <server/database.h>

#include <QCoreApplication>
#include <QTest>

using tst::TestDb;

namespace {

// The first query the look-up sent that binds values (its own statement, not
// the server-clock read that may follow it).
db::Sent statementOf(db::Connection& c, const QString& procedure, const QStringList& args) {
    c.clearSent();
    c.setRecording(true);
    c.call(procedure, args);
    c.setRecording(false);
    for (const db::Sent& s : c.sent())
        if (s.kind == db::Sent::Query && !s.args.isEmpty()) return s;
    return {};
}

QString literal(const QVariant& v) {
    if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) return v.toString();
    return QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

// The planner's text for a statement with its values. PostgreSQL cannot
// EXPLAIN a statement with bound values, so the test prepares it ($1, $2 ...)
// and explains its execution with the values as literals, in the plan the
// server keeps for any values (so an index is used for the statement's own
// sake, not for one value's); sequential scans are priced out, since the
// fixture's tables are too small for any index to pay.
QString planOf(db::Connection& c, const db::Sent& s) {
    QStringList lines;
    if (!TestDb::postgres()) {
        const db::Recordset r = c.open(QStringLiteral("EXPLAIN QUERY PLAN ") + s.text, s.args);
        for (const QVariantList& row : r.rows()) lines << db::Recordset::textOf(row.last());
        return lines.join(QLatin1Char('\n'));
    }
    QString sql;
    int n = 0;
    for (const QChar ch : s.text) sql += ch == QLatin1Char('?') ? QStringLiteral("$%1").arg(++n) : QString(ch);
    QStringList values;
    for (const QVariant& v : s.args) values << literal(v);
    static int probes = 0;
    const QString name = QStringLiteral("lookup_probe_%1").arg(++probes);
    c.execute(QStringLiteral("PREPARE %1 AS ").arg(name) + sql);
    c.execute(QStringLiteral("SET enable_seqscan = off"));
    c.execute(QStringLiteral("SET plan_cache_mode = force_generic_plan"));
    const db::Recordset r =
        c.open(QStringLiteral("EXPLAIN EXECUTE %1(%2)").arg(name, values.join(QStringLiteral(", "))));
    c.execute(QStringLiteral("RESET plan_cache_mode"));
    c.execute(QStringLiteral("RESET enable_seqscan"));
    c.execute(QStringLiteral("DEALLOCATE %1").arg(name));
    for (const QVariantList& row : r.rows()) lines << db::Recordset::textOf(row.value(0));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

class TstLookupPlans : public QObject {
    Q_OBJECT
private slots:
    void init() { TestDb::fresh(); }

    void indexUsed_data() {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("index");
        QTest::addColumn<bool>("postgresOnly");
        const QString cash = QStringLiteral("Radio_CashAssessmentInfo_WithLastNameSearching");
        QTest::newRow("exact hospital number")
            << cash << QStringList{"1", "1", "b0000123"} << "ixMasterHospNumKey" << false;
        QTest::newRow("exact admission number")
            << cash << QStringList{"6", "2", "4501"} << "ixPatientIdNumKey" << false;
        QTest::newRow("exact visit number") << cash << QStringList{"5", "2", "77b"} << "ixOutPatientIdNumKey" << false;
        QTest::newRow("last name starts with")
            << cash << QStringList{"1", "3", "o`ne"} << "ixMasterLastNameKey" << false;
        QTest::newRow("last name starts with, a page")
            << cash << QStringList{"1", "3", "S", "100", "400"} << "ixMasterLastNameKey" << false;
        QTest::newRow("visits by last name")
            << "spGlobal_RegisteredOPD" << QStringList{"0", "0", "SAN"} << "ixMasterLastNameKey" << false;
        QTest::newRow("admissions by last name")
            << "spRadio_LibraryPatientList" << QStringList{"INPATIENT", "0", "0", "CRU"} << "ixMasterLastNameKey"
            << false;
        QTest::newRow("exact request number")
            << "spRadio_SearchRequest" << QStringList{"0", "", "r1002"} << "ixRequestsRequestNumKey" << false;
        QTest::newRow("charge slip starts with")
            << "spRadio_SearchRequest" << QStringList{"2", "", "or-1"} << "ixRequestsRefNumKey" << false;
        QTest::newRow("doctor code starts with or name holds")
            << "spRadio_SearchRadiologists" << QStringList{"2", "ant"} << "ixCoDoctorLastNameTrgm" << true;
        QTest::newRow("technologist code starts with or name holds")
            << "spRadio_SelectRadTech" << QStringList{"ant"} << "ixPasswordMainLastNameTrgm" << true;
    }
    void indexUsed() {
        QFETCH(QString, procedure);
        QFETCH(QStringList, args);
        QFETCH(QString, index);
        QFETCH(bool, postgresOnly);
        if (postgresOnly && !TestDb::postgres()) QSKIP("a trigram index is a PostgreSQL one");
        db::Connection& c = TestDb::connection();
        const db::Sent s = statementOf(c, procedure, args);
        QVERIFY2(!s.text.isEmpty(), "the look-up sent no statement with values");
        const QString plan = planOf(c, s);
        // The index must find the rows (a search of it with a condition),
        // not merely give their order while every row is read.
        bool searched = false;
        if (TestDb::postgres()) {
            searched = plan.contains(index, Qt::CaseInsensitive) && plan.contains(QLatin1String("Index Cond"));
        } else {
            for (const QString& line : plan.split(QLatin1Char('\n')))
                searched =
                    searched || (line.contains(QLatin1String("SEARCH")) && line.contains(index, Qt::CaseInsensitive));
        }
        QVERIFY2(searched, qPrintable(s.text + QStringLiteral("\n") + plan));
    }

    // Where this user may not create the trigram extension, the schema (every
    // step) is still made, without trigram indexes, and the "contains"
    // look-ups still find their rows.
    void withoutTrigramExtension() {
        if (!TestDb::postgres()) QSKIP("the extension is PostgreSQL's");
        db::Connection& admin = TestDb::connection();
        tst::Untimed untimed(admin);
        const QString name = QStringLiteral("ris_notrgm_%1").arg(QCoreApplication::applicationPid());
        admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
        admin.execute(QStringLiteral("CREATE DATABASE %1").arg(name));
        if (admin.open(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {name}).isEmpty())
            admin.execute(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(name));
        QString failure;
        {
            db::ConnectionSettings s = TestDb::settings();
            s.database = name;
            s.schema.clear();
            db::Connection c(s);
            c.open();
            tst::Untimed untimedSchema(c);
            try {
                c.execute(QStringLiteral("CREATE SCHEMA lookups AUTHORIZATION %1").arg(name));
                c.execute(QStringLiteral("SET ROLE %1").arg(name));
                c.execute(QStringLiteral("SET search_path TO lookups"));
                server::createSchema(c);
                const db::Recordset steps =
                    c.open(QStringLiteral("SELECT StepNumber FROM tbVizivedurUpgrades WHERE StepNumber = 16"));
                const db::Recordset ext =
                    c.open(QStringLiteral("SELECT extname FROM pg_extension WHERE extname = 'pg_trgm'"));
                const db::Recordset trgm =
                    c.open(QStringLiteral("SELECT indexname FROM pg_indexes WHERE indexname LIKE '%trgm'"));
                c.execute(QStringLiteral("INSERT INTO tbCoDoctor (DoctorID, LastName, FirstName, radiologist) "
                                         "VALUES ('D1', 'SANTIAGO', 'ANA', 'Y'), ('D2', 'REYES', 'SANTI', 'Y'), "
                                         "('D3', 'CRUZ', 'JOSE', 'Y')"));
                const db::Recordset count = c.call(QStringLiteral("spRadio_SearchRadiologists"), {"2", "anti"});
                if (steps.isEmpty()) failure = QStringLiteral("step 16 was not recorded");
                else if (!ext.isEmpty()) failure = QStringLiteral("the extension was created");
                else if (!trgm.isEmpty()) failure = QStringLiteral("a trigram index was made");
                else if (count.text("RecCount") != QLatin1String("2"))
                    failure = QStringLiteral("the look-up counted %1").arg(count.text("RecCount"));
            } catch (const db::Error& e) {
                failure = e.description();
            }
            c.close();
        }
        admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
        admin.execute(QStringLiteral("DROP ROLE IF EXISTS %1").arg(name));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
};

RIS_TEST(TstLookupPlans)
#include "tst_lookupplans.moc"
