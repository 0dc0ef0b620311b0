/*
 * Gives layout groups their shared settings, child selection and change detection. While enabled,
 * a group is registered with LayoutRebuilder, which calls Rebuild; that compares a signature of
 * all layout inputs with the stored one and calls the subclass's Arrange only when they differ.
 */
#include "engine/ui/LayoutGroup.h"

#include <cmath>

#include "engine/layout/Layout.h"
#include "engine/scene/Node.h"

namespace engine {

LayoutGroup::~LayoutGroup() {
    // The rebuilder's list holds raw pointers, so a destroyed group must not stay in it.
    LayoutRebuilder::Unregister(this);
}

void LayoutGroup::Deserialize(const nlohmann::json& props, LayoutContext& ctx) {
    if (auto it = props.find("padding"); it != props.end()) {
        if (it->is_number()) {
            paddingLeft = paddingRight = paddingTop = paddingBottom = it->get<float>();
        } else if (it->is_array() && it->size() == 4 && (*it)[0].is_number() && (*it)[1].is_number() &&
                   (*it)[2].is_number() && (*it)[3].is_number()) {
            paddingLeft = (*it)[0].get<float>();
            paddingRight = (*it)[1].get<float>();
            paddingTop = (*it)[2].get<float>();
            paddingBottom = (*it)[3].get<float>();
        } else {
            ctx.Error("padding", "expected a number or [left, right, top, bottom]");
        }
    }
    if (props.contains("childAlignment")) {
        std::string a = ctx.String(props, "childAlignment", "");
        if (!Label::ParseAnchor(a, &childAlignment))
            ctx.Error("childAlignment",
                      "expected one of UpperLeft .. LowerRight (9 anchors), found \"" + a + "\"");
    }
}

void LayoutGroup::OnEnable() {
    LayoutRebuilder::Register(this);
    SetDirty();
}

void LayoutGroup::OnDisable() {
    LayoutRebuilder::Unregister(this);
}

std::vector<Node*> LayoutGroup::LayoutChildren() const {
    std::vector<Node*> out;
    for (auto& ch : node()->children())
        if (ch->activeSelf() && ch->hasRect && !ch->IsDestroyed()) out.push_back(ch.get());
    return out;
}

void LayoutGroup::PlaceChild(Node* child, float x, float y, float w, float h) {
    child->anchorMin = child->anchorMax = {0, 1};
    child->sizeDelta = {w, h};
    // Anchored y grows upwards while the layout's y grows downwards, hence the minus. A 100 x 40
    // child with a centred pivot placed at (10, 20) gets the position (60, -40).
    child->SetAnchoredPosition({x + w * child->pivot.x, -(y + h * (1 - child->pivot.y))});
}

std::vector<float> LayoutGroup::Signature() const {
    std::vector<float> sig;
    Vec2 own = node()->RectSize();
    sig.insert(sig.end(), {own.x, own.y, paddingLeft, paddingRight, paddingTop, paddingBottom,
                           static_cast<float>(childAlignment)});
    AppendSettings(sig);
    for (Node* c : LayoutChildren()) {
        Vec2 s = c->RectSize();
        Vec2 p = c->AnchoredPosition();
        // A float holds integers exactly only up to 2^24, so the id is split into its low 24 bits
        // and the rest; a single cast could make different ids compare equal.
        sig.insert(sig.end(), {static_cast<float>(c->id() & 0xFFFFFF), static_cast<float>(c->id() >> 24), s.x,
                               s.y, p.x, p.y, c->anchorMin.x, c->anchorMin.y, c->anchorMax.x, c->anchorMax.y,
                               c->pivot.x, c->pivot.y});
    }
    return sig;
}

bool LayoutGroup::Rebuild() {
    if (!node() || !node()->hasRect) return false;
    std::vector<float> sig = Signature();
    if (sig == signature_) return false;
    Arrange(LayoutChildren());
    // Arrange changes child anchors, sizes and positions, which are part of the signature. It is
    // taken again afterwards, or the next call would see the group's own work as a change.
    signature_ = Signature();
    return true;
}

}  // namespace engine
