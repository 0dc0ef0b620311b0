#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of listeners (onClick, onValueChanged, ...). Invoke calls a copy of the list, so a
// listener may add or remove listeners, or destroy the widget, safely.
template <class... Args>
class UIEvent {
  public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {
        listeners_.emplace_back(next_, std::move(listener));
        return next_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t Count() const { return listeners_.size(); }
    void Invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& [id, fn] : copy)
            if (fn) fn(args...);
    }

  private:
    std::vector<std::pair<int, Listener>> listeners_;
    int next_ = 1;
};

}  // namespace engine
