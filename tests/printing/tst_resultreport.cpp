// The result report template printed to PDF: a result of several pages
// flows from page to page under the letterhead of every page, and only after
// its last line come "-END OF REPORT-" and the signatures, nothing printed
// over anything else (word boxes read back with pdftotext -bbox); a result
// that is not verified yet is marked as a draft on every page.
#include "printingtest.h"
#include "support/testrunner.h"

#include <QRectF>
#include <QRegularExpression>

namespace {

// One finding paragraph per number, in the rich text the editor stores.
QString longInterpretation(int findings) {
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 CT SCAN CHEST\\par ");
    for (int i = 1; i <= findings; ++i)
        rtf += QStringLiteral(
                   "Finding%1 the lung parenchyma of this segment shows no consolidation, no mass and no cavity; "
                   "the adjacent pleura is smooth and the vessels are of normal calibre.\\par ")
                   .arg(i, 3, 10, QLatin1Char('0'));
    return rtf + QStringLiteral("IMPRESSION: No active disease.\\par}");
}

struct Word {
    QString text;
    QRectF box;
};

// The words of each page of a PDF with their boxes (points), in reading order.
QList<QList<Word>> pdfWords(const QString& pdf) {
    const QString html = ptst::run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QList<QList<Word>> pages;
    static const QRegularExpression tag(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            pages << QList<Word>();
            continue;
        }
        if (pages.isEmpty()) continue;
        const double x0 = m.captured(1).toDouble(), y0 = m.captured(2).toDouble();
        pages.last() << Word{m.captured(5),
                             QRectF(QPointF(x0, y0), QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))};
    }
    return pages;
}

// Words of a page printed over one another (their boxes share more than a sliver).
QStringList overlapping(const QList<Word>& words) {
    QStringList out;
    for (int i = 0; i < words.size(); ++i)
        for (int k = i + 1; k < words.size(); ++k) {
            const QRectF both = words[i].box.intersected(words[k].box);
            if (both.width() > 0.5 && both.height() > 1.5) out << words[i].text + QStringLiteral(" / ") + words[k].text;
        }
    return out;
}

// Prints through the result template, or the formatted one.
QString printThroughTemplate(printing::ResultForm f, bool formatted = false) {
    ptst::directPrinting();
    session().RisSettings.PrintLayoutMode = 0;
    session().DeptSetup.ResultFormatted = formatted;
    printing::ResultSections sections;
    const QString before = platform::print::lastPdfFile();
    printing::Preview(f, sections);
    const QString pdf = platform::print::lastPdfFile();
    return pdf == before ? QString() : pdf;
}

} // namespace

class TstResultReport : public QObject {
    Q_OBJECT
private slots:
    void init() { ptst::fresh(); }

