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
//
// A plain "UPDATE t SET ..." whose count nobody reads (a save's note on a
// row of another table) waits with the rows too, when it reads and writes no
// table a held statement writes and no held statement reads its table: then
// it cannot see or change what they write, nor they what it writes, so it
// may go with them. Held statements are written in the order they first
// came; a row that comes after an update joins its table's earlier rows.
#include <QList>
#include <QString>
#include <QStringList>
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

    // The table a plain "UPDATE t SET ..." writes; nullopt for any other
    // statement (one that returns rows included).
    static std::optional<QString> updatedTable(const QString& sql);
    // Whether the update may wait with the statements held: it names no
    // table they write (its own included: two updates of a table keep their
    // order), and none of them reads its table.
    bool acceptsUpdate(const QString& sql, const QString& table) const;
    // Holds an update (acceptsUpdate() must be true for it). `what` names
    // what it writes where a failure to write it is told ("the
    // activity-log entry"); empty: one of the save's rows.
    void addUpdate(const QString& sql, const QString& table, const QVariantList& values, const QString& what = {});

    // The statements that write the held rows, in order, each with at most
    // `maxValues` values (at least one row each); the batch is empty after.
    // A lone row goes as the statement it came in, an update as it came.
    struct Statement {
        QString table;
        QString sql;
        QVariantList values;
        int rows = 0; // rows inserted (0 for an update)
        QStringList what; // what it writes, as a failure to write it is told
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
    // The held rows of one table and column list, in the order they came;
    // or a held update: its text as head and as its one form, one row of
    // its values.
    struct Group {
        QString table, head;
        QList<Form> forms;
        QList<Row> rows;
        bool update = false;
        QString what; // an update's (addUpdate)
    };
    QList<Group> groups_;
};

} // namespace db
