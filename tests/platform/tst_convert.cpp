// Conversions: the corner cases the windows depend on.
#include "support/testrunner.h"

#include <platform/convert.h>

#include <QTest>
#include <cmath>

using namespace platform;

namespace {
// Runs f and returns the ConversionError's text, or empty text when none.
template <class F> QString errorOf(F f) {
    // Only ConversionError is caught, so any other exception leaves the lambda and fails the test
    // instead of being read as an error text.
    try {
        f();
    } catch (const ConversionError& e) {
        return e.description();
    }
    // An empty result stands for "no error", which is why the tables put "" in their error columns
    // for rows that must succeed.
    return {};
}

// Shared by the CDate, Format and Text tables; its nonzero minutes and seconds show up in formats
// that pad or drop them, and its afternoon hour exercises the 12-hour clock.
const QDateTime kAfternoon(QDate(2025, 4, 21), QTime(14, 5, 9));
} // namespace

// Data-driven Qt test: each foo_data slot builds a table with addColumn and newRow, and QTest runs
// the matching foo slot once per row, where QFETCH reads that row's columns by name and type.
class TstConvert : public QObject {
    Q_OBJECT
private slots:
    void val_data();
    void val();
    void valOverflow();
    void isNumeric_data();
    void isNumeric();
    void cdbl_data();
    void cdbl();
    void cintClng_data();
    void cintClng();
    void cbool_data();
    void cbool();
    void cdate_data();
    void cdate();
    void round_data();
    void round();
    void formatNumber_data();
    void formatNumber();
    void formatDate_data();
    void formatDate();
    void formatText_data();
    void formatText();
    void trims_data();
    void trims();
    void leftRightMid_data();
    void leftRightMid();
    void inStr_data();
    void inStr();
    void ansi_data();
    void ansi();
    void ansiCharOutOfRange();
    void text_data();
    void text();
};

// Val reads the longest leading number it can and returns 0 instead of throwing on bad text.
// Blanks, tabs and line feeds anywhere are skipped ("\t1\n2" gives 12), one point is allowed
// ("1.2.3" stops at 1.2), E or D starts an exponent that is dropped when no digits follow ("3e"
// gives 3), and a comma ends the number ("1,234" gives 1).
void TstConvert::val_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("integer") << "42" << 42.0;
    QTest::newRow("blanks inside") << " 1 2 3" << 123.0;
    QTest::newRow("tab and line feed") << "\t1\n2" << 12.0;
    QTest::newRow("trailing text") << "12abc" << 12.0;
    QTest::newRow("negative decimal") << "-3.75" << -3.75;
    QTest::newRow("plus sign") << "+7" << 7.0;
    QTest::newRow("sign then blank") << "- 5" << -5.0;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    QTest::newRow("exponent E") << "1.5E3" << 1500.0;
    QTest::newRow("exponent D") << "2d2" << 200.0;
    QTest::newRow("negative exponent") << "25e-1" << 2.5;
    QTest::newRow("exponent without digits") << "3e" << 3.0;
    QTest::newRow("exponent sign without digits") << "3e+x" << 3.0;
    QTest::newRow("thousands comma stops") << "1,234" << 1.0;
    // &H takes hexadecimal digits and &O octal ones; up to four hex digits are read as a signed
    // 16-bit value, so &HFFFF wraps to -1, while a fifth digit (&H10000) switches to 32 bits and
    // gives 65536.
    QTest::newRow("hex") << "&H1F" << 31.0;
    QTest::newRow("hex lower case") << "&hff" << 255.0;
    QTest::newRow("hex 16-bit wraps") << "&HFFFF" << -1.0;
    QTest::newRow("hex 32-bit") << "&H10000" << 65536.0;
    QTest::newRow("octal") << "&O17" << 15.0;
    // Octal reading stops at the first digit outside 0-7, so "&O178" is read as 17 octal, which is
    // 15.
    QTest::newRow("octal stops at 8") << "&O178" << 15.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("text") << "abc" << 0.0;
    QTest::newRow("sign only") << "-" << 0.0;
    // A dollar sign does not start a number for Val, in contrast to IsNumeric and CDbl below,
    // which accept "$1,000" and "$2.5".
    QTest::newRow("dollar not a number") << "$5" << 0.0;
    QTest::newRow("double sign") << "--1" << 0.0;
    QTest::newRow("ampersand alone") << "&H" << 0.0;
}

void TstConvert::val() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(Val(text), expected);
}

// Val is lenient about text but not about range: a decimal exponent beyond double range, or a hex
// literal of nine digits (more than 32 bits), throws Overflow instead of returning 0.
void TstConvert::valOverflow() {
    QCOMPARE(errorOf([] { Val("1e400"); }), QString("Overflow"));
    QCOMPARE(errorOf([] { Val("&H123456789"); }), QString("Overflow"));
}

