/*
 * Turns the text arguments of procedures into bound values and builds SQL fragments for name
 * matching, paging, doctors' names and ages. Blank number text counts as absent, and text that is
 * not a number throws a statement error. Name matches compare a column normalised in SQL with
 * argument text run through Unbackticked, so backticks and apostrophes agree on both sides.
 * Fragments carry ? placeholders whose values come back in order, inside a Match or appended to
 * the caller's list.
 */
#include "procargs.h"

#include <db/error.h>
#include <db/like.h>
#include <platform/backtick.h>
#include <platform/convert.h>
#include <platform/money.h>

namespace server {

namespace {
// The number text of an argument; nullopt when it is empty.
std::optional<QString> numberText(const QString& text, const char* what) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    if (!platform::IsNumeric(t))
        throw db::Error(db::Error::Statement,
                        QStringLiteral("The %1 \"%2\" is not a number.").arg(QLatin1String(what), t));
    return t;
}
} // namespace

QVariant amountArg(const QString& text, const char* what, bool emptyIsNull) {
    const auto t = numberText(text, what);
    // Blank text gives null only when emptyIsNull is set; otherwise it gives a default Money
    // value.
    if (!t) return emptyIsNull ? QVariant() : platform::Money().toVariant();
    return platform::Money::fromNumber(*t).toVariant();
}

QVariant quantityArg(const QString& text, const char* what, bool emptyIsNull) {
    const auto t = numberText(text, what);
    if (!t) return emptyIsNull ? QVariant() : QVariant(0.0);
    return platform::Val(*t);
}

QString prefixPattern(const QString& text) {
    return db::likePattern(platform::Unbackticked(text.trimmed()), db::LikeMatch::Prefix);
}
QString containsPattern(const QString& text) {
    return db::likePattern(platform::Unbackticked(text.trimmed()), db::LikeMatch::Contains);
}
QString plainName(const QString& text) { return platform::Unbackticked(text.trimmed()); }
QString normalisedColumn(const QString& col) {
    // The '''' literal is one apostrophe, so stored backticks compare as apostrophes. COALESCE
    // lets a null column compare as '', and UPPER makes the match case-blind.
    return QStringLiteral("UPPER(REPLACE(COALESCE(%1, ''), '`', ''''))").arg(col);
}
QString likeColumn(const QString& col) {
    return normalisedColumn(col) + QStringLiteral(" LIKE UPPER(?) " VIZIVEDUR_LIKE_ESCAPE);
}
QString equalsColumn(const QString& col) { return normalisedColumn(col) + QStringLiteral(" = UPPER(?)"); }

QString searchKey(const db::Connection& c, const QString& col) {
    // The bytewise collation makes the range test in keyStartsWith order strings by bytes, not by
    // locale.
    return QLatin1Char('(') + normalisedColumn(col) + c.dialect().bytewiseCollation() + QLatin1Char(')');
}

Match keyEquals(const db::Connection& c, const QString& col, const QString& text) {
    return {searchKey(c, col) + QStringLiteral(" = UPPER(?)"), {plainName(text)}};
}

Match keyStartsWith(const db::Connection& c, const QString& col, const QString& text) {
    // Every text that starts with S lies in [S, S + U+10FFFF) when compared by
    // bytes (no stored name holds that highest character).
    static const QString highest = QString::fromUcs4(U"\U0010FFFF");
    const QString key = searchKey(c, col);
    const QString start = plainName(text);
    // The start text is bound twice and the highest character once. For "san" the test is key >=
    // 'SAN' AND key < 'SAN' followed by U+10FFFF, which keeps "SANTOS, MARIA" and drops "SAO".
    return {QStringLiteral("(%1 >= UPPER(?) AND %1 < (UPPER(?) || ?))").arg(key), {start, start, highest}};
}

Match textContains(const QString& col, const QString& text) { return {likeColumn(col), {containsPattern(text)}}; }

