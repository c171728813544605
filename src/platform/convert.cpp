/*
 * Converts between text, numbers and dates, and formats numbers and dates with patterns; every
 * failure is thrown as a ConversionError carrying one of three fixed messages. Number texts are
 * read by parseNumber (strict, whole text) or Val (lenient, leading part), date texts by
 * parseDate. For formatting, a double first becomes a Decimal of its 15 significant digits
 * (decimalOf), or a plain text keeps all its digits (decimalOfText). roundDecimal then rounds on
 * those digits, and formatSection lays them into one section of the pattern, chosen by
 * formatNumber. Date patterns are tokenised and each token is printed from the QDateTime. Apart
 * from constant tables and function-local static regular expressions, no state is shared.
 */
#include "convert.h"

#include <QRegularExpression>
#include <QTime>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace platform {

namespace {

// The message texts thrown below: Type mismatch for text that is not a number or date, Overflow
// for values out of range, Invalid procedure call for bad arguments.
const char* const kTypeMismatch = "Type mismatch";
const char* const kOverflow = "Overflow";
const char* const kInvalidCall = "Invalid procedure call";

// Every conversion error leaves through here; being noreturn lets CDbl's switch end without a
// return after fail.
[[noreturn]] void fail(const char* what) { throw ConversionError(QString::fromLatin1(what)); }

// ASCII-only digit tests: other Unicode digits that QChar::isDigit accepts do not count as digits
// here.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isOctDigit(QChar c) { return c >= u'0' && c <= u'7'; }
bool isHexDigit(QChar c) { return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// "&H..." / "&O..." (or "&" + octal digits): the digits from pos, read as a
// 16-bit value when they fit (so &HFFFF is -1), else as a 32-bit one.
// Returns false when the digits do not fit in 32 bits.
bool radixValue(const QString& digits, int base, double* out) {
    // A 64-bit accumulator is checked after each digit, so a long digit run stops before it can
    // wrap around.
    quint64 v = 0;
    for (QChar c : digits) {
        // Each digit is read as a hex digit, which gives the right value for octal digits 0-7 too.
        v = v * base + QString(c).toUInt(nullptr, 16);
        if (v > 0xFFFFFFFFull) return false;
    }
    // Examples: &HFFFF is 65535, which fits 16 bits, so it gives -1; &H10000 is read as 32 bits
    // and gives 65536; &HFFFFFFFF gives -1 as a 32-bit value.
    if (v <= 0xFFFF) *out = double(qint16(quint16(v)));
    else *out = double(qint32(quint32(v)));
    return true;
}

// CDbl turns NotNumber into Type mismatch and Overflow into Overflow; IsNumeric accepts only Ok.
enum class Parse { Ok, NotNumber, Overflow };

// The decimal number text in s (sign, digits, point, E/D exponent, no
// blanks, no commas) as a double.
Parse decimalValue(QString s, double* out) {
    // strtod reads only an e exponent, so a D exponent is rewritten first: "1.5D3" gives 1500.
    s.replace(u'd', u'e').replace(u'D', u'e');
    const QByteArray b = s.toLatin1();
    char* end = nullptr;
    const double v = std::strtod(b.constData(), &end);
    // No character consumed means the text does not start with a number.
    if (end == b.constData()) return Parse::NotNumber;
    // strtod returns infinity when the value is out of range, so "1e400" is reported as Overflow,
    // not as a number.
    if (!std::isfinite(v)) return Parse::Overflow;
    *out = v;
    return Parse::Ok;
}

// The whole (trimmed) text as a number, as CDbl and IsNumeric read it:
// optional "$", a sign before or after, digits with thousands commas, one
// decimal point, an exponent; or &H / &O.
Parse parseNumber(const QString& text, double* out) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return Parse::NotNumber;

    // A radix text: "&H1F" gives 31, "&O17" and "&17" both give 15. A lone "&" falls through to
    // the decimal scan, which finds no digit.
    if (t.size() > 1 && t[0] == u'&') {
        QChar r = t[1].toUpper();
        QString digits = (r == u'H' || r == u'O') ? t.mid(2) : t.mid(1);
        const int base = r == u'H' ? 16 : 8;
        if (digits.isEmpty()) return Parse::NotNumber;
        for (QChar c : digits)
            if (base == 16 ? !isHexDigit(c) : !isOctDigit(c)) return Parse::NotNumber;
        return radixValue(digits, base, out) ? Parse::Ok : Parse::Overflow;
    }

    int i = 0;
    const int n = t.size();
    bool dollar = false;
    QChar sign;
    // Blanks may follow a leading "$" or sign, so "- 5" and "$ 5" both read.
    auto skipBlanks = [&] {
        while (i < n && t[i].isSpace()) ++i;
    };
    // Leading "$" and sign, in either order.
    for (int k = 0; k < 2 && i < n; ++k) {
        // Two passes take "$" and a sign at most once each, in either order, so "$-5" and "-$5"
        // both give -5.
        if (t[i] == u'$' && !dollar) {
            dollar = true;
            ++i;
            skipBlanks();
        } else if ((t[i] == u'+' || t[i] == u'-') && sign.isNull()) {
            sign = t[i];
            ++i;
            skipBlanks();
        }
    }

    QString num;
    int digits = 0;
    // Commas are accepted only after the first digit and are simply dropped, so "1,234" and
    // "12,34" both give 1234, and ",5" is not a number.
    while (i < n && (isDigit(t[i]) || (t[i] == u',' && digits > 0))) {
        if (t[i] != u',') {
            num += t[i];
            ++digits;
        }
        ++i;
    }
    // The point may come with no integer digits (".5"); because digits counts both sides, a bare
    // "." fails at the check below.
    if (i < n && t[i] == u'.') {
        num += u'.';
        ++i;
        while (i < n && isDigit(t[i])) {
            num += t[i++];
            ++digits;
        }
    }
    if (digits == 0) return Parse::NotNumber;
    // An exponent must have digits: "1e" is not a number here, although Val reads it as 1.
    if (i < n && (t[i] == u'e' || t[i] == u'E' || t[i] == u'd' || t[i] == u'D')) {
        num += u'e';
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-')) num += t[i++];
        int expDigits = 0;
        while (i < n && isDigit(t[i])) {
            num += t[i++];
            ++expDigits;
        }
        if (expDigits == 0) return Parse::NotNumber;
    }
    // Trailing sign (only when there was no leading one).
    if (i < n && sign.isNull()) {
        // A trailing sign may have blanks before it ("5 -" gives -5). It is taken only when there
        // was no leading sign, so "-5-" fails at the next check.
        int j = i;
        while (j < n && t[j].isSpace()) ++j;
        if (j < n && (t[j] == u'+' || t[j] == u'-')) {
            sign = t[j];
            i = j + 1;
        }
    }
    // Anything left over, such as "12abc" or "1.2.3", makes the whole text not a number.
    if (i != n) return Parse::NotNumber;

    double v = 0;
    const Parse p = decimalValue(num, &v);
    if (p != Parse::Ok) return p;
    *out = sign == u'-' ? -v : v;
    // -0 == 0 holds, so a text like "-0" gives +0.
    if (*out == 0) *out = 0; // no negative zero
    return Parse::Ok;
}

// ---- decimal rounding -------------------------------------------------------

// A non-negative value as the user sees it: its 15 significant digits. The
// rounding below works on this text, so a value such as 2.675 (stored as
// 2.67499999999999982...) is an exact half, as typed.
struct Decimal {
    // The value is 0.d1d2d3... times 10 to the power point: digits "12345" with point 4 is 1234.5.
    QString digits; // significant digits, no leading zeros (empty for zero)
    // Digits "5" with point -1 is 0.05; digits "12" with point 4 is 1200.
    int point = 0; // digits before the decimal point (may be <= 0 or > size)
};

// QString::number with 'e' and 14 decimals gives 15 significant digits: 1234.5 becomes
// "1.23450000000000e+03", so digits "12345" and point 3 + 1 = 4.
Decimal decimalOf(double x) {
    Decimal d;
    // Zero and non-finite values give empty digits, which every user of Decimal reads as zero.
    if (x == 0 || !std::isfinite(x)) return d;
    const QString e = QString::number(x, 'e', 14); // d.dddddddddddddde+XX
    const int ePos = e.indexOf(u'e');
    d.digits = e.left(1) + e.mid(2, ePos - 2);
    d.point = e.mid(ePos + 1).toInt() + 1;
    while (d.digits.endsWith(u'0')) d.digits.chop(1);
    return d;
}

// Rounds to `decimals` places (half to even or half away from zero) and
// returns the integer digits (empty when zero) and exactly `decimals`
// fraction digits.
void roundDecimal(const Decimal& d, int decimals, bool halfEven, QString* intPart, QString* fracPart) {
    QString digits = d.digits;
    int point = d.point;
    // keep counts the digits left of the rounding position: 2.675 is digits "2675" with point 1,
    // so 2 decimals keep 3.
    const int keep = point + decimals; // digits kept
    // With keep below zero the value is under one tenth of the last kept place, so it rounds to
    // zero: 0.004 at 1 decimal has point -2 and keep -1.
    if (digits.isEmpty() || keep < 0) {
        digits.clear();
        point = 0;
    } else if (keep < digits.size()) {
        const int next = digits[keep].digitValue();
        bool up;
        if (next > 5) up = true;
        else if (next < 5) up = false;
        else if (!halfEven) up = true;
        else {
            // An exact tie goes up only when a nonzero digit follows the 5, or when the digit
            // before it is odd (0 is used when keep is 0). So 2.675 gives 2.68 and 2.665 gives
            // 2.66, and 0.5 at 0 decimals gives 0.
            bool rest = false;
            for (int k = keep + 1; k < digits.size(); ++k)
                if (digits[k] != u'0') rest = true;
            const int prev = keep > 0 ? digits[keep - 1].digitValue() : 0;
            up = rest || (prev % 2 == 1);
        }
        digits.truncate(keep);
        // A carry ripples left through nines; when it passes the first digit a 1 is prepended and
        // the point moves right. 9.96 at 1 decimal: "996" becomes "99", the carry makes it "100"
        // with point 2, which is 10.0.
        if (up) {
            int k = keep - 1;
            while (k >= 0 && digits[k] == u'9') digits[k--] = u'0';
            if (k >= 0) digits[k] = QChar(digits[k].unicode() + 1);
            else {
                digits.prepend(u'1');
                ++point;
            }
        }
    }
    // Lay the digits out around the point.
    QString ip, fp;
    if (!digits.isEmpty()) {
        // When the point lies past the last digit, the integer part is padded with zeros: "12"
        // with point 4 gives "1200".
        if (point > 0) {
            ip = digits.left(point);
            if (ip.size() < point) ip += QString(point - ip.size(), u'0');
            fp = digits.mid(point);
        } else {
            // A point at or before the first digit puts zeros in front of the fraction: "1" with
            // point 0 gives fraction "1", that is 0.1.
            fp = QString(-point, u'0') + digits;
        }
    }
    while (ip.startsWith(u'0')) ip.remove(0, 1);
    // The fraction is padded or cut to exactly decimals digits, so callers can index it by slot.
    if (fp.size() < decimals) fp += QString(decimals - fp.size(), u'0');
    fp.truncate(decimals);
    *intPart = ip;
    *fracPart = fp;
}

// The sign is dropped here; callers add it back themselves (Round, formatNumber).
void roundDecimal(double x, int decimals, bool halfEven, QString* intPart, QString* fracPart) {
    roundDecimal(decimalOf(std::fabs(x)), decimals, halfEven, intPart, fracPart);
}

// The digits of a plain decimal text without its sign ("0012.3400" -> 1234, point 2).
Decimal decimalOfText(const QString& text) {
    // Unlike decimalOf, no 15-digit limit applies: every digit of the text is kept exactly.
    Decimal d;
    const int dot = text.indexOf(u'.');
    QString whole = dot < 0 ? text : text.left(dot);
    const QString fraction = dot < 0 ? QString() : text.mid(dot + 1);
    while (whole.startsWith(u'0')) whole.remove(0, 1);
    d.digits = whole + fraction;
    d.point = int(whole.size());
    // Zeros leading the fraction move the point left: "0.05" gives whole "", digits "05", point 0,
    // and then digits "5" with point -1.
    while (d.digits.startsWith(u'0')) {
        d.digits.remove(0, 1);
        --d.point;
    }
    while (d.digits.endsWith(u'0')) d.digits.chop(1);
    // An all-zero text such as "000.00" gives empty digits, and the point is reset so it reads as
    // plain zero.
    if (d.digits.isEmpty()) d.point = 0;
    return d;
}

// ---- number formats ---------------------------------------------------------

// The plain text of a number ("General Number"): up to 15 significant digits.
QString plainNumber(double v) {
    // Both +0 and -0 give "0". Otherwise at most 15 significant digits are kept, so 0.1 + 0.2
    // gives "0.3", and 1e20 gives "1E+20".
    if (v == 0) return QStringLiteral("0");
    QString s = QString::number(v, 'g', 15);
    s.replace(u'e', u'E');
    return s;
}

// Splits a pattern at ';' outside quotes and backslash escapes.
QStringList splitSections(const QString& p) {
    // Quote characters stay in the section text so formatSection still sees them as literals, and
    // a backslash stays with the character it escapes. A ";" inside quotes or after a backslash
    // therefore does not split: "0;(0);\"nil\"" gives three sections.
    QStringList out;
    QString cur;
    bool quoted = false;
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        if (c == u'"') quoted = !quoted;
        if (!quoted && c == u'\\' && i + 1 < p.size()) {
            cur += c;
            cur += p[++i];
            continue;
        }
        if (!quoted && c == u';') {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    out << cur;
    return out;
}

// Placeholder tokens carry no text; only Literal tokens use text.
struct NumToken {
    enum Kind { Digit0, DigitHash, Point, Literal } kind;
    QString text;
};

// Formats a non-negative value with one section of a number pattern;
// *zero tells whether it rounded to zero.
QString formatSection(const Decimal& value, const QString& section, bool* zero = nullptr) {
    // Set early for the return path of a section with no placeholders, which does no rounding.
    if (zero) *zero = value.digits.isEmpty();
    // Tokenise; commas are resolved afterwards (grouping or scaling).
    QList<NumToken> toks;
    // Commas are not tokens; only their positions are kept, so they can be sorted into grouping
    // and scaling once the placeholders are known.
    QList<int> commaAt; // index in toks before which a comma stood
    bool percent = false;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            // A quote with no closing quote takes the rest of the section as literal text.
            const int end = section.indexOf(u'"', i + 1);
            const QString lit = end < 0 ? section.mid(i + 1) : section.mid(i + 1, end - i - 1);
            toks.append({NumToken::Literal, lit});
            i = end < 0 ? section.size() : end;
        } else if (c == u'\\') {
            if (i + 1 < section.size()) toks.append({NumToken::Literal, QString(section[++i])});
        } else if (c == u'0') {
            toks.append({NumToken::Digit0, QString()});
        } else if (c == u'#') {
            toks.append({NumToken::DigitHash, QString()});
        } else if (c == u'.') {
            // Only the first point is the decimal point; each later one prints as a literal ".".
            bool seen = false;
            for (const NumToken& t : toks) seen = seen || t.kind == NumToken::Point;
            toks.append({seen ? NumToken::Literal : NumToken::Point, seen ? QStringLiteral(".") : QString()});
        } else if (c == u',') {
            commaAt.append(toks.size());
        } else {
            // A "%" prints as itself and also scales the value by 100 (see the point shift below).
            if (c == u'%') percent = true;
            toks.append({NumToken::Literal, QString(c)});
        }
    }

