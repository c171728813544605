/*
 * Holds amounts as a signed count of ten-thousandths, reads them in from text, doubles and
 * variants, and writes them back out as text. It also multiplies, divides and rounds them. Every
 * text input goes through parseUnits, which splits a sign, whole digits and fraction digits with a
 * regular expression; unitsOf then scales these and rounds on the fifth decimal. Products and
 * quotients are widened to __int128 and brought back with divRound, which rounds half away from
 * zero. rounded() also offers half to even, and toString and toFixed both print through rounded().
 */
#include <platform/money.h>

#include <platform/convert.h>

#include <QRegularExpression>
#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

// Gives 1 for n of 0 or less; rounded() calls it only with 0 to 4.
constexpr qint64 pow10(int n) {
    qint64 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// value / divisor rounded half away from zero (divisor > 0).
qint64 divRound(__int128 value, __int128 divisor) {
    // The divisor must be positive: the sign is taken off the value and put back after rounding.
    // For example, -7 / 2 gives a = 7 and q = 3, the rest 1 doubled reaches 2, so q becomes 4 and
    // the result is -4.
    const bool negative = value < 0;
    const __int128 a = negative ? -value : value;
    __int128 q = a / divisor;
    if ((a % divisor) * 2 >= divisor) ++q;
    return qint64(negative ? -q : q);
}

// Digits of a plain decimal text ("-12.3456789") into ten-thousandths.
std::optional<qint64> unitsOf(bool negative, const QString& whole, const QString& fraction) {
    // Texts of more than fifteen whole digits give nullopt, so parse and fromDouble treat them as
    // out of range.
    if (whole.size() > 15) return std::nullopt;
    qint64 w = whole.isEmpty() ? 0 : whole.toLongLong();
    QString f = fraction.left(Money::Places);
    while (f.size() < Money::Places) f += u'0';
    // For "12.34567" the fraction is cut to "3456", giving 12 * 10000 + 3456 = 123456. The fifth
    // digit '7' then makes it 123457.
    qint64 units = w * Money::Scale + f.toLongLong();
    // The fifth decimal decides the rounding, half away from zero.
    if (fraction.size() > Money::Places && fraction.at(Money::Places) >= u'5') ++units;
    return negative ? -units : units;
}

std::optional<qint64> parseUnits(const QString& text, bool leadingOnly) {
    // The whole form takes either correctly grouped digits ("1,234,567") or plain digits. It
    // allows spaces between the sign and the digits and around the text, and nothing else may
    // follow.
    static const QRegularExpression whole(
        QStringLiteral("^\\s*([+-]?)\\s*((?:\\d{1,3}(?:,\\d{3})+)|\\d*)(?:\\.(\\d*))?\\s*$"));
    // The leading form has no end anchor, so "12abc" reads 12. The sign must touch the digits
    // here.
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?)(\\d*)(?:\\.(\\d*))?"));
    const auto m = (leadingOnly ? leading : whole).match(text);
    if (!m.hasMatch()) return std::nullopt;
    QString digits = m.captured(2);
    digits.remove(u',');
    const QString fraction = m.captured(3);
    // A lone "." or a bare sign matches both patterns but holds no digit, so it is refused.
    if (digits.isEmpty() && fraction.isEmpty()) return std::nullopt;
    return unitsOf(m.captured(1) == u"-", digits, fraction);
}

} // namespace

std::optional<Money> Money::parse(const QString& text) {
    const auto units = parseUnits(text, false);
    if (!units) return std::nullopt;
    return Money(*units);
}

Money Money::fromText(const QString& text) { return Money(parseUnits(text, true).value_or(0)); }

Money Money::fromDouble(double value) {
    if (!std::isfinite(value)) return Money();
    // Fifteen significant digits are what a double holds of a decimal: the
    // text drops the binary tail (0.30000000000000004 -> "0.3").
    const double a = std::abs(value);
    // For 12345.678, digits is 5 and the text keeps 10 decimals. For values below 1, all 15 places
    // are decimals.
    const int digits = a >= 1 ? int(std::floor(std::log10(a))) + 1 : 0;
    const QString text = QString::number(value, 'f', std::max(0, 15 - digits));
    return Money(parseUnits(text, false).value_or(0));
}

