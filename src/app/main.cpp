// Program entry: one running copy per workstation, the database prepared,
// then the main window, whose load logs the user in.
#include <db/connection.h>
#include <platform/os.h>
#include <platform/uihost.h>
#include <server/database.h>
#include <shell/Main.h>
#include <suite/DatabaseUrl.h>

#include <QApplication>
#include <QFont>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vizivedur"));
    QApplication::setOrganizationName(QStringLiteral("Vizivedur"));
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));

    platform::os::SingleInstance instance;
    if (shell::AnotherCopyRunning(instance)) return 0;
    platform::os::watchInput();

    try {
        const db::ConnectionSettings settings = db::ConnectionSettings::fromEnvironment();
        db::Connection c(settings);
        try {
            c.open();
        } catch (const db::Error& e) {
            // Say which database was tried (never its password).
            throw db::Error(e.kind(), suite::ConnectionFailureText(settings, e.description()));
        }
        server::prepareDatabase(c);
    } catch (const db::Error& e) {
        ui::MsgBox(e.description(), ui::vbCritical, QString::fromLatin1(ui::kMsgTitle));
        return 1;
    }

    if (!shell::Main()) return 0;
    return app.exec();
}
