#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace services {

// Every ad format the two SDK stand-ins serve.
enum class AdFormat { Interstitial, Rewarded, Banner, AdaptiveBanner, CollapsibleBanner, AppOpen, Native };
inline constexpr int kAdFormatCount = 7;

// "interstitial", "rewarded", "banner", "adaptive", "collapsible", "appopen", "native".
std::string_view AdFormatWord(AdFormat format);
bool ParseAdFormatWord(std::string_view word, AdFormat* format);

// Where a simulated ad goes wrong: nowhere, at load (the SDK reports a load error), or at
// display (it loads, then fails when shown).
enum class AdFailure { None, Load, Display };

// How the simulator serves one format (services.json "ads": {"<format>": {...}}, driver "set ads").
struct AdFormatSettings {
    bool fill = true;      // false: every load ends in "no fill"
    double latency = 0.5;  // seconds from a load request to its result
    AdFailure failure = AdFailure::None;
    double showSeconds = 5;  // full screen: when the simulated player closes it (rewarded: when it pays)
    bool watched = true;     // rewarded: false closes it early, at skipAfterSeconds, without the reward
    double skipAfterSeconds = 2;
    bool click = false;                // the player taps the ad halfway through
    double revenue = 0.001;            // mediation formats: revenue per impression, in dollars
    int64_t revenueMicros = 1000;      // network formats: micros per impression
    std::string currency = "USD";      // network formats: reported currency
    std::string network = "AppLovin";  // mediation formats: the network said to have served it
    double refreshSeconds = 30;  // banners: the SDK reloads this often, and retries a failure (0: never)
};

// A simulated native ad's creative (services.json "ads": {"native": {"creative": {...}}}).
struct NativeCreative {
    std::string headline = "Tessaline Atelier";
    std::string body = "Sew, style and share your looks.";
    std::string callToAction = "Install";
    std::string advertiser = "Atelier Games";
    std::string store = "Store";
    std::string price = "Free";
    std::string iconSprite = "Ads/NativeIcon";
    std::string imageSprite = "Ads/NativeImage";
    std::string adChoicesSprite = "Ads/AdChoices";
    bool hasAdChoices = true;
};

}  // namespace services
