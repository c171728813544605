#pragma once
// The reader's intermediate form of an RTF stream: paragraphs and tables as
// the stream gave them, before they are laid into a QTextDocument. Parsing
// into this first lets tables be built once their rows are known and keeps
// the parser free of QTextCursor position bookkeeping.
#include <QColor>
#include <QString>
#include <QTextImageFormat>
#include <vector>

namespace richtext::detail {

struct CharProps {
    bool bold = false, italic = false, underline = false, strike = false, hidden = false;
    int font = -1; // font-table number; -1 when the stream named none
    int halfPoints = 24; // RTF's default size, 12 points
    int color = 0; // colour-table index; 0 is "auto"
    int background = 0; // colour-table index; 0 is none
    int vertical = 0; // 0 normal, 1 superscript, 2 subscript
    bool operator==(const CharProps&) const = default;
};

struct TabStop {
    int position = 0; // twips
    int type = 0; // 0 left, 1 right, 2 centre, 3 decimal
    bool operator==(const TabStop&) const = default;
};

struct ParaProps {
    int align = 0; // 0 left, 1 right, 2 centre, 3 justified
    int li = 0, ri = 0, fi = 0, sb = 0, sa = 0, sl = 0; // twips
    bool slmult = false;
    std::vector<TabStop> tabs;
    bool intbl = false;
    bool pageBreakBefore = false;
    // Lists: a paragraph of a bulleted or numbered list.
    int listStyle = 0; // a QTextListFormat::Style (negative), 0 when not in a list
    int listStart = 1;
    QString listKey; // paragraphs with the same key join one list
    int ls = 0, ilvl = 0; // \ls and \ilvl as read; turned into the three above
};

struct Inline {
    QString text; // empty for a picture
    CharProps props;
    bool isImage = false;
    QTextImageFormat image;
};

struct Para {
    ParaProps props;
    CharProps mark; // character formatting of the paragraph mark
    std::vector<Inline> inlines;
    bool terminated = false;
    bool empty() const { return inlines.empty(); }
};

struct Border {
    bool on = false; // a border style was given (and not \brdrnone)
    int width = 0; // twips as given by \brdrw; 0 when not given
    int color = 0; // colour-table index
};

struct CellDef {
    int right = 0; // \cellx: right edge in twips from the margin
    bool hasRight = false;
    Border top, left, bottom, right_;
    int vmerge = 0; // 1 first of a vertical merge, 2 merged into the cell above
    int hmerge = 0; // 1 first of a horizontal merge, 2 merged into the cell before
    int valign = 0; // 0 top, 1 centre, 2 bottom
    int shading = 0; // colour-table index of the background
};

struct RowDef {
    int left = 0; // \trleft
    int gap = 0; // \trgaph
    int align = 0; // 0 left, 1 right, 2 centre
    Border top, left_, bottom, right, insideH, insideV;
    std::vector<CellDef> cells;
};

struct Cell {
    std::vector<Para> paras;
};

struct Row {
    RowDef def;
    std::vector<Cell> cells;
};

struct Table {
    std::vector<Row> rows;
};

struct Item {
    bool isTable = false;
    Para para;
    Table table;
};

struct FontEntry {
    QString name;
    int charset = 0;
};

struct Model {
    std::vector<Item> items;
    std::vector<FontEntry> fonts; // indexed by font number through fontIndex
    std::vector<int> fontNumbers;
    std::vector<QColor> colors; // index 0 is "auto" (an invalid colour)
    int defaultFont = -1;
    int defaultTab = 720;
    const FontEntry* font(int number) const {
        for (size_t i = 0; i < fontNumbers.size(); ++i)
            if (fontNumbers[i] == number) return &fonts[i];
        return nullptr;
    }
    QColor color(int index) const { return index > 0 && index < int(colors.size()) ? colors[size_t(index)] : QColor(); }
};

} // namespace richtext::detail