// IsNumeric checks that the whole trimmed text is one number, so it is stricter than Val: inner
// blanks, a second point, text after the digits and an exponent letter without digits all fail. It
// is also broader: thousands commas (not leading, not after the point), a dollar sign and one sign
// at either end pass, but signs at both ends do not.
void TstConvert::isNumeric_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    QTest::newRow("integer") << "12" << true;
    QTest::newRow("blank around") << "  12  " << true;
    QTest::newRow("decimal") << "12.50" << true;
    QTest::newRow("leading point") << ".5" << true;
    QTest::newRow("trailing point") << "5." << true;
    QTest::newRow("thousands") << "1,234.5" << true;
    QTest::newRow("leading sign") << "-5" << true;
    QTest::newRow("trailing sign") << "5-" << true;
    QTest::newRow("both signs") << "-5-" << false;
    QTest::newRow("dollar") << "$1,000" << true;
    QTest::newRow("dollar and sign") << "-$5" << true;
    QTest::newRow("exponent") << "1e3" << true;
    QTest::newRow("exponent D") << "1D3" << true;
    QTest::newRow("exponent no digits") << "1e" << false;
    QTest::newRow("hex") << "&H10" << true;
    QTest::newRow("octal") << "&O17" << true;
    QTest::newRow("bad hex") << "&HG" << false;
    QTest::newRow("hex too long") << "&H123456789" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank") << "   " << false;
    QTest::newRow("point only") << "." << false;
    QTest::newRow("sign only") << "-" << false;
    QTest::newRow("blank inside") << "1 2" << false;
    QTest::newRow("two points") << "1.2.3" << false;
    QTest::newRow("leading comma") << ",5" << false;
    QTest::newRow("comma after point") << "1.2,3" << false;
    QTest::newRow("text after") << "12a" << false;
    QTest::newRow("text") << "abc" << false;
    // Text that would overflow a double is not numeric, which keeps IsNumeric in line with CDbl
    // throwing Overflow for the same text.
    QTest::newRow("overflow") << "1e400" << false;
}

void TstConvert::isNumeric() {
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(IsNumeric(text), expected);
}

// CDbl accepts the forms IsNumeric calls numeric in these tables and throws Type mismatch for the
// rest, including empty text, where Val would quietly return 0.
void TstConvert::cdbl_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::addColumn<QString>("error");
    QTest::newRow("decimal") << " 12.5 " << 12.5 << "";
    QTest::newRow("thousands") << "1,234.5" << 1234.5 << "";
    QTest::newRow("trailing sign") << "3-" << -3.0 << "";
    QTest::newRow("dollar") << "$2.5" << 2.5 << "";
    QTest::newRow("hex") << "&H10" << 16.0 << "";
    QTest::newRow("empty") << "" << 0.0 << "Type mismatch";
    QTest::newRow("text") << "12a" << 0.0 << "Type mismatch";
    QTest::newRow("overflow") << "1e400" << 0.0 << "Overflow";
}

void TstConvert::cdbl() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    QFETCH(QString, error);
    // Starts at 0 so an error row never compares a value that CDbl did not set.
    double got = 0;
    QCOMPARE(errorOf([&] { got = CDbl(text); }), error);
    // The value is checked only on success rows; on error rows the expected column is a
    // placeholder.
    if (error.isEmpty()) QCOMPARE(got, expected);
}

// CInt and CLng round half to even, as Round does: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
// Rounding comes before the range check, so 32767.5 rounds to 32768 and overflows CInt, while
// -32768.5 rounds to the even -32768 and still fits.
void TstConvert::cintClng_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cint"); // expected CInt (when cintError is empty)
    QTest::addColumn<QString>("cintError");
    QTest::addColumn<qint32>("clng");
    QTest::addColumn<QString>("clngError");
    QTest::newRow("whole") << "12" << 12 << "" << 12 << "";
    QTest::newRow("half to even down") << "2.5" << 2 << "" << 2 << "";
    QTest::newRow("half to even up") << "3.5" << 4 << "" << 4 << "";
    QTest::newRow("negative half") << "-2.5" << -2 << "" << -2 << "";
    QTest::newRow("negative half up") << "-3.5" << -4 << "" << -4 << "";
    QTest::newRow("half below") << "0.5" << 0 << "" << 0 << "";
    QTest::newRow("over half") << "2.51" << 3 << "" << 3 << "";
    QTest::newRow("under half") << "-2.49" << -2 << "" << -2 << "";
    QTest::newRow("thousands") << "1,234" << 1234 << "" << 1234 << "";
    QTest::newRow("int max") << "32767" << 32767 << "" << 32767 << "";
    // CInt holds -32768 to 32767 and CLng -2147483648 to 2147483647; most error rows here fall
    // just outside CInt's range while CLng still succeeds.
    QTest::newRow("int max rounds up") << "32767.5" << 0 << "Overflow" << 32768 << "";
    QTest::newRow("int min") << "-32768" << -32768 << "" << -32768 << "";
    QTest::newRow("int min half stays") << "-32768.5" << -32768 << "" << -32768 << "";
    QTest::newRow("int too small") << "-32769" << 0 << "Overflow" << -32769 << "";
    QTest::newRow("long max") << "2147483647" << 0 << "Overflow" << 2147483647 << "";
    QTest::newRow("long too big") << "2147483648" << 0 << "Overflow" << 0 << "Overflow";
    // Written as -2147483647 - 1 because 2147483648 does not fit in an int, so the literal
    // -2147483648 would not be an int expression in C++.
    QTest::newRow("long min") << "-2147483648" << 0 << "Overflow" << qint32(-2147483647 - 1) << "";
    // &HFFFF is read as the 16-bit value -1 before converting, so both CInt and CLng give -1
    // rather than 65535.
    QTest::newRow("hex wraps") << "&HFFFF" << -1 << "" << -1 << "";
    QTest::newRow("empty") << "" << 0 << "Type mismatch" << 0 << "Type mismatch";
    QTest::newRow("blank") << "  " << 0 << "Type mismatch" << 0 << "Type mismatch";
    QTest::newRow("text") << "abc" << 0 << "Type mismatch" << 0 << "Type mismatch";
    // Unlike Val, which returns 12 for "12abc", both conversions demand that the whole text be
    // numeric.
    QTest::newRow("number then text") << "12abc" << 0 << "Type mismatch" << 0 << "Type mismatch";
}

