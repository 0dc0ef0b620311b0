/*
 * Plays the mediation SDK with timers: loads, displays and banner refreshes are scheduled
 * callbacks that raise the SDK's events, with outcomes taken from AdFormatSettings and the
 * device's reachability. A full-screen ad goes from Load, which fills its format's slot, to Show,
 * which empties the slot and fills showing_, to Finish, which clears showing_ and raises hidden.
 * AdScreen is kept in step, and the player's close returns from it through PlayerClose.
 * Full-screen loads fail until InitializeSdk has completed; the banner runs its own load loop from
 * CreateBanner on.
 */
#include "services/ads/MediationSimulator.h"

#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/time/GameTime.h"
#include "services/ads/AdScreen.h"

namespace services {

namespace {

bool Online() {
    return engine::Device::Get().InternetReachability() != engine::NetworkReachability::NotReachable;
}

const char* FormatCode(AdFormat f) {
    switch (f) {
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        default:
            return "BANNER";
    }
}

}  // namespace

MediationSimulator::MediationSimulator(AdFormatSettings interstitialSettings,
                                       AdFormatSettings rewardedSettings, AdFormatSettings bannerSettings,
                                       double initSeconds)
    : interSettings_(std::move(interstitialSettings)),
      rewardedSettings_(std::move(rewardedSettings)),
      bannerSettings_(std::move(bannerSettings)),
      initSeconds_(initSeconds) {}

// Only timers with a stored id are cancelled; pending init and load callbacks stay queued and are
// disarmed by the alive_ check in Later.
MediationSimulator::~MediationSimulator() {
    for (auto id : {banner_.timer}) SimScheduler::Get().Cancel(id);
    if (showing_) {
        for (auto id : {showing_->rewardTimer, showing_->closeTimer, showing_->clickTimer})
            SimScheduler::Get().Cancel(id);
        AdScreen::Get().EndFullScreen();
    }
    // View ids start at 1, so 0 means no banner was created.
    if (banner_.viewId) AdScreen::Get().RemoveBanner(banner_.viewId);
}

// Wraps f so that it runs only while alive_ exists. The callbacks capture this or references to
// members, which would dangle if one fired after the simulator was destroyed.
template <typename F>
SimScheduler::Id MediationSimulator::Later(double seconds, F f) {
    return SimScheduler::Get().After(seconds,
                                     [alive = std::weak_ptr<int>(alive_), f = std::move(f)]() mutable {
                                         if (alive.lock()) f();
                                     });
}

void MediationSimulator::Verbose(const std::string& line) const {
    // Never the key or unit ids: those belong to the build.
    if (verbose_) engine::LogInfo("mediation: {}", line);
}

void MediationSimulator::SetSdkKey(const std::string& key) {
    sdkKey_ = key;
}

void MediationSimulator::InitializeSdk() {
    if (initialized_ || initializing_) return;
    initializing_ = true;
    Later(initSeconds_, [this] {
        // Both flags change before the event, so a listener can start loading from inside
        // sdkInitialized.
        initialized_ = true;
        initializing_ = false;
        Verbose(sdkKey_.empty() ? "initialised without an SDK key" : "initialised");
        sdkInitialized.Invoke();
    });
}

// Returns the live settings, not a copy, so a change applies to whatever reads them next.
AdFormatSettings& MediationSimulator::Settings(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded:
            return rewardedSettings_;
        case AdFormat::Banner:
            return bannerSettings_;
        default:
            return interSettings_;
    }
}

MediationAdInfo MediationSimulator::InfoFor(AdFormat format, const std::string& unit,
                                            const std::string& placement) const {
    // The cast only reaches the non-const Settings; nothing is written through it.
    const auto& s = const_cast<MediationSimulator*>(this)->Settings(format);
    MediationAdInfo info;
    info.adUnitIdentifier = unit;
    info.format = FormatCode(format);
    info.networkName = s.network;
    info.placement = placement;
    info.revenue = s.revenue;
    return info;
}

// Full-screen formats count accepted loads only, not those refused before initialisation or
// dropped on a busy slot. The banner's count includes each refresh and retry.
int MediationSimulator::LoadsStarted(AdFormat format) const {
    if (format == AdFormat::Banner) return banner_.loadRequests;
    return SlotOf(format).loadRequests;
}

