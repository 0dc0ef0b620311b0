#pragma once
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace services {

// An SDK's event: handlers subscribed by the game, raised by the SDK on whatever thread it
// delivers on. Raising copies the handler list under the lock and calls outside it, so a handler
// may unsubscribe itself; a handler removed on another thread while an event is in flight may
// still see that one event, which is why game handlers only forward to the main thread.
template <typename... Args>
class SdkEvent {
  public:
    using Handler = std::function<void(Args...)>;

    int Subscribe(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.emplace_back(nextId_, std::move(handler));
        return nextId_++;
    }
    void Unsubscribe(int id) {
        std::lock_guard lock(mutex_);
        std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        handlers_.clear();
    }
    size_t Count() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }
    void Invoke(Args... args) const {
        std::vector<std::pair<int, Handler>> copy;
        {
            std::lock_guard lock(mutex_);
            copy = handlers_;
        }
        for (auto& [id, h] : copy) h(args...);
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};

}  // namespace services
