#include "rtfparser.h"

#include "rtfpicture.h"

#include <platform/convert.h>

#include <QTextListFormat>
#include <algorithm>
#include <string>
#include <unordered_map>

namespace richtext::detail {
namespace {

// What the current group's text and control words feed. Each State carries one and a child group
// inherits it, so a destination lasts until the group that set it closes.
enum class Dest { Text, Skip, FontTable, ColorTable, Pict, Pn, ListTable, ListOverride };

// Control words the parser acts on.
enum Kw {
    // Returned by lookup for every word it does not know; word_ then reaches its default case and
    // does nothing.
    kwNone,
    // destinations
    kwRtf,
    kwFonttbl,
    kwColortbl,
    kwPict,
    kwPn,
    kwShppict,
    kwListtable,
    kwListoverridetable,
    // Groups consumed whole by skipGroup without looking at their content.
    kwSkipDest,
    kwOpenDest, // a group whose text is shown (\field, \fldrslt, \result, \shprslt, \object ...)
    // document
    kwDeff,
    kwDeftab,
    kwUc,
    kwU,
    kwBin,
    // characters
    kwPlain,
    kwB,
    kwI,
    kwUl,
    kwUlnone,
    kwStrike,
    kwV,
    kwF,
    kwFs,
    kwCf,
    kwHighlight,
    kwSuper,
    kwSub,
    kwNosupersub,
    // paragraphs
    kwPard,
    kwQl,
    kwQr,
    kwQc,
    kwQj,
    kwLi,
    kwRi,
    kwFi,
    kwSb,
    kwSa,
    kwSl,
    kwSlmult,
    kwTx,
    kwTqr,
    kwTqc,
    kwTqdec,
    kwTb,
    kwIntbl,
    // Sets intbl from the nesting level: any level above 0 counts as in a table.
    kwItap,
    kwPagebb,
    kwLs,
    kwIlvl,
    kwPar,
    kwPage,
    kwLine,
    kwTab,
    kwCell,
    // Nested cells and rows only end a paragraph, so a nested table is flattened into paragraphs
    // of the cell that holds it.
    kwNestcell,
    kwRow,
    kwNestrow,
    // special characters
    kwEmdash,
    kwEndash,
    kwBullet,
    kwLquote,
    kwRquote,
    kwLdblquote,
    kwRdblquote,
    kwEmspace,
    kwEnspace,
    kwQmspace,
    // tables
    kwTrowd,
    kwTrqc,
    kwTrqr,
    kwTrql,
    kwTrleft,
    kwTrgaph,
    kwCellx,
    kwClbrdrt,
    kwClbrdrl,
    kwClbrdrb,
    kwClbrdrr,
    kwTrbrdrt,
    kwTrbrdrl,
    kwTrbrdrb,
    kwTrbrdrr,
    kwTrbrdrh,
    kwTrbrdrv,
    // Paragraph border sides are not kept; selecting one clears the border target, so the style,
    // width and colour words that follow change no cell or row border.
    kwBrdrParaSide,
    // Never in the table itself; lookup produces it for any word starting with "brdr" that is not
    // an exact entry.
    kwBrdrStyle,
    kwBrdrw,
    kwBrdrcf,
    kwBrdrnone,
    kwClvmgf,
    kwClvmrg,
    kwClmgf,
    kwClmrg,
    kwClvertalt,
    kwClvertalc,
    kwClvertalb,
    kwClcbpat,
    // pictures
    kwPngblip,
    kwJpegblip,
    kwEmfblip,
    kwWmetafile,
    kwDibitmap,
    kwWbitmap,
    kwMacpict,
    kwPmmetafile,
    kwPicw,
    kwPich,
    kwPicwgoal,
    kwPichgoal,
    kwPicscalex,
    kwPicscaley,
    kwWbmbitspixel,
    kwWbmwidthbytes,
    // font and colour tables
    kwFcharset,
    kwRed,
    kwGreen,
    kwBlue,
    // lists
    kwList,
    kwListlevel,
    kwLevelnfc,
    kwListid,
    kwListoverride,
    kwPnlvlblt,
    kwPnlvlbody,
    kwPnlvlcont,
    kwPndec,
    kwPnucltr,
    kwPnlcltr,
    kwPnucrm,
    kwPnlcrm,
    kwPnstart,
};

// Built on first call as a function-local static and shared afterwards. Several spellings map to
// one Kw: "striked" to strike, "cb" and "chcbpat" to highlight, "sect" to a paragraph end, "lin"
// and "rin" to li and ri, "qd" to justify, "levelnfcn" to levelnfc.
const std::unordered_map<std::string, Kw>& keywords() {
    static const std::unordered_map<std::string, Kw> map = [] {
        std::unordered_map<std::string, Kw> m = {
            {"rtf", kwRtf},
            {"fonttbl", kwFonttbl},
            {"colortbl", kwColortbl},
            {"pict", kwPict},
            {"pn", kwPn},
            {"shppict", kwShppict},
            {"listtable", kwListtable},
            {"listoverridetable", kwListoverridetable},
            {"field", kwOpenDest},
            {"fldrslt", kwOpenDest},
            {"result", kwOpenDest},
            {"shprslt", kwOpenDest},
            {"object", kwOpenDest},
            {"shp", kwOpenDest},
            {"deff", kwDeff},
            {"deftab", kwDeftab},
            {"uc", kwUc},
            {"u", kwU},
            {"bin", kwBin},
            {"plain", kwPlain},
            {"b", kwB},
            {"i", kwI},
            {"ul", kwUl},
            {"ulnone", kwUlnone},
            {"strike", kwStrike},
            {"striked", kwStrike},
            {"v", kwV},
            {"f", kwF},
            {"fs", kwFs},
            {"cf", kwCf},
            {"highlight", kwHighlight},
            {"cb", kwHighlight},
            {"chcbpat", kwHighlight},
            {"super", kwSuper},
            {"sub", kwSub},
            {"nosupersub", kwNosupersub},
            {"pard", kwPard},
            {"ql", kwQl},
            {"qr", kwQr},
            {"qc", kwQc},
            {"qj", kwQj},
            {"qd", kwQj},
            {"li", kwLi},
            {"lin", kwLi},
            {"ri", kwRi},
            {"rin", kwRi},
            {"fi", kwFi},
            {"sb", kwSb},
            {"sa", kwSa},
            {"sl", kwSl},
            {"slmult", kwSlmult},
            {"tx", kwTx},
            {"tqr", kwTqr},
            {"tqc", kwTqc},
            {"tqdec", kwTqdec},
            {"tb", kwTb},
            {"intbl", kwIntbl},
            {"itap", kwItap},
            {"pagebb", kwPagebb},
            {"ls", kwLs},
            {"ilvl", kwIlvl},
            {"par", kwPar},
            {"sect", kwPar},
            {"page", kwPage},
            {"line", kwLine},
            {"tab", kwTab},
            {"cell", kwCell},
            {"nestcell", kwNestcell},
            {"row", kwRow},
            {"nestrow", kwNestrow},
            {"emdash", kwEmdash},
            {"endash", kwEndash},
            {"bullet", kwBullet},
            {"lquote", kwLquote},
            {"rquote", kwRquote},
            {"ldblquote", kwLdblquote},
            {"rdblquote", kwRdblquote},
            {"emspace", kwEmspace},
            {"enspace", kwEnspace},
            {"qmspace", kwQmspace},
            {"trowd", kwTrowd},
            {"trqc", kwTrqc},
            {"trqr", kwTrqr},
            {"trql", kwTrql},
            {"trleft", kwTrleft},
            {"trgaph", kwTrgaph},
            {"cellx", kwCellx},
            {"clbrdrt", kwClbrdrt},
            {"clbrdrl", kwClbrdrl},
            {"clbrdrb", kwClbrdrb},
            {"clbrdrr", kwClbrdrr},
            {"trbrdrt", kwTrbrdrt},
            {"trbrdrl", kwTrbrdrl},
            {"trbrdrb", kwTrbrdrb},
            {"trbrdrr", kwTrbrdrr},
            {"trbrdrh", kwTrbrdrh},
            {"trbrdrv", kwTrbrdrv},
            {"brdrt", kwBrdrParaSide},
            {"brdrl", kwBrdrParaSide},
            {"brdrb", kwBrdrParaSide},
            {"brdrr", kwBrdrParaSide},
            {"box", kwBrdrParaSide},
            {"brdrw", kwBrdrw},
            {"brdrcf", kwBrdrcf},
            {"brdrnone", kwBrdrnone},
            {"clvmgf", kwClvmgf},
            {"clvmrg", kwClvmrg},
            {"clmgf", kwClmgf},
            {"clmrg", kwClmrg},
            {"clvertalt", kwClvertalt},
            {"clvertalc", kwClvertalc},
            {"clvertalb", kwClvertalb},
            {"clcbpat", kwClcbpat},
            {"pngblip", kwPngblip},
            {"jpegblip", kwJpegblip},
            {"emfblip", kwEmfblip},
            {"wmetafile", kwWmetafile},
            {"dibitmap", kwDibitmap},
            {"wbitmap", kwWbitmap},
            {"macpict", kwMacpict},
            {"pmmetafile", kwPmmetafile},
            {"picw", kwPicw},
            {"pich", kwPich},
            {"picwgoal", kwPicwgoal},
            {"pichgoal", kwPichgoal},
            {"picscalex", kwPicscalex},
            {"picscaley", kwPicscaley},
            {"wbmbitspixel", kwWbmbitspixel},
            {"wbmwidthbytes", kwWbmwidthbytes},
            {"fcharset", kwFcharset},
            {"red", kwRed},
            {"green", kwGreen},
            {"blue", kwBlue},
            {"list", kwList},
            {"listlevel", kwListlevel},
            {"levelnfc", kwLevelnfc},
            {"levelnfcn", kwLevelnfc},
            {"listid", kwListid},
            {"listoverride", kwListoverride},
            {"pnlvlblt", kwPnlvlblt},
            {"pnlvlbody", kwPnlvlbody},
            {"pnlvlcont", kwPnlvlcont},
            {"pndec", kwPndec},
            {"pnucltr", kwPnucltr},
            {"pnlcltr", kwPnlcltr},
            {"pnucrm", kwPnucrm},
            {"pnlcrm", kwPnlcrm},
            {"pnstart", kwPnstart},
        };
        // Destinations whose content is never shown.
        for (const char* d : {"stylesheet",
                              "info",
                              "header",
                              "headerl",
                              "headerr",
                              "headerf",
                              "footer",
                              "footerl",
                              "footerr",
                              "footerf",
                              "pntext",
                              "pntxtb",
                              "pntxta",
                              "listtext",
                              "fldinst",
                              "nonshppict",
                              "footnote",
                              "annotation",
                              "atnid",
                              "atnauthor",
                              "xe",
                              "tc",
                              "txe",
                              "template",
                              "filetbl",
                              "revtbl",
                              "rsidtbl",
                              "pgdsctbl",
                              "themedata",
                              "colorschememapping",
                              "datastore",
                              "latentstyles",
                              "xmlnstbl",
                              "generator",
                              "objdata",
                              "objclass",
                              "bkmkstart",
                              "bkmkend",
                              "pnseclvl",
                              "listpicture",
                              "fchars",
                              "lchars",
                              "author",
                              "operator",
                              "title",
                              "subject",
                              "keywords",
                              "comment",
                              "doccomm",
                              "company",
                              "manager",
                              "category",
                              "hlinkbase",
                              "userprops",
                              "docvar",
                              "ftnsep",
                              "ftnsepc",
                              "ftncn",
                              "aftnsep",
                              "aftnsepc",
                              "aftncn",
                              "leveltext",
                              "levelnumbers",
                              "listname",
                              "falt",
                              "panose",
                              "fname",
                              "picprop",
                              "blipuid",
                              "shpinst",
                              "do",
                              "mmathPr",
                              "wgrffmtfilter",
                              "passwordhash",
                              "protusertbl",
                              "stylerestrictions",
                              "listoverridetable_skip",
                              "nesttableprops"})
            m.emplace(d, kwSkipDest);
        // emplace does not overwrite, so a name already mapped in the list above keeps that
        // mapping.
        return m;
    }();
    return map;
}

Kw lookup(const std::string& w) {
    const auto& m = keywords();
    auto it = m.find(w);
    if (it != m.end()) return it->second;
    // Underline variants (\uld, \uldb, \ulw, \ulwave ...) all mean underline.
    if (w.size() > 2 && w[0] == 'u' && w[1] == 'l' && w != "ulc") return kwUl;
    // Border styles (\brdrs, \brdrdb, \brdrth, \brdrdot ...) turn the current border on.
    if (w.size() > 4 && w.compare(0, 4, "brdr") == 0) return kwBrdrStyle;
    return kwNone;
}

// Returns -1 for anything that is not an ASCII hex digit; \'hh escapes and picture hex runs both
// stop or skip on that value.
int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// Characters of the Symbol font that reports write most: Greek letters and a
// few mathematical signs, mapped to Unicode.
QChar symbolChar(int b) {
    static const char16_t greekUpper[26] = {0x391, 0x392, 0x3A7, 0x394, 0x395, 0x3A6, 0x393, 0x397, 0x399,
                                            0x3D1, 0x39A, 0x39B, 0x39C, 0x39D, 0x39F, 0x3A0, 0x398, 0x3A1,
                                            0x3A3, 0x3A4, 0x3A5, 0x3C2, 0x3A9, 0x39E, 0x3A8, 0x396};
    static const char16_t greekLower[26] = {0x3B1, 0x3B2, 0x3C7, 0x3B4, 0x3B5, 0x3C6, 0x3B3, 0x3B7, 0x3B9,
                                            0x3D5, 0x3BA, 0x3BB, 0x3BC, 0x3BD, 0x3BF, 0x3C0, 0x3B8, 0x3C1,
                                            0x3C3, 0x3C4, 0x3C5, 0x3D6, 0x3C9, 0x3BE, 0x3C8, 0x3B6};
    if (b >= 'A' && b <= 'Z') return QChar(greekUpper[b - 'A']);
    if (b >= 'a' && b <= 'z') return QChar(greekLower[b - 'a']);
    switch (b) {
    case 0xA3: return QChar(0x2264);
    case 0xA5: return QChar(0x221E);
    case 0xAC: return QChar(0x2190);
    case 0xAD: return QChar(0x2191);
    case 0xAE: return QChar(0x2192);
    case 0xAF: return QChar(0x2193);
    case 0xB0: return QChar(0x00B0);
    case 0xB1: return QChar(0x00B1);
    case 0xB3: return QChar(0x2265);
    case 0xB4: return QChar(0x00D7);
    case 0xB6: return QChar(0x2202);
    case 0xB7: return QChar(0x2022);
    case 0xB8: return QChar(0x00F7);
    case 0xB9: return QChar(0x2260);
    case 0xBB: return QChar(0x2248);
    case 0xD6: return QChar(0x221A);
    case 0xE5: return QChar(0x2211);
    default: return platform::AnsiChar(b);
    }
}

// Turns a \levelnfc value into a list style: 23 gives a disc, 255 gives 0 (not a list), 1 to 4
// give Roman or alphabetic styles, and any other value, 0 included, gives decimal.
int listStyleOfNfc(int nfc) {
    switch (nfc) {
    case 23: return QTextListFormat::ListDisc;
    case 255: return 0;
    case 1: return QTextListFormat::ListUpperRoman;
    case 2: return QTextListFormat::ListLowerRoman;
    case 3: return QTextListFormat::ListUpperAlpha;
    case 4: return QTextListFormat::ListLowerAlpha;
    default: return QTextListFormat::ListDecimal;
    }
}

// One per open group. openGroup copies the parent, so formatting set inside a group applies only
// until its closing brace restores the parent's State.
struct State {
    Dest dest = Dest::Text;
    CharProps cp;
    ParaProps pp;
    int uc = 1;
    // Alignment of the next \tx: set by \tqr, \tqc or \tqdec and reset to left once a stop is
    // added.
    int tabType = 0;
    // A \* was seen in this group; the next brace, text run or control word decides whether the
    // group is skipped.
    bool starPending = false;
    // True only for the document's outermost group, whose close ends parsing.
    bool isRtfGroup = false;
};

// One \list of the list table, with one numbering format per \listlevel in the order the levels
// appear.
struct ListDef {
    int id = 0;
    std::vector<int> nfc;
};
// Links an \ls number used by paragraphs to a \listid in the list table.
struct ListOverride {
    int listId = 0, ls = 0;
};

// Which Border the next \brdr style, \brdrw, \brdrcf or \brdrnone word changes.
enum class BorderTarget {
    None,
    CellTop,
    CellLeft,
    CellBottom,
    CellRight,
    RowTop,
    RowLeft,
    RowBottom,
    RowRight,
    RowH,
    RowV
};

// Braces opened past this depth are only counted in excessDepth_, so deeper groups share the State
// at this depth.
constexpr size_t kMaxDepth = 1000;
// Limits both the cell definitions per row and the cells per row.
constexpr size_t kMaxCells = 256;

class Parser {
public:
    // The stack starts with a base State that stands for "outside every group", so st() always has
    // an element. bytes says whether each QChar holds one source byte, which characters() then
    // maps through the code page.
    Parser(QStringView s, bool bytes, QTextDocument* doc) : s_(s), n_(s.size()), bytes_(bytes), doc_(doc) {
        stack_.emplace_back();
    }

