#pragma once
// A number a report computes (a formula, a sum, a count): exact while it is
// an amount, else a double.
//
// Report data carry amounts (at most four decimals, as the database keeps
// them) beside other numbers (rates, averages). A field, parameter or literal
// whose value is such an amount is held exactly, as platform::Money holds
// it; sums, differences, counts, and products and quotients that come out
// in four decimals stay exact, so that a total of thousands of large amounts
// (a group's, a page's, the report's, a sub-report's) shows every cent. A
// value beyond that (a third, a six-decimal rate, a double that is not the
// nearest one to an amount) makes the figure a double from there on.
#include <platform/money.h>

#include <QString>
#include <QVariant>
#include <optional>

namespace report {

class Figure {
public:
    Figure() = default; // exactly 0
    static Figure exact(platform::Money amount);
    static Figure approximate(double value);
    // A value of the data: a number, a plain decimal text ("-1234.5"),
    // anything else as Val reads its text.
    static Figure of(const QVariant& value);
    static Figure ofText(const QString& text);

    bool isExact() const { return exact_.has_value(); }
    double toDouble() const { return exact_ ? exact_->toDouble() : approx_; }

    Figure operator-() const;
    Figure operator+(const Figure& o) const;
    Figure operator-(const Figure& o) const { return *this + -o; }
    Figure operator*(const Figure& o) const;
    // A division by zero is 0.
    Figure operator/(const Figure& o) const;

    // With the pattern, as platform::Format formats it (digit for digit
    // when exact); without, a whole number as it is and others "#,##0.00".
    // A pattern "word|words" gives the number as without one, a blank and
    // the word for one or the word for any other count: "1 request", "2 requests".
    QString format(const QString& pattern) const;

private:
    std::optional<platform::Money> exact_ = platform::Money();
    double approx_ = 0;
};

} // namespace report
