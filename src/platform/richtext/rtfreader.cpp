/*
 * Reads RTF into a QTextDocument. read parses the text with parseRtf, which also registers
 * pictures, then Emitter lays the resulting Model's items out at a cursor in order. Paragraphs
 * become blocks with char and block formats, consecutive list paragraphs with the same key share
 * one QTextList, and tables are built on a grid of the rows' column edges. setRtf replaces a whole
 * document and insertRtf replaces a cursor's selection; input not starting with "{\rtf" after
 * whitespace is taken as plain text. Each call runs inside one edit block, so it undoes as one
 * step.
 */
#include "rtfreader.h"

#include "rtfparser.h"
#include "rtfpicture.h"

#include <platform/convert.h>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <algorithm>
#include <set>

namespace richtext {
namespace {

using namespace detail;

// Twips to layout pixels at 15 per pixel, e.g. 300 twips gives 20.
double px(int twips) { return twips / kTwipsPerPixel; }

QString normaliseBreaks(QString text) {
    // CRLF is replaced before lone CR so that one CRLF gives one line break, not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar(u'\r'), QChar(u'\n'));
    return text;
}

// Lays the parsed model into a document at a cursor.
class Emitter {
public:
    // Holds the cursor and model by reference, so both must outlive run(); list_ carries the open
    // list from one paragraph to the next.
    Emitter(QTextCursor& cursor, const Model& model, bool whole) : c_(cursor), m_(model), whole_(whole) {}

