#pragma once
// The maker's out-patient registration library (ProgID "Quellin.InitDLL"): an
// outside component the patient pickers' "Register New Patient" creates by
// name, hands the session connection, the user and the search text, and
// starts with initsetup(). This program carries no such library; a
// workstation that has one installs its maker with InstallRegistrationLibrary.
#include <QString>

#include <functional>
#include <memory>

namespace db {
class Connection;
}

namespace suite {

class RegistrationLibrary {
public:
    virtual ~RegistrationLibrary() = default;
    // The session connection the library works on; throws when it refuses it.
    virtual void setInitDLLConnection(db::Connection& connection) = 0;
    QString UserID;
    QString SearchCriteria;
    // Opens the library's registration; throws with the failure's description.
    virtual void initsetup() = 0;
};

using RegistrationLibraryMaker = std::function<std::unique_ptr<RegistrationLibrary>()>;

// Installs (or, with an empty maker, removes) the library's maker.
void InstallRegistrationLibrary(RegistrationLibraryMaker maker);

// Creates the library's object into the process-wide slot, replacing any
// earlier one; nullptr when no library is installed.
RegistrationLibrary* CreateRegistrationLibrary();

} // namespace suite
