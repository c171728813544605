// Look-up benchmark: the patient look-ups over 100,000 and 1,000,000
// patients (every third with an out-patient visit), each figure beside the
// raw indexed read of the same rows on the same backend:
//   - one patient by hospital number, beside the key read;
//   - a last-name start that matches a few patients at any size, beside a
//     read of the same rows through a plain index of the stored names (so
//     the look-up's cost should grow with the rows it returns, not with the
//     file);
//   - one typed letter in the cash patient picker: the time until its first
//     rows show, the time until it has filled, and the whole listing read at
//     once as it was before the picker filled in pages.
//
//   bench_lookup [patients ...]                     (SQLite files)
//   RIS_PG_HOST=<socket folder> bench_lookup ...    (the PostgreSQL test cluster)
//
// A generated database is kept for the next run: SQLite files in
// $XDG_CACHE_HOME/vizivedur-bench (else ~/.cache/vizivedur-bench), a
// PostgreSQL schema bench_lookup_<patients> in the test database; it is made
// again when the schema version changed. Generating 1,000,000 patients is one
// transaction of prepared multi-row inserts.
#include <db/db.h>
#include <lookup/clsAssessInfo.h>
#include <lookup/frmPatientList.h>
#include <platform/grid/flexgrid.h>
#include <platform/uihost.h>
#include <server/database.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

const char* kSurnames[] = {"SANTOS",     "REYES",   "CRUZ",   "BAUTISTA",  "OCAMPO",      "GARCIA",
                           "MENDOZA",    "TORRES",  "TOMAS",  "ANDRES",    "CASTILLO",    "FLORES",
                           "VILLANUEVA", "RAMOS",   "CASTRO", "RIVERA",    "AQUINO",      "NAVARRO",
                           "SALAZAR",    "MERCADO", "O'NEIL", "DELA CRUZ", "DEL ROSARIO", "SORIANO"};
const char* kFirst[] = {"JUAN", "MARIA", "JOSE", "ANA", "PEDRO", "LUZ", "CARLO", "ROSA", "MIGUEL", "ELENA"};

// Raised when the generated data or the schema's indexes change, so that a
// kept database is made again.
const int kGeneration = 2;

double ms(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

bool postgres() { return qEnvironmentVariableIsSet("RIS_PG_HOST"); }

// Median of `runs` timings of f (ms).
double median(int runs, const std::function<void()>& f) {
    QList<double> v;
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        t.restart();
        f();
        v << ms(t);
    }
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Medians of `runs` timings of each of fs, run in turns (ms).
QList<double> interleaved(int runs, const QList<std::function<void()>>& fs) {
    QList<QList<double>> v(fs.size());
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i)
        for (int k = 0; k < fs.size(); ++k) {
            t.restart();
            fs[k]();
            v[k] << ms(t);
        }
    QList<double> out;
    for (QList<double>& x : v) {
        std::sort(x.begin(), x.end());
        out << x[x.size() / 2];
    }
    return out;
}

void must(QSqlQuery& q, bool ok) {
    if (!ok) qFatal("bench_lookup: %s", qPrintable(q.lastError().text()));
}

