/*
 * Turns pointer state into visible feedback for the widgets derived from it. The pointer callbacks
 * record pressed and hovered, and Update has ApplyTint ease the target graphic towards the colour
 * those flags select. The scale transition runs as tweens instead, started by a press and undone
 * by the release. Those tweens carry this object as their target, so Kill(this) can stop them
 * before a new one starts or the object goes away.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/layout/Layout.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/time/GameTime.h"
#include "engine/tween/Tween.h"

namespace engine {

// The release tween's completion callback captures this, so it must not outlive the object.
Selectable::~Selectable() {
    TweenManager::Get().Kill(this);
}

void Selectable::Deserialize(const nlohmann::json& props, LayoutContext& ctx) {
    interactable = ctx.Bool(props, "interactable", interactable);
    // Unlike the other properties, a missing transition means colorTint, not the current value; an
    // unknown name reports an error and changes nothing.
    std::string t = ctx.String(props, "transition", "colorTint");
    if (t == "colorTint") {
        transition = Transition::ColorTint;
    } else if (t == "scale") {
        transition = Transition::Scale;
    } else if (t == "none") {
        transition = Transition::None;
    } else {
        ctx.Error("transition", "expected \"colorTint\", \"scale\" or \"none\", found \"" + t + "\"");
    }
    normalColor = ctx.ColorValue(props, "normalColor", normalColor);
    highlightedColor = ctx.ColorValue(props, "highlightedColor", highlightedColor);
    pressedColor = ctx.ColorValue(props, "pressedColor", pressedColor);
    disabledColor = ctx.ColorValue(props, "disabledColor", disabledColor);
    fadeDuration = ctx.Float(props, "fadeDuration", fadeDuration);
    pressedScale = ctx.Float(props, "pressedScale", pressedScale);
    targetGraphicPath_ = ctx.String(props, "targetGraphic", targetGraphicPath_);
}

void Selectable::Bind(LayoutContext& ctx) {
    if (targetGraphicPath_.empty()) return;
    if (Node* n = ctx.RequireNode(targetGraphicPath_, node())) {
        if (auto* g = n->GetComponent<Graphic>())
            SetTargetGraphic(g);
        else
            ctx.Error("targetGraphic", "node \"" + targetGraphicPath_ + "\" has no Image or Label");
    }
}

void Selectable::Awake() {
    // A target that is already set wins over the node's own graphic.
    if (!TargetGraphic()) SetTargetGraphic(node()->GetComponent<Graphic>());
    // Instant, so the widget does not fade in from the white that currentTint_ starts with.
    ApplyTint(true);
}

void Selectable::SetTargetGraphic(Graphic* g) {
    target_ = g;
    targetNode_ = g && g->node() ? g->node()->id() : 0;
}

// target_ is merely compared until its node is found by id and still lists it, so a pointer to a
// destroyed graphic is not dereferenced.
Graphic* Selectable::TargetGraphic() const {
    if (!target_) return nullptr;
    Node* n = Engine::Get().FindNodeById(targetNode_);
    if (!n) return nullptr;
    for (auto& c : n->components())
        if (c.get() == target_ && !c->IsDestroyed()) return target_;
    return nullptr;
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::Resolve(node()).interactable;
}

bool Selectable::HandlesPointer(PointerEventKind kind) const {
    return kind == PointerEventKind::Down || kind == PointerEventKind::Up ||
           kind == PointerEventKind::Enter || kind == PointerEventKind::Exit;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    if (transition == Transition::Scale) {
        // A press during the spring-back finds the node at, say, 0.95; taking that as the base
        // would shrink the widget a little more with each quick press.
        if (!scaled_) baseScale_ = node()->localScale;
        scaled_ = true;
        TweenManager::Get().Kill(this);
        DOScale(node(), baseScale_ * pressedScale, 0.08f).SetTarget(this).SetUpdate(true);
    }
}

// Does not ask IsInteractable, so a widget disabled while held still returns to its size.
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ReleaseScale();
}

void Selectable::ReleaseScale() {
    if (!scaled_) return;
    TweenManager::Get().Kill(this);
    // scaled_ stays set until this tween completes, so a press before then reuses baseScale_.
    DOScale(node(), baseScale_, 0.15f)
        .SetEase(Ease::OutBack)
        .SetTarget(this)
        .SetUpdate(true)
        .OnComplete([this] { scaled_ = false; });
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
}

void Selectable::OnDisable() {
    // Cleared here so that the widget does not come back looking pressed or hovered.
    pressed_ = hovered_ = false;
    if (scaled_) {
        // A press interrupted by hiding must not leave the widget shrunk.
        TweenManager::Get().Kill(this);
        node()->localScale = baseScale_;
        scaled_ = false;
    }
    ApplyTint(true);
}

void Selectable::ApplyTint(bool instant) {
    Graphic* g = TargetGraphic();
    if (!g) return;
    if (transition != Transition::ColorTint) {
        g->tint = Color::White();
        return;
    }
    // Disabled beats pressed, and pressed beats hovered.
    Color want = !IsInteractable() ? disabledColor
                                   : (pressed_ ? pressedColor : (hovered_ ? highlightedColor : normalColor));
    if (instant || fadeDuration <= 0) {
        currentTint_ = want;
    } else {
        // Closes a share of the remaining gap each frame: 0.02 s with a fade of 0.1 covers a fifth
        // of it. The approach slows near the end, and a frame as long as the fade lands at once.
        float k = std::min(1.0f, Time().unscaledDeltaTime / fadeDuration);
        currentTint_ = {Lerp(currentTint_.r, want.r, k), Lerp(currentTint_.g, want.g, k),
                        Lerp(currentTint_.b, want.b, k), Lerp(currentTint_.a, want.a, k)};
    }
    g->tint = currentTint_;
}

// Polling each frame picks up changes to interactable or a canvas group without any notification.
void Selectable::Update() {
    ApplyTint(false);
}

}  // namespace engine
