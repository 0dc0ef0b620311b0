/*
 * Reads typed settings from remote configuration and falls back to the caller's default whenever a
 * usable remote value is missing. FetchData fetches and activates values, then publishes the set
 * of active keys; the getters consult that set first, next ask the service for the text, then
 * parse it. The key set is shared between the worker thread that publishes and the threads that
 * read, so it is an immutable object swapped under a mutex.
 */
#include "game/analytics/RemoteConfigController.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <mutex>

#include "engine/log/Log.h"
#include "services/ServiceStandIns.h"

namespace tessaline {

namespace {

using KeySet = std::set<std::string>;

// The mutex guards the pointer, not the set: a published set is never modified, only replaced.
struct Published {
    std::mutex mutex;
    std::shared_ptr<const KeySet> keys = std::make_shared<const KeySet>();
};

Published& Keys() {
    static Published* p = new Published();
    return *p;
}

// Holds the lock just long enough to copy the pointer. The caller then searches without a lock,
// and its copy keeps the set alive even if a new one is published meanwhile.
std::shared_ptr<const KeySet> Snapshot() {
    auto& p = Keys();
    std::lock_guard lock(p.mutex);
    return p.keys;
}

std::atomic<bool> gInitialized{false};

std::string_view Trim(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

// Accepts a number only if it fills the whole trimmed text: " +1.5 " gives 1.5 and "1e3" gives
// 1000, while "1.5x" and "1,5" give nothing. The plus sign is removed by hand because from_chars
// does not accept it.
std::optional<float> RemoteConfigController::ParseFloat(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    float value = 0;
    auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The finite check is needed besides the error code, since from_chars reads "inf" and "nan"
    // successfully.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Whole numbers only: "12" gives 12, but "12.5" stops at the point and is refused rather than cut
// to 12. A number too large for int is refused through ec.
std::optional<int> RemoteConfigController::ParseInt(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool RemoteConfigController::HasKey(const std::string& key) {
    return Snapshot()->count(key) > 0;
}

size_t RemoteConfigController::KeyCount() {
    return Snapshot()->size();
}

// A value counts only if its key has been published and the service says it came from the remote
// side, so the service's own defaults never override the caller's.
std::optional<std::string> RemoteConfigController::RemoteText(const std::string& key) {
    if (!HasKey(key)) return std::nullopt;
    auto value = services::ServiceStandIns::Get().RemoteConfig().GetValue(key);
    if (value.source != services::ValueSource::RemoteValue) return std::nullopt;
    return value.text;
}

bool RemoteConfigController::GetBoolConfig(const std::string& key, bool defaultValue) {
    auto text = RemoteText(key);
    if (!text) return defaultValue;
    // Two fallbacks apply: the default is used when no remote text exists and again when the text
    // does not read as a boolean. The float and int getters do the same.
    return services::ConfigValue::ReadBoolean(*text).value_or(defaultValue);
}

float RemoteConfigController::GetFloatConfig(const std::string& key, float defaultValue) {
    auto text = RemoteText(key);
    if (!text) return defaultValue;
    return ParseFloat(*text).value_or(defaultValue);
}

int RemoteConfigController::GetIntConfig(const std::string& key, int defaultValue) {
    auto text = RemoteText(key);
    if (!text) return defaultValue;
    return ParseInt(*text).value_or(defaultValue);
}

// There is no parsing step, so an empty remote string is returned as it is and does not trigger
// the default.
std::string RemoteConfigController::GetStringConfig(const std::string& key, const std::string& defaultValue) {
    return RemoteText(key).value_or(defaultValue);
}

void RemoteConfigController::PublishActiveKeys() {
    // Built completely, then swapped in: a getter sees the old set or the new one, never a half.
    auto active = services::ServiceStandIns::Get().RemoteConfig().ActiveKeys();
    auto& p = Keys();
    std::lock_guard lock(p.mutex);
    // Starts from the keys already published, so the set only grows until ResetForLaunch. Copying
    // and swapping under one lock means two simultaneous publishers cannot lose each other's keys.
    auto next = std::make_shared<KeySet>(*p.keys);
    next->insert(active.begin(), active.end());
    p.keys = std::move(next);
}

void RemoteConfigController::ReloadActiveKeys() {
    PublishActiveKeys();
}

services::Task<> RemoteConfigController::FetchData() {
    auto& service = services::ServiceStandIns::Get().RemoteConfig();
    services::Task<> fetch = service.FetchAsync(kCacheExpirationSeconds);
    // Runs on the service's worker thread.
    return fetch.ContinueWith([](services::Task<> fetched) {
        auto& service = services::ServiceStandIns::Get().RemoteConfig();
        auto info = service.Info();
        // The outcome is taken from the service's status, not from the task. Returning here leaves
        // the key set alone, so getters keep answering as they did before the fetch.
        if (info.lastFetchStatus != services::LastFetchStatus::Success) {
            engine::LogInfo("remote configuration: {}; the defaults stay for this launch",
                            info.lastFetchStatus == services::LastFetchStatus::Pending ? "fetch still pending"
                            : info.lastFetchFailureReason == services::FetchFailureReason::Throttled
                                ? "fetch throttled"
                                : "fetch failed");
            return;
        }
        // Keys are published only after activation completes without a fault; publishing earlier
        // would not yet include the newly activated ones.
        service.FetchAndActivateAsync().ContinueWith([fetched](services::Task<bool> activated) {
            if (activated.IsFaulted() || fetched.IsFaulted()) return;
            PublishActiveKeys();
        });
    });
}

void RemoteConfigController::SetInitialized() {
    gInitialized = true;
}

bool RemoteConfigController::IsInitialized() {
    return gInitialized;
}

void RemoteConfigController::ResetForLaunch() {
    auto& p = Keys();
    std::lock_guard lock(p.mutex);
    // Puts in a new empty set instead of clearing the old one, because a reader may still hold
    // that one. With no keys, every getter returns its default.
    p.keys = std::make_shared<const KeySet>();
    gInitialized = false;
}

}  // namespace tessaline
