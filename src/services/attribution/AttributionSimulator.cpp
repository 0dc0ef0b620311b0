/*
 * Records the SDK start and each ad-revenue report as JSON lines in memory and, given a path, in a
 * file, and answers a start with canned conversion data. InitSdk has to come before StartSdk,
 * which takes the listener and the state of the keys from it. One mutex guards the shared state,
 * since reports may come from several threads.
 */
#include "services/attribution/AttributionSimulator.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"
#include "services/core/JsonlFile.h"
#include "services/core/SimScheduler.h"

namespace services {

AttributionSimulator::AttributionSimulator(std::string path) : path_(std::move(path)) {}
AttributionSimulator::~AttributionSimulator() = default;

void AttributionSimulator::SetIsDebug(bool debug) {
    std::lock_guard lock(mutex_);
    debug_ = debug;
}
void AttributionSimulator::SetAdRevenueDebug(bool debug) {
    std::lock_guard lock(mutex_);
    adRevenueDebug_ = debug;
}
void AttributionSimulator::SetFailing(bool failing) {
    std::lock_guard lock(mutex_);
    failing_ = failing;
}

void AttributionSimulator::InitSdk(const std::string& devKey, const std::string& appId,
                                   ConversionListener* listener) {
    std::lock_guard lock(mutex_);
    // Only whether the key and the id were given is kept, never their text.
    hasDevKey_ = !devKey.empty();
    hasAppId_ = !appId.empty();
    listener_ = listener;
}

void AttributionSimulator::ForgetListener(ConversionListener* listener) {
    std::lock_guard lock(mutex_);
    // A call with a listener that has since been replaced leaves the current one in place.
    if (listener_ == listener) listener_ = nullptr;
}

void AttributionSimulator::StartAdRevenue() {
    std::lock_guard lock(mutex_);
    adRevenueStarted_ = true;
}

// The line shows the flags as they stand now, so the debug setters and StartAdRevenue must run
// earlier to appear in it.
void AttributionSimulator::StartSdk() {
    nlohmann::ordered_json line;
    ConversionListener* listener;
    bool ready;
    {
        // The lock ends with this block because Append takes the same mutex.
        std::lock_guard lock(mutex_);
        started_ = true;
        listener = listener_;
        ready = hasDevKey_ && hasAppId_;
        line["event"] = "start";
        line["debug"] = debug_;
        line["adRevenueDebug"] = adRevenueDebug_;
        line["adRevenueStarted"] = adRevenueStarted_;
        line["devKey"] = hasDevKey_ ? "given" : "missing";
        line["appId"] = hasAppId_ ? "given" : "missing";
        line["conversionListener"] = listener != nullptr;
    }
    Append(line.dump());
    if (!listener) return;
    // Conversion data arrives a moment later, on the main thread.
    SimScheduler::Get().After(0.5, [alive = std::weak_ptr<int>(alive_), this, listener, ready] {
        if (!alive.lock()) return;
        {
            // ForgetListener or another InitSdk may have run during the half second; only a
            // listener that is still registered is called. The lock is released before that call,
            // so the listener may use the SDK.
            std::lock_guard lock(mutex_);
            if (listener_ != listener) return;
        }
        if (ready)
            listener->OnConversionDataSuccess(R"({"af_status":"Organic","is_first_launch":true})");
        else
            listener->OnConversionDataFail("the developer key or the app id is missing");
    });
}

bool AttributionSimulator::LogAdRevenue(const AdRevenueData& data,
                                        const std::vector<std::pair<std::string, std::string>>& additional) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // Additional values stay text, and a repeated key keeps the last one.
    for (auto& [k, v] : additional) params[k] = v;
    nlohmann::ordered_json line;
    line["event"] = "ad_revenue";
    line["monetizationNetwork"] = data.monetizationNetwork;
    line["mediationNetwork"] = data.mediationNetwork;
    line["currency"] = data.currencyIso4217Code;
    line["revenue"] = data.eventRevenue;
    line["params"] = std::move(params);
    return Append(line.dump());
}

// Returns false without keeping the line while failing; otherwise the line stays in memory
// whatever the file write returns.
bool AttributionSimulator::Append(const std::string& line) {
    std::lock_guard lock(mutex_);
    if (failing_) return false;
    lines_.push_back(line);
    if (path_.empty()) return true;
    return AppendJsonLine(path_, line, "attribution", reportedWriteError_);
}

std::vector<std::string> AttributionSimulator::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool AttributionSimulator::Started() const {
    std::lock_guard lock(mutex_);
    return started_;
}

}  // namespace services
