/*
 * Runs coroutines cooperatively: a routine runs until it waits, and Tick or TickFixedStep resumes
 * it once its condition holds. The wait functions build a condition, which Ready reads from the
 * coroutine's promise or, for timed waits, from the copy Resume puts in the entry. A Routine owns
 * its frame until Release hands it to the scheduler, which then has to destroy it. Stopping flags
 * an entry, and Compact erases it once its frame is gone.
 */
#include "engine/routine/Routine.h"

#include <algorithm>

#include "engine/time/GameTime.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // A coroutine handle does not free its frame by itself, so the old one is destroyed before
        // the new one is taken.
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

// Awaiting a routine moves its frame to the scheduler and runs it at once, inside the parent's
// await. Even a child that finishes right there leaves the parent suspended until a later Tick
// finds it no longer running.
void Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    WaitCondition c;
    c.kind = WaitCondition::Kind::Child;
    c.child = RoutineScheduler::Get().StartChild(Release(), parent);
    parent.promise().wait = std::move(c);
}

namespace {
WaitAwaiter Make(WaitCondition::Kind kind, double until) {
    WaitAwaiter w;
    w.cond.kind = kind;
    w.cond.until = until;
    return w;
}
}  // namespace

// The deadline is fixed when this is called, not when the result is awaited: at time 10, a wait of
// 0.5 ends at 10.5.
WaitAwaiter WaitForSeconds(float seconds) {
    return Make(WaitCondition::Kind::GameSeconds, Time().time + seconds);
}
WaitAwaiter WaitForSecondsUnscaled(float seconds) {
    return Make(WaitCondition::Kind::UnscaledSeconds, Time().unscaledTime + seconds);
}
WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return Make(WaitCondition::Kind::RealSeconds, Time().realtimeSinceStartup + seconds);
}
WaitAwaiter NextFrame() {
    WaitAwaiter w = Make(WaitCondition::Kind::NextFrame, 0);
    w.cond.frame = Time().frameCount;
    return w;
}
WaitAwaiter WaitForFixedUpdate() {
    return Make(WaitCondition::Kind::FixedStep, 0);
}
WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    WaitAwaiter w = Make(WaitCondition::Kind::Predicate, 0);
    w.cond.predicate = std::move(predicate);
    return w;
}
WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return WaitUntil([p = std::move(predicate)] { return !p(); });
}

RoutineScheduler& RoutineScheduler::Get() {
    // Never destroyed: nodes and routines may outlive static destruction order.
    static RoutineScheduler* instance = new RoutineScheduler();
    return *instance;
}

