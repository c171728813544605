// Report benchmark: a grouped report of 2,000 rows (40 groups, sums and
// counts per group and in total, a wrapped text column, "Page x of y") on an
// in-memory database.
//   bench_report [rows] [folder to keep the PDF and .xlsx in]
// Prints the milliseconds of computing the rows, laying them out into pages,
// writing the PDF and the .xlsx, the page count, the files' sizes and the
// process's peak memory.
//   bench_report --viewer [rows]
// The same report, of 50,000 rows by default, opened in the report viewer as
// a user opens a long report. The rows go into an SQLite file first; a second
// run of this program (so that filling the database does not count) opens
// the report and prints the milliseconds of reading its rows raw and until
// the viewer shows its first page and its last page, and the process's
// memory before opening and at its peak.
//   bench_report --xlsx [rows]
// The same report of 50,000 rows by default exported to .xlsx, in a second
// process the same way: the milliseconds of the export, the file's size and
// the process's memory before and at its peak.
//   bench_report --daily [lines]
// The catalogue's daily charges report (Reports/RadioDailyChargesOPD.rpt,
// rows from the procedure spRadio_RptCharges) over 200,000 out-patient charge
// lines of one day by default, each measure in a process of its own on an
// SQLite file: the procedure's rows read alone, the first page shown in the
// viewer, the PDF and the .xlsx; and the same template reading the same rows
// through a plain statement (the engine's own streaming) beside it. Prints the
// milliseconds and the memory at the peak above the process's own before.
//   bench_report --census [requests]
// The daily in-patient census's preparation (spRadio_DailyIn: the section's
// requests of a day written into the user's work rows) over 100,000
// requests of one day by default, on an SQLite file, in a process of its
// own: the milliseconds, the memory at the peak above the process's own
// before, and the statements sent (counted in a second run of its own, as
// recording them takes memory itself).
#include <db/db.h>
#include <report/Report.h>
#include <report/ReportViewer.h>
#include <server/database.h>

#include <QApplication>
#include <QRegularExpression>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <ctime>