void TstConvert::cintClng() {
    QFETCH(QString, text);
    QFETCH(int, cint);
    QFETCH(QString, cintError);
    QFETCH(qint32, clng);
    QFETCH(QString, clngError);
    int gotInt = 0;
    qint32 gotLng = 0;
    QCOMPARE(errorOf([&] { gotInt = CInt(text); }), cintError);
    if (cintError.isEmpty()) QCOMPARE(gotInt, cint);
    QCOMPARE(errorOf([&] { gotLng = CLng(text); }), clngError);
    if (clngError.isEmpty()) QCOMPARE(gotLng, clng);
    // The double overloads agree with the text ones on numeric texts.
    if (IsNumeric(text)) {
        // CDbl serves as the bridge: for every text IsNumeric accepts, converting through the
        // double overload must raise the same error, or none, as the text overload. The values are
        // not compared again here.
        QCOMPARE(errorOf([&] { gotInt = CInt(CDbl(text)); }), cintError);
        QCOMPARE(errorOf([&] { gotLng = CLng(CDbl(text)); }), clngError);
    }
}

// CBool takes True or False in any case with blanks around, or a number where only zero is false
// (0.1 is true); other words such as "yes" and empty text are a Type mismatch.
void TstConvert::cbool_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<QString>("error");
    QTest::newRow("True") << "True" << true << "";
    QTest::newRow("false lower") << "false" << false << "";
    QTest::newRow("TRUE upper, blanks") << " TRUE " << true << "";
    QTest::newRow("zero") << "0" << false << "";
    QTest::newRow("minus one") << "-1" << true << "";
    QTest::newRow("fraction") << "0.1" << true << "";
    QTest::newRow("yes") << "yes" << false << "Type mismatch";
    QTest::newRow("empty") << "" << false << "Type mismatch";
}

void TstConvert::cbool() {
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QFETCH(QString, error);
    bool got = false;
    QCOMPARE(errorOf([&] { got = CBool(text); }), error);
    if (error.isEmpty()) QCOMPARE(got, expected);
}

// Only year-first ISO forms (with a blank or T before the time) and month-first forms with a
// four-digit year are dates; day-first text, two-digit years, month names and plain numbers are
// refused, and each field is range-checked, so a leap day is accepted only in a leap year.
void TstConvert::cdate_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected"); // invalid: not a date
    const QDate d(2025, 4, 21);
    QTest::newRow("iso date time") << "2025-04-21 14:05:09" << kAfternoon;
    QTest::newRow("iso with T") << "2025-04-21T14:05:09" << kAfternoon;
    QTest::newRow("iso date") << "2025-04-21" << QDateTime(d, QTime(0, 0));
    QTest::newRow("us date") << "04/21/2025" << QDateTime(d, QTime(0, 0));
    QTest::newRow("us short date") << "4/1/2025" << QDateTime(QDate(2025, 4, 1), QTime(0, 0));
    QTest::newRow("us h:mm") << "4/21/2025 9:30" << QDateTime(d, QTime(9, 30));
    QTest::newRow("us h:mm:ss") << "04/21/2025 14:05:09" << kAfternoon;
    QTest::newRow("us PM") << "4/21/2025 2:05 PM" << QDateTime(d, QTime(14, 5));
    QTest::newRow("us pm seconds") << "4/21/2025 2:05:09 pm" << kAfternoon;
    // With an AM/PM suffix, hour 12 maps to 0 for AM and stays 12 for PM; an hour above 12 with a
    // suffix is refused, as row "13 PM" shows.
    QTest::newRow("12 AM is midnight") << "4/21/2025 12:00 AM" << QDateTime(d, QTime(0, 0));
    QTest::newRow("12 PM is noon") << "4/21/2025 12:15 PM" << QDateTime(d, QTime(12, 15));
    QTest::newRow("blanks around") << "  2025-04-21  " << QDateTime(d, QTime(0, 0));
    QTest::newRow("leap day") << "2/29/2024" << QDateTime(QDate(2024, 2, 29), QTime(0, 0));
    QTest::newRow("no leap day") << "2/29/2025" << QDateTime();
    QTest::newRow("month 13") << "13/01/2025" << QDateTime();
    QTest::newRow("day first is refused") << "31/12/2000" << QDateTime();
    QTest::newRow("hour 24") << "2025-04-21 24:00:00" << QDateTime();
    QTest::newRow("minute 60") << "4/21/2025 9:60" << QDateTime();
    QTest::newRow("13 PM") << "4/21/2025 13:00 PM" << QDateTime();
    QTest::newRow("two-digit year") << "4/21/25" << QDateTime();
    QTest::newRow("month name") << "Dec 31 2000" << QDateTime();
    QTest::newRow("number") << "12" << QDateTime();
    QTest::newRow("empty") << "" << QDateTime();
    QTest::newRow("text") << "tomorrow" << QDateTime();
}