// Fills the patient file: one transaction, one prepared statement of
// `batch` rows per table. Surnames carry a five-digit number from a range
// that grows with the file (a larger file has more distinct names), so a
// surname with the start of its number matches about as many patients at
// any size.
void generate(db::Connection& c, int patients) {
    const int surnames = int(std::size(kSurnames)), firsts = int(std::size(kFirst));
    const int numbers = std::max(10, patients / 40);
    const int batch = 250;
    const auto values = [](int perRow, int rows) {
        QStringList one, all;
        for (int i = 0; i < perRow; ++i) one << QStringLiteral("?");
        for (int r = 0; r < rows; ++r) all << QLatin1Char('(') + one.join(QLatin1Char(',')) + QLatin1Char(')');
        return all.join(QLatin1Char(','));
    };
    QRandomGenerator rng(42);
    // Half a gigabyte of page cache while the indexes grow in random order.
    if (!postgres()) c.execute(QStringLiteral("PRAGMA cache_size=-524288"));
    c.BeginTrans();
    QSqlQuery master(c.qt()), visit(c.qt());
    must(master,
         master.prepare(
             QStringLiteral("INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate, Sex) VALUES ") +
             values(6, batch)));
    must(visit, visit.prepare(QStringLiteral("INSERT INTO tbOutPatient (IdNum, HospNum, AdmDate) VALUES ") +
                              values(3, batch)));
    QVariantList m, v;
    const auto flush = [&](QSqlQuery& q, QVariantList& vals, int perRow, const QString& table, const QString& cols) {
        if (vals.isEmpty()) return;
        if (vals.size() != perRow * batch) { // the last, shorter batch
            QSqlQuery tail(c.qt());
            must(tail, tail.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, cols) +
                                    values(perRow, int(vals.size()) / perRow)));
            for (int i = 0; i < vals.size(); ++i) tail.bindValue(i, vals[i]);
            must(tail, tail.exec());
        } else {
            for (int i = 0; i < vals.size(); ++i) q.bindValue(i, vals[i]);
            must(q, q.exec());
        }
        vals.clear();
    };
    for (int i = 0; i < patients; ++i) {
        const QString last =
            QString::fromLatin1(kSurnames[rng.bounded(surnames)]) +
            (i % 4 == 0 ? QString() : QStringLiteral("-%1").arg(rng.bounded(numbers), 5, 10, QLatin1Char('0')));
        const QString hosp = QStringLiteral("B%1").arg(i, 7, 10, QLatin1Char('0'));
        m << hosp << last << QString::fromLatin1(kFirst[rng.bounded(firsts)]) << QStringLiteral("M")
          << QDateTime(QDate(1940, 1, 1).addDays(rng.bounded(30000)), QTime(0, 0))
          << (i % 2 ? QStringLiteral("F") : QStringLiteral("M"));
        if (m.size() == 6 * batch)
            flush(master, m, 6, "tbMaster", "HospNum, LastName, FirstName, MiddleName, BirthDate, Sex");
        if (i % 3 == 0) {
            v << QStringLiteral("%1B").arg(i) << hosp << QDateTime(QDate(2026, 1, 1).addDays(i % 330), QTime(9, 0));
            if (v.size() == 3 * batch) flush(visit, v, 3, "tbOutPatient", "IdNum, HospNum, AdmDate");
        }
    }
    flush(master, m, 6, "tbMaster", "HospNum, LastName, FirstName, MiddleName, BirthDate, Sex");
    flush(visit, v, 3, "tbOutPatient", "IdNum, HospNum, AdmDate");
    // The raw reads' own index: the stored names as they are.
    c.execute(
        QStringLiteral("CREATE INDEX ixBenchLastName ON tbMaster (LastName%1)").arg(c.dialect().bytewiseCollation()));
    c.execute(QStringLiteral("CREATE TABLE bench_info (Patients INTEGER, SchemaVersion INTEGER)"));
    c.execute(QStringLiteral("INSERT INTO bench_info (Patients, SchemaVersion) VALUES (?, ?)"),
              {patients, server::schemaVersion() * 100 + kGeneration});
    c.CommitTrans();
    c.execute(QStringLiteral("ANALYZE"));
    if (!postgres()) c.execute(QStringLiteral("PRAGMA cache_size=-65536"));
}

bool upToDate(db::Connection& c, int patients) {
    if (!server::tableNames(c).contains(QStringLiteral("bench_info"))) return false;
    const db::Recordset r = c.open(QStringLiteral("SELECT Patients, SchemaVersion FROM bench_info"));
    return !r.isEmpty() && r.toInt("Patients") == patients &&
           r.toInt("SchemaVersion") == server::schemaVersion() * 100 + kGeneration;
}

// The benchmark's database of `patients` patients, generated when missing or stale.
std::unique_ptr<db::Connection> database(int patients, double* generatedMs) {
    db::ConnectionSettings s;
    if (postgres()) {
        s.driver = QStringLiteral("QPSQL");
        s.host = qEnvironmentVariable("RIS_PG_HOST");
        s.user = qEnvironmentVariable("RIS_PG_USER", QStringLiteral("postgres"));
        s.database = qEnvironmentVariable("RIS_PG_DB", QStringLiteral("ris_test"));
        db::Connection admin(s);
        admin.open();
        s.schema = QStringLiteral("bench_lookup_%1").arg(patients);
        if (admin.open(QStringLiteral("SELECT 1 FROM information_schema.schemata WHERE schema_name = ?"), {s.schema})
                .isEmpty())
            admin.execute(QStringLiteral("CREATE SCHEMA %1").arg(s.schema));
    } else {
        const QString base = qEnvironmentVariable("XDG_CACHE_HOME", QDir::homePath() + QStringLiteral("/.cache"));
        QDir().mkpath(base + QStringLiteral("/vizivedur-bench"));
        s.database = base + QStringLiteral("/vizivedur-bench/lookup-%1.db").arg(patients);
    }
    auto c = std::make_unique<db::Connection>(s);
    c->open();
    *generatedMs = -1;
    if (!upToDate(*c, patients)) {
        if (postgres()) {
            c->execute(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(s.schema));
            c->execute(QStringLiteral("CREATE SCHEMA %1").arg(s.schema));
            c->execute(QStringLiteral("SET search_path TO %1").arg(s.schema));
        } else {
            c->close();
            QFile::remove(s.database);
            QFile::remove(s.database + QStringLiteral("-wal"));
            QFile::remove(s.database + QStringLiteral("-shm"));
            c = std::make_unique<db::Connection>(s);
            c->open();
        }
        QElapsedTimer t;
        t.start();
        server::createSchema(*c);
        generate(*c, patients);
        *generatedMs = ms(t);
    }
    return c;
}

struct Figures {
    double exact = 0, exactRaw = 0, prefix = 0, prefixRaw = 0, prefixStatement = 0, serverNow = 0, firstRows = 0,
           filled = 0, whole = 0;
    int prefixRows = 0, letterRows = 0, firstShown = 0;
};

