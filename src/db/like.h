#pragma once
// LIKE patterns from a user's text: the text's own "%", "_" and "!" match
// themselves. Use the pattern with kLikeEscape after the LIKE:
//   "UPPER(m.LastName) LIKE ? " + db::kLikeEscape, {db::likePattern(text.toUpper())}
//
// Typed text against stored text, one rule for every search: letters match
// whatever their case, and an apostrophe is left out on both sides, typed
// or stored as the backtick the system saves for one ("o'brien", "O`BRIEN"
// and "OBRIEN" are the same name). A search states it with typedMatch():
//   const db::TypedMatch m = db::typedMatch("a.PatientName", typed);
//   sql += "AND " + m.condition; params << m.value;
#include <QString>

namespace db {

enum class LikeMatch { Prefix, Contains, Exact };

// The text (not trimmed) with its wildcards escaped, then "%" as asked.
QString likePattern(const QString& text, LikeMatch match = LikeMatch::Prefix);

// The ESCAPE clause the patterns are written for (also as a literal to
// join to others: "... LIKE ? " VIZIVEDUR_LIKE_ESCAPE). Its escape
// character is no backslash, so that the clause reads the same on every
// backend whatever a server's settings.
#define VIZIVEDUR_LIKE_ESCAPE "ESCAPE '!'"
inline constexpr const char* kLikeEscape = VIZIVEDUR_LIKE_ESCAPE;

// A text expression as the typed-text rule compares it: upper case, without
// apostrophes and backticks.
QString foldedExpression(const QString& expression);
// A typed text folded the same way.
QString foldedText(const QString& typed);

// The condition "the stored text of `expression` starts with (contains, is)
// the typed text" under the typed-text rule, and the one value it binds.
struct TypedMatch {
    QString condition;
    QString value;
};
TypedMatch typedMatch(const QString& expression, const QString& typed, LikeMatch match = LikeMatch::Prefix);

} // namespace db
