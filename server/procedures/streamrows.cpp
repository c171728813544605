/*
 * Turns a statement's rows into a procedure's rows. FieldIndex maps column names to positions.
 * keyedStream builds a db::RowStream from a begin callback and a shape callback that share one
 * State through a shared_ptr. begin runs once with the statement's fields and fixes the output
 * layout; shape then fills each row from the positions begin set. kept wraps a stream's callbacks
 * the same way to filter its rows. The SQL helpers return fragments that callers splice into
 * statements.
 */
#include "streamrows.h"

#include <db/error.h>

namespace server {

int FieldIndex::operator()(const char* name) {
    // The cache is keyed by the pointer, not the text, so each distinct literal scans the names
    // once even when two literals spell the same name.
    const auto it = found_.constFind(name);
    if (it != found_.constEnd()) return *it;
    const QString want = QString::fromLatin1(name);
    // With names that differ only in case, the first one wins.
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(want, Qt::CaseInsensitive) == 0) {
            found_.insert(name, i);
            return i;
        }
    throw db::Error(db::Error::Statement, QStringLiteral("No column %1.").arg(want));
}

QString StreamRow::text(const char* name) const { return db::Recordset::textOf(inRow_[in_(name)]); }

QString sortKeys(db::Connection& c, const QString& group, const QString& sub) {
    const QString bytes = c.dialect().bytewiseCollation();
    // An empty label becomes '' so the SELECT still ends with exactly two key items, each followed
    // by the dialect's bytewise collation.
    return QStringLiteral("(%1)%2 AS GroupKey, (%3)%2 AS SubKey")
        .arg(group.isEmpty() ? QStringLiteral("''") : group, bytes, sub.isEmpty() ? QStringLiteral("''") : sub);
}

db::RowStream keyedStream(const QString& sql, const QVariantList& params, const QStringList& added,
                          std::function<bool(StreamRow&)> fill) {
    struct State {
        FieldIndex in, out;
        int base = 0, group = -1, sub = -1, inGroup = -1, inSub = -1;
    };
    auto st = std::make_shared<State>();
    db::RowStream s;
    s.sql = sql;
    s.params = params;
    s.begin = [st, added](const QStringList& fields) {
        // The statement's last two fields are taken as GroupKey and SubKey; with 7 fields, base is
        // 5 and input positions 5 and 6 hold the keys.
        st->base = int(fields.size()) - 2;
        const QStringList out = fields.mid(0, st->base) + added;
        st->in = FieldIndex(fields);
        st->out = FieldIndex(out);
        st->inGroup = st->base;
        st->inSub = st->base + 1;
        st->group = st->out("GroupKey");
        st->sub = st->out("SubKey");
        return out;
    };
    s.shape = [st, fill = std::move(fill)](const QVariantList& in, QVariantList& out) {
        for (int i = 0; i < st->base; ++i) out[i] = in[i];
        // The added columns are reset on every row, so nothing left from the previous row leaks
        // into one that fill does not fully set.
        for (int i = st->base; i < out.size(); ++i) out[i] = QVariant();
        out[st->group] = in[st->inGroup];
        out[st->sub] = in[st->inSub];
        StreamRow row(st->in, st->out, in, out);
        return fill(row);
    };
    return s;
}

db::RowStream streamOf(db::Connection& c, const QString& procedure, const QStringList& args) {
    const db::Procedure* p = db::procedures::find(procedure);
    const db::StreamProcedure* s = p ? db::procedures::streamOf(*p) : nullptr;
    if (!s)
        throw db::Error(db::Error::Statement, QStringLiteral("The procedure %1 gives no row stream.").arg(procedure));
    return (*s)(c, args);
}

db::RowStream kept(db::RowStream s, std::function<bool(FieldIndex&, const QVariantList&)> keep) {
    auto fields = std::make_shared<FieldIndex>();
    db::RowStream out = s;
    out.begin = [fields, begin = s.begin](const QStringList& statementFields) {
        // The wrapped begin runs first, so keep sees the procedure's output names rather than the
        // statement's.
        const QStringList names = begin ? begin(statementFields) : statementFields;
        *fields = FieldIndex(names);
        return names;
    };
    out.shape = [fields, shape = s.shape, keep = std::move(keep)](const QVariantList& in, QVariantList& row) {
        if (shape) {
            // A row the inner shape leaves out never reaches keep.
            if (!shape(in, row)) return false;
        } else row = in;
        return keep(*fields, row);
    };
    return out;
}

void insertFromStream(db::Connection& c, const QString& into, const QString& values, const QVariantList& valueParams,
                      const db::RowStream& s, const QString& joins) {
    // valueParams come first because the ?s in values appear in the text before those of the inner
    // statement.
    c.execute(QStringLiteral("INSERT INTO %1 SELECT %2 FROM (%3) s %4").arg(into, values, s.sql, joins),
              valueParams + s.params);
}

QString patientTypeSql(const QString& idNum) {
    const QString id = QStringLiteral("RTRIM(COALESCE(%1, ''))").arg(idNum);
    // The check is made on the last character after trailing blanks are trimmed: "12345" gives
    // 'I', "12345B" gives 'O'.
    return QStringLiteral("(CASE WHEN SUBSTR(%1, LENGTH(%1), 1) IN ('0', '1', '2', '3', '4', '5', '6', '7', '8', '9') "
                          "THEN 'I' ELSE 'O' END)")
        .arg(id);
}

QString personSql(const QString& code, const QString& name) {
    return QStringLiteral("(CASE WHEN TRIM(COALESCE(%1, '')) = '' THEN '(NONE)' "
                          "WHEN TRIM(COALESCE(%2, '')) IN ('', ',') THEN TRIM(%1) ELSE TRIM(%2) END)")
        .arg(code, name);
}

} // namespace server
