#pragma once
#include <string>

#include "engine/scene/Behaviour.h"
#include "game/ads/MediationType.h"
#include "game/content/ContentTypes.h"

namespace tessaline {

class UseProfile;

// Turns game and ad moments into analytics events. A component of the app root; the logging
// operations are static so the ad manager and SDK callbacks reach them directly. Nothing is sent
// until the service start-up declares analytics initialised: earlier events are dropped, not
// queued. A failure while sending is ignored; the game goes on.
class AnalyticsController : public engine::Behaviour {
  public:
    const char* TypeName() const override { return "AnalyticsController"; }

    struct Keys {
        static constexpr const char* RealtimeAdRevenue = "ad_revenue_sdk";
        static constexpr const char* RealtimeAdRevenueGoogle = "ad_impression";
        static constexpr const char* AdSubRevenue = "sub_rev_fix";
    };

    static bool IsInitialized();
    // The service start-up sets it once; tests clear it.
    static void SetInitialized(bool initialized);

    static void LogStartLevel(int level, UnlockCondition unlockCondition);
    static void LogLevelEnd(int level, UnlockCondition unlockCondition, bool succes);

    // "watch_video_game", then the placement event.
    static void LogWatchVideo(const std::string& action, bool isHasVideo, bool isHasInternet,
                              const std::string& level);
    // The event named after the placement.
    static void LogVideoRewardShowDone(const std::string& placement);
    static void LogRequestVideoReward(const std::string& placement);  // "ads_reward_offer"
    static void LogClickToVideoReward(const std::string& placement);  // "ads_reward_click"
    static void LogVideoRewardReady();                                // sends nothing
    // "show_inter", then the placement event, both with the same parameters.
    static void LogWatchInter(const std::string& action, bool isHasVideo, int level);

    // The single entry of every paid impression: the revenue events when initialised, then the
    // attribution report in any case. Safe on any thread (the direct network SDK pays off it).
    static void LogAdsRevenue(const std::string& adSource, const std::string& adUnitName,
                              const std::string& adFormat, double value, const std::string& currency,
                              MediationType mediationType, bool isSubRevenue);

    // "retent_type", "days_played" and "level" from the profile (the game's own when null).
    static void SetUserProperties(const UseProfile* profile = nullptr);
    // The app root calls it when the app quits.
    void OnApplicationQuit();

    static std::string BoolText(bool value) { return value ? "True" : "False"; }
};

}  // namespace tessaline
