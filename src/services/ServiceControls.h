#pragma once
#include <optional>
#include <string>

#include "services/ads/AdTypes.h"
#include "services/platformcheck/ServicePlatform.h"

namespace services {

// The simulator controls the driver's "set ads", "set remote" and "set services" commands call
// (docs/services.md). Each applies from the simulator's next decision: a load already in flight
// ends as it began.
class ServiceControls {
  public:
    static void SetFill(AdFormat format, bool fill);
    // Load and display failures; AdFailure::None clears both (and restores fill).
    static void SetFailure(AdFormat format, AdFailure failure);
    // Seconds from a load request to its result; nullopt: every format.
    static void SetLatency(std::optional<AdFormat> format, double seconds);
    // How long a full-screen ad stays up before the simulated player closes it (rewarded: until it pays).
    static void SetShowSeconds(std::optional<AdFormat> format, double seconds);
    static void SetRewardedWatched(bool watched);
    static void SetClick(AdFormat format, bool click);
    // The player presses close on the full-screen ad (a rewarded video before its end: no reward).
    static void CloseFullScreenAd();

    static void SetRemoteValue(const std::string& key, const std::string& value);
    static void SetRemoteThrottled(bool throttled);
    static void SetDependencies(DependencyStatus status);
    static void SetSocialInitialises(bool initialises);
    static void SetAnalyticsFailing(bool failing);

    // "interstitial", "rewarded", "appopen" or "none": the full-screen ad on screen.
    static std::string FullScreenAdOnScreen();
    // "standard", "adaptive", "collapsible" or "none".
    static std::string BannerOnScreen();
    // One line per format for "print ads".
    static std::string Describe();
};

}  // namespace services
