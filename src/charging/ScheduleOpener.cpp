/*
 * Keeps one process-wide slot for the scheduling window's opener, set by the shell and called by
 * request windows.
 */
#include "ScheduleOpener.h"

#include <utility>

namespace charging {
namespace {
std::function<void(const ScheduleHandOver&)>& scheduleOpener() {
    static std::function<void(const ScheduleHandOver&)> fn;
    return fn;
}
} // namespace

void setScheduleWindowOpener(std::function<void(const ScheduleHandOver&)> fn) { scheduleOpener() = std::move(fn); }

bool openScheduleWindow(const ScheduleHandOver& entry) {
    // The copy keeps the opener alive even if it is replaced while it runs.
    const auto fn = scheduleOpener();
    if (!fn) return false;
    fn(entry);
    return true;
}

} // namespace charging
