#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/consent/ConsentSdk.h"

namespace services {

// Local stand-in of the consent SDK. It can require the form or not, fail at the update, at
// the form load or at the form, or never answer. Answers come after `latency` seconds of
// unscaled time. The form is drawn by a presenter (the consent form view by default); the user's
// answer arrives through AnswerForm, which the view's buttons call.
class ConsentSimulator final : public ConsentSdk {
  public:
    enum class Failure { None, Update, Load, Form };
    struct Config {
        ConsentStatus status = ConsentStatus::NotRequired;  // what the update reports
        Failure failAt = Failure::None;
        bool neverAnswer = false;  // the update request is never answered
        float latency = 0.3f;      // seconds before each answer of the SDK
    };
    // Shows the form and calls answer(consented) when the user picks a button.
    using Presenter = std::function<void(std::function<void(bool consented)> answer)>;

    static ConsentSimulator& Get();

    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                  std::function<void(std::optional<ConsentError>)> onUpdated) override;
    ConsentStatus GetConsentStatus() const override { return status_; }
    void LoadConsentForm(
        std::function<void(std::shared_ptr<ConsentForm>, std::optional<ConsentError>)> onLoaded) override;

    Config& config() { return config_; }
    void SetConfig(Config c) { config_ = c; }
    // Driver and services.json words: "required", "not-required", "obtained", "unknown",
    // "fail-update", "fail-load", "fail-form", "no-fail", "never", "latency SECONDS".
    bool ApplyWords(const std::vector<std::string>& words, std::string* error);
    // The "consent" object of a services.json file; a missing file keeps the defaults quietly,
    // a malformed one keeps them with one log line.
    void LoadServicesFile(const std::string& path);

    void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    // The user's answer to the showing form (a no-op without one).
    void AnswerForm(bool consented);
    bool IsFormShowing() const { return static_cast<bool>(pendingDismiss_); }

    int UpdateRequests() const { return updateRequests_; }
    const ConsentRequestParameters& LastParameters() const { return lastParameters_; }
    int FormsShown() const { return formsShown_; }

    // Back to a new SDK with the default configuration.
    void Reset();
    // A new run of the app: the configuration stays, requests and the form are forgotten.
    void ResetRun();

  private:
    class Form;
    void Later(std::function<void()> work) const;
    void ShowForm(std::function<void(std::optional<ConsentError>)> onDismissed);

    Config config_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    Presenter presenter_;
    std::function<void(std::optional<ConsentError>)> pendingDismiss_;
    int updateRequests_ = 0;
    int formsShown_ = 0;
    ConsentRequestParameters lastParameters_;
};

}  // namespace services
