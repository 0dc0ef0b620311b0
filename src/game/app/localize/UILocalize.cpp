/*
 * Writes the translation of a key onto a label. Enabling, a new key and a language change all end
 * in OnLocalize, which looks up the text and passes it through Present, the step subclasses
 * override.
 */
#include "game/app/localize/UILocalize.h"

#include "engine/layout/Layout.h"
#include "engine/render/Label.h"
#include "engine/scene/Node.h"
#include "game/app/localize/LocalizationAsset.h"

namespace tessaline {

void UILocalize::Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) {
    key = ctx.String(props, "key", key);
}

void UILocalize::Awake() {
    if (!label) label = node()->GetComponent<engine::Label>();
}

void UILocalize::OnEnable() {
    started = true;
    OnLocalize();
}

void UILocalize::SetKey(const std::string& newKey) {
    key = newKey;
    OnLocalize();
}

std::string UILocalize::Present(const std::string& text, const std::string&) const {
    return text;
}

void UILocalize::OnLocalize() {
    if (!label) label = node()->GetComponent<engine::Label>();
    if (!label) return;
    // The key must be saved before the label is overwritten; otherwise the next language change
    // would look up the translated text.
    if (key.empty()) key = label->text;
    if (key.empty()) return;
    LocalizationAsset& asset = LocalizationAsset::Get();
    std::string text = asset.GetText(key);
    if (text.empty()) return;
    label->text = Present(text, asset.CurrentLanguage());
}

}  // namespace tessaline
