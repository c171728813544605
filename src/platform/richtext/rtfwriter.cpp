/*
 * Turns a QTextDocument, or a selection copied into a scratch document, into RTF text. A Writer
 * walks the root frame into an ordered list of blocks and tables and writes the body into out_,
 * registering fonts and colours as it meets them. Only once the body is written does it build the
 * header holding those font and colour tables. cs_ holds the character formatting already in
 * effect in the output, so switchTo emits only the control words that change it. delim_ records
 * whether the output ends in a control word that needs a blank before plain text, and every writer
 * of out_ keeps it current.
 */
#include "rtfwriter.h"

#include "rtfpicture.h"

#include <platform/convert.h>

#include <QBuffer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <cmath>
#include <vector>

namespace richtext {
namespace {

// Hex digits shared by the \'hh escapes and the picture data dump.
const char* const kHex = "0123456789abcdef";

// Appends text escaped for RTF. `delim` is true while the output ends with a
// control word that needs a blank before plain text. In a symbol font (whose
// \'hh a reader maps through the font's own code page) characters above 127
// are written as Unicode.
void escapeInto(QString& out, QStringView text, bool& delim, bool unicodeOnly = false) {
    // Emits the blank owed to a preceding control word first, so "\tab" followed by "x" becomes
    // "\tab x" and not the unknown word "\tabx".
    auto plain = [&](QChar c) {
        if (delim) out += u' ';
        delim = false;
        out += c;
    };
    // Control words end in letters, so they leave delim set for the next plain character.
    auto word = [&](const char* w) {
        out += QLatin1String(w);
        delim = true;
    };
    // Control symbols such as "\{" end themselves, so no blank is owed after them.
    auto symbol = [&](const char* s) {
        out += QLatin1String(s);
        delim = false;
    };
    for (QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case '\\': symbol("\\\\"); continue;
        case '{': symbol("\\{"); continue;
        case '}': symbol("\\}"); continue;
        case '\t': word("\\tab"); continue;
        // Line and paragraph separators inside a fragment become \line, a break within the
        // paragraph; paragraph ends come only from block().
        case 0x2028:
        case '\n':
        case 0x2029: word("\\line"); continue;
        case 0x00A0: symbol("\\~"); continue;
        case 0x00AD: symbol("\\-"); continue;
        case 0x2011: symbol("\\_"); continue;
        // The object replacement character and these two noncharacters never go out as text;
        // pictures are written separately by block().
        case 0xFFFC:
        case 0xFDD0:
        case 0xFDD1: continue;
        default: break;
        }
        // Any other control character below a space is dropped.
        if (u < 0x20) continue;
        if (u < 0x80) {
            plain(c);
            continue;
        }
        const int code = unicodeOnly ? 63 : platform::AnsiCode(c);
        if (code != 63) {
            out += u"\\'";
            out += QLatin1Char(kHex[code >> 4]);
            out += QLatin1Char(kHex[code & 15]);
            delim = false;
        } else {
            out += QStringLiteral("\\u%1?").arg(int(qint16(u)));
            delim = false;
        }
    }
}

// The RTF view of character formatting. font is an index into fonts_, halfPoints is the \fs value
// (24 is 12 pt), and color and background are colour-table indices where 0 means the default.
// vertical is 0 for none, 1 for superscript and 2 for subscript. The initial values are what
// switchTo assumes is in effect before anything is written.
struct CharState {
    int font = 0, halfPoints = 24, color = 0, background = 0, vertical = 0;
    bool bold = false, italic = false, underline = false, strike = false;
};

class Writer {
public:
    // Registering the default family first makes it \f0, which matches \deff0 in the header and
    // the initial CharState font 0.
    explicit Writer(const QTextDocument* doc) : doc_(doc), defFont_(doc->defaultFont()) {
        fontIndex(defFont_.family());
    }

