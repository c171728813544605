/*
 * Routes the failures of event handlers to one quiet reporter: RunHandler wraps a callable, and
 * Application::notify catches whatever escapes event delivery and replays it through RunHandler.
 */
#include "ShellGuard.h"

#include <platform/kit.h>
#include <platform/uihost.h>

#include <exception>

namespace shell {

bool RunHandler(const QString& what, const std::function<void()>& fn) {
    return ui::guardQuiet(QString::fromLatin1(ui::kMsgTitle), fn, what);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    std::exception_ptr failure;
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // Kept as an exception_ptr so it can be rethrown outside the catch block, inside the
        // reporter's guard.
        failure = std::current_exception();
    }
    // Reported by the same reporter as every other handler's failure.
    RunHandler(QStringLiteral("Unexpected error"), [failure] { std::rethrow_exception(failure); });
    // The failed event counts as not handled.
    return false;
}

} // namespace shell
