/*
 * Maps message names to handlers and calls them synchronously, in the order they subscribed.
 */
#include "game/app/MessageBus.h"

namespace tessaline {

void MessageBus::Subscribe(const std::string& message, Handler handler) {
    handlers_[message].push_back(std::move(handler));
}

void MessageBus::Publish(const std::string& message) {
    auto it = handlers_.find(message);
    if (it == handlers_.end()) return;
    // Handlers added during this publish wait for the next one, and a Reset does not cut this
    // round short.
    auto handlers = it->second;  // a handler may subscribe or reset
    for (auto& h : handlers) h();
}

size_t MessageBus::HandlerCount() const {
    size_t n = 0;
    for (auto& [message, list] : handlers_) n += list.size();
    return n;
}

}  // namespace tessaline
