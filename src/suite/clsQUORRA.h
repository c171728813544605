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
};

} // namespace suite
