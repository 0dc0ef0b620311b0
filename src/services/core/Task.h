#pragma once
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace services {

struct Unit {};

// The result of an SDK's asynchronous call. It completes once, with a value or a fault, on the
// thread the SDK finishes on; continuations run right there (or at once when it is already done).
template <typename T = Unit>
class Task {
  public:
    Task() : state_(std::make_shared<State>()) {}

    static Task FromResult(T value) {
        Task t;
        t.SetResult(std::move(value));
        return t;
    }
    static Task FromError(std::string error) {
        Task t;
        t.SetError(std::move(error));
        return t;
    }

    bool IsCompleted() const {
        std::lock_guard lock(state_->mutex);
        return state_->done;
    }
    bool IsFaulted() const {
        std::lock_guard lock(state_->mutex);
        return state_->done && state_->faulted;
    }
    std::string Error() const {
        std::lock_guard lock(state_->mutex);
        return state_->error;
    }
    // The value of a completed, unfaulted task; a default value otherwise.
    T Result() const {
        std::lock_guard lock(state_->mutex);
        return state_->value ? *state_->value : T{};
    }
    // Blocks until completed (tests and shutdown only; game code continues instead).
    void Wait() const {
        std::unique_lock lock(state_->mutex);
        state_->changed.wait(lock, [this] { return state_->done; });
    }

    void SetResult(T value) { Finish(false, std::move(value), {}); }
    void SetError(std::string error) { Finish(true, std::nullopt, std::move(error)); }

    // f(Task<T>) -> R. The returned task completes with f's result after f has run; a fault of
    // this task does not skip f (it can inspect IsFaulted), an exception thrown by f faults it.
    template <typename F>
    auto ContinueWith(F f) const {
        using R = std::invoke_result_t<F, Task<T>>;
        using Out = std::conditional_t<std::is_void_v<R>, Unit, R>;
        Task<Out> next;
        // The continuation gets the task handed in when it runs, so a pending task holds no
        // reference to itself.
        auto run = [next, f = std::move(f)](Task<T> self) mutable {
            try {
                if constexpr (std::is_void_v<R>) {
                    f(self);
                    next.SetResult(Unit{});
                } else {
                    next.SetResult(f(self));
                }
            } catch (const std::exception& e) {
                next.SetError(e.what());
            } catch (...) {
                next.SetError("unknown failure in a continuation");
            }
        };
        {
            std::unique_lock lock(state_->mutex);
            if (!state_->done) {
                state_->continuations.push_back(std::move(run));
                return next;
            }
        }
        run(*this);
        return next;
    }

  private:
    struct State {
        mutable std::mutex mutex;
        std::condition_variable changed;
        bool done = false;
        bool faulted = false;
        std::optional<T> value;
        std::string error;
        std::vector<std::function<void(Task<T>)>> continuations;
    };

    void Finish(bool faulted, std::optional<T> value, std::string error) {
        std::vector<std::function<void(Task<T>)>> conts;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->done) return;  // a task completes once
            state_->done = true;
            state_->faulted = faulted;
            state_->value = std::move(value);
            state_->error = std::move(error);
            conts.swap(state_->continuations);
        }
        state_->changed.notify_all();
        for (auto& c : conts) c(*this);
    }

    std::shared_ptr<State> state_;
};

}  // namespace services
