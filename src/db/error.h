#pragma once
#include <QString>
#include <stdexcept>

namespace db {

// What every window says when the server refused a connection because it
// takes no more: nothing was sent, so nothing was read, written or lost.
inline constexpr const char* kServerBusy = "The server is busy: it takes no more connections just now. Nothing "
                                           "was lost. Try again in a moment.";

// What every window says when the server could not be reached (it is
// shutting down, starting or stopped): nothing was sent.
inline constexpr const char* kServerUnreachable = "The server cannot be reached just now: it may be restarting. "
                                                  "Nothing was lost. Try again in a moment.";

// What every window says when a statement outside a transaction found the
// connection gone (the server restarted, or ended the session): the next
// statement connects again.
inline constexpr const char* kConnectionLost = "The connection to the server was lost: the server may have "
                                               "restarted. Try again in a moment.";

// The same inside a transaction: the server rolled it back.
inline constexpr const char* kTransactionLost = "The connection to the database was lost during a transaction; "
                                                "nothing of that transaction was saved.";

// The one exception for database failures, translated at the backend's edge.
class Error : public std::runtime_error {
public:
    enum Kind {
        Statement, // the statement failed (syntax, constraint, conversion)
        Unavailable, // no connection, or the database cannot be opened
        Conflict, // lock or serialisation conflict: worth retrying
        Version, // the database holds another schema version
    };
    Error(Kind kind, const QString& description, const QString& statement = {})
        : std::runtime_error(description.toStdString()), kind_(kind), description_(description), statement_(statement) {
    }
    Kind kind() const { return kind_; }
    // The driver's description, as the windows show it.
    QString description() const { return description_; }
    QString statement() const { return statement_; }
    // A connection the server refused because it takes no more (its limit of
    // connections, or the user's, reached): nothing was sent. Its
    // description is kServerBusy, not the driver's text.
    bool serverFull() const { return serverFull_; }
    Error& setServerFull() {
        serverFull_ = true;
        return *this;
    }

private:
    bool serverFull_ = false;
    Kind kind_;
    QString description_;
    QString statement_;
};

// A description as a sentence of a longer message: its own full stop kept,
// one added otherwise.
inline QString asSentence(const QString& text) {
    const QString t = text.trimmed();
    return t.endsWith(QLatin1Char('.')) ? t : t + QLatin1Char('.');
}

} // namespace db
