#pragma once
#include <functional>

namespace services {

// The consent SDK's form as the simulator draws it: a plain dialog over the game with
// "Consent" and "Do not consent" (nodes btnConsent and btnDoNotConsent under ConsentForm, so
// the driver can tap them). It removes itself once answered.
class ConsentFormView {
  public:
    static void Present(std::function<void(bool consented)> answer);
    static bool IsShowing();
};

}  // namespace services
