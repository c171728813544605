#include "rowbatch.h"
#include "textlimits.h"

#include <QRegularExpression>

namespace db {

namespace {

// Whether the text names the table (as a whole word, in any case).
bool names(const QString& text, const QString& table) {
    const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(table)),
                                  QRegularExpression::CaseInsensitiveOption);
    return word.match(text).hasMatch();
}

} // namespace

std::optional<RowBatch::Shape> RowBatch::shapeOf(const QString& sql) {
    static const QRegularExpression lead(QStringLiteral("^\\s*INSERT\\s+INTO\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*\\("),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = lead.match(sql);
    if (!m.hasMatch()) return std::nullopt;
    const int columnsEnd = pastSqlList(sql, m.capturedEnd() - 1);
    if (columnsEnd < 0) return std::nullopt;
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

bool RowBatch::accepts(const QString& sql, const Shape& shape) const {
    if (names(shape.tuple, shape.table)) return false;
    for (const Group& g : groups_) {
        if (names(shape.tuple, g.shape.table) || names(g.shape.tuple, shape.table)) return false;
        if (g.sql != sql && g.shape.table.compare(shape.table, Qt::CaseInsensitive) == 0) return false;
    }
    return true;
}

void RowBatch::add(const QString& sql, const Shape& shape, const QVariantList& values) {
    for (Group& g : groups_) {
        if (g.sql == sql) {
            g.rows << values;
            return;
        }
    }
    groups_.append(Group{sql, shape, {values}});
}

QList<RowBatch::Statement> RowBatch::take(int maxValues) {
    QList<Statement> out;
    for (const Group& g : std::as_const(groups_)) {
        const int perRow = int(g.rows.first().size());
        const int rowsEach = perRow > 0 ? std::max(1, maxValues / perRow) : int(g.rows.size());
        for (int first = 0; first < g.rows.size(); first += rowsEach) {
            const int n = std::min<int>(rowsEach, int(g.rows.size()) - first);
            Statement s;
            s.table = g.shape.table;
            s.rows = n;
            s.sql = g.shape.head;
            for (int i = 0; i < n; ++i) {
                if (i > 0) s.sql += QStringLiteral(", ");
                s.sql += g.shape.tuple;
                s.values += g.rows.at(first + i);
            }
            if (n == 1) s.sql = g.sql; // the statement as it came, prepared like any other
            out << s;
        }
    }
    groups_.clear();
    return out;
}

} // namespace db