void TstConvert::cdate() {
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    // IsDate must agree with CDate on every row: an invalid expected QDateTime marks text that
    // IsDate rejects and CDate refuses.
    QCOMPARE(IsDate(text), expected.isValid());
    QDateTime got;
    const QString err = errorOf([&] { got = CDate(text); });
    if (expected.isValid()) {
        QCOMPARE(err, QString());
        QCOMPARE(got, expected);
    } else {
        // A non-date only needs to raise some error; its text is not compared.
        QVERIFY2(!err.isEmpty(), "CDate accepted a non-date");
    }
}

// Round works half to even on the decimal value as written rather than its binary approximation:
// 2.675 is stored slightly below the half but still counts as half and goes to the even 2.68,
// 2.665 goes to 2.66, 1.005 to 1.00 and 1.015 to 1.02.
void TstConvert::round_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("digits");
    QTest::addColumn<double>("expected");
    QTest::newRow("2.5") << 2.5 << 0 << 2.0;
    QTest::newRow("3.5") << 3.5 << 0 << 4.0;
    QTest::newRow("0.5") << 0.5 << 0 << 0.0;
    QTest::newRow("1.5") << 1.5 << 0 << 2.0;
    QTest::newRow("-2.5") << -2.5 << 0 << -2.0;
    QTest::newRow("-3.5") << -3.5 << 0 << -4.0;
    QTest::newRow("2.4") << 2.4 << 0 << 2.0;
    QTest::newRow("2.6") << 2.6 << 0 << 3.0;
    QTest::newRow("2.675 seen as half") << 2.675 << 2 << 2.68;
    QTest::newRow("2.665 half to even") << 2.665 << 2 << 2.66;
    QTest::newRow("-2.675") << -2.675 << 2 << -2.68;
    QTest::newRow("1.005") << 1.005 << 2 << 1.0;
    QTest::newRow("1.015") << 1.015 << 2 << 1.02;
    QTest::newRow("computed half 0.1*3*5") << 0.1 * 3 * 5 << 0 << 2.0; // 1.5000000000000002
    QTest::newRow("computed 1.1*1.1") << 1.1 * 1.1 << 2 << 1.21;
    QTest::newRow("past half") << 2.6751 << 2 << 2.68;
    // Rounding 9.995 to two places lands on the even 10.00, so the carry runs through every digit
    // into the tens.
    QTest::newRow("carry") << 9.995 << 2 << 10.0;
    QTest::newRow("more digits than value") << 1.25 << 5 << 1.25;
    QTest::newRow("small") << 0.000125 << 5 << 0.00012;
    QTest::newRow("tiny to zero") << 1e-20 << 2 << 0.0;
    // 12345678.125 is exactly representable and a true half, so it goes to the even .12; the extra
    // 0.0001 in the next row pushes it past half to .13.
    QTest::newRow("large amount") << 12345678.125 << 2 << 12345678.12;
    QTest::newRow("large not half") << 12345678.1251 << 2 << 12345678.13;
    QTest::newRow("zero") << 0.0 << 2 << 0.0;
}

void TstConvert::round() {
    QFETCH(double, value);
    QFETCH(int, digits);
    QFETCH(double, expected);
    QCOMPARE(Round(value, digits), expected);
}

