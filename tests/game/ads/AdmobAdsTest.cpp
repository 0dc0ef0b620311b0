/*
 * Exercises the ad manager against simulated ad, analytics and attribution services, advancing
 * time frame by frame. A typical test fills in config before StartAds, sets the pacing counters by
 * hand, sends a request and lets time pass; it then looks at the callbacks, the ad on screen or
 * the recorded service lines. Tests that watch start-up itself use StartAds(false) and wait for
 * the moment they need. The waits are chosen to fall just before and just after a delay, so
 * changing a delay in the manager means changing them too. The last test lets the SDK workers run
 * freely against the frames.
 */
#include <nlohmann/json.hpp>

#include <set>
#include <thread>

#include "engine/time/Clock.h"
#include "game/ads/AdsFixture.h"
#include "game/ads/AppOpenAdsHook.h"
#include "game/ads/KeyShowInter.h"
#include "game/ads/NativeAdsHook.h"
#include "services/ServiceControls.h"
#include "services/ads/AdScreen.h"

namespace {

using services::AdFormat;
using tessaline::AdmobAds;

// Parses the whole analytics record on each call and returns a copy, so a test has to call it
// again to see events sent since.
std::vector<nlohmann::json> Events() {
    std::vector<nlohmann::json> out;
    for (auto& line : services::ServiceStandIns::Get().AnalyticsSim().Lines())
        out.push_back(nlohmann::json::parse(line));
    return out;
}
// Lines without an event field are left out, so an index into this list need not match one into
// Events().
std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (auto& e : Events())
        if (e.contains("event")) names.push_back(e["event"]);
    return names;
}

struct FakeNative : tessaline::NativeAdsHook {
    int told = 0;
    void OnInitAdmobDone() override { ++told; }
};
struct FakeAppOpen : tessaline::AppOpenAdsHook {
    int loads = 0, shows = 0;
    // Kept instead of called, so that the test itself decides when the app-open load succeeds.
    std::function<void()> loadDone;
    void LoadAd(std::function<void()> done) override {
        ++loads;
        loadDone = std::move(done);
    }
    void ShowAdIfAvailable() override { ++shows; }
};

class AdmobAdsTest : public AdsTest {};

TEST_F(AdmobAdsTest, InitialisesBothSdksInOrderAndKeepsOneOfEachFullScreenAdLoaded) {
    tessaline::UseProfile().SetIsTrackedPremission(true);
    FakeNative native;
    FakeAppOpen appOpen;
    StartAds(false);
    // Set before the next frame, while initialisation is still pending, so that its completion
    // finds both hooks.
    ads->nativeAdsManager = &native;
    ads->appOpenAdManager = &appOpen;
    ads->countdownAds = ads->countdownAdsclick = 7;
    // Consent, logging and the key are checked while the SDK is still uninitialised, which shows
    // that they are handed over ahead of its completion.
    EXPECT_TRUE(Mediation().HasUserConsent());
    EXPECT_TRUE(Mediation().VerboseLogging());
    EXPECT_TRUE(Mediation().HasSdkKey());
    EXPECT_FALSE(Mediation().IsInitialized()) << "initialisation is asynchronous";

    ASSERT_TRUE(StepUntil([] { return AdmobAds::isAdmobInitDone; }, 2));
    EXPECT_FALSE(Mediation().CreativeDebuggerEnabled());
    EXPECT_EQ(Mediation().LoadsStarted(AdFormat::Interstitial), 1);
    EXPECT_EQ(Mediation().LoadsStarted(AdFormat::Rewarded), 1);
    EXPECT_EQ(Mediation().BannerExtraParameter("adaptive_banner"), "true");
    EXPECT_EQ(Network().BannerViewsCreated(), 2) << "adaptive and collapsible";
    EXPECT_EQ(native.told, 1);
    EXPECT_EQ(appOpen.loads, 1);

    // Asking again while loaded or loading starts nothing new.
    StepSeconds(1);
    ads->RequestInterstitial();
    ads->RequestInterstitial();
    EXPECT_EQ(Mediation().LoadsStarted(AdFormat::Interstitial), 1);
    ads->Init();
    EXPECT_EQ(Mediation().LoadsStarted(AdFormat::Rewarded), 1) << "Init runs once";
}