RoutineScheduler::Entry* RoutineScheduler::FindEntry(uint64_t id) {
    for (auto& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}
const RoutineScheduler::Entry* RoutineScheduler::FindEntry(uint64_t id) const {
    for (auto& e : entries_)
        if (e.id == id) return &e;
    return nullptr;
}

RoutineHandle RoutineScheduler::Start(Routine routine, Behaviour* owner) {
    if (!routine.Valid()) return {};
    uint64_t id = nextId_++;
    entries_.push_back({id, routine.Release(), owner});
    Resume(entries_.size() - 1);  // runs up to its first wait, as callers expect
    Compact();
    return {id};
}

uint64_t RoutineScheduler::StartChild(Routine::Handle child, Routine::Handle parent) {
    Behaviour* owner = nullptr;
    uint64_t parentId = 0;
    // The child takes over the parent's owner, so StopOwner reaches it, and records the parent's
    // id for Stop.
    for (auto& e : entries_)
        if (e.handle == parent) owner = e.owner, parentId = e.id;
    uint64_t id = nextId_++;
    entries_.push_back({id, child, owner});
    entries_.back().parentId = parentId;
    Resume(entries_.size() - 1);
    return id;
}

void RoutineScheduler::Resume(size_t index) {
    Routine::Handle h = entries_[index].handle;
    uint64_t id = entries_[index].id;
    if (!h || entries_[index].stopped) return;
    entries_[index].running = true;
    h.promise().wait = {};
    ++depth_;
    h.resume();
    --depth_;
    // The vector may have grown meanwhile, but entries never move while a routine runs
    // (Compact waits for depth 0), so the index still names this entry.
    Entry* e = &entries_[index];
    (void)id;
    e->running = false;
    if (!h.done()) {
        e->kind = h.promise().wait.kind;
        e->until = h.promise().wait.until;
    }
    // Stop only flags a routine that is running, since its frame cannot be destroyed then; the
    // destroy happens here once it has suspended.
    if (h.done() || e->stopped) {
        h.destroy();
        e->handle = {};
        e->stopped = true;
    }
}

// fixedPhase splits the waits between the two ticks: FixedStep is ready only in TickFixedStep, the
// others only in Tick, so predicates are not called in the fixed phase.
bool RoutineScheduler::Ready(const Entry& e, bool fixedPhase) const {
    const GameTime& t = Time();
    // Forgives rounding in the clocks: a deadline of 1.0 is already met at 0.9999995.
    constexpr double eps = 1e-6;
    // Timed waits are decided from the entry alone, without touching the coroutine frame.
    switch (e.kind) {
        case WaitCondition::Kind::GameSeconds: return !fixedPhase && t.time + eps >= e.until;
        case WaitCondition::Kind::UnscaledSeconds: return !fixedPhase && t.unscaledTime + eps >= e.until;
        case WaitCondition::Kind::RealSeconds: return !fixedPhase && t.realtimeSinceStartup + eps >= e.until;
        default: break;
    }
    const WaitCondition& w = e.handle.promise().wait;
    switch (w.kind) {
        case WaitCondition::Kind::None:
            return !fixedPhase;
        case WaitCondition::Kind::GameSeconds:
            return !fixedPhase && t.time + eps >= w.until;
        case WaitCondition::Kind::UnscaledSeconds:
            return !fixedPhase && t.unscaledTime + eps >= w.until;
        case WaitCondition::Kind::RealSeconds:
            return !fixedPhase && t.realtimeSinceStartup + eps >= w.until;
        case WaitCondition::Kind::NextFrame:
            // A wait begun in frame 10 ends in frame 11, even if Tick runs twice in frame 10.
            return !fixedPhase && t.frameCount > w.frame;
        case WaitCondition::Kind::FixedStep:
            return fixedPhase;
        case WaitCondition::Kind::Predicate:
            return !fixedPhase && (!w.predicate || w.predicate());
        case WaitCondition::Kind::Child:
            return !fixedPhase && !IsRunning({w.child});
    }
    return false;
}

void RoutineScheduler::Tick() {
    // Routines started during the pass are appended beyond n and have already run to their first
    // wait, so they are checked from the next pass on. A child lies after its parent, so when it
    // ends in this pass the parent goes on in the next Tick.
    size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.stopped || !e.handle || e.running) continue;
        if (Ready(e, false)) Resume(i);
    }
    Compact();
}

void RoutineScheduler::TickFixedStep() {
    ++fixedSteps_;
    size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.stopped || !e.handle || e.running) continue;
        if (Ready(e, true)) Resume(i);
    }
    Compact();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Entry* e = FindEntry(handle.id);
    if (!e || e->stopped) return;
    e->stopped = true;
    if (!e->running && e->handle) {
        e->handle.destroy();
        e->handle = {};
    }
    // Children of a stopped routine stop with it.
    std::vector<uint64_t> children;
    for (auto& c : entries_)
        if (c.parentId == handle.id && !c.stopped) children.push_back(c.id);
    // The ids were collected first because a nested Stop may erase entries, which would break a
    // loop over them.
    for (uint64_t c : children) Stop({c});
    Compact();
}

// Children carry their parent's owner, so no walk down the tree is needed. A null owner is
// ignored, which leaves routines without an owner running.
void RoutineScheduler::StopOwner(const Behaviour* owner) {
    if (!owner) return;
    for (auto& e : entries_) {
        if (e.owner != owner || e.stopped) continue;
        e.stopped = true;
        if (!e.running && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    }
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    // Ended routines are erased and ids count upward, so an old handle finds no entry rather than
    // another routine.
    const Entry* e = FindEntry(handle.id);
    return e && !e->stopped && e->handle;
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const Entry& e) { return !e.stopped && e.handle; }));
}

void RoutineScheduler::Compact() {
    if (depth_ > 0) return;  // never move entries while a routine is on the stack
    std::erase_if(entries_, [](const Entry& e) { return e.stopped && !e.running && !e.handle; });
}

void RoutineScheduler::Clear() {
    // Entries hold plain handles, so erasing them alone would leak the frames.
    for (auto& e : entries_)
        if (e.handle && !e.running) e.handle.destroy();
    entries_.clear();
}

}  // namespace engine
