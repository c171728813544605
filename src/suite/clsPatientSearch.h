#pragma once
// The patient-search library. Start-up gives it the session's connection;
// InitConnection answers whether the library can work on it.
#include <QString>

namespace db {
class Connection;
}

namespace suite {

class clsPatientSearch {
public:
    // True when the connection is open; the second argument is the library's
    // own server name, empty for the session's server.
    bool InitConnection(db::Connection& connection, const QString& server);
    db::Connection* connection() const { return connection_; }

private:
    db::Connection* connection_ = nullptr;
};

} // namespace suite