void MediationSimulator::LoadInterstitial(const std::string& unit) {
    Load(AdFormat::Interstitial, unit);
}
// The unit has to match too: an ad loaded for another unit does not count as ready.
bool MediationSimulator::IsInterstitialReady(const std::string& unit) const {
    return interSlot_.state == SlotState::Ready && interSlot_.unit == unit;
}
void MediationSimulator::ShowInterstitial(const std::string& unit, const std::string& placement) {
    Show(AdFormat::Interstitial, unit, placement);
}
void MediationSimulator::LoadRewardedAd(const std::string& unit) {
    Load(AdFormat::Rewarded, unit);
}
bool MediationSimulator::IsRewardedAdReady(const std::string& unit) const {
    return rewardedSlot_.state == SlotState::Ready && rewardedSlot_.unit == unit;
}
void MediationSimulator::ShowRewardedAd(const std::string& unit, const std::string& placement) {
    Show(AdFormat::Rewarded, unit, placement);
}

// There is one slot per format, so a load for a second unit while the first is loading or ready is
// dropped without an event.
void MediationSimulator::Load(AdFormat format, const std::string& unit) {
    Slot& slot = SlotOf(format);
    auto& events = EventsOf(format);
    if (!initialized_) {
        // Reported through the scheduler like other load results; the slot stays Empty, so the
        // unit can be loaded once initialisation is done.
        Later(0, [&events, unit] { events.loadFailed.Invoke(unit, {-1, "the SDK is not initialised"}); });
        return;
    }
    // One ad per unit: a load while one is loading or waiting is ignored, as the SDK does.
    if (slot.state != SlotState::Empty) return;
    ++slot.loadRequests;
    slot.state = SlotState::Loading;
    slot.unit = unit;
    const AdFormatSettings& s = Settings(format);
    Later(s.latency, [this, format, unit] {
        Slot& slot = SlotOf(format);
        auto& events = EventsOf(format);
        // Read again when the result is due: changing fill or failure during the wait affects this
        // load, while its latency was fixed at the request.
        const AdFormatSettings& s = Settings(format);
        MediationError error;
        // The first cause that applies wins: an empty unit while offline gives -5603, not -1009.
        // AdFailure::Display is not checked here, so such an ad loads and fails in Show.
        if (unit.empty())
            error = {-5603, "no ad unit id"};
        else if (!Online())
            error = {-1009, "no network"};
        else if (!s.fill)
            error = {204, "no fill"};
        else if (s.failure == AdFailure::Load)
            error = {-1, "simulated load failure"};
        if (error.code != 0) {
            // Emptied before the event, so a listener that retries from loadFailed is not dropped
            // as a duplicate load.
            slot.state = SlotState::Empty;
            Verbose(std::string(AdFormatWord(format)) + " load failed: " + error.message);
            events.loadFailed.Invoke(unit, error);
            return;
        }
        slot.state = SlotState::Ready;
        slot.network = s.network;
        Verbose(std::string(AdFormatWord(format)) + " loaded");
        events.loaded.Invoke(InfoFor(format, unit, ""));
    });
}

