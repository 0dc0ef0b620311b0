#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tessaline {

// The message router: handlers by message name, dropped all at once when a scene unloads.
class MessageBus {
  public:
    using Handler = std::function<void()>;
    void Subscribe(const std::string& message, Handler handler);
    void Publish(const std::string& message);
    void Reset() { handlers_.clear(); }
    size_t HandlerCount() const;

  private:
    std::map<std::string, std::vector<Handler>> handlers_;
};

}  // namespace tessaline
