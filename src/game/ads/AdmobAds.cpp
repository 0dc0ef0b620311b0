/*
 * Drives the game's ads through two SDKs, with one set of shared flags deciding what may be on
 * screen. Init starts both SDKs, and their completion callbacks subscribe to ad events and request
 * the first loads. A show request passes its pacing test, puts the caller's continuations into
 * member slots and hands over to the SDK; the hidden, failed and reward events then run or drop
 * those slots and get the next ad loading. The in-flight flags stop a second full-screen show from
 * overwriting slots still in use. Callbacks that touch the manager hold a weak copy of alive_,
 * which OnDestroy resets to silence them.
 */
#include "game/ads/AdmobAds.h"

#include <utility>

#include "engine/device/Device.h"
#include "engine/events/EventBus.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/time/GameTime.h"
#include "game/ads/AppOpenAdsHook.h"
#include "game/ads/KeyShowInter.h"
#include "game/ads/NativeAdsHook.h"
#include "game/ads/PopupDelayInter.h"
#include "game/analytics/AnalyticsController.h"
#include "game/analytics/RemoteConfigController.h"
#include "game/app/GameController.h"
#include "game/app/TimeManager.h"
#include "services/ServiceStandIns.h"
#include "services/core/BuildSettings.h"

namespace tessaline {

// Static, so it outlives one manager: OnNetworkInitialized sets it and OnDestroy clears it. Until
// it is set, ShowBanner stays with the mediation banner and OnAppStateChanged shows no app-open
// ad.
bool AdmobAds::isAdmobInitDone = false;

namespace {

// Fetched anew on each call rather than cached, because the set of services can be replaced;
// OnDestroy compares generations for the same reason.
services::MediationSdk& Mediation() {
    return services::ServiceStandIns::Get().Mediation();
}
services::NetworkAdsSdk& Network() {
    return services::ServiceStandIns::Get().NetworkAds();
}
const services::BuildSettings& Units() {
    return services::BuildSettings::Current();
}

// Runs and drops a stored action: the field is empty before the action runs, so an action that
// makes a new request stores into a clean field.
void RunAndDrop(AdmobAds::Action& slot) {
    // A moved-from std::function is left in an unspecified state, so the slot must be nulled
    // explicitly. An empty slot makes the whole call do nothing.
    AdmobAds::Action action = std::move(slot);
    slot = nullptr;
    if (action) action();
}

void ReportMediationRevenue(const services::MediationAdInfo& info) {
    AnalyticsController::LogAdsRevenue(info.networkName, info.adUnitIdentifier, info.format, info.revenue,
                                       "USD", MediationType::Max, false);
}

// The network SDK reports revenue in millionths of a currency unit: valueMicros 2500 is logged as
// 0.0025. The currency comes with the value, unlike the mediation report, which is logged in USD.
void ReportNetworkRevenue(const char* unitName, const services::AdValue& value) {
    AnalyticsController::LogAdsRevenue("admob", unitName, unitName,
                                       static_cast<double>(value.valueMicros) / 1e6, value.currencyCode,
                                       MediationType::Admob, true);
}

}  // namespace

// Subscribes a handler that goes quiet once alive_ is reset, and stores the matching unsubscribe
// call for OnDestroy. That call keeps a reference to the event, so it may run only while the
// event's owner still exists.
template <typename Event, typename Handler>
void AdmobAds::Listen(Event& event, Handler handler) {
    int id = event.Subscribe([alive = std::weak_ptr<int>(alive_), handler](auto&&... args) {
        if (alive.lock()) handler(args...);
    });
    // Remembers which set of services the stored event references belong to; OnDestroy
    // unsubscribes only if that set is still the current one.
    subscribedGeneration_ = services::ServiceStandIns::Get().Generation();
    unsubscribe_.push_back([&event, id] { event.Unsubscribe(id); });
}

// Worker-thread safe: touches nothing of the manager until the work runs on the main thread.
void AdmobAds::PostToMain(std::weak_ptr<int> alive, std::function<void()> work) {
    // The token is tested when the work runs, not when it is posted, so work queued before
    // OnDestroy and reached after it is dropped.
    engine::MainThreadDispatcher::Get().Post([alive = std::move(alive), work = std::move(work)] {
        if (alive.lock()) work();
    });
}

// Looks for the profile on every call, in order: the one assigned by the app root, the game
// controller's, then the manager's own. A controller that appears later is therefore picked up
// without any rewiring.
UseProfile& AdmobAds::Profile() {
    if (useProfile) return *useProfile;
    if (GameController::Instance && GameController::Instance->useProfile)
        return *GameController::Instance->useProfile;
    return ownProfile_;
}

// ---------------------------------------------------------------- initialisation

void AdmobAds::Init() {
    // A second call would subscribe every handler twice and so report revenue and run retries
    // twice.
    if (initStarted_) return;
    initStarted_ = true;
    // Pacing starts from here: with the default threshold of 30, a click placement that is not
    // immediate gets no interstitial until more than 30 game seconds after Init.
    countdownAds = 0;
    countdownAdsclick = 0;
    isShowAdmobBanner = false;

    auto& mediation = Mediation();
    // Subscribed before InitializeSdk, so the completion event cannot be missed even if it is
    // raised during that call. Consent and the key are likewise set before the SDK starts.
    Listen(mediation.sdkInitialized, [this] { OnMediationInitialized(); });
    mediation.SetHasUserConsent(Profile().IsTrackedPremission());
    mediation.SetVerboseLogging(true);
    mediation.SetSdkKey(Units().mediationSdkKey);
    mediation.InitializeSdk();

    Network().Initialize([alive = std::weak_ptr<int>(alive_), this] {
        if (alive.lock()) OnNetworkInitialized();
    });
}

void AdmobAds::OnMediationInitialized() {
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
    Mediation().SetCreativeDebuggerEnabled(false);
}

void AdmobAds::InitializeInterstitialAds() {
    auto& e = Mediation().interstitial;
    // isLoading covers both a load under way and a loaded ad that waits, so it stays true here. It
    // falls when the ad is displayed, clicked, hidden or fails, and RequestInterstitial does
    // nothing until then.
    Listen(e.loaded, [this](const services::MediationAdInfo&) { isLoading = true; });
    Listen(e.loadFailed,
           [this](const std::string&, const services::MediationError&) { OnInterstitialLoadFailed(); });
    Listen(e.displayFailed, [this](const services::MediationError&, const services::MediationAdInfo&) {
        OnInterstitialDisplayFailed();
    });
    Listen(e.hidden, [this](const services::MediationAdInfo&) { OnInterstitialHidden(); });
    Listen(e.clicked, [this](const services::MediationAdInfo&) { isLoading = false; });
    Listen(e.displayed, [this](const services::MediationAdInfo&) {
        isLoading = false;
        // OnInterstitialHidden sets the scale back to 1; the two handlers must stay paired or the
        // game remains frozen after the ad.
        engine::Time().timeScale = 0;
    });
    RequestInterstitial();
    Listen(e.revenuePaid, [](const services::MediationAdInfo& info) { ReportMediationRevenue(info); });
}

void AdmobAds::InitializeRewardedAds() {
    auto& e = Mediation().rewarded;
    Listen(e.loaded, [](const services::MediationAdInfo&) { AnalyticsController::LogVideoRewardReady(); });
    Listen(e.loadFailed, [this](const std::string&, const services::MediationError&) {
        // Each failed load schedules one more attempt 15 seconds later, so the retries go on for
        // as long as loads keep failing.
        Invoke([this] { LoadRewardedAd(); }, 15);
    });
    Listen(e.displayFailed, [this](const services::MediationError&, const services::MediationAdInfo&) {
        OnRewardedDisplayFailed();
    });
    // Game time stops under a rewarded video as it does under an interstitial: the game runs under
    // the overlay here, where a phone would have the ad's own screen on top.
    Listen(e.displayed, [](const services::MediationAdInfo&) { engine::Time().timeScale = 0; });
    Listen(e.clicked, [this](const services::MediationAdInfo&) {
        AnalyticsController::LogClickToVideoReward(actionWatchVideo);
    });
    Listen(e.hidden, [this](const services::MediationAdInfo&) { OnRewardedHidden(); });
    Listen(e.rewardReceived, [this](const services::MediationReward&, const services::MediationAdInfo&) {
        OnRewardedReceived();
    });
    Listen(e.revenuePaid, [](const services::MediationAdInfo& info) { ReportMediationRevenue(info); });
    LoadRewardedAd();
}

void AdmobAds::InitializeBannerAds() {
    auto& mediation = Mediation();
    auto& e = mediation.banner;
    Listen(e.loaded, [this](const services::MediationAdInfo&) {
        // A loaded banner makes the pending retry pointless. ShowBanner then chooses again, and
        // may still prefer a network banner over the one that has just loaded.
        StopRoutine(bannerRetry_);
        bannerRetry_ = {};
        ShowBanner();
    });
    Listen(e.loadFailed, [this](const std::string&, const services::MediationError&) {
        // Stopping the earlier retry first keeps at most one pending, however quickly failures
        // follow each other.
        StopRoutine(bannerRetry_);
        bannerRetry_ = Invoke([this] { ShowBanner(); }, 0.3f);
    });
    Listen(e.clicked, [](const services::MediationAdInfo&) {});
    Listen(e.revenuePaid, [](const services::MediationAdInfo& info) { ReportMediationRevenue(info); });
    const std::string& unit = Units().bannerUnit;
    mediation.CreateBanner(unit, services::BannerPosition::BottomCenter);
    mediation.SetBannerExtraParameter(unit, "adaptive_banner", "true");
    mediation.SetBannerBackgroundColor(unit, 0, 0, 0, 0);
    ShowBanner();
}

// Starts everything that depends on the network SDK. The native ads hook is told last, when
// isAdmobInitDone is already true, so code it runs sees the SDK as ready.
void AdmobAds::OnNetworkInitialized() {
    if (appOpenAdManager)
        appOpenAdManager->LoadAd([alive = std::weak_ptr<int>(alive_), this] {
            if (alive.lock()) StartRoutine(ShowAppOpenAds());
        });
    LoadBannerAdmob();
    LoadBannerCollap();
    auto& network = Network();
    Listen(network.appStateChanged, [this](services::AppState state) { OnAppStateChanged(state); });
    isAdmobInitDone = true;
    if (nativeAdsManager) nativeAdsManager->OnInitAdmobDone();
}

// ---------------------------------------------------------------- banners

void AdmobAds::ShowBanner() {
    // A collapsible banner on screen keeps its place: banner loads and failures that call this
    // method change nothing until DestroyBannerCollap clears the flag. Otherwise the adaptive
    // network banner wins if it is initialised, loaded and enabled by remote config; if one of the
    // three is false, the mediation banner is shown.
    if (isShowingCollap) return;
    if (isAdmobInitDone && isLoadedBannerAdmob && isShowAdmobBanner)
        ShowBannerAdmob();
    else
        ShowBannerMax();
}

void AdmobAds::ShowBannerAdmob() {
    // Each ShowBanner variant hides the other two banners, since all of them sit at the bottom of
    // the screen. The network views may be null before their first load, the mediation banner is
    // addressed by its unit.
    Mediation().HideBanner(Units().bannerUnit);
    if (bannerViewCollap) bannerViewCollap->Hide();
    if (bannerView) bannerView->Show();
}

void AdmobAds::ShowBannerMax() {
    Mediation().ShowBanner(Units().bannerUnit);
    if (bannerView) bannerView->Hide();
    if (bannerViewCollap) bannerViewCollap->Hide();
}

void AdmobAds::ShowBannerCollap() {
    // Does nothing when remote config disables this banner or its ad has not arrived, which leaves
    // the current banner in place.
    if (!isShowAdmobCollap || !isLoadedCollap || !bannerViewCollap) return;
    if (bannerView) bannerView->Hide();
    Mediation().HideBanner(Units().bannerUnit);
    bannerViewCollap->Show();
    // From here Update counts timerCooldownDestroyCollap towards the banner's removal.
    isShowingCollap = true;
}

void AdmobAds::DestroyBannerCollap() {
    // Must be cleared before the ShowBanner call below, which would otherwise return early and
    // leave no banner on screen.
    isShowingCollap = false;
    timerCooldownDestroyCollap = 0;
    if (bannerViewCollap) {
        bannerViewCollap->Hide();
        bannerViewCollap->Destroy();
        bannerViewCollap.reset();
    }
    // Prepares a fresh hidden view at once, so a later ShowBannerCollap can find a loaded ad.
    LoadBannerCollap();
    ShowBanner();
}

void AdmobAds::LoadBannerAdmob() {
    auto& network = Network();
    auto size = network.CurrentOrientationAnchoredAdaptiveBannerAdSize(engine::Device::Get().ScreenWidth());
    if (bannerView) {
        bannerView->Destroy();
        bannerView.reset();
    }
    bannerView = network.CreateBannerView(Units().adaptiveBannerUnit, size, services::AdPosition::Bottom);
    // The view stays hidden until ShowBanner picks it, so it does not cover the mediation banner
    // while loading.
    bannerView->Hide();
    // The raw pointer serves as an identity and is compared, not dereferenced. A result posted by
    // a view that has since been replaced fails the comparison and cannot change the flags of the
    // new one.
    services::BannerView* view = bannerView.get();
    // Banner results arrive on the SDK's worker thread; every decision waits for the main thread.
    std::weak_ptr<int> alive = alive_;
    bannerView->bannerAdLoaded.Subscribe([alive, this, view] {
        PostToMain(alive, [this, view] {
            if (bannerView.get() != view) return;
            isLoadedBannerAdmob = true;
            // Read when the ad arrives, so a changed remote value takes effect with the next
            // successful load.
            isShowAdmobBanner = RemoteConfigController::GetBoolConfig("enable_admob_banner", true);
            ShowBanner();
        });
    });
    bannerView->bannerAdLoadFailed.Subscribe([alive, this, view](const services::LoadAdError&) {
        PostToMain(alive, [this, view] {
            if (bannerView.get() != view) return;
            isLoadedBannerAdmob = false;
            ShowBanner();
        });
    });
    bannerView->adPaid.Subscribe(
        [](const services::AdValue& value) { ReportNetworkRevenue("banner", value); });
    bannerRequest_ = services::AdRequest{};
    bannerView->LoadAd(bannerRequest_);
}

void AdmobAds::LoadBannerCollap() {
    // While this is true Update does not start a timed reload. A failed load clears it, a
    // successful one does not, so a loaded banner waits until it is shown and then replaced by
    // DestroyBannerCollap.
    isRefresh = true;
    auto& network = Network();
    auto size = network.CurrentOrientationAnchoredAdaptiveBannerAdSize(engine::Device::Get().ScreenWidth());
    if (bannerViewCollap) {
        bannerViewCollap->Destroy();
        bannerViewCollap.reset();
    }
    // The new view has no ad yet; showing it before its load would show an empty slot.
    isLoadedCollap = false;
    bannerViewCollap =
        network.CreateBannerView(Units().collapsibleBannerUnit, size, services::AdPosition::Bottom);
    bannerViewCollap->Hide();
    services::BannerView* view = bannerViewCollap.get();
    std::weak_ptr<int> alive = alive_;
    bannerViewCollap->bannerAdLoaded.Subscribe([alive, this, view] {
        PostToMain(alive, [this, view] {
            if (bannerViewCollap.get() == view) isLoadedCollap = true;
        });
    });
    bannerViewCollap->bannerAdLoadFailed.Subscribe([alive, this, view](const services::LoadAdError&) {
        PostToMain(alive, [this, view] {
            if (bannerViewCollap.get() != view) return;
            isRefresh = false;
            isLoadedCollap = false;
            timerReloadBannerCollap =
                RemoteConfigController::GetFloatConfig("reload_banner_collapse_time_fail", 20);
            timeReloadBannerCollap =
                RemoteConfigController::GetFloatConfig("reload_banner_collapse_time", 15);
            ShowBanner();
        });
    });
    bannerViewCollap->adPaid.Subscribe(
        [](const services::AdValue& value) { ReportNetworkRevenue("collapsible", value); });
    bannerViewCollap->adFullScreenContentClosed.Subscribe([] {});
    collapRequest_ = services::AdRequest{};
    collapRequest_.extras["collapsible"] = "bottom";
    bannerViewCollap->LoadAd(collapRequest_);
    timerReloadBannerCollap = 0;
    timeReloadBannerCollap = RemoteConfigController::GetFloatConfig("reload_banner_collapse_time", 15);
    // Gates both ShowBannerCollap and the reload timer in Update.
    isShowAdmobCollap = RemoteConfigController::GetBoolConfig("enable_admob_banner_collap", true);
}

void AdmobAds::Update() {
    const float dt = engine::Time().deltaTime;
    if (isShowAdmobCollap) {
        timerReloadBannerCollap += dt;
        if (timerReloadBannerCollap >= timeReloadBannerCollap && !isRefresh) {
            LoadBannerCollap();
            isRefresh = true;
            timerReloadBannerCollap = 0;
        }
    }
    if (isShowingCollap) {
        timerCooldownDestroyCollap += dt;
        // The test is strict: with the default of 30 the banner goes once it has been up for more
        // than 30 seconds of game time. The config is read every frame while the banner shows, so
        // a new value applies at once.
        if (timerCooldownDestroyCollap > RemoteConfigController::GetFloatConfig("timer_destroy_collap", 30)) {
            DestroyBannerCollap();
            timerReloadBannerCollap = 0;
        }
    }
    // Despite their names these two count up, and the show methods compare them with a minimum
    // gap. They are reset to 0 around each full-screen ad.
    countdownAds += dt;
    countdownAdsclick += dt;
}

// ---------------------------------------------------------------- interstitials

bool AdmobAds::IsLoadedInterstitial() {
    return Mediation().IsInterstitialReady(Units().interstitialUnit);
}

bool AdmobAds::IsLoadedVideoReward() {
    bool ready = Mediation().IsRewardedAdReady(Units().rewardedUnit);
    // Gives ShowVideoReward a substitute to fall back on. The load takes time, so it mostly helps
    // a later request rather than the one being made.
    if (!ready) RequestInterstitial();
    return ready;
}

void AdmobAds::RequestInterstitial() {
    // Guards against loading over an ad that is already loading or waiting, which lets the callers
    // ask freely.
    if (isLoading) return;
    Mediation().LoadInterstitial(Units().interstitialUnit);
    isLoading = true;
}

void AdmobAds::LoadRewardedAd() {
    Mediation().LoadRewardedAd(Units().rewardedUnit);
}

bool AdmobAds::ShowInterstitialClick(bool isShowImmediatly, const std::string& actionWatchLog,
                                     Action actionIniterClose, Action, const std::string&, bool isInGame,
                                     bool) {
    // At 12 seconds with a threshold of 30, a request that is not immediate runs its close action
    // straight away, so the caller's flow continues without an ad. The return value is true in
    // either case and does not tell whether an ad was shown; the unnamed parameters are ignored.
    const float threshold = RemoteConfigController::GetFloatConfig("delay_show_initi_ads", 30);
    if (countdownAdsclick > threshold || isShowImmediatly)
        ShowInterstitialHandle(
            {isShowImmediatly, actionWatchLog, std::move(actionIniterClose), isInGame, {}});
    else if (actionIniterClose)
        actionIniterClose();
    return true;
}

bool AdmobAds::ShowInterstitial(bool isShowImmediatly, const std::string& actionWatchLog,
                                Action actionIniterClose, Action, const std::string&, bool isInGame) {
    // Uses its own counter and a longer default gap than the click placement. A refused in-game
    // request drops its close action, so such a caller must not rely on it to continue.
    const float threshold = RemoteConfigController::GetFloatConfig("delay_show_initi_ads_ingame", 100);
    if (countdownAds > threshold || isShowImmediatly)
        ShowInterstitialHandle(
            {isShowImmediatly, actionWatchLog, std::move(actionIniterClose), isInGame, {}});
    else if (!isInGame && actionIniterClose)
        actionIniterClose();
    return true;
}

void AdmobAds::ShowInterByTime(const std::string& eventLogShow, Action actiontClose, bool isInGame) {
    ShowInterstitialClick(false, eventLogShow, std::move(actiontClose), {}, "", isInGame, false);
}

void AdmobAds::ShowInterstitialHandle(InterRequest request) {
    // A request while another full-screen ad of ours is under way is treated as "nothing loaded":
    // a second stored close action would replace the first, which then never ran.
    if (IsFullScreenInFlight() || !IsLoadedInterstitial()) {
        // The caller continues at once instead of waiting for a load; the request that follows is
        // for the next placement.
        if (request.close) request.close();
        RequestInterstitial();
        return;
    }
    isShowingAds = true;
    // Set before the popup, not when the ad appears, so a second request made while the popup is
    // up is already refused as busy.
    interstitialInFlight_ = true;
    if (request.inGame) {
        PopupDelayInter::Setup().Show([alive = std::weak_ptr<int>(alive_), this, request] {
            if (alive.lock()) ShowInterstitialNow(request, true);
        });
        return;
    }
    ShowInterstitialNow(std::move(request), false);
}

void AdmobAds::ShowInterstitialNow(InterRequest request, bool hasAds) {
    // The close action and the on-screen flag are stored before the SDK call, so a hidden or
    // failed event raised during that call finds them in place.
    actionInterstitialClose = std::move(request.close);
    interstitialOnScreen_ = true;
    Mediation().ShowInterstitial(Units().interstitialUnit, request.placement);
    // An immediate show leaves the in-game counter running here; it is zeroed when the ad is
    // hidden. After a display failure it therefore keeps its value.
    if (!request.immediate) countdownAds = 0;
    countdownAdsclick = 0;
    AnalyticsController::LogWatchInter(request.placement, hasAds, -1);
    UseProfile& profile = Profile();
    profile.SetNumberOfAdsInDay(profile.NumberOfAdsInDay() + 1);
    if (request.shown) request.shown();
}

void AdmobAds::OnInterstitialLoadFailed() {
    isLoading = false;
    // A load failing while our ad is on screen is the next ad's load: the caller waits for this one.
    if (!interstitialOnScreen_) RunAndDrop(actionInterstitialClose);
    // RequestInterstitial tests isLoading again when the 3 seconds are over, so a load started
    // elsewhere in the meantime is not doubled.
    Invoke([this] { RequestInterstitial(); }, 3);
}

void AdmobAds::OnInterstitialDisplayFailed() {
    isLoading = false;
    // Both flags fall before any action runs, so an action that asks for another ad is not refused
    // as busy.
    interstitialInFlight_ = false;
    interstitialOnScreen_ = false;
    // Read and cleared before the close action runs: if that action starts a new substitute show,
    // its flag and its stored actions are left alone.
    const bool substitute = std::exchange(substituteInFlight_, false);
    RunAndDrop(actionInterstitialClose);
    if (substitute) {
        // The stand-in for a rewarded video failed: the caller hears "not available" and its
        // reward and close actions are dropped, so a later interstitial cannot pay them.
        actionRewardVideo = nullptr;
        actionClose = nullptr;
        RunAndDrop(actionNotLoadedVideo);
    }
    ClearShowingAdsLater();
    RequestInterstitial();
}

// Settles both kinds of interstitial. The reward and close slots of a video are filled here only
// when the interstitial stood in for one, so the reward is paid at close, ahead of the close
// action. Time runs again before the actions do, and the counters restart so the gap is measured
// from the close.
void AdmobAds::OnInterstitialHidden() {
    isLoading = false;
    engine::Time().timeScale = 1;
    interstitialInFlight_ = false;
    interstitialOnScreen_ = false;
    substituteInFlight_ = false;
    actionNotLoadedVideo = nullptr;
    RunAndDrop(actionRewardVideo);
    RunAndDrop(actionClose);
    RunAndDrop(actionInterstitialClose);
    countdownAds = 0;
    countdownAdsclick = 0;
    RequestInterstitial();
    ClearShowingAdsLater();
}

void AdmobAds::ClearShowingAdsLater() {
    // The flag outlives the ad by a second, so a foreground notification arriving as the ad closes
    // does not bring up an app-open ad. If another ad was requested meanwhile, say 0.4 seconds
    // after the close, the check finds it in flight and leaves the flag set.
    Invoke(
        [this] {
            if (!IsFullScreenInFlight()) isShowingAds = false;
        },
        1);
}

// ---------------------------------------------------------------- rewarded videos

bool AdmobAds::ShowVideoReward(Action actionReward, Action actionNotLoaded, Action actionCloseVideo,
                               const std::string& actionType, const std::string& levelData) {
    // Both start as true and are lowered by the branch that fails: offline logs hasAds true and
    // hasInternet false, since no ad was looked for; a busy manager or nothing loaded logs false
    // and true.
    bool hasAds = true, hasInternet = true;
    if (engine::Device::Get().InternetReachability() == engine::NetworkReachability::NotReachable) {
        hasInternet = false;
    } else {
        actionWatchVideo = actionType;
        AnalyticsController::LogRequestVideoReward(actionType);
        // A busy manager skips both branches, so the slots of the ad under way are not overwritten
        // and the new caller hears "not available".
        const bool busy = IsFullScreenInFlight();
        if (!busy && IsLoadedVideoReward()) {
            countdownAds = 0;
            countdownAdsclick = 0;
            isShowingAds = true;
            rewardedInFlight_ = true;
            // Stored before the SDK call, so events raised during it find the actions.
            actionNotLoadedVideo = std::move(actionNotLoaded);
            actionClose = std::move(actionCloseVideo);
            actionRewardVideo = std::move(actionReward);
            Mediation().ShowRewardedAd(Units().rewardedUnit, actionType);
            AnalyticsController::LogWatchVideo(actionType, true, true, levelData);
            return true;
        }
        if (!busy && IsLoadedInterstitial()) {
            actionNotLoadedVideo = std::move(actionNotLoaded);
            actionClose = std::move(actionCloseVideo);
            actionRewardVideo = std::move(actionReward);
            // Set before the show, so a display failure is recognised as a failed video and runs
            // the not-available action. The request is immediate and not in-game, so it skips both
            // the pacing test and the popup.
            substituteInFlight_ = true;
            ShowInterstitial(true, actionType, {}, {}, "", false);
            AnalyticsController::LogWatchVideo(actionType, true, true, levelData);
            // An immediate show does not reset this counter itself, so the substitute resets it
            // here as a video does.
            countdownAds = 0;
            countdownAdsclick = 0;
            return true;
        }
        hasAds = false;
    }
    // On this path the close action is dropped unused: callers must continue from the
    // not-available action or the false result.
    if (actionNotLoaded) actionNotLoaded();
    AnalyticsController::LogWatchVideo(actionType, hasAds, hasInternet, levelData);
    return false;
}

void AdmobAds::OnRewardedDisplayFailed() {
    LoadRewardedAd();
    // Without a show under way there is no caller to answer, and the reload above is all that is
    // needed.
    if (!rewardedInFlight_) return;
    // The video never played: the caller hears "not available" instead of waiting forever, and
    // its reward cannot be paid by a later ad.
    rewardedInFlight_ = false;
    actionRewardVideo = nullptr;
    actionClose = nullptr;
    RunAndDrop(actionNotLoadedVideo);
    ClearShowingAdsLater();
}

void AdmobAds::OnRewardedReceived() {
    // Pays while the video may still be on screen, and empties the slot so the same reward cannot
    // be paid twice.
    RunAndDrop(actionRewardVideo);
    countdownAds = 0;
    countdownAdsclick = 0;
    AnalyticsController::LogVideoRewardShowDone(actionWatchVideo);
}

void AdmobAds::OnRewardedHidden() {
    engine::Time().timeScale = 1;
    rewardedInFlight_ = false;
    actionNotLoadedVideo = nullptr;
    // All slots and the in-flight flag are cleared before the close action runs. If that action
    // starts another video, its new actions go into clean slots and are not wiped by this method.
    Action close = std::move(actionClose);
    actionClose = nullptr;
    actionRewardVideo = nullptr;  // a video closed before its reward pays nothing
    if (close) close();
    LoadRewardedAd();
    ClearShowingAdsLater();
}

// ---------------------------------------------------------------- app-open ads

engine::Routine AdmobAds::ShowAppOpenAds() {
    // Holds the first app-open ad back while the player is in the GamePlay scene and shows it
    // after leaving.
    co_await engine::WaitWhile([] { return engine::SceneManager::Get().ActiveSceneName() == "GamePlay"; });
    if (appOpenAdManager) appOpenAdManager->ShowAdIfAvailable();
    // Restarts the app-open delay whether or not an ad was available to show.
    oldTime = engine::DeviceClock().Now();
}

void AdmobAds::OnAppStateChanged(services::AppState state) {
    // The first notification is swallowed whatever its state, so the launch itself does not count
    // as a return to the app.
    if (StartGame) {
        StartGame = false;
        return;
    }
    if (!isAdmobInitDone || engine::SceneManager::Get().ActiveSceneName() == "Loading" ||
        state != services::AppState::Foreground)
        return;
    const engine::DateTime now = engine::DeviceClock().Now();
    const int64_t elapsed = TimeManager::CaculateTime(oldTime, now);
    // isShowingAds excludes returns from the game's own full-screen ads. A refused return leaves
    // oldTime as it was, so the elapsed time keeps growing until one passes.
    if (elapsed > RemoteConfigController::GetFloatConfig("delay_show_app_open_ads", 30) && !isShowingAds) {
        if (appOpenAdManager) appOpenAdManager->ShowAdIfAvailable();
        oldTime = now;
    }
}

// ---------------------------------------------------------------- teardown

void AdmobAds::OnDestroy() {
    // Comes first: every guarded callback, retry post or queued banner result that still holds the
    // raw this pointer now fails its lock. The token is not renewed and initStarted_ stays set, so
    // a destroyed manager cannot be started again.
    alive_.reset();
    // The stored calls refer to events inside the services; after those have been replaced the
    // references must not be used, and the calls are just discarded.
    if (subscribedGeneration_ == services::ServiceStandIns::Get().Generation())
        for (auto& off : unsubscribe_) off();
    unsubscribe_.clear();
    for (auto* view : {&bannerView, &bannerViewCollap})
        if (*view) {
            (*view)->Destroy();
            view->reset();
        }
    // Lets the next manager begin as not ready until its own network initialisation completes.
    isAdmobInitDone = false;
}

}  // namespace tessaline
