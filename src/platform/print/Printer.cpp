/*
 * Prints through a single Printer, returned by printer(), which holds the chosen device, the page
 * settings and a current position. Each drawing call goes through painter(), which opens a job on
 * first use. For the two PDF printer names the job writes a new private file in pdfFolder(); any
 * other name prints on that device. Coordinates are twips: the painter is scaled by resolution /
 * 1440 and fonts are sized at 20 units a point. EndDoc finishes a job and reports its PDF through
 * lastPdfFile and the written handler. KillDoc aborts the job and deletes its PDF, and select and
 * the destructor both call KillDoc.
 */
#include "Printer.h"

#include <platform/processstate.h>
#include <platform/os.h>

#include <QDateTime>
#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <optional>

namespace platform::print {

namespace {
// When set, this list replaces the whole printer list, including the two PDF names.
std::optional<QStringList> g_testPrinters;
QString g_pdfFolder;
QString g_lastPdf;
std::function<void(const QString&)> g_pdfWritten;

// The test overrides go with the rest of the process's state.
void resetTestOverridesOnProcessReset() {
    // The static initializer registers the reset handler once, the first time a test override is
    // set.
    static const bool registered = (platform::onProcessReset([] {
                                        if (g_testPrinters) resetInstalledPrinters();
                                        g_pdfFolder.clear();
                                        g_lastPdf.clear();
                                    }),
                                    true);
    (void)registered;
}

} // namespace

// Characters other than letters, digits, '_', '-' and space become '_', so "Invoice: 3/4" gives
// "Invoice_ 3_4". A name that trims to nothing becomes "Document".
QString safeFileName(QString s) {
    for (QChar& c : s)
        if (!(c.isLetterOrNumber() || c == '_' || c == '-' || c == ' ')) c = '_';
    s = s.trimmed();
    return s.isEmpty() ? QStringLiteral("Document") : s;
}

QStringList printerNames() {
    if (g_testPrinters) return *g_testPrinters;
    QStringList names = QPrinterInfo::availablePrinterNames();
    // The PDF names are added to whatever Qt reports, so they can be selected even with no printer
    // installed.
    names << QString::fromLatin1(kMicrosoftPdf) << QString::fromLatin1(kPdfCreator);
    return names;
}

void setInstalledPrintersForTests(const QStringList& names) {
    resetTestOverridesOnProcessReset();
    g_testPrinters = names;
    // An empty list gives an empty name, and select then clears the device.
    printer().select(names.value(0));
}

void resetInstalledPrinters() {
    g_testPrinters.reset();
    // If the default printer is not listed, the first listed name is used.
    if (!printer().select(QPrinterInfo::defaultPrinterName())) printer().select(printerNames().value(0));
}

bool isPdfPrinter(const QString& name) {
    return name.compare(QLatin1String(kMicrosoftPdf), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String(kPdfCreator), Qt::CaseInsensitive) == 0;
}

// Without an override, the folder is made and narrowed to 0700 on each call.
QString pdfFolder() { return g_pdfFolder.isEmpty() ? platform::os::privateFolder(QStringLiteral("PDF")) : g_pdfFolder; }
void setPdfFolder(const QString& folder) {
    resetTestOverridesOnProcessReset();
    g_pdfFolder = folder;
}
QString lastPdfFile() { return g_lastPdf; }
void setPdfWrittenHandler(std::function<void(const QString&)> handler) { g_pdfWritten = std::move(handler); }

int paperWidthTwips(int paperSize, int orientation) {
    // At 1440 twips an inch, Letter is 8.5 x 11 in (12240 x 15840) and Legal 8.5 x 14 in. Any
    // other size is taken as A4.
    int w = 11906, h = 16838; // A4
    if (paperSize == PaperLetter) {
        w = 12240;
        h = 15840;
    } else if (paperSize == PaperLegal) {
        w = 12240;
        h = 20160;
    }
    return orientation == Landscape ? h : w;
}
int paperHeightTwips(int paperSize, int orientation) {
    // Height is the width of the opposite orientation.
    return paperWidthTwips(paperSize, orientation == Landscape ? Portrait : Landscape);
}

QFont twipsFont(const QString& family, double points, bool bold, bool italic, bool underline) {
    QFont f(family);
    // Because the painter works in twips, 10 points become a pixel size of 200.
    f.setPixelSize(qMax(1, qRound(points * 20)));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// At 1200 dpi each twip is 0.8333 device pixels.
void scaleToTwips(QPainter& p, int dpiX, int dpiY) { p.scale(dpiX / 1440.0, dpiY / 1440.0); }

Printer::Printer() {
    QString def = QPrinterInfo::defaultPrinterName();
    const QStringList names = printerNames();
    deviceName_ = names.contains(def) ? def : names.value(0);
}

Printer::~Printer() { KillDoc(); }

// Names match without regard to case and are kept in the list's spelling. An unknown name leaves
// the device as it was, unless the list is empty.
bool Printer::select(const QString& name) {
    const QStringList names = printerNames();
    for (const QString& n : names) {
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            KillDoc();
            deviceName_ = n;
            return true;
        }
    }
    if (names.isEmpty()) {
        KillDoc();
        deviceName_.clear();
    }
    return false;
}

void Printer::requirePrinter() const {
    // The device is checked against the current list, since it may have gone since it was
    // selected.
    if (deviceName_.isEmpty() || !printerNames().contains(deviceName_))
        throw PrinterError(QStringLiteral("Printer error"));
}

int Printer::Width() const { return paperWidthTwips(PaperSize, Orientation); }
int Printer::Height() const { return paperHeightTwips(PaperSize, Orientation); }

QFont Printer::font() const { return twipsFont(FontName, FontSize, FontBold, FontItalic, FontUnderline); }

double Printer::TextWidth(const QString& text) const { return QFontMetricsF(font()).horizontalAdvance(text); }
double Printer::TextHeight(const QString& text) const {
    Q_UNUSED(text);
    return QFontMetricsF(font()).height();
}

void Printer::begin() {
    requirePrinter();
    // A non-null painter_ marks an open job, so repeated calls reuse it.
    if (painter_) return;
    if (isPdfPrinter(deviceName_)) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        QDir().mkpath(pdfFolder());
        const QString base = pdfFolder() + '/' + safeFileName(DocumentName) + '_' +
                             QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
        pdfFile_ = base + QStringLiteral(".pdf");
        // An existing name gets "_2", "_3" and so on until it is free.
        for (int n = 2; QFileInfo::exists(pdfFile_); ++n) pdfFile_ = base + QStringLiteral("_%1.pdf").arg(n);
        // A print holds patients' data: the file is the user's alone (0600).
        try {
            // The file is created empty with mode 0600 before QPrinter writes to it.
            platform::os::makePrivateFile(pdfFile_);
        } catch (const std::exception&) {
            pdfFile_.clear();
            printer_.reset();
            // The state is rolled back so that the next drawing call tries again.
            throw PrinterError(QStringLiteral("Printer error"));
        }
        printer_->setOutputFileName(pdfFile_);
    } else {
        printer_ = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(deviceName_), QPrinter::HighResolution);
        pdfFile_.clear();
    }
    printer_->setDocName(DocumentName);
    printer_->setPageSize(QPageSize(PaperSize == PaperLetter  ? QPageSize::Letter
                                    : PaperSize == PaperLegal ? QPageSize::Legal
                                                              : QPageSize::A4));
    printer_->setPageOrientation(Orientation == Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Full-page mode puts the origin at the paper's edge, not at the printable margin.
    printer_->setFullPage(true);
    printer_->setCopyCount(qMax(1, Copies));
    painter_ = std::make_unique<QPainter>();
    // If the painter cannot begin, both objects are dropped so that no job counts as open.
    if (!painter_->begin(printer_.get())) {
        painter_.reset();
        printer_.reset();
        throw PrinterError(QStringLiteral("Printer error"));
    }
    scaleToTwips(*painter_, printer_->resolution(), printer_->resolution());
    page_ = 1;
}

