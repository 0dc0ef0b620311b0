/*
 * Holds an on/off value, shows it through a graphic's fadeAlpha and keeps it in step with an
 * optional group. Once loaded, the value changes through Set, which asks the group before
 * switching off and tells it after switching on. The toggle joins the group's list when enabled
 * and leaves it when disabled.
 */
#include "engine/ui/Toggle.h"

#include "engine/layout/Layout.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

Toggle::~Toggle() {
    if (group_) group_->Unregister(this);
}

void Toggle::Deserialize(const nlohmann::json& props, LayoutContext& ctx) {
    Selectable::Deserialize(props, ctx);
    // Written directly, so loading raises no event and asks no group.
    isOn_ = ctx.Bool(props, "isOn", isOn_);
    graphicPath_ = ctx.String(props, "graphic", graphicPath_);
    groupPath_ = ctx.String(props, "group", groupPath_);
}

void Toggle::Bind(LayoutContext& ctx) {
    Selectable::Bind(ctx);
    if (!graphicPath_.empty())
        if (Node* n = ctx.RequireNode(graphicPath_, node())) {
            if (auto* g = n->GetComponent<Graphic>())
                SetGraphic(g);
            else
                ctx.Error("graphic", "node \"" + graphicPath_ + "\" has no Image or Label");
        }
    if (!groupPath_.empty())
        if (Node* n = ctx.RequireNode(groupPath_, node())) {
            // On a toggle that is not yet active, SetGroup just stores the pointer, and OnEnable
            // registers it.
            if (auto* g = n->GetComponent<ToggleGroup>())
                SetGroup(g);
            else
                ctx.Error("group", "node \"" + groupPath_ + "\" has no ToggleGroup");
        }
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

// Of two toggles that both load as on, the one enabled later wins, because it switches off those
// already registered.
void Toggle::OnEnable() {
    if (group_) {
        group_->Register(this);
        if (isOn_) group_->NotifyToggleOn(this);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    // group_ itself is kept, so OnEnable can join again.
    if (group_) group_->Unregister(this);
}

Graphic* Toggle::graphic() const {
    if (!graphic_) return nullptr;
    Node* n = Engine::Get().FindNodeById(graphicNode_);
    if (!n) return nullptr;
    for (auto& c : n->components())
        if (c.get() == graphic_ && !c->IsDestroyed()) return graphic_;
    return nullptr;
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    graphicNode_ = g && g->node() ? g->node()->id() : 0;
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (group_ == g) return;
    if (group_) group_->Unregister(this);
    group_ = g;
    if (group_ && IsActiveAndEnabled()) {
        group_->Register(this);
        if (isOn_) group_->NotifyToggleOn(this);
    }
}

void Toggle::ShowGraphic() {
    // Separate from tint, which Selectable may rewrite every frame.
    if (Graphic* g = graphic()) g->fadeAlpha = isOn_ ? 1.0f : 0.0f;
}

void Toggle::Set(bool value, bool notify) {
    if (value == isOn_) return;
    // The group keeps one on unless it allows none.
    if (!value && group_ && !group_->allowSwitchOff && IsActiveAndEnabled() && !group_->AnyOtherOn(this))
        return;
    // Must be set before the group is told. If B is picked while A is on, A may go off because
    // AnyOtherOn already finds B; A's event then fires before B's.
    isOn_ = value;
    ShowGraphic();
    if (value && group_ && IsActiveAndEnabled()) group_->NotifyToggleOn(this);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}

// Silent for this toggle alone: those the group switches off in turn still notify.
void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

bool Toggle::HandlesPointer(PointerEventKind kind) const {
    return kind == PointerEventKind::Click || Selectable::HandlesPointer(kind);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace engine
