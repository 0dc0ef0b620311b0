/*
 * Plays the consent SDK locally from a small configuration and provides the slot through which
 * another SDK can be installed. A caller goes from the information update to loading the form to
 * showing it; each step either fails as configured or moves on, and the update and load answers
 * arrive through Later. A shown form waits in pendingDismiss_ until AnswerForm completes it. The
 * configuration comes from words, given directly or translated from a settings file.
 */
#include "services/consent/ConsentSimulator.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"

namespace services {

namespace {
// Allocated once and never freed, so the slot stays usable while other static objects are being
// destroyed at exit.
std::shared_ptr<ConsentSdk>& Installed() {
    static auto* sdk = new std::shared_ptr<ConsentSdk>();
    return *sdk;
}
}  // namespace

ConsentSdk& Consent() {
    // An empty slot means the simulator, which is how SetConsent(nullptr) restores it.
    if (auto& s = Installed()) return *s;
    return ConsentSimulator::Get();
}

void SetConsent(std::shared_ptr<ConsentSdk> sdk) {
    Installed() = std::move(sdk);
}

const char* ToString(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Required:
            return "required";
        case ConsentStatus::NotRequired:
            return "not-required";
        case ConsentStatus::Obtained:
            return "obtained";
        case ConsentStatus::Unknown:
            break;
    }
    return "unknown";
}

// The loaded form: showing it goes back to the simulator, which knows how it is configured.
class ConsentSimulator::Form final : public ConsentForm {
  public:
    explicit Form(ConsentSimulator& sim) : sim_(sim) {}
    void Show(std::function<void(std::optional<ConsentError>)> onDismissed) override {
        sim_.ShowForm(std::move(onDismissed));
    }

  private:
    // A plain reference is enough for a form made by the Get() instance, which is never destroyed.
    ConsentSimulator& sim_;
};

ConsentSimulator& ConsentSimulator::Get() {
    static auto* instance = new ConsentSimulator();
    return *instance;
}

void ConsentSimulator::Later(std::function<void()> work) const {
    // Unscaled, so a stopped game time cannot hold up the SDK.
    engine::DOVirtualDelayedCall(config_.latency, std::move(work)).SetUpdate(true);
}

void ConsentSimulator::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                                std::function<void(std::optional<ConsentError>)> onUpdated) {
    // Counted and recorded before the neverAnswer check, so a request that gets no answer still
    // shows up in UpdateRequests and LastParameters.
    ++updateRequests_;
    lastParameters_ = parameters;
    if (config_.neverAnswer) return;
    // The outcome is fixed when the request is made: changing the configuration during the delay
    // does not alter this answer.
    Config c = config_;
    Later([this, c, onUpdated = std::move(onUpdated)] {
        if (c.failAt == Failure::Update) {
            onUpdated(ConsentError{1, "consent information update failed (simulated)"});
            return;
        }
        // An earlier answer in this run stands; otherwise the region's requirement.
        if (status_ != ConsentStatus::Obtained) status_ = c.status;
        onUpdated(std::nullopt);
    });
}

// Neither the status nor neverAnswer is consulted here, so a form loads even when the update
// reported that none is required.
void ConsentSimulator::LoadConsentForm(
    std::function<void(std::shared_ptr<ConsentForm>, std::optional<ConsentError>)> onLoaded) {
    Config c = config_;
    Later([this, c, onLoaded = std::move(onLoaded)] {
        if (c.failAt == Failure::Load) {
            onLoaded(nullptr, ConsentError{2, "consent form failed to load (simulated)"});
            return;
        }
        onLoaded(std::make_shared<Form>(*this), std::nullopt);
    });
}

void ConsentSimulator::ShowForm(std::function<void(std::optional<ConsentError>)> onDismissed) {
    // Read when the form is shown, not when it was loaded, so fail-form also affects a form loaded
    // earlier. A failed show is not counted in FormsShown and never becomes pending.
    if (config_.failAt == Failure::Form) {
        Later([onDismissed = std::move(onDismissed)] {
            onDismissed(ConsentError{3, "consent form could not be shown (simulated)"});
        });
        return;
    }
    ++formsShown_;
    // Stored before the presenter runs, because a presenter may answer at once and AnswerForm
    // ignores an answer when nothing is pending. Without a presenter the form stays pending until
    // AnswerForm is called directly.
    pendingDismiss_ = std::move(onDismissed);
    if (presenter_) presenter_([this](bool consented) { AnswerForm(consented); });
}

void ConsentSimulator::AnswerForm(bool) {
    if (!pendingDismiss_) return;
    // Either button completes the form; what the user chose is the SDK's business.
    status_ = ConsentStatus::Obtained;
    // Emptied before the call, so a callback that shows another form can store its own dismiss
    // handler without having it wiped afterwards.
    auto done = std::move(pendingDismiss_);
    pendingDismiss_ = nullptr;
    done(std::nullopt);
}