    // done_ is set when the outer group closes; characters after that are never read. finish()
    // also runs when the input ends first, and its finished_ flag keeps the second call from
    // repeating work.
    Model run() {
        // Whatever precedes the first brace is not RTF.
        while (pos_ < n_ && s_[pos_] != u'{') ++pos_;
        while (pos_ < n_ && !done_) {
            const QChar c = s_[pos_];
            switch (c.unicode()) {
            case '{':
                ++pos_;
                ucSkip_ = 0;
                openGroup();
                break;
            case '}':
                ++pos_;
                ucSkip_ = 0;
                closeGroup();
                break;
            case '\\': control(); break;
            // Raw line ends are not text in RTF; only an escaped line end counts, as a paragraph
            // end.
            case '\r':
            case '\n': ++pos_; break;
            default: characters(); break;
            }
        }
        finish();
        return std::move(m_);
    }

private:
    State& st() { return stack_.back(); }

    // ---- groups -------------------------------------------------------------
    void openGroup() {
        // Stepping back one character makes skipGroup meet this brace again, raising its depth to
        // 2. The skip then ends at the close of the group that holds the \*, popping that group's
        // State, so the whole "{\*{...}...}" group is consumed.
        if (st().starPending) { // "{\*{" : an unknown destination
            st().starPending = false;
            if (canSkip()) {
                --pos_; // let skipGroup see this group's brace as nested
                skipGroup();
                return;
            }
        }
        // The brace is counted but no State is pushed; closeGroup pairs its close against this
        // count before touching the stack.
        if (stack_.size() >= kMaxDepth) {
            ++excessDepth_;
            return;
        }
        State child = st();
        child.starPending = false;
        // Only a group pushed onto the base State is the outer RTF group.
        child.isRtfGroup = stack_.size() == 1;
        stack_.push_back(std::move(child));
    }