TEST_F(AdmobAdsTest, PacingCountersCountGameTimeFromCreationOn) {
    StartServices();
    // Built by hand and not through StartAds, because the counters have to be seen before Init
    // runs.
    root = engine::Engine::Get().PersistentRoot()->CreateChild("GameController");
    ads = root->AddComponent<AdmobAds>();
    StepSeconds(2);
    EXPECT_NEAR(ads->countdownAds, 2, 0.05) << "they advance before Init";
    // At half speed two more seconds add only one second of game time, which takes the counter
    // from 2 to 3.
    engine::Time().timeScale = 0.5f;
    StepSeconds(2);
    EXPECT_NEAR(ads->countdownAdsclick, 3, 0.05);
    ads->Init();
    EXPECT_EQ(ads->countdownAds, 0) << "Init zeroes them";
}

TEST_F(AdmobAdsTest, LoadFailuresRetryAfterTheirDelays) {
    config.interstitial.fill = false;
    config.rewarded.fill = false;
    StartAds(false);
    ASSERT_TRUE(StepUntil([] { return Mediation().LoadsStarted(AdFormat::Interstitial) == 1; }, 2));
    // The retry delay runs from the failure and not from the start of the load, so the timing
    // below begins here.
    ASSERT_TRUE(StepUntil([&] { return !ads->isLoading; }, 1)) << "the first load failed";
    StepSeconds(2.9);
    EXPECT_EQ(Mediation().LoadsStarted(AdFormat::Interstitial), 1) << "not before 3 s";
    StepSeconds(0.2);
    EXPECT_EQ(Mediation().LoadsStarted(AdFormat::Interstitial), 2);
    EXPECT_EQ(Mediation().LoadsStarted(AdFormat::Rewarded), 1);
    // The waits since the failure add up to 2.9 + 0.2 + 11.8 = 14.9 s, just short of 15. The next
    // 0.2 s goes past it.
    StepSeconds(11.8);
    EXPECT_EQ(Mediation().LoadsStarted(AdFormat::Rewarded), 1);
    StepSeconds(0.2);
    EXPECT_EQ(Mediation().LoadsStarted(AdFormat::Rewarded), 2) << "the rewarded retry waits 15 s";
}

TEST_F(AdmobAdsTest, AskingForAVideoThatIsNotReadyAlsoAsksForAnInterstitial) {
    config.rewarded.fill = false;
    config.interstitial.fill = false;
    StartAds(false);
    // Long enough for both loads to fail but shorter than the 3 s retry delay, so only the calls
    // below can start another load.
    StepSeconds(1);  // both first loads failed
    ASSERT_FALSE(ads->isLoading);
    int before = Mediation().LoadsStarted(AdFormat::Interstitial);
    EXPECT_FALSE(ads->IsLoadedVideoReward());
    EXPECT_EQ(Mediation().LoadsStarted(AdFormat::Interstitial), before + 1);
    // The interstitial load started by the first question is still running, so asking again must
    // not start another.
    EXPECT_FALSE(ads->IsLoadedVideoReward());
    EXPECT_EQ(Mediation().LoadsStarted(AdFormat::Interstitial), before + 1) << "one in flight is enough";
}

