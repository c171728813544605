/*
 * Implements the recordset's lookups and reads: the constructor builds an upper-cased name index,
 * named reads go through require, which throws db::Error for an unknown name, and reads of the
 * current row go through current, which throws when the cursor is off the rows. The typed getters
 * refuse a null with platform::ConversionError and convert the value's textOf text, so a date or a
 * double is converted from the same text that text() gives.
 */
#include "recordset.h"
#include "error.h"

#include <platform/convert.h>

namespace db {

Recordset::Recordset(const QStringList& fields, const QList<QVariantList>& rows) : fields_(fields), rows_(rows) {
    // Filled from the last column to the first, so when two names differ only in case the first
    // column wins: fields "id" and "ID" index "ID" as column 0.
    for (int i = fields_.size() - 1; i >= 0; --i) index_.insert(fields_[i].toUpper(), i);
}

bool Recordset::hasField(const QString& name) const { return indexOf(name) >= 0; }

int Recordset::indexOf(const QString& name) const { return index_.value(name.toUpper(), -1); }

int Recordset::require(const QString& name) const {
    const int i = indexOf(name);
    if (i < 0)
        throw Error(Error::Statement, QStringLiteral("Item cannot be found in the collection corresponding to the "
                                                     "requested name or ordinal. (%1)")
                                          .arg(name));
    return i;
}

// setPosition may put the cursor anywhere; a position below 0 counts as bof and one at or past the
// row count as eof, so both are refused here.
const QVariantList& Recordset::current() const {
    if (eof() || bof())
        throw Error(Error::Statement, QStringLiteral("Either BOF or EOF is True, or the current record has been "
                                                     "deleted."));
    return rows_[pos_];
}

QVariant Recordset::value(const QString& name) const { return current().value(require(name)); }
QVariant Recordset::value(int field) const {
    if (field < 0 || field >= fields_.size())
        throw Error(Error::Statement, QStringLiteral("Field index %1 out of range").arg(field));
    return current().value(field);
}

QString Recordset::text(const QString& name) const { return textOf(value(name)); }
QString Recordset::text(int field) const { return textOf(value(field)); }
bool Recordset::isNull(const QString& name) const { return value(name).isNull(); }
bool Recordset::isNull(int field) const { return value(field).isNull(); }

// A row out of range reads as an empty row and gives empty text; an unknown name still throws.
QString Recordset::textAt(int row, const QString& name) const { return textOf(rows_.value(row).value(require(name))); }

namespace {
QString nullFailure(const QString& name) { return QStringLiteral("Invalid use of Null (%1)").arg(name); }
} // namespace

int Recordset::toInt(const QString& name) const {
    const QVariant v = value(name);
    if (v.isNull()) throw platform::ConversionError(nullFailure(name));
    return platform::CLng(textOf(v));
}

double Recordset::toDouble(const QString& name) const {
    const QVariant v = value(name);
    if (v.isNull()) throw platform::ConversionError(nullFailure(name));
    return platform::CDbl(textOf(v));
}

bool Recordset::toBool(const QString& name) const {
    const QVariant v = value(name);
    if (v.isNull()) throw platform::ConversionError(nullFailure(name));
    return platform::CBool(textOf(v));
}

QDateTime Recordset::toDateTime(const QString& name) const {
    const QVariant v = value(name);
    if (v.isNull()) throw platform::ConversionError(nullFailure(name));
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    // A date alone becomes the start of that day in local time.
    if (v.typeId() == QMetaType::QDate) return v.toDate().startOfDay();
    return platform::CDate(textOf(v));
}

QString Recordset::textOf(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    // Fifteen significant digits: 1.0/3 gives "0.333333333333333", and 1e20 gives "1e+20".
    case QMetaType::Double:
    case QMetaType::Float: return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QByteArray: return QString::fromUtf8(v.toByteArray());
    default: return v.toString();
    }
}

} // namespace db
