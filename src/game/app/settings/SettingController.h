#pragma once
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/ui/ActionReceiver.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace tessaline {

// The settings panel: sound, music and vibration switches (two faces each, exactly one shown),
// the current language with the picker button, the rate button and the two links. The switch
// states live in the profile; a switch takes effect at once.
class SettingController : public engine::Behaviour, public engine::ActionReceiver {
  public:
    static inline SettingController* instance = nullptr;

    const char* TypeName() const override { return "SettingController"; }
    void Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) override;
    void Bind(engine::LayoutContext& ctx) override;
    void Start() override;
    void OnDestroy() override;

    engine::Node* onMusic = nullptr;
    engine::Node* offMusic = nullptr;
    engine::Node* onSound = nullptr;
    engine::Node* offSound = nullptr;
    engine::Node* onVibrate = nullptr;
    engine::Node* offVibrate = nullptr;
    engine::Label* txtLanguage = nullptr;

    void SetupSound(bool on);
    void SetupMusic(bool on);
    void SetupVibrate(bool vibrate);
    void OpenLanguage();
    void Rate();
    void LinkPrivacy();
    void LinkTerm();
    // Shows or hides the panel (its button on the home screen, its close button).
    void Open();
    void Close();
    // Layout buttons elsewhere call "Open", "Close", "OpenLanguage", "Rate", "LinkPrivacy", "LinkTerm".
    bool InvokeAction(std::string_view name) override;

  private:
    void BindClick(engine::LayoutContext& ctx, const std::string& path, std::function<void()> action);
    std::string paths_[7];
    std::string languagePath_, ratePath_, privacyPath_, termsPath_, closePath_;
};

}  // namespace tessaline