namespace {

const char* kTemplate = R"([report]
title = Ward Charges
font = Arial 8
export = RevenueID, ItemID, IdNum, Amount, RequestNum

[data]
database = STATION
tables = tbBenchRequests
sql = SELECT RevenueID, ItemID, IdNum, Amount, RequestNum FROM tbBenchRequests
      WHERE RecordStatus = ? ORDER BY RevenueID, ItemID
bind = Status

[parameters]
Status = text

[formulas]
Total = sum(Amount)
Lines = count()

[page-header height=600]
text 0 0 10466 300 center bold size=12 | {HospitalName}
text 0 300 10466 250 center | Ward charges by section
[group-header by=RevenueID height=300]
text 0 0 10466 260 bold | Section {RevenueID}
[detail height=240]
text 0 0 1500 220 | {ItemID}
text 1500 0 1500 220 | {IdNum}
text 3000 0 1500 220 right | {Amount:#,##0.00}
text 4700 0 5766 220 wrap | {RequestNum}
[group-footer by=RevenueID height=300]
text 0 0 10466 250 right bold | {RevenueID}: {Total:#,##0.00} in {Lines} lines
[report-footer height=300]
text 0 0 10466 250 right bold | Grand total {Total:#,##0.00} in {Lines} lines
[page-footer height=300]
text 0 0 10466 250 center | Page {Page} of {Pages}
)";

long statusKb(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLong();
    return -1;
}
long peakKb() { return statusKb("VmHWM:"); }

// The process's CPU time, all threads, in milliseconds.
long long cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

db::ConnectionSettings settings(const QString& file) {
    db::ConnectionSettings s;
    s.database = file;
    return s;
}

// The rows go into a table of the benchmark's own, whose request text is wide
// enough for the long texts (the ward requests' column holds 30 characters).
void fill(db::Connection& c, int rows) {
    c.execute(
        QStringLiteral("CREATE TABLE tbBenchRequests (RequestNum VARCHAR(200), IdNum VARCHAR(20), "
                       "ItemID VARCHAR(20), RevenueID VARCHAR(10), Amount NUMERIC(12,4), RecordStatus VARCHAR(1))"));
    c.BeginTrans();
    for (int i = 0; i < rows; ++i) {
        // Every fifth line carries a long text that wraps over several lines.
        QString note = QStringLiteral("REQ-%1").arg(i, 6, 10, QChar('0'));
        if (i % 5 == 0)
            note += QStringLiteral(" urgent portable exam requested by the ward; patient on oxygen, "
                                   "transfer with a nurse and bring the previous films");
        c.execute(QStringLiteral("INSERT INTO tbBenchRequests (RequestNum, IdNum, ItemID, RevenueID, Amount, "
                                 "RecordStatus) VALUES (?, ?, ?, ?, ?, '')"),
                  {note, QStringLiteral("ID%1").arg(i % 300), QStringLiteral("IT%1").arg(i, 5, 10, QChar('0')),
                   QStringLiteral("S%1").arg(i % 40, 2, 10, QChar('0')), 100.25 + i % 97});
    }
    c.CommitTrans();
}

std::shared_ptr<report::Report> openReport(const QString& path) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(kTemplate);
    f.close();
    auto r = report::Report::open(path);
    r->setParameter(0, QString());
    r->setHospitalTexts(QStringLiteral("General Hospital"), QStringLiteral("1 Main Street"));
    return r;
}

// The viewer's run, in a process of its own on the filled file.
int measureViewer(const QString& file, const QString& folder) {
    db::Connection c(settings(file));
    c.open();
    server::registerProcedures();
    db::setConnection(&c);
    auto r = openReport(QDir(folder).filePath(QStringLiteral("charges.rpt")));
    report::ReportViewer viewer;
    viewer.resize(900, 700);
    const long before = statusKb("VmRSS:");
    QElapsedTimer t;
    // The database's own share: the report's statement read and dropped.
    t.start();
    long rawRows = 0;
    db::forEachRow(r->definition().source, {QString()}, [&](const QVariantList&) { ++rawRows; });
    std::printf("raw read         %6lld ms (%ld rows; peak +%ld KB)\n", static_cast<long long>(t.elapsed()), rawRows,
                peakKb() - before);
    t.restart();
    const long long cpuBefore = cpuMs();
    viewer.setReportSource(r);
    viewer.ViewReport(); // shows the first page
    const qint64 firstMs = t.elapsed();
    const long long firstCpuMs = cpuMs() - cpuBefore;
    const long firstPeak = peakKb();
    viewer.showPage(viewer.pageCount() - 1);
    const qint64 lastMs = t.elapsed();
    std::printf("pages %d\n", viewer.pageCount());
    std::printf("first page shown %6lld ms (CPU %lld ms)\n", static_cast<long long>(firstMs), firstCpuMs);
    std::printf("last page shown  %6lld ms\n", static_cast<long long>(lastMs));
    std::printf("memory before    %6ld KB\n", before);
    std::printf("peak, first page %6ld KB (+%ld KB)\n", firstPeak, firstPeak - before);
    std::printf("peak, last page  %6ld KB (+%ld KB)\n", peakKb(), peakKb() - before);
    db::setConnection(nullptr);
    return 0;
}

// The export's run, in a process of its own on the filled file.
int measureXlsx(const QString& file, const QString& folder) {
    db::Connection c(settings(file));
    c.open();
    server::registerProcedures();
    db::setConnection(&c);
    auto r = openReport(QDir(folder).filePath(QStringLiteral("charges.rpt")));
    const QString xlsx = QDir(folder).filePath(QStringLiteral("charges.xlsx"));
    const long before = statusKb("VmRSS:");
    QElapsedTimer t;
    t.start();
    const long long cpuBefore = cpuMs();
    r->exportXlsx(xlsx);
    std::printf("write .xlsx      %6lld ms (CPU %lld ms; %lld KB)\n", static_cast<long long>(t.elapsed()),
                cpuMs() - cpuBefore, static_cast<long long>(QFileInfo(xlsx).size() / 1024));
    std::printf("memory before    %6ld KB\n", before);
    std::printf("peak             %6ld KB (+%ld KB)\n", peakKb(), peakKb() - before);
    db::setConnection(nullptr);
    return 0;
}

// An SQLite file in `tmp` with the schema, filled by `fill`; says how long
// the filling took.
QString filledFile(const QTemporaryDir& tmp, const QString& name, const std::function<void(db::Connection&)>& fill,
                   const QString& what) {
    const QString file = tmp.filePath(name);
    QElapsedTimer t;
    t.start();
    {
        db::Connection c(settings(file));
        c.open();
        server::createSchema(c);
        fill(c);
    }
    std::printf("%s (filled in %lld ms)\n", qPrintable(what), static_cast<long long>(t.elapsed()));
    std::fflush(stdout);
    return file;
}

// This program again, in a process of its own (its memory its own).
int runMeasure(const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QCoreApplication::applicationFilePath(), args);
    p.waitForFinished(-1);
    return p.exitCode();
}

// Fills an SQLite file with the rows, then runs `mode` on it in a second process.
int inSecondProcess(const char* mode, int rows) {
    QTemporaryDir tmp;
    const QString file = filledFile(
        tmp, QStringLiteral("rows.sqlite"), [rows](db::Connection& c) { fill(c, rows); },
        QStringLiteral("rows %1").arg(rows));
    return runMeasure({QString::fromLatin1(mode), file, tmp.path()});
}

// ---- The daily charges report --------------------------------------------------------------

const QDate kDay(2026, 3, 2);

void fillCharges(db::Connection& c, int lines) {
    c.BeginTrans();
    for (int p = 0; p < 2000; ++p)
        c.execute(QStringLiteral("INSERT INTO tbMaster (HospNum, LastName, FirstName) VALUES (?, ?, ?)"),
                  {QStringLiteral("H%1").arg(p, 6, 10, QChar('0')), QStringLiteral("PATIENT%1").arg(p % 331),
                   QStringLiteral("NAME%1").arg(p % 53)});
    const QDateTime start(kDay, QTime(0, 0));
    for (int i = 0; i < lines; ++i) {
        const int patient = (i * 7919) % 2000;
        c.execute(QStringLiteral("INSERT INTO tbRadioCharges (RefNum, LineKind, RevenueID, ItemID, Description, "
                                 "Quantity, Amount, HospNum, IdNum, UserID, RoomID, TransDate) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {QStringLiteral("C%1").arg(i / 3, 7, 10, QChar('0')),
                   i % 4 ? QStringLiteral("C") : QStringLiteral("R"), QStringLiteral("XR"),
                   QStringLiteral("OXR%1").arg(i % 40, 2, 10, QChar('0')),
                   QStringLiteral("EXAMINATION NUMBER %1").arg(i % 40), 1 + i % 3, 250.5 + i % 97,
                   QStringLiteral("H%1").arg(patient, 6, 10, QChar('0')), QStringLiteral("%1B").arg(910000 + patient),
                   QStringLiteral("REC01"), QStringLiteral("OPD"),
                   start.addMSecs(qint64(i) * 86'399'000 / std::max(1, lines))});
    }
    c.CommitTrans();
}

// The catalogue's template, or the same layout reading the same rows through
// one statement of the engine.
std::shared_ptr<report::Report> dailyReport(const QString& folder, bool plain) {
    QFile in(QStringLiteral(RIS_SOURCE_DIR "/Reports/RadioDailyChargesOPD.rpt"));
    in.open(QIODevice::ReadOnly);
    QString text = QString::fromUtf8(in.readAll());
    if (plain) {
        static const QRegularExpression proc(QStringLiteral("procedure = [^\n]*\nbind = [^\n]*\n"));
        text.replace(
            proc,
            QStringLiteral("sql = SELECT ch.ChargeID, ch.RefNum, ch.TransDate, ch.HospNum, ch.IdNum,\n"
                           "      COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') AS PatientName,\n"
                           "      ch.LineKind, ch.RevenueID, ch.ItemID, ch.Description, COALESCE(ch.Quantity, 0) AS "
                           "Quantity,\n"
                           "      COALESCE(ch.Amount, 0) AS Amount, 'O' AS PatientType, '' AS SectionName\n"
                           "      FROM tbRadioCharges ch LEFT JOIN tbMaster m ON m.HospNum = ch.HospNum\n"
                           "      WHERE ch.TransDate >= ? AND ch.TransDate < ? ORDER BY ch.TransDate, ch.ChargeID\n"
                           "bind = StartDate, StartDate2+1\n"));
    }
    const QString path = QDir(folder).filePath(plain ? QStringLiteral("plain.rpt") : QStringLiteral("daily.rpt"));
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(text.toUtf8());
    out.close();
    auto r = report::Report::open(path);
    r->setParameter(QStringLiteral("StartDate"), kDay);
    r->setParameter(QStringLiteral("StartDate2"), kDay);
    r->setParameter(QStringLiteral("RevenueID"), QString());
    r->setHospitalTexts(QStringLiteral("General Hospital"), QStringLiteral("1 Main Street"));
    return r;
}

// One measure of the daily report in this process: proc, viewer, pdf, xlsx,
// or plain-viewer, plain-pdf, plain-xlsx.
int measureDaily(const QString& what, const QString& file, const QString& folder) {
    db::Connection c(settings(file));
    c.open();
    server::registerProcedures();
    db::setConnection(&c);
    const bool plain = what.startsWith(QLatin1String("plain-"));
    const QString kind = plain ? what.mid(6) : what;
    auto r = dailyReport(folder, plain);
    const long before = statusKb("VmRSS:");
    QElapsedTimer t;
    t.start();
    QString done;
    if (kind == QLatin1String("proc")) {
        long rows = 0;
        db::callEach(QStringLiteral("spRadio_RptCharges"),
                     {QString(), kDay.toString(QStringLiteral("MM/dd/yyyy")),
                      kDay.toString(QStringLiteral("MM/dd/yyyy")), QStringLiteral("NONE"), QStringLiteral("CR"),
                      QStringLiteral("O"), QString()},
                     [&](const QVariantList&) { ++rows; });
        done = QStringLiteral("%1 rows").arg(rows);
    } else if (kind == QLatin1String("viewer")) {
        report::ReportViewer viewer;
        viewer.resize(900, 700);
        viewer.setReportSource(r);
        viewer.ViewReport();
        done = QStringLiteral("%1 pages").arg(viewer.pageCount());
    } else if (kind == QLatin1String("pdf")) {
        const QString pdf = QDir(folder).filePath(what + QStringLiteral(".pdf"));
        r->exportPdf(pdf);
        done = QStringLiteral("%1 KB").arg(QFileInfo(pdf).size() / 1024);
    } else {
        const QString xlsx = QDir(folder).filePath(what + QStringLiteral(".xlsx"));
        r->exportXlsx(xlsx);
        done = QStringLiteral("%1 KB").arg(QFileInfo(xlsx).size() / 1024);
    }
    std::printf("%-13s %8lld ms  peak +%7ld KB  (%s)\n", qPrintable(what), static_cast<long long>(t.elapsed()),
                peakKb() - before, qPrintable(done));
    std::fflush(stdout);
    db::setConnection(nullptr);
    return 0;
}

int dailyCharges(int lines) {
    QTemporaryDir tmp;
    const QString file = filledFile(
        tmp, QStringLiteral("charges.sqlite"), [lines](db::Connection& c) { fillCharges(c, lines); },
        QStringLiteral("daily charges report, %1 lines").arg(lines));
    for (const char* what : {"proc", "plain-viewer", "viewer", "plain-pdf", "pdf", "plain-xlsx", "xlsx"})
        runMeasure({QStringLiteral("--measure-daily"), QString::fromLatin1(what), file, tmp.path()});
    return 0;
}

// ---- The census's preparation ---------------------------------------------------------------

void fillCensus(db::Connection& c, int requests) {
    c.BeginTrans();
    c.execute(QStringLiteral("INSERT INTO tbVizivedurRevenues (RevenueID, Form, Gtype, SectionName) "
                             "VALUES ('XR', 'XRAY', '1', 'X-RAY')"));
    for (int s = 0; s < 200; ++s) // every tenth room without a station
        c.execute(QStringLiteral("INSERT INTO tbCoRoom (RoomID, RoomClassID, StationID) VALUES (?, 'WARD', ?)"),
                  {QStringLiteral("RM%1").arg(s, 3, 10, QChar('0')),
                   s % 10 ? QVariant(QStringLiteral("ST%1").arg(s % 12)) : QVariant()});
    for (int p = 0; p < 2000; ++p)
        c.execute(QStringLiteral("INSERT INTO tbMaster (HospNum, LastName, FirstName) VALUES (?, ?, ?)"),
                  {QStringLiteral("H%1").arg(p, 6, 10, QChar('0')), QStringLiteral("PATIENT%1").arg(p % 331),
                   QStringLiteral("NAME%1").arg(p % 53)});
    const QDateTime start(kDay, QTime(0, 0));
    for (int i = 0; i < requests; ++i) {
        const int patient = (i * 7919) % 2000;
        c.execute(QStringLiteral("INSERT INTO tbVizivedurRequests (RequestNum, RevenueID, HospNum, IdNum, ItemID, "
                                 "Description, Status, RoomID, TransDate) VALUES (?, 'XR', ?, ?, ?, ?, 'X', ?, ?)"),
                  {QStringLiteral("Q%1").arg(i, 7, 10, QChar('0')),
                   QStringLiteral("H%1").arg(patient, 6, 10, QChar('0')), QString::number(910000 + patient),
                   QStringLiteral("XR%1").arg(i % 40, 2, 10, QChar('0')),
                   QStringLiteral("EXAMINATION NUMBER %1").arg(i % 40),
                   QStringLiteral("RM%1").arg(patient % 210, 3, 10, QChar('0')), // some rooms not on file
                   start.addMSecs(qint64(i) * 86'399'000 / std::max(1, requests))});
    }
    c.CommitTrans();
}

// One preparation in this process; with `count` the statements sent instead of the time.
int measureCensus(const QString& file, bool count) {
    db::Connection c(settings(file));
    c.open();
    server::registerProcedures();
    db::setConnection(&c);
    c.setRecording(count);
    const long before = statusKb("VmRSS:");
    QElapsedTimer t;
    t.start();
    c.call(QStringLiteral("spRadio_DailyIn"),
           {QStringLiteral("1"), kDay.toString(QStringLiteral("MM/dd/yyyy")), QStringLiteral("USER1")});
    const qint64 ms = t.elapsed();
    const long peak = peakKb() - before;
    int statements = 0, messages = 0;
    for (const db::Sent& s : c.sent())
        if (s.kind != db::Sent::Call) {
            ++statements;
            messages += s.messages;
        }
    const long rows = c.open(QStringLiteral("SELECT COUNT(*) FROM tbRadioDailyCensus")).value(0).toLongLong();
    if (count) std::printf("statements sent %d (messages %d) for %ld work rows\n", statements, messages, rows);
    else
        std::printf("census prepared %8lld ms  peak +%7ld KB  (%ld work rows)\n", static_cast<long long>(ms), peak,
                    rows);
    std::fflush(stdout);
    db::setConnection(nullptr);
    return 0;
}

int census(int requests) {
    QTemporaryDir tmp;
    const QString file = filledFile(
        tmp, QStringLiteral("census.sqlite"), [requests](db::Connection& c) { fillCensus(c, requests); },
        QStringLiteral("daily in-patient census, %1 requests").arg(requests));
    for (const char* what : {"--measure-census", "--count-census"}) runMeasure({QString::fromLatin1(what), file});
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], "--measure-viewer") == 0)
        return measureViewer(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 4 && qstrcmp(argv[1], "--measure-xlsx") == 0)
        return measureXlsx(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 5 && qstrcmp(argv[1], "--measure-daily") == 0)
        return measureDaily(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                            QString::fromLocal8Bit(argv[4]));
    if (argc == 3 && qstrcmp(argv[1], "--measure-census") == 0)
        return measureCensus(QString::fromLocal8Bit(argv[2]), false);
    if (argc == 3 && qstrcmp(argv[1], "--count-census") == 0)
        return measureCensus(QString::fromLocal8Bit(argv[2]), true);
    if (argc > 1 && qstrcmp(argv[1], "--census") == 0) return census(argc > 2 ? atoi(argv[2]) : 100000);
    if (argc > 1 && qstrcmp(argv[1], "--daily") == 0) return dailyCharges(argc > 2 ? atoi(argv[2]) : 200000);
    if (argc > 1 && qstrcmp(argv[1], "--viewer") == 0)
        return inSecondProcess("--measure-viewer", argc > 2 ? atoi(argv[2]) : 50000);
    if (argc > 1 && qstrcmp(argv[1], "--xlsx") == 0)
        return inSecondProcess("--measure-xlsx", argc > 2 ? atoi(argv[2]) : 50000);
    const int rows = argc > 1 ? atoi(argv[1]) : 2000;
    QTemporaryDir tmp;
    const QDir dir(argc > 2 ? QString::fromLocal8Bit(argv[2]) : tmp.path());

    db::ConnectionSettings s;
    s.database = QStringLiteral(":memory:");
    db::Connection c(s);
    c.open();
    server::registerProcedures();
    server::createSchema(c);
    db::setConnection(&c);

    fill(c, rows);

    auto r = openReport(dir.filePath(QStringLiteral("charges.rpt")));

    QElapsedTimer t;
    t.start();
    const report::Rows data = r->compute();
    const qint64 computeMs = t.elapsed();
    t.restart();
    const report::Document doc = r->render(); // computes again, then lays out
    const qint64 renderMs = t.elapsed() - computeMs;
    t.restart();
    const QString pdf = dir.filePath(QStringLiteral("charges.pdf"));
    r->exportPdf(pdf);
    const qint64 pdfMs = t.elapsed();
    t.restart();
    const QString xlsx = dir.filePath(QStringLiteral("charges.xlsx"));
    r->exportXlsx(xlsx);
    const qint64 xlsxMs = t.elapsed();

    std::printf("rows %lld, pages %lld\n", static_cast<long long>(data.rows.size()),
                static_cast<long long>(doc.pages.size()));
    std::printf("compute rows     %6lld ms\n", static_cast<long long>(computeMs));
    std::printf("lay out pages    %6lld ms\n", static_cast<long long>(renderMs));
    std::printf("write PDF        %6lld ms (compute + lay out + paint; %lld KB)\n", static_cast<long long>(pdfMs),
                static_cast<long long>(QFileInfo(pdf).size() / 1024));
    std::printf("write .xlsx      %6lld ms (compute + write; %lld KB)\n", static_cast<long long>(xlsxMs),
                static_cast<long long>(QFileInfo(xlsx).size() / 1024));
    std::printf("peak memory      %6ld KB\n", peakKb());
    db::setConnection(nullptr);
    return 0;
}
