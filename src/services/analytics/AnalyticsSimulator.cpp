/*
 * Turns each event or user property into one JSON line and passes it to Append, which keeps it in
 * memory and, given a path, adds it to the file.
 */
#include "services/analytics/AnalyticsSimulator.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"
#include "services/core/JsonlFile.h"

namespace services {

AnalyticsSimulator::AnalyticsSimulator(std::string path) : path_(std::move(path)) {}

void AnalyticsSimulator::SetFailing(bool failing) {
    std::lock_guard lock(mutex_);
    failing_ = failing;
}

std::vector<std::string> AnalyticsSimulator::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool AnalyticsSimulator::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // The visit stores each value under its own type. A repeated name keeps its first position but
    // takes the last value.
    for (const auto& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    nlohmann::ordered_json line;
    line["event"] = name;
    line["params"] = std::move(params);
    return Append(line.dump());
}

bool AnalyticsSimulator::SetUserProperty(const std::string& name, const std::string& value) {
    nlohmann::ordered_json line;
    line["userProperty"] = name;
    line["value"] = value;
    return Append(line.dump());
}

// The lock spans both writes, so memory and file share one order across threads. A failing send
// leaves no trace in either.
bool AnalyticsSimulator::Append(const std::string& line) {
    std::lock_guard lock(mutex_);
    if (failing_) return false;
    lines_.push_back(line);
    if (path_.empty()) return true;
    return AppendJsonLine(path_, line, "analytics", reportedWriteError_);
}

}  // namespace services
