/*
 * Drives each frame from one snapshot of active behaviours, taken from the scene root and then the
 * persistent root, and calls into them phase by phase through raw pointers. Destruction is split
 * in two: queueing a node hides it at once, and the late work at the end of the frame frees it,
 * when the loop no longer walks the snapshot. A behaviour freed earlier than that is recorded so
 * the loop skips it. Queues hold node ids, which are looked up again before use.
 */
#include "engine/scene/Engine.h"

#include <algorithm>

#include "engine/events/EventBus.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"
#include "engine/time/GameTime.h"
#include "engine/tween/Tween.h"

namespace engine {

Engine& Engine::Get() {
    // Never destroyed: nodes and routines may outlive static destruction order.
    static Engine* instance = new Engine();
    return *instance;
}

Node* Engine::PersistentRoot() {
    if (!persistentRoot_) {
        persistentRoot_ = std::make_unique<Node>("DontDestroyOnLoad");
        persistentRoot_->MakeWorldRoot();
    }
    return persistentRoot_.get();
}

Node* Engine::SceneRoot() {
    // While Reset runs no new root is made, so callers can get nullptr here.
    if (!sceneRoot_ && !resetting_) {
        sceneRoot_ = std::make_unique<Node>("Scene");
        sceneRoot_->MakeWorldRoot();
    }
    return sceneRoot_.get();
}

void Engine::SetSceneRoot(std::unique_ptr<Node> root) {
    if (sceneRoot_) {
        std::unique_ptr<Node> old = std::move(sceneRoot_);
        old->pendingDestroy_ = true;
        // Hide, then destroy callbacks, then free: OnDisable comes before OnDestroy, and both run
        // while the tree's nodes still exist.
        old->RefreshActive(false, true);
        old->RunDestroyCallbacks();
        old.reset();
    }
    sceneRoot_ = std::move(root);
    if (sceneRoot_) sceneRoot_->MakeWorldRoot();
}

std::unique_ptr<Node> Engine::TakeRoot(Node* root) {
    if (sceneRoot_.get() == root) return std::move(sceneRoot_);
    if (persistentRoot_.get() == root) return std::move(persistentRoot_);
    return nullptr;
}

std::vector<Node*> Engine::Roots() const {
    std::vector<Node*> r;
    if (sceneRoot_) r.push_back(sceneRoot_.get());
    if (persistentRoot_) r.push_back(persistentRoot_.get());
    return r;
}

void Engine::QueueDestroy(Node* node) {
    if (!node || node->pendingDestroy_) return;
    // Set before RefreshActive, which reads this flag to turn the node inactive. It also makes a
    // second call return early, so a node is queued once.
    node->pendingDestroy_ = true;
    // Hidden at once: a destroyed object stops updating and drawing in this frame already.
    if (node->activeInHierarchy_) node->RefreshActive(false, node->live_);
    destroyQueue_.push_back(node->id());
}

void Engine::QueueComponentRemoval(Node* node, Behaviour* component) {
    componentRemovals_.emplace_back(node->id(), component);
}

void Engine::RunLate(std::function<void()> work) {
    lateWork_.push_back(std::move(work));
}

int Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    hooks_.push_back({nextHookId_, phase, std::move(hook)});
    return nextHookId_++;
}

void Engine::RemoveFrameHook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Engine::RunHooks(FramePhase phase) {
    for (size_t i = 0; i < hooks_.size(); ++i)
        if (hooks_[i].phase == phase) {
            // Called through a copy, because the hook may add or remove hooks and so move or
            // destroy the stored function.
            auto fn = hooks_[i].fn;
            fn();
        }
}

