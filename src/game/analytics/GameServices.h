#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "game/app/IService.h"
#include "services/core/Subject.h"
#include "services/core/Task.h"
#include "services/platformcheck/ServicePlatform.h"

namespace tessaline {

// The background start-up of the hosted services, run once per process from the app's earliest
// start-up step. It samples the network once a second of real time; at the first sample with
// network it runs the platform's dependency check, and when that passes it initialises push
// messaging, remote configuration and analytics and starts the launch's single remote
// configuration fetch. Steps 3 and 4 must deliver within 60 seconds of Init, otherwise the launch
// runs without analytics and on configuration defaults. It also starts the social SDK.
class GameServices : public IService {
  public:
    static GameServices& Instance();

    void Init() override;
    // The device reports any network reachability.
    static bool IntenetAvaiable();

    // Each change of the sampled reachability (the first sample included).
    static services::Subject<bool> InternetSubject;
    // Receives true and completes once the start-up chain has finished.
    static services::Subject<bool>& StartupDone();
    services::DependencyStatus dependencyStatus = services::DependencyStatus::UnavailableOther;
    std::atomic<bool> SendToken{false};
    services::Subject<int> OnDataChange;

    static constexpr double kSampleSeconds = 1;
    static constexpr double kDeadlineSeconds = 60;

    enum class Phase { Idle, WaitingForNetwork, Checking, Fetching, Done, Failed };
    Phase CurrentPhase() const { return phase_; }
    const std::string& FailureReason() const { return failure_; }

    // Back to before Init (tests): frame hook removed, streams cleared, flags of this launch reset.
    void Reset();

    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

  private:
    GameServices() = default;
    void Tick();
    void Sample();
    void StartCheck();
    void OnDependencyResult(services::DependencyStatus status);
    void InitializeServices();
    void Fail(const std::string& why);
    void StartSocial();

    Phase phase_ = Phase::Idle;
    int hook_ = 0;
    double initAt_ = 0;
    double nextSample_ = 0;
    bool hasSample_ = false;
    bool lastSample_ = false;
    std::string failure_;
    services::Task<> fetch_;
    int tokenSubscription_ = 0, messageSubscription_ = 0;
    // Results of this launch's asynchronous steps carry it; a Reset makes older ones stale.
    std::shared_ptr<int> launch_ = std::make_shared<int>(0);
};

}  // namespace tessaline
