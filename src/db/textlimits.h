#pragma once
// Which column each value of a statement is written into, so that a text
// longer than its column is refused with a message that names the column,
// the same on both backends (SQLite does not hold a text to its declared
// length; PostgreSQL refuses it without saying which column).
#include <QList>
#include <QString>
#include <optional>

namespace db {

struct ParamColumn {
    int param = 0; // the index of the statement's "?"
    QString column;
};

// The table an INSERT or UPDATE writes and, for each "?" that stands alone as
// a column's value ("INSERT INTO t (a, b) VALUES (?, ?), (?, ?)", "UPDATE t SET
// a = ?, b = ? WHERE ..."), its column. Values inside expressions are not
// mapped. Nullopt for any other statement.
struct ParamTargets {
    QString table;
    QList<ParamColumn> columns;
};
std::optional<ParamTargets> paramTargets(const QString& sql);

// The index just past the parenthesised list that opens at `open`, quoted
// texts skipped; -1 when it does not close.
int pastSqlList(const QString& sql, int open);

// The declared length of a text type ("VARCHAR(50)", "character varying(50)",
// "CHAR(1)", "NVARCHAR(20)"); 0 for any other type.
int declaredTextLength(const QString& type);

} // namespace db
