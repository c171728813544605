// Laying a computed report out into pages: sections, groups, formulas,
// placeholders, sub-reports and page numbers.
#include "Report.h"

#include <db/recordset.h>
#include <platform/convert.h>
#include <platform/print/Printer.h>

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QFontMetricsF>
#include <QTextLayout>
#include <QPainter>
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
    double num = 0;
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
            n->num = s_.mid(st, i_ - st).toDouble(&ok);
            if (!ok) fail();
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

// The height a text of an element takes in the element's width.
double textHeight(const DrawOp& op, const QString& text) {
    const QFontMetricsF fm(opFont(op));
    return fm.boundingRect(QRectF(0, 0, op.rect.width(), 1e7), op.flags, text).height();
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
    Layout(Report& r, const Rows& rows) : r_(r), d_(r.def_), rows_(rows) {
        for (const Formula& f : d_.formulas) formulas_.insert(f.name.toUpper(), Parser(f.expression, f.name).parse());
        buildGroups();
    }

    struct Band {
        QList<DrawOp> ops; // y from the band's top
        double height = 0;
        int rowsDone = 0; // rows fully laid out once this band is placed
        QString groupLabel; // outermost group headers: their first text
    };

    // Report header, groups with details, report footer: what flows down the pages.
    QList<Band> body(double xOffset) {
        QList<Band> out;
        const int n = rows_.rows.size();
        if (const Section* s = d_.section(Section::ReportHeader)) out << band(*s, Ctx{n ? 0 : -1, 0, n}, xOffset, 0);
        const int levels = d_.groups.size();
        for (int i = 0; i < n; ++i) {
            for (int g = 0; g < levels; ++g)
                if (groupStart_[g][i] == i)
                    if (const Section* s = d_.section(Section::GroupHeader, g)) {
                        Band b = band(*s, Ctx{i, i, groupEnd_[g][i]}, xOffset, i);
                        if (g == 0) {
                            for (const DrawOp& op : b.ops)
                                if (op.kind == DrawOp::Text && !op.text.trimmed().isEmpty()) {
                                    b.groupLabel = op.text.trimmed();
                                    break;
                                }
                            if (b.groupLabel.isEmpty()) b.groupLabel = QString::number(out.size() + 1);
                        }
                        out << b;
                    }
            if (const Section* s = d_.section(Section::Detail)) {
                const int from = levels ? groupStart_[levels - 1][i] : 0;
                const int to = levels ? groupEnd_[levels - 1][i] : n;
                out << band(*s, Ctx{i, from, to}, xOffset, i + 1);
            }
            for (int g = levels - 1; g >= 0; --g)
                if (groupEnd_[g][i] == i + 1)
                    if (const Section* s = d_.section(Section::GroupFooter, g))
                        out << band(*s, Ctx{i, groupStart_[g][i], i + 1}, xOffset, i + 1);
        }
        if (const Section* s = d_.section(Section::ReportFooter))
            out << band(*s, Ctx{n ? n - 1 : -1, 0, n}, xOffset, n);
        return out;
    }

    Document paginate() {
        Document doc;
        doc.width = platform::print::paperWidthTwips(d_.paperSize, d_.orientation);
        doc.height = platform::print::paperHeightTwips(d_.paperSize, d_.orientation);
        doc.title = d_.title.isEmpty() ? QFileInfo(d_.path).completeBaseName() : d_.title;
        doc.paperSize = d_.paperSize;
        doc.orientation = d_.orientation;
        const Section* ph = d_.section(Section::PageHeader);
        const Section* pf = d_.section(Section::PageFooter);
        const double headH = ph ? ph->height : 0;
        const double footH = pf ? pf->height : 0;
        const double limit = doc.height - d_.marginBottom - footH;

        const QList<Band> bands = body(d_.marginLeft);
        Page page;
        double headerTop = d_.marginTop, y = d_.marginTop + headH;
        int pageFirstRow = 0, rowsDone = 0;
        auto finish = [&]() {
            const int n = rows_.rows.size();
            const int first = pageFirstRow < n ? pageFirstRow : (n ? n - 1 : -1);
            if (ph) place(page, band(*ph, Ctx{first, pageFirstRow, rowsDone}, d_.marginLeft, 0), headerTop);
            if (pf)
                place(page,
                      band(*pf, Ctx{rowsDone > 0 ? rowsDone - 1 : first, pageFirstRow, rowsDone}, d_.marginLeft, 0),
                      doc.height - d_.marginBottom - footH);
            doc.pages << page;
            page = Page();
            pageFirstRow = rowsDone;
        };
        int i = 0;
        // The report header stands above the page header of the first page.
        if (d_.section(Section::ReportHeader) && !bands.isEmpty()) {
            place(page, bands[0], d_.marginTop);
            headerTop = d_.marginTop + bands[0].height;
            y = headerTop + headH;
            i = 1;
        }
        const double pageRoom = limit - d_.marginTop - headH; // the body of a page without the report header
        auto nextPage = [&]() {
            finish();
            headerTop = d_.marginTop;
            y = d_.marginTop + headH;
        };
        for (; i < bands.size(); ++i) {
            Band b = bands[i];
            bool labelled = false;
            auto put = [&](const Band& part) {
                place(page, part, y);
                if (!labelled && !b.groupLabel.isEmpty()) doc.groups << qMakePair(b.groupLabel, int(doc.pages.size()));
                labelled = true;
                y += part.height;
            };
            // A band that fits on a page is kept whole (it starts the next page
            // when it does not fit in the rest of this one); a taller one is
            // split over pages, between lines of its texts.
            while (y + b.height > limit + kEpsilon) {
                const bool empty = y <= headerTop + headH + kEpsilon;
                if (!empty && b.height <= pageRoom + kEpsilon) {
                    nextPage();
                    continue;
                }
                Band head, rest;
                if (!split(b, limit - y, head, rest)) {
                    if (empty) break; // nothing of it fits on any page: printed as it is
                    nextPage();
                    continue;
                }
                put(head);
                nextPage();
                b = rest;
            }
            put(b);
            rowsDone = b.rowsDone;
        }
        finish();
        // Page numbers.
        const QString total = QString::number(doc.pages.size());
        for (int p = 0; p < doc.pages.size(); ++p)
            for (DrawOp& op : doc.pages[p].ops) {
                op.text.replace(kPageMark, QString::number(p + 1));
                op.text.replace(kPagesMark, total);
            }
        return doc;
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

    void buildGroups() {
        const int n = rows_.rows.size();
        const int levels = d_.groups.size();
        groupStart_.assign(levels, std::vector<int>(n));
        groupEnd_.assign(levels, std::vector<int>(n));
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
        auto key = [&](int row, int level) {
            QString k;
            for (int g = 0; g <= level; ++g)
                for (int c : cols[g])
                    k += platform::Trim(db::Recordset::textOf(rows_.rows[row][c])).toUpper() + QChar(0x1F);
            return k;
        };
        for (int g = 0; g < levels; ++g) {
            int start = 0;
            for (int i = 0; i < n; ++i) {
                if (i > 0 && key(i, g) != key(i - 1, g)) start = i;
                groupStart_[g][i] = start;
            }
            int end = n;
            for (int i = n - 1; i >= 0; --i) {
                groupEnd_[g][i] = end;
                if (groupStart_[g][i] == i) end = i;
            }
        }
    }

    double eval(const NodeP& n, const Ctx& c, int depth = 0) {
        if (depth > 50) throw Error(QStringLiteral("A formula of %1 refers to itself.").arg(d_.path));
        switch (n->kind) {
        case Node::Num: return n->num;
        case Node::Neg: return -eval(n->a, c, depth + 1);
        case Node::Add: return eval(n->a, c, depth + 1) + eval(n->b, c, depth + 1);
        case Node::Sub: return eval(n->a, c, depth + 1) - eval(n->b, c, depth + 1);
        case Node::Mul: return eval(n->a, c, depth + 1) * eval(n->b, c, depth + 1);
        case Node::Div: {
            const double b = eval(n->b, c, depth + 1);
            return b == 0 ? 0 : eval(n->a, c, depth + 1) / b; // a division by zero prints 0
        }
        case Node::Param: {
            ParameterField* f = r_.parameter(n->name);
            if (!f) throw Error(QStringLiteral("The formula refers to an unknown parameter %1.").arg(n->name));
            return f->HasCurrentValue() ? platform::Val(f->CurrentValue().toString()) : 0;
        }
        case Node::Field: {
            if (auto it = formulas_.find(n->name.toUpper()); it != formulas_.end()) return eval(*it, c, depth + 1);
            const int k = rows_.indexOf(n->name);
            if (k < 0) throw Error(QStringLiteral("The field %1 is not in the data of %2.").arg(n->name, d_.path));
            if (c.row < 0) return 0;
            return platform::Val(db::Recordset::textOf(rows_.rows[c.row][k]));
        }
        case Node::Sum:
        case Node::Count: {
            const QString key =
                QStringLiteral("%1:%2:%3").arg(reinterpret_cast<quintptr>(n.get())).arg(c.from).arg(c.to);
            if (auto it = aggCache_.find(key); it != aggCache_.end()) return *it;
            double total = 0;
            for (int i = c.from; i < c.to; ++i) {
                Ctx rc{i, c.from, c.to};
                if (n->kind == Node::Sum) total += eval(n->a, rc, depth + 1);
                else if (!n->a || nonEmpty(n->a, i)) total += 1;
            }
            aggCache_.insert(key, total);
            return total;
        }
        }
        return 0;
    }

    bool nonEmpty(const NodeP& n, int row) {
        if (n->kind != Node::Field) return true;
        const int k = rows_.indexOf(n->name);
        return k < 0 || !platform::Trim(db::Recordset::textOf(rows_.rows[row][k])).isEmpty();
    }

    static QString number(double v, const QString& fmt) {
        if (!fmt.isEmpty()) return platform::Format(v, fmt);
        if (v == qRound64(v)) return QString::number(qRound64(v));
        return platform::Format(v, QStringLiteral("#,##0.00"));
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
        case QMetaType::ULongLong: return platform::Format(v.toDouble(), fmt);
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
        if (auto it = formulas_.find(u); it != formulas_.end()) return number(eval(*it, c), fmt);
        const int k = rows_.indexOf(name);
        if (k < 0) throw Error(QStringLiteral("The field %1 is not in the data of %2.").arg(name, d_.path));
        return c.row < 0 ? QString() : valueText(rows_.rows[c.row][k], fmt);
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
                if (c.row >= 0) v = rows_.rows[c.row][k];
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
    Band band(const Section& s, const Ctx& c, double x0, int rowsDone) {
        Band b;
        b.rowsDone = rowsDone;
        QList<int> order;
        for (int i = 0; i < s.items.size(); ++i) order << i;
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int z) { return itemTop(s.items[a]) < itemTop(s.items[z]); });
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
                    const Rows rows = sub->compute();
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
    const Rows& rows_;
    QHash<QString, NodeP> formulas_;
    QHash<QString, double> aggCache_;
    std::vector<std::vector<int>> groupStart_, groupEnd_;

public:
    QDateTime printTime_ = QDateTime::currentDateTime();
};

Document Report::render() {
    const Rows rows = compute();
    Layout l(*this, rows);
    return l.paginate();
}

QString Page::text() const {
    QStringList out;
    for (const DrawOp& op : ops)
        if (op.kind == DrawOp::Text && !op.text.isEmpty()) out << op.text;
    return out.join('\n');
}

void Document::paintPage(QPainter& p, int index) const {
    if (index < 0 || index >= pages.size()) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const DrawOp& op : pages[index].ops) {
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
