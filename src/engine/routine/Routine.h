#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Behaviour;

// What a suspended routine waits for.
struct WaitCondition {
    enum class Kind {
        None,
        GameSeconds,
        UnscaledSeconds,
        RealSeconds,
        NextFrame,
        FixedStep,
        Predicate,
        Child
    };
    Kind kind = Kind::None;
    double until = 0;                 // target time on the matching clock
    int64_t frame = 0;                // NextFrame: resume on a later frame than this one
    int64_t fixedStep = 0;            // FixedStep: resume after a later fixed step
    std::function<bool()> predicate;  // resume when it returns true
    uint64_t child = 0;               // Child: resume when that routine ended
};

// A timed sequence written top to bottom: `co_await WaitForSeconds(1.1f);`.
// Create it by calling a coroutine function, then hand it to Behaviour::StartRoutine.
class Routine {
  public:
    struct promise_type {
        WaitCondition wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    Handle Release() {
        auto h = h_;
        h_ = {};
        return h;
    }
    bool Valid() const { return static_cast<bool>(h_); }

    // Awaiting a routine inside another runs it as a child with the same owner.
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

  private:
    Handle h_;
};

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// The awaitables. Each stores what it waits for in the promise; the scheduler resumes it.
struct WaitAwaiter {
    WaitCondition cond;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) { h.promise().wait = std::move(cond); }
    void await_resume() const noexcept {}
};
WaitAwaiter WaitForSeconds(float seconds);          // game time (follows timeScale)
WaitAwaiter WaitForSecondsUnscaled(float seconds);  // unscaled time
WaitAwaiter WaitForSecondsRealtime(float seconds);  // real time
WaitAwaiter NextFrame();
WaitAwaiter WaitForFixedUpdate();
WaitAwaiter WaitUntil(std::function<bool()> predicate);
WaitAwaiter WaitWhile(std::function<bool()> predicate);

// Runs every routine; owned by the engine. Routines resume in the order they were started.
class RoutineScheduler {
  public:
    static RoutineScheduler& Get();

    RoutineHandle Start(Routine routine, Behaviour* owner);
    void Stop(RoutineHandle handle);
    void StopOwner(const Behaviour* owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;

    void Tick();           // once per frame, after Update
    void TickFixedStep();  // after each fixed step
    void Clear();

    // Used by Routine::await_suspend for children.
    uint64_t StartChild(Routine::Handle child, Routine::Handle parent);

  private:
    struct Entry {
        uint64_t id;
        Routine::Handle handle;
        Behaviour* owner;
        bool stopped = false;
        bool running = false;
        uint64_t parentId = 0;
        // Copy of the wait's kind and target, so the per-frame check stays in this vector.
        WaitCondition::Kind kind = WaitCondition::Kind::None;
        double until = 0;
    };
    bool Ready(const Entry& e, bool fixedPhase) const;
    void Resume(size_t index);
    void Compact();
    Entry* FindEntry(uint64_t id);
    const Entry* FindEntry(uint64_t id) const;

    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    int64_t fixedSteps_ = 0;
    int depth_ = 0;
    Routine::Handle currentHandle_{};
    Behaviour* currentOwner_ = nullptr;
};

}  // namespace engine