    void run() {
        const auto& items = m_.items;
        // The cursor block's formats are captured before anything is inserted, so the closing
        // block can restore them.
        const QTextBlockFormat origBlock = c_.blockFormat();
        const QTextCharFormat origMark = c_.blockCharFormat();
        const bool atStart = c_.atBlockStart();
        for (size_t i = 0; i < items.size(); ++i) {
            const Item& it = items[i];
            if (it.isTable) {
                table(it.table);
                // A table ends any open list, so a list never continues past it.
                list_ = nullptr;
                continue;
            }
            const Para& p = it.para;
            if (i == 0) {
                // A first paragraph that merges into the text at the cursor
                // keeps that paragraph's formatting.
                if (whole_ || (atStart && (p.terminated || items.size() > 1))) startBlock(c_, p, false);
            } else {
                // After a table the cursor already stands in the block that
                // follows it; the table's own end separates the two.
                startBlock(c_, p, !items[i - 1].isTable);
            }
            inlines(c_, p.inlines);
        }
        // Inserting a terminated last paragraph splits the block at the cursor; the text that
        // followed the cursor moves to the new block, which keeps the original block and mark
        // formats.
        if (!whole_ && !items.empty() && !items.back().isTable && items.back().para.terminated)
            c_.insertBlock(origBlock, origMark);
    }

private:
    // Font -1 means the model's default font; size comes from half points, e.g. 24 gives 12 pt.
    // Colours are set only when the model resolves the index to a valid colour, and vertical 1 is
    // superscript, 2 subscript.
    QTextCharFormat charFormat(const CharProps& cp) const {
        QTextCharFormat f;
        const int number = cp.font >= 0 ? cp.font : m_.defaultFont;
        if (const FontEntry* fe = m_.font(number); fe && !fe->name.isEmpty()) f.setFontFamilies({fe->name});
        f.setFontPointSize(cp.halfPoints / 2.0);
        f.setFontWeight(cp.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(cp.italic);
        f.setFontUnderline(cp.underline);
        f.setFontStrikeOut(cp.strike);
        if (const QColor c = m_.color(cp.color); c.isValid()) f.setForeground(c);
        if (const QColor c = m_.color(cp.background); c.isValid()) f.setBackground(c);
        if (cp.vertical == 1) f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        else if (cp.vertical == 2) f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        return f;
    }

    static QTextBlockFormat blockFormat(const ParaProps& pp) {
        QTextBlockFormat b;
        // Alignment codes: 1 right, 2 centre, 3 justified, anything else left.
        switch (pp.align) {
        case 1: b.setAlignment(Qt::AlignRight); break;
        case 2: b.setAlignment(Qt::AlignHCenter); break;
        case 3: b.setAlignment(Qt::AlignJustify); break;
        default: b.setAlignment(Qt::AlignLeft); break;
        }
        b.setLeftMargin(px(pp.li));
        b.setRightMargin(px(pp.ri));
        if (pp.listStyle) {
            // The bullet stands in the hanging part left of the text.
            b.setTextIndent(0);
            b.setProperty(prop::BulletHang, pp.fi);
        } else {
            b.setTextIndent(px(pp.fi));
        }
        b.setTopMargin(px(pp.sb));
        b.setBottomMargin(px(pp.sa));
        // sl 0 leaves spacing unset. With slmult, 240 is single spacing and other positive values
        // are proportional, e.g. 360 gives 150%. Without it, a positive value is a minimum line
        // height. A negative value is an exact height of its magnitude.
        if (pp.sl != 0) {
            if (pp.slmult && pp.sl == 240) {
                // single spacing: the default
            } else if (pp.slmult && pp.sl > 0)
                b.setLineHeight(pp.sl * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
            else if (pp.sl > 0) b.setLineHeight(px(pp.sl), QTextBlockFormat::MinimumHeight);
            else b.setLineHeight(px(-pp.sl), QTextBlockFormat::FixedHeight);
        }
        if (!pp.tabs.empty()) {
            QList<QTextOption::Tab> tabs;
            for (const TabStop& t : pp.tabs) {
                QTextOption::Tab tab;
                tab.position = px(t.position);
                // Tab types: 1 right, 2 centre, 3 aligned on a '.' delimiter, anything else left.
                tab.type = t.type == 1   ? QTextOption::RightTab
                           : t.type == 2 ? QTextOption::CenterTab
                           : t.type == 3 ? QTextOption::DelimiterTab
                                         : QTextOption::LeftTab;
                if (t.type == 3) tab.delimiter = QChar(u'.');
                tabs.append(tab);
            }
            b.setTabPositions(tabs);
        }
        if (pp.pageBreakBefore) b.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        return b;
    }

    // With insert the paragraph opens a new block; otherwise it formats the block at the cursor. A
    // non-list paragraph closes the open list. A list paragraph joins the open list only when its
    // key matches the previous one, else it starts a list with its style at indent 0.
    void startBlock(QTextCursor& c, const Para& p, bool insert) {
        const QTextBlockFormat bf = blockFormat(p.props);
        const QTextCharFormat mark = charFormat(p.mark);
        if (insert) {
            c.insertBlock(bf, mark);
        } else {
            // Merged, not set: the first block of a table cell (and the block
            // after a table) shares its mark with the cell's (the table's)
            // own format, which must keep its spans and borders.
            c.setBlockFormat(bf);
            c.mergeBlockCharFormat(mark);
        }
        if (!p.props.listStyle) {
            list_ = nullptr;
            return;
        }
        if (list_ && listKey_ == p.props.listKey) {
            list_->add(c.block());
        } else {
            QTextListFormat lf;
            lf.setStyle(QTextListFormat::Style(p.props.listStyle));
            lf.setIndent(0);
            list_ = c.createList(lf);
            listKey_ = p.props.listKey;
        }
    }

    // An image run merges the picture's format over the run's char format, so the picture's name
    // and size win over text properties.
    void inlines(QTextCursor& c, const std::vector<Inline>& runs) {
        for (const Inline& in : runs) {
            if (in.isImage) {
                QTextCharFormat f = charFormat(in.props);
                f.merge(in.image);
                c.insertImage(f.toImageFormat());
            } else {
                c.insertText(in.text, charFormat(in.props));
            }
        }
    }

    // A border style without \brdrw is one pixel wide.
    static double borderPx(const Border& b) { return b.on ? (b.width > 0 ? b.width : 15) / kTwipsPerPixel : 0.0; }

    // One cell of a row as it lands in the table's grid.
    struct Slot {
        // Columns [c0, c1) of the grid; content is null when a row defines more cells than it has
        // content.
        int c0 = 0, c1 = 1;
        const CellDef* def = nullptr;
        const Cell* content = nullptr;
        bool firstInRow = false, lastInRow = false;
    };

    void table(const Table& t) {
        // The grid's columns are the union of every row's cell edges, so rows
        // of different layouts share one table with spanning cells.
        std::vector<std::vector<int>> rights(t.rows.size());
        std::set<int> edgeSet;
        for (size_t r = 0; r < t.rows.size(); ++r) {
            const Row& row = t.rows[r];
            // A row walks the larger of its content and definition counts. A cell without a right
            // edge is 1600 twips wide, and each edge is forced past the one before, so no column
            // is empty or negative. Example: left 0 with rights 2000 and 4000 gives edges 0, 2000,
            // 4000.
            const size_t n = std::max(row.cells.size(), row.def.cells.size());
            int prev = row.def.left;
            edgeSet.insert(prev);
            for (size_t k = 0; k < n; ++k) {
                int right =
                    k < row.def.cells.size() && row.def.cells[k].hasRight ? row.def.cells[k].right : prev + 1600;
                right = std::max(right, prev + 1);
                rights[r].push_back(right);
                edgeSet.insert(right);
                prev = right;
            }
        }
        // Rows that share no edges could ask for thousands of columns: edges
        // are then taken on a coarser grid until at most 256 columns remain.
        long long quantum = 1;
        // snap rounds to a multiple of quantum, which doubles until at most 257 edges (256
        // columns) remain; each pass snaps the original edges anew.
        auto snap = [&](int x) { return quantum == 1 ? x : int(std::llround(double(x) / quantum) * quantum); };
        std::vector<int> edges(edgeSet.begin(), edgeSet.end());
        while (edges.size() > 257) {
            quantum *= 2;
            std::set<int> coarse;
            for (int e : edgeSet) coarse.insert(snap(e));
            edges.assign(coarse.begin(), coarse.end());
        }
        // At least one column, even when every row gives only its left edge.
        const int cols = std::max<int>(1, int(edges.size()) - 1);
        const int rows = int(t.rows.size());
        // Positions are snapped the same way as the edges, so a cell edge finds the coarse edge it
        // collapsed onto.
        auto column = [&](int x) { return int(std::lower_bound(edges.begin(), edges.end(), snap(x)) - edges.begin()); };

        static const CellDef kNoDef;
        std::vector<std::vector<Slot>> placed(t.rows.size());
        for (size_t r = 0; r < t.rows.size(); ++r) {
            const Row& row = t.rows[r];
            int prev = row.def.left;
            for (size_t k = 0; k < rights[r].size(); ++k) {
                const CellDef* def = k < row.def.cells.size() ? &row.def.cells[k] : &kNoDef;
                const Cell* content = k < row.cells.size() ? &row.cells[k] : nullptr;
                // c0 stays inside the grid and c1 covers at least one column without passing the
                // last.
                const int c0 = std::min(column(prev), cols - 1);
                const int c1 = std::max(c0 + 1, std::min(column(rights[r][k]), cols));
                prev = rights[r][k];
                // A first cell marked as merged has nothing to join and stands as its own slot.
                if (def->hmerge == 2 && !placed[r].empty()) { // merged into the cell before
                    placed[r].back().c1 = c1;
                    continue;
                }
                placed[r].push_back(Slot{c0, c1, def, content, false, false});
            }
            // These flags choose the table's outer borders over its inside ones.
            if (!placed[r].empty()) {
                placed[r].front().firstInRow = true;
                placed[r].back().lastInRow = true;
            }
        }

        // Qt's own table borders, spacing and padding are switched off; each cell draws its
        // borders. Align 2 centres and 1 right-aligns. Only a left-aligned table gets the first
        // edge as margin, with a negative edge giving 0, while TableLeft keeps the edge as it
        // stands.
        const RowDef& first = t.rows.front().def;
        QTextTableFormat tf;
        tf.setBorder(0);
        tf.setCellSpacing(0);
        tf.setCellPadding(0);
        tf.setBorderCollapse(true);
        tf.setMargin(0);
        tf.setAlignment(first.align == 2 ? Qt::AlignHCenter : first.align == 1 ? Qt::AlignRight : Qt::AlignLeft);
        if (first.align == 0) tf.setLeftMargin(px(std::max(edges.front(), 0)));
        tf.setProperty(prop::TableLeft, edges.front());
        tf.setProperty(prop::TableGap, first.gap);
        QList<QTextLength> widths;
        // Each column is fixed at its edge distance, or 1600 twips when the grid has only one
        // edge.
        for (int k = 0; k < cols; ++k)
            widths.append(QTextLength(QTextLength::FixedLength, edges.size() > size_t(k + 1)
                                                                    ? px(edges[size_t(k) + 1] - edges[size_t(k)])
                                                                    : px(1600)));
        tf.setColumnWidthConstraints(widths);

        QTextTable* tbl = c_.insertTable(rows, cols, tf);

        // Merges first: merging empties the cells it joins.
        for (int r = 0; r < rows; ++r) {
            for (const Slot& s : placed[size_t(r)]) {
                // A covered cell belongs to the one above; a vertical merge start spans down while
                // the next row has a covered slot starting at the same column.
                if (s.def->vmerge == 2) continue;
                int span = 1;
                if (s.def->vmerge == 1) {
                    while (r + span < rows) {
                        const auto& below = placed[size_t(r + span)];
                        auto it = std::find_if(below.begin(), below.end(), [&](const Slot& b) { return b.c0 == s.c0; });
                        if (it == below.end() || it->def->vmerge != 2) break;
                        ++span;
                    }
                }
                if (span > 1 || s.c1 - s.c0 > 1) tbl->mergeCells(r, s.c0, span, s.c1 - s.c0);
            }
        }

        for (int r = 0; r < rows; ++r) {
            const RowDef& def = t.rows[size_t(r)].def;
            for (const Slot& s : placed[size_t(r)]) {
                const bool covered = s.def->vmerge == 2;
                // For a merged position cellAt gives the covering cell, so own tells whether this
                // slot is that cell's top-left corner.
                QTextTableCell cell = tbl->cellAt(r, s.c0);
                if (!cell.isValid()) continue;
                const bool own = cell.row() == r && cell.column() == s.c0;
                if (own && !covered) {
                    QTextTableCellFormat cf = cell.format().toTableCellFormat();
                    cf.setLeftPadding(px(def.gap));
                    cf.setRightPadding(px(def.gap));
                    cf.setTopPadding(0);
                    cf.setBottomPadding(0);
                    // A border set on the cell wins. Otherwise the first and last rows take the
                    // row's top and bottom and other rows the inside horizontal border; the first
                    // and last cells in a row take the left and right borders and others the
                    // inside vertical one.
                    const Border& top = s.def->top.on ? s.def->top : (r == 0 ? def.top : def.insideH);
                    const Border& bottom =
                        s.def->bottom.on ? s.def->bottom : (r == rows - 1 ? def.bottom : def.insideH);
                    const Border& left = s.def->left.on ? s.def->left : (s.firstInRow ? def.left_ : def.insideV);
                    const Border& right = s.def->right_.on ? s.def->right_ : (s.lastInRow ? def.right : def.insideV);
                    setBorder(cf, top, &QTextTableCellFormat::setTopBorder, &QTextTableCellFormat::setTopBorderStyle,
                              &QTextTableCellFormat::setTopBorderBrush);
                    setBorder(cf, bottom, &QTextTableCellFormat::setBottomBorder,
                              &QTextTableCellFormat::setBottomBorderStyle, &QTextTableCellFormat::setBottomBorderBrush);
                    setBorder(cf, left, &QTextTableCellFormat::setLeftBorder, &QTextTableCellFormat::setLeftBorderStyle,
                              &QTextTableCellFormat::setLeftBorderBrush);
                    setBorder(cf, right, &QTextTableCellFormat::setRightBorder,
                              &QTextTableCellFormat::setRightBorderStyle, &QTextTableCellFormat::setRightBorderBrush);
                    // valign 1 centres vertically, 2 aligns to the bottom.
                    if (s.def->valign == 1) cf.setVerticalAlignment(QTextCharFormat::AlignMiddle);
                    else if (s.def->valign == 2) cf.setVerticalAlignment(QTextCharFormat::AlignBottom);
                    if (const QColor bg = m_.color(s.def->shading); bg.isValid()) cf.setBackground(bg);
                    cell.setFormat(cf);
                }
                if (!s.content) continue;
                const bool hasText = std::any_of(s.content->paras.begin(), s.content->paras.end(),
                                                 [](const Para& p) { return !p.empty(); });
                // A covered cell's text is appended in a new block at the end of the cell that
                // covers it, while an own cell's first paragraph formats the cell's existing first
                // block. Clearing list_ keeps a list from running into another cell.
                if (covered && !hasText) continue;
                // A cell the input merged away keeps its text in the cell
                // that covers it.
                QTextCursor cc = own && !covered ? cell.firstCursorPosition() : cell.lastCursorPosition();
                bool insert = !(own && !covered);
                list_ = nullptr;
                for (const Para& p : s.content->paras) {
                    startBlock(cc, p, insert);
                    inlines(cc, p.inlines);
                    insert = true;
                }
            }
        }
        // Moves the cursor into the block after the table, which run() counts on for the next
        // paragraph.
        c_.setPosition(tbl->lastPosition() + 1);
    }

    // Takes the three setters of one side as member pointers. A zero width leaves that side unset,
    // and an unresolved colour draws black.
    template <typename W, typename S, typename B>
    void setBorder(QTextTableCellFormat& cf, const Border& b, W width, S style, B brush) const {
        const double w = borderPx(b);
        if (w <= 0) return;
        (cf.*width)(w);
        (cf.*style)(QTextFrameFormat::BorderStyle_Solid);
        const QColor c = m_.color(b.color);
        (cf.*brush)(QBrush(c.isValid() ? c : QColor(Qt::black)));
    }

    QTextCursor& c_;
    const Model& m_;
    bool whole_;
    QTextList* list_ = nullptr;
    QString listKey_;
};

void read(QTextCursor& cursor, QStringView rtf, bool bytes, bool whole) {
    QTextDocument* doc = cursor.document();
    const Model model = parseRtf(rtf, bytes, doc);
    // Only a whole-document load takes the model's default tab width.
    if (whole) {
        QTextOption opt = doc->defaultTextOption();
        opt.setTabStopDistance(px(model.defaultTab));
        doc->setDefaultTextOption(opt);
    }
    Emitter(cursor, model, whole).run();
}

} // namespace

// Leading whitespace is ignored when checking for the RTF signature.
bool isRtf(QStringView text) { return text.trimmed().startsWith(u"{\\rtf"); }

bool isRtf(const QByteArray& data) { return data.trimmed().startsWith("{\\rtf"); }

void setRtf(QTextDocument* doc, const QString& rtf) {
    // Non-RTF text replaces the document as plain text with breaks normalised.
    if (!isRtf(rtf)) {
        doc->setPlainText(normaliseBreaks(rtf));
        return;
    }
    doc->clear();
    QTextCursor c(doc);
    c.beginEditBlock();
    read(c, rtf, false, true);
    c.endEditBlock();
}

void setRtf(QTextDocument* doc, const QByteArray& rtf) {
    // Latin-1 widening turns each byte into one character of the same value, which is what the
    // parser expects when bytes is true.
    const QString text = QString::fromLatin1(rtf);
    if (!isRtf(rtf)) {
        QString plain;
        plain.reserve(rtf.size());
        // Non-RTF bytes are turned into characters one by one through platform::AnsiChar.
        for (char ch : rtf) plain.append(platform::AnsiChar(uchar(ch)));
        doc->setPlainText(normaliseBreaks(plain));
        return;
    }
    doc->clear();
    QTextCursor c(doc);
    c.beginEditBlock();
    read(c, text, true, true);
    c.endEditBlock();
}

void insertRtf(QTextCursor& cursor, const QString& rtf) {
    cursor.beginEditBlock();
    // The selection is removed inside the same edit block, so undo restores it together with the
    // insert.
    cursor.removeSelectedText();
    if (isRtf(rtf)) read(cursor, rtf, false, false);
    else cursor.insertText(normaliseBreaks(rtf));
    cursor.endEditBlock();
}

void insertRtf(QTextCursor& cursor, const QByteArray& rtf) {
    if (!isRtf(rtf)) {
        QString plain;
        plain.reserve(rtf.size());
        for (char ch : rtf) plain.append(platform::AnsiChar(uchar(ch)));
        // The converted text goes through the string overload, which opens its own edit block.
        insertRtf(cursor, plain);
        return;
    }
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    read(cursor, QString::fromLatin1(rtf), true, false);
    cursor.endEditBlock();
}

} // namespace richtext
