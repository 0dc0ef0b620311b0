/*
 * Routes queued pointer, text and key input to UI components. Process brings layout up to date,
 * replays pointer events through Down, Move and Up, then feeds text and keys to the selected
 * field. Those three hit-test the screen, climb the parents to find a handler and deliver through
 * Send. Press, drag and hover state is held as node ids and component references and looked up
 * again before use, because a handler may destroy nodes between events.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

EventSystem& EventSystem::Get() {
    static EventSystem* instance = new EventSystem();
    return *instance;
}

// Safe to repeat: hooks are added once. Layout runs before input so that hit tests see current
// rectangles, and again before rendering to pick up what handlers changed.
void EventSystem::Install() {
    if (installed_) return;
    installed_ = true;
    Engine::Get().AddFrameHook(FramePhase::Input, [] { EventSystem::Get().Process(); });
    Renderer::Get().AddPreRenderHook([] { LayoutRebuilder::Run(); });
}

// Drops all state silently: no Exit, Up, EndDrag or OnDeselect is sent.
void EventSystem::Reset() {
    pressed_ = dragging_ = eligibleForClick_ = false;
    press_ = drag_ = {};
    pressHit_ = 0;
    hovered_.clear();
    if (selected_) Window::SetTextInput(false);
    selected_ = nullptr;
    selectedNode_ = 0;
}

float EventSystem::DragThreshold() const {
    // Scales with screen width: 10 pixels at 1080 wide, 5 at 540.
    return 10.0f * static_cast<float>(Renderer::Get().Width()) / 1080.0f;
}

// Climbs from the hit node to the root and takes the first enabled component that wants this kind
// of event, so a click on a button's label reaches the button.
EventSystem::Ref EventSystem::FindHandler(Node* from, PointerEventKind kind) {
    for (Node* n = from; n; n = n->parent())
        for (auto& c : n->components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && !c->IsDestroyed() && c->IsActiveAndEnabled() && h->HandlesPointer(kind))
                return {n->id(), c.get()};
        }
    return {};
}

PointerHandler* EventSystem::Resolve(const Ref& r, Node** nodeOut) {
    if (!r) return nullptr;
    // By id: a handler destroyed by an earlier event (a click that closed its popup) is gone here.
    Node* n = Engine::Get().FindNodeById(r.node);
    if (!n || n->IsDestroyed()) return nullptr;
    // The stored address is only compared with the node's current components, and not dereferenced
    // unless it matches one.
    for (auto& c : n->components())
        if (c.get() == r.component) {
            if (c->IsDestroyed() || !c->IsActiveAndEnabled()) return nullptr;
            if (nodeOut) *nodeOut = n;
            return dynamic_cast<PointerHandler*>(c.get());
        }
    return nullptr;
}

PointerEventData EventSystem::MakeData(Vec2 position, Vec2 delta, Node* hit) const {
    PointerEventData d;
    d.position = position;
    d.delta = delta;
    d.pressPosition = pressPosition_;
    d.hit = hit;
    d.pressTarget = pressHit_ ? Engine::Get().FindNodeById(pressHit_) : nullptr;
    d.dragging = dragging_;
    return d;
}

void EventSystem::Send(const Ref& r, PointerEventKind kind, PointerEventData& data) {
    Node* n = nullptr;
    PointerHandler* h = Resolve(r, &n);
    // Asked again because the reference may have been found for another kind: a press handler
    // chosen for Click need not accept Down.
    if (!h || !h->HandlesPointer(kind)) return;
    Renderer& rr = Renderer::Get();
    data.canvasPosition = rr.ScreenToCanvas(n, data.position);
    // Converts both ends of the motion and subtracts, which gives the movement in the canvas units
    // of the receiving node.
    data.canvasDelta = data.canvasPosition - rr.ScreenToCanvas(n, data.position - data.delta);
    data.dragging = dragging_;
    switch (kind) {
        case PointerEventKind::Down:
            h->OnPointerDown(data);
            break;
        case PointerEventKind::Up:
            h->OnPointerUp(data);
            break;
        case PointerEventKind::Click:
            h->OnPointerClick(data);
            break;
        case PointerEventKind::Enter:
            h->OnPointerEnter(data);
            break;
        case PointerEventKind::Exit:
            h->OnPointerExit(data);
            break;
        case PointerEventKind::BeginDrag:
            h->OnBeginDrag(data);
            break;
        case PointerEventKind::Drag:
            h->OnDrag(data);
            break;
        case PointerEventKind::EndDrag:
            h->OnEndDrag(data);
            break;
    }
}

void EventSystem::UpdateHover(Node* hit, const PointerEventData& base) {
    std::vector<uint64_t> chain;
    // The hit node and all its ancestors count as hovered. Going from one button to its sibling
    // sends Exit and Enter to those branches but nothing to the shared panel.
    for (Node* n = hit; n; n = n->parent()) chain.push_back(n->id());
    if (chain == hovered_) return;
    auto deliver = [&](uint64_t id, PointerEventKind kind) {
        Node* n = Engine::Get().FindNodeById(id);
        if (!n) return;
        // Collected before sending, since a handler may change the component list being walked.
        std::vector<Ref> refs;
        for (auto& c : n->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get());
                h && c->IsActiveAndEnabled() && h->HandlesPointer(kind))
                refs.push_back({id, c.get()});
        for (auto& r : refs) {
            PointerEventData d = base;
            Send(r, kind, d);
        }
    };
    std::vector<uint64_t> old = std::move(hovered_);
    // Stored before any event goes out, so code called from a handler sees the new hover state.
    hovered_ = chain;
    for (uint64_t id : old)
        if (std::find(chain.begin(), chain.end(), id) == chain.end()) deliver(id, PointerEventKind::Exit);
    for (uint64_t id : chain)
        if (std::find(old.begin(), old.end(), id) == old.end()) deliver(id, PointerEventKind::Enter);
}

void EventSystem::Down(Vec2 p) {
    if (pressed_) Up(lastPosition_);  // a lost release: finish the old press first
    Node* hit = Renderer::Get().HitTest(p);
    pressed_ = true;
    dragging_ = false;
    eligibleForClick_ = true;
    pressPosition_ = lastPosition_ = p;
    pressHit_ = hit ? hit->id() : 0;
    PointerEventData d = MakeData(p, {}, hit);
    UpdateHover(hit, d);
    press_ = FindHandler(hit, PointerEventKind::Down);
    // A component that wants only clicks still becomes the press target, because Up compares its
    // node with the one under the release.
    if (!press_) press_ = FindHandler(hit, PointerEventKind::Click);
    // Looked up separately from the press, so a scrolling parent can take over a drag that began
    // on a button inside it.
    drag_ = FindHandler(hit, PointerEventKind::BeginDrag);
    // Pressing anything but the focused field ends its edit.
    if (selected_ && press_.node != selectedNode_) SetSelected(nullptr);
    Send(press_, PointerEventKind::Down, d);
}

void EventSystem::Move(Vec2 p) {
    Vec2 delta = p - lastPosition_;
    lastPosition_ = p;
    Node* hit = Renderer::Get().HitTest(p);
    PointerEventData d = MakeData(p, delta, hit);
    UpdateHover(hit, d);
    if (!pressed_) return;
    // Measured from the press position, not the last move, so slow motion adds up: at 1080 wide,
    // steps of 6 and 5 pixels in one direction start a drag on the second.
    if (!dragging_ && drag_ && (p - pressPosition_).Length() >= DragThreshold()) {
        dragging_ = true;
        eligibleForClick_ = false;
        PointerEventData b = MakeData(p, delta, hit);
        Send(drag_, PointerEventKind::BeginDrag, b);
        // When another component takes the drag, the pressed one gets its Up now and is forgotten,
        // so it does not stay held down or get a second Up on release.
        if (press_ && !(press_ == drag_)) {
            PointerEventData u = MakeData(p, delta, hit);
            Send(press_, PointerEventKind::Up, u);
            press_ = {};
        }
    }
    if (dragging_) {
        PointerEventData g = MakeData(p, delta, hit);
        Send(drag_, PointerEventKind::Drag, g);
    }
}

void EventSystem::Up(Vec2 p) {
    if (!pressed_) return;
    Vec2 delta = p - lastPosition_;
    // Plays the last stretch of motion first, so a drag receives its final delta. This can also
    // start a drag, which is why dragging_ is read afterwards.
    if (delta.x != 0 || delta.y != 0) Move(p);
    lastPosition_ = p;
    Node* hit = Renderer::Get().HitTest(p);
    PointerEventData d = MakeData(p, {}, hit);
    UpdateHover(hit, d);
    Ref press = press_;
    Ref click = FindHandler(hit, PointerEventKind::Click);
    bool wasDragging = dragging_;
    Ref drag = drag_;
    // Cleared before sending, with the targets kept in locals, so handlers already see the press
    // as finished.
    pressed_ = false;
    press_ = drag_ = {};
    Send(press, PointerEventKind::Up, d);
    // Compares nodes, not components, so press and click may be handled by different components of
    // one node. Releasing over another node's handler, or after a drag began, gives no click.
    if (eligibleForClick_ && click && press && click.node == press.node) {
        PointerEventData c = MakeData(p, {}, hit);
        Send(click, PointerEventKind::Click, c);
    }
    if (wasDragging) {
        PointerEventData e = MakeData(p, {}, hit);
        e.dragging = true;
        Send(drag, PointerEventKind::EndDrag, e);
    }
    // Must come after EndDrag, because Send copies dragging_ into the event data.
    dragging_ = false;
    eligibleForClick_ = false;
    pressHit_ = 0;
}

void EventSystem::Process() {
    LayoutRebuilder::Run();
    Input& input = Input::Get();
    std::vector<PointerEvent> events = input.TakePointerEvents();
    for (size_t i = 0; i < events.size(); ++i) {
        const PointerEvent& e = events[i];
        switch (e.type) {
            case PointerEvent::Type::Down:
                Down(e.screen);
                break;
            case PointerEvent::Type::Up:
                Up(e.screen);
                break;
            case PointerEvent::Type::Move:
                // Consecutive moves collapse into one: the total delta is the same.
                if (i + 1 < events.size() && events[i + 1].type == PointerEvent::Type::Move) continue;
                Move(e.screen);
                break;
        }
    }
    // Taken even when no field is selected, so old typing is not delivered to a field selected
    // later.
    std::vector<std::string> text = input.TakeText();
    std::vector<KeyEvent> keys = input.TakeKeys();
    InputField* field = Selected();
    if (!field) return;
    for (auto& t : text) {
        field->OnTextInput(t);
        // The handler may have ended the edit or destroyed the field. The pointer is then no
        // longer usable, and the rest of this frame's input is dropped.
        if (Selected() != field) return;
    }
    for (auto& k : keys) {
        field->OnKey(k.key);
        if (Selected() != field) return;
    }
}

// Returns the field only if its node still exists and still holds it undestroyed; otherwise null,
// even though selected_ is set.
InputField* EventSystem::Selected() const {
    if (!selected_) return nullptr;
    Node* n = Engine::Get().FindNodeById(selectedNode_);
    if (!n) return nullptr;
    for (auto& c : n->components())
        if (c.get() == selected_ && !c->IsDestroyed()) return selected_;
    return nullptr;
}

void EventSystem::SetSelected(InputField* field) {
    InputField* old = Selected();
    if (old == field) return;
    // Switched before OnDeselect runs, so a nested call from there sees the new selection.
    selected_ = field;
    selectedNode_ = field && field->node() ? field->node()->id() : 0;
    if (old) old->OnDeselect();
    // Checked again because OnDeselect may have selected something else or destroyed this field.
    // Text input below then follows whatever selection is left.
    if (field && Selected() == field) field->OnSelect();
    Window::SetTextInput(Selected() != nullptr);
}

}  // namespace engine