    void closeGroup() {
        if (excessDepth_ > 0) {
            --excessDepth_;
            return;
        }
        // A close brace at the base level has no group to close and is dropped.
        if (stack_.size() <= 1) return; // an unbalanced close brace: ignored
        // The outer group's State is never popped. finish() runs first so tables and the last
        // paragraph are flushed with the document's final properties.
        if (st().isRtfGroup) { // the document ends with its outer group
            finish();
            done_ = true;
            return;
        }
        State closing = std::move(stack_.back());
        stack_.pop_back();
        // The destination of the group being closed decides what is committed. A picture becomes
        // an inline only when the parent is running text. A \pn group's list settings move up to
        // the parent's paragraph properties, and the rest of the group's state is dropped. The
        // pending font entry is committed when the whole font table closes, not when a single
        // entry group inside it closes.
        switch (closing.dest) {
        case Dest::Pict:
            if (st().dest == Dest::Text) finishPicture(closing.cp);
            break;
        case Dest::Pn:
            st().pp.listStyle = closing.pp.listStyle;
            st().pp.listStart = closing.pp.listStart;
            st().pp.listKey = closing.pp.listKey;
            break;
        case Dest::FontTable:
            if (st().dest != Dest::FontTable) commitFont();
            break;
        default: break;
        }
    }