    int pointIdx = -1;
    for (int k = 0; k < toks.size(); ++k)
        if (toks[k].kind == NumToken::Point) {
            pointIdx = k;
            break;
        }
    const int intEnd = pointIdx < 0 ? toks.size() : pointIdx;
    auto isDigitTok = [&](int k) { return toks[k].kind == NumToken::Digit0 || toks[k].kind == NumToken::DigitHash; };
    int firstIntDigit = -1, lastIntDigit = -1;
    for (int k = 0; k < intEnd; ++k)
        if (isDigitTok(k)) {
            if (firstIntDigit < 0) firstIntDigit = k;
            lastIntDigit = k;
        }

    // A comma between integer placeholders groups thousands; commas right
    // after the last integer placeholder (before the point) divide by 1000.
    bool grouping = false;
    int scaleCommas = 0;
    // "#,##0" groups thousands because its comma stands between placeholders, and "0,," divides by
    // a million through two scaling commas. A comma before the first placeholder also sets
    // grouping.
    for (int at : commaAt) {
        if (at > intEnd) continue; // a comma in the fraction is literal text
        if (firstIntDigit >= 0 && at > firstIntDigit && at <= lastIntDigit) grouping = true;
        else if (lastIntDigit >= 0 && at > lastIntDigit) ++scaleCommas;
        else if (firstIntDigit < 0 && pointIdx >= 0 && at == intEnd) ++scaleCommas;
        else grouping = true;
    }

