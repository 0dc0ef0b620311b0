#pragma once
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// One switch for the engine's log output; the game turns it off at the end of start-up.
void SetLogEnabled(bool enabled);
bool IsLogEnabled();
// Replaces where log lines go (default: stderr). Tests capture lines with it; pass nullptr to restore.
void SetLogSink(std::function<void(LogLevel, std::string_view)> sink);
void LogLine(LogLevel level, std::string_view message);

template <typename... Args>
void LogInfo(fmt::format_string<Args...> f, Args&&... args) {
    if (IsLogEnabled()) LogLine(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void LogWarning(fmt::format_string<Args...> f, Args&&... args) {
    if (IsLogEnabled()) LogLine(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void LogError(fmt::format_string<Args...> f, Args&&... args) {
    if (IsLogEnabled()) LogLine(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}

}  // namespace engine
