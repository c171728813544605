// Page formatting: a document laid into page rectangles returns increasing
// positions that cover its text exactly once, the same text printed to PDF has
// as many pages, tables break between rows, and a rectangle too small for a
// line never makes a page loop run forever.
#include "samples.h"
#include "support/testrunner.h"

#include <platform/richtext/pageformat.h>
#include <platform/richtext/richtextbox.h>
#include <platform/richtext/rtfreader.h>

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

using namespace richtext;

namespace {

// 250 one-line paragraphs of exactly 300 twips each: 50 to a page 15000
// twips high, so 5 pages.
QString fivePages() {
    QString s = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\pard\\sl-300\\slmult0\\f0\\fs20 ");
    for (int k = 1; k <= 250; ++k)
        s += QStringLiteral("Line %1 of the report, \\b bold\\b0  and \\i italic\\i0  words.\\par\n").arg(k);
    return s + "}";
}

const QRect kRect(0, 0, 9000, 15000);

// The page starts a formatting loop gives, stopping when nothing moves.
QList<int> pageStarts(PageFormatter& f, QPaintDevice* target, const QRect& rect, int maxPages = 1000) {
    QList<int> starts;
    int pos = 0;
    const int len = f.length();
    do {
        starts << pos;
        const FormatResult r = f.format(nullptr, target, rect, pos);
        if (r.next <= pos) break;
        pos = r.next;
    } while (pos < len && starts.size() < maxPages);
    starts << pos;
    return starts;
}

QImage page96() {
    QImage img(794, 1123, QImage::Format_ARGB32_Premultiplied); // A4 at 96 dpi
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(Qt::white);
    return img;
}

// Prints the box's text into a PDF page by page; returns the page count of the loop.
int printPdf(RichTextBox& box, const QString& path, const QRect& rect) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    QPainter painter(&printer);
    int pages = 1, pos = 0;
    const int len = box.TextLength();
    while (true) {
        const FormatResult r = box.FormatRange(&painter, &printer, rect, pos);
        if (r.fitted || r.next <= pos || r.next >= len) break;
        pos = r.next;
        printer.newPage();
        ++pages;
    }
    painter.end();
    return pages;
}

QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList words(QString text) {
    text = text.normalized(QString::NormalizationForm_KC);
    text.remove(QChar::ObjectReplacementCharacter);
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

} // namespace

