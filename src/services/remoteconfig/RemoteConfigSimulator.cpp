/*
 * Simulates a remote configuration service over a real download. A fetch runs on a SimScheduler
 * worker, reads a JSON document from the configured URL, flattens it to text values, lays the
 * overrides on top and stores the result as fetched; only FetchAndActivateAsync copies fetched to
 * active, which is what ActiveKeys and GetValue read. One mutex in State guards all of this, and
 * it is released during downloads and before tasks complete. Both maps and the fetch time are kept
 * in a cache file, when a path is set, and reloaded by the constructor.
 */
#include "services/remoteconfig/RemoteConfigSimulator.h"

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/assets/Assets.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "services/core/SettingsReader.h"
#include "services/core/SimScheduler.h"

namespace services {

// Owned through a shared_ptr so that a queued worker callback can hold a weak_ptr and notice that
// the service is gone. The mutex guards every other field.
struct RemoteConfigSimulator::State {
    mutable std::mutex mutex;
    std::map<std::string, std::string> fetched;
    // Empty means the next fetch cannot be answered from the cache. It is separate from
    // info.fetchTime, which keeps the last success even after SetUrl or SetRemoteValue resets this
    // one.
    std::optional<engine::DateTime> fetchTime;
    std::map<std::string, std::string> active;
    ConfigInfo info;
    std::map<std::string, std::string> overrides;
    bool throttled = false;
    std::string url;
    int networkFetches = 0;
};

namespace {

// Subtracts the local offset: 14:00 at an offset of 7200 seconds becomes 12:00. Fetch ages are
// differences of these values, so a change of time zone does not distort them.
engine::DateTime UtcNow() {
    const engine::Clock& clock = engine::DeviceClock();
    engine::DateTime local = clock.Now();
    engine::DateTime utc = local.AddSeconds(-static_cast<double>(clock.UtcOffsetSeconds(local)));
    utc.kind = engine::DateTimeKind::Utc;
    return utc;
}

// libcurl may deliver the body in several pieces, so each is appended. Returning any other number
// than the bytes received would make it abort the transfer.
size_t Append(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// Both the constructor and Download call this; the first call initialises libcurl, and a thread
// arriving meanwhile waits until that is finished.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

RemoteConfigSimulator::RemoteConfigSimulator(Settings settings)
    : settings_(std::move(settings)), state_(std::make_shared<State>()) {
    InitCurlOnce();
    state_->throttled = settings_.throttled;
    state_->url = settings_.url;
    LoadCache();
}

RemoteConfigSimulator::~RemoteConfigSimulator() = default;

// Blocks the calling thread until the transfer ends or times out. On failure the result is empty
// and the cause goes to error, which may be null.
std::optional<std::string> RemoteConfigSimulator::Download(const std::string& url, double timeoutSeconds,
                                                           std::string* error) {
    InitCurlOnce();
    CURL* curl = curl_easy_init();
    if (!curl) {
        if (error) *error = "libcurl could not start";
        return std::nullopt;
    }
    std::string body;
    // Starts zeroed because an empty buffer is how the failure branch knows that libcurl left no
    // detailed message.
    char reason[CURL_ERROR_SIZE] = {};
    // The floor gives at least 1 ms, since libcurl takes 0 to mean no time limit. A setting of 2.5
    // becomes 2500.
    const long timeoutMs = static_cast<long>(std::max(0.001, timeoutSeconds) * 1000);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "file,http,https");
    // Narrower than the list for the first URL: a configured file URL is accepted, but a web
    // server cannot redirect the download to a local file.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for timeouts
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    // Turns HTTP statuses of 400 and above into failures, so an error page is not handed on as a
    // configuration document.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE, 1L << 20);  // a configuration is a few hundred bytes
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, reason);
    CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (result != CURLE_OK) {
        // The specific message is preferred over the generic text for the code; a timeout replaces
        // either with the limit that was applied.
        if (error) {
            *error = reason[0] ? reason : curl_easy_strerror(result);
            if (result == CURLE_OPERATION_TIMEDOUT)
                *error = "timed out after " + std::to_string(timeoutMs) + " ms";
        }
        return std::nullopt;
    }
    return body;
}

// Flattens one JSON object to text: true becomes "true", 3 becomes "3" and strings stay as they
// are. Nulls, arrays and nested objects don't fail the parse; they are left out and, if skipped is
// given, listed like "key (array)". Only unparsable text or a top level that is not an object
// returns nothing.
std::optional<std::map<std::string, std::string>> RemoteConfigSimulator::ParseDocument(
    const std::string& text, std::string* error, std::vector<std::string>* skipped) {
    std::string parseError;
    auto doc = SettingsReader::Parse(text, &parseError);
    if (!doc) {
        if (error) *error = parseError;
        return std::nullopt;
    }
    if (!doc->is_object()) {
        if (error) *error = std::string("expected a JSON object of key -> value, found ") + doc->type_name();
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    for (auto& [key, value] : doc->items()) {
        if (value.is_string())
            values[key] = value.get<std::string>();
        else if (value.is_boolean())
            values[key] = value.get<bool>() ? "true" : "false";
        else if (value.is_number())
            values[key] = value.dump();
        else if (skipped)
            skipped->push_back(key + " (" + value.type_name() + ")");
    }
    return values;
}

// Returns an empty string on success and the reason on failure. Call it without the state's lock,
// which it takes itself. The URL and overrides are copied first, so readers such as GetValue are
// not held up while the download runs.
std::string RemoteConfigSimulator::FetchFromNetwork(engine::DateTime now) {
    auto& s = *state_;
    std::string url;
    std::map<std::string, std::string> overrides;
    {
        std::lock_guard lock(s.mutex);
        url = s.url;
        overrides = s.overrides;
        // Counts attempts, so one that then finds no network is included.
        ++s.networkFetches;
    }
    // Records the failure but leaves the fetched and active values and the fetch time as they
    // were, so an earlier configuration stays in use.
    auto fail = [&](const std::string& why) {
        std::lock_guard lock(s.mutex);
        s.info.lastFetchStatus = LastFetchStatus::Failure;
        s.info.lastFetchFailureReason = FetchFailureReason::Error;
        engine::LogWarning("remote configuration: {}: {}; the defaults apply", url, why);
        return why;
    };
    if (engine::Device::Get().InternetReachability() == engine::NetworkReachability::NotReachable)
        return fail("no network");
    std::string why;
    std::map<std::string, std::string> values;
    const bool absent = settings_.optionalDocument && url.rfind("file://", 0) == 0 &&
                        !std::filesystem::exists(std::filesystem::path(url.substr(7)));
    // An empty URL or an absent optional file skips the download, and the fetch succeeds with the
    // overrides alone.
    if (!url.empty() && !absent) {
        auto body = Download(url, settings_.timeoutSeconds, &why);
        if (!body) return fail(why);
        std::vector<std::string> skipped;
        auto doc = ParseDocument(*body, &why, &skipped);
        if (!doc) return fail(why);
        if (!skipped.empty()) {
            std::string list;
            for (auto& k : skipped) list += (list.empty() ? "" : ", ") + k;
            engine::LogWarning(
                "remote configuration: {}: values that are not text, a number or a boolean are "
                "left out: {}",
                url, list);
        }
        values = std::move(*doc);
    }
    // Overrides go in last and win: a document value "1" with an override "2" for the same key is
    // stored as "2".
    for (auto& [k, v] : overrides) values[k] = v;
    // Values, time and status change under one lock, so Info never shows a half-recorded success.
    // SaveCache also relies on this lock.
    std::lock_guard lock(s.mutex);
    s.fetched = std::move(values);
    s.fetchTime = now;
    s.info.lastFetchStatus = LastFetchStatus::Success;
    s.info.lastFetchFailureReason = FetchFailureReason::Invalid;
    s.info.fetchTime = now;
    SaveCache(s);
    return {};
}

// Updates the fetched values only; the active ones stay until FetchAndActivateAsync. The time is
// taken at the call, so the scheduled latency does not add to the measured age.
Task<> RemoteConfigSimulator::FetchAsync(double cacheExpirationSeconds) {
    Task<> task;
    const engine::DateTime now = UtcNow();
    SimScheduler::Get().OnWorker(settings_.latency, [this, alive = std::weak_ptr<State>(state_), task,
                                                     cacheExpirationSeconds, now]() mutable {
        // Holds State for the rest of the callback; when the service has already released it, the
        // task faults instead.
        auto state = alive.lock();
        if (!state) return task.SetError("the service was shut down");
        // Decided under the lock, completed outside it: continuations read the service.
        enum { Network, Cached, Throttled } path = Network;
        {
            std::lock_guard lock(state->mutex);
            if (state->fetchTime) {
                double age = now.SecondsSince(*state->fetchTime);
                // With an expiry of 3600, an age of 600 is served from the cache and an age of
                // 3600 is not. A negative age, after the clock was set back, also goes to the
                // network, as does any age when the expiry is 0.
                if (age >= 0 && age < cacheExpirationSeconds) path = Cached;
            }
            // Checked after the cache, so throttling refuses only requests that would need the
            // network.
            if (path == Network && state->throttled) path = Throttled;
            if (path == Cached) state->info.lastFetchStatus = LastFetchStatus::Success;
            if (path == Throttled) {
                state->info.lastFetchStatus = LastFetchStatus::Failure;
                state->info.lastFetchFailureReason = FetchFailureReason::Throttled;
            }
        }
        if (path == Cached) return task.SetResult(Unit{});
        if (path == Throttled) return task.SetError("throttled");
        std::string why = FetchFromNetwork(now);
        if (why.empty())
            task.SetResult(Unit{});
        else
            task.SetError(why);
    });
    return task;
}

// Skips the download when the last fetch is younger than the minimum interval, but still
// activates, which is how values from an earlier FetchAsync take effect. A failed or throttled
// fetch faults the task and leaves the active values alone.
Task<bool> RemoteConfigSimulator::FetchAndActivateAsync() {
    Task<bool> task;
    const engine::DateTime now = UtcNow();
    SimScheduler::Get().OnWorker(
        settings_.latency, [this, alive = std::weak_ptr<State>(state_), task, now]() mutable {
            auto state = alive.lock();
            if (!state) return task.SetError("the service was shut down");
            // Tasks complete outside the lock: their continuations read the service.
            bool recent, throttled;
            {
                std::lock_guard lock(state->mutex);
                recent = state->fetchTime && now.SecondsSince(*state->fetchTime) >= 0 &&
                         now.SecondsSince(*state->fetchTime) < settings_.minimumFetchIntervalSeconds;
                throttled = state->throttled;
            }
            if (!recent && throttled) return task.SetError("throttled");
            if (!recent) {
                if (std::string why = FetchFromNetwork(now); !why.empty()) return task.SetError(why);
            }
            bool changed;
            {
                std::lock_guard lock(state->mutex);
                // Compared before the copy, or the result would always be false. The fetched map
                // is copied rather than moved, so a repeat call without new values reports no
                // change.
                changed = state->active != state->fetched;
                state->active = state->fetched;
                SaveCache(*state);
            }
            task.SetResult(changed);
        });
    return task;
}

ConfigInfo RemoteConfigSimulator::Info() const {
    std::lock_guard lock(state_->mutex);
    return state_->info;
}

// Keys come out in sorted order, as std::map iterates.
std::vector<std::string> RemoteConfigSimulator::ActiveKeys() const {
    std::lock_guard lock(state_->mutex);
    std::vector<std::string> keys;
    keys.reserve(state_->active.size());
    for (auto& [k, v] : state_->active) keys.push_back(k);
    return keys;
}

ConfigValue RemoteConfigSimulator::GetValue(const std::string& key) const {
    std::lock_guard lock(state_->mutex);
    auto it = state_->active.find(key);
    // A key that is not active yields empty text marked StaticValue, whose boolean reading is
    // false. The source tells it apart from an active empty value.
    if (it == state_->active.end()) return {};
    return {it->second, ValueSource::RemoteValue};
}

// The value reaches readers only after the next fetch and activation. Resetting the fetch time
// keeps that fetch from being answered out of the cache.
void RemoteConfigSimulator::SetRemoteValue(const std::string& key, const std::string& value) {
    std::lock_guard lock(state_->mutex);
    state_->overrides[key] = value;
    state_->fetchTime.reset();
}

void RemoteConfigSimulator::SetThrottled(bool throttled) {
    std::lock_guard lock(state_->mutex);
    state_->throttled = throttled;
}

void RemoteConfigSimulator::SetUrl(const std::string& url) {
    std::lock_guard lock(state_->mutex);
    state_->url = url;
    // The stored values came from the previous URL, so their age must no longer satisfy a cache
    // check.
    state_->fetchTime.reset();
}

int RemoteConfigSimulator::NetworkFetches() const {
    std::lock_guard lock(state_->mutex);
    return state_->networkFetches;
}

// Called with the state's lock held.
void RemoteConfigSimulator::SaveCache(const State& s) const {
    // Without a path the configuration lives in memory only.
    if (settings_.cachePath.empty()) return;
    nlohmann::json doc;
    // Zero ticks stand for no fetch time; LoadCache accepts only positive ticks, so the empty
    // state survives a reload.
    doc["fetchTimeTicks"] = s.fetchTime ? s.fetchTime->ticks : 0;
    doc["fetched"] = s.fetched;
    doc["active"] = s.active;
    std::error_code ec;
    std::filesystem::path path(settings_.cachePath);
    // The error code is not examined here: if the directory is missing, opening the temporary file
    // fails and that is logged below.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // The text goes to a temporary file that then replaces the cache, so a write that is seen to
    // fail leaves the previous cache in place. The inner block closes the stream, flushing it,
    // before the rename.
    const std::string temp = settings_.cachePath + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << doc.dump();
        if (!out) {
            engine::LogWarning("remote configuration: cannot write the cache {}; it is kept in memory only",
                               settings_.cachePath);
            return;
        }
    }
    std::filesystem::rename(temp, settings_.cachePath, ec);
    if (ec)
        engine::LogWarning("remote configuration: cannot replace the cache {}: {}", settings_.cachePath,
                           ec.message());
}

// Restores all or nothing: the maps are read into locals and moved into the state only when the
// whole layout fits. A restored fetch time lets cache expiry carry on across restarts.
void RemoteConfigSimulator::LoadCache() {
    if (settings_.cachePath.empty()) return;
    auto text = engine::ReadFile(settings_.cachePath);
    if (!text) return;  // first launch
    std::string error;
    auto doc = SettingsReader::Parse(*text, &error);
    // Rejects a non-object or any value that is not a string, which is the form SaveCache writes.
    // Entries read before the rejection stay in the caller's locals and are dropped.
    auto readMap = [](const nlohmann::json& j, std::map<std::string, std::string>& into) {
        if (!j.is_object()) return false;
        for (auto& [k, v] : j.items()) {
            if (!v.is_string()) return false;
            into[k] = v.get<std::string>();
        }
        return true;
    };
    std::map<std::string, std::string> fetched, active;
    // The object test comes first because value() throws on other JSON types. A missing tick count
    // fails the check, while a missing map counts as empty.
    if (doc && doc->is_object() && doc->value("fetchTimeTicks", nlohmann::json()).is_number_integer() &&
        readMap(doc->value("fetched", nlohmann::json::object()), fetched) &&
        readMap(doc->value("active", nlohmann::json::object()), active)) {
        std::lock_guard lock(state_->mutex);
        int64_t ticks = (*doc)["fetchTimeTicks"].get<int64_t>();
        if (ticks > 0) state_->fetchTime = engine::DateTime{ticks, engine::DateTimeKind::Utc};
        state_->fetched = std::move(fetched);
        state_->active = std::move(active);
        return;
    }
    // An empty error here means the text parsed but did not have the expected shape.
    engine::LogWarning("remote configuration: the cache {} is unreadable ({}); starting without it",
                       settings_.cachePath, error.empty() ? "unexpected layout" : error);
}

}  // namespace services
