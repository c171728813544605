/*
 * Decides which statements may be held and builds what the held ones become: shapeOf and
 * updatedTable recognise the plain statements, accepts and acceptsUpdate test by whole-word
 * matches of table names that holding them cannot change what is read or written, add and
 * addUpdate append them to groups_, and take turns the groups, in order, into statements of at
 * most maxValues values.
 */
#include "rowbatch.h"
#include "textlimits.h"

#include <QRegularExpression>

namespace db {

namespace {

// Whether the text names the table (as a whole word, in any case).
bool names(const QString& text, const QString& table) {
    // Escaped and bounded by \b, so table tbA is found in "tbA.x" but not in "tbAB".
    const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(table)),
                                  QRegularExpression::CaseInsensitiveOption);
    return word.match(text).hasMatch();
}

// What the held rows of a save are, as a failure to write them is told.
QString saveRows() { return QStringLiteral("the save's rows"); }

} // namespace

std::optional<RowBatch::Shape> RowBatch::shapeOf(const QString& sql) {
    static const QRegularExpression lead(QStringLiteral("^\\s*INSERT\\s+INTO\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*\\("),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = lead.match(sql);
    if (!m.hasMatch()) return std::nullopt;
    // The lead's match ends at the columns' "("; pastSqlList gives the position past its closing
    // ")", or -1 when it never closes.
    const int columnsEnd = pastSqlList(sql, m.capturedEnd() - 1);
    if (columnsEnd < 0) return std::nullopt;
    // \G anchors the match at columnsEnd, and the lookahead leaves the "(" unconsumed, so
    // tupleStart is the values' opening parenthesis.
    static const QRegularExpression values(QStringLiteral("\\G\\s*VALUES\\s*(?=\\()"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch v = values.match(sql, columnsEnd);
    if (!v.hasMatch()) return std::nullopt;
    const int tupleStart = v.capturedEnd();
    const int tupleEnd = pastSqlList(sql, tupleStart);
    // Nothing may follow the one list of values (no second row, no
    // ON CONFLICT, no RETURNING).
    if (tupleEnd < 0 || !QStringView(sql).mid(tupleEnd).trimmed().isEmpty()) return std::nullopt;
    return Shape{m.captured(1), sql.left(tupleStart), sql.mid(tupleStart, tupleEnd - tupleStart)};
}

bool RowBatch::accepts(const QString&, const Shape& shape) const {
    // A held update's one form has its whole text as tuple, so a row whose table a held update
    // names is refused by the inner loop too.
    if (names(shape.tuple, shape.table)) return false;
    for (const Group& g : groups_) {
        if (names(shape.tuple, g.table)) return false;
        for (const Form& f : g.forms)
            if (names(f.tuple, shape.table)) return false;
        if (g.head != shape.head && g.table.compare(shape.table, Qt::CaseInsensitive) == 0) return false;
    }
    return true;
}

void RowBatch::add(const QString& sql, const Shape& shape, const QVariantList& values) {
    Group* group = nullptr;
    // Update groups never take rows; at most one insert group has a given head, as one is made
    // only when none matches.
    for (Group& g : groups_)
        if (!g.update && g.head == shape.head) group = &g;
    if (!group) {
        groups_.append(Group{shape.table, shape.head, {}, {}});
        group = &groups_.last();
    }
    // Statements of identical text share one form, and a row keeps only its form's index, so two
    // rows of one column list but different value expressions stay in one group with forms 0 and
    // 1.
    int form = 0;
    while (form < group->forms.size() && group->forms.at(form).sql != sql) ++form;
    if (form == group->forms.size()) group->forms.append(Form{sql, shape.tuple});
    group->rows.append(Row{form, values});
}

std::optional<QString> RowBatch::updatedTable(const QString& sql) {
    static const QRegularExpression lead(QStringLiteral("^\\s*UPDATE\\s+([A-Za-z_][A-Za-z0-9_]*)\\s+SET\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = lead.match(sql);
    if (!m.hasMatch() || names(sql, QStringLiteral("RETURNING"))) return std::nullopt;
    return m.captured(1);
}

bool RowBatch::acceptsUpdate(const QString& sql, const QString& table) const {
    for (const Group& g : groups_) {
        if (names(sql, g.table)) return false;
        for (const Form& f : g.forms)
            if (names(f.tuple, table)) return false;
    }
    return true;
}

void RowBatch::addUpdate(const QString& sql, const QString& table, const QVariantList& values, const QString& what) {
    groups_.append(Group{table, sql, {Form{sql, sql}}, {Row{0, values}}, true, what});
}

QList<RowBatch::Statement> RowBatch::take(int maxValues) {
    QList<Statement> out;
    for (const Group& g : std::as_const(groups_)) {
        if (g.update) {
            out << Statement{g.table, g.head, g.rows.first().values, 0, {g.what.isEmpty() ? saveRows() : g.what}};
            continue;
        }
        Statement s;
        int last = -1; // the form of the statement's last row
        const auto close = [&] {
            if (s.rows == 0) return;
            if (s.rows == 1) s.sql = g.forms.at(last).sql; // the statement as it came, prepared like any other
            out << s;
            s = {};
        };
        for (const Row& r : g.rows) {
            // A statement is closed only when it already has a row, so a row with more values than
            // maxValues still goes, alone. Example: maxValues 10 and rows of 4 values each give
            // statements of 2 rows, as 8 + 4 exceeds 10.
            if (s.rows > 0 && s.values.size() + r.values.size() > maxValues) close();
            if (s.rows == 0) {
                s.table = g.table;
                s.sql = g.head;
                s.what = QStringList{saveRows()};
            } else {
                s.sql += QStringLiteral(", ");
            }
            s.sql += g.forms.at(r.form).tuple;
            s.values += r.values;
            ++s.rows;
            last = r.form;
        }
        close();
    }
    groups_.clear();
    return out;
}

} // namespace db
