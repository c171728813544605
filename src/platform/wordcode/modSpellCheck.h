#pragma once
// Word codes and edit distances of the spell checker's dictionary.
//
// The sound code is stored beside every dictionary word and compared by the
// database, so every writer of the dictionary (the spell checker, the
// dictionary maintenance, the demo loader) and every reader of suggestions
// computes it here, by one set of rules:
//   first character in upper case, then at most three group digits
//   (B F P V -> 1, C G J K Q S X Z -> 2, D T -> 3, L -> 4, M N -> 5, R -> 8),
//   each group's digit once per word wherever its letters stand, the first
//   character marking no group; padded with blanks or cut to 4 characters.
//   An empty word has the empty code.
#include <QString>

namespace modSpellCheck {

// "" for an empty word, else SoundexCode of a copy of the word.
QString GetSoundex(const QString& word);
// The sound code; upper-cases its argument in place.
QString SoundexCode(QString& word);
int Min3(int a, int b, int c);
// Classic edit distance; letter case counts.
int LevenshteinDistance(const QString& s, const QString& t);
// The length of the other text when one is empty, else LevenshteinDistance.
int WordDistance(const QString& s, const QString& t);

} // namespace modSpellCheck
