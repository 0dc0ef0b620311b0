#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Node;

// Reuses instances of one layout instead of building and destroying them again. A spawned
// instance carries its pool in Node::pool; Despawn hides it and keeps it for the next Spawn.
// Instances belong to the tree they were spawned into, so a scene unload destroys them and
// the pool forgets them (it tracks node ids, never dangling pointers).
class ObjectPool {
  public:
    explicit ObjectPool(std::string layoutPath);
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // The app-wide pool of a layout, created on first use and kept for the whole run.
    static ObjectPool& Of(const std::string& layoutPath);

    // A free instance (or a new one) under parent, shown, at local position localPosition.
    // nullptr when the layout cannot be built (the error is logged and kept in LastError()).
    Node* Spawn(Node* parent, Vec3 localPosition = {});
    // Back to its pool when it came from one; otherwise destroyed (the end of a plain object).
    static void Despawn(Node* node);

    const std::string& LayoutPath() const { return layoutPath_; }
    int Count();      // instances still alive, busy or free
    int FreeCount();  // of which hidden and ready for reuse
    const std::string& LastError() const { return lastError_; }
    // Forgets every instance (they stay in their trees as plain objects).
    void Clear();

    // Drops every app-wide pool's instances (a new run of the game).
    static void ClearAll();

  private:
    struct Entry {
        uint64_t nodeId;
        bool free;
    };
    void Prune();
    void Release(Node* node);

    std::string layoutPath_;
    std::vector<Entry> entries_;
    std::string lastError_;
};

}  // namespace engine