QString pageClause(const QStringList& a, int first, QVariantList& args) {
    // Paging is off only when both texts are blank. If just one is blank, toLongLong fails on it
    // and the error below is thrown.
    if (a.value(first).trimmed().isEmpty() && a.value(first + 1).trimmed().isEmpty()) return {};
    bool okFrom = false, okCount = false;
    const qlonglong from = a.value(first).trimmed().toLongLong(&okFrom);
    const qlonglong count = a.value(first + 1).trimmed().toLongLong(&okCount);
    if (!okFrom || !okCount || from < 0 || count <= 0)
        throw db::Error(db::Error::Statement,
                        QStringLiteral("The page \"%1\", \"%2\" is not a first row and a row count.")
                            .arg(a.value(first), a.value(first + 1)));
    // Count is bound before offset to match LIMIT ? OFFSET ?, so "20","10" gives LIMIT 10 OFFSET
    // 20.
    args << count << from;
    return QStringLiteral(" LIMIT ? OFFSET ?");
}

std::optional<QDate> dateArg(const QString& text) {
    QString t = text;
    // Slashes and underscores are stripped only on this copy, so an unfilled mask such as
    // "__/__/____" counts as no date. The conversion still reads the original text.
    t.remove(QLatin1Char('/')).remove(QLatin1Char('_'));
    if (platform::Trim(t).isEmpty()) return std::nullopt;
    try {
        return platform::CDate(platform::Trim(text)).date();
    } catch (const platform::ConversionError&) {
        throw db::Error(db::Error::Statement,
                        QStringLiteral("The date \"%1\" is not valid.").arg(platform::Trim(text)));
    }
}

QString doctorsName(const QString& last, const QString& first, const QString& middle) {
    QString name = last.trimmed();
    // Gives "Cruz, Ana B" for all three parts, and "Ana B" when the last name is blank.
    if (!first.trimmed().isEmpty()) name += (name.isEmpty() ? "" : ", ") + first.trimmed();
    if (!middle.trimmed().isEmpty()) name += (name.isEmpty() ? "" : " ") + middle.trimmed();
    return name;
}

int ageAt(const QVariant& birth, const QDate& today) {
    const QDate b = birth.toDate();
    if (!b.isValid()) return -1;
    int age = today.year() - b.year();
    // When this year's birthday is still ahead, one is taken off; someone born in June is one year
    // younger in May.
    if (today < b.addYears(age)) --age;
    return age;
}

db::Recordset withAge(db::Connection& c, const db::Recordset& r) {
    QStringList fields = r.fieldNames();
    fields << QStringLiteral("Age");
    const int birth = r.indexOf(QStringLiteral("BirthDate"));
    const QDate today = c.serverNow().date();
    QList<QVariantList> rows;
    rows.reserve(r.rowCount());
    for (const QVariantList& row : r.rows()) {
        QVariantList out = row;
        // Without a BirthDate column, or with a birth value that is not a valid date, Age is null.
        const int age = birth >= 0 ? ageAt(row.value(birth), today) : -1;
        out << (age >= 0 ? QVariant(QString::number(age)) : QVariant());
        rows << out;
    }
    return db::Recordset(fields, rows);
}

QString openWardLine(const QString& alias) {
    // The alias is used with its trailing dot, as in "w.", and a blank alias names the bare
    // column.
    return QStringLiteral("COALESCE(%1RecordStatus, '') IN ('', 'P')").arg(alias);
}

QString doctorNameSql(const QString& alias) {
    const auto part = [&](const char* column) {
        return QStringLiteral("TRIM(COALESCE(%1.%2, ''))").arg(alias, QLatin1String(column));
    };
    // Parts are ordered first, middle, last and joined by single spaces, skipping blank parts.
    // doctorsName uses the "last, first middle" order instead.
    return QStringLiteral("TRIM(%1 || CASE WHEN %2 = '' THEN '' ELSE ' ' || %2 END || "
                          "CASE WHEN %3 = '' THEN '' ELSE ' ' || %3 END)")
        .arg(part("FirstName"), part("MiddleName"), part("LastName"));
}

QString doctorPrintNameSql(const QString& code, const QString& shown) {
    // Both an unknown code and an all-blank name fall back to the shown text.
    return QStringLiteral("COALESCE((SELECT NULLIF(%1, '') FROM tbCoDoctor pn WHERE pn.DoctorID = TRIM(%2)), %3)")
        .arg(doctorNameSql(QStringLiteral("pn")), code, shown);
}

} // namespace server
