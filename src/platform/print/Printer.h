#pragma once
// The application's printer in twips: fonts, text at CurrentX/CurrentY,
// lines, pictures, NewPage and EndDoc over a QPrinter. Besides the printers
// the system has, two PDF printers are always offered by name
// ("Microsoft Print to PDF" and "PDFCreator"); they write PDF files into the
// PDF folder (pdfFolder()) instead of paper.
//
// With no printer installed every drawing call throws PrinterError (482, the
// original's printer error) so that callers can report it as they must.
//
// Threading: GUI thread only, like the windows that print.
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>

class QPainter;
class QPrinter;

namespace platform::print {

inline constexpr const char* kMicrosoftPdf = "Microsoft Print to PDF";
inline constexpr const char* kPdfCreator = "PDFCreator";

// Paper-size and orientation codes as the windows set them.
enum PaperSize : int { PaperLetter = 1, PaperLegal = 5, PaperA4 = 9 };
enum Orientation : int { Portrait = 1, Landscape = 2 };

class PrinterError : public std::runtime_error {
public:
    explicit PrinterError(const QString& what, int number = 482)
        : std::runtime_error(what.toStdString()), number_(number) {}
    int number() const { return number_; }
    QString description() const { return QString::fromStdString(what()); }

private:
    int number_;
};

// Installed printers in the platform's order: the system's printers, then the
// two PDF printers. Tests may replace the list (an empty list = no printer).
QStringList printerNames();
void setInstalledPrintersForTests(const QStringList& names);
void resetInstalledPrinters();
bool isPdfPrinter(const QString& deviceName);

// Where the PDF printers write their files (default: <data folder>/PDF, a
// folder private to the user); each file is the user's alone (0600).
QString pdfFolder();
// A file name made of a text from data: every character but letters, digits,
// "_", "-" and blanks becomes "_" (no folder separator, no ".."); "Document" when empty.
QString safeFileName(QString text);
void setPdfFolder(const QString& folder);
// The file the last finished PDF print job wrote (empty when none).
QString lastPdfFile();
// Told the file's path each time a PDF printer has finished writing one, so
// that the program can say where the print went (none by default).
void setPdfWrittenHandler(std::function<void(const QString& file)> handler);

// Page geometry in twips of a paper size and orientation.
int paperWidthTwips(int paperSize, int orientation);
int paperHeightTwips(int paperSize, int orientation);

class Printer {
public:
    Printer();
    ~Printer();

    QString DeviceName() const { return deviceName_; }
    // Selects an installed printer by exact name, ignoring case; false (and
    // no change) when none has that name. Ends any open document first.
    bool select(const QString& deviceName);

    int PaperSize = PaperA4;
    int Orientation = Portrait;
    int Copies = 1;
    QString DocumentName = QStringLiteral("Vizivedur");

    // Current position and font, as on the original printer object (twips, points).
    double CurrentX = 0, CurrentY = 0;
    QString FontName = QStringLiteral("Arial");
    double FontSize = 10;
    bool FontBold = false, FontItalic = false, FontUnderline = false;
    QColor ForeColor = Qt::black;

    // Paper size in twips, and the printable area (the whole sheet here).
    int Width() const;
    int Height() const;
    int ScaleWidth() const { return Width(); }
    int ScaleHeight() const { return Height(); }
    int Page() const { return page_; }

    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text = QStringLiteral("X")) const;

    // Prints one line at CurrentX/CurrentY; CurrentY moves to the next line
    // and CurrentX to 0.
    void Print(const QString& text);
    void Line(double x1, double y1, double x2, double y2, const QColor& color = Qt::black);
    void PaintPicture(const QImage& picture, double x, double y, double width, double height);
    void NewPage();
    // Finishes the document and sends it (a PDF printer writes its file).
    void EndDoc();
    // Drops the open document without printing it.
    void KillDoc();

    // A painter whose units are twips of the current page; the document is
    // started on first use. For renderers that draw whole pages themselves.
    QPainter& painter();
    bool documentOpen() const { return painter_ != nullptr; }

    // The QFont of the current font settings, sized for a twips painter.
    QFont font() const;

private:
    void begin();
    void requirePrinter() const;

    QString deviceName_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    QString pdfFile_;
    int page_ = 0;
};

// The application's current printer (Printer in the original).
Printer& printer();

// A font of `points` size for a painter whose units are twips.
QFont twipsFont(const QString& family, double points, bool bold = false, bool italic = false, bool underline = false);
// Scales a painter on a device so that one unit is one twip.
void scaleToTwips(QPainter& p, int deviceDpiX, int deviceDpiY);

} // namespace platform::print