// Words take effect one by one, a later one overriding an earlier one of the same kind. Those
// before a bad word stay applied: "required", "bogus" returns false with the status already
// Required, so a caller that wants all or nothing must save the configuration first.
bool ConsentSimulator::ApplyWords(const std::vector<std::string>& words, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w == "required") {
            config_.status = ConsentStatus::Required;
        } else if (w == "not-required") {
            config_.status = ConsentStatus::NotRequired;
        } else if (w == "obtained") {
            config_.status = ConsentStatus::Obtained;
        } else if (w == "unknown") {
            config_.status = ConsentStatus::Unknown;
        } else if (w == "fail-update") {
            config_.failAt = Failure::Update;
        } else if (w == "fail-load") {
            config_.failAt = Failure::Load;
        } else if (w == "fail-form") {
            config_.failAt = Failure::Form;
        } else if (w == "no-fail") {
            config_.failAt = Failure::None, config_.neverAnswer = false;
        } else if (w == "never") {
            config_.neverAnswer = true;
        } else if (w == "latency") {
            if (i + 1 >= words.size()) return fail("latency: expected seconds");
            char* end = nullptr;
            double v = std::strtod(words[i + 1].c_str(), &end);
            // The whole word has to be a number: "1.5" is taken, while "1.5s" stops at the "s" and
            // is refused, as is a word with no leading number.
            if (end == words[i + 1].c_str() || *end != '\0' || v < 0)
                return fail("latency: expected seconds >= 0, found \"" + words[i + 1] + "\"");
            config_.latency = static_cast<float>(v);
            // Skips the seconds, which would otherwise be read as the next setting.
            ++i;
        } else {
            return fail("unknown consent setting \"" + w +
                        "\" (required, not-required, obtained, unknown, fail-update, fail-load, fail-form, "
                        "no-fail, never, latency SECONDS)");
        }
    }
    return true;
}

void ConsentSimulator::LoadServicesFile(const std::string& path) {
    auto text = engine::ReadFile(path);
    if (!text) return;  // no file: the defaults
    std::string why;
    auto parsed = engine::ParseJson(*text, &why);
    if (!parsed) {
        engine::LogError("{}: {}; the consent simulator keeps its defaults", path, why);
        return;
    }
    nlohmann::json doc = std::move(*parsed);
    auto it = doc.find("consent");
    // A root that is not an object ends up here too, since find then gives end().
    if (it == doc.end()) return;
    const nlohmann::json& c = *it;
    // Needed for the way back: the latency below is written straight into config_, and ApplyWords
    // may stop halfway.
    Config saved = config_;
    std::vector<std::string> words;
    // Queues the setting under key as a word for ApplyWords. A missing key is fine; only a value
    // that is not a string fails.
    auto word = [&](const char* key, const char* prefix) -> bool {
        auto v = c.find(key);
        if (v == c.end()) return true;
        if (!v->is_string()) return false;
        words.push_back(prefix + v->get<std::string>());
        return true;
    };
    // The object check comes first because lookups in any other JSON type find nothing, and
    // "consent": 5 would pass as an empty section.
    bool ok = c.is_object() && word("status", "") && word("fail", "fail-");
    if (ok && c.contains("never")) {
        ok = c["never"].is_boolean();
        // Queued after the fail word on purpose: "no-fail" also clears neverAnswer, so with
        // "fail": "none" and "never": true the later word wins.
        if (ok && c["never"].get<bool>()) words.push_back("never");
    }
    if (ok && c.contains("latency")) {
        ok = c["latency"].is_number() && c["latency"].get<double>() >= 0;
        if (ok) config_.latency = c["latency"].get<float>();
    }
    // The prefix turns "none" into "fail-none", which ApplyWords does not know; its word for that
    // is "no-fail".
    for (auto& w : words)
        if (w == "fail-none") w = "no-fail";
    std::string error;
    if (!ok || !ApplyWords(words, &error)) {
        config_ = saved;
        // An empty error means the shape checks failed before ApplyWords ran, so the expected
        // layout is printed instead.
        engine::LogError("{}: /consent: {}; the consent simulator keeps its defaults", path,
                         error.empty()
                             ? std::string("expected {\"status\": \"required\"|\"not-required\"|..., "
                                           "\"fail\": \"none\"|\"update\"|\"load\"|\"form\", \"never\": "
                                           "bool, \"latency\": seconds}")
                             : error);
    }
}

// The presenter is dropped along with the rest and has to be set again before the next form can be
// drawn.
void ConsentSimulator::ResetRun() {
    Config keep = config_;
    Reset();
    config_ = keep;
}

// A pending form is forgotten without its dismiss callback being run.
void ConsentSimulator::Reset() {
    config_ = Config{};
    status_ = ConsentStatus::Unknown;
    presenter_ = nullptr;
    pendingDismiss_ = nullptr;
    updateRequests_ = 0;
    formsShown_ = 0;
    lastParameters_ = {};
}

}  // namespace services
