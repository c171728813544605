/*
 * Builds a fixed-size modeless menu of picture buttons from the static MammoRepButtons table. Each
 * entry gives a button's name, caption, place in twips and report code. Each caption is wrapped to
 * the button's width, because tool buttons do not wrap text themselves. A click sends the entry's
 * code either to the daily report dialog, through the session's DailyReportCode, or to the
 * date-range dialog, and then shows that dialog. Close and Escape both unload the menu.
 */
#include "frmMammoRep.h"

#include "frmDaily.h"
#include "frmDateRange.h"

#include <platform/uihost.h>
#include <session/session.h>

#include <QFontMetrics>
#include <QStyle>
#include <QToolButton>

namespace reports {

namespace {

// A tool button does not wrap its text: the caption is broken at blanks into
// lines that fit the button, so "Statistical Report per User" shows whole.
void fitCaption(QToolButton* button) {
    // The usable width is the button width less 8 pixels. A word goes onto the current line while
    // the line still fits, and a word that starts a line is always kept even if it is wider than
    // that. For example, if "Statistical Report" is too wide, the caption becomes "Statistical"
    // over "Report per User".
    const QFontMetrics metrics(button->font());
    const int room = button->width() - 8;
    QStringList lines;
    QString line;
    for (const QString& word : button->text().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        QString shown = longer;
        // A doubled ampersand shows as one, so it is measured as one; the text that is stored
        // keeps "&&".
        shown.replace(QLatin1String("&&"), QLatin1String("&"));
        if (!line.isEmpty() && metrics.horizontalAdvance(shown) > room) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty()) lines << line;
    // Words were split on blanks with empty parts skipped, so runs of spaces fold into single
    // breaks or spaces.
    button->setText(lines.join(QLatin1Char('\n')));
}

} // namespace

const QList<MammoRepButton>& MammoRepButtons() {
    // A function-local static lives for the whole program, so the click lambdas in build() can
    // keep references to its entries.
    static const QList<MammoRepButton> buttons = {
        {"cmdARLODailySummary", "Daily Summary", 180, 120, 1545, 1035, "DailySummaryPatientType", true},
        {"cmdPCensus", "Patient Census", 1830, 120, 1545, 1035, "PATIENTCENSUS"},
        {"Command15", "Pending Reader Report", 3480, 150, 1545, 1005, "PENDINGRESULTS"},
        {"Command16", "Statistical Report per User", 180, 1230, 1545, 1035, "STATISTICALPERUSER"},
        {"Command14", "Statistical Report (Per Modality)", 1830, 1230, 1545, 1035, "STATISTICALMODALITY"},
        {"Command18", "Results / Readings", 180, 2340, 1545, 1035, "RESULTSCLASSIFICATION"},
        {"Command17", "Statistical Report (Pay && Charity)", 1830, 2340, 1545, 1035, "STATISTICALPAYCHARITY"},
    };
    return buttons;
}

frmMammoRep::frmMammoRep() : Form(QStringLiteral("frmMammoRep"), QStringLiteral("  Radiologic Reports")) {
    // Closing the menu unloads it, so the next Show builds it again from the table.
    setUnloadOnClose(true);
}

void frmMammoRep::Show() { ui::host().showModeless(&instance()); }

void frmMammoRep::build() {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The window size is given in twips and converted to pixels, the same units as the button
    // places.
    setFixedSize(platform::px(5170), platform::px(3450));
    for (const MammoRepButton& b : MammoRepButtons()) {
        // "&&" shows as one ampersand.
        auto* button = ui::make<QToolButton>(this, QString::fromLatin1(b.name), QString::fromLatin1(b.caption), b.left,
                                             b.top, b.width, b.height);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        // The font is set before fitCaption because the line breaks are measured with the button's
        // final font and width.
        button->setFont(QFont(QStringLiteral("Arial"), 8));
        fitCaption(button);
        onClick(button, [this, &b] { Button_Click(b); });
    }
    // The free place of the third column, bottom row, holds the way out;
    // Escape closes the menu too.
    auto* close =
        ui::make<QToolButton>(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"), 3480, 2340, 1545, 1035);
    close->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    close->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    close->setFont(QFont(QStringLiteral("Arial"), 8));
    onClick(close, [this] { unloadForm(); });
    ui::onEscape(this, [this] { unloadForm(); });
}

void frmMammoRep::Button_Click(const MammoRepButton& b) {
    // A daily entry passes its code through the session as the daily dialog's mode.
    if (b.daily) {
        session().DailyReportCode = QString::fromLatin1(b.code);
        frmDaily::Show();
        return;
    }
    // Every other entry gives the date-range dialog its report code before showing it.
    frmDateRange::setReportCode(QString::fromLatin1(b.code));
    frmDateRange::Show();
}

} // namespace reports
