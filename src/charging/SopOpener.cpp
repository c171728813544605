#include "SopOpener.h"

#include <utility>

namespace charging {
namespace {
std::function<void()>& opener() {
    static std::function<void()> fn;
    return fn;
}
}

void setSopWindowOpener(std::function<void()> fn) { opener() = std::move(fn); }

bool openSopWindow() {
    // A copy, so that an opener replaced while the viewer is up is not destroyed under it.
    const std::function<void()> fn = opener();
    if (!fn) return false;
    fn();
    return true;
}
}
