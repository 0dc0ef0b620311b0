#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace services {

// The consent SDK as the game sees it: update the consent information, read the status, load
// and show the form. Answers arrive later on the main thread, as the real SDK delivers them.
enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };

struct ConsentError {
    int code = 0;
    std::string message;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

class ConsentForm {
  public:
    virtual ~ConsentForm() = default;
    // Shows the form; onDismissed runs once the user has answered (no error) or when the form
    // could not be shown (an error).
    virtual void Show(std::function<void(std::optional<ConsentError>)> onDismissed) = 0;
};

class ConsentSdk {
  public:
    virtual ~ConsentSdk() = default;
    virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                          std::function<void(std::optional<ConsentError>)> onUpdated) = 0;
    virtual ConsentStatus GetConsentStatus() const = 0;
    virtual void LoadConsentForm(
        std::function<void(std::shared_ptr<ConsentForm>, std::optional<ConsentError>)> onLoaded) = 0;
};

// The installed SDK: the local simulator unless another one is set.
ConsentSdk& Consent();
void SetConsent(std::shared_ptr<ConsentSdk> sdk);  // nullptr restores the simulator

const char* ToString(ConsentStatus status);

}  // namespace services
