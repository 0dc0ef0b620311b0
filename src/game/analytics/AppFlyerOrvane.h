#pragma once
#include <string>

#include "engine/scene/Behaviour.h"
#include "game/ads/MediationType.h"
#include "services/attribution/AttributionSdk.h"

namespace tessaline {

// Starts the attribution SDK when first shown and forwards ad revenue to its ad-revenue module.
// One instance in the first scene. Attribution callbacks are only logged.
class AppFlyerOrvane : public engine::Behaviour, public services::ConversionListener {
  public:
    const char* TypeName() const override { return "AppFlyerOrvane"; }

    std::string appId;  // per build; the build settings' value when left empty
    bool isDebug = false;
    bool getConversionData = true;
    static AppFlyerOrvane* _instance;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // "ad_unit" = unit, "ad_type" = format, "placement" = placement; the monetisation network is
    // the MediationType's name and the mediation code 1 (Admob), 3 (Max) or 12 (anything else).
    static void LogRevenue(const std::string& placement, MediationType mediationType, const std::string& unit,
                           const std::string& format, double value, const std::string& currency);
    static int MediationNetworkCode(MediationType mediationType);

    void OnConversionDataSuccess(const std::string& conversionData) override;
    void OnConversionDataFail(const std::string& error) override;
    void OnAppOpenAttribution(const std::string& attributionData) override;
    void OnAppOpenAttributionFailure(const std::string& error) override;
};

}  // namespace tessaline