TEST_F(AdmobAdsTest, InGameRequestShowsTheAdBreakFirstAndPaysWhenTheAdCloses) {
    tessaline::AnalyticsController::SetInitialized(true);
    StartAds();
    // Just above the threshold of 100. The pacing test is strict, so exactly 100 would not pass.
    ads->countdownAds = 101;
    int coins = 0;
    ads->ShowInterstitial(
        false, "in_game", [&] { coins += 5; }, {}, "", true);
    auto* popup = tessaline::PopupDelayInter::Current();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->node()->ActiveInHierarchy());
    EXPECT_EQ(services::ServiceControls::FullScreenAdOnScreen(), "none");
    // The two waits end at 0.55 s and 0.65 s, on either side of the 0.6 s ad break.
    StepSeconds(0.55);
    EXPECT_EQ(services::ServiceControls::FullScreenAdOnScreen(), "none") << "0.6 s of ad break first";
    StepSeconds(0.1);
    EXPECT_FALSE(popup->node()->ActiveInHierarchy());
    EXPECT_EQ(services::ServiceControls::FullScreenAdOnScreen(), "interstitial");
    // The ad is on screen but nothing has been paid yet: the continuation belongs to the close,
    // not to the show.
    EXPECT_EQ(coins, 0);
    StepSeconds(2.1);
    EXPECT_EQ(coins, 5);
    auto events = Events();
    auto it = std::find_if(events.begin(), events.end(),
                           [](auto& e) { return e.value("event", "") == "show_inter"; });
    ASSERT_NE(it, events.end());
    EXPECT_EQ((*it)["params"]["has_ads"], "True") << "the ad break preceded it";

    // Within 100 s of the last ad, item choices show nothing and pay nothing.
    ads->ShowInterstitial(
        false, "in_game", [&] { coins += 5; }, {}, "", true);
    // The close restarted the counter, so this request fails its pacing test and its continuation
    // is dropped rather than run early.
    StepSeconds(1);
    EXPECT_EQ(coins, 5);
}

TEST_F(AdmobAdsTest, TwoClickPlacementsTenSecondsApartAfterAnAdShowOnlyOnce) {
    StartAds();
    ads->countdownAdsclick = 31;
    int closes = 0;
    ads->ShowInterstitialClick(false, "btn_play", [&] { ++closes; });
    StepSeconds(2.5);
    ASSERT_EQ(closes, 1);
    // The counter restarted at the close and is now a little over 10, well below the 30 that the
    // next click request needs.
    StepSeconds(10);
    ads->ShowInterstitialClick(false, "exit_game", [&] { ++closes; });
    EXPECT_EQ(closes, 2) << "continues at once";
    EXPECT_EQ(services::ServiceControls::FullScreenAdOnScreen(), "none");
    // "complete" shows whatever the counters say.
    ads->ShowInterstitialClick(true, "complete", [&] { ++closes; });
    StepSeconds(0.1);
    EXPECT_EQ(services::ServiceControls::FullScreenAdOnScreen(), "interstitial");
    // About 0.5 + 10 + 0.1 = 10.6 s have passed since the first ad closed. A reset at the show
    // would have left the counter near 0.
    EXPECT_LT(ads->countdownAds, 12) << "an immediate show leaves the in-game counter until the close";
    EXPECT_GT(ads->countdownAds, 10);
}

TEST_F(AdmobAdsTest, FreshStartFirstPlayWithinThirtySecondsShowsNoAd) {
    StartAds();
    int played = 0;
    // The counters start at 0, so the first request is paced out and goes straight on to play.
    ads->ShowInterstitialClick(false, "btn_play", [&] { ++played; });
    EXPECT_EQ(played, 1);
    StepSeconds(30);
    EXPECT_GT(ads->countdownAdsclick, 30);
    ads->ShowInterstitialClick(false, "btn_play", [&] { ++played; });
    EXPECT_EQ(played, 1) << "waits for the ad";
    // One short wait is enough for the ad to appear and freeze game time; the continuation runs
    // only after the ad's full length.
    StepSeconds(0.1);
    EXPECT_EQ(engine::Time().timeScale, 0);
    StepSeconds(2.1);
    EXPECT_EQ(played, 2);
    EXPECT_EQ(engine::Time().timeScale, 1);
}

TEST_F(AdmobAdsTest, AVideoThatPaysOutRestartsClickPacing) {
    StartAds();
    // 50 would pass the 30 s test, so a close that runs inside the call below proves that the
    // video restarted the counter.
    ads->countdownAdsclick = 50;
    int rewards = 0, closes = 0;
    ASSERT_TRUE(ads->ShowVideoReward([&] { ++rewards; }, {}, {}, "free_coins", "1"));
    StepSeconds(3.2);
    ASSERT_EQ(rewards, 1);
    ads->ShowInterstitialClick(false, "no_thank_finish", [&] { ++closes; });
    EXPECT_EQ(closes, 1);
    StepSeconds(0.1);
    EXPECT_EQ(services::ServiceControls::FullScreenAdOnScreen(), "none");
}

