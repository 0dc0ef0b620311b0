#pragma once
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace services {

// A main-thread stream of values: subscribers see each value published after they subscribed,
// in subscription order. The one-value form (Completed) remembers its value for late subscribers.
template <typename T>
class Subject {
  public:
    using Observer = std::function<void(const T&)>;

    int Subscribe(Observer observer) {
        observers_.emplace_back(nextId_, std::move(observer));
        if (completed_ && last_) observers_.back().second(*last_);
        return nextId_++;
    }
    void Unsubscribe(int id) {
        std::erase_if(observers_, [id](const auto& o) { return o.first == id; });
    }
    void OnNext(const T& value) {
        if (completed_) return;
        last_ = value;
        auto copy = observers_;
        for (auto& [id, o] : copy) o(value);
    }
    // Publishes the value and closes the stream: later subscribers get it at once.
    void Complete(const T& value) {
        OnNext(value);
        completed_ = true;
    }
    bool IsCompleted() const { return completed_; }
    const std::optional<T>& Last() const { return last_; }
    void Reset() {
        observers_.clear();
        last_.reset();
        completed_ = false;
    }

  private:
    std::vector<std::pair<int, Observer>> observers_;
    std::optional<T> last_;
    bool completed_ = false;
    int nextId_ = 1;
};

}  // namespace services