    void aLongResultFlowsOverPagesThenEndsWithTheSignatures() {
        ui::ScriptedUiHost host;
        session().RisSettings.PhysicianSignature = true;
        session().RisSettings.TechSignature = true;
        printing::ResultForm f = ptst::r1003();
        f.interpretationRtf = longInterpretation(90);
        const QString pdf = printThroughTemplate(f);
        QVERIFY2(!pdf.isEmpty(), qPrintable(host.lastText()));
        const int pages = ptst::pdfPageCount(pdf);
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));

        // The whole text in order, then the end line, then the signatories.
        const QString text = ptst::pdfText(pdf).simplified();
        int at = 0;
        for (int i = 1; i <= 90; ++i) {
            const int next = text.indexOf(QStringLiteral("Finding%1 the lung").arg(i, 3, 10, QLatin1Char('0')), at);
            QVERIFY2(next >= at, qPrintable(QStringLiteral("finding %1 missing or out of order").arg(i)));
            at = next;
        }
        const int impression = text.indexOf(QStringLiteral("IMPRESSION: No active disease."), at);
        const int end = text.indexOf(QStringLiteral("-END OF REPORT-"));
        QVERIFY(impression > at);
        QVERIFY2(end > impression, qPrintable(text.mid(impression)));
        QCOMPARE(text.count(QStringLiteral("-END OF REPORT-")), 1);
        for (const char* signatory : {"MARIA LOPEZ SANTOS", "Verified by:", "Technologist:"})
            QVERIFY2(text.indexOf(QLatin1String(signatory), end) > end, signatory);

        // Page by page: the letterhead and the page line on each, the words
        // between them, and no word over another.
        const QList<QList<Word>> words = pdfWords(pdf);
        QCOMPARE(words.size(), pages);
        for (int p = 0; p < pages; ++p) {
            const QList<Word>& page = words[p];
            QVERIFY2(overlapping(page).isEmpty(),
                     qPrintable(QStringLiteral("page %1: ").arg(p + 1) + overlapping(page).join(QStringLiteral("; "))));
            double letterhead = -1, pageLine = -1;
            for (const Word& w : page) {
                if (w.text == QLatin1String("IMAGING")) letterhead = w.box.bottom();
                if (w.text == QLatin1String("Page")) pageLine = w.box.top();
            }
            QVERIFY2(letterhead > 0 && pageLine > letterhead, qPrintable(QString::number(p + 1)));
            for (const Word& w : page)
                if (w.text.startsWith(QLatin1String("Finding")))
                    QVERIFY(w.box.top() > letterhead && w.box.bottom() < pageLine);
            QVERIFY(ptst::pdfText(pdf)
                        .split(QLatin1Char('\f'))
                        .value(p)
                        .contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages)));
        }
    }

    // The printed dates are the real ones: the request's date with the time it
    // was made (R1003 was requested on 12/09/2026 at 10:00), the exam's date
    // with its time when it has one, and a date that carries no time printed
    // as a date, never as "12:00 AM".
    void theDatesPrintWithTheirRealTimes_data() {
        QTest::addColumn<QTime>("examTime");
        QTest::addColumn<QString>("examShown");
        QTest::newRow("exam with a time") << QTime(14, 5) << "12/09/2026 02:05 PM";
        QTest::newRow("exam date only") << QTime(0, 0) << "";
    }
    void theDatesPrintWithTheirRealTimes() {
        QFETCH(QTime, examTime);
        QFETCH(QString, examShown);
        ui::ScriptedUiHost host;
        printing::ResultForm f = ptst::r1003();
        f.examDate = QDateTime(QDate(2026, 12, 9), examTime);
        const QString pdf = printThroughTemplate(f);
        QVERIFY2(!pdf.isEmpty(), qPrintable(host.lastText()));
        const QString text = ptst::pdfText(pdf).simplified();
        QVERIFY2(text.contains(QStringLiteral("12/09/2026 10:00 AM")), qPrintable(text));
        if (!examShown.isEmpty()) QVERIFY2(text.contains(examShown), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("12:00 AM")), qPrintable(text));
    }

    void aResultNotVerifiedIsMarkedAsADraft_data() {
        QTest::addColumn<QString>("request");
        QTest::addColumn<bool>("formatted");
        QTest::addColumn<bool>("draft");
        QTest::newRow("verified") << "R1003" << false << false;
        QTest::newRow("draft") << "R1007" << false << true;
        QTest::newRow("verified, formatted") << "R1003" << true << false;
        QTest::newRow("draft, formatted") << "R1007" << true << true;
    }
    void aResultNotVerifiedIsMarkedAsADraft() {
        QFETCH(QString, request);
        QFETCH(bool, formatted);
        QFETCH(bool, draft);
        ui::ScriptedUiHost host;
        printing::ResultForm f = ptst::r1003();
        if (request == QLatin1String("R1007")) {
            f.txtTransNo = f.txtTransNum = f.propRequestnum = request;
            f.txtHospNo = QStringLiteral("L0003");
            f.txtAdmNo = QStringLiteral("810002B");
            f.PropRequestStatus = QStringLiteral("Y");
        }
        f.interpretationRtf = longInterpretation(60); // two pages at least: each carries the mark
        if (formatted) // the formatted report prints the stored text
            db::execute(QStringLiteral("UPDATE tbCTResult SET Interpretation = ? WHERE RequestNum = ?"),
                        {f.interpretationRtf, request});
        const QString pdf = printThroughTemplate(f, formatted);
        QVERIFY2(!pdf.isEmpty(), qPrintable(host.lastText()));
        const QStringList pages = ptst::pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QVERIFY(pages.size() >= 2);
        // Every page also names the patient and the request, so that a page
        // that comes apart from the first is still known.
        // (the name as the first page's patient block prints it)
        const QString patient =
            QRegularExpression(QStringLiteral("NAME\\s*:\\s*(\\S.*?)\\s{2,}")).match(pages.value(0)).captured(1);
        QVERIFY2(patient.size() > 3, qPrintable(pages.value(0)));
        for (const QString& page : pages) {
            if (page.trimmed().isEmpty()) continue;
            QCOMPARE(page.simplified().contains(QStringLiteral("*Unofficial Result: This is a Draft Report")), draft);
            QVERIFY2(page.contains(patient) && page.contains(request) && page.contains(f.txtHospNo), qPrintable(page));
        }
    }
};

RIS_TEST(TstResultReport)
#include "tst_resultreport.moc"
