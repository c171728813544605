// Laying a computed report out into pages: sections, groups, formulas,
// placeholders, sub-reports and page numbers.
#include "Figure.h"
#include "Report.h"

#include <db/recordset.h>
#include <platform/convert.h>
#include <platform/print/Printer.h>

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QFontMetricsF>
#include <QTextLayout>
#include <QPainter>
#include <algorithm>
#include <functional>

namespace report {

// Named (not anonymous): the Layout class below keeps members of these types.
namespace layout_detail {

// Page-number markers, replaced once the pages are counted.
const QChar kPageMark(0xE001);
const QChar kPagesMark(0xE002);

// ---- formulas ------------------------------------------------------------

struct Node {
    enum Kind { Num, Field, Param, Sum, Count, Neg, Add, Sub, Mul, Div } kind = Num;
    Figure num;
    QString name;
    std::shared_ptr<Node> a, b;
    int depth = 1; // levels of the tree below and with this node
};
using NodeP = std::shared_ptr<Node>;

// Formulas nest at most this deep (brackets, operators, sums): a deeper one
// is refused as a template error instead of exhausting the stack.
constexpr int kMaxFormulaDepth = 40;

class Parser {
public:
    Parser(const QString& text, const QString& formula) : s_(text), formula_(formula) {}
    NodeP parse() {
        NodeP n = expr();
        skip();
        if (i_ < s_.size()) fail();
        return n;
    }

private:
    [[noreturn]] void fail() const {
        throw Error(QStringLiteral("The formula %1 cannot be read at \"%2\".").arg(formula_, s_.mid(i_)));
    }
    void skip() {
        while (i_ < s_.size() && s_[i_].isSpace()) ++i_;
    }
    bool eat(QChar c) {
        skip();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    [[noreturn]] void tooDeep() const {
        throw Error(
            QStringLiteral("The formula %1 is nested more than %2 levels deep.").arg(formula_).arg(kMaxFormulaDepth));
    }
    NodeP bin(Node::Kind k, NodeP a, NodeP b) {
        auto n = std::make_shared<Node>();
        n->kind = k;
        n->a = a;
        n->b = b;
        n->depth = 1 + std::max(a ? a->depth : 0, b ? b->depth : 0);
        if (n->depth > kMaxFormulaDepth) tooDeep();
        return n;
    }
    // Counts the parser's own nesting (each bracket, sign or function).
    struct Level {
        explicit Level(Parser& p) : p_(p) {
            if (++p_.level_ > kMaxFormulaDepth) p_.tooDeep();
        }
        ~Level() { --p_.level_; }
        Parser& p_;
    };
    NodeP expr() {
        NodeP n = term();
        for (;;) {
            if (eat('+')) n = bin(Node::Add, n, term());
            else if (eat('-')) n = bin(Node::Sub, n, term());
            else return n;
        }
    }
    NodeP term() {
        NodeP n = factor();
        for (;;) {
            if (eat('*')) n = bin(Node::Mul, n, factor());
            else if (eat('/')) n = bin(Node::Div, n, factor());
            else return n;
        }
    }
    NodeP factor() {
        const Level level(*this);
        skip();
        if (eat('-')) return bin(Node::Neg, factor(), nullptr);
        if (eat('(')) {
            NodeP n = expr();
            if (!eat(')')) fail();
            return n;
        }
        if (i_ >= s_.size()) fail();
        auto n = std::make_shared<Node>();
        if (s_[i_].isDigit() || s_[i_] == '.') {
            const int st = i_;
            while (i_ < s_.size() && (s_[i_].isDigit() || s_[i_] == '.')) ++i_;
            bool ok = false;
            const QString literal = s_.mid(st, i_ - st);
            literal.toDouble(&ok);
            if (!ok) fail();
            n->num = Figure::ofText(literal);
            return n;
        }
        bool param = false;
        if (s_[i_] == '?') {
            param = true;
            ++i_;
        }
        const int st = i_;
        while (i_ < s_.size() && (s_[i_].isLetterOrNumber() || s_[i_] == '_' || s_[i_] == '@')) ++i_;
        if (st == i_) fail();
        n->name = s_.mid(st, i_ - st);
        n->kind = param ? Node::Param : Node::Field;
        if (!param && eat('(')) {
            const QString fn = n->name.toLower();
            if (fn == QLatin1String("sum")) {
                n->kind = Node::Sum;
                n->a = expr();
                n->depth = n->a->depth + 1;
            } else if (fn == QLatin1String("count")) {
                n->kind = Node::Count;
                skip();
                if (i_ < s_.size() && s_[i_] != ')') {
                    n->a = expr();
                    n->depth = n->a->depth + 1;
                }
            } else fail();
            if (!eat(')')) fail();
        }
        return n;
    }
    QString s_, formula_;
    int i_ = 0;
    int level_ = 0;
};

// ---- text measure ---------------------------------------------------------

// Positions closer than this (twips) count as the same.
constexpr double kEpsilon = 0.5;

QFont opFont(const DrawOp& op) { return platform::print::twipsFont(op.family, op.points, op.bold, op.italic); }

// The metrics of one font of a report, made once: Qt's measure, and for the
// common short plain text, each printable ASCII character's advance and the
// height of one line, so that a text that surely fits on one line is not
// shaped to learn so.
class FontMeasure {
public:
    FontMeasure(const DrawOp& op)
        : family_(op.family), points_(op.points), bold_(op.bold), italic_(op.italic), metrics_(opFont(op)) {
        for (int c = kFirst; c <= kLast; ++c) {
            advance_[c - kFirst] = metrics_.horizontalAdvance(QChar(c));
            widest_ = qMax(widest_, advance_[c - kFirst]);
        }
    }
    bool is(const DrawOp& op) const {
        return op.points == points_ && op.bold == bold_ && op.italic == italic_ && op.family == family_;
    }
    double height(const DrawOp& op, const QString& text) {
        if (oneLine(text, op.rect.width())) {
            auto it = lineHeights_.find(op.flags);
            if (it == lineHeights_.end())
                it = lineHeights_.insert(op.flags, measure(op.flags, 1e7, QStringLiteral("X")));
            return *it;
        }
        return measure(op.flags, op.rect.width(), text);
    }

private:
    static constexpr int kFirst = 0x20, kLast = 0x7E;
    double measure(int flags, double width, const QString& text) const {
        return metrics_.boundingRect(QRectF(0, 0, width, 1e7), flags, text).height();
    }
    // A text of printable ASCII only (one font, no line breaks) whose
    // characters' advances, with a twentieth and a character to spare for
    // kerning, are narrower than the width.
    bool oneLine(const QString& text, double width) const {
        if (text.isEmpty()) return false;
        double sum = widest_;
        for (QChar ch : text) {
            const char16_t c = ch.unicode();
            if (c < kFirst || c > kLast) return false;
            sum += advance_[c - kFirst];
        }
        return sum * 1.05 < width;
    }
    QString family_;
    double points_;
    bool bold_, italic_;
    QFontMetricsF metrics_;
    double advance_[kLast - kFirst + 1] = {};
    double widest_ = 0;
    QHash<int, double> lineHeights_; // by flags
};

// The height a text of an element takes in the element's width.
double textHeight(const DrawOp& op, const QString& text) {
    // The few fonts reports use, the last used first.
    static std::vector<std::unique_ptr<FontMeasure>> fonts;
    auto it = std::find_if(fonts.begin(), fonts.end(), [&](const auto& f) { return f->is(op); });
    if (it == fonts.end()) {
        fonts.insert(fonts.begin(), std::make_unique<FontMeasure>(op));
        it = fonts.begin();
    } else if (it != fonts.begin()) {
        std::rotate(fonts.begin(), it, it + 1);
        it = fonts.begin();
    }
    return (*it)->height(op, text);
}

double opTop(const DrawOp& op) {
    return op.kind == DrawOp::Line ? qMin(op.rect.top(), op.rect.bottom()) : op.rect.top();
}
double opBottom(const DrawOp& op) {
    return op.kind == DrawOp::Line ? qMax(op.rect.top(), op.rect.bottom()) : op.rect.bottom();
}

bool wraps(const DrawOp& op) { return op.kind == DrawOp::Text && (op.flags & Qt::TextWordWrap) && !op.border; }

// Where each line of a wrapped text starts in it (the first at 0), and its end.
QList<int> lineStarts(const DrawOp& op) {
    QString t = op.text;
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(t, opFont(op));
    QTextOption o;
    o.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(o);
    QList<int> starts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(op.rect.width());
        starts << line.textStart();
    }
    layout.endLayout();
    starts << t.size();
    return starts;
}

// A wrapped text cut between two lines, so that its first part takes at most
// `room` twips: the first part (empty when not even one line fits) and the rest.
QPair<QString, QString> cutText(const DrawOp& op, double room) {
    const QList<int> starts = lineStarts(op);
    auto head = [&](int k) {
        QString h = op.text.left(starts[k]);
        while (!h.isEmpty() && h.back().isSpace()) h.chop(1);
        return h;
    };
    int lo = 0, hi = starts.size() - 1; // lines that fit: at least lo, fewer than hi + 1
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (textHeight(op, head(mid)) <= room + kEpsilon) lo = mid;
        else hi = mid - 1;
    }
    return {lo ? head(lo) : QString(), op.text.mid(starts[lo])};
}

// Where a section is evaluated: its current row and the rows its sums cover.
struct Ctx {
    int row = -1; // current row, -1 when none
    int from = 0, to = 0; // rows [from, to) for sum() and count()
    int page = 0; // 0 in body sections; page numbers use markers
};

} // namespace layout_detail

