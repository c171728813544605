/*
 * Decides which film slots a films dialog shows, based on the site's rules, the dialog and the
 * department form. It then lays those slots out in a FlexGrid and reads or formats the counts
 * typed into them. LayoutFor picks the layout, SlotRows gives its number of data rows and
 * InitFilmGrid builds the matching grid. ReadCount checks a typed count against kMaxFilmCount, and
 * CountWanted explains that range to the user.
 */
#include "FilmSlots.h"

#include <calls/filmargs.h>
#include <platform/convert.h>
#include <platform/grid/flexgrid.h>
#include <session/siterules.h>

namespace films {

namespace {
const char* const kStandard[8] = {"8x10", "10x12", "11x14", "14x14", "14x17", "15x30", "17x24", "SCF"};
// This set differs from kStandard in slots 6 and 7, which are swapped, and in slot 8.
const char* const kFenwil[8] = {"8x10", "10x12", "11x14", "14x14", "14x17", "17x24", "15x30", "12x12"};
// This array and kOkuCaptions run in parallel: entry i of each fills row i+1 of the grid.
const char* const kOkuItems[5] = {"1170", "1171", "1172", "1173", "1174"};
const char* const kOkuCaptions[5] = {"(8X10)", "(10X12)", "(11X14)", "(14X14)", "(14X17)"};
} // namespace

FilmLayout LayoutFor(FilmDialog dialog, const QString& site, const QString& deptForm) {
    // A site without filmInventoryItems always gets the eight standard slots. The CT layout
    // applies only to the Used dialog on the CTSCAN form.
    if (!siteRulesOf(site).filmInventoryItems) return FilmLayout::Standard;
    if (dialog == FilmDialog::Used && deptForm == QLatin1String("CTSCAN")) return FilmLayout::OkuCT;
    // Other sections at OKU take the X-ray items too (five slots).
    return FilmLayout::OkuXRay;
}

QString StandardCaption(int slot, const QString& site) {
    // Slots are numbered from 1, and anything outside 1 to 8 gives an empty caption. Slot 6, for
    // example, is "15x30" normally and "17x24" under filmSizesTo12x12.
    if (slot < 1 || slot > 8) return {};
    return QLatin1String(siteRulesOf(site).filmSizesTo12x12 ? kFenwil[slot - 1] : kStandard[slot - 1]);
}

// Each count equals the grid rows InitFilmGrid makes minus the header row: 9−1, 6−1 and 2−1.
int SlotRows(FilmLayout layout) {
    switch (layout) {
    case FilmLayout::Standard: return 8;
    case FilmLayout::OkuXRay: return 5;
    case FilmLayout::OkuCT: return 1;
    }
    return 0;
}

void InitFilmGrid(grid::FlexGrid& g, FilmLayout layout, const QString& countHeader, const QString& site) {
    // Clear comes first so a grid reused with another layout keeps no old text.
    g.Clear();
    switch (layout) {
    case FilmLayout::Standard:
        g.setCols(3);
        g.setRows(9);
        g.setFixedRows(1);
        g.setFixedCols(2);
        g.setTextMatrix(0, 0, QStringLiteral("Film Code"));
        g.setTextMatrix(0, 1, QStringLiteral("Film Size"));
        // Only the Standard layout uses countHeader; the other two layouts take their headers from
        // fixed format strings.
        g.setTextMatrix(0, 2, countHeader);
        for (int r = 1; r <= 8; ++r) {
            g.setTextMatrix(r, 0, QString::number(r));
            g.setTextMatrix(r, 1, StandardCaption(r, site));
        }
        break;
    case FilmLayout::OkuXRay:
        g.setFormatString(QStringLiteral("ItemID | Film Sizes | Film Used"));
        g.setCols(3);
        g.setRows(6);
        g.setFixedRows(1);
        g.setFixedCols(2);
        for (int r = 1; r <= 5; ++r) {
            g.setTextMatrix(r, 0, QLatin1String(kOkuItems[r - 1]));
            g.setTextMatrix(r, 1, QLatin1String(kOkuCaptions[r - 1]));
        }
        break;
    case FilmLayout::OkuCT:
        g.setFormatString(QStringLiteral("ItemID | Film Used | Quantity"));
        g.setCols(3);
        g.setRows(2);
        g.setFixedRows(1);
        g.setFixedCols(2);
        g.setTextMatrix(1, 0, QStringLiteral("1170"));
        g.setTextMatrix(1, 1, QStringLiteral("KODAK DRYFILM"));
        break;
    }
    // The widths are set after the switch, so they apply to all three layouts' three columns.
    g.setColWidth(0, 1000);
    g.setColWidth(1, 1600);
    g.setColWidth(2, 1200);
}

std::optional<int> ReadCount(const QString& text) {
    // Worked example: "  12 " gives 12, and blank text gives 0. A sign, a decimal point or any
    // other non-digit makes the result nullopt.
    const QString t = platform::Trim(text);
    if (t.isEmpty()) return 0;
    int n = 0;
    for (const QChar ch : t) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return std::nullopt;
        n = n * 10 + (ch.unicode() - '0');
        // Stopping as soon as the running value passes kMaxFilmCount keeps a long string of digits
        // from overflowing the int.
        if (n > kMaxFilmCount) return std::nullopt;
    }
    return n;
}

QString CountWanted() {
    // The wording follows ReadCount's accepted range, 0 to kMaxFilmCount, in digits only.
    return QStringLiteral("Type the number of films in digits only, from 0 to %1.").arg(kMaxFilmCount);
}

QString CountArg(int count) { return calls::FilmCountText(count); }

} // namespace films
