/*
 * Keeps a content node positioned under a viewport: drags place it, a released drag lets it glide,
 * and its position is reported as a 0..1 pair. All geometry is in the viewport's own units:
 * GetBounds measures both rectangles, ClampOffset turns them into a correction and MoveContent
 * applies it in the space of the content's parent. The pointer callbacks set the drag state and
 * place the content, while LateUpdate measures speed during a drag and spends it afterwards. Nodes
 * are kept as ids and looked up at every use, so a content node that no longer exists turns these
 * steps into no-ops.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/layout/Layout.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/time/GameTime.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

namespace {

// Takes all four corners because a rotation or flip can make any of them the extreme. The result
// is the axis-aligned box: a 100 x 50 rectangle turned a quarter comes out 50 x 100.
Rect BoundsIn(const Node* n, const Node* space) {
    Affine m = Canvas::NodeToCanvas(n, space);
    Rect r = n->LocalRect();
    Vec2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x + r.w, r.y + r.h}),
                 m.Apply({r.x, r.y + r.h})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Starts at the parent, so a node is not below itself.
bool IsBelow(const Node* n, const Node* ancestor) {
    for (const Node* p = n ? n->parent() : nullptr; p; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

}  // namespace

void ScrollView::Deserialize(const nlohmann::json& props, LayoutContext& ctx) {
    horizontal = ctx.Bool(props, "horizontal", horizontal);
    vertical = ctx.Bool(props, "vertical", vertical);
    inertia = ctx.Bool(props, "inertia", inertia);
    decelerationRate = ctx.Float(props, "decelerationRate", decelerationRate);
    contentPath_ = ctx.String(props, "content", contentPath_);
    viewportPath_ = ctx.String(props, "viewport", viewportPath_);
}

// A missing viewport path is fine, since viewport() falls back to this node; the content has no
// fallback, hence the error.
void ScrollView::Bind(LayoutContext& ctx) {
    if (!viewportPath_.empty())
        if (Node* n = ctx.RequireNode(viewportPath_, node())) SetViewport(n);
    if (!contentPath_.empty())
        if (Node* n = ctx.RequireNode(contentPath_, node())) SetContent(n);
    if (contentPath_.empty()) ctx.Error("content", "a scroll view needs its content node");
}

Node* ScrollView::content() const {
    return contentId_ ? Engine::Get().FindNodeById(contentId_) : nullptr;
}

// An id that no longer resolves falls back to this node too.
Node* ScrollView::viewport() const {
    if (viewportId_)
        if (Node* n = Engine::Get().FindNodeById(viewportId_)) return n;
    return node();
}

void ScrollView::SetContent(Node* n) {
    contentId_ = n ? n->id() : 0;
}
void ScrollView::SetViewport(Node* n) {
    viewportId_ = n ? n->id() : 0;
}

// On false, *b is left untouched. The content must be a descendant of the viewport; the same node
// for both fails.
bool ScrollView::GetBounds(Bounds* b) const {
    Node* c = content();
    Node* v = viewport();
    if (!c || !v || !c->hasRect || !v->hasRect || !IsBelow(c, v)) return false;
    b->view = v->LocalRect();
    b->content = BoundsIn(c, v);
    return true;
}

// With a view from 0 to 100 and content 300 wide at x = -250, the right edge is at 50, so off.x is
// 50 and the content lands at -200. Content wider than the view cannot leave a gap on both sides,
// so one correction per axis is enough.
Vec2 ScrollView::ClampOffset(const Bounds& b) const {
    Vec2 off;
    const Rect& v = b.view;
    const Rect& c = b.content;
    if (horizontal) {
        if (c.w <= v.w)
            off.x = v.x - c.x;  // rests at the left
        else if (c.x > v.x)
            off.x = v.x - c.x;
        else if (c.x + c.w < v.x + v.w)
            off.x = (v.x + v.w) - (c.x + c.w);
    }
    // y grows upwards, so the top edge is y + h. Content 40 high at y = 10 in a view from 0 to 100
    // gets 100 - 50 = 50 and fills 60 to 100.
    if (vertical) {
        if (c.h <= v.h)
            off.y = (v.y + v.h) - (c.y + c.h);  // rests at the top
        else if (c.y > v.y)
            off.y = v.y - c.y;
        else if (c.y + c.h < v.y + v.h)
            off.y = (v.y + v.h) - (c.y + c.h);
    }
    return off;  // a fixed axis keeps what the layout gave it
}

void ScrollView::MoveContent(Vec2 offset) {
    Node* c = content();
    Node* v = viewport();
    if (!c || !v || (offset.x == 0 && offset.y == 0)) return;
    // The offset is in viewport units; the content moves in its parent's.
    Affine parentToView = Canvas::NodeToCanvas(c->parent(), v);
    // An offset is a displacement, not a point, so the parent's translation must stay out of it.
    // Under a parent drawn at twice the size, 10 viewport units become 5 local ones.
    Vec2 local = parentToView.Inverse().ApplyVector(offset);
    c->SetAnchoredPosition(c->AnchoredPosition() + local);
}

// Runs the layout first so that pending size changes count. Content 300 wide at x = -50 in a view
// 100 wide at 0 gives 50 / 200 = 0.25; the width test also keeps the divisor above zero.
Vec2 ScrollView::normalizedPosition() {
    LayoutRebuilder::Run();
    Bounds b;
    if (!GetBounds(&b)) return {};
    Vec2 n;
    if (b.content.w > b.view.w) n.x = Clamp01((b.view.x - b.content.x) / (b.content.w - b.view.w));
    if (b.content.h > b.view.h) n.y = Clamp01((b.view.y - b.content.y) / (b.content.h - b.view.h));
    return n;
}

// Inverts normalizedPosition: 0.25 with 200 units of overflow wants the left edge at view.x - 50,
// and the offset is the way there from the current edge. The horizontal and vertical switches are
// not consulted here.
void ScrollView::SetNormalizedPosition(Vec2 p) {
    LayoutRebuilder::Run();
    Bounds b;
    if (!GetBounds(&b)) return;
    Vec2 off;
    if (b.content.w > b.view.w) off.x = (b.view.x - Clamp01(p.x) * (b.content.w - b.view.w)) - b.content.x;
    if (b.content.h > b.view.h) off.y = (b.view.y - Clamp01(p.y) * (b.content.h - b.view.h)) - b.content.y;
    // A glide still running would carry the content away from the requested place.
    velocity_ = {};
    MoveContent(off);
    NotifyIfMoved();
}

void ScrollView::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, normalizedPosition().y});
}
void ScrollView::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

// True means the point could be converted, not that it lies inside the viewport; a drag may go on
// outside it.
bool ScrollView::PointerInViewport(Vec2 screen, Vec2* local) const {
    Node* v = viewport();
    Canvas* root = v ? Canvas::RootOf(v) : nullptr;
    if (!root) return false;
    Affine m = root->CanvasToScreen() * Canvas::NodeToCanvas(v, root->node());
    *local = m.Inverse().Apply(screen);
    return true;
}

// Down is taken so that a touch stops a glide. A press on a Selectable inside ends at that widget,
// which is why OnBeginDrag clears the velocity as well.
bool ScrollView::HandlesPointer(PointerEventKind kind) const {
    return kind == PointerEventKind::Down || kind == PointerEventKind::BeginDrag ||
           kind == PointerEventKind::Drag || kind == PointerEventKind::EndDrag;
}

void ScrollView::OnPointerDown(PointerEventData&) {
    velocity_ = {};
}

void ScrollView::OnBeginDrag(PointerEventData& e) {
    Node* c = content();
    // From where the finger went down, so a drag moves the content by its whole length.
    if (!c || !PointerInViewport(e.pressPosition, &dragStartPointer_)) return;
    dragging_ = true;
    velocity_ = {};
    dragStartContent_ = c->AnchoredPosition();
    // The first LateUpdate of the drag then just records a position, so no speed is measured
    // against one from before the drag.
    hasLast_ = false;
}

void ScrollView::OnDrag(PointerEventData& e) {
    Node* c = content();
    Vec2 local;
    if (!dragging_ || !c || !PointerInViewport(e.position, &local)) return;
    Vec2 moved = local - dragStartPointer_;
    if (!horizontal) moved.x = 0;
    if (!vertical) moved.y = 0;
    // From the start of the drag, so the content stays under the finger.
    c->SetAnchoredPosition(dragStartContent_);
    MoveContent(moved);
    Bounds b;
    // Clamping at once stops the content at its limit. As the move counts from the start of the
    // drag, a pointer 30 units past the limit must come back 30 before the content follows.
    if (GetBounds(&b)) MoveContent(ClampOffset(b));
    NotifyIfMoved();
}

// velocity_ keeps what LateUpdate last measured, and the glide starts from it.
void ScrollView::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollView::OnDisable() {
    dragging_ = false;
    velocity_ = {};
    hasLast_ = false;
}

void ScrollView::LateUpdate() {
    Node* c = content();
    if (!c) return;
    float dt = Time().unscaledDeltaTime;
    Bounds b;
    if (!GetBounds(&b)) return;
    // Moving the content does not alter its parent's transform, so this matrix still holds at the
    // end of the method.
    Affine parentToView = Canvas::NodeToCanvas(c->parent(), viewport());
    Vec2 pos = parentToView.Apply(c->AnchoredPosition());
    if (dragging_) {
        // Velocity follows the drag, smoothed, in viewport units per second.
        if (hasLast_ && dt > 0) {
            Vec2 v = (pos - lastContentPos_) / dt;
            // Higher frame times trust the new sample more: about 0.17 at 60 frames per second,
            // and all of it from 0.1 s up.
            float k = std::min(1.0f, dt * 10);
            velocity_ = {Lerp(velocity_.x, v.x, k), Lerp(velocity_.y, v.y, k)};
        }
    } else {
        if (inertia && dt > 0 && (velocity_.x != 0 || velocity_.y != 0)) {
            MoveContent(velocity_ * dt);
            // The power makes the slowdown independent of frame rate: at 0.135, half a second
            // keeps about 0.37, and two such steps keep 0.135.
            float keep = std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
            velocity_ = velocity_ * keep;
            // Exponential decay would never reach zero by itself.
            if (velocity_.Length() < 1) velocity_ = {};
        } else if (!inertia) {
            velocity_ = {};
        }
        // Measured again because the glide may have moved the content. This also runs at rest, so
        // content resized by the layout is pulled back; hitting a limit stops the speed on that
        // axis alone.
        if (GetBounds(&b)) {
            Vec2 off = ClampOffset(b);
            if (off.x != 0) velocity_.x = 0;
            if (off.y != 0) velocity_.y = 0;
            MoveContent(off);
        }
    }
    lastContentPos_ = parentToView.Apply(c->AnchoredPosition());
    hasLast_ = true;
    NotifyIfMoved();
}

void ScrollView::NotifyIfMoved() {
    Bounds b;
    if (!GetBounds(&b)) return;
    Vec2 n;
    if (b.content.w > b.view.w) n.x = Clamp01((b.view.x - b.content.x) / (b.content.w - b.view.w));
    if (b.content.h > b.view.h) n.y = Clamp01((b.view.y - b.content.y) / (b.content.h - b.view.h));
    // lastNotified_ is left alone on a tiny step, so slow drift adds up until it is reported.
    if (std::fabs(n.x - lastNotified_.x) < 1e-5f && std::fabs(n.y - lastNotified_.y) < 1e-5f) return;
    // Clamped values cannot be negative, so the initial -1 marks the first call, which stores the
    // position without raising an event.
    bool first = lastNotified_.x < 0;
    // Stored before Invoke, so a listener that moves the content again compares against the new
    // value.
    lastNotified_ = n;
    if (!first) onValueChanged.Invoke(n);
}

}  // namespace engine
