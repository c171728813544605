#pragma once
// The diagnosis-code (ICD-10) search library; start-up gives it the
// session's connection as its active connection.
namespace db {
class Connection;
}

namespace suite {

class ICDCodeSearch {
public:
    db::Connection* ActiveConnection = nullptr;
};

} // namespace suite
