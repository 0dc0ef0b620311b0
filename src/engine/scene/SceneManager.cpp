/*
 * Replaces the whole scene tree, with at most one request pending at a time. LoadScene queues
 * Advance for the late phase, while LoadSceneAsync lets the per-frame hook call it, one step per
 * frame. Advance builds the new root, waits until activation is allowed, then hands it to
 * Activate, which swaps the tree and tells the listeners.
 */
#include "engine/scene/SceneManager.h"

#include "engine/events/EventBus.h"
#include "engine/layout/Layout.h"
#include "engine/log/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

namespace engine {

SceneManager& SceneManager::Get() {
    static SceneManager* instance = new SceneManager();
    return *instance;
}

namespace {
// Errors do not always mean failure: the text is handed back even when a usable root was built,
// and a null result is what stops the load.
std::unique_ptr<Node> BuildFromLayout(const std::string& name, std::string* error) {
    LayoutResult r = Layout::Instantiate("Scenes/" + name);
    if (!r.ok()) {
        if (error) *error = r.ErrorText();
        if (!r.root) return nullptr;
    }
    r.root->name = name;
    return std::move(r.root);
}
}  // namespace

void SceneManager::EnsureHook() {
    if (hook_) return;
    hook_ = Engine::Get().AddFrameHook(FramePhase::PostLate, [this] { Advance(); });
}

void SceneManager::LoadScene(const std::string& name) {
    if (pending_) return;
    EnsureHook();
    pending_ = std::make_unique<Pending>();
    pending_->name = name;
    pending_->step = 2;  // build and activate in this frame's late phase
    Engine::Get().RunLate([this] { Advance(); });
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (pending_) return pending_->op ? pending_->op : std::make_shared<AsyncOperation>();
    EnsureHook();
    pending_ = std::make_unique<Pending>();
    pending_->name = name;
    pending_->op = std::make_shared<AsyncOperation>();
    return pending_->op;
}

void SceneManager::Advance() {
    // The queued call and the frame hook can both arrive here for one load; the later one finds
    // nothing pending.
    if (!pending_) return;
    Pending& p = *pending_;
    // An asynchronous load takes three calls: the first reports 0.3, the second builds and reports
    // 0.9, the third activates if allowed.
    if (p.step < 2) {
        // Asynchronous loads spread over frames so a loading bar can follow them.
        if (p.step == 0) {
            if (p.op) p.op->progress = 0.3f;
            ++p.step;
            return;
        }
        std::string error;
        p.built = (builder_ ? builder_ : BuildFromLayout)(p.name, &error);
        if (!error.empty()) lastError_ = error, LogError("scene \"{}\": {}", p.name, error);
        if (p.op) p.op->progress = 0.9f;
        ++p.step;
        return;
    }
    // While activation is held back the request stays pending, so IsLoading remains true and new
    // loads are not started.
    if (p.op && !p.op->allowSceneActivation) return;
    // Only a synchronous load builds here. An asynchronous one whose build gave no root is not
    // built a second time.
    if (!p.built && !p.op) {
        std::string error;
        p.built = (builder_ ? builder_ : BuildFromLayout)(p.name, &error);
        if (!error.empty()) lastError_ = error, LogError("scene \"{}\": {}", p.name, error);
    }
    // The request is taken out before activation so that a listener or the completed callback can
    // already ask for the next scene.
    std::unique_ptr<Pending> done = std::move(pending_);
    if (!done->built) {
        if (done->op) done->op->isDone = true;
        return;  // the old scene stays; the error was logged
    }
    Activate(std::move(done->built), done->name);
    if (done->op) {
        done->op->progress = 1;
        done->op->isDone = true;
        if (done->op->completed) done->op->completed();
    }
}

// The old tree goes first and the event bus is reset before the new tree is installed, so
// subscriptions made by the new scene are not wiped. Unload listeners run between the two, when
// there is no scene root.
void SceneManager::Activate(std::unique_ptr<Node> root, const std::string& name) {
    std::string old = active_;
    Engine::Get().SetSceneRoot(nullptr);
    EventBus::Get().Reset();
    for (size_t i = 0; i < listeners_.size(); ++i)
        if (!listeners_[i].loaded && !old.empty()) listeners_[i].fn(old);
    active_ = name;
    Engine::Get().SetSceneRoot(std::move(root));
    for (size_t i = 0; i < listeners_.size(); ++i)
        if (listeners_[i].loaded) listeners_[i].fn(name);
}

int SceneManager::AddLoadedListener(Listener l) {
    // Both kinds of listener draw ids from one counter, so RemoveListener needs no kind.
    listeners_.push_back({nextId_, true, std::move(l)});
    return nextId_++;
}
int SceneManager::AddUnloadedListener(Listener l) {
    listeners_.push_back({nextId_, false, std::move(l)});
    return nextId_++;
}
void SceneManager::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const L& l) { return l.id == id; });
}

void SceneManager::Reset() {
    pending_.reset();
    active_.clear();
    listeners_.clear();
    if (hook_) Engine::Get().RemoveFrameHook(hook_);
    // Zero means no hook, so the next load registers one again. The builder and the last error
    // survive a reset.
    hook_ = 0;
}

}  // namespace engine
