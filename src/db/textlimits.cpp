/*
 * Reads SQL text without parsing it: scanTopLevel walks the characters outside single-quoted texts
 * while counting open parentheses, and pastSqlList, splitTopLevel, placeholders and keywordAt are
 * built on it. paramTargets uses them to pair each "?" that stands alone as a value with the
 * column it fills in an INSERT's VALUES or an UPDATE's SET. declaredLimit folds a declared text
 * length or a numeric precision and scale into one int that numericDigitsOf unfolds, and
 * beyondDigits, roundedToScale and largestOf test and shape values for such numeric digits.
 */
#include "textlimits.h"

#include <platform/money.h>

#include <QLocale>
#include <QRegularExpression>
#include <QStringView>
#include <algorithm>
#include <cmath>

namespace db {

namespace {

// Calls step(i, c, depth) for each character of [begin, end) outside quoted
// texts (a doubled quote closes and reopens), depth being the parentheses
// open around it (a "(" counts after itself, a ")" before), until step
// returns true; returns where it stopped, or end.
template <typename Step> int scanTopLevel(const QString& sql, int begin, int end, Step step) {
    // Example: scanning "(a, f(b), 'x)')" from its first "(", that "(" is seen at depth 0, f's "("
    // at 1, its ")" at 1, the quoted ")" not at all, and the last ")" at 0, which is where
    // pastSqlList stops.
    int depth = 0;
    bool quoted = false;
    for (int i = begin; i < end; ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            continue;
        }
        if (quoted) continue;
        if (c == QLatin1Char(')')) --depth;
        if (step(i, c, depth)) return i;
        if (c == QLatin1Char('(')) ++depth;
    }
    return end;
}

// The positions of the statement's "?" outside quoted texts, in order.
QList<int> placeholders(const QString& sql) {
    QList<int> out;
    // Every "?" counts, inside parentheses too, so a mark's place in this list is the parameter's
    // index in the statement.
    scanTopLevel(sql, 0, int(sql.size()), [&](int i, QChar c, int) {
        if (c == QLatin1Char('?')) out << i;
        return false;
    });
    return out;
}

struct Range {
    int begin = 0, end = 0;
};

// Splits [begin, end) at the commas outside parentheses and quoted texts.
QList<Range> splitTopLevel(const QString& sql, int begin, int end) {
    QList<Range> parts;
    int start = begin;
    scanTopLevel(sql, begin, end, [&](int i, QChar c, int depth) {
        // Example: "a, f(b, c), 'x,y'" splits into three parts; the comma inside f( ) is not at
        // depth 0 and the quoted one is never seen.
        if (c == QLatin1Char(',') && depth == 0) {
            parts << Range{start, i};
            start = i + 1;
        }
        return false;
    });
    parts << Range{start, end};
    return parts;
}

int skipBlanks(const QString& sql, int i) {
    while (i < sql.size() && sql.at(i).isSpace()) ++i;
    return i;
}

// The "?" standing alone in [begin, end), as a parameter index; -1 otherwise.
int loneParam(const QString& sql, const Range& r, const QList<int>& marks) {
    const QStringView text = QStringView(sql).mid(r.begin, r.end - r.begin).trimmed();
    // Only a part that is exactly "?" once trimmed maps to a parameter: "? + 1" or "COALESCE(?,
    // 0)" give -1.
    if (text != QLatin1String("?")) return -1;
    // The first "?" from the part's start is the lone one, and its place among the marks is its
    // parameter index: in "VALUES (?, 'a', ?)" the third part gives 1.
    const int at = int(sql.indexOf(QLatin1Char('?'), r.begin));
    const auto found = std::lower_bound(marks.begin(), marks.end(), at); // marks are in order
    return found != marks.end() && *found == at ? int(found - marks.begin()) : -1;
}

// The first top-level keyword of `words` in [begin, end) outside quotes and
// parentheses; `end` when none.
int keywordAt(const QString& sql, int begin, int end, const QStringList& words) {
    const auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    return scanTopLevel(sql, begin, end, [&](int i, QChar, int depth) {
        // A keyword must start a word at depth 0 and end at a non-word character or at the end, so
        // WHERE is not found in "NOWHERE", in "WHEREAS" or in a parenthesised subquery.
        if (depth != 0 || (i > 0 && isWordChar(sql.at(i - 1)))) return false;
        for (const QString& w : words) {
            const int after = i + int(w.size());
            if (after <= end && QStringView(sql).mid(i, w.size()).compare(w, Qt::CaseInsensitive) == 0 &&
                (after == end || !isWordChar(sql.at(after))))
                return true;
        }
        return false;
    });
}

std::optional<ParamTargets> insertTargets(const QString& sql, const QRegularExpressionMatch& m) {
    const QList<int> marks = placeholders(sql);
    const int open = int(m.capturedEnd()) - 1;
    const int columnsEnd = pastSqlList(sql, open);
    if (columnsEnd < 0) return std::nullopt;
    QStringList columns;
    for (const Range& r : splitTopLevel(sql, open + 1, columnsEnd - 1))
        columns << sql.mid(r.begin, r.end - r.begin).trimmed();
    static const QRegularExpression values(QStringLiteral("\\G\\s*VALUES\\s*(?=\\()"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch v = values.match(sql, columnsEnd);
    if (!v.hasMatch()) return std::nullopt;
    ParamTargets out{m.captured(1), {}};
    int at = int(v.capturedEnd());
    // Walks every tuple of a multi-row VALUES, each tuple's k-th part paired with the k-th column;
    // parameter indexes come from the whole statement's marks, so rows after the first get later
    // indexes. Anything but a comma after a tuple (ON CONFLICT, RETURNING) ends the walk.
    while (at < sql.size() && sql.at(at) == QLatin1Char('(')) {
        const int tupleEnd = pastSqlList(sql, at);
        if (tupleEnd < 0) break;
        const QList<Range> parts = splitTopLevel(sql, at + 1, tupleEnd - 1);
        for (int k = 0; k < parts.size() && k < columns.size(); ++k) {
            const int param = loneParam(sql, parts[k], marks);
            if (param >= 0) out.columns << ParamColumn{param, columns[k]};
        }
        at = skipBlanks(sql, tupleEnd);
        if (at >= sql.size() || sql.at(at) != QLatin1Char(',')) break;
        at = skipBlanks(sql, at + 1);
    }
    return out;
}

std::optional<ParamTargets> updateTargets(const QString& sql, const QRegularExpressionMatch& m) {
    const QList<int> marks = placeholders(sql);
    const int begin = int(m.capturedEnd());
    // The SET list ends at the first top-level WHERE, FROM or RETURNING, or at the statement's
    // end.
    const int end = keywordAt(sql, begin, int(sql.size()),
                              {QStringLiteral("WHERE"), QStringLiteral("FROM"), QStringLiteral("RETURNING")});
    ParamTargets out{m.captured(1), {}};
    for (const Range& r : splitTopLevel(sql, begin, end)) {
        // The first "=" of an assignment separates the column from its value, and only a lone "?"
        // is mapped: "SET a = ?, b = b + ?" maps parameter 0 to a and nothing to b.
        const int eq = int(sql.indexOf(QLatin1Char('='), r.begin));
        if (eq < 0 || eq >= r.end) continue;
        const int param = loneParam(sql, Range{eq + 1, r.end}, marks);
        if (param >= 0) out.columns << ParamColumn{param, sql.mid(r.begin, eq - r.begin).trimmed()};
    }
    return out;
}

} // namespace

int pastSqlList(const QString& sql, int open) {
    const int size = int(sql.size());
    const int close =
        scanTopLevel(sql, open, size, [](int, QChar c, int depth) { return c == QLatin1Char(')') && depth == 0; });
    return close < size ? close + 1 : -1;
}

std::optional<ParamTargets> paramTargets(const QString& sql) {
    static const QRegularExpression insert(QStringLiteral("^\\s*INSERT\\s+INTO\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*\\("),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression update(QStringLiteral("^\\s*UPDATE\\s+([A-Za-z_][A-Za-z0-9_]*)\\s+SET\\s"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = insert.match(sql); m.hasMatch()) return insertTargets(sql, m);
    if (const QRegularExpressionMatch m = update.match(sql); m.hasMatch()) return updateTargets(sql, m);
    return std::nullopt;
}

// Example: "NVARCHAR(40)" and "character varying (40)" give 40; "TEXT" or "VARCHAR(MAX)" give 0.
int declaredTextLength(const QString& type) {
    static const QRegularExpression text(
        QStringLiteral("^\\s*(?:N?VARCHAR|N?CHAR|CHARACTER(?:\\s+VARYING)?)\\s*\\(\\s*(\\d+)\\s*\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = text.match(type);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

namespace {
// A fixed-point type's digits kept as -(precision * kDigitsBase + scale).
constexpr int kDigitsBase = 10000;
} // namespace

// Text lengths come back positive and numeric digits negative, so one int tells them apart:
// NUMERIC(10,2) gives -(10 * 10000 + 2) = -100002 and NUMERIC(5) gives -50000; a precision of
// 10000 or more, a scale above the precision, or any other type gives 0.
int declaredLimit(const QString& type) {
    if (const int length = declaredTextLength(type); length > 0) return length;
    static const QRegularExpression numeric(
        QStringLiteral("^\\s*(?:NUMERIC|DECIMAL)\\s*\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = numeric.match(type);
    if (!m.hasMatch()) return 0;
    const int precision = m.captured(1).toInt(), scale = m.captured(2).toInt();
    if (precision < 1 || precision >= kDigitsBase || scale > precision) return 0;
    return -(precision * kDigitsBase + scale);
}

std::optional<NumericDigits> numericDigitsOf(int limit) {
    if (limit >= 0) return std::nullopt;
    // Example: -100002 unfolds to precision 100002 / 10000 = 10 and scale 100002 % 10000 = 2; 0
    // and text lengths give nullopt.
    return NumericDigits{-limit / kDigitsBase, -limit % kDigitsBase};
}

std::optional<QString> beyondDigits(const QVariant& value, NumericDigits digits) {
    using platform::Money;
    const int whole = digits.precision - digits.scale; // digits before the point
    if (whole + Money::Places > 18) return std::nullopt; // holds every amount
    // Amounts are held exactly (to Money's places); a number beyond Money's
    // range is beyond such a column too.
    constexpr double kBeyondMoney = 9e14;
    std::optional<Money> amount;
    double number = 0;
    // Numbers of any of these types are tested as doubles; a text is read as a Money amount first
    // and as a double only when that fails; any other type is not tested.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: number = value.toDouble(); break;
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        if ((amount = Money::parse(text))) break;
        bool ok = false;
        number = text.toDouble(&ok); // "1E10", or beyond Money's range
        if (!ok) return std::nullopt;
        break;
    }
    default: return std::nullopt;
    }
    if (!amount) {
        if (!std::isfinite(number)) return std::nullopt;
        // At or beyond 9e14 the number is reported as its whole-number text: 1e15 gives
        // "1000000000000000".
        if (std::abs(number) >= kBeyondMoney) return QString::number(number, 'f', 0);
        amount = Money::fromDouble(number);
    }
    // The amount, rounded to the column's decimals (at most Money's), is compared in Money's units
    // against Money::Scale times 10 to the power of the whole digits: for NUMERIC(5,2) that is 3
    // whole digits, so a magnitude below 1000 fits.
    qint64 limit = Money::Scale;
    for (int i = 0; i < whole; ++i) limit *= 10;
    // Rounded to the column's decimals as the database rounds it.
    if (amount->rounded(std::min(digits.scale, Money::Places)).abs().units() < limit) return std::nullopt;
    return amount->toString();
}

namespace {
// A plain decimal text ("-2.675", "12", ".5") rounded half away from zero to
// `scale` decimals; nullopt when it is no such text or has no more decimals.
std::optional<QString> roundedDecimal(const QString& text, int scale) {
    // Example: "-2.675" to 2 decimals: whole "2", fraction "675", the third decimal 5 rounds up,
    // digits "267" become "268" and the result is "-2.68". "9.995" carries through the nines:
    // "999" becomes "1000", giving "10.00".
    qsizetype i = 0;
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative || text.startsWith(QLatin1Char('+'))) i = 1;
    QString whole, fraction;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // One point at most and only ASCII digits besides; a sign past the first character, an
        // exponent or a second point makes it no plain decimal.
        if (ch == QLatin1Char('.') && !point) point = true;
        else if (ch.isDigit() && ch.unicode() < 128) (point ? fraction : whole) += ch;
        else return std::nullopt;
    }
    if (whole.isEmpty() && fraction.isEmpty()) return std::nullopt;
    // A text already within the scale needs no rounding, and nullopt tells the caller to leave the
    // value as it is.
    if (fraction.size() <= scale) return std::nullopt;
    const bool up = fraction.at(scale) >= QLatin1Char('5');
    QString digits = (whole.isEmpty() ? QStringLiteral("0") : whole) + fraction.left(scale);
    if (up) {
        qsizetype k = digits.size() - 1;
        while (k >= 0 && digits.at(k) == QLatin1Char('9')) digits[k--] = QLatin1Char('0');
        if (k < 0) digits.prepend(QLatin1Char('1'));
        else digits[k] = QChar(digits.at(k).unicode() + 1);
    }
    QString out = digits.left(digits.size() - scale);
    if (scale > 0) out += QLatin1Char('.') + digits.right(scale);
    // A result of only zeros drops the minus: "-0.004" to 2 decimals gives "0.00".
    const bool zero = std::all_of(out.cbegin(), out.cend(),
                                  [](QChar ch) { return ch == QLatin1Char('0') || ch == QLatin1Char('.'); });
    return (negative && !zero ? QStringLiteral("-") : QString()) + out;
}
} // namespace

std::optional<QVariant> roundedToScale(const QVariant& value, NumericDigits digits) {
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        // The shortest text that reads back as the same double rounds as it is written: 2.675,
        // whose double lies just below it, gives "2.675" and so 2.68, where rounding the double
        // itself could give 2.67.
        const double number = value.toDouble();
        if (!std::isfinite(number)) return std::nullopt;
        // The text the server is sent for it: its shortest exact decimal.
        const std::optional<QString> text =
            roundedDecimal(QString::number(number, 'f', QLocale::FloatingPointShortest), digits.scale);
        if (!text) return std::nullopt;
        return QVariant(text->toDouble());
    }
    case QMetaType::QString: {
        const std::optional<QString> text = roundedDecimal(value.toString().trimmed(), digits.scale);
        if (!text) return std::nullopt;
        return QVariant(*text);
    }
    default: return std::nullopt;
    }
}

// Example: NUMERIC(5,2) gives "999.99", NUMERIC(2,2) gives "0.99", NUMERIC(3) gives "999".
QString largestOf(NumericDigits digits) {
    const int whole = digits.precision - digits.scale;
    QString text = whole > 0 ? QString(whole, QLatin1Char('9')) : QStringLiteral("0");
    if (digits.scale > 0) text += QLatin1Char('.') + QString(digits.scale, QLatin1Char('9'));
    return text;
}

} // namespace db
