#pragma once
// The shell's one reporter of failures that reach an event handler outside a
// window action: timer ticks, re-logins, and (last resort) anything that
// escapes another handler or main(). A failure is shown once as
// "<what failed>: <description>" titled "Viderurize Rerudev Odazoz", and the
// program goes on. Window actions use the kit's guarded action instead
// (platform/kit.h); both end in the same reporter.
#include <QApplication>
#include <QString>
#include <functional>

namespace shell {

// Runs fn; true when it ended normally. No busy pointer (ticks run often).
// An empty `what` shows the description alone.
bool RunHandler(const QString& what, const std::function<void()>& fn);

// The program's application object: an exception that escapes any event
// handler is caught where Qt delivers the event, reported through
// RunHandler's reporter, and the event loop goes on.
class Application : public QApplication {
public:
    Application(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace shell
