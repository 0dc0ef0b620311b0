#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace services {

// The stand-ins' timeline. Callbacks fall due after seconds of real time (the engine's
// realtimeSinceStartup, which headless follows the simulated timeline and is never paused by the
// time scale) and run on the main thread from an engine frame hook.
//
// Worker-thread deliveries (SDKs that call back off the main thread): headless they run at the
// due frame on a fresh thread that the main thread waits for, so results are deterministic and
// still cross a thread; windowed (SetThreadedWorkers) the thread starts at once and sleeps for the
// latency in real time.
class SimScheduler {
  public:
    using Id = uint64_t;

    static SimScheduler& Get();

    Id After(double seconds, std::function<void()> fn);
    void Cancel(Id id);
    void OnWorker(double seconds, std::function<void()> fn);
    // A worker-thread delivery starting now: headless the caller waits for it.
    void Deliver(std::function<void()> fn);

    void SetThreadedWorkers(bool threaded);
    bool ThreadedWorkers() const { return threaded_; }

    // Runs what is due; the frame hook calls it once per frame. Callbacks scheduled while it runs
    // wait for the next tick, even with a zero delay.
    void Tick();
    // Drops everything pending and joins the workers (tests, shutdown, reconfiguration).
    void Clear();
    size_t Pending() const;

    SimScheduler(const SimScheduler&) = delete;
    SimScheduler& operator=(const SimScheduler&) = delete;

  private:
    SimScheduler();
    struct Item {
        Id id;
        double due;
        std::function<void()> fn;
        bool worker;
    };
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    void RunOnWorker(std::function<void()> fn);
    void PruneWorkers();

    mutable std::mutex mutex_;
    std::vector<Item> items_;
    Id nextId_ = 1;
    bool threaded_ = false;

    std::mutex workersMutex_;
    std::condition_variable stopSignal_;
    bool stopping_ = false;
    std::vector<Worker> workers_;
};

}  // namespace services
