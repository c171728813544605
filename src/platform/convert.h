#pragma once
// Conversions with the semantics the windows were written against. Every
// window uses these; none re-implements them.
//
// - Val: the leading number of a text (blanks ignored), 0 when none.
// - IsNumeric: whether a text converts to a number as a whole.
// - CInt/CLng/CDbl/CBool/CDate: convert or throw ConversionError (a null or
//   non-numeric text is a failure, as in the original). CInt/CLng round half
//   to even and throw on overflow.
// - Round: half to even ("banker's"), on the decimal value the user sees.
// - Format: numbers round half away from zero; dates by the original's
//   tokens (mm/dd/yyyy, hh:mm:ss, dddd, mmmm, AM/PM ...), whatever the locale.
// - Trim/LTrim/RTrim remove blanks only; Mid/InStr are 1-based.
// - Errors are ConversionError with the original's texts: "Type mismatch",
//   "Overflow" (also from Val on a number beyond double range), "Invalid
//   procedure call" (Mid/InStr start < 1, AnsiChar outside 0..255, Round
//   with negative digits).
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <stdexcept>

namespace platform {

class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& what) : std::runtime_error(what.toStdString()) {}
    QString description() const { return QString::fromStdString(what()); }
};

double Val(const QString& text);
bool IsNumeric(const QString& text);
bool IsDate(const QString& text);

int CInt(const QString& text); // -32768..32767
qint32 CLng(const QString& text); // 32-bit
double CDbl(const QString& text);
bool CBool(const QString& text); // "True"/"False" (any case) or a number (non-zero is true)
QDateTime CDate(const QString& text);
int CInt(double v);
qint32 CLng(double v);

double Round(double value, int digits = 0);

QString Format(double value, const QString& pattern);
// A number given exactly as its plain decimal text ("-12345678901234.5678"),
// formatted as Format formats a double, digit for digit: a double keeps 15
// significant digits, an amount's text all of them. Any other text is read
// as Val reads it.
QString FormatDecimalText(const QString& text, const QString& pattern);
QString Format(const QDateTime& value, const QString& pattern);
QString Format(const QDate& value, const QString& pattern);
// A text is formatted as a number when it is numeric, as a date when it is a
// date, and returned unchanged otherwise.
QString Format(const QString& value, const QString& pattern);

QString Trim(const QString& s);
QString LTrim(const QString& s);
QString RTrim(const QString& s);
QString Left(const QString& s, int n);
QString Right(const QString& s, int n);
QString Mid(const QString& s, int start, int length = -1);
// Position (1-based) of sub in s from start, 0 when absent; an empty sub gives start.
int InStr(int start, const QString& s, const QString& sub);
int InStr(const QString& s, const QString& sub);

// The workstation's single-byte code page (Windows-1252): a character's code
// 0..255 (63, "?", for a character with no code) and back.
int AnsiCode(QChar c);
QChar AnsiChar(int code);

// Text of a database value as the windows read it: a null is empty text.
QString Text(const QVariant& v);

} // namespace platform
