/*
 * Completes Init through a timer on the shared scheduler, and counts activations only once that
 * timer has set initialized_.
 */
#include "services/social/SocialSimulator.h"

#include "services/core/SimScheduler.h"

namespace services {

SocialSimulator::SocialSimulator(Settings settings) : settings_(settings) {}

void SocialSimulator::Init(std::function<void()> onInitComplete) {
    SimScheduler::Get().After(settings_.initSeconds,
                              [alive = std::weak_ptr<int>(alive_), this, done = std::move(onInitComplete)] {
                                  // The weak token expires with the simulator, so a late timer
                                  // returns before touching its members.
                                  if (!alive.lock()) return;
                                  initialized_ = settings_.initialises;
                                  if (done) done();
                              });
}

void SocialSimulator::ActivateApp() {
    if (initialized_) ++activations_;
}

}  // namespace services
