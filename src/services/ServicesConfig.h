#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/device/Device.h"
#include "services/ads/AdTypes.h"
#include "services/platformcheck/ServicePlatformSimulator.h"
#include "services/remoteconfig/RemoteConfigSimulator.h"
#include "services/social/SocialSimulator.h"

namespace services {

// How the stand-ins behave in this run: services.json in the data directory (the layout is
// content/services.sample.json), then the driver's "set" commands.
struct ServicesConfig {
    AdFormatSettings interstitial, rewarded, banner, adaptive, collapsible, appOpen, native;
    NativeCreative creative;
    double mediationInitSeconds = 0.2;
    double networkInitSeconds = 0.3;
    RemoteConfigSimulator::Settings remote;  // url: file://<data dir>/remote_config.json unless given
    ServicePlatformSimulator::Settings platform;
    SocialSimulator::Settings social;
    bool analyticsFailing = false;
    bool attributionFailing = false;
    std::optional<engine::NetworkReachability> network;  // the device's reachability at start

    // Every format with its own defaults (a rewarded video is longer than an interstitial, the
    // adaptive banner refreshes itself, the collapsible one does not).
    static ServicesConfig Defaults();

    // <dataDir>/services.json over the defaults. Missing or malformed: the defaults, with one log
    // line; fields of the wrong type: their defaults, with one line naming them.
    static ServicesConfig Load(const std::string& dataDir);
    // The same from a parsed document; problems collects what was ignored and why.
    static ServicesConfig FromJson(const nlohmann::json& doc, const std::string& dataDir,
                                   std::vector<std::string>* problems);

    // A remote configuration address as given ("file://", "http://", "https://" or a path, taken
    // from the data directory when relative) as a URL.
    static std::string ResolveUrl(const std::string& urlOrPath, const std::string& dataDir);
};

}  // namespace services
