/*
 * Answers the dependency check and raises push events through SimScheduler's worker deliveries,
 * using the configured delays. The push callbacks hold a weak reference to alive_ and raise
 * nothing once it has expired.
 */
#include "services/platformcheck/ServicePlatformSimulator.h"

#include "services/core/SimScheduler.h"

namespace services {

ServicePlatformSimulator::ServicePlatformSimulator(Settings settings) : settings_(settings) {}
ServicePlatformSimulator::~ServicePlatformSimulator() = default;

Task<DependencyStatus> ServicePlatformSimulator::CheckAndFixDependenciesAsync() {
    ++checks_;
    Task<DependencyStatus> task;
    // Copied now, so a later SetDependencies affects only later checks.
    const DependencyStatus status = settings_.dependencies;
    SimScheduler::Get().OnWorker(settings_.checkSeconds,
                                 [task, status]() mutable { task.SetResult(status); });
    return task;
}

void ServicePlatformSimulator::SubscribedToPushMessaging() {
    // tokenScheduled_ is not cleared here, so repeated subscriptions still yield one token.
    if (!settings_.pushToken || tokenScheduled_) return;
    tokenScheduled_ = true;
    SimScheduler::Get().OnWorker(settings_.tokenSeconds, [alive = std::weak_ptr<int>(alive_), this] {
        if (alive.lock()) tokenReceived.Invoke("sim-push-token");
    });
}

void ServicePlatformSimulator::SendMessage(const PushMessage& message) {
    SimScheduler::Get().OnWorker(0, [alive = std::weak_ptr<int>(alive_), this, message] {
        if (alive.lock()) messageReceived.Invoke(message);
    });
}

}  // namespace services
