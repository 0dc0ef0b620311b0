#pragma once
#include <functional>

namespace engine {

// The desktop window's event pump: mouse -> the pointer queue (in output pixels, through the
// letterbox), typed text and editing keys -> the text queue, minimise/restore and focus ->
// the pause callback, resizes -> the renderer.
class Window {
  public:
    // Handles every pending SDL event; false once the window was asked to close.
    static bool PumpEvents();
    // Called with true when the window is minimised or loses focus, false when it is back.
    // Only changes are reported.
    static void SetPauseCallback(std::function<void(bool paused)> callback);
    // Starts or stops SDL text input (an input field took or lost focus); harmless headless.
    static void SetTextInput(bool on);
};

}  // namespace engine
