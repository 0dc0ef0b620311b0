/*
 * Keeps one flat list of listeners for all event ids, and a separate queue of deferred work.
 * Removal during a post only marks an entry, because posting_ counts the loops still walking the
 * list by index; the outermost Post erases marked entries when it ends. The work queue is guarded
 * by a mutex and the listener list is not, so other threads should queue work rather than post
 * events directly.
 */
#include "engine/events/EventBus.h"

#include <algorithm>

namespace engine {

EventBus& EventBus::Get() {
    // Never destroyed: nodes and routines may outlive static destruction order.
    static EventBus* instance = new EventBus();
    return *instance;
}

EventBus::Token EventBus::Register(int eventId, Listener listener, const Behaviour* owner) {
    uint64_t id = nextId_++;
    entries_.push_back({id, eventId, std::move(listener), owner});
    return {id};
}

void EventBus::Unregister(Token token) {
    for (auto& e : entries_)
        if (e.id == token.id) e.removed = true;
    if (!posting_) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

void EventBus::UnregisterOwner(const Behaviour* owner) {
    // A null owner marks entries that belong to no behaviour; matching on it would remove all of
    // those.
    if (!owner) return;
    bool any = false;
    for (auto& e : entries_)
        if (e.owner == owner) e.removed = any = true;
    if (any && !posting_) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

void EventBus::Post(int eventId, int payload) {
    ++posting_;
    // Listeners added while posting wait for the next post; removed ones are skipped.
    size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        if (entries_[i].removed || entries_[i].eventId != eventId) continue;
        Listener copy = entries_[i].listener;  // the vector may grow while it runs
        copy(payload);
    }
    // A post made from inside a listener raises posting_ to 2 and leaves it at 1, so the outer
    // loop's indexes stay valid until it finishes.
    if (--posting_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

void EventBus::Reset() {
    if (posting_) {
        for (auto& e : entries_) e.removed = true;
    } else {
        entries_.clear();
    }
}

size_t EventBus::ListenerCount(int eventId) const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.removed && e.eventId == eventId;
    }));
}

MainThreadDispatcher& MainThreadDispatcher::Get() {
    // Never destroyed: nodes and routines may outlive static destruction order.
    static MainThreadDispatcher* instance = new MainThreadDispatcher();
    return *instance;
}

void MainThreadDispatcher::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

void MainThreadDispatcher::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapping lets the work run unlocked, so an item may call Post itself; what it adds waits
        // for the next Drain.
        batch.swap(queue_);
    }
    for (auto& w : batch) w();
}

size_t MainThreadDispatcher::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace engine