    int decimals = 0;
    for (int k = intEnd; k < toks.size(); ++k)
        if (isDigitTok(k)) ++decimals;

    bool anyDigit = decimals > 0 || firstIntDigit >= 0;
    if (!anyDigit && pointIdx < 0) {
        // No placeholders at all: the section is literal text.
        QString out;
        for (const NumToken& t : toks) out += t.text;
        return out;
    }

    // Scaling moves the decimal point: exact on the digits.
    Decimal x = value;
    // The shift is exact on the digits: 0.25 with "0%" has point 0 moved to 2 and prints "25%";
    // 1234567 with "0," has point 7 moved to 4 and prints "1235".
    if (!x.digits.isEmpty()) x.point += (percent ? 2 : 0) - 3 * scaleCommas;

    QString intDigits, fracDigits;
    // Number formats round half away from zero, unlike Round: 2.5 with "0" prints "3".
    roundDecimal(x, decimals, false, &intDigits, &fracDigits);
    // Checked again after rounding: 0.004 with "0.00" counts as zero, which lets formatNumber drop
    // the minus sign of -0.004.
    if (zero) *zero = intDigits.isEmpty() && fracDigits.count(u'0') == fracDigits.size();

    // Integer digits: fill placeholders from the right; the leftmost one takes
    // any extra digits. Placeholders from the leftmost "0" on always print.
    int zeroWidth = 0;
    {
        // zeroWidth counts the placeholders from the leftmost "0" to the point: "000" of 7 prints
        // "007", and "#,##0" of 0.4 prints "0", while "#" of 0.4 prints nothing.
        int count = 0;
        bool fromZero = false;
        for (int k = 0; k < intEnd; ++k) {
            if (!isDigitTok(k)) continue;
            if (toks[k].kind == NumToken::Digit0) fromZero = true;
            if (fromZero) ++count;
        }
        zeroWidth = count;
    }
    QString padded = intDigits;
    if (padded.size() < zeroWidth) padded.prepend(QString(zeroWidth - padded.size(), u'0'));
    const int width = padded.size();

