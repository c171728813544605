#pragma once
// The one list of the statements a session prepares ahead: the statements
// the saves and the result window run whatever they hold, as the code that
// runs them writes them. The log-in (and the log-in after a log-off) hands
// the list to the session's connection (db::PreparedAhead), which prepares
// it in one message once the program is idle again, the main window shown,
// reading the answers as they come, and again after every reconnect.
#include <QStringList>

namespace db {
class Connection;
class Dialect;
} // namespace db

namespace shell {

// The list: the key counter's block (with and without the save's time), the
// user's sections and the expected sections with their set-up rows (every
// charge save), the price list's marks and the department's sections with
// the doctor (the charge saves' look-ups), and the result window's locked
// readings, its opening's reading of the session's section and the
// activity-log remark.
QStringList LogInStatements(const db::Dialect& d);

// Hands the list to the connection, the current section's result opening
// planned too (see db::PreparedAhead).
void PrepareLogInStatements(db::Connection& c);

} // namespace shell
