#pragma once
// Argument helpers shared by the server procedures.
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

} // namespace server
