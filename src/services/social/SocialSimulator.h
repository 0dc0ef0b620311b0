/*
 * Implements the social SDK interface in memory: Settings choose the outcome and delay of Init,
 * and the activation count can be read back.
 */
#pragma once
#include <memory>

#include "services/social/SocialSdk.h"

namespace services {

// The local social SDK: initialises (or fails to) after initSeconds and counts activations.
class SocialSimulator final : public SocialSdk {
  public:
    struct Settings {
        bool initialises = true;
        double initSeconds = 0.2;
    };
    explicit SocialSimulator(Settings settings);

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override;

    int Activations() const { return activations_; }
    // The setting is read when the timer fires, so a change made during a pending Init still
    // decides its outcome.
    void SetInitialises(bool initialises) { settings_.initialises = initialises; }

  private:
    Settings settings_;
    bool initialized_ = false;
    int activations_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace services
