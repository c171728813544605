/*
 * Computes the dictionary's sound codes and edit distances: GetSoundex guards the empty word and
 * hands a copy to SoundexCode, which maps letters through soundGroup, while WordDistance shortcuts
 * empty texts before LevenshteinDistance, whose cells take their minimum through Min3.
 */
#include "modSpellCheck.h"

#include <algorithm>
#include <vector>

namespace modSpellCheck {

namespace {
// Expects upper case, which SoundexCode ensures; vowels, H, W, Y and any other character give 0
// and add no digit.
int soundGroup(QChar c) {
    switch (c.unicode()) {
    case 'B':
    case 'F':
    case 'P':
    case 'V': return 1;
    case 'C':
    case 'G':
    case 'J':
    case 'K':
    case 'Q':
    case 'S':
    case 'X':
    case 'Z': return 2;
    case 'D':
    case 'T': return 3;
    case 'L': return 4;
    case 'M':
    case 'N': return 5;
    case 'R': return 8;
    default: return 0;
    }
}
} // namespace

QString SoundexCode(QString& word) {
    word = word.toUpper();
    if (word.isEmpty()) return QStringLiteral("    ");
    QString code(word.at(0));
    // Indexed by group number, 1 to 8; the first character is never marked, so "ROBERT" gives R,
    // then B 1, R 8, T 3: "R183".
    bool used[9] = {};
    for (int i = 1; i < word.size(); ++i) {
        const int g = soundGroup(word.at(i));
        if (g == 0 || used[g]) continue;
        used[g] = true;
        code += QChar(u'0' + g);
    }
    return code.size() <= 4 ? code.leftJustified(4, QLatin1Char(' ')) : code.left(4);
}

QString GetSoundex(const QString& word) {
    if (word.isEmpty()) return QString();
    QString copy = word;
    return SoundexCode(copy);
}

int Min3(int a, int b, int c) { return std::min({a, b, c}); }

int LevenshteinDistance(const QString& s, const QString& t) {
    const int n = s.size(), m = t.size();
    std::vector<int> prev(m + 1), cur(m + 1);
    for (int j = 0; j <= m; ++j) prev[j] = j;
    for (int i = 1; i <= n; ++i) {
        cur[0] = i;
        for (int j = 1; j <= m; ++j) {
            const int cost = s.at(i - 1) == t.at(j - 1) ? 0 : 1;
            cur[j] = Min3(prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + cost);
        }
        // After the swap prev holds the row just finished, so prev[m] is the answer, and m itself
        // when s is empty.
        std::swap(prev, cur);
    }
    return prev[m];
}

int WordDistance(const QString& s, const QString& t) {
    if (s.isEmpty()) return t.size();
    if (t.isEmpty()) return s.size();
    return LevenshteinDistance(s, t);
}

} // namespace modSpellCheck
