#pragma once
// The answer of a search the user asked for (Enter, a Search button) that
// finds nothing: "No <what> found for <text>." ("No <what> found." for an
// empty text), with the information icon and the window's title. The list
// the search fills then shows nothing, never the rows of an earlier search.
#include <QString>

namespace common {

void SayNoneFound(const QString& what, const QString& text, const QString& title);

} // namespace common
