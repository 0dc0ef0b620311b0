/*
 * Brings up the attribution SDK in two steps and reports ad revenue to it. Awake settles the app
 * id, Start configures and launches the SDK with this object as the optional listener, and
 * OnDestroy withdraws the listener. LogRevenue is static and goes straight to the SDK, so it needs
 * no live instance.
 */
#include "game/analytics/AppFlyerOrvane.h"

#include "engine/log/Log.h"
#include "services/ServiceStandIns.h"
#include "services/core/BuildSettings.h"

namespace tessaline {

AppFlyerOrvane* AppFlyerOrvane::_instance = nullptr;

void AppFlyerOrvane::Awake() {
    _instance = this;
    // A value already set on the component wins; the build settings only fill an empty one. This
    // has to happen before Start, which passes appId to InitSdk.
    if (appId.empty()) appId = services::BuildSettings::Current().attributionAppId;
}

void AppFlyerOrvane::Start() {
    auto& sdk = services::ServiceStandIns::Get().Attribution();
    // The debug switches come first so that they are in force during initialisation, and the two
    // start calls come last because they rely on the key and id given to InitSdk.
    sdk.SetAdRevenueDebug(isDebug);
    sdk.SetIsDebug(isDebug);
    sdk.InitSdk(services::BuildSettings::Current().attributionDevKey, appId,
                getConversionData ? this : nullptr);
    sdk.StartAdRevenue();
    sdk.StartSdk();
}

void AppFlyerOrvane::OnDestroy() {
    // The SDK may hold the raw pointer passed in Start; without this call a late conversion
    // callback would reach a destroyed object.
    services::ServiceStandIns::Get().Attribution().ForgetListener(this);
    if (_instance == this) _instance = nullptr;
}

// Maps the game's own enumeration to the SDK's codes, so the numeric values of MediationType may
// change without altering what is reported.
int AppFlyerOrvane::MediationNetworkCode(MediationType mediationType) {
    switch (mediationType) {
        case MediationType::Admob:
            return services::MediationNetwork::GoogleAdMob;
        case MediationType::Max:
            return services::MediationNetwork::ApplovinMax;
    }
    // Reached only by a number outside the two enumerators, for example one cast from an integer.
    return services::MediationNetwork::Custom;
}

// When AnalyticsController calls this, the placement argument carries its ad source, so that is
// what appears under "placement" in the report.
void AppFlyerOrvane::LogRevenue(const std::string& placement, MediationType mediationType,
                                const std::string& unit, const std::string& format, double value,
                                const std::string& currency) {
    std::vector<std::pair<std::string, std::string>> additional = {
        {"ad_unit", unit}, {"ad_type", format}, {"placement", placement}};
    services::AdRevenueData data;
    data.monetizationNetwork = std::string(MediationTypeName(mediationType));
    data.mediationNetwork = MediationNetworkCode(mediationType);
    data.currencyIso4217Code = currency;
    data.eventRevenue = value;
    (void)services::ServiceStandIns::Get().Attribution().LogAdRevenue(data, additional);
}

void AppFlyerOrvane::OnConversionDataSuccess(const std::string& conversionData) {
    engine::LogInfo("attribution: conversion data received ({} bytes)", conversionData.size());
}
void AppFlyerOrvane::OnConversionDataFail(const std::string& error) {
    engine::LogInfo("attribution: no conversion data: {}", error);
}
void AppFlyerOrvane::OnAppOpenAttribution(const std::string& attributionData) {
    engine::LogInfo("attribution: app-open attribution received ({} bytes)", attributionData.size());
}
void AppFlyerOrvane::OnAppOpenAttributionFailure(const std::string& error) {
    engine::LogInfo("attribution: no app-open attribution: {}", error);
}

}  // namespace tessaline
