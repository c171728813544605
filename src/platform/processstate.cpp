#include "processstate.h"

#include <vector>

namespace platform {

namespace {
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> r;
    return r;
}
} // namespace

void onProcessReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void resetProcessState() {
    // A reset may make another object register (it runs that object's
    // accessor): walk by index over a list that may grow.
    for (std::size_t i = resets().size(); i-- > 0;) {
        std::function<void()> reset = resets()[i];
        reset();
    }
}

} // namespace platform