// Format with a number pattern rounds half away from zero, unlike Round: 2.5 gives "3", -2.5 gives
// "-3" and 1.005 gives "1.01", where Round(1.005, 2) gives 1.0.
void TstConvert::formatNumber_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    QTest::newRow("half away") << 2.5 << "0"
                               << "3";
    QTest::newRow("negative half away") << -2.5 << "0"
                                        << "-3";
    QTest::newRow("0.125") << 0.125 << "0.00"
                           << "0.13";
    QTest::newRow("2.675 seen as half") << 2.675 << "0.00"
                                        << "2.68";
    QTest::newRow("1.005") << 1.005 << "0.00"
                           << "1.01";
    // In a pattern, 0 always prints a digit, # prints one only when needed ("#.00" turns 0.5 into
    // ".50"), a comma between digit places groups thousands, and a comma right before the end
    // scales by a thousand ("#,##0," turns 1234567 into 1,235).
    QTest::newRow("negative grouped") << -1234.5 << "#,##0.00"
                                      << "-1,234.50";
    QTest::newRow("zero grouped") << 0.0 << "#,##0.00"
                                  << "0.00";
    QTest::newRow("leading zeros") << 5.0 << "000"
                                   << "005";
    QTest::newRow("grouped rounds") << 1234.5 << "#,##0"
                                    << "1,235";
    QTest::newRow("millions") << 1234567.891 << "#,##0.00"
                              << "1,234,567.89";
    QTest::newRow("carry into group") << 999.995 << "#,##0.00"
                                      << "1,000.00";
    QTest::newRow("more digits than places") << 12345.0 << "00"
                                             << "12345";
    QTest::newRow("hash drops zero") << 0.5 << "#.00"
                                     << ".50";
    QTest::newRow("hash fraction") << 1.5 << "0.##"
                                   << "1.5";
    QTest::newRow("hash fraction whole") << 1.0 << "0.##"
                                         << "1";
    QTest::newRow("literal text") << 12.0 << "0 \"mg\""
                                  << "12 mg";
    QTest::newRow("escaped literal") << 7.0 << "\\#0"
                                     << "#7";
    QTest::newRow("literal between digits") << 1234567.0 << "000-0000"
                                            << "123-4567";
    QTest::newRow("dollar literal") << 1234.5 << "$#,##0.00"
                                    << "$1,234.50";
    // % multiplies by 100 before rounding: 0.256 becomes 25.6, shown as "26%".
    QTest::newRow("percent") << 0.256 << "0%"
                             << "26%";
    QTest::newRow("scaling comma") << 1234567.0 << "#,##0,"
                                   << "1,235";
    // Up to three sections split by semicolons cover positive, negative and zero; the negative
    // section prints the value without its sign, so "(0.0)" gives "(5.0)". An empty negative
    // section falls back to the positive one with a minus sign, and a semicolon inside quotes is
    // literal text.
    QTest::newRow("sections positive") << 5.0 << "0.0;(0.0);\"nil\""
                                       << "5.0";
    QTest::newRow("sections negative") << -5.0 << "0.0;(0.0);\"nil\""
                                       << "(5.0)";
    QTest::newRow("sections zero") << 0.0 << "0.0;(0.0);\"nil\""
                                   << "nil";
    QTest::newRow("empty negative section") << -5.0 << "0.0;;\"nil\""
                                            << "-5.0";
    QTest::newRow("semicolon in quotes") << 3.0 << "0\";\""
                                         << "3;";
    // The minus sign is kept only when the rounded digits shown are not all zero: -0.001 to two
    // places prints "0.00", while -0.005 rounds away to "-0.01". Digits inside a quoted literal do
    // not count, and a pattern with no digit places keeps the sign ("-none").
    QTest::newRow("negative rounds to zero") << -0.001 << "0.00"
                                             << "0.00";
    QTest::newRow("negative, digits in literal") << -0.001 << "0 \"of 5\""
                                                 << "0 of 5";
    QTest::newRow("negative, small but shown") << -0.005 << "0.00"
                                               << "-0.01";
    QTest::newRow("negative literal only") << -5.0 << "\"none\""
                                           << "-none";
    // 1e18 must print every digit with grouping instead of switching to exponent form.
    QTest::newRow("huge grouped") << 1e18 << "#,##0"
                                  << "1,000,000,000,000,000,000";
    // Named formats match in any case: Standard groups with two decimals, Fixed drops grouping,
    // Currency adds a dollar sign, Percent multiplies by 100 with two decimals, and General Number
    // prints the value plainly.
    QTest::newRow("Standard") << 1234.5 << "Standard"
                              << "1,234.50";
    QTest::newRow("Fixed") << 1234.567 << "Fixed"
                           << "1234.57";
    QTest::newRow("Currency") << 1234.5 << "Currency"
                              << "$1,234.50";
    QTest::newRow("Percent") << 0.12345 << "Percent"
                             << "12.35%";
    QTest::newRow("General Number") << 1234.5 << "General Number"
                                    << "1234.5";
    QTest::newRow("named any case") << 2.0 << "standard"
                                    << "2.00";
    // An empty pattern prints the value at 15 significant digits without a trailing point, so 0.1
    // + 0.2, stored as 0.30000000000000004, prints as "0.3" and 3.0 prints as "3".
    QTest::newRow("empty pattern") << 1234.5 << ""
                                   << "1234.5";
    QTest::newRow("empty pattern whole") << 3.0 << ""
                                         << "3";
    QTest::newRow("empty pattern negative") << -0.25 << ""
                                            << "-0.25";
    QTest::newRow("empty pattern 15 digits") << 0.1 + 0.2 << ""
                                             << "0.3";
}

void TstConvert::formatNumber() {
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(Format(value, pattern), expected);
}