using namespace layout_detail;

class Layout {
public:
    Layout(Report& r, RowSpool& rows) : r_(r), d_(r.def_), rows_(rows) {
        for (const Formula& f : d_.formulas) formulas_.insert(f.name.toUpper(), Parser(f.expression, f.name).parse());
        rows_.finish();
        buildGroups();
    }

    struct Band {
        QList<DrawOp> ops; // y from the band's top
        double height = 0;
        int rowsDone = 0; // rows fully laid out once this band is placed
        QString groupLabel; // outermost group headers: their first text
        bool measured = false; // only its height is known (no ops)
    };

    // ---- the bands that flow down the pages ---------------------------------
    // Report header, then for each row its group headers (outermost first),
    // its detail and the group footers it ends (innermost first), then the
    // report footer. A step names one of them: row -1 is the report header,
    // row n the report footer; phase 0..L-1 a group header, L the detail,
    // L+1.. the footers.
    struct Step {
        int row = -1, phase = 0;
    };

    int levels() const { return int(d_.groups.size()); }

    // The section a step lays out, or null when the step has none.
    const Section* sectionAt(const Step& s) const {
        const int n = rows_.size(), L = levels();
        if (s.row < 0) return d_.section(Section::ReportHeader);
        if (s.row >= n) return d_.section(Section::ReportFooter);
        if (s.phase < L)
            return groupStart(s.phase, s.row) == s.row ? d_.section(Section::GroupHeader, s.phase) : nullptr;
        if (s.phase == L) return d_.section(Section::Detail);
        const int g = 2 * L - s.phase;
        return groupEnd(g, s.row) == s.row + 1 ? d_.section(Section::GroupFooter, g) : nullptr;
    }