    // Grouping commas are placed by each digit's position from the right of the whole padded
    // number. A run of digits that spans several placeholders therefore still gets its separators
    // in the right places.
    auto digitsWithGroups = [&](int from, int to) { // padded[from, to)
        QString s;
        for (int idx = from; idx < to; ++idx) {
            s += padded[idx];
            const int fromRight = width - 1 - idx;
            if (grouping && fromRight > 0 && fromRight % 3 == 0) s += u',';
        }
        return s;
    };

    // There is one slot per integer-side token; a "#" slot left with no digit stays empty and
    // prints nothing.
    QStringList intOut(intEnd);
    if (firstIntDigit < 0) {
        // No integer placeholders: the integer digits go just before the point.
        if (!padded.isEmpty()) intOut.append(digitsWithGroups(0, width));
        for (int k = 0; k < intEnd; ++k) intOut[k] = toks[k].text;
    } else {
        int remaining = width;
        for (int k = intEnd - 1; k >= 0; --k) {
            if (!isDigitTok(k)) {
                intOut[k] = toks[k].text;
                continue;
            }
            // The leftmost placeholder takes every digit still left, so "#0" of 12345 puts "5" in
            // the right slot and "1234" in the left one.
            if (k == firstIntDigit) {
                intOut[k] = digitsWithGroups(0, remaining);
                remaining = 0;
            } else if (remaining > 0) {
                intOut[k] = digitsWithGroups(remaining - 1, remaining);
                --remaining;
            }
        }
    }

    // Fraction digits: trailing zeros under "#" placeholders are dropped.
    QList<int> fracSlots;
    for (int k = intEnd; k < toks.size(); ++k)
        if (isDigitTok(k)) fracSlots.append(k);
    // Only "#" slots at the right end lose their zeros: "0.0#" of 1.5 has fraction "50" and shows
    // "1.5", and "0.##" of 1 shows no fraction digit.
    int shown = decimals;
    while (shown > 0 && toks[fracSlots[shown - 1]].kind == NumToken::DigitHash && fracDigits[shown - 1] == u'0')
        --shown;

    QString out = intOut.join(QString());
    for (int k = intEnd; k < toks.size(); ++k) {
        if (k == pointIdx) {
            // A point with no digit after it is not shown ("0.##" of 1 is "1").
            if (shown > 0) out += u'.';
        } else if (isDigitTok(k)) {
            const int slot = fracSlots.indexOf(k);
            if (slot < shown) out += fracDigits[slot];
        } else {
            out += toks[k].text;
        }
    }
    return out;
}

