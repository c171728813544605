// Report benchmark: a grouped report of 2,000 rows (40 groups, sums and
// counts per group, a wrapped text column) on an in-memory database.
//   bench_report [rows] [folder to keep the PDF and .xlsx in]
// Prints the milliseconds of computing the rows, laying them out into pages,
// writing the PDF and the .xlsx, the page count, the files' sizes and the
// process's peak memory.
#include <db/db.h>
#include <report/Report.h>
#include <server/database.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>

namespace {

const char* kTemplate = R"([report]
title = Ward Charges
font = Arial 8
export = RevenueID, ItemID, IdNum, Amount, RequestNum

[data]
database = STATION
tables = tbNurseCommunicationFile
sql = SELECT RevenueID, ItemID, IdNum, Amount, RequestNum FROM tbNurseCommunicationFile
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

long peakKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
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

    c.BeginTrans();
    for (int i = 0; i < rows; ++i) {
        // Every fifth line carries a long text that wraps over several lines.
        QString note = QStringLiteral("REQ-%1").arg(i, 6, 10, QChar('0'));
        if (i % 5 == 0)
            note += QStringLiteral(" urgent portable exam requested by the ward; patient on oxygen, "
                                   "transfer with a nurse and bring the previous films");
        c.execute(QStringLiteral("INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, Amount, "
                                 "RecordStatus) VALUES (?, ?, ?, ?, ?, '')"),
                  {note, QStringLiteral("ID%1").arg(i % 300), QStringLiteral("IT%1").arg(i, 5, 10, QChar('0')),
                   QStringLiteral("S%1").arg(i % 40, 2, 10, QChar('0')), 100.25 + i % 97});
    }
    c.CommitTrans();

    const QString path = dir.filePath(QStringLiteral("charges.rpt"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(kTemplate);
    f.close();
    auto r = report::Report::open(path);
    r->setParameter(0, QString());
    r->setHospitalTexts(QStringLiteral("General Hospital"), QStringLiteral("1 Main Street"));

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
