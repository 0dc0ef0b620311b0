/*
 * Plays a direct ad network inside the process: a load waits out its format's latency on
 * SimScheduler, then Outcome decides from the unit id, the reachability and the settings whether
 * it fills. A banner view loads itself again and reports through its events, while app-open and
 * native loads hand a new ad object to the caller's callback. Displayed banners and full-screen
 * ads are registered with AdScreen, and paid events reach a worker through Deliver. Timers that
 * touch a view, an ad or the simulator hold only a weak reference to it or to alive_, so one that
 * fires too late does nothing.
 */
#include "services/ads/NetworkAdsSimulator.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/device/Device.h"
#include "engine/time/GameTime.h"
#include "services/ads/AdScreen.h"
#include "services/core/SimScheduler.h"

namespace services {

namespace {

AdValue ValueOf(const AdFormatSettings& s) {
    return {s.revenueMicros, s.currency};
}

}  // namespace

// ---- banner view ----

class NetworkAdsSimulator::SimBannerView final : public BannerView,
                                                 public std::enable_shared_from_this<SimBannerView> {
  public:
    SimBannerView(NetworkAdsSimulator* sim, std::string unit)
        : sim_(sim), simAlive_(sim->alive_), liveViews_(sim->liveViews_), unit_(std::move(unit)) {
        viewId_ = AdScreen::Get().NewViewId();
        AdScreen::Get().SetBanner(viewId_, kind_, false);
        // The counter is shared instead of reached through sim_, so a view that outlives the
        // simulator can still count itself out in Release.
        ++*liveViews_;
    }
    ~SimBannerView() override { Release(); }

    void LoadAd(const AdRequest& request) override {
        if (destroyed_ || simAlive_.expired()) return;
        // Only the presence of the "collapsible" key picks the format, its value is not read. The
        // kind can change from load to load, and latency, outcome, revenue and refresh follow it.
        kind_ = request.extras.count("collapsible") ? AdFormat::CollapsibleBanner : AdFormat::AdaptiveBanner;
        AdScreen::Get().SetBanner(viewId_, kind_, visible_ && hasAd_);
        StartLoad();
    }
    // Records the wish to be visible. Before the first filled load hasAd_ is false, so nothing
    // appears yet and Finish puts the banner up when the ad arrives.
    void Show() override {
        if (destroyed_) return;
        visible_ = true;
        AdScreen::Get().SetBanner(viewId_, kind_, hasAd_);
    }
    void Hide() override {
        if (destroyed_) return;
        visible_ = false;
        AdScreen::Get().SetBanner(viewId_, kind_, false);
    }
    void Destroy() override { Release(); }

  private:
    void Release() {
        // The atomic exchange lets the body run once, whether Destroy or the destructor comes
        // first, so the live count drops by one per view. The flag is atomic because the delivery
        // in Finish reads it on the worker.
        if (destroyed_.exchange(true)) return;
        SimScheduler::Get().Cancel(timer_);
        AdScreen::Get().RemoveBanner(viewId_);
        --*liveViews_;
        bannerAdLoaded.Clear();
        bannerAdLoadFailed.Clear();
        adPaid.Clear();
        adFullScreenContentClosed.Clear();
    }

    // Used for LoadAd and for each refresh, so both add to the load count. A view has a single
    // timer: starting a load cancels the load or refresh that was still waiting.
    void StartLoad() {
        SimScheduler::Get().Cancel(timer_);
        ++sim_->loads_[static_cast<int>(kind_)];
        const AdFormatSettings& s = sim_->FormatSettings(kind_);
        timer_ = SimScheduler::Get().After(s.latency, [weak = weak_from_this()] {
            if (auto self = weak.lock()) self->Finish();
        });
    }

    // Main thread: the outcome and the view's state; then the events cross to a worker.
    void Finish() {
        timer_ = 0;
        if (destroyed_ || simAlive_.expired()) return;
        // Read again at the end of the latency, so fill, failure, revenue and refresh follow the
        // settings of this moment, while the latency was fixed in StartLoad.
        const AdFormatSettings& s = sim_->FormatSettings(kind_);
        auto error = sim_->Outcome(unit_, s);
        // A failed load leaves hasAd_ alone: an ad from an earlier load stays on display.
        if (!error) {
            hasAd_ = true;
            AdScreen::Get().SetBanner(viewId_, kind_, visible_);
        }
        const AdValue value = ValueOf(s);
        // The strong reference keeps the view alive until the worker is done, and error and value
        // travel as copies so the worker reads no settings. A view destroyed in the meantime
        // raises nothing.
        SimScheduler::Get().Deliver([self = shared_from_this(), error, value] {
            if (self->destroyed_) return;
            if (error) {
                self->bannerAdLoadFailed.Invoke(*error);
            } else {
                self->bannerAdLoaded.Invoke();
                self->adPaid.Invoke(value);
            }
        });
        // A loaded banner is refreshed by the SDK itself; each refresh is another "loaded".
        if (!error && s.refreshSeconds > 0 && !destroyed_)
            timer_ = SimScheduler::Get().After(s.refreshSeconds, [weak = weak_from_this()] {
                // StartLoad goes through sim_, so the simulator must still exist as well as the
                // view.
                if (auto self = weak.lock(); self && !self->destroyed_ && !self->simAlive_.expired())
                    self->StartLoad();
            });
    }

    NetworkAdsSimulator* sim_;
    std::weak_ptr<int> simAlive_;
    std::shared_ptr<std::atomic<int>> liveViews_;
    std::string unit_;
    AdFormat kind_ = AdFormat::AdaptiveBanner;
    int viewId_ = 0;
    bool visible_ = false, hasAd_ = false;
    std::atomic<bool> destroyed_{false};
    SimScheduler::Id timer_ = 0;
};

// ---- app-open ad ----

class NetworkAdsSimulator::SimAppOpenAd final : public AppOpenAd,
                                                public std::enable_shared_from_this<SimAppOpenAd> {
  public:
    // The settings are the ad's own copy, taken when its load was answered. Later changes to the
    // format do not alter an ad already loaded.
    SimAppOpenAd(AdFormatSettings settings) : settings_(std::move(settings)) {}
    // Dropping the last reference to a showing ad frees the screen but raises no closed event,
    // unlike Destroy.
    ~SimAppOpenAd() override {
        SimScheduler::Get().Cancel(closeTimer_);
        if (onScreen_) AdScreen::Get().EndFullScreen();
    }

    bool CanShowAd() const override { return !used_ && !destroyed_; }

    // An ad gets one showing. The first matching reason refuses it: a destroyed ad reports that
    // even if it was also used.
    void Show() override {
        if (onScreen_) return;  // asking again while it is up changes nothing
        auto weak = weak_from_this();
        const char* why = destroyed_                                ? "the ad was destroyed"
                          : used_                                   ? "the ad was already shown"
                          : AdScreen::Get().Current()               ? "another ad is on screen"
                          : settings_.failure == AdFailure::Display ? "simulated display failure"
                                                                    : nullptr;
        if (why) {
            // A refusal spends the ad too, even when another ad was merely in the way, so
            // CanShowAd turns false and a new load is needed.
            used_ = true;
            LoadAdError error{0, why};
            SimScheduler::Get().After(0, [weak, error] {
                if (auto self = weak.lock()) self->adFullScreenContentFailed.Invoke(error);
            });
            return;
        }
        used_ = true;
        onScreen_ = true;
        const double now = engine::Time().realtimeSinceStartup;
        AdScreen::FullScreen screen;
        screen.format = AdFormat::AppOpen;
        screen.shownAt = now;
        // The close button works after one second, or sooner for a shorter ad: showSeconds 5 gives
        // now + 1.0, showSeconds 0.4 gives now + 0.4.
        screen.closableAt = now + std::min(settings_.showSeconds, 1.0);
        closableAt_ = screen.closableAt;
        // The screen's close request is ignored before closableAt_. The 1e-9 keeps rounding from
        // rejecting a press made exactly at that time.
        AdScreen::Get().BeginFullScreen(screen, [weak] {
            if (auto self = weak.lock();
                self && engine::Time().realtimeSinceStartup + 1e-9 >= self->closableAt_)
                self->Close();
        });
        const AdValue value = ValueOf(settings_);
        // Opened is queued on the scheduler instead of being raised inside Show, and paid is
        // handed over only after the opened handlers have run.
        SimScheduler::Get().After(0, [weak, value] {
            auto self = weak.lock();
            if (!self) return;
            self->adFullScreenContentOpened.Invoke();
            SimScheduler::Get().Deliver([self, value] { self->adPaid.Invoke(value); });
        });
        // When the player does the closing no timer is set, and the ad stays up until the close
        // request, Destroy or the destructor ends it.
        if (!AdScreen::Get().PlayerCloses())
            closeTimer_ = SimScheduler::Get().After(settings_.showSeconds, [weak] {
                if (auto self = weak.lock()) self->Close();
            });
    }

    void Destroy() override {
        destroyed_ = true;
        if (onScreen_) Close();
    }

  private:
    // Reached from the timer, the close request and Destroy; onScreen_ lets only the first
    // through. The screen is given back before the event, so handlers run with this ad already off
    // it.
    void Close() {
        if (!onScreen_) return;
        onScreen_ = false;
        SimScheduler::Get().Cancel(closeTimer_);
        closeTimer_ = 0;
        AdScreen::Get().EndFullScreen();
        adFullScreenContentClosed.Invoke();
    }

    AdFormatSettings settings_;
    bool used_ = false, destroyed_ = false, onScreen_ = false;
    double closableAt_ = 0;
    SimScheduler::Id closeTimer_ = 0;
};

// ---- native ad ----

class NetworkAdsSimulator::SimNativeAd final : public NativeAd,
                                               public std::enable_shared_from_this<SimNativeAd> {
  public:
    SimNativeAd(NativeCreative creative, AdValue value) : creative_(std::move(creative)), value_(value) {}

    std::string Headline() const override { return creative_.headline; }
    std::string Body() const override { return creative_.body; }
    std::string CallToAction() const override { return creative_.callToAction; }
    std::string Advertiser() const override { return creative_.advertiser; }
    std::string Store() const override { return creative_.store; }
    std::string Price() const override { return creative_.price; }
    std::string IconSprite() const override { return creative_.iconSprite; }
    std::string AdChoicesSprite() const override {
        return creative_.hasAdChoices ? creative_.adChoicesSprite : std::string();
    }
    std::vector<std::string> ImageSprites() const override { return {creative_.imageSprite}; }

    // The first registered view, whatever its role, counts the impression and pays; the remaining
    // views of the same ad add nothing.
    void RegisterView(const std::string&, uint64_t) override {
        if (counted_) return;
        counted_ = true;
        impression.Invoke();
        SimScheduler::Get().Deliver([self = shared_from_this()] { self->paid.Invoke(self->value_); });
    }

  private:
    NativeCreative creative_;
    AdValue value_;
    bool counted_ = false;
};

// ---- the SDK ----

NetworkAdsSimulator::NetworkAdsSimulator(Settings settings) : settings_(std::move(settings)) {
    // The listener captures this, so it checks the alive_ token before use, and the destructor
    // removes it by the id kept here.
    pauseListener_ =
        engine::Device::Get().AddPauseListener([alive = std::weak_ptr<int>(alive_), this](bool paused) {
            if (alive.lock()) appStateChanged.Invoke(paused ? AppState::Background : AppState::Foreground);
        });
}

NetworkAdsSimulator::~NetworkAdsSimulator() {
    engine::Device::Get().RemovePauseListener(pauseListener_);
}

// Returns the live settings, not a copy: edits made through the reference are what later loads
// read.
AdFormatSettings& NetworkAdsSimulator::FormatSettings(AdFormat format) {
    switch (format) {
        case AdFormat::CollapsibleBanner:
            return settings_.collapsible;
        case AdFormat::AppOpen:
            return settings_.appOpen;
        case AdFormat::Native:
            return settings_.native;
        // Adaptive banners and any format without a case above share these settings.
        default:
            return settings_.adaptive;
    }
}

int NetworkAdsSimulator::LoadsStarted(AdFormat format) const {
    return loads_[static_cast<int>(format)];
}

int NetworkAdsSimulator::LiveBannerViews() const {
    return *liveViews_;
}

// The checks run in order and the first hit wins: offline with fill off gives code 2, not 3. A
// Display failure passes as a fill here and shows up later in SimAppOpenAd::Show.
std::optional<LoadAdError> NetworkAdsSimulator::Outcome(const std::string& unit,
                                                        const AdFormatSettings& s) const {
    if (unit.empty()) return LoadAdError{1, "no ad unit id"};
    if (engine::Device::Get().InternetReachability() == engine::NetworkReachability::NotReachable)
        return LoadAdError{2, "no network"};
    if (!s.fill) return LoadAdError{3, "no fill"};
    if (s.failure == AdFailure::Load) return LoadAdError{0, "simulated load failure"};
    return std::nullopt;
}

// Every call with a callback gets its own answer: after initSeconds while the SDK is not ready, or
// with no delay once it is.
void NetworkAdsSimulator::Initialize(std::function<void()> onInitialized) {
    if (initialized_) {
        if (onInitialized) SimScheduler::Get().After(0, std::move(onInitialized));
        return;
    }
    initializing_ = true;
    SimScheduler::Get().After(settings_.initSeconds,
                              [alive = std::weak_ptr<int>(alive_), this, done = std::move(onInitialized)] {
                                  if (!alive.lock()) return;
                                  // Set before the callback, so code run from it already sees
                                  // IsInitialized() as true.
                                  initialized_ = true;
                                  initializing_ = false;
                                  if (done) done();
                              });
}

AdSize NetworkAdsSimulator::CurrentOrientationAnchoredAdaptiveBannerAdSize(int width) const {
    // The SDK's anchored adaptive height: about 15% of the width, clamped to 50..90.
    int w = std::max(1, width);
    // Width 320 gives 48, raised to 50; width 400 gives 60; width 1080 gives 162, cut to 90. A
    // width of zero or less counts as 1 and gets height 50.
    int h = std::clamp(static_cast<int>(std::lround(w * 0.15)), 50, 90);
    return {w, h};
}

// Size and position have no effect on the simulated view. viewsCreated_ only grows, whereas the
// live count falls again when a view is released.
std::shared_ptr<BannerView> NetworkAdsSimulator::CreateBannerView(const std::string& unit, AdSize,
                                                                  AdPosition) {
    ++viewsCreated_;
    return std::make_shared<SimBannerView>(this, unit);
}

void NetworkAdsSimulator::LoadAppOpenAd(const std::string& unit, const AdRequest&, AppOpenLoaded done) {
    ++loads_[static_cast<int>(AdFormat::AppOpen)];
    const AdFormatSettings s = settings_.appOpen;
    SimScheduler::Get().After(s.latency,
                              [alive = std::weak_ptr<int>(alive_), this, unit, done = std::move(done)] {
                                  if (!alive.lock() || !done) return;
                                  // The settings are looked up afresh for the answer; the copy
                                  // above served only for the latency.
                                  const AdFormatSettings& s = settings_.appOpen;
                                  if (auto error = Outcome(unit, s)) {
                                      done(nullptr, error);
                                      return;
                                  }
                                  // The callback receives the only reference, so an ad it does not
                                  // keep is destroyed at once.
                                  done(std::make_shared<SimAppOpenAd>(s), std::nullopt);
                              });
}

// Calls either loaded or failed, once, and skips an empty callback; neither is called if the
// simulator is gone by then. The creative and the value are those set when the latency ends.
void NetworkAdsSimulator::LoadNativeAd(const std::string& unit, const AdRequest&,
                                       std::function<void(std::shared_ptr<NativeAd>)> loaded,
                                       std::function<void(const LoadAdError&)> failed) {
    ++loads_[static_cast<int>(AdFormat::Native)];
    SimScheduler::Get().After(settings_.native.latency,
                              [alive = std::weak_ptr<int>(alive_), this, unit, loaded = std::move(loaded),
                               failed = std::move(failed)] {
                                  if (!alive.lock()) return;
                                  const AdFormatSettings& s = settings_.native;
                                  if (auto error = Outcome(unit, s)) {
                                      if (failed) failed(*error);
                                      return;
                                  }
                                  if (loaded)
                                      loaded(std::make_shared<SimNativeAd>(settings_.creative, ValueOf(s)));
                              });
}

}  // namespace services
