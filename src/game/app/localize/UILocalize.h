#pragma once
#include <string>

#include "game/app/localize/LocalizeBehaviour.h"

namespace engine {
class Label;
}

namespace tessaline {

// The localized label: shows the text of `key` in the current language on the label of its
// object. An empty key takes the label's layout text as the key at the first refresh, so a
// label can carry its key as its text.
class UILocalize : public LocalizeBehaviour {
  public:
    const char* TypeName() const override { return "UILocalize"; }
    void Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) override;
    void Awake() override;
    void OnEnable() override;
    void OnLocalize() override;

    // Sets a new key and shows its text at once.
    void SetKey(const std::string& newKey);

    std::string key;
    bool started = false;
    engine::Label* label = nullptr;

  protected:
    // How the looked-up text is shown (the casing variants change only this).
    virtual std::string Present(const std::string& text, const std::string& language) const;
};

}  // namespace tessaline
