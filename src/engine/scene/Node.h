#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class ObjectPool;

// 2D affine transform: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine operator*(const Affine& o) const;  // this after o
    Affine Inverse() const;
    static Affine TRS(Vec2 t, float degrees, Vec2 s);
};

// A node of the scene tree: a name, a transform, an optional UI rectangle, components and children.
// UI nodes (hasRect) place their pivot from anchors relative to the parent's rectangle, as
// anchoredPosition (stored in localPosition.x/y) plus the anchor reference point.
class Node {
  public:
    explicit Node(std::string name = "Node");
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string name;

    // --- hierarchy ---
    Node* parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Node* GetChild(int index) const;
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    Node* CreateChild(std::string childName);
    Node* AddChild(std::unique_ptr<Node> child);  // takes ownership; returns the raw pointer
    std::unique_ptr<Node> Detach();               // removes from parent, returns ownership
    void SetParent(Node* newParent, bool worldPositionStays = false);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // "a/b/c" below this node; nullptr when any step is missing.
    Node* Find(std::string_view path) const;
    // Depth-first search of the subtree (this node included) for a node with that name.
    Node* FindDeep(std::string_view nodeName, bool includeInactive = true);
    std::string Path() const;  // from the scene root, "root/a/b"
    Node* Root();

    // --- activity ---
    bool activeSelf() const { return activeSelf_; }
    void SetActive(bool active);
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    bool IsLive() const { return live_; }  // attached under a world root
    void MakeWorldRoot();                  // becomes a live root (scene roots, persistent root)

    // --- transform ---
    Vec3 localPosition{0, 0, 0};
    Vec2 localScale{1, 1};
    float localRotation = 0;  // degrees, counter-clockwise

    Affine LocalMatrix() const;
    Affine WorldMatrix() const;
    Vec3 Position() const;  // world position (z is local z summed)
    void SetPosition(Vec3 world);
    Vec2 LossyScale() const;
    Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }

    // --- UI rectangle ---
    bool hasRect = false;
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 AnchoredPosition() const { return localPosition.xy(); }
    void SetAnchoredPosition(Vec2 p) { localPosition.x = p.x, localPosition.y = p.y; }
    Vec2 RectSize() const;   // resolved against the parent's rectangle
    Rect LocalRect() const;  // own rectangle in own space (pivot at 0, 0)
    Vec2 OffsetMin() const;  // lower-left corner offset from its anchor
    Vec2 OffsetMax() const;  // upper-right corner offset from its anchor
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    void SetStretch();  // anchors 0..1, zero offsets: fills the parent

    // --- drawing order (sprites, canvases) ---
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    // --- components ---
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    Behaviour* AttachComponent(std::unique_ptr<Behaviour> component);
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_ && live_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_ && live_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() {
        for (Node* n = this; n; n = n->parent_)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }
    void RemoveComponent(Behaviour* component);  // deferred like Destroy

    // --- destruction ---
    void Destroy();           // deferred to the end of the frame
    void DestroyImmediate();  // now (the node must not be running code of its own)
    bool IsDestroyed() const { return pendingDestroy_; }
    static void Destroy(Node* n) {
        if (n) n->Destroy();
    }

    // Survives scene changes (moved under the persistent root).
    void DontDestroyOnLoad();

    ObjectPool* pool = nullptr;  // set when the node came from an object pool
    uint64_t id() const { return id_; }

    // Called by the engine: walks the live tree and collects behaviours that are active and enabled.
    void CollectActive(std::vector<Behaviour*>& out);

  private:
    friend class Behaviour;
    friend class Engine;
    void RefreshActive(bool parentActive, bool parentLive);
    void NotifyEnable(Behaviour* c);
    void NotifyDisable(Behaviour* c);
    void RunDestroyCallbacks();

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Behaviour>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool live_ = false;
    bool worldRoot_ = false;
    bool pendingDestroy_ = false;
    uint64_t id_;
};

}  // namespace engine
