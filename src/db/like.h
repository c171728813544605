#pragma once
// LIKE patterns from a user's text: the text's own "%", "_" and "\" match
// themselves. Use the pattern with kLikeEscape after the LIKE:
//   "UPPER(m.LastName) LIKE ? " + db::kLikeEscape, {db::likePattern(text.toUpper())}
#include <QString>

namespace db {

enum class LikeMatch { Prefix, Contains, Exact };

// The text (not trimmed) with its wildcards escaped, then "%" as asked.
QString likePattern(const QString& text, LikeMatch match = LikeMatch::Prefix);

// The ESCAPE clause the patterns are written for.
inline constexpr const char* kLikeEscape = "ESCAPE '\\'";

} // namespace db
