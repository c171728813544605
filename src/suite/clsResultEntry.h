#pragma once
// The result-entry library, created at start-up only where numbered setting
// 36 asks for it: it is given the current-user object, the acting employee,
// the section and the hospital's name and address.
#include <QString>

namespace suite {

class clsCurrentUser;

class clsResultEntry {
public:
    clsCurrentUser* DataConnection = nullptr;
    QString UserID, RevenueID, HospitalName, HospitalAddress;
};

} // namespace suite