void Engine::Frame(double realDt) {
    GameTime& t = Time();
    int fixedSteps = t.BeginFrame(realDt);

    MainThreadDispatcher::Get().Drain();
    RunHooks(FramePhase::Input);
    RunHooks(FramePhase::PreUpdate);

    active_.clear();
    // Behaviours that become active later in this frame are not in the snapshot; their Start and
    // Update wait for the next one.
    for (Node* root : Roots()) root->CollectActive(active_);
    iterating_ = true;
    gone_.clear();
    auto alive = [this](Behaviour* b) {
        // The lookup in gone_ must come first: a behaviour found there is already freed, and
        // calling a method on it would read dead memory.
        return (gone_.empty() || !gone_.count(b)) && b->IsActiveAndEnabled();
    };
    // Start has its own pass, so the whole snapshot is started before the first Update runs.
    for (Behaviour* b : active_)
        if (!b->started_ && alive(b)) {
            b->started_ = true;
            b->Start();
        }
    for (Behaviour* b : active_)
        if (alive(b)) b->Update();

    RoutineScheduler::Get().Tick();
    TweenManager::Get().Tick(t.deltaTime, t.unscaledDeltaTime);
    RunHooks(FramePhase::PostTweens);

    // With fixedSteps = 2 the order is FixedUpdate, fixed routines, FixedUpdate, fixed routines;
    // with 0 the phase is skipped.
    for (int s = 0; s < fixedSteps; ++s) {
        for (Behaviour* b : active_)
            if (alive(b)) b->FixedUpdate();
        RoutineScheduler::Get().TickFixedStep();
    }
    for (Behaviour* b : active_)
        if (alive(b)) b->LateUpdate();
    iterating_ = false;
    gone_.clear();

    ProcessLateWork();
    RunHooks(FramePhase::PostLate);
}

void Engine::ProcessLateWork() {
    // Late work can queue more late work (a scene load destroying objects): drain until quiet.
    for (int guard = 0; guard < 16; ++guard) {
        if (lateWork_.empty() && destroyQueue_.empty() && componentRemovals_.empty()) break;
        auto work = std::move(lateWork_);
        lateWork_.clear();
        for (auto& w : work) w();

        auto removals = std::move(componentRemovals_);
        componentRemovals_.clear();
        for (auto& [nodeId, comp] : removals) {
            Node* n = FindNodeById(nodeId);
            if (!n) continue;
            std::erase_if(n->components_, [comp](auto& c) { return c.get() == comp; });
        }

        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (uint64_t id : queue) {
            Node* n = FindNodeById(id);  // gone already when an ancestor went first
            if (!n) continue;
            // Callbacks run before Detach so components can still reach their parents in
            // OnDestroy.
            n->RunDestroyCallbacks();
            std::unique_ptr<Node> owned = n->Detach();
            owned.reset();
        }
    }
}

void Engine::Reset() {
    resetting_ = true;
    TweenManager::Get().KillAll();  // first, so tearing down thousands of nodes finds no tweens
    for (auto* root : {&sceneRoot_, &persistentRoot_}) {
        if (!*root) continue;
        (*root)->pendingDestroy_ = true;
        (*root)->RefreshActive(false, true);
        (*root)->RunDestroyCallbacks();
        root->reset();
    }
    // Cleared after the roots, since their callbacks may have queued work for nodes that are now
    // gone.
    destroyQueue_.clear();
    componentRemovals_.clear();
    lateWork_.clear();
    RoutineScheduler::Get().Clear();
    // Catches tweens started by callbacks during the teardown.
    TweenManager::Get().KillAll();
    EventBus::Get().Reset();
    resetting_ = false;
}

Node* Engine::FindNodeById(uint64_t id) const {
    auto it = nodes_.find(id);
    return it == nodes_.end() ? nullptr : it->second;
}

void Engine::RegisterNode(Node* n) {
    nodes_[n->id()] = n;
}
void Engine::UnregisterNode(Node* n) {
    nodes_.erase(n->id());
}

void Engine::NoteBehaviourGone(Behaviour* b) {
    // Only the loops in Frame hold raw pointers that can go stale, so nothing is recorded outside
    // them.
    if (iterating_) gone_.insert(b);
}

}  // namespace engine