    // A group may be skipped unless it is the document's own outer group.
    bool canSkip() const { return stack_.size() > 2 || (stack_.size() == 2 && !stack_.back().isRtfGroup); }

    // Consumes the rest of the current group, its closing brace included,
    // without looking at its content, and leaves the group.
    void skipGroup() {
        // Depth 1 stands for the group already open; the loop ends when its closing brace takes
        // the depth to 0.
        int depth = 1;
        while (pos_ < n_) {
            const QChar c = s_[pos_];
            if (c == u'\\') {
                ++pos_;
                // The \bin payload is jumped over by its byte count, so braces inside binary data
                // do not change the depth.
                if (pos_ < n_ && s_[pos_] == u'b' && pos_ + 3 <= n_ && s_.mid(pos_, 3) == u"bin") {
                    pos_ += 3;
                    const int len = number();
                    // One space after the count is its delimiter, not part of the payload.
                    if (pos_ < n_ && s_[pos_] == u' ') ++pos_;
                    pos_ += std::max<qsizetype>(0, std::min<qsizetype>(len, n_ - pos_));
                } else {
                    ++pos_;
                }
                continue;
            }
            ++pos_;
            if (c == u'{') ++depth;
            else if (c == u'}' && --depth == 0) {
                // Leaves the skipped group by popping its State, as closeGroup would, without any
                // destination commit.
                if (stack_.size() > 1) stack_.pop_back();
                return;
            }
        }
    }

    // ---- tokens -------------------------------------------------------------
    // An optional signed decimal number at pos_ (saturating).
    int number() {
        bool neg = false;
        if (pos_ < n_ && s_[pos_] == u'-') {
            neg = true;
            ++pos_;
        }
        long long v = 0;
        while (pos_ < n_ && s_[pos_].isDigit() && s_[pos_].unicode() < 128) {
            if (v < 100000000000LL) v = v * 10 + (s_[pos_].unicode() - '0');
            ++pos_;
        }
        v = std::min<long long>(v, 2147483647LL);
        return int(neg ? -v : v);
    }

    void control() {
        ++pos_; // the backslash
        if (pos_ >= n_) return;
        const QChar c = s_[pos_];
        // A control word is at most 32 letters, then an optional signed number, then one space
        // that the word consumes as its delimiter.
        if (c.unicode() < 128 && c.isLetter()) {
            std::string word;
            while (pos_ < n_ && s_[pos_].unicode() < 128 && s_[pos_].isLetter() && word.size() < 32)
                word.push_back(char(s_[pos_++].unicode()));
            bool hasParam = false;
            int param = 0;
            if (pos_ < n_ && (s_[pos_] == u'-' || (s_[pos_].unicode() < 128 && s_[pos_].isDigit()))) {
                hasParam = true;
                param = number();
            }
            if (pos_ < n_ && s_[pos_] == u' ') ++pos_;
            if (ucSkip_ > 0 && word != "bin") {
                --ucSkip_;
                return;
            }
            word_(word, hasParam, param);
            return;
        }
        ++pos_;
        switch (c.unicode()) {
        case '\'': {
            int b = 0, digits = 0;
            // Reads at most two hex digits; "\'4" gives 4, and "\'" with no digits produces
            // nothing.
            while (digits < 2 && pos_ < n_ && hexValue(s_[pos_]) >= 0) {
                b = b * 16 + hexValue(s_[pos_++]);
                ++digits;
            }
            if (ucSkip_ > 0) {
                --ucSkip_;
                return;
            }
            if (digits > 0) byteChar(b);
            return;
        }
        // \* is not a fallback character and does not use up ucSkip_; it only marks the group for
        // the next token.
        case '*':
            if (st().dest != Dest::Skip) st().starPending = true;
            return;
        default: break;
        }
        if (ucSkip_ > 0) {
            --ucSkip_;
            return;
        }
        switch (c.unicode()) {
        // \~ is a non-breaking space, \- an optional hyphen, and \_ a non-breaking hyphen.
        case '~': text(QChar(0x00A0)); break;
        case '-': text(QChar(0x00AD)); break;
        case '_': text(QChar(0x2011)); break;
        case '{':
        case '}':
        case '\\': text(c); break;
        // A backslash before a line end is a paragraph end in RTF.
        case '\r':
        case '\n':
            if (st().dest == Dest::Text) paragraphEnd();
            break;
        case '\t': text(QChar(u'\t')); break;
        default: break; // \| \: and the like
        }
    }

    // A run of plain characters.
    void characters() {
        // "{\* text" is an unknown destination: the text run means the group is skipped whole, if
        // it can be.
        if (st().starPending) { // "{\* text": an unknown destination
            st().starPending = false;
            if (canSkip()) {
                skipGroup();
                return;
            }
        }
        const Dest d = st().dest;
        // Inside a picture, the characters are hex digits of the image data.
        if (d == Dest::Pict) {
            hexRun();
            return;
        }
        // A run ends at the next brace, backslash or line end; each of those is handled by run().
        const qsizetype start = pos_;
        while (pos_ < n_) {
            const char16_t u = s_[pos_].unicode();
            if (u == '{' || u == '}' || u == '\\' || u == '\r' || u == '\n') break;
            ++pos_;
        }
        QStringView run = s_.mid(start, pos_ - start);
        if (ucSkip_ > 0) {
            const qsizetype k = std::min<qsizetype>(ucSkip_, run.size());
            ucSkip_ -= int(k);
            run = run.mid(k);
        }
        if (run.isEmpty()) return;
        QString t;
        t.reserve(run.size());
        for (QChar ch : run) {
            const char16_t u = ch.unicode();
            // Control characters below space, other than tab, are no text and are dropped here.
            if (u < 0x20 && u != '\t') continue;
            // When the input holds bytes, 0x80–0xFF are code-page bytes converted through
            // AnsiChar; ASCII passes unchanged.
            if (bytes_ && u >= 0x80 && u <= 0xFF) t.append(platform::AnsiChar(u));
            else t.append(ch);
        }
        text(t);
    }

