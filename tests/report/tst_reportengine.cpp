// The report engine: templates, parameters, computed rows, groups and
// totals, pages, sub-reports, PDF, printing and the .xlsx export.
#include "reporttestutil.h"
#include "support/testdb.h"
#include "support/testrunner.h"

#include <db/db.h>
#include <platform/print/Printer.h>
#include <report/Report.h>
#include <report/ReportViewer.h>

#include <QBuffer>
#include <QMap>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QListWidget>
#include <QToolButton>

using tst::TestDb;
namespace print = platform::print;

namespace {

// Exercises the report engine end to end against a fresh test database. Each test inserts rows,
// writes a template into the temporary Reports folder, opens it with Report::open and sets its
// parameters. It then renders, paginates, exports to PDF or xlsx, or prints, and reads the result
// back through the rtst helpers to compare it with figures derived from the inserted rows. init
// runs before every test: it rebuilds the database, points PDF output at a temporary folder and
// selects the PDF printer, so PrintOut writes a file that lastPdfFile can find. cleanup restores
// the installed printers, which one test empties.
const char* kCharges = R"(# Ward charges of one patient by section.
[report]
title = Ward Charges
font = Arial 9
export = RevenueID, ItemID, Amount

[data]
database = STATION
tables = tbNurseCommunicationFile
sql = SELECT RevenueID, ItemID, IdNum, Amount FROM tbNurseCommunicationFile
      WHERE IdNum = ? AND RecordStatus = ? ORDER BY RevenueID, ItemID
bind = IdNum, Status

[parameters]
IdNum = text
Status = text
AsOf = date

[formulas]
Total = sum(Amount)
Lines = count()
Doubled = Amount * 2

[report-header height=400]
text 0 0 10000 300 bold | {HospitalName} / {HospitalAddress}
[page-header height=300]
text 0 0 10000 250 | Charges of {?IdNum} as of {?AsOf:mm/dd/yyyy}
[group-header by=RevenueID height=300]
text 0 0 10000 250 bold | Section {RevenueID}
[detail height=250]
text 0 0 3000 250 | Item {ItemID}
text 3000 0 2000 250 right | {Amount:#,##0.00}
text 5000 0 2000 250 right | x2={Doubled:0.00}
[group-footer by=RevenueID height=300]
text 0 0 10000 250 | Total {RevenueID}: {Total:#,##0.00} in {Lines} lines
[report-footer height=300]
text 0 0 10000 250 | Grand total: {Total:#,##0.00} in {Lines} lines
[page-footer height=300]
text 0 0 10000 250 | Page {Page} of {Pages}
)";

// Inserts one charge row, with RequestNum derived from the item as "R-"+item. The default status
// is an empty string, which is the Status value charges() binds, so only rows given another
// status, such as "P", drop out of the report.
void addCharge(const QString& idNum, const QString& rev, const QString& item, double amount,
               const QString& status = QString("")) {
    db::execute("INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, Amount, RecordStatus) "
                "VALUES (?, ?, ?, ?, ?, ?)",
                {"R-" + item, idNum, item, rev, amount, status});
}

// Writes the template text to TempDir/Reports/name, replacing any earlier file of that name, and
// returns the path. Sub-report files are written into this same folder so that templates naming
// them by file name can find them.
QString templatePath(const QString& name, const QString& text) {
    const QString p = TestDb::tempDir() + "/Reports/" + name;
    rtst::writeFile(p, text);
    return p;
}

// Opens the charges template with every parameter set. Each parameter is set a different way (by
// index 0, as "STATUS" in upper case, as "asof" in lower case), so any call that builds a report
// this way also relies on lookup by index and on case-insensitive names. Status is bound as an
// empty string to match addCharge's default.
std::shared_ptr<report::Report> charges(const QString& idNum = "A1") {
    auto r = report::Report::open(templatePath("charges.rpt", kCharges));
    r->setParameter(0, idNum);
    r->setParameter("STATUS", "");
    r->setParameter("asof", "12/01/2026");
    r->setHospitalTexts("General Hospital", "1 Main Street");
    return r;
}

// A result-like document: a block above a growing text, a closing line and
// two signature columns below it (one of them a sub-report), page header and
// footer on every page.
const char* kGrowing = R"(# A text that grows.
[report]
title = Growing
paper = Letter
margins = 1080 720 1080 720
[data]
sql = SELECT ItemID FROM tbNurseCommunicationFile WHERE IdNum = ?
bind = Who
[parameters]
Who = text
Body = text
Side = text
[page-header height=600]
text 0 0 10080 300 center bold | LETTERHEAD
line 0 450 10080 450
[detail height=2400]
text 0 0 3000 240 bold | NAME : PATIENT
line 0 300 10080 300
text 0 400 4800 300 wrap | {?Body}
text 5280 400 4800 300 wrap | {?Side}
text 0 800 10080 260 center bold | -END OF REPORT-
text 0 1400 4800 260 center | LEFT SIGNATORY
text 5280 1400 4800 260 center | RIGHT SIGNATORY
subreport 5280 1700 4800 300 | Sign.rpt
[page-footer height=300]
text 5080 0 5000 250 right | Page {Page} of {Pages}
)";

// Builds n space-separated words with a four-digit zero-padded counter. For example, words(3,
// "body") gives "body0001 body0002 body0003". Tests later rejoin the pieces that start with the
// stem and compare them with this string.
QString words(int n, const QString& stem) {
    QStringList w;
    for (int i = 1; i <= n; ++i) w << QString("%1%2").arg(stem).arg(i, 4, 10, QChar('0'));
    return w.join(' ');
}

// Builds the growing-text report for patient G1. The single charge inserted here gives the detail
// section exactly one row. Sign.rpt is written before growing.rpt is opened because a sub-report
// whose file is absent cannot be fetched with OpenSubreport, which is called at the end to set the
// signatory's Who.
std::shared_ptr<report::Report> growing(const QString& body, const QString& side = QString()) {
    addCharge("G1", "CT", "ONE", 1); // one detail line
    templatePath("Sign.rpt", "[parameters]\nWho = text\n[report-header height=500]\nline 600 20 4200 20\n"
                             "text 0 40 4800 240 center bold | SIGNED {?Who}\n");
    auto r = report::Report::open(templatePath("growing.rpt", kGrowing));
    r->setParameter("Who", "G1");
    r->setParameter("Body", body);
    r->setParameter("Side", side);
    r->OpenSubreport("Sign.rpt")->setParameter("Who", "DR. SIGN");
    return r;
}

// The text elements of a page that cover one another, as "a / b".
QStringList overlaps(const report::Page& page) {
    // Compares every pair of non-empty text operations, so the cost grows with the square of the
    // number of operations. An overlap counts only when the shared rectangle is more than 1 unit
    // both tall and wide; texts that merely touch at an edge are not reported. Each label is cut
    // to 20 characters.
    QStringList out;
    const auto& ops = page.ops;
    for (int i = 0; i < ops.size(); ++i)
        for (int k = i + 1; k < ops.size(); ++k)
            if (ops[i].kind == report::DrawOp::Text && ops[k].kind == report::DrawOp::Text && !ops[i].text.isEmpty() &&
                !ops[k].text.isEmpty() && ops[i].rect.intersected(ops[k].rect).height() > 1 &&
                ops[i].rect.intersected(ops[k].rect).width() > 1)
                out << ops[i].text.left(20) + " / " + ops[k].text.left(20);
    return out;
}

} // namespace

// Tests run in QtTest's slot order. Each one starts from init's empty database, so rows added by
// one test never reach another.
class TstReportEngine : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // Recreates the test database so every table starts empty.
        TestDb::fresh();
        // Folder that receives the PDF printer's output; later tests check that lastPdfFile lies
        // inside it.
        print::setPdfFolder(TestDb::tempDir() + "/pdf");
        print::resetInstalledPrinters();
        // PrintOut in the printing tests goes to this printer; the test fails here if it is not
        // installed.
        QVERIFY(print::printer().select(print::kMicrosoftPdf));
    }
    // Undoes setInstalledPrintersForTests from printerNamesAndNoPrinter so the next init can
    // select the PDF printer again.
    void cleanup() { print::resetInstalledPrinters(); }

    void groupedReportToPdfCarriesValuesAndTotals() {
        addCharge("A1", "XR", "X2", 200.25);
        addCharge("A1", "XR", "X1", 100.5);
        addCharge("A1", "CT", "C1", 1000);
        // Excluded by IdNum: the query binds A1.
        addCharge("B2", "CT", "C9", 55); // another patient
        // Excluded by status: the query binds an empty Status, and this row's is "P".
        addCharge("A1", "CT", "C8", 77, "P"); // printed already
        auto r = charges();
        const report::Rows rows = r->compute();
        // The three rows are A1 rows with an empty status, in sort order CT C1, XR X1, XR X2.
        QCOMPARE(rows.rows.size(), 3);

        const QString pdf = TestDb::tempDir() + "/charges.pdf";
        r->exportPdf(pdf);
        QCOMPARE(rtst::pdfPageCount(pdf), 1);
        const QString text = rtst::pdfText(pdf).simplified();
        QVERIFY2(text.contains("General Hospital / 1 Main Street"), qPrintable(text));
        QVERIFY(text.contains("Charges of A1 as of 12/01/2026"));
        // Amount 100.5 is shown with #,##0.00 as 100.50, and Doubled = 100.5*2 with 0.00 as
        // 201.00.
        QVERIFY(text.contains("Item X1 100.50 x2=201.00"));
        QVERIFY(text.contains("Total CT: 1,000.00 in 1 lines"));
        // XR group: 200.25 + 100.5 = 300.75 in two lines. The grand total adds CT's 1000 to give
        // 1,300.75 in three lines.
        QVERIFY(text.contains("Total XR: 300.75 in 2 lines"));
        QVERIFY(text.contains("Grand total: 1,300.75 in 3 lines"));
        QVERIFY(text.contains("Page 1 of 1"));
        QVERIFY(!text.contains("C9"));
        QVERIFY(!text.contains("C8"));
        // Groups in row order, each header before its lines and its total.
        QVERIFY(text.indexOf("Section CT") < text.indexOf("Item C1"));
        // Sorting on RevenueID puts CT before XR, so the CT total must close before the XR header
        // opens.
        QVERIFY(text.indexOf("Total CT") < text.indexOf("Section XR"));
    }

    void longReportBreaksIntoNumberedPagesWithHeaders() {
        // 150 rows of amount 10: I000 to I099 in section CT and I100 to I149 in XR. That yields a
        // CT total of 1,000.00 and a grand total of 1,500.00.
        for (int i = 0; i < 150; ++i)
            addCharge("A1", i < 100 ? "CT" : "XR", QString("I%1").arg(i, 3, 10, QChar('0')), 10);
        auto r = charges();
        const report::Document doc = r->render();
        QVERIFY(doc.pages.size() >= 3);
        const QString pdf = TestDb::tempDir() + "/long.pdf";
        r->exportPdf(pdf);
        const QStringList pages = rtst::pdfPages(pdf);
        // render() and exportPdf must lay out the same number of pages.
        QCOMPARE(pages.size(), doc.pages.size());
        int details = 0;
        for (int p = 0; p < pages.size(); ++p) {
            const QString t = pages[p].simplified();
            QVERIFY2(t.contains("Charges of A1"), qPrintable(QString("page %1").arg(p + 1)));
            QVERIFY(t.contains(QString("Page %1 of %2").arg(p + 1).arg(pages.size())));
            // Counts detail lines page by page. Summed over all pages, the count must be exactly
            // 150: no line may be lost or repeated at a page break.
            details += t.count(QRegularExpression("Item I\\d{3}"));
        }
        QCOMPARE(details, 150);
        // The report header only on the first page; the totals on the last.
        QVERIFY(pages.first().contains("General Hospital"));
        // The report header belongs to the first page alone.
        QVERIFY(!pages.last().contains("General Hospital"));
        QVERIFY(pages.last().simplified().contains("Grand total: 1,500.00 in 150 lines"));
        // The CT total may fall on any page, so it is searched for in the whole PDF text.
        QVERIFY(rtst::pdfText(pdf).simplified().contains("Total CT: 1,000.00 in 100 lines"));
    }

    // A long report drawn page by page: each page, drawn alone and in any
    // order, numbers itself of the right count and totals its own lines;
    // every line prints once, in order; the groups and the report total
    // theirs, and the group tree points at the pages the groups start on.
    void pagesDrawnOnDemandCarryTheirOwnFigures() {
        const int lines = 400;
        QMap<QString, double> bySection;
        double grand = 0;
        // One transaction around the 400 inserts; it is committed before the report queries the
        // table.
        db::Transaction t(db::connection());
        for (int i = 0; i < lines; ++i) {
            // Rows 0 to 149 go to CT, 150 to 329 to MR (180 lines) and 330 to 399 to XR (70
            // lines). Amounts cycle through 1 to 7, so the 400 amounts sum to 1597.
            const QString rev = i < 150 ? "CT" : i < 330 ? "MR" : "XR";
            addCharge("A1", rev, QString("I%1").arg(i, 3, 10, QChar('0')), 1 + i % 7);
            bySection[rev] += 1 + i % 7;
            grand += 1 + i % 7;
        }
        t.commit();
        QString text = kCharges;
        // Adds to each page footer the Total and Lines of that page's own lines, so the footer's
        // figures can be checked against the items each page shows.
        text.replace("| Page {Page} of {Pages}", "| Page {Page} of {Pages}: {Total:0.00} in {Lines} lines");
        auto r = report::Report::open(templatePath("paged.rpt", text));
        r->setParameter(0, "A1");
        r->setParameter("STATUS", "");
        r->setParameter("asof", "12/01/2026");
        // paginate() returns a document whose pages are drawn by page(p) on request, unlike
        // render()'s finished list.
        auto doc = r->paginate();
        const int n = doc->pageCount();
        QVERIFY(n >= 5);
        QStringList pages;
        // Pages are drawn from the last to the first, so each page must get its numbers and
        // running figures without the earlier pages having been drawn first.
        for (int p = n - 1; p >= 0; --p) pages.prepend(doc->page(p).text()); // the last first
        // Drawing the last page a second time, after the others, must give the same text as the
        // first time.
        QCOMPARE(doc->page(n - 1).text(), pages.last()); // drawn again once others were
        int next = 0;
        for (int p = 0; p < n; ++p) {
            double sum = 0;
            int count = 0;
            for (const QString& line : pages[p].split('\n'))
                if (line.startsWith("Item I")) {
                    // "next" walks the items across all pages. Each item must follow the previous
                    // one without gaps or repeats, even where a page ends.
                    QCOMPARE(line, QString("Item I%1").arg(next, 3, 10, QChar('0')));
                    sum += 1 + next % 7;
                    ++count;
                    ++next;
                }
            const QString footer =
                QString("Page %1 of %2: %3 in %4 lines").arg(p + 1).arg(n).arg(sum, 0, 'f', 2).arg(count);
            QVERIFY2(pages[p].contains(footer), qPrintable(footer + "\n" + pages[p]));
        }
        QCOMPARE(next, lines);
        const QString all = pages.join('\n');
        QVERIFY(all.contains(QString("Total CT: %1 in 150 lines").arg(bySection["CT"], 0, 'f', 2)));
        QVERIFY(all.contains(QString("Total MR: %1 in 180 lines").arg(bySection["MR"], 0, 'f', 2)));
        QVERIFY(all.contains(QString("Total XR: %1 in 70 lines").arg(bySection["XR"], 0, 'f', 2)));
        QCOMPARE(grand, 1597.0);
        QVERIFY(pages.last().contains("Grand total: 1,597.00 in 400 lines"));
        const auto& groups = doc->outline().groups;
        QCOMPARE(groups.size(), 3);
        // Each group outline entry pairs a label with a zero-based page index, and that page must
        // show the label.
        for (const auto& [label, page] : groups) QVERIFY2(pages[page].contains(label), qPrintable(label));
        // The outline lists the groups in report order (CT, MR, XR), so MR comes second.
        QCOMPARE(groups[1].first, QString("Section MR"));
    }

    // The spool gives back every value with its type, a null as a null,
    // from memory or, once the rows grow, from its temporary file.
    void spooledRowsReadBackByIndex_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("onDisk");
        // 100 rows stay in memory; 30000 rows are expected to go to the spool's temporary file.
        QTest::newRow("few, in memory") << 100 << false;
        QTest::newRow("many, in a file") << 30000 << true;
    }
    void spooledRowsReadBackByIndex() {
        QFETCH(int, rows);
        QFETCH(bool, onDisk);
        const QDateTime start(QDate(2026, 1, 1), QTime(8, 0));
        const auto row = [&](int i) {
            // Text is a null QString when i is a multiple of 5. Bytes has length i%3, so some rows
            // hold an empty QByteArray.
            return QVariantList{i,
                                i % 5 ? QVariant(QString("line %1 of a spooled report").arg(i))
                                      : QVariant(QMetaType::fromType<QString>()),
                                start.addSecs(i),
                                start.date().addDays(i % 365),
                                QByteArray(i % 3, char(i)),
                                0.25 * i,
                                qlonglong(i) << 33,
                                i % 2 == 0,
                                i % 4 ? QVariant(QString("")) : QVariant(QString()),
                                i % 7 ? QVariant(start.toUTC().addDays(i)) : QVariant(QMetaType::fromType<int>()),
                                QVariant(QTime(i % 24, i % 60)),
                                QVariant()};
        };
        report::RowSpool spool;
        spool.fields = {"N", "Text", "At", "Day", "Bytes", "Amount", "Big", "Flag", "Blank", "Utc", "Time", "None"};
        for (int i = 0; i < rows; ++i) spool.append(row(i));
        // finish() is called once after all append calls and before any size, onDisk or row read.
        spool.finish();
        QCOMPARE(spool.size(), rows);
        QCOMPARE(spool.onDisk(), onDisk);
        // Field lookup ignores case: "amount" finds "Amount" at index 5.
        QCOMPARE(spool.indexOf("amount"), 5);
        // Rows are read out of order, starting with the last, then the first, the middle and the
        // neighbours 63, 64 and 65. A reader that only works front to back fails here.
        for (int i : {rows - 1, 0, rows / 2, 63, 64, 65, rows - 2, 1, rows / 3}) {
            const QVariantList want = row(i), got = spool.row(i);
            QCOMPARE(got.size(), want.size());
            for (int k = 0; k < want.size(); ++k) {
                QCOMPARE(got[k].typeId(), want[k].typeId());
                QCOMPARE(got[k].isNull(), want[k].isNull());
                QCOMPARE(got[k], want[k]);
                QCOMPARE(got[k].toString().isNull(), want[k].toString().isNull());
                if (want[k].typeId() == QMetaType::QDateTime)
                    QCOMPARE(got[k].toDateTime().timeSpec(), want[k].toDateTime().timeSpec());
            }
        }
    }

    void parametersByPositionAndNameAndCleared() {
        auto r = report::Report::open(templatePath("charges.rpt", kCharges));
        // The template declares three parameters (IdNum, Status, AsOf), in that order.
        QCOMPARE(r->ParameterFields().size(), 3);
        // AsOf is declared as date, and the date type's ValueType is 10;
        // boundValuesFollowTheFieldType pairs 10 with "date" the same way.
        QCOMPARE(r->ParameterFields()[2].ValueType(), 10);
        // Name lookup ignores case and returns a pointer into ParameterFields itself.
        QVERIFY(r->parameter("idnum") == &r->ParameterFields()[0]);
        QVERIFY(r->parameter("NoSuch") == nullptr);
        QVERIFY_THROWS_EXCEPTION(report::Error, r->setParameter("NoSuch", "x"));
        // Valid indexes are 0 to 2; index 3 is out of range and throws report::Error.
        QVERIFY_THROWS_EXCEPTION(report::Error, r->setParameter(3, "x"));
        r->setParameter("IDNUM", "A1");
        // An empty string counts as a value, so Status is now set.
        r->setParameter(1, "");
        QCOMPARE(r->ParameterFields()[0].CurrentValue(), QVariant("A1"));
        // AsOf is not bound by the data source: the rows compute without it.
        QCOMPARE(r->compute().rows.size(), 0);
    }

    void boundValuesFollowTheFieldType_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("bound"); // invalid: refused
        // Type codes are mapped to template names in the test body: 7 is number, 10 is date, 12 is
        // text, and any other code (16 here) is date-time. Text dates are read month first.
        QTest::newRow("date from text") << 10 << QVariant("12/31/2026") << QVariant(QDate(2026, 12, 31));
        QTest::newRow("date from date") << 10 << QVariant(QDate(2026, 1, 2)) << QVariant(QDate(2026, 1, 2));
        QTest::newRow("date-time from text")
            << 16 << QVariant("12/31/2026 13:05:00") << QVariant(QDateTime(QDate(2026, 12, 31), QTime(13, 5)));
        // Month 31 does not exist, so the text is refused rather than taken as a day-first date.
        QTest::newRow("date from junk") << 10 << QVariant("31/31/2026") << QVariant();
        QTest::newRow("date from empty") << 10 << QVariant("") << QVariant();
        QTest::newRow("number from text") << 7 << QVariant("12.5") << QVariant(12.5);
        QTest::newRow("number from junk") << 7 << QVariant("12x") << QVariant();
        // A date bound to a text parameter is written as MM/dd/yyyy.
        QTest::newRow("text from date") << 12 << QVariant(QDate(2026, 3, 4)) << QVariant("03/04/2026");
    }
    void boundValuesFollowTheFieldType() {
        QFETCH(int, type);
        QFETCH(QVariant, value);
        QFETCH(QVariant, bound);
        const char* names[] = {"number", "date", "text", "date-time"};
        const int k = type == 7 ? 0 : type == 10 ? 1 : type == 12 ? 2 : 3;
        // fromTemplate builds a report straight from parsed text, with no template file.
        auto r = report::Report::fromTemplate(
            report::ReportTemplate::parse(QString("[parameters]\nP = %1\n").arg(names[k])));
        r->setParameter(0, value);
        if (!bound.isValid()) {
            // An invalid expected value marks input that boundValue must refuse with
            // report::Error.
            QVERIFY_THROWS_EXCEPTION(report::Error, r->boundValue(r->ParameterFields()[0]));
            return;
        }
        QCOMPARE(r->boundValue(r->ParameterFields()[0]), bound);
    }

    void sqlSourceNeedsItsParameters() {
        auto r = report::Report::open(templatePath("charges.rpt", kCharges));
        r->setParameter(0, "A1");
        try {
            r->compute();
            QFAIL("computed without the Status value");
        } catch (const report::Error& e) {
            // The message names the first unset bound parameter, using its declared spelling.
            QCOMPARE(e.description(), QString("The parameter field Status has no value."));
        }
        r->setParameter(1, "");
        QCOMPARE(r->compute().rows.size(), 0);
        // Clears every parameter, so compute fails again until they are set.
        r->clearParameters();
        QVERIFY(!r->ParameterFields()[0].HasCurrentValue());
        QVERIFY_THROWS_EXCEPTION(report::Error, r->compute());
    }

    void subreportsByNameWithTheirOwnParameters() {
        addCharge("A1", "XR", "X1", 10);
        addCharge("Z9", "CT", "SUBITEM", 5);
        templatePath("Lines.rpt", "[data]\nsql = SELECT ItemID FROM tbNurseCommunicationFile WHERE IdNum = ?\n"
                                  "bind = Who\n[parameters]\nWho = text\n"
                                  "[report-header height=250]\ntext 0 0 4000 250 | Sub of {?Who}\n"
                                  "[detail height=250]\ntext 0 0 4000 250 | Line {ItemID}\n");
        auto r = report::Report::open(templatePath("Parent.rpt",
                                                   "[report]\ntitle = Parent\n[report-header height=300]\n"
                                                   "text 0 0 4000 250 | Before\nsubreport 0 250 4000 10 | Lines.rpt\n"
                                                   "[report-footer height=300]\ntext 0 0 4000 250 | After\n"));
        try {
            // Only sub-reports that the template names can be opened; any other name throws
            // "Invalid subreport name."
            r->OpenSubreport("Signature.rpt");
            QFAIL("opened a sub-report the template does not hold");
        } catch (const report::Error& e) {
            QCOMPARE(e.description(), QString("Invalid subreport name."));
        }
        // Never filled: left blank, the parent still prints.
        QString text = r->render().pages.value(0).text();
        QVERIFY(text.contains("Before") && text.contains("After"));
        QVERIFY(!text.contains("Line"));

        // Sub-report names match without regard to case, and the parameter name "who" matches
        // "Who" the same way.
        r->OpenSubreport("LINES.RPT")->setParameter("who", "Z9");
        // "lines" resolves to the same sub-report object as "Lines.rpt"; the extension is optional
        // but may not be doubled.
        QCOMPARE(r->OpenSubreport("lines"), r->OpenSubreport("Lines.rpt")); // the name without its extension
        QVERIFY_THROWS_EXCEPTION(report::Error, r->OpenSubreport("Lines.rpt.rpt"));
        text = r->render().pages.value(0).text();
        // The whole page text, in order: the parent header text, the sub-report's header, its one
        // detail line, then the parent footer.
        QCOMPARE(text, QString("Before\nSub of Z9\nLine SUBITEM\nAfter"));
        // The sub-report pushed the footer down below its rows.
        const report::Document doc = r->render();
        double subBottom = 0, afterTop = 0;
        for (const auto& op : doc.pages[0].ops) {
            if (op.text == "Line SUBITEM") subBottom = op.rect.bottom();
            if (op.text == "After") afterTop = op.rect.top();
        }
        // The sub-report element is only 10 high, so its rows must push the report footer down
        // rather than overlap it.
        QVERIFY(afterTop >= subBottom);

        // A sub-report whose file is not there prints nothing until the
        // program asks for it, which fails.
        auto lone = report::Report::open(templatePath(
            "Lone.rpt",
            "[report-header height=300]\ntext 0 0 4000 250 | Lone\nsubreport 0 250 4000 10 | Missing.rpt\n"));
        // Rendering skips the missing sub-report; only OpenSubreport reports it.
        QCOMPARE(lone->render().pages.value(0).text(), QString("Lone"));
        QVERIFY_THROWS_EXCEPTION(report::Error, lone->OpenSubreport("Missing.rpt"));
    }

    void aGrowingTextPushesWhatFollowsOntoLaterPages_data() {
        QTest::addColumn<int>("bodyWords");
        QTest::addColumn<int>("minPages");
        // Five words fit on one line; 2500 words need at least three pages.
        QTest::newRow("one line") << 5 << 1;
        QTest::newRow("a dozen lines") << 120 << 1;
        QTest::newRow("several pages") << 2500 << 3;
    }
    void aGrowingTextPushesWhatFollowsOntoLaterPages() {
        QFETCH(int, bodyWords);
        QFETCH(int, minPages);
        const QString body = words(bodyWords, "body");
        const report::Document doc = growing(body)->render();
        QVERIFY2(doc.pages.size() >= minPages, qPrintable(QString::number(doc.pages.size())));
        QString flowed; // the body's pieces, page after page
        QStringList sequence;
        for (int p = 0; p < doc.pages.size(); ++p) {
            const report::Page& page = doc.pages[p];
            QVERIFY2(overlaps(page).isEmpty(), qPrintable(overlaps(page).join("; ")));
            // Defaults that the check below rejects if the page lacks the letterhead or the
            // footer.
            double headerBottom = 0, footerTop = 1e9;
            for (const auto& op : page.ops) {
                if (op.kind != report::DrawOp::Text) continue;
                if (op.text == "LETTERHEAD") headerBottom = op.rect.bottom();
                if (op.text.startsWith("Page ")) footerTop = op.rect.top();
            }
            QVERIFY2(headerBottom > 0 && footerTop < 1e9, "page header and footer on every page");
            QVERIFY(page.text().contains(QString("Page %1 of %2").arg(p + 1).arg(doc.pages.size())));
            // Texts in reading order (top to bottom, then left to right).
            QList<report::DrawOp> texts;
            for (const auto& op : page.ops)
                if (op.kind == report::DrawOp::Text && !op.text.isEmpty()) texts << op;
            std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) {
                // Tops within 1 unit of each other count as one row and are then ordered left to
                // right; otherwise the higher text comes first.
                return a.rect.top() < b.rect.top() - 1 ||
                       (qAbs(a.rect.top() - b.rect.top()) <= 1 && a.rect.left() < b.rect.left());
            });
            for (const auto& op : texts) {
                // No text other than the letterhead may start above the header's bottom, and none
                // other than the page number may end below the footer's top.
                QVERIFY(op.rect.top() >= headerBottom - 1 || op.text == "LETTERHEAD");
                QVERIFY2(op.rect.bottom() <= footerTop + 1 || op.text.startsWith("Page "),
                         qPrintable(op.text.left(30)));
                if (op.text.startsWith("body")) {
                    // Rejoins the pieces of the body in reading order across pages; the result
                    // must equal the original text.
                    flowed += (flowed.isEmpty() ? "" : " ") + op.text;
                    sequence << "body";
                } else if (op.text != "LETTERHEAD" && !op.text.startsWith("Page ")) {
                    sequence << op.text;
                }
            }
        }
        QCOMPARE(flowed.simplified(), body);
        // Collapses the repeated "body" entries to one, so the check sees the order of the blocks
        // rather than how many pieces the body was split into.
        sequence.removeDuplicates(); // the body's pieces count once
        QCOMPARE(sequence, QStringList({"NAME : PATIENT", "body", "-END OF REPORT-", "LEFT SIGNATORY",
                                        "RIGHT SIGNATORY", "SIGNED DR. SIGN"}));
    }

    void columnsSideBySidePushOnceAndHiddenTextsTakeNoRoom() {
        // The right column grows more than the left: what follows moves by the taller one.
        const report::Document doc = growing(words(40, "body"), words(200, "col"))->render();
        QCOMPARE(doc.pages.size(), 1);
        double tallest = 0, end = 0;
        for (const auto& op : doc.pages[0].ops) {
            // Tracks the lowest bottom of either column's pieces.
            if (op.text.startsWith("body") || op.text.startsWith("col")) tallest = qMax(tallest, op.rect.bottom());
            if (op.text == "-END OF REPORT-") end = op.rect.top();
        }
        QVERIFY(tallest > 0);
        // END OF REPORT must start below the taller column, within 500 units of it. Being pushed
        // by both columns would put it further down.
        QVERIFY2(end >= tallest && end <= tallest + 500,
                 qPrintable(QString("%1 %2").arg(end).arg(tallest))); // the designed gap, once
        QVERIFY(overlaps(doc.pages[0]).isEmpty());

        // A text left out by when= leaves no room of its own below the section.
        auto r = report::Report::open(templatePath(
            "hidden.rpt",
            "[parameters]\nA = text\n[report-header height=300]\ntext 0 0 4000 250 | Top\n"
            "text 0 5000 4000 250 when={?A} | Far below\n[report-footer height=300]\ntext 0 0 4000 250 | Next\n"));
        r->setParameter("A", "");
        const report::Document shortDoc = r->render();
        bool next = false;
        for (const auto& op : shortDoc.pages[0].ops)
            if (op.text == "Next") {
                next = true;
                // Next must sit near the top; 1500 is far below the 300-high section but well
                // above the hidden text's 5000.
                QVERIFY(op.rect.top() < 1500);
            }
        QVERIFY(next);
    }

    void xlsxExportHoldsTheRows() {
        addCharge("A1", "XR", "X1", 100.5);
        // Characters that need escaping in the workbook's markup must come back unchanged.
        addCharge("A1", "CT", "C<&>1", 1000);
        auto r = charges();
        const QString file = TestDb::tempDir() + "/charges.xlsx";
        r->exportXlsx(file);
        const QList<QStringList> rows = rtst::xlsxRows(file);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0], QStringList({"RevenueID", "ItemID", "Amount"}));
        // The header row lists the export columns. Data rows follow the query's RevenueID order,
        // with amounts unformatted, as in "1000" and "100.5".
        QCOMPARE(rows[1], QStringList({"CT", "C<&>1", "1000"}));
        QCOMPARE(rows[2], QStringList({"XR", "X1", "100.5"}));
    }

    // A long export: every row in order with its values, whatever goes
    // through the spool's temporary file on the way.
    void longXlsxExportHoldsEveryRow() {
        const int count = 3000;
        // A long text a row (the statement adds it), so that the rows go
        // through the spool's temporary file.
        const QString tail = QString(" portable exam, bring the previous films;").repeated(10);
        double expectedSum = 0;
        // The 3000 inserts run in one transaction, which is committed before the report reads
        // them.
        db::connection().BeginTrans();
        for (int i = 0; i < count; ++i) {
            // Amounts run from 100.25 up to 196.25 and repeat every 97 rows.
            const double amount = 100.25 + i % 97;
            expectedSum += amount;
            db::execute("INSERT INTO tbNurseCommunicationFile (RequestNum, IdNum, ItemID, RevenueID, Amount, "
                        "RecordStatus) VALUES (?, 'L1', ?, 'XR', ?, '')",
                        {QString("R%1").arg(i), QString("IT%1").arg(i, 5, 10, QChar('0')), amount});
        }
        db::connection().CommitTrans();
        auto r = report::Report::open(
            templatePath("long.rpt", "[report]\ntitle = Long\nexport = ItemID, Amount, Note\n"
                                     "[data]\ndatabase = STATION\ntables = tbNurseCommunicationFile\n"
                                     "sql = SELECT ItemID, Amount, RequestNum || '" +
                                         tail +
                                         "' AS Note FROM tbNurseCommunicationFile WHERE IdNum = ? ORDER BY ItemID\n"
                                         "bind = IdNum\n[parameters]\nIdNum = text\n"
                                         "[detail height=250]\ntext 0 0 3000 250 | {ItemID}\n"));
        r->setParameter(0, "L1");
        const QString file = TestDb::tempDir() + "/long.xlsx";
        r->exportXlsx(file);
        const QList<QStringList> rows = rtst::xlsxRows(file);
        QCOMPARE(rows.size(), count + 1);
        QCOMPARE(rows[0], QStringList({"ItemID", "Amount", "Note"}));
        double sum = 0;
        for (int i = 0; i < count; ++i) {
            const QStringList& row = rows[i + 1];
            // ItemID is zero-padded to five digits, so sorting by text keeps the insertion order.
            QCOMPARE(row.value(0), QString("IT%1").arg(i, 5, 10, QChar('0')));
            QCOMPARE(row.value(2), QString("R%1").arg(i) + tail);
            sum += row.value(1).toDouble();
        }
        // Sums are compared in whole cents, so rounding differences between the two ways of adding
        // cannot fail the test.
        QCOMPARE(qRound64(sum * 100), qRound64(expectedSum * 100));
    }

    void templateErrorsNameTheLine_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Messages carry the source line as "line N)". Checks that only apply once the whole
        // template is read, such as bind counts and a missing [detail], give no line.
        QTest::newRow("unknown block") << "[nonsense]\n"
                                       << "line 1): unknown block [nonsense]";
        QTest::newRow("bad type") << "[parameters]\nA = money\n"
                                  << "line 2): unknown parameter type \"money\"";
        QTest::newRow("bind count")
            << "[data]\nsql = SELECT 1 WHERE ? = ?\nbind = A\n[parameters]\nA = text\n[detail]\n"
            << "the sql has 2 \"?\" but bind names 1";
        QTest::newRow("bind unknown") << "[data]\nsql = SELECT ?\nbind = B\n[parameters]\nA = text\n[detail]\n"
                                      << "bind \"B\" names no parameter";
        QTest::newRow("footer first") << "[group-footer by=A]\n"
                                      << "line 1): a group footer needs its group header first";
        QTest::newRow("text without content") << "[detail]\ntext 0 0 10 10\n"
                                              << "line 2): a text or sub-report needs";
        QTest::newRow("picture without source") << "[detail]\npicture 0 0 10 10\n"
                                                << "line 2): a picture needs";
        QTest::newRow("bad number") << "[detail]\ntext 0 x 10 10 | a\n"
                                    << "line 2): \"x\" is not a whole number";
        QTest::newRow("no detail") << "[data]\nsql = SELECT 1\n"
                                   << "needs a [detail] section";
    }
    void templateErrorsNameTheLine() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        try {
            // Parses the text under the name "t.rpt". Only the expected fragment is checked, not
            // the whole message.
            report::ReportTemplate::parse(text, "t.rpt");
            QFAIL("parsed");
        } catch (const report::Error& e) {
            QVERIFY2(e.description().contains(message), qPrintable(e.description()));
        }
    }

    void unknownFieldInATextIsAnError() {
        addCharge("A1", "XR", "X1", 1);
        auto r = report::Report::open(templatePath(
            "bad.rpt",
            "[data]\nsql = SELECT ItemID FROM tbNurseCommunicationFile\n[detail height=200]\ntext 0 0 100 100 | {NoSuch}\n"));
        // {NoSuch} is not a query field, so the report fails at render time, not when it is
        // opened.
        QVERIFY_THROWS_EXCEPTION(report::Error, r->render());
    }

    // A formula nested deeper than the engine reads is a template error,
    // never a crash; a moderately nested one still computes.
    void deeplyNestedFormulaIsRefused_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("value");
        // Twenty thousand levels of brackets, signs, sums or sum() calls.
        const int n = 20000;
        QTest::newRow("brackets") << QString(n, '(') + "1" + QString(n, ')') << QString();
        QTest::newRow("signs") << QString(n, '-') + "1" << QString();
        QTest::newRow("a long sum") << "1" + QString("+1").repeated(n) << QString();
        QTest::newRow("sums of sums") << QString("sum(").repeated(n) + "Amount" + QString(n, ')') << QString();
        // Ten brackets must still compute. The one row has Amount 1.5, so Deep is 3.00.
        QTest::newRow("ten brackets") << QString(10, '(') + "Amount*2" + QString(10, ')') << QString("x=3.00");
    }
    void deeplyNestedFormulaIsRefused() {
        QFETCH(QString, formula);
        QFETCH(QString, value);
        addCharge("A1", "XR", "X1", 1.5);
        auto r = report::Report::open(templatePath(
            "deep.rpt", "[data]\nsql = SELECT Amount FROM tbNurseCommunicationFile\n[formulas]\nDeep = " + formula +
                            "\n[detail height=200]\ntext 0 0 3000 100 | x={Deep:0.00}\n"));
        try {
            r->render();
            // An empty expected value means the formula must be refused; reaching this line then
            // fails.
            QVERIFY2(!value.isEmpty(), "a formula nested 20,000 deep was computed");
        } catch (const report::Error& e) {
            QVERIFY2(value.isEmpty(), qPrintable(e.description()));
            // Refusals must name the nesting limit rather than fail in some other way.
            QVERIFY2(e.description().contains("nested more than"), qPrintable(e.description()));
        }
    }

    // Amounts in formulas stay exact past a double's fifteen digits; a
    // value of more than four decimals is computed as a double.
    void formulasKeepAmountsExact_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a sum of large amounts") << "?A + ?B"
                                                << "5000000000000.4567"
                                                << "4999999999999.5555"
                                                << "#,##0.0000"
                                                << "10,000,000,000,000.0122";
        QTest::newRow("a difference to the cent") << "?A - ?B"
                                                  << "10000000000000.01"
                                                  << "0.02"
                                                  << "#,##0.00"
                                                  << "9,999,999,999,999.99";
        QTest::newRow("a quantity times a price") << "?A * ?B"
                                                  << "12000"
                                                  << "834912345.67"
                                                  << "#,##0.00"
                                                  << "10,018,948,148,040.00";
        QTest::newRow("an amount over a quantity") << "?A / ?B"
                                                   << "10018948148040.04"
                                                   << "4"
                                                   << "#,##0.00"
                                                   << "2,504,737,037,010.01";
        QTest::newRow("negative, in brackets") << "?B - ?A"
                                               << "9999999999999.99"
                                               << "0.01"
                                               << "#,##0.00;(#,##0.00)"
                                               << "(9,999,999,999,999.98)";
        QTest::newRow("a third is a double") << "?A / ?B"
                                             << "1"
                                             << "3"
                                             << "0.0000"
                                             << "0.3333";
        QTest::newRow("a percentage") << "?A / ?B"
                                      << "1"
                                      << "8"
                                      << "0.00%"
                                      << "12.50%";
        QTest::newRow("tenths without a pattern") << "?A + ?B"
                                                  << "0.1"
                                                  << "0.2"
                                                  << ""
                                                  << "0.30";
        QTest::newRow("a whole amount without a pattern") << "?A * ?B"
                                                          << "2.5"
                                                          << "4"
                                                          << ""
                                                          << "10";
        QTest::newRow("a division by zero") << "?A / (?B - ?B)"
                                            << "7"
                                            << "3"
                                            << "0.00"
                                            << "0.00";
    }
    void formulasKeepAmountsExact() {
        QFETCH(QString, formula);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, pattern);
        QFETCH(QString, shown);
        auto r = report::Report::open(
            templatePath("figures.rpt", "[parameters]\nA = text\nB = text\n[formulas]\nX = " + formula +
                                            "\n[report-header height=300]\ntext 0 0 9000 250 | x=" +
                                            (pattern.isEmpty() ? QString("{X}") : "{X:" + pattern + "}") + "\n"));
        r->setParameter("A", a);
        r->setParameter("B", b);
        const report::Document doc = r->render();
        QCOMPARE(doc.pages.value(0).text(), "x=" + shown);
    }

    void printsOnThePdfPrinterInCopies() {
        addCharge("A1", "XR", "X1", 100.5);
        // Two copies of a one-page report give a two-page PDF, with the grand total once per copy.
        charges()->PrintOut(2);
        const QString pdf = print::lastPdfFile();
        QVERIFY(pdf.startsWith(TestDb::tempDir() + "/pdf/"));
        QCOMPARE(rtst::pdfPageCount(pdf), 2);
        QCOMPARE(rtst::pdfText(pdf).count("Grand total: 100.50"), 2);
    }

    // Every file the engine writes holds patients' data: the user's alone
    // (0600), also when it replaces a file others could read.
    void everyExportIsTheUsersAlone_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("PDF export") << "pdf";
        QTest::newRow("workbook export") << "xlsx";
        QTest::newRow("PDF printer") << "print";
    }
    void everyExportIsTheUsersAlone() {
        QFETCH(QString, how);
        addCharge("A1", "XR", "X1", 100.5);
        // All group and other permission bits; none may remain on an exported file.
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
        QString file = TestDb::tempDir() + "/export." + how;
        if (how == "print") {
            charges()->PrintOut(1);
            file = print::lastPdfFile();
        } else {
            // A file of that name that everyone could read.
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
            old.close();
            // A stale 3-byte file that anyone can read, created before the export replaces it.
            QVERIFY(QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ReadOther));
            how == "pdf" ? charges()->exportPdf(file) : charges()->exportXlsx(file);
        }
        // Over 100 bytes proves the stale content was replaced and not kept.
        QVERIFY(QFileInfo(file).size() > 100);
        QCOMPARE(QFile::permissions(file) & others, QFileDevice::Permissions());
        QVERIFY(QFile::permissions(file) & QFileDevice::ReadOwner);
    }

    void printerNamesAndNoPrinter() {
        QVERIFY(print::printerNames().contains(print::kPdfCreator));
        // Printer names are matched without regard to case.
        QVERIFY(print::printer().select("microsoft print to pdf"));
        QCOMPARE(print::printer().DeviceName(), QString(print::kMicrosoftPdf));
        QVERIFY(!print::printer().select("No Such Printer"));
        // A failed select leaves the previously selected printer in place.
        QCOMPARE(print::printer().DeviceName(), QString(print::kMicrosoftPdf));

        // No printers installed; cleanup restores them after this test.
        print::setInstalledPrintersForTests({});
        try {
            charges()->PrintOut(1);
            QFAIL("printed without a printer");
        } catch (const print::PrinterError& e) {
            // PrintOut must fail with a PrinterError carrying number 482.
            QCOMPARE(e.number(), 482);
        }
        QVERIFY_THROWS_EXCEPTION(print::PrinterError, print::printer().Print("x"));
    }

    void printerObjectWritesTextAtThePosition() {
        auto& p = print::printer();
        p.DocumentName = "Slip";
        p.FontName = "Arial";
        p.FontSize = 12;
        p.CurrentX = 1440;
        p.CurrentY = 1440;
        p.Print("First line");
        QVERIFY(p.CurrentY > 1440);
        // Print moves to the start of the next line: CurrentX returns to 0 and CurrentY grows.
        QCOMPARE(p.CurrentX, 0.0);
        p.Line(0, 3000, 5000, 3000);
        // NewPage starts page 2; EndDoc then writes both pages to a PDF named after DocumentName,
        // such as "Slip_".
        p.NewPage();
        QCOMPARE(p.Page(), 2);
        p.Print("Second page");
        p.EndDoc();
        const QStringList pages = rtst::pdfPages(print::lastPdfFile());
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages[0].contains("First line"));
        QVERIFY(pages[1].contains("Second page"));
        QVERIFY(QFileInfo(print::lastPdfFile()).fileName().startsWith("Slip_"));
    }

    // A picture comes from image bytes in a field or from a file path; it is
    // drawn on the page (PDF and painted page alike). No bytes, bytes that are
    // no image, or a path to nothing draw nothing and do not fail.
    void picturesFromBytesOrFile_data() {
        QTest::addColumn<QString>("bytes"); // "red": a red PNG; "none": NULL; else these bytes
        QTest::addColumn<QString>("path"); // "blue": a blue PNG file; else this path
        QTest::addColumn<bool>("red");
        QTest::addColumn<bool>("blue");
        QTest::newRow("bytes and file") << "red"
                                        << "blue" << true << true;
        QTest::newRow("null bytes, missing file") << "none"
                                                  << "/nowhere/photo.png" << false << false;
        QTest::newRow("not an image, empty path") << "not a picture"
                                                  << "" << false << false;
        QTest::newRow("bytes only") << "red"
                                    << "" << true << false;
    }
    void picturesFromBytesOrFile() {
        QFETCH(QString, bytes);
        QFETCH(QString, path);
        QFETCH(bool, red);
        QFETCH(bool, blue);
        const auto png = [](const QColor& colour) {
            QImage img(40, 40, QImage::Format_RGB32);
            img.fill(colour);
            QByteArray out;
            QBuffer buf(&out);
            buf.open(QIODevice::WriteOnly);
            img.save(&buf, "PNG");
            return out;
        };
        // "red" stores the PNG bytes, "none" a null QByteArray, and anything else its raw UTF-8
        // bytes, which are not an image.
        QVariant blob = bytes == "red"    ? QVariant(png(Qt::red))
                        : bytes == "none" ? QVariant(QMetaType(QMetaType::QByteArray))
                                          : QVariant(bytes.toUtf8());
        db::execute("INSERT INTO tbRadBG (userid, BGImage) VALUES (?, ?)", {QString("P1"), blob});
        if (path == "blue") {
            // Writes a blue 40×40 PNG to a real file for the path case.
            path = TestDb::tempDir() + "/blue.png";
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(png(Qt::blue));
        }
        auto r = report::Report::open(templatePath(
            "Photo.rpt", "[report]\ntitle = Photo\n[data]\nsql = SELECT userid, BGImage FROM tbRadBG WHERE userid = ?\n"
                         "bind = Who\n[parameters]\nWho = text\nPath = text\n"
                         "[report-header height=1500]\ntext 0 0 4000 250 | Photos of {?Who}\n"
                         "picture 5000 0 1440 1440 | {?Path}\n"
                         "[detail height=1500]\npicture 0 0 1440 1440 | {BGImage}\ntext 2000 0 3000 250 | {userid}\n"));
        r->setParameter("Who", "P1");
        r->setParameter("Path", path);

        const report::Document doc = r->render();
        QCOMPARE(doc.pages.size(), 1);
        // Texts print whether or not a picture could be drawn.
        QCOMPARE(doc.pages[0].text(), QString("Photos of P1\nP1")); // the texts still print
        QImage page(doc.width / 20, doc.height / 20, QImage::Format_RGB32);
        page.fill(Qt::white);
        {
            QPainter p(&page);
            // The painted page is drawn at a 1/20 scale. A 1440-unit picture becomes 72×72 = 5184
            // dots, and at the PDF's 36 dpi 36×36 = 1296 dots; both are well above the 100 counted
            // below.
            p.scale(1.0 / 20, 1.0 / 20);
            doc.paintPage(p, 0);
        }
        const QString pdf = TestDb::tempDir() + "/photo.pdf";
        r->exportPdf(pdf);
        // The page-image tool must print nothing and write photo.png beside the PDF.
        QCOMPARE(rtst::run("pdftoppm", {"-r", "36", "-png", "-singlefile", pdf, TestDb::tempDir() + "/photo"}),
                 QString());
        const QImage fromPdf(TestDb::tempDir() + "/photo.png");
        QVERIFY(!fromPdf.isNull());
        for (const QImage& img : {page, fromPdf}) {
            int reds = 0, blues = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    const QColor c = img.pixelColor(x, y);
                    // A dot counts as red or blue only when that channel is above 200 and the
                    // other two are below 60, so grey or white anti-aliased dots are not counted.
                    reds += c.red() > 200 && c.green() < 60 && c.blue() < 60;
                    blues += c.blue() > 200 && c.red() < 60 && c.green() < 60;
                }
            // A 1-inch picture at 36 or 72 dots per inch covers hundreds of dots.
            QCOMPARE(reds > 100, red);
            QCOMPARE(blues > 100, blue);
        }
    }

    void viewerPagesAndZoom() {
        // 150 detail lines in one CT section give at least three pages.
        for (int i = 0; i < 150; ++i) addCharge("A1", "CT", QString("I%1").arg(i), 1);
        report::ReportViewer v;
        v.setReportSource(charges());
        v.ViewReport();
        const int n = v.pageCount();
        QVERIFY(n >= 3);
        auto* next = v.findChild<QToolButton*>("btnNext");
        auto* last = v.findChild<QToolButton*>("btnLast");
        auto* first = v.findChild<QToolButton*>("btnFirst");
        // First is disabled on page 0, and Next is disabled once Last reaches the final page.
        QVERIFY(!first->isEnabled());
        next->click();
        QCOMPARE(v.currentPage(), 1);
        last->click();
        QCOMPARE(v.currentPage(), n - 1);
        QVERIFY(!next->isEnabled());
        // Page numbers in the label are one-based, so on the last page it reads "n of n".
        QCOMPARE(v.findChild<QLabel*>("lblPage")->text(), QString("%1 of %1").arg(n));
        const QSize at100 = v.findChild<QLabel*>("lblPageImage")->pixmap().size();
        v.setZoom(50);
        const QSize at50 = v.findChild<QLabel*>("lblPageImage")->pixmap().size();
        // Half zoom halves the pixmap width, within 2 pixels for rounding.
        QVERIFY(qAbs(at50.width() * 2 - at100.width()) <= 2);
        // 11906 units at 15 units per pixel gives 793 pixels wide at 100%.
        QCOMPARE(at100.width(), 11906 / 15); // A4 at 96 dpi

        // The group tree lists the outermost groups and jumps to their page.
        auto* tree = v.findChild<QListWidget*>("lstGroups");
        // The group tree starts hidden and is shown by setDisplayGroupTree(true).
        QVERIFY(!tree->isVisibleTo(&v));
        v.setDisplayGroupTree(true);
        QVERIFY(tree->isVisibleTo(&v));
        // All lines are in section CT, so the tree holds one group. Selecting it moves the viewer
        // to that group's page, 0.
        QCOMPARE(tree->count(), 1);
        QCOMPARE(tree->item(0)->text(), QString("Section CT"));
        tree->setCurrentRow(0);
        QCOMPARE(v.currentPage(), 0);
    }

    void viewerPrintButtonDefersToItsHandler() {
        addCharge("A1", "XR", "X1", 1);
        report::ReportViewer v;
        v.setReportSource(charges());
        v.ViewReport();
        int asked = 0;
        // The handler sets *useDefault to false, which stops the viewer's own printing.
        connect(&v, &report::ReportViewer::PrintButtonClicked, this, [&](bool* useDefault) {
            ++asked;
            *useDefault = false;
        });
        const QString before = print::lastPdfFile();
        v.findChild<QToolButton*>("btnPrint")->click();
        QCOMPARE(asked, 1);
        // No new PDF is written, so lastPdfFile is still the one from before the click.
        QCOMPARE(print::lastPdfFile(), before);
    }
};

RIS_TEST(TstReportEngine)
#include "tst_reportengine.moc"
