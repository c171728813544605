#pragma once
// The system's apostrophe rule: an apostrophe in typed text is stored as a
// backtick, and a stored text shows its backticks as apostrophes again.
#include <QString>

namespace platform {

// ' -> ` : text as the system stores and searches it.
inline QString Backticked(QString text) { return text.replace(QLatin1Char('\''), QLatin1Char('`')); }
// ` -> ' : a stored text as the user reads it.
inline QString Unbackticked(QString text) { return text.replace(QLatin1Char('`'), QLatin1Char('\'')); }

} // namespace platform
