/*
 * Runs service start-up as a state machine driven by a per-frame hook. Init arms the hook; Tick
 * samples the network, watches the fetch and enforces the deadline. The normal path is
 * WaitingForNetwork, Checking, Fetching, Done, and Fail can end it from any of the first three.
 * The dependency check finishes on a worker thread, so its result is posted back and phase_ is
 * changed on the main thread only. Sampling goes on after start-up has ended, which keeps
 * InternetSubject up to date.
 */
#include "game/analytics/GameServices.h"

#include "engine/device/Device.h"
#include "engine/events/EventBus.h"
#include "engine/log/Log.h"
#include "engine/scene/Engine.h"
#include "engine/time/GameTime.h"
#include "game/analytics/AnalyticsController.h"
#include "game/analytics/RemoteConfigController.h"
#include "services/ServiceStandIns.h"

namespace tessaline {

services::Subject<bool> GameServices::InternetSubject;

services::Subject<bool>& GameServices::StartupDone() {
    static services::Subject<bool> done;
    return done;
}

GameServices& GameServices::Instance() {
    // Allocated once and never deleted, so the raw this captured by the frame hook and the
    // asynchronous callbacks stays valid until the process ends.
    static GameServices* instance = new GameServices();
    return *instance;
}

bool GameServices::IntenetAvaiable() {
    return engine::Device::Get().InternetReachability() != engine::NetworkReachability::NotReachable;
}

void GameServices::Init() {
    if (phase_ != Phase::Idle) return;  // once per process
    phase_ = Phase::WaitingForNetwork;
    initAt_ = engine::Time().realtimeSinceStartup;
    // The first sample falls one second after Init, not immediately.
    nextSample_ = initAt_ + kSampleSeconds;
    // The sampler runs on the main thread in real seconds, whatever the game's time scale.
    hook_ = engine::Engine::Get().AddFrameHook(engine::FramePhase::PreUpdate, [this] { Tick(); });
    StartSocial();
}

void GameServices::Tick() {
    const double now = engine::Time().realtimeSinceStartup;
    // Catches up after a long frame. With nextSample_ at 11 and now at 13.2 it samples for 11, 12
    // and 13 and leaves 14. The 1e-9 absorbs rounding when a frame lands almost exactly on the
    // second.
    while (now + 1e-9 >= nextSample_) {
        nextSample_ += kSampleSeconds;
        Sample();
    }
    // Tested before the deadline, so a fetch found complete on the same frame that passes 60
    // seconds still counts as done. A fetch that ended without success also arrives here, since
    // FetchData handles that status itself.
    if (phase_ == Phase::Fetching && fetch_.IsCompleted()) {
        phase_ = Phase::Done;
        engine::LogInfo("services: start-up done");
        StartupDone().Complete(true);
        return;
    }
    const bool pending =
        phase_ == Phase::WaitingForNetwork || phase_ == Phase::Checking || phase_ == Phase::Fetching;
    if (pending && now - initAt_ > kDeadlineSeconds) Fail("timed out after 60 seconds");
}

void GameServices::Sample() {
    bool online = IntenetAvaiable();
    // hasSample_ makes the first reading go out even when it is offline, which equals the initial
    // lastSample_ and would otherwise look like no change.
    if (!hasSample_ || online != lastSample_) {
        hasSample_ = true;
        lastSample_ = online;
        InternetSubject.OnNext(online);
    }
    // StartCheck leaves WaitingForNetwork at once, so later online samples cannot start a second
    // check.
    if (online && phase_ == Phase::WaitingForNetwork) StartCheck();
}

void GameServices::StartCheck() {
    phase_ = Phase::Checking;
    auto check = services::ServiceStandIns::Get().Platform().CheckAndFixDependenciesAsync();
    // The check ends on a worker thread; its result is handled on the main thread.
    check.ContinueWith(
        [launch = std::weak_ptr<int>(launch_), this](services::Task<services::DependencyStatus> t) {
            // Result is read only when the task did not fault; a faulted check is treated as an
            // unavailable platform.
            auto status = t.IsFaulted() ? services::DependencyStatus::UnavailableOther : t.Result();
            engine::MainThreadDispatcher::Get().Post([launch, this, status] {
                // Reset replaces launch_, which expires the weak pointer held by older callbacks,
                // so a result from an earlier launch is dropped here.
                if (launch.lock()) OnDependencyResult(status);
            });
        });
}

void GameServices::OnDependencyResult(services::DependencyStatus status) {
    if (phase_ != Phase::Checking) return;  // the deadline passed while the check ran
    dependencyStatus = status;
    if (status != services::DependencyStatus::Available) {
        Fail("the service platform reports " + std::string(services::DependencyStatusName(status)));
        return;
    }
    // Configuration and analytics are marked ready before the fetch begins, so events logged while
    // it runs are already sent.
    InitializeServices();
    phase_ = Phase::Fetching;
    fetch_ = RemoteConfigController::FetchData();
}

void GameServices::InitializeServices() {
    auto& platform = services::ServiceStandIns::Get().Platform();
    tokenSubscription_ = platform.tokenReceived.Subscribe([this](const std::string&) { SendToken = true; });
    messageSubscription_ = platform.messageReceived.Subscribe([](const services::PushMessage&) {});
    platform.SubscribedToPushMessaging();
    RemoteConfigController::SetInitialized();
    AnalyticsController::SetInitialized(true);
}

// Only the phase and reason record the failure. StartupDone receives nothing, so code waiting on
// it has to look at CurrentPhase as well.
void GameServices::Fail(const std::string& why) {
    phase_ = Phase::Failed;
    failure_ = why;
    engine::LogWarning(
        "services: start-up ended: {}; this launch runs without analytics and on configuration "
        "defaults",
        why);
}

// Independent of the phases: it runs straight from Init, without waiting for the network sample or
// the dependency check.
void GameServices::StartSocial() {
    auto& social = services::ServiceStandIns::Get().Social();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    social.Init([launch = std::weak_ptr<int>(launch_)] {
        if (!launch.lock()) return;
        auto& social = services::ServiceStandIns::Get().Social();
        if (social.IsInitialized())
            social.ActivateApp();
        else
            engine::LogInfo("services: the social SDK did not initialise");
    });
}

void GameServices::Reset() {
    // Zero stands for no hook or subscription in these ids, which lets Reset run even if Init
    // never did.
    if (hook_) engine::Engine::Get().RemoveFrameHook(hook_);
    hook_ = 0;
    auto& platform = services::ServiceStandIns::Get().Platform();
    if (tokenSubscription_) platform.tokenReceived.Unsubscribe(tokenSubscription_);
    if (messageSubscription_) platform.messageReceived.Unsubscribe(messageSubscription_);
    tokenSubscription_ = messageSubscription_ = 0;
    // The old token dies with this assignment, as it has no other lasting owner. The initialised
    // flags in AnalyticsController and RemoteConfigController are not touched by this method.
    launch_ = std::make_shared<int>(0);
    phase_ = Phase::Idle;
    hasSample_ = false;
    failure_.clear();
    fetch_ = services::Task<>();
    dependencyStatus = services::DependencyStatus::UnavailableOther;
    SendToken = false;
    InternetSubject.Reset();
    StartupDone().Reset();
    OnDataChange.Reset();
}

}  // namespace tessaline
