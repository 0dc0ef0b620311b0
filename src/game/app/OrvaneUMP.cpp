/*
 * Settles consent by asking the SDK in chained steps: refresh the consent info, load the form if
 * one is required, then show it. A reported error at any step ends the chain with false. The
 * nested callbacks share one guarded answer, and only a form that closes without error is
 * remembered for later runs.
 */
#include "game/app/OrvaneUMP.h"

#include <memory>

#include "engine/device/Device.h"
#include "engine/prefs/PreferenceStore.h"
#include "services/consent/ConsentSdk.h"

namespace tessaline {

std::function<void(bool)> OrvaneUMP::_onConsentValidated;

bool OrvaneUMP::IsChooseCMP() {
    return engine::Prefs().GetInt("is_choose_cmp", 0) == 1;
}
void OrvaneUMP::SetIsChooseCMP(bool value) {
    engine::Prefs().SetInt("is_choose_cmp", value ? 1 : 0);
}

void OrvaneUMP::ShowConsentForm(std::function<void(bool)> onConsentValidated) {
    _onConsentValidated = std::move(onConsentValidated);
    // Each request answers once, to its own callback, whatever the SDK does later.
    auto answered = std::make_shared<bool>(false);
    // The callback is captured by copy because a second request overwrites the static one while
    // this one may still be waiting.
    auto answer = [answered, callback = _onConsentValidated](bool value) {
        if (*answered) return;
        *answered = true;
        if (callback) callback(value);
    };
    // Both shortcuts skip the SDK; the offline one stores nothing, so a later call made online
    // still asks.
    if (IsChooseCMP() ||
        engine::Device::Get().InternetReachability() == engine::NetworkReachability::NotReachable) {
        answer(true);
        return;
    }
    services::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    services::Consent().RequestConsentInfoUpdate(
        parameters, [answer](std::optional<services::ConsentError> error) {
            if (error) {
                answer(false);
                return;
            }
            if (services::Consent().GetConsentStatus() != services::ConsentStatus::Required) {
                answer(true);
                return;
            }
            services::Consent().LoadConsentForm([answer](std::shared_ptr<services::ConsentForm> form,
                                                         std::optional<services::ConsentError> loadError) {
                if (loadError || !form) {
                    answer(false);
                    return;
                }
                form->Show([answer](std::optional<services::ConsentError> formError) {
                    if (formError) {
                        answer(false);
                        return;
                    }
                    // Stored before answering, so the callback already reads IsChooseCMP as true.
                    SetIsChooseCMP(true);
                    answer(true);
                });
            });
        });
}

}  // namespace tessaline
