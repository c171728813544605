/*
 * Encodes and decodes passwords with a repeating key and a running offset. Encoding first writes
 * the start value in hex. For each character it then adds the previous output value (the start,
 * for the first character) modulo 255, XORs the sum with the next key character and appends the
 * result as a two-character hex field. Decoding walks the same fields and undoes each step. The
 * key and start value come from site configuration, with built-in fallbacks.
 */
#include "modEncryption.h"

#include <platform/config.h>
#include <platform/convert.h>

namespace suite {

namespace {
constexpr const char* kDefaultKey = "QUORRAVIZIVED"; // 13 upper-case letters
constexpr int kDefaultStart = 0x5A; // two hexadecimal digits

QString hexField(int v) {
    // Right-aligned in two characters, a blank filling: " A", not "0A".
    return QString::number(v, 16).toUpper().rightJustified(2, QLatin1Char(' '));
}

int keyCode(const QString& key, int& pos) {
    // Cycles through the key: with a three-character key the positions run 1, 2, 3, 1, 2 and so
    // on.
    pos = pos < key.size() ? pos + 1 : 1;
    return platform::AnsiCode(key.at(pos - 1));
}
} // namespace

QString scramblerKey() {
    const QString k = platform::configValue("security", "ScramblerKey", kDefaultKey);
    return k.isEmpty() ? QString::fromLatin1(kDefaultKey) : k;
}

int scramblerStart() {
    bool ok = false;
    const int v =
        platform::configValue("security", "ScramblerStart", QString::number(kDefaultStart, 16)).toInt(&ok, 16);
    // The start must be 16 to 255 so it prints as exactly two hex digits, the width the decoder
    // reads first.
    return ok && v >= 16 && v <= 255 ? v : kDefaultStart;
}

bool isScramblable(const QString& text) {
    for (QChar ch : text)
        if (platform::AnsiCode(ch) == '?' && ch != QLatin1Char('?')) return false;
    return true;
}

QString unscramblableRefusal() {
    return QStringLiteral("A password may hold only the letters, digits and signs of the Western (Windows-1252) "
                          "character set. Please choose another password.");
}

QString encodeWithStart(int start, const QString& key, const QString& text) {
    if (key.isEmpty()) return {};
    // Encodings are hexadecimal digits and blanks only: "!" never is one.
    if (!isScramblable(text)) return QStringLiteral("!");
    int offset = start;
    QString out = QString::number(start, 16).toUpper();
    int pos = 0;
    for (QChar ch : text) {
        // Sums wrap modulo 255: an offset of 200 and a code of 100 give 45.
        int s = (platform::AnsiCode(ch) + offset) % 255;
        s ^= keyCode(key, pos);
        out += hexField(s);
        offset = s;
    }
    return out;
}

QString EncryptDecrypt(const QString& mode, const QString& key, const QString& text) {
    if (mode == QLatin1String("E")) return encodeWithStart(scramblerStart(), key, text);
    if (mode != QLatin1String("D") || key.isEmpty()) return {};
    bool ok = false;
    int offset = text.left(2).trimmed().toInt(&ok, 16);
    QString out;
    int pos = 0;
    for (int i = 2; i < text.size(); i += 2) {
        const int v = text.mid(i, 2).trimmed().toInt(&ok, 16);
        int t = v ^ keyCode(key, pos);
        // Undoes the wrap: with offset 200 and 45 after the XOR, 45 <= 200 gives 45 + 255 - 200 =
        // 100.
        if (t <= offset) t = t + 255 - offset;
        else t = t - offset;
        out += platform::AnsiChar(t);
        // The next offset is the encoded field, matching the encoder.
        offset = v;
    }
    return out;
}

QString scramblePassword(const QString& password) {
    return EncryptDecrypt(QStringLiteral("E"), scramblerKey(), platform::Trim(password));
}

} // namespace suite
