/*
 * Resizes a node to fit its content. While enabled, the fitter is registered with LayoutRebuilder,
 * and Rebuild measures the layout group or label on its node, converts the result to a sizeDelta
 * and reports whether anything changed.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <cmath>

#include "engine/layout/Layout.h"
#include "engine/render/Label.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

namespace {

// A missing key keeps the current mode and counts as success; an unknown word is reported and also
// leaves the mode alone. "minSize" is accepted as another spelling of preferred size.
bool ParseFit(LayoutContext& ctx, const nlohmann::json& props, const char* key, FitMode* out) {
    if (!props.contains(key)) return true;
    std::string v = ctx.String(props, key, "");
    if (v == "unconstrained") {
        *out = FitMode::Unconstrained;
    } else if (v == "preferredSize" || v == "minSize") {
        *out = FitMode::PreferredSize;
    } else {
        ctx.Error(key, "expected \"unconstrained\" or \"preferredSize\", found \"" + v + "\"");
        return false;
    }
    return true;
}

}  // namespace

ContentSizeFitter::~ContentSizeFitter() {
    LayoutRebuilder::Unregister(this);
}

void ContentSizeFitter::Deserialize(const nlohmann::json& props, LayoutContext& ctx) {
    ParseFit(ctx, props, "horizontalFit", &horizontalFit);
    ParseFit(ctx, props, "verticalFit", &verticalFit);
}

void ContentSizeFitter::OnEnable() {
    LayoutRebuilder::Register(this);
}

void ContentSizeFitter::OnDisable() {
    LayoutRebuilder::Unregister(this);
}

bool ContentSizeFitter::Rebuild() {
    Node* n = node();
    if (!n || !n->hasRect) return false;
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return false;
    Vec2 preferred;
    if (auto* group = n->GetComponent<LayoutGroup>()) {
        preferred = group->PreferredSize();
    } else if (auto* label = n->GetComponent<Label>()) {
        // Only a width that is not being fitted can limit the text; otherwise 0 is passed.
        float width = horizontalFit == FitMode::Unconstrained ? n->RectSize().x : 0;
        preferred = label->PreferredSize(width);
    } else {
        return false;
    }
    // sizeDelta is measured relative to the anchor span, so the parent's share is subtracted. With
    // a 400-wide parent, anchors 0 to 1 and a preferred width of 300, it becomes -100. With equal
    // anchors, or no parent rectangle, it is the preferred size itself.
    Vec2 parent = n->parent() && n->parent()->hasRect ? n->parent()->RectSize() : Vec2{};
    Vec2 size = n->sizeDelta;
    if (horizontalFit == FitMode::PreferredSize)
        size.x = preferred.x - parent.x * (n->anchorMax.x - n->anchorMin.x);
    if (verticalFit == FitMode::PreferredSize)
        size.y = preferred.y - parent.y * (n->anchorMax.y - n->anchorMin.y);
    // Differences under 0.01 count as unchanged, so rounding noise is not reported as a new layout
    // change.
    if (std::fabs(size.x - n->sizeDelta.x) < 0.01f && std::fabs(size.y - n->sizeDelta.y) < 0.01f)
        return false;
    n->sizeDelta = size;
    return true;
}

}  // namespace engine
