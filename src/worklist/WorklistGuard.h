#pragma once
// Runs a work-list action so that no failure leaves its event handler: a
// failure is shown (the given prefix, then its description, warning icon,
// the department's title) and the window goes on. Stands in for the shared
// window kit's guarded action until the window is moved onto the kit.
#include <QString>
#include <functional>

namespace worklist {
// True when the body ran to its end.
bool RunGuarded(const std::function<void()>& body, const QString& prefix = {});
}