    // Packs pairs of hex digits into bytes: "89 50" appends 0x89 and 0x50. Spaces and line ends
    // between digits are skipped. nibble_ keeps an odd digit across calls, so a byte split by a
    // control word is still joined. The loop stops at a brace or backslash for run() to handle.
    void hexRun() {
        while (pos_ < n_) {
            const QChar ch = s_[pos_];
            const int v = hexValue(ch);
            if (v >= 0) {
                if (nibble_ < 0) nibble_ = v;
                else {
                    pictBytes_.append(char(nibble_ * 16 + v));
                    nibble_ = -1;
                }
            } else if (ch == u'{' || ch == u'}' || ch == u'\\') {
                return;
            }
            ++pos_;
        }
    }

    // A character given by its code-page byte (\'hh).
    void byteChar(int b) {
        // Inside a picture, \'hh is a raw data byte, not a character.
        if (st().dest == Dest::Pict) {
            pictBytes_.append(char(b));
            return;
        }
        // Only running text looks at the font; other destinations, such as font names, always
        // decode through the code page.
        const FontEntry* f = st().dest == Dest::Text ? currentFont() : nullptr;
        if (f && f->charset == 2) text(symbolChar(b));
        else text(platform::AnsiChar(b));
    }

    const FontEntry* currentFont() const {
        // The group's own \f number, else the document's \deff; nullptr when neither is in the
        // font table.
        const int number = stack_.back().cp.font >= 0 ? stack_.back().cp.font : m_.defaultFont;
        return m_.font(number);
    }

    // ---- text into the current destination ----------------------------------
    void text(const QString& raw) {
        if (raw.isEmpty()) return;
        // Characters that are no text of a document (control characters, the
        // document's own object and frame markers) are dropped; a paragraph
        // separator given as a character is a line break.
        QString t = raw;
        // Walks backwards so removing a character does not shift the indexes still to be visited.
        for (qsizetype k = t.size() - 1; k >= 0; --k) {
            const char16_t u = t[k].unicode();
            if ((u < 0x20 && u != '\t') || u == 0xFFFC || (u >= 0xFDD0 && u <= 0xFDEF) || u == 0xFFFE || u == 0xFFFF)
                t.remove(k, 1);
            else if (u == 0x2029) t[k] = QChar(0x2028);
        }
        if (t.isEmpty()) return;
        switch (st().dest) {
        case Dest::Text:
            // Hidden (\v) text is dropped entirely.
            if (st().cp.hidden) return;
            // Any visible text means a \par following a \page is a real paragraph again.
            swallowEmptyPar_ = false;
            // Consecutive text with equal properties extends the last run, so "a{\b0 b}c" in plain
            // text stays one inline. A picture is never extended.
            if (!cur_.inlines.empty() && !cur_.inlines.back().isImage && cur_.inlines.back().props == st().cp)
                cur_.inlines.back().text += t;
            else cur_.inlines.push_back(Inline{t, st().cp, false, {}});
            break;
        // Everything up to ';' is the font's name; the ';' commits the entry.
        case Dest::FontTable:
            for (QChar ch : t) {
                if (ch == u';') commitFont();
                else fontName_ += ch;
            }
            break;
        // Each ';' closes one entry. An entry with no \red, \green or \blue is "auto" (an invalid
        // QColor): "{\colortbl;\red255\green0\blue0;}" gives [auto, (255,0,0)]. Components not
        // given are 0.
        case Dest::ColorTable:
            for (QChar ch : t) {
                if (ch != u';') continue;
                m_.colors.push_back(colorSeen_ ? QColor(red_, green_, blue_) : QColor());
                red_ = green_ = blue_ = 0;
                colorSeen_ = false;
            }
            break;
        default: break;
        }
    }
    void text(QChar c) { text(QString(c)); }

    void commitFont() {
        // With no font number pending, a ';' or a group close adds nothing.
        if (fontNumber_ == kNoFont) return;
        const QString name = fontName_.trimmed();
        // A repeated font number replaces the earlier entry in place, so lookups by number stay
        // unique.
        auto it = std::find(m_.fontNumbers.begin(), m_.fontNumbers.end(), fontNumber_);
        if (it == m_.fontNumbers.end()) {
            m_.fontNumbers.push_back(fontNumber_);
            m_.fonts.push_back(FontEntry{name, fontCharset_});
        } else {
            m_.fonts[size_t(it - m_.fontNumbers.begin())] = FontEntry{name, fontCharset_};
        }
        fontNumber_ = kNoFont;
        fontName_.clear();
        fontCharset_ = 0;
    }