// ---- date formats -----------------------------------------------------------

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const kDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// For General Date the pattern depends on the value: the date part is left out when the date
// equals the one parseDate gives to a time-only text, and the time part is left out at midnight.
QString namedDatePattern(const QString& pattern, const QDateTime& v) {
    const QString p = pattern.trimmed().toLower();
    if (p == u"general date") {
        const bool hasTime = v.time() != QTime(0, 0);
        const bool hasDate = v.date() != QDate(1899, 12, 30);
        if (hasDate && hasTime) return QStringLiteral("mm/dd/yyyy h:nn:ss AM/PM");
        if (hasTime) return QStringLiteral("h:nn:ss AM/PM");
        return QStringLiteral("mm/dd/yyyy");
    }
    if (p == u"short date") return QStringLiteral("mm/dd/yyyy");
    if (p == u"medium date") return QStringLiteral("dd-mmm-yy");
    if (p == u"long date") return QStringLiteral("dddd, mmmm dd, yyyy");
    if (p == u"short time") return QStringLiteral("hh:nn");
    if (p == u"medium time") return QStringLiteral("hh:nn AM/PM");
    if (p == u"long time") return QStringLiteral("h:nn:ss AM/PM");
    return pattern;
}

// width is the length of a run of one letter, "dddd" being 4; for AM/PM it is the length of the
// marker as written, 5 or 3.
struct DateToken {
    enum Kind { Literal, Day, Month, Year, Hour, Minute, Second, AmPm, DayOfYear } kind;
    int width = 0;
    QString text; // literal text, or the AM/PM token as written
};

QList<DateToken> tokeniseDate(const QString& p) {
    QList<DateToken> toks;
    // Adjacent literal pieces are merged into one token, so a letter between two literals does not
    // split the neighbouring run it belongs to.
    auto literal = [&](const QString& s) {
        if (!toks.isEmpty() && toks.last().kind == DateToken::Literal) toks.last().text += s;
        else toks.append({DateToken::Literal, 0, s});
    };
    for (int i = 0; i < p.size();) {
        const QChar c = p[i];
        const QChar lc = c.toLower();
        if (c == u'"') {
            const int end = p.indexOf(u'"', i + 1);
            literal(end < 0 ? p.mid(i + 1) : p.mid(i + 1, end - i - 1));
            i = end < 0 ? p.size() : end + 1;
            continue;
        }
        if (c == u'\\') {
            if (i + 1 < p.size()) literal(QString(p[i + 1]));
            i += 2;
            continue;
        }
        // AM/PM markers are matched before the letter runs, so the "m" inside "am/pm" is never
        // taken as a month.
        if (p.mid(i, 5).compare(u"am/pm", Qt::CaseInsensitive) == 0) {
            toks.append({DateToken::AmPm, 5, p.mid(i, 5)});
            i += 5;
            continue;
        }
        if (p.mid(i, 3).compare(u"a/p", Qt::CaseInsensitive) == 0) {
            toks.append({DateToken::AmPm, 3, p.mid(i, 3)});
            i += 3;
            continue;
        }
        // Runs are counted case-insensitively: "MMM" and "mmm" give the same month token.
        if (lc == u'd' || lc == u'm' || lc == u'y' || lc == u'h' || lc == u'n' || lc == u's') {
            int j = i;
            while (j < p.size() && p[j].toLower() == lc) ++j;
            const int w = j - i;
            DateToken::Kind k = DateToken::Literal;
            switch (lc.unicode()) {
            case 'd': k = DateToken::Day; break;
            case 'm': k = DateToken::Month; break;
            // A single "y" is the day of the year; "yy" and longer runs are the year.
            case 'y': k = w == 1 ? DateToken::DayOfYear : DateToken::Year; break;
            case 'h': k = DateToken::Hour; break;
            case 'n': k = DateToken::Minute; break;
            case 's': k = DateToken::Second; break;
            }
            toks.append({k, w, QString()});
            i = j;
            continue;
        }
        literal(QString(c));
        ++i;
    }
    // "m"/"mm" right after an hour or right before a second means minutes.
    for (int k = 0; k < toks.size(); ++k) {
        // Only "m" and "mm" can turn into minutes; "mmm" and longer stay month names. In "h:mm"
        // and in "mm:ss" the mm shows minutes.
        if (toks[k].kind != DateToken::Month || toks[k].width > 2) continue;
        int prev = k - 1;
        while (prev >= 0 && toks[prev].kind == DateToken::Literal) --prev;
        int next = k + 1;
        while (next < toks.size() && toks[next].kind == DateToken::Literal) ++next;
        if ((prev >= 0 && toks[prev].kind == DateToken::Hour) ||
            (next < toks.size() && toks[next].kind == DateToken::Second))
            toks[k].kind = DateToken::Minute;
    }
    return toks;
}

QString two(int v) { return QString::number(v).rightJustified(2, u'0'); }

