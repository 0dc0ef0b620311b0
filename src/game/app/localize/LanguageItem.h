#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace tessaline {

// One row of the language picker: the language's name (and, outside English, its name in the
// current language) and a selection mark.
class LanguageItem : public engine::Behaviour {
  public:
    const char* TypeName() const override { return "LanguageItem"; }
    void Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) override;
    void Bind(engine::LayoutContext& ctx) override;
    void Awake() override;
    void OnEnable() override;

    engine::Label* languageText = nullptr;
    engine::Image* selectedImage = nullptr;
    std::function<void(LanguageItem*)> _clickAction;
    std::optional<std::string> _language;
    std::string onSprite, offSprite;

    void Init(const std::string& language, std::function<void(LanguageItem*)> clickAction);
    // "French" in English; otherwise "French  (<the current language's name of French>)".
    static std::string GetLanguageText(const std::string& language);
    void OnClickFlagButton();
    void ActiveSelected(bool isSelect);
    bool IsSelected() const { return selected_; }

  private:
    std::string textPath_, markPath_;
    bool selected_ = false;
};

}  // namespace tessaline