TEST_F(AdmobAdsTest, ThePlayersEarlyCloseForfeitsTheReward) {
    // Ten seconds long, so that the close at 2 s comes well before the video would pay.
    config.rewarded.showSeconds = 10;
    StartAds();
    int rewards = 0, closes = 0;
    ASSERT_TRUE(ads->ShowVideoReward([&] { ++rewards; }, {}, [&] { ++closes; }, "get_gacha", "1"));
    StepSeconds(2);
    services::ServiceControls::CloseFullScreenAd();
    StepSeconds(0.1);
    // The close action still runs when the reward is lost, so the caller can carry on either way.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(engine::Time().timeScale, 1);
}

// ---------------------------------------------------------------- banners

class BannerTest : public AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        // Short latencies let the banners finish loading within the half second that most of the
        // tests below wait.
        config.banner.latency = 0.1;
        config.adaptive.latency = 0.1;
        config.collapsible.latency = 0.1;
    }
    // Stage a remote value and run this launch's fetch.
    void Remote(const std::string& key, const std::string& value) {
        // Staging alone changes nothing for the game: the value arrives only with a fetch, so the
        // helper waits until the key is there.
        services::ServiceControls::SetRemoteValue(key, value);
        tessaline::RemoteConfigController::FetchData();
        ASSERT_TRUE(StepUntil([&] { return tessaline::RemoteConfigController::HasKey(key); }, 3));
    }
};

TEST_F(BannerTest, TheAdaptiveBannerReplacesTheStandardOneOnceLoaded) {
    StartAds();
    StepSeconds(0.5);
    EXPECT_EQ(services::ServiceControls::BannerOnScreen(), "adaptive");
    EXPECT_TRUE(ads->isLoadedBannerAdmob);
    // The standard banner has to be hidden as well, or two banners would be up at once.
    EXPECT_FALSE(Mediation().BannerVisible());
}

TEST_F(BannerTest, WithTheAdaptiveSwitchOffTheStandardBannerStays) {
    StartServices();
    // The switch has to be known before Init, so the fetch comes first and the manager is created
    // by hand afterwards.
    Remote("enable_admob_banner", "false");
    root = engine::Engine::Get().PersistentRoot()->CreateChild("GameController");
    ads = root->AddComponent<AdmobAds>();
    ads->Init();
    StepSeconds(1.5);
    // The switch does not stop the adaptive banner from loading. It only keeps it from taking the
    // standard one's place.
    EXPECT_TRUE(ads->isLoadedBannerAdmob);
    EXPECT_EQ(services::ServiceControls::BannerOnScreen(), "standard");
}

TEST_F(BannerTest, AFailedAdaptiveBannerFallsBackToTheStandardBanner) {
    config.adaptive.fill = false;
    StartAds();
    StepSeconds(0.5);
    EXPECT_FALSE(ads->isLoadedBannerAdmob);
    // The adaptive banner gets no fill, so the standard one has nothing to give way to and stays
    // up.
    EXPECT_EQ(services::ServiceControls::BannerOnScreen(), "standard");
}

TEST_F(BannerTest, BannerResultsCrossFromAWorkerThreadToTheMainThread) {
    StartAds(false);
    std::set<std::thread::id> deliveredOn;
    const auto main = std::this_thread::get_id();
    ASSERT_TRUE(StepUntil([&] { return ads->bannerView != nullptr; }, 2));
    // Subscribed as soon as the view exists and before its load can finish after 0.1 s. The
    // handler runs on the thread that raises the event, so the id it stores is that thread's.
    ads->bannerView->bannerAdLoaded.Subscribe([&] { deliveredOn.insert(std::this_thread::get_id()); });
    ASSERT_TRUE(StepUntil([&] { return !deliveredOn.empty(); }, 2));
    EXPECT_FALSE(deliveredOn.count(main)) << "the SDK raises it on a worker";
    EXPECT_FALSE(ads->isLoadedBannerAdmob) << "the manager's state waits for the main thread";
    // The manager takes over results from the worker at a frame, so one step is enough for its
    // flag to change.
    Step();
    EXPECT_TRUE(ads->isLoadedBannerAdmob);
}

