#pragma once
// The supplies-list library: lists the stock items of the department's
// locations. Start-up gives it the session's connection.
namespace db {
class Connection;
}

namespace suite {

class clsListDrugs {
public:
    // True when the connection is open; the library then works on it.
    bool InitConnection(db::Connection& connection);
    db::Connection* connection() const { return connection_; }

private:
    db::Connection* connection_ = nullptr;
};

} // namespace suite
