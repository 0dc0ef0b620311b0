/*
 * Shows a translated text followed by a number, such as "Level 5". Deserialize stores the label's
 * path, Bind resolves it, and OnEnable builds the text, so changes to key or number show at the
 * next enable.
 */
#include "game/app/localize/UILocalizeWithNumber.h"

#include "engine/layout/Layout.h"
#include "engine/render/Label.h"
#include "engine/scene/Node.h"
#include "game/app/localize/LocalizationAsset.h"

namespace tessaline {

void UILocalizeWithNumber::Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) {
    key = ctx.String(props, "key", key);
    number = ctx.Int(props, "number", number);
    txtPath_ = ctx.String(props, "txtText");
}

void UILocalizeWithNumber::Bind(engine::LayoutContext& ctx) {
    // Without a path, the label on the component's own node is used.
    txtText = txtPath_.empty() ? node()->GetComponent<engine::Label>()
                               : ctx.Require<engine::Label>(txtPath_, node());
}

void UILocalizeWithNumber::OnEnable() {
    if (txtText) txtText->text = LocalizationAsset::Get().GetText(key) + " " + std::to_string(number);
}

}  // namespace tessaline