// Date tokens: d and dd give the day, ddd and dddd the short and long weekday; m and mm give the
// month unless they follow an hour or precede seconds, where they mean minutes (n and nn are
// minutes); mmm and mmmm give month names; yy and yyyy the year. Tokens match in any case.
void TstConvert::formatDate_data() {
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    const QDateTime morning(QDate(2025, 1, 5), QTime(0, 7, 3));
    const QDateTime noon(QDate(2025, 1, 5), QTime(12, 0, 0));
    const QDateTime dateOnly(QDate(2025, 4, 21), QTime(0, 0));
    QTest::newRow("us date") << kAfternoon << "mm/dd/yyyy"
                             << "04/21/2025";
    QTest::newRow("time") << kAfternoon << "hh:mm:ss"
                          << "14:05:09";
    QTest::newRow("long names") << kAfternoon << "dddd, dd mmmm yyyy"
                                << "Monday, 21 April 2025";
    // With an AM/PM, am/pm or A/P marker the hour runs on a 12-hour clock and the marker keeps its
    // own case: 14:05 becomes 02:05 PM, 00:07 becomes 12:07 am and noon becomes 12 P.
    QTest::newRow("AM/PM") << kAfternoon << "hh:mm AM/PM"
                           << "02:05 PM";
    QTest::newRow("am/pm lower") << morning << "h:mm am/pm"
                                 << "12:07 am";
    QTest::newRow("A/P") << noon << "h:nn A/P"
                         << "12:00 P";
    QTest::newRow("month name") << kAfternoon << "mmmm dd, yyyy"
                                << "April 21, 2025";
    QTest::newRow("short names") << kAfternoon << "ddd d mmm yy"
                                 << "Mon 21 Apr 25";
    QTest::newRow("no padding") << morning << "m/d/yyyy h:n:s"
                                << "1/5/2025 0:7:3";
    QTest::newRow("mm after h is minutes") << morning << "hh mm"
                                           << "00 07";
    QTest::newRow("mm before s is minutes") << morning << "mm:ss"
                                            << "07:03";
    QTest::newRow("upper case tokens") << kAfternoon << "MM/DD/YYYY HH:NN"
                                       << "04/21/2025 14:05";
    // A backslash makes the next character literal, which keeps the T from being read as a token;
    // quoted text is copied as it is.
    QTest::newRow("iso with T literal") << kAfternoon << "yyyy-mm-dd\\Thh:nn:ss"
                                        << "2025-04-21T14:05:09";
    QTest::newRow("quoted literal") << kAfternoon << "\"on\" dddd"
                                    << "on Monday";
    // Named date formats: Short Date gives month/day/year, Short Time a 24-hour clock, Long Time a
    // 12-hour clock with seconds, and General Date drops its time part when the time is midnight.
    QTest::newRow("Short Date") << kAfternoon << "Short Date"
                                << "04/21/2025";
    QTest::newRow("Long Date") << kAfternoon << "Long Date"
                               << "Monday, April 21, 2025";
    QTest::newRow("Short Time") << kAfternoon << "Short Time"
                                << "14:05";
    QTest::newRow("Long Time") << kAfternoon << "Long Time"
                               << "2:05:09 PM";
    QTest::newRow("General Date") << kAfternoon << "General Date"
                                  << "04/21/2025 2:05:09 PM";
    QTest::newRow("General Date, date only") << dateOnly << "General Date"
                                             << "04/21/2025";
    // An invalid QDateTime formats to empty text rather than throwing.
    QTest::newRow("invalid") << QDateTime() << "mm/dd/yyyy"
                             << "";
}

void TstConvert::formatDate() {
    QFETCH(QDateTime, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(Format(value, pattern), expected);
    // A date formats as its midnight.
    if (value.isValid() && value.time() == QTime(0, 0)) QCOMPARE(Format(value.date(), pattern), expected);
}

// Format on text formats text that reads as a number as that number and text that reads as a date
// as that date; text that is neither comes back unchanged, and an empty pattern keeps the text as
// it is, so "007" is not reduced to 7.
void TstConvert::formatText_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");
    QTest::newRow("numeric text") << "1234.5"
                                  << "#,##0.00"
                                  << "1,234.50";
    // Grouped text is read as its number, so the commas vanish when the pattern has none.
    QTest::newRow("grouped text") << "1,234.5"
                                  << "0.0"
                                  << "1234.5";
    QTest::newRow("date text") << "2025-04-21 14:05:09"
                               << "mm/dd/yyyy hh:nn"
                               << "04/21/2025 14:05";
    QTest::newRow("us date text") << "4/21/2025"
                                  << "Long Date"
                                  << "Monday, April 21, 2025";
    QTest::newRow("other text") << "abc"
                                << "0.00"
                                << "abc";
    QTest::newRow("empty text") << ""
                                << "0.00"
                                << "";
    QTest::newRow("empty pattern keeps text") << "007"
                                              << ""
                                              << "007";
}

void TstConvert::formatText() {
    QFETCH(QString, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(Format(value, pattern), expected);
}

// Trim, LTrim and RTrim remove only spaces; tabs and line feeds count as text and stay, even at
// the ends.
void TstConvert::trims_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trim");
    QTest::addColumn<QString>("ltrim");
    QTest::addColumn<QString>("rtrim");
    QTest::newRow("spaces") << "  a b  "
                            << "a b"
                            << "a b  "
                            << "  a b";
    QTest::newRow("tabs kept") << "\ta\t"
                               << "\ta\t"
                               << "\ta\t"
                               << "\ta\t";
    QTest::newRow("newline kept") << " a\n "
                                  << "a\n"
                                  << "a\n "
                                  << " a\n";
    QTest::newRow("all spaces") << "   "
                                << ""
                                << ""
                                << "";
    QTest::newRow("empty") << ""
                           << ""
                           << ""
                           << "";
}

