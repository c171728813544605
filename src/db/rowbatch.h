#pragma once
// One-row INSERTs held back to be written together. A save writes many rows
// of a few statements (a charge row and a request row a line); held, the
// rows of one table go to the server as one multi-row INSERT, which costs
// one round trip where each row cost one.
//
// Only rows whose writing together cannot differ from writing them one by
// one are held: a plain "INSERT INTO t (...) VALUES (...)" and nothing after
// the values, whose values read no table that held rows write (itself
// included). Rows of one table written with the same column list go in one
// INSERT in the order they came, whatever their values' expressions (an
// exam's charge row and its fee's, whose description each statement reads
// its own way). The held rows are written table by table in the order the
// tables first came; the tables have no triggers or references between
// them, so the order between tables does not matter.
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
    // read its table, and no row of its table is held with another column
    // list (a table's rows keep their order: readers list them by their key).
    bool accepts(const QString& sql, const Shape& shape) const;
    // Holds a row (accepts() must be true for it).
    void add(const QString& sql, const Shape& shape, const QVariantList& values);

    // The statements that write the held rows, in order, each with at most
    // `maxValues` values (at least one row each); the batch is empty after.
    // A lone row goes as the statement it came in.
    struct Statement {
        QString table;
        QString sql;
        QVariantList values;
        int rows = 0;
    };
    QList<Statement> take(int maxValues);
    void clear() { groups_.clear(); }

private:
    // The statements of a group's rows: each its text and its values' list.
    struct Form {
        QString sql, tuple;
    };
    struct Row {
        int form;
        QVariantList values;
    };
    // The held rows of one table and column list, in the order they came.
    struct Group {
        QString table, head;
        QList<Form> forms;
        QList<Row> rows;
    };
    QList<Group> groups_;
};

} // namespace db
