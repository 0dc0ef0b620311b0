/*
 * Lays children out along one main axis, with vertical_ choosing which of x and y is main and
 * which is cross. PreferredSize sums the current child sizes along the main axis and takes the
 * largest across it. Arrange maps the width and height settings onto main and cross once, then
 * runs a single loop for both directions and swaps back only when calling PlaceChild.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/layout/Layout.h"
#include "engine/scene/Node.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::Deserialize(const nlohmann::json& props, LayoutContext& ctx) {
    LayoutGroup::Deserialize(props, ctx);
    spacing = ctx.Float(props, "spacing", spacing);
    // The shorthand is applied first, so a per-axis key in the same props overrides it for that
    // axis.
    if (props.contains("childForceExpand"))
        childForceExpandWidth = childForceExpandHeight = ctx.Bool(props, "childForceExpand", true);
    childForceExpandWidth = ctx.Bool(props, "childForceExpandWidth", childForceExpandWidth);
    childForceExpandHeight = ctx.Bool(props, "childForceExpandHeight", childForceExpandHeight);
    childControlWidth = ctx.Bool(props, "childControlWidth", childControlWidth);
    childControlHeight = ctx.Bool(props, "childControlHeight", childControlHeight);
}

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() {
    auto children = LayoutChildren();
    float main = 0, cross = 0;
    for (Node* c : children) {
        Vec2 s = c->RectSize();
        main += vertical_ ? s.y : s.x;
        cross = std::max(cross, vertical_ ? s.x : s.y);
    }
    if (!children.empty()) main += spacing * static_cast<float>(children.size() - 1);
    float padMain = vertical_ ? paddingTop + paddingBottom : paddingLeft + paddingRight;
    float padCross = vertical_ ? paddingLeft + paddingRight : paddingTop + paddingBottom;
    return vertical_ ? Vec2{cross + padCross, main + padMain} : Vec2{main + padMain, cross + padCross};
}

void HorizontalOrVerticalLayoutGroup::Arrange(const std::vector<Node*>& children) {
    if (children.empty()) return;
    Vec2 size = node()->RectSize();
    float innerW = size.x - paddingLeft - paddingRight, innerH = size.y - paddingTop - paddingBottom;
    float innerMain = vertical_ ? innerH : innerW, innerCross = vertical_ ? innerW : innerH;
    bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
    bool controlMain = vertical_ ? childControlHeight : childControlWidth;
    bool controlCross = vertical_ ? childControlWidth : childControlHeight;
    float alignMain = vertical_ ? AlignY() : AlignX(), alignCross = vertical_ ? AlignX() : AlignY();

    // Sizes are copied before any child is placed, because PlaceChild overwrites them and the
    // slots must match the total computed here.
    std::vector<Vec2> sizes;
    float total = spacing * static_cast<float>(children.size() - 1);
    for (Node* c : children) {
        sizes.push_back(c->RectSize());
        total += vertical_ ? sizes.back().y : sizes.back().x;
    }
    // When the children are longer than the inner space, spare is 0: they keep their sizes, start
    // at the leading padding and run past the far edge.
    float spare = std::max(0.0f, innerMain - total);
    // With an inner width of 400, three children of 100 and spacing 20, total is 340, spare 60 and
    // extra 20, so the slots are 120 wide and start at 0, 140 and 280 after the padding.
    float extra = expandMain ? spare / static_cast<float>(children.size()) : 0;
    float pos = (vertical_ ? paddingTop : paddingLeft) + (expandMain ? 0 : spare * alignMain);
    for (size_t i = 0; i < children.size(); ++i) {
        float own = vertical_ ? sizes[i].y : sizes[i].x;
        float crossOwn = vertical_ ? sizes[i].x : sizes[i].y;
        float slot = own + extra;
        // Without expansion the slot equals the child's own size, so control on the main axis
        // changes nothing then.
        float mainSize = controlMain ? slot : own;
        float mainPos = pos + (slot - mainSize) * alignMain;
        // Stretching across needs both flags; otherwise the child keeps its cross size and is
        // aligned, overhanging if it is larger than the inner space.
        float crossSize = (controlCross && expandCross) ? innerCross : crossOwn;
        float crossPos = (vertical_ ? paddingLeft : paddingTop) + (innerCross - crossSize) * alignCross;
        if (vertical_)
            PlaceChild(children[i], crossPos, mainPos, crossSize, mainSize);
        else
            PlaceChild(children[i], mainPos, crossPos, mainSize, crossSize);
        pos += slot + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::AppendSettings(std::vector<float>& sig) const {
    sig.insert(sig.end(), {spacing, static_cast<float>(childForceExpandWidth),
                           static_cast<float>(childForceExpandHeight), static_cast<float>(childControlWidth),
                           static_cast<float>(childControlHeight)});
}

}  // namespace engine
