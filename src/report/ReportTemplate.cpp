/*
 * Parses the line-based template text into a ReportTemplate. Bracketed headings open either a
 * drawn section, whose following lines are items, or a settings block (report, data, parameters,
 * formulas), whose lines are "name = value". parse tracks three things: the current block word,
 * the current section, and a pointer to the value that an indented continuation line extends.
 * After the last line it builds table locations and checks the SQL "?" count against bind entries,
 * each bind name against the parameters, and that a detail section exists. Every error throws
 * Error naming the path and line; load reads a file as UTF-8 and hands it to parse.
 */
#include "ReportTemplate.h"

#include <QFile>
#include <QRegularExpression>

namespace report {

// Needs at least two characters, so a lone apostrophe is not a literal and is checked as a
// parameter name instead.
bool isLiteralBind(const QString& entry) {
    return entry.size() >= 2 && entry.startsWith(QLatin1Char('\'')) && entry.endsWith(QLatin1Char('\''));
}

// Strips one trailing "?" and any space before it: "CompanyID ?" gives "CompanyID".
QString optionalBindName(const QString& entry) {
    return entry.endsWith(QLatin1Char('?')) ? entry.chopped(1).trimmed() : entry;
}

namespace {

[[noreturn]] void fail(const QString& path, int line, const QString& what) {
    throw Error(
        QStringLiteral("%1 (line %2): %3").arg(path.isEmpty() ? QStringLiteral("template") : path).arg(line).arg(what));
}

// Matching ignores case and surrounding spaces, and "datetime" is accepted as well as "date-time".
// Any other word throws, so the function never falls off its end.
ParamType paramType(const QString& t, const QString& path, int line) {
    const QString k = t.trimmed().toLower();
    if (k == QLatin1String("text")) return ParamType::Text;
    if (k == QLatin1String("number")) return ParamType::Number;
    if (k == QLatin1String("date")) return ParamType::Date;
    if (k == QLatin1String("date-time") || k == QLatin1String("datetime")) return ParamType::DateTime;
    fail(path, line, QStringLiteral("unknown parameter type \"%1\"").arg(t.trimmed()));
}

// Trims each comma-separated entry and drops blank ones: "A, ,B" gives [A, B].
QStringList splitList(const QString& v) {
    QStringList out;
    for (const QString& s : v.split(',', Qt::SkipEmptyParts))
        if (!s.trimmed().isEmpty()) out << s.trimmed();
    return out;
}

// QString::toInt accepts only a whole number, so "12px" or "1.5" throws here instead of reading as
// 0.
int toInt(const QString& s, const QString& path, int line) {
    bool ok = false;
    const int v = s.toInt(&ok);
    if (!ok) fail(path, line, QStringLiteral("\"%1\" is not a whole number").arg(s));
    return v;
}

// "[group-header by=A,B height=300]" -> kind word and key=value options.
struct Heading {
    QString word;
    QMap<QString, QString> opts;
};

// The first word becomes the lower-cased kind, and later words become options keyed in lower case.
// A word without "=", or one starting with "=", is stored whole as a key with an empty value.
// Values keep their case.
Heading parseHeading(const QString& inner) {
    Heading h;
    const QStringList parts = inner.simplified().split(' ', Qt::SkipEmptyParts);
    h.word = parts.value(0).toLower();
    for (int i = 1; i < parts.size(); ++i) {
        const int eq = parts[i].indexOf('=');
        if (eq > 0) h.opts.insert(parts[i].left(eq).toLower(), parts[i].mid(eq + 1));
        else h.opts.insert(parts[i].toLower(), QString());
    }
    return h;
}

// An item line is "kind x y w h options | content". Only the part before the first bar is split
// into words, so the content may hold spaces, bars and option-like words.
Item parseItem(const QString& line, const QString& path, int no) {
    Item it;
    QString head = line;
    const int bar = line.indexOf('|');
    if (bar >= 0) {
        head = line.left(bar);
        it.content = line.mid(bar + 1);
        // Exactly one space after the bar is dropped, so "|  x" keeps a leading space in the text.
        if (it.content.startsWith(' ')) it.content.remove(0, 1);
    }
    const QStringList w = head.simplified().split(' ', Qt::SkipEmptyParts);
    const QString kind = w.value(0).toLower();
    if (kind == QLatin1String("text")) it.kind = Item::Text;
    else if (kind == QLatin1String("line")) it.kind = Item::Line;
    else if (kind == QLatin1String("box")) it.kind = Item::Box;
    else if (kind == QLatin1String("subreport")) it.kind = Item::Subreport;
    else if (kind == QLatin1String("picture")) it.kind = Item::Picture;
    else fail(path, no, QStringLiteral("unknown element \"%1\"").arg(w.value(0)));
    // Kind plus four numbers means at least five words; the numbers are positions and sizes, or a
    // line's two end points.
    if (w.size() < 5) fail(path, no, QStringLiteral("an element needs four numbers"));
    it.x = toInt(w[1], path, no);
    it.y = toInt(w[2], path, no);
    it.w = toInt(w[3], path, no);
    it.h = toInt(w[4], path, no);
    for (int i = 5; i < w.size(); ++i) {
        // Flag options are matched in lower case, but font=, when= and unless= take their value
        // from the original word so its case is kept. In font names "_" stands for a space, so
        // "font=Times_New_Roman" gives "Times New Roman".
        const QString o = w[i].toLower();
        if (o == QLatin1String("bold")) it.bold = true;
        else if (o == QLatin1String("italic")) it.italic = true;
        else if (o == QLatin1String("underline")) it.underline = true;
        else if (o == QLatin1String("wrap")) it.wrap = true;
        else if (o == QLatin1String("border")) it.border = true;
        else if (o == QLatin1String("left")) it.align = Qt::AlignLeft;
        else if (o == QLatin1String("center")) it.align = Qt::AlignHCenter;
        else if (o == QLatin1String("right")) it.align = Qt::AlignRight;
        else if (o.startsWith(QLatin1String("size="))) it.size = o.mid(5).toDouble();
        else if (o.startsWith(QLatin1String("font="))) it.font = w[i].mid(5).replace('_', ' ');
        else if (o.startsWith(QLatin1String("width="))) it.penWidth = toInt(o.mid(6), path, no);
        else if (o.startsWith(QLatin1String("when="))) it.when = w[i].mid(5);
        else if (o.startsWith(QLatin1String("unless="))) it.unless = w[i].mid(7);
        else fail(path, no, QStringLiteral("unknown option \"%1\"").arg(w[i]));
    }
    // Sub-report names and picture sources are trimmed, while text content keeps its inner
    // spacing.
    if (it.kind == Item::Subreport || it.kind == Item::Picture) it.content = it.content.trimmed();
    // A text with an empty content after the bar is accepted; only a missing bar fails.
    if ((it.kind == Item::Text || it.kind == Item::Subreport) && bar < 0)
        fail(path, no, QStringLiteral("a text or sub-report needs \"| content\""));
    if (it.kind == Item::Picture && it.content.isEmpty())
        fail(path, no, QStringLiteral("a picture needs \"| {Field}\" or \"| file path\""));
    return it;
}

} // namespace

// Each name is kept once, compared without regard to case, and the first spelling met is the one
// kept.
QStringList ReportTemplate::subreportNames() const {
    QStringList names;
    for (const Section& s : sections)
        for (const Item& i : s.items)
            if (i.kind == Item::Subreport && !names.contains(i.content, Qt::CaseInsensitive)) names << i.content;
    return names;
}

// Returns the first match, or null. Non-group sections are stored with group -1, which is the
// default argument. The pointer stays valid only while sections is not appended to.
const Section* ReportTemplate::section(Section::Kind kind, int group) const {
    for (const Section& s : sections)
        if (s.kind == kind && s.group == group) return &s;
    return nullptr;
}

ReportTemplate ReportTemplate::parse(const QString& text, const QString& path) {
    ReportTemplate t;
    t.path = path;
    // Holds the lower-cased word of the last heading; lines that come before any heading reach the
    // final branch and fail.
    QString block; // current [block] word
    Section* current = nullptr;
    // Reset at every line that is neither blank, a comment nor indented. Because of this reset it
    // is always cleared before parse appends to any list, so it never points into storage a later
    // append may move.
    QString* continued = nullptr; // value a continuation line extends
    QString database = QStringLiteral("VIZIVEDUR");

    const QStringList lines = text.split('\n');
    for (int n = 0; n < lines.size(); ++n) {
        QString raw = lines[n];
        // Drops the carriage return of CRLF text passed straight to parse.
        if (raw.endsWith('\r')) raw.chop(1);
        const int no = n + 1;
        const QString trimmed = raw.trimmed();
        // Blank and comment lines are skipped before continued is reset, so a continuation may
        // span them.
        if (trimmed.isEmpty() || trimmed.startsWith('#') || trimmed.startsWith(';')) continue;

        // An indented line after title, sql or a formula is joined to it with one space: "sql =
        // select a" then "  from t" gives "select a from t".
        if (continued && (raw.startsWith(' ') || raw.startsWith('\t'))) {
            *continued += ' ' + trimmed;
            continue;
        }
        continued = nullptr;

        if (trimmed.startsWith('[')) {
            if (!trimmed.endsWith(']')) fail(path, no, QStringLiteral("a heading ends with \"]\""));
            const Heading h = parseHeading(trimmed.mid(1, trimmed.size() - 2));
            block = h.word;
            // A heading always ends the previous section, so lines after a settings heading are
            // read as "name = value".
            current = nullptr;
            static const QMap<QString, Section::Kind> kinds = {
                {"report-header", Section::ReportHeader}, {"page-header", Section::PageHeader},
                {"group-header", Section::GroupHeader},   {"detail", Section::Detail},
                {"group-footer", Section::GroupFooter},   {"page-footer", Section::PageFooter},
                {"report-footer", Section::ReportFooter}};
            if (kinds.contains(block)) {
                // New sections start with group -1 and height 0 unless height= is given.
                Section s{kinds.value(block), -1, 0, {}};
                if (h.opts.contains("height")) s.height = toInt(h.opts.value("height"), path, no);
                if (s.kind == Section::GroupHeader || s.kind == Section::GroupFooter) {
                    const QStringList by = splitList(h.opts.value("by"));
                    if (by.isEmpty()) fail(path, no, QStringLiteral("a group section needs by=field"));
                    // A group is matched by its by= list, joined with commas and compared
                    // upper-cased, so "by=a,b" matches a header's "by=A,B" but not "by=B,A".
                    for (int g = 0; g < t.groups.size(); ++g)
                        if (QStringList(t.groups[g].by).join(',').toUpper() == by.join(',').toUpper()) s.group = g;
                    // A header with a new field list appends a group, so group levels follow the
                    // order of first appearance.
                    if (s.group < 0) {
                        if (s.kind == Section::GroupFooter)
                            fail(path, no, QStringLiteral("a group footer needs its group header first"));
                        t.groups.append(Group{by});
                        s.group = t.groups.size() - 1;
                    }
                }
                // A kind may appear once per group, so a second [detail] or a second footer of the
                // same group fails.
                if (t.section(s.kind, s.group)) fail(path, no, QStringLiteral("section given twice"));
                t.sections.append(s);
                // Items go into the section just appended; the next heading clears this pointer
                // before another section is added.
                current = &t.sections.last();
            } else if (block != QLatin1String("report") && block != QLatin1String("data") &&
                       block != QLatin1String("parameters") && block != QLatin1String("formulas")) {
                fail(path, no, QStringLiteral("unknown block [%1]").arg(block));
            }
            continue;
        }

        if (current) {
            current->items.append(parseItem(trimmed, path, no));
            continue;
        }

        const int eq = trimmed.indexOf('=');
        // Requires a non-empty name before "=", so "=x" and lines without "=" fail.
        if (eq <= 0) fail(path, no, QStringLiteral("expected name = value"));
        const QString key = trimmed.left(eq).trimmed();
        const QString value = trimmed.mid(eq + 1).trimmed();
        const QString k = key.toLower();

        if (block == QLatin1String("report")) {
            if (k == "title") {
                t.title = value;
                continued = &t.title;
            } else if (k == "hospital-name") t.hospitalName = value;
            else if (k == "hospital-address") t.hospitalAddress = value;
            else if (k == "paper") {
                const QString p = value.toLower();
                // Names other than A4, Letter and Legal (any case) throw.
                t.paperSize = p == "letter" ? 1 : p == "legal" ? 5 : p == "a4" ? 9 : -1;
                if (t.paperSize < 0) fail(path, no, QStringLiteral("paper is A4, Letter or Legal"));
            } else if (k == "orientation") {
                const QString o = value.toLower();
                t.orientation = o == "landscape" ? 2 : o == "portrait" ? 1 : -1;
                if (t.orientation < 0) fail(path, no, QStringLiteral("orientation is portrait or landscape"));
            } else if (k == "margins") {
                const QStringList m = value.simplified().split(' ');
                if (m.size() != 4) fail(path, no, QStringLiteral("margins are: left top right bottom"));
                t.marginLeft = toInt(m[0], path, no);
                t.marginTop = toInt(m[1], path, no);
                t.marginRight = toInt(m[2], path, no);
                t.marginBottom = toInt(m[3], path, no);
            } else if (k == "font") {
                // The size is the last space-separated word: "Courier New 10" gives font "Courier
                // New" and size 10. Without a space, ok stays false and the line fails.
                const int sp = value.lastIndexOf(' ');
                bool ok = false;
                const double sz = sp > 0 ? value.mid(sp + 1).toDouble(&ok) : 0;
                if (!ok) fail(path, no, QStringLiteral("font is: name size"));
                t.font = value.left(sp).trimmed();
                t.fontSize = sz;
            } else if (k == "export") t.exportColumns = splitList(value);
            else fail(path, no, QStringLiteral("unknown key \"%1\"").arg(key));
        } else if (block == QLatin1String("data")) {
            if (k == "sql") {
                t.sourceKind = SourceKind::Sql;
                t.source = value;
                continued = &t.source;
            } else if (k == "procedure") {
                t.sourceKind = SourceKind::Procedure;
                t.source = value;
            } else if (k == "bind") t.bind = splitList(value);
            else if (k == "database") database = value;
            else if (k == "tables") {
                for (const QString& name : splitList(value)) t.tables.append(TableDef{name, name});
            } else fail(path, no, QStringLiteral("unknown key \"%1\"").arg(key));
        } else if (block == QLatin1String("parameters")) {
            // Parameter names must be unique regardless of case. The value is the type word.
            for (const ParamDef& p : t.parameters)
                if (p.name.compare(key, Qt::CaseInsensitive) == 0)
                    fail(path, no, QStringLiteral("parameter \"%1\" given twice").arg(key));
            t.parameters.append(ParamDef{key, paramType(value, path, no)});
        } else if (block == QLatin1String("formulas")) {
            t.formulas.append(Formula{key, value});
            // The expression may continue on indented lines like the sql.
            continued = &t.formulas.last().expression;
        } else {
            fail(path, no, QStringLiteral("a value outside any block"));
        }
    }

    // Table locations: "DATABASE.dbo.table" from the [data] database.
    for (TableDef& d : t.tables) d.location = database + QStringLiteral(".dbo.") + d.name;

    // Each ? of the SQL needs a bind entry naming a parameter.
    if (t.sourceKind == SourceKind::Sql && t.source.count('?') != t.bind.size())
        fail(path, 0,
             QStringLiteral("the sql has %1 \"?\" but bind names %2").arg(t.source.count('?')).arg(t.bind.size()));
    // Accepts a name of letters, digits, "_" and "@" (not starting with a digit), optionally
    // followed by "+N" or "-N" days; "To + 1" captures "To".
    static const QRegularExpression bindRe(QStringLiteral("^([A-Za-z_@][A-Za-z0-9_@]*)\\s*([+-]\\s*\\d+)?$"));
    for (const QString& b : t.bind) {
        // Literal entries need no parameter; optional entries lose their "?" before being matched.
        if (isLiteralBind(b)) continue;
        const auto m = bindRe.match(optionalBindName(b));
        bool known = false;
        for (const ParamDef& p : t.parameters) known = known || p.name.compare(m.captured(1), Qt::CaseInsensitive) == 0;
        if (!m.hasMatch() || !known) fail(path, 0, QStringLiteral("bind \"%1\" names no parameter").arg(b));
    }
    // A report without any data source may omit [detail].
    if (!t.section(Section::Detail) && t.sourceKind != SourceKind::None)
        fail(path, 0, QStringLiteral("a report with a data source needs a [detail] section"));
    return t;
}

ReportTemplate ReportTemplate::load(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Error(QStringLiteral("Cannot open the report file %1.").arg(path));
    // The file is decoded as UTF-8 and its path is used in every error message.
    return parse(QString::fromUtf8(f.readAll()), path);
}

} // namespace report