QPainter& Printer::painter() {
    begin();
    return *painter_;
}

void Printer::Print(const QString& text) {
    QPainter& p = painter();
    p.setFont(font());
    p.setPen(ForeColor);
    QFontMetricsF fm(font());
    // CurrentY is the top of the line, so the ascent is added to reach the baseline. After
    // printing, the position moves to the start of the next line.
    p.drawText(QPointF(CurrentX, CurrentY + fm.ascent()), text);
    CurrentY += fm.height();
    CurrentX = 0;
}

void Printer::Line(double x1, double y1, double x2, double y2, const QColor& color) {
    QPainter& p = painter();
    // The pen is 15 twips wide, which is 0.75 point.
    p.setPen(QPen(color, 15));
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    CurrentX = x2;
    CurrentY = y2;
}

void Printer::PaintPicture(const QImage& picture, double x, double y, double w, double h) {
    painter().drawImage(QRectF(x, y, w, h), picture);
}

void Printer::NewPage() {
    begin();
    printer_->newPage();
    ++page_;
    CurrentX = CurrentY = 0;
}

void Printer::EndDoc() {
    if (!painter_) return;
    painter_->end();
    painter_.reset();
    printer_.reset();
    page_ = 0;
    CurrentX = CurrentY = 0;
    // Only PDF jobs report a file, because begin clears pdfFile_ for a device.
    if (!pdfFile_.isEmpty()) {
        g_lastPdf = pdfFile_;
        if (g_pdfWritten) g_pdfWritten(pdfFile_);
    }
}

void Printer::KillDoc() {
    if (!painter_) return;
    // The job is aborted before the painter ends, and any PDF it began is then removed.
    if (printer_) printer_->abort();
    painter_->end();
    painter_.reset();
    printer_.reset();
    if (!pdfFile_.isEmpty()) QFile::remove(pdfFile_);
    page_ = 0;
}

Printer& printer() {
    // The printer is made on first call and kept until the program ends, when its destructor kills
    // any open job.
    static Printer p;
    return p;
}

} // namespace platform::print