TEST_F(BannerTest, ACollapsibleBannerFailingWithDefaultTimingsReloadsOnTheNextFrame) {
    config.collapsible.fill = false;
    // Half a second leaves time to subscribe to each new view before its load fails.
    config.collapsible.latency = 0.5;
    StartAds(false);
    ASSERT_TRUE(StepUntil([&] { return ads->bannerViewCollap != nullptr; }, 2));
    for (int round = 0; round < 3; ++round) {
        int64_t failedOnFrame = -1;
        // Each reload creates a new view, so the handler has to be attached again in each round.
        ads->bannerViewCollap->bannerAdLoadFailed.Subscribe(
            [&](const services::LoadAdError&) { failedOnFrame = engine::Time().frameCount; });
        // Taken while this round's load is already under way, so any increase below comes from the
        // reload after the failure.
        const int loads = Network().LoadsStarted(AdFormat::CollapsibleBanner);
        const int views = Network().BannerViewsCreated();
        ASSERT_TRUE(StepUntil([&] { return failedOnFrame >= 0; }, 2));
        // The failure has been raised, but no frame has run since, so no new load may have started
        // yet.
        EXPECT_EQ(Network().LoadsStarted(AdFormat::CollapsibleBanner), loads);
        Step();
        EXPECT_EQ(Network().LoadsStarted(AdFormat::CollapsibleBanner), loads + 1)
            << "the frame after the failure";
        EXPECT_EQ(Network().BannerViewsCreated(), views + 1);
        // The two are the adaptive view and the current collapsible one. A third would mean that a
        // failed view was left behind.
        EXPECT_EQ(Network().LiveBannerViews(), 2) << "each new load first destroys the previous view";
    }
}

TEST_F(BannerTest, AShownCollapsibleBannerIsReplacedAfterThirtySeconds) {
    StartAds();
    StepSeconds(0.5);
    ASSERT_TRUE(ads->isLoadedCollap);
    ads->ShowBannerCollap();
    EXPECT_EQ(services::ServiceControls::BannerOnScreen(), "collapsible");
    int views = Network().BannerViewsCreated();
    // The two waits end at 29.9 s and 30.1 s, on either side of the 30 s limit.
    StepSeconds(29.9);
    EXPECT_TRUE(ads->isShowingCollap);
    StepSeconds(0.2);
    EXPECT_FALSE(ads->isShowingCollap);
    EXPECT_EQ(Network().BannerViewsCreated(), views + 1) << "destroyed and loaded anew";
    // The replacement is loaded but not shown by itself, so the adaptive banner is what the player
    // sees again.
    EXPECT_EQ(services::ServiceControls::BannerOnScreen(), "adaptive");
}

// ---------------------------------------------------------------- revenue

