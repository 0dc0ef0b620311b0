#pragma once
#include <functional>

namespace tessaline {

// The consent flow before any ad SDK starts: asks the consent SDK whether a form is needed,
// shows it when it is, remembers a completed form, and answers one bool exactly once.
class OrvaneUMP {
  public:
    // True at once when the form was completed before or the device is offline; otherwise after
    // the SDK (true unless it reported an error at some step).
    static void ShowConsentForm(std::function<void(bool)> onConsentValidated);

    // "is_choose_cmp": the user completed the consent form once.
    static bool IsChooseCMP();
    static void SetIsChooseCMP(bool value);

  private:
    static std::function<void(bool)> _onConsentValidated;
};

}  // namespace tessaline