QString formatDateTime(const QDateTime& v, const QString& pattern) {
    // An invalid QDateTime formats as empty text whatever the pattern.
    if (!v.isValid()) return {};
    const QList<DateToken> toks = tokeniseDate(namedDatePattern(pattern, v));
    // One AM/PM token anywhere in the pattern switches every hour token to a 12-hour clock: 13
    // prints as 1, and 0 prints as 12.
    bool twelve = false;
    for (const DateToken& t : toks) twelve = twelve || t.kind == DateToken::AmPm;
    const QDate d = v.date();
    const QTime tm = v.time();
    QString out;
    for (const DateToken& t : toks) {
        switch (t.kind) {
        case DateToken::Literal: out += t.text; break;
        case DateToken::Day:
            // Qt's dayOfWeek runs from 1 for Monday, matching the order of kDays. Five d's print
            // the Short Date and six or more the Long Date, through a recursive call.
            if (t.width == 1) out += QString::number(d.day());
            else if (t.width == 2) out += two(d.day());
            else if (t.width == 3) out += QString::fromLatin1(kDays[d.dayOfWeek() - 1]).left(3);
            else if (t.width == 4) out += QString::fromLatin1(kDays[d.dayOfWeek() - 1]);
            else if (t.width == 5) out += formatDateTime(v, QStringLiteral("Short Date"));
            else out += formatDateTime(v, QStringLiteral("Long Date"));
            break;
        case DateToken::Month:
            if (t.width == 1) out += QString::number(d.month());
            else if (t.width == 2) out += two(d.month());
            else if (t.width == 3) out += QString::fromLatin1(kMonths[d.month() - 1]).left(3);
            else out += QString::fromLatin1(kMonths[d.month() - 1]);
            break;
        case DateToken::Year:
            // A one-letter y never reaches here, because it is DayOfYear. "yy" prints the year
            // modulo 100 padded to two digits, and "yyy" and up print four digits.
            if (t.width <= 2) out += two(d.year() % 100);
            else out += QString::number(d.year()).rightJustified(4, u'0');
            break;
        case DateToken::DayOfYear: out += QString::number(d.dayOfYear()); break;
        case DateToken::Hour: {
            int h = tm.hour();
            if (twelve) {
                h %= 12;
                if (h == 0) h = 12;
            }
            out += t.width == 1 ? QString::number(h) : two(h);
            break;
        }
        case DateToken::Minute: out += t.width == 1 ? QString::number(tm.minute()) : two(tm.minute()); break;
        case DateToken::Second: out += t.width == 1 ? QString::number(tm.second()) : two(tm.second()); break;
        case DateToken::AmPm: {
            const bool pm = tm.hour() >= 12;
            // The output keeps the case the pattern wrote it in.
            const int half = t.width == 5 ? 3 : 2;
            // "AM/PM" gives "PM" (mid 3) or "AM" (left 2), and "a/p" gives "p" or "a", each in the
            // letter case written in the pattern.
            const QString word = pm ? t.text.mid(half) : t.text.left(half - 1);
            out += word;
            break;
        }
        }
    }
    return out;
}

// Date and time texts CDate reads.
bool parseDate(const QString& text, QDateTime* out) {
    // The ISO form accepts an optional time, with fractional seconds that are matched but dropped,
    // and an optional AM/PM.
    static const QRegularExpression iso(QStringLiteral(
        R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2})(?:\.\d{1,6})?)?(?:\s*([AaPp][Mm]))?)?$)"));
    static const QRegularExpression us(
        QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?(?:\s*([AaPp][Mm]))?)?$)"));
    static const QRegularExpression timeOnly(QStringLiteral(R"(^(\d{1,2}):(\d{2})(?::(\d{2}))?(?:\s*([AaPp][Mm]))?$)"));

    const QString t = text.trimmed();
    // A time-only text keeps these default date parts.
    int y = 1899, mo = 12, d = 30;
    QString hs, ms, ss, ap;
    QRegularExpressionMatch m;
    if ((m = iso.match(t)).hasMatch()) {
        y = m.captured(1).toInt();
        mo = m.captured(2).toInt();
        d = m.captured(3).toInt();
        hs = m.captured(4), ms = m.captured(5), ss = m.captured(6), ap = m.captured(7);
    } else if ((m = us.match(t)).hasMatch()) {
        mo = m.captured(1).toInt();
        d = m.captured(2).toInt();
        y = m.captured(3).toInt();
        hs = m.captured(4), ms = m.captured(5), ss = m.captured(6), ap = m.captured(7);
    } else if ((m = timeOnly.match(t)).hasMatch()) {
        hs = m.captured(1), ms = m.captured(2), ss = m.captured(3), ap = m.captured(4);
    } else {
        return false;
    }
    // QDate rejects impossible dates such as "2/30/2021" or month 13, making the text not a date.
    const QDate date(y, mo, d);
    if (!date.isValid()) return false;
    int h = hs.isEmpty() ? 0 : hs.toInt();
    const int mi = ms.isEmpty() ? 0 : ms.toInt();
    const int s = ss.isEmpty() ? 0 : ss.toInt();
    if (!ap.isEmpty()) {
        // With AM/PM the hour must be 1-12; h % 12 + 12 maps 12 AM to 0, 1 PM to 13 and 12 PM to
        // 12.
        if (h < 1 || h > 12) return false;
        const bool pm = ap[0].toLower() == u'p';
        h = h % 12 + (pm ? 12 : 0);
    }
    // QTime rejects "25:00" and minutes or seconds of 60 and above.
    const QTime time(h, mi, s);
    if (!time.isValid()) return false;
    *out = QDateTime(date, time);
    return true;
}

// Windows-1252 characters 0x80..0x9F (0 where the code page leaves it undefined).
const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

// ---- numbers ----------------------------------------------------------------

double Val(const QString& text) {
    // Spaces, tabs and line feeds are removed everywhere, not just at the ends, so "1 000" reads
    // as 1000.
    QString s;
    s.reserve(text.size());
    for (QChar c : text)
        if (c != u' ' && c != u'\t' && c != u'\n') s += c;

    if (s.startsWith(u'&') && s.size() > 1) {
        const QChar r = s[1].toUpper();
        const int base = r == u'H' ? 16 : 8;
        int i = (r == u'H' || r == u'O') ? 2 : 1;
        QString digits;
        while (i < s.size() && (base == 16 ? isHexDigit(s[i]) : isOctDigit(s[i]))) digits += s[i++];
        if (digits.isEmpty()) return 0;
        double v = 0;
        // Too many radix digits throw Overflow instead of giving 0.
        if (!radixValue(digits, base, &v)) fail(kOverflow);
        return v;
    }

    int i = 0;
    const int n = s.size();
    QString num;
    // Val takes no "$", commas or trailing sign: "1,234" gives 1 and "$5" gives 0.
    if (i < n && (s[i] == u'+' || s[i] == u'-')) num += s[i++];
    int digits = 0;
    while (i < n && isDigit(s[i])) {
        num += s[i++];
        ++digits;
    }
    if (i < n && s[i] == u'.') {
        num += s[i++];
        while (i < n && isDigit(s[i])) {
            num += s[i++];
            ++digits;
        }
    }
    // A text with no leading digits, such as "abc", gives 0 instead of throwing.
    if (digits == 0) return 0;
    if (i < n && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
        QString exp = QStringLiteral("e");
        int j = i + 1;
        if (j < n && (s[j] == u'+' || s[j] == u'-')) exp += s[j++];
        const int start = j;
        while (j < n && isDigit(s[j])) exp += s[j++];
        // An exponent is kept only if it has digits, so "12e" and "12e+" both give 12.
        if (j > start) num += exp;
    }
    double v = 0;
    // num always holds digits here, so only Overflow can come back, for example from "1e999".
    if (decimalValue(num, &v) == Parse::Overflow) fail(kOverflow);
    return v == 0 ? 0 : v;
}