TEST_F(AdmobAdsTest, EveryPaidImpressionIsReportedWithItsSourceAndMediation) {
    tessaline::AnalyticsController::SetInitialized(true);
    config.interstitial.network = "Pangle";
    config.interstitial.revenue = 0.004;
    config.adaptive.revenueMicros = 2500;
    config.adaptive.currency = "EUR";
    // With no fill for the standard and collapsible banners, the adaptive one is the only source
    // of banner revenue, which the count of exactly one event depends on.
    config.banner.fill = false;
    config.collapsible.fill = false;
    StartAds();
    StepSeconds(0.5);
    auto names = EventNames();
    // The adaptive banner's impression: three events.
    ASSERT_EQ(std::count(names.begin(), names.end(), "sub_rev_fix"), 1);
    auto events = Events();
    auto sub =
        *std::find_if(events.begin(), events.end(), [](auto& e) { return e["event"] == "sub_rev_fix"; });
    EXPECT_EQ(sub["params"]["ad_source"], "admob");
    EXPECT_EQ(sub["params"]["ad_format"], "banner");
    // Revenue arrives in millionths of the currency unit: 2500 / 1,000,000 = 0.0025.
    EXPECT_DOUBLE_EQ(sub["params"]["value"].get<double>(), 0.0025);
    EXPECT_EQ(sub["params"]["currency"], "EUR");

    ads->ShowInterstitialClick(true, "complete", {});
    StepSeconds(0.1);
    // Fetched again, because the earlier copy ends before the interstitial was shown.
    events = Events();
    auto last = events.back();
    EXPECT_EQ(last["event"], "ad_impression");
    EXPECT_EQ(last["params"]["ad_source"], "Pangle");
    EXPECT_EQ(last["params"]["ad_unit_name"], Units().interstitialUnit);
    EXPECT_EQ(last["params"]["ad_format"], "INTER");
    EXPECT_EQ(last["params"]["currency"], "USD");
    // Each impression sends its events in a fixed order, with ad_revenue_sdk directly before
    // ad_impression, so these are the last two.
    EXPECT_EQ(events[events.size() - 2]["event"], "ad_revenue_sdk");

    auto attribution = services::ServiceStandIns::Get().AttributionSim().Lines();
    ASSERT_GE(attribution.size(), 2u);
    // The banner was the first paid impression and the interstitial the last, so they are the
    // first and last attribution lines.
    auto banner = nlohmann::json::parse(attribution.front());
    EXPECT_EQ(banner["monetizationNetwork"], "Admob");
    EXPECT_EQ(banner["mediationNetwork"], 1);
    auto inter = nlohmann::json::parse(attribution.back());
    // Attribution names the mediation here, while the analytics event above names the network that
    // filled the ad, Pangle.
    EXPECT_EQ(inter["monetizationNetwork"], "Max");
    EXPECT_EQ(inter["mediationNetwork"], 3);
    EXPECT_EQ(inter["params"]["ad_type"], "INTER");
}

// ---------------------------------------------------------------- app-open side

TEST_F(AdmobAdsTest, ReturningToTheForegroundAsksForAnAppOpenAdOnlyAfterAQuietPeriod) {
    // The quiet period is measured on the device clock, so the test installs one that it can move
    // by hand.
    auto clock = std::make_shared<engine::SimulatedClock>(engine::DateTime::FromCivil(2024, 5, 1, 12, 0, 0));
    engine::SetDeviceClock(clock);
    FakeAppOpen appOpen;
    StartAds(false);
    ads->appOpenAdManager = &appOpen;
    ASSERT_TRUE(StepUntil([] { return AdmobAds::isAdmobInitDone; }, 2));
    ASSERT_TRUE(appOpen.loadDone);
    appOpen.loadDone();  // the first app-open load succeeded: the start-up routine shows it
    Step();
    EXPECT_EQ(appOpen.shows, 1);

    // Moves only the device clock and runs no frames, so any request has to be made inside the
    // return notification itself.
    auto away = [&](double seconds) {
        engine::Device::Get().NotifyPause(true);
        clock->Advance(seconds);
        engine::Device::Get().NotifyPause(false);
    };
    away(40);
    EXPECT_EQ(appOpen.shows, 2) << "the first change (to the background) is swallowed, the return counts";
    away(20);
    EXPECT_EQ(appOpen.shows, 2) << "within 30 s of the last attempt";
    // 20 + 11 = 31 s since the last show. The return that was refused in between must not have
    // restarted the period.
    away(11);
    EXPECT_EQ(appOpen.shows, 3) << "31 s after the last attempt";

    // Coming back from one of our own full-screen ads: none.
    ASSERT_TRUE(StepUntil([&] { return Mediation().IsRewardedAdReady(Units().rewardedUnit); }, 2));
    ASSERT_TRUE(ads->ShowVideoReward({}, {}, {}, "free_heart", "1"));
    // 60 s is well past the quiet period, so only the video on screen can be the reason that no ad
    // is requested.
    away(60);
    EXPECT_EQ(appOpen.shows, 3);
    // The device clock is shared by the whole process, so the simulated one is removed before the
    // next test.
    engine::SetDeviceClock(nullptr);
}