void MediationSimulator::Show(AdFormat format, const std::string& unit, const std::string& placement) {
    Slot& slot = SlotOf(format);
    auto& events = EventsOf(format);
    MediationAdInfo info = InfoFor(format, unit, placement);
    MediationError error;
    // Code 0 means the ad can be shown. If another ad is up, the slot is left alone and a ready ad
    // stays ready for later.
    if (showing_)
        error = {-23, "another ad is on screen"};
    else if (slot.state != SlotState::Ready || slot.unit != unit)
        error = {-23, "no ad is ready"};
    else if (Settings(format).failure == AdFailure::Display) {
        slot.state = SlotState::Empty;  // the ad is spent either way
        error = {-5201, "simulated display failure"};
    }
    if (error.code != 0) {
        Verbose(std::string(AdFormatWord(format)) + " display failed: " + error.message);
        Later(0, [&events, error, info] { events.displayFailed.Invoke(error, info); });
        return;
    }
    // Freed as soon as the ad is shown, so the next one can load while this one is on screen.
    slot.state = SlotState::Empty;
    const AdFormatSettings& s = Settings(format);
    const double now = engine::Time().realtimeSinceStartup;
    showing_ = std::make_unique<Showing>();
    showing_->format = format;
    showing_->info = info;
    showing_->shownAt = now;
    // Set for both formats: for a rewarded video the moment it pays, for an interstitial the
    // earliest close. Shown at 100 with showSeconds 5, an interstitial ignores a close at 103 and
    // accepts one at 105.
    showing_->rewardAt = now + s.showSeconds;

    AdScreen::FullScreen screen;
    screen.format = format;
    screen.placement = placement;
    screen.shownAt = now;
    screen.closableAt = now + s.showSeconds;
    screen.rewarded = format == AdFormat::Rewarded;
    AdScreen::Get().BeginFullScreen(screen, [alive = std::weak_ptr<int>(alive_), this] {
        if (alive.lock()) PlayerClose();
    });

    // The ad may already be closed when this runs, so showing_ is checked and the events use the
    // copied info.
    Later(0, [this, &events, info] {
        Verbose(std::string(AdFormatWord(showing_ ? showing_->format : AdFormat::Interstitial)) +
                " displayed");
        events.displayed.Invoke(info);
        events.revenuePaid.Invoke(info);
    });
    // The click comes halfway, and Finish cancels it if the ad ends first: with showSeconds 5 it
    // is due at 2.5, so a video skipped at 2 is never clicked.
    if (s.click)
        showing_->clickTimer = Later(s.showSeconds / 2, [this, &events, info] {
            if (showing_) showing_->clickTimer = 0;
            events.clicked.Invoke(info);
        });
    // In this mode no closeTimer is set, so the ad stays up until RequestClose reaches
    // PlayerClose. The mode is read once, when the ad is shown.
    if (AdScreen::Get().PlayerCloses()) {
        // The player closes it with the overlay's button; a video pays when its countdown ends.
        if (format == AdFormat::Rewarded)
            showing_->rewardTimer = Later(s.showSeconds, [this] { PayReward(); });
    } else if (format == AdFormat::Rewarded && !s.watched) {
        // The skip can't come after the video's end: 2 of 5 seconds closes at 2, while 8 of 5
        // closes at 5, still without the reward.
        double skip = std::min(s.skipAfterSeconds, s.showSeconds);
        showing_->closeTimer = Later(skip, [this] { Finish(false); });
    } else {
        // The simulated player watches to the end; for a rewarded video Finish then pays just
        // before raising hidden.
        showing_->closeTimer = Later(s.showSeconds, [this, format] { Finish(format == AdFormat::Rewarded); });
    }
}

// Pays while the video stays on screen. rewardPaid stops Finish from paying a second time when the
// player closes it.
void MediationSimulator::PayReward() {
    if (!showing_ || showing_->rewardPaid) return;
    showing_->rewardTimer = 0;
    showing_->rewardPaid = true;
    AdScreen::Get().MarkRewardPaid();
    Verbose("rewarded video paid out");
    EventsOf(showing_->format).rewardReceived.Invoke(MediationReward{}, showing_->info);
}

void MediationSimulator::PlayerClose() {
    if (!showing_) return;
    // Interstitials can only be closed once the count has run out; a rewarded video can always
    // be closed, and pays only when the countdown is over.
    const double now = engine::Time().realtimeSinceStartup;
    // The 1e-9 absorbs rounding, so a close exactly at rewardAt counts as on time.
    if (showing_->format == AdFormat::Interstitial && now + 1e-9 < showing_->rewardAt) return;
    // A close at or after rewardAt asks for the reward even if the reward timer has not fired yet;
    // Finish leaves it out when it was already paid.
    Finish(showing_->format == AdFormat::Rewarded && now + 1e-9 >= showing_->rewardAt);
}

