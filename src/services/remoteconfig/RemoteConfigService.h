#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/DateTime.h"
#include "services/core/Task.h"

namespace services {

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    engine::DateTime fetchTime;  // UTC; MinValue before the first successful fetch
};

enum class ValueSource { StaticValue, RemoteValue };

// One value of the active configuration: always text, read as other types by the caller.
struct ConfigValue {
    std::string text;
    ValueSource source = ValueSource::StaticValue;

    const std::string& StringValue() const { return text; }
    // "1", "true", "t", "yes", "y", "on" are true; "0", "false", "f", "no", "n", "off" and the
    // empty text are false (any letter case); anything else has no boolean reading.
    std::optional<bool> BooleanValue() const { return ReadBoolean(text); }
    static std::optional<bool> ReadBoolean(std::string_view text);
};

// The remote configuration service: fetch (with a cache expiry), fetch-and-activate, the keys
// of the active configuration and their text values. Tasks complete on a worker thread;
// Info, ActiveKeys and GetValue may be called from any thread.
class RemoteConfigService {
  public:
    virtual ~RemoteConfigService() = default;
    // A configuration fetched less than cacheExpirationSeconds ago is not fetched again. The task
    // faults when the fetch fails; Info then says why.
    virtual Task<> FetchAsync(double cacheExpirationSeconds) = 0;
    // Fetches (unless the last fetch is within the service's minimum interval) and activates;
    // true when the active configuration changed.
    virtual Task<bool> FetchAndActivateAsync() = 0;
    virtual ConfigInfo Info() const = 0;
    virtual std::vector<std::string> ActiveKeys() const = 0;
    virtual ConfigValue GetValue(const std::string& key) const = 0;
};

}  // namespace services