    Step following(const Step& s) const {
        const int L = levels();
        if (s.row < 0) return Step{0, 0};
        if (s.row >= rows_.size()) return Step{s.row + 1, 0};
        if (s.phase < 2 * L) return Step{s.row, s.phase + 1};
        return Step{s.row + 1, 0};
    }

    bool past(const Step& s) const { return s.row > rows_.size(); }

    // The next step from `s` (inclusive) that lays a section out; false past the end.
    bool seek(Step& s) const {
        for (; !past(s); s = following(s))
            if (sectionAt(s)) return true;
        return false;
    }

    // The band of a step; `ordinal` counts the bands before it. With
    // `measure`, a band whose height does not depend on its values is only
    // measured.
    Band bandAt(const Step& s, int ordinal, double x0, bool measure) {
        const int n = rows_.size(), L = levels();
        const Section& sec = *sectionAt(s);
        Ctx c;
        int done = 0;
        if (s.row < 0) c = Ctx{n ? 0 : -1, 0, n};
        else if (s.row >= n) c = Ctx{n ? n - 1 : -1, 0, n}, done = n;
        else if (s.phase < L) c = Ctx{s.row, s.row, groupEnd(s.phase, s.row)}, done = s.row;
        else if (s.phase == L) {
            c = Ctx{s.row, L ? groupStart(L - 1, s.row) : 0, L ? groupEnd(L - 1, s.row) : n};
            done = s.row + 1;
        } else {
            const int g = 2 * L - s.phase;
            c = Ctx{s.row, groupStart(g, s.row), s.row + 1};
            done = s.row + 1;
        }
        const bool outerHeader = s.row >= 0 && s.row < n && s.phase == 0 && L > 0;
        // A fixed section is laid out in full the first time, so that a
        // template fault in it shows while measuring, not on a later page.
        const bool quick = measure && !outerHeader && checked_.contains(&sec);
        checked_.insert(&sec);
        if (quick) {
            if (const double h = fixedHeight(sec); h >= 0) return Band{{}, h, done, QString(), true};
            Band b = band(sec, c, x0, done, true);
            b.measured = true;
            return b;
        }
        if (measure && !outerHeader && fixedHeight(sec) >= 0) {
            // The first time of a fixed section, laid out only for its
            // faults: its sums over at most one row name every field they
            // would read; its height is the same.
            Ctx check = c;
            check.to = qMin(check.to, check.from + 1);
            Band b = band(sec, check, x0, done);
            return Band{{}, b.height, done, QString(), true};
        }
        Band b = band(sec, c, x0, done);
        if (outerHeader) {
            for (const DrawOp& op : b.ops)
                if (op.kind == DrawOp::Text && !op.text.trimmed().isEmpty()) {
                    b.groupLabel = op.text.trimmed();
                    break;
                }
            if (b.groupLabel.isEmpty()) b.groupLabel = QString::number(ordinal + 1);
        }
        return b;
    }

    // The height of a section whose items can neither grow nor hide; -1 for others.
    // Whether an item's room depends on the values: a wrapped text or a
    // sub-report may grow, a conditional text may take none.
    static bool canChange(const Item& it) {
        return it.kind == Item::Subreport ||
               (it.kind == Item::Text && (it.wrap || !it.when.isEmpty() || !it.unless.isEmpty()));
    }

    double fixedHeight(const Section& s) {
        if (auto it = fixedHeights_.find(&s); it != fixedHeights_.end()) return *it;
        double h = s.height;
        for (const Item& it : s.items) {
            if (canChange(it)) {
                h = -1;
                break;
            }
            h = qMax(h, itemBottom(it));
        }
        fixedHeights_.insert(&s, h);
        return h;
    }

    // Every band at once (sub-reports).
    QList<Band> body(double xOffset) {
        QList<Band> out;
        for (Step s; seek(s); s = following(s)) out << bandAt(s, int(out.size()), xOffset, false);
        return out;
    }

