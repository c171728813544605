#pragma once
// The suite's utility object: given the program folder and the current-user
// object at start-up.
#include <QString>

namespace suite {

class clsCurrentUser;

class clsQUORRA {
public:
    QString EXEPath;
    clsCurrentUser* QUORRAUser = nullptr;
    // Set before a report is opened through it: the report uses the department's database.
    bool UseDefaultDatabase = false;
};

} // namespace suite
