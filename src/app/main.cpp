// Program entry: one running copy per workstation, the database prepared,
// then the main window, whose load logs the user in.
//
//   vizivedur [--demo]                      a new, empty database gets the demo hospital
//   vizivedur --create-administrator CODE [--name "LAST, FIRST[, MIDDLE]"]
//                                           adds the first administrator, the person
//                                           named (asked for on a terminal; password
//                                           read from standard input), and ends
#include <db/connection.h>
#include <platform/os.h>
#include <platform/typeahead.h>
#include <platform/uihost.h>
#include <printing/ResultPrint.h>
#include <server/database.h>
#include <shell/Main.h>
#include <shell/ShellGuard.h>
#include <suite/DatabaseUrl.h>

#include <QApplication>
#include <QFont>
#include <QTextStream>
#include <cstdio>
#include <cstring>
#include <optional>
#include <termios.h>
#include <unistd.h>

namespace {

bool hasOption(int argc, char** argv, const char* name) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return true;
    return false;
}

QString optionValue(int argc, char** argv, const char* name) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return QString::fromLocal8Bit(argv[i + 1]);
    return {};
}

// Standard input, one stream for every line read (a stream reads ahead).
QTextStream& input() {
    static QTextStream in(stdin);
    return in;
}

// One line of standard input after a prompt on a terminal.
QString readLine(const char* prompt) {
    if (isatty(STDIN_FILENO)) std::fputs(prompt, stderr);
    return input().readLine();
}

// One line of standard input, not echoed when it is a terminal.
QString readSecretLine(const char* prompt) {
    const bool tty = isatty(STDIN_FILENO);
    termios saved{};
    if (tty) {
        std::fputs(prompt, stderr);
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    const QString line = input().readLine();
    if (tty) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fputs("\n", stderr);
    }
    return line;
}

// --name "LAST, FIRST[, MIDDLE]"; asked for, name by name, on a terminal.
// Nothing when neither gives one.
std::optional<server::PersonName> personName(int argc, char** argv) {
    if (hasOption(argc, argv, "--name")) {
        const QStringList parts = optionValue(argc, argv, "--name").split(QLatin1Char(','));
        if (parts.size() > 3) return std::nullopt;
        return server::PersonName{parts.value(0), parts.value(1), parts.value(2)};
    }
    if (!isatty(STDIN_FILENO)) return std::nullopt;
    server::PersonName name;
    name.LastName = readLine("Last name: ");
    name.FirstName = readLine("First name: ");
    name.MiddleName = readLine("Middle name (may be empty): ");
    return name;
}

// --create-administrator CODE: the database is prepared (made when empty,
// with the set-up rows only) and CODE added with every right, named as the
// person is named.
int createAdministrator(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Vizivedur"));
    QCoreApplication::setOrganizationName(QStringLiteral("Vizivedur"));
    const QString code = optionValue(argc, argv, "--create-administrator");
    const std::optional<server::PersonName> name = personName(argc, argv);
    if (!name) {
        std::fputs("Name the person: --name \"LAST NAME, FIRST NAME, MIDDLE NAME\" (the middle name may be left "
                   "out); nothing was changed.\n",
                   stderr);
        return 1;
    }
    const QString password = readSecretLine("Password: ");
    if (isatty(STDIN_FILENO) && readSecretLine("Password again: ") != password) {
        std::fputs("The two passwords differ; nothing was changed.\n", stderr);
        return 1;
    }
    try {
        db::Connection c(db::ConnectionSettings::fromEnvironment());
        c.open();
        server::prepareDatabase(c);
        server::createAdministrator(c, code, *name, password);
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        return 1;
    }
    std::fprintf(stderr, "Administrator %s (%s, %s) created.\n", qPrintable(code.trimmed().toUpper()),
                 qPrintable(name->LastName.simplified().toUpper()), qPrintable(name->FirstName.simplified().toUpper()));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (hasOption(argc, argv, "--create-administrator")) return createAdministrator(argc, argv);

    // Its notify() reports whatever escapes an event handler; the program goes on.
    shell::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vizivedur"));
    QApplication::setOrganizationName(QStringLiteral("Vizivedur"));
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    // The program ends through its own exit (the main window's Exit, its
    // close box, a refused login), never because the last visible window
    // closed: closing the work windows at a log-off or a lock while the main
    // window is not shown must not end it without a word.
    QApplication::setQuitOnLastWindowClosed(false);
    // However the program ends, the session's objects go first, in order,
    // while the application they depend on is still there.
    struct EndInOrder {
        ~EndInOrder() { shell::EndSession(); }
    } endInOrder;

    platform::os::SingleInstance instance;
    if (shell::AnotherCopyRunning(instance)) return 0;
    platform::os::watchInput();
    platform::routeTypeAhead();
    // Result PDFs that sends killed with an earlier run left in the data folder.
    printing::RemoveLeftResultPdfs();

    const bool demo = hasOption(argc, argv, "--demo");
    bool hasUsers = false;
    QString databaseName;
    const bool prepared = shell::RunHandler({}, [&] {
        const db::ConnectionSettings settings = db::ConnectionSettings::fromEnvironment();
        db::Connection c(settings);
        try {
            c.open();
        } catch (const db::Error& e) {
            // Say which database was tried (never its password).
            throw db::Error(e.kind(), suite::ConnectionFailureText(settings, e.description()));
        }
        server::prepareDatabase(c, demo);
        hasUsers = server::hasUsers(c);
        databaseName = c.databaseName();
    });
    if (!prepared) return 1;
    if (!hasUsers) {
        ui::MsgBox(QStringLiteral("The database %1 has no users yet. Create its first administrator with\n"
                                  "    vizivedur --create-administrator <employee code> --name \"<last name>, <first "
                                  "name>, <middle name>\"\n"
                                  "then start the program again.")
                       .arg(databaseName),
                   ui::vbInformation, QString::fromLatin1(ui::kMsgTitle));
        return 1;
    }

    // The work-list opens each request in a new result window.
    shell::InstallResultWindows();
    bool started = false;
    if (!shell::RunHandler(QStringLiteral("Unable to start"), [&] { started = shell::Main(); })) return 1;
    if (!started) return 0;
    return app.exec();
}
