#pragma once
// One-row INSERTs held back to be written together. A save writes many rows
// of a few statements (a charge row and a request row a line); held, the
// rows of one statement go to the server as one multi-row INSERT, which
// costs one round trip where each row cost one.
//
// Only rows whose writing together cannot differ from writing them one by
// one are held: a plain "INSERT INTO t (...) VALUES (...)" and nothing after
// the values, whose values read no table that held rows write (itself
// included). The held rows are written in the order their statements first
// came, the rows of each table in the order they came; the tables have no
// triggers or references between them, so the order between tables does not
// matter.
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

namespace db {

class RowBatch {
public:
    // The parts of a one-row INSERT: the target table, the statement up to
    // and including VALUES, and the values' parenthesised list.
    struct Shape {
        QString table, head, tuple;
    };
    // Nullopt when the statement is not a plain one-row INSERT.
    static std::optional<Shape> shapeOf(const QString& sql);

    bool isEmpty() const { return groups_.isEmpty(); }
    // Whether a row of this statement may wait with the rows held: its
    // values read no table a held row (or it) writes, no held row's values
    // read its table, and no row of its table is held by another statement
    // (a table's rows keep their order: readers list them by their key).
    bool accepts(const QString& sql, const Shape& shape) const;
    // Holds a row (accepts() must be true for it).
    void add(const QString& sql, const Shape& shape, const QVariantList& values);

    // The statements that write the held rows, in order, each with at most
    // `maxValues` values (at least one row each); the batch is empty after.
    struct Statement {
        QString table;
        QString sql;
        QVariantList values;
        int rows = 0;
    };
    QList<Statement> take(int maxValues);
    void clear() { groups_.clear(); }

private:
    struct Group {
        QString sql;
        Shape shape;
        QList<QVariantList> rows;
    };
    QList<Group> groups_;
};

} // namespace db
