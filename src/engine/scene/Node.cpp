/*
 * Keeps the scene tree consistent: who owns a node, whether it is live and active, and where it
 * sits. Structural changes and SetActive end in RefreshActive, which recomputes the cached flags
 * from the parent's state, fires Awake, OnEnable and OnDisable where they changed, and carries the
 * result down to the children. Transforms are not cached; each query walks up the parents. Removal
 * runs callbacks first and leaves the freeing to the engine's late work, except in
 * DestroyImmediate.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

#include "engine/events/EventBus.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace {
// Ids count up from 1 and are not reused, so a queued id cannot match a later node.
std::atomic<uint64_t> nextNodeId{1};
}

// Applies o first, then this. Scaling by 2 after moving by (3, 0) gives tx = 2 * 3 = 6.
Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::Inverse() const {
    float det = a * d - b * c;
    // A matrix that flattens the plane, such as one with a zero scale, has no inverse; the
    // identity is returned instead.
    if (std::fabs(det) < 1e-12f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // For scale 2 and tx = 6: det = 4, ia = 0.5 and the new tx is -(0.5 * 6) = -3, so 6 maps back
    // to 0.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine Affine::TRS(Vec2 t, float degrees, Vec2 s) {
    if (degrees == 0) return {s.x, 0, 0, s.y, t.x, t.y};
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    // Scales, then rotates, then translates. With 90 degrees and s = (2, 1), the point (1, 0) goes
    // to (0, 2) before t is added.
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Node::Node(std::string n) : name(std::move(n)), id_(nextNodeId++) {
    Engine::Get().RegisterNode(this);
}

Node::~Node() {
    // Children go first so their components still see a parent while being torn down.
    children_.clear();
    components_.clear();
    TweenManager::Get().KillTarget(this);
    Engine::Get().UnregisterNode(this);
}

Node* Node::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

Node* Node::CreateChild(std::string childName) {
    return AddChild(std::make_unique<Node>(std::move(childName)));
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
    Node* raw = child.get();
    raw->parent_ = this;
    children_.push_back(std::move(child));
    // In a tree that is not live the child stays inactive whatever the first argument is, so its
    // Awake waits until the tree is attached to a live one.
    raw->RefreshActive(activeInHierarchy_ || (!live_ && activeSelf_), live_);
    return raw;
}

std::unique_ptr<Node> Node::Detach() {
    std::unique_ptr<Node> self;
    if (parent_) {
        auto& sib = parent_->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == this; });
        if (it != sib.end()) {
            self = std::move(*it);
            sib.erase(it);
        }
        parent_ = nullptr;
    } else if (worldRoot_) {
        self = Engine::Get().TakeRoot(this);
        worldRoot_ = false;
    }
    // Needs worldRoot_ cleared first, because RefreshActive counts a world root as live. Not being
    // live forces the subtree inactive and sends OnDisable. The result is nullptr when neither a
    // parent nor the engine owned the node.
    RefreshActive(true, false);
    return self;
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
    if (newParent == parent_ && newParent) return;
    for (Node* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Read before the move, while the old parents still define it.
    Vec3 worldPos = Position();
    if (!newParent) newParent = Engine::Get().SceneRoot();
    // The parent is compared again because a null argument has just been replaced by the scene
    // root, which may be the current parent.
    if (!newParent || newParent == parent_) return;
    bool wasActive = activeInHierarchy_;
    std::unique_ptr<Node> self;
    if (parent_) {
        auto& sib = parent_->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == this; });
        self = std::move(*it);
        sib.erase(it);
    } else if (worldRoot_) {
        self = Engine::Get().TakeRoot(this);
        worldRoot_ = false;
    } else {
        return;  // a detached node is owned by whoever holds it; use AddChild
    }
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
    (void)wasActive;
    // Callbacks fire only where the state changes, so a move between two active live parents sends
    // neither OnDisable nor OnEnable.
    RefreshActive(newParent->activeInHierarchy_, newParent->live_);
    if (worldPositionStays) SetPosition(worldPos);
}

int Node::SiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    int cur = SiblingIndex();
    // The clamp lets huge values mean "last". The index is the final position: moving A to 2 in A
    // B C D first leaves B C D, then gives B C A D.
    int target = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    if (cur == target) return;
    auto self = std::move(sib[static_cast<size_t>(cur)]);
    sib.erase(sib.begin() + cur);
    sib.insert(sib.begin() + target, std::move(self));
}

Node* Node::Find(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty steps are skipped, so "a//b" equals "a/b", and an empty path yields this node.
        if (part.empty()) continue;
        const Node* next = nullptr;
        // Takes the first match among the siblings and never backtracks: if two children are named
        // "a", only the first one is searched for the rest of the path.
        for (auto& ch : cur->children_)
            if (ch->name == part && !ch->pendingDestroy_) {
                next = ch.get();
                break;
            }
        cur = next;
    }
    return const_cast<Node*>(cur);
}

Node* Node::FindDeep(std::string_view nodeName, bool includeInactive) {
    // Nodes of a detached tree are all inactive, so the filter applies only to live ones.
    if (!includeInactive && live_ && !activeInHierarchy_) return nullptr;
    if (name == nodeName && !pendingDestroy_) return this;
    for (auto& ch : children_)
        if (Node* n = ch->FindDeep(nodeName, includeInactive)) return n;
    return nullptr;
}

std::string Node::Path() const {
    std::string p = name;
    for (const Node* n = parent_; n; n = n->parent_) p = n->name + "/" + p;
    return p;
}

Node* Node::Root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A node without a parent counts as having an active one; if it is no world root either, it is
    // not live and only the flag changes.
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    bool parentLive = parent_ ? parent_->live_ : worldRoot_;
    RefreshActive(parentActive, parentLive);
}

void Node::MakeWorldRoot() {
    worldRoot_ = true;
    RefreshActive(true, true);
}

void Node::RefreshActive(bool parentActive, bool parentLive) {
    bool newLive = worldRoot_ || parentLive;
    bool newActive = newLive && parentActive && activeSelf_ && !pendingDestroy_;
    bool changed = newActive != activeInHierarchy_ || newLive != live_;
    live_ = newLive;
    // Stopping here relies on the children already matching this node's flags. Showing a node
    // under a hidden parent ends here too: activeSelf_ is remembered and takes effect when the
    // parent is shown.
    if (!changed) return;
    if (newActive && !activeInHierarchy_) {
        activeInHierarchy_ = true;
        // The size is read again on each pass because Awake may add components. One added that way
        // is awoken and enabled by AttachComponent, and the flags keep it from being notified
        // twice. The loop ends if a callback hides the node.
        for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
            Behaviour* c = components_[i].get();
            if (c->destroyed_) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (activeInHierarchy_) NotifyEnable(c);
        }
    } else if (!newActive && activeInHierarchy_) {
        activeInHierarchy_ = false;
        for (size_t i = 0; i < components_.size(); ++i) NotifyDisable(components_[i].get());
    }
    // Passes the members rather than the values computed above, since a callback may have changed
    // them meanwhile.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(activeInHierarchy_, live_);
}

void Node::NotifyEnable(Behaviour* c) {
    if (c->enabledNotified_ || !c->enabled_ || !activeInHierarchy_ || c->destroyed_) return;
    // Set before the call, so a nested notification from OnEnable does nothing. Together with
    // NotifyDisable it keeps the two callbacks strictly alternating.
    c->enabledNotified_ = true;
    c->OnEnable();
}

void Node::NotifyDisable(Behaviour* c) {
    if (!c->enabledNotified_) return;
    c->enabledNotified_ = false;
    // Hiding the owner ends its routines and pending delayed actions.
    RoutineScheduler::Get().StopOwner(c);
    c->OnDisable();
}

Affine Node::LocalMatrix() const {
    Vec2 t = localPosition.xy();
    if (hasRect && parent_ && parent_->hasRect) {
        Rect pr = parent_->LocalRect();
        Vec2 amin{pr.x + anchorMin.x * pr.w, pr.y + anchorMin.y * pr.h};
        Vec2 amax{pr.x + anchorMax.x * pr.w, pr.y + anchorMax.y * pr.h};
        // The reference point lies between the anchors at the pivot's fraction. In a 200 x 100
        // parent with centred pivot and both anchors at (1, 1) it is (100, 50); a localPosition of
        // (-10, -10) puts the pivot at (90, 40).
        Vec2 ref{Lerp(amin.x, amax.x, pivot.x), Lerp(amin.y, amax.y, pivot.y)};
        t = ref + t;
    }
    return Affine::TRS(t, localRotation, localScale);
}

Affine Node::WorldMatrix() const {
    Affine m = LocalMatrix();
    // Each parent multiplies from the left, so the innermost transform is applied first.
    for (const Node* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
    return m;
}

Vec3 Node::Position() const {
    Vec2 p = WorldMatrix().Apply({0, 0});
    float z = localPosition.z;
    for (const Node* n = parent_; n; n = n->parent_) z += n->localPosition.z;
    return {p.x, p.y, z};
}

void Node::SetPosition(Vec3 world) {
    Vec2 local = world.xy();
    if (parent_) local = parent_->WorldMatrix().Inverse().Apply(world.xy());
    // Undo the anchor reference so the pivot lands on the world point.
    if (hasRect && parent_ && parent_->hasRect) {
        Vec2 before = LocalMatrix().Apply({0, 0});
        // Adds only the distance still to go in the parent's space: with localPosition.x = -10,
        // the pivot at 90 and a target of 95, the new value is -5.
        local = localPosition.xy() + (local - before);
    }
    float zParents = 0;
    for (const Node* n = parent_; n; n = n->parent_) zParents += n->localPosition.z;
    localPosition = {local.x, local.y, world.z - zParents};
}

Vec2 Node::LossyScale() const {
    Vec2 s = localScale;
    // Multiplies per axis and ignores rotation, so under rotated parents the result is not the
    // true extent along world axes.
    for (const Node* p = parent_; p; p = p->parent_) s = {s.x * p->localScale.x, s.y * p->localScale.y};
    return s;
}

Vec2 Node::RectSize() const {
    Vec2 size = sizeDelta;
    if (parent_ && parent_->hasRect) {
        Vec2 ps = parent_->RectSize();
        // Anchors that coincide make sizeDelta the size itself. Anchors 0 and 1 in a parent 200
        // wide with sizeDelta.x = -20 give 180.
        size.x += (anchorMax.x - anchorMin.x) * ps.x;
        size.y += (anchorMax.y - anchorMin.y) * ps.y;
    }
    return size;
}

Rect Node::LocalRect() const {
    Vec2 s = RectSize();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 Node::OffsetMin() const {
    // Uses sizeDelta, not RectSize: offsets are measured from the anchors, so the parent's size
    // does not enter.
    return {localPosition.x - sizeDelta.x * pivot.x, localPosition.y - sizeDelta.y * pivot.y};
}

Vec2 Node::OffsetMax() const {
    return {localPosition.x + sizeDelta.x * (1 - pivot.x), localPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void Node::SetOffsetMin(Vec2 v) {
    // Moves the lower-left corner and keeps the upper-right one. With width 100, pivot 0.5 and
    // position 0, going from -50 to -70 is a change of -20: the width becomes 120 and the position
    // -10, so the right edge stays at 50.
    Vec2 change = v - OffsetMin();
    sizeDelta = sizeDelta - change;
    localPosition.x += change.x * (1 - pivot.x);
    localPosition.y += change.y * (1 - pivot.y);
}

void Node::SetOffsetMax(Vec2 v) {
    Vec2 change = v - OffsetMax();
    sizeDelta = sizeDelta + change;
    // Mirror case: the position moves by the pivot's share of the growth, so with pivot 0 it stays
    // put and only the size changes.
    localPosition.x += change.x * pivot.x;
    localPosition.y += change.y * pivot.y;
}

void Node::SetStretch() {
    hasRect = true;
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    localPosition.x = localPosition.y = 0;
}

Behaviour* Node::AttachComponent(std::unique_ptr<Behaviour> component) {
    Behaviour* raw = component.get();
    raw->node_ = this;
    components_.push_back(std::move(component));
    // On an inactive node Awake is left to RefreshActive. A disabled component on an active node
    // gets Awake but not OnEnable.
    if (activeInHierarchy_) {
        raw->awoken_ = true;
        raw->Awake();
        NotifyEnable(raw);
    }
    return raw;
}

void Node::RemoveComponent(Behaviour* component) {
    if (!component || component->destroyed_) return;
    NotifyDisable(component);
    // A component that was never awoken gets no OnDestroy.
    if (component->awoken_) component->OnDestroy();
    component->destroyed_ = true;
    // Needed again after NotifyDisable, because OnDisable and OnDestroy can still start routines
    // while the node is active.
    RoutineScheduler::Get().StopOwner(component);
    EventBus::Get().UnregisterOwner(component);
    // The object stays in components_ until late work runs, so code further up the call stack may
    // still be inside it; lookups skip it through destroyed_.
    Engine::Get().QueueComponentRemoval(this, component);
}

void Node::Destroy() {
    if (pendingDestroy_) return;
    Engine::Get().QueueDestroy(this);
}

void Node::RunDestroyCallbacks() {
    // Children are told before their parent. The destroyed_ flag keeps a second pass, for instance
    // over a child that was queued along with its ancestor, from repeating OnDestroy.
    for (auto& ch : children_) ch->RunDestroyCallbacks();
    for (auto& c : components_) {
        if (c->destroyed_) continue;
        if (c->awoken_) c->OnDestroy();
        c->destroyed_ = true;
        RoutineScheduler::Get().StopOwner(c.get());
        EventBus::Get().UnregisterOwner(c.get());
    }
}

void Node::DestroyImmediate() {
    pendingDestroy_ = true;
    // OnDisable must go out before the destroy callbacks, and pendingDestroy_ is set first so that
    // nothing can show the node again.
    if (activeInHierarchy_) RefreshActive(false, live_);
    RunDestroyCallbacks();
    std::unique_ptr<Node> self = Detach();
    self.reset();  // deletes this node (when it was owned by a parent or the engine)
}

void Node::DontDestroyOnLoad() {
    Node* persistent = Engine::Get().PersistentRoot();
    if (Root() == persistent) return;
    // Climbs to the branch just below the root, so the whole branch moves: called on C in
    // Scene/A/B/C, it moves A.
    Node* top = this;
    while (top->parent_ && top->parent_->parent_) top = top->parent_;  // below the scene root
    top->SetParent(persistent, true);
}

void Node::CollectActive(std::vector<Behaviour*>& out) {
    // An inactive node has no active descendants, so the whole branch can be skipped.
    if (!activeInHierarchy_) return;
    for (auto& c : components_)
        if (c->enabledNotified_ && !c->destroyed_) out.push_back(c.get());
    for (auto& ch : children_) ch->CollectActive(out);
}

}  // namespace engine
