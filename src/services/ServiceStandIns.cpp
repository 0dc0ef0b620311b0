/*
 * Owns the service simulators and controls their lifetime. Configure first tears down the previous
 * set through Shutdown, then builds every simulator from one ServicesConfig and sets configured_
 * last. The accessors call EnsureConfigured before dereferencing, so they work before any
 * Configure and again after a Shutdown, with defaults. References they return are valid only until
 * the next Configure or Shutdown, which the generation counter lets callers detect.
 */
#include "services/ServiceStandIns.h"

#include <filesystem>

#include "services/ads/AdOverlay.h"
#include "services/ads/AdScreen.h"
#include "services/core/SimScheduler.h"

namespace services {

ServiceStandIns& ServiceStandIns::Get() {
    // Never destroyed: worker deliveries may still look it up while the process exits.
    static ServiceStandIns* instance = new ServiceStandIns();
    return *instance;
}

void ServiceStandIns::Shutdown() {
    // Pending work goes first, while the simulators it may refer to still exist; only then are
    // they destroyed.
    SimScheduler::Get().Clear();
    mediation_.reset();
    network_.reset();
    remote_.reset();
    analytics_.reset();
    attribution_.reset();
    platform_.reset();
    social_.reset();
    AdScreen::Get().Reset();
    configured_ = false;
    // Configure raises this through its call to Shutdown, so each of the two adds exactly one.
    ++generation_;
}

void ServiceStandIns::Configure(const ServicesConfig& config, const std::string& dataDir) {
    Shutdown();
    dataDir_ = dataDir;
    // Without a data directory the path stays empty instead of becoming a bare file name in the
    // working directory.
    auto file = [&](const char* name) {
        return dataDir.empty() ? std::string() : (std::filesystem::path(dataDir) / name).string();
    };
    mediation_ = std::make_unique<MediationSimulator>(config.interstitial, config.rewarded, config.banner,
                                                      config.mediationInitSeconds);
    NetworkAdsSimulator::Settings net;
    net.adaptive = config.adaptive;
    net.collapsible = config.collapsible;
    net.appOpen = config.appOpen;
    net.native = config.native;
    net.creative = config.creative;
    net.initSeconds = config.networkInitSeconds;
    network_ = std::make_unique<NetworkAdsSimulator>(net);
    RemoteConfigSimulator::Settings remote = config.remote;
    // Fills only what the configuration left blank. FromJson has already resolved the address, so
    // this serves configurations such as plain Defaults, which set none.
    if (remote.url.empty()) remote.url = ServicesConfig::ResolveUrl("remote_config.json", dataDir);
    if (remote.cachePath.empty()) remote.cachePath = file("remote_config.cache.json");
    remote_ = std::make_unique<RemoteConfigSimulator>(remote);
    analytics_ = std::make_unique<AnalyticsSimulator>(file("analytics.jsonl"));
    analytics_->SetFailing(config.analyticsFailing);
    attribution_ = std::make_unique<AttributionSimulator>(file("attribution.jsonl"));
    attribution_->SetFailing(config.attributionFailing);
    platform_ = std::make_unique<ServicePlatformSimulator>(config.platform);
    social_ = std::make_unique<SocialSimulator>(config.social);
    // An unset network leaves the device's reachability as it is; Shutdown doesn't put back a
    // value set here.
    if (config.network) engine::Device::Get().SetInternetReachability(*config.network);
    AdOverlay::InstallHook();
    configured_ = true;
}

void ServiceStandIns::SetWindowed(bool windowed) {
    SimScheduler::Get().SetThreadedWorkers(windowed);
    AdScreen::Get().SetPlayerCloses(windowed);
}

void ServiceStandIns::ConfigureFromDataDir(const std::string& dataDir) {
    Configure(ServicesConfig::Load(dataDir), dataDir);
}

void ServiceStandIns::EnsureConfigured() {
    // The empty directory means no output files. Configure doesn't use the accessors, so this
    // can't recurse.
    if (!configured_) Configure(ServicesConfig::Defaults(), "");
}

MediationSimulator& ServiceStandIns::MediationSim() {
    EnsureConfigured();
    return *mediation_;
}
NetworkAdsSimulator& ServiceStandIns::NetworkAdsSim() {
    EnsureConfigured();
    return *network_;
}
RemoteConfigSimulator& ServiceStandIns::RemoteConfigSim() {
    EnsureConfigured();
    return *remote_;
}
AnalyticsSimulator& ServiceStandIns::AnalyticsSim() {
    EnsureConfigured();
    return *analytics_;
}
AttributionSimulator& ServiceStandIns::AttributionSim() {
    EnsureConfigured();
    return *attribution_;
}
ServicePlatformSimulator& ServiceStandIns::PlatformSim() {
    EnsureConfigured();
    return *platform_;
}
SocialSimulator& ServiceStandIns::SocialSim() {
    EnsureConfigured();
    return *social_;
}

}  // namespace services
