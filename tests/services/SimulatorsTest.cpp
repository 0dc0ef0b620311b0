// The stand-ins themselves: what the game relies on from each SDK's events and threads.
#include <atomic>
#include <thread>

#include "services/ServiceControls.h"
#include "services/StandInFixture.h"
#include "services/ads/AdScreen.h"
#include "services/core/SimScheduler.h"
#include "services/core/Task.h"

namespace {

using services::AdFormat;
using services::SimScheduler;

// SetUp only prepares the settings and does not call Start, so each test starts the simulators
// itself. With latencies of 0.2 s, a step of 0.3 s is enough for a load to finish.
class SimulatorsTest : public StandInTest {
  protected:
    void SetUp() override {
        StandInTest::SetUp();
        config.interstitial.latency = 0.2;
        config.rewarded.latency = 0.2;
        config.appOpen.latency = 0.2;
        config.native.latency = 0.2;
        config.adaptive.latency = 0.2;
        config.adaptive.refreshSeconds = 0;
        config.banner.refreshSeconds = 0;
    }
    services::MediationSimulator& M() { return services::ServiceStandIns::Get().MediationSim(); }
    services::NetworkAdsSimulator& N() { return services::ServiceStandIns::Get().NetworkAdsSim(); }
    // Call after Start. The assertion leaves only this helper when it fails, and the test that
    // called it carries on.
    void InitMediation() {
        M().InitializeSdk();
        StepSeconds(0.3);
        ASSERT_TRUE(M().IsInitialized());
    }
};

// The clock is set by hand, so the test decides exactly what is due. At 0.25 s both the 0.1 s and
// the 0.2 s callbacks are, and they must run by due time although the later one was added first.
TEST(SimSchedulerTest, DueCallbacksRunInOrderAndLaterOnesWaitForTheNextTick) {
    engine::Time().Reset();
    auto& s = SimScheduler::Get();
    s.Clear();
    std::vector<int> order;
    s.After(0.2, [&] { order.push_back(2); });
    s.After(0.1, [&] { order.push_back(1); });
    auto dropped = s.After(0.1, [&] { order.push_back(99); });
    s.Cancel(dropped);
    // The inner callback is due at once but is added during a tick, so it waits for the next one.
    // A callback that keeps rescheduling itself with no delay therefore cannot hold a tick
    // forever.
    s.After(0.1, [&] { s.After(0, [&] { order.push_back(3); }); });
    engine::Time().realtimeSinceStartup = 0.25;
    s.Tick();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    s.Tick();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    s.After(1, [&] { order.push_back(4); });
    // Drops the callback that is still waiting, so moving the clock well past its due time adds
    // nothing to the order.
    s.Clear();
    engine::Time().realtimeSinceStartup = 5;
    s.Tick();
    EXPECT_EQ(order.size(), 3u);
    // The clock is shared by all tests in the process and would otherwise stay at 5 s.
    engine::Time().Reset();
}

TEST(SimSchedulerTest, WorkerDeliveriesLeaveTheMainThread) {
    auto& s = SimScheduler::Get();
    s.Clear();
    const auto main = std::this_thread::get_id();
    std::atomic<bool> offMain{false};
    // Headless, Deliver returns only when the worker is done. That is why the flag can be checked
    // on the next line without waiting.
    s.Deliver([&] { offMain = std::this_thread::get_id() != main; });
    EXPECT_TRUE(offMain) << "headless the caller waits for the worker";
    // Windowed: the worker runs by itself; Clear joins it.
    s.SetThreadedWorkers(true);
    std::atomic<int> ran{0};
    s.OnWorker(0, [&] { ++ran; });
    s.OnWorker(30, [&] { ++ran; });  // still waiting when cleared: dropped
    // Polls for at most 500 * 2 ms, about a second, and stops as soon as the first callback has
    // run. If it never runs, the check at the end fails and the test does not hang.
    for (int i = 0; i < 500 && ran == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Has to come before the end of the test, since the callbacks refer to the local counter.
    // After the join the count can no longer change.
    s.Clear();
    s.SetThreadedWorkers(false);
    EXPECT_EQ(ran, 1);
}

// A continuation gives back a new task that completes with the value the continuation returns: 21
// goes in and next holds 42. The second SetResult is ignored, so seen stays at 21.
TEST(TaskTest, ContinuationsRunOnceWithTheOutcome) {
    services::Task<int> t;
    int seen = 0;
    auto next = t.ContinueWith([&](services::Task<int> done) {
        seen = done.Result();
        return seen * 2;
    });
    EXPECT_FALSE(next.IsCompleted());
    t.SetResult(21);
    t.SetResult(5);  // a task completes once
    EXPECT_EQ(seen, 21);
    EXPECT_EQ(next.Result(), 42);
    auto late = t.ContinueWith([](services::Task<int> done) { return done.Result(); });
    EXPECT_EQ(late.Result(), 21) << "a completed task runs the continuation at once";
    // A continuation also runs for a faulted task and has to ask for the fault itself. What it
    // throws becomes the error of the new task, so after holds "passed on" and not the first error
    // "no".
    auto faulted = services::Task<>::FromError("no");
    auto after = faulted.ContinueWith([](services::Task<> f) {
        if (f.IsFaulted()) throw std::runtime_error("passed on");
    });
    EXPECT_TRUE(after.IsFaulted());
    EXPECT_EQ(after.Error(), "passed on");
}

TEST_F(SimulatorsTest, OneFullScreenAdPerUnitAndClearFailures) {
    Start();
    InitMediation();
    const std::string unit = "u";
    int loaded = 0, displayFailed = 0;
    M().interstitial.loaded.Subscribe([&](const services::MediationAdInfo&) { ++loaded; });
    M().interstitial.displayFailed.Subscribe(
        [&](const services::MediationError&, const services::MediationAdInfo&) { ++displayFailed; });
    // Nothing has been loaded yet, so this show must fail. The count is still 0 straight after the
    // call and reaches 1 with the next step.
    M().ShowInterstitial(unit, "p");
    EXPECT_EQ(displayFailed, 0) << "failures come on a later frame, as from the SDK";
    Step();
    EXPECT_EQ(displayFailed, 1);
    M().LoadInterstitial(unit);
    // A second request while the first is still loading starts no new load and raises no second
    // loaded event.
    M().LoadInterstitial(unit);
    EXPECT_EQ(M().LoadsStarted(AdFormat::Interstitial), 1);
    StepSeconds(0.3);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(M().IsInterstitialReady(unit));
    // Readiness is kept per unit, so a loaded ad does not answer for another id.
    EXPECT_FALSE(M().IsInterstitialReady("other unit"));
    M().LoadInterstitial("");  // an empty unit id never fills
    M().ShowInterstitial(unit, "p");
    Step();
    EXPECT_EQ(services::ServiceControls::FullScreenAdOnScreen(), "interstitial");
    M().ShowRewardedAd(unit, "p");  // nothing over an ad that is up
    M().PlayerClose();              // the close button is not there yet
    Step();
    EXPECT_TRUE(M().IsShowing());
    // The early PlayerClose had no effect and is not repeated, so here the ad comes down by itself
    // once its time is over.
    StepSeconds(5);
    EXPECT_FALSE(M().IsShowing());
}

TEST_F(SimulatorsTest, ADestroyedBannerViewRaisesNothing) {
    Start();
    auto view = N().CreateBannerView("u", {320, 50}, services::AdPosition::Bottom);
    std::atomic<int> events{0};
    view->bannerAdLoaded.Subscribe([&] { ++events; });
    view->bannerAdLoadFailed.Subscribe([&](const services::LoadAdError&) { ++events; });
    view->LoadAd({});
    // The view is destroyed while its load is still pending. The step that follows gives the load
    // time to finish, and neither the loaded nor the failed event may reach the subscribers.
    view->Destroy();
    StepSeconds(1);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(N().LiveBannerViews(), 0);
}

// Follows an app open ad and then a native ad from load to payment, and ends with a native load
// that fails for want of a network.
TEST_F(SimulatorsTest, AppOpenAndNativeAdsLoadShowAndPayOnce) {
    Start();
    std::shared_ptr<services::AppOpenAd> ad;
    N().LoadAppOpenAd("u", {},
                      [&](std::shared_ptr<services::AppOpenAd> a, std::optional<services::LoadAdError> e) {
                          // The callback carries either an ad or an error. The ad is moved into
                          // the outer pointer, which keeps it alive for the rest of the test.
                          EXPECT_FALSE(e);
                          ad = std::move(a);
                      });
    StepSeconds(0.3);
    ASSERT_TRUE(ad);
    int opened = 0, closed = 0;
    std::atomic<int> paid{0};
    ad->adFullScreenContentOpened.Subscribe([&] { ++opened; });
    ad->adFullScreenContentClosed.Subscribe([&] { ++closed; });
    ad->adPaid.Subscribe([&](const services::AdValue&) { ++paid; });
    ad->Show();
    ad->Show();  // a second request while it is up changes nothing
    StepSeconds(0.1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(services::ServiceControls::FullScreenAdOnScreen(), "appopen");
    // The ad is taken down by its own timer. Afterwards it is used up: CanShowAd is false, so
    // another showing needs another load.
    StepSeconds(5.1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ad->CanShowAd());

    std::shared_ptr<services::NativeAd> native;
    N().LoadNativeAd(
        "u", {}, [&](std::shared_ptr<services::NativeAd> n) { native = std::move(n); },
        [](const services::LoadAdError&) { FAIL(); });
    StepSeconds(0.3);
    ASSERT_TRUE(native);
    EXPECT_FALSE(native->Headline().empty());
    std::atomic<int> nativePaid{0};
    native->paid.Subscribe([&](const services::AdValue& v) {
        // The value is in millionths of the currency unit, so 1250 stands for 0.00125.
        EXPECT_EQ(v.valueMicros, 1250);
        ++nativePaid;
    });
    native->RegisterView("headline", 1);
    // Registering a second view of the same ad must not pay again, so the count stays at 1. The
    // check follows without a step, so the payment has to be complete when RegisterView returns.
    native->RegisterView("icon", 2);
    EXPECT_EQ(nativePaid, 1);

    engine::Device::Get().SetInternetReachability(engine::NetworkReachability::NotReachable);
    bool failed = false;
    // The flag turns true only for error code 2. A different code, or no callback at all, leaves
    // it false and fails the check.
    N().LoadNativeAd(
        "u", {}, [](std::shared_ptr<services::NativeAd>) { FAIL(); },
        [&](const services::LoadAdError& e) { failed = e.code == 2; });
    StepSeconds(0.3);
    EXPECT_TRUE(failed) << "no network";
}

// No step lies between the notifications and the check, so the events must be raised within
// NotifyPause itself, in the order of the calls.
TEST_F(SimulatorsTest, TheDeviceForegroundAndBackgroundReachTheNetworkSdk) {
    Start();
    std::vector<services::AppState> states;
    N().appStateChanged.Subscribe([&](services::AppState s) { states.push_back(s); });
    engine::Device::Get().NotifyPause(true);
    engine::Device::Get().NotifyPause(false);
    EXPECT_EQ(states, (std::vector<services::AppState>{services::AppState::Background,
                                                       services::AppState::Foreground}));
}

}  // namespace
