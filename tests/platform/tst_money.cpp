// Money: exact amounts through parsing, arithmetic, rounding and display.
#include "support/testrunner.h"

#include <platform/money.h>

#include <QTest>

using platform::Money;

namespace {
// Unwraps the optional from Money::parse without a check, so the tests pass it only literals that
// parse.
Money m(const char* text) { return *Money::parse(QString::fromLatin1(text)); }
} // namespace

class TstMoney : public QObject {
    Q_OBJECT
private slots:
    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("units");
        // Units are ten-thousandths of the amount: 12.5 becomes 125000 units, and "-3" with its
        // blanks trimmed becomes -30000.
        QTest::newRow("plain") << "12.5" << true << 125000LL;
        QTest::newRow("grouped") << "1,234.50" << true << 12345000LL;
        QTest::newRow("blanks and sign") << "  -3 " << true << -30000LL;
        QTest::newRow("leading dot") << ".5" << true << 5000LL;
        // 0.00005 is half a unit and rounds to 1, 0.00004 rounds to 0, and -0.00005 goes to -1, so
        // parse rounds half away from zero at the fifth decimal.
        QTest::newRow("fifth decimal rounds up") << "0.00005" << true << 1LL;
        QTest::newRow("fifth decimal below half") << "0.00004" << true << 0LL;
        QTest::newRow("negative half rounds away") << "-0.00005" << true << -1LL;
        // The largest accepted amount, 99999999999999 units; the sixteen-digit whole number below
        // it is refused.
        QTest::newRow("largest column value") << "9999999999.9999" << true << 99999999999999LL;
        QTest::newRow("empty") << "" << false << 0LL;
        QTest::newRow("letters") << "12a" << false << 0LL;
        // A group of two digits after the comma is refused, while "1,234.50" with three is read.
        QTest::newRow("bad grouping") << "1,23" << false << 0LL;
        QTest::newRow("beyond range") << "1234567890123456" << false << 0LL;
    }
    void parse() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, units);
        const auto v = Money::parse(text);
        QCOMPARE(v.has_value(), ok);
        // Units are checked only when parsing succeeds; a refused text is checked only for an
        // empty result.
        if (ok) QCOMPARE(v->units(), units);
    }

    // fromText reads the number at the start and ignores what follows; with no number, as in
    // letters or a null string, it gives zero instead of failing.
    void fromTextReadsTheLeadingNumber() {
        QCOMPARE(Money::fromText(QStringLiteral("15.25 pesos")).units(), 152500);
        QCOMPARE(Money::fromText(QStringLiteral("abc")).units(), 0);
        QCOMPARE(Money::fromText(QString()).units(), 0);
    }

    void fromDoubleDropsTheBinaryTail_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("exact");
        // 0.1 + 0.2 is 0.30000000000000004 as a double and is stored as 0.3; 1/3 and 2/3 come out
        // as 0.3333 and 0.6667, and toString drops trailing zeros, so zero shows as "0".
        QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << "0.3";
        QTest::newRow("1.005") << 1.005 << "1.005";
        QTest::newRow("a third") << 1.0 / 3 << "0.3333";
        QTest::newRow("two thirds") << 2.0 / 3 << "0.6667";
        QTest::newRow("negative") << -2.675 << "-2.675";
        QTest::newRow("largest") << 9999999999.9999 << "9999999999.9999";
        QTest::newRow("zero") << 0.0 << "0";
    }
    void fromDoubleDropsTheBinaryTail() {
        QFETCH(double, value);
        QFETCH(QString, exact);
        QCOMPARE(Money::fromDouble(value).toString(), exact);
    }

    void fromVariantReadsEveryColumnForm() {
        // A null variant gives the zero amount, the text "12.3400" equals 12.34, and a double is
        // rounded as fromDouble does.
        QCOMPARE(Money::fromVariant(QVariant()), Money());
        QCOMPARE(Money::fromVariant(QVariant(QStringLiteral("12.3400"))), m("12.34"));
        QCOMPARE(Money::fromVariant(QVariant(0.30000000000000004)), m("0.3"));
        QCOMPARE(Money::fromVariant(QVariant(qint64(7))), m("7"));
        QCOMPARE(Money::fromVariant(m("4.5").toVariant()), m("4.5"));
    }

    void sumsAreExact() {
        Money total;
        // Each 0.1 is exactly 1000 units, so 10000 additions give exactly 1000 with no drift.
        for (int i = 0; i < 10000; ++i) total += m("0.1");
        QCOMPARE(total, m("1000"));
        QCOMPARE(m("0.1") + m("0.2"), m("0.3"));
        QCOMPARE(m("0.1") * 3 - m("0.3"), Money());
    }

    void roundingModes_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("places");
        QTest::addColumn<QString>("awayFromZero");
        QTest::addColumn<QString>("toEven");
        // 1.005 to two places is 100.5 hundredths: the default rounds to 1.01, half-to-even to
        // 1.00, which toString shows as "1"; 1.015 and -2.675 go to the even neighbours 1.02 and
        // -2.68 in both modes.
        QTest::newRow("half cent up") << "1.005" << 2 << "1.01"
                                      << "1";
        QTest::newRow("half cent even") << "1.015" << 2 << "1.02"
                                        << "1.02";
        QTest::newRow("negative half") << "-2.675" << 2 << "-2.68"
                                       << "-2.68";
        QTest::newRow("to whole") << "2.5" << 0 << "3"
                                  << "2";
        QTest::newRow("below half") << "0.0049" << 2 << "0"
                                    << "0";
        QTest::newRow("four places unchanged") << "0.3333" << 4 << "0.3333"
                                               << "0.3333";
    }
    void roundingModes() {
        QFETCH(QString, value);
        QFETCH(int, places);
        QFETCH(QString, awayFromZero);
        QFETCH(QString, toEven);
        QCOMPARE(m(value.toLatin1()).rounded(places).toString(), awayFromZero);
        QCOMPARE(m(value.toLatin1()).rounded(places, Money::Rounding::HalfToEven).toString(), toEven);
    }

    void ratesAndParts() {
        // The double rate is applied and rounded to four places: 10 × 1/3 gives 3.3333, and 0.0001
        // × 0.5 is half a unit, rounded away from zero to 0.0001.
        QCOMPARE(m("100").times(0.15), m("15"));
        QCOMPARE(m("0.5").times(0.3), m("0.15"));
        QCOMPARE(m("10").times(1.0 / 3), m("3.3333"));
        QCOMPARE(m("200").times(m("1.15")), m("230"));
        QCOMPARE(m("0.0001").times(0.5), m("0.0001"));
        QCOMPARE(m("10").dividedBy(3), m("3.3333"));
        QCOMPARE(m("-10").dividedBy(3), m("-3.3333"));
        // Dividing by zero gives the zero amount rather than failing.
        QCOMPARE(m("1").dividedBy(0), Money());
        // Multiplying the largest amount by 1.0 returns it unchanged.
        QCOMPARE(Money::largest().times(1.0), Money::largest());
    }

    void formatRoundsExactly_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("shown");
        // Formatting rounds the exact amount half away from zero, so 1.005 shows 1.01 and -1.005
        // shows -1.01.
        QTest::newRow("half cent") << "1.005"
                                   << "#,##0.00"
                                   << "1.01";
        QTest::newRow("grouping") << "1234567.5"
                                  << "#,##0.00"
                                  << "1,234,567.50";
        QTest::newRow("standard") << "2.675"
                                  << "Standard"
                                  << "2.68";
        // "Standard" gives two decimals, "0" a whole number, and an empty pattern the plain form
        // that toString gives.
        QTest::newRow("whole pattern") << "2.5"
                                       << "0"
                                       << "3";
        QTest::newRow("general") << "0.3"
                                 << ""
                                 << "0.3";
        QTest::newRow("negative") << "-1.005"
                                  << "#,##0.00"
                                  << "-1.01";
        // Rounding to cents carries 9999999999.9999 up to 10,000,000,000.00, one digit wider than
        // the amount.
        QTest::newRow("largest") << "9999999999.9999"
                                 << "#,##0.00"
                                 << "10,000,000,000.00";
    }
    void formatRoundsExactly() {
        QFETCH(QString, value);
        QFETCH(QString, pattern);
        QFETCH(QString, shown);
        QCOMPARE(m(value.toLatin1()).format(pattern), shown);
    }

    void fixedText() {
        // toFixed keeps two decimals by default, trailing zeros included, and rounds -0.005 to
        // -0.01 and 0.0049 to 0.00; with 0 places there is no decimal point.
        QCOMPARE(m("1234.5").toFixed(), QStringLiteral("1234.50"));
        QCOMPARE(m("-0.005").toFixed(), QStringLiteral("-0.01"));
        QCOMPARE(m("0.0049").toFixed(), QStringLiteral("0.00"));
        QCOMPARE(m("7").toFixed(0), QStringLiteral("7"));
    }
};

RIS_TEST(TstMoney)
#include "tst_money.moc"
