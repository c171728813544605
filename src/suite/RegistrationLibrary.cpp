/*
 * Holds the installed maker and the single created library in function-local statics; installing a
 * maker drops the current library, and each creation replaces it.
 */
#include "RegistrationLibrary.h"

namespace suite {

namespace {
RegistrationLibraryMaker& maker() {
    static RegistrationLibraryMaker m;
    return m;
}
std::unique_ptr<RegistrationLibrary>& slot() {
    static std::unique_ptr<RegistrationLibrary> s;
    return s;
}
} // namespace

void InstallRegistrationLibrary(RegistrationLibraryMaker m) {
    maker() = std::move(m);
    slot().reset();
}

RegistrationLibrary* CreateRegistrationLibrary() {
    slot().reset();
    if (maker()) slot() = maker()();
    return slot().get();
}

} // namespace suite
