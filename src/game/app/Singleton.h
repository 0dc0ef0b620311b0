#pragma once
#include <cstdint>

#include "engine/layout/Layout.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

namespace tessaline {

// Base of a scene component of which one instance is wanted: the first becomes Instance, a
// later copy destroys its object at once. A top-level object survives scene changes when
// dontDestroyOnLoad is set (a template setting; screen controllers of one scene clear it).
// Derived classes put their own creation work in OnAwake.
template <class T>
class Singleton : public engine::Behaviour {
  public:
    static inline T* Instance = nullptr;
    bool dontDestroyOnLoad = true;

    void Deserialize(const nlohmann::json& props, engine::LayoutContext& ctx) override {
        dontDestroyOnLoad = ctx.Bool(props, "dontDestroyOnLoad", dontDestroyOnLoad);
    }

    void Awake() override {
        if (Instance && Instance != this) {
            node()->Destroy();
            return;
        }
        Instance = static_cast<T*>(this);
        engine::Node* parent = node()->parent();
        if (dontDestroyOnLoad && (!parent || !parent->parent())) {
            // Moved after the wake-up pass: the tree is being walked while we wake.
            uint64_t id = node()->id();
            engine::Engine::Get().RunLate([id] {
                if (engine::Node* n = engine::Engine::Get().FindNodeById(id)) n->DontDestroyOnLoad();
            });
        }
        OnAwake();
    }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

  protected:
    virtual void OnAwake() {}
};

}  // namespace tessaline
