#pragma once
// A client-side recordset: all rows are fetched at once, the row count is
// known, fields are found by name (case-insensitive) or index. Values read as
// text give empty text for a null; dates and times read as text have one
// format on every backend: "yyyy-MM-dd HH:mm:ss" (date-only values
// "yyyy-MM-dd", times "HH:mm:ss").
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>

namespace db {

class Recordset {
public:
    Recordset() = default;
    Recordset(const QStringList& fields, const QList<QVariantList>& rows);

    int rowCount() const { return rows_.size(); }
    int RecordCount() const { return rowCount(); }
    int fieldCount() const { return fields_.size(); }
    QString fieldName(int i) const { return fields_.value(i); }
    const QStringList& fieldNames() const { return fields_; }
    bool hasField(const QString& name) const;
    bool isEmpty() const { return rows_.isEmpty(); }

    // Cursor: starts on the first row; eof() past the last, bof() before the first.
    bool eof() const { return rows_.isEmpty() || pos_ >= rows_.size(); }
    bool bof() const { return rows_.isEmpty() || pos_ < 0; }
    void moveFirst() { pos_ = 0; }
    void moveLast() { pos_ = rows_.size() - 1; }
    void moveNext() {
        if (pos_ < rows_.size()) ++pos_;
    }
    void movePrevious() {
        if (pos_ >= 0) --pos_;
    }
    int position() const { return pos_; } // 0-based current row
    void setPosition(int row) { pos_ = row; }

    // Current row. A field name that does not exist throws db::Error.
    QVariant value(const QString& name) const;
    QVariant value(int field) const;
    QString text(const QString& name) const;
    QString text(int field) const;
    bool isNull(const QString& name) const;
    bool isNull(int field) const;
    // Typed getters: a null or a text that does not convert throws
    // platform::ConversionError, as the original's conversions did.
    int toInt(const QString& name) const;
    double toDouble(const QString& name) const;
    bool toBool(const QString& name) const;
    QDateTime toDateTime(const QString& name) const;

    // Any row, without moving the cursor.
    QVariant valueAt(int row, int field) const { return rows_.value(row).value(field); }
    QString textAt(int row, const QString& name) const;
    const QList<QVariantList>& rows() const { return rows_; }

    int indexOf(const QString& name) const; // -1 when absent

    // Text of a value by the rules above.
    static QString textOf(const QVariant& v);

private:
    int require(const QString& name) const;
    const QVariantList& current() const;

    QStringList fields_;
    QHash<QString, int> index_; // upper-cased name -> column
    QList<QVariantList> rows_;
    int pos_ = 0;
};

} // namespace db
