#pragma once
#include <string>
#include <string_view>

#include "services/core/SdkEvent.h"
#include "services/core/Task.h"

namespace services {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,  // the generic "unavailable"
};

std::string_view DependencyStatusName(DependencyStatus status);
// "available", "disabled", "invalid", "missing", "permission", "update-required", "updating", "other".
bool ParseDependencyWord(std::string_view word, DependencyStatus* status);

struct PushMessage {
    std::string from;
    std::string body;
};

// The hosted-service platform: its dependency check, and push messaging.
class ServicePlatform {
  public:
    virtual ~ServicePlatform() = default;
    // Completes on a worker thread with the platform's verdict.
    virtual Task<DependencyStatus> CheckAndFixDependenciesAsync() = 0;

    // Push messaging. A registration token is issued once there is a subscriber; both events are
    // raised on a worker thread.
    SdkEvent<const std::string&> tokenReceived;
    SdkEvent<const PushMessage&> messageReceived;
    virtual void SubscribedToPushMessaging() = 0;
};

}  // namespace services
