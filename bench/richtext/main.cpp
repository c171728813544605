// Rich-text benchmark: a result of about 50 A4 pages (formatted paragraphs,
// a measurement table every few paragraphs, a picture now and then).
//   bench_richtext [paragraphs] [rounds]
// Prints the size of the RTF, the pages it gives, and the milliseconds
// (median of the rounds) of: reading it into a document, writing the
// document back to RTF, reading it into a rich-text box (TextRTF), and
// measuring all pages on a 1200-dpi printer.
#include <platform/richtext/pageformat.h>
#include <platform/richtext/richtextbox.h>
#include <platform/richtext/rtfreader.h>
#include <platform/richtext/rtfwriter.h>

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The picture is a 160 by 80 grey image with a blue rectangle, saved as PNG and embedded as hex;
// its goal size of 2400 by 1200 twips is 15 twips per pixel, or 96 pixels per inch.
QString pictureRtf() {
    QImage img(160, 80, QImage::Format_RGB32);
    img.fill(QColor(230, 230, 230));
    QPainter p(&img);
    p.fillRect(20, 10, 120, 60, QColor(40, 40, 160));
    p.end();
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return QStringLiteral("{\\pict\\pngblip\\picw160\\pich80\\picwgoal2400\\pichgoal1200 ") +
           QString::fromLatin1(png.toHex()) + "}";
}

QString resultRtf(int paragraphs) {
    QString s = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fnil\\fcharset0 Courier New;}}"
        "{\\colortbl ;\\red0\\green0\\blue0;\\red192\\green0\\blue0;}\\viewkind4\\uc1\\pard\\qc\\b\\f0\\fs24 ULTRASOUND OF THE WHOLE ABDOMEN\\b0\\par\n");
    // The picture is built once and reused for every placement.
    const QString picture = pictureRtf();
    for (int k = 1; k <= paragraphs; ++k) {
        // Every 25th paragraph is preceded by a four-row table with three cells of 2800 twips
        // each; at k = 50 the first row reads "Organ 1, 8.0 cm, normal". With 900 paragraphs that
        // makes 36 tables.
        if (k % 25 == 0) {
            s += "\\pard\\fs20 Measurements:\\par ";
            for (int r = 0; r < 4; ++r) {
                s +=
                    "\\trowd\\trgaph108\\trleft36\\trqc\\clbrdrt\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\cellx2836\\clbrdrt\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\cellx5636\\clbrdrt\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\cellx8436\\pard\\intbl";
                s += QStringLiteral(" Organ %1\\cell %2.%3 cm\\cell \\b normal\\b0\\cell\\row\n")
                         .arg(r + 1)
                         .arg(8 + r)
                         .arg(k % 10);
            }
            s += "\\pard\\par\n";
        }
        // Pictures come at paragraphs 30, 90, 150 and so on, which is 15 pictures for 900
        // paragraphs.
        if (k % 60 == 30) s += "\\pard\\qc " + picture + "\\par\n";
        s +=
            QStringLiteral(
                "\\pard\\qj\\fs20 %1. The \\b liver\\b0  is normal in size (\\i 14.%2 cm\\i0 ) with homogeneous "
                "parenchymal echotexture. No focal lesion. The intrahepatic ducts are not dilated; the "
                "\\cf2 common bile duct\\cf0  measures 0.4 cm. Patient NI\\'d1O \\'d1A\\'d1EZ, follow-up advised.\\par\n")
                .arg(k)
                .arg(k % 10);
    }
    // The closing brace ends the group opened by "{\rtf1".
    return s + "\\pard\\qc\\b -END OF REPORT-\\b0\\par }";
}

// The vector is a copy, so sorting it leaves the caller's timings as they are; for an even count
// the upper middle value is taken, for example index 2 of 4.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform is set only if none is set, and it must be set before QApplication is
    // made.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    // A non-numeric argument gives 0 from atoi, and the max raises it to 1.
    const int paragraphs = argc > 1 ? std::max(1, atoi(argv[1])) : 900;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 7;

    const QString rtf = resultRtf(paragraphs);
    std::vector<double> readMs, writeMs, boxMs, pagesMs;
    QString written;
    int pages = 0, length = 0;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // A4 less margins of 1400 twips on each side.
    const QRect body(0, 0, 11906 - 2800, 16838 - 2800);

    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer t;
        // Each round reads into a new, empty document.
        QTextDocument doc;
        t.start();
        richtext::setRtf(&doc, rtf);
        readMs.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        written = richtext::toRtf(&doc);
        writeMs.push_back(t.nsecsElapsed() / 1e6);

        richtext::RichTextBox box;
        t.restart();
        // The box reads the writer's output rather than the generated RTF, so the write step is
        // also checked for round-tripping.
        box.setTextRTF(written);
        boxMs.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        richtext::PageFormatter f(box.document());
        int pos = 0;
        pages = 0;
        length = f.length();
        // Each call lays out one page starting at pos. The loop stops when the rest fits, or when
        // next does not move past pos, so it cannot loop forever. The last call is counted as a
        // page too.
        while (true) {
            const richtext::FormatResult res = f.format(nullptr, &printer, body, pos);
            ++pages;
            if (res.fitted || res.next <= pos) break;
            pos = res.next;
        }
        pagesMs.push_back(t.nsecsElapsed() / 1e6);
    }

    std::printf("rich-text benchmark: %d paragraphs, %d rounds (median ms)\n", paragraphs, rounds);
    std::printf("  RTF in:  %lld bytes, %d characters of text, %d A4 pages\n", static_cast<long long>(rtf.size()),
                length, pages);
    std::printf("  RTF out: %lld bytes\n", static_cast<long long>(written.size()));
    // Size divided by 1e3 and then by milliseconds gives millions of characters per second; for
    // example 2,000,000 characters in 100 ms gives 20.
    std::printf("  read RTF into a document   %8.1f ms  (%.1f MB/s)\n", median(readMs),
                rtf.size() / 1e3 / median(readMs));
    std::printf("  write the document as RTF  %8.1f ms  (%.1f MB/s)\n", median(writeMs),
                written.size() / 1e3 / median(writeMs));
    std::printf("  TextRTF into a box         %8.1f ms\n", median(boxMs));
    std::printf("  measure all pages (1200 dpi) %6.1f ms\n", median(pagesMs));
    return 0;
}
