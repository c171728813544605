// Program entry: one running copy per workstation, the database prepared,
// then the main window, whose load logs the user in.
#include <db/connection.h>
#include <platform/os.h>
#include <platform/uihost.h>
#include <server/database.h>
#include <shell/Main.h>
#include <shell/ShellGuard.h>

#include <QApplication>
#include <QFont>

int main(int argc, char** argv) {
    // Its notify() reports whatever escapes an event handler; the program goes on.
    shell::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vizivedur"));
    QApplication::setOrganizationName(QStringLiteral("Vizivedur"));
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));

    platform::os::SingleInstance instance;
    if (shell::AnotherCopyRunning(instance)) return 0;
    platform::os::watchInput();

    const bool prepared = shell::RunHandler({}, [] {
        db::Connection c(db::ConnectionSettings::fromEnvironment());
        c.open();
        server::prepareDatabase(c);
    });
    if (!prepared) return 1;

    bool started = false;
    if (!shell::RunHandler(QStringLiteral("Unable to start"), [&] { started = shell::Main(); })) return 1;
    if (!started) return 0;
    return app.exec();
}
