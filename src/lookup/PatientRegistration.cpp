/*
 * Creates the registration library and hands it the session connection. Only when both steps
 * succeed does it clear the user, set the search text and start it. Every failure ends in a
 * message box instead of an exception reaching the caller.
 */
#include "PatientRegistration.h"

#include <db/db.h>
#include <platform/uihost.h>
#include <suite/RegistrationLibrary.h>

#include <exception>

namespace lookup {

void RegisterNewPatient(const QString& searchText, int failureIcon) {
    suite::RegistrationLibrary* library = nullptr;
    try {
        library = suite::CreateRegistrationLibrary();
        if (library) library->setInitDLLConnection(db::connection());
    } catch (const std::exception&) {
        // An exception during creation or connection is treated like a missing library, so both
        // show the same message.
        library = nullptr;
    }
    if (!library) {
        ui::MsgBox(QStringLiteral("Quellin DLL is not properly installed."));
        return;
    }
    try {
        library->UserID.clear();
        library->SearchCriteria = searchText;
        library->initsetup();
    } catch (const std::exception& e) {
        ui::MsgBox(QString::fromUtf8(e.what()), failureIcon);
    }
}

} // namespace lookup
