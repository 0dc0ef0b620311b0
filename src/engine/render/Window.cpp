/*
 * Drains the SDL event queue and passes on what the engine uses: pointer, text and key events to
 * Input, size changes to Renderer, and focus or minimise changes to the pause callback. The window
 * state sits in one PumpState outside the class, and UpdatePause compares it with the last
 * reported value after window events.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// minimised and focused follow the window events; paused is the value last reported, kept to
// detect a change.
struct PumpState {
    std::function<void(bool)> pauseCallback;
    bool minimised = false;
    bool focused = true;
    bool paused = false;
};

PumpState& State() {
    static PumpState* s = new PumpState();
    return *s;
}

// Either condition pauses, and both must clear to resume. Minimising a window that then loses
// focus gives one call with true, and restoring it without focus gives none.
void UpdatePause() {
    PumpState& s = State();
    bool paused = s.minimised || !s.focused;
    if (paused == s.paused) return;
    s.paused = paused;
    if (s.pauseCallback) s.pauseCallback(paused);
}

}  // namespace

// The new callback is not told the present state; it first hears of the next change.
void Window::SetPauseCallback(std::function<void(bool)> callback) {
    State().pauseCallback = std::move(callback);
}

void Window::SetTextInput(bool on) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

bool Window::PumpEvents() {
    // Without the event subsystem there is nothing to poll, so the window counts as still open.
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return true;
    Input& input = Input::Get();
    Renderer& r = Renderer::Get();
    bool open = true;
    SDL_Event e;
    auto at = [&](int x, int y) { return r.WindowToOutput({static_cast<float>(x), static_cast<float>(y)}); };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // The loop goes on after a quit request, so events queued behind it are still
                // delivered.
                open = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    input.QueuePointer(PointerEvent::Type::Down, at(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    input.QueuePointer(PointerEvent::Type::Up, at(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                input.QueuePointer(PointerEvent::Type::Move, at(e.motion.x, e.motion.y));
                break;
            case SDL_TEXTINPUT:
                input.QueueText(e.text.text);
                break;
            // Key repeats arrive as key-down events too, so a held Backspace queues again and
            // again.
            case SDL_KEYDOWN:
                switch (e.key.keysym.sym) {
                    case SDLK_BACKSPACE:
                        input.QueueKey(KeyEvent::Key::Backspace);
                        break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER:
                        input.QueueKey(KeyEvent::Key::Return);
                        break;
                    case SDLK_ESCAPE:
                    case SDLK_AC_BACK:
                        input.QueueKey(KeyEvent::Key::Escape);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                        State().minimised = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN:
                        State().minimised = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        State().focused = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        State().focused = true;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // SDL sends this event for resizes by the user and by the program alike.
                        r.OnWindowResized();
                        break;
                    default:
                        break;
                }
                UpdatePause();
                break;
            default:
                break;
        }
    }
    return open;
}

}  // namespace engine
