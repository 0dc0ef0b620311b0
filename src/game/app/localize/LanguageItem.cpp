/*
 * Shows one language in the picker and reports taps on it. The owner calls Init to supply the
 * language and the click action, and moves the mark through ActiveSelected; the row doesn't mark
 * itself. The caption depends on the current language, so it is built again at each enable.
 */
#include "game/app/localize/LanguageItem.h"

#include <fmt/format.h>

#include "engine/layout/Layout.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/app/GameController.h"
#include "game/app/audio/MusicManager.h"
#include "game/app/localize/LocalizationAsset.h"

namespace tessaline {

void LanguageItem::Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) {
    textPath_ = ctx.String(props, "languageText");
    markPath_ = ctx.String(props, "selectedImage");
    onSprite = ctx.String(props, "onSprite");
    offSprite = ctx.String(props, "offSprite");
}

void LanguageItem::Bind(engine::LayoutContext& ctx) {
    if (!textPath_.empty()) languageText = ctx.Require<engine::Label>(textPath_, node());
    if (!markPath_.empty()) selectedImage = ctx.Require<engine::Image>(markPath_, node());
}

void LanguageItem::Awake() {
    if (auto* button = node()->GetComponent<engine::Button>())
        button->onClick.AddListener([this] { OnClickFlagButton(); });
}

void LanguageItem::OnEnable() {
    // Enabling can come before Init, when there is no language to show yet; Init then sets the
    // caption itself.
    if (_language && languageText) languageText->text = GetLanguageText(*_language);
}

void LanguageItem::Init(const std::string& language, std::function<void(LanguageItem*)> clickAction) {
    _language = language;
    _clickAction = std::move(clickAction);
    if (languageText) languageText->text = GetLanguageText(language);
}

std::string LanguageItem::GetLanguageText(const std::string& language) {
    LocalizationAsset& asset = LocalizationAsset::Get();
    if (asset.CurrentLanguage() == "English") return language;
    // The indexes swap the arguments: for "French" with the text "Francés" the row reads "French
    // (Francés)".
    return fmt::format("{1}  ({0})", asset.GetText(language), language);
}

void LanguageItem::OnClickFlagButton() {
    // The action and the sound are independent: a row with no action set still clicks audibly.
    if (_clickAction) _clickAction(this);
    if (GameController::Instance && GameController::Instance->musicManager)
        GameController::Instance->musicManager->PlayClickSound();
}

void LanguageItem::ActiveSelected(bool isSelect) {
    selected_ = isSelect;
    if (selectedImage) selectedImage->sprite = isSelect ? onSprite : offSprite;
}

}  // namespace tessaline
