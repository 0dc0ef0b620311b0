#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class Behaviour;

// Publish/subscribe by integer event id with an int payload. Listeners run in registration
// order; a listener registered by a behaviour ends with it; the bus is reset on scene unload.
class EventBus {
  public:
    using Listener = std::function<void(int)>;
    struct Token {
        uint64_t id = 0;
        explicit operator bool() const { return id != 0; }
    };

    static EventBus& Get();

    Token Register(int eventId, Listener listener, const Behaviour* owner = nullptr);
    void Unregister(Token token);
    void UnregisterOwner(const Behaviour* owner);
    void Post(int eventId, int payload = 0);
    void Reset();
    size_t ListenerCount(int eventId) const;

  private:
    struct Entry {
        uint64_t id;
        int eventId;
        Listener listener;
        const Behaviour* owner;
        bool removed = false;
    };
    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
    int posting_ = 0;
};

// Work handed to the main thread from other threads (SDK callbacks). Drained once per frame.
class MainThreadDispatcher {
  public:
    static MainThreadDispatcher& Get();
    void Post(std::function<void()> work);  // any thread
    void Drain();                           // main thread
    size_t Pending() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace engine
