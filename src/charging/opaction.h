#pragma once
// Runs a window action of the charging windows: any failure (a database
// error, a failed conversion) is reported in a message box titled with the
// system's title and stops the action; the window and the session go on.
// The kit's guarded action with the charging windows' title.
#include <functional>

namespace charging {
void runAction(const std::function<void()>& body);
}