TEST_F(AdmobAdsTest, TheAppRootsRequestGoesOutAsTheShowByTimePlacement) {
    tessaline::AnalyticsController::SetInitialized(true);
    StartAds();
    // Looked up through the interface, the way a caller would reach the manager. It has to be the
    // same object and not a second one.
    tessaline::IAdsManager* manager = root->GetComponent<tessaline::IAdsManager>();
    ASSERT_EQ(manager, ads);
    int closed = 0;
    const std::string key =
        tessaline::KeyShowInter::GetKey(tessaline::EnumKeyShowInter::GamePlayControl_BackGame);
    // The click counter has only just started, so this request fails pacing and its close runs
    // inside the call.
    manager->ShowInterByTime(
        key, [&] { ++closed; }, false);
    EXPECT_EQ(closed, 1) << "paced out: on at once";
    ads->countdownAdsclick = 31;
    manager->ShowInterByTime(
        key, [&] { ++closed; }, false);
    EXPECT_EQ(closed, 1) << "shown: the close waits for the ad";
    StepSeconds(2.2);
    EXPECT_EQ(closed, 2);
    auto events = Events();
    auto it = std::find_if(events.begin(), events.end(),
                           [](auto& e) { return e.value("event", "") == "show_inter"; });
    ASSERT_NE(it, events.end());
    // The logged action is the full key that was passed in, so reports can tell apart the places
    // that use this request.
    EXPECT_EQ((*it)["params"]["actionWatch"], "show_inter_by_time_GamePlayControl_BackGame");
}

TEST(KeyShowInterTest, FortyPlacementNamesEachClassAndOperation) {
    std::set<std::string> keys;
    for (int i = 0; i < tessaline::kEnumKeyShowInterCount; ++i) {
        auto key = static_cast<tessaline::EnumKeyShowInter>(i);
        std::string name(tessaline::KeyShowInter::Name(key));
        // The underscore separates the class from the operation, so a name without one lacks a
        // part.
        EXPECT_NE(name.find('_'), std::string::npos) << name;
        keys.insert(tessaline::KeyShowInter::GetKey(key));
    }
    EXPECT_EQ(tessaline::kEnumKeyShowInterCount, 40);
    // Duplicates collapse in the set, so 40 entries mean that no two placements share a key.
    EXPECT_EQ(keys.size(), 40u);
    EXPECT_EQ(tessaline::KeyShowInter::GetKey(tessaline::EnumKeyShowInter::GamePlayControl_BackGame),
              "show_inter_by_time_GamePlayControl_BackGame");
}

}  // namespace

namespace {

// Windowed the SDK threads run by themselves, racing the frames: the hand-offs must hold
// (this is the test to run under ThreadSanitizer).
TEST_F(AdmobAdsTest, WindowedSdkThreadsRunFreelyAgainstTheFrames) {
    // With no latency the workers answer at once and as often as possible, which gives the
    // hand-offs the most chances to collide with a frame.
    config.adaptive.latency = config.collapsible.latency = config.banner.latency = 0;
    config.collapsible.fill = false;  // keeps the collapsible view failing and reloading every frame
    config.adaptive.refreshSeconds = 0.05;
    config.remote.latency = 0.01;
    services::ServiceStandIns::Get().SetWindowed(true);
    StartAds(false);
    tessaline::AnalyticsController::SetInitialized(true);
    auto fetch = tessaline::RemoteConfigController::FetchData();
    bool done = false;
    // Ends early once the conditions are met. The limit of 3000 frames keeps a lost hand-off from
    // hanging the test, and the short sleep gives the workers real time to run.
    for (int i = 0; i < 3000 && !done; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        // All three kinds of worker traffic have to get through: the adaptive banner, the remote
        // fetch and more than 20 collapsible reloads.
        done = ads->isLoadedBannerAdmob && fetch.IsCompleted() &&
               Network().LoadsStarted(AdFormat::CollapsibleBanner) > 20;
    }
    services::ServiceStandIns::Get().Shutdown();  // joins the workers before anything goes away
    services::ServiceStandIns::Get().SetWindowed(false);
    // Checked after the workers have been joined, so a failure here leaves no thread running.
    EXPECT_TRUE(done);
    EXPECT_GT(services::ServiceStandIns::Get().Generation(), 0);
}

}  // namespace
