/*
 * Builds named events with parameter lists and passes them to the analytics service through Send,
 * which drops them while the initialised flag is down and swallows standard exceptions. The flag
 * is process-wide state shared by the static methods. Ad revenue takes a second path as well:
 * after the analytics events, LogAdsRevenue hands the same figures to AppFlyerOrvane, whatever the
 * flag says. User properties bypass Send and carry their own flag check and exception guard.
 */
#include "game/analytics/AnalyticsController.h"

#include <atomic>
#include <exception>
#include <functional>
#include <vector>

#include "game/analytics/AppFlyerOrvane.h"
#include "game/app/UseProfile.h"
#include "services/ServiceStandIns.h"

namespace tessaline {

namespace {

// Atomic because revenue may be logged from another thread while the main thread sets the flag.
std::atomic<bool> gInitialized{false};

using services::Parameter;
namespace Names = services::AnalyticsNames;

// Sends when initialised; a failure is swallowed, as every analytics failure is.
void Send(const std::string& name, std::vector<Parameter> params) {
    if (!gInitialized) return;
    try {
        (void)services::ServiceStandIns::Get().Analytics().LogEvent(name, params);
    } catch (const std::exception&) {
    }
}

std::vector<Parameter> PlacementParams(const std::string& placement) {
    return {{"placement", placement}};
}

}  // namespace

bool AnalyticsController::IsInitialized() {
    return gInitialized;
}

void AnalyticsController::SetInitialized(bool initialized) {
    gInitialized = initialized;
}

// The level travels as text here, so level 3 is sent as "3"; LogWatchInter sends it as a 64-bit
// integer instead.
void AnalyticsController::LogStartLevel(int level, UnlockCondition unlockCondition) {
    Send(Names::EventLevelStart, {{Names::ParameterLevel, std::to_string(level)},
                                  {"level_mode", std::string(ToString(unlockCondition))}});
}

void AnalyticsController::LogLevelEnd(int level, UnlockCondition unlockCondition, bool succes) {
    Send(Names::EventLevelEnd, {{Names::ParameterLevel, std::to_string(level)},
                                {"level_mode", std::string(ToString(unlockCondition))},
                                {Names::ParameterSuccess, BoolText(succes)}});
}

// One call gives two events. For action "x" the first is "watch_video_game" with actionWatch "x",
// the second is an event named "x" whose only parameter is placement "x".
void AnalyticsController::LogWatchVideo(const std::string& action, bool isHasVideo, bool isHasInternet,
                                        const std::string& level) {
    if (!gInitialized) return;
    Send("watch_video_game", {{"actionWatch", action},
                              {"has_ads", BoolText(isHasVideo)},
                              {"has_internet", BoolText(isHasInternet)},
                              {"level", level}});
    LogVideoRewardShowDone(action);
}

// The placement serves as both event name and parameter value, so its text has to be acceptable to
// the service as an event name.
void AnalyticsController::LogVideoRewardShowDone(const std::string& placement) {
    Send(placement, PlacementParams(placement));
}

void AnalyticsController::LogRequestVideoReward(const std::string& placement) {
    Send("ads_reward_offer", PlacementParams(placement));
}

void AnalyticsController::LogClickToVideoReward(const std::string& placement) {
    Send("ads_reward_click", PlacementParams(placement));
}

void AnalyticsController::LogVideoRewardReady() {}

void AnalyticsController::LogWatchInter(const std::string& action, bool isHasVideo, int level) {
    if (!gInitialized) return;
    std::vector<Parameter> params = {
        {"actionWatch", action}, {"has_ads", BoolText(isHasVideo)}, {"level", static_cast<int64_t>(level)}};
    // Send takes its parameters by value, so this call works on a copy and the next one still has
    // the full list.
    Send("show_inter", params);
    Send(action, params);
}

// Sends the same five parameters under two event names, and under a third when isSubRevenue is
// true. A sub-revenue impression therefore produces three analytics events and one attribution
// report, while before initialisation only the attribution report goes out.
void AnalyticsController::LogAdsRevenue(const std::string& adSource, const std::string& adUnitName,
                                        const std::string& adFormat, double value,
                                        const std::string& currency, MediationType mediationType,
                                        bool isSubRevenue) {
    if (gInitialized) {
        std::vector<Parameter> params = {{"ad_source", adSource},
                                         {"ad_unit_name", adUnitName},
                                         {"ad_format", adFormat},
                                         {Names::ParameterValue, value},
                                         {Names::ParameterCurrency, currency}};
        Send(Keys::RealtimeAdRevenue, params);
        Send(Keys::RealtimeAdRevenueGoogle, params);
        if (isSubRevenue) Send(Keys::AdSubRevenue, params);
    }
    // Outside the flag check on purpose, since attribution does not depend on analytics being up.
    // The guard keeps a standard exception from reaching the ad callback that reported the
    // impression.
    try {
        AppFlyerOrvane::LogRevenue(adSource, mediationType, adUnitName, adFormat, value, currency);
    } catch (const std::exception&) {
    }
}

void AnalyticsController::SetUserProperties(const UseProfile* profile) {
    if (!gInitialized) return;
    // Declared at function level because p may refer to it until the last property is set; a
    // narrower scope would leave that reference dangling.
    UseProfile own;
    const UseProfile& p = profile ? *profile : own;
    try {
        auto& analytics = services::ServiceStandIns::Get().Analytics();
        (void)analytics.SetUserProperty("retent_type", std::to_string(p.RetentionD()));
        (void)analytics.SetUserProperty("days_played", std::to_string(p.DaysPlayed()));
        (void)analytics.SetUserProperty("level", std::to_string(p.CurrentLevel()));
    } catch (const std::exception&) {
    }
}

// Passes no profile, so the values sent on quitting come from a freshly constructed UseProfile.
void AnalyticsController::OnApplicationQuit() {
    SetUserProperties();
}

}  // namespace tessaline
