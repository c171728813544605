#pragma once
// The exam and revenue-code search library, set up at start-up with the
// hospital's name and the session's connection.
#include <QString>

namespace db { class Connection; }

namespace suite {

class clsCodeSearch {
public:
    QString MTS_Server;
    bool SearchMode = false;
    QString CompanyName;
    db::Connection* Connection = nullptr;
    void Initialize_Classes() { initialized_ = true; }
    bool initialized() const { return initialized_; }
private:
    bool initialized_ = false;
};

} // namespace suite