    // The header comes last because fonts_ and colors_ keep growing while the body is written.
    // finalPar false leaves only the last top-level block without its \par; a table always ends
    // with \row.
    QString run(bool finalPar) {
        out_ += QStringLiteral("\\viewkind4\\uc1");
        delim_ = true;
        std::vector<Item> items;
        collect(doc_->rootFrame(), items);
        for (size_t i = 0; i < items.size(); ++i) {
            const bool last = i + 1 == items.size();
            if (items[i].table) table(items[i].table);
            else block(items[i].block, false, false, !last || finalPar);
        }
        QString head = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl");
        for (int k = 0; k < fonts_.size(); ++k) {
            // A font named Symbol gets \fcharset2; every other font gets charset 0.
            const bool symbol = fonts_[k].compare(u"Symbol", Qt::CaseInsensitive) == 0;
            bool d = false;
            QString name;
            // Font names are escaped like text; the trailing ";" closes the name, so the delimiter
            // flag is not needed afterwards.
            escapeInto(name, fonts_[k], d);
            head += QStringLiteral("{\\f%1\\fnil\\fcharset%2 %3;}").arg(k).arg(symbol ? 2 : 0).arg(name);
        }
        head += u'}';
        // The colour table opens with an empty entry, so index 0 stays the automatic colour and
        // colorIndex counts from 1.
        head += QStringLiteral("\r\n{\\colortbl ;");
        for (const QColor& c : colors_)
            head += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
        head += QStringLiteral("}\r\n");
        // Makes sure the closing brace starts on a line of its own.
        if (!out_.endsWith(u'\n')) out_ += QStringLiteral("\r\n");
        return head + out_ + QStringLiteral("}\r\n");
    }

private:
    // An Item holds either a block or a table; table is null for a block.
    struct Item {
        QTextBlock block;
        QTextTable* table = nullptr;
    };

    // The blocks and tables of a frame in order; other frames give their blocks.
    static void collect(QTextFrame* frame, std::vector<Item>& items) {
        // Frames that are not tables contribute their blocks in place, so their nesting is
        // flattened into the top-level sequence.
        for (auto it = frame->begin(); !it.atEnd(); ++it) {
            if (QTextFrame* child = it.currentFrame()) {
                if (auto* t = qobject_cast<QTextTable*>(child)) items.push_back(Item{{}, t});
                else collect(child, items);
            } else {
                items.push_back(Item{it.currentBlock(), nullptr});
            }
        }
    }

    // The blocks of a table cell; a table nested in it gives its cells' blocks.
    static void cellBlocks(const QTextTableCell& cell, std::vector<QTextBlock>& out) {
        for (auto it = cell.begin(); !it.atEnd(); ++it) {
            if (QTextFrame* child = it.currentFrame()) {
                if (auto* t = qobject_cast<QTextTable*>(child)) {
                    // cellAt returns the spanning cell for every position it covers, so a merged
                    // cell is visited only at its top-left position and written once.
                    for (int r = 0; r < t->rows(); ++r)
                        for (int c = 0; c < t->columns(); ++c) {
                            const QTextTableCell inner = t->cellAt(r, c);
                            if (inner.row() == r && inner.column() == c) cellBlocks(inner, out);
                        }
                } else {
                    for (auto b = child->begin(); !b.atEnd(); ++b)
                        if (!b.currentFrame()) out.push_back(b.currentBlock());
                }
            } else {
                out.push_back(it.currentBlock());
            }
        }
    }

    // Exact-string lookup, so each family gets one \fN. An empty family is recorded as Arial.
    int fontIndex(const QString& family) {
        const QString f = family.isEmpty() ? QStringLiteral("Arial") : family;
        int k = int(fonts_.indexOf(f));
        if (k < 0) {
            fonts_.append(f);
            k = int(fonts_.size()) - 1;
        }
        return k;
    }

