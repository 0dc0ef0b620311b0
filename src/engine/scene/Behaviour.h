#pragma once
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

#include "engine/routine/Routine.h"

namespace engine {

class Node;
class LayoutContext;

// Base of every component. Lifecycle: Awake when the node is first active in a live tree,
// OnEnable each time it becomes active and enabled, Start before its first Update, Update /
// FixedUpdate / LateUpdate each frame, OnDisable when hidden, OnDestroy when destroyed.
// Routines and delayed actions started by a behaviour end when it is hidden or destroyed.
class Behaviour {
  public:
    Behaviour() = default;
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour();

    Node* node() const { return node_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    // Registered type name (layouts create components by it).
    virtual const char* TypeName() const { return "Behaviour"; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Reads the component's properties from a layout; report problems through ctx.
    virtual void Deserialize(const nlohmann::json& props, LayoutContext& ctx);
    // Called once the whole layout tree exists, before Awake: bind fields to nodes by path here.
    virtual void Bind(LayoutContext& ctx);

    // Inspection for the driver and tools: the text a component shows, whether it takes input.
    virtual std::optional<std::string> InspectText() const { return std::nullopt; }
    virtual std::optional<bool> InspectInteractable() const { return std::nullopt; }

    // Timed routines owned by this behaviour.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Runs action once after `seconds` of game time, unless this behaviour is hidden or destroyed first.
    RoutineHandle Invoke(std::function<void()> action, float seconds);

  private:
    friend class Node;
    friend class Engine;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;  // OnEnable ran and OnDisable has not
    bool destroyed_ = false;
};

}  // namespace engine