bool IsNumeric(const QString& text) {
    double v;
    // Same rules as CDbl, but an overflowing text such as "1e400" counts as not numeric.
    return parseNumber(text, &v) == Parse::Ok;
}

bool IsDate(const QString& text) {
    QDateTime dt;
    return parseDate(text, &dt);
}

double CDbl(const QString& text) {
    double v = 0;
    // "abc" throws Type mismatch, while "&H100000000" and "1e400" throw Overflow.
    switch (parseNumber(text, &v)) {
    case Parse::Ok: return v;
    case Parse::Overflow: fail(kOverflow);
    case Parse::NotNumber: break;
    }
    fail(kTypeMismatch);
}

namespace {
// Rounds half to even to a whole number and checks the range.
double wholeInRange(double v, double lo, double hi) {
    // NaN cannot be rounded, so it is reported as Overflow; infinities fail the range check below.
    if (std::isnan(v)) fail(kOverflow);
    double r = std::round(v); // half away from zero
    // std::round breaks ties away from zero, so an odd result from an exact .5 is moved one step
    // toward zero. 2.5 gives 3 and then 2, -2.5 gives -3 and then -2, and 3.5 stays 4.
    if (std::fabs(v - std::trunc(v)) == 0.5 && std::fmod(r, 2.0) != 0) r -= std::copysign(1.0, v);
    // The range is checked after rounding, so 32767.4 fits CInt but 32767.5 becomes 32768 and
    // throws.
    if (r < lo || r > hi) fail(kOverflow);
    return r;
}
} // namespace

