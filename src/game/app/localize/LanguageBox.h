#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/app/boxes/BaseBox.h"
#include "game/app/localize/LanguageSpriteDictionary.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace tessaline {

class LanguageItem;

// The language picker, opened from the settings panel: one row per offered language; a tap
// loads and selects that language, refreshes every label, tells the settings panel, posts
// CHANGE_LANGUAGE and closes.
class LanguageBox : public BaseBox {
  public:
    static inline LanguageBox* instance = nullptr;
    static constexpr const char* kTemplate = "UI/LanguageBox";

    const char* TypeName() const override { return "LanguageBox"; }
    void Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) override;
    void Bind(engine::LayoutContext& ctx) override;
    void OnStart() override;
    void OnDestroy() override;

    LanguageSpriteDictionary flagDict;
    engine::Node* parentGroup = nullptr;
    std::string sampleFlagButton = "UI/LanguageItem";  // the row template
    std::vector<LanguageItem*> _flagItems;
    std::function<void()> _changeLanguageAction;
    std::function<void()> _closeAction;
    engine::Button* closeButton = nullptr;

    // The picker of this scene, created on first use (both arguments are ignored).
    static LanguageBox* Setup(bool isSaveBox = false, std::function<void()> actionOpenBoxSave = nullptr);
    void Init(std::function<void()> changeLanguageAction, std::function<void()> closeAction);
    void OnClickLanguage(const std::string& language);
    void OnClickDismiss();
    void OnSelectFlagItem(LanguageItem* item);
    // The settings panel's language label shows the current language.
    void ReloadFlag();

  private:
    std::string dictPath_ = "UI/LanguageSpriteDictionary", parentPath_, closePath_;
    bool initialised_ = false;
};

}  // namespace tessaline
