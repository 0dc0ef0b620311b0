#pragma once
#include <memory>
#include <string>

#include "services/ServicesConfig.h"
#include "services/ads/MediationSimulator.h"
#include "services/ads/NetworkAdsSimulator.h"
#include "services/analytics/AnalyticsSimulator.h"
#include "services/attribution/AttributionSimulator.h"
#include "services/platformcheck/ServicePlatformSimulator.h"
#include "services/remoteconfig/RemoteConfigSimulator.h"
#include "services/social/SocialSimulator.h"

namespace services {

// The outside SDKs of this build: one local simulator behind each interface. The game reaches
// the interfaces; the driver and tests reach the simulators' controls.
class ServiceStandIns {
  public:
    static ServiceStandIns& Get();

    // Replaces every simulator (pending callbacks are dropped, workers joined). dataDir receives
    // analytics.jsonl, attribution.jsonl and the remote configuration cache; empty keeps them in
    // memory. Until the first call, defaults without a data directory are used.
    void Configure(const ServicesConfig& config, const std::string& dataDir);
    // Configure from <dataDir>/services.json.
    void ConfigureFromDataDir(const std::string& dataDir);
    // Drops every simulator and everything pending (end of a test).
    void Shutdown();
    // Windowed: SDK worker threads run by themselves and the player closes full-screen ads with
    // the overlay's button. Headless (the default): both follow the simulated timeline.
    void SetWindowed(bool windowed);

    MediationSdk& Mediation() { return MediationSim(); }
    NetworkAdsSdk& NetworkAds() { return NetworkAdsSim(); }
    RemoteConfigService& RemoteConfig() { return RemoteConfigSim(); }
    AnalyticsService& Analytics() { return AnalyticsSim(); }
    AttributionSdk& Attribution() { return AttributionSim(); }
    ServicePlatform& Platform() { return PlatformSim(); }
    SocialSdk& Social() { return SocialSim(); }

    MediationSimulator& MediationSim();
    NetworkAdsSimulator& NetworkAdsSim();
    RemoteConfigSimulator& RemoteConfigSim();
    AnalyticsSimulator& AnalyticsSim();
    AttributionSimulator& AttributionSim();
    ServicePlatformSimulator& PlatformSim();
    SocialSimulator& SocialSim();

    const std::string& DataDir() const { return dataDir_; }
    // Grows with every Configure and Shutdown: subscribers compare it before unsubscribing from
    // simulators that may have been replaced since.
    int Generation() const { return generation_; }

  private:
    ServiceStandIns() = default;
    void EnsureConfigured();

    bool configured_ = false;
    int generation_ = 0;
    std::string dataDir_;
    std::unique_ptr<MediationSimulator> mediation_;
    std::unique_ptr<NetworkAdsSimulator> network_;
    std::unique_ptr<RemoteConfigSimulator> remote_;
    std::unique_ptr<AnalyticsSimulator> analytics_;
    std::unique_ptr<AttributionSimulator> attribution_;
    std::unique_ptr<ServicePlatformSimulator> platform_;
    std::unique_ptr<SocialSimulator> social_;
};

}  // namespace services
