#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "services/remoteconfig/RemoteConfigService.h"

namespace services {

// The local remote configuration service: the document is a flat JSON object of key -> value
// (strings; numbers and booleans are taken as their text) read from a URL through libcurl
// (file:// by default, http:// and https:// work the same). Fetched and active configurations
// are kept in a cache file in the data directory, as the real service keeps them on the device.
class RemoteConfigSimulator final : public RemoteConfigService {
  public:
    struct Settings {
        std::string url;                // file://, http:// or https://
        bool optionalDocument = false;  // a file:// document that does not exist serves no values
        std::string cachePath;          // empty: nothing kept between launches
        double timeoutSeconds = 10;     // a fetch that takes longer fails
        double latency = 0.3;           // seconds before a task completes (simulated timeline headless)
        bool throttled = false;         // the service refuses fetches from the network
        double minimumFetchIntervalSeconds = 12 * 3600;  // of fetch-and-activate
    };

    explicit RemoteConfigSimulator(Settings settings);
    ~RemoteConfigSimulator() override;

    Task<> FetchAsync(double cacheExpirationSeconds) override;
    Task<bool> FetchAndActivateAsync() override;
    ConfigInfo Info() const override;
    std::vector<std::string> ActiveKeys() const override;
    ConfigValue GetValue(const std::string& key) const override;

    // Driver "set remote KEY VALUE": a value on the service's side, seen by the next fetch that
    // goes to the network (the fetch cache is dropped so the next fetch does).
    void SetRemoteValue(const std::string& key, const std::string& value);
    void SetThrottled(bool throttled);
    void SetUrl(const std::string& url);
    int NetworkFetches() const;

    // Reads a document: key -> text, or nullopt with *error.
    static std::optional<std::map<std::string, std::string>> ParseDocument(const std::string& text,
                                                                           std::string* error,
                                                                           std::vector<std::string>* skipped);
    // The body at url, or nullopt with *error (curl's reason, the HTTP status, or a timeout).
    static std::optional<std::string> Download(const std::string& url, double timeoutSeconds,
                                               std::string* error);

  private:
    struct State;
    void SaveCache(const State& s) const;
    void LoadCache();
    // Worker: a network fetch into the fetched configuration. Empty on success, else why.
    std::string FetchFromNetwork(engine::DateTime now);

    Settings settings_;
    std::shared_ptr<State> state_;
};

}  // namespace services