    // ---- control words ------------------------------------------------------
    void word_(const std::string& w, bool hasParam, int param) {
        const Kw kw = lookup(w);
        State& s = st();
        // A toggle with no parameter or a non-zero one is on: \b and \b1 turn bold on, \b0 turns
        // it off.
        const bool on = !hasParam || param != 0;

        if (s.starPending) {
            s.starPending = false;
            // After \*, only these four destinations are kept. Any other word makes the whole
            // group skipped, and if the group cannot be skipped the word alone is dropped.
            if (kw != kwPn && kw != kwShppict && kw != kwListtable && kw != kwListoverridetable) {
                if (canSkip()) skipGroup();
                return;
            }
        }
        if (s.dest == Dest::Skip) return;

        // Destinations.
        switch (kw) {
        case kwSkipDest:
            if (canSkip()) skipGroup();
            return;
        case kwFonttbl: s.dest = Dest::FontTable; return;
        case kwColortbl: s.dest = Dest::ColorTable; return;
        case kwPict:
            s.dest = Dest::Pict;
            pict_ = PictureSource{};
            pictBytes_.clear();
            nibble_ = -1;
            return;
        case kwPn: s.dest = Dest::Pn; return;
        case kwShppict:
        // Field results, shape results and objects show their content as normal text, even when an
        // enclosing group would otherwise route it elsewhere.
        case kwOpenDest: s.dest = Dest::Text; return;
        case kwListtable: s.dest = Dest::ListTable; return;
        case kwListoverridetable: s.dest = Dest::ListOverride; return;
        case kwBin: binary(hasParam ? param : 0); return;
        default: break;
        }

        // Each table destination accepts only its own words and returns; only running text reaches
        // the formatting switch below.
        switch (s.dest) {
        case Dest::FontTable:
            // \f first commits the entry before it, so font entries not ended by ';' are still
            // kept.
            if (kw == kwF) {
                commitFont();
                fontNumber_ = param;
            } else if (kw == kwFcharset) {
                fontCharset_ = param;
            } else if (kw == kwU) {
                text(unicodeChar(param));
                ucSkip_ = s.uc;
            }
            return;
        case Dest::ColorTable:
            if (kw == kwRed) red_ = std::clamp(param, 0, 255);
            else if (kw == kwGreen) green_ = std::clamp(param, 0, 255);
            else if (kw == kwBlue) blue_ = std::clamp(param, 0, 255);
            else return;
            colorSeen_ = true;
            return;
        case Dest::Pict: pictureWord(kw, param); return;
        case Dest::Pn: pnWord(kw, param); return;
        case Dest::ListTable:
            // A \listlevel adds a format slot, and the \levelnfc that follows fills the last slot;
            // words arriving before their \list or \listlevel are ignored.
            if (kw == kwList) lists_.emplace_back();
            else if (kw == kwListlevel && !lists_.empty()) lists_.back().nfc.push_back(0);
            else if (kw == kwLevelnfc && !lists_.empty() && !lists_.back().nfc.empty())
                lists_.back().nfc.back() = param;
            else if (kw == kwListid && !lists_.empty()) lists_.back().id = param;
            return;
        case Dest::ListOverride:
            if (kw == kwListoverride) overrides_.emplace_back();
            else if (kw == kwListid && !overrides_.empty()) overrides_.back().listId = param;
            else if (kw == kwLs && !overrides_.empty()) overrides_.back().ls = param;
            return;
        default: break;
        }

        CharProps& cp = s.cp;
        ParaProps& pp = s.pp;
        switch (kw) {
        case kwDeff: m_.defaultFont = param; break;
        case kwDeftab:
            if (param > 0) m_.defaultTab = param;
            break;
        // The fallback count is held to 0–10.
        case kwUc: s.uc = std::clamp(param, 0, 10); break;
        case kwU:
            text(unicodeChar(param));
            ucSkip_ = s.uc;
            break;

        // Restores every character property to its default, including 12-point size and no font.
        case kwPlain: cp = CharProps{}; break;
        case kwB: cp.bold = on; break;
        case kwI: cp.italic = on; break;
        case kwUl: cp.underline = on; break;
        case kwUlnone: cp.underline = false; break;
        case kwStrike: cp.strike = on; break;
        case kwV: cp.hidden = on; break;
        case kwF: cp.font = param; break;
        // Sizes are half-points: \fs20 is 10 points. A missing or non-positive value restores 24,
        // and values are capped at 3276.
        case kwFs: cp.halfPoints = hasParam && param > 0 ? std::min(param, 3276) : 24; break;
        case kwCf: cp.color = std::max(param, 0); break;
        case kwHighlight: cp.background = std::max(param, 0); break;
        case kwSuper: cp.vertical = 1; break;
        case kwSub: cp.vertical = 2; break;
        case kwNosupersub: cp.vertical = 0; break;

        // Clearing the paragraph properties also clears intbl, so the next paragraph ends the
        // table unless \intbl follows. The pending tab type and border target are cleared as well.
        case kwPard:
            pp = ParaProps{};
            s.tabType = 0;
            border_ = BorderTarget::None;
            break;
        case kwQl: pp.align = 0; break;
        case kwQr: pp.align = 1; break;
        case kwQc: pp.align = 2; break;
        case kwQj: pp.align = 3; break;
        case kwLi: pp.li = param; break;
        case kwRi: pp.ri = param; break;
        case kwFi: pp.fi = param; break;
        case kwSb: pp.sb = std::max(param, 0); break;
        case kwSa: pp.sa = std::max(param, 0); break;
        case kwSl: pp.sl = param; break;
        case kwSlmult: pp.slmult = on; break;
        case kwTqr: s.tabType = 1; break;
        case kwTqc: s.tabType = 2; break;
        case kwTqdec: s.tabType = 3; break;
        // The stop takes the alignment set before it, at most 64 stops per paragraph.
        case kwTx:
            if (pp.tabs.size() < 64) pp.tabs.push_back(TabStop{param, s.tabType});
            s.tabType = 0;
            break;
        // \tb adds no stop; it only resets the pending type.
        case kwTb: s.tabType = 0; break;
        case kwIntbl: pp.intbl = true; break;
        case kwItap: pp.intbl = param > 0; break;
        case kwPagebb: pp.pageBreakBefore = on; break;
        // \ls and \ilvl are stored raw; takeParagraph turns them into a list style and key.
        case kwLs: pp.ls = param; break;
        case kwIlvl: pp.ilvl = std::clamp(param, 0, 8); break;

        case kwPar: paragraphEnd(); break;
        case kwPage: pageBreak(); break;
        case kwLine: text(QChar(0x2028)); break;
        case kwTab: text(QChar(u'\t')); break;
        case kwCell: cellEnd(); break;
        case kwNestcell:
        case kwNestrow: paragraphEnd(); break;
        case kwRow: rowEnd(); break;

        case kwEmdash: text(QChar(0x2014)); break;
        case kwEndash: text(QChar(0x2013)); break;
        case kwBullet: text(QChar(0x2022)); break;
        case kwLquote: text(QChar(0x2018)); break;
        case kwRquote: text(QChar(0x2019)); break;
        case kwLdblquote: text(QChar(0x201C)); break;
        case kwRdblquote: text(QChar(0x201D)); break;
        case kwEmspace: text(QChar(0x2003)); break;
        case kwEnspace: text(QChar(0x2002)); break;
        case kwQmspace: text(QChar(0x2005)); break;

        // Starts a new row definition. rowDef_ is copied into the Row at \row, so each row keeps
        // the definition in force when it ended.
        case kwTrowd:
            rowDef_ = RowDef{};
            cellDef_ = CellDef{};
            border_ = BorderTarget::None;
            break;
        case kwTrqc: rowDef_.align = 2; break;
        case kwTrqr: rowDef_.align = 1; break;
        case kwTrql: rowDef_.align = 0; break;
        case kwTrleft: rowDef_.left = param; break;
        case kwTrgaph: rowDef_.gap = std::max(param, 0); break;
        // Everything set since the previous \cellx belongs to this cell. Definitions past
        // kMaxCells are dropped, and the next cell starts from defaults.
        case kwCellx:
            cellDef_.right = param;
            cellDef_.hasRight = true;
            if (rowDef_.cells.size() < kMaxCells) rowDef_.cells.push_back(cellDef_);
            cellDef_ = CellDef{};
            border_ = BorderTarget::None;
            break;
        case kwClbrdrt: border_ = BorderTarget::CellTop; break;
        case kwClbrdrl: border_ = BorderTarget::CellLeft; break;
        case kwClbrdrb: border_ = BorderTarget::CellBottom; break;
        case kwClbrdrr: border_ = BorderTarget::CellRight; break;
        case kwTrbrdrt: border_ = BorderTarget::RowTop; break;
        case kwTrbrdrl: border_ = BorderTarget::RowLeft; break;
        case kwTrbrdrb: border_ = BorderTarget::RowBottom; break;
        case kwTrbrdrr: border_ = BorderTarget::RowRight; break;
        case kwTrbrdrh: border_ = BorderTarget::RowH; break;
        case kwTrbrdrv: border_ = BorderTarget::RowV; break;
        case kwBrdrParaSide: border_ = BorderTarget::None; break;
        // Each of these changes the Border picked by border_; with no target they are ignored.
        // Width is held to 0–1440 twips.
        case kwBrdrStyle:
            if (Border* b = border()) b->on = true;
            break;
        case kwBrdrnone:
            if (Border* b = border()) *b = Border{};
            break;
        case kwBrdrw:
            if (Border* b = border()) b->width = std::clamp(param, 0, 1440);
            break;
        case kwBrdrcf:
            if (Border* b = border()) b->color = std::max(param, 0);
            break;
        case kwClvmgf: cellDef_.vmerge = 1; break;
        case kwClvmrg: cellDef_.vmerge = 2; break;
        case kwClmgf: cellDef_.hmerge = 1; break;
        case kwClmrg: cellDef_.hmerge = 2; break;
        case kwClvertalt: cellDef_.valign = 0; break;
        case kwClvertalc: cellDef_.valign = 1; break;
        case kwClvertalb: cellDef_.valign = 2; break;
        case kwClcbpat: cellDef_.shading = std::max(param, 0); break;
        default: break; // unknown words are skipped
        }
    }

