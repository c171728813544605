#pragma once
// Argument helpers shared by the server procedures.
#include <db/connection.h>
#include <db/recordset.h>

#include <QDate>
#include <QString>
#include <optional>

namespace server {

// The text with the LIKE wildcards "%" and "_" and the escape character "\"
// escaped, to be matched literally by "LIKE ? ESCAPE '\'".
QString likeEscaped(const QString& text);

// A date box's text ("mm/dd/yyyy"); an empty or blank box (mask prompt
// characters only) gives no date; any other text that is not a date throws
// db::Error naming it.
std::optional<QDate> dateArg(const QString& text);

// ---- Matching typed names --------------------------------------------------------
// Names are compared with backticks read as apostrophes on both sides: the
// windows replace an apostrophe typed into a search by a backtick, and names
// saved through them may carry either.

// The user's text as a LIKE pattern: wildcards escaped, backticks read as apostrophes.
QString escapedName(const QString& text);
QString prefixPattern(const QString& text);    // "text%"
QString containsPattern(const QString& text);  // "%text%"
// An exact text with backticks read as apostrophes.
QString plainName(const QString& text);
// SQL fragments: a column normalised for comparison, and its LIKE / = tests
// against one bound value.
QString normalisedColumn(const QString& col);
QString likeColumn(const QString& col);
QString equalsColumn(const QString& col);

// The rows with a computed Age column added (whole years at the server's date;
// null without a birth date) to a recordset that has a BirthDate column.
db::Recordset withAge(db::Connection& c, const db::Recordset& r);

} // namespace server
