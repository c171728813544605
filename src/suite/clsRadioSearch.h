#pragma once
// The department's patient-listing library, set up at start-up with the
// session's connection, the hospital's name and the current section.
#include <QString>

namespace db {
class Connection;
}

namespace suite {

class clsRadioSearch {
public:
    void Initialize_Classes() { initialized_ = true; }
    bool initialized() const { return initialized_; }
    db::Connection* InitConnection = nullptr;
    QString Hospital;
    QString RevenueID;

private:
    bool initialized_ = false;
};

} // namespace suite