    // Alpha is dropped, so colours that differ only in transparency share one entry. The result is
    // 1-based: the first colour registered becomes \cf1.
    int colorIndex(const QColor& c) {
        const QColor rgb = QColor(c.red(), c.green(), c.blue());
        int k = int(colors_.indexOf(rgb));
        if (k < 0) {
            colors_.append(rgb);
            k = int(colors_.size()) - 1;
        }
        return k + 1;
    }

    void word(const QString& w) {
        out_ += w;
        delim_ = true;
    }
    void word(const char* w) { word(QLatin1String(w)); }
    // The number is appended directly to the word, so words("\\fs", 20) gives "\fs20".
    void words(const char* w, int n) { word(QLatin1String(w) + QString::number(n)); }

    // Any property the format does not set falls back to the document's default font. A pixel size
    // counts as 0.75 pt per pixel: 16 px gives 12 pt, which is \fs24. The max keeps the size at
    // least one half point.
    CharState stateOf(const QTextCharFormat& f) {
        CharState s;
        QString family = defFont_.family();
        if (f.hasProperty(QTextFormat::FontFamilies)) {
            const QStringList fams = f.fontFamilies().toStringList();
            if (!fams.isEmpty()) family = fams.first();
        }
        s.font = fontIndex(family);
        double points = defFont_.pointSizeF() > 0 ? defFont_.pointSizeF() : 12.0;
        if (f.hasProperty(QTextFormat::FontPointSize)) points = f.fontPointSize();
        else if (f.hasProperty(QTextFormat::FontPixelSize)) points = f.intProperty(QTextFormat::FontPixelSize) * 0.75;
        s.halfPoints = std::max(1, int(std::lround(points * 2)));
        // Weights from DemiBold upward count as bold.
        s.bold = f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() >= QFont::DemiBold : defFont_.bold();
        s.italic = f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : defFont_.italic();
        s.underline = f.fontUnderline() || (f.hasProperty(QTextFormat::TextUnderlineStyle) &&
                                            f.underlineStyle() != QTextCharFormat::NoUnderline);
        s.strike = f.fontStrikeOut();
        // Without a brush the colour stays 0, the automatic colour.
        if (f.foreground().style() != Qt::NoBrush) s.color = colorIndex(f.foreground().color());
        if (f.background().style() != Qt::NoBrush) s.background = colorIndex(f.background().color());
        if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript) s.vertical = 1;
        else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript) s.vertical = 2;
        return s;
    }

    // \pard does not reset character formatting, so cs_ remains valid across paragraphs and only
    // differences are written. Updating cs_ here is what keeps later comparisons correct.
    void switchTo(const CharState& s) {
        CharState& c = cs_;
        if (s.font != c.font) words("\\f", s.font);
        if (s.halfPoints != c.halfPoints) words("\\fs", s.halfPoints);
        if (s.bold != c.bold) word(s.bold ? "\\b" : "\\b0");
        if (s.italic != c.italic) word(s.italic ? "\\i" : "\\i0");
        if (s.underline != c.underline) word(s.underline ? "\\ul" : "\\ulnone");
        if (s.strike != c.strike) word(s.strike ? "\\strike" : "\\strike0");
        if (s.color != c.color) words("\\cf", s.color);
        if (s.background != c.background) words("\\highlight", s.background);
        // Returning to normal position from either super- or subscript needs \nosupersub.
        if (s.vertical != c.vertical) word(s.vertical == 1 ? "\\super" : s.vertical == 2 ? "\\sub" : "\\nosupersub");
        c = s;
    }

    // \pard resets paragraph properties to their defaults, so only values that differ from those
    // defaults are emitted after it.
    void paragraphProps(const QTextBlock& b, bool inTable) {
        const QTextBlockFormat bf = b.blockFormat();
        word("\\pard");
        if (inTable) word("\\intbl");
        // Only the horizontal bits count. Left alignment is the default and emits nothing.
        const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter) word("\\qc");
        else if (a & Qt::AlignJustify) word("\\qj");
        else if (a & (Qt::AlignRight | Qt::AlignTrailing)) word("\\qr");
        QTextList* list = b.textList();
        // Indent levels are multiplied by the document's indent width, and a list adds its own
        // level. For example, block indent 0, list indent 1 and an indent width of 40 px give 40
        // px plus the left margin, converted to twips.
        double indentPx = bf.indent() * doc_->indentWidth();
        if (list) indentPx += list->format().indent() * doc_->indentWidth();
        const int li = twips(bf.leftMargin() + indentPx);
        // For list paragraphs, a stored BulletHang value is already in twips and is used as it is;
        // without one the hang is -360. Other paragraphs convert their text indent.
        const int fi = list ? (bf.hasProperty(prop::BulletHang) ? bf.intProperty(prop::BulletHang) : -360)
                            : twips(bf.textIndent());
        if (list) {
            bool d = false;
            QString marker;
            const QTextListFormat::Style style = list->format().style();
            const bool bullet = style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
                                style == QTextListFormat::ListSquare;
            // \pntext carries the marker as literal text, and the {\*\pn} group describes the
            // numbering. Bullets use character b7 in the Symbol font, which gets registered here
            // if it is not already present.
            if (bullet) {
                const int sym = fontIndex(QStringLiteral("Symbol"));
                out_ += QStringLiteral("{\\pntext\\f%1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf%1\\pnindent0{\\pntxtb\\'b7}}")
                            .arg(sym);
            } else {
                // The marker is the list's rendered item text for this block, for example "3.".
                // The style picks the \pn numbering kind, and decimal is the fallback.
                escapeInto(marker, list->itemText(b), d);
                const char* kind = style == QTextListFormat::ListLowerAlpha   ? "\\pnlcltr"
                                   : style == QTextListFormat::ListUpperAlpha ? "\\pnucltr"
                                   : style == QTextListFormat::ListLowerRoman ? "\\pnlcrm"
                                   : style == QTextListFormat::ListUpperRoman ? "\\pnucrm"
                                                                              : "\\pndec";
                out_ +=
                    QStringLiteral("{\\pntext\\f0 %1\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1%2{\\pntxta.}}")
                        .arg(marker, QLatin1String(kind));
            }
            // Both groups end with "}", so no blank is owed before the text that follows.
            delim_ = false;
        }
        // Zero indents are skipped because \pard has already reset them to zero.
        if (fi) words("\\fi", fi);
        if (li) words("\\li", li);
        if (const int ri = twips(bf.rightMargin())) words("\\ri", ri);
        if (const int sb = twips(bf.topMargin())) words("\\sb", sb);
        if (const int sa = twips(bf.bottomMargin())) words("\\sa", sa);
        switch (bf.lineHeightType()) {
        // Percent becomes 240ths of a line: 150% gives \sl360\slmult1. A height of 100% is the
        // default and is omitted.
        case QTextBlockFormat::ProportionalHeight:
            if (std::lround(bf.lineHeight()) != 100) {
                words("\\sl", int(std::lround(bf.lineHeight() * 240.0 / 100.0)));
                word("\\slmult1");
            }
            break;
        case QTextBlockFormat::MinimumHeight:
            words("\\sl", twips(bf.lineHeight()));
            word("\\slmult0");
            break;
        case QTextBlockFormat::FixedHeight:
            // A negative \sl marks an exact line height, as opposed to the minimum height written
            // above.
            words("\\sl", -twips(bf.lineHeight()));
            word("\\slmult0");
            break;
        default: break;
        }
        // Left tabs need no type word; only the position goes out as \tx.
        for (const QTextOption::Tab& t : bf.tabPositions()) {
            if (t.type == QTextOption::RightTab) word("\\tqr");
            else if (t.type == QTextOption::CenterTab) word("\\tqc");
            else if (t.type == QTextOption::DelimiterTab) word("\\tqdec");
            words("\\tx", twips(t.position));
        }
        if (bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) word("\\pagebb");
    }

    // Outside tables, terminate decides whether \par is written. Inside a table, the cell's last
    // block ends with \cell and earlier blocks end with \par.
    void block(const QTextBlock& b, bool inTable, bool lastInCell, bool terminate) {
        paragraphProps(b, inTable);
        bool any = false;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid()) continue;
            const QTextCharFormat f = frag.charFormat();
            // Each object replacement character in an image fragment is one picture, since
            // adjacent images with the same format can share a fragment.
            if (f.isImageFormat()) {
                for (QChar ch : frag.text()) {
                    if (ch != QChar::ObjectReplacementCharacter) continue;
                    switchTo(stateOf(f));
                    picture(f.toImageFormat());
                    any = true;
                }
                continue;
            }
            switchTo(stateOf(f));
            // Text in a Symbol font goes out as Unicode only.
            escapeInto(out_, frag.text(), delim_, fonts_[cs_.font].compare(u"Symbol", Qt::CaseInsensitive) == 0);
            any = true;
        }
        // An empty paragraph keeps the size of its mark (it sets its height).
        if (!any) switchTo(stateOf(b.charFormat()));
        if (inTable) word(lastInCell ? "\\cell" : "\\par");
        else if (terminate) word("\\par");
        else return;
        // The CRLF is only layout for readers. Because it ends the control word before it, no
        // blank is owed afterwards.
        out_ += QStringLiteral("\r\n");
        delim_ = false;
    }

    // Metafile kinds that still carry their data are written back with their stored kind, extents
    // and mapping mode. Anything else goes through pictureImage, keeping stored PNG or JPEG bytes
    // as they are.
    void picture(const QTextImageFormat& f) {
        const QSize size = pictureSizeTwips(f, doc_);
        const QString kind = f.property(prop::PictKind).toString();
        QByteArray data = f.property(prop::PictData).toByteArray();
        QString head;
        if (!data.isEmpty() && (kind == u"wmf" || kind == u"emf" || kind == u"pict" || kind == u"pmm")) {
            const QString type = kind == u"wmf" ? QStringLiteral("\\wmetafile%1").arg(f.intProperty(prop::PictMapMode))
                                 : kind == u"emf"  ? QStringLiteral("\\emfblip")
                                 : kind == u"pict" ? QStringLiteral("\\macpict")
                                                   : QStringLiteral("\\pmmetafile");
            head = QStringLiteral("{\\pict%1\\picw%2\\pich%3")
                       .arg(type)
                       .arg(f.intProperty(prop::PictExtX))
                       .arg(f.intProperty(prop::PictExtY));
        } else {
            const QImage img = pictureImage(f, doc_);
            QString type = kind == u"jpeg" ? QStringLiteral("\\jpegblip") : QStringLiteral("\\pngblip");
            // With no stored bytes, or bytes of another kind, the image is re-encoded as PNG into
            // data.
            if (data.isEmpty() || (kind != u"png" && kind != u"jpeg")) {
                QBuffer buf(&data);
                buf.open(QIODevice::WriteOnly);
                img.save(&buf, "PNG");
                type = QStringLiteral("\\pngblip");
            }
            head = QStringLiteral("{\\pict%1\\picw%2\\pich%3").arg(type).arg(img.width()).arg(img.height());
        }
        out_ += head;
        // The displayed size comes from pictureSizeTwips, separately from the pixel or extent size
        // in the header.
        out_ += QStringLiteral("\\picwgoal%1\\pichgoal%2\r\n").arg(size.width()).arg(size.height());
        QString hex;
        // Two hex digits per byte, plus a CRLF after every 64 bytes.
        hex.reserve(data.size() * 2 + data.size() / 64 * 2);
        for (qsizetype k = 0; k < data.size(); ++k) {
            const uchar b = uchar(data[k]);
            hex += QLatin1Char(kHex[b >> 4]);
            hex += QLatin1Char(kHex[b & 15]);
            if (k % 64 == 63) hex += QStringLiteral("\r\n");
        }
        out_ += hex;
        out_ += u'}';
        delim_ = false;
    }

    // A side with zero width emits nothing. Black is the default and emits no \brdrcf. A positive
    // width always gives at least one twip.
    void border(const char* side, double width, const QBrush& brush) {
        if (width <= 0) return;
        word(side);
        word("\\brdrs");
        words("\\brdrw", std::max(1, twips(width)));
        const QColor c = brush.style() != Qt::NoBrush ? brush.color() : QColor(Qt::black);
        if (c != QColor(Qt::black)) words("\\brdrcf", colorIndex(c));
    }

    // Column edges are computed once and reused for every row, so all rows share the same \cellx
    // positions.
    void table(QTextTable* t) {
        const QTextTableFormat tf = t->format();
        const int rows = t->rows(), cols = t->columns();
        const QTextTableCell first = t->cellAt(0, 0);
        // Stored TableLeft and TableGap values are already in twips and are preferred over values
        // derived from margins and padding.
        const int left = tf.hasProperty(prop::TableLeft) ? tf.intProperty(prop::TableLeft) : twips(tf.leftMargin());
        const int gap = tf.hasProperty(prop::TableGap)
                            ? tf.intProperty(prop::TableGap)
                            : twips(first.format().toTableCellFormat().leftPadding() + tf.cellPadding());
        const QList<QTextLength> constraints = tf.columnWidthConstraints();
        std::vector<int> edge(static_cast<size_t>(cols));
        int x = left;
        for (int c = 0; c < cols; ++c) {
            // Columns with no constraint, or a variable one, are 1600 twips wide. A percentage is
            // taken of 9360 twips, so 50% gives 4680.
            int w = 1600;
            if (c < constraints.size()) {
                const QTextLength& l = constraints[c];
                if (l.type() == QTextLength::FixedLength) w = twips(l.rawValue());
                else if (l.type() == QTextLength::PercentageLength) w = int(std::lround(9360 * l.rawValue() / 100.0));
            }
            // Edges stay strictly increasing: with left 0 and two default columns, they are 1600
            // and 3200.
            x += std::max(w, 1);
            edge[size_t(c)] = x;
        }
        const double tableBorder = tf.border();
        const Qt::Alignment align = tf.alignment() & Qt::AlignHorizontal_Mask;
        for (int r = 0; r < rows; ++r) {
            out_ += QStringLiteral("\\trowd");
            delim_ = true;
            words("\\trgaph", gap);
            words("\\trleft", left);
            if (align & Qt::AlignHCenter) word("\\trqc");
            else if (align & Qt::AlignRight) word("\\trqr");
            std::vector<QTextTableCell> cells;
            // The loop advances by the span, so a horizontally merged cell gets one \cellx at its
            // last column's edge. A span of 2 starting at column 0 with edges 1600 and 3200 gives
            // \cellx3200.
            for (int c = 0; c < cols;) {
                const QTextTableCell cell = t->cellAt(r, c);
                const int span = std::max(1, cell.columnSpan());
                const QTextTableCellFormat cf = cell.format().toTableCellFormat();
                // A cell whose top row lies above r continues a vertical merge. A cell starting
                // here and spanning more rows opens one.
                if (cell.row() != r) word("\\clvmrg");
                else if (cell.rowSpan() > 1) word("\\clvmgf");
                if (cf.verticalAlignment() == QTextCharFormat::AlignMiddle) word("\\clvertalc");
                else if (cf.verticalAlignment() == QTextCharFormat::AlignBottom) word("\\clvertalb");
                // If any side is set on the cell, all four sides come from the cell format;
                // otherwise every side uses the table's border width and brush.
                const bool own = cf.hasProperty(QTextFormat::TableCellTopBorder) ||
                                 cf.hasProperty(QTextFormat::TableCellLeftBorder) ||
                                 cf.hasProperty(QTextFormat::TableCellBottomBorder) ||
                                 cf.hasProperty(QTextFormat::TableCellRightBorder);
                const QBrush tb = tf.borderBrush();
                border("\\clbrdrt", own ? cf.topBorder() : tableBorder, own ? cf.topBorderBrush() : tb);
                border("\\clbrdrl", own ? cf.leftBorder() : tableBorder, own ? cf.leftBorderBrush() : tb);
                border("\\clbrdrb", own ? cf.bottomBorder() : tableBorder, own ? cf.bottomBorderBrush() : tb);
                border("\\clbrdrr", own ? cf.rightBorder() : tableBorder, own ? cf.rightBorderBrush() : tb);
                if (cf.background().style() != Qt::NoBrush) words("\\clcbpat", colorIndex(cf.background().color()));
                words("\\cellx", edge[size_t(std::min(c + span, cols) - 1)]);
                cells.push_back(cell);
                c += span;
            }
            out_ += QStringLiteral("\r\n");
            delim_ = false;
            for (const QTextTableCell& cell : cells) {
                if (cell.row() != r) { // covered by the cell above
                    // An empty paragraph ended by \cell keeps the number of cells in the row equal
                    // to the number of \cellx definitions.
                    word("\\pard");
                    word("\\intbl");
                    word("\\cell");
                    continue;
                }
                std::vector<QTextBlock> blocks;
                cellBlocks(cell, blocks);
                // The last block of the cell is passed lastInCell, which closes it with \cell
                // instead of \par.
                for (size_t k = 0; k < blocks.size(); ++k) block(blocks[k], true, k + 1 == blocks.size(), true);
            }
            word("\\row");
            out_ += QStringLiteral("\r\n");
            delim_ = false;
        }
    }

    const QTextDocument* doc_;
    QFont defFont_;
    // Body only; run() puts the header in front of it.
    QString out_;
    bool delim_ = false;
    // A family's position in fonts_ is its \f number.
    QStringList fonts_;
    // A colour's position in colors_ plus one is its \cf, \highlight, \clcbpat or \brdrcf number.
    QList<QColor> colors_;
    CharState cs_;
};

} // namespace

