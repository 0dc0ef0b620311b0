#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "services/core/Task.h"

namespace tessaline {

// The game's one reader of remote tunables. Each getter returns the remote value when this
// launch's configuration has been activated and holds the key, else the caller's default. The
// key set starts empty at each launch and only grows; it is filled on the service's worker thread
// and published to the main-thread getters in one step.
class RemoteConfigController {
  public:
    static bool GetBoolConfig(const std::string& key, bool defaultValue);
    // Decimal number with a point ("12.5"); a comma, trailing text or a non-finite value: the default.
    static float GetFloatConfig(const std::string& key, float defaultValue);
    static int GetIntConfig(const std::string& key, int defaultValue);
    static std::string GetStringConfig(const std::string& key, const std::string& defaultValue);

    // The launch's fetch sequence: fetch with a 6-hour cache expiry; on success fetch and
    // activate, then publish the active keys. The task completes once the first fetch and its
    // completion handler have run.
    static services::Task<> FetchData();
    static constexpr double kCacheExpirationSeconds = 6 * 3600;

    // Set by the service start-up once the service may be used.
    static void SetInitialized();
    static bool IsInitialized();

    // The start-up step's reload from the configuration already active on the device (it runs only
    // when the profile's first-install flag is not set).
    static void ReloadActiveKeys();

    static bool HasKey(const std::string& key);
    static size_t KeyCount();
    // A new launch: no keys, not initialised (process start; tests).
    static void ResetForLaunch();

    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<int> ParseInt(std::string_view text);

  private:
    static std::optional<std::string> RemoteText(const std::string& key);
    static void PublishActiveKeys();
};

}  // namespace tessaline