    // RTF writes codes above 32767 as negative numbers: -1000 becomes 64536. Zero and out-of-range
    // values give an empty string, which text() ignores.
    static QString unicodeChar(int n) {
        const int u = n < 0 ? n + 65536 : n;
        if (u <= 0 || u > 0xFFFF) return {};
        return QString(QChar(char16_t(u)));
    }

    Border* border() {
        switch (border_) {
        case BorderTarget::CellTop: return &cellDef_.top;
        case BorderTarget::CellLeft: return &cellDef_.left;
        case BorderTarget::CellBottom: return &cellDef_.bottom;
        case BorderTarget::CellRight: return &cellDef_.right_;
        case BorderTarget::RowTop: return &rowDef_.top;
        case BorderTarget::RowLeft: return &rowDef_.left_;
        case BorderTarget::RowBottom: return &rowDef_.bottom;
        case BorderTarget::RowRight: return &rowDef_.right;
        case BorderTarget::RowH: return &rowDef_.insideH;
        case BorderTarget::RowV: return &rowDef_.insideV;
        default: return nullptr;
        }
    }

    void binary(int len) {
        // The length is held to what is left of the input and to 0 or more.
        len = int(std::max<qsizetype>(0, std::min<qsizetype>(len, n_ - pos_)));
        if (st().dest == Dest::Pict) {
            pictBytes_.reserve(pictBytes_.size() + len);
            // Each input character stands for one byte; only its low 8 bits are kept. Outside a
            // picture the payload is skipped unread.
            for (int k = 0; k < len; ++k) pictBytes_.append(char(s_[pos_ + k].unicode() & 0xFF));
        }
        pos_ += len;
    }

    // Records the picture's format and size words in pict_; addPicture reads them when the group
    // closes.
    void pictureWord(Kw kw, int param) {
        switch (kw) {
        case kwPngblip: pict_.kind = QStringLiteral("png"); break;
        case kwJpegblip: pict_.kind = QStringLiteral("jpeg"); break;
        case kwEmfblip: pict_.kind = QStringLiteral("emf"); break;
        case kwWmetafile:
            pict_.kind = QStringLiteral("wmf");
            pict_.mapMode = param;
            break;
        case kwPmmetafile: pict_.kind = QStringLiteral("pmm"); break;
        case kwMacpict: pict_.kind = QStringLiteral("pict"); break;
        case kwDibitmap: pict_.kind = QStringLiteral("dib"); break;
        case kwWbitmap: pict_.kind = QStringLiteral("ddb"); break;
        case kwPicw: pict_.picw = param; break;
        case kwPich: pict_.pich = param; break;
        case kwPicwgoal: pict_.goalw = param; break;
        case kwPichgoal: pict_.goalh = param; break;
        case kwPicscalex: pict_.scalex = param; break;
        case kwPicscaley: pict_.scaley = param; break;
        case kwWbmbitspixel: pict_.bitsPixel = param; break;
        case kwWbmwidthbytes: pict_.widthBytes = param; break;
        default: break;
        }
    }

    void finishPicture(const CharProps& props) {
        pict_.data = std::move(pictBytes_);
        pictBytes_.clear();
        // A picture with no format word is treated as a Windows metafile.
        if (pict_.kind.isEmpty()) pict_.kind = QStringLiteral("wmf");
        Inline in;
        in.props = props;
        in.isImage = true;
        // addPicture runs before the hidden check, so a hidden picture is still converted but
        // never placed in the paragraph.
        in.image = addPicture(doc_, pict_);
        if (!props.hidden) {
            cur_.inlines.push_back(std::move(in));
            swallowEmptyPar_ = false;
        }
        pict_ = PictureSource{};
    }

    // \pnlvlbody gives decimal numbering only if no style or a bullet was set before it, so an
    // explicit \pnucrm before it still stands. \pnlvlcont takes the paragraph out of the list.
    void pnWord(Kw kw, int param) {
        ParaProps& pp = st().pp;
        switch (kw) {
        case kwPnlvlblt: pp.listStyle = QTextListFormat::ListDisc; break;
        case kwPnlvlbody:
            if (pp.listStyle == 0 || pp.listStyle == QTextListFormat::ListDisc)
                pp.listStyle = QTextListFormat::ListDecimal;
            break;
        case kwPnlvlcont: pp.listStyle = 0; break;
        case kwPndec: pp.listStyle = QTextListFormat::ListDecimal; break;
        case kwPnucltr: pp.listStyle = QTextListFormat::ListUpperAlpha; break;
        case kwPnlcltr: pp.listStyle = QTextListFormat::ListLowerAlpha; break;
        case kwPnucrm: pp.listStyle = QTextListFormat::ListUpperRoman; break;
        case kwPnlcrm: pp.listStyle = QTextListFormat::ListLowerRoman; break;
        case kwPnstart: pp.listStart = std::max(param, 0); break;
        default: break;
        }
        // The key depends only on the style, so every \pn paragraph with the same style joins one
        // list.
        pp.listKey = pp.listStyle ? QStringLiteral("pn%1").arg(pp.listStyle) : QString();
    }

