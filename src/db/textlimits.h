#pragma once
// Which column each value of a statement is written into, so that a text
// longer than its column, or a number larger than it holds, is refused with a
// message that names the column, the same on both backends (SQLite holds
// neither to the declared type; PostgreSQL refuses them without saying which
// column).
#include <QList>
#include <QString>
#include <QVariant>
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

// The digits of a fixed-point type ("NUMERIC(12,2)", "numeric(12, 2)",
// "DECIMAL(9,4)"): it holds a value that, rounded to `scale` decimals, has at
// most precision - scale digits before the point.
struct NumericDigits {
    int precision = 0, scale = 0;
};

// A column's declared limit as the catalogue is kept, in one number: a text
// type's length (> 0), a fixed-point type's digits (< 0, see numericDigitsOf);
// 0 for any other type.
int declaredLimit(const QString& type);
// The digits a declared limit stands for; nullopt for a text length or none.
std::optional<NumericDigits> numericDigitsOf(int limit);

// A number bound for a column of these digits that the column cannot hold
// (PostgreSQL refuses it, SQLite would keep it whole): the value as text for a
// message; nullopt when it fits or is no number (the database judges that).
std::optional<QString> beyondDigits(const QVariant& value, NumericDigits digits);
// A number bound for a column of these digits with more decimals than the
// column keeps: the value rounded to them as PostgreSQL rounds a number
// into the column (its decimal text, half away from zero), of the same type
// (a double, or a text); nullopt when it needs no rounding or is no number.
// SQLite keeps what it is given: values are rounded before either sees them.
std::optional<QVariant> roundedToScale(const QVariant& value, NumericDigits digits);
// The largest value such a column holds, as text ("9999999999.99").
QString largestOf(NumericDigits digits);

} // namespace db