void MediationSimulator::Finish(bool payReward) {
    if (!showing_) return;
    // Taken out of showing_ before any event, so a hidden listener can show the next ad at once
    // and a repeated Finish returns early.
    std::unique_ptr<Showing> done = std::move(showing_);
    for (auto id : {done->rewardTimer, done->closeTimer, done->clickTimer}) SimScheduler::Get().Cancel(id);
    // Must come before the events: clearing AdScreen afterwards would wipe an ad that a listener
    // had just shown.
    AdScreen::Get().EndFullScreen();
    auto& events = EventsOf(done->format);
    if (payReward && !done->rewardPaid) {
        Verbose("rewarded video paid out");
        events.rewardReceived.Invoke(MediationReward{}, done->info);
    }
    done->rewardPaid = true;
    Verbose(std::string(AdFormatWord(done->format)) + " hidden");
    events.hidden.Invoke(done->info);
}

// The first call wins; later ones are ignored even for another unit. The position is not used.
void MediationSimulator::CreateBanner(const std::string& unit, BannerPosition) {
    if (banner_.created) return;
    banner_.created = true;
    banner_.unit = unit;
    banner_.viewId = AdScreen::Get().NewViewId();
    AdScreen::Get().SetBanner(banner_.viewId, AdFormat::Banner, false);
    LoadBanner();
}

// One turn of a loop that reschedules itself, with banner_.timer holding the single pending step.
// With latency 0.5 and refreshSeconds 30, results come at 0.5, 31 and 61.5 seconds.
void MediationSimulator::LoadBanner() {
    ++banner_.loadRequests;
    banner_.timer = Later(bannerSettings_.latency, [this] {
        banner_.timer = 0;
        const auto& s = bannerSettings_;
        MediationError error;
        // Any failure setting, Display included, fails the load, because a banner has no separate
        // display step here.
        if (banner_.unit.empty())
            error = {-5603, "no ad unit id"};
        else if (!Online())
            error = {-1009, "no network"};
        else if (!s.fill)
            error = {204, "no fill"};
        else if (s.failure != AdFailure::None)
            error = {-1, "simulated load failure"};
        // The SDK keeps a banner going by itself: it retries a failure and refreshes a loaded ad;
        // a failed refresh leaves the last ad on screen.
        const double again = s.refreshSeconds;
        if (error.code != 0) {
            Verbose("banner load failed: " + error.message);
            banner.loadFailed.Invoke(banner_.unit, error);
        } else {
            banner_.loaded = true;
            // Passes the wish recorded by ShowBanner, so a banner asked for before its first load
            // appears now.
            AdScreen::Get().SetBanner(banner_.viewId, AdFormat::Banner, banner_.visible);
            auto info = InfoFor(AdFormat::Banner, banner_.unit, "");
            banner.loaded.Invoke(info);
            banner.revenuePaid.Invoke(info);
        }
        // With refreshSeconds at 0 the loop ends here, after a failure as well as a success.
        if (again > 0)
            banner_.timer = Later(again, [this] {
                banner_.timer = 0;
                LoadBanner();
            });
    });
}

void MediationSimulator::SetBannerExtraParameter(const std::string&, const std::string& key,
                                                 const std::string& value) {
    // The unit is ignored, as there is one banner; parameters may be set before CreateBanner.
    banner_.extras[key] = value;
}

std::string MediationSimulator::BannerExtraParameter(const std::string& key) const {
    auto it = banner_.extras.find(key);
    return it == banner_.extras.end() ? std::string() : it->second;
}

void MediationSimulator::SetBannerBackgroundColor(const std::string&, float, float, float, float) {}

void MediationSimulator::ShowBanner(const std::string&) {
    if (!banner_.created) return;
    banner_.visible = true;
    // Visible on screen only if an ad has loaded; otherwise LoadBanner shows it on the first
    // success.
    AdScreen::Get().SetBanner(banner_.viewId, AdFormat::Banner, banner_.loaded);
}

void MediationSimulator::HideBanner(const std::string&) {
    if (!banner_.created) return;
    banner_.visible = false;
    AdScreen::Get().SetBanner(banner_.viewId, AdFormat::Banner, false);
}

// Tells what the game asked for: before the first load this can be true while AdScreen shows no
// banner.
bool MediationSimulator::BannerVisible() const {
    return banner_.visible;
}

}  // namespace services
