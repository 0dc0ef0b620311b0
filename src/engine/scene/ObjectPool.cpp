/*
 * Keeps hidden nodes built from one layout so that later spawns can take them up again. Spawn
 * reuses a free entry or instantiates the layout, and marks each new root with its pool; Despawn
 * follows that mark back to Release, which hides the node and frees its entry. Entries hold ids
 * that are looked up through the engine, so Prune has to run before entries are counted or reused.
 */
#include "engine/scene/ObjectPool.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/layout/Layout.h"
#include "engine/log/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// Never destroyed: pooled nodes may outlive static destruction order.
std::map<std::string, std::unique_ptr<ObjectPool>>& SharedPools() {
    static auto* pools = new std::map<std::string, std::unique_ptr<ObjectPool>>();
    return *pools;
}
}  // namespace

ObjectPool::ObjectPool(std::string layoutPath) : layoutPath_(std::move(layoutPath)) {}

ObjectPool::~ObjectPool() {
    Clear();
}

ObjectPool& ObjectPool::Of(const std::string& layoutPath) {
    auto& pools = SharedPools();
    auto it = pools.find(layoutPath);
    if (it == pools.end()) it = pools.emplace(layoutPath, std::make_unique<ObjectPool>(layoutPath)).first;
    return *it->second;
}

void ObjectPool::ClearAll() {
    for (auto& [path, pool] : SharedPools()) pool->Clear();
}

// Drops entries whose id no longer resolves or whose node is already destroyed. Without this,
// Spawn could pick a free entry that has no live node behind it.
void ObjectPool::Prune() {
    std::erase_if(entries_, [](const Entry& e) {
        Node* n = Engine::Get().FindNodeById(e.nodeId);
        return !n || n->IsDestroyed();
    });
}

Node* ObjectPool::Spawn(Node* parent, Vec3 localPosition) {
    Prune();
    Node* node = nullptr;
    for (auto& e : entries_) {
        if (!e.free) continue;
        e.free = false;
        node = Engine::Get().FindNodeById(e.nodeId);
        break;
    }
    if (node) {
        // With a null parent a reused node stays where it was, while a newly built one goes under
        // the scene root.
        if (parent && node->parent() != parent) node->SetParent(parent);
        node->localPosition = localPosition;
        node->SetActive(true);
        return node;
    }
    LayoutResult built = Layout::Instantiate(layoutPath_);
    if (!built.errors.empty()) {
        lastError_ = built.ErrorText();
        LogError("object pool \"{}\": {}", layoutPath_, lastError_);
    }
    // Errors alone do not end the spawn: a layout that reported problems but still produced a root
    // is used.
    if (!built.root) return nullptr;
    built.root->pool = this;
    built.root->localPosition = localPosition;
    Node* target = parent ? parent : Engine::Get().SceneRoot();
    node = target->AddChild(std::move(built.root));
    entries_.push_back({node->id(), false});
    return node;
}

void ObjectPool::Release(Node* node) {
    for (auto& e : entries_)
        if (e.nodeId == node->id()) {
            e.free = true;
            node->SetActive(false);
            return;
        }
    // Not one of ours any more (the pool was cleared): it ends like a plain object.
    node->pool = nullptr;
    node->Destroy();
}

void ObjectPool::Despawn(Node* node) {
    if (!node || node->IsDestroyed()) return;
    if (node->pool)
        node->pool->Release(node);
    else
        node->Destroy();
}

int ObjectPool::Count() {
    Prune();
    return static_cast<int>(entries_.size());
}

int ObjectPool::FreeCount() {
    Prune();
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.free; }));
}

void ObjectPool::Clear() {
    // Cutting the link back makes a later Despawn destroy the node as a plain object instead of
    // reaching this pool, which may be going away.
    for (auto& e : entries_)
        if (Node* n = Engine::Get().FindNodeById(e.nodeId); n && n->pool == this) n->pool = nullptr;
    entries_.clear();
}

}  // namespace engine
