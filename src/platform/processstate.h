#pragma once
// The process-wide objects of every module (shared instances, hooks, test
// overrides) and their way back to the state of a freshly started program.
//
// A module registers the reset of an object where the object lives, when it
// is first used; resetProcessState() runs every registered reset, the latest
// first. The test fixture calls it before each test, so no test sees what an
// earlier one left behind.
//
//   clsFoo& SharedFoo() { return platform::processWide<clsFoo>(); }
#include <functional>
#include <memory>

namespace platform {

void onProcessReset(std::function<void()> reset);
void resetProcessState();

// The one default-made T of the process (Tag tells apart two of one type);
// resetProcessState() discards it and the next use makes a new one.
template <class T, class Tag = T> T& processWide() {
    static std::unique_ptr<T> obj;
    if (!obj) {
        static const bool registered = (onProcessReset([] { obj.reset(); }), true);
        (void)registered;
        obj = std::make_unique<T>();
    }
    return *obj;
}

} // namespace platform
