#pragma once
// Runs a work-list action so that no failure leaves its event handler: a
// failure is shown (the given prefix, then its description, warning icon,
// the department's title) and the window goes on: the kit's guarded action
// in the work-list's wording.
#include <QString>
#include <functional>

namespace worklist {
// True when the body ran to its end.
bool RunGuarded(const std::function<void()>& body, const QString& prefix = {});
}
