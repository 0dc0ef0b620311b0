/*
 * Collects pointer, text and key events under one mutex until a reader takes them. Each Take call
 * moves out the whole batch and leaves its queue empty, so a second reader would find only what
 * arrived since.
 */
#include "engine/input/Input.h"

#include <utility>

namespace engine {

Input& Input::Get() {
    static Input* instance = new Input();
    return *instance;
}

void Input::QueuePointer(PointerEvent::Type type, Vec2 screen) {
    std::lock_guard lock(mutex_);
    pointer_.push_back({type, screen});
    // Position and held state follow the queued event at once: a Down and Up queued together
    // already read as released, though TakePointerEvents still returns both.
    position_ = screen;
    if (type == PointerEvent::Type::Down) held_ = true;
    if (type == PointerEvent::Type::Up) held_ = false;
}

void Input::QueueText(const std::string& utf8) {
    std::lock_guard lock(mutex_);
    text_.push_back(utf8);
}

void Input::QueueKey(KeyEvent::Key key) {
    std::lock_guard lock(mutex_);
    keys_.push_back({key});
}

std::vector<PointerEvent> Input::TakePointerEvents() {
    std::lock_guard lock(mutex_);
    return std::exchange(pointer_, {});
}

std::vector<std::string> Input::TakeText() {
    std::lock_guard lock(mutex_);
    return std::exchange(text_, {});
}

std::vector<KeyEvent> Input::TakeKeys() {
    std::lock_guard lock(mutex_);
    return std::exchange(keys_, {});
}

void Input::Clear() {
    std::lock_guard lock(mutex_);
    pointer_.clear();
    text_.clear();
    keys_.clear();
    held_ = false;
}

}  // namespace engine
