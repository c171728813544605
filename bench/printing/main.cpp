// Result printing benchmark: a result of about 50 Letter pages.
//   bench_printing [paragraphs] [rounds]
// Prints the pages and the milliseconds (median of the rounds) of:
// - the raw page formatting of the body alone into a PDF (every page formatted
//   and drawn, nothing else on the page);
// - the whole result printed to the PDF printer: the twelve sections of the
//   own layout, the last-page signatures kept clear of the body, "Page n of m"
//   on every page, the file written;
// - the same pages drawn into the preview's page pictures.
#include <platform/print/Printer.h>
#include <platform/richtext/pageformat.h>
#include <platform/richtext/richtextbox.h>
#include <printing/PageLayout.h>
#include <printing/Renderers.h>
#include <printing/SectionTexts.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Builds an RTF body of `paragraphs` justified paragraphs, each numbered and with a varying size
// figure, and puts a three-row, three-cell table before every 25th paragraph; with the default 580
// paragraphs that makes 23 tables, before paragraphs 25, 50 and so on up to 575.
QString bodyRtf(int paragraphs) {
    QString s = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\viewkind4\\uc1\\pard\\f0\\fs20 ");
    for (int k = 1; k <= paragraphs; ++k) {
        if (k % 25 == 0) {
            for (int r = 0; r < 3; ++r)
                s +=
                    QStringLiteral(
                        "\\trowd\\trgaph108\\cellx3000\\cellx6000\\cellx9000\\pard\\intbl Organ %1\\cell %2.%3 cm\\cell \\b normal\\b0\\cell\\row\n")
                        .arg(r + 1)
                        .arg(8 + r)
                        .arg(k % 10);
            // Starts a plain paragraph once the table rows end, so the paragraph after them is not
            // read as part of the table.
            s += QStringLiteral("\\pard ");
        }
        s += QStringLiteral(
                 "\\pard\\qj %1. The \\b liver\\b0  is normal in size (\\i 14.%2 cm\\i0 ) with homogeneous parenchymal "
                 "echotexture. No focal lesion. The intrahepatic ducts are not dilated; the common bile duct measures "
                 "0.4 cm. Patient NI\\'d1O \\'d1A\\'d1EZ, follow-up advised.\\par\n")
                 .arg(k)
                 .arg(k % 10);
    }
    // Closes the group opened by the header's first brace.
    return s + QStringLiteral("}");
}

// Takes the timings by value so sorting leaves the caller's list untouched; an even count gives
// the upper middle. It needs at least one value, which `rounds` of at least 1 ensures; with 5
// rounds it returns the third smallest, at index 2.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Gives every numbered section box from 2 to 10 fixed texts built from the same site data, and
// puts the generated body into the body box, so that each round prints the same content.
void fill(printing::ResultSections& s, const QString& body) {
    using namespace printing;
    const LetterheadData site{
        "Demo General Hospital", "1 Hospital Road, Demo City", "Tel. (02) 8555-0100", "", "", "RAD-FRM-001"};
    s.RichTextBox(2)->setTextRTF(BuildLetterheadRTF(site, "CT", true));
    s.RichTextBox(3)->setTextRTF(BuildEndOfReportRTF("12/09/2026 11:30"));
    s.RichTextBox(4)->setTextRTF(BuildNucMedSignatureRTF("CT", "MARIA SANTOS", "", "M.D., FPCR"));
    s.RichTextBox(5)->setTextRTF(BuildSignatureRTF("CT", "MARIA L. SANTOS", "", "Chief Radiologist"));
    s.RichTextBox(6)->setTextRTF(BuildDisclaimerRTF());
    s.RichTextBox(7)->setTextRTF(BuildDraftWatermarkRTF("12/09/2026 11:30"));
    s.RichTextBox(8)->setTextRTF(BuildPrintDateRTF(site, "12/12/2026 09:00"));
    s.RichTextBox(9)->setTextRTF(
        BuildPatientBlockRTF("DELA CRUZ, JUAN SANTOS", "", "", "", "46", "05/14/1980", "MALE", "PEDRO SANTIAGO, M.D."));
    s.RichTextBox(10)->setTextRTF(BuildRequestBlockRTF("L0001", "R1003", "301", "IN-PATIENT", "CT", "12/09/2026 10:00",
                                                       "12/09/2026", "12/09/2026 11:30", "", true));
    s.box(ResultSections::Body)->setTextRTF(body);
}