void TstConvert::trims() {
    QFETCH(QString, text);
    QFETCH(QString, trim);
    QFETCH(QString, ltrim);
    QFETCH(QString, rtrim);
    QCOMPARE(Trim(text), trim);
    QCOMPARE(LTrim(text), ltrim);
    QCOMPARE(RTrim(text), rtrim);
}

// Each row encodes the call as text so one table covers three functions with different argument
// counts; the expected column holds the error text when the call must fail.
void TstConvert::leftRightMid_data() {
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("expected"); // the result, or the error's text
    QTest::newRow("left") << "Left(abcdef,2)"
                          << "ab";
    QTest::newRow("left past end") << "Left(abc,10)"
                                   << "abc";
    QTest::newRow("left zero") << "Left(abc,0)"
                               << "";
    QTest::newRow("left negative") << "Left(abc,-1)"
                                   << "";
    QTest::newRow("right") << "Right(abcdef,2)"
                           << "ef";
    QTest::newRow("right past end") << "Right(abc,10)"
                                    << "abc";
    QTest::newRow("right zero") << "Right(abc,0)"
                                << "";
    QTest::newRow("mid") << "Mid(abcdef,2,3)"
                         << "bcd";
    // Positions are 1-based. A Mid length of -1 means to the end, while a length of -2 or a start
    // of 0 is an Invalid procedure call; a start or length past the end just yields less text or
    // none.
    QTest::newRow("mid rest") << "Mid(abcdef,3,-1)"
                              << "cdef";
    QTest::newRow("mid length past end") << "Mid(abcdef,5,10)"
                                         << "ef";
    QTest::newRow("mid last char") << "Mid(abc,3,1)"
                                   << "c";
    QTest::newRow("mid past end") << "Mid(abc,4,1)"
                                  << "";
    QTest::newRow("mid far past end") << "Mid(abc,10,-1)"
                                      << "";
    QTest::newRow("mid zero length") << "Mid(abc,1,0)"
                                     << "";
    QTest::newRow("mid start zero") << "Mid(abc,0,1)"
                                    << "Invalid procedure call";
    QTest::newRow("mid bad length") << "Mid(abc,1,-2)"
                                    << "Invalid procedure call";
}

void TstConvert::leftRightMid() {
    QFETCH(QString, call);
    QFETCH(QString, expected);
    // call is "Name(text,a[,b])"
    const QString name = call.section('(', 0, 0);
    // section('(', 1) keeps everything after the first '(' and chopped(1) removes the closing ')';
    // the arguments are split on commas, so texts in this table cannot contain a comma or '('.
    const QStringList args = call.section('(', 1).chopped(1).split(',');
    QString got;
    const QString err = errorOf([&] {
        // toInt parses the numeric arguments, negatives such as "-1" included; Mid rows must give
        // three arguments, since args[2] is read without a check.
        if (name == "Left") got = Left(args[0], args[1].toInt());
        else if (name == "Right") got = Right(args[0], args[1].toInt());
        else got = Mid(args[0], args[1].toInt(), args[2].toInt());
    });
    // A successful call is compared by its result and a failing one by its error text, letting one
    // expected column serve both.
    QCOMPARE(err.isEmpty() ? got : err, expected);
}

// InStr returns the 1-based position of the first match at or after start, or 0 when there is
// none, and matching is case sensitive. An empty sub matches at start itself while start is at
// most the text length plus one (4 for "abc"), and a start of 0 is an Invalid procedure call.
void TstConvert::inStr_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sub");
    QTest::addColumn<int>("expected"); // -1: Invalid procedure call
    QTest::newRow("found") << 1 << "abcabc"
                           << "bc" << 2;
    QTest::newRow("from start") << 3 << "abcabc"
                                << "bc" << 5;
    QTest::newRow("absent") << 1 << "abc"
                            << "x" << 0;
    QTest::newRow("case matters") << 1 << "abc"
                                  << "B" << 0;
    QTest::newRow("at start position") << 2 << "abc"
                                       << "b" << 2;
    QTest::newRow("start past end") << 5 << "abc"
                                    << "c" << 0;
    QTest::newRow("empty sub") << 2 << "abc"
                               << "" << 2;
    QTest::newRow("empty sub after end") << 4 << "abc"
                                         << "" << 4;
    QTest::newRow("empty sub past end") << 5 << "abc"
                                        << "" << 0;
    QTest::newRow("empty text") << 1 << ""
                                << "a" << 0;
    QTest::newRow("both empty") << 1 << ""
                                << "" << 1;
    QTest::newRow("sub longer") << 1 << "ab"
                                << "abc" << 0;
    QTest::newRow("start zero") << 0 << "abc"
                                << "a" << -1;
}

