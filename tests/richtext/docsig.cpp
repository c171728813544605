/*
 * Turns a QTextDocument into lines of text that tests can compare, and builds documents from RTF.
 * signature() walks every block in order. It writes a table line the first time a block falls
 * inside a new table, then a paragraph line, then one line per run or picture. Lengths are
 * converted to twips by tw() and text formats are rendered by charSig(). charSig() reads the
 * file-level defaultFamily, which signature() sets before it walks the blocks. tables() and
 * pictures() make the same walk but keep only one kind of line.
 */
#include "docsig.h"

#include <platform/richtext/rtfpicture.h>
#include <platform/richtext/rtfreader.h>

#include <QTextBlock>
#include <QTextList>
#include <QTextTable>
#include <cmath>

namespace docsig {
namespace {

// Multiplies by 15 and rounds half away from zero, e.g. 10.5 px gives 157.5, which becomes 158.
int tw(double px) { return int(std::lround(px * 15)); }

// A run without a font of its own shows in the document's default font.
QString defaultFamily;

// Packs family, size, bold, italic, underline, strike-out, colours and vertical alignment into one
// line. Bold counts as any weight of DemiBold or above. A brush with no style prints "auto" or
// "none" instead of a colour.
QString charSig(const QTextCharFormat& f) {
    // A format with no families of its own falls back to defaultFamily, so an explicit default
    // font and an inherited one sign the same way.
    const QStringList fams = f.fontFamilies().toStringList();
    return QStringLiteral("%1|%2|b%3|i%4|u%5|s%6|fg%7|bg%8|v%9")
        .arg(fams.isEmpty() ? defaultFamily : fams.first())
        .arg(f.fontPointSize())
        .arg(f.fontWeight() >= QFont::DemiBold)
        .arg(f.fontItalic())
        .arg(f.fontUnderline())
        .arg(f.fontStrikeOut())
        .arg(f.foreground().style() != Qt::NoBrush ? f.foreground().color().name() : QStringLiteral("auto"))
        .arg(f.background().style() != Qt::NoBrush ? f.background().color().name() : QStringLiteral("none"))
        .arg(int(f.verticalAlignment()));
}

QString blockSig(const QTextBlock& b) {
    const QTextBlockFormat f = b.blockFormat();
    QStringList tabs;
    // Tab positions become position:type pairs in twips, joined by commas in the format's order.
    for (const QTextOption::Tab& t : f.tabPositions())
        tabs << QStringLiteral("%1:%2").arg(tw(t.position)).arg(int(t.type));
    const QTextList* l = b.textList();
    // Alignment is masked to its horizontal bits. A paragraph outside a list records list style 0.
    return QStringLiteral("P|a%1|li%2|ri%3|fi%4|sb%5|sa%6|lh%7:%8|tabs%9|list%10|pb%11|mark%12")
        .arg(int(f.alignment() & Qt::AlignHorizontal_Mask))
        .arg(tw(f.leftMargin()))
        .arg(tw(f.rightMargin()))
        .arg(tw(f.textIndent()))
        .arg(tw(f.topMargin()))
        .arg(tw(f.bottomMargin()))
        .arg(int(f.lineHeightType()))
        .arg(f.lineHeight())
        .arg(tabs.join(u','))
        .arg(l ? int(l->format().style()) : 0)
        .arg(int(f.pageBreakPolicy()))
        .arg(b.length() == 1 ? charSig(b.charFormat()) : QString());
}

// Builds one line for a table: its size, column widths, alignment and TableLeft property, then
// every cell at its origin with its span, borders, background and text.
QString tableSig(QTextTable* t) {
    const QTextTableFormat f = t->format();
    QStringList widths;
    // Each width constraint's raw value goes through tw() whatever its length type.
    for (const QTextLength& l : f.columnWidthConstraints()) widths << QString::number(tw(l.rawValue()));
    QStringList cells;
    for (int r = 0; r < t->rows(); ++r)
        for (int c = 0; c < t->columns(); ++c) {
            // cellAt() returns the spanning cell for a covered position. The origin test below
            // keeps one entry per merged cell, e.g. a 2x1 cell at (0,0) is skipped at (1,0).
            const QTextTableCell cell = t->cellAt(r, c);
            if (cell.row() != r || cell.column() != c) continue;
            QTextCursor cur = cell.firstCursorPosition();
            // Selects from the cell's first to its last cursor position to take the cell's whole
            // text.
            cur.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            const QTextTableCellFormat cf = cell.format().toTableCellFormat();
            cells << QStringLiteral("(%1,%2 %3x%4 b%5/%6/%7/%8 bg%9)%10")
                         .arg(r)
                         .arg(c)
                         .arg(cell.rowSpan())
                         .arg(cell.columnSpan())
                         .arg(tw(cf.topBorder()))
                         .arg(tw(cf.leftBorder()))
                         .arg(tw(cf.bottomBorder()))
                         .arg(tw(cf.rightBorder()))
                         .arg(cf.background().style() != Qt::NoBrush ? cf.background().color().name()
                                                                     : QStringLiteral("none"))
                         .arg(cur.selectedText().replace(QChar(0x2029), u'/'));
        }
    return QStringLiteral("T|%1x%2|w%3|a%4|left%5|%6")
        .arg(t->rows())
        .arg(t->columns())
        .arg(widths.join(u','))
        .arg(int(f.alignment() & Qt::AlignHorizontal_Mask))
        .arg(f.intProperty(richtext::prop::TableLeft))
        .arg(cells.join(u' '));
}

} // namespace

QStringList signature(const QTextDocument& doc) {
    // Must be set before any charSig() call below, because charSig() reads it for runs without a
    // family.
    defaultFamily = doc.defaultFont().family();
    QStringList out;
    QTextTable* lastTable = nullptr;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QTextCursor c(b);
        // Every block inside a table returns the same table pointer, so lastTable limits output to
        // one table line. It is written just before the table's first block.
        if (QTextTable* t = c.currentTable(); t && t != lastTable) {
            out << tableSig(t);
            lastTable = t;
        }
        out << blockSig(b);
        // Each fragment is a maximal run of one char format, so each R line covers all adjacent
        // text that shares formatting.
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.charFormat().isImageFormat()) {
                // Picture size comes from richtext::pictureSizeTwips() with the document passed
                // in, not from the image format alone.
                const QSize s = richtext::pictureSizeTwips(f.charFormat().toImageFormat(), &doc);
                out << QStringLiteral("I|%1x%2|%3").arg(s.width()).arg(s.height()).arg(charSig(f.charFormat()));
            } else {
                out << QStringLiteral("R|%1|%2").arg(f.text(), charSig(f.charFormat()));
            }
        }
    }
    return out;
}

QStringList tables(const QTextDocument& doc) {
    QStringList out;
    QTextTable* lastTable = nullptr;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QTextCursor c(b);
        if (QTextTable* t = c.currentTable(); t && t != lastTable) {
            out << tableSig(t);
            lastTable = t;
        }
    }
    return out;
}

QStringList pictures(const QTextDocument& doc) {
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat()) continue;
            // Adjacent image characters with an identical format merge into one fragment. Emitting
            // once per character keeps one line per picture, e.g. a length-2 fragment yields two
            // lines.
            for (int k = 0; k < it.fragment().length(); ++k) {
                const QSize s = richtext::pictureSizeTwips(f.toImageFormat(), &doc);
                out << QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
            }
        }
    return out;
}

// Parses the RTF into a new document through richtext::setRtf(); the caller owns the result.
std::unique_ptr<QTextDocument> read(const QString& rtf) {
    auto doc = std::make_unique<QTextDocument>();
    richtext::setRtf(doc.get(), rtf);
    return doc;
}

} // namespace docsig
