#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// The single touch pointer (the mouse in a window, the driver headless) and typed text.
// The window loop and the driver queue raw events; the UI event system drains them once per
// frame in the engine's input phase.
struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type;
    Vec2 screen;  // pixels, origin top-left, y down (as SDL reports them)
};

struct KeyEvent {
    enum class Key { Backspace, Return, Escape, Other };
    Key key;
};

class Input {
  public:
    static Input& Get();

    void QueuePointer(PointerEvent::Type type, Vec2 screen);
    void QueueText(const std::string& utf8);
    void QueueKey(KeyEvent::Key key);

    std::vector<PointerEvent> TakePointerEvents();
    std::vector<std::string> TakeText();
    std::vector<KeyEvent> TakeKeys();

    bool PointerHeld() const { return held_; }
    Vec2 PointerPosition() const { return position_; }
    void Clear();

  private:
    std::mutex mutex_;
    std::vector<PointerEvent> pointer_;
    std::vector<std::string> text_;
    std::vector<KeyEvent> keys_;
    bool held_ = false;
    Vec2 position_;
};

}  // namespace engine
