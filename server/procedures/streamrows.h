#pragma once
// Report procedures whose rows stream (db::RowStream): the statement orders
// the rows by the keys the templates group by, computed by the database, and
// the rows' other added columns are made in C++ as each row is read.
#include <db/connection.h>
#include <db/procedures.h>

#include <QHash>
#include <functional>
#include <memory>

namespace server {

// Field positions by name, looked up once per literal (a name is found by
// the address of its text after the first time).
class FieldIndex {
public:
    explicit FieldIndex(const QStringList& names = {}) : names_(names) {}
    const QStringList& names() const { return names_; }
    int operator()(const char* name); // throws db::Error for a field not there

private:
    QStringList names_;
    QHash<const char*, int> found_;
};

// One row being read: the statement's values by name (value, text) and the
// procedure's row being made (out[name]).
class StreamRow {
public:
    StreamRow(FieldIndex& in, FieldIndex& out, const QVariantList& inRow, QVariantList& outRow)
        : in_(in), out_(out), inRow_(inRow), outRow_(outRow) {}
    QVariant value(const char* name) const { return inRow_[in_(name)]; }
    QString text(const char* name) const;
    QVariant& out(const char* name) { return outRow_[out_(name)]; }
    const QVariantList& outRow() const { return outRow_; }

private:
    FieldIndex& in_;
    FieldIndex& out_;
    const QVariantList& inRow_;
    QVariantList& outRow_;
};

// The SELECT list's last two items: the grouping's labels as GroupKey and
// SubKey, compared by their bytes (as the client compared texts), so that
// "ORDER BY GroupKey, SubKey, ..." gives the order on both backends.
QString sortKeys(db::Connection& c, const QString& group, const QString& sub);

// A family's rows: the statement's fields but its last two (GroupKey and
// SubKey, see sortKeys), then `added` (GroupKey and SubKey among them, taken
// from the statement; the others made by `fill`, which returns false to
// leave the row out).
db::RowStream keyedStream(const QString& sql, const QVariantList& params, const QStringList& added,
                          std::function<bool(StreamRow&)> fill);

// The stream of a procedure registered with db::procedures::addStream.
db::RowStream streamOf(db::Connection& c, const QString& procedure, const QStringList& args);

// The stream's rows that `keep` keeps (it reads the procedure's row: row.outRow()).
db::RowStream kept(db::RowStream s, std::function<bool(FieldIndex& fields, const QVariantList& row)> keep);

// Writes a stream's rows into a table with one statement in the database:
// "INSERT INTO `into` SELECT `values` FROM (the stream's statement) s
// `joins`". `values` reads the statement's fields as s.Field; its own ?s
// take `valueParams` (they come before the statement's). Only the
// statement's fields are there: the stream's columns made in C++ and the
// rows its C++ would leave out are not, so it serves streams whose
// statement alone selects the rows.
void insertFromStream(db::Connection& c, const QString& into, const QString& values, const QVariantList& valueParams,
                      const db::RowStream& s, const QString& joins = {});

// SQL fragments shared by the families.
// "I" for an admission number ending in a digit, "O" otherwise.
QString patientTypeSql(const QString& idNum);
// A person's label: "(NONE)" without a code, else the name, or the code
// where the name is empty or only ",".
QString personSql(const QString& code, const QString& name);

} // namespace server