int CInt(double v) { return int(wholeInRange(v, -32768, 32767)); }
qint32 CLng(double v) {
    return qint32(wholeInRange(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}
// Text goes through CDbl, so "$1,234" gives 1234; a text that is not a number throws Type mismatch
// before any range check.
int CInt(const QString& text) { return CInt(CDbl(text)); }
qint32 CLng(const QString& text) { return CLng(CDbl(text)); }

bool CBool(const QString& text) {
    const QString t = text.trimmed();
    // "true" and "false" match in any letter case after trimming; any other text must be a number,
    // and nonzero means true.
    if (t.compare(u"true", Qt::CaseInsensitive) == 0) return true;
    if (t.compare(u"false", Qt::CaseInsensitive) == 0) return false;
    return CDbl(t) != 0;
}

QDateTime CDate(const QString& text) {
    QDateTime dt;
    if (!parseDate(text, &dt)) fail(kTypeMismatch);
    return dt;
}

double Round(double value, int digits) {
    // A negative place count throws; infinities, NaN and zero come back unchanged.
    if (digits < 0) fail(kInvalidCall);
    if (!std::isfinite(value) || value == 0) return value;
    QString ip, fp;
    // Rounds half to even on the 15-digit text: Round(2.5, 0) gives 2, and Round(2.675, 2) gives
    // 2.68 even though the stored double lies below 2.675.
    roundDecimal(value, digits, true, &ip, &fp);
    QString s = (ip.isEmpty() ? QStringLiteral("0") : ip);
    if (!fp.isEmpty()) s += u'.' + fp;
    // The rounded text is read back as a double and the sign restored; a result of zero comes back
    // as +0.
    const double r = s.toDouble();
    if (r == 0) return 0;
    return value < 0 ? -r : r;
}

// ---- formats ----------------------------------------------------------------

namespace {

// A named number format as its pattern; any other pattern as it is.
QString namedNumberPattern(const QString& pattern) {
    // Names match in any letter case with blanks trimmed; any other text is returned untrimmed as
    // a pattern.
    const QString named = pattern.trimmed().toLower();
    if (named == u"standard") return QStringLiteral("#,##0.00");
    if (named == u"fixed") return QStringLiteral("0.00");
    if (named == u"currency") return QStringLiteral("$#,##0.00");
    if (named == u"percent") return QStringLiteral("0.00%");
    return pattern;
}

// A number, its sign and digits apart, with a pattern's sections: positive;
// negative; zero.
QString formatNumber(bool negative, const Decimal& magnitude, const QString& p) {
    const QStringList sections = splitSections(p);
    // The zero section is used only for an exact zero, not for a value that merely rounds to zero.
    // An empty third section falls through to the other sections.
    if (magnitude.digits.isEmpty() && sections.size() >= 3 && !sections[2].isEmpty())
        return formatSection(magnitude, sections[2]);
    if (negative) {
        // The negative section gets the magnitude only, so the pattern supplies any sign: "0;(0)"
        // of -5 prints "(5)".
        if (sections.size() >= 2 && !sections[1].isEmpty()) return formatSection(magnitude, sections[1]);
        bool zero = true;
        const QString s = formatSection(magnitude, sections[0], &zero);
        // A value that rounds to zero shows no minus sign.
        return zero ? s : u'-' + s;
    }
    return formatSection(magnitude, sections[0]);
}

} // namespace

QString Format(double value, const QString& pattern) {
    // NaN and infinities ignore the pattern and print as plain number text.
    if (!std::isfinite(value)) return plainNumber(value);
    const QString named = pattern.trimmed().toLower();
    if (pattern.isEmpty() || named == u"general number") return plainNumber(value);
    return formatNumber(value < 0, decimalOf(std::fabs(value)), namedNumberPattern(pattern));
}

QString FormatDecimalText(const QString& text, const QString& pattern) {
    // Only a plain decimal text (optional sign, digits, at most one point) is formatted from its
    // own digits; any other text, such as "1e3", goes through Val.
    static const QRegularExpression plain(QStringLiteral("^\\s*([+-]?)(\\d*(?:\\.\\d*)?)\\s*$"));
    const auto m = plain.match(text);
    // A text with no digits, like "." or "", also goes through Val, which gives 0 for it.
    if (!m.hasMatch() || m.captured(2).remove(u'.').isEmpty()) return Format(Val(text), pattern);
    const Decimal d = decimalOfText(m.captured(2));
    // "-0.00" has no digits, so it prints without a minus sign.
    const bool negative = m.captured(1) == u"-" && !d.digits.isEmpty();
    const QString named = pattern.trimmed().toLower();
    if (pattern.isEmpty() || named == u"general number") {
        QString ip, fp;
        // The decimals equal the number of fraction digits, so nothing is rounded away:
        // "-0012.3400" gives "-12.34".
        roundDecimal(d, std::max(0, int(d.digits.size()) - d.point), false, &ip, &fp);
        const QString s = (ip.isEmpty() ? QStringLiteral("0") : ip) + (fp.isEmpty() ? QString() : u'.' + fp);
        return negative ? u'-' + s : s;
    }
    return formatNumber(negative, d, namedNumberPattern(pattern));
}

QString Format(const QDateTime& value, const QString& pattern) {
    return formatDateTime(value, pattern.isEmpty() ? QStringLiteral("General Date") : pattern);
}

QString Format(const QDate& value, const QString& pattern) {
    if (!value.isValid()) return {};
    // Midnight is used, so General Date prints the date alone.
    return Format(QDateTime(value, QTime(0, 0)), pattern);
}

QString Format(const QString& value, const QString& pattern) {
    if (pattern.isEmpty()) return value;
    double v = 0;
    // A number reading is tried before a date one: "1,234" is formatted as a number. "2021-01-02"
    // fails as a number because text follows its trailing-sign "-", and then reads as a date.
    if (parseNumber(value, &v) == Parse::Ok) return Format(v, pattern);
    QDateTime dt;
    if (parseDate(value, &dt)) return Format(dt, pattern);
    return value;
}

// ---- text -------------------------------------------------------------------

QString LTrim(const QString& s) {
    // Only the space character is stripped, not tabs or line breaks, unlike QString::trimmed.
    int i = 0;
    while (i < s.size() && s[i] == u' ') ++i;
    return s.mid(i);
}

QString RTrim(const QString& s) {
    int n = s.size();
    while (n > 0 && s[n - 1] == u' ') --n;
    return s.left(n);
}

QString Trim(const QString& s) { return LTrim(RTrim(s)); }

// n at or below zero gives empty text; an n past the end gives the whole string.
QString Left(const QString& s, int n) { return n <= 0 ? QString() : s.left(n); }

QString Right(const QString& s, int n) { return n <= 0 ? QString() : s.right(n); }

QString Mid(const QString& s, int start, int length) {
    // start is 1-based; a length of -1 means the rest of the string, and any other negative length
    // throws.
    if (start < 1 || length < -1) fail(kInvalidCall);
    if (start > s.size()) return {};
    return length < 0 ? s.mid(start - 1) : s.mid(start - 1, length);
}

int InStr(int start, const QString& s, const QString& sub) {
    if (start < 1) fail(kInvalidCall);
    // start may be one past the end (the empty tail); the result is 1-based, so a failed search
    // (-1) gives 0.
    if (start > s.size() + 1) return 0;
    // An empty search text is found at start itself.
    if (sub.isEmpty()) return start;
    return int(s.indexOf(sub, start - 1)) + 1;
}

int InStr(const QString& s, const QString& sub) { return InStr(1, s, sub); }

int AnsiCode(QChar c) {
    const char16_t u = c.unicode();
    // Below 0x80 and from 0xA0 to 0xFF the code equals the UTF-16 value. Characters from the
    // 0x80-0x9F range are found by a reverse lookup in the table, and any other character gives
    // 63.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    for (int k = 0; k < 32; ++k)
        if (kCp1252High[k] == u) return 0x80 + k;
    return 63;
}

QChar AnsiChar(int code) {
    if (code < 0 || code > 255) fail(kInvalidCall);
    // The inverse of AnsiCode for 0-255; codes outside that range throw Invalid procedure call.
    if (code >= 0x80 && code <= 0x9F) return QChar(kCp1252High[code - 0x80]);
    return QChar(char16_t(code));
}

QString Text(const QVariant& v) {
    // An invalid or null variant gives empty text.
    if (!v.isValid() || v.isNull()) return {};
    switch (v.metaType().id()) {
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::Double:
    // Floating values print with up to 15 significant digits, like plainNumber, but keep Qt's
    // lowercase exponent.
    case QMetaType::Float: return QString::number(v.toDouble(), 'g', 15);
    default: return v.toString();
    }
}

} // namespace platform
