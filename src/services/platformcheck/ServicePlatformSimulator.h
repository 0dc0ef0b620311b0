#pragma once
#include <atomic>
#include <memory>

#include "services/platformcheck/ServicePlatform.h"

namespace services {

// The local service platform: the dependency check answers with the configured status after
// checkSeconds; push messaging hands out a token tokenSeconds after the first subscription.
class ServicePlatformSimulator final : public ServicePlatform {
  public:
    struct Settings {
        DependencyStatus dependencies = DependencyStatus::Available;
        double checkSeconds = 0.3;
        bool pushToken = true;
        double tokenSeconds = 1;
    };

    explicit ServicePlatformSimulator(Settings settings);
    ~ServicePlatformSimulator() override;

    Task<DependencyStatus> CheckAndFixDependenciesAsync() override;
    void SubscribedToPushMessaging() override;

    void SetDependencies(DependencyStatus status) { settings_.dependencies = status; }
    int Checks() const { return checks_; }
    // Simulator control: a push message arrives (worker thread).
    void SendMessage(const PushMessage& message);

  private:
    Settings settings_;
    int checks_ = 0;
    bool tokenScheduled_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace services