Money Money::fromVariant(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return Money();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    // Integer types are taken as whole amounts.
    case QMetaType::ULongLong: return whole(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return fromDouble(value.toDouble());
    default:
        if (value.canConvert<Money>() && value.typeId() == qMetaTypeId<Money>()) return value.value<Money>();
        // A text that is not wholly a number falls back to its leading number, or 0.
        return parse(value.toString()).value_or(fromText(value.toString()));
    }
}

Money Money::fromNumber(const QString& text) {
    if (const auto m = parse(text)) return *m;
    // Only a text that parse refuses is handed to CDbl, and its result is then rounded through
    // fromDouble.
    return fromDouble(CDbl(text));
}

QString Money::toString() const {
    // Trailing zeros are stripped only after a point, so "12.5000" gives "12.5" and "12.0000"
    // gives "12".
    QString s = toFixed(Places);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    return s;
}

QString Money::toFixed(int places) const {
    places = std::clamp(places, 0, Places);
    const qint64 r = rounded(places).m_units;
    const qint64 a = std::llabs(r);
    QString s = QString::number(a / Scale);
    // For 12345 units at two places, rounded gives 12300. a % Scale is 2300, padded to four digits
    // and cut to "23", so the text is "1.23".
    if (places > 0) s += u'.' + QStringLiteral("%1").arg(a % Scale, Places, 10, QChar(u'0')).left(places);
    // The sign is taken from the rounded value while the digits come from its absolute value, so
    // -0.5 prints "-0.50".
    return r < 0 ? u'-' + s : s;
}

QString Money::format(const QString& pattern) const {
    const QString named = pattern.trimmed().toLower();
    if (pattern.isEmpty() || named == u"general number") return toString();
    // The exact digits, rounded by the pattern (half away from zero), so
    // that an amount past a double's fifteen digits shows every cent.
    return FormatDecimalText(toString(), pattern);
}

Money Money::rounded(int places, Rounding mode) const {
    if (places >= Places) return *this;
    // Negative places count as 0, which gives a step of 10000 and rounds to whole amounts.
    const qint64 step = pow10(Places - std::max(0, places));
    if (mode == Rounding::HalfAwayFromZero) return Money(divRound(m_units, step) * step);
    qint64 q = m_units / step;
    const qint64 rest = m_units % step;
    const qint64 twice = std::llabs(rest) * 2;
    // With half to even, 2.5 (q 2, rest 5000) stays 2 and 3.5 (q 3) becomes 4. Truncating division
    // keeps the rest's sign, so -2.5 stays -2.
    if (twice > step || (twice == step && (q % 2) != 0)) q += rest < 0 ? -1 : 1;
    return Money(q * step);
}

Money Money::times(double factor) const {
    // The factor is fixed at nine decimals: 1.15 becomes 1150000000, so 1.00 (10000 units) gives
    // 11500, which is 1.15.
    const __int128 f = std::llround(factor * 1e9);
    return Money(divRound(__int128(m_units) * f, 1000000000));
}

// Both sides carry four decimals, so the product is divided by Scale once: 2.5 times 1.5 is
// 375000000 / 10000 = 37500, which is 3.75.
Money Money::times(Money factor) const { return Money(divRound(__int128(m_units) * factor.m_units, Scale)); }

Money Money::dividedBy(qint64 parts) const {
    if (parts == 0) return Money();
    // The divisor is made positive for divRound, and the sign moves onto the result: 1.00 split
    // into -3 parts gives -3333. Zero parts give 0.
    const __int128 d = parts < 0 ? -__int128(parts) : __int128(parts);
    const qint64 q = divRound(m_units, d);
    return Money(parts < 0 ? -q : q);
}

Money Money::dividedBy(Money divisor) const {
    if (divisor.m_units == 0) return Money();
    const bool negative = divisor.m_units < 0;
    const __int128 d = negative ? -__int128(divisor.m_units) : __int128(divisor.m_units);
    // The numerator is scaled by Scale so that the quotient stays in ten-thousandths: 1.00 / 3
    // gives 100000000 / 30000, which rounds to 3333.
    const qint64 q = divRound(__int128(m_units) * Scale, d);
    return Money(negative ? -q : q);
}

} // namespace platform