// Each call uses a fresh Writer, so tables and state never carry over between documents.
QString toRtf(const QTextDocument* doc) { return Writer(doc).run(true); }

QString selectionToRtf(const QTextCursor& cursor) {
    const QTextDocument* src = cursor.document();
    // The scratch document gets the source's default font and indent width, so stateOf's fallbacks
    // and the indent arithmetic give the same results as they would in the source.
    QTextDocument tmp;
    tmp.setDefaultFont(src->defaultFont());
    tmp.setIndentWidth(src->indentWidth());
    QTextCursor(&tmp).insertFragment(cursor.selection());
    // The fragment names its pictures; their images live in the source.
    for (QTextBlock b = tmp.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat()) continue;
            const QUrl url(f.toImageFormat().name());
            // Each picture's image is copied into the scratch document under the same name,
            // because the fragment carries only the name.
            tmp.addResource(QTextDocument::ImageResource, url, src->resource(QTextDocument::ImageResource, url));
        }
    // Without the final \par, a selection ending mid-paragraph adds no paragraph when it is
    // inserted again.
    return Writer(&tmp).run(false);
}

// Each character is escaped on its own, and any control word is closed at once with a blank. The
// result therefore stands on its own: "a", tab, "b" gives "a\tab b".
QString escapeText(QStringView text) {
    QString out;
    bool delim = false;
    for (QChar c : text) {
        escapeInto(out, QStringView(&c, 1), delim);
        if (delim) { // a control word: close it so that any text may follow
            out += u' ';
            delim = false;
        }
    }
    return out;
}

} // namespace richtext
