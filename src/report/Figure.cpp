/*
 * Implements Figure, a number held either exactly as a Money count of units or as a double. Each
 * operation works on the raw unit counts in __int128, so nothing overflows before unitsFit checks
 * that the result fits a qint64 and stays exact only when the result is a whole number of units.
 * In every other case it falls back to doubles, and since the exact path needs both operands
 * exact, a figure that has become a double never turns exact again. Conversion from data tries
 * integer, round-tripped double or plain decimal text before settling on a double.
 */
#include "Figure.h"

#include <db/recordset.h>
#include <platform/convert.h>

#include <QRegularExpression>
#include <limits>

namespace report {

namespace {

using platform::Money;

// Ten-thousandths as an amount, when they fit.
std::optional<Money> unitsFit(__int128 units) {
    // The range is symmetric and leaves out the lowest qint64, so negating any exact figure stays
    // in range.
    if (units > std::numeric_limits<qint64>::max() || units < -std::numeric_limits<qint64>::max()) return std::nullopt;
    return Money::fromUnits(qint64(units));
}

} // namespace

Figure Figure::exact(Money amount) {
    Figure f;
    f.exact_ = amount;
    return f;
}

Figure Figure::approximate(double value) {
    Figure f;
    // Clearing is needed because a new Figure starts as exact zero.
    f.exact_.reset();
    f.approx_ = value;
    return f;
}

Figure Figure::of(const QVariant& value) {
    // A null or invalid value counts as exact zero.
    if (value.isNull() || !value.isValid()) return Figure();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    // Whole numbers, and bools as 0 or 1, become n times Scale units; those too large to fit
    // become doubles.
    case QMetaType::Bool: {
        const qint64 n = value.toLongLong();
        if (const auto m = unitsFit(__int128(n) * Money::Scale)) return exact(*m);
        return approximate(double(n));
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        // An amount read from a REAL or NUMERIC column is the double nearest
        // to it; any other double stays as it is.
        const double d = value.toDouble();
        const Money m = Money::fromDouble(d);
        // The figure is exact only when the amount made from d converts back to exactly d.
        return m.toDouble() == d ? exact(m) : approximate(d);
    }
    default: return ofText(db::Recordset::textOf(value));
    }
}

Figure Figure::ofText(const QString& text) {
    // This accepts an optional sign with up to four decimals, or a leading dot with one to four:
    // "-1234.5" and " .25 " match, while "1,234.50" or "0.12345" go to Val and become doubles.
    static const QRegularExpression plain(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d{0,4})?|\\.\\d{1,4})\\s*$"));
    if (plain.match(text).hasMatch())
        if (const auto m = Money::parse(text)) return exact(*m);
    return approximate(platform::Val(text));
}

Figure Figure::operator-() const { return exact_ ? exact(-*exact_) : approximate(-approx_); }

Figure Figure::operator+(const Figure& o) const {
    if (exact_ && o.exact_)
        if (const auto m = unitsFit(__int128(exact_->units()) + o.exact_->units())) return exact(*m);
    return approximate(toDouble() + o.toDouble());
}

Figure Figure::operator*(const Figure& o) const {
    if (exact_ && o.exact_) {
        const __int128 p = __int128(exact_->units()) * o.exact_->units();
        // A product of unit counts carries Scale twice, so it must divide evenly: 1.5 × 2.25 gives
        // 3.375 exactly, but 0.0001 × 0.0001 is 1 unit² and becomes a double.
        if (p % Money::Scale == 0)
            if (const auto m = unitsFit(p / Money::Scale)) return exact(*m);
    }
    return approximate(toDouble() * o.toDouble());
}

Figure Figure::operator/(const Figure& o) const {
    // A zero divisor, exact or double, gives exact zero.
    if (o.toDouble() == 0) return Figure();
    if (exact_ && o.exact_) {
        const __int128 n = __int128(exact_->units()) * Money::Scale;
        // The dividend is scaled up so the quotient comes out in units: 1 / 4 gives 0.25 exactly,
        // while 1 / 3 leaves a remainder and becomes a double.
        if (n % o.exact_->units() == 0)
            if (const auto m = unitsFit(n / o.exact_->units())) return exact(*m);
    }
    return approximate(toDouble() / o.toDouble());
}

QString Figure::format(const QString& pattern) const {
    // "request|requests": the number, a blank and the word that goes with it.
    if (const qsizetype bar = pattern.indexOf(QLatin1Char('|')); bar >= 0)
        return format(QString()) + QLatin1Char(' ') + (toDouble() == 1 ? pattern.left(bar) : pattern.mid(bar + 1));
    if (exact_) {
        if (!pattern.isEmpty()) return exact_->format(pattern);
        // Whole amounts print with no grouping, so 1234567 gives "1234567", while 1234.5 gives
        // "1,234.50".
        if (exact_->units() % Money::Scale == 0) return QString::number(exact_->units() / Money::Scale);
        return exact_->format(QStringLiteral("#,##0.00"));
    }
    const double v = approx_;
    if (!pattern.isEmpty()) return platform::Format(v, pattern);
    // Whole doubles print the same way as whole exact amounts.
    if (v == qRound64(v)) return QString::number(qRound64(v));
    return platform::Format(v, QStringLiteral("#,##0.00"));
}

} // namespace report