    // ---- pages ------------------------------------------------------------------
    // Where a page starts: the band it goes on with, the cuts already taken
    // off that band by the pages before, and the running totals.
    struct PageStart {
        Step step;
        int ordinal = 0;
        QList<double> cuts;
        bool labelled = false;
        int pageFirstRow = 0, rowsDone = 0;
    };

    // Lays the whole report out once, keeping only where each page starts,
    // the group tree and the page count.
    void measure() {
        starts_.clear();
        groups_.clear();
        pages_ = run(-1, nullptr);
    }
    int pageCount() const { return pages_; }
    const QList<QPair<QString, int>>& groups() const { return groups_; }

    // One page, laid out from where it starts (after measure()).
    Page renderPage(int index) {
        Page page;
        if (index < 0 || index >= pages_) return page;
        run(index, &page);
        const QString total = QString::number(pages_);
        for (DrawOp& op : page.ops) {
            op.text.replace(kPageMark, QString::number(index + 1));
            op.text.replace(kPagesMark, total);
        }
        return page;
    }

    void describe(Document& doc) const {
        doc.width = platform::print::paperWidthTwips(d_.paperSize, d_.orientation);
        doc.height = platform::print::paperHeightTwips(d_.paperSize, d_.orientation);
        doc.title = d_.title.isEmpty() ? QFileInfo(d_.path).completeBaseName() : d_.title;
        doc.paperSize = d_.paperSize;
        doc.orientation = d_.orientation;
        doc.groups = groups_;
    }

    // The pagination itself. With a target page, runs from that page's start
    // and lays out only that page into `out`; without (-1), runs through
    // every page, measuring, and records where each starts. Returns the
    // pages run through.
    int run(int target, Page* out) {
        const int height = platform::print::paperHeightTwips(d_.paperSize, d_.orientation);
        const Section* ph = d_.section(Section::PageHeader);
        const Section* pf = d_.section(Section::PageFooter);
        const double headH = ph ? ph->height : 0;
        const double footH = pf ? pf->height : 0;
        const double limit = height - d_.marginBottom - footH;
        const double pageRoom = limit - d_.marginTop - headH; // the body of a page without the report header
        const bool measuring = target < 0;
        const int n = rows_.size();

        PageStart at = measuring ? PageStart{} : starts_.value(target);
        int pageNo = measuring ? 0 : target;
        double headerTop = d_.marginTop, y = d_.marginTop + headH;
        bool done = false;

        auto finish = [&]() {
            if (out) {
                const int first = at.pageFirstRow < n ? at.pageFirstRow : (n ? n - 1 : -1);
                if (ph) place(*out, band(*ph, Ctx{first, at.pageFirstRow, at.rowsDone}, d_.marginLeft, 0), headerTop);
                if (pf)
                    place(*out,
                          band(*pf, Ctx{at.rowsDone > 0 ? at.rowsDone - 1 : first, at.pageFirstRow, at.rowsDone},
                               d_.marginLeft, 0),
                          height - d_.marginBottom - footH);
            }
            ++pageNo;
            at.pageFirstRow = at.rowsDone;
            done = !measuring && pageNo > target;
        };
        auto nextPage = [&]() {
            finish();
            headerTop = d_.marginTop;
            y = d_.marginTop + headH;
            if (measuring) starts_ << at;
        };
        auto lay = [&](const Band& part, double top) {
            if (out) place(*out, part, top);
        };

        Step s = at.step;
        Band b;
        bool resumed = false;
        if (measuring || target == 0) {
            if (measuring) starts_ << at;
            s = Step{};
            // The report header stands above the page header of the first page.
            if (d_.section(Section::ReportHeader)) {
                const Band rh = bandAt(s, 0, d_.marginLeft, !out);
                lay(rh, d_.marginTop);
                headerTop = d_.marginTop + rh.height;
                y = headerTop + headH;
                at.ordinal = 1;
            }
            s = following(s);
        } else {
            // The band this page goes on with, less what earlier pages took.
            b = bandAt(s, at.ordinal, d_.marginLeft, false);
            for (double cut : at.cuts) {
                Band head, rest;
                split(b, cut, head, rest);
                b = rest;
            }
            resumed = true;
        }
        for (; resumed || seek(s); s = following(s)) {
            if (!resumed) {
                b = bandAt(s, at.ordinal, d_.marginLeft, !out);
                at.step = s;
                at.cuts.clear();
                at.labelled = false;
            }
            resumed = false;
            auto put = [&](const Band& part) {
                lay(part, y);
                if (measuring && !at.labelled && !b.groupLabel.isEmpty()) groups_ << qMakePair(b.groupLabel, pageNo);
                at.labelled = true;
                y += part.height;
            };
            // A band that fits on a page is kept whole (it starts the next page
            // when it does not fit in the rest of this one); a taller one is
            // split over pages, between lines of its texts.
            while (y + b.height > limit + kEpsilon) {
                const bool empty = y <= headerTop + headH + kEpsilon;
                if (!empty && b.height <= pageRoom + kEpsilon) {
                    nextPage();
                    if (done) return pageNo;
                    continue;
                }
                if (b.measured) b = bandAt(s, at.ordinal, d_.marginLeft, false);
                Band head, rest;
                if (!split(b, limit - y, head, rest)) {
                    if (empty) break; // nothing of it fits on any page: printed as it is
                    nextPage();
                    if (done) return pageNo;
                    continue;
                }
                at.cuts << limit - y;
                put(head);
                nextPage();
                if (done) return pageNo;
                b = rest;
            }
            put(b);
            at.rowsDone = b.rowsDone;
            ++at.ordinal;
        }
        finish();
        return pageNo;
    }

