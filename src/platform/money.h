#pragma once
// An amount of money held exactly: a whole number of ten-thousandths, the
// four decimal places every amount column of the database keeps.
//
// Amounts enter from the price list, typed cells and database rows, are
// added, multiplied by quantities and rates, rounded where the department's
// rules round, and leave as shown texts and bound values. None of it goes
// through binary floating point on the way, so 0.1 + 0.2 is 0.3 and a sum of
// thousands of lines is the sum of its lines.
//
// - parse: a whole text ("1,234.50", " -3", ".5"); grouping commas allowed;
//   more than four decimals round half away from zero; nullopt when the text
//   is not a number or lies beyond the range.
// - fromText: the leading number of a text, 0 when none (how a grid cell or a
//   box is read).
// - fromDouble / fromVariant: a database value or an engine figure, rounded to
//   the nearest ten-thousandth (a REAL column's 0.30000000000000004 reads 0.3).
// - format: the number patterns of platform::Format, rounded exactly (half
//   away from zero) to the pattern's decimals, so 1.005 shows "1.01".
#include <QString>
#include <QVariant>
#include <compare>
#include <optional>

namespace platform {

class Money {
public:
    static constexpr int Places = 4;
    static constexpr qint64 Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(qint64 units) { return Money(units); }
    static constexpr Money whole(qint64 amount) { return Money(amount * Scale); }

    static std::optional<Money> parse(const QString& text);
    static Money fromText(const QString& text);
    static Money fromDouble(double value);
    static Money fromVariant(const QVariant& value);
    // A whole text that must be a number, as CDbl reads it (a number form
    // parse does not take, "1E3", is read through CDbl); anything else
    // throws ConversionError "Type mismatch".
    static Money fromNumber(const QString& text);

    // The largest amount a NUMERIC(14,4) column keeps.
    static constexpr Money largest() { return Money(99999999999999LL); }

    constexpr qint64 units() const { return m_units; }
    double toDouble() const { return double(m_units) / Scale; }
    // The value bound into a statement. The column keeps four places, so the
    // nearest double lands on the exact amount on both backends.
    QVariant toVariant() const { return toDouble(); }
    constexpr bool isZero() const { return m_units == 0; }
    constexpr bool isNegative() const { return m_units < 0; }

    // Exact decimal text: trailing zeros dropped ("0.3", "12", "-1.25").
    QString toString() const;
    // Fixed decimals, rounded half away from zero, no grouping ("1234.50").
    QString toFixed(int places = 2) const;
    QString format(const QString& pattern) const;

    enum class Rounding { HalfAwayFromZero, HalfToEven };
    Money rounded(int places, Rounding mode = Rounding::HalfAwayFromZero) const;

    constexpr Money operator-() const { return Money(-m_units); }
    constexpr Money operator+(Money o) const { return Money(m_units + o.m_units); }
    constexpr Money operator-(Money o) const { return Money(m_units - o.m_units); }
    constexpr Money& operator+=(Money o) {
        m_units += o.m_units;
        return *this;
    }
    constexpr Money& operator-=(Money o) {
        m_units -= o.m_units;
        return *this;
    }
    constexpr Money operator*(qint64 quantity) const { return Money(m_units * quantity); }
    // Times a rate or factor (mark-up 1.15, discount 0.2, a third), the
    // factor taken to nine decimals and the product rounded half away from
    // zero to four places.
    Money times(double factor) const;
    // Times another amount read as a factor (a mark-up stored as 1.1500).
    Money times(Money factor) const;
    // Divided into equal parts, rounded half away from zero.
    Money dividedBy(qint64 parts) const;
    // Divided by another amount read as a factor (a price / 3, an amount per
    // unit of a quantity 1.5), rounded half away from zero; 0 by 0 is 0.
    Money dividedBy(Money divisor) const;
    constexpr Money abs() const { return Money(m_units < 0 ? -m_units : m_units); }

    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};

constexpr Money operator*(qint64 quantity, Money m) { return m * quantity; }

} // namespace platform

Q_DECLARE_METATYPE(platform::Money)