void TstConvert::inStr() {
    QFETCH(int, start);
    QFETCH(QString, text);
    QFETCH(QString, sub);
    QFETCH(int, expected);
    int got = 0;
    const QString err = errorOf([&] { got = InStr(start, text, sub); });
    if (expected < 0) {
        QCOMPARE(err, QString("Invalid procedure call"));
    } else {
        QCOMPARE(err, QString());
        QCOMPARE(got, expected);
        // The two-argument InStr starts at position 1, so it is checked only on rows that start
        // there.
        if (start == 1) QCOMPARE(InStr(text, sub), expected);
    }
}

// AnsiCode and AnsiChar map between Unicode and the single-byte code page, the row name giving the
// character for each pair. The rows at 0, 0x41, 0x7F, 0xA0, 0xE9 and 0xFF, and the five codes the
// page leaves undefined, each stand for themselves.
void TstConvert::ansi_data() {
    QTest::addColumn<int>("unicode");
    QTest::addColumn<int>("code");
    QTest::newRow("A") << 0x41 << 0x41;
    QTest::newRow("nul") << 0 << 0;
    QTest::newRow("del") << 0x7F << 0x7F;
    QTest::newRow("euro") << 0x20AC << 0x80;
    QTest::newRow("low quote") << 0x201A << 0x82;
    QTest::newRow("f hook") << 0x0192 << 0x83;
    QTest::newRow("ellipsis") << 0x2026 << 0x85;
    QTest::newRow("per mille") << 0x2030 << 0x89;
    QTest::newRow("S caron") << 0x0160 << 0x8A;
    QTest::newRow("OE") << 0x0152 << 0x8C;
    QTest::newRow("Z caron") << 0x017D << 0x8E;
    QTest::newRow("left single quote") << 0x2018 << 0x91;
    QTest::newRow("right double quote") << 0x201D << 0x94;
    QTest::newRow("bullet") << 0x2022 << 0x95;
    QTest::newRow("en dash") << 0x2013 << 0x96;
    QTest::newRow("em dash") << 0x2014 << 0x97;
    QTest::newRow("trade mark") << 0x2122 << 0x99;
    QTest::newRow("Y diaeresis") << 0x0178 << 0x9F;
    QTest::newRow("undefined 81") << 0x81 << 0x81;
    QTest::newRow("undefined 8D") << 0x8D << 0x8D;
    QTest::newRow("undefined 8F") << 0x8F << 0x8F;
    QTest::newRow("undefined 90") << 0x90 << 0x90;
    QTest::newRow("undefined 9D") << 0x9D << 0x9D;
    QTest::newRow("nbsp") << 0xA0 << 0xA0;
    QTest::newRow("e acute") << 0xE9 << 0xE9;
    QTest::newRow("y diaeresis") << 0xFF << 0xFF;
}

void TstConvert::ansi() {
    QFETCH(int, unicode);
    QFETCH(int, code);
    // Each row is checked both ways, so the two functions stay inverse for every listed pair.
    QCOMPARE(AnsiCode(QChar(char16_t(unicode))), code);
    QCOMPARE(int(AnsiChar(code).unicode()), unicode);
}

void TstConvert::ansiCharOutOfRange() {
    // Characters with no code page code read as "?".
    QCOMPARE(AnsiCode(QChar(0x80)), 63); // C1 control taken by the euro
    // 0x9F as a Unicode character is likewise a C1 control whose byte is taken by Y diaeresis, so
    // it has no code.
    QCOMPARE(AnsiCode(QChar(0x9F)), 63);
    QCOMPARE(AnsiCode(QChar(0x0100)), 63); // A macron
    QCOMPARE(AnsiCode(QChar(0x4E2D)), 63);
    // AnsiChar accepts codes 0 to 255; 256 and -1 raise Invalid procedure call rather than
    // wrapping.
    QCOMPARE(errorOf([] { AnsiChar(256); }), QString("Invalid procedure call"));
    QCOMPARE(errorOf([] { AnsiChar(-1); }), QString("Invalid procedure call"));
}

// Text renders a QVariant as display text: an invalid variant, or one carrying a type but no
// value, gives empty text; dates print year-month-day with a blank before the time, and doubles
// print at 15 significant digits without a trailing point.
void TstConvert::text_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("invalid") << QVariant() << "";
    // Built from a QMetaType alone, the variant has a type but no value, which separates these two
    // rows from "invalid".
    QTest::newRow("null text") << QVariant(QMetaType(QMetaType::QString)) << "";
    QTest::newRow("null int") << QVariant(QMetaType(QMetaType::Int)) << "";
    QTest::newRow("date time") << QVariant(kAfternoon) << "2025-04-21 14:05:09";
    QTest::newRow("date") << QVariant(QDate(2025, 4, 21)) << "2025-04-21";
    QTest::newRow("double") << QVariant(0.1 + 0.2) << "0.3";
    QTest::newRow("double whole") << QVariant(12.0) << "12";
    QTest::newRow("int") << QVariant(42) << "42";
    QTest::newRow("text") << QVariant(QString("abc")) << "abc";
}

void TstConvert::text() {
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(Text(value), expected);
}

RIS_TEST(TstConvert)
#include "tst_convert.moc"
