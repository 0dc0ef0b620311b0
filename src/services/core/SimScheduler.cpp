/*
 * Runs callbacks after a delay, either inside Tick or on a worker thread. After and, while workers
 * are not threaded, OnWorker put items in one queue guarded by mutex_; the frame hook calls Tick,
 * which takes out what is due and runs it. With threaded workers, OnWorker and Deliver bypass the
 * queue and start a thread tracked under workersMutex_. Clear empties the queue and joins those
 * threads.
 */
#include "services/core/SimScheduler.h"

#include <algorithm>
#include <chrono>

#include "engine/scene/Engine.h"
#include "engine/time/GameTime.h"

namespace services {

SimScheduler& SimScheduler::Get() {
    // Never destroyed: engine frame hooks and late SDK callbacks may reach it during exit.
    static SimScheduler* instance = new SimScheduler();
    return *instance;
}

SimScheduler::SimScheduler() {
    engine::Engine::Get().AddFrameHook(engine::FramePhase::Input, [this] { Tick(); });
}

SimScheduler::Id SimScheduler::After(double seconds, std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    Id id = nextId_++;
    items_.push_back(
        {id, engine::Time().realtimeSinceStartup + std::max(0.0, seconds), std::move(fn), false});
    return id;
}

// An item that Tick has already taken out of the queue still runs; an unknown id changes nothing.
void SimScheduler::Cancel(Id id) {
    std::lock_guard lock(mutex_);
    std::erase_if(items_, [id](const Item& i) { return i.id == id; });
}

void SimScheduler::OnWorker(double seconds, std::function<void()> fn) {
    if (!threaded_) {
        std::lock_guard lock(mutex_);
        items_.push_back(
            {nextId_++, engine::Time().realtimeSinceStartup + std::max(0.0, seconds), std::move(fn), true});
        return;
    }
    auto delay = std::chrono::duration<double>(std::max(0.0, seconds));
    RunOnWorker([this, delay, fn = std::move(fn)] {
        {
            std::unique_lock lock(workersMutex_);
            // True means Clear raised stopping_ during the wait, so the callback is dropped. The
            // block ends before fn runs, since fn may schedule more work and RunOnWorker takes
            // this same mutex.
            if (stopSignal_.wait_for(lock, delay, [this] { return stopping_; })) return;
        }
        fn();
    });
}

void SimScheduler::Deliver(std::function<void()> fn) {
    if (!threaded_) {
        std::thread t(std::move(fn));
        t.join();
        return;
    }
    RunOnWorker(std::move(fn));
}

void SimScheduler::SetThreadedWorkers(bool threaded) {
    threaded_ = threaded;
}

void SimScheduler::RunOnWorker(std::function<void()> fn) {
    std::lock_guard lock(workersMutex_);
    PruneWorkers();
    auto done = std::make_shared<std::atomic<bool>>(false);
    workers_.push_back({std::thread([fn = std::move(fn), done] {
                            fn();
                            done->store(true);
                        }),
                        done});
}

// The caller holds workersMutex_. The join precedes the erase because destroying a joinable
// std::thread terminates the program; with done set, it waits only for the thread to exit.
void SimScheduler::PruneWorkers() {
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (it->done->load()) {
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

void SimScheduler::Tick() {
    const double now = engine::Time().realtimeSinceStartup;
    // Due items leave the queue under the lock but run after its release, so a callback can call
    // After or Cancel without deadlock.
    std::vector<Item> due;
    {
        std::lock_guard lock(mutex_);
        // Stable order: by due time, then by scheduling order (ids grow).
        for (auto it = items_.begin(); it != items_.end();) {
            // The tolerance absorbs rounding: an item due at 0.30000000000000004 still runs in a
            // frame at 0.3.
            if (it->due <= now + 1e-9) {
                due.push_back(std::move(*it));
                it = items_.erase(it);
            } else {
                ++it;
            }
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Item& a, const Item& b) { return a.due < b.due; });
    for (auto& item : due) {
        if (item.worker) {
            // Deterministic delivery: the callback crosses to a worker, the frame waits for it.
            std::thread t(std::move(item.fn));
            t.join();
        } else {
            item.fn();
        }
    }
}

void SimScheduler::Clear() {
    {
        std::lock_guard lock(mutex_);
        items_.clear();
    }
    std::vector<Worker> workers;
    {
        std::lock_guard lock(workersMutex_);
        stopping_ = true;
        workers.swap(workers_);
    }
    stopSignal_.notify_all();
    // Joined without the lock: a sleeping worker must reacquire workersMutex_ to see stopping_ and
    // leave. The flag drops only after the last join.
    for (auto& w : workers) w.thread.join();
    std::lock_guard lock(workersMutex_);
    stopping_ = false;
}

size_t SimScheduler::Pending() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

}  // namespace services
