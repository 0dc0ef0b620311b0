#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/time/DateTime.h"
#include "game/app/IAdsManager.h"
#include "game/app/UseProfile.h"
#include "services/ads/MediationSdk.h"
#include "services/ads/NetworkAdsSdk.h"

namespace tessaline {

class AppOpenAdsHook;
class NativeAdsHook;

// The game's single ad manager, a component of the app root. It initialises the mediation SDK
// (interstitial, rewarded video, standard banner) and the direct network SDK (adaptive and
// collapsible banners, app-open and native ads) after consent, keeps one interstitial and one
// rewarded video loaded, picks the banner on screen, reports every paid impression, and counts
// the game-time seconds since the last full-screen ad for the pacing rules.
//
// Continuations: an interstitial request's close action runs exactly once, whether an ad was shown
// or not (except an in-game request that fails its pacing test: none); a rewarded request runs its
// reward only when earned, before its close action, or its not-available action when no ad could
// be played. Game time stands still (time scale 0) while a full-screen ad is on screen.
class AdmobAds : public engine::Behaviour, public IAdsManager {
  public:
    using Action = std::function<void()>;
    const char* TypeName() const override { return "AdmobAds"; }

    // --- state ---
    float countdownAds = 0;       // game seconds since the last full-screen ad (in-game placements)
    float countdownAdsclick = 0;  // the same, for click placements
    bool isShowingAds = false;    // a full-screen ad is up, or closed less than 1 second ago
    bool isLoading = false;       // an interstitial load is in flight or a loaded one waits
    Action actionInterstitialClose;
    Action actionRewardVideo, actionClose, actionNotLoadedVideo;
    std::string actionWatchVideo;
    std::shared_ptr<services::BannerView> bannerView;
    bool isLoadedBannerAdmob = false;
    bool isShowAdmobBanner = false;
    std::shared_ptr<services::BannerView> bannerViewCollap;
    bool isLoadedCollap = false, isShowingCollap = false;
    bool isShowAdmobCollap = false;
    bool isRefresh = false;
    float timeReloadBannerCollap = 0, timerReloadBannerCollap = 0;
    float timerCooldownDestroyCollap = 0;
    engine::DateTime oldTime = engine::DateTime::MinValue();
    bool StartGame = true;
    static bool isAdmobInitDone;

    // Set by the app root (null: none, and the game's own profile over the preference store).
    NativeAdsHook* nativeAdsManager = nullptr;
    AppOpenAdsHook* appOpenAdManager = nullptr;
    UseProfile* useProfile = nullptr;

    // --- operations ---
    // Once per process, after consent.
    void Init() override;
    bool IsInitStarted() const { return initStarted_; }

    void ShowBanner();
    void ShowBannerAdmob();
    void ShowBannerMax();
    void ShowBannerCollap();
    void DestroyBannerCollap();
    void LoadBannerAdmob();
    void LoadBannerCollap();

    // Click placement: shows past "delay_show_initi_ads" (default 30) seconds, or when immediate.
    bool ShowInterstitialClick(bool isShowImmediatly, const std::string& actionWatchLog,
                               Action actionIniterClose = {}, Action actionIniterShow = {},
                               const std::string& level = "", bool isInGame = false, bool isKey = false);
    // In-game operation: shows past "delay_show_initi_ads_ingame" (default 100) seconds, or when
    // immediate; an in-game request that does not pass runs no close action.
    bool ShowInterstitial(bool isShowImmediatly, const std::string& actionWatchLog,
                          Action actionIniterClose = {}, Action actionIniterShow = {},
                          const std::string& level = "", bool isInGame = false);
    // What the app root's ShowInterByTime forwards to: a click placement, never immediate.
    void ShowInterByTime(const std::string& eventLogShow, Action actiontClose, bool isInGame) override;

    // Plays a rewarded video, else a substitute interstitial that pays at its close, else runs the
    // not-available action at once and returns false.
    bool ShowVideoReward(Action actionReward, Action actionNotLoadedVideo, Action actionClose,
                         const std::string& actionType, const std::string& levelData);

    bool IsLoadedInterstitial();
    // Also requests an interstitial when no video is ready.
    bool IsLoadedVideoReward();
    void RequestInterstitial();
    void LoadRewardedAd();

    // The direct network SDK's foreground/background notification.
    void OnAppStateChanged(services::AppState state);

    void Update() override;
    void OnDestroy() override;

    // Inspection: a full-screen show of this manager is under way (from the request to the close).
    bool IsFullScreenInFlight() const { return interstitialInFlight_ || rewardedInFlight_; }

  private:
    struct InterRequest {
        bool immediate = false;
        std::string placement;
        Action close;
        bool inGame = false;
        Action shown;  // runs when the show is logged
    };
    void ShowInterstitialHandle(InterRequest request);
    void ShowInterstitialNow(InterRequest request, bool hasAds);

    void OnMediationInitialized();
    void OnNetworkInitialized();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();

    void OnInterstitialLoadFailed();
    void OnInterstitialDisplayFailed();
    void OnInterstitialHidden();
    void OnRewardedDisplayFailed();
    void OnRewardedReceived();
    void OnRewardedHidden();

    void ClearShowingAdsLater();
    engine::Routine ShowAppOpenAds();
    UseProfile& Profile();
    // Runs work on the main thread if the manager still exists then.
    static void PostToMain(std::weak_ptr<int> alive, std::function<void()> work);
    template <typename Event, typename Handler>
    void Listen(Event& event, Handler handler);

    bool initStarted_ = false;
    bool interstitialInFlight_ = false;  // from the show request to hidden / display failed
    bool interstitialOnScreen_ = false;  // the SDK was asked to show it
    bool rewardedInFlight_ = false;
    bool substituteInFlight_ = false;  // the interstitial stands in for a rewarded video
    engine::RoutineHandle bannerRetry_;
    UseProfile ownProfile_;
    services::AdRequest bannerRequest_, collapRequest_;
    int appStateSubscription_ = 0;
    std::vector<std::function<void()>> unsubscribe_;
    int subscribedGeneration_ = -1;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tessaline