Figures measure(db::Connection& c, int patients) {
    Figures f;
    const QString cash = QStringLiteral("Radio_CashAssessmentInfo_WithLastNameSearching");
    const QString hosp = QStringLiteral("B%1").arg(patients / 2, 7, 10, QLatin1Char('0'));
    db::call(cash, {"1", "1", hosp}); // warm the caches once
    const QList<double> exact =
        interleaved(31, {[&] {
                             db::call(cash, {"1", "1", hosp.toLower()});
                         },
                         [&] { c.open(QStringLiteral("SELECT * FROM tbMaster WHERE HospNum = ?"), {hosp}); }});
    f.exact = exact[0];
    f.exactRaw = exact[1];

    // "SANTOS-001" and its hundred numbers 00100-00199: about 125 patients at any size.
    const QString start = QStringLiteral("SANTOS-001");
    // The look-up's own statement, as it sent it.
    c.clearSent();
    c.setRecording(true);
    f.prefixRows = lookup::AssessInfo().PatientList(1, 3, start.toLower())->rowCount();
    c.setRecording(false);
    db::Sent sent;
    for (const db::Sent& x : c.sent())
        if (x.kind == db::Sent::Query && !x.args.isEmpty()) sent = x;
    // The same rows and columns through a plain index of the stored names
    // (the generated names are all capitals), in the same order.
    const QString raw =
        QStringLiteral(
            "SELECT 'CASH' AS IdNum, HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, NULL AS AdmDate, ZipCode, "
            "TRIM(COALESCE(HouseStreet, '') || ' ' || COALESCE(Barangay, '') || ' ' || COALESCE(Town, '')) AS Address, "
            "CivilStatus AS CivilStatusId, NULL AS ReqDocID, NULL AS ReqDocName FROM tbMaster "
            "WHERE LastName%1 >= ? AND LastName%1 < ?")
            .arg(c.dialect().bytewiseCollation());
    // Taken in turns, so that the machine's load weighs on each alike.
    const QList<double> prefix = interleaved(31, {[&] { lookup::AssessInfo().PatientList(1, 3, start.toLower()); },
                                                  [&] {
                                                      c.open(raw, {start, QStringLiteral("SANTOS-002")});
                                                  },
                                                  [&] { c.open(sent.text, sent.args); }, [&] { c.serverNow(); }});
    f.prefix = prefix[0];
    f.prefixRaw = prefix[1];
    f.prefixStatement = prefix[2];
    f.serverNow = prefix[3];

    // One letter in the picker.
    auto& picker = lookup::frmPatientList::instance();
    picker.show();
    f.firstRows = median(5, [&] { picker.PatientList(QStringLiteral("S"), 1, 3); });
    auto* grid = picker.findChild<grid::FlexGrid*>(QStringLiteral("flexMSHList"));
    picker.PatientList(QStringLiteral("S"), 1, 3);
    f.firstShown = grid->Rows() - grid->FixedRows();
    QElapsedTimer t;
    t.start();
    while (picker.Filling()) QCoreApplication::processEvents();
    f.filled = ms(t) + f.firstRows;
    f.letterRows = grid->Rows() - grid->FixedRows();
    picker.hide();
    f.whole = median(1, [&] { lookup::AssessInfo().PatientList(1, 3, QStringLiteral("S")); });
    return f;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i) sizes << atoi(argv[i]);
    if (sizes.isEmpty()) sizes = {100000, 1000000};
    server::registerProcedures();
    ui::ScriptedUiHost host;
    std::printf("backend %s\n", postgres() ? "PostgreSQL" : "SQLite");

    QList<Figures> all;
    for (int patients : sizes) {
        double generated = 0;
        auto c = database(patients, &generated);
        db::setConnection(c.get());
        if (generated >= 0) std::printf("%d patients generated in %.0f ms\n", patients, generated);
        else std::printf("%d patients (kept from an earlier run)\n", patients);
        const Figures f = measure(*c, patients);
        all << f;
        std::printf("  exact hospital number       %8.2f ms   raw key read %8.2f ms  (%.2fx)\n", f.exact, f.exactRaw,
                    f.exact / f.exactRaw);
        std::printf("  last name starts with       %8.2f ms   raw indexed read %8.2f ms  (%.2fx)  %d rows\n", f.prefix,
                    f.prefixRaw, f.prefix / f.prefixRaw, f.prefixRows);
        std::printf("    (its statement alone %.2f ms, the server's clock read %.2f ms)\n", f.prefixStatement,
                    f.serverNow);
        std::printf("  one letter \"S\" in the picker: first %d rows shown in %.2f ms, all %d rows in %.0f ms "
                    "(the whole listing at once: %.0f ms)\n",
                    f.firstShown, f.firstRows, f.letterRows, f.filled, f.whole);
        lookup::frmPatientList::instance().close();
        db::setConnection(nullptr);
    }
    if (all.size() == 2)
        std::printf("last name starts with: %d patients %.2fx the time at %d\n", sizes[1],
                    all[1].prefix / all[0].prefix, sizes[0]);
    return 0;
}