    // ---- paragraphs and tables ----------------------------------------------
    // The paragraph's properties are those in force when it ends.
    Para takeParagraph(bool terminated) {
        // The paragraph takes the properties in force at its end, not those at its start, and cur_
        // is left empty for the next one.
        Para p = std::move(cur_);
        cur_ = Para{};
        p.props = st().pp;
        p.mark = st().cp;
        p.terminated = terminated;
        // A pending \page is used up by the first paragraph to end after it.
        if (breakBefore_) p.props.pageBreakBefore = true;
        breakBefore_ = false;
        if (p.props.ls > 0) {
            // A bullet is the fallback when no override or list definition matches the \ls.
            int style = QTextListFormat::ListDisc;
            for (const ListOverride& o : overrides_) {
                if (o.ls != p.props.ls) continue;
                for (const ListDef& l : lists_) {
                    if (l.id != o.listId || l.nfc.empty()) continue;
                    // An \ilvl deeper than the list's levels uses the last level: ilvl 3 on a
                    // two-level list reads index 1. When several definitions match, the last one
                    // wins.
                    style = listStyleOfNfc(l.nfc[size_t(std::min<int>(p.props.ilvl, int(l.nfc.size()) - 1))]);
                }
            }
            p.props.listStyle = style;
            // All paragraphs with the same \ls share one list key; a style of 0 (format 255) gives
            // no key and no list.
            p.props.listKey = style ? QStringLiteral("ls%1").arg(p.props.ls) : QString();
        }
        return p;
    }

    void paragraphEnd() {
        if (st().dest != Dest::Text) return;
        // This is the \par right after a \page that already ended a non-empty paragraph; it adds
        // nothing.
        if (swallowEmptyPar_ && cur_.empty()) {
            swallowEmptyPar_ = false;
            return;
        }
        swallowEmptyPar_ = false;
        Para p = takeParagraph(true);
        // Table paragraphs wait in the cell buffer. Any other paragraph first closes an open
        // table, so the table item comes before it in the model.
        if (p.props.intbl) {
            cellParas_.push_back(std::move(p));
        } else {
            closeTable();
            m_.items.push_back(Item{false, std::move(p), {}});
        }
    }

    // \page ends the paragraph (when it holds anything) and starts the next
    // one on a new page; a \par right after it adds no empty paragraph.
    void pageBreak() {
        if (st().dest != Dest::Text) return;
        if (!cur_.empty()) {
            paragraphEnd();
            swallowEmptyPar_ = true;
        }
        breakBefore_ = true;
    }

    void cellEnd() {
        if (st().dest != Dest::Text) return;
        swallowEmptyPar_ = false;
        // The text before \cell is the cell's last paragraph, and it is kept even if empty.
        cellParas_.push_back(takeParagraph(true));
        if (rowCells_.size() >= kMaxCells) { // a row holds at most 256 cells; the rest joins the last
            // rowCells_ holds kMaxCells cells here, so back() exists.
            auto& last = rowCells_.back().paras;
            last.insert(last.end(), std::make_move_iterator(cellParas_.begin()),
                        std::make_move_iterator(cellParas_.end()));
        } else {
            rowCells_.push_back(Cell{std::move(cellParas_)});
        }
        cellParas_.clear();
    }

    void rowEnd() {
        if (st().dest != Dest::Text) return;
        // Text after the last \cell but before \row becomes one more cell.
        if (!cur_.empty() || !cellParas_.empty()) cellEnd(); // text after the last \cell
        // A \row with no cells adds no row.
        if (rowCells_.empty()) return;
        table_.rows.push_back(Row{rowDef_, std::move(rowCells_)});
        rowCells_.clear();
    }

    void closeTable() {
        // Cell paragraphs and cells never closed by \cell or \row still form a final row, using
        // the current row definition.
        if (!cellParas_.empty()) {
            rowCells_.push_back(Cell{std::move(cellParas_)});
            cellParas_.clear();
        }
        if (!rowCells_.empty()) {
            table_.rows.push_back(Row{rowDef_, std::move(rowCells_)});
            rowCells_.clear();
        }
        if (!table_.rows.empty()) {
            Item it;
            it.isTable = true;
            it.table = std::move(table_);
            m_.items.push_back(std::move(it));
        }
        table_ = Table{};
    }

    void finish() {
        // Called both when the outer group closes and after the main loop; the flag makes the
        // second call do nothing.
        if (finished_) return;
        finished_ = true;
        // Input that ends inside a picture group still places the picture from the bytes read so
        // far.
        if (st().dest == Dest::Pict && stack_.size() > 1) { // a truncated picture
            const CharProps cp = st().cp;
            stack_.pop_back();
            if (st().dest == Dest::Text) finishPicture(cp);
        }
        if (fontNumber_ != kNoFont) commitFont();
        // Text left in an unfinished table row belongs to a cell.
        if (!cur_.empty() && (st().pp.intbl || !rowCells_.empty())) cellParas_.push_back(takeParagraph(false));
        closeTable();
        if (!cur_.empty()) m_.items.push_back(Item{false, takeParagraph(false), {}});
        // Guarantees colour index 0 ("auto") exists even with no colour table.
        if (m_.colors.empty()) m_.colors.push_back(QColor());
    }

    // Marks that no font entry is pending; commitFont does nothing while fontNumber_ holds it.
    static constexpr int kNoFont = -2147483647;

    QStringView s_;
    qsizetype pos_ = 0;
    qsizetype n_;
    bool bytes_;
    QTextDocument* doc_;
    bool done_ = false, finished_ = false;
    std::vector<State> stack_;
    // Braces opened past kMaxDepth that still have to be closed.
    int excessDepth_ = 0;
    int ucSkip_ = 0;
    Model m_;

    // The paragraph being built; its properties are filled in only when it ends.
    Para cur_;
    // Paragraphs of the cell being built, then cells of the row being built, then rows of the
    // table being built: each level is moved into the next at \cell, \row and closeTable.
    std::vector<Para> cellParas_;
    std::vector<Cell> rowCells_;
    Table table_;
    RowDef rowDef_;
    CellDef cellDef_;
    BorderTarget border_ = BorderTarget::None;
    // breakBefore_: a \page awaits the next paragraph. swallowEmptyPar_: the next \par is dropped
    // if no text or picture comes first.
    bool breakBefore_ = false, swallowEmptyPar_ = false;

    int fontNumber_ = kNoFont, fontCharset_ = 0;
    QString fontName_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorSeen_ = false;

    PictureSource pict_;
    QByteArray pictBytes_;
    // The first hex digit of a picture byte waiting for its partner, or -1.
    int nibble_ = -1;

    std::vector<ListDef> lists_;
    std::vector<ListOverride> overrides_;
};

} // namespace

// Each call uses a fresh Parser, so no state carries over between documents; pictures are
// converted against doc.
Model parseRtf(QStringView rtf, bool bytes, QTextDocument* doc) { return Parser(rtf, bytes, doc).run(); }

} // namespace richtext::detail
