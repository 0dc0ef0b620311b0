/*
 * Turns a count of seconds into countdown text and runs an action after a wait in game time.
 */
#include "game/app/Helper.h"

#include <fmt/format.h>

namespace tessaline {

namespace {

// "{0:00}": at least two digits, the sign in front of them.
std::string TwoDigits(int64_t value) {
    return value < 0 ? fmt::format("-{:02}", -value) : fmt::format("{:02}", value);
}

}  // namespace

std::string Helper::getFormattedTimeFromSeconds(int64_t seconds) {
    // The bound is inclusive: 3600 stays in the short form, while 3601 becomes 01:00:01.
    if (seconds <= 3600) return TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60);
    return TwoDigits(seconds / 3600) + ":" + TwoDigits((seconds / 60) % 60) + ":" + TwoDigits(seconds % 60);
}

engine::Routine Helper::StartAction(std::function<void()> action, float time) {
    co_await engine::WaitForSeconds(time);
    if (action) action();
}

}  // namespace tessaline