    // A sub-report's bands stacked in a rectangle; the height they took.
    double stack(const QList<Band>& bands, double x, double y, QList<DrawOp>& ops) {
        double h = 0;
        for (const Band& b : bands) {
            for (DrawOp op : b.ops) {
                op.rect.translate(x, y + h);
                ops << op;
            }
            h += b.height;
        }
        return h;
    }

    // Splits a band so that its first part takes at most `room` twips: the
    // cut goes above every element that would cross it, except a wrapped
    // text, which is cut between two of its lines. False when nothing of the
    // band fits above the cut.
    static bool split(const Band& b, double room, Band& head, Band& rest) {
        double cut = room;
        for (bool moved = true; moved && cut > kEpsilon;) {
            moved = false;
            for (const DrawOp& op : b.ops) {
                const double top = opTop(op), bottom = opBottom(op);
                if (top >= cut - kEpsilon || bottom <= cut + kEpsilon) continue;
                double at = top;
                if (wraps(op)) {
                    const QString first = cutText(op, cut - top).first;
                    if (!first.isEmpty()) at = top + textHeight(op, first);
                }
                if (at < cut - kEpsilon) {
                    cut = at;
                    moved = true;
                }
            }
        }
        if (cut <= kEpsilon) return false;
        head = Band{{}, cut, b.rowsDone, b.groupLabel};
        rest = Band{{}, b.height - cut, b.rowsDone, QString()};
        for (const DrawOp& op : b.ops) {
            const double top = opTop(op), bottom = opBottom(op);
            if (bottom <= cut + kEpsilon) {
                head.ops << op;
            } else if (top >= cut - kEpsilon) {
                rest.ops << op;
                rest.ops.last().rect.translate(0, -cut);
            } else { // a wrapped text across the cut, which lies between two of its lines
                const auto [first, second] = cutText(op, cut - top);
                DrawOp a = op, z = op;
                a.text = first;
                a.rect.setHeight(cut - top);
                z.text = second;
                z.rect = QRectF(op.rect.left(), 0, op.rect.width(), textHeight(op, second));
                head.ops << a;
                rest.ops << z;
            }
        }
        return true;
    }

private:
    static void place(Page& page, const Band& b, double y) {
        for (DrawOp op : b.ops) {
            op.rect.translate(0, y);
            page.ops << op;
        }
    }

    // Where each group of each level starts, from one pass over the rows:
    // a group ends where the values of its fields or of an outer group's change.
    void buildGroups() {
        const int n = rows_.size();
        const int levels = d_.groups.size();
        groupStarts_.assign(levels, {});
        QList<QList<int>> cols;
        for (const Group& g : d_.groups) {
            QList<int> c;
            for (const QString& f : g.by) {
                const int k = rows_.indexOf(f);
                if (k < 0) throw Error(QStringLiteral("The group field %1 is not in the data of %2.").arg(f, d_.path));
                c << k;
            }
            cols << c;
        }
        QStringList previous(levels);
        for (int i = 0; i < n; ++i) {
            const QVariantList& row = rows_.row(i);
            QString k;
            for (int g = 0; g < levels; ++g) {
                for (int c : cols[g]) k += platform::Trim(db::Recordset::textOf(row.value(c))).toUpper() + QChar(0x1F);
                if (i == 0 || k != previous[g]) groupStarts_[g].push_back(i);
                previous[g] = k;
            }
        }
    }

    // The first row of the group of level g that row i is in, and the row after its last.
    int groupStart(int g, int i) const {
        const auto& v = groupStarts_[g];
        return *(std::upper_bound(v.begin(), v.end(), i) - 1);
    }
    int groupEnd(int g, int i) const {
        const auto& v = groupStarts_[g];
        const auto next = std::upper_bound(v.begin(), v.end(), i);
        return next == v.end() ? rows_.size() : *next;
    }