// The default printer layout row.
printing::LayoutRow layoutRow() {
    return {0, 2500, 0,   1900, 0, 0,    0, 0,    800,  1150, 5950, 1150,  3500, -400,  800,  0,
            0, 8100, 800, 8100, 0, 8600, 0, 9300, 4800, 9300, 4800, 11250, 0,    11900, 12450};
}

} // namespace

int main(int argc, char** argv) {
    // Uses the offscreen platform unless one is already chosen, so the benchmark runs without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Sets the application font before any box is formatted.
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    // atoi gives 0 for a missing number or non-numeric text, and std::max raises that to 1, so
    // both counts are always at least 1.
    const int paragraphs = argc > 1 ? std::max(1, atoi(argv[1])) : 580;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    QTemporaryDir dir;
    namespace pp = platform::print;
    // Points the PDF printer's output at the temporary folder and selects it with Letter paper,
    // for every printSections call below.
    pp::setPdfFolder(dir.path());
    pp::printer().select(QLatin1String(pp::kMicrosoftPdf));
    pp::printer().PaperSize = pp::PaperLetter;

    const QString body = bodyRtf(paragraphs);
    printing::ResultSections sections;
    fill(sections, body);
    const printing::Margins m;
    std::vector<double> rawMs, pdfMs, previewMs;
    int rawPages = 0, pdfPages = 0, previewPages = 0;
    qint64 pdfBytes = 0;
    for (int r = 0; r < rounds; ++r) {
        // Raw page formatting of the same body into a PDF of the same paper.
        QElapsedTimer t;
        t.start();
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(dir.path() + QStringLiteral("/raw.pdf"));
            printer.setPageSize(QPageSize(QPageSize::Letter));
            printer.setFullPage(true);
            QPainter p(&printer);
            // Leaves 1400 on each side of the 12240-wide page, giving a width of 9440, and 3900
            // above and 3300 below on the 15840-high page, giving a height of 8640.
            const QRect rect(1400, 3900, 12240 - 2800, 15840 - 3900 - 3300);
            richtext::RichTextBox* b = sections.box(printing::ResultSections::Body);
            int pos = 0;
            rawPages = 0;
            // Each pass formats from `pos` and returns where the next page starts. The loop stops
            // when the rest fitted, or when `next` does not move past `pos`, which also ends a
            // page that made no progress.
            for (;;) {
                if (rawPages > 0) printer.newPage();
                const richtext::FormatResult res = b->FormatRange(&p, &printer, rect, pos);
                ++rawPages;
                if (res.fitted || res.next <= pos) break;
                pos = res.next;
            }
            // Drops the body's formatting cache, so the printing and preview measures below do not
            // reuse this pass's formatting.
            b->ReleaseFormatCache();
        }
        rawMs.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        pdfPages = printing::printSections(sections, layoutRow(), m, false, false);
        pdfMs.push_back(t.nsecsElapsed() / 1e6);
        // The size is read before the file is removed. Removing the file each round keeps the
        // rounds from piling up PDFs.
        pdfBytes = QFile(pp::lastPdfFile()).size();
        QFile::remove(pp::lastPdfFile());

        t.restart();
        {
            const printing::PageGeometry g = printing::previewGeometry(layoutRow(), m, 11906, 16838);
            // Serves only as the device that paginate measures against; the pages are drawn into
            // their own pictures.
            QPicture measure;
            const auto plans = printing::paginate(sections, g, &measure);
            // One picture per planned page, each drawn through its own painter.
            std::vector<QPicture> pages(plans.size());
            for (size_t i = 0; i < plans.size(); ++i) {
                QPainter p(&pages[i]);
                printing::drawPage(sections, g, plans[i], p, &pages[i]);
            }
            previewPages = int(plans.size());
            printing::releaseFormatting(sections);
        }
        previewMs.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("result printing benchmark: %d paragraphs, %d rounds (median ms)\n", paragraphs, rounds);
    std::printf("  raw page formatting of the body to PDF   %8.1f ms  (%d pages)\n", median(rawMs), rawPages);
    std::printf("  whole result to the PDF printer          %8.1f ms  (%d pages, %lld bytes)\n", median(pdfMs),
                pdfPages, static_cast<long long>(pdfBytes));
    std::printf("  whole result into preview pages          %8.1f ms  (%d pages)\n", median(previewMs), previewPages);
    return 0;
}
