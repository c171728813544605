// Look-up benchmark: 100,000 patients (with out-patient visits for every
// third) on an in-memory SQLite database, or on the PostgreSQL test cluster;
// then partial last-name searches through the patient look-up
// (the listing of the pick lists and the single-patient look-up), as a user
// types them letter by letter.
//
//   bench_lookup [patients]                      (in-memory SQLite)
//   RIS_PG_HOST=<socket folder> bench_lookup       (the PostgreSQL test cluster)
#include <db/db.h>
#include <lookup/clsAssessInfo.h>
#include <platform/uihost.h>
#include <server/database.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cstdio>

namespace {

const char* kSurnames[] = {"SANTOS", "REYES", "CRUZ", "BAUTISTA", "OCAMPO", "GARCIA", "MENDOZA", "TORRES", "TOMAS",
                           "ANDRES", "CASTILLO", "FLORES", "VILLANUEVA", "RAMOS", "CASTRO", "RIVERA", "AQUINO",
                           "NAVARRO", "SALAZAR", "MERCADO", "O'NEIL", "DELA CRUZ", "DEL ROSARIO", "SORIANO"};
const char* kFirst[] = {"JUAN", "MARIA", "JOSE", "ANA", "PEDRO", "LUZ", "CARLO", "ROSA", "MIGUEL", "ELENA"};

double ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int patients = argc > 1 ? atoi(argv[1]) : 100000;

    db::ConnectionSettings s;
    s.database = QStringLiteral(":memory:");
    if (qEnvironmentVariableIsSet("RIS_PG_HOST")) {
        // The test cluster's database, in a schema of the benchmark's own,
        // emptied first.
        s.driver = QStringLiteral("QPSQL");
        s.host = qEnvironmentVariable("RIS_PG_HOST");
        s.user = qEnvironmentVariable("RIS_PG_USER", QStringLiteral("postgres"));
        s.database = qEnvironmentVariable("RIS_PG_DB", QStringLiteral("ris_test"));
        db::Connection admin(s);
        admin.open();
        admin.execute(QStringLiteral("DROP SCHEMA IF EXISTS bench_lookup CASCADE"));
        admin.execute(QStringLiteral("CREATE SCHEMA bench_lookup"));
        s.schema = QStringLiteral("bench_lookup");
    }
    db::Connection c(s);
    c.open();
    server::registerProcedures();
    server::createSchema(c);
    db::setConnection(&c);
    ui::ScriptedUiHost host;

    QElapsedTimer t;
    t.start();
    QRandomGenerator rng(42);
    const int surnames = int(std::size(kSurnames)), firsts = int(std::size(kFirst));
    c.BeginTrans();
    for (int i = 0; i < patients; ++i) {
        // Surnames with a numbered suffix spread the names like a real file.
        const QString last = QString::fromLatin1(kSurnames[rng.bounded(surnames)]) +
                             (i % 4 == 0 ? QString() : QStringLiteral("-%1").arg(rng.bounded(500)));
        const QString hosp = QStringLiteral("B%1").arg(i, 7, 10, QChar('0'));
        c.execute(QStringLiteral("INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                  {hosp, last, QString::fromLatin1(kFirst[rng.bounded(firsts)]), QStringLiteral("M"),
                   QDate(1940, 1, 1).addDays(rng.bounded(30000)), i % 2 ? QStringLiteral("F") : QStringLiteral("M")});
        if (i % 3 == 0)
            c.execute(QStringLiteral("INSERT INTO tbOutPatient (IdNum, HospNum, AdmDate) VALUES (?, ?, ?)"),
                      {QStringLiteral("%1B").arg(i), hosp, QDateTime(QDate(2026, 1, 1).addDays(i % 330), QTime(9, 0))});
    }
    c.CommitTrans();
    std::printf("backend %s, %d patients loaded in %.0f ms\n", (s.driver == QLatin1String("QPSQL")) ? "PostgreSQL" : "SQLite", patients, ms(t));

    // Typing a surname letter by letter: one listing per letter, as the pick lists search.
    for (const char* typed : {"S", "SA", "SAN", "SANT", "O'N", "CAST", "DELA C", "ZZ"}) {
        const int runs = 5;
        double total = 0, best = 1e18;
        int rows = 0;
        for (int r = 0; r < runs; ++r) {
            t.restart();
            const auto rs = lookup::AssessInfo().PatientList(1, 3, QString::fromLatin1(typed));
            const double e = ms(t);
            total += e;
            best = std::min(best, e);
            rows = rs ? rs->rowCount() : 0;
        }
        std::printf("listing walk-in/cash by last name %-8s %6d rows  mean %8.2f ms  best %8.2f ms\n", typed, rows,
                    total / runs, best);
    }
    for (const char* typed : {"SAN", "CAST"}) {
        t.restart();
        const auto rs = lookup::AssessInfo().PatientList(5, 3, QString::fromLatin1(typed));
        std::printf("listing out-patient visits by last name %-5s %6d rows  %8.2f ms\n", typed, rs ? rs->rowCount() : 0, ms(t));
    }
    t.restart();
    const bool one = lookup::AssessInfo().PatientInformationFound(1, 1, QStringLiteral("B0050000"));
    std::printf("single patient by hospital number: %s in %.2f ms\n", one ? "found" : "not found", ms(t));
    db::setConnection(nullptr);
    if ((s.driver == QLatin1String("QPSQL"))) c.execute(QStringLiteral("DROP SCHEMA bench_lookup CASCADE"));
    return 0;
}