    // A formula's value; amounts and their sums stay exact (Figure).
    Figure eval(const NodeP& n, const Ctx& c, int depth = 0) {
        if (depth > 50) throw Error(QStringLiteral("A formula of %1 refers to itself.").arg(d_.path));
        switch (n->kind) {
        case Node::Num: return n->num;
        case Node::Neg: return -eval(n->a, c, depth + 1);
        case Node::Add: return eval(n->a, c, depth + 1) + eval(n->b, c, depth + 1);
        case Node::Sub: return eval(n->a, c, depth + 1) - eval(n->b, c, depth + 1);
        case Node::Mul: return eval(n->a, c, depth + 1) * eval(n->b, c, depth + 1);
        case Node::Div: {
            const Figure b = eval(n->b, c, depth + 1);
            return b.toDouble() == 0 ? Figure() : eval(n->a, c, depth + 1) / b; // a division by zero prints 0
        }
        case Node::Param: {
            ParameterField* f = r_.parameter(n->name);
            if (!f) throw Error(QStringLiteral("The formula refers to an unknown parameter %1.").arg(n->name));
            return f->HasCurrentValue() ? Figure::ofText(f->CurrentValue().toString()) : Figure();
        }
        case Node::Field: {
            if (auto it = formulas_.find(n->name.toUpper()); it != formulas_.end()) return eval(*it, c, depth + 1);
            const int k = rows_.indexOf(n->name);
            if (k < 0) throw Error(QStringLiteral("The field %1 is not in the data of %2.").arg(n->name, d_.path));
            if (c.row < 0) return Figure();
            return Figure::of(rows_.value(c.row, k));
        }
        case Node::Sum:
        case Node::Count: {
            const AggKey key{n.get(), c.from, c.to};
            if (auto it = aggCache_.find(key); it != aggCache_.end()) return *it;
            Figure total;
            const Figure one = Figure::exact(platform::Money::whole(1));
            for (int i = c.from; i < c.to; ++i) {
                Ctx rc{i, c.from, c.to};
                if (n->kind == Node::Sum) total = total + eval(n->a, rc, depth + 1);
                else if (!n->a || nonEmpty(n->a, i)) total = total + one;
            }
            aggCache_.insert(key, total);
            return total;
        }
        }
        return Figure();
    }

    bool nonEmpty(const NodeP& n, int row) {
        if (n->kind != Node::Field) return true;
        const int k = rows_.indexOf(n->name);
        return k < 0 || !platform::Trim(db::Recordset::textOf(rows_.value(row, k))).isEmpty();
    }

    QString valueText(const QVariant& v, const QString& fmt) {
        if (fmt.isEmpty()) {
            if (v.typeId() == QMetaType::QDate) return platform::Format(v.toDate(), QStringLiteral("mm/dd/yyyy"));
            return db::Recordset::textOf(v);
        }
        switch (v.typeId()) {
        case QMetaType::QDate: return platform::Format(v.toDate(), fmt);
        case QMetaType::QDateTime: return platform::Format(v.toDateTime(), fmt);
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Double:
        case QMetaType::UInt:
        case QMetaType::ULongLong: return Figure::of(v).format(fmt);
        default: return platform::Format(db::Recordset::textOf(v), fmt);
        }
    }

    QString resolve(const QString& name, const QString& fmt, const Ctx& c) {
        if (name.startsWith('?')) {
            ParameterField* f = r_.parameter(name.mid(1));
            if (!f)
                throw Error(
                    QStringLiteral("The text refers to an unknown parameter %1 in %2.").arg(name.mid(1), d_.path));
            return f->HasCurrentValue() ? valueText(f->CurrentValue(), fmt) : QString();
        }
        const QString u = name.toUpper();
        if (u == QLatin1String("PAGE")) return QString(kPageMark);
        if (u == QLatin1String("PAGES")) return QString(kPagesMark);
        if (u == QLatin1String("HOSPITALNAME")) return r_.hospitalName();
        if (u == QLatin1String("HOSPITALADDRESS")) return r_.hospitalAddress();
        if (u == QLatin1String("TITLE")) return d_.title;
        if (u == QLatin1String("PRINTDATE"))
            return platform::Format(printTime_, fmt.isEmpty() ? QStringLiteral("mm/dd/yyyy") : fmt);
        if (u == QLatin1String("PRINTTIME"))
            return platform::Format(printTime_, fmt.isEmpty() ? QStringLiteral("hh:mm AM/PM") : fmt);
        if (auto it = formulas_.find(u); it != formulas_.end()) return eval(*it, c).format(fmt);
        const int k = rows_.indexOf(name);
        if (k < 0) throw Error(QStringLiteral("The field %1 is not in the data of %2.").arg(name, d_.path));
        return c.row < 0 ? QString() : valueText(rows_.value(c.row, k), fmt);
    }

    // A picture's image: "{Field}" or "{?Param}" holding image bytes or a
    // file path, else the content as a file path. Nothing, unreadable bytes
    // or a missing file give a null image: the picture is left out.
    QImage picture(const QString& source, const Ctx& c) {
        static const QRegularExpression one(QStringLiteral("^\\{\\s*(\\??[^{}:]+?)\\s*\\}$"));
        QVariant v;
        if (const auto m = one.match(source); m.hasMatch()) {
            const QString name = m.captured(1);
            if (name.startsWith('?')) {
                ParameterField* f = r_.parameter(name.mid(1));
                if (!f)
                    throw Error(QStringLiteral("The picture refers to an unknown parameter %1 in %2.")
                                    .arg(name.mid(1), d_.path));
                if (f->HasCurrentValue()) v = f->CurrentValue();
            } else {
                const int k = rows_.indexOf(name);
                if (k < 0) throw Error(QStringLiteral("The field %1 is not in the data of %2.").arg(name, d_.path));
                if (c.row >= 0) v = rows_.value(c.row, k);
            }
        } else {
            v = expand(source, c);
        }
        QImage img;
        if (v.isNull() || !v.isValid()) return img;
        if (v.typeId() == QMetaType::QByteArray) {
            img.loadFromData(v.toByteArray());
            return img;
        }
        const QString file = v.toString().trimmed();
        if (!file.isEmpty() && QFileInfo(file).isFile()) img.load(file);
        return img;
    }

