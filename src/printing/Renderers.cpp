/*
 * Turns laid-out result sections into pages for the preview window or the printer. Both renderers
 * read the department's layout row, build a PageGeometry, paginate the sections on a measuring
 * device, draw each PagePlan with drawPage, and release the sections' cached formatting on every
 * exit path. The printer path also offers a PDF printer and sets paper and orientation before
 * opening the job. It stamps each page with its number and cancels an opened job when pagination
 * fails.
 */
#include "Renderers.h"

#include "frmPreview.h"

#include <platform/print/Printer.h>
#include <platform/richtext/richtextbox.h>
#include <platform/uihost.h>
#include <session/session.h>
#include <session/siterules.h>

#include <QPainter>
#include <QPicture>

namespace printing {

namespace {

namespace pp = platform::print;

const QString kPrinterErrorText = QStringLiteral(
    "Make sure that you have a printer installed.  If a printer is installed, go into your printer properties look under the "
    "Setup tab, and make sure the ICM checkbox is checked and try printing again.");

void reportNoLayout() {
    ui::MsgBox(QStringLiteral("No print layout is set up for this department. Please contact IT department."),
               ui::vbCritical, QLatin1String(ui::kMsgTitle));
}

// Puts back the printer that was current before a PDF job.
class PrinterRestore {
public:
    explicit PrinterRestore(QString previous) : previous_(std::move(previous)) {}
    // Only created after a PDF printer was selected. On destruction, including an early return or
    // a thrown exception, the earlier device is reselected when it is known and differs from the
    // current one.
    ~PrinterRestore() {
        if (!previous_.isEmpty() && pp::printer().DeviceName() != previous_) pp::printer().select(previous_);
    }

private:
    QString previous_;
};

} // namespace

bool RenderRichTextPreview(const ResultSections& s, const Margins& m, int orientation, const QString& revenueID,
                           const QString& requestNum, const PreviewRequest& request) {
    Q_UNUSED(orientation); // the preview is always portrait A4
    const auto row = ReadLayoutRow(QStringLiteral("0"), revenueID, requestNum);
    if (!row) {
        reportNoLayout();
        return false;
    }
    const int pw = pp::paperWidthTwips(pp::PaperA4, pp::Portrait), ph = pp::paperHeightTwips(pp::PaperA4, pp::Portrait);
    const PageGeometry g = previewGeometry(*row, m, pw, ph);
    std::vector<PagePlan> plans;
    // An empty QPicture serves as the paint device on which pagination measures text, matching the
    // pages the preview draws into.
    QPicture measure;
    try {
        plans = paginate(s, g, &measure);
    } catch (const LayoutError& e) {
        releaseFormatting(s);
        ui::MsgBox(e.description(), ui::vbCritical, QLatin1String(ui::kMsgTitle));
        return false;
    }
    frmPreview::Unload(); // every preview starts on a fresh window
    frmPreview& w = frmPreview::instance();
    w.setRequest(request);
    w.SizePreview(pw, ph);
    for (size_t i = 0; i < plans.size(); ++i) {
        const int n = int(i) + 1;
        w.AddPage(n);
        QPicture& page = w.page(n);
        QPainter p(&page);
        // Twips become device units at 1440 twips per inch: a 14400-twip width at 96 dpi fills 960
        // units.
        p.fillRect(QRectF(0, 0, pw * page.logicalDpiX() / 1440.0, ph * page.logicalDpiY() / 1440.0), Qt::white);
        drawPage(s, g, plans[i], p, &page);
    }
    releaseFormatting(s);
    w.ShowPreview();
    return true;
}

int printSections(const ResultSections& s, const LayoutRow& row, const Margins& m, bool leftAtLayoutColumn,
                  bool pageLineLow) {
    pp::Printer& pr = pp::printer();
    QPainter& twips = pr.painter(); // opens the document and its first page
    QPaintDevice* dev = twips.device();
    const PageGeometry g = printerGeometry(row, m, pr.Width(), pr.Height(), 0, 0, leftAtLayoutColumn);
    const std::vector<PagePlan> plans = paginate(s, g, dev);
    const int total = int(plans.size());
    const QRect body = g.rect[ResultSections::Body];
    // QRect::right() is one short of the edge, hence the +1; row[6] is BodyRightMargin in
    // kLayoutColumns order. A body whose right() is 9999 with row[6] of 500 gives a frameRight of
    // 9500, and the page line then starts at 8000.
    const int frameRight =
        body.right() + 1 - row[6]; // the frame's right edge (the body's right edge less its own column)
    // The same applies to the H box's bottom less row[3], DBottomMargin, which anchors the page
    // line vertically.
    const int frameBottom = g.rect[ResultSections::H].bottom() + 1 - row[3];
    for (int i = 0; i < total; ++i) {
        // The first page was opened by painter() above, so only later pages start with NewPage.
        if (i > 0) pr.NewPage();
        QPainter& p = pr.painter();
        p.save();
        // drawPage works in device units, so the twip transform is cleared for it and restored for
        // the Print call below.
        p.resetTransform();
        drawPage(s, g, plans[size_t(i)], p, dev);
        p.restore();
        pr.CurrentX = frameRight - 1500;
        pr.CurrentY = frameBottom + (plans[size_t(i)].last || pageLineLow ? 2500 : 2450);
        pr.FontSize = 9;
        pr.FontName = QStringLiteral("Arial");
        pr.FontBold = true;
        pr.ForeColor = Qt::black;
        pr.Print(QStringLiteral("Page %1 of %2").arg(i + 1).arg(total));
    }
    pr.EndDoc();
    releaseFormatting(s);
    return total;
}

bool PrintRichTextPages(const ResultSections& s, const Margins& m, const QString& revenueID,
                        const QString& requestNum) {
    pp::Printer& pr = pp::printer();
    std::unique_ptr<PrinterRestore> restore;
    if (ui::MsgBox(QStringLiteral("Do you want to Print this to PDF?"), ui::vbYesNo + ui::vbExclamation,
                   QStringLiteral("Print to PDF")) == ui::vbYes) {
        const QString previous = pr.DeviceName();
        // One PDF printer is tried, then the other. Only a successful select arms PrinterRestore,
        // so declining the fallback question leaves the current printer untouched.
        if (!pr.select(QLatin1String(pp::kMicrosoftPdf)) && !pr.select(QLatin1String(pp::kPdfCreator))) {
            if (ui::MsgBox(QStringLiteral("No PDF printer is installed. Print on the printer instead?"),
                           ui::vbYesNo + ui::vbQuestion, QStringLiteral("Print to PDF")) != ui::vbYes)
                return false;
        } else {
            restore = std::make_unique<PrinterRestore>(previous);
        }
    }
    // Quality and paper go to the printer that prints the job, a PDF printer included.
    const SiteRules& rules = siteRules();
    // Paper and orientation are set before printSections opens the document, so they apply to
    // whichever device was selected above.
    pr.PaperSize = rules.resultsOnA4 ? pp::PaperA4 : pp::PaperLetter;
    pr.Orientation = pp::Portrait;
    const auto row = ReadLayoutRow(QStringLiteral("1"), revenueID, requestNum);
    if (!row) {
        reportNoLayout();
        return false;
    }
    try {
        printSections(s, *row, m, rules.resultLeftAtLayoutColumn, rules.resultsOnA4);
    } catch (const pp::PrinterError&) {
        releaseFormatting(s);
        ui::MsgBox(kPrinterErrorText, ui::vbCritical, QStringLiteral("Printer Error"));
        return false;
    } catch (const LayoutError& e) {
        // Pagination runs after painter() has opened the job, so a layout that takes no text
        // cancels that open job before it is reported.
        pr.KillDoc();
        releaseFormatting(s);
        ui::MsgBox(e.description(), ui::vbCritical, QLatin1String(ui::kMsgTitle));
        return false;
    } catch (...) {
        pr.KillDoc(); // no half-printed job stays open for the next one
        releaseFormatting(s);
        throw;
    }
    return true;
}

} // namespace printing