class tst_pageformat : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QFAIL("pdftotext (poppler-utils) is needed");
    }

    // On a page image and measured on a printer: five pages whose starts are
    // the starts of lines 1, 51, 101, 151 and 201, covering the text once.
    void fivePagesCoverTheText_data() {
        QTest::addColumn<bool>("printer");
        QTest::newRow("page image 96 dpi") << false;
        QTest::newRow("printer 1200 dpi") << true;
    }

    void fivePagesCoverTheText() {
        QFETCH(bool, printer);
        QTextDocument doc;
        setRtf(&doc, fivePages());
        PageFormatter f(&doc);
        QImage img = page96();
        QPrinter pr(QPrinter::HighResolution);
        pr.setOutputFormat(QPrinter::PdfFormat);
        QPaintDevice* target = printer ? static_cast<QPaintDevice*>(&pr) : static_cast<QPaintDevice*>(&img);
        const QList<int> starts = pageStarts(f, target, kRect);
        QCOMPARE(starts.size() - 1, 5);
        QCOMPARE(starts.first(), 0);
        QCOMPARE(starts.last(), f.length());
        for (int k = 1; k < starts.size(); ++k) QVERIFY(starts[k] > starts[k - 1]);
        for (int k = 0; k < 5; ++k)
            QCOMPARE(doc.findBlock(starts[k]).blockNumber(), k * 50); // pages break between paragraphs here
        // Drawing gives the same positions as measuring.
        QPainter p(&img);
        int pos = 0;
        for (int k = 1; k < starts.size(); ++k) {
            img.fill(Qt::white);
            const FormatResult r = f.format(&p, target, kRect, pos);
            QCOMPARE(r.next, starts[k]);
            QCOMPARE(r.fitted, k == starts.size() - 1);
            pos = r.next;
        }
    }

    // The same text printed to PDF has the pages the loop counted, and the
    // PDF holds every word of the document once, in order.
    void pdfHasThePages_data() {
        QTest::addColumn<QString>("rtf");
        QTest::addColumn<int>("expectedPages");
        QTest::newRow("five pages") << fivePages() << 5;
        QTest::newRow("long report with tables and pictures") << samples::longDocument(240) << -1;
    }

    void pdfHasThePages() {
        QFETCH(QString, rtf);
        QFETCH(int, expectedPages);
        RichTextBox box;
        box.setTextRTF(rtf);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("result.pdf"));
        const int pages = printPdf(box, path, kRect);
        if (expectedPages > 0) QCOMPARE(pages, expectedPages);
        else QVERIFY(pages >= 5);
        const QString text = pdfText(path);
        QCOMPARE(int(text.count(u'\f')), pages);
        QCOMPARE(words(text), words(box.Text()));
    }

    // Pages break between table rows, never inside a row.
    void tablesBreakBetweenRows() {
        QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\pard\\f0\\fs20 Table:\\par ");
        for (int r = 0; r < 80; ++r)
            rtf +=
                QStringLiteral(
                    "\\trowd\\trgaph108\\cellx3000\\cellx6000\\pard\\intbl row %1 left\\par second line\\cell row %1 right\\cell\\row\n")
                    .arg(r);
        rtf += "\\pard End.\\par}";
        QTextDocument doc;
        setRtf(&doc, rtf);
        PageFormatter f(&doc);
        QImage img = page96();
        const QList<int> starts = pageStarts(f, &img, QRect(0, 0, 9000, 6000));
        QVERIFY(starts.size() > 3);
        QCOMPARE(starts.last(), f.length());
        QTextTable* t = QTextCursor(doc.findBlockByNumber(1)).currentTable();
        QVERIFY(t);
        int breaksInTable = 0;
        for (int k = 1; k + 1 < starts.size(); ++k) {
            const int pos = starts[k];
            if (pos < t->firstPosition() || pos > t->lastPosition()) continue;
            const QTextTableCell cell = t->cellAt(pos);
            QVERIFY(cell.isValid());
            QCOMPARE(cell.column(), 0);
            QCOMPARE(pos, cell.firstPosition());
            ++breaksInTable;
        }
        QVERIFY(breaksInTable >= 2);
    }

    // A rectangle without area places nothing and says so; one lower than a
    // line still moves on, one line per page, cut.
    void tooSmallRectangles_data() {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<bool>("progress");
        QTest::addColumn<bool>("clipped");
        QTest::newRow("zero width") << QRect(0, 0, 0, 15000) << false << false;
        QTest::newRow("zero height") << QRect(0, 0, 9000, 0) << false << false;
        QTest::newRow("negative") << QRect(0, 0, -500, -500) << false << false;
        QTest::newRow("below one pixel") << QRect(0, 0, 10, 10) << false << false;
        QTest::newRow("lower than a line") << QRect(0, 0, 9000, 60) << true << true;
        QTest::newRow("narrower than a letter") << QRect(0, 0, 30, 15000) << true << false;
    }

    void tooSmallRectangles() {
        QFETCH(QRect, rect);
        QFETCH(bool, progress);
        QFETCH(bool, clipped);
        QTextDocument doc;
        setRtf(&doc, QStringLiteral("{\\rtf1\\fs24 First line\\par Second line\\par Third}"));
        PageFormatter f(&doc);
        QImage img = page96();
        QPainter p(&img);
        const FormatResult r = f.format(&p, &img, rect, 0);
        if (!progress) {
            QCOMPARE(r.next, 0);
            QVERIFY(!r.fitted);
            return;
        }
        QVERIFY(r.next > 0);
        QCOMPARE(r.clipped, clipped);
        const QList<int> starts = pageStarts(f, &img, rect);
        QCOMPARE(starts.last(), f.length()); // the loop ends
    }

    void pageBreaksAndRanges() {
        QTextDocument doc;
        setRtf(&doc, QStringLiteral("{\\rtf1\\fs20 one\\par two\\page\\par three\\par four\\par}"));
        PageFormatter f(&doc);
        QImage img = page96();
        const QList<int> starts = pageStarts(f, &img, kRect);
        QCOMPARE(starts, QList<int>({0, 8, f.length()})); // "three" starts page 2
        // A range ends where `to` says.
        const FormatResult r = f.format(nullptr, &img, kRect, 0, 5);
        QCOMPARE(r.next, 5);
        QVERIFY(r.fitted);
        // An empty document is one empty page.
        QTextDocument empty;
        PageFormatter e(&empty);
        const FormatResult er = e.format(nullptr, &img, kRect, 0);
        QCOMPARE(er.next, 0);
        QVERIFY(er.fitted);
    }

    // The formatter follows changes of the document.
    void followsChanges() {
        RichTextBox box;
        box.setTextRTF(fivePages());
        QImage img = page96();
        box.setSelStart(0);
        box.setSelText(QStringLiteral("Inserted\nparagraphs\n"));
        const FormatResult after = box.FormatRange(nullptr, &img, kRect, 0);
        QCOMPARE(box.Text().left(after.next).count(u'\n'), 50);
    }
};

RIS_TEST(tst_pageformat)
#include "tst_pageformat.moc"
