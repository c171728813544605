/*
 * Keeps one process-wide table of procedures under the key procedures::key derives from a name, so
 * every registration and lookup of one name meets the same entry whatever its case or prefix. add
 * refuses a taken key and replace a missing one; a streaming procedure is stored wrapped in
 * Gathered, which streamOf recognises through std::function::target, so once replace has put
 * another callable in its place streamOf gives nullptr.
 */
#include "procedures.h"

#include <QHash>
#include <stdexcept>

#include "connection.h"

namespace db {

namespace {
// The registered form of a streaming procedure: called as a plain
// procedure it gathers its rows.
struct Gathered {
    StreamProcedure stream;
    // Runs the stream procedure for its RowStream and lets the connection read it, each row copied
    // into the list; the field names are the ones readStream returns.
    Recordset operator()(Connection& c, const QStringList& args) const {
        QList<QVariantList> rows;
        const QStringList fields = c.readStream(stream(c, args), [&](const QVariantList& row) { rows << row; });
        return Recordset(fields, rows);
    }
};

QHash<QString, Procedure>& table() {
    static QHash<QString, Procedure> t;
    return t;
}
} // namespace

// Example: "Vizivedur..dbo.spX" loses everything up to the last ".." ("dbo.spX"), then up to the
// last dot ("spX"), and is upper-cased: "SPX".
QString procedures::key(const QString& name) {
    QString n = name.trimmed();
    const int dots = n.lastIndexOf(QLatin1String(".."));
    if (dots >= 0) n = n.mid(dots + 2);
    const int dot = n.lastIndexOf(QLatin1Char('.')); // dbo.spX
    if (dot >= 0) n = n.mid(dot + 1);
    return n.toUpper();
}

void procedures::add(const QString& name, Procedure p) {
    const QString k = key(name);
    if (table().contains(k))
        throw std::logic_error(QStringLiteral("The server procedure %1 is registered twice.").arg(k).toStdString());
    table().insert(k, std::move(p));
}

Procedure procedures::replace(const QString& name, Procedure p) {
    auto it = table().find(key(name));
    if (it == table().end())
        throw std::logic_error(QStringLiteral("The server procedure %1 is not registered: nothing to replace.")
                                   .arg(key(name))
                                   .toStdString());
    std::swap(it.value(), p);
    return p;
}

void procedures::addStream(const QString& name, StreamProcedure p) { add(name, Gathered{std::move(p)}); }

const StreamProcedure* procedures::streamOf(const Procedure& p) {
    const Gathered* g = p.target<Gathered>();
    return g ? &g->stream : nullptr;
}

void procedures::clear() { table().clear(); }

const Procedure* procedures::find(const QString& name) {
    auto it = table().constFind(key(name));
    return it == table().constEnd() ? nullptr : &it.value();
}

Recordset singleValue(const QString& field, const QVariant& value) { return Recordset({field}, {QVariantList{value}}); }

} // namespace db