    // "{Field:format}", "{?Param}", "{Formula}", "{Page}"; "{{" is a brace.
    QString expand(const QString& text, const Ctx& c) {
        QString out;
        for (int i = 0; i < text.size(); ++i) {
            if (text[i] == '{' && i + 1 < text.size() && text[i + 1] == '{') {
                out += '{';
                ++i;
                continue;
            }
            if (text[i] == '}' && i + 1 < text.size() && text[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            if (text[i] != '{') {
                out += text[i];
                continue;
            }
            const int close = text.indexOf('}', i);
            if (close < 0) {
                out += text.mid(i);
                break;
            }
            const QString inner = text.mid(i + 1, close - i - 1);
            const int colon = inner.indexOf(':');
            out += resolve(colon < 0 ? inner.trimmed() : inner.left(colon).trimmed(),
                           colon < 0 ? QString() : inner.mid(colon + 1), c);
            i = close;
        }
        return out;
    }

    // A section's items laid out from its top. A wrapped text or a sub-report
    // that needs more room than its designed height grows, and every item
    // that starts at or below its designed bottom moves down by as much (the
    // most of the growths above it, so that columns side by side push
    // once), and the section with them.
    // With `heightOnly`, items that can neither grow nor hide are not laid
    // out (the band's height is the same; its ops are not all there).
    Band band(const Section& s, const Ctx& c, double x0, int rowsDone, bool heightOnly = false) {
        Band b;
        b.rowsDone = rowsDone;
        const QList<int> order = topDown(s); // shared, not copied
        struct Growth {
            double bottom; // designed bottom of the grown item
            double push; // how far the items below it move
        };
        QList<Growth> growths;
        double bottom = s.height, push = 0;
        for (int index : order) {
            const Item& it = s.items[index];
            double shift = 0;
            for (const Growth& g : growths)
                if (g.bottom <= itemTop(it) + kEpsilon) shift = qMax(shift, g.push);
            if (heightOnly && !canChange(it)) {
                bottom = qMax(bottom, itemBottom(it) + shift);
                continue;
            }
            const double y = it.y + shift;
            const int before = b.ops.size();
            DrawOp op;
            op.family = it.font.isEmpty() ? d_.font : it.font;
            op.points = it.size > 0 ? it.size : d_.fontSize;
            op.pen = it.penWidth;
            double grown = 0; // height beyond the designed one
            bool hidden = false;
            switch (it.kind) {
            case Item::Line:
                op.kind = DrawOp::Line;
                op.rect = QRectF(QPointF(x0 + it.x, y), QPointF(x0 + it.w, it.h + shift));
                b.ops << op;
                break;
            case Item::Box:
                op.kind = DrawOp::Box;
                op.rect = QRectF(x0 + it.x, y, it.w, it.h);
                b.ops << op;
                break;
            case Item::Text: {
                if ((!it.when.isEmpty() && expand(it.when, c).trimmed().isEmpty()) ||
                    (!it.unless.isEmpty() && !expand(it.unless, c).trimmed().isEmpty())) {
                    hidden = true; // takes no room
                    break;
                }
                op.kind = DrawOp::Text;
                op.text = expand(it.content, c);
                op.bold = it.bold;
                op.italic = it.italic;
                op.underline = it.underline;
                op.border = it.border;
                op.flags = int(it.align) | Qt::AlignTop | (it.wrap ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine));
                op.rect = QRectF(x0 + it.x, y, it.w, it.h);
                if (it.wrap) {
                    const double h = textHeight(op, op.text);
                    if (h > it.h) {
                        grown = h - it.h;
                        op.rect.setHeight(h);
                    }
                }
                b.ops << op;
                break;
            }
            case Item::Picture: {
                op.kind = DrawOp::Image;
                op.image = picture(it.content, c);
                op.rect = QRectF(x0 + it.x, y, it.w, it.h);
                if (!op.image.isNull()) b.ops << op;
                break;
            }
            case Item::Subreport: {
                auto sub = r_.subreport(it.content, false);
                if (sub && subreportReady(*sub)) {
                    RowSpool rows;
                    sub->spool(rows);
                    Layout inner(*sub, rows);
                    inner.printTime_ = printTime_;
                    grown = qMax(0.0, inner.stack(inner.body(0), x0 + it.x, y, b.ops) - it.h);
                }
                break;
            }
            }
            if (hidden) continue;
            if (grown > 0) {
                growths << Growth{itemBottom(it), shift + grown};
                push = qMax(push, shift + grown);
            }
            bottom = qMax(bottom, itemBottom(it) + shift + grown);
            for (int k = before; k < b.ops.size(); ++k) bottom = qMax(bottom, opBottom(b.ops[k]));
        }
        b.height = qMax(bottom, s.height + push);
        return b;
    }

    // A section's items from the top down, sorted once.
    const QList<int>& topDown(const Section& s) {
        auto it = orders_.find(&s);
        if (it == orders_.end()) {
            QList<int> order;
            for (int i = 0; i < s.items.size(); ++i) order << i;
            std::stable_sort(order.begin(), order.end(),
                             [&](int a, int z) { return itemTop(s.items[a]) < itemTop(s.items[z]); });
            it = orders_.insert(&s, order);
        }
        return *it;
    }

    static double itemTop(const Item& it) { return it.kind == Item::Line ? qMin(it.y, it.h) : it.y; }
    static double itemBottom(const Item& it) { return it.kind == Item::Line ? qMax(it.y, it.h) : it.y + it.h; }

    // A sub-report whose bound parameters were never given is left blank:
    // callers fill only the sub-reports their settings ask for.
    static bool subreportReady(Report& sub) {
        for (const QString& b : sub.definition().bind) {
            // Fixed texts and optional fields need no value.
            if (isLiteralBind(b) || optionalBindName(b) != b) continue;
            const QString name = b.section(QRegularExpression(QStringLiteral("[+\\-\\s]")), 0, 0);
            ParameterField* f = sub.parameter(name);
            if (!f || !f->HasCurrentValue()) return false;
        }
        return true;
    }

    Report& r_;
    const ReportTemplate& d_;
    RowSpool& rows_;
    QHash<QString, NodeP> formulas_;
    struct AggKey {
        const Node* node;
        int from, to;
        bool operator==(const AggKey&) const = default;
    };
    friend size_t qHash(const AggKey& k, size_t seed) { return qHashMulti(seed, k.node, k.from, k.to); }
    QHash<AggKey, Figure> aggCache_;
    std::vector<std::vector<int>> groupStarts_;
    QHash<const Section*, double> fixedHeights_;
    QHash<const Section*, QList<int>> orders_;
    QSet<const Section*> checked_;
    QList<PageStart> starts_;
    QList<QPair<QString, int>> groups_;
    int pages_ = 0;

public:
    QDateTime printTime_ = QDateTime::currentDateTime();
};

std::unique_ptr<PagedDocument> Report::paginate() {
    std::unique_ptr<PagedDocument> doc(new PagedDocument());
    doc->report_ = shared_from_this();
    doc->rows_ = std::make_unique<RowSpool>();
    spool(*doc->rows_);
    doc->layout_ = std::make_unique<Layout>(*this, *doc->rows_);
    doc->layout_->measure();
    doc->layout_->describe(doc->outline_);
    return doc;
}

Document Report::render() {
    auto paged = paginate();
    Document doc = paged->outline();
    for (int i = 0; i < paged->pageCount(); ++i) doc.pages << paged->page(i);
    return doc;
}

PagedDocument::PagedDocument() = default;
PagedDocument::~PagedDocument() = default;

int PagedDocument::pageCount() const { return layout_ ? layout_->pageCount() : 0; }

Page PagedDocument::page(int index) {
    for (const auto& [i, p] : recent_)
        if (i == index) return p;
    Page p = layout_ ? layout_->renderPage(index) : Page();
    recent_.prepend(qMakePair(index, p));
    if (recent_.size() > 3) recent_.removeLast();
    return p;
}

void PagedDocument::paintPage(QPainter& p, int index) {
    if (index < 0 || index >= pageCount()) return;
    paintOps(p, page(index));
}

QString Page::text() const {
    QStringList out;
    for (const DrawOp& op : ops)
        if (op.kind == DrawOp::Text && !op.text.isEmpty()) out << op.text;
    return out.join('\n');
}

void Document::paintPage(QPainter& p, int index) const {
    if (index < 0 || index >= pages.size()) return;
    paintOps(p, pages[index]);
}

void paintOps(QPainter& p, const Page& page) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const DrawOp& op : page.ops) {
        switch (op.kind) {
        case DrawOp::Line:
            p.setPen(QPen(Qt::black, op.pen));
            p.drawLine(op.rect.topLeft(), op.rect.bottomRight());
            break;
        case DrawOp::Box:
            p.setPen(QPen(Qt::black, op.pen));
            p.setBrush(Qt::NoBrush);
            p.drawRect(op.rect);
            break;
        case DrawOp::Text:
            p.setPen(Qt::black);
            p.setFont(platform::print::twipsFont(op.family, op.points, op.bold, op.italic, op.underline));
            p.drawText(op.rect, op.flags, op.text);
            if (op.border) {
                p.setPen(QPen(Qt::black, 15));
                p.drawRect(op.rect);
            }
            break;
        case DrawOp::Image: {
            const QSizeF sz = QSizeF(op.image.size()).scaled(op.rect.size(), Qt::KeepAspectRatio);
            const QRectF target(op.rect.x() + (op.rect.width() - sz.width()) / 2,
                                op.rect.y() + (op.rect.height() - sz.height()) / 2, sz.width(), sz.height());
            p.drawImage(target, op.image);
            break;
        }
        }
    }
    p.restore();
}

} // namespace report
