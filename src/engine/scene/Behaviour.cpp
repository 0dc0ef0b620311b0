/*
 * Ties a component to the services that work for it, with the component's own pointer as the key.
 * Routines started here are filed under that pointer, and the destructor withdraws it from the
 * scheduler, the event bus and the engine's frame loop so that none of them keeps a dead owner.
 */
#include "engine/scene/Behaviour.h"

#include "engine/events/EventBus.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

namespace engine {

Behaviour::~Behaviour() {
    RoutineScheduler::Get().StopOwner(this);
    EventBus::Get().UnregisterOwner(this);
    Engine::Get().NoteBehaviourGone(this);
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // With no node yet there is nobody to notify; the stored flag is read when the node activates.
    if (!node_) return;
    if (value)
        node_->NotifyEnable(this);
    else
        node_->NotifyDisable(this);
}

bool Behaviour::IsActiveAndEnabled() const {
    return node_ && enabled_ && !destroyed_ && node_->ActiveInHierarchy();
}

void Behaviour::Deserialize(const nlohmann::json&, LayoutContext&) {}
void Behaviour::Bind(LayoutContext&) {}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // A hidden behaviour cannot run routines: they would end at once anyway.
    if (!IsActiveAndEnabled()) return {};
    return RoutineScheduler::Get().Start(std::move(routine), this);
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    RoutineScheduler::Get().Stop(handle);
}
void Behaviour::StopAllRoutines() {
    RoutineScheduler::Get().StopOwner(this);
}

namespace {
// Parameters are by value so they live in the coroutine frame; references could dangle once the
// first co_await suspends.
Routine DelayedAction(std::function<void()> action, float seconds) {
    co_await WaitForSeconds(seconds);
    action();
}
}  // namespace

RoutineHandle Behaviour::Invoke(std::function<void()> action, float seconds) {
    return StartRoutine(DelayedAction(std::move(action), seconds));
}

}  // namespace engine
